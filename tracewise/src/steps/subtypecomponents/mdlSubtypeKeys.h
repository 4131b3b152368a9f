#pragma once
// The keys of the subtype tree's nodes: parts joined with "|" and upper-cased,
// the board-side rule of subtype texts, the component image a key implies,
// and the reading of an untested pin's stored subtype text
// ([clone mark] mark origin-family | origin-subtype | designator | pin).

#include <initializer_list>
#include <string>
#include <string_view>

namespace mdlSubtypeKeys {

inline constexpr const char* kNoTest = "NO TEST";
inline constexpr const char* kNoLoad = "NO LOAD";

// The parts joined with "|", the whole upper-cased.
std::string key(std::initializer_list<std::string_view> parts);

// "B" when the surface begins with B in either case, else "A".
std::string sideLetter(std::string_view surface);

// What the board-side rule reads besides the text.
struct BoardSide {
    bool checked = false;           // "Subtype By Board Side" ticked
    bool completedBySide = false;   // the board was completed by side when the step took the focus
    bool firstFocusDone = false;    // the visit's first build is over
};

// True when s holds "<" at its second character or later.
bool hasSideSuffix(std::string_view s);
// The text shown and keyed for subtype s of a component on `surface`; the
// emptiness test may look at another text (the whole untested text).
std::string applyBoardSide(std::string_view s, const BoardSide& side, std::string_view surface);
std::string applyBoardSide(std::string_view s, std::string_view emptinessText, const BoardSide& side,
                           std::string_view surface);

// True when the key starts with a clone mark: digits (maybe none) then "CLONE".
bool hasCloneMark(std::string_view key);
// "CompSinglePin", else "PartComp" for a key with a leading clone mark, else "WholeComp".
std::string componentImage(bool singlePin, std::string_view key);

// True when the text, upper-cased, is "NO TEST" or "NO LOAD".
bool isUntestedMark(std::string_view text);
// True when the text begins, after an optional clone mark, with "NO TEST" or "NO LOAD" in any case.
bool hasUntestedMark(std::string_view text);

// An untested pin's stored subtype text, read into its fields.
struct UntestedText {
    std::string cloneMark;  // "3CLONE" or empty
    std::string mark;       // "NO TEST" or "NO LOAD"
    std::string family;     // origin family
    std::string subtype;    // origin subtype
    std::string designator;
    std::string pin;
};
// Reads `text`; a text without its mark (as the package update writes "No
// Test" pins) takes the mark of pinFamily. False, with `why` set, when the
// text does not have four "|" fields.
bool readUntested(std::string_view text, std::string_view pinFamily, UntestedText& out, std::string& why);
// The stored text as it reads with its mark, untrimmed fields kept.
std::string untestedText(const UntestedText& t);
// Key of the untested component node: the text without its pin field, fields
// trimmed, the board-side rule on the origin subtype, upper-cased.
std::string untestedComponentKey(const UntestedText& t, const BoardSide& side, std::string_view surface,
                                 std::string_view storedText);
// Key of the untested pin node: the whole text with its mark, trimmed, upper-cased.
std::string untestedPinKey(const UntestedText& t);

// A component, zone or pin-leaf key of the trees read into its fields:
// [clone mark][untested mark]family|subtype|name[|pin]. Marks stand only in
// front of the family; every field is plain text (a designator "CLONE1" is a name).
struct NodeKey {
    std::string clone;  // "3CLONE" or empty
    std::string mark;   // "NO TEST", "NO LOAD" or empty
    std::string family;
    std::string subtype;
    std::string name;
    std::string pin;    // pin leaves only
    bool isPin = false;
};
// False when the key has neither three fields (a component) nor four (a pin leaf).
bool parseKey(std::string_view key, NodeKey& out);
// The component key the fields make (the pin field left out).
std::string componentKey(const NodeKey& k);
// The key of a pin leaf labelled `label` under the component key.
std::string pinKey(std::string_view componentKey, std::string_view label);
// The key of the subtype the component stood in: origin family | origin subtype.
std::string previousSubtypeKey(const NodeKey& k);

}  // namespace mdlSubtypeKeys
