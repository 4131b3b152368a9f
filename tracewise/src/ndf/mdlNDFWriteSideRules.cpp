/*
 * Works out which side of the board a pin, zone or package portion belongs to and what each
 * portion is called. assignPortionNames sets a name variant on split references, and portionSuffix
 * reads it back whenever a name is built. BoardSideIndex joins the split table with the components
 * of one board once, so that later lookups can return spans into its own vectors. sideIndex()
 * keeps one index for the current export board and split table; it points into both, so neither
 * may gain or lose entries while it is in use.
 */
#include "ndf/mdlNDFWriteSideRules.h"

#include <algorithm>
#include <functional>

#include "compat/Error.h"
#include "compat/KeyedHash.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "ndf/NdfExportPins.h"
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

// The split board of a board, or none when the split table has no record of it.
std::shared_ptr<clsSplitBoard> splitBoardOf(const clsBoard& board) {
    const auto& table = exportState().g_colSplitBoards;
    if (!table) return nullptr;
    const std::string key = std::to_string(board.intGeometrynumber);
    return table->Exists(key) ? table->Item(key) : nullptr;
}

}  // namespace

// A pin on both sides counts for the side its component sits on: with strSurface B it gives B. A
// pin on neither gives an empty view. In the first case the view points into the component, so it
// must not outlive it.
std::string_view sideLetter(const clsSubtypePin& pin, const clsComponent& component) {
    if (pin.blnTop && pin.blnBottom) return component.strSurface;
    if (pin.blnTop) return "T";
    if (pin.blnBottom) return "B";
    return {};
}

bool zoneOnSide(std::string_view surface, bool sideA, ZoneCase compare) {
    // The first character decides, and whatever is not T counts as side B, an empty surface too.
    // The surface "top" is side A under ZoneCase::UpperCased and side B otherwise.
    char first = surface.empty() ? '\0' : surface.front();
    if (compare == ZoneCase::UpperCased && first == 't') first = 'T';
    return (first == 'T') == sideA;
}

std::string portionName(const PortionMatch& match) { return match.ref->strValidName + portionSuffix(match); }

std::string portionSuffix(const PortionMatch& match) {
    // An undivided package and the original part of a divided one keep the plain reference.
    // Portion 2 of U1 becomes U1_2, and U1_2_1 when its variant is 1.
    if (!match.portion.divided || match.portion.info.blnOriginalPackage) return {};
    std::string suffix = "_" + std::to_string(match.portion.number);
    if (match.ref->intNameVariant > 0) suffix.append("_").append(std::to_string(match.ref->intNameVariant));
    return suffix;
}

