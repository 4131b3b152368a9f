#pragma once
// The pins of an export read once from the model into a flat table: per board,
// its components in order and their subtype pins in order, each with its pad,
// its side letter and what the passes compare of it. The subtype refresh, the
// split, the board's side flags and the side files read this table instead of
// walking the model's collections each.
//
// exportPinsOf() keeps the tables while an ExportPinsScope stands (one export)
// and drops them with it, a few blocks each; asked outside a scope it makes a
// table for the asker alone, so no table outlives a change of the model. The
// passes that also run alone (the split, the side files) read a kept table
// only (keptExportPins) and otherwise walk the model.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compat/KeyedHash.h"

class clsBoard;
class clsComponent;
class clsPad;
class clsSubtypePin;

namespace mdlNDFWrite {

// How the pin's pad was found in its component's land pattern (the board's
// first land pattern of the component's land-pattern name).
enum class PadState : uint8_t {
    Found,
    NotSet,         // the land pattern holds the name without an object
    Missing,        // no pad of the pin's name (or no pad collection)
    NoLandPattern,  // the board has no land pattern of the component's
};

struct ExportPin {
    const clsSubtypePin* pin = nullptr;
    const clsPad* pad = nullptr;  // set when Found
    std::string_view side;        // sideLetter of the pin
    int32_t number = 0;           // the pin's lngNumber
    int32_t nameId = 0;           // the same for pins of the same name on the board (0 up)
    PadState padState = PadState::Missing;
    bool hasSide = false;    // blnTop or blnBottom
    bool topLetter = false;  // side is exactly "T"
    bool untested = false;   // a "No Test" or "No Load" family
    // Family, subtype and side the same texts as those of the pin before it in
    // its component (false for the first).
    bool sameClass = false;
    // Family and subtype the same texts as those of the pin before it on the
    // board (false for the board's first).
    bool samePair = false;
};

struct ExportComponent {
    const clsComponent* component = nullptr;
    uint32_t first = 0, count = 0;  // in the board's pins
    // The pin collection is there and every pin is set; otherwise the component
    // holds no pins here and the passes walk the model (and meet its error).
    bool tabled = false;
};

class ExportBoardPins {
public:
    explicit ExportBoardPins(const clsBoard& board);

    // Every component of the board in order; empty when not `complete()`.
    const std::vector<ExportComponent>& components() const { return components_; }
    std::span<const ExportPin> pins(const ExportComponent& c) const {
        return {pins_.data() + c.first, c.count};
    }
    size_t pinCount() const { return pins_.size(); }
    // The component at `position` (0 up) when it is `component`, else null.
    const ExportComponent* at(size_t position, const clsComponent& component) const {
        return position < components_.size() && components_[position].component == &component
                   ? &components_[position]
                   : nullptr;
    }
    // The components collection is there, every component set and tabled.
    bool complete() const { return complete_; }
    // Some pin not of an untested family lies on side A (B), by its side letter.
    bool pinsOnTop() const { return pinsTop_; }
    bool pinsOnBottom() const { return pinsBottom_; }
    // The board's pins' (family, subtype) pairs in order, each run of pins with
    // the same texts once with its length; only for a complete table.
    void forEachPairRun(const std::function<void(const std::string&, const std::string&, size_t)>& visit) const;
    // The number of distinct pin names (ids 0 up to it), and the id of a name, -1
    // for a name no pin of the table has.
    int32_t pinNameCount() const { return static_cast<int32_t>(nameIds_.size()); }
    int32_t nameIdOf(std::string_view name) const;
    // The table was made from the board as it stands (same component collection).
    bool current(const clsBoard& board) const;

private:
    const clsBoard* board_;
    std::shared_ptr<const void> componentsHeld_;
    std::vector<ExportComponent> components_;
    std::vector<ExportPin> pins_;
    std::unordered_map<std::string_view, int32_t, compat::KeyedHash> nameIds_;  // the pins' own names
    bool complete_ = false;
    bool pinsTop_ = false, pinsBottom_ = false;
};

// The table of the board: kept for the export while a scope stands, else made anew.
std::shared_ptr<const ExportBoardPins> exportPinsOf(const clsBoard& board);
// The table of the board when a scope stands and it has been made, else null.
std::shared_ptr<const ExportBoardPins> keptExportPins(const clsBoard& board);

// The tables are kept from here to the end of the scope (one export; the pins
// do not change while it runs). Scopes do not nest: an inner one changes nothing.
class ExportPinsScope {
public:
    ExportPinsScope();
    ~ExportPinsScope();
    ExportPinsScope(const ExportPinsScope&) = delete;
    ExportPinsScope& operator=(const ExportPinsScope&) = delete;

private:
    bool outer_;
};

}  // namespace mdlNDFWrite
