#include "ndf/NdfExportedNames.h"

#include <algorithm>
#include <cctype>

#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "ndf/mdlNDFWriteSideRules.h"
#include "ndfcheck/NdfText.h"

namespace {

// The side name is the board name, "_A" or "_B", and the board's number in the panel file.
bool sideOfBoard(const std::string& sideName, const std::string& board) {
    const size_t n = board.size();
    if (sideName.size() < n + 3 || sideName.compare(0, n, board) != 0 || sideName[n] != '_' ||
        (sideName[n + 1] != 'A' && sideName[n + 1] != 'B'))
        return false;
    return std::all_of(sideName.begin() + static_cast<std::ptrdiff_t>(n + 2), sideName.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

NdfExportedNames::NdfExportedNames() = default;
NdfExportedNames::~NdfExportedNames() = default;

std::optional<NdfExportedNames::Component> NdfExportedNames::find(const std::string& sideName,
                                                                  const std::string& ndfName) {
    if (!gProject || !gProject->colBoards()) return std::nullopt;
    const clsBoard* board = nullptr;
    for (const auto& b : *gProject->colBoards())
        if (b && sideOfBoard(sideName, b->strName)) {
            board = b.get();
            break;
        }
    if (!board) return std::nullopt;
    auto [entry, added] = boards_.try_emplace(board->intGeometrynumber);
    Board& known = entry->second;
    if (added && board->colComponents()) {
        known.index = std::make_unique<mdlNDFWrite::BoardSideIndex>(*board);
        for (const auto& component : *board->colComponents()) {
            if (!component) continue;
            indexOf_.try_emplace(component.get(), known.index.get());
            int32_t portion = 0;
            for (const mdlNDFWrite::PortionMatch& match : known.index->matches(*component))
                known.names.try_emplace(mdlNDFWrite::portionName(match), component.get(), portion++);
        }
    }
    const auto found = known.names.find(ndfName);
    if (found == known.names.end()) return Component{board->strName, ndfName};
    return Component{board->strName, found->second.first->strReferenceName, found->second.first, found->second.second};
}

std::string NdfExportedNames::pinsOnlyIn(const Component& component, const std::vector<int32_t>& portions) const {
    const auto index = component.component ? indexOf_.find(component.component) : indexOf_.end();
    if (index == indexOf_.end() || !component.component->colSubtypePins()) return {};
    const auto matches = index->second->matches(*component.component);
    const colSubtypePins& pins = *component.component->colSubtypePins();
    // Per pin in the component's order: inspected, held by a portion, and only by the given ones.
    std::vector<bool> only;
    bool whole = true;
    for (const auto& pin : pins) {
        bool held = false, elsewhere = false;
        for (size_t k = 0; pin && !NdfText::isUntestedFamily(pin->strFamily) && k < matches.size(); ++k)
            if (mdlNDFWrite::portionHoldsPin(matches[k], pin->strName)) {
                held = true;
                elsewhere = elsewhere ||
                            std::find(portions.begin(), portions.end(), static_cast<int32_t>(k)) == portions.end();
            }
        only.push_back(held && !elsewhere);
        whole = whole && (!held || !elsewhere);
    }
    const auto count = std::count(only.begin(), only.end(), true);
    if (whole || count == 0) return {};
    // Runs of neighbouring pins as "first-last".
    std::string runs;
    for (size_t i = 0; i < only.size(); ++i) {
        if (!only[i]) continue;
        size_t last = i;
        while (last + 1 < only.size() && only[last + 1]) ++last;
        runs += (runs.empty() ? "" : ", ") + pins.Item(static_cast<int32_t>(i + 1))->strName;
        if (last > i) runs += "-" + pins.Item(static_cast<int32_t>(last + 1))->strName;
        i = last;
    }
    return std::string(count == 1 ? "pin " : "pins ") + runs + " (" + std::to_string(count) + " of " +
           std::to_string(pins.Count()) + ")";
}
