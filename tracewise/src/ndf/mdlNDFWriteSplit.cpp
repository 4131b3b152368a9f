#include "ndf/mdlNDFWriteSplit.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/mdlFormatDataNames.h"
#include "compat/Error.h"
#include "compat/KeyedHash.h"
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
#include "model/mdlPadTurn.h"
#include "ndf/NdfExportPins.h"
#include "ndf/NdfFeedback.h"
#include "ndf/NdfLine.h"
#include "ndf/colSplitBoards.h"
#include "ndf/colSplitLandPatterns.h"
#include "ndf/colSplitPackageInfos.h"
#include "ndf/colSplitPackages.h"
#include "ndf/colSplitRefNames.h"
#include "ndf/mdlNDFWriteFootprints.h"
#include "ndf/mdlNDFWriteMaster.h"
#include "ndf/mdlNDFWriteSideRules.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndf/mdlTokenCheck.h"
#include "ndfcheck/NdfText.h"

namespace mdlNDFWrite {
namespace {

using mdlModel::objectRef;

// Joins the parts of a split key; no name of the model holds it.
constexpr char kKeySeparator = '\x1F';

// The pins of a component that share family and subtype parts, test marker
// and side: one split key.
struct PinClass {
    std::string familyPart;
    std::string subtypePart;
    std::string key;
};

// What the grouping needs of one subtype pin, worked out once.
struct PinFacts {
    const clsSubtypePin* pin = nullptr;
    int32_t number = 0;    // the pin's lngNumber
    int32_t pinClass = 0;  // in ComponentSplit's classes
    int32_t rotationRemainder = 0;
    double rotationFraction = 0;  // the pad's rotation less its whole degrees
    bool hasSide = false;
};

std::string withoutBlanks(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c != ' ') r.push_back(c);
    return r;
}

// The turn of its own that the pad keeps off the 90-degree grid, and the
// fraction of a degree its rotation lies off the whole degrees of that turn.
void padTurnFacts(const clsPad& pad, PinFacts& f) {
    f.rotationRemainder = mdlPadTurn::padTurn(pad.strShape, pad.sglXSize, pad.sglYSize, pad.sglRotation).remainder;
    f.rotationFraction = pad.sglRotation - NdfText::nearestWhole(pad.sglRotation);
}

// The turn off whole degrees (degrees) that a portion carries for its
// component: board.ndf places a portion at whole degrees only, so the
// portion's footprint is turned back by what the component's rotation lacks.
// The whole degree written is the one nearest the portion's pad as it lies on
// the board (`padFraction`: the pad's rotation off whole degrees, 0 for a
// portion of pads on the grid). board.ndf sees the portions of a component not
// on top ("T") mirrored, so the turn runs the other way. 0 for a component at
// whole degrees.
double partTurn(const clsComponent& component, double padFraction) {
    const double rotation = component.sglRotation;
    if (!std::isfinite(rotation)) return 0;  // board.ndf refuses it
    const double fraction = rotation - NdfText::nearestWhole(rotation);
    if (fraction == 0) return 0;
    const double sense = component.strSurface == "T" ? 1 : -1;
    return sense * (NdfText::nearestWhole(fraction + sense * padFraction) - fraction);
}

// The tables one component's split works in, kept from one component to the
// next of a pass so their room is not allocated again for each.
struct SplitRoom {
    std::vector<PinFacts> facts;
    std::vector<char> worked;
    std::vector<PinClass> classes;
    std::vector<char> started;
    std::vector<const PinFacts*> members;
    NdfLine list;
    std::string pinList;
    std::string infoKey;
};

// The facts of pin `position` of the component: its pad, and the class of its
// family and subtype parts, test marker and side.
class ComponentSplit {
public:
    // `tabled`: the component's pins in the export's pin table, or null.
    ComponentSplit(const clsComponent& component, const std::shared_ptr<clsLandPattern>& landPattern, SplitRoom& room,
                   const ExportPin* tabled)
        : component_(component),
          landPattern_(landPattern),
          pins_(objectRef(component.colSubtypePins(), "colSubtypePins")),
          tabled_(tabled),
          facts_(room.facts),
          worked_(room.worked),
          classes_(room.classes) {
        facts_.assign(static_cast<size_t>(pins_.Count()), PinFacts());
        worked_.assign(facts_.size(), 0);
        classes_.clear();
    }

