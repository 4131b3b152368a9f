#include "ndf/NdfExportedNames.h"

#include <algorithm>
#include <cctype>

#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/mdlModelRefs.h"
#include "ndf/mdlNDFWriteSideRules.h"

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
    auto [names, added] = names_.try_emplace(board->intGeometrynumber);
    if (added && board->colComponents()) {
        const mdlNDFWrite::BoardSideIndex index(*board);
        for (const auto& component : *board->colComponents())
            if (component)
                for (const mdlNDFWrite::PortionMatch& match : index.matches(*component))
                    names->second.try_emplace(mdlNDFWrite::portionName(match), component->strReferenceName);
    }
    const auto found = names->second.find(ndfName);
    return Component{board->strName, found == names->second.end() ? ndfName : found->second};
}
