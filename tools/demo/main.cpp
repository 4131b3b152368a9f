// ressummary RESULTS_FILE RPTCAD.RTF planted.txt [NDF_ROOT PROGRAM]: the
// summary of one inspected board on standard output; with the panel program
// named, the components it marks for test that the compiled board lacks count
// as left out. Bad input is one line on standard error naming the file (and
// line), exit 1; bad arguments exit 2; a board with joints not inspected has
// its summary and one line on standard error naming the first, exit 3.

#include <exception>
#include <iostream>

#include "ResSummary.h"

int main(int argc, char** argv) {
    if (argc != 4 && argc != 6) {
        std::cerr << "usage: ressummary RESULTS_FILE RPTCAD.RTF planted.txt [NDF_ROOT PROGRAM]\n";
        return 2;
    }
    try {
        const auto results = ressummary::readResults(argv[1]);
        const auto names = ressummary::readBoardNames(argv[2], results.header.boardNumber);
        const auto planted = ressummary::readPlanted(argv[3]);
        ressummary::checkPlanted(planted, names, argv[3]);
        const auto tested =
            argc == 6 ? ressummary::readTestedComponents(argv[4], argv[5], results.header.boardName)
                      : std::vector<std::string>{};
        ressummary::Counts counts;
        std::cout << ressummary::summarize(results, names, planted, tested, &counts);
        if (!std::cout.flush()) return 1;
        // A board with joints not inspected is no clean result, whatever was found on the rest.
        if (!counts.notInspected.empty()) {
            std::cerr << "ressummary: " << argv[1] << ": " << counts.notInspected.size()
                      << (counts.notInspected.size() == 1 ? " joint" : " joints") << " of the board not inspected, the first "
                      << names.jointName(counts.notInspected.front()) << "\n";
            return 3;
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "ressummary: " << e.what() << "\n";
        return 1;
    }
}
