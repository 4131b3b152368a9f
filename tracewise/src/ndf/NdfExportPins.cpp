/*
 * Reads a board's components and subtype pins once into two flat arrays and hands the result out
 * as a shared, read-only table. The constructor indexes the land patterns, counts the pins, then
 * fills the rows in a single ordered pass, because some fields compare a pin with the one before
 * it. keptExportPins only looks a table up, while exportPinsOf also builds one. The rows point
 * into the model, so the model must outlive the table and stay unchanged while it is read.
 */
#include "ndf/NdfExportPins.h"

#include <unordered_map>

#include "compat/Error.h"
#include "compat/KeyedHash.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/clsSubtypePin.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/colSubtypePins.h"
#include "ndf/mdlNDFWriteSideRules.h"
#include "ndfcheck/NdfText.h"

namespace mdlNDFWrite {
namespace {

struct Kept {
    bool active = false;
    std::unordered_map<const clsBoard*, std::shared_ptr<const ExportBoardPins>> boards;
};

Kept& kept() {
    static Kept k;
    return k;
}

}  // namespace

ExportBoardPins::ExportBoardPins(const clsBoard& board) : board_(&board), componentsHeld_(board.colComponents()) {
    const auto& components = board.colComponents();
    const auto& landPatterns = board.colLandPatterns();
    if (!components) return;
    // The board's land patterns by exact name, the first of each name, each
    // with the name id of the pins met on its pads by position (-1: none yet),
    // so pins on a pad met before take their id without a lookup.
    struct LandPattern {
        const clsLandPattern* landPattern;
        std::vector<int32_t> padNameIds;
    };
    std::vector<LandPattern> patterns;
    std::unordered_map<std::string_view, size_t, compat::KeyedHash> byName;
    // The map holds positions, since pushing to patterns can move its entries, and try_emplace
    // leaves the first land pattern of a name in place.
    if (landPatterns)
        for (const auto& lp : *landPatterns)
            if (lp && byName.try_emplace(lp->strName, patterns.size()).second) patterns.push_back({lp.get(), {}});
    size_t total = 0;
    for (const auto& c : *components) {
        // One unset component ends the build before the first row, so the table stays empty and
        // not complete, and the second pass can dereference each component unchecked.
        if (!c) return;
        if (c->colSubtypePins()) total += static_cast<size_t>(c->colSubtypePins()->Count());
    }
    components_.reserve(static_cast<size_t>(components->Count()));
    // The full count is reserved up front because previous and previousOnBoard point into pins_,
    // and a reallocation would leave them dangling.
    pins_.reserve(total);
    bool complete = true;
    const ExportPin* previousOnBoard = nullptr;
    for (const auto& c : *components) {
        const clsComponent& component = *c;
        ExportComponent& row = components_.emplace_back();
        row.component = &component;
        row.first = static_cast<uint32_t>(pins_.size());
        const auto& pins = component.colSubtypePins();
        bool tabled = pins != nullptr;
        if (tabled)
            for (const auto& p : *pins)
                if (!p) tabled = false;
        if (!tabled) {
            complete = false;
            previousOnBoard = nullptr;
            continue;
        }
        const auto lp = byName.find(component.strLandPatternName);
        LandPattern* pattern = lp == byName.end() ? nullptr : &patterns[lp->second];
        const colPads* pads = pattern ? pattern->landPattern->colPads().get() : nullptr;
        if (pads && pattern->padNameIds.empty()) pattern->padNameIds.assign(static_cast<size_t>(pads->Count()), -1);
        const ExportPin* previous = nullptr;
        for (const auto& p : *pins) {
            const clsSubtypePin& pin = *p;
            ExportPin& e = pins_.emplace_back();
            e.pin = &pin;
            int32_t* idSlot = nullptr;
            if (!pattern) {
                e.padState = PadState::NoLandPattern;
            } else if (pads) {
                // Pins mostly stand at the position of their number (elementByName's first try).
                const int32_t at = pin.lngNumber;
                try {
                    // Pin 3 named like the third key takes the pad at offset 2 without a search;
                    // otherwise the pad is looked up by name and no id slot is used.
                    if (at >= 1 && at <= pads->Count() && NdfText::sameText(pads->KeyAt(at), pin.strName)) {
                        e.pad = (pads->begin() + (at - 1))->get();
                        idSlot = &pattern->padNameIds[static_cast<size_t>(at - 1)];
                    } else {
                        e.pad = NdfText::elementByName(*pads, pin.strName, pin.lngNumber);
                    }
                    e.padState = e.pad ? PadState::Found : PadState::NotSet;
                } catch (const compat::Error&) {
                    e.padState = PadState::Missing;
                }
            }
            if (idSlot && *idSlot >= 0) {
                e.nameId = *idSlot;
            } else {
                // size() is read before the insertion, so new names get 0, 1, 2 and so on, while a
                // known name keeps its id.
                e.nameId = nameIds_.try_emplace(pin.strName, static_cast<int32_t>(nameIds_.size())).first->second;
                if (idSlot) *idSlot = e.nameId;
            }
            e.number = pin.lngNumber;
            e.hasSide = pin.blnTop || pin.blnBottom;
            e.side = sideLetter(pin, component);
            e.topLetter = e.side == "T";
            e.untested = NdfText::isUntestedFamily(pin.strFamily);
            if (previous)
                e.sameClass = NdfText::sameText(pin.strFamily, previous->pin->strFamily) &&
                              NdfText::sameText(pin.strSubtype, previous->pin->strSubtype) &&
                              NdfText::sameText(e.side, previous->side);
            // Within a component previous and previousOnBoard are the same pin, so sameClass
            // already proves the pair; at a component's first pin only the family and subtype
            // comparison decides.
            if (previousOnBoard)
                e.samePair = e.sameClass || (NdfText::sameText(pin.strFamily, previousOnBoard->pin->strFamily) &&
                                             NdfText::sameText(pin.strSubtype, previousOnBoard->pin->strSubtype));
            if (!e.untested) {
                pinsTop_ = pinsTop_ || e.side == "T";
                pinsBottom_ = pinsBottom_ || e.side == "B";
            }
            previous = previousOnBoard = &e;
        }
        row.count = static_cast<uint32_t>(pins_.size()) - row.first;
        row.tabled = true;
    }
    complete_ = complete;
    // With components left out the flags would tell of some pins only, so an incomplete table
    // claims no side.
    if (!complete_) pinsTop_ = pinsBottom_ = false;
}

void ExportBoardPins::forEachPairRun(
    const std::function<void(const std::string&, const std::string&, size_t)>& visit) const {
    if (!complete_) return;
    for (size_t i = 0; i < pins_.size();) {
        // samePair flags of false, true, true, false give two visits, of lengths 3 and 1.
        size_t j = i + 1;
        while (j < pins_.size() && pins_[j].samePair) ++j;
        visit(pins_[i].pin->strFamily, pins_[i].pin->strSubtype, j - i);
        i = j;
    }
}

int32_t ExportBoardPins::nameIdOf(std::string_view name) const {
    const auto it = nameIds_.find(name);
    return it == nameIds_.end() ? -1 : it->second;
}

bool ExportBoardPins::current(const clsBoard& board) const {
    // The held pointer keeps the component collection alive, so its address cannot pass to a new
    // collection while this table compares against it.
    return &board == board_ && board.colComponents() == componentsHeld_;
}

std::shared_ptr<const ExportBoardPins> keptExportPins(const clsBoard& board) {
    Kept& k = kept();
    if (!k.active) return nullptr;
    const auto it = k.boards.find(&board);
    return it != k.boards.end() && it->second->current(board) ? it->second : nullptr;
}

std::shared_ptr<const ExportBoardPins> exportPinsOf(const clsBoard& board) {
    if (auto table = keptExportPins(board)) return table;
    auto table = std::make_shared<const ExportBoardPins>(board);
    // Assigning replaces a table that current() turned down; askers that still hold the old one
    // keep it through their shared_ptr.
    if (kept().active) kept().boards[&board] = table;
    return table;
}

// outer_ is read off the flag before the body sets it, so only the scope that found no other
// standing clears the tables at its end.
ExportPinsScope::ExportPinsScope() : outer_(!kept().active) { kept().active = true; }

ExportPinsScope::~ExportPinsScope() {
    if (!outer_) return;
    kept().active = false;
    kept().boards.clear();
}

}  // namespace mdlNDFWrite
