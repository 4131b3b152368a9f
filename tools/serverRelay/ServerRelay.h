#pragma once
// serverRelay's one command, writeCleanNdfsForTracewise <program name>: finds
// the panel program below NDFROOT (the folder named by the name's hash, else
// the one whose DIR_ID.DAT names it) and gives every file whose checksum
// trailer the NDF import verifies and that fails it a trailer of its own text,
// after copying the file into the program's BACKUP folder.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace serverRelay {

inline constexpr int kSuccess = 0;
inline constexpr int kBadArguments = 2;
inline constexpr int kNotFound = 3;
inline constexpr int kWriteFailed = 4;

// `arguments` without the program's own name. Prints "Command was successful"
// or "ERROR: " and the reason naming the folder or file; returns the exit code.
int run(const std::vector<std::string>& arguments, const std::filesystem::path& ndfRoot, std::ostream& out);

}  // namespace serverRelay
