#pragma once
// Starting an outside program of the machine software (the NDF compiler, the
// long-panel splitter, the triangulation program) and waiting for it while the
// user interface keeps handling events. The program gets its arguments as a
// vector, each as it stands: no shell and no joined command line, so blanks or
// shell characters in project, panel or folder names cannot change what runs.

#include <cstdint>
#include <string>
#include <vector>

namespace mdlMain {

struct ShellResult {
    bool ended = false;  // the program was started and has ended
    int exitCode = -1;   // valid when signal is 0
    int signal = 0;      // the signal that ended it, else 0
};

// Waits without a time limit, letting pending events run between polls (every
// 10 ms). windowStyle is accepted and ignored: the programs are console
// programs. A program that cannot be started raises error 53 naming it; the
// caller checks the exit code and signal. With `output` given, the program's
// standard output and error go there (the last 64 KiB) instead of the terminal.
ShellResult shellAndWait(const std::string& program, const std::vector<std::string>& arguments, int32_t windowStyle,
                         std::string* output = nullptr);

}  // namespace mdlMain
