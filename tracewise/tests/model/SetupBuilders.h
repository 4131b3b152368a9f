#pragma once
// Small builders of the setup tests over a project: boards with components
// whose pins carry given families and subtypes, inspection zones, and a subtype
// table to read numbers from and to start a rebuild with.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypePins.h"
#include "model/colSubtypes.h"

namespace setupTest {

inline std::shared_ptr<clsBoard> addBoard(clsProject& project, int32_t geometry, std::string name = "BOARD") {
    return project.colBoards()->Add(geometry, 4000 + geometry, std::move(name), 1, 1, 100, 100,
                                    std::to_string(geometry));
}

// A component with one pin per (family, subtype), pins named 1, 2, ...
inline void addPart(clsBoard& board, const std::string& reference,
                    const std::vector<std::pair<std::string, std::string>>& pins) {
    auto c = board.colComponents()->Add(reference, 1, 0, "LP", 0, 0, 0, "T", true, reference);
    int n = 0;
    for (const auto& [family, subtype] : pins) {
        const std::string name = std::to_string(++n);
        c->colSubtypePins()->Add(name, n, family, subtype, -1, -1, 0, 0, "T", name);
    }
}

inline void addZone(clsBoard& board, const std::string& family, const std::string& subtype) {
    auto& families = *board.colInspectionFamilies();
    auto f = families.Exists(family) ? families.Item(family) : families.Add(family, family);
    auto& packages = *f->colInspectionPackages();
    auto p = packages.Exists("IZ") ? packages.Item("IZ") : packages.Add("IZ", 1, 0, "Rectangle", 1, 1, 0, 0, "IZ");
    const std::string name = "IZ_" + std::to_string(p->colInspectionZones()->Count() + 1);
    p->colInspectionZones()->Add(name, 0, "Top", 0, 0, 0, subtype, 1, 1, name);
}

// Replaces the project's table by one family holding these subtypes and numbers.
inline void setTable(clsProject& project, const std::string& family,
                     const std::vector<std::pair<std::string, int32_t>>& subtypes) {
    auto table = std::make_shared<colSubtypeNameNumbers>();
    auto f = table->Add(family, family);
    for (const auto& [name, number] : subtypes) f->colSubtypes()->Add(name, number, name);
    project.colSubtypeNameNumbers(table);
}

// The number of a pair in the project's table; -999 when absent.
inline int32_t numberOf(const clsProject& project, const std::string& family, const std::string& subtype) {
    const auto& table = *project.colSubtypeNameNumbers();
    if (!table.Exists(family)) return -999;
    const auto& subtypes = *table.Item(family)->colSubtypes();
    return subtypes.Exists(subtype) ? subtypes.Item(subtype)->intSubtypeNumber : -999;
}

}  // namespace setupTest
