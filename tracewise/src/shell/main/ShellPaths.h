#pragma once
// Files the shell reads are looked up without regard to case.

#include <string>

namespace ShellPaths {

// The path of the existing file that `path` names, spelt as on disk; "" when there is none.
std::string existingFile(const std::string& path);

}  // namespace ShellPaths
