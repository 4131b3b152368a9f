/*
 * Changes identifier names to fit the loaded rules and logs each change. One static State, shared
 * by all the functions, holds the rules, the results found so far and the open log.
 * openIdentifierLog must come before loadIdentifierRules, because opening clears the rules.
 * checkIdentifier then serves each name from the stored results or runs it through applyRules, and
 * closeIdentifierLog drops the rules and commits the log.
 */
#include "ndf/mdlTokenCheck.h"

#include <array>
#include <charconv>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>

#include "compat/DateTime.h"
#include "compat/Error.h"
#include "compat/KeyedHash.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "ndf/NdfAppServices.h"
#include "ndfcheck/NdfText.h"

namespace mdlTokenCheck {
namespace {

constexpr const char* kSource = "mdlTokenCheck";

// The legal characters of a validity rule folded to capitals, made once per rule.
struct LegalSet {
    std::array<bool, 128> ascii{};
    std::u32string other;
    // The test against 128 keeps the index inside the table; other characters are searched for one
    // by one.
    bool holds(char32_t c) const { return c < 128 ? ascii[c] : other.find(c) != std::u32string::npos; }
};

// legalSets[i] belongs to validities[i], and applyRules uses one index for both, so the two
// vectors must grow, shrink and be cleared together.
struct State {
    std::vector<SubstitutionRule> substitutions;
    std::vector<ValidityRule> validities;
    std::vector<LegalSet> legalSets;  // one per validity rule
    // Results of this export: type, U+001F, incoming name -> result.
    std::unordered_map<std::string, std::string, compat::KeyedHash, std::equal_to<>> results;
    std::filesystem::path rulesFile;
    std::unique_ptr<compat::AtomicFileWriter> log;
};

State& state() {
    static State s;
    return s;
}

void clearRules(State& s) {
    s.substitutions.clear();
    s.validities.clear();
    s.legalSets.clear();
    // Stored results were computed with the rules being dropped, so they go with them. The log and
    // the rules file path are left alone here.
    s.results.clear();
}

// The text carries no file or line; loadIdentifierRules catches the error and puts both in front.
[[noreturn]] void fault(const std::string& text) { throw compat::Error(compat::err::InvalidArgument, kSource, text); }

// Every run of blanks made one blank.
std::string collapseBlanks(std::string_view line) {
    std::string s;
    s.reserve(line.size());
    // A blank is dropped only when the last character kept is a blank too, so leading blanks
    // shrink to one instead of vanishing. Tabs are kept.
    for (char c : line)
        if (c != ' ' || s.empty() || s.back() != ' ') s.push_back(c);
    return s;
}

std::string asciiLower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Calls fn with each code point of UTF-8 text; a malformed byte stands for itself.
template <class Fn>
void forEachCodePoint(std::string_view s, Fn&& fn) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            fn(char32_t(b));
            ++i;
            continue;
        }
        // The top bits of the first byte give the length of the sequence; 0 marks a byte that
        // cannot start one.
        const size_t len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        bool ok = len != 0 && i + len <= s.size();
        char32_t c = len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (size_t k = 1; ok && k < len; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: for the bytes C3 A9, 0x03 shifted by six is
            // 0xC0, and 0x29 makes it 0xE9.
            c = (c << 6) | (cb & 0x3F);
        }
        fn(ok ? c : char32_t(b));
        // After a malformed sequence only one byte is passed over, so the next byte is tried as a
        // start of its own.
        i += ok ? len : 1;
    }
}

// Code points of UTF-8 text; a malformed byte stands for itself.
std::u32string codePoints(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    forEachCodePoint(s, [&](char32_t c) { out.push_back(c); });
    return out;
}

size_t codePointCount(std::string_view s) {
    size_t n = 0;
    forEachCodePoint(s, [&](char32_t) { ++n; });
    return n;
}

LegalSet legalSetOf(const ValidityRule& rule) {
    LegalSet set;
    // The rule is capitalized here and isBad capitalizes the name, so the comparison ignores case
    // on both sides.
    forEachCodePoint(compat::upperCase(rule.legalCharacters), [&](char32_t c) {
        if (c < 128)
            set.ascii[c] = true;
        else
            set.other.push_back(c);
    });
    return set;
}

