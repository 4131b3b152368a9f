// Fuzz target of the project file reader: each input is read as the demo's
// DemoBoard.k7r beside its saved CAD data, the way the open reads a project
// (the CAD data into a fresh viewer, the model built from it, then the project
// file over that model). A file that is not well-formed may raise the
// program's error; nothing else may escape, and no input may fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ProjectFuzzSetup.h"
#include "compat/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzzproject::Setup setup("k7r");
    const std::filesystem::path file = setup.write("DemoBoard.k7r", data, size);
    setup.freshProject();
    try {
        mdlSaveLoad::ProjectFileReadReport report;
        (void)mdlSaveLoad::loadProjectData(file.string(), (setup.root / "ndf").string() + "/", &report);
    } catch (const compat::Error&) {
    }
    return 0;
}
