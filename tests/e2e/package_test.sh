#!/usr/bin/env bash
# Ebbrane installed like any desktop program: the installed menu entry and store description
# validate, the Debian package declares what the program needs at run time, and the program
# unpacked from it starts and shows its window.
set -euo pipefail
build=$1
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

cmake --install "$build" --prefix "$scratch/installed" >/dev/null
desktop-file-validate "$scratch/installed/share/applications/org.example.Ebbrane.desktop"
appstreamcli validate --no-net "$scratch/installed/share/metainfo/org.example.Ebbrane.metainfo.xml"
test -s "$scratch/installed/share/icons/hicolor/scalable/apps/org.example.Ebbrane.svg"
grep -q 'release version="1.00"' "$scratch/installed/share/metainfo/org.example.Ebbrane.metainfo.xml"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$scratch/installed/share/metainfo/org.example.Ebbrane.metainfo.xml"

(cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch"/package/ebbrane_*.deb)
dpkg-deb -I "$deb"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6svg6 qt6-qpa-plugins libcanberra0 libcanberra-pulse \
    sound-theme-freedesktop fonts-liberation2 fonts-urw-base35 qt6-wayland libqt6dbus6; do
    if ! grep -q "\b$needed\b" <<<"$depends"; then
        echo "the package does not depend on $needed"; exit 1
    fi
done
[ "$(dpkg-deb -f "$deb" Version)" = "1.00" ]

dpkg-deb -x "$deb" "$scratch/unpacked"
for file in usr/bin/ebbrane usr/share/applications/org.example.Ebbrane.desktop \
    usr/share/icons/hicolor/scalable/apps/org.example.Ebbrane.svg \
    usr/share/metainfo/org.example.Ebbrane.metainfo.xml usr/share/doc/ebbrane/copyright; do
    test -e "$scratch/unpacked/$file" || { echo "the package lacks $file"; exit 1; }
done
grep -q 'TICON-4' "$scratch/unpacked/usr/share/doc/ebbrane/copyright"
grep -q 'CC-BY-4.0' "$scratch/unpacked/usr/share/doc/ebbrane/copyright"
# Ebbrane's own files GPL-3.0-or-later, in Debian's short name.
grep -q '^License: GPL-3+$' "$scratch/unpacked/usr/share/doc/ebbrane/copyright"

start_xvfb
start_ebbrane "$scratch/unpacked/usr/bin/ebbrane"
[ -n "$window" ]
echo "the unpacked program shows its window $window"