    int32_t count() const { return static_cast<int32_t>(facts_.size()); }

    const PinFacts& facts(int32_t position) {
        const size_t i = static_cast<size_t>(position) - 1;
        if (!worked_[i]) {
            work(position, facts_[i]);
            worked_[i] = 1;
        }
        return facts_[i];
    }
    const PinClass& pinClass(const PinFacts& f) const { return classes_[static_cast<size_t>(f.pinClass)]; }
    int32_t classCount() const { return static_cast<int32_t>(classes_.size()); }

    bool refuseWithoutSide(const PinFacts& f) const {
        if (f.hasSide) return false;
        if (NdfFeedback* feedback = exportState().feedback)
            feedback->messageBox("Comp/Pin {" + component_.strReferenceName + "/" + f.pin->strName +
                                     "} is not assigned to a surface.\r\rK7R Tracewise will not continue the export.",
                                 NdfFeedback::Buttons::Ok, NdfFeedback::Icon::None, "");
        return true;
    }

private:
    // The pins are worked in their order (the split asks for each after the one before it).
    void work(int32_t position, PinFacts& f) {
        if (tabled_) return workTabled(tabled_[position - 1], f);
        const clsSubtypePin& pin = objectRef(*(pins_.begin() + (position - 1)), "clsSubtypePin");
        f.pin = &pin;
        if (!landPattern_)
            throw compat::Error(
                compat::err::InvalidArgument, "mdlNDFWrite:splitComponentPins",
                "The land pattern " + component_.strLandPatternName + " of the component is not on its board.");
        const clsPad* pad = nullptr;
        try {
            pad = NdfText::elementByName(objectRef(landPattern_->colPads(), "colPads"), pin.strName, pin.lngNumber);
        } catch (const compat::Error&) {
            throw compat::Error(
                compat::err::InvalidArgument, "mdlNDFWrite:splitComponentPins",
                "The pin " + pin.strName + " has no pad in the land pattern " + landPattern_->strName + ".");
        }
        if (!pad) mdlModel::throwObjectNotSet("clsPad");
        f.number = pin.lngNumber;
        padTurnFacts(*pad, f);
        std::string_view side;
        if (pin.blnTop && pin.blnBottom)
            side = component_.strSurface;
        else if (pin.blnBottom)
            side = "B";
        else if (pin.blnTop)
            side = "T";
        f.hasSide = pin.blnTop || pin.blnBottom;
        // The pins of a component mostly share their family, subtype and side.
        if (lastClass_ < 0 || !NdfText::sameText(pin.strFamily, lastFamily_) ||
            !NdfText::sameText(pin.strSubtype, lastSubtype_) || !NdfText::sameText(side, lastSide_)) {
            lastClass_ = classOf(pin, side);
            lastFamily_ = pin.strFamily;
            lastSubtype_ = pin.strSubtype;
            lastSide_ = side;
        }
        f.pinClass = lastClass_;
    }

    void workTabled(const ExportPin& e, PinFacts& f) {
        const clsSubtypePin& pin = *e.pin;
        f.pin = &pin;
        if (!landPattern_)
            throw compat::Error(
                compat::err::InvalidArgument, "mdlNDFWrite:splitComponentPins",
                "The land pattern " + component_.strLandPatternName + " of the component is not on its board.");
        if (e.padState == PadState::NotSet) mdlModel::throwObjectNotSet("clsPad");
        if (e.padState != PadState::Found)
            throw compat::Error(
                compat::err::InvalidArgument, "mdlNDFWrite:splitComponentPins",
                "The pin " + pin.strName + " has no pad in the land pattern " + landPattern_->strName + ".");
        f.number = e.number;
        padTurnFacts(*e.pad, f);
        f.hasSide = e.hasSide;
        if (lastClass_ < 0 || !e.sameClass) lastClass_ = classOf(pin, e.side);
        f.pinClass = lastClass_;
    }

