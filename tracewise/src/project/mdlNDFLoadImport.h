#pragma once
// The NDF import's second half as the shell calls it: reading the program into
// the project that the converted CAD data built (the conversion itself is
// mdlNDFLoadConvert.h).

#include <cstdint>
#include <functional>
#include <string>

class NdfFeedback;

namespace mdlNDFLoad {

// What the reader needs of the layers above it (the lifecycle and the shell
// link this library); a routine left empty is skipped.
struct NdfLoadServices {
    // The project's FOV rules set to the machine's defaults.
    std::function<void()> setDefaultFovRules;
    // The surface map of surfmap.ndf at `path` onto the board geometry's top or bottom layers.
    std::function<int16_t(const std::string& path, int16_t boardGeometry, bool top)> surfaceMapNdfToDataStruct;
    // The characters NDF identifiers may not hold replaced in the model's names.
    std::function<bool()> correctIllegalNamesInModel;
    // The control panel's board list filled again.
    std::function<void()> fillBoardPicker;
    // Each tuned family's subtype map rebuilt from the subtype table, as the open does after
    // THRSHLDS.NDF, so that the tuned thresholds read are written again by the next export.
    std::function<void()> resetThresholdMap;
};

// Reads the NDF program of the panel in `strFolder` (empty: the panel's folder
// below NDFROOT) into the open project, which the converted CAD data built.
// False after the user has been told why, the project as far as it was filled.
bool readNdfDirectories(const std::string& strPanelName, const std::string& strFolder, NdfFeedback& feedback,
                        const NdfLoadServices& services);

// Fills the project's colSubtypeNameNumbers from the subtype-number map that subtypes.ndf filled.
void fillSubtypeNameNumbers();

}  // namespace mdlNDFLoad
