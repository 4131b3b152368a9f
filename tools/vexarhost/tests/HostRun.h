#pragma once
// Running the vexarhost program of the build on a scenario file, as the
// machine starts it, for the host's tests.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"

extern char** environ;

namespace hosttest {

inline std::filesystem::path binaryDir() {
    const char* bin = std::getenv("TW_BINARY_DIR");
    return bin ? bin : ".";
}

// The transcript's file of a run in `work`.
inline std::filesystem::path transcriptFile(const std::filesystem::path& work) { return work / "transcript.txt"; }

// Starts the host on a scenario, under a file-size limit of `fileSizeLimit`
// bytes when it is not 0; its process number, or -1.
inline pid_t startHost(const std::filesystem::path& scenario, const std::filesystem::path& work,
                       rlim_t fileSizeLimit = 0) {
    const std::string program = (binaryDir() / "bin" / "vexarhost").string();
    const std::string plugin = "Image.so=" + (binaryDir() / "testfamily" / "Image.so").string();
    std::vector<std::string> args = {program, scenario.string(), work.string(), transcriptFile(work).string(),
                                     "--plugin", plugin};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (fileSizeLimit == 0)
        return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
    pid = ::fork();
    if (pid == 0) {
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) == 0) ::execve(program.c_str(), argv.data(), environ);
        ::_exit(127);
    }
    return pid;
}

// The transcript so far, with the work folder written "<work>" (the engine's
// messages name files in it, and it changes from run to run).
inline std::string readTranscript(const std::filesystem::path& work) {
    std::string text =
        std::filesystem::exists(transcriptFile(work)) ? twtest::readFileBytes(transcriptFile(work)) : "";
    const std::string folder = work.string();
    for (std::size_t at = 0; !folder.empty() && (at = text.find(folder, at)) != std::string::npos;)
        text.replace(at, folder.size(), "<work>");
    return text;
}

// Runs the host on a scenario file; returns its exit code (-1 when it did not exit).
inline int runHostOn(const std::filesystem::path& scenario, const std::filesystem::path& work, std::string& transcript,
                     rlim_t fileSizeLimit = 0) {
    const pid_t pid = startHost(scenario, work, fileSizeLimit);
    if (pid < 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    transcript = readTranscript(work);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace hosttest
