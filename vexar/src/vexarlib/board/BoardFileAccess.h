#pragma once
// File access of the board data loader over the engine's Windows-form paths
// (EnginePaths.h): whole files into memory, text lines with CR and LF
// stripped, and C streams on existing or new files; and the messages' printf.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace boardfileaccess {

// False when the file cannot be opened or read.
bool readWholeFile(std::string_view enginePath, std::string& bytes);
bool readWholeFile(std::string_view enginePath, std::vector<uint8_t>& bytes);
// The lines of a text, every trailing CR and LF removed; no empty line after a final line end.
std::vector<std::string> textLines(std::string_view bytes);
// fopen of the existing file (found without regard to case) or, for a mode
// that creates, of a new file with exactly the given name. A mode that writes
// does not follow a link in the file's place (nullptr, errno ELOOP).
std::FILE* openFile(std::string_view enginePath, const char* mode);
// True when the existing file or folder is itself a symbolic link.
bool isLink(std::string_view enginePath);
// The path to hand to the system for an existing file, or for a new one.
std::string systemPath(std::string_view enginePath);
bool removeFile(std::string_view enginePath);
// The printf text of the arguments, for the loader's messages.
std::string printed(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace boardfileaccess
