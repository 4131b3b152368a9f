#pragma once
// The main window's report tool ("ID_GenerateReport"): asks for the report file
// with the main window's save dialog, asks before replacing a file, and writes
// the coverage report of the open project (project/mdlGenerateCoverageReport).

namespace mdlGenerateCoverageReport {

// True when a report was written. Without an open project nothing happens.
// The chosen folder becomes the settings' report folder, also when the user
// declines to replace an existing file.
bool generateCoverageReport();

}  // namespace mdlGenerateCoverageReport
