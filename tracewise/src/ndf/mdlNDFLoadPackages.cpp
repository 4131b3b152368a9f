/*
 * Checks a board's components for the package geometry attribute and raises an internal error
 * naming the first one that has it. Components without attributes are passed over, so a board with
 * no marked component goes through unchanged.
 */
#include "ndf/mdlNDFLoadPackages.h"

#include "compat/Error.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/colAttributes.h"
#include "model/colComponents.h"
#include "model/mdlModelRefs.h"

namespace mdlNDFLoad {

void createPackagesFromAttributes(clsBoard& board) {
    for (const auto& component : mdlModel::objectRef(board.colComponents(), "colComponents")) {
        if (!component->colAttributes() || !component->colAttributes()->Exists("K7R_PACKAGE_GEOM_NUM")) continue;
        throw compat::Error(compat::err::Internal, "mdlNDFLoad:createPackagesFromAttributes",
                            "Packages from the converted CAD data (component " + component->strReferenceName +
                                ") are not built yet.");
    }
}

}  // namespace mdlNDFLoad
