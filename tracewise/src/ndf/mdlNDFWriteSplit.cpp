#include "ndf/mdlNDFWriteSplit.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/mdlFormatDataNames.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "ndf/NdfFeedback.h"
#include "ndf/NdfText.h"
#include "ndf/colSplitBoards.h"
#include "ndf/colSplitLandPatterns.h"
#include "ndf/colSplitPackageInfos.h"
#include "ndf/colSplitPackages.h"
#include "ndf/colSplitRefNames.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndf/mdlTokenCheck.h"

namespace mdlNDFWrite {
namespace {

using mdlModel::objectRef;

// Joins the parts of a split key; no name of the model holds it.
constexpr char kKeySeparator = '\x1F';

// What the grouping needs of one subtype pin, worked out once.
struct PinFacts {
    std::shared_ptr<clsSubtypePin> pin;
    std::string familyPart;
    std::string subtypePart;
    std::string key;
    int32_t rotationRemainder = 0;
    bool hasSide = false;
};

std::string withoutBlanks(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c != ' ') r.push_back(c);
    return r;
}

// The pad rotation rounded to whole degrees (halves to even), remainder of 90
// with the sign of the rotation.
int32_t rotationRemainder(float rotation) { return compat::toInt32(static_cast<double>(rotation)) % 90; }

// The facts of pin `position` of the component: its pad, its family and subtype
// parts, test marker and side joined into the split key.
class ComponentSplit {
public:
    ComponentSplit(const clsComponent& component, const std::shared_ptr<clsLandPattern>& landPattern)
        : component_(component),
          landPattern_(landPattern),
          pins_(objectRef(component.colSubtypePins(), "colSubtypePins")),
          facts_(static_cast<size_t>(pins_.Count())) {}

    int32_t count() const { return static_cast<int32_t>(facts_.size()); }

    const PinFacts& facts(int32_t position) {
        std::optional<PinFacts>& slot = facts_[static_cast<size_t>(position) - 1];
        if (!slot) slot = work(position);
        return *slot;
    }

    bool refuseWithoutSide(const PinFacts& f) const {
        if (f.hasSide) return false;
        if (NdfFeedback* feedback = exportState().feedback)
            feedback->messageBox("Comp/Pin {" + component_.strReferenceName + "/" + f.pin->strName +
                                     "} is not assigned to a surface.\r\rK7R Tracewise will not continue the export.",
                                 NdfFeedback::Buttons::Ok, NdfFeedback::Icon::None, "");
        return true;
    }

private:
    PinFacts work(int32_t position) {
        PinFacts f;
        f.pin = pins_.Item(position);
        const clsSubtypePin& pin = objectRef(f.pin, "clsSubtypePin");
        if (!landPattern_)
            throw compat::Error(
                compat::err::InvalidArgument, "mdlNDFWrite:splitComponentPins",
                "The land pattern " + component_.strLandPatternName + " of the component is not on its board.");
        std::shared_ptr<clsPad> pad;
        try {
            pad = NdfText::itemByName(objectRef(landPattern_->colPads(), "colPads"), pin.strName, pin.lngNumber);
        } catch (const compat::Error&) {
            throw compat::Error(
                compat::err::InvalidArgument, "mdlNDFWrite:splitComponentPins",
                "The pin " + pin.strName + " has no pad in the land pattern " + landPattern_->strName + ".");
        }
        f.rotationRemainder = rotationRemainder(objectRef(pad, "clsPad").sglRotation);
        // The pins of a component mostly share their family and subtype texts.
        if (!splitDone_ || pin.strFamily != splitFamily_ || pin.strSubtype != splitSubtype_) {
            mdlFormatData::splitSubtypeName(pin.strFamily, pin.strSubtype, familyPart_, subtypePart_);
            splitFamily_ = pin.strFamily;
            splitSubtype_ = pin.strSubtype;
            splitDone_ = true;
        }
        f.familyPart = familyPart_;
        f.subtypePart = subtypePart_;
        std::string side;
        if (pin.blnTop && pin.blnBottom)
            side = component_.strSurface;
        else if (pin.blnBottom)
            side = "B";
        else if (pin.blnTop)
            side = "T";
        f.hasSide = pin.blnTop || pin.blnBottom;
        const std::string marker =
            NdfText::isUntestedFamily(pin.strFamily) ? withoutBlanks(pin.strFamily) : std::string();
        const std::array<const std::string*, 4> parts = {&marker, &f.familyPart, &f.subtypePart, &side};
        for (const std::string* part : parts) {
            if (part->find(kKeySeparator) != std::string::npos)
                throw compat::Error(compat::err::InvalidArgument, "mdlNDFWrite:splitComponentPins",
                                    "The pin " + pin.strName + " holds a control character in its family or subtype.");
            f.key.append(*part).push_back(kKeySeparator);
        }
        return f;
    }

