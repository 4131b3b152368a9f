#pragma once
// What the files of a board-side folder share: the side a pin and a zone lie
// on, a component's split records and the portions it stands in, the NDF name
// of a component portion, and the placeholder of a side without inspected
// content. Side A is the top side, side B the bottom side.
//
// A component's portions come from an index of the board's split records made
// once per board and split table (sideIndex()), so no writer walks the split
// table for each component.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "compat/KeyedHash.h"
#include "model/clsComponent.h"
#include "ndf/mdlNDFWriteFootprints.h"
#include "ndf/mdlNDFWriteFrame.h"
#include "ndfcheck/NdfText.h"

class clsBoard;
class clsSplitBoard;
class clsSplitLandPattern;
class clsSplitPackage;
class clsSplitPackageInfo;
class clsSplitRefName;
class clsSubtypePin;
class colSplitPackages;
class NdfOutputFile;

namespace mdlNDFWrite {

// "T" or "B" for a pin inspected from both sides (the component's strSurface),
// else "T" for a top pin, "B" for a bottom pin, "" for a pin on neither.
std::string_view sideLetter(const clsSubtypePin& pin, const clsComponent& component);
// A side letter belongs to side A when it is exactly "T", to side B otherwise.
inline bool letterOnSide(std::string_view letter, bool sideA) { return (letter == "T") == sideA; }

// How a file compares the first character of a zone's surface with "T".
enum class ZoneCase { Exact, UpperCased };
// The zone lies on side A when the first character of its surface is "T".
bool zoneOnSide(std::string_view surface, bool sideA, ZoneCase compare);

// The pin names of one portion folded to capitals; gathered when first asked
// for (most portions are matched in pin order and never are).
class PortionPinNames {
public:
    explicit PortionPinNames(const clsSplitPackageInfo& info) : info_(&info) {}
    // The portion holds a pin of the name, letter case aside.
    bool holds(const std::string& pinName) const;

private:
    const clsSplitPackageInfo* info_;
    mutable bool gathered_ = false;
    mutable std::unordered_set<std::string, compat::KeyedHash, std::equal_to<>> folded_;
};

// One split reference of a component in one portion of its split package.
struct PortionMatch {
    SplitPortion portion;
    const clsSplitLandPattern* landPattern;
    const clsSplitRefName* ref;
    const PortionPinNames* pins;
};

// The NDF name of the component portion: the reference's valid name, then
// portionSuffix.
std::string portionName(const PortionMatch& match);
// For a part of a divided package that is not the whole package: "_" and the
// portion number, and "_" and the name variant when it has one; else empty.
std::string portionSuffix(const PortionMatch& match);
// Gives each part of a divided package in the export's split table a name that
// meets no other name of its board, letter case aside: the board's component
// and zone names, the side placeholders and the other portions' names. A name
// that would meet one takes the lowest name variant that meets none; parts
// whose plain names meet nothing keep them. Runs after assignSplitValidNames.
void assignPortionNames();

// What pins.ndf needs of one subtype pin of a component, gathered once per board.
struct SidePinFacts {
    const std::string* name;  // the model pin's strName
    int32_t nameId;           // the same for pins of the same name (BoardSideIndex::pinNameCount)
    int32_t number;
    bool topLetter;  // sideLetter is exactly "T"
};

// The split records of one board: per split package, per exact reference
// designator, the portions (in portion order, then split land pattern order)
// that hold it.
class BoardSideIndex {
public:
    BoardSideIndex() = default;
    explicit BoardSideIndex(const clsBoard& board);
    // The matches point into the index's own tables: moved, not copied.
    BoardSideIndex(const BoardSideIndex&) = delete;
    BoardSideIndex& operator=(const BoardSideIndex&) = delete;
    BoardSideIndex(BoardSideIndex&&) = default;
    BoardSideIndex& operator=(BoardSideIndex&&) = default;

