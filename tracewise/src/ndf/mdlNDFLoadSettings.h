#pragma once
// The panel-level settings of an imported panel program: project.tracewise
// (project options, step states, the board-name mapping), panel.ndf (panel
// options, the board records with their runtime folders and side names, the
// fiducials) and the default threshold file with THRSHLDS.NDF. Each reads the
// file of the context's panel folder, found without regard to case; a missing
// file changes nothing. A value that does not convert raises error 13 naming
// file, line and keyword or field.

#include <functional>
#include <string>
#include <vector>

#include "ndf/NdfReadMessage.h"

struct NdfLoadContext;

namespace mdlNDFLoad {

// The panel alignment groups from panel.ndf's fiducial values (in file order).
using PanelGeometryLoader = std::function<void(const std::vector<std::string>& fiducials)>;

// The project's default threshold file becomes the folder of the application's
// default file followed by "From NDF", the mark of thresholds from the program.
void markThresholdsFromNdf();

void readProjectSettings(NdfLoadContext& context);

// panel.ndf, then, when it has fiducials, `loadPanelGeometry` with them.
void readPanelNdf(NdfLoadContext& context, const PanelGeometryLoader& loadPanelGeometry);

// The solder thickness table's default, THRSHLDS.NDF (its tuned records
// replace the project's) and, without initial thresholds, the application's
// default threshold file. The reader's boxes come back in `messages`.
void readPanelThresholds(const NdfLoadContext& context, NdfReadMessages& messages);

}  // namespace mdlNDFLoad
