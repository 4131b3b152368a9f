/*
 * Decides from the first bytes of a document whether it settles its own encoding, by a byte-order
 * mark, a UTF-16 pattern or an encoding pseudo-attribute. Undecided means that the bytes end too
 * early to tell, so a caller can ask again with more or treat the input as complete.
 */
#include "saxxml/saxxmlEncoding.h"

#include "compat/Text.h"

namespace saxxml {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isPseudoNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == ':';
}

bool startsWithBytes(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// True while `s` is shorter than `full` and could still become it.
bool couldBecome(std::string_view s, std::string_view full) {
    // A full match gives false, and an empty `s` gives true, which makes empty input Undecided.
    return s.size() < full.size() && full.substr(0, s.size()) == s;
}

// Walks the pseudo-attributes of "<?xml ... ?>" and answers whether one is "encoding".
EncodingSource declarationEncoding(std::string_view s) {
    std::size_t pos = 5;  // after "<?xml"
    for (;;) {
        while (pos < s.size() && isSpace(s[pos])) ++pos;
        if (pos >= s.size()) return EncodingSource::Undecided;
        if (s[pos] == '?') return pos + 1 < s.size() ? EncodingSource::Undeclared : EncodingSource::Undecided;
        std::size_t nameStart = pos;
        while (pos < s.size() && isPseudoNameChar(s[pos])) ++pos;
        // A name that reaches the end may be cut short: "enc" could still grow into "encoding".
        if (pos >= s.size()) return EncodingSource::Undecided;
        // A malformed declaration is left to the parser to report.
        if (pos == nameStart) return EncodingSource::Undeclared;
        std::string_view name = s.substr(nameStart, pos - nameStart);
        while (pos < s.size() && isSpace(s[pos])) ++pos;
        if (pos >= s.size()) return EncodingSource::Undecided;
        if (s[pos] != '=') return EncodingSource::Undeclared;
        ++pos;
        while (pos < s.size() && isSpace(s[pos])) ++pos;
        if (pos >= s.size()) return EncodingSource::Undecided;
        char quote = s[pos];
        if (quote != '"' && quote != '\'') return EncodingSource::Undeclared;
        std::size_t end = s.find(quote, pos + 1);
        if (end == std::string_view::npos) return EncodingSource::Undecided;
        // Reached only once the closing quote is found, so Document means that the whole value
        // lies within `s`. The value itself is not examined.
        if (name == "encoding") return EncodingSource::Document;
        pos = end + 1;
    }
}

}  // namespace

EncodingSource encodingSource(std::string_view s) {
    static constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    static constexpr std::string_view kOpen = "<?xml";
    if (startsWithBytes(s, kUtf8Bom) || startsWithBytes(s, "\xFE\xFF") || startsWithBytes(s, "\xFF\xFE")) {
        return EncodingSource::Document;
    }
    // UTF-16 without a byte-order mark: "<" as 00 3C or 3C 00.
    if (startsWithBytes(s, std::string_view("\0<", 2)) || startsWithBytes(s, std::string_view("<\0", 2))) {
        return EncodingSource::Document;
    }
    // The NUL is given with its length, since a plain literal would end at it and compare as an
    // empty string.
    if (couldBecome(s, kUtf8Bom) || s == "\xFE" || s == "\xFF" || s == std::string_view("\0", 1)) {
        return EncodingSource::Undecided;
    }
    // The space in the pattern makes a bare "<?xml" Undecided too, so on the next line a match has
    // at least six bytes and s[5] exists.
    if (couldBecome(s, "<?xml ")) return EncodingSource::Undecided;
    if (!startsWithBytes(s, kOpen) || !isSpace(s[kOpen.size()])) return EncodingSource::Undeclared;
    return declarationEncoding(s);
}

bool isWindows1252Name(std::string_view name) {
    return compat::equalsIgnoreCase(name, "windows-1252") || compat::equalsIgnoreCase(name, "cp1252");
}

}  // namespace saxxml
