// The readers of the block walk over small documents: pads and pad stacks of a
// land pattern, components, fiducials, and what a panel block gives the project.
#include <cmath>

#include "CadImportTestSupport.h"
#include "app/mdlCalculateExtentsInserts.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsFiducial.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/clsPadStack.h"
#include "model/clsPanel.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colFiducials.h"
#include "model/colLandPatterns.h"
#include "model/colPadStacks.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "vxeditor/VxMember.h"

namespace {

// Each test draws a small document through the builder, lets GetFiles of the project read it, and
// compares the boards, panels and their collections with what was drawn. Some tests also look back
// into the document, since the readers write names and attributes into it.
class CadReaders : public CadImportTest {
protected:
    int16_t padTop = b.layer("PAD_TOP", 6, 255, 0, 0);
    int16_t padBottom = b.layer("PAD_BOTTOM", 7, 0, 0, 255);
    int16_t silk = b.layer("SILK", 15, 255, 255, 255);
    int16_t drill = b.layer("DRILL", 24, 128, 128, 128);
    int16_t outline = b.layer("OUTLINE", 28, 255, 255, 0);

    int16_t board(const std::string& name = "B1") { return b.block(name, 1, 0, 0, 1000, 1000, outline); }
    // Throws when the name is missing, as there is no board a reference could be returned to;
    // Googletest reports the exception as a failure of that test.
    const clsBoard& boardNamed(const std::string& name) {
        for (const auto& board : *project->colBoards())
            if (board->strName == name) return *board;
        throw std::runtime_error("no board " + name);
    }
    // Land patterns are keyed by their geometry number as text, not by name: geometry 12 is found
    // under "12". Pad stacks are keyed the same way, while pads go by their name.
    const clsLandPattern& landPattern(const clsBoard& board, int16_t geometry) {
        return *board.colLandPatterns()->Item(std::to_string(geometry));
    }
    const clsPad& pad(const clsBoard& board, int16_t geometry, const std::string& name) {
        return *landPattern(board, geometry).colPads()->Item(name);
    }
};

// The turn of a pad is the sum of the three rotations: its own in the land pattern, the aperture
// insert's in the pad stack, and the aperture's. For the complex aperture, a holds the number of
// the geometry that gives the size.
struct PadShapeCase {
    const char* name;
    int16_t code;
    double a, b;
    double padRotation, apertureInsertRotation, apertureRotation;
    const char* shape;
    float x, y;            // the pad's sizes
    double stackX, stackY;  // the pad stack's
};

}  // namespace

