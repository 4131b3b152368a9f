// The converter's Import on the demo project's exported program: boards per
// side pair with their components, land patterns, package geometries and the
// panel's board inserts; broken programs refused naming file, line and field.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "NdfFixture.h"
#include "TestSupport.h"
#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "compat/TextFile.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsComponent.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPanels.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "ndfcheck/NdfRecordFile.h"
#include "ndfcheck/mdlNDFLoadLines.h"
#include "ndftovx/NdfToVx.h"
#include "vxeditor/VxDocument.h"
#include "vxeditor/VxFileReader.h"

namespace {

namespace fs = std::filesystem;
using vxeditor::VxDocument;
using vxeditor::VxEntity;
using vxeditor::VxGeometry;

// Each test starts from a fresh export: SetUp writes the demo project to `folder` and fills
// `sides` from the written project file. The tests call import() and inspect app.document(), or
// damage files with edit() and import again on the same `app`.
class NdfToVxImport : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings object is global, so the test swaps in an empty one and TearDown puts the
        // old one back; otherwise later tests would run on this one.
        savedSettings_ = g_clsPlexora;
        g_clsPlexora = std::make_shared<clsPlexora>();
        fs::create_directories(fs::path(FileUtilk7r::getErrorLogPath()).parent_path());
        fx.buildExportDemo();
        // `folder` goes in as the NDF root, and the export leaves the panel folder it wrote in it.
        // The reads below depend on that, so the export has to come first.
        folder = mdlMain::g_strNdfRoot;
        // A fatal failure here makes gtest skip the test body, while TearDown still restores the
        // settings.
        ASSERT_TRUE(mdlNDFWrite::exportNdfs(folder, false));
        for (const std::string& line : mdlNDFLoad::readNormalizedLines(fs::path(folder) / "project.tracewise", false))
            if (line.starts_with(".BoardNameMapping: ")) {
                // 19 is the length of the key with its colon and blank. A rest of "CPU A|B" splits
                // at its first blank into "CPU" and "A|B", so a board name containing a blank
                // would be cut short.
                const std::string rest = line.substr(19);
                sides[rest.substr(0, rest.find(' '))] = rest.substr(rest.find(' ') + 1);
            }
    }
    void TearDown() override { g_clsPlexora = savedSettings_; }

    // Returns the converter's code: 0 on success, negative when the program is refused. The folder
    // is passed with a trailing slash.
    int16_t import() {
        std::string f = folder + "/";
        return app.Import(44, f, "");
    }
    // Finds the file by name, then resolves its geometry number in the document. Null means no
    // file has that name; the pointer belongs to `doc` and must not outlive it.
    const VxGeometry* fileGeometry(const VxDocument& doc, const std::string& name) const {
        for (const auto& f : doc.files)
            if (f && f->name == name) return doc.geometry(f->geometry);
        return nullptr;
    }
    // The first insert of that name wins, and null when there is none. Entity slots can be empty,
    // hence the check before each use.
    static const VxEntity* insertNamed(const VxGeometry& g, const std::string& name) {
        for (const auto& e : g.entities)
            if (e && e->isInsert() && e->name == name) return e.get();
        return nullptr;
    }
    // Replaces the first line of `file` that starts with `start` by `line`.
    void edit(const fs::path& file, const std::string& start, const std::string& line) {
        std::string text = compat::readFileBytes(file);
        // The first occurrence in the file is taken, so `start` must be distinctive: the trailing
        // blank in "@U2_1 2 " keeps a pin 20 from matching.
        const size_t at = text.find(start);
        // A fatal assertion leaves only this helper, with the file untouched; the calling test
        // goes on.
        ASSERT_NE(at, std::string::npos) << start;
        // The CRLF itself stays, so the line numbers that the error messages name do not shift.
        text.replace(at, text.find("\r\n", at) - at, line);
        twtest::writeFileBytes(file, text);
    }
    // Finds a side by the .BOARD_ID in its board.ndf, not by its folder's name. An empty path
    // means that no side has this id, which callers should check before appending a file name.
    fs::path sideFolder(const std::string& sideName) const {
        for (const fs::path& side : mdlNDFLoad::programEntries(folder, true))
            for (const std::string& line : mdlNDFLoad::readNormalizedLines(side / "board.ndf", false))
                if (line == ".BOARD_ID: " + sideName) return side;
        return {};
    }

    NdfFixture fx;
    std::string folder;
    std::map<std::string, std::string> sides;  // board name -> "A|B"
    ndftovx::Application app;

