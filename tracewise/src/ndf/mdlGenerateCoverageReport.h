#pragma once
// The coverage report of the NDF export, as the main window's report tool calls
// it. The report is not built yet: the procedure says so in a box.

namespace mdlGenerateCoverageReport {

// Asks for the report file with the main window's file dialog and writes the report.
void generateCoverageReport();

}  // namespace mdlGenerateCoverageReport
