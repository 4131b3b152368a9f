// vexarhost: plays the machine's host process for one scenario.
//
//   vexarhost <scenario.ini> <work folder> <transcript file> [--plugin <name>=<file>]...
//
// Exits 0 when every engine call returned 0 and the run went to its end with
// every joint inspected, 1 when one did not, the run ended early or left
// joints uninspected (the reason on the error output and in the transcript,
// which is written as the run goes), 2 on a bad command line or scenario (the
// message names file, line and key).

#include <signal.h>
#include <stdlib.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Scenario.h"
#include "ScenarioRunner.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: vexarhost <scenario.ini> <work folder> <transcript file> [--plugin name=file]...\n");
        return 2;
    }
    std::vector<std::pair<std::string, std::filesystem::path>> plugins;
    for (int i = 4; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--plugin" && i + 1 < argc) {
            const std::string spec = argv[++i];
            const std::size_t eq = spec.find('=');
            if (eq == std::string::npos || eq == 0) {
                std::fprintf(stderr, "vexarhost: --plugin expects name=file, got \"%s\"\n", spec.c_str());
                return 2;
            }
            plugins.emplace_back(spec.substr(0, eq), spec.substr(eq + 1));
        } else {
            std::fprintf(stderr, "vexarhost: unknown argument \"%s\"\n", arg.c_str());
            return 2;
        }
    }
    // A write beyond the file-size limit fails with EFBIG, which the writers
    // report naming the file, instead of ending the host.
    ::signal(SIGXFSZ, SIG_IGN);
    // The test family keeps a record of every call for in-process tests; this host reads none.
    ::setenv("TESTFAMILY_RECORDING", "0", 1);
    try {
        const vexarhost::Scenario scenario = vexarhost::Scenario::load(argv[1]);
        vexarhost::Transcript t(argv[3]);
        vexarhost::runScenario(scenario, argv[2], plugins, t);
        t.write(argv[3]);
        if (t.failed()) std::fprintf(stderr, "vexarhost: %s (transcript %s)\n", t.failure().c_str(), argv[3]);
        return t.failed() ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vexarhost: %s\n", e.what());
        return 2;
    }
}
