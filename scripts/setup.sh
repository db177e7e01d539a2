# Shared by scripts/run and scripts/test: installs the Debian packages Ebbrane needs when
# they are missing, and builds it. Sourced, not run.

EBBRANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and running the program needs.
EBBRANE_BUILD_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins qt6-wayland libgl-dev
    libcanberra-dev libcanberra0 libcanberra-pulse sound-theme-freedesktop
    fonts-liberation2 fonts-urw-base35
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# ensure_packages PACKAGE...: installs those not yet installed, after one apt-get update.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    if [ -z "${EBBRANE_APT_UPDATED:-}" ]; then
        as_root apt-get update
        EBBRANE_APT_UPDATED=1
    fi
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build_ebbrane DIR BUILD_TYPE [CMAKE OPTION...]
build_ebbrane() {
    local dir=$1 type=$2
    shift 2
    cmake -S "$EBBRANE_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@"
    cmake --build "$dir" --parallel "$(nproc)"
}