// A pad has its sizes swapped when its turn calls for it, but its pad stack keeps the sizes of the
// aperture. Even a turn made inside the pad stack changes the pad alone.
TEST_F(CadReaders, PadShapesSizesAndTheRotationSwap) {
    // A geometry of 10 x 30 whose extents size the complex aperture.
    const int16_t body = b.geometry("BODY", 0);
    b.rectangle(body, -5, 5, -15, 15, silk, 0);
    // The 99 in the first two rows must not show up, as these shapes use one size. For the swap,
    // 135 leaves a remainder of 45, and 135 - 45 = 90 swaps; 200 leaves 20, and 180 does not. With
    // -30 on the pad and 90 in the stack the sum is 60, and 60 - (-30) = 90 swaps. 89.6 counts as
    // 90, although its remainder would otherwise take it to 0.
    const PadShapeCase cases[] = {
        {"round", 1, 20, 99, 0, 0, 0, "Round", 20, 20, 20, 20},
        {"square", 2, 30, 99, 0, 0, 0, "Rectangle", 30, 30, 30, 30},
        {"round sized", 9, 20, 40, 0, 0, 0, "Round", 20, 40, 20, 40},
        {"turned 90", 3, 20, 60, 90, 0, 0, "Rectangle", 60, 20, 20, 60},
        {"turned 270 in parts", 3, 20, 60, 0, 90, 180, "Rectangle", 60, 20, 20, 60},
        {"turned 450", 3, 20, 60, 450, 0, 0, "Rectangle", 60, 20, 20, 60},
        {"turned 89.6", 3, 20, 60, 89.6, 0, 0, "Rectangle", 60, 20, 20, 60},
        {"turned -90", 3, 20, 60, -90, 0, 0, "Rectangle", 60, 20, 20, 60},
        {"turned 180", 3, 20, 60, 180, 0, 0, "Rectangle", 20, 60, 20, 60},
        // Off the 90-degree grid the sizes lie in the frame of the pad's own
        // turn (the remainder of 90, with the sign of the pad's rotation).
        {"turned 30", 3, 20, 60, 30, 0, 0, "Rectangle", 20, 60, 20, 60},
        {"turned 100", 3, 20, 60, 100, 0, 0, "Rectangle", 60, 20, 20, 60},
        {"turned 135", 3, 20, 60, 135, 0, 0, "Rectangle", 60, 20, 20, 60},
        {"turned 306", 3, 20, 60, 306, 0, 0, "Rectangle", 60, 20, 20, 60},
        {"turned 342", 3, 20, 60, 342, 0, 0, "Rectangle", 60, 20, 20, 60},
        {"turned -330", 3, 20, 60, -330, 0, 0, "Rectangle", 60, 20, 20, 60},
        {"turned -30 and 90 in the stack", 3, 20, 60, -30, 90, 0, "Rectangle", 60, 20, 20, 60},
        {"round sized turned 100", 9, 20, 40, 100, 0, 0, "Round", 40, 20, 20, 40},
        {"round sized turned 200", 9, 20, 40, 200, 0, 0, "Round", 20, 40, 20, 40},
        {"complex", 6, static_cast<double>(body), 0, 0, 0, 0, "Rectangle", 10, 30, 10, 30},
    };
    const int16_t brd = board();
    std::vector<int16_t> landPatterns;
    for (const auto& c : cases) {
        // Calls the viewer directly because the aperture's own rotation has to be set here.
        int16_t w = 0, aperture = 0;
        b.check(vx.addAperture(std::string("A_") + c.name, c.code, c.a, c.b, 0, 0, 0, 0, 0, c.apertureRotation, 0, w,
                               aperture));
        const int16_t stack = b.geometry(std::string("PS_") + c.name, 4);
        b.insert(stack, aperture, "", 0, 0, 0, c.apertureInsertRotation, 0, padTop);
        const int16_t lp = b.geometry(std::string("LP_") + c.name, 5);
        b.insert(lp, stack, "1", 2, 0, 0, c.padRotation);
        b.insert(brd, lp, std::string("U_") + c.name, 3, 100, 100);
        // Filled in the order of the cases, so the same index finds a case and its land pattern in
        // the checks below.
        landPatterns.push_back(lp);
    }
    ASSERT_TRUE(project->GetFiles());
    const clsBoard& read = boardNamed("B1");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const PadShapeCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const clsPad& p = pad(read, landPatterns[i], "1");
        EXPECT_EQ(p.strShape, c.shape);
        EXPECT_FLOAT_EQ(p.sglXSize, c.x);
        EXPECT_FLOAT_EQ(p.sglYSize, c.y);
        // The geometry number held by a pad is that of its pad stack, which makes it the key for
        // this lookup.
        const clsPadStack& stack = *read.colPadStacks()->Item(std::to_string(p.intGeometrynumber));
        EXPECT_DOUBLE_EQ(stack.dblXSize, c.stackX);
        EXPECT_DOUBLE_EQ(stack.dblYSize, c.stackY);
        EXPECT_EQ(stack.strShape, c.shape);
    }
}

