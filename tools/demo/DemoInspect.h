#pragma once
// The demo's inspection of one compiled board instance: its X-ray images drawn
// by xraysynth (with the planted defects of a plant file), the engine run on
// them through vexarhost, and the summary of ressummary.

#include <filesystem>
#include <string>
#include <vector>

namespace demo {

// The three programs, by absolute path.
struct DemoTools {
    std::filesystem::path xraysynth;
    std::filesystem::path vexarhost;
    std::filesystem::path ressummary;
};

struct InstanceInspection {
    std::filesystem::path relRoot;  // release root: bin/ORB2.so, master, config, CALIB, voz
    std::filesystem::path rtfRoot;  // the compiled panel program's runtime root
    std::string program;            // panel program name
    std::string key;                // board instance key: the runtime board's name
    std::filesystem::path plants;   // plant file; empty for a clean board
    std::filesystem::path work;     // folder for the images, the transcript and the results
    std::filesystem::path ndfRoot;  // the panel program's NDF root, for the components it marks for test; may be empty
};

struct InspectionOutcome {
    std::string summary;  // ressummary's text
    int planted = 0;
    int found = 0;
    int falseCalls = 0;
    bool criticalError = false;  // the engine transcript reported a critical error
    std::vector<std::string> leftOut;  // the summary's components left out
};

// Throws compat::Error naming the step and file that failed.
InspectionOutcome inspectInstance(const DemoTools& tools, const InstanceInspection& run);

}  // namespace demo
