// The component inserts of the current board in the CAD view: mirror, rotate,
// move, rename, add, show and delete; the surface-map layers of the check box.
#include "steps/editcomps/frmBoardOptEditComps.h"

#include <cmath>

#include "app/mdlCalculateExtentsArcs.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/Text.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

// Only the first letter counts, in either case, so "bottom" and "B" are the same. Any other text,
// an empty one included, is treated as not bottom.
bool isBottom(const std::string& surface) { return compat::upperCase(surface.substr(0, 1)) == "B"; }

}  // namespace

bool frmBoardOptEditComps::ocxSetComponentPlacement(int32_t lngCompDataPos, const std::string& strSurface,
                                                    double dblRotationDegrees, double dblXLoc, double dblYLoc,
                                                    bool blnRedrawOCX) {
    const std::string side = compat::upperCase(strSurface.substr(0, 1));
    // The three results are stored first and combined at the end, so a failed mirror does not keep
    // the insert from being rotated and moved. The result is true only if all three worked.
    const bool a = ocxMirrorRefDesBySurface(lngCompDataPos, side);
    const bool b = ocxRotateRefDesByDegrees(lngCompDataPos, dblRotationDegrees);
    const bool c = ocxMoveRefDes(lngCompDataPos, dblXLoc, dblYLoc);
    if (blnRedrawOCX) vxeditor::instance().redraw();
    return a && b && c;
}

bool frmBoardOptEditComps::ocxMirrorRefDes(int32_t lngCompDataPos, int16_t intMirror) {
    // Values outside 0 to 3 are refused before the control is called. A status of 0 from the
    // control means success, here and in the other insert operations.
    if (intMirror < 0 || intMirror > 3) return false;
    return vxeditor::instance().mirrorInsert(boardGeometry(), lngCompDataPos, intMirror) == 0;
}

bool frmBoardOptEditComps::ocxMirrorRefDesBySurface(int32_t lngCompDataPos, const std::string& strSurface) {
    return ocxMirrorRefDes(lngCompDataPos, isBottom(strSurface) ? 3 : 0);
}

bool frmBoardOptEditComps::ocxRotateRefDesByRadians(int32_t lngCompDataPos, double dblRotRadians) {
    // Converts and hands over, so the checks and the normalizing stay in one place: pi / 2 arrives
    // there as 90.
    return ocxRotateRefDesByDegrees(lngCompDataPos, mdlCalculateExtents::radToDeg(dblRotRadians));
}

bool frmBoardOptEditComps::ocxRotateRefDesByDegrees(int32_t lngCompDataPos, double dblNewRotationDegrees) {
    // Refuses NaN and infinity before normalizeAngle, which could not bring them to a usable
    // angle.
    if (!std::isfinite(dblNewRotationDegrees)) return false;
    return vxeditor::instance().rotateInsert(boardGeometry(), lngCompDataPos,
                                             mdlMain::normalizeAngle(dblNewRotationDegrees)) == 0;
}

// Changes the view only. Callers write the pending grid columns themselves, as
// gridSetComponentOffset does.
bool frmBoardOptEditComps::ocxMoveRefDes(int32_t lngCompDataPos, double dblNewX, double dblNewY) {
    if (!std::isfinite(dblNewX) || !std::isfinite(dblNewY)) return false;
    return vxeditor::instance().moveInsert(boardGeometry(), lngCompDataPos, dblNewX, dblNewY) == 0;
}

bool frmBoardOptEditComps::ocxRenameRefDes(int32_t lngCompDataPos, const std::string& strNewName) {
    return vxeditor::instance().renameInsert(boardGeometry(), lngCompDataPos, strNewName) == 0;
}

bool frmBoardOptEditComps::ocxCreateRefDes(clsComponent& objComp) {
    int32_t pos = 0;
    const int16_t status = vxeditor::instance().addInsert(
        boardGeometry(), static_cast<int16_t>(objComp.intGeometrynumber), objComp.strReferenceName, 3, objComp.sglX,
        objComp.sglY, objComp.sglRotation, isBottom(objComp.strSurface) ? 3 : 0, -1, pos);
    if (status != 0) return false;
    // The other insert operations find the insert by this number, so the record must take the
    // position that addInsert reports. On failure the record keeps its old value.
    objComp.lngDataPosition = pos;
    return true;
}

bool frmBoardOptEditComps::ocxComponentShow(int32_t lngCompDataPos, bool blnVisible) {
    return vxeditor::instance().setEntityShown(boardGeometry(), lngCompDataPos, blnVisible) == 0;
}

// Only the insert goes; the record is left unchanged, including its lngDataPosition.
bool frmBoardOptEditComps::ocxDeleteRefDes(clsComponent& objComp) {
    return vxeditor::instance().deleteEntity(boardGeometry(), objComp.lngDataPosition) == 0;
}

void frmBoardOptEditComps::ocxFormatDisplay() {
    if (!gProject) return;
    vxeditor::VxControl& vx = vxeditor::instance();
    const clsProject& p = *gProject;
    // The order must match the array of visibility values below: grid, mesh and point for the top
    // at 0 to 2, then the same for the bottom at 3 to 5.
    const int32_t layers[6] = {p.intSurfaceMapGridTopLayerNumber,    p.intSurfaceMapMeshTopLayerNumber,
                               p.intSurfaceMapPointTopLayerNumber,   p.intSurfaceMapGridBottomLayerNumber,
                               p.intSurfaceMapMeshBottomLayerNumber, p.intSurfaceMapPointBottomLayerNumber};
    if (chkSurfMap.value() == 1) {
        const std::string side = viewedSide();
        // Only the mesh layers, at 1 and 4, can be shown: "T" gives 0, 1, 0, 0, 0, 0 and
        // "DualView" gives 0, 1, 0, 0, 1, 0.
        const int16_t shown[6] = {0, static_cast<int16_t>(side != "B"), 0, 0, static_cast<int16_t>(side != "T"), 0};
        for (int i = 0; i < 6; ++i) vx.setLayerShown(static_cast<int16_t>(layers[i]), shown[i]);
        vx.setLayerColour(static_cast<int16_t>(p.intSurfaceMapMeshTopLayerNumber), 255, 255, 0);
        vx.setLayerColour(static_cast<int16_t>(p.intSurfaceMapMeshBottomLayerNumber), 255, 0, 255);
    } else {
        for (int32_t l : layers) vx.setLayerShown(static_cast<int16_t>(l), 0);
    }
    // Runs whether the box is checked or not, so the zone layers follow the viewed side in both
    // cases.
    formatZoneLayers(true, true);
}