// Pads with a shape and a drill alternate with pads that have neither. If the reader kept values
// from one pad to the next, pads 2 and 4 would come out round, 50 wide and drilled.
TEST_F(CadReaders, EveryPadStartsFromNoShapeAndNoDrill) {
    const int16_t drilled = b.padStack("PS_TH", b.aperture("TH50", 1, 50, 0), padTop);
    b.insert(drilled, b.tool("D30", 30), "", 0, 0, 0, 0, 0, drill);
    // An aperture on the silk layer is no pad shape, so this pad stack reads like the empty one: a
    // rectangle of size 0.
    const int16_t silkOnly = b.padStack("PS_SILK", b.aperture("S10", 1, 10, 0), silk);
    const int16_t empty = b.geometry("PS_EMPTY", 4);
    const int16_t lp = b.geometry("LP", 5);
    b.insert(lp, drilled, "1", 2, 0, 0);
    b.insert(lp, silkOnly, "2", 2, 100, 0);
    b.insert(lp, drilled, "3", 2, 200, 0);
    b.insert(lp, empty, "4", 2, 300, 0);
    b.insert(lp, drilled, "", 2, 400, 0);
    b.insert(board(), lp, "J1", 3, 100, 100);
    ASSERT_TRUE(project->GetFiles());
    const clsBoard& read = boardNamed("B1");
    const clsLandPattern& l = landPattern(read, lp);
    ASSERT_EQ(l.colPads()->Count(), 4);  // the unnamed insert makes no pad
    struct Expect {
        const char* name;
        const char* shape;
        float size, drill;
        bool smd;
    } expected[] = {{"1", "Round", 50, 30, false}, {"2", "Rectangle", 0, 0, true}, {"3", "Round", 50, 30, false},
                    {"4", "Rectangle", 0, 0, true}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const clsPad& p = pad(read, lp, e.name);
        EXPECT_EQ(p.strShape, e.shape);
        EXPECT_FLOAT_EQ(p.sglXSize, e.size);
        EXPECT_FLOAT_EQ(p.sglDrillSize, e.drill);
        EXPECT_EQ(p.blnSMD, e.smd);
        EXPECT_EQ(p.colAttributes()->Exists("SMD"), e.smd);
        // The helper gives a text of its own for a missing attribute, so an SMD keyword without a
        // value can be told from none. The keyword is written to the document for the two pads
        // without a drill.
        EXPECT_EQ(attributeOf(lp, p.lngDataPosition, "SMD"), e.smd ? "" : "<none>");
    }
    // The drilled pad stack is used by several pads but is read once, and the empty one is still
    // entered.
    EXPECT_EQ(read.colPadStacks()->Count(), 3);
}

// Numeric names give their own number and C brings 7 as an attribute. A and B then go on after the
// highest number known: 8 and 9, not 3 and 4. C is placed after them, so the numbers in use have
// to be known before any are handed out.
TEST_F(CadReaders, PadNumbersFromNamesThenInOrderWrittenBack) {
    const int16_t stack = b.padStack("PS", b.aperture("R20", 1, 20, 0), padTop);
    const int16_t lp = b.geometry("LP", 5);
    for (const char* name : {"1", "2", "A", "B"}) b.insert(lp, stack, name, 2, 0, 0);
    const int32_t numbered = b.insert(lp, stack, "C", 2, 0, 0);
    b.attribute(lp, numbered, "PINNR", "7", 3);
    b.insert(board(), lp, "U1", 3, 100, 100);
    ASSERT_TRUE(project->GetFiles());
    const clsLandPattern& l = landPattern(boardNamed("B1"), lp);
    const std::pair<const char*, int32_t> expected[] = {{"1", 1}, {"2", 2}, {"A", 8}, {"B", 9}, {"C", 7}};
    for (const auto& [name, number] : expected) {
        SCOPED_TRACE(name);
        const clsPad& p = *l.colPads()->Item(name);
        EXPECT_EQ(p.lngNumber, number);
        // The number is written to the document for every pad, whether it came from the name, the
        // attribute or the count.
        EXPECT_EQ(attributeOf(lp, p.lngDataPosition, "PINNR"), std::to_string(number));
        // PINNR written for a numeric name is not added to the pad's attributes.
        EXPECT_EQ(p.colAttributes()->Exists("PINNR"), std::string(name) == "C");
    }
}

// The same top-side pad stack is placed with 0, 1 and 5 as the last argument. 0 gives surface T
// and 1 turns the pad to the bottom. 5 gives no surface letter, yet the pad still counts as a
// bottom pad.
TEST_F(CadReaders, SidesOfAPadFollowItsPlacement) {
    const int16_t topOnly = b.padStack("PS_T", b.aperture("R20", 1, 20, 0), padTop);
    const int16_t lp = b.geometry("LP", 5);
    b.insert(lp, topOnly, "1", 2, 0, 0, 0, 0);
    b.insert(lp, topOnly, "2", 2, 50, 0, 0, 1);
    b.insert(lp, topOnly, "3", 2, 100, 0, 0, 5);
    b.insert(board(), lp, "U1", 3, 100, 100);
    ASSERT_TRUE(project->GetFiles());
    const clsBoard& read = boardNamed("B1");
    EXPECT_EQ(pad(read, lp, "1").strInsertedSurface, "T");
    EXPECT_TRUE(pad(read, lp, "1").blnTop);
    EXPECT_FALSE(pad(read, lp, "1").blnBottom);
    EXPECT_EQ(pad(read, lp, "2").strInsertedSurface, "B");
    EXPECT_FALSE(pad(read, lp, "2").blnTop);
    EXPECT_TRUE(pad(read, lp, "2").blnBottom);
    EXPECT_EQ(pad(read, lp, "3").strInsertedSurface, "");
    EXPECT_TRUE(pad(read, lp, "3").blnBottom);
    const clsPadStack& stack = *read.colPadStacks()->Item(std::to_string(topOnly));
    // The sides of the pad stack are those it was drawn with; the placement of a pad does not
    // change them.
    EXPECT_TRUE(stack.blnTop);
    EXPECT_FALSE(stack.blnBottom);
}

