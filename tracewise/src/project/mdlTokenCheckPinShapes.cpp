/*
 * Draws a pin as two viewer inserts that share place and rotation: a pad using an aperture
 * requested by name, then the marker geometry on a layer of its own. The clsPin overload works out
 * the order of the sizes and the drawn rotation, then hands over to the other overload.
 */
#include "project/mdlTokenCheckPinShapes.h"

#include <cmath>

#include "compat/Numbers.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/mdlModelRefs.h"
#include "model/mdlPadTurn.h"
#include "project/mdlCADViewerCodes.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlTokenCheck {

void drawPackagePinShapes(int16_t geometry, const std::string& pinName, const std::string& shape, double sizeA,
                          double sizeB, double x, double y, double rotation) {
    const clsProject& project = mdlModel::objectRef(gProject, "gProject");
    vxeditor::VxControl& vx = vxeditor::instance();
    const bool rectangle = shape == "Rectangle";
    const std::string name = rectangle ? "REC" + compat::regionalNumberText(sizeA) + "X" + compat::regionalNumberText(sizeB)
                                       : "RND" + compat::regionalNumberText(sizeA);
    int16_t widthIndex = 0, aperture = 0;
    // Fills in aperture, which the pad insert below needs; widthIndex only receives the call's
    // other result.
    vx.addAperture(name, rectangle ? 3 : 1, sizeA, sizeB, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0, widthIndex, aperture);  // 182
    int32_t pad = 0;
    vx.addInsert(geometry, aperture, pinName, mdlCADViewer::kInsertPin, x, y, rotation, 0,
                 compat::toInt16(project.intPackagePinTopLayerNumber), pad);  // 144
    // The pad number comes from addInsert, so class and colour can be set only after the insert.
    vx.setEntityClassWord(geometry, pad, mdlCADViewer::kClassOwnDrawing);     // 211
    vx.setEntityColour(geometry, pad, true, 0, 255, 0);                       // 23
    int32_t marker = 0;
    vx.addInsert(geometry, compat::toInt16(project.intPinOrientationMarkerGeometryNumber), pinName,
                 mdlCADViewer::kInsertPin, x, y, rotation, 0, compat::toInt16(project.intPackagePinOutlineTopLayerNumber),
                 marker);
    vx.setEntityClassWord(geometry, marker, mdlCADViewer::kClassOwnDrawing);
    vx.setEntityColour(geometry, marker, true, 255, 0, 128);
}

void drawPackagePinShapes(int16_t geometry, const clsPin& pin) {
    const double orientation = pin.dblOCXOrientation();
    bool across = false;
    // Only a rectangle can have its sizes exchanged. Other shapes, and a pad rotation that is not
    // finite, skip the turn and keep the length first.
    if (pin.strShape == "Rectangle" && std::isfinite(pin.dblPadRotation)) {
        const int32_t turn =
            mdlPadTurn::padTurn(pin.strPadShape, pin.dblPadXSize, pin.dblPadYSize, pin.dblPadRotation).remainder;
        across = mdlPadTurn::pinDrawnAcross(orientation, turn, pin.dblPadRotation);
    }
    // A rectangle 30 long and 10 wide is passed as 10 by 30 when it is drawn across, else as 30 by
    // 10.
    drawPackagePinShapes(geometry, pin.strName, pin.strShape, across ? pin.dblWidth : pin.dblLength,
                         across ? pin.dblLength : pin.dblWidth, pin.dblXLocation, pin.dblYLocation,
                         mdlPadTurn::pinDrawnRotation(orientation, pin.dblPadRotation));
}

}  // namespace mdlTokenCheck
