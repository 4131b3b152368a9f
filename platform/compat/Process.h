#pragma once
// Starting outside programs: posix_spawn of a path with an argument vector (no
// shell, nothing joined), polled every 10 ms with `pump` between polls; or
// started without waiting.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace compat {

struct ProcessOptions {
    std::filesystem::path workingFolder;  // empty: the current folder
    bool captureOutput = false;           // standard output and error, last 64 KiB kept
    size_t keepFirst = 0;                 // when not 0: the first keepFirst bytes kept instead (all still read)
    std::vector<std::string> extraEnvironment;  // "NAME=value" added to the environment
};

struct ProcessResult {
    bool started = false;
    int exitCode = -1;   // valid when signal == 0
    int signal = 0;      // the signal that ended the child, 0 when it exited
    std::string output;  // captured output (bytes as written)
};

// Runs `program` (a path; no PATH search unless it holds no "/") with `arguments`
// (argv[1..]) and waits. A program that cannot be started raises error 53 naming
// the path. When `pump` throws, the child is killed and reaped first.
ProcessResult runProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options = {}, const std::function<void()>& pump = {});

// Starts `program` (a path, no PATH search) with the whole argument vector
// `argv` (argv[0] included) and returns without waiting; the child is reaped in
// the background so that none is left behind as a zombie. False when it cannot
// be started.
bool startProcess(const std::filesystem::path& program, const std::vector<std::string>& argv);

}  // namespace compat