// The type letter of a rule equals the lower-case type `t`, ASCII letters folded.
bool typeIs(std::string_view type, std::string_view t) {
    // Only `type` is folded, so `t` must already be in lower case; checkIdentifier sees to that
    // with asciiLower.
    if (type.size() != t.size()) return false;
    for (size_t i = 0; i < type.size(); ++i) {
        char c = type[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != t[i]) return false;
    }
    return true;
}

// The UTF-8 character at 1-based character position `pos`; "" beyond the end.
std::string characterAt(std::string_view s, size_t pos) {
    size_t i = 0, n = 0;
    // Each step takes one byte and the continuation bytes after it, so a character of several
    // bytes comes back whole. Counting starts at 1, so position 0 gives "" as well.
    while (i < s.size()) {
        size_t j = i + 1;
        while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
        if (++n == pos) return std::string(s.substr(i, j - i));
        i = j;
    }
    return {};
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    std::string out;
    size_t start = 0;
    // The search goes on behind each hit and never looks at inserted text, so a replacement that
    // contains `from` cannot loop. With "--" replaced by "-", "----" becomes "--".
    for (size_t hit; (hit = text.find(from, start)) != std::string::npos; start = hit + from.size())
        out.append(text, start, hit - start).append(to);
    // `start` moves beyond 0 with the first hit, so 0 means that nothing was found and the text
    // stays untouched.
    if (start == 0) return;
    out.append(text, start, std::string::npos);
    text = std::move(out);
}

std::vector<std::string_view> splitOnBlank(std::string_view s) {
    std::vector<std::string_view> fields;
    // Every blank separates, so "a  b" gives three fields with an empty one in the middle, and a
    // trailing blank gives an empty last field. The fields are views into `s` and must not outlive
    // its text.
    for (size_t start = 0;;) {
        const size_t blank = s.find(' ', start);
        fields.push_back(s.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start));
        if (blank == std::string_view::npos) break;
        start = blank + 1;
    }
    return fields;
}

bool isBad(const ValidityRule& rule, const LegalSet& legal, std::string_view incoming, std::string_view result) {
    // The length is taken from the incoming name, in characters rather than bytes, while the legal
    // characters are tested on the result of the substitutions.
    if (static_cast<int64_t>(codePointCount(incoming)) > rule.maxLength) return true;
    const size_t limit = rule.maxLength < 0 ? 0 : static_cast<size_t>(rule.maxLength);
    bool ascii = true;
    for (char c : result) ascii &= static_cast<unsigned char>(c) < 0x80;
    // For pure ASCII the table can be used directly, without building the capitalized and decoded
    // copies needed below.
    if (ascii) {
        // Capitals of ASCII text are its bytes with a-z folded.
        for (size_t i = 0, n = std::min(result.size(), limit); i < n; ++i) {
            auto c = static_cast<unsigned char>(result[i]);
            if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 0x20);
            if (!legal.ascii[c]) return true;
        }
        return false;
    }
    const std::u32string chars = codePoints(compat::upperCase(result));
    const size_t checked = std::min(chars.size(), limit);
    for (size_t i = 0; i < checked; ++i)
        if (!legal.holds(chars[i])) return true;
    return false;
}

// What an identifier type names, for messages.
std::string_view typeWord(std::string_view t) {
    return t == "i" ? "package" : t == "g" ? "land pattern" : t == "c" ? "component" : t == "e" ? "pin" : "identifier";
}

// Every file of the panel program, the log too, is Windows-1252 without control
// bytes, and its readers split a name's field at blanks and tabs: a name that has
// no such form, or holds a tab, is refused here, named, rather than by the first
// file it reaches.
void checkWritable(const std::string& t, std::string_view name) {
    if (const std::string why = NdfText::unwritableName(name); !why.empty())
        throw compat::Error(compat::err::InvalidArgument, "mdlTokenCheck:checkIdentifier",
                            "The " + std::string(typeWord(t)) + " name \"" + compat::visibleText(name) +
                                "\" cannot be written to the panel program: " + why + ".");
}

