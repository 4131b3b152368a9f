#include "project/mdlTokenCheckPinShapes.h"

#include "compat/Numbers.h"
#include "model/clsProject.h"
#include "model/mdlModelRefs.h"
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
    vx.addAperture(name, rectangle ? 3 : 1, sizeA, sizeB, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0, widthIndex, aperture);  // 182
    int32_t pad = 0;
    vx.addInsert(geometry, aperture, pinName, mdlCADViewer::kInsertPin, x, y, rotation, 0,
                 compat::toInt16(project.intPackagePinTopLayerNumber), pad);  // 144
    vx.setEntityClassWord(geometry, pad, mdlCADViewer::kClassOwnDrawing);     // 211
    vx.setEntityColour(geometry, pad, true, 0, 255, 0);                       // 23
    int32_t marker = 0;
    vx.addInsert(geometry, compat::toInt16(project.intPinOrientationMarkerGeometryNumber), pinName,
                 mdlCADViewer::kInsertPin, x, y, rotation, 0, compat::toInt16(project.intPackagePinOutlineTopLayerNumber),
                 marker);
    vx.setEntityClassWord(geometry, marker, mdlCADViewer::kClassOwnDrawing);
    vx.setEntityColour(geometry, marker, true, 255, 0, 128);
}

}  // namespace mdlTokenCheck
