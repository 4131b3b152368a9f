/*
 * Builds and reads the text keys that tie stored pins to tree nodes. Stored untested texts go
 * through readUntested into fields, from which the component and pin keys are made; parseKey takes
 * a finished key apart again and componentKey puts it back together. The functions keep no state:
 * the board-side rule gets its flags from the caller, so keys made under different flags may not
 * match.
 */
#include "steps/subtypecomponents/mdlSubtypeKeys.h"

#include <cctype>
#include <vector>

#include "compat/Text.h"

namespace mdlSubtypeKeys {

namespace {

// Strips blanks only; tabs and other white space stay part of the text.
std::string trimmed(std::string_view s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// Empty fields are kept, so the count is the number of bars plus one: "A||B" gives three fields
// and an empty text gives one.
std::vector<std::string> fields(std::string_view s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t bar = s.find('|', start);
        out.emplace_back(s.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) return out;
        start = bar + 1;
    }
}

// Length of a leading clone mark, 0 when there is none.
size_t cloneMarkLength(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    // In "3CLONENO TEST" the digit loop stops at 1 and the length is 6. Digits without the word
    // give 0, so a family that merely starts with a number keeps it.
    if (s.size() - i >= 5 && compat::equalsIgnoreCase(s.substr(i, 5), "CLONE")) return i + 5;
    return 0;
}

}  // namespace

std::string key(std::initializer_list<std::string_view> parts) {
    std::string k;
    bool first = true;
    for (std::string_view p : parts) {
        if (!first) k += '|';
        k += p;
        first = false;
    }
    return compat::upperCase(k);
}

std::string sideLetter(std::string_view surface) {
    return !surface.empty() && (surface[0] == 'B' || surface[0] == 'b') ? "B" : "A";
}

bool hasSideSuffix(std::string_view s) {
    const size_t lt = s.find('<');
    return lt != std::string_view::npos && lt >= 1;
}

std::string applyBoardSide(std::string_view s, const BoardSide& side, std::string_view surface) {
    return applyBoardSide(s, s, side, surface);
}

std::string applyBoardSide(std::string_view s, std::string_view emptinessText, const BoardSide& side,
                           std::string_view surface) {
    std::string out(s);
    const auto cut = [&] {
        if (hasSideSuffix(out)) out.erase(out.find('<'));
    };
    // With the box ticked and the board not completed by side, "12<A>" on a bottom surface is cut
    // to "12" and becomes "12<B>"; cutting first prevents a second suffix. On a board completed by
    // side a non-empty text keeps what it has.
    if (side.checked && (emptinessText.empty() || !side.completedBySide)) {
        cut();
        out += "<" + sideLetter(surface) + ">";
    } else if (!side.checked && (emptinessText.empty() || side.completedBySide)) {
        // During the visit's first build the stored suffix stays even with the box unticked; only
        // later builds remove it.
        if (side.firstFocusDone) cut();
    }
    return out;
}

bool hasCloneMark(std::string_view key) { return cloneMarkLength(key) > 0; }

std::string componentImage(bool singlePin, std::string_view key) {
    if (singlePin) return "CompSinglePin";
    return hasCloneMark(key) ? "PartComp" : "WholeComp";
}

bool isUntestedMark(std::string_view text) {
    const std::string u = compat::upperCase(text);
    return u == kNoTest || u == kNoLoad;
}

bool hasUntestedMark(std::string_view text) {
    text.remove_prefix(cloneMarkLength(text));
    if (text.size() < 7) return false;
    return compat::equalsIgnoreCase(text.substr(0, 7), kNoTest) || compat::equalsIgnoreCase(text.substr(0, 7), kNoLoad);
}

// For example, "3CLONENO TESTBGA|4|U1|7" gives clone mark "3CLONE", mark "NO TEST", family "BGA",
// subtype "4", designator "U1" and pin "7". On failure the clone mark and the mark are already set
// while the four fields are empty.
bool readUntested(std::string_view text, std::string_view pinFamily, UntestedText& out, std::string& why) {
    out = UntestedText();
    std::string_view rest = text;
    const size_t clone = cloneMarkLength(rest);
    out.cloneMark = std::string(rest.substr(0, clone));
    rest.remove_prefix(clone);
    for (const char* mark : {kNoTest, kNoLoad}) {
        if (rest.size() >= 7 && compat::equalsIgnoreCase(rest.substr(0, 7), mark)) {
            out.mark = mark;
            rest.remove_prefix(7);
            break;
        }
    }
    // The family's text is taken over without a check that it is one of the two marks;
    // isUntestedMark can tell the caller beforehand.
    if (out.mark.empty()) out.mark = compat::upperCase(trimmed(pinFamily));
    const std::vector<std::string> f = fields(rest);
    if (f.size() != 4) {
        why = f.size() < 4 ? "fewer than four fields" : "more than four fields";
        return false;
    }
    out.family = f[0];
    out.subtype = f[1];
    out.designator = f[2];
    out.pin = f[3];
    return true;
}

std::string untestedText(const UntestedText& t) {
    return t.cloneMark + t.mark + t.family + "|" + t.subtype + "|" + t.designator + "|" + t.pin;
}

std::string untestedComponentKey(const UntestedText& t, const BoardSide& side, std::string_view surface,
                                 std::string_view storedText) {
    const std::string head = trimmed(t.cloneMark + t.mark + t.family);
    // The emptiness test sees the whole stored text, so an empty origin subtype does not by itself
    // trigger the rule.
    const std::string sub = trimmed(applyBoardSide(t.subtype, storedText, side, surface));
    return key({head, sub, trimmed(t.designator)});
}

// Trims only the two ends and applies no board-side rule, so blanks beside inner bars and the
// stored subtype suffix remain, unlike in untestedComponentKey.
std::string untestedPinKey(const UntestedText& t) { return compat::upperCase(trimmed(untestedText(t))); }

bool parseKey(std::string_view key, NodeKey& out) {
    out = NodeKey();
    const size_t clone = cloneMarkLength(key);
    out.clone = std::string(key.substr(0, clone));
    key.remove_prefix(clone);
    for (const char* mark : {kNoTest, kNoLoad}) {
        // Compared in exact case, since finished keys are upper-cased; hasUntestedMark is the one
        // for texts in any case.
        if (key.substr(0, 7) == mark) {
            out.mark = mark;
            key.remove_prefix(7);
            break;
        }
    }
    std::vector<std::string> f = fields(key);
    if (f.size() != 3 && f.size() != 4) return false;
    out.family = std::move(f[0]);
    out.subtype = std::move(f[1]);
    out.name = std::move(f[2]);
    out.isPin = f.size() == 4;
    if (out.isPin) out.pin = std::move(f[3]);
    return true;
}

std::string componentKey(const NodeKey& k) { return k.clone + k.mark + k.family + "|" + k.subtype + "|" + k.name; }

std::string pinKey(std::string_view componentKey, std::string_view label) {
    return std::string(componentKey) + "|" + compat::upperCase(label);
}

// Leaving out both marks turns "2CLONENO TESTBGA|4|U1" into "BGA|4".
std::string previousSubtypeKey(const NodeKey& k) { return k.family + "|" + k.subtype; }

}  // namespace mdlSubtypeKeys