std::string applyRules(State& s, const std::string& t, std::string_view name) {
    std::string result(name);
    // The first whole-name rule that fits the type and the exact incoming name wins. After it,
    // every substring rule of the type runs in load order, each on the outcome of the one before.
    // With "R1" to "RES-1" as a whole name and "-" to "_" as a substring, "R1" becomes "RES_1".
    for (const auto& rule : s.substitutions)
        if (rule.kind == "s" && typeIs(rule.type, t) && rule.from == name) {
            result = rule.to;
            break;
        }
    for (const auto& rule : s.substitutions)
        if (rule.kind == "x" && typeIs(rule.type, t)) replaceAll(result, rule.from, rule.to);
    if (!s.validities.empty()) {
        ValidityRule* rule = nullptr;
        const LegalSet* legal = nullptr;
        // The first validity rule of the type is the one in force; later ones for the same type
        // have no effect.
        for (size_t i = 0; i < s.validities.size(); ++i)
            if (typeIs(s.validities[i].type, t)) {
                rule = &s.validities[i];
                legal = &s.legalSets[i];
                break;
            }
        if (!rule)
            throw compat::Error(compat::err::InvalidArgument, "mdlTokenCheck:checkIdentifier",
                                "No validity rule for the identifier type \"" + t + "\" in \"" +
                                    s.rulesFile.string() + "\"");
        if (isBad(*rule, *legal, name, result)) {
            // Tested before the increment, since a signed overflow is undefined behaviour.
            if (rule->counter == std::numeric_limits<int32_t>::max())
                throw compat::Error(compat::err::Overflow, "mdlTokenCheck:checkIdentifier",
                                    "Too many generated names for the identifier type \"" + t + "\"");
            // Replaces the substituted name entirely: with the prefix "PKG" and the counter at 1
            // the result is "PKG1", and the next bad name of the type gets "PKG2".
            result = rule->prefix + std::to_string(rule->counter++);
        }
    }
    return result;
}

}  // namespace

void openIdentifierLog(const std::filesystem::path& panelFolder) {
    State& s = state();
    clearRules(s);
    s.log.reset();
    auto log = std::make_unique<compat::AtomicFileWriter>(panelFolder / "logchk.dat");
    const NdfAppServices::ProgramVersion v = NdfAppServices::programVersion();
    log->writeLine("; Created by Plexora II v. " + std::to_string(v.major) + " . " + std::to_string(v.minor) + " . " +
                   std::to_string(v.revision) + " " + compat::englishDateTimeText(compat::DateTime::now()));
    log->writeLine(";");
    log->writeLine(";");
    log->writeLine("");
    // The log enters the state only after its heading is written, so an error above leaves no
    // half-started log open.
    s.log = std::move(log);
}

void parseSubstitutionRule(std::string_view line) {
    // Runs of blanks inside the quoted texts are collapsed too. Quotes after the fourth are
    // ignored.
    const std::string text = collapseBlanks(line);
    size_t quotes[4];
    size_t found = 0;
    for (size_t i = 0; i < text.size() && found < 4; ++i)
        if (text[i] == '"') quotes[found++] = i;
    if (found < 4) fault("the substitution rule has fewer than four double quotes");
    // The head is read by character position: .s:i:i "OLD" "NEW" gives kind "s", spare "i" and
    // type "i", then OLD as `from` and NEW as `to`. A head that is too short gives an empty type,
    // which matches no one-letter type.
    const std::string_view head = NdfText::trimBlanks(std::string_view(text).substr(0, quotes[0]));
    SubstitutionRule rule;
    rule.kind = characterAt(head, 2);
    rule.spare = characterAt(head, 4);
    rule.type = characterAt(head, 6);
    rule.from = text.substr(quotes[0] + 1, quotes[1] - quotes[0] - 1);
    rule.to = text.substr(quotes[2] + 1, quotes[3] - quotes[2] - 1);
    state().substitutions.push_back(std::move(rule));
}

