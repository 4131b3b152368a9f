#pragma once
// The program's error logger. Only its interface stands here; the logger itself
// (the block in "tracewise.log", the message box, the end of the program) is
// not built yet, and calling it raises error 51 saying so.

#include <string>

namespace FileUtilk7r {

// logName and message are in and out: on return they hold the log path and the whole block.
void logError(std::string& logName, std::string& message, bool overwrite, const std::string& description,
              const std::string& number, const std::string& source, bool showDialog, bool exitProgram);

}  // namespace FileUtilk7r
