#include "project/mdlPackageLandPattern.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "model/mdlFormatDataUnits.h"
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

// Gives every pad of a group of three or more - pads of one column (the same
// dx) or one row (the same dy) with the same SMD flag - its group name, the
// text of the location all its members share; returns the number of groups.
// The pads are sorted by their group key, so equal keys stand together.
template <class Offset, class Location>
int32_t formGroups(const std::vector<clsPad*>& pads, Offset&& offset, Location&& location,
                   std::string clsPad::*groupName) {
    struct Member {
        double offset;
        bool smd;
        clsPad* pad;
    };
    std::vector<Member> members;
    members.reserve(pads.size());
    for (clsPad* pad : pads) {
        const double o = offset(*pad);
        if (std::isnan(o)) continue;  // equal to nothing, so in no group
        members.push_back({o == 0 ? 0.0 : o, pad->blnSMD, pad});
    }
    std::stable_sort(members.begin(), members.end(), [](const Member& a, const Member& b) {
        return a.offset < b.offset || (a.offset == b.offset && a.smd < b.smd);
    });
    int32_t groups = 0;
    for (std::size_t first = 0; first < members.size();) {
        std::size_t last = first + 1;
        while (last < members.size() && members[last].offset == members[first].offset &&
               members[last].smd == members[first].smd)
            ++last;
        if (last - first >= 3) {
            ++groups;
            const std::string name = locationText(location(*members[first].pad));
            for (std::size_t i = first; i < last; ++i) members[i].pad->*groupName = name;
        }
        first = last;
    }
    return groups;
}

// Round(v, 5) of the runtime (compat::roundDecimals) with its scale written out:
// the search calls it N squared times.
double round5(double v) { return std::nearbyint(v * 100000.0) / 100000.0; }

// The rounded offsets and distance of q from p.
struct Distance {
    double ax, ay, d;
};
Distance distance(const clsPad& p, const clsPad& q) {
    const double ax = round5(std::fabs(static_cast<double>(p.sglXLocation - q.sglXLocation)));
    const double ay = round5(std::fabs(static_cast<double>(p.sglYLocation - q.sglYLocation)));
    return {ax, ay, round5(std::sqrt(ax * ax + ay * ay))};
}

// The first pad in order at the least non-zero distance gives p its closest-pad
// fields. `index` is p's place in `pads`; with finite locations the pads next
// to it there, mostly its neighbours, bound the search first: a pad farther
// than that bound cannot be the nearest one.
void nearestPad(const std::vector<clsPad*>& pads, std::size_t index, bool finite, bool setPitch) {
    clsPad& p = *pads[index];
    // Rounding moves each offset and the distance by at most half of 1e-5: a
    // pad whose offsets, less that, are already at least the best distance away
    // cannot come nearer, and is passed over without the rounded arithmetic.
    constexpr double kSlack = 2e-5;
    double best = kBoxStart;
    double bound = kBoxStart;
    if (finite) {
        for (const std::size_t n : {index - 1, index + 1}) {
            if (n >= pads.size()) continue;  // index - 1 of the first wraps
            const double d = distance(p, *pads[n]).d;
            if (d != 0 && d < bound) bound = d;
        }
    }
    double reach = (bound + kSlack) * (bound + kSlack);
    for (const clsPad* q : pads) {
        const double rx = std::fabs(static_cast<double>(p.sglXLocation - q->sglXLocation));
        const double ry = std::fabs(static_cast<double>(p.sglYLocation - q->sglYLocation));
        const double lx = rx > kSlack ? rx - kSlack : 0, ly = ry > kSlack ? ry - kSlack : 0;
        if (lx * lx + ly * ly >= reach) continue;
        const Distance r = distance(p, *q);
        if (r.d == 0 || r.d >= best) continue;
        best = r.d;
        reach = std::min(reach, (best + kSlack) * (best + kSlack));
        p.dblClosestPadPitchX = r.ax;
        p.dblClosestPadPitchY = r.ay;
        p.strClosestPadShape = q->strShape;
        p.dblClosestPadSizeX = q->sglXSize;
        p.dblClosestPadSizeY = q->sglYSize;
        if (setPitch) p.dblDefaultPinPitch = r.ax >= r.ay ? r.ax : r.ay;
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
// every family occurs once, the second entry. The vote runs over the entries
// sorted ascending without regard to case; the families are the few fixed
// names, so the entries are counted per name and the runs of the sorted list
// follow from the counts.
std::string voteFamily(const std::vector<std::string>& padFamilies) {
    struct Family {
        std::string key;  // upper case
        const std::string* name;
        int32_t count;
    };
    std::vector<Family> families;
    for (const std::string& f : padFamilies) {
        auto it = std::find_if(families.begin(), families.end(), [&](const Family& g) { return *g.name == f; });
        if (it == families.end())
            families.push_back({compat::upperCase(f), &f, 1});
        else
            ++it->count;
    }
    std::stable_sort(families.begin(), families.end(), [](const Family& a, const Family& b) { return a.key < b.key; });
    if (padFamilies.empty()) return {};
    if (padFamilies.size() == 1) return padFamilies.front();
    // In the sorted list a family of n entries raises the run to n - 1; the
    // first entry after the list's first one sets the result at run 0.
    int32_t best = -1;
    std::string result;
    bool first = true;
    for (const Family& f : families) {
        const int32_t longest = f.count - 1;
        const int32_t reached = first ? longest : std::max(longest, 0);
        if (first && longest == 0) {
            first = false;
            continue;  // the list's first entry starts no run of its own
        }
        first = false;
        if (reached > best) {
            best = reached;
            result = *f.name;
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
                            [](const clsPad& p) { return p.sglXLocation; }, &clsPad::strXGroup);
            yg = formGroups(pads, [](const clsPad& p) { return p.dblYRelativeToLandPatternCentroid; },
                            [](const clsPad& p) { return p.sglYLocation; }, &clsPad::strYGroup);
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
        const bool finite = std::all_of(pads.begin(), pads.end(), [](const clsPad* pad) {
            return std::isfinite(pad->sglXLocation) && std::isfinite(pad->sglYLocation);
        });
        for (std::size_t i = 0; i < pads.size(); ++i) {
            clsPad* pad = pads[i];
            nearestPad(pads, i, finite, n >= 5);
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
    landPattern.strDefaultFamily = voteFamily(padFamilies);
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