// Reads several boards at once, so that it also shows what is kept per board: B2 has an R1 of its
// own and lists the same land patterns as B1.
TEST_F(CadReaders, ComponentsWithTheirSideAttributesAndLandPatterns) {
    const int16_t stack = b.padStack("PS", b.aperture("R20", 1, 20, 0), padTop);
    const int16_t chip = b.chip("CHIP", stack, 30);
    const int16_t unused = b.chip("UNUSED", stack, 40);
    const int16_t ownDrawing = b.chip("PACKAGE", stack, 50);
    std::vector<int32_t> pins;
    vx.listEntities(ownDrawing, pins);
    // PACKAGE is built like UNUSED, so this class word on its first entity is the difference that
    // keeps it out of the sweep.
    vx.setEntityClassWord(ownDrawing, pins[0], 16777216);
    const int16_t one = board("B1");
    // The last argument gives the side here as well: 2 reads as T, 3 as B, and 5 as no surface.
    const int32_t r1 = b.insert(one, chip, "R1", 3, 100, 100, 0, 2);
    b.insert(one, chip, "R2", 3, 200, 100, 0, 3);
    b.insert(one, chip, "R3", 3, 300, 100, 0, 5);
    // The two names differ in letter case alone. After the load no component insert is called
    // C12_PKG any more, while C12_pkg is found unchanged.
    b.insert(one, chip, "C12_PKG", 3, 400, 100);
    b.insert(one, chip, "C12_pkg", 3, 500, 100);
    const int32_t untested = b.insert(one, chip, "R4", 3, 600, 100);
    b.attribute(one, untested, "k7r_test_status", "No Test");
    const int32_t smd = b.insert(one, chip, "R5", 3, 700, 100);
    b.attribute(one, smd, "SMD", "", 4);
    const int32_t lower = b.insert(one, chip, "R6", 3, 800, 100);
    // The lower-case name is an attribute like any other and does not make the component SMD.
    b.attribute(one, lower, "smd", "1");
    const int16_t two = board("B2");
    b.insert(two, chip, "R1", 3, 100, 100);
    board("B3");  // no component inserts, so no land-pattern sweep
    ASSERT_TRUE(project->GetFiles());

    const clsBoard& first = boardNamed("B1");
    const colComponents& components = *first.colComponents();
    EXPECT_EQ(components.Item("C12_pkg")->strReferenceName, "C12_pkg");
    for (const int32_t p : insertsOfType(one, 3)) EXPECT_NE(insertName(one, p), "C12_PKG");
    EXPECT_EQ(components.Item("R1")->strSurface, "T");
    EXPECT_EQ(components.Item("R2")->strSurface, "B");
    EXPECT_EQ(components.Item("R3")->strSurface, "");
    // The data position is the position of the insert, which links a component back to its place
    // in the document.
    EXPECT_EQ(components.Item("R1")->lngDataPosition, r1);
    EXPECT_EQ(components.Item("R1")->strLandPatternName, "CHIP");
    EXPECT_EQ(components.Item("R4")->colAttributes()->Item("k7r_test_status")->strValue(), "No Test");
    EXPECT_EQ(attributeOf(one, untested, "k7r_test_status"), "No Test");
    EXPECT_TRUE(components.Item("R5")->blnSMD);
    EXPECT_FALSE(components.Item("R6")->blnSMD);
    EXPECT_FALSE(components.Item("R1")->blnSMD);
    // The land pattern is read once, with the flag of its first component.
    EXPECT_FALSE(landPattern(first, chip).blnSMD);
    // The sweep: every unused land pattern but the program's own drawings, on every board with components.
    EXPECT_TRUE(first.colLandPatterns()->Exists(std::to_string(unused)));
    EXPECT_FALSE(first.colLandPatterns()->Exists(std::to_string(ownDrawing)));
    // The sweep starts afresh for each board: UNUSED was already entered for B1 and is entered for
    // B2 again.
    EXPECT_TRUE(boardNamed("B2").colLandPatterns()->Exists(std::to_string(unused)));
    EXPECT_TRUE(boardNamed("B2").colComponents()->Exists("R1"));
    EXPECT_EQ(boardNamed("B3").colLandPatterns()->Count(), 0);
}

