#pragma once
// Stand-ins for the wizard steps whose forms are not built yet, for the demo
// board only. Each is a step form registered under the step's form name; its
// Finish applies the step's result for the sample (from the files of
// examples/demo) and reports the step finished as the real Finish does. The
// slice-editor stand-in gives every ORB2 subtype the sample's slices when
// Export and Compile asks for the editor's defaults.

#include <filesystem>
#include <string>
#include <vector>

namespace demo {

// The sample's data files.
struct DemoSample {
    std::filesystem::path slices;      // the ORB2 slice order and algorithms
};

// The slices of one family and subtype: heights ("Top", "Top+12.5"), the pad
// slice's index and, per algorithm in file order, the slice indexes it runs on
// (all counted from 0).
struct SliceTable {
    std::string family;
    std::string subtype;
    std::vector<std::string> heights;
    int padSlice = -1;
    std::vector<std::pair<std::string, std::vector<int>>> algorithms;
};

// Readers of the sample files: "#" starts a comment, blank lines are skipped.
// A line they cannot read raises compat::Error naming the file and line.
std::vector<SliceTable> readSliceTable(const std::filesystem::path& file);

// The form names the stand-ins register under, in Auto Step's order, then the slice editor's.
const std::vector<std::string>& standInFormNames();

// Registers a stand-in for each of those forms that has no form registered yet;
// returns the names it registered.
std::vector<std::string> registerStepStandIns(const DemoSample& sample);

// The message of the last stand-in Finish that failed ("" when none did).
const std::string& lastStandInFailure();

}  // namespace demo
