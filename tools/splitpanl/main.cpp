// splitpanl: the long-panel splitter stand-in.
//
//   splitpanl <NDF root> <panel name> <divided name> <offset> <overlap>

#include <cstdio>
#include <string>
#include <vector>

#include "SplitPanel.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const splitpanl::Outcome outcome = splitpanl::run(arguments);
    if (!outcome.message.empty()) std::fprintf(stderr, "splitpanl: %s\n", outcome.message.c_str());
    return outcome.status;
}
