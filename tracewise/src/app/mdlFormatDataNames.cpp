/*
 * Builds the lists of characters a typed name may not hold, checks names against such lists, and
 * takes stored subtype texts apart. Both cleaning functions search the name as it was typed and
 * erase from a separate copy, so one finding cannot hide another. List texts are joined and split
 * at a delimiter, and an empty item in them stands for no character. Validation refuses "|" and
 * "CLONE" in new subtype names, which the splitting function reads as marks.
 */
#include "app/mdlFormatDataNames.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/StringTokenizer.h"
#include "app/mdlRegional.h"
#include "compat/Error.h"
#include "compat/Text.h"

namespace mdlFormatData {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "é" is the two bytes C3 A9
// and counts as 1. Length limits are therefore in characters, not bytes.
size_t characterCount(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// An empty item is found in every text, so callers whose items can be empty must skip those first.
bool contains(std::string_view s, std::string_view item) { return s.find(item) != std::string_view::npos; }

void eraseAll(std::string& s, std::string_view item) {
    // An empty item would match at `from` without moving it on, and the loop below would never
    // end.
    if (item.empty()) return;
    std::string out;
    out.reserve(s.size());
    size_t from = 0;
    // One pass from left to right: text that only comes together through an erasure is not looked
    // at again, so erasing "ab" from "aabb" leaves "ab".
    for (size_t at; (at = s.find(item, from)) != std::string::npos; from = at + item.size()) out.append(s, from, at - from);
    out.append(s, from);
    s = std::move(out);
}

std::string joinList(std::initializer_list<std::string_view> items) {
    std::string out;
    for (std::string_view item : items) {
        // The test looks at the text so far, so an empty first item gets no delimiter after it,
        // while a later empty item leaves two in a row or one at the end.
        if (!out.empty()) out.append(kListDelimiter);
        out.append(item);
    }
    return out;
}

std::string displayForm(std::string_view item) {
    if (item == " ") return "space";
    if (item == "\t") return "tab";
    return compat::visibleText(item);
}

}  // namespace

std::string invalidNameList(bool withRegionalDecimal) {
    std::string list = joinList({"@", "#", ".", ",", ":", "'", "`", "|", ";", "<", ">", "/", "\\", " "});
    // With no decimal symbol detected this adds an empty item, which describeInvalidCharacters
    // passes over.
    if (withRegionalDecimal) list.append(kListDelimiter).append(mdlRegional::g_strRegionalDecimal);
    list.append(kListDelimiter).append("\"").append(kListDelimiter).append("\t");
    return list;
}

std::string keyFilterList() {
    return joinList({"/", " ", "\\", ":", "?", "*", "\"", "<", ">", "|", mdlRegional::g_strRegionalDecimal});
}

bool removeInvalidCharacters(std::string_view name, std::string& cleaned, bool stripDash, int32_t maxLength) {
    cleaned = std::string(name);
    // The length is tested before anything is erased: 30 characters against a limit of 26 come
    // back whole even when some are invalid, while exactly 26 go on to the cleaning.
    if (static_cast<int64_t>(characterCount(name)) > maxLength) return false;

    // The decimal symbol may repeat a fixed member such as ","; its second turn finds nothing left
    // to erase and changes nothing.
    std::vector<std::string> members = {mdlRegional::g_strRegionalDecimal,
                                        "@", "#", ",", ".", ":", "'", "`", "\"", "|", ";", "<", ">", "/", "\\",
                                        "\t", " "};
    if (stripDash) members.emplace_back("-");
    for (int c = 0; c < 0x80; ++c)
        if (isControlCharacter(static_cast<char>(c))) members.emplace_back(1, static_cast<char>(c));

    bool ok = true;
    for (const std::string& member : members) {
        // An empty member (no decimal symbol detected yet) is no character of the name.
        if (member.empty() || !contains(name, member)) continue;
        // "AB#1.2" loses "#" and "." in separate turns and ends as "AB12", with False returned.
        eraseAll(cleaned, member);
        ok = false;
    }
    return ok;
}

bool describeInvalidCharacters(std::string_view name, std::string_view list, std::string& message,
                               int16_t maxLength, std::string& cleaned, std::string_view delimiter) {
    const size_t n = characterCount(name);
    // Stays empty unless an item is found, so a valid or merely too long name leaves no text here.
    cleaned.clear();
    std::string shown;
    bool found = false;
    std::vector<std::string> foundItems;
    StringTokenizer items;
    items.initialize(list, delimiter);
    while (items.hasMoreTokens()) {
        const std::string item = items.getNextToken();
        // An empty item (two delimiters in a row) names no character.
        if (item.empty() || !contains(name, item)) continue;
        foundItems.push_back(item);
        // Rebuilt from the full name with all items found so far, so after the last finding it
        // lacks each of them.
        cleaned = std::string(name);
        for (const std::string& f : foundItems) eraseAll(cleaned, f);
        shown.append(displayForm(item)).append(" ");
        found = true;
    }
    // No name holds a control byte, whatever the list: each found is named by its code.
    for (int b = 0; b < 0x80; ++b) {
        // Built with an explicit length, so that the byte 0x00 is a real one-character item and
        // not an empty text.
        const std::string item(1, static_cast<char>(b));
        // A control byte that the list already named, such as the tab, is not shown twice.
        if (!isControlCharacter(item[0]) || !contains(name, item) ||
            std::find(foundItems.begin(), foundItems.end(), item) != foundItems.end())
            continue;
        foundItems.push_back(item);
        cleaned = std::string(name);
        for (const std::string& f : foundItems) eraseAll(cleaned, f);
        shown.append(displayForm(item)).append(" ");
        found = true;
    }
    // Without the first test a limit of 0 would make every non-empty name too long.
    const bool tooLong = maxLength > 0 && n > static_cast<size_t>(maxLength);

    const std::string head = compat::visibleText(name) + std::string(kCrLf) + std::string(kCrLf);
    const std::string maximum = "The maximum number of characters is " + std::to_string(maxLength) + ".";
    if (!found && !tooLong) {
        message.clear();
        return true;
    }
    if (found && !tooLong) {
        message = head + "Contains the following invalid characters:" + std::string(kCrLf) + shown;
    } else if (!found) {
        message = head + "Has " + std::to_string(n) + " characters." + std::string(kCrLf) + maximum;
    } else {
        message = head + "Contains the following invalid characters: " + shown + std::string(kCrLf) +
                  std::string(kCrLf) + "It also has " + std::to_string(n) + " characters." + std::string(kCrLf) +
                  maximum;
    }
    return false;
}

bool validateSubtypeName(std::string_view name, std::string& message) {
    static constexpr std::array<std::string_view, 10> kReservedWords = {
        "NO TEST", "NO LOAD", "New Subtype", "Zoom To Component(s)", "Zoom Out", "Restore to previous subtype",
        "Restore", "separator", "All", "Subtype"};

    // Tabs become blanks first, so "no", a tab and "load" still match a reserved word; any other
    // name with a tab is refused later for its blank.
    std::string t(name);
    for (char& c : t)
        if (c == '\t') c = ' ';
    const std::string upper = compat::upperCase(t);

    // The first rule that fails supplies the message, so "Zoom Out" is called a reserved word and
    // not a name with a blank in it.
    message.clear();
    if (name.empty()) {
        message = "A subtype name must be entered.";
    } else if (std::any_of(kReservedWords.begin(), kReservedWords.end(),
                           [&](std::string_view w) { return upper == compat::upperCase(w); })) {
        message = "'" + t + "' is a reserved word and cannot be used as a subtype name.";
    } else if (contains(upper, "CLONE")) {
        message = "'CLONE' is a reserved letter combination and cannot be used within a subtype name.";
    } else if (t.find_first_of(" \"\t'<>#|") != std::string::npos) {
        // "|" separates the parts of the subtype tree's keys and of stored untested texts.
        message = compat::visibleText(t) + " contains one or more invalid characters." + std::string(kCrLf) +
                  "Spaces, tabs, single quotes, double quotes, less-than, greater-than, hashes, and vertical bars "
                  "are invalid characters.";
    } else if (const auto control = std::find_if(t.begin(), t.end(), isControlCharacter); control != t.end()) {
        // A tab cannot arrive here, as it was turned into a blank and refused above.
        message = "The subtype name holds the control character " +
                  compat::characterCode(static_cast<unsigned char>(*control)) +
                  ". Control characters are invalid characters.";
    }
    return message.empty();
}

void splitSubtypeName(std::string_view family, std::string_view subtype, std::string& baseFamily,
                      std::string& baseSubtype) {
    if (!compat::equalsIgnoreCase(family, "No Test") && !compat::equalsIgnoreCase(family, "No Load")) {
        // The family is taken as given and the subtype is what follows the first "CLONE":
        // "XCLONEA1" gives "A1". This search minds case, unlike the family test.
        const size_t clone = subtype.find("CLONE");
        baseFamily = std::string(family);
        baseSubtype = std::string(clone == std::string_view::npos ? subtype : subtype.substr(clone + 5));
        return;
    }

    size_t start = 0;
    // The markers are tried in this order and the first one present wins, wherever it stands. With
    // none, the family is read from the beginning of the text.
    for (std::string_view marker : {"NO TEST", "NO LOAD", "CLONE"}) {
        const size_t at = subtype.find(marker);
        if (at != std::string_view::npos) {
            start = at + marker.size();
            break;
        }
    }
    const size_t firstBar = subtype.find('|');
    const size_t secondBar = firstBar == std::string_view::npos ? firstBar : subtype.find('|', firstBar + 1);
    // A bar before `start` has to be refused, because the unsigned length firstBar - start below
    // would wrap round to a huge number.
    if (firstBar == std::string_view::npos || firstBar < start || secondBar == std::string_view::npos) {
        throw compat::Error(compat::err::InvalidArgument, "mdlFormatData:splitSubtypeName",
                            "The subtype text \"" + std::string(subtype) + "\" of the family \"" +
                                std::string(family) + "\" does not hold its family and subtype between \"|\" marks.");
    }
    // "NO TESTQFP|A1|" has start 7 and bars at 10 and 13, which gives the family "QFP" and the
    // subtype "A1". Text after the second bar is ignored.
    baseFamily = std::string(subtype.substr(start, firstBar - start));
    baseSubtype = std::string(subtype.substr(firstBar + 1, secondBar - firstBar - 1));
}

}  // namespace mdlFormatData