    const clsComponent& component_;
    const std::shared_ptr<clsLandPattern>& landPattern_;
    const colSubtypePins& pins_;
    std::vector<std::optional<PinFacts>> facts_;
    // The last family and subtype texts split, and their parts.
    bool splitDone_ = false;
    std::string splitFamily_, splitSubtype_, familyPart_, subtypePart_;
};

// One pin of a group: the pin and the family and subtype parts its copy carries.
struct GroupPin {
    std::shared_ptr<clsSubtypePin> pin;
    std::string familyPart, subtypePart;
};

// The groups the pin groups of the table are to hold. Each component recorded
// under a pin list replaces that list's group; the copies are made once, when
// the pass ends, from the group recorded last, so a package used by many
// components is copied once and not once per component.
class PendingGroups {
public:
    std::vector<GroupPin>& groupOf(const std::shared_ptr<clsSplitPackageInfo>& info) {
        auto [it, added] = index_.try_emplace(info.get(), groups_.size());
        if (added) groups_.emplace_back(info, std::vector<GroupPin>());
        return groups_[it->second].second;
    }
    // Every info's colSubtypePins set to a copy of its group.
    void copyInto() {
        for (auto& [info, pins] : groups_) {
            auto copies = std::make_shared<colSubtypePins>();
            for (const GroupPin& g : pins) {
                const clsSubtypePin& pin = *g.pin;
                auto copy =
                    copies->Add(pin.strName, pin.lngNumber, g.familyPart, g.subtypePart, pin.intContrast,
                                pin.intIntegrations, pin.dblAbsXLoc, pin.dblAbsYLoc, pin.strSurface, pin.strName);
                copy->blnBottom = pin.blnBottom;
                copy->blnTop = pin.blnTop;
            }
            info->colSubtypePins(std::move(copies));
        }
        groups_.clear();
        index_.clear();
    }

private:
    std::vector<std::pair<std::shared_ptr<clsSplitPackageInfo>, std::vector<GroupPin>>> groups_;
    std::unordered_map<const clsSplitPackageInfo*, size_t> index_;
};

// Appends pin `f` to a group being filled, reusing the group's earlier storage.
void addToGroup(std::vector<GroupPin>& group, size_t& used, const PinFacts& f) {
    if (used == group.size()) group.emplace_back();
    GroupPin& g = group[used++];
    g.pin = f.pin;
    g.familyPart = f.familyPart;
    g.subtypePart = f.subtypePart;
}

// The info's land pattern and component entry for a group just recorded.
void recordGroup(const clsComponent& component, const clsLandPattern& landPattern,
                 const std::shared_ptr<clsSplitPackageInfo>& info, const PinFacts& first, float rotation, bool whole) {
    if (whole) info->blnOriginalPackage = true;
    colSplitLandPatterns& lps = objectRef(info->colSplitLandPatterns(), "colSplitLandPatterns");
    const std::string lpKey = std::to_string(landPattern.intGeometrynumber);
    auto lp = lps.Exists(lpKey) ? lps.Item(lpKey) : lps.Add(landPattern.intGeometrynumber, landPattern.strName, lpKey);
    objectRef(lp->colSplitRefNames(), "colSplitRefNames")
        .Add(component.strReferenceName, first.familyPart, first.subtypePart, rotation, component.strReferenceName);
}

bool splitPins(const clsComponent& component, const std::shared_ptr<clsLandPattern>& landPattern,
               clsSplitBoard& splitBoard, PendingGroups& pending);

// The first land pattern of the board named exactly `name`.
std::shared_ptr<clsLandPattern> landPatternNamed(const clsBoard& board, const std::string& name) {
    for (const auto& lp : objectRef(board.colLandPatterns(), "colLandPatterns"))
        if (lp && lp->strName == name) return lp;
    return nullptr;
}

void walkLandPatterns(const std::function<void(clsSplitPackageInfo&, clsSplitLandPattern&)>& fn);

}  // namespace

bool splitComponentPins(const clsComponent& component, const std::shared_ptr<clsLandPattern>& landPattern,
                        clsSplitBoard& splitBoard) {
    PendingGroups pending;
    const bool done = splitPins(component, landPattern, splitBoard, pending);
    pending.copyInto();
    return done;
}

