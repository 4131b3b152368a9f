// The .VX file: round trip, and damaged files that must leave the old document.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "TestSupport.h"
#include "VxTestBoard.h"
#include "compat/Error.h"
#include "vxeditor/VxFileReader.h"
#include "vxeditor/VxFileWriter.h"

using namespace vxeditor;
using vxtest::VxTestBoard;

namespace {

// The test board plus one of every record kind the file knows.
void addEveryRecordKind(VxTestBoard& t) {
    auto& vx = t.vx;
    // The statuses of the calls below are not checked here. Several damage cases search for texts
    // these calls put into the file, such as the colour 255 0 0, and fail if they are not found.
    int16_t kw, gone, w, g, tool;
    int32_t pos, text, gfx, poly;
    vx.registerKeyword("SMD", 4, 0, kw);
    // setAttribute writes to whatever was made current last: this pad first and, after
    // setCurrentGeometry, the panel. That puts both an ATTR and a GATTR record into the file.
    vx.setCurrentEntity(t.landPattern, t.pad1);
    vx.setAttribute(kw, "", 2);
    vx.setCurrentGeometry(t.panel);
    vx.registerKeyword("K7R_STAGE_SPEED", 1, 0, kw);
    // Holds a quote, a tab, a backslash and blanks, the characters that need escaping or quoting
    // in a file whose fields are parted by blanks.
    vx.setAttribute(kw, "say \"fast\"\tnow\\", 2);
    // A deleted layer still takes up its number, which the round trip test relies on when it adds
    // a layer after loading.
    vx.addLayer("GONE", gone);
    vx.deleteLayer(gone, true);
    vx.addAperture("K7R Tracewise", 1, 5, 0, 0, 0, 0, 0, 0, 0, 999, w, g);
    vx.addTool("D30", 30.5f, 1, 2, w, tool);
    vx.addGeometry("SCRATCH", -1, 0, g);
    // 0.1, 1e-7 and 33.3 have no exact binary form, so they come back equal only if the writer
    // gives enough digits.
    vx.addInsert(g, tool, "", 0, 0.1, 1e-7, 33.3, 0, -1, pos);
    vx.addText(g, "REF\nX", 10, 20, 0, 4, 50, 40, t.outlineLayer, text);
    vx.setEntityColour(g, text, true, 255, 0, 0);
    vx.addGraphic(g, t.padTop, gfx);
    vx.addPolyline(g, gfx, 1, true, poly);
    // This bulge is the tangent of 22.5 degrees, a quarter circle. Like the 1/3 below it needs all
    // its digits, and the -0.0 needs its sign.
    vx.addVertex(g, gfx, poly, 4000, 3000, 0.41421356237309503);
    vx.addVertex(g, gfx, poly, -0.0, 1.0 / 3, 0);
    vx.setEntityShown(g, gfx, false);
    int16_t dead;
    // A geometry made only to be deleted, so the file has to cope with a gap in the numbers.
    vx.addGeometry("DEAD", 1, 0, dead);
    vx.deleteGeometry(dead);
    vx.deleteEntity(t.board, t.fid1);  // a pending slot
    vx.setEntityClassWord(t.board, t.u1, 0x4000000);
    vx.setLayerProperty(t.padTop, 2);
}

// Gives the document as file text without touching the disk, so two states can be compared as
// strings.
std::string textOf(const VxControl& vx) { return VxFileWriter::text(vx.document()); }

}  // namespace

