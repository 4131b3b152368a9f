/*
 * Connects a host environment with the runtime files of a panel. Writing repeats one board as
 * often as its number demands and hands the panel to RuntimeFolderWriter; reading looks a board's
 * number up in the panel's BOARD.RTF. In both, a board's number is its place, counted from 1.
 */
#include "HostRuntimeFolder.h"

#include "HostEnvironment.h"
#include "compat/Error.h"
#include "runtimefiles/BoardRecord.h"

#include <cstring>
#include <fstream>

namespace vexarhost {

RuntimeFolderWriter runtimeFolderWriter(const HostEnvironment& env) {
    RuntimeFolderWriter::Roots roots;
    roots.rtf = env.workFolder() / "rtf";
    roots.cad = env.workFolder() / "cad";
    roots.rel = env.releaseRoot();
    roots.voz = env.releaseRoot() / "voz";
    return RuntimeFolderWriter(roots);
}

int32_t compiledBoardNumber(const std::filesystem::path& rtfRoot, const std::string& panel, const std::string& key) {
    RuntimeFolderWriter::Roots roots;
    roots.rtf = rtfRoot;
    std::ifstream in(RuntimeFolderWriter(roots).panelLoadDirectory(panel) / "BOARD.RTF", std::ios::binary);
    BoardRecord record{};
    // Stops at the end of the file or at an incomplete record; a file that can't be opened gives 0
    // as well. strnlen keeps the comparison inside the field when a name fills it without a
    // terminator. With duplicate names the first one wins.
    for (int32_t n = 1; in.read(reinterpret_cast<char*>(&record), sizeof record); ++n)
        if (std::string(record.firstName, strnlen(record.firstName, sizeof record.firstName)) == key) return n;
    return 0;
}

void writeRuntimeFolder(const HostEnvironment& env, const RuntimeBoard& board, const std::string& panel,
                        const std::string& boardName, int32_t number, const std::vector<std::string>& thresholds) {
    if (number < 1)
        throw compat::Error(compat::err::InvalidArgument, "writeRuntimeFolder",
                            "A board written as runtime files needs a board number of 1 or more");
    RuntimePanel p;
    p.name = panel;
    for (int32_t n = 1; n <= number; ++n) {
        RuntimeBoard b = board;
        // Earlier places are filled with renamed copies: number 3 and name "A" give "A_1", "A_2"
        // and "A".
        b.name = n == number ? boardName : boardName + "_" + std::to_string(n);
        p.boards.push_back(std::move(b));
    }
    p.thresholds = thresholds;
    runtimeFolderWriter(env).write(p);
}

}  // namespace vexarhost
