// ressummary RESULTS_FILE RPTCAD.RTF planted.txt [NDF_ROOT PROGRAM]: the
// summary of one inspected board on standard output; with the panel program
// named, the components it marks for test that the compiled board lacks count
// as left out. Bad input is one line on standard error naming the file (and
// line), exit 1; bad arguments exit 2.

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
        const auto names = ressummary::readBoardNames(argv[2]);
        const auto planted = ressummary::readPlanted(argv[3]);
        ressummary::checkPlanted(planted, names, argv[3]);
        const auto tested =
            argc == 6 ? ressummary::readTestedComponents(argv[4], argv[5], results.header.boardName)
                      : std::vector<std::string>{};
        std::cout << ressummary::summarize(results, names, planted, tested);
        return std::cout.flush() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "ressummary: " << e.what() << "\n";
        return 1;
    }
}
