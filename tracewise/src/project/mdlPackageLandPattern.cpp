#include "project/mdlPackageLandPattern.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <unordered_map>
#include <vector>

#include "app/mdlFormatDataUnits.h"
#include "app/mdlRegional.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/colPads.h"
#include "model/mdlModelRefs.h"

namespace mdlPackage {
namespace {

constexpr double kBoxStart = 1000000;

// Whole-pattern counts are 32-bit.
int32_t padCount(std::size_t n) {
    if (n > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        throw compat::Error(compat::err::Overflow, "mdlPackage:analyseLandPattern", "Overflow: too many pads");
    return static_cast<int32_t>(n);
}

// The pad location as its single-precision text with "." ("12.5", not the
// double expansion of the single value).
std::string locationText(float v) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return mdlRegional::getEnglishNumberString(compat::parseEnglishNumber(std::string_view(buffer, end - buffer)));
}

bool isHorizontal(int32_t orientation) { return orientation == 0 || orientation == 180; }
bool isVertical(int32_t orientation) { return orientation == 90 || orientation == 270; }

// Pads of one column (same dx) or one row (same dy) and the same SMD flag.
struct GroupKey {
    double offset;
    bool smd;
    bool operator==(const GroupKey&) const = default;
};
struct GroupKeyHash {
    std::size_t operator()(const GroupKey& k) const {
        return std::hash<double>()(k.offset == 0 ? 0.0 : k.offset) * 2 + (k.smd ? 1 : 0);
    }
};

// Gives every pad of a group of three or more its group name; returns the number of groups.
template <class Offset, class Assign>
int32_t formGroups(const std::vector<clsPad*>& pads, Offset&& offset, Assign&& assign) {
    std::unordered_map<GroupKey, int32_t, GroupKeyHash> members;
    members.reserve(pads.size());
    for (const clsPad* pad : pads) ++members[{offset(*pad), pad->blnSMD}];
    int32_t groups = 0;
    for (const auto& [key, n] : members)
        if (n >= 3) ++groups;
    for (clsPad* pad : pads)
        if (members[{offset(*pad), pad->blnSMD}] >= 3) assign(*pad);
    return groups;
}

double round5(double v) { return compat::roundDecimals(v, 5); }

void nearestPad(const std::vector<clsPad*>& pads, clsPad& p, bool setPitch) {
    double best = kBoxStart;
    for (const clsPad* q : pads) {
        const double ax = round5(std::fabs(static_cast<double>(p.sglXLocation - q->sglXLocation)));
        const double ay = round5(std::fabs(static_cast<double>(p.sglYLocation - q->sglYLocation)));
        const double d = round5(std::sqrt(ax * ax + ay * ay));
        if (d == 0 || d >= best) continue;
        best = d;
        p.dblClosestPadPitchX = ax;
        p.dblClosestPadPitchY = ay;
        p.strClosestPadShape = q->strShape;
        p.dblClosestPadSizeX = q->sglXSize;
        p.dblClosestPadSizeY = q->sglYSize;
        if (setPitch) p.dblDefaultPinPitch = ax >= ay ? ax : ay;
    }
}

// The pitch bounded by the pad's own size.
void boundPitch(clsPad& p, double oneMil) {
    const float x = p.sglXSize, y = p.sglYSize;
    const float pitch = static_cast<float>(p.dblDefaultPinPitch);
    if (x == y && pitch < x) {
        p.dblDefaultPinPitch = 1.05 * x;
    } else if (x == y && pitch > 3 * x) {
        p.dblDefaultPinPitch = 1.5 * x;
    } else {
        const float s = isVertical(p.intDefaultPinOrientation) ? x : y;
        if (pitch < s)
            p.dblDefaultPinPitch = s + oneMil;
        else if (pitch > 3 * s)
            p.dblDefaultPinPitch = 1.5 * s;
    }
}

std::string landPatternFamily(const clsLandPattern& lp, int32_t n, int32_t xg, int32_t yg, bool narrowDrill,
                              bool finePitch) {
    if (!narrowDrill) return "NO PACKAGE";
    if (!lp.blnSMD) return "PTH";
    if (yg > 2 && xg > 2) return "ORB2";
    if (n == 1 && lp.strName.rfind("IZ_", 0) != 0) return "NO PACKAGE";
    if (n <= 7) return "Gullwing";
    return finePitch ? "FPGullwing" : "Gullwing";
}

// The family most pads hold; among equally many the first in sort order; when
// every family occurs once, the second entry.
std::string voteFamily(std::vector<std::string> families) {
    std::stable_sort(families.begin(), families.end(), [](const std::string& a, const std::string& b) {
        return compat::upperCase(a) < compat::upperCase(b);
    });
    if (families.empty()) return {};
    if (families.size() == 1) return families.front();
    int32_t run = 0, best = -1;
    std::string result;
    for (std::size_t i = 1; i < families.size(); ++i) {
        run = families[i] == families[i - 1] ? run + 1 : 0;
        if (run > best) {
            best = run;
            result = families[i];
        }
    }
    return result;
}

}  // namespace

void analyseLandPattern(clsLandPattern& landPattern) {
    std::vector<clsPad*> pads;
    for (const auto& pad : mdlModel::objectRef(landPattern.colPads(), "colPads"))
        pads.push_back(&mdlModel::objectRef(pad, "clsPad"));
    const int32_t n = padCount(pads.size());
    bool narrowDrill = false, finePitch = false;
    int32_t xg = 0, yg = 0;

    if (n > 0) {
        double minX = kBoxStart, minY = kBoxStart, maxX = -kBoxStart, maxY = -kBoxStart;
        for (clsPad* pad : pads) {
            minX = std::min(minX, static_cast<double>(pad->sglXLocation));
            maxX = std::max(maxX, static_cast<double>(pad->sglXLocation));
            minY = std::min(minY, static_cast<double>(pad->sglYLocation));
            maxY = std::max(maxY, static_cast<double>(pad->sglYLocation));
            pad->strXGroup.clear();
            pad->strYGroup.clear();
        }
        landPattern.dblXCentroid = (minX + maxX) / 2;
        landPattern.dblYCentroid = (minY + maxY) / 2;

        int32_t smdPads = 0, otherPads = 0;
        for (clsPad* pad : pads) {
            pad->dblXRelativeToLandPatternCentroid = pad->sglXLocation - landPattern.dblXCentroid;
            pad->dblYRelativeToLandPatternCentroid = pad->sglYLocation - landPattern.dblYCentroid;
            if (pad->blnSMD) {
                pad->strDefaultPinShape =
                    pad->strShape == "Round" && pad->sglXSize != pad->sglYSize ? "Rectangle" : pad->strShape;
                ++smdPads;
            } else {
                pad->strDefaultPinShape = "Round";
                ++otherPads;
            }
        }
        landPattern.blnSMD = smdPads > otherPads;

        if (n >= 3) {
            xg = formGroups(pads, [](const clsPad& p) { return p.dblXRelativeToLandPatternCentroid; },
                            [](clsPad& p) { p.strXGroup = locationText(p.sglXLocation); });
            yg = formGroups(pads, [](const clsPad& p) { return p.dblYRelativeToLandPatternCentroid; },
                            [](clsPad& p) { p.strYGroup = locationText(p.sglYLocation); });
        }

        for (clsPad* pad : pads) {
            const double dx = pad->dblXRelativeToLandPatternCentroid, dy = pad->dblYRelativeToLandPatternCentroid;
            int32_t& orientation = pad->intDefaultPinOrientation;
            const bool inColumn = !pad->strXGroup.empty(), inRow = !pad->strYGroup.empty();
            if (n <= 2) {
                orientation = getDefaultPinOrientation(dx, dy, pad->strDefaultPinShape);
            } else if (pad->strDefaultPinShape == "Round") {
                orientation = 0;
            } else if (yg > xg && inRow) {
                orientation = dy > 0 ? 270 : 90;
            } else if (yg > xg && inColumn) {
                orientation = dx > 0 ? 0 : 180;
            } else if (yg <= xg && inColumn) {
                orientation = dx > 0 ? 0 : 180;
            } else if (yg <= xg && inRow) {
                orientation = dy > 0 ? 270 : 90;
            } else {
                orientation = getDefaultPinOrientation(dx, dy, pad->strDefaultPinShape);
            }
        }

        if (n >= 3) {
            for (clsPad* pad : pads) {
                if (pad->strDefaultPinShape != "Rectangle") continue;
                int32_t& orientation = pad->intDefaultPinOrientation;
                if (pad->sglXSize > pad->sglYSize) {
                    if (!isHorizontal(orientation)) orientation = pad->dblXRelativeToLandPatternCentroid > 0 ? 0 : 180;
                } else if (!isVertical(orientation)) {
                    orientation = pad->dblYRelativeToLandPatternCentroid > 0 ? 270 : 90;
                }
            }
        }

        const double oneMil = mdlFormatData::milsToPageUnits(1);
        for (clsPad* pad : pads) {
            nearestPad(pads, *pad, n >= 5);
            if (n <= 4)
                pad->dblDefaultPinPitch =
                    1.25 * (isHorizontal(pad->intDefaultPinOrientation) ? pad->sglYSize : pad->sglXSize);
            else
                boundPitch(*pad, oneMil);
        }

        const double fineLimit = mdlFormatData::milsToPageUnits(51);
        for (const clsPad* pad : pads) {
            if (pad->sglDrillSize < pad->sglXSize) narrowDrill = true;
            if (pad->dblDefaultPinPitch < fineLimit) finePitch = true;
        }
    }

    const std::string family = landPatternFamily(landPattern, n, xg, yg, narrowDrill, finePitch);
    std::vector<std::string> padFamilies;
    padFamilies.reserve(pads.size());
    for (clsPad* pad : pads) {
        if (narrowDrill && (pad->sglDrillSize > 0 || !pad->blnSMD))
            pad->strDefaultFamily = "PTH";
        else if (family == "PTH" && pad->blnSMD)
            pad->strDefaultFamily = "Gullwing";
        else
            pad->strDefaultFamily = family;
        padFamilies.push_back(pad->strDefaultFamily);
    }
    landPattern.strDefaultFamily = voteFamily(std::move(padFamilies));
}

int32_t getDefaultPinOrientation(double dx, double dy, const std::string& defaultPinShape) {
    if (defaultPinShape == "Round") return 0;
    if (dx == 0 && dy == 0) return 0;
    if (std::fabs(dx) >= std::fabs(dy)) return dx > 0 ? 0 : 180;
    return dy < 0 ? 90 : 270;
}

void getTwoPadCentreAndPitch(const clsLandPattern& landPattern, int32_t& axis, double& centre, double& pitch) {
    const colPads& pads = mdlModel::objectRef(landPattern.colPads(), "colPads");
    const auto first = pads.Item(1);
    const auto second = pads.Item(2);
    double a = first->sglYLocation, b = second->sglYLocation;
    axis = 1;
    if (first->sglXLocation != second->sglXLocation) {
        a = first->sglXLocation;
        b = second->sglXLocation;
        axis = 2;
    }
    centre = a > b ? a - (a - b) / 2 : a + (b - a) / 2;
    pitch = std::fabs(a - b);
}

double getExtentAlongRotation(double angle, double x1, double y1, double x2, double y2) {
    if (angle == 0) return x2 - x1;
    if (angle == 90) return y2 - y1;
    if (angle == 180) return x1 - x2;
    if (angle == 270) return y1 - y2;
    return 0;
}

}  // namespace mdlPackage
