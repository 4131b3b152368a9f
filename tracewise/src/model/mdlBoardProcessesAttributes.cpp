/*
 * Turns the components of the current board into a text table, one row per component and one
 * column per attribute keyword, and collects the distinct designator prefixes. Columns are
 * discovered during the walk, so rows differ in length until the end.
 */
#include "model/mdlBoardProcessesAttributes.h"

#include <algorithm>
#include <cstdint>

#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/mdlModelRefs.h"

namespace mdlBoardProcesses {

std::vector<std::vector<std::string>> glblStrComponentAttributes;
std::vector<std::string> glblStrRefDesPrefixes;

namespace {

bool hasNoColumn(const std::string& keyword) {
    return keyword == "k7r_test_status" || keyword == "SMD" || keyword == "REFNAME";
}

}  // namespace

void buildComponentAttributeTable() {
    using mdlModel::objectRef;
    const clsProject& project = objectRef(gProject, "gProject");
    const auto board = objectRef(project.colBoards(), "colBoards").Item(project.strCurrentBoard);
    const colComponents& components = objectRef(objectRef(board, "clsBoard").colComponents(), "colComponents");

    // Row 0 is the header, so component k gets row k. The table keeps its size from here on, which
    // keeps the keywords reference valid.
    std::vector<std::vector<std::string>> table(static_cast<size_t>(components.Count()) + 1);
    std::vector<std::string>& keywords = table[0];
    keywords.emplace_back("x=refdes y=keyword");
    std::vector<std::string> prefixes;

    int32_t k = 0;
    for (const auto& c : components) {
        clsComponent& component = objectRef(c, "clsComponent");
        ++k;
        component.lngAttributeArrayIndex = k;
        std::vector<std::string>& row = table[static_cast<size_t>(k)];
        row.push_back(component.strReferenceName);
        std::string prefix = clsProject::GetRefDesPrefix(component.strReferenceName);
        if (std::find(prefixes.begin(), prefixes.end(), prefix) == prefixes.end()) prefixes.push_back(std::move(prefix));
        for (const auto& a : objectRef(component.colAttributes(), "colAttributes")) {
            // Column 0 holds the designators, never a keyword.
            const auto column = std::find(keywords.begin() + 1, keywords.end(), a->strKeyword);
            // Taken before push_back, which may invalidate the iterator; for a new keyword it
            // equals the old header size, the index the keyword then gets.
            size_t j = static_cast<size_t>(column - keywords.begin());
            if (column == keywords.end()) {
                if (hasNoColumn(a->strKeyword)) continue;
                keywords.push_back(a->strKeyword);
            }
            if (row.size() <= j) row.resize(j + 1);
            row[j] = a->strValue();
        }
    }
    // Pads short rows with empty texts, so every row can be indexed by any header column.
    for (auto& row : table) row.resize(keywords.size());
    // The globals change only now; an error further up leaves the previous tables in place.
    glblStrComponentAttributes = std::move(table);
    glblStrRefDesPrefixes = std::move(prefixes);
}

}  // namespace mdlBoardProcesses
