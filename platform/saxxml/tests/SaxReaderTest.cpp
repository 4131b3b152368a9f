/*
 * Feeds documents to SaxReader and compares what comes back with hand-written lists. Parse ties a
 * reader to a Recorder, which turns content events into text lines, and to an ErrorRecorder, which
 * keeps fatal errors; the test shares both with the reader and can inspect them after a throw. A
 * document's fault shows up twice, as a call of fatalError and as a raised compat::Error. Thrower
 * replaces the Recorder where the handler itself must fail. Encoding detection and attribute
 * lookups are also tested without a parse.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "compat/Error.h"
#include "saxxml/SaxReader.h"
#include "saxxml/saxxmlEncoding.h"

using compat::Error;
using saxxml::Attributes;
using saxxml::Locator;
using saxxml::SaxReader;

namespace {

// Writes every event as one line; character data is joined up to the next other event.
struct Recorder : saxxml::ContentHandler {
    std::vector<std::string> events;
    // Character data not yet written as an event; the expected lists thus don't depend on how the
    // reader splits the text into calls.
    std::string text;
    // Not owned. documentLocator must set it before startDocument, which already reads the file
    // name through it.
    const Locator* locator = nullptr;
    int depth = 0;
    int maxDepth = 0;
    int starts = 0;
    std::string lastAttributeValue;

    // Empty text leaves no line, so adjacent tags have no "chars" between them. Text that no later
    // event follows stays pending until this is called by hand.
    void flush() {
        if (!text.empty()) events.push_back("chars " + text);
        text.clear();
    }
    void add(std::string e) {
        flush();
        events.push_back(std::move(e));
    }
    std::string place() const { return std::to_string(locator->line()) + ":" + std::to_string(locator->column()); }

    void documentLocator(const Locator& l) override { locator = &l; }
    void startDocument() override { add("startDocument " + locator->file()); }
    void endDocument() override { add("endDocument"); }
    void startElement(const std::string& uri, const std::string& localName, const std::string& qName,
                      const Attributes& atts) override {
        EXPECT_TRUE(uri.empty());
        EXPECT_EQ(localName, qName);
        EXPECT_EQ(atts.elementName(), qName);
        // The root has depth 1. Counting comes before the cut-off below, so starts and maxDepth
        // include elements that leave no line.
        maxDepth = std::max(maxDepth, ++depth);
        ++starts;
        if (depth > 3) return;  // deep documents: counts only
        std::string e = "start " + qName + " @" + place();
        for (int i = 0; i < atts.count(); ++i) {
            e += " " + atts.qName(i) + "=" + atts.value(i);
            lastAttributeValue = atts.value(i);
        }
        add(std::move(e));
    }
    void endElement(const std::string&, const std::string&, const std::string& qName) override {
        // Tests the depth before it drops, which matches startElement: an element at depth 4 is
        // left out at both ends, one at depth 3 is listed at both.
        if (depth-- > 3) return;
        add("end " + qName);
    }
    void characters(std::string_view t) override { text.append(t); }
    void processingInstruction(const std::string& target, const std::string& data) override {
        add("pi " + target + " " + data);
    }
    void skippedEntity(const std::string& name) override { add("skipped " + name); }
};

// Keeps each fatal error as "file line:column message". fatalError returns without throwing, so
// the error a test catches afterwards is the reader's own.
struct ErrorRecorder : saxxml::ErrorHandler {
    std::vector<std::string> fatals;
    void fatalError(const Locator& l, const std::string& message, int32_t code) override {
        EXPECT_EQ(code, saxxml::ParseErrorNumber);
        fatals.push_back(l.file() + " " + std::to_string(l.line()) + ":" + std::to_string(l.column()) + " " + message);
    }
};

struct Parse {
    std::shared_ptr<Recorder> events = std::make_shared<Recorder>();
    std::shared_ptr<ErrorRecorder> errors = std::make_shared<ErrorRecorder>();
    SaxReader reader;
    Parse() {
        reader.setContentHandler(events);
        reader.setErrorHandler(errors);
    }
    void text(std::string_view bytes) { reader.parseText(bytes, "t.xml"); }
};

template <class F>
Error catchError(F&& fn) {
    try {
        fn();
    } catch (const Error& e) {
        return e;
    }
    // Records the failure without stopping; the blank error with number 0 lets the caller's own
    // comparisons still run. Exceptions of other types aren't caught here.
    ADD_FAILURE() << "no error raised";
    return Error(0, "", "");
}

// Writes the byte-order mark FF FE, then each code unit low byte first: U+03A9 becomes A9 03.
std::string utf16le(std::u16string_view s) {
    std::string out = "\xFF\xFE";
    for (char16_t c : s) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return out;
}

TEST(SaxReader, EventsAndAttributesInDocumentOrder) {
    Parse p;
    p.text("<?xml version=\"1.0\"?>\n"
           "<?pi some data?>\n"
           "<r b=\"2\" a=\"1\">\n"
           "  <c z=\"&lt;&gt;&amp;&quot;&apos;\" y='x'/>t<!-- comment --><![CDATA[<raw>]]>\n"
           "  <d>&#65;&#x42;</d>\n"
           "</r>");
    // Attributes keep their written order, b before a. The comment gives no event and doesn't
    // break the text, so "t", the CDATA content and the white space after it form one line.
    std::vector<std::string> expected = {
        "startDocument t.xml",
        "pi pi some data",
        "start r @3:1 b=2 a=1",
        "chars \n  ",
        "start c @4:3 z=<>&\"' y=x",
        "end c",
        "chars t<raw>\n  ",
        "start d @5:3",
        "chars AB",
        "end d",
        "chars \n",
        "end r",
        "endDocument",
    };
    EXPECT_EQ(p.events->events, expected);
    EXPECT_TRUE(p.errors->fatals.empty());
}

// Puts the body in an attribute and in the text, so one case checks decoding in both places. The
// body must hold no raw double quote or less-than sign.
std::string element(std::string_view prolog, std::string_view body) {
    return std::string(prolog) + "<r a=\"" + std::string(body) + "\">" + std::string(body) + "</r>";
}

TEST(SaxReader, EncodingsAndReferencesGiveUtf8) {
    const std::string decl8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The same bytes change meaning with the declaration: C3 A9 is two characters when nothing is
    // declared and one under UTF-8; 80 is the euro sign in Windows-1252 but U+0080 in ISO-8859-1.
    // Bytes that Windows-1252 leaves unassigned, such as 81, come out as the control character of
    // the same number.
    struct Case {
        const char* name;
        std::string document;
        std::string expected;
    } cases[] = {
        {"undeclared e acute", element("", "caf\xE9"), "café"},
        {"undeclared high bytes", element("", "\x80\x81\x8D\x8F\x90\x9D\x9E\xA0\xFF"),
         "€\u0081\u008D\u008F\u0090\u009Dž\u00A0ÿ"},
        {"undeclared UTF-8 bytes stay single bytes", element("", "\xC3\xA9"), "Ã©"},
        {"undeclared character references", element("", "&#937;&#x3A9;&#233;&#x1F600;"), "ΩΩé😀"},
        {"predefined entities", element("", "&lt;&gt;&amp;&quot;&apos;"), "<>&\"'"},
        {"declaration without encoding", element("<?xml version=\"1.0\"?>", "\xE9"), "é"},
        {"standalone without encoding", element("<?xml version='1.0' standalone='yes'?>", "\xE9"), "é"},
        {"declared UTF-8", element(decl8, "\xC3\xA9\xCE\xA9"), "éΩ"},
        {"declaration with blanks", element("<?xml version = \"1.0\"\n encoding = 'utf-8' ?>", "\xC3\xA9"), "é"},
        {"UTF-8 byte-order mark", element("\xEF\xBB\xBF", "\xC3\xA9"), "é"},
        {"declared ISO-8859-1", element("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "\x80\xE9"),
         "\u0080é"},
        {"declared windows-1252", element("<?xml version=\"1.0\" encoding=\"Windows-1252\"?>", "\x80\xE9"), "€é"},
        {"declared cp1252", element("<?xml version=\"1.0\" encoding=\"cp1252\"?>", "\x80"), "€"},
        {"declared US-ASCII", element("<?xml version=\"1.0\" encoding=\"US-ASCII\"?>", "abc&#937;"), "abcΩ"},
        {"UTF-16 with byte-order mark", utf16le(u"<r a=\"\u00E9\u03A9\">\u00E9\u03A9</r>"), "éΩ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Parse p;
        p.text(c.document);
        EXPECT_EQ(p.events->lastAttributeValue, c.expected);
        // The five are startDocument, start, chars, end and endDocument, so the text is at index
        // 2. ASSERT leaves the test on another count, before that index is used.
        ASSERT_EQ(p.events->events.size(), 5u);
        EXPECT_EQ(p.events->events[2], "chars " + c.expected);
    }
}

TEST(SaxReader, DeclaredEncodingIsFoundOnlyInTheXmlDeclaration) {
    using saxxml::EncodingSource;
    // Undecided holds only while more bytes could change the answer: "<?xm" may grow into a
    // declaration and EF BB into a byte-order mark, but an encoding value with its closing quote
    // is enough. The word encoding in a version value, in a later element or in xml-stylesheet
    // doesn't count. Strings with NUL bytes pass their length, as a plain literal would end at the
    // first NUL.
    struct Case {
        std::string start;
        EncodingSource expected;
    } cases[] = {
        {"<r/>", EncodingSource::Undeclared},
        {"<?xml version='1.0'?><r/>", EncodingSource::Undeclared},
        {"<?xml version=\"encoding\"?><r/>", EncodingSource::Undeclared},
        {"<?xml version='1.0'?><r encoding='UTF-8'/>", EncodingSource::Undeclared},
        {"<?xml-stylesheet encoding='UTF-8'?><r/>", EncodingSource::Undeclared},
        {"<?xml version='1.0' encoding='UTF-8'?>", EncodingSource::Document},
        {"<?xml\tversion='1.0'\r\nencoding=\"x\"", EncodingSource::Document},
        {"\xEF\xBB\xBF<r/>", EncodingSource::Document},
        {"\xFF\xFE<", EncodingSource::Document},
        {std::string("<\0?\0", 4), EncodingSource::Document},
        {std::string("\0<\0?", 4), EncodingSource::Document},
        {"", EncodingSource::Undecided},
        {"\xEF\xBB", EncodingSource::Undecided},
        {"<?xm", EncodingSource::Undecided},
        {"<?xml", EncodingSource::Undecided},
        {"<?xml version='1.0' encoding", EncodingSource::Undecided},
        {"<?xml version='1.0' encoding='UT", EncodingSource::Undecided},
        {"<?xml version='1.0' ?", EncodingSource::Undecided},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(saxxml::encodingSource(c.start), c.expected) << c.start;
    }
}

TEST(SaxReader, FaultsGoToFatalErrorAndNameFileLineAndColumn) {
    // One level of nesting is enough, since the parse must stop at 2:16, the opening bracket,
    // before any entity is declared.
    const std::string billionLaughs =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE lolz [\n"
        " <!ENTITY lol \"lol\">\n"
        " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
        "]>\n"
        "<lolz>&lol2;</lolz>";
    // Columns count from 1. A mismatched end tag is placed at its name, so b in "<a></b>" is
    // column 6; truncated input is placed where it ends, 3:1 after two line feeds. A UTF-8
    // byte-order mark takes one column, which puts the bad byte after the r tag at 5, not 4.
    struct Case {
        const char* name;
        std::string document;
        const char* place;  // line:column
        const char* message;
    } cases[] = {
        {"truncated", "<r>\n <a x=\"1\">\n", "3:1", "no element found"},
        {"empty", "", "1:1", "no element found"},
        {"mismatched tag", "<r>\n<a></b></r>", "2:6", "mismatched tag"},
        {"junk after the root", "<r/><s/>", "1:5", "junk after document element"},
        {"undefined entity", "<r>&foo;</r>", "1:4", "undefined entity"},
        // Entities are declared only in an internal subset, which is refused where it opens.
        {"internal entities", billionLaughs, "2:16",
         "a document type declaration with an internal subset is not allowed (DOCTYPE \"lolz\")"},
        {"external entity", "<!DOCTYPE r [\n<!ENTITY x SYSTEM \"file:///etc/passwd\">\n]>\n<r>&x;</r>", "1:13",
         "a document type declaration with an internal subset is not allowed (DOCTYPE \"r\")"},
        {"parameter entity", "<!DOCTYPE r [<!ENTITY % p SYSTEM \"file:///etc/passwd\"> %p;]><r/>", "1:13",
         "a document type declaration with an internal subset is not allowed (DOCTYPE \"r\")"},
        {"attribute defaults",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE TRACE_WISE [<!ATTLIST Project description CDATA 'injected'>]>\n"
         "<TRACE_WISE><Project name=\"P\"/></TRACE_WISE>",
         "2:22", "a document type declaration with an internal subset is not allowed (DOCTYPE \"TRACE_WISE\")"},
        {"an empty internal subset", "<!DOCTYPE r []><r/>", "1:13",
         "a document type declaration with an internal subset is not allowed (DOCTYPE \"r\")"},
        {"invalid UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r a=\"\xC3\x28\"/>", "2:7",
         "not well-formed (invalid token)"},
        {"invalid UTF-8 after a byte-order mark", "\xEF\xBB\xBF<r>\xFF</r>", "1:5", "not well-formed (invalid token)"},
        {"NUL undeclared", std::string("<r>a\0b</r>", 10), "1:5", "not well-formed (invalid token)"},
        {"NUL in UTF-8", std::string("<?xml version='1.0' encoding='UTF-8'?><r>\0</r>", 46), "1:42",
         "not well-formed (invalid token)"},
        {"unknown encoding", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><r/>", "1:31", "unknown encoding"},
        {"byte outside US-ASCII", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><r>\xE9</r>", "1:45",
         "not well-formed (invalid token)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Parse p;
        Error e = catchError([&] { p.text(c.document); });
        std::string place = c.place;
        std::string line = place.substr(0, place.find(':'));
        std::string column = place.substr(place.find(':') + 1);
        EXPECT_EQ(e.number, saxxml::ParseErrorNumber);
        EXPECT_EQ(e.source, "SaxReader");
        EXPECT_EQ(e.description, "XML parse error in \"t.xml\" at line " + line + ", column " + column + ": " +
                                     c.message);
        EXPECT_EQ(p.errors->fatals, std::vector<std::string>{"t.xml " + place + " " + c.message});
        // endDocument would tell a handler that the document was complete, so it mustn't follow a
        // fault. The empty check comes first because back() needs an element.
        EXPECT_TRUE(p.events->events.empty() || p.events->events.back() != "endDocument");
    }
}

// What the reader delivers, faults included, as one list.
std::vector<std::string> eventsAndFaults(const std::string& document) {
    Parse p;
    try {
        p.text(document);
    } catch (const Error& e) {
        // No event followed the last text before the fault, so it's flushed here to stand ahead of
        // the "raised" line.
        p.events->flush();
        p.events->events.push_back("raised " + e.description);
    }
    p.events->flush();
    // These come last whether the handler was called before or after the throw, so the list
    // doesn't show that order.
    for (const auto& f : p.errors->fatals) p.events->events.push_back("fatal " + f);
    return p.events->events;
}

// A plain document is read directly (UTF-8 or Windows-1252); declared as
// US-ASCII or ISO-8859-1, of the same length, expat reads it alone. Both give
// the same events at the same places and the same faults, also where the
// direct reader hands over part way.
TEST(SaxReader, DirectReadingGivesWhatExpatGives) {
    // High bytes here are A0 or above, where Windows-1252 and ISO-8859-1 agree; 80 to 9F differ
    // between them and are tested alone at the end. For the UTF-8 and US-ASCII pair these bytes
    // must fault at the same place.
    const char* bodies[] = {
        "<r a='1' b=\"x y\"><c/>\n  <d e = \"2\" >t&lt;&amp;&#65;&#x3A9;&gt;</d ></r>",
        "<r\r\n a=\"l1\r\nl2\tl3\nl4\rl5&#10;&#9;\">\r\nx\ry\r\n<s/>\r\n</r>",
        "<r><a>\xE9\xFF\xA0</a><b v='\xE9&apos;\"'/></r>\n",
        "<Project name=\"P\">\n  <Board geometry_number=\"1\">\n    <Component reference_name=\"U1\"/>\n"
        "  </Board>\n</Project>\n\n",
        // handed over part way: a comment, CDATA, a processing instruction, a fault
        "<r><a/>text<!-- note --><b/></r>",
        "<r><a/><![CDATA[<x>]]><b/></r>",
        "<r><a>x</a><?pi data?><b/></r>",
        "<r><a>x</a>\n<b></c></r>",
        "<r><a x='1' x='2'/></r>",
        "<r><a x='<'/></r>",
        "<r><a>&foo;</a></r>",
        "<r>a]]>b</r>",
        "<r><a>\x01</a></r>",
        "<r><a x='1'y='2'/></r>",
        "<r>&#0;</r>",
        "<r><a/></r><s/>",
        "<r><a/>",
        "<r><a/></r><!-- after -->\n",
        "<1r/>",
        // a start tag repeating the names of the last one of its element
        "<r><a x='1' y='2'/><a x='3' y='4'/><a x='5' x='6'/></r>",
        "<r><a x='1' y='2'/><a y='3' y='4'/></r>",
        "<r><a x='1' y='2'/><a x='3' y='4' x='5'/></r>",
        "<r><a xy='1' y='2'/><a x='1' xy='2'/><a xy='3' y='4' z='5'/><a xy='6'/><a xy='7' y='8'/></r>",
        "<r><a x='1'/><b x='2' y='3'/><a x='4'y='5'/></r>",
        "<r><a x='1' y='&amp;'/><a x='2' y='3'/></r>",
    };
    // Tags of many attributes (past the few looked through one by one), a name repeated late.
    const auto many = [](int n, int repeatOf) {
        // Writes n0='0', n1='1' and so on, then one name again if repeatOf isn't negative:
        // many(40, 2) ends with a second n2, which is a fault, while many(40, -1) is well-formed.
        std::string tag = "<a";
        for (int i = 0; i < n; ++i) tag += " n" + std::to_string(i) + "='" + std::to_string(i) + "'";
        if (repeatOf >= 0) tag += " n" + std::to_string(repeatOf) + "='again'";
        return tag + "/>";
    };
    // The repeated name is an early one, the last one, or one in a tag that follows others with
    // the same names. In the last body n16 is the final name of the 17 in the first tag.
    const std::vector<std::string> manyBodies = {
        "<r>" + many(40, -1) + "</r>",
        "<r>" + many(40, 2) + "</r>",
        "<r>" + many(40, 39) + "</r>",
        "<r>" + many(40, -1) + many(40, -1) + many(40, 20) + "</r>",
        "<r>" + many(17, -1) + many(30, 16) + "</r>",
    };
    // Holds pointers into manyBodies, so that vector must stay unchanged while this one is used.
    std::vector<const char*> allBodies(std::begin(bodies), std::end(bodies));
    for (const std::string& b : manyBodies) allBodies.push_back(b.c_str());
    // Blanks before "?>" even out the lengths: UTF-8 with three is as long as US-ASCII, and
    // ISO-8859-1 with two as long as windows-1252. The body thus starts at the same byte offset in
    // both documents of a pair.
    const std::pair<std::string, std::string> declarations[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"   ?>\n", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n"},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"  ?>\n"},
    };
    for (const auto& [direct, expatOnly] : declarations) {
        for (const char* body : allBodies) {
            SCOPED_TRACE(direct + body);
            const auto expected = eventsAndFaults(expatOnly + body);
            auto got = eventsAndFaults(direct + body);
            EXPECT_EQ(got, expected);
        }
    }
    // Undeclared is Windows-1252 too, high bytes included.
    EXPECT_EQ(eventsAndFaults("<r a='\x80\x9F'>\x80</r>"),
              (std::vector<std::string>{"startDocument t.xml", "start r @1:1 a=\u20AC\u0178", "chars \u20AC", "end r",
                                        "endDocument"}));
}

TEST(SaxReader, ContentBeforeAFaultIsDelivered) {
    Parse p;
    // The b tag is never finished, so no event may name it, while the complete a element was
    // passed on before the throw.
    EXPECT_THROW(p.text("<r><a x=\"1\"/><b"), Error);
    std::vector<std::string> expected = {"startDocument t.xml", "start r @1:1", "start a @1:4 x=1", "end a"};
    EXPECT_EQ(p.events->events, expected);
}

TEST(SaxReader, ExternalSubsetIsNeverRead) {
    twtest::TempDir dir;
    // Read, this subset would declare an entity and be refused; its reference is skipped instead.
    twtest::writeFileBytes(dir / "ext.dtd", "<!ENTITY x \"LOADED\">");
    // Both identifiers name a file that exists, so a missing file can't be the reason why LOADED
    // stays out.
    for (std::string systemId : {std::string("ext.dtd"), "file://" + (dir / "ext.dtd").string()}) {
        SCOPED_TRACE(systemId);
        twtest::writeFileBytes(dir / "doc.xml", "<!DOCTYPE r SYSTEM \"" + systemId + "\">\n<r>a&x;b</r>");
        Parse p;
        p.reader.parseFile(dir / "doc.xml");
        // Without a document type such a reference is the fault "undefined entity". Here the
        // unread subset might declare it, so it's reported as skipped, and that event splits a and
        // b into two lines.
        std::vector<std::string> expected = {"startDocument " + (dir / "doc.xml").string(), "start r @2:1",
                                             "chars a", "skipped x", "chars b", "end r", "endDocument"};
        EXPECT_EQ(p.events->events, expected);
    }
}

TEST(SaxReader, MissingAttributeNamesElementAndAttribute) {
    // Names are matched with regard to case. For a missing one find gives null and findView false,
    // while value and valueView raise the same error.
    Attributes atts("Color", {{"property", "Pad"}});
    EXPECT_EQ(atts.value("property"), "Pad");
    EXPECT_TRUE(atts.has("property"));
    EXPECT_FALSE(atts.has("Property"));
    EXPECT_EQ(atts.find("hexcolor"), nullptr);
    Error missing = catchError([&] { atts.value("hexcolor"); });
    EXPECT_EQ(missing.number, compat::err::InvalidArgument);
    EXPECT_EQ(missing.description, "The element \"Color\" has no attribute \"hexcolor\"");
    EXPECT_EQ(atts.valueView("property"), "Pad");
    std::string_view view;
    EXPECT_FALSE(atts.findView("hexcolor", view));
    EXPECT_EQ(catchError([&] { atts.valueView("hexcolor"); }).description, missing.description);
    // A copy holds its own texts, also of values added as views.
    std::string bytes = "keyword";
    Attributes viewed;
    viewed.reset("Color");
    viewed.addView(std::string_view(bytes).substr(0, 3), bytes);
    const Attributes copy = viewed;
    // Name and value were views into this buffer; a copy that still looked into it would now read
    // "cha" and "changed".
    bytes.assign("changed");
    ASSERT_TRUE(copy.findView("key", view));
    EXPECT_EQ(view, "keyword");
    EXPECT_EQ(copy.qName(0), "key");
    EXPECT_EQ(catchError([&] { atts.value(1); }).number, compat::err::SubscriptOutOfRange);
    EXPECT_EQ(catchError([&] { atts.qName(-1); }).number, compat::err::SubscriptOutOfRange);
}

// Every lookup order finds each attribute: forward, backward, jumping about,
// and names that are absent or only a prefix of one present.
TEST(SaxReader, AttributesAreFoundInAnyOrder) {
    std::vector<std::pair<std::string, std::string>> items;
    // Names a0 to a6 differ only in the last character, so a match on length or first letter alone
    // would give a wrong value.
    for (int i = 0; i < 7; ++i) items.emplace_back("a" + std::to_string(i), "v" + std::to_string(i));
    const Attributes atts("Pin", items);
    const std::vector<std::vector<int>> orders = {
        {0, 1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1, 0}, {3, 0, 6, 1, 5, 2, 4}, {6, 0, 6, 0, 5, 5, 1}, {2, 1, 0, 6, 5, 4, 3}};
    for (const auto& order : orders)
        for (int i : order) {
            // Each hit lies between two misses, "a" being a prefix and "a7" as long as a real
            // name. A miss mustn't upset the next lookup on the same object.
            EXPECT_FALSE(atts.has("a"));
            EXPECT_EQ(atts.value("a" + std::to_string(i)), "v" + std::to_string(i));
            EXPECT_EQ(atts.find("a7"), nullptr);
        }
}

// Throws at the named event, counted from 1 for the element events.
struct Thrower : saxxml::ContentHandler {
    std::string at;
    std::vector<std::string> seen;
    explicit Thrower(std::string where) : at(std::move(where)) {}
    // Notes the name before comparing it, so `seen` ends with the event that threw.
    void event(const std::string& name) {
        seen.push_back(name);
        if (name != at) return;
        if (at == "characters") throw std::runtime_error("plain failure");
        // The blank after the source and the two blanks in the description would reveal trimming
        // or rewriting, as the test compares both texts whole.
        throw Error(1234, "clsXMLTest:" + name + " ", "Error KEYTRACEWISE172.  failed at " + name);
    }
    void startDocument() override { event("startDocument"); }
    void endDocument() override { event("endDocument"); }
    void startElement(const std::string&, const std::string&, const std::string& q, const Attributes& a) override {
        // Raises before event is called, so "start b" doesn't get into `seen`.
        if (q == "b") a.value("missing");
        event("start " + q);
    }
    void endElement(const std::string&, const std::string&, const std::string& q) override { event("end " + q); }
    void characters(std::string_view) override { event("characters"); }
};

TEST(SaxReader, HandlerErrorStopsTheParseUnchanged) {
    struct Case {
        const char* at;
        std::vector<std::string> seen;
    } cases[] = {
        {"startDocument", {"startDocument"}},
        {"start a", {"startDocument", "start r", "start a"}},
        {"end a", {"startDocument", "start r", "start a", "end a"}},
        {"endDocument", {"startDocument", "start r", "start a", "end a", "end r", "endDocument"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        auto handler = std::make_shared<Thrower>(c.at);
        auto errors = std::make_shared<ErrorRecorder>();
        SaxReader reader;
        reader.setContentHandler(handler);
        reader.setErrorHandler(errors);
        Error e = catchError([&] { reader.parseText("<r><a/></r>", "t.xml"); });
        EXPECT_EQ(e.number, 1234);
        EXPECT_EQ(e.source, std::string("clsXMLTest:") + c.at + " ");
        EXPECT_EQ(e.description, std::string("Error KEYTRACEWISE172.  failed at ") + c.at);
        EXPECT_EQ(handler->seen, c.seen);
        // A handler's error is no fault of the document, so the ErrorHandler isn't told.
        EXPECT_TRUE(errors->fatals.empty());
    }

    SaxReader reader;
    reader.setContentHandler(std::make_shared<Thrower>("characters"));
    EXPECT_THROW(reader.parseText("<r>text</r>", "t.xml"), std::runtime_error);

    // "none" is no event's name, so this Thrower fails only through the missing attribute of b.
    // The reader has just let an exception through and must be able to parse again.
    auto strict = std::make_shared<Thrower>("none");
    reader.setContentHandler(strict);
    Error missing = catchError([&] { reader.parseText("<r><b c=\"1\"/><a/></r>", "t.xml"); });
    EXPECT_EQ(missing.number, compat::err::InvalidArgument);
    EXPECT_EQ(missing.description, "The element \"b\" has no attribute \"missing\"");
    EXPECT_EQ(strict->seen, (std::vector<std::string>{"startDocument", "start r"}));
}

TEST(SaxReader, LargeAndDeepFilesAreStreamed) {
    twtest::TempDir dir;
    // A value longer than one read chunk, of two-byte characters, so chunk ends fall inside tokens.
    std::string value;
    for (std::size_t i = 0; i < SaxReader::kChunkSize / 2 + 1000; ++i) value += "\xC3\xA9";
    twtest::writeFileBytes(dir / "big.xml", "<?xml version='1.0' encoding='UTF-8'?>\n<r a=\"" + value + "\"/>");
    Parse big;
    big.reader.parseFile(dir / "big.xml");
    // Compared inside EXPECT_TRUE so that a failure doesn't print both long strings.
    EXPECT_TRUE(big.events->lastAttributeValue == value);

    constexpr int kDepth = 10000;
    std::string deep;
    for (int i = 0; i < kDepth; ++i) deep += "<e>";
    for (int i = 0; i < kDepth; ++i) deep += "</e>";
    twtest::writeFileBytes(dir / "deep.xml", deep);
    Parse nested;
    nested.reader.parseFile(dir / "deep.xml");
    // Counters are used because only the outer three elements are listed; depth back at 0 means
    // each start had its end.
    EXPECT_EQ(nested.events->starts, kDepth);
    EXPECT_EQ(nested.events->maxDepth, kDepth);
    EXPECT_EQ(nested.events->depth, 0);
    EXPECT_EQ(nested.events->events.back(), "endDocument");
}

TEST(SaxReader, FileErrorsNameTheFile) {
    twtest::TempDir dir;
    SaxReader reader;
    Error missing = catchError([&] { reader.parseFile(dir / "none.xml"); });
    EXPECT_EQ(missing.number, compat::err::FileNotFound);
    EXPECT_NE(missing.description.find((dir / "none.xml").string()), std::string::npos);
    // A folder exists but can't be read as a file, hence FileAccess and not FileNotFound.
    Error folder = catchError([&] { reader.parseFile(dir.path()); });
    EXPECT_EQ(folder.number, compat::err::FileAccess);
    EXPECT_NE(folder.description.find(dir.str()), std::string::npos);

    // The declaration must end within the first chunk.
    twtest::writeFileBytes(dir / "long.xml", "<?xml" + std::string(SaxReader::kChunkSize, ' ') + "?><r/>");
    Parse p;
    // The blanks alone fill a chunk and push "?>" beyond it. This counts as a parse fault, so it
    // reaches the error handler too.
    Error e = catchError([&] { p.reader.parseFile(dir / "long.xml"); });
    EXPECT_EQ(e.number, saxxml::ParseErrorNumber);
    EXPECT_NE(e.description.find("long.xml\" at line 1, column 1: the XML declaration does not end"),
              std::string::npos);
    EXPECT_EQ(p.errors->fatals.size(), 1u);
}

}  // namespace