namespace {

bool splitPins(const clsComponent& component, const std::shared_ptr<clsLandPattern>& landPattern,
               clsSplitBoard& splitBoard, PendingGroups& pending) {
    if (component.strPackageName.empty()) return true;
    colSplitPackages& packages = objectRef(splitBoard.colSplitPackages(), "colSplitPackages");
    auto package = packages.Exists(component.strPackageName)
                       ? packages.Item(component.strPackageName)
                       : packages.Add(component.strPackageName, component.strPackageName);
    colSplitPackageInfos& infos = objectRef(package->colSplitPackageInfos(), "colSplitPackageInfos");

    ComponentSplit split(component, landPattern);
    const int32_t n = split.count();
    std::unordered_set<std::string> seen;
    std::vector<const PinFacts*> members;
    for (int32_t i = 1; i <= n; ++i) {
        const PinFacts& fi = split.facts(i);
        if (split.refuseWithoutSide(fi)) return false;
        markSubtypeUsed(fi.familyPart, fi.subtypePart);
        const bool offGrid = fi.rotationRemainder != 0;
        // A pin of an earlier group is passed over.
        if (!offGrid && !seen.insert(fi.key).second) continue;
        members.assign(1, &fi);
        std::string pinList = std::to_string(fi.pin->lngNumber);
        if (!offGrid) {
            for (int32_t j = i + 1; j <= n; ++j) {
                const PinFacts& fj = split.facts(j);
                if (split.refuseWithoutSide(fj)) return false;
                if (fj.rotationRemainder != 0 || fj.key != fi.key) continue;
                pinList.append(",").append(std::to_string(fj.pin->lngNumber));
                members.push_back(&fj);
            }
        }
        auto info = infos.Exists(pinList) ? infos.Item(pinList) : infos.Add(pinList, pinList);
        std::vector<GroupPin>& group = pending.groupOf(info);
        size_t used = 0;
        for (const PinFacts* m : members) addToGroup(group, used, *m);
        group.resize(used);
        recordGroup(component, *landPattern, info, fi, static_cast<float>(fi.rotationRemainder),
                    static_cast<int32_t>(members.size()) == n);
    }
    if (infos.Count() == 0) packages.Remove(component.strPackageName);
    return true;
}

}  // namespace

bool buildSplitTable() {
    NdfExportState& state = exportState();
    state.g_colSplitBoards = std::make_shared<colSplitBoards>();
    colSplitBoards& table = *state.g_colSplitBoards;
    const clsPanel& panel = objectRef(state.g_clsExportPanel, "g_clsExportPanel");
    const colBoards& boards = objectRef(objectRef(gProject, "gProject").colBoards(), "colBoards");
    PendingGroups pending;
    for (const auto& inst : objectRef(panel.colBoardInstances(), "colBoardInstances")) {
        const std::string key = std::to_string(objectRef(inst, "clsBoardInstance").intGeometrynumber);
        const clsBoard& board = objectRef(boards.Item(key), "clsBoard");
        if (table.Exists(key)) continue;
        auto splitBoard = table.Add(inst->intGeometrynumber, key);
        for (const auto& c : objectRef(board.colComponents(), "colComponents")) {
            const clsComponent& component = objectRef(c, "clsComponent");
            if (component.strFamily == "NO PACKAGE") continue;
            try {
                if (!splitPins(component, landPatternNamed(board, component.strLandPatternName), *splitBoard,
                               pending)) {
                    pending.copyInto();
                    return false;
                }
            } catch (compat::Error& e) {
                e.description += " (board " + board.strName + ", component " + component.strReferenceName + ")";
                throw;
            }
        }
    }
    pending.copyInto();
    return true;
}

void assignSplitLandPatternIndexes() {
    // Land-pattern name -> (pin list -> its number under that name).
    std::unordered_map<std::string, std::unordered_map<std::string, int32_t>> numbers;
    walkLandPatterns([&](clsSplitPackageInfo& info, clsSplitLandPattern& lp) {
        auto& lists = numbers[lp.strName];
        lists.try_emplace(info.strPinList, static_cast<int32_t>(lists.size()));
    });
    walkLandPatterns([&](clsSplitPackageInfo& info, clsSplitLandPattern& lp) {
        lp.lngIndex = numbers[lp.strName][info.strPinList];
    });
}

void assignSplitValidNames() {
    for (const auto& board : objectRef(exportState().g_colSplitBoards, "g_colSplitBoards"))
        for (const auto& package : objectRef(board->colSplitPackages(), "colSplitPackages")) {
            package->strValidName = mdlTokenCheck::checkIdentifier("i", package->strPackage);
            for (const auto& info : objectRef(package->colSplitPackageInfos(), "colSplitPackageInfos"))
                for (const auto& lp : objectRef(info->colSplitLandPatterns(), "colSplitLandPatterns")) {
                    lp->strValidName = mdlTokenCheck::checkIdentifier("g", lp->strName);
                    for (const auto& ref : objectRef(lp->colSplitRefNames(), "colSplitRefNames"))
                        ref->strValidName = mdlTokenCheck::checkIdentifier("c", ref->strName);
                }
        }
}

namespace {

void walkLandPatterns(const std::function<void(clsSplitPackageInfo&, clsSplitLandPattern&)>& fn) {
    for (const auto& board : objectRef(exportState().g_colSplitBoards, "g_colSplitBoards"))
        for (const auto& package : objectRef(board->colSplitPackages(), "colSplitPackages"))
            for (const auto& info : objectRef(package->colSplitPackageInfos(), "colSplitPackageInfos"))
                for (const auto& lp : objectRef(info->colSplitLandPatterns(), "colSplitLandPatterns")) fn(*info, *lp);
}

}  // namespace

}  // namespace mdlNDFWrite
