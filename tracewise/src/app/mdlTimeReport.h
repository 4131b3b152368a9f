#pragma once
// Step time logs: one line per event (the time of day in the user's format, a
// tab and the caller's text) in a per-step file such as "LogAssignPackages.log".
// A step form starts its file anew when it opens and appends afterwards.

#include <string>

namespace mdlTimeReport {

// logPath is in and out: a relative name is put in the log folder of the release
// root and the caller's variable receives that full path; an absolute path is
// used unchanged. Failures are swallowed.
void writeTimeReport(std::string& logPath, const std::string& text, bool overwrite);

}  // namespace mdlTimeReport
