// serverRelay writeCleanNdfsForTracewise <program name>: the NDF cleaner the
// NDF import runs on a panel program below NDFROOT.

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "ServerRelay.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const char* root = std::getenv("NDFROOT");
    return serverRelay::run(arguments, root ? root : "", std::cout);
}
