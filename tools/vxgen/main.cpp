// vxgen: writes the sample boards as .VX files.
//   vxgen sample <file.VX>   the sample board and its panel
//   vxgen large <file.VX>    the large board for the benchmarks
#include <cstring>
#include <exception>
#include <iostream>

#include "vxeditor/VxControl.h"
#include "vxgen/vxgenBoards.h"

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "sample") != 0 && std::strcmp(argv[1], "large") != 0)) {
        std::cerr << "usage: vxgen sample|large <file.VX>\n";
        return 2;
    }
    try {
        vxeditor::VxControl vx;
        if (std::strcmp(argv[1], "sample") == 0)
            vxgenBoards::sample(vx);
        else
            vxgenBoards::large(vx);
        if (vx.saveFile(argv[2]) != 0) {
            std::cerr << "vxgen: " << vx.lastFileError() << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "vxgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