// Makes the portion names of each split board unique without regard to case. It reads
// strValidName, so those must be final before it runs, and it has to run before portionName is
// asked.
void assignPortionNames() {
    const colBoards* boards = gProject ? gProject->colBoards().get() : nullptr;
    for (const auto& splitBoard : objectRef(exportState().g_colSplitBoards, "g_colSplitBoards")) {
        // The names of the board, folded.
        std::unordered_set<std::string, compat::KeyedHash, std::equal_to<>> taken;
        for (const bool sideA : {true, false}) taken.insert(compat::upperCase(placeholderReference(sideA)));
        const std::string key = std::to_string(splitBoard->intGeometrynumber);
        if (boards && boards->Exists(key))
            if (const auto& families = boards->Item(key)->colInspectionFamilies())
                for (const auto& family : *families)
                    if (family && family->colInspectionPackages())
                        for (const auto& package : *family->colInspectionPackages())
                            if (package && package->colInspectionZones())
                                for (const auto& zone : *package->colInspectionZones())
                                    if (zone) taken.insert(compat::upperCase(zone->strName));
        // Each part of a divided package with its plain name.
        std::vector<std::pair<clsSplitRefName*, std::string>> parts;
        for (const auto& package : objectRef(splitBoard->colSplitPackages(), "colSplitPackages")) {
            const colSplitPackageInfos& infos = objectRef(package->colSplitPackageInfos(), "colSplitPackageInfos");
            int32_t number = 0;
            for (const auto& info : infos) {
                ++number;
                for (const auto& lp : objectRef(info->colSplitLandPatterns(), "colSplitLandPatterns"))
                    for (const auto& ref : objectRef(lp->colSplitRefNames(), "colSplitRefNames")) {
                        // Variants left by an earlier run are cleared, or they would show in the
                        // names again.
                        ref->intNameVariant = 0;
                        // The plain references of the whole board are reserved before a portion
                        // name is tried, so a portion cannot take the name of another component.
                        taken.insert(compat::upperCase(ref->strValidName));
                        // The same condition as in portionSuffix. If the two part ways, the names
                        // checked here are no longer the names that get written.
                        if (infos.Count() > 1 && !info->blnOriginalPackage)
                            parts.emplace_back(ref.get(), ref->strValidName + "_" + std::to_string(number));
                    }
            }
        }
        // Plain names first, in table order; then a variant for each that met a name.
        std::vector<size_t> met;
        // The first to ask for a name keeps it. If the board also has a reference U1_2, portion 2
        // of U1 finds its name taken and goes into met.
        for (size_t i = 0; i < parts.size(); ++i)
            if (!taken.insert(compat::upperCase(parts[i].second)).second) met.push_back(i);
        // Runs after the plain names are placed, so a variant cannot take one that a later part
        // was due. The variants count up from 1 until a name is free: with U1_2_1 taken too, the
        // part becomes U1_2_2.
        for (const size_t i : met) {
            auto& [ref, name] = parts[i];
            int32_t variant = 1;
            while (!taken.insert(compat::upperCase(name + "_" + std::to_string(variant))).second) ++variant;
            ref->intNameVariant = variant;
        }
    }
}

