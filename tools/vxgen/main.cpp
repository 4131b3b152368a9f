// vxgen: writes the sample boards as .VX files.
//   vxgen sample <file.VX>   the sample board and its panel
//   vxgen large <file.VX>    the large board for the benchmarks
//   vxgen demo <file.VX>     the demo board, and beside it DemoBoard.library, the
//                            rows of its package library
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "vxeditor/VxControl.h"
#include "vxgen/vxgenBoards.h"

int main(int argc, char** argv) {
    const std::string kind = argc == 3 ? argv[1] : "";
    if (kind != "sample" && kind != "large" && kind != "demo") {
        std::cerr << "usage: vxgen sample|large|demo <file.VX>\n";
        return 2;
    }
    try {
        vxeditor::VxControl vx;
        if (kind == "sample")
            vxgenBoards::sample(vx);
        else if (kind == "large")
            vxgenBoards::large(vx);
        else
            vxgenBoards::demo(vx);
        if (vx.saveFile(argv[2]) != 0) {
            std::cerr << "vxgen: " << vx.lastFileError() << "\n";
            return 1;
        }
        if (kind == "demo") {
            const std::filesystem::path rows = std::filesystem::path(argv[2]).parent_path() / "DemoBoard.library";
            std::ofstream out(rows, std::ios::binary);
            out << vxgenBoards::demoLibraryRows();
            if (!out) {
                std::cerr << "vxgen: cannot write " << rows.string() << "\n";
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "vxgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
