// Fuzz target of the reader of the viewing tool's ComponentChanges.xml: each
// input is taken over into the demo's saved CAD data, loaded afresh into a new
// viewer, as the open does before it builds the model. Every bad file must end
// in a box and False; nothing may escape, and no input may fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ProjectFuzzSetup.h"
#include "lifecycle/mdlSaveLoadComponentChanges.h"
#include "lifecycle/mdlSaveLoadProjectData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzzproject::Setup setup("componentchanges");
    const std::filesystem::path file = setup.write("ndf/ComponentChanges.xml", data, size);
    setup.freshProject();
    if (vxeditor::instance().loadFile(setup.vx.string(), false) != 0) __builtin_trap();
    mdlSaveLoad::g_dictTestStatusChanges = {};  // as every open empties it
    (void)mdlSaveLoad::readComponentChanges(file.string());
    return 0;
}