BoardSideIndex::BoardSideIndex(const clsBoard& board) {
    const std::shared_ptr<clsSplitBoard> splitBoard = splitBoardOf(board);
    // A board without a split record leaves the index empty; package and match lookups then answer
    // null or an empty span.
    if (!splitBoard) return;
    splitBoard_ = splitBoard;
    const colSplitPackages& packages = objectRef(splitBoard->colSplitPackages(), "colSplitPackages");
    packages_ = &packages;
    // Every split reference in table order with the group of its package and
    // exact name; then the matches laid out group by group, each group in
    // table order, in one block.
    std::vector<PortionMatch> inOrder;
    std::vector<uint32_t> groupOf;
    for (const auto& package : packages) {
        auto& byReference = index_[package.get()];
        const colSplitPackageInfos& infos = objectRef(package->colSplitPackageInfos(), "colSplitPackageInfos");
        const bool divided = infos.Count() > 1;
        int32_t number = 0;
        for (const auto& info : infos) {
            ++number;
            objectRef(info->colSubtypePins(), "colSubtypePins");
            // One set of folded pin names per portion, shared by its matches. They keep its
            // address, so portionPinNames_ must be a container whose elements stay in place while
            // it grows.
            const PortionPinNames& names = portionPinNames_.try_emplace(info.get(), *info).first->second;
            for (const auto& lp : objectRef(info->colSplitLandPatterns(), "colSplitLandPatterns"))
                for (const auto& ref : objectRef(lp->colSplitRefNames(), "colSplitRefNames")) {
                    const auto [group, added] =
                        byReference.try_emplace(ref->strName, static_cast<uint32_t>(groups_.size()));
                    if (added) groups_.emplace_back(0, 0);
                    ++groups_[group->second].second;
                    groupOf.push_back(group->second);
                    inOrder.push_back(PortionMatch{SplitPortion{*splitBoard, *package, *info, number, divided},
                                                   lp.get(), ref.get(), &names});
                }
        }
    }
    // Turns the counts into starting places and sets them back to zero: counts of 2, 1 and 3 give
    // the starts 0, 2 and 3.
    uint32_t start = 0;
    for (auto& [first, count] : groups_) {
        first = start;
        start += count;
        count = 0;
    }
    std::vector<uint32_t> from(inOrder.size());  // per place in matches_, its match in inOrder
    // The count now serves as the fill position and ends at its old value. Matches of the groups
    // 0, 1, 0 are laid out in the order 0, 2, 1, which keeps the table order inside each group.
    for (size_t i = 0; i < inOrder.size(); ++i) {
        auto& [first, count] = groups_[groupOf[i]];
        from[first + count++] = static_cast<uint32_t>(i);
    }
    // Once filled, matches_ must not grow, because the entries hold spans into it.
    matches_.reserve(inOrder.size());
    for (const uint32_t i : from) matches_.push_back(inOrder[i]);
    std::unordered_map<std::string_view, int32_t, compat::KeyedHash> pinNameIds;
    // The facts of the component met last under each split package: the next
    // one mostly has the same pin names in the same order, and takes their ids
    // without a lookup.
    std::unordered_map<const clsSplitPackage*, size_t> lastOfPackage;  // in entries_
    const colComponents& components = objectRef(board.colComponents(), "colComponents");
    // The pins as the export's pin table holds them, when it does.
    const std::shared_ptr<const ExportBoardPins> table = keptExportPins(board);
    entries_.reserve(static_cast<size_t>(components.Count()));
    positions_.reserve(static_cast<size_t>(components.Count()));
    if (table) pins_.reserve(table->pinCount());
    // Names the table has take its ids; the others follow them.
    const int32_t base = table ? table->pinNameCount() : 0;
    const auto idOf = [&](const std::string& name) {
        if (table)
            if (const int32_t id = table->nameIdOf(name); id >= 0) return id;
        // With 40 names in the table, the first name it lacks gets id 40 and the next new one 41.
        return base + pinNameIds.try_emplace(name, static_cast<int32_t>(pinNameIds.size())).first->second;
    };
    // Per portion, when there is a table: the table's id of each of its pins'
    // names (-1: none), and per table id whether the portion holds the name
    // (-1: not asked yet).
    struct PortionIds {
        std::vector<int32_t> ids;
        std::vector<int8_t> holds;
    };
    std::unordered_map<const clsSplitPackageInfo*, PortionIds> portionIds;
    const auto portionIdsOf = [&](const clsSplitPackageInfo& info) -> PortionIds* {
        if (!table || !info.colSubtypePins()) return nullptr;
        const auto [it, added] = portionIds.try_emplace(&info);
        if (added) {
            it->second.ids.reserve(static_cast<size_t>(info.colSubtypePins()->Count()));
            for (const auto& p : *info.colSubtypePins()) it->second.ids.push_back(p ? table->nameIdOf(p->strName) : -1);
        }
        return &it->second;
    };
    size_t position = 0;
    for (const auto& c : components) {
        const ExportComponent* row = table && c ? table->at(position, *c) : nullptr;
        // Advances before the loop can leave early, since the table finds its row by position and
        // component together.
        ++position;
        const auto [at, added] = positions_.try_emplace(c.get(), entries_.size());
        if (added) entries_.emplace_back(c.get(), ComponentEntry());
        ComponentEntry& entry = entries_[at->second].second;
        entry = ComponentEntry();
        entry.package = lookUpPackage(*c);
        if (!entry.package) continue;
        const std::span<const PortionMatch> matches = this->matches(*entry.package, c->strReferenceName);
        if (matches.empty()) continue;
        entry.matches = matches;
        // One slot per match, in the order of the span, so match k of the component has its pin at
        // portionFirst + k. A null marks a pin that could not be found.
        entry.portionFirst = static_cast<uint32_t>(portionPins_.size());
        for (const PortionMatch& m : matches) {
            const clsSubtypePin* pin = nullptr;
            try {
                pin = &findPortionPin(*c, m);
            } catch (const compat::Error&) {
                // Raised again, naming the component, by the file that needs the pin.
            }
            portionPins_.push_back(pin);
        }
        // A missing pin is left to the file that meets it.
        const auto& pins = c->colSubtypePins();
        // Facts are stored for all pins of a component or for none. When they are left out,
        // pinsKnown stays false and the accessors answer with an empty span.
        if (row ? !row->tabled : !pins || std::find(pins->begin(), pins->end(), nullptr) != pins->end()) continue;
        const size_t count = static_cast<size_t>(pins->Count());
        // One walk over the pins; the files read the facts from here on.
        entry.pinsFirst = static_cast<uint32_t>(pins_.size());
        entry.pinsCount = static_cast<uint32_t>(count);
        const auto [before, first] = lastOfPackage.try_emplace(entry.package, at->second);
        // There is no previous component when this one opens the package, or when it is itself the
        // last one recorded. The pointer into entries_ holds because nothing is added there before
        // the next component.
        const ComponentEntry* previous = first || before->second == at->second ? nullptr : &entries_[before->second].second;
        before->second = at->second;
        if (row) {
            // The table's names and ids, read without going to the pins.
            for (const ExportPin& e : table->pins(*row))
                pins_.push_back(SidePinFacts{&e.pin->strName, e.nameId, e.number, e.topLetter});
        } else {
            for (const auto& pin : *pins) {
                const size_t i = pins_.size() - entry.pinsFirst;
                // Points into pins_, so it has to be read before the push_back below, which may
                // move the vector.
                const SidePinFacts* same =
                    previous && i < previous->pinsCount ? &pins_[previous->pinsFirst + i] : nullptr;
                const int32_t id = same && NdfText::sameText(*same->name, pin->strName) ? same->nameId : idOf(pin->strName);
                pins_.push_back(SidePinFacts{&pin->strName, id, pin->lngNumber, sideLetter(*pin, *c) == "T"});
            }
        }
        entry.pinsKnown = true;
        // A mask has 64 bits, one per match. With more matches than that, holdingKnown stays false
        // and portionsHoldingPins gives an empty span.
        if (matches.size() > 64) continue;
        entry.holdingFirst = static_cast<uint32_t>(holding_.size());
        holding_.resize(holding_.size() + count, 0);
        uint64_t* holding = holding_.data() + entry.holdingFirst;
        const SidePinFacts* facts = pins_.data() + entry.pinsFirst;
        // Bit k of a pin's word stands for match k, so a pin held by matches 0 and 2 ends with the
        // value 5.
        for (size_t k = 0; k < matches.size(); ++k) {
            // The portion's pins mostly stand in the component's order under the
            // same names; the others are looked up.
            if (PortionIds* portion = portionIdsOf(matches[k].portion.info)) {
                const std::vector<int32_t>& ids = portion->ids;
                // Moves on with a hit alone. For component pins 1, 2, 3, 4 and portion pins 2, 4,
                // the pins 2 and 4 are hits, and 1 and 3 go to the lookup.
                size_t next = 0;
                for (size_t i = 0; i < count; ++i) {
                    const int32_t id = facts[i].nameId;
                    bool held;
                    if (next < ids.size() && ids[next] >= 0 && ids[next] == id) {
                        held = true;
                        ++next;
                    } else if (id < base) {
                        // The answer for a name stays the portion's.
                        if (portion->holds.empty()) portion->holds.assign(static_cast<size_t>(base), -1);
                        int8_t& known = portion->holds[static_cast<size_t>(id)];
                        // A different id does not settle it, since the portion compares names
                        // without regard to case: a1 is held where the portion has A1.
                        if (known < 0) known = portionHoldsPin(matches[k], *facts[i].name) ? 1 : 0;
                        held = known == 1;
                    } else {
                        held = portionHoldsPin(matches[k], *facts[i].name);
                    }
                    if (held) holding[i] |= uint64_t(1) << k;
                }
                continue;
            }
            const auto& portionPins = matches[k].portion.info.colSubtypePins();
            auto next = portionPins ? portionPins->begin() : decltype(portionPins->begin())();
            const auto last = portionPins ? portionPins->end() : next;
            for (size_t i = 0; i < count; ++i) {
                const std::string& name = *facts[i].name;
                bool held;
                if (next != last && *next && NdfText::sameText((*next)->strName, name)) {
                    held = true;
                    ++next;
                } else {
                    held = portionHoldsPin(matches[k], name);
                }
                if (held) holding[i] |= uint64_t(1) << k;
            }
        }
        entry.holdingKnown = true;
    }
    // The ids run from 0 to one below this, so an array of this size can be indexed by nameId.
    pinNameCount_ = base + static_cast<int32_t>(pinNameIds.size());
}

