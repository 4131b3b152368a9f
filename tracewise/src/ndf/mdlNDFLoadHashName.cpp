/*
 * Reduces the placements of a board's two sides to one text key and hashes it. The key builder
 * first brings side, locations and rotations into one fixed form, because any difference in the
 * text gives another key. It works on the caller's own variables, so a caller that still needs the
 * raw values must pass copies.
 */
#include "ndf/mdlNDFLoadHashName.h"

#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "app/mdlMainHashName.h"
#include "ndf/NdfAppServices.h"

namespace mdlNDFLoad {
namespace {

// A number text shorter than three characters gets leading zeros; a text that is no number becomes "000".
std::string paddedRotation(const std::string& rotation) {
    double value = 0;
    if (!compat::tryParseEnglishNumber(rotation, value)) return "000";
    if (rotation.size() >= 3) return rotation;
    // "90" becomes "090" and "0" becomes "000".
    return std::string(3 - rotation.size(), '0') + rotation;
}

// The error keeps its number and gains the side's name. If y fails, x has already been converted.
void toWholeMils(double& x, double& y, int16_t unitsCode, const std::string& sideName) {
    try {
        x = NdfAppServices::unitsToMilsInteger(x, unitsCode);
        y = NdfAppServices::unitsToMilsInteger(y, unitsCode);
    } catch (const compat::Error& e) {
        throw compat::Error(e.number, "mdlNDFLoad:makeBoardInstanceHashName",
                            "The location of the board side " + sideName + " is beyond 32767 mils: " + e.description);
    }
}

}  // namespace

int32_t roundHalfEven(double& value) { return compat::toInt32(value); }

std::string makeBoardInstanceKey(std::string& primaryName, std::string& side, double& x1, double& y1,
                                 std::string& primaryRotation, std::string& secondaryName, double& x2, double& y2,
                                 std::string& secondaryRotation, double& panelWidthMils, int16_t& unitsCode) {
    side = compat::equalsIgnoreCase(side, "TOP") ? "TOP" : "BTM";
    // Both locations must be in mils before the offsets are taken, since the panel width already
    // is.
    toWholeMils(x1, y1, unitsCode, primaryName);
    primaryRotation = paddedRotation(primaryRotation);
    toWholeMils(x2, y2, unitsCode, secondaryName);
    secondaryRotation = paddedRotation(secondaryRotation);
    // The two forms differ only in sign. With a width of 10000, x1 1000 and x2 8500, TOP gives 500
    // and BTM gives -500.
    double dx = side == "TOP" ? panelWidthMils - x2 - x1 : x2 - (panelWidthMils - x1);
    double dy = y2 - y1;
    const int32_t xOffset = roundHalfEven(dx);
    const int32_t yOffset = roundHalfEven(dy);
    return primaryName + "," + primaryRotation + "," + side + "," + secondaryName + "," + secondaryRotation + "," +
           std::to_string(xOffset) + "," + std::to_string(yOffset);
}

std::string makeBoardInstanceHashName(std::string& primaryName, std::string& side, double& x1, double& y1,
                                      std::string& primaryRotation, std::string& secondaryName, double& x2,
                                      double& y2, std::string& secondaryRotation, double& panelWidthMils,
                                      int16_t& unitsCode) {
    return mdlMain::getHashName(makeBoardInstanceKey(primaryName, side, x1, y1, primaryRotation,
                                                            secondaryName, x2, y2, secondaryRotation,
                                                            panelWidthMils, unitsCode),
                                       8);
}

}  // namespace mdlNDFLoad
