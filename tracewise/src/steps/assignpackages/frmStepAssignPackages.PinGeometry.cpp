// The package editor's pin geometry rules: default pin length, width and
// offset by family, the test that keeps an offset pin on its pad, and a pin's
// position and viewer orientation.
#include <cmath>
#include <string>

#include "app/mdlCalculateExtentsArcs.h"
#include "model/mdlFormatDataUnits.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

using mdlFormatData::milsToPageUnits;

// Orientation and pad rotation as the viewer shows the pin: the orientation in
// the other angular sense, the rotation reduced into [-45, 45), the sum in
// [0, 360] rounded to whole degrees (halves to even).
double viewerAngle(int16_t& orientation, double& padRotation) {
    if (orientation != 0) orientation = static_cast<int16_t>(360 - orientation);
    padRotation = mdlMain::normalizeAngle(padRotation);
    while (padRotation >= 45) padRotation -= 90;
    return std::nearbyint(mdlMain::normalizeAngle(orientation + padRotation));
}

bool isAny(const std::string& family, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (compat::equalsIgnoreCase(family, n)) return true;
    return false;
}

}  // namespace

void frmStepAssignPackages::getDefaultPinGeometry(int16_t padGeometryNumber, double padRotation,
                                                  const std::string& insertedSurface, double padXSize,
                                                  double padYSize, double drillSize, const std::string& family,
                                                  const std::string& pinShape, int16_t& orientation, double& length,
                                                  double& width, double& offset) {
    (void)insertedSurface;
    // At 90 or 270 the pin runs along the pad's Y size. A pad of 60 by 20 at orientation 90 gives
    // length 0.1 * 20 = 2 and width 0.8 * 60 = 48.
    const bool across = orientation == 90 || orientation == 270;
    const double padLength = across ? padYSize : padXSize;
    const double padWidth = across ? padXSize : padYSize;
    length = 0.1 * padLength;
    width = 0.8 * padWidth;
    offset = 0;
    if (isAny(family, {"BGA", "ORB2"})) {
        // The ball thresholds are mils, whatever the page unit.
        const double sizeMils = mdlFormatData::pageUnitsToMils(padXSize);
        // The limits are exclusive, so a pad of exactly 26 mils already gets the fixed 25 mil
        // ball, and one of 36 or more gets 35.
        length = sizeMils < 26   ? 0.8 * padLength
                 : sizeMils < 31 ? milsToPageUnits(25)
                 : sizeMils < 36 ? milsToPageUnits(30)
                                 : milsToPageUnits(35);
        width = 0;
    } else if (isAny(family, {"FPGullwing"})) {
        offset = milsToPageUnits(-15);
    } else if (isAny(family, {"Jlead", "Socket"})) {
        offset = milsToPageUnits(15);
    } else if (isAny(family, {"PTH", "PressFitConnector"})) {
        // An undrilled pad falls back to 1 mil, which keeps the length above zero.
        length = drillSize > 0 ? drillSize : milsToPageUnits(1);
        width = 0;
    }
    // This has to follow the family branches, since it judges the offset they chose. With a zero
    // offset it returns at once and leaves orientation unconverted.
    clearPinOffsetOutsidePad(padGeometryNumber, padRotation, orientation, offset);
    if (pinShape == "Round") width = 0;
}

// Returns true only when it has zeroed the offset. False covers an offset that fits, one that was
// already zero, and extents the viewer could not supply.
bool frmStepAssignPackages::clearPinOffsetOutsidePad(int16_t padGeometryNumber, double padRotation,
                                                     int16_t& orientation, double& offset) {
    if (offset == 0) return false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (vxeditor::instance().getExtents(padGeometryNumber, minX, maxX, minY, maxY) != 0) return false;
    // The reduction works on a copy because the rotation further down needs the full pad rotation.
    double reduced = padRotation;
    const double a = mdlCalculateExtents::degToRad(viewerAngle(orientation, reduced));
    double x = std::cos(a) * offset;
    double y = std::sin(a) * offset;
    // The extents are looked up by geometry number alone and know nothing of this pad's rotation,
    // so the offset is turned instead. At rotation 90 and orientation 0 the viewer angle is 0, and
    // the turn moves the offset from the X axis to the Y axis.
    mdlCalculateExtents::rotateScalePoint(x, y, 0, 0, 1, -mdlCalculateExtents::degToRad(padRotation), 1);
    auto r5 = [](double v) { return compat::roundDecimals(v, 5); };
    x = r5(x);
    y = r5(y);
    // Rounding both sides to five decimals keeps sine and cosine residue from pushing out a pin
    // that sits exactly on the edge, which counts as inside.
    if (x < r5(minX) || x > r5(maxX) || y < r5(minY) || y > r5(maxY)) {
        offset = 0;
        return true;
    }
    return false;
}

// With a mode of 0 or less the pin is the pad position moved by offset along the viewer angle.
// Modes 1 and 2 place it half a body length from the centroid in Y or X. A higher mode leaves pinX
// and pinY as the caller set them.
void frmStepAssignPackages::computePinOrientation(double padX, double padY, int16_t bodyLengthMode,
                                                  double bodyLength, double centroid, double& offset,
                                                  int16_t& orientation, double& padRotation, double& pinX,
                                                  double& pinY, double& viewerOrientation) {
    viewerOrientation = viewerAngle(orientation, padRotation);
    if (bodyLengthMode <= 0) {
        const double a = mdlCalculateExtents::degToRad(viewerOrientation);
        pinX = padX + std::cos(a) * offset;
        pinY = padY + std::sin(a) * offset;
        return;
    }
    if (bodyLengthMode == 1) {
        pinX = padX;
        // With centroid 0 and body length 200, a pad at Y 120 puts the pin at 100. A pad exactly
        // on the centroid takes the lower side.
        pinY = padY > centroid ? centroid + bodyLength / 2 : centroid - bodyLength / 2;
    } else if (bodyLengthMode == 2) {
        pinX = padX > centroid ? centroid + bodyLength / 2 : centroid - bodyLength / 2;
        pinY = padY;
    }
    // The body length has fixed the position, so no offset may remain to be applied on top of it.
    offset = 0;
}