const BoardSideIndex::ComponentEntry* BoardSideIndex::entryOf(const clsComponent& component) const {
    // Asking for the components in index order is the quick case: the last place and the one after
    // it are tried before the hash lookup. The cursor moves in a const method, so one index must
    // not be shared between threads.
    for (size_t at : {cursor_, cursor_ + 1})
        if (at < entries_.size() && entries_[at].first == &component) {
            cursor_ = at;
            return &entries_[at].second;
        }
    const auto it = positions_.find(&component);
    if (it == positions_.end()) return nullptr;
    cursor_ = it->second;
    return &entries_[cursor_].second;
}

std::span<const uint64_t> BoardSideIndex::portionsHoldingPins(const clsComponent& component) const {
    const ComponentEntry* e = entryOf(component);
    // An empty answer does not say that no portion holds the pins: the component may be unlisted,
    // lack a pin or have more than 64 matches. The caller then has to ask portionHoldsPin.
    if (!e || !e->holdingKnown) return {};
    return {holding_.data() + e->holdingFirst, e->pinsCount};
}

std::span<const SidePinFacts> BoardSideIndex::pinFacts(const clsComponent& component) const {
    const ComponentEntry* e = entryOf(component);
    if (!e || !e->pinsKnown) return {};
    return {pins_.data() + e->pinsFirst, e->pinsCount};
}

