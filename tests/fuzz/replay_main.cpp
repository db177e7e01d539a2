// Runs the step scripts named on the command line, or every file of the folders named:
// the fuzz corpus as an ordinary test, with any compiler.

#include "core_steps.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

void replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream script;
    script << in.rdbuf();
    ebbrane::RunCoreSteps(script.str());
}

} // namespace

int main(int argc, char* argv[]) {
    int scripts = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto& file : std::filesystem::directory_iterator(path)) {
                replay(file.path());
                ++scripts;
            }
        } else {
            replay(path);
            ++scripts;
        }
    }
    std::cout << "replayed " << scripts << " scripts\n";
    return scripts > 0 ? 0 : 1;
}
