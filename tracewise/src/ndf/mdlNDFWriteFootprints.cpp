/*
 * Derives the package and footprint IDs of the split table held in exportState(), and the
 * coordinates of pads inside a footprint. assignPortionIds walks the table once, finds the IDs
 * that collide and stores a variant number in the records concerned. splitPackageId and
 * footprintId only read those variants, so IDs built before that pass can differ from the ones
 * built after it. The inspection package walk feeds the same collision check, so its names count
 * as taken too. Missing objects on the way raise an error through objectRef.
 */
#include "ndf/mdlNDFWriteFootprints.h"

#include <array>
#include <charconv>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/mdlCalculateExtentsArcs.h"
#include "compat/Error.h"
#include "compat/KeyedHash.h"
#include "compat/Text.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/mdlModelRefs.h"
#include "ndf/colSplitBoards.h"
#include "ndf/colSplitLandPatterns.h"
#include "ndf/colSplitPackageInfos.h"
#include "ndf/colSplitPackages.h"
#include "ndf/colSplitRefNames.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndfcheck/NdfText.h"

namespace mdlNDFWrite {
using mdlModel::objectRef;

bool isThroughHoleFamily(std::string_view family) {
    return NdfText::equalsWordNoCase(family, "PTH") || NdfText::equalsWordNoCase(family, "PressFitConnector");
}

void forEachSplitPortion(const std::function<void(const SplitPortion&)>& fn) {
    for (const auto& board : objectRef(exportState().g_colSplitBoards, "g_colSplitBoards"))
        for (const auto& package : objectRef(board->colSplitPackages(), "colSplitPackages")) {
            const colSplitPackageInfos& infos = objectRef(package->colSplitPackageInfos(), "colSplitPackageInfos");
            const bool divided = infos.Count() > 1;
            // The count includes the whole package: if that comes first of three portions, the
            // parts are numbers 2 and 3. assignPortionIds counts the same way, and the two must
            // agree, or the IDs checked for collisions are not the ones built here.
            int32_t n = 0;
            for (const auto& info : infos) fn(SplitPortion{*board, *package, *info, ++n, divided});
        }
}

// The whole package of a divided one keeps its plain ID at turn 0, whatever its position in the
// list.
bool numberedIds(const SplitPortion& portion) {
    return (portion.divided && !portion.info.blnOriginalPackage) || portion.info.dblPartTurn != 0;
}

std::string partTurnText(double turn) {
    if (turn == 0) return {};
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run short
    // and the error code of to_chars needs no check.
    std::array<char, 32> text{};
    char* end = std::to_chars(text.data(), text.data() + text.size(), turn).ptr;
    return std::string(text.data(), end);
}

std::string splitPackageId(const SplitPortion& portion) {
    std::string id = portion.package.strValidName;
    if (numberedIds(portion)) {
        id += "_" + std::to_string(portion.number);
        // With valid name "QFP", number 2 and variant 1 the ID is "QFP_2_1"; variant 0 leaves
        // "QFP_2". A whole package never reaches this line, as assignPortionIds gives variants to
        // parts only.
        if (portion.info.intIdVariant > 0) id += "_" + std::to_string(portion.info.intIdVariant);
    }
    return id;
}

namespace {

// Each ID, folded, and what it is written for; an ID taken by another is met.
class IdOwners {
public:
    bool claim(const std::string& id, const std::string& owner) {
        // try_emplace leaves an existing entry alone, so the first owner keeps the ID and a
        // repeated claim by the same owner succeeds.
        const auto [at, added] = owners_.try_emplace(compat::upperCase(id), owner);
        return added || at->second == owner;
    }
    // The lowest variant with which the ID meets no other.
    int32_t variant(const std::string& id, const std::string& owner) {
        // Starts at 1 because 0 means the plain ID. The search claims the variant it settles on,
        // so a later call with the same ID and owner gets the same number and another owner gets a
        // higher one.
        int32_t variant = 1;
        while (!claim(id + "_" + std::to_string(variant), owner)) ++variant;
        return variant;
    }

private:
    std::unordered_map<std::string, std::string, compat::KeyedHash, std::equal_to<>> owners_;
};

}  // namespace

void assignPortionIds() {
    // A package ID is owned by the package of that project name, or, for a part
    // of one, by the package and the part's pin list: the same part on another
    // board shares the ID.
    IdOwners packages;
    // The pointer leads into a split table record, so the table must stay unchanged until the
    // variants are written at the end.
    struct Part {
        int32_t* variant;
        std::string id, owner;
    };
    std::vector<Part> parts;
    // A footprint ID that is a land pattern's own name is owned by that land
    // pattern; one made of it (a part's, or another pin list's) by the land
    // pattern, the part's number and the pin list.
    IdOwners footprints;
    std::vector<Part> madeFootprints;
    for (const auto& board : objectRef(exportState().g_colSplitBoards, "g_colSplitBoards"))
        for (const auto& package : objectRef(board->colSplitPackages(), "colSplitPackages")) {
            const colSplitPackageInfos& infos = objectRef(package->colSplitPackageInfos(), "colSplitPackageInfos");
            const std::string name = compat::upperCase(package->strPackage);
            int32_t number = 0;
            for (const auto& info : infos) {
                ++number;
                // Must come before splitPackageId below, which would otherwise append the variant
                // of an earlier run to the plain ID.
                info->intIdVariant = 0;
                const SplitPortion portion{*board, *package, *info, number, infos.Count() > 1};
                const bool part = numberedIds(portion);
                // The same pins turned by another fraction are another part.
                const std::string pins = info->strPinList + "\n" + partTurnText(info->dblPartTurn);
                // Its plain ID, the variant being 0.
                if (part)
                    parts.push_back({&info->intIdVariant, splitPackageId(portion), name + "\n" + pins});
                else
                    packages.claim(splitPackageId(portion), name);
                for (const auto& lp : objectRef(info->colSplitLandPatterns(), "colSplitLandPatterns")) {
                    lp->intIdVariant = 0;
                    const std::string owner = compat::upperCase(lp->strName);
                    // Without a part number or an "_R" suffix the ID is the land pattern's own
                    // name and is claimed at once; the others wait until all such names are known.
                    if (!part && lp->lngIndex == 0)
                        footprints.claim(footprintId(portion, *lp), owner);
                    else
                        madeFootprints.push_back({&lp->intIdVariant, footprintId(portion, *lp),
                                                  owner + "\n" + (part ? std::to_string(number) : std::string()) +
                                                      "\n" + pins});
                }
            }
        }
    forEachInspectionPackage([&](const clsInspectionFamily&, const clsInspectionPackage& package) {
        // Split owners begin with a package or land pattern name; the leading line feed keeps this
        // one different, so a part whose ID equals an inspection package's name counts as a
        // collision.
        const std::string owner = "\n" + compat::upperCase(package.strName);
        packages.claim(package.strName, owner);
        footprints.claim(package.strName, owner);
    });
    // The package and footprint of an untested side's placeholder.
    packages.claim("CORVANE_FAKE_FIDUCIAL_PKG", "\n");
    footprints.claim("CORVANE_FAKE_FIDUCIAL_LP", "\n");
    // Plain IDs first, in table order; then a variant for each that met another.
    for (auto [owners, made] : {std::pair{&packages, &parts}, std::pair{&footprints, &madeFootprints}}) {
        // Collisions are only gathered in this pass. A variant given at once could take "QFP_2_1"
        // before a later part claims that as its plain ID.
        std::vector<const Part*> met;
        for (const Part& p : *made)
            if (!owners->claim(p.id, p.owner)) met.push_back(&p);
        for (const Part* p : met) *p->variant = owners->variant(p->id, p->owner);
    }
}

std::string footprintId(const SplitPortion& portion, const clsSplitLandPattern& landPattern) {
    std::string id = landPattern.strValidName;
    if (numberedIds(portion)) id += "_" + std::to_string(portion.number);
    if (landPattern.lngIndex > 0) id += "_R" + std::to_string(landPattern.lngIndex);
    // Tested apart from numberedIds, since an undivided portion with lngIndex above 0 can get a
    // variant too: "LP", index 1, variant 3 gives "LP_R1_3".
    if (landPattern.intIdVariant > 0) id += "_" + std::to_string(landPattern.intIdVariant);
    return id;
}

const clsSplitRefName& firstSplitRef(const clsSplitLandPattern& landPattern) {
    const colSplitRefNames& refs = objectRef(landPattern.colSplitRefNames(), "colSplitRefNames");
    if (refs.Count() == 0)
        throw compat::Error(compat::err::InvalidArgument, "mdlNDFWrite",
                            "The split land pattern " + landPattern.strName + " has no component.");
    // Item counts from 1.
    return objectRef(refs.Item(1), "clsSplitRefName");
}

const std::string& splitFamily(const clsSplitLandPattern& landPattern) { return firstSplitRef(landPattern).strFamily; }

bool footprintMirrored(const clsSplitRefName& ref) { return ref.blnOppositeSide; }

double portionTurn(const clsSplitPackageInfo& info, const clsSplitRefName& ref) {
    return static_cast<double>(ref.sglOrthoganolRotation) + info.dblPartTurn;
}

// Changes x and y in place. The turn must precede the mirroring, as a point mirrored first would
// in effect be turned the other way. At turn 180 and mirrored, (2, 1) becomes (-2, -1), then (2,
// -1).
void footprintPlace(const clsSplitPackageInfo& info, const clsSplitRefName& ref, double& x, double& y) {
    if (const double turn = portionTurn(info, ref); turn != 0)
        mdlCalculateExtents::rotatePointDegrees(x, y, -turn, 0, 0);
    if (footprintMirrored(ref)) x = -x;
}

void forEachInspectionPackage(const std::function<void(const clsInspectionFamily&, const clsInspectionPackage&)>& fn) {
    std::unordered_set<std::string, compat::KeyedHash, std::equal_to<>> written;
    for (const auto& board : objectRef(objectRef(gProject, "gProject").colBoards(), "colBoards"))
        for (const auto& f : objectRef(objectRef(board, "clsBoard").colInspectionFamilies(), "colInspectionFamilies"))
            for (const auto& p :
                 objectRef(objectRef(f, "clsInspectionFamily").colInspectionPackages(), "colInspectionPackages")) {
                const clsInspectionPackage& package = objectRef(p, "clsInspectionPackage");
                // Skipped before the name is recorded, so a package of the same name that has
                // zones on a later board is still passed on.
                if (objectRef(package.colInspectionZones(), "colInspectionZones").Count() == 0) continue;
                if (written.insert(compat::upperCase(package.strName)).second) fn(*f, package);
            }
}

bool placeholderDue() {
    const colBoards& boards = objectRef(objectRef(gProject, "gProject").colBoards(), "colBoards");
    const clsPanel& panel = objectRef(exportState().g_clsExportPanel, "g_clsExportPanel");
    for (const auto& inst : objectRef(panel.colBoardInstances(), "colBoardInstances")) {
        // The result arrives in the shared flags of exportState(), so this function overwrites
        // them; afterwards they describe the last board examined.
        findBoardSides(objectRef(boards.Item(std::to_string(inst->intGeometrynumber)), "clsBoard"));
        if (!exportState().blnTopSideUsed || !exportState().blnBottomSideUsed) return true;
    }
    // Also the answer for a panel without board instances.
    return false;
}

}  // namespace mdlNDFWrite
