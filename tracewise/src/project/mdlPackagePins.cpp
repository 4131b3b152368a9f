/*
 * Derives a package's centroid and pitch dimensions from the pads its pins use, and offers two
 * helpers for drawing: one places a named graphic in the viewer, the other replaces characters in
 * a name. The helpers share no state with the derivation.
 */
#include "project/mdlPackagePins.h"

#include <algorithm>

#include "app/mdlFormatDataLists.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/mdlModelRefs.h"
#include "project/mdlCADViewerCodes.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlPackage {

// Pins and pads are joined by name, so pads without a pin do not widen the box. Pins 1 and 2 must
// exist, as they fix the direction of the length.
void buildPackagePinsFromLandPattern(clsPackage& package, const clsLandPattern& landPattern) {
    const colPins& pins = mdlModel::objectRef(package.colPins(), "colPins");
    const colPads& pads = mdlModel::objectRef(landPattern.colPads(), "colPads");
    double minX = 1000000, minY = 1000000, maxX = -1000000, maxY = -1000000;
    for (const auto& pin : pins) {
        const auto pad = pads.Item(pin->strName);
        minX = std::min(minX, pad->sglXLocation - pad->sglXSize / 2.0);
        maxX = std::max(maxX, pad->sglXLocation + pad->sglXSize / 2.0);
        minY = std::min(minY, pad->sglYLocation - pad->sglYSize / 2.0);
        maxY = std::max(maxY, pad->sglYLocation + pad->sglYSize / 2.0);
    }
    package.dblXCentroid = (minX + maxX) / 2;
    package.dblYCentroid = (minY + maxY) / 2;
    const double wx = maxX - minX, wy = maxY - minY;
    const auto first = pads.Item(pins.Item(1)->strName);
    const auto second = pads.Item(pins.Item(2)->strName);
    double length = 0, width = 0;
    // Pins level in Y take the X extent as length, and pins level in X take the Y extent; when
    // both differ, the larger extent wins. Two 1 by 0.5 pads at (0,0) and (2,0) give length 3,
    // width 0.5 and single-pin pitch 0.625.
    if (first->sglYLocation == second->sglYLocation || (first->sglXLocation != second->sglXLocation && wx > wy)) {
        length = wx;
        width = wy;
    } else {
        length = wy;
        width = wx;
    }
    package.dblPitchPadLength = length;
    package.dblPitchPadWidth = width;
    package.dblSinglePinPitch(1.25 * width);
}

void addPadGraphic(int16_t target, int16_t placed, const std::string& name, const std::string& side, double x,
                   double y, double rotation, int32_t& entity) {
    const int16_t sideIndex = side.empty() ? 0 : mdlFormatData::sideLetterToIndex(side);
    vxeditor::VxControl& vx = vxeditor::instance();
    // No layer of its own (-1): on the CAD data's layer "0", which the step views hide, every pin drawn
    // inside would be hidden with it.
    vx.addInsert(target, placed, name, mdlCADViewer::kInsertComponent, x, y, rotation, sideIndex, -1, entity);  // 144
    // Must follow addInsert, because `entity` identifies the insert being marked.
    vx.setEntityClassWord(target, entity, mdlCADViewer::kClassOwnDrawing);  // 211
}

// Works in place, one character for one, so the length stays the same: R#1 <2> becomes R*1_(2).
// Different names can end up equal, as "A B" and "A_B" do.
void makeLegalName(std::string& name) {
    for (char& c : name) {
        switch (c) {
            case ' ': case '\t': c = '_'; break;
            case '"': case '\'': c = '~'; break;
            case '<': c = '('; break;
            case '>': c = ')'; break;
            case '#': c = '*'; break;
            default: break;
        }
    }
}

}  // namespace mdlPackage
