#pragma once
// The test-coverage report of the open project: per board, the components and
// pins on each side, how many of them are tested, the coverage percentages,
// and the lists of components and pins not tested and of components not
// loaded. collectCoverageStatistics fills arrBoardCoverage from the project;
// writeCoverageReport writes it as a text file (Windows-1252, CR LF) through a
// temporary file renamed over the target. The main window's report tool asks
// for the file (shell/main/mdlGenerateCoverageReportDialog).

#include <cstdint>
#include <string>
#include <vector>

namespace mdlGenerateCoverageReport {

struct typBoardCoverage {
    std::string strBoardName;
    std::vector<std::string> astrTopCompsNotTested, astrBottomCompsNotTested;
    std::vector<std::string> astrTopPinsNotTested, astrBottomPinsNotTested;  // "U7 5"
    std::vector<std::string> astrTopCompsNotLoaded, astrBottomCompsNotLoaded;
    int32_t lngTopComps = 0, lngBottomComps = 0;
    int32_t lngTopCompsTested = 0, lngBottomCompsTested = 0;
    int32_t lngTopPins = 0, lngBottomPins = 0;
    int32_t lngTopPinsTested = 0, lngBottomPinsTested = 0;
};

// One record per board of the open project, in its order; none without a project.
extern std::vector<typBoardCoverage> arrBoardCoverage;

// Rebuilds arrBoardCoverage. Only components whose package the project holds
// count; one without the attribute "k7r_test_status" counts as loaded.
void collectCoverageStatistics();

// Writes the report of arrBoardCoverage into `path`; a project without boards
// gives the head alone. False when the file could not be written: no file is
// left under that name and an older report stays whole (the caller shows
// "There was an error generating the coverage report.").
bool writeCoverageReport(const std::string& path);

// a when b is less than a, else b.
int32_t largerOf(const int32_t& a, const int32_t& b);

}  // namespace mdlGenerateCoverageReport
