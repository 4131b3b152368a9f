#pragma once
// The long-panel splitter: checks a panel program folder and writes its copy
// for the divided panel under the divided name. See README.md.

#include <string>
#include <vector>

namespace splitpanl {

// Exit statuses of the program.
inline constexpr int kDone = 0;
inline constexpr int kBadArguments = 2;
inline constexpr int kBadInput = 3;
inline constexpr int kWriteFailed = 4;

struct Outcome {
    int status = kDone;
    std::string message;  // for standard error; names the file or the argument
};

// arguments: NDF root, panel name, divided name, offset, overlap (English number text).
Outcome run(const std::vector<std::string>& arguments);

}  // namespace splitpanl