    int32_t classOf(const clsSubtypePin& pin, std::string_view side) {
        PinClass c;
        mdlFormatData::splitSubtypeName(pin.strFamily, pin.strSubtype, c.familyPart, c.subtypePart);
        const std::string marker =
            NdfText::isUntestedFamily(pin.strFamily) ? withoutBlanks(pin.strFamily) : std::string();
        const std::array<std::string_view, 4> parts = {marker, c.familyPart, c.subtypePart, side};
        for (std::string_view part : parts) {
            if (part.find(kKeySeparator) != std::string_view::npos)
                throw compat::Error(compat::err::InvalidArgument, "mdlNDFWrite:splitComponentPins",
                                    "The pin " + pin.strName + " holds a control character in its family or subtype.");
            c.key.append(part).push_back(kKeySeparator);
        }
        for (size_t i = 0; i < classes_.size(); ++i)
            if (classes_[i].key == c.key) return static_cast<int32_t>(i);
        classes_.push_back(std::move(c));
        return static_cast<int32_t>(classes_.size()) - 1;
    }

    const clsComponent& component_;
    const std::shared_ptr<clsLandPattern>& landPattern_;
    const colSubtypePins& pins_;
    const ExportPin* tabled_;
    std::vector<PinFacts>& facts_;
    std::vector<char>& worked_;
    std::vector<PinClass>& classes_;
    // The texts of the class found last.
    int32_t lastClass_ = -1;
    std::string lastFamily_, lastSubtype_, lastSide_;
};

// The pins a pin group is to hold, with the family and subtype parts their copies carry.
struct GroupPins {
    std::vector<const clsSubtypePin*> pins;
    std::string familyPart, subtypePart;
    // The copies the previous split table holds for the same board, package
    // and pin list, looked for once.
    std::shared_ptr<colSubtypePins> previous;
    bool previousLooked = false;
};

// The copies hold the group's pins as copyInto would make them.
bool sameCopies(const colSubtypePins& copies, const GroupPins& group) {
    if (copies.Count() != static_cast<int32_t>(group.pins.size())) return false;
    auto copy = copies.begin();
    for (size_t i = 0; i < group.pins.size(); ++i, ++copy) {
        const clsSubtypePin& pin = *group.pins[i];
        const clsSubtypePin* c = copy->get();
        if (!c || copies.KeyAt(static_cast<int32_t>(i) + 1) != pin.strName || c->strName != pin.strName ||
            c->lngNumber != pin.lngNumber || c->strFamily != group.familyPart || c->strSubtype != group.subtypePart ||
            c->intContrast != pin.intContrast || c->intIntegrations != pin.intIntegrations ||
            c->dblAbsXLoc != pin.dblAbsXLoc || c->dblAbsYLoc != pin.dblAbsYLoc || c->strSurface != pin.strSurface ||
            c->blnBottom != pin.blnBottom || c->blnTop != pin.blnTop)
            return false;
    }
    return true;
}

// What one split pass keeps besides the table. The groups the pin groups of the
// table are to hold: each component recorded under a pin list replaces that
// list's group; the copies are made once, when the pass ends, from the group
// recorded last, so a package used by many components is copied once and not
// once per component (the model's pins stay in place while the pass runs).
// And the pin groups of each package by their pin list, found without folding
// the long lists to capitals (they hold digits, "," and "-" only).
class PendingGroups {
public:
    PendingGroups() = default;
    // `previous`: the split table of the export before, whose copies are taken
    // again where they hold the same pins.
    explicit PendingGroups(std::shared_ptr<const colSplitBoards> previous) : previous_(std::move(previous)) {}

    // The previous table's copies for the pin group key of the package on the board, or none.
    std::shared_ptr<colSubtypePins> previousCopies(const clsSplitBoard& board, const std::string& package,
                                                   const std::string& key) const {
        if (!previous_) return nullptr;
        try {
            const auto b = previous_->find(std::to_string(board.intGeometrynumber));
            const auto p = b && b->colSplitPackages() ? b->colSplitPackages()->find(package) : nullptr;
            const auto i = p && p->colSplitPackageInfos() ? p->colSplitPackageInfos()->find(key) : nullptr;
            return i ? i->colSubtypePins() : nullptr;
        } catch (const compat::Error&) {
            return nullptr;
        }
    }

