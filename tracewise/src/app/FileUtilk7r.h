#pragma once
// The program's error logger. Every unexpected error is reported here: a block
// of text is appended to "tracewise.log" in the log folder of the release root,
// can be shown in a box, and can end the program (status 1). The logger's own
// failures are swallowed: an entry that cannot be written is lost, the box
// still shows and the program still ends as asked.

#include <functional>
#include <string>

namespace FileUtilk7r {

// logName and message are in and out: on return logName holds the log path and
// message the whole block, a line break, "Error logged in " and the log path.
// In a debug mode exitProgram asks first whether to go on.
void logError(std::string& logName, std::string& message, bool overwrite, const std::string& description,
              const std::string& number, const std::string& source, bool showDialog, bool exitProgram);

// The log folder + "/tracewise.log".
std::string getErrorLogPath();

// One step of a procedure that carries on after a failed statement: runs
// `step`; an error it raises is logged under `message` with the box and the end
// of the program (which a debug mode may decline). True when the step succeeded.
bool reportStep(const std::string& message, const std::function<void()>& step);

}  // namespace FileUtilk7r