const clsSubtypePin& BoardSideIndex::portionPinOf(const clsComponent& component, const PortionMatch& match) const {
    const ComponentEntry* e = entryOf(component);
    if (e && !e->matches.empty()) {
        const PortionMatch* first = e->matches.data();
        // The place is found from the address, so this serves matches handed out by the index; a
        // copied match fails the test and is looked up anew. A null slot goes the same way, which
        // raises the error the constructor held back.
        const auto k = static_cast<size_t>(&match - first);
        if (&match >= first && k < e->matches.size() && portionPins_[e->portionFirst + k])
            return *portionPins_[e->portionFirst + k];
    }
    return findPortionPin(component, match);
}

const clsSplitPackage* BoardSideIndex::lookUpPackage(const clsComponent& component) const {
    if (component.strPackageName.empty() || !packages_) return nullptr;
    // One look-up; a key the collection cannot look up is not there (as Exists answers).
    try {
        return packages_->find(component.strPackageName).get();
    } catch (...) {
        return nullptr;
    }
}

const clsSplitPackage* BoardSideIndex::splitPackage(const clsComponent& component) const {
    const ComponentEntry* e = entryOf(component);
    return e ? e->package : lookUpPackage(component);
}

std::span<const PortionMatch> BoardSideIndex::matches(const clsSplitPackage& package,
                                                      const std::string& reference) const {
    const auto p = index_.find(&package);
    if (p == index_.end()) return {};
    const auto r = p->second.find(reference);
    if (r == p->second.end()) return {};
    const auto& [first, count] = groups_[r->second];
    return {matches_.data() + first, count};
}

std::span<const PortionMatch> BoardSideIndex::matches(const clsComponent& component) const {
    if (const ComponentEntry* e = entryOf(component)) return e->matches;
    const clsSplitPackage* package = lookUpPackage(component);
    return package ? matches(*package, component.strReferenceName) : std::span<const PortionMatch>();
}

const BoardSideIndex& sideIndex() {
    struct Cache {
        // Weak, so the cache does not keep a closed board alive. An expired pointer locks to null
        // and cannot pass for a new board, even one at the same address.
        std::weak_ptr<clsBoard> board;
        std::weak_ptr<colSplitBoards> table;
        BoardSideIndex index;
    };
    static Cache cache;
    const NdfExportState& state = exportState();
    const clsBoard& board = objectRef(state.g_clsExportBoard, "g_clsExportBoard");
    // Compares the objects, not their contents: a change inside the same board or table does not
    // renew the index. Renewal refills the one static object, which makes spans handed out before
    // it invalid.
    if (cache.board.lock() != state.g_clsExportBoard || cache.table.lock() != state.g_colSplitBoards) {
        // Built before the two pointers are stored. If the constructor raises, they still name the
        // old state and the next call tries again.
        cache.index = BoardSideIndex(board);
        cache.board = state.g_clsExportBoard;
        cache.table = state.g_colSplitBoards;
    }
    return cache.index;
}

