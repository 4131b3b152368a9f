// ressummary RESULTS_FILE RPTCAD.RTF planted.txt: the summary of one inspected
// board on standard output; bad input is one line on standard error naming
// the file (and line), exit 1; bad arguments exit 2.

#include <exception>
#include <iostream>

#include "ResSummary.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: ressummary RESULTS_FILE RPTCAD.RTF planted.txt\n";
        return 2;
    }
    try {
        const auto results = ressummary::readResults(argv[1]);
        const auto names = ressummary::readBoardNames(argv[2]);
        const auto planted = ressummary::readPlanted(argv[3]);
        ressummary::checkPlanted(planted, names, argv[3]);
        std::cout << ressummary::summarize(results, names, planted);
        return std::cout.flush() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "ressummary: " << e.what() << "\n";
        return 1;
    }
}