    // The component's split package, or null when its package name is empty or
    // has no split records.
    const clsSplitPackage* splitPackage(const clsComponent& component) const;
    // The split references named exactly `reference` in the package's portions.
    std::span<const PortionMatch> matches(const clsSplitPackage& package, const std::string& reference) const;
    // The component's own matches; none without split records.
    std::span<const PortionMatch> matches(const clsComponent& component) const;
    // portionPin of one of the component's own matches, found once.
    const clsSubtypePin& portionPinOf(const clsComponent& component, const PortionMatch& match) const;
    // Per pin position of the component, bit k set when its own match k holds
    // the pin (portionHoldsPin); empty when not worked out (over 64 matches).
    std::span<const uint64_t> portionsHoldingPins(const clsComponent& component) const;
    // The facts of the component's pins in their order, for a component with
    // matches and every pin set; empty otherwise.
    std::span<const SidePinFacts> pinFacts(const clsComponent& component) const;
    // The number of distinct pin names of the facts (ids 0 up to it).
    int32_t pinNameCount() const { return pinNameCount_; }

private:
    // What the index holds of one component, in its flat tables (so the index
    // goes in a few blocks).
    struct ComponentEntry {
        const clsSplitPackage* package = nullptr;
        std::span<const PortionMatch> matches;
        uint32_t portionFirst = 0;  // in portionPins_, one per match
        uint32_t pinsFirst = 0;     // in pins_
        uint32_t holdingFirst = 0;  // in holding_
        uint32_t pinsCount = 0;
        bool holdingKnown = false;
        bool pinsKnown = false;
    };
    const clsSplitPackage* lookUpPackage(const clsComponent& component) const;
    // The component's entry, null for a component not of the board. The files
    // walk the components in the board's order and ask several things of each:
    // the entry asked for last and the one after it are tried first.
    const ComponentEntry* entryOf(const clsComponent& component) const;

    std::shared_ptr<clsSplitBoard> splitBoard_;  // held: the matches refer into it
    const colSplitPackages* packages_ = nullptr;
    // Per split package, per exact reference name, its group in groups_: the
    // first of its matches in matches_ and their count.
    std::unordered_map<const clsSplitPackage*, std::unordered_map<std::string_view, uint32_t, compat::KeyedHash>>
        index_;
    std::vector<std::pair<uint32_t, uint32_t>> groups_;
    std::vector<PortionMatch> matches_;
    std::unordered_map<const clsSplitPackageInfo*, PortionPinNames> portionPinNames_;
    int32_t pinNameCount_ = 0;
    mutable size_t cursor_ = 0;  // in entries_
    // Each component of the board, looked up once, in the board's order.
    std::vector<std::pair<const clsComponent*, ComponentEntry>> entries_;
    std::vector<const clsSubtypePin*> portionPins_;  // per match; null where it has to be looked up
    std::vector<SidePinFacts> pins_;                 // see pinFacts
    std::vector<uint64_t> holding_;                  // see portionsHoldingPins
    std::unordered_map<const clsComponent*, size_t> positions_;  // in entries_
};

// The index of the export board (exportState().g_clsExportBoard) over the
// export's split table; made again when either has changed.
const BoardSideIndex& sideIndex();

// The component's subtype pin named as the portion's first subtype pin; its
// side decides the side of the portion. Error 5 naming both when the component
// has no such pin. (The export board's index answers for its own components.)
const clsSubtypePin& portionPin(const clsComponent& component, const PortionMatch& match);
const clsSubtypePin& findPortionPin(const clsComponent& component, const PortionMatch& match);
// The side of the portion for the component belongs to the side.
bool portionOnSide(const clsComponent& component, const PortionMatch& match, bool sideA);
// The same through an index the caller holds.
bool portionOnSide(const BoardSideIndex& index, const clsComponent& component, const PortionMatch& match, bool sideA);
// True when the portion's pins hold the pin name.
bool portionHoldsPin(const PortionMatch& match, const std::string& pinName);
// A component's pin as every side file names it: as pins.ndf does, by the identifier rules.
std::string ndfPinName(const std::string& pinName);

// The side has no inspected content (the side flags of the board examined
// last), so its board, component and pin files end with the placeholder.
bool sidePlaceholderDue(bool sideA);
// "CORVANE_FAKE_FIDUCIAL_1" on side A, "CORVANE_FAKE_FIDUCIAL_2" on side B.
std::string_view placeholderReference(bool sideA);

// Writes a side file in the NDF frame; an error goes on to the side driver.
void writeSideNdf(const std::filesystem::path& folder, const NdfFileFrame& frame,
                  const std::function<void(NdfOutputFile&)>& writeLines);

// Runs `fn`; an error it raises leaves naming the component.
template <class Fn>
void forComponent(const clsComponent& component, Fn&& fn) {
    NdfText::inRecord([&] { return "component " + component.strReferenceName; }, std::forward<Fn>(fn));
}

}  // namespace mdlNDFWrite