    GroupPins& groupOf(const std::shared_ptr<clsSplitPackageInfo>& info) {
        auto [it, added] = index_.try_emplace(info.get(), groups_.size());
        if (added) groups_.emplace_back(info, GroupPins());
        return groups_[it->second].second;
    }
    // The package's pin group of the key, holding the list, added when there is none.
    std::shared_ptr<clsSplitPackageInfo> infoOf(colSplitPackageInfos& infos, const std::string& pinList,
                                                const std::string& key) {
        auto& lists = infos_[&infos];
        if (auto it = lists.find(key); it != lists.end()) return it->second;
        auto info = infos.Exists(key) ? infos.Item(key) : infos.Add(pinList, key);
        lists.emplace(key, info);
        return info;
    }
    // The package's pin groups are gone from the table.
    void forget(const colSplitPackageInfos& infos) { infos_.erase(&infos); }
    // Every info's colSubtypePins set to a copy of its group.
    void copyInto() {
        for (auto& [info, group] : groups_) {
            // The same pins as the export before: its copies are taken over, not made and freed again.
            if (group.previous && sameCopies(*group.previous, group)) {
                info->colSubtypePins(std::move(group.previous));
                continue;
            }
            auto copies = std::make_shared<colSubtypePins>();
            copies->reserve(group.pins.size());
            for (const clsSubtypePin* p : group.pins) {
                const clsSubtypePin& pin = *p;
                auto copy = copies->Add(pin.strName, pin.lngNumber, group.familyPart, group.subtypePart,
                                        pin.intContrast, pin.intIntegrations, pin.dblAbsXLoc, pin.dblAbsYLoc,
                                        pin.strSurface, pin.strName);
                copy->blnBottom = pin.blnBottom;
                copy->blnTop = pin.blnTop;
            }
            info->colSubtypePins(std::move(copies));
        }
        groups_.clear();
        index_.clear();
        infos_.clear();
        previous_.reset();
    }

private:
    std::shared_ptr<const colSplitBoards> previous_;
    std::vector<std::pair<std::shared_ptr<clsSplitPackageInfo>, GroupPins>> groups_;
    std::unordered_map<const clsSplitPackageInfo*, size_t> index_;
    std::unordered_map<const colSplitPackageInfos*,
                       std::unordered_map<std::string, std::shared_ptr<clsSplitPackageInfo>, compat::KeyedHash,
                                          std::equal_to<>>>
        infos_;
};

// The pin (and so its group, whose pins share their side) is inspected from
// the side opposite the one the component is placed on.
bool oppositeSide(const clsSubtypePin& pin, const clsComponent& component) {
    return letterOnSide(sideLetter(pin, component), true) != (component.strSurface == "T");
}

// The info's land pattern and component entry for a group just recorded. A
// whole package inspected from the opposite side is not the original package:
// beside the original, its portion is named by its number.
void recordGroup(const clsComponent& component, const clsLandPattern& landPattern,
                 const std::shared_ptr<clsSplitPackageInfo>& info, const PinClass& group, float rotation,
                 double turn, bool opposite, bool whole) {
    if (whole && !opposite) info->blnOriginalPackage = true;
    info->dblPartTurn = turn;
    colSplitLandPatterns& lps = objectRef(info->colSplitLandPatterns(), "colSplitLandPatterns");
    std::string lpKey;
    NdfText::appendInteger(lpKey, landPattern.intGeometrynumber);
    // The keys are numbers: an exact match is the keyed one.
    std::shared_ptr<clsSplitLandPattern> lp;
    for (int32_t p = 1, n = lps.Count(); p <= n && !lp; ++p)
        if (lps.KeyAt(p) == lpKey) lp = lps.Item(p);
    if (!lp) lp = lps.Exists(lpKey) ? lps.Item(lpKey) : lps.Add(landPattern.intGeometrynumber, landPattern.strName, lpKey);
    const auto ref = objectRef(lp->colSplitRefNames(), "colSplitRefNames")
                         .Add(component.strReferenceName, group.familyPart, group.subtypePart, rotation,
                              component.strReferenceName);
    ref->blnOppositeSide = opposite;
}

bool splitPins(const clsComponent& component, const std::shared_ptr<clsLandPattern>& landPattern,
               clsSplitBoard& splitBoard, PendingGroups& pending, SplitRoom& room, const ExportPin* tabled);

// The board's land patterns by exact name, the first of each name.
std::unordered_map<std::string_view, const std::shared_ptr<clsLandPattern>*, compat::KeyedHash> landPatternsByName(
    const clsBoard& board) {
    std::unordered_map<std::string_view, const std::shared_ptr<clsLandPattern>*, compat::KeyedHash> byName;
    for (const auto& lp : objectRef(board.colLandPatterns(), "colLandPatterns"))
        if (lp) byName.try_emplace(lp->strName, &lp);
    return byName;
}

void walkLandPatterns(const std::function<void(clsSplitPackageInfo&, clsSplitLandPattern&)>& fn);

}  // namespace

