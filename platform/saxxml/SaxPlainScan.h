#pragma once
// A direct reader for the plain documents the program writes itself: an
// optional XML declaration, then one element tree of ASCII names, quoted
// attributes, text and the predefined and character references, in
// Windows-1252 or plain ASCII UTF-8. It raises the same element and character
// events expat would, at the same places, and stops at the first thing outside
// that set (a comment, a CDATA section, a processing instruction, a document
// type declaration, a non-ASCII byte in UTF-8, anything not well-formed)
// before raising any of its events; SaxParse then lets expat read the document
// from the start, silent up to the element events already raised, so that
// whatever follows and every fault come from expat as before.
//
// Character data is raised in one call per run between two tags, just before
// the next element event. Used by SaxParse only.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "compat/KeyedHash.h"
#include "saxxml/Attributes.h"
#include "saxxml/ContentHandler.h"

namespace saxxml {

class SaxPlainScan {
public:
    SaxPlainScan(ContentHandler& content, std::string_view bytes, bool windows1252);

    // True when the whole document was read; false when it stopped short.
    bool run();
    // Start and end element events raised so far.
    uint64_t elementEvents() const { return elementEvents_; }

    // The place of the event being raised, as expat counts it.
    int64_t line() const;
    int64_t column() const;

    // The encoding a declaration at the start of `bytes` names, read only as
    // far as this reader goes: "" for none, "?" for a declaration it leaves to expat.
    static std::string declaredEncoding(std::string_view bytes, std::size_t& end);

private:
    bool prolog();
    bool startTag(bool& empty);
    bool endTag();
    bool name(std::string_view& out);
    bool attributeValue(char quote, std::string& out, bool& plain, std::string_view& raw);
    bool reference(std::string& out);
    bool text();
    void appendByte(std::string& out, unsigned char c) const;
    void flushText();
    void at(std::size_t position) { event_ = position; }

    ContentHandler& content_;
    std::string_view s_;
    std::size_t p_ = 0;
    bool windows1252_;
    uint64_t elementEvents_ = 0;

    std::size_t event_ = 0;  // where the event being raised starts
    // A cache for the place: the line and where it starts, valid up to lineScanned_.
    mutable std::size_t lineScanned_ = 0;
    mutable std::size_t lineStart_ = 0;
    mutable int64_t line_ = 1;

    // The attribute names of the last start tag of each element name read so
    // far: a tag that repeats them in order needs neither the name check nor
    // the duplicate check for them again.
    struct Shape {
        std::string_view element;
        std::vector<std::string_view> names;
    };
    Shape& shapeOf(std::string_view element);
    bool knownName(const Shape& shape, std::size_t index, std::string_view& out);

    std::vector<std::string_view> open_;
    std::vector<std::string_view> names_;  // the attributes of the tag being read
    std::vector<Shape> shapes_;
    std::unordered_map<std::string_view, std::size_t, compat::KeyedHash> shapeIndex_;  // element name to its shape
    std::size_t lastShape_ = 0;
    bool seenBefore(std::string_view attribute);
    std::unordered_set<std::string_view, compat::KeyedHash> seen_;  // names_ up to seenCount_, for a tag of many attributes
    std::size_t seenCount_ = 0;
    Attributes attributes_;
    std::string name_;
    std::string value_;
    std::string text_;
    std::size_t textStart_ = 0;
    bool textPending_ = false;
    bool textPlain_ = true;
    std::string_view textRaw_;
};

}  // namespace saxxml