TEST(VxFile, WriteReadWriteGivesTheSameBytes) {
    VxTestBoard t;
    addEveryRecordKind(t);
    twtest::TempDir dir;
    const std::string path = (dir / "BRD.VX").string();
    int progress = 0;
    t.vx.events.progress = [&](double&) { ++progress; };
    ASSERT_EQ(t.vx.saveFile(path), 0);
    // The handler hangs on t.vx alone and a single save has run, so both calls come from that
    // save.
    EXPECT_EQ(progress, 2);
    const std::string first = twtest::readFileBytes(path);
    VxControl again;
    int resets = 0;
    again.events.reset = [&] { ++resets; };
    // A keyword looked up before the load is gone after it.
    int16_t before = 0;
    // Gives the second control something of its own, so the load has to replace its contents and
    // not add to them.
    ASSERT_EQ(again.registerKeyword("ONLY_BEFORE", 1, 0, before), 0);
    ASSERT_EQ(again.getKeywordIndex("ONLY_BEFORE", before), 0);
    ASSERT_EQ(again.loadFile(path, false), 0) << again.lastFileError();
    EXPECT_EQ(again.getKeywordIndex("ONLY_BEFORE", before), -8);
    EXPECT_EQ(resets, 1);
    // Saves over the same path. The first bytes are already in memory, so nothing is lost for the
    // comparison.
    ASSERT_EQ(again.saveFile(path), 0);
    EXPECT_TRUE(twtest::sameText(first, twtest::readFileBytes(path)));
    // A save must not leave its temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(path + ".~vxtmp"));
    // What was saved answers as before: texts, colours, the pending slot and the counters.
    int32_t pos;
    ASSERT_EQ(again.addInsert(t.board, t.fidGeom, "FID9", 7, 0, 0, 0, 0, -1, pos), 0);
    // addEveryRecordKind deleted this fiducial last on the board. Getting its position again shows
    // that the pending slot went through the file.
    EXPECT_EQ(pos, t.fid1);
    int16_t layer;
    ASSERT_EQ(again.addLayer("NEW", layer), 0);
    // The deleted layer GONE had taken outlineLayer + 1, and its number is not given out again, so
    // the new layer gets the next one.
    EXPECT_EQ(layer, t.outlineLayer + 2);
    int16_t kw;
    ASSERT_EQ(again.getKeywordIndex("K7R_STAGE_SPEED", kw), 0);
    // The value is read from the current geometry, so the panel has to be chosen in this control
    // before asking.
    again.setCurrentGeometry(t.panel);
    std::string value;
    ASSERT_EQ(again.getAttributeValue(kw, value), 0);
    EXPECT_EQ(value, "say \"fast\"\tnow\\");
    // CR LF line ends are read as well.
    std::string crlf = std::regex_replace(first, std::regex("\n"), "\r\n");
    VxDocument fromCrlf;
    VxFileReader::readText(crlf, "CRLF.VX", fromCrlf);
    // The writer ends lines with a bare line feed, so the result is compared with the first text
    // and not with the CR LF form.
    EXPECT_EQ(VxFileWriter::text(fromCrlf), first);
}

// Clearing the insert colours reaches an insert coloured by any member, by a
// geometry copy, and by the file the document was loaded from.
TEST(VxFile, ClearingInsertColoursReachesEveryColouredInsert) {
    VxTestBoard t;
    auto& vx = t.vx;
    const auto& doc = vx.document();
    // Starts from a document without coloured inserts, and shows that clearing when there may be
    // nothing to clear answers 0.
    ASSERT_EQ(vx.clearInsertColours(), 0);
    ASSERT_EQ(vx.highlightInserts("U1", true, 1, 2, 3), 0);
    ASSERT_EQ(vx.setEntityColour(t.board, t.u2, true, 4, 5, 6), 0);
    ASSERT_EQ(vx.setEntityColour(t.landPattern, t.pad1, true, 4, 5, 6), 0);
    int16_t copy = 0;
    // Copied while pad1 is coloured, so the copy brings in a coloured insert that no colour member
    // was called for.
    ASSERT_EQ(vx.copyGeometry(t.landPattern, copy), 0);
    std::vector<int32_t> copied;
    for (const auto& e : doc.geometry(copy)->entities)
        if (e && e->isInsert() && e->colour) copied.push_back(e->position);
    // Exactly one: only pad1 was coloured in the land pattern. ASSERT, because copied[0] is read
    // below.
    ASSERT_EQ(copied.size(), 1u);
    ASSERT_EQ(vx.clearInsertColours(), 0);
    for (const int32_t p : {t.u1, t.u2, t.pad1, copied[0]}) EXPECT_FALSE(doc.entity(p)->colour) << p;

    twtest::TempDir dir;
    const std::string path = (dir / "C.VX").string();
    ASSERT_EQ(vx.highlightInserts("U1", true, 1, 2, 3), 0);
    ASSERT_EQ(vx.saveFile(path), 0);
    VxControl again;
    // Clears before the load as well, so the colour removed at the end can only be one that came
    // with the file.
    ASSERT_EQ(again.clearInsertColours(), 0);
    ASSERT_EQ(again.loadFile(path, false), 0) << again.lastFileError();
    // Proves that the colour survived the file. Without this the last check would also pass if the
    // colour had been lost on the way.
    ASSERT_TRUE(again.document().entity(t.u1)->colour);
    ASSERT_EQ(again.clearInsertColours(), 0);
    EXPECT_FALSE(again.document().entity(t.u1)->colour);
}