bool splitComponentPins(const clsComponent& component, const std::shared_ptr<clsLandPattern>& landPattern,
                        clsSplitBoard& splitBoard) {
    PendingGroups pending;
    SplitRoom room;
    const bool done = splitPins(component, landPattern, splitBoard, pending, room, nullptr);
    pending.copyInto();
    return done;
}

namespace {

bool splitPins(const clsComponent& component, const std::shared_ptr<clsLandPattern>& landPattern,
               clsSplitBoard& splitBoard, PendingGroups& pending, SplitRoom& room, const ExportPin* tabled) {
    if (component.strPackageName.empty()) return true;
    colSplitPackages& packages = objectRef(splitBoard.colSplitPackages(), "colSplitPackages");
    auto package = packages.Exists(component.strPackageName)
                       ? packages.Item(component.strPackageName)
                       : packages.Add(component.strPackageName, component.strPackageName);
    colSplitPackageInfos& infos = objectRef(package->colSplitPackageInfos(), "colSplitPackageInfos");

    ComponentSplit split(component, landPattern, room, tabled);
    const int32_t n = split.count();
    // Per class: a group of it was started (every later on-grid pin of the class is in it).
    std::vector<char>& started = room.started;
    started.clear();
    std::vector<const PinFacts*>& members = room.members;
    NdfLine& list = room.list;  // the pin list is built here, then taken as a key once
    std::string& pinList = room.pinList;
    std::string& infoKey = room.infoKey;
    int32_t lastMarked = -1;
    for (int32_t i = 1; i <= n; ++i) {
        const PinFacts& fi = split.facts(i);
        if (split.refuseWithoutSide(fi)) return false;
        // Marking the pair marked just before changes nothing.
        if (const PinClass& c = split.pinClass(fi);
            fi.pinClass != lastMarked || c.familyPart.empty() || c.subtypePart.empty())
            markSubtypeUsed(c.familyPart, c.subtypePart);
        lastMarked = fi.pinClass;
        const bool offGrid = fi.rotationRemainder != 0;
        if (!offGrid) {
            // A pin of an earlier group is passed over.
            if (static_cast<size_t>(fi.pinClass) >= started.size()) started.resize(static_cast<size_t>(fi.pinClass) + 1, 0);
            if (started[static_cast<size_t>(fi.pinClass)]) continue;
            started[static_cast<size_t>(fi.pinClass)] = 1;
        }
        members.assign(1, &fi);
        list.clear();
        list.integer(fi.number);
        if (!offGrid) {
            for (int32_t j = i + 1; j <= n; ++j) {
                const PinFacts& fj = split.facts(j);
                if (split.refuseWithoutSide(fj)) return false;
                if (fj.rotationRemainder != 0 || fj.pinClass != fi.pinClass) continue;
                list.text(',').integer(fj.number);
                members.push_back(&fj);
            }
        }
        pinList.assign(list.view());
        // The pins after it may have added classes: the class is looked up again.
        const PinClass& group = split.pinClass(fi);
        // Pins inspected from the side opposite the component's have a mirrored
        // footprint: a portion of their own beside the same pins of another
        // component placed on their side.
        const bool opposite = oppositeSide(*fi.pin, component);
        // Components turned off whole degrees by another fraction need footprints of their own.
        const double turn = partTurn(component, offGrid ? fi.rotationFraction : 0);
        infoKey.assign(pinList);
        if (opposite) infoKey.append(1, kKeySeparator).append("opposite");
        if (turn != 0) infoKey.append(1, kKeySeparator).append("turn ").append(partTurnText(turn));
        auto info = pending.infoOf(infos, pinList, infoKey);
        GroupPins& pins = pending.groupOf(info);
        if (!pins.previousLooked) {
            pins.previous = pending.previousCopies(splitBoard, component.strPackageName, infoKey);
            pins.previousLooked = true;
        }
        pins.pins.clear();
        for (const PinFacts* m : members) pins.pins.push_back(m->pin);
        pins.familyPart = group.familyPart;
        pins.subtypePart = group.subtypePart;
        recordGroup(component, *landPattern, info, group, static_cast<float>(fi.rotationRemainder), turn, opposite,
                    static_cast<int32_t>(members.size()) == n);
    }
    if (infos.Count() == 0) {
        pending.forget(infos);
        packages.Remove(component.strPackageName);
    }
    return true;
}

}  // namespace