const clsSubtypePin& portionPin(const clsComponent& component, const PortionMatch& match) {
    return sideIndex().portionPinOf(component, match);
}

const clsSubtypePin& findPortionPin(const clsComponent& component, const PortionMatch& match) {
    const colSubtypePins& portionPins = objectRef(match.portion.info.colSubtypePins(), "colSubtypePins");
    if (portionPins.Count() == 0)
        throw compat::Error(compat::err::InvalidArgument, "mdlNDFWrite",
                            "The portion " + match.portion.info.strPinList + " of the package " +
                                match.portion.package.strPackage + " has no pin.");
    const clsSubtypePin& first = objectRef(portionPins.Item(1), "clsSubtypePin");
    const colSubtypePins& pins = objectRef(component.colSubtypePins(), "colSubtypePins");
    // Pins mostly stand at the position of their number.
    const int32_t at = first.lngNumber;
    // The number is a guess at the position and counts only when the key there is the pin's name.
    // Pin A7 with number 7 is taken from place 7 if KeyAt(7) is A7, and sought by name otherwise.
    if (at >= 1 && at <= pins.Count() && pins.KeyAt(at) == first.strName)
        return objectRef(pins.Item(at), "clsSubtypePin");
    if (!pins.Exists(first.strName))
        throw compat::Error(compat::err::InvalidArgument, "mdlNDFWrite",
                            "The component " + component.strReferenceName + " has no pin " + first.strName +
                                " of the portion " + match.portion.info.strPinList + " of the package " +
                                match.portion.package.strPackage + ".");
    return objectRef(NdfText::itemByName(pins, first.strName, first.lngNumber), "clsSubtypePin");
}

bool portionOnSide(const clsComponent& component, const PortionMatch& match, bool sideA) {
    return portionOnSide(sideIndex(), component, match, sideA);
}

bool portionOnSide(const BoardSideIndex& index, const clsComponent& component, const PortionMatch& match, bool sideA) {
    // The portion's first pin decides for the whole portion; its other pins are not asked.
    return letterOnSide(sideLetter(index.portionPinOf(component, match), component), sideA);
}

bool PortionPinNames::holds(const std::string& pinName) const {
    // Gathered at the first question. The flag is set last, so an error on the way leads to a new
    // start at the next call; pins added later are not seen.
    if (!gathered_) {
        for (const auto& pin : objectRef(info_->colSubtypePins(), "colSubtypePins"))
            folded_.insert(compat::upperCase(pin->strName));
        gathered_ = true;
    }
    // Pin names compare without regard to case, as the portion's keys do (a
    // name held as it stands is held folded too).
    return folded_.count(compat::upperCase(pinName)) != 0;
}

bool portionHoldsPin(const PortionMatch& match, const std::string& pinName) { return match.pins->holds(pinName); }

std::string ndfPinName(const std::string& pinName) { return mdlTokenCheck::checkIdentifier("e", pinName); }

bool sidePlaceholderDue(bool sideA) {
    return sideA ? !exportState().blnTopSideUsed : !exportState().blnBottomSideUsed;
}

void writeSideNdf(const std::filesystem::path& folder, const NdfFileFrame& frame,
                  const std::function<void(NdfOutputFile&)>& writeLines) {
    // Side writers report by raising, while writeNdfFile reports by False, so the kept error is
    // thrown here for the side driver to catch.
    if (!writeNdfFile(folder, frame, writeLines)) throw lastWriterError().value();
}

std::string_view placeholderReference(bool sideA) {
    return sideA ? "CORVANE_FAKE_FIDUCIAL_1" : "CORVANE_FAKE_FIDUCIAL_2";
}

}  // namespace mdlNDFWrite
