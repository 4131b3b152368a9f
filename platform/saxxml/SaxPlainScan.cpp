/*
 * Reads an XML document in one forward pass over a byte view and calls the content handler as it
 * goes. run() takes the prolog and the root tag, then picks text(), endTag() or startTag() by the
 * byte at p_ until open_ is empty. text() only records its run, and the next tag hands it over
 * through flushText() once that tag has itself been read to its end. at() sets event_ before the
 * callbacks, and line() and column() work out the place from it on demand. A false from any step
 * ends run() at once.
 */
#include "saxxml/SaxPlainScan.h"

#include <cstring>

#include "compat/Text.h"
#include "compat/TextFile.h"
#include "saxxml/SameBytes.h"

namespace saxxml {

namespace {

const std::string kNoUri;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isNameStart(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; }

bool isNameChar(unsigned char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Bytes taken as they stand: ASCII but the markup, the reference, CR and the
// controls; and the bytes of the names this reader takes.
struct ByteClasses {
    bool text[256]{};
    bool value[256]{};
    bool nameChar[256]{};
    ByteClasses() {
        for (int c = 0; c < 256; ++c) nameChar[c] = isNameChar(static_cast<unsigned char>(c));
        for (int c = 0x20; c < 0x80; ++c) text[c] = value[c] = true;
        // Tab and newline stand for themselves in text, but in an attribute value each becomes a
        // space, so `value` leaves them to attributeValue().
        text['\t'] = text['\n'] = true;
        // ']' is left out so that text() gets to look for "]]>", which XML forbids in character
        // data.
        text['<'] = text['&'] = text[']'] = false;
        // Both quotes are out because one table serves values in either quote; attributeValue()
        // takes the one that does not close the value.
        value['<'] = value['&'] = value['"'] = value['\''] = false;
    }
};
const ByteClasses kClasses;

// Checks the number of a character reference: zero, most controls, the surrogates 0xD800 to
// 0xDFFF, 0xFFFE and 0xFFFF are refused.
bool isXmlChar(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The first position from `p` on whose byte the table does not take, or `n`.
// Locals only: a byte read through the document's pointer could alias the
// reader's own fields and keep them out of registers.
std::size_t skipWhile(const char* s, std::size_t p, std::size_t n, const bool (&table)[256]) {
    while (p < n && table[static_cast<unsigned char>(s[p])]) ++p;
    return p;
}

std::size_t skipSpaces(const char* s, std::size_t p, std::size_t n) {
    while (p < n && isSpace(s[p])) ++p;
    return p;
}

}  // namespace

// Keeps a view of the bytes, not a copy, and open_, names_ and the shapes are views into them too,
// so the buffer must outlive the scanner.
SaxPlainScan::SaxPlainScan(ContentHandler& content, std::string_view bytes, bool windows1252)
    : content_(content), s_(bytes), windows1252_(windows1252) {}

// `end` is the offset just past "?>" on success and stays 0 otherwise. An empty result covers both
// no declaration (end 0) and a declaration without an encoding (end past it).
std::string SaxPlainScan::declaredEncoding(std::string_view s, std::size_t& end) {
    end = 0;
    if (s.substr(0, 5) != "<?xml" || s.size() < 6 || !isSpace(s[5])) return {};
    std::size_t p = 5;
    const auto spaces = [&] {
        const std::size_t from = p;
        while (p < s.size() && isSpace(s[p])) ++p;
        return p > from;
    };
    // name S? = S? quoted value; false if it is not there as asked.
    const auto pseudo = [&](std::string_view name, std::string_view& value) {
        if (s.substr(p, name.size()) != name) return false;
        p += name.size();
        spaces();
        if (p >= s.size() || s[p] != '=') return false;
        ++p;
        spaces();
        if (p >= s.size() || (s[p] != '"' && s[p] != '\'')) return false;
        const std::size_t close = s.find(s[p], p + 1);
        if (close == std::string_view::npos) return false;
        value = s.substr(p + 1, close - p - 1);
        p = close + 1;
        return true;
    };
    std::string_view version, encoding, standalone;
    if (!spaces() || !pseudo("version", version) || version != "1.0") return "?";
    // Remembers whether a space followed the last value, since the next pseudo-attribute needs
    // one: in version="1.0"encoding="x" it is false, both branches are skipped and the test for
    // "?>" fails.
    bool space = spaces();
    if (space && s.substr(p, 8) == "encoding") {
        if (!pseudo("encoding", encoding) || encoding.empty()) return "?";
        for (std::size_t i = 0; i < encoding.size(); ++i) {
            const auto c = static_cast<unsigned char>(encoding[i]);
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-'))) return "?";
        }
        space = spaces();
    }
    if (space && s.substr(p, 10) == "standalone") {
        if (!pseudo("standalone", standalone) || (standalone != "yes" && standalone != "no")) return "?";
        spaces();
    }
    if (s.substr(p, 2) != "?>") return "?";
    end = p + 2;
    return encoding.empty() ? std::string() : std::string(encoding);
}

// Counts line ends from where the last call stopped, so asking at each event costs one pass in
// total. An event before the cached position starts the count again from the top.
int64_t SaxPlainScan::line() const {
    if (event_ < lineScanned_) lineScanned_ = 0, lineStart_ = 0, line_ = 1;
    for (std::size_t i = lineScanned_; i < event_; ++i) {
        const char c = s_[i];
        if (c == '\n') {
            ++line_;
            lineStart_ = i + 1;
        } else if (c == '\r') {
            ++line_;
            if (i + 1 < event_ && s_[i + 1] == '\n') ++i;
            lineStart_ = i + 1;
        }
    }
    lineScanned_ = event_;
    return line_;
}

int64_t SaxPlainScan::column() const {
    line();
    return static_cast<int64_t>(event_ - lineStart_) + 1;
}

bool SaxPlainScan::run() {
    if (!prolog()) return false;
    bool empty = false;
    if (!startTag(empty)) return false;
    const std::size_t n = s_.size();
    while (!open_.empty()) {
        if (p_ >= n) return false;
        if (s_[p_] != '<') {
            if (!text()) return false;
            continue;
        }
        if (p_ + 1 >= n) return false;
        const char next = s_[p_ + 1];
        if (next == '/') {
            if (!endTag()) return false;
        } else if (next == '!' || next == '?') {
            return false;
        } else if (!startTag(empty)) {
            return false;
        }
    }
    while (p_ < n && isSpace(s_[p_])) ++p_;
    // Only white space may follow the root element; anything else there makes the result false
    // although all element events are out.
    return p_ == n;
}

bool SaxPlainScan::prolog() {
    std::size_t end = 0;
    const std::string encoding = declaredEncoding(s_, end);
    if (encoding == "?") return false;
    p_ = end;
    while (p_ < s_.size() && isSpace(s_[p_])) ++p_;
    return p_ + 1 < s_.size() && s_[p_] == '<' && s_[p_ + 1] != '?' && s_[p_ + 1] != '!';
}

bool SaxPlainScan::name(std::string_view& out) {
    const std::size_t start = p_;
    if (p_ >= s_.size() || !isNameStart(static_cast<unsigned char>(s_[p_]))) return false;
    const std::size_t n = s_.size();
    p_ = skipWhile(s_.data(), p_ + 1, n, kClasses.nameChar);
    out = s_.substr(start, p_ - start);
    return true;
}

SaxPlainScan::Shape& SaxPlainScan::shapeOf(std::string_view element) {
    if (lastShape_ < shapes_.size() && shapes_[lastShape_].element == element) return shapes_[lastShape_];
    const auto [it, added] = shapeIndex_.try_emplace(element, shapes_.size());
    // The index just stored is the slot this push_back fills. Growth can move the entries, so a
    // returned reference holds only until the next new element name.
    if (added) shapes_.push_back({element, {}});
    return shapes_[lastShape_ = it->second];
}

// Whether the tag being read already has the attribute: a look through the few
// names of a usual tag, a set once a tag has many, so that a tag of n
// attributes costs n and not n squared.
bool SaxPlainScan::seenBefore(std::string_view attribute) {
    constexpr std::size_t kFew = 16;
    if (names_.size() <= kFew) {
        for (const std::string_view seen : names_)
            if (seen.size() == attribute.size() && seen.back() == attribute.back() && seen == attribute) return true;
        return false;
    }
    if (seenCount_ == 0) seen_.clear();
    // Catches up with names_: with 17 names read, the first call to get here inserts 17, and later
    // calls insert just those added since.
    for (; seenCount_ < names_.size(); ++seenCount_) seen_.insert(names_[seenCount_]);
    return seen_.count(attribute) != 0;
}

// The name at p_ when it is the one the shape has at `index`: the same bytes,
// followed by a byte that cannot continue a name.
bool SaxPlainScan::knownName(const Shape& shape, std::size_t index, std::string_view& out) {
    if (index >= shape.names.size()) return false;
    const std::string_view known = shape.names[index];
    const std::size_t end = p_ + known.size();
    // The byte after the name must exist, which also keeps the comparison inside the document. For
    // the known name "id" the bytes "idx=" fail on the 'x', and p_ stays put so that name() can
    // read from the same place.
    if (end >= s_.size() || kClasses.nameChar[static_cast<unsigned char>(s_[end])] ||
        !sameBytes(s_.data() + p_, known.data(), known.size()))
        return false;
    out = s_.substr(p_, known.size());
    p_ = end;
    return true;
}

// Expects p_ on the '<'. The handler is called only after the closing '>' has been read, so a tag
// that fails half-way raises nothing, not even the text before it.
bool SaxPlainScan::startTag(bool& empty) {
    const std::size_t start = p_;
    const std::size_t n = s_.size();
    ++p_;
    std::string_view element;
    if (!name(element)) return false;
    attributes_.reset(element);
    names_.clear();
    seenCount_ = 0;
    Shape& shape = shapeOf(element);
    // The names read so far are the shape's, in its order (so distinct).
    bool asShape = true;
    for (;;) {
        const std::size_t before = p_;
        p_ = skipSpaces(s_.data(), p_, n);
        if (p_ >= n) return false;
        const char c = s_[p_];
        if (c == '>') {
            ++p_;
            empty = false;
            break;
        }
        if (c == '/') {
            if (p_ + 1 >= n || s_[p_ + 1] != '>') return false;
            p_ += 2;
            empty = true;
            break;
        }
        // No space since the element name or the last value: a="1"b="2" stops here.
        if (p_ == before) return false;
        std::string_view attribute;
        const bool known = asShape && knownName(shape, names_.size(), attribute);
        if (!known && !name(attribute)) return false;
        p_ = skipSpaces(s_.data(), p_, n);
        if (p_ >= n || s_[p_] != '=') return false;
        ++p_;
        p_ = skipSpaces(s_.data(), p_, n);
        if (p_ >= n || (s_[p_] != '"' && s_[p_] != '\'')) return false;
        const char quote = s_[p_++];
        bool plain = true;
        std::string_view raw;
        // Mostly a value of bytes taken as they stand, up to its quote.
        const std::size_t valueStart = p_;
        // p_ stays at the start of the value until the quote is found, because attributeValue()
        // scans again from there.
        const std::size_t valueEnd = skipWhile(s_.data(), p_, n, kClasses.value);
        if (valueEnd < n && s_[valueEnd] == quote) {
            raw = s_.substr(valueStart, valueEnd - valueStart);
            p_ = valueEnd + 1;
        } else if (!attributeValue(quote, value_, plain, raw)) {
            return false;
        }
        if (!known) {
            // The first name that differs from the shape ends the shortcut for the rest of the
            // tag: the names before it are distinct, but this one and those after it could repeat
            // any of them.
            asShape = false;
            if (seenBefore(attribute)) return false;
        }
        names_.push_back(attribute);
        // A plain value stays in the document's bytes; a decoded one is copied.
        if (plain)
            attributes_.addView(attribute, raw);
        else
            attributes_.add(attribute, value_);
    }
    // The size test catches a tag that ends early: with the shape a, b, c the tag a, b leaves
    // asShape true but has only two names.
    if (!asShape || names_.size() != shape.names.size()) shape.names = names_;
    // Pending text comes first in document order, and flushText() moves event_ to the start of
    // that text, so at(start) has to follow it.
    flushText();
    at(start);
    name_.assign(element);
    content_.startElement(kNoUri, name_, name_, attributes_);
    ++elementEvents_;
    if (empty) {
        content_.endElement(kNoUri, name_, name_);
        ++elementEvents_;
    } else {
        open_.push_back(element);
    }
    return true;
}

bool SaxPlainScan::endTag() {
    const std::size_t start = p_;
    p_ += 2;
    std::string_view element;
    if (!name(element)) return false;
    while (p_ < s_.size() && isSpace(s_[p_])) ++p_;
    if (p_ >= s_.size() || s_[p_] != '>') return false;
    ++p_;
    // Tested before flushText(), so a mismatched end tag raises neither itself nor the text before
    // it.
    if (open_.empty() || open_.back() != element) return false;
    flushText();
    at(start);
    name_.assign(element);
    content_.endElement(kNoUri, name_, name_);
    ++elementEvents_;
    open_.pop_back();
    return true;
}

void SaxPlainScan::appendByte(std::string& out, unsigned char c) const {
    compat::appendUtf8(out, compat::windows1252CodePoint(c));
}

bool SaxPlainScan::attributeValue(char quote, std::string& out, bool& plain, std::string_view& raw) {
    const std::size_t n = s_.size();
    const std::size_t start = p_;
    p_ = skipWhile(s_.data(), p_, n, kClasses.value);
    if (p_ >= n) return false;
    if (s_[p_] == quote) {
        plain = true;
        raw = s_.substr(start, p_ - start);
        ++p_;
        return true;
    }
    plain = false;
    out.assign(s_.substr(start, p_ - start));
    while (p_ < n) {
        const auto c = static_cast<unsigned char>(s_[p_]);
        if (c == static_cast<unsigned char>(quote)) {
            ++p_;
            return true;
        }
        if (kClasses.value[c] || c == '"' || c == '\'') {
            out.push_back(static_cast<char>(c));
            ++p_;
        } else if (c == '&') {
            if (!reference(out)) return false;
        } else if (c == '\t' || c == '\n') {
            out.push_back(' ');
            ++p_;
        } else if (c == '\r') {
            // CR LF gives one space, so "a\r\nb" reads "a b". A newline written as &#10; goes
            // through reference() instead and stays a newline.
            out.push_back(' ');
            ++p_;
            if (p_ < n && s_[p_] == '\n') ++p_;
        } else if (c >= 0x80 && windows1252_) {
            appendByte(out, c);
            ++p_;
        } else {
            return false;  // '<', a control, a byte outside ASCII in UTF-8
        }
    }
    return false;
}

// Decodes the reference at p_ into `out` and steps past its ';'; on failure both are left as they
// were. The result is not scanned again, so &amp;lt; gives the four characters &lt;.
bool SaxPlainScan::reference(std::string& out) {
    static constexpr struct {
        std::string_view name;
        char value;
    } kPredefined[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    const std::string_view rest = s_.substr(p_);
    for (const auto& e : kPredefined) {
        if (rest.substr(0, e.name.size()) == e.name) {
            out.push_back(e.value);
            p_ += e.name.size();
            return true;
        }
    }
    if (rest.size() < 4 || rest[1] != '#') return false;
    const bool hex = rest[2] == 'x';
    std::size_t i = hex ? 3 : 2;
    uint32_t code = 0;
    const std::size_t digits = i;
    for (; i < rest.size() && rest[i] != ';'; ++i) {
        const char c = rest[i];
        uint32_t d;
        if (c >= '0' && c <= '9')
            d = static_cast<uint32_t>(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            d = static_cast<uint32_t>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            d = static_cast<uint32_t>(c - 'A' + 10);
        else
            return false;
        code = code * (hex ? 16 : 10) + d;
        // Tested after each digit, so code is at most 0x10FFFF before the next step and code * 16
        // + 15 still fits in 32 bits.
        if (code > 0x10FFFF) return false;
    }
    // For "&#65;" the loop stops at i = 4 with code 65, and p_ then moves by 5. "&#x;" has no
    // digits and fails on i == digits.
    if (i >= rest.size() || i == digits || !isXmlChar(code)) return false;
    compat::appendUtf8(out, code);
    p_ += i + 1;
    return true;
}

// Leaves p_ on the next '<' or at the end. A run without special bytes is kept as a view in
// textRaw_; otherwise it is decoded into text_.
bool SaxPlainScan::text() {
    const std::size_t n = s_.size();
    const std::size_t start = p_;
    p_ = skipWhile(s_.data(), p_, n, kClasses.text);
    textPending_ = true;
    textStart_ = start;
    if (p_ >= n || s_[p_] == '<') {
        textPlain_ = true;
        textRaw_ = s_.substr(start, p_ - start);
        return true;
    }
    textPlain_ = false;
    text_.assign(s_.substr(start, p_ - start));
    while (p_ < n && s_[p_] != '<') {
        const auto c = static_cast<unsigned char>(s_[p_]);
        if (kClasses.text[c]) {
            text_.push_back(static_cast<char>(c));
            ++p_;
        } else if (c == '&') {
            if (!reference(text_)) return false;
        } else if (c == ']') {
            // In "]]]>" the first ']' is kept, and the second, seen with the two bytes after it,
            // stops the scan.
            if (s_.substr(p_, 3) == "]]>") return false;
            text_.push_back(']');
            ++p_;
        } else if (c == '\r') {
            text_.push_back('\n');
            ++p_;
            if (p_ < n && s_[p_] == '\n') ++p_;
        } else if (c >= 0x80 && windows1252_) {
            appendByte(text_, c);
            ++p_;
        } else {
            return false;
        }
    }
    return true;
}

void SaxPlainScan::flushText() {
    if (!textPending_) return;
    textPending_ = false;
    at(textStart_);
    // The view points into the document or into text_, which the next decoded run overwrites, so a
    // handler that keeps the text has to copy it.
    content_.characters(textPlain_ ? textRaw_ : std::string_view(text_));
}

}  // namespace saxxml
