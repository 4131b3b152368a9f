// boardcomp <program name> -n<NDF root> -r<RTF root>: compiles the panel
// program into the runtime files the engine loads. The release root is the
// folder above the one that holds this program.

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "BoardCompiler.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
    const std::string releaseRoot = ec ? std::string() : self.parent_path().parent_path().string();
    return boardcomp::runBoardComp(arguments, releaseRoot, std::cout, std::cerr);
}