bool buildSplitTable() {
    NdfExportState& state = exportState();
    PendingGroups pending(std::move(state.g_colSplitBoards));
    state.g_colSplitBoards = std::make_shared<colSplitBoards>();
    colSplitBoards& table = *state.g_colSplitBoards;
    state.componentsLeftOut.clear();
    const clsPanel& panel = objectRef(state.g_clsExportPanel, "g_clsExportPanel");
    const colBoards& boards = objectRef(objectRef(gProject, "gProject").colBoards(), "colBoards");
    SplitRoom room;
    for (const auto& inst : objectRef(panel.colBoardInstances(), "colBoardInstances")) {
        const std::string key = std::to_string(objectRef(inst, "clsBoardInstance").intGeometrynumber);
        const clsBoard& board = objectRef(boards.Item(key), "clsBoard");
        if (table.Exists(key)) continue;
        auto splitBoard = table.Add(inst->intGeometrynumber, key);
        const auto landPatterns = landPatternsByName(board);
        const std::shared_ptr<clsLandPattern> none;
        // The export's pin table when one is kept (the split alone walks the model).
        const auto tablePins = keptExportPins(board);
        size_t position = 0;
        for (const auto& c : objectRef(board.colComponents(), "colComponents")) {
            const ExportComponent* row = c && tablePins ? tablePins->at(position, *c) : nullptr;
            ++position;
            const clsComponent& component = objectRef(c, "clsComponent");
            if (component.strFamily == "NO PACKAGE" || component.strPackageName.empty()) {
                // Named as the project names it (a master board's copy by its original).
                const auto [boardName, named] = projectComponentOf(board, component);
                state.componentsLeftOut.push_back(
                    "board " + boardName + ", " + named.strReferenceName + ": " +
                    (component.strFamily == "NO PACKAGE"
                         ? "no package fits land pattern " + named.strLandPatternName + " (family NO PACKAGE)"
                         : std::string("no package assigned")) +
                    "; left out");
                if (component.strFamily == "NO PACKAGE") continue;
            }
            const auto lp = landPatterns.find(component.strLandPatternName);
            const ExportPin* tabled = row && row->tabled ? tablePins->pins(*row).data() : nullptr;
            try {
                if (!splitPins(component, lp == landPatterns.end() ? none : *lp->second, *splitBoard, pending, room,
                               tabled)) {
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
    std::unordered_map<std::string, std::unordered_map<std::string, int32_t, compat::KeyedHash, std::equal_to<>>,
                       compat::KeyedHash, std::equal_to<>>
        numbers;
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
