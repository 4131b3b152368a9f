#include "ndf/mdlNDFWriteSideRules.h"

#include "compat/Error.h"
#include "model/clsBoard.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "ndf/colSplitBoards.h"
#include "ndf/colSplitLandPatterns.h"
#include "ndf/colSplitPackageInfos.h"
#include "ndf/colSplitPackages.h"
#include "ndf/colSplitRefNames.h"
#include "ndf/mdlNDFWriteState.h"

namespace mdlNDFWrite {
namespace {

using mdlModel::objectRef;

const std::vector<PortionMatch> kNoMatches;

// The split board of a board, or none when the split table has no record of it.
std::shared_ptr<clsSplitBoard> splitBoardOf(const clsBoard& board) {
    const auto& table = exportState().g_colSplitBoards;
    if (!table) return nullptr;
    const std::string key = std::to_string(board.intGeometrynumber);
    return table->Exists(key) ? table->Item(key) : nullptr;
}

}  // namespace

std::string_view sideLetter(const clsSubtypePin& pin, const clsComponent& component) {
    if (pin.blnTop && pin.blnBottom) return component.strSurface;
    if (pin.blnTop) return "T";
    if (pin.blnBottom) return "B";
    return {};
}

bool zoneOnSide(std::string_view surface, bool sideA, ZoneCase compare) {
    char first = surface.empty() ? '\0' : surface.front();
    if (compare == ZoneCase::UpperCased && first == 't') first = 'T';
    return (first == 'T') == sideA;
}

std::string portionName(const PortionMatch& match) {
    std::string name = match.ref->strValidName;
    if (match.portion.divided && !match.portion.info.blnOriginalPackage)
        name.append("_").append(std::to_string(match.portion.number));
    return name;
}

BoardSideIndex::BoardSideIndex(const clsBoard& board) {
    const std::shared_ptr<clsSplitBoard> splitBoard = splitBoardOf(board);
    if (!splitBoard) return;
    splitBoard_ = splitBoard;
    const colSplitPackages& packages = objectRef(splitBoard->colSplitPackages(), "colSplitPackages");
    packages_ = &packages;
    for (const auto& package : packages) {
        auto& byReference = index_[package.get()];
        const colSplitPackageInfos& infos = objectRef(package->colSplitPackageInfos(), "colSplitPackageInfos");
        const bool divided = infos.Count() > 1;
        int32_t number = 0;
        for (const auto& info : infos) {
            ++number;
            for (const auto& lp : objectRef(info->colSplitLandPatterns(), "colSplitLandPatterns"))
                for (const auto& ref : objectRef(lp->colSplitRefNames(), "colSplitRefNames"))
                    byReference[ref->strName].push_back(
                        PortionMatch{SplitPortion{*splitBoard, *package, *info, number, divided, false}, lp.get(),
                                     ref.get()});
        }
    }
}

const clsSplitPackage* BoardSideIndex::splitPackage(const clsComponent& component) const {
    if (component.strPackageName.empty() || !packages_) return nullptr;
    return packages_->Exists(component.strPackageName) ? packages_->Item(component.strPackageName).get() : nullptr;
}

const std::vector<PortionMatch>& BoardSideIndex::matches(const clsSplitPackage& package,
                                                         const std::string& reference) const {
    const auto p = index_.find(&package);
    if (p == index_.end()) return kNoMatches;
    const auto r = p->second.find(reference);
    return r == p->second.end() ? kNoMatches : r->second;
}

const std::vector<PortionMatch>& BoardSideIndex::matches(const clsComponent& component) const {
    const clsSplitPackage* package = splitPackage(component);
    return package ? matches(*package, component.strReferenceName) : kNoMatches;
}

const BoardSideIndex& sideIndex() {
    struct Cache {
        std::weak_ptr<clsBoard> board;
        std::weak_ptr<colSplitBoards> table;
        BoardSideIndex index;
    };
    static Cache cache;
    const NdfExportState& state = exportState();
    const clsBoard& board = objectRef(state.g_clsExportBoard, "g_clsExportBoard");
    if (cache.board.lock() != state.g_clsExportBoard || cache.table.lock() != state.g_colSplitBoards) {
        cache.index = BoardSideIndex(board);
        cache.board = state.g_clsExportBoard;
        cache.table = state.g_colSplitBoards;
    }
    return cache.index;
}

const clsSubtypePin& portionPin(const clsComponent& component, const PortionMatch& match) {
    const colSubtypePins& portionPins = objectRef(match.portion.info.colSubtypePins(), "colSubtypePins");
    if (portionPins.Count() == 0)
        throw compat::Error(compat::err::InvalidArgument, "mdlNDFWrite",
                            "The portion " + match.portion.info.strPinList + " of the package " +
                                match.portion.package.strPackage + " has no pin.");
    const clsSubtypePin& first = objectRef(portionPins.Item(1), "clsSubtypePin");
    const colSubtypePins& pins = objectRef(component.colSubtypePins(), "colSubtypePins");
    if (!pins.Exists(first.strName))
        throw compat::Error(compat::err::InvalidArgument, "mdlNDFWrite",
                            "The component " + component.strReferenceName + " has no pin " + first.strName +
                                " of the portion " + match.portion.info.strPinList + " of the package " +
                                match.portion.package.strPackage + ".");
    return objectRef(NdfText::itemByName(pins, first.strName, first.lngNumber), "clsSubtypePin");
}

bool portionOnSide(const clsComponent& component, const PortionMatch& match, bool sideA) {
    return letterOnSide(sideLetter(portionPin(component, match), component), sideA);
}

bool portionHoldsPin(const PortionMatch& match, const std::string& pinName) {
    return objectRef(match.portion.info.colSubtypePins(), "colSubtypePins").Exists(pinName);
}

bool sidePlaceholderDue(bool sideA) {
    return sideA ? !exportState().blnTopSideUsed : !exportState().blnBottomSideUsed;
}

void writeSideNdf(const std::filesystem::path& folder, const NdfFileFrame& frame,
                  const std::function<void(NdfOutputFile&)>& writeLines) {
    if (!writeNdfFile(folder, frame, writeLines)) throw lastWriterError().value();
}

std::string_view placeholderReference(bool sideA) {
    return sideA ? "CORVANE_FAKE_FIDUCIAL_1" : "CORVANE_FAKE_FIDUCIAL_2";
}

}  // namespace mdlNDFWrite