private:
    std::shared_ptr<clsPlexora> savedSettings_;
};

TEST_F(NdfToVxImport, BoardsComponentsAndPanelComeBackPlaced) {
    ASSERT_EQ(import(), 0) << app.lastMessage();
    const VxDocument& doc = *app.document();
    // The project's places are in inches and the document's are a thousand times that, so a place
    // of 0.5 is expected at 500 in the comparisons below.
    EXPECT_EQ(doc.unit, 1);
    clsProject& p = fx.project();
    for (const auto& b : *p.colBoards()) {
        // Checked before the lookup because operator[] would quietly add an empty side pair for a
        // missing board.
        ASSERT_TRUE(sides.count(b->strName)) << b->strName;
        const VxGeometry* g = fileGeometry(doc, sides[b->strName]);
        ASSERT_NE(g, nullptr) << sides[b->strName];
        // Geometry types met in these tests: 1 is a board, 5 a land pattern, 8 the panel.
        EXPECT_EQ(g->type, 1);
        // Counts the components really compared; without it the loop would also pass if no insert
        // were found at all.
        int matched = 0;
        for (const auto& c : *b->colComponents()) {
            const VxEntity* e = insertNamed(*g, c->strReferenceName);
            if (!e) continue;  // split components come back as their portions
            ++matched;
            const bool sideB = c->strSurface == "B";
            EXPECT_NEAR(e->x, c->sglX * 1000, 0.0005) << c->strReferenceName;
            EXPECT_NEAR(e->y, c->sglY * 1000, 0.0005) << c->strReferenceName;
            // TP1's pads are turned 45 degrees against its land pattern: the files carry that remainder.
            const long turned = c->strReferenceName == "TP1" ? 45 : 0;
            // Both angles are rounded to whole degrees before the modulo, so 359.7 becomes 360 and
            // then equals 0.
            EXPECT_EQ(std::lround(e->rotation) % 360, (std::lround(c->sglRotation) + turned) % 360)
                << c->strReferenceName;
            EXPECT_EQ(e->mirrored(), sideB) << c->strReferenceName;
            // `inserted` is the number of the geometry the insert places, here the component's
            // land pattern.
            const VxGeometry* lp = doc.geometry(e->inserted);
            ASSERT_NE(lp, nullptr);
            EXPECT_EQ(lp->type, 5);
            // An attribute stores only a keyword number, so its name has to be looked up. This
            // mark is what ties a component to its package geometry.
            bool marked = false;
            for (const auto& a : e->attributes)
                if (doc.keyword(a.keyword) && doc.keyword(a.keyword)->keyword == "K7R_PACKAGE_GEOM_NUM") marked = true;
            EXPECT_TRUE(marked) << c->strReferenceName;
        }
        EXPECT_GT(matched, 0) << b->strName;
    }
    const VxGeometry* panel = fileGeometry(doc, "k7r panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->type, 8);
    const clsPanel& original = *p.colPanels()->Item(1);
    int n = 0;
    for (const auto& inst : *original.colBoardInstances()) {
        // The panel's inserts are named by their place in the instance collection, from Board_1
        // on, not by the instances' reference names.
        const VxEntity* e = insertNamed(*panel, "Board_" + std::to_string(++n));
        ASSERT_NE(e, nullptr) << n;
        EXPECT_NEAR(e->x, inst->sglX * 1000, 0.0005) << n;
        EXPECT_NEAR(e->y, inst->sglY * 1000, 0.0005) << n;
        EXPECT_EQ(std::lround(e->rotation) % 360, std::lround(inst->sglRotation) % 360) << n;
        // Of the instance's mirror codes, 1 and 3 are expected as a mirrored insert and the others
        // as an upright one.
        EXPECT_EQ(e->mirrored(), inst->intMirror == 1 || inst->intMirror == 3) << n;
    }

    int32_t id = 0;
    EXPECT_EQ(app.GetActiveFile(id), 0);
    EXPECT_GT(id, 0);
    const fs::path vx = fs::path(mdlMain::g_strSettingsDir) / "TempNDF.VX";
    ASSERT_EQ(app.SaveDataFileAs(vx.string()), 0) << app.lastMessage();
    VxDocument back;
    vxeditor::VxFileReader::read(vx.string(), back);
    // The round trip through the saved file compares only the number of files, not their contents.
    EXPECT_EQ(back.files.size(), doc.files.size());
}

// Each case damages one line, expects a refusal and restores the file, so that every message comes
// from its own damage alone.
TEST_F(NdfToVxImport, WhatCannotBeReadOrPlacedFailsNamingFileLineAndField) {
    const std::string board = sides.begin()->second;
    const std::string sideA = board.substr(0, board.find('|'));
    const fs::path side = sideFolder(sideA);
    ASSERT_FALSE(side.empty());
    struct Case {
        fs::path file;
        std::string start, line, expected;
    };
    // Takes the name of the first record in board.ndf, "@" included, so the cases do not depend on
    // which component is written first.
    const std::string first = [&] {
        for (const std::string& l : mdlNDFLoad::readNormalizedLines(side / "board.ndf", false))
            if (l.starts_with("@")) return l.substr(0, l.find(' '));
        return std::string();
    }();
    // In order: an unknown footprint, a short component record, a short panel record, an unknown
    // side and a coordinate that is not a number. "@X 10 10" style records have 3 fields, so field
    // 4 is the first one missing.
    const Case cases[] = {
        {side / "board.ndf", first + " ", first + " 10 10 0 NO_SUCH_FOOTPRINT", "board.ndf: line "},
        {side / "board.ndf", first + " ", first + " 10 10", "field 4: the line has 3 fields, 5 needed"},
        {fs::path(folder) / "panel.ndf", "@" + sideA, "@" + sideA + " TOP TRUE 1 1", "panel.ndf: line "},
        {fs::path(folder) / "panel.ndf", "@" + sideA, "@NOSIDE TOP TRUE 1 1 0 NOSIDEB 1 1 0", "field 1"},
        {fs::path(folder) / "landpat.ndf", "@", "@X 1 nan 0 C 20 20", "landpat.ndf: line "},
    };
    for (const Case& c : cases) {
        const std::string saved = compat::readFileBytes(c.file);
        edit(c.file, c.start, c.line);
        EXPECT_LT(import(), 0) << c.line;
        EXPECT_NE(app.lastMessage().find(c.expected), std::string::npos) << app.lastMessage();
        // A refused import leaves no document behind, not even a partial one, and so no active
        // file either.
        EXPECT_EQ(app.document(), nullptr);
        int32_t id = 0;
        EXPECT_LT(app.GetActiveFile(id), 0);
        twtest::writeFileBytes(c.file, saved);
    }
    // With all files restored the same `app` imports again: the refusals left no lasting state in
    // it.
    EXPECT_EQ(import(), 0) << app.lastMessage();
}

// The "PINNR" of each pad of the land pattern `footprint`, by pad name ("-" without one).
std::map<std::string, std::string> padNumbers(const VxDocument& doc, const std::string& footprint) {
    std::map<std::string, std::string> out;
    for (const auto& g : doc.geometries) {
        // A package geometry may bear the same name as the land pattern, so the type has to be
        // checked too.
        if (!g || g->type != 5 || g->name != footprint) continue;
        for (const auto& e : g->entities) {
            if (!e || !e->isInsert()) continue;
            // The pad is entered as "-" first and overwritten when a number is found. Where
            // several land patterns share the name, the last one's numbers remain.
            std::string& number = out[e->name] = "-";
            for (const auto& a : e->attributes)
                if (doc.keyword(a.keyword) && doc.keyword(a.keyword)->keyword == "PINNR") number = a.value;
        }
    }
    return out;
}

TEST_F(NdfToVxImport, PadsTakeTheirNumbersFromTheFirstComponentsPinsNdf) {
    ASSERT_EQ(import(), 0) << app.lastMessage();
    // BGA9's pin A1 is written "A01" by the identifier rules: the unmatched record and pad pair in order.
    const std::map<std::string, std::string> bga = padNumbers(*app.document(), "BGA9");
    EXPECT_EQ(bga, (std::map<std::string, std::string>{{"A1", "1"}, {"A2", "2"}, {"A3", "3"}, {"B1", "4"},
                                                        {"B2", "5"}, {"B3", "6"}, {"C1", "7"}, {"C2", "8"},
                                                        {"C3", "9"}}));
    // This footprint holds a portion of a split component: its pads keep the numbers 5 to 8 and do
    // not start again at 1.
    EXPECT_EQ(padNumbers(*app.document(), "SO_8_2_R1"),
              (std::map<std::string, std::string>{{"5", "5"}, {"6", "6"}, {"7", "7"}, {"8", "8"}}));
    // An inspection zone's footprint has no pins.ndf records: its pads are numbered in file order.
    EXPECT_EQ(padNumbers(*app.document(), "ZBALL"), (std::map<std::string, std::string>{{"1", "1"}}));

    // U2_1's first two pins numbered the other way round, its third unreadable: the pads follow by
    // name, the one left unnumbered (one pad but no record left); C1 numbers CAP0603 before C2 is met.
    const fs::path side = sideFolder(sides.at("CPU").substr(0, sides.at("CPU").find('|')));
    // Pin 2 is rewritten before pin 1 on purpose. In the other order the new line for pin 1 would
    // begin with "@U2_1 2 " and the next edit would hit it instead of the real pin 2.
    edit(side / "pins.ndf", "@U2_1 2 ", "@U2_1 1 \"2\"");
    edit(side / "pins.ndf", "@U2_1 1 ", "@U2_1 2 \"1\"");
    edit(side / "pins.ndf", "@U2_1 3 ", "@U2_1 x \"3\"");
    edit(side / "pins.ndf", "@C1 2 ", "@C1 3 \"2\"");
    // An unreadable pin number does not refuse the program, unlike the damage in the test above;
    // it only costs that record.
    ASSERT_EQ(import(), 0) << app.lastMessage();
    EXPECT_EQ(padNumbers(*app.document(), "SO_8_1"),
              (std::map<std::string, std::string>{{"1", "2"}, {"2", "1"}, {"3", "-"}, {"4", "4"}}));
    // C2's records are unchanged, so the 3 on pad 2 can only come from C1.
    EXPECT_EQ(padNumbers(*app.document(), "CAP0603"), (std::map<std::string, std::string>{{"1", "1"}, {"2", "3"}}));
}

// The insert names of `g` in entity order.
std::vector<std::string> insertNames(const VxGeometry& g) {
    // Keeps the entities' order, so comparing two results checks the sequence as well as the
    // names.
    std::vector<std::string> out;
    for (const auto& e : g.entities)
        if (e && e->isInsert()) out.push_back(e->name);
    return out;
}

TEST_F(NdfToVxImport, PackagePinsKeepTheirFootprintsOrderAndNoFootprintIsShared) {
    // package.ndf writes the pitch pin last (of BGA9's equal pitches the first, A1); landpat.ndf
    // keeps the pins' order, which the package geometry takes back.
    std::vector<std::string> written;
    for (const std::string& line : mdlNDFLoad::readNormalizedLines(fs::path(folder) / "package.ndf", false))
        if (line.starts_with("@BGA9 ")) written.push_back(ndfcheck::splitFields(line).at(4));
    const std::vector<std::string> pads = {"A1", "A2", "A3", "B1", "B2", "B3", "C1", "C2", "C3"};
    // Fatal, because back() on an empty list would be undefined.
    ASSERT_EQ(written.size(), pads.size());
    EXPECT_EQ(written.back(), "A1");
    ASSERT_EQ(import(), 0) << app.lastMessage();
    const VxDocument& doc = *app.document();
    std::vector<const VxGeometry*> footprints, packages;
    for (const auto& g : doc.geometries)
        if (g && g->name == "BGA9") (g->type == 5 ? footprints : packages).push_back(g.get());
    // Both boards use the one BGA9 package geometry, while each has a footprint of its own.
    ASSERT_EQ(packages.size(), 1u);
    EXPECT_EQ(insertNames(*packages[0]), pads);

    // CPU's U1 and IO's U5 both sit on BGA9: each board places a land pattern of that name of its own.
    ASSERT_EQ(footprints.size(), 2u);
    // For each of the two footprints, the numbers of the board geometries that place it.
    std::set<int16_t> placedBy[2];
    for (const auto& g : doc.geometries) {
        if (!g || g->type != 1) continue;
        for (const auto& e : g->entities)
            for (size_t i = 0; i < 2; ++i)
                if (e && e->isInsert() && e->inserted == footprints[i]->number) placedBy[i].insert(g->number);
    }
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(insertNames(*footprints[i]), pads) << i;
        EXPECT_EQ(placedBy[i].size(), 1u) << i;
    }
    // One board each and not the same one: together these checks prove that no footprint is
    // shared.
    EXPECT_NE(placedBy[0], placedBy[1]);
    EXPECT_EQ(padNumbers(doc, "BGA9").size(), pads.size());
}

}  // namespace
