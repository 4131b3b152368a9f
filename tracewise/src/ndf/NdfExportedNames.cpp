#include "ndf/NdfExportedNames.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "ndf/NdfExportState.h"
#include "ndf/colSplitBoards.h"
#include "ndf/colSplitLandPatterns.h"
#include "ndf/colSplitPackageInfos.h"
#include "ndf/colSplitPackages.h"
#include "ndf/colSplitRefNames.h"
#include "model/mdlModelRefs.h"
#include "ndf/mdlNDFWriteSideRules.h"
#include "ndf/mdlNDFWriteState.h"

namespace {

using mdlModel::objectRef;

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
    const auto& table = mdlNDFWrite::exportState().g_colSplitBoards;
    const std::string key = std::to_string(board->intGeometrynumber);
    if (added && table && table->Exists(key))
    {
        const clsSplitBoard& splitBoard = objectRef(table->Item(key), "clsSplitBoard");
        for (const auto& package : objectRef(splitBoard.colSplitPackages(), "colSplitPackages")) {
            const colSplitPackageInfos& infos = objectRef(package->colSplitPackageInfos(), "colSplitPackageInfos");
            int32_t number = 0;
            for (const auto& info : infos) {
                const mdlNDFWrite::SplitPortion portion{splitBoard, *package, *info, ++number, infos.Count() > 1,
                                                        false};
                for (const auto& lp : objectRef(info->colSplitLandPatterns(), "colSplitLandPatterns"))
                    for (const auto& ref : objectRef(lp->colSplitRefNames(), "colSplitRefNames"))
                        names->second.try_emplace(mdlNDFWrite::portionName({portion, lp.get(), ref.get(), nullptr}),
                                                  ref->strName);
            }
        }
    }
    const auto found = names->second.find(ndfName);
    return Component{board->strName, found == names->second.end() ? ndfName : found->second};
}