void parseValidityRule(std::string_view line) {
    const std::string text = collapseBlanks(line);
    const std::vector<std::string_view> fields = splitOnBlank(text);
    // A blank among the legal characters or at the end of the line makes a further field, so such
    // a line is passed over as well.
    if (fields.size() != 4) return;
    ValidityRule rule;
    // The line .v:i 20 "ABC" PKG gives type "i", length 20, legal characters ABC and prefix PKG.
    rule.type = characterAt(fields[0], 4);
    int32_t length = 0;
    const std::string_view lengthText = fields[1];
    const char* end = lengthText.data() + lengthText.size();
    const auto [ptr, ec] = std::from_chars(lengthText.data(), end, length);
    // The whole field must be digits, so "12x" fails on `ptr`; the upper bound lets the value fit
    // the int16_t below.
    if (lengthText.empty() || ec != std::errc() || ptr != end || length < 0 ||
        length > std::numeric_limits<int16_t>::max())
        fault("the length \"" + std::string(lengthText) + "\" of the validity rule is not an integer from 0 to 32767");
    rule.maxLength = static_cast<int16_t>(length);
    const std::string_view legal = fields[2];
    if (codePoints(legal).size() < 2)
        fault("the legal characters \"" + std::string(legal) + "\" of the validity rule are not enclosed in quotes");
    // Without the enclosing characters; a doubled backslash stands for one.
    const std::u32string legalChars = codePoints(legal);
    // The first and last characters are cut off whatever they are, by their byte length. The check
    // for two characters above keeps the shortening from running below zero.
    std::string inner(legal.substr(characterAt(legal, 1).size()));
    inner.resize(inner.size() - characterAt(legal, legalChars.size()).size());
    replaceAll(inner, "\\\\", "\\");
    rule.legalCharacters = std::move(inner);
    rule.prefix = std::string(fields[3]);
    State& s = state();
    // The legal set must be made before the rule is moved, as the move takes its characters away.
    s.legalSets.push_back(legalSetOf(rule));
    s.validities.push_back(std::move(rule));
}

void loadIdentifierRules(const std::filesystem::path& path) {
    State& s = state();
    std::vector<std::string> lines;
    try {
        lines = compat::readTextLines(path);
    } catch (const compat::Error& e) {
        throw compat::Error(e.number, "mdlTokenCheck:loadIdentifierRules",
                            "The identifier rules file \"" + path.string() + "\" cannot be read: " + e.description);
    }
    // These sizes mark where this file's rules begin, so a fault removes its rules alone and keeps
    // those loaded earlier.
    const size_t substitutions = s.substitutions.size(), validities = s.validities.size();
    size_t lineNumber = 0;
    try {
        for (const std::string& line : lines) {
            ++lineNumber;
            // The prefix is matched in lower case at the very start of the line; lines with any
            // other start are ignored.
            if (line.starts_with(".s") || line.starts_with(".x"))
                parseSubstitutionRule(line);
            else if (line.starts_with(".v"))
                parseValidityRule(line);
        }
    } catch (const compat::Error& e) {
        s.substitutions.resize(substitutions);
        s.validities.resize(validities);
        s.legalSets.resize(validities);
        throw compat::Error(e.number, "mdlTokenCheck:loadIdentifierRules",
                            "\"" + path.string() + "\", line " + std::to_string(lineNumber) + ": " + e.description);
    }
    // Set only after a full success. When several files are loaded, the message about a missing
    // validity rule names the last one.
    s.rulesFile = path;
}

std::string checkIdentifier(std::string_view type, std::string_view name) {
    State& s = state();
    const std::string t = asciiLower(type);
    // Without rules nothing is stored or logged, but the name must still be writable.
    if (s.substitutions.empty() && s.validities.empty()) {
        checkWritable(t, name);
        return std::string(name);
    }
    std::string key = t;
    // The separator keeps type and name apart; without it, type "a" with name "bc" and type "ab"
    // with name "c" would share a key.
    key.push_back('\x1f');
    key.append(name);
    // A stored name already passed checkWritable, so that test is not repeated. Answering from
    // here also keeps the counter of generated names from advancing for a repeated name.
    if (auto it = s.results.find(key); it != s.results.end()) return it->second;
    checkWritable(t, name);
    std::string result = applyRules(s, t, name);
    // The line has the form parseSubstitutionRule reads, for example .s:c:c "R#1" "CMP1". It is
    // written before the result is stored, and a repeated name returns above, so it appears once.
    if (result != name && s.log)
        s.log->writeLine(".s:" + t + ":" + t + " \"" + std::string(name) + "\" \"" + result + "\"");
    s.results.emplace(std::move(key), result);
    return result;
}

void closeIdentifierLog() {
    State& s = state();
    clearRules(s);
    // The log is taken out of the state before the commit, so the state holds no log even if the
    // commit raises an error.
    std::unique_ptr<compat::AtomicFileWriter> log = std::move(s.log);
    if (log) log->commit();
}

// Both functions return the live vectors, whose contents change when rules are loaded or cleared.
const std::vector<SubstitutionRule>& substitutionRules() { return state().substitutions; }
const std::vector<ValidityRule>& validityRules() { return state().validities; }

}  // namespace mdlTokenCheck