TEST_F(CadReaders, NoLandPatternSweepForPanelPrograms) {
    // Has to be set before GetFiles, which decides by the format whether unplaced land patterns
    // are read.
    project->strOriginalCADFormat = "K7R Panel Program (NDFs)";
    const int16_t stack = b.padStack("PS", b.aperture("R20", 1, 20, 0), padTop);
    const int16_t chip = b.chip("CHIP", stack, 30);
    const int16_t unused = b.chip("UNUSED", stack, 40);
    b.insert(board(), chip, "R1", 3, 100, 100);
    ASSERT_TRUE(project->GetFiles());
    EXPECT_TRUE(boardNamed("B1").colLandPatterns()->Exists(std::to_string(chip)));
    EXPECT_FALSE(boardNamed("B1").colLandPatterns()->Exists(std::to_string(unused)));
}

// R1 has the same SMD attribute that makes R5 an SMD component in an earlier test. When the viewer
// refuses to make the insert current, the flag stays false, but the component is still read and
// the load succeeds.
TEST_F(CadReaders, ComponentWhoseInsertCannotBeMadeCurrentIsNotSmd) {
    const int16_t stack = b.padStack("PS", b.aperture("R20", 1, 20, 0), padTop);
    const int16_t chip = b.chip("CHIP", stack, 30);
    const int16_t one = board();
    const int32_t smd = b.insert(one, chip, "R1", 3, 100, 100);
    b.attribute(one, smd, "SMD", "", 4);
    vx.failMember(vxeditor::VxMember::SetCurrentEntity, -8);
    ASSERT_TRUE(project->GetFiles());
    EXPECT_FALSE(boardNamed("B1").colComponents()->Item("R1")->blnSMD);
}

// The diameter comes from the pads on the top side, and the names of unnamed fiducials come from a
// counter that passes over names in use.
TEST_F(CadReaders, FiducialNamesAndDiameters) {
    const int16_t round40 = b.aperture("FID40", 1, 40, 0);
    const int16_t top = b.padStack("PS_FID_TOP", round40, padTop);
    // The bottom pad is larger, so the expected 40 for F1 shows that the top pad is the one
    // measured.
    b.insert(top, b.aperture("SQ60", 2, 60, 0), "", 0, 0, 0, 0, 0, padBottom);
    const int16_t twice = b.padStack("PS_FID_TWICE", round40, padTop);
    // A second pad on the same top layer: the later one decides, which gives F2 a diameter of 50
    // and not 40.
    b.insert(twice, b.aperture("FID50", 1, 50, 0), "", 0, 0, 0, 0, 0, padTop);
    const int16_t bottomOnly = b.padStack("PS_FID_BOTTOM", round40, padBottom);
    const int16_t aperture = b.aperture("FID30", 1, 30, 0);
    const int16_t brd = board();
    b.insert(brd, top, "F1", 7, 10, 10);
    b.insert(brd, twice, "F2", 7, 20, 10);
    // F3 places an aperture directly, without a pad stack, and still gets its diameter.
    b.insert(brd, aperture, "F3", 7, 30, 10);
    b.insert(brd, bottomOnly, "F4", 7, 40, 10);
    const int16_t panel = b.block("P", 8, 0, 0, 2000, 2000, outline, 2);
    b.insert(panel, top, "", 7, 10, 10);
    // The name the counter would give first is held by an insert that comes after the first
    // unnamed one. The first unnamed fiducial must still pass over it and become Fiducial1, so all
    // names have to be known beforehand.
    b.insert(panel, top, "Fiducial0", 7, 20, 10);
    b.insert(panel, top, "", 7, 30, 10);
    ASSERT_TRUE(project->GetFiles());
    const colFiducials& onBoard = *boardNamed("B1").colFiducials();
    EXPECT_DOUBLE_EQ(onBoard.Item("F1")->dblDiameter, 40);
    EXPECT_DOUBLE_EQ(onBoard.Item("F2")->dblDiameter, 50);
    EXPECT_DOUBLE_EQ(onBoard.Item("F3")->dblDiameter, 30);
    // With a pad on the bottom alone there is nothing to measure, and the diameter stays 0.
    EXPECT_DOUBLE_EQ(onBoard.Item("F4")->dblDiameter, 0);
    // Generated names skip the names the panel holds; the CAD data get them too.
    const colFiducials& onPanel = *project->colPanels()->Item(1)->colFiducials();
    std::vector<std::string> names, inCad;
    for (const auto& f : onPanel) {
        names.push_back(f->strReferenceName);
        inCad.push_back(insertName(panel, f->lngDataPosition));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Fiducial1", "Fiducial0", "Fiducial2"}));
    EXPECT_EQ(inCad, names);

    // A second load counts from 0 again.
    const auto again = newProject();
    // The global is set to the new project before its GetFiles runs, as the load would otherwise
    // start with the global still on the project before. The document is the same one, and its
    // inserts already hold the names written by the first load.
    gProject = again;
    ASSERT_TRUE(again->GetFiles());
    EXPECT_EQ(again->colPanels()->Item(1)->colFiducials()->Item(1)->strReferenceName, "Fiducial1");
}

// A counter kept from one load to the next would name the fiducials of the second load Fiducial2
// and Fiducial3.
TEST_F(CadReaders, FiducialsOfAnotherLoadStartAgain) {
    const int16_t top = b.padStack("PS_FID", b.aperture("FID40", 1, 40, 0), padTop);
    const int16_t panel = b.block("P", 8, 0, 0, 2000, 2000, outline, 2);
    board();
    b.insert(panel, top, "", 7, 10, 10);
    b.insert(panel, top, "", 7, 20, 10);
    // Saved before any load, while the fiducials have no names. Reading a document that was
    // already loaded would find the names written back and not use the counter.
    const std::string path = writeDocument("unnamed.vx");
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        const auto fresh = newProject();
        gProject = fresh;
        // Replaces the document with the saved one, so the names written in the round before are
        // gone.
        ASSERT_TRUE(fresh->LoadVXFile(path));
        ASSERT_TRUE(fresh->GetFiles());
        const colFiducials& f = *fresh->colPanels()->Item(1)->colFiducials();
        EXPECT_EQ(f.Item(1)->strReferenceName, "Fiducial0");
        EXPECT_EQ(f.Item(2)->strReferenceName, "Fiducial1");
    }
}

