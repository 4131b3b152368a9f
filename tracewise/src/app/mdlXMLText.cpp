/*
 * Escapes UTF-8 text for XML in a single pass, so the ampersand of a reference just written is not
 * escaped again. Markup and control characters are handled first; other characters pass through if
 * Windows-1252 holds them and become numeric references if not. The result is still UTF-8.
 */
#include "app/mdlXMLText.h"

#include <cstdint>

#include "compat/Error.h"
#include "compat/TextFile.h"

namespace mdlXMLText {
namespace {

// Length and code point of the UTF-8 character at `at`; length 0 when malformed.
size_t decodeOne(std::string_view s, size_t at, uint32_t& cp) {
    const auto b = static_cast<unsigned char>(s[at]);
    // The high bits of the lead byte give the length: 0xE2 starts three bytes, while a
    // continuation byte such as 0x82 gives 0.
    const size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || at + len > s.size()) return 0;
    cp = len == 1 ? b : len == 2 ? (b & 0x1Fu) : len == 3 ? (b & 0x0Fu) : (b & 0x07u);
    for (size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[at + k]);
        if ((c & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (c & 0x3Fu);
    }
    return len;
}

bool inCodePage(std::string_view character) {
    try {
        // The encoded bytes are dropped; only whether the call throws matters.
        compat::encodeWindows1252(character);
        return true;
    } catch (const compat::Error&) {
        return false;
    }
}

}  // namespace

std::string escapeText(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        switch (c) {
            case '&': out += "&amp;"; ++i; continue;
            case '<': out += "&lt;"; ++i; continue;
            case '>': out += "&gt;"; ++i; continue;
            case '"': out += "&quot;"; ++i; continue;
            case '\'': out += "&apos;"; ++i; continue;
            // Kept through the reader's normalisation of attribute values.
            case '\t': out += "&#9;"; ++i; continue;
            case '\n': out += "&#10;"; ++i; continue;
            case '\r': out += "&#13;"; ++i; continue;
            default: break;
        }
        if (static_cast<unsigned char>(c) < 0x20) {
            // XML cannot carry the other control characters at all.
            out += "&#65533;";
            ++i;
            continue;
        }
        uint32_t cp = 0;
        const size_t len = decodeOne(s, i, cp);
        if (len == 0) {
            out += "&#65533;";
            // Skipping just one byte keeps a valid character that follows a broken sequence.
            ++i;
        } else if (len == 1 || inCodePage(s.substr(i, len))) {
            out.append(s, i, len);
            i += len;
        } else {
            // Greek alpha, U+03B1, becomes "&#945;".
            out += "&#" + std::to_string(cp) + ";";
            i += len;
        }
    }
    return out;
}

}  // namespace mdlXMLText
