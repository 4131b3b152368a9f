/*
 * Leads from the names in written NDF files back to the project's board and component, and words
 * which pins some portions cover. find() settles the board from the side name, builds that board's
 * index and name table on the first request and keeps them for later ones. pinsOnlyIn() looks
 * components up in indexOf_, which find() fills, so components of a board not yet asked for are
 * passed over. Both rely on a portion's number being its position in what matches() returns.
 */
#include "ndf/NdfExportedNames.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "ndf/NdfExportState.h"
#include "ndf/mdlNDFWriteMaster.h"
#include "ndf/mdlNDFWriteSideRules.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndfcheck/NdfText.h"

namespace {

// The side name is the board name, "_A" or "_B", and the board's number in the panel file.
bool sideOfBoard(const std::string& sideName, const std::string& board) {
    const size_t n = board.size();
    // At least one digit must follow the letter, since all_of holds for an empty range. "M_A1_B2"
    // is a side of board "M_A1" but not of "M", where "1_B2" is left and is not all digits.
    if (sideName.size() < n + 3 || sideName.compare(0, n, board) != 0 || sideName[n] != '_' ||
        (sideName[n + 1] != 'A' && sideName[n + 1] != 'B'))
        return false;
    return std::all_of(sideName.begin() + static_cast<std::ptrdiff_t>(n + 2), sideName.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A pin name as a row and its number: "B" and 12 for "B12", "" and 7 for "7".
// False for a name that does not end in a number.
bool rowAndNumber(const std::string& name, std::string_view& row, unsigned long long& number) {
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])) != 0) --digits;
    // 18 digits always fit an unsigned long long, so stoull cannot run out of range and adding 1
    // cannot overflow.
    if (digits == name.size() || name.size() - digits > 18) return false;
    row = std::string_view(name).substr(0, digits);
    number = std::stoull(name.substr(digits));
    return true;
}

// The next pin continues a run of the pin before it: same row, the next number.
bool followsInRow(const std::string& before, const std::string& next) {
    std::string_view rowBefore, rowNext;
    unsigned long long a = 0, b = 0;
    return rowAndNumber(before, rowBefore, a) && rowAndNumber(next, rowNext, b) && rowBefore == rowNext && b == a + 1;
}

}  // namespace

NdfExportedNames::NdfExportedNames() = default;
NdfExportedNames::~NdfExportedNames() = default;

std::optional<NdfExportedNames::Component> NdfExportedNames::find(const std::string& sideName,
                                                                  const std::string& ndfName) {
    const NdfExportState& state = mdlNDFWrite::exportState();
    const clsBoard* board = nullptr;
    const bool master = state.masterBoard && sideOfBoard(sideName, state.masterBoard->strName);
    if (master) {
        board = state.masterBoard.get();
    } else if (gProject && gProject->colBoards()) {
        for (const auto& b : *gProject->colBoards())
            if (b && sideOfBoard(sideName, b->strName)) {
                board = b.get();
                break;
            }
    }
    if (!board) return std::nullopt;
    auto [entry, added] = boards_.try_emplace(board);
    Board& known = entry->second;
    if (added && board->colComponents()) {
        known.index = std::make_unique<mdlNDFWrite::BoardSideIndex>(*board);
        for (const auto& component : *board->colComponents()) {
            if (!component) continue;
            indexOf_.try_emplace(component.get(), known.index.get());
            int32_t portion = 0;
            // portion++ is evaluated even when the name is already taken, so the number stays the
            // position of the match; the first component with a name keeps it.
            for (const mdlNDFWrite::PortionMatch& match : known.index->matches(*component))
                known.names.try_emplace(mdlNDFWrite::portionName(match), component.get(), portion++);
        }
    }
    const auto found = known.names.find(ndfName);
    if (found == known.names.end()) {
        // On a project board an unknown name is still answered, with the board's name and the name
        // as given.
        if (master) return std::nullopt;
        return Component{board->strName, ndfName};
    }
    const auto [boardName, named] = mdlNDFWrite::projectComponentOf(*board, *found->second.first);
    // A copy that leads back to itself has no project component to name.
    if (master && &named == found->second.first) return std::nullopt;
    return Component{boardName, named.strReferenceName, found->second.first, found->second.second};
}

std::string NdfExportedNames::pinsOnlyIn(const std::vector<Portion>& portions) const {
    std::vector<const clsComponent*> written;
    for (const auto& [component, portion] : portions)
        if (component && indexOf_.count(component) && component->colSubtypePins() &&
            std::find(written.begin(), written.end(), component) == written.end())
            written.push_back(component);
    if (written.empty()) return {};
    const colSubtypePins& pins = *written.front()->colSubtypePins();
    const auto count = static_cast<size_t>(pins.Count());
    // Per pin in the component's order: held by a portion of some copy, and
    // only by given ones in some copy. The copies hold the same pins in the same order.
    std::vector<bool> held(count), only(count);
    for (const clsComponent* component : written) {
        const auto matches = indexOf_.at(component)->matches(*component);
        size_t i = 0;
        for (const auto& pin : *component->colSubtypePins()) {
            // Guards the two vectors, which are sized by the first component's pins.
            if (i == count) break;
            bool holds = false, elsewhere = false;
            // Untested pins and unset ones skip the loop, so no portion counts as holding them.
            for (size_t k = 0; pin && !NdfText::isUntestedFamily(pin->strFamily) && k < matches.size(); ++k)
                if (mdlNDFWrite::portionHoldsPin(matches[k], pin->strName)) {
                    holds = true;
                    // A pin also held by a portion outside the given ones does not count as only
                    // theirs in this copy.
                    elsewhere = elsewhere || std::find(portions.begin(), portions.end(),
                                                       Portion{component, static_cast<int32_t>(k)}) == portions.end();
                }
            held[i] = held[i] || holds;
            only[i] = only[i] || (holds && !elsewhere);
            ++i;
        }
    }
    const auto shown = static_cast<size_t>(std::count(only.begin(), only.end(), true));
    bool whole = true;
    // Pins that no portion holds do not stand in the way; when the given portions cover all held
    // pins there is nothing to narrow down and the text is empty.
    for (size_t i = 0; i < count; ++i) whole = whole && (only[i] || !held[i]);
    if (whole || shown == 0) return {};
    const auto name = [&](size_t i) -> const std::string& { return pins.Item(static_cast<int32_t>(i + 1))->strName; };
    std::string runs;
    for (size_t i = 0; i < count; ++i) {
        if (!only[i]) continue;
        // Runs follow the component's pin order: A1, A2, A3 and B1 out of 10 pins give "pins
        // A1-A3, B1 (4 of 10)".
        size_t last = i;
        while (last + 1 < count && only[last + 1] && followsInRow(name(last), name(last + 1))) ++last;
        runs += (runs.empty() ? "" : ", ") + name(i);
        if (last > i) runs += "-" + name(last);
        i = last;
    }
    return std::string(shown == 1 ? "pin " : "pins ") + runs + " (" + std::to_string(shown) + " of " +
           std::to_string(count) + ")";
}
