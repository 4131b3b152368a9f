#include "ndf/mdlNDFWriteFootprints.h"

#include <unordered_set>

#include "app/mdlCalculateExtentsArcs.h"
#include "compat/Error.h"
#include "compat/Text.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "ndf/colSplitBoards.h"
#include "ndf/colSplitLandPatterns.h"
#include "ndf/colSplitPackageInfos.h"
#include "ndf/colSplitPackages.h"
#include "ndf/colSplitRefNames.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndfcheck/NdfText.h"

namespace mdlNDFWrite {
namespace {

using mdlModel::objectRef;

// 'T' top only, 'B' bottom only, 0 none: the side of a portion's first pin.
char portionSide(const clsSplitPackageInfo& info) {
    const colSubtypePins& pins = objectRef(info.colSubtypePins(), "colSubtypePins");
    if (pins.Count() == 0) return 0;
    const clsSubtypePin& p = objectRef(pins.Item(1), "clsSubtypePin");
    if (p.blnBottom && !p.blnTop) return 'B';
    if (p.blnTop && !p.blnBottom) return 'T';
    return 0;
}

}  // namespace

bool portionsOnBothSides(const colSplitPackageInfos& infos) {
    if (infos.Count() < 2) return false;
    const char first = portionSide(*infos.Item(1));
    if (first == 0) return false;
    for (const auto& info : infos) {
        const char side = portionSide(*info);
        if (side != 0 && side != first) return true;
    }
    return false;
}

bool isThroughHoleFamily(std::string_view family) {
    return NdfText::equalsWordNoCase(family, "PTH") || NdfText::equalsWordNoCase(family, "PressFitConnector");
}

void forEachSplitPortion(const std::function<void(const SplitPortion&)>& fn) {
    for (const auto& board : objectRef(exportState().g_colSplitBoards, "g_colSplitBoards"))
        for (const auto& package : objectRef(board->colSplitPackages(), "colSplitPackages")) {
            const colSplitPackageInfos& infos = objectRef(package->colSplitPackageInfos(), "colSplitPackageInfos");
            const bool divided = infos.Count() > 1;
            const bool both = portionsOnBothSides(infos);
            int32_t n = 0;
            for (const auto& info : infos) fn(SplitPortion{*board, *package, *info, ++n, divided, both});
        }
}

std::string splitPackageId(const SplitPortion& portion) {
    std::string id = portion.package.strValidName;
    if (portion.divided && !portion.info.blnOriginalPackage) id += "_" + std::to_string(portion.number);
    return id;
}

std::string footprintId(const SplitPortion& portion, const clsSplitLandPattern& landPattern) {
    std::string id = landPattern.strValidName;
    if (portion.divided && !portion.info.blnOriginalPackage) id += "_" + std::to_string(portion.number);
    if (landPattern.lngIndex > 0) id += "_R" + std::to_string(landPattern.lngIndex);
    return id;
}

const clsSplitRefName& firstSplitRef(const clsSplitLandPattern& landPattern) {
    const colSplitRefNames& refs = objectRef(landPattern.colSplitRefNames(), "colSplitRefNames");
    if (refs.Count() == 0)
        throw compat::Error(compat::err::InvalidArgument, "mdlNDFWrite",
                            "The split land pattern " + landPattern.strName + " has no component.");
    return objectRef(refs.Item(1), "clsSplitRefName");
}

const std::string& splitFamily(const clsSplitLandPattern& landPattern) { return firstSplitRef(landPattern).strFamily; }

bool footprintMirrored(const SplitPortion& portion, const clsSplitRefName& ref) {
    return portion.onBothSides && ref.blnOppositeSide;
}

void footprintPlace(const SplitPortion& portion, const clsSplitRefName& ref, double& x, double& y) {
    if (ref.sglOrthoganolRotation != 0)
        mdlCalculateExtents::rotatePointDegrees(x, y, -static_cast<double>(ref.sglOrthoganolRotation), 0, 0);
    if (footprintMirrored(portion, ref)) x = -x;
}

void forEachInspectionPackage(const std::function<void(const clsInspectionFamily&, const clsInspectionPackage&)>& fn) {
    std::unordered_set<std::string> written;
    for (const auto& board : objectRef(objectRef(gProject, "gProject").colBoards(), "colBoards"))
        for (const auto& f : objectRef(objectRef(board, "clsBoard").colInspectionFamilies(), "colInspectionFamilies"))
            for (const auto& p :
                 objectRef(objectRef(f, "clsInspectionFamily").colInspectionPackages(), "colInspectionPackages")) {
                const clsInspectionPackage& package = objectRef(p, "clsInspectionPackage");
                if (objectRef(package.colInspectionZones(), "colInspectionZones").Count() == 0) continue;
                if (written.insert(compat::upperCase(package.strName)).second) fn(*f, package);
            }
}

bool placeholderDue() {
    const colBoards& boards = objectRef(objectRef(gProject, "gProject").colBoards(), "colBoards");
    const clsPanel& panel = objectRef(exportState().g_clsExportPanel, "g_clsExportPanel");
    for (const auto& inst : objectRef(panel.colBoardInstances(), "colBoardInstances")) {
        findBoardSides(objectRef(boards.Item(std::to_string(inst->intGeometrynumber)), "clsBoard"));
        if (!exportState().blnTopSideUsed || !exportState().blnBottomSideUsed) return true;
    }
    return false;
}

}  // namespace mdlNDFWrite