// The first panel block gives the project its current panel and its machine option. The second one
// is read as a panel but changes neither.
TEST_F(CadReaders, PanelBlocksGiveThePanelsAndTheMachineOptions) {
    struct Case {
        const char* value;  // nullptr: attribute absent
        // The option becomes 0 or 1 and never the text itself: "False", "0" and "f" give 0, "yes"
        // gives 1. An absent attribute leaves the project's value alone.
        int32_t expected;
    } cases[] = {{"False", 0}, {"0", 0}, {"f", 0}, {"", 0}, {"yes", 1}, {"1", 1}, {nullptr, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "absent");
        vx.loadFile("", false);
        board();
        const int16_t panel = b.block("k7r Panel", 8, 0.0005, -0.0008, 2000, 1000, outline, 2);
        if (c.value) b.geometryAttribute(panel, "K7R_STAGE_SPEED", c.value);
        b.block("SECOND", 8, 0, 0, 100, 100, outline, 3);
        // A panel geometry without an outline makes no panel, which is why the count below is 2
        // and not 3.
        b.geometry("NO_OUTLINE", 8, 4);
        const auto fresh = newProject();
        // 7 is a value that no attribute text here produces, so finding it afterwards proves that
        // the option was not touched.
        fresh->intStageSpeed = 7;
        // Starts at 0 so that the check below shows the number being set by the first panel.
        fresh->intCurrentPanelGeometryNumber = 0;
        gProject = fresh;
        ASSERT_TRUE(fresh->GetFiles());
        EXPECT_EQ(fresh->intStageSpeed, c.expected);
        ASSERT_EQ(fresh->colPanels()->Count(), 2);
        const clsPanel& first = *fresh->colPanels()->Item(1);
        EXPECT_EQ(first.strName, "k7r Panel");
        EXPECT_EQ(fresh->intCurrentPanelGeometryNumber, panel);
        // The far edge includes the small shift of the near one: 0.0005 + 2000 = 2000.0005.
        EXPECT_FLOAT_EQ(first.dblXExtent, 2000.0005f);
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        mdlCalculateExtents::getGeometryExtents(panel, 18, minX, minY, maxX, maxY);
        // The low edges are fractions of a unit and have opposite signs. Rounding them to whole
        // units, or starting the minimum at 0, would lose them.
        EXPECT_FLOAT_EQ(minX, 0.0005f);
        EXPECT_FLOAT_EQ(minY, -0.0008f);
    }
}
