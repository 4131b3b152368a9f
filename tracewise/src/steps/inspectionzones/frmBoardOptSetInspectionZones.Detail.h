#pragma once
// What the files of Set Inspection Zones share: model look-ups that name what
// is missing, the zone layers, and the texts of grid cells and pad shapes.

#include <cstdint>
#include <string>
#include <vector>

#include "model/mdlFormatDataUnits.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "model/clsBoard.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsProject.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/mdlModelRefs.h"
#include "ui/Grid.h"

namespace zones_detail {

constexpr int32_t kZoneClassWord = 67108864;  // 2 to the power 26
constexpr int16_t kZoneInsertType = 12;
constexpr int16_t kTopSide = 0, kBottomSide = 3;

[[noreturn]] inline void refuse(const std::string& what) { throw compat::Error(5, "frmBoardOptSetInspectionZones", what); }

inline clsInspectionFamily& familyOf(clsBoard& board, const std::string& family) {
    const auto& families = board.colInspectionFamilies();
    if (!families || !families->Exists(family)) refuse("The board has no inspection family " + family + ".");
    return *families->Item(family);
}

inline clsInspectionPackage& packageOf(clsBoard& board, const std::string& family, const std::string& package) {
    const auto& packages = familyOf(board, family).colInspectionPackages();
    if (!packages || !packages->Exists(package))
        refuse("The family " + family + " has no inspection package " + package + ".");
    return *packages->Item(package);
}

inline int16_t layerOf(const std::string& surface, int16_t& side) {
    const clsProject& p = mdlModel::objectRef(gProject, "gProject");
    side = surface == "Top" ? kTopSide : kBottomSide;
    return static_cast<int16_t>(surface == "Top" ? p.intInspectionZoneTopLayerNumber
                                                 : p.intInspectionZoneBottomLayerNumber);
}

inline int16_t topLayer() {
    return static_cast<int16_t>(mdlModel::objectRef(gProject, "gProject").intInspectionZoneTopLayerNumber);
}

// The pad-shape geometry's name: "A_", package, "_" and the sizes in display units.
inline std::string padShapeName(const std::string& package, bool rect, const std::string& a, const std::string& b,
                         bool withHole) {
    return "A_" + package + "_" + a + (rect || withHole ? "_" + b : std::string());
}

// A page-unit length as the display unit's number text (no trailing zeros).
inline std::string displayNumber(double pageUnits) {
    return compat::regionalNumberText(compat::parseRegionalNumber(mdlFormatData::formatPageUnitsProjectUnits(pageUnits)));
}

// The entries of a "|" list; an empty list has none.
inline std::vector<std::string> barList(const std::string& list) {
    std::vector<std::string> out;
    if (list.empty()) return out;
    for (size_t start = 0;;) {
        const size_t bar = list.find('|', start);
        out.push_back(list.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos) return out;
        start = bar + 1;
    }
}

inline int32_t cellLong(const ui::Grid& g, int r, int c) {
    double v = 0;
    if (!compat::tryParseRegionalNumber(g.text(r, c), v)) refuse("The grid cell holds no number: " + g.text(r, c));
    return compat::toInt32(v);
}

}  // namespace zones_detail