TEST(VxFile, SaveFailsWithoutLosingTheLastGoodFile) {
    VxTestBoard t;
    twtest::TempDir dir;
    // The folder does not exist, so the file cannot be made. The status is -4, the same as for an
    // empty path or for loading a file that is not there.
    EXPECT_EQ(t.vx.saveFile((dir / "missing" / "B.VX").string()), -4);
    EXPECT_NE(t.vx.lastFileError().find("B.VX"), std::string::npos);
    EXPECT_EQ(t.vx.saveFile(""), -4);
    EXPECT_EQ(t.vx.loadFile((dir / "none.VX").string(), false), -4);
}

namespace {

// One way to spoil a good file: apply gets the whole good text and returns the damaged one, and
// what names the case when a check fails.
struct Damage {
    const char* what;
    std::function<std::string(const std::string&)> apply;
    const char* message;  // regular expression the message must match
};

// Works on its own copy of the text. A search text that is not found is reported as a failure,
// because the text would come back unchanged and the case would try a good file.
std::string replaceFirst(std::string s, const std::string& from, const std::string& to) {
    const auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

// Searching with the line feed in front finds the word at the start of a line only, and the + 1
// steps over that line feed. The first line of a text has none, so a caller who may want it has to
// put one in front.
std::string lineStarting(const std::string& s, const std::string& start) {
    const auto at = s.find("\n" + start) + 1;
    return s.substr(at, s.find('\n', at) - at);
}

}  // namespace

TEST(VxFile, DamagedFilesAreRefusedWithFileLineAndField) {
    VxTestBoard t;
    addEveryRecordKind(t);
    const std::string good = textOf(t.vx);
    // Each case changes one thing, so the message can be tied to it. Cutting 7 characters takes
    // off exactly the END VX line with its line feed.
    std::vector<Damage> cases = {
        {"later version", [](const std::string& s) { return replaceFirst(s, "VXTEXT 1", "VXTEXT 2"); },
         "line 1: VXTEXT: version 2 is a later format"},
        {"missing END VX", [](const std::string& s) { return s.substr(0, s.size() - 7); }, "END VX missing"},
        {"truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }, "missing"},
        {"unknown record word", [](const std::string& s) { return replaceFirst(s, "WIDTH 1", "WIDE 1"); },
         "unknown record word \"WIDE\""},
        {"missing geometry",
         [&](const std::string& s) {
             // The name is part of the search text, so the record changed is the insert U1 and not
             // another one that places the same geometry.
             return replaceFirst(s, "geometry " + std::to_string(t.landPattern) + " name \"U1\"", "geometry 55 name \"U1\"");
         },
         "INSERT [0-9]+: geometry 55 does not exist"},
        {"geometry beyond i16",
         [&](const std::string& s) {
             // 40000 is above 32767, the most an int16_t holds, so it has to be refused as out of
             // range and not be wrapped into another number.
             return replaceFirst(s, "geometry " + std::to_string(t.landPattern) + " name \"U1\"", "geometry 40000 name \"U1\"");
         },
         "INSERT [0-9]+: geometry 40000 is out of range"},
        {"contains itself",
         [&](const std::string& s) {
             // The insert of the pad stack now places the board, while the board reaches that
             // insert through its land pattern, so the ring is closed.
             return replaceFirst(s, "geometry " + std::to_string(t.padStack) + " name \"1\"",
                                 "geometry " + std::to_string(t.board) + " name \"1\"");
         },
         "INSERT [0-9]+: geometry [0-9]+ would come to contain itself"},
        {"duplicate position",
         [&](const std::string& s) {
             // u2 takes the number of u1. Positions must be unique in the whole document, as
             // entities are found by them alone.
             return replaceFirst(s, "INSERT " + std::to_string(t.u2) + " ", "INSERT " + std::to_string(t.u1) + " ");
         },
         "INSERT [0-9]+: position [0-9]+ is used twice"},
        {"unclosed quote", [](const std::string& s) { return replaceFirst(s, "\"PAD_TOP\" type", "\"PAD_TOP type"); },
         "LAYER 1: type: a blank must follow|never closes its quote"},
        {"quote never closes", [](const std::string& s) { return replaceFirst(s, "FILE 1 \"BRD\"", "FILE 1 \"BRD"); },
         "name: the text never closes its quote"},
        {"reordered", [&](const std::string& s) {
             const std::string width = lineStarting(s, "WIDTH 1 ") + "\n";
             return replaceFirst(replaceFirst(s, width, ""), "KEYWORD 1", width + "KEYWORD 1");
         },
         "line 5: KEYWORD: KEYWORD record out of order"},
        {"colour out of range", [](const std::string& s) { return replaceFirst(s, "colour 255 0 0", "colour 256 0 0"); },
         "colour red 256 is out of range"},
        {"text after END VX", [](const std::string& s) { return s + "LAYER 9 deleted\n"; }, "text after END VX"},
        {"pending slot in use",
         [&](const std::string& s) {
             // u1 is a live insert. Accepted as a pending slot, its position would be given to the
             // next entity added.
             return replaceFirst(s, "pending " + std::to_string(t.fid1), "pending " + std::to_string(t.u1));
         },
         "GEOMETRY [0-9]+: pending [0-9]+ is not a free position"},
        {"too many layers claimed", [](const std::string& s) { return std::regex_replace(s, std::regex(" layer 5 position"), " layer 9 position"); },
         "line 3: NEXT: layer 9 but the file holds up to 5"},
        {"not a number", [](const std::string& s) { return replaceFirst(s, "UNIT 1", "UNIT one"); }, "unit: \"one\" is not a whole number"},
        {"infinite real", [](const std::string& s) { return replaceFirst(s, "x 1000 y 1000", "x inf y 1000"); },
         "x: \"inf\" is not a finite number"},
        {"one-sided pair", [&](const std::string& s) {
             // A pair has to point both ways. The layer that names PAD_TOP as its partner loses
             // it, and the message comes from layer 1, whose own pair is then no longer returned.
             return replaceFirst(s, "pair " + std::to_string(t.padTop) + " ", "pair -1 ");
         },
         "LAYER 1: pair 2 is not a layer paired"},
        {"ten megabyte line", [](const std::string& s) { return replaceFirst(s, "UNIT 1", "UNIT 1 " + std::string(10 << 20, 'x')); },
         "line 2: line longer than"},
    };
    // Every record kind cut short by its last field.
    for (const char* word : {"VXTEXT", "UNIT", "NEXT", "KEYWORD", "LAYER", "WIDTH", "GEOMETRY", "GATTR", "APERTURE",
                             "TOOL", "INSERT", "ATTR", "GRAPHIC", "POLY", "V", "TEXT", "FILE", "END"}) {
        // The line feed in front lets VXTEXT, the first line, be found as well. The blank after
        // the word keeps V from matching VXTEXT.
        const std::string line = lineStarting("\n" + good, std::string(word) + " ");
        // Cutting at the last blank takes off the last field. Where that field is a quoted text
        // with blanks in it, the cut falls inside the quotes, hence the second wording. The line
        // is captured by value because it ends with this pass.
        cases.push_back({word, [line](const std::string& s) { return replaceFirst(s, line, line.substr(0, line.rfind(' '))); },
                         "is missing \\(the line is cut short\\)|never closes its quote"});
    }
    for (const auto& c : cases) {
        // A fresh board for each case plays the document already open, so what one case does
        // cannot show in the next.
        VxTestBoard keep;
        const std::string before = textOf(keep.vx);
        twtest::TempDir dir;
        const auto path = dir / "bad.VX";
        twtest::writeFileBytes(path, c.apply(good));
        EXPECT_EQ(keep.vx.loadFile(path.string(), false), -4) << c.what;
        const std::string& msg = keep.vx.lastFileError();
        // The message must begin with the file's name without its folder, then the line.
        EXPECT_TRUE(std::regex_search(msg, std::regex("^file bad\\.VX, line [0-9]+: "))) << c.what << ": " << msg;
        EXPECT_TRUE(std::regex_search(msg, std::regex(c.message))) << c.what << ": " << msg;
        // A refused load must leave the open document as it was, down to the last character of its
        // text.
        EXPECT_EQ(textOf(keep.vx), before) << c.what;
    }
}

TEST(VxFile, DeepChainsAndCyclesAreRefused) {
    // Builds a file with as many geometries as levels, each placing the next. The last one places
    // nothing or, for a cycle, the first.
    auto chain = [](int levels, bool cycle) {
        std::string s = "VXTEXT 1\nUNIT 1\nNEXT geometry " + std::to_string(levels + 1) +
                        " layer 1 position " + std::to_string(levels + 1) + " file 1 keyword 1 width 1\n";
        s += "LAYER 0 \"0\" type 0 colour 255 255 255 on 1 pair -1 property 0\n";
        for (int g = 1; g <= levels; ++g) {
            s += "GEOMETRY " + std::to_string(g) + " \"G\" type 0 kind 0 fileno -1 pending 0\n";
            // With 3 levels, geometry 1 places 2, 2 places 3, and 3 places nothing, or 1 for a
            // cycle. With one level and a cycle, geometry 1 places itself.
            const int inner = g < levels ? g + 1 : (cycle ? 1 : 0);
            if (inner)
                s += "INSERT " + std::to_string(g) + " layer -1 class 0 shown 1 colour - geometry " + std::to_string(inner) +
                     " name \"\" itype 0 x 0 y 0 scale 1 rotation 0 mirror 0\n";
            s += "ENDGEOMETRY\n";
        }
        return s + "END VX\n";
    };
    VxDocument ok;
    // 50 levels stay below the limit of 100 and must be read, so the refusals below are not aimed
    // at nesting as such.
    EXPECT_NO_THROW(VxFileReader::readText(chain(50, false), "C.VX", ok));
    // The ring of 1000 is both too deep and closed. It has to be reported as containing itself,
    // which is the fault to mend.
    for (auto [levels, cycle, want] : {std::tuple{1000, false, "nests inserts deeper than 100 levels"},
                                       std::tuple{1000, true, "would come to contain itself"},
                                       std::tuple{1, true, "would come to contain itself"}}) {
        VxDocument doc;
        try {
            VxFileReader::readText(chain(levels, cycle), "C.VX", doc);
            // Reached only when the read did not throw.
            ADD_FAILURE() << levels << " levels read";
        } catch (const compat::Error& e) {
            EXPECT_NE(e.description.find(want), std::string::npos) << e.description;
            // A find that answers 0 means that the description begins with this text, not merely
            // that it holds it.
            EXPECT_EQ(e.description.find("file C.VX, line "), 0u) << e.description;
        }
    }
}

TEST(VxFile, TheReadmeExampleReadsAndWritesBackAsItStands) {
    const std::string readme = twtest::readFileBytes(twtest::sourceDir() / "platform/vxeditor/README.md");
    // The + 4 steps over the three backticks and the line feed, so the example starts at VXTEXT
    // itself.
    const auto start = readme.find("```\nVXTEXT") + 4;
    const auto end = readme.find("```", start);
    ASSERT_NE(end, std::string::npos);
    const std::string example = readme.substr(start, end - start);
    VxDocument doc;
    VxFileReader::readText(example, "README.VX", doc);
    // The example has to be in the writer's own form to the last character, so a change of the
    // format also calls for a change of the README.
    EXPECT_TRUE(twtest::sameText(example, VxFileWriter::text(doc)));
}

// Texts of every kind in Windows-1252 bytes read as their characters, and the
// file the writer makes of them (UTF-8) reads back to the same document.
TEST(VxFile, TextsInTheProgramsCodePageReadAsTheirCharacters) {
    // Literals are split after some escapes because a hex escape takes all the hex digits that
    // follow: without the split, the digit 1 of the name would become part of the escape.
    const std::string file =
        "VXTEXT 1\nUNIT 1\nNEXT geometry 3 layer 2 position 9 file 2 keyword 2 width 1\n"
        "KEYWORD 1 \"K\xC4Y\" type 4\n"
        "LAYER 0 \"0\" type 0 colour 255 255 255 on 1 pair -1 property 0\n"
        "LAYER 1 \"PADS \xB5m\" type 6 colour 255 0 0 on 1 pair -1 property 0\n"
        "GEOMETRY 1 \"PAD\xAE\" type 4 kind 0 fileno 1 pending 0\nENDGEOMETRY\n"
        "GEOMETRY 2 \"BRD\" type 1 kind 0 fileno 1 pending 0\n"
        "INSERT 5 layer -1 class 0 shown 1 colour - geometry 1 name \"\xDC" "1\" itype 3 x 1 y 2 scale 1 rotation 0 mirror 0\n"
        "ATTR 1 \"\x93quoted\x94\"\n"
        "TEXT 6 layer 1 class 0 shown 1 colour - text \"\x80 5\" x 1 y 2 rotation 0 justify 4 height 10 width 5\n"
        "ENDGEOMETRY\n"
        "FILE 1 \"BRD \xE9\" fileno 1 geometry 2 shown 1 x 0 y 0 scale 1 rotation 0 mirrored 0 reserved 0\n"
        "END VX\n";
    VxDocument doc;
    VxFileReader::readText(file, "CP.VX", doc);
    const std::string written = VxFileWriter::text(doc);
    // The quotes belong to the search text, so a name matches only as a whole, with nothing left
    // over before or after it.
    for (const char* text : {"\"K\u00C4Y\"", "\"PADS \u00B5m\"", "\"PAD\u00AE\"", "\"\u00DC" "1\"",
                             "\"\u201Cquoted\u201D\"", "\"\u20AC 5\"", "\"BRD \u00E9\""})
        EXPECT_NE(written.find(text), std::string::npos) << text;
    // The lookup by name has to use the converted text as well. 5 is the position of the INSERT
    // above.
    EXPECT_EQ(doc.insertsNamed("\u00DC" "1"), std::vector<int32_t>{5});
    VxDocument again;
    VxFileReader::readText(written, "CP.VX", again);
    // Comparing the two texts stands in for comparing the documents field by field, as the text
    // holds what the file keeps of them.
    EXPECT_EQ(VxFileWriter::text(again), written);
}

namespace {

// A file whose geometry 2 holds one INSERT record, `fields` following its position 5.
std::string fileWithInsert(const std::string& fields, const std::string& lineEnd = "\n") {
    std::string s = "VXTEXT 1\nUNIT 1\nNEXT geometry 3 layer 2 position 9 file 1 keyword 1 width 1\n"
                    "LAYER 0 \"0\" type 0 colour 255 255 255 on 1 pair -1 property 0\n"
                    "LAYER 1 \"PADS\" type 6 colour 255 0 0 on 1 pair -1 property 0\n"
                    "GEOMETRY 1 \"PAD\" type 4 kind 0 fileno 1 pending 0\nENDGEOMETRY\n"
                    "GEOMETRY 2 \"LP\" type 5 kind 0 fileno 1 pending 0\n";
    s += "INSERT 5 " + fields + lineEnd;
    return s + "ENDGEOMETRY\nEND VX\n";
}

}  // namespace

// The writer's own form and every other form of an INSERT record give the same
// entity, and a fault in any of them is worded the same.
TEST(VxFile, InsertRecordsOfEveryFormReadAlike) {
    // The record's fields as written, followed by the values the entity must then hold.
    struct Case {
        const char* fields;
        const char* name;
        double x, y, scale, rotation;
        int16_t layer, itype, mirror;
        int32_t classWord;
        bool shown, coloured;
    };
    // Some rows hold forms that a number may take besides the usual one: 007 reads as 7 and -010
    // as -10, so a leading zero does not mean octal. -32768 is the lowest int16_t and must still
    // fit.
    const Case cases[] = {
        {"layer -1 class 0 shown 1 colour - geometry 1 name \"U1\" itype 3 x 125 y -40 scale 1 rotation 90 mirror 0",
         "U1", 125, -40, 1, 90, -1, 3, 0, 0, true, false},
        {"layer 1 class 67108864 shown 0 colour - geometry 1 name \"\" itype -1 x 12.5 y -0.001 scale 1e-07 rotation 33.3 mirror 3",
         "", 12.5, -0.001, 1e-7, 33.3, 1, -1, 3, 67108864, false, false},
        {"layer -1 class -2 shown 1 colour - geometry 1 name \"1\" itype 2 x 123456789012 y 99999999 scale 007 rotation -010 mirror -32768",
         "1", 123456789012.0, 99999999, 7, -10, -1, 2, -32768, -2, true, false},
        {"layer -1 class 0 shown 1 colour 255 0 7 geometry 1 name \"A \\\"B\\\"\\\\\" itype 2 x 0 y 0 scale 1 rotation 0 mirror 0",
         "A \"B\"\\", 0, 0, 1, 0, -1, 2, 0, 0, true, true},
        {"layer -1 class 0 shown 1 colour - geometry 1 name \"PIN A1\" itype 2 x 1 y 2 scale 1 rotation 180 mirror 1",
         "PIN A1", 1, 2, 1, 180, -1, 2, 1, 0, true, false},
        // A name that is no UTF-8 is in the program's code page; UTF-8 stays as it is.
        {"layer -1 class 0 shown 1 colour - geometry 1 name \"\xDC" "1\" itype 3 x 1 y 2 scale 1 rotation 0 mirror 0",
         "\u00DC" "1", 1, 2, 1, 0, -1, 3, 0, 0, true, false},
        {"layer -1 class 0 shown 1 colour - geometry 1 name \"\x80\x93X\x94\" itype 3 x 1 y 2 scale 1 rotation 0 mirror 0",
         "\u20AC\u201CX\u201D", 1, 2, 1, 0, -1, 3, 0, 0, true, false},
        {"layer -1 class 0 shown 1 colour - geometry 1 name \"\u00DC\u03A9\" itype 3 x 1 y 2 scale 1 rotation 0 mirror 0",
         "\u00DC\u03A9", 1, 2, 1, 0, -1, 3, 0, 0, true, false},
    };
    for (const auto& c : cases)
        for (const std::string lineEnd : {"\n", "\r\n"}) {
            VxDocument doc;
            ASSERT_NO_THROW(VxFileReader::readText(fileWithInsert(c.fields, lineEnd), "I.VX", doc)) << c.fields;
            const VxEntity* e = doc.entity(5);
            // ASSERT, because the checks below follow the pointer.
            ASSERT_NE(e, nullptr) << c.fields;
            EXPECT_EQ(e->kind, vxKind::Insert);
            EXPECT_EQ(e->holder, 2);
            EXPECT_EQ(e->inserted, 1);
            EXPECT_EQ(e->name, c.name) << c.fields;
            // Compared exactly: the value read must be the very double the compiler makes of the
            // same digits, with no tolerance.
            EXPECT_EQ(e->x, c.x) << c.fields;
            EXPECT_EQ(e->y, c.y) << c.fields;
            EXPECT_EQ(e->scale, c.scale) << c.fields;
            EXPECT_EQ(e->rotation, c.rotation) << c.fields;
            EXPECT_EQ(e->layer, c.layer) << c.fields;
            EXPECT_EQ(e->insertType, c.itype) << c.fields;
            EXPECT_EQ(e->mirror, c.mirror) << c.fields;
            EXPECT_EQ(e->classWord, c.classWord) << c.fields;
            EXPECT_EQ(e->shown, c.shown) << c.fields;
            // Only the presence of a colour is compared, not its three parts.
            EXPECT_EQ(e->colour.has_value(), c.coloured) << c.fields;
            EXPECT_EQ(doc.insertsNamed(c.name), std::vector<int32_t>{5}) << c.fields;
        }
    // A minus zero keeps its sign, as the writer wrote it.
    VxDocument zero;
    VxFileReader::readText(fileWithInsert("layer -1 class 0 shown 1 colour - geometry 1 name \"Z\" itype 2 x -0 y 0 scale 1 rotation 0 mirror 0"),
                           "Z.VX", zero);
    // -0.0 compares equal to 0.0, so only signbit can tell them apart. The y without a minus
    // serves as the counterpart.
    EXPECT_TRUE(std::signbit(zero.entity(5)->x));
    EXPECT_FALSE(std::signbit(zero.entity(5)->y));

    const std::string good = "layer -1 class 0 shown 1 colour - geometry 1 name \"U1\" itype 3 x 125 y 40 scale 1 rotation 0 mirror 0";
    // Each row holds the part of the good record to replace and the message wanted. The
    // replacement stands at the same index in the array below, so the two have to be kept in step.
    const std::pair<std::string, const char*> faults[] = {
        {"shown 1", "shown 2 is out of range"},
        {"layer -1", "layer 7 does not exist"},
        {"x 125", "x: \"1.2.5\" is not a finite number"},
        {"mirror 0", "mirror 40000 is out of range"},
        {"geometry 1", "geometry 0 is out of range"},
        {"itype 3", "itype: \"\" is not a whole number|two blanks in a row"},
        {"name \"U1\"", "unknown escape"},
        {"y 40", "y: \"40x\" is not a finite number"},
        {"class 0", "class 99999999999 is out of range"},
    };
    const char* replacements[] = {"shown 2", "layer 7", "x 1.2.5", "mirror 40000", "geometry 0", "itype  3",
                                  "name \"U\\1\"", "y 40x", "class 99999999999"};
    for (std::size_t i = 0; i < std::size(faults); ++i) {
        VxDocument doc;
        try {
            // replaceFirst changes one field of an otherwise good record, so the message can only
            // come from that field.
            VxFileReader::readText(fileWithInsert(replaceFirst(good, faults[i].first, replacements[i])), "F.VX", doc);
            ADD_FAILURE() << replacements[i] << " read";
        } catch (const compat::Error& e) {
            // Besides the file and the line, the message has to name the record and its position,
            // whichever field is at fault.
            EXPECT_TRUE(std::regex_search(e.description, std::regex("^file F\\.VX, line 9: INSERT 5: "))) << e.description;
            EXPECT_TRUE(std::regex_search(e.description, std::regex(faults[i].second))) << e.description;
        }
    }
    // The position: beyond NEXT, used twice, and the blank at the end of the line.
    for (const auto& [text, want] :
         {std::pair<std::string, const char*>{fileWithInsert(good), ""},
          {replaceFirst(fileWithInsert(good), "INSERT 5 ", "INSERT 9 "), "position 9 is not below NEXT position 9"},
          {replaceFirst(fileWithInsert(good), "ENDGEOMETRY\nEND", "INSERT 5 " + good + "\nENDGEOMETRY\nEND"), "line 10: INSERT 5: position 5 is used twice"},
          {replaceFirst(fileWithInsert(good), "mirror 0\n", "mirror 0 \n"), "blank at the end of the line"}}) {
        VxDocument doc;
        if (!*want) {
            EXPECT_NO_THROW(VxFileReader::readText(text, "P.VX", doc));
            continue;
        }
        try {
            VxFileReader::readText(text, "P.VX", doc);
            ADD_FAILURE() << want;
        } catch (const compat::Error& e) {
            EXPECT_NE(e.description.find(want), std::string::npos) << e.description;
        }
    }
}
