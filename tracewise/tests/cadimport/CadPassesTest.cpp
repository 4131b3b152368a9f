// The clean-up passes over small documents: what the clean-up deletes and
// keeps, the unsharing of land patterns, the pad-offset normalisation (pads
// keep their board position) and the double-pad check.
#include <algorithm>
#include <cmath>
#include <set>

#include "CadImportTestSupport.h"
#include "project/mdlSaveLoadCadPasses.h"
#include "vxeditor/VxFileWriter.h"
#include "vxeditor/VxMember.h"

namespace {

// Googletest builds a new fixture for each test, so the initialisers below set up the layers and
// the common pad stack again before a test body starts. A test then adds boards, land patterns and
// pads through the builder, calls a pass of mdlSaveLoad, and looks at the viewer's document, the
// call log or the progress form to see what the pass did.
class CadPasses : public CadImportTest {
protected:
    // The last argument is the layer property. fixDoublePads depends on it: once a test below sets
    // it to 0 on these four layers, double pads are left as they are.
    int16_t top = b.layerWithProperty("TOP", 1, 1);
    int16_t bottom = b.layerWithProperty("BOTTOM", 2, 1);
    int16_t padTop = b.layerWithProperty("PAD_TOP", 6, 1);
    int16_t padBottom = b.layerWithProperty("PAD_BOTTOM", 7, 1);
    int16_t outline = b.layer("OUTLINE", 28, 255, 255, 0);
    // Members are initialised in the order they are declared, so this has to stay below padTop.
    // Above it, the pad would be placed on a layer number that is not set yet.
    int16_t stack = b.padStack("PS", b.aperture("R20", 1, 20, 0), padTop);

    int16_t board(const std::string& name) { return b.block(name, 1, 0, 0, 1000, 1000, outline); }

    // The names come in the order insertsOfType lists the inserts, so comparing the whole vector
    // checks the order as well as which inserts are left.
    std::vector<std::string> namesOfType(int16_t geometry, int16_t insertType) {
        std::vector<std::string> names;
        for (const int32_t p : insertsOfType(geometry, insertType)) names.push_back(insertName(geometry, p));
        return names;
    }
    // Gives the number of the geometry that the first insert of this name places. Null slots in
    // the entity list are skipped. An unknown name fails the test but does not stop it; the 0
    // returned then goes into the comparisons that follow.
    int16_t placedBy(int16_t geometry, const std::string& name) {
        for (const auto& e : vx.document().geometry(geometry)->entities)
            if (e && e->isInsert() && e->name == name) return e->inserted;
        ADD_FAILURE() << "no insert " << name;
        return 0;
    }
    // A deleted layer can still be in the list with its flag set, so the name alone does not prove
    // that the layer exists.
    bool layerExists(const std::string& name) {
        for (const auto& l : vx.document().layers)
            if (l && !l->deleted && l->name == name) return true;
        return false;
    }
    // Sees the calls in the log since it was last cleared, however often each was made. A test
    // that checks two runs has to clear the log between them.
    bool called(vxeditor::VxMember member) {
        const auto& log = vx.callLog();
        return std::any_of(log.begin(), log.end(), [&](const auto& r) { return r.member == member; });
    }
};

}  // namespace

// The format name decides how much is removed. For a panel program the via insert and the unused
// MASK layer stay, while the VIRDEX format in a later test loses both kinds.
TEST_F(CadPasses, PanelProgramLosesOnlyItsPlaceholderFiducials) {
    const int16_t chip = b.chip("CHIP", stack, 30);
    const int16_t one = board("B1"), two = board("B2");
    b.insert(one, chip, "R1", 3, 100, 100);
    // This insert has the same type, 7, as FID1 below, so it is the name and not the type that
    // marks it for deletion.
    b.insert(one, stack, "corvane_fake_fiducial_2", 7, 10, 10);
    b.insert(one, stack, "FID1", 7, 20, 10);
    b.insert(one, stack, "VIA1", 1, 30, 10);
    b.insert(two, chip, "R1", 3, 100, 100);
    b.layer("MASK", 13, 0, 128, 0);
    EXPECT_EQ(mdlSaveLoad::cleanCadData("K7R Panel Program (NDFs)"), 0);
    EXPECT_EQ(namesOfType(one, 7), std::vector<std::string>{"FID1"});
    EXPECT_EQ(namesOfType(one, 1), std::vector<std::string>{"VIA1"});
    EXPECT_TRUE(layerExists("MASK"));
    // Two boards: the unsharing runs for panel programs too.
    EXPECT_NE(placedBy(two, "R1"), chip);
    // The first board keeps the original land pattern; the second one is given the copy.
    EXPECT_EQ(placedBy(one, "R1"), chip);
}

// Without a board the result is -1, and the clean-up is still closed with EndCleanUp although no
// layer was deleted. When the viewer refuses the list of geometries the result is 0, yet the
// inserts are never listed. A result of 0 therefore does not prove that the clean-up ran.
TEST_F(CadPasses, ResultsForMissingGeometryAndARefusedBoardList) {
    b.layer("MASK", 13, 0, 128, 0);
    // called() reads the log, so recording has to be on before the first call under test.
    vx.setLogging(true);
    EXPECT_EQ(mdlSaveLoad::cleanCadData("Tavrin Works VIRDEX (.VX)"), -1);
    EXPECT_TRUE(layerExists("MASK"));
    EXPECT_TRUE(called(vxeditor::VxMember::EndCleanUp));
    EXPECT_FALSE(called(vxeditor::VxMember::DeleteLayer));

    // The first run has logged EndCleanUp, which would make the check for its absence below fail.
    vx.clearCallLog();
    board("B1");
    board("B2");
    vx.failMember(vxeditor::VxMember::ListGeometriesOfType, -1);
    EXPECT_EQ(mdlSaveLoad::cleanCadData("Tavrin Works VIRDEX (.VX)"), 0);
    EXPECT_FALSE(called(vxeditor::VxMember::EndCleanUp));
    EXPECT_FALSE(called(vxeditor::VxMember::ListInsertsOfType));
}

// One board holds an example of each case: insert types that stay or go, entity classes, a text,
// and mask layers that differ only in what still uses them.
TEST_F(CadPasses, VxCleanUpDeletesTheInsertsClassesAndLayersTheSystemDoesNotUse) {
    const int16_t drill = b.layer("DRILL", 24, 128, 128, 128);
    const int16_t maskUnused = b.layer("MASK_UNUSED", 13, 0, 128, 0);
    const int16_t maskOutline = b.layer("MASK_OUTLINE", 13, 0, 128, 0);
    const int16_t maskTool = b.layer("MASK_TOOL", 13, 0, 128, 0);
    const int16_t silk = b.layer("SILK", 15, 255, 255, 255);
    (void)maskUnused;
    (void)silk;
    (void)drill;
    const int16_t drilled = b.padStack("PS_TH", b.aperture("TH", 1, 40, 0), padTop);
    // This tool is the one thing on MASK_TOOL, and its pad stack is not placed anywhere. The layer
    // still has to survive, so use inside an unplaced pad stack counts as use.
    b.insert(drilled, b.tool("D20", 20), "", 0, 0, 0, 0, 0, maskTool);
    const int16_t lp = b.chip("CHIP", stack, 30);
    // The rules differ by the kind of geometry. Type 1 goes from land patterns and boards alike,
    // while type 0 goes from the board (UNKNOWN) but stays in the land pattern (U).
    b.insert(lp, stack, "V", 1, 0, 50);
    b.insert(lp, stack, "U", 0, 0, 60);
    const int16_t brd = board("B1");
    b.insert(brd, lp, "R1", 3, 100, 100);
    b.insert(brd, stack, "P", 2, 10, 10);
    b.insert(brd, stack, "F", 7, 20, 10);
    b.insert(brd, stack, "H", 13, 30, 10);
    b.insert(brd, stack, "VIA", 1, 40, 10);
    b.insert(brd, stack, "UNKNOWN", 0, 50, 10);
    b.insert(brd, stack, "GLUE", 25, 60, 10);
    int32_t pos = 0;
    b.check(vx.addLine(brd, 0, 0, 100, 0, top, 0, pos));
    // Each add call overwrites pos, so the class has to be set before the next line is added.
    b.check(vx.setEntityClass(brd, pos, 6));
    b.check(vx.addLine(brd, 0, 0, 100, 0, top, 0, pos));
    b.check(vx.setEntityClass(brd, pos, 3));
    b.rectangle(brd, 0, 10, 0, 10, maskOutline, 17);
    b.check(vx.addText(brd, "TEXT", 0, 0, 0, 0, 10, 10, top, pos));

    EXPECT_EQ(mdlSaveLoad::cleanCadData("Tavrin Works VIRDEX (.VX)"), 0);
    std::vector<std::string> kept;
    // Walks all entities instead of asking for one type, so an insert left over with an unexpected
    // type would show up in the comparison too.
    for (const auto& e : vx.document().geometry(brd)->entities)
        if (e && e->isInsert()) kept.push_back(e->name);
    EXPECT_EQ(kept, (std::vector<std::string>{"R1", "P", "F", "H"}));
    EXPECT_EQ(namesOfType(lp, 1), std::vector<std::string>{});
    EXPECT_EQ(namesOfType(lp, 0), std::vector<std::string>{"U"});
    std::vector<int32_t> list;
    // The viewer answers -9 when nothing of the class or kind is left, and 0 when the list holds
    // something. Classes 6 and 3 and the text are gone, while class 16 is still there.
    EXPECT_EQ(vx.listEntitiesOfClass(brd, 6, list), -9);
    EXPECT_EQ(vx.listEntitiesOfClass(brd, 3, list), -9);
    EXPECT_EQ(vx.listEntitiesOfClass(brd, 16, list), 0);
    EXPECT_EQ(vx.listEntitiesOfKind(brd, 3, list), -9);
    EXPECT_FALSE(layerExists("MASK_UNUSED"));
    EXPECT_TRUE(layerExists("MASK_OUTLINE"));
    EXPECT_TRUE(layerExists("MASK_TOOL"));
    // SILK has nothing on it either, yet it stays: being unused is not enough for a layer to be
    // deleted.
    EXPECT_TRUE(layerExists("SILK"));
    EXPECT_TRUE(layerExists("0"));
    // One board: no unsharing.
    for (const auto& m : ui->messages()) ADD_FAILURE() << m.text;
    // copySharedLandPatterns shows this caption even when it finds nothing to copy, so its absence
    // means that the pass was not entered.
    EXPECT_NE(progress().lblMessage.caption(), "Looking for shared Land Patterns");
}

// L is placed on all three boards, M on all three as well, and SINGLE twice on one board. The
// first board in the list keeps the originals; each later board gets its own land patterns and its
// own pad stacks.
TEST_F(CadPasses, SharedLandPatternsGetACopyPerLaterBoard) {
    const int16_t other = b.padStack("PS2", b.aperture("R30", 1, 30, 0), padTop);
    const int16_t lp = b.chip("L", stack, 30);
    const int16_t second = b.chip("M", stack, 40);
    // M now uses PS as L does, and PS2 besides. That makes it possible to check that B's copies of
    // L and M share one copy of PS, and that PS2 is copied as well.
    b.insert(second, other, "3", 2, 0, 50);
    const int16_t single = b.chip("SINGLE", stack, 50);
    const int16_t a = board("A"), bb = board("B"), c = board("C");
    b.insert(a, lp, "R1", 3, 0, 0);
    b.insert(a, lp, "R2", 3, 0, 0);
    // Two inserts on the same board do not make a land pattern shared; what counts is the number
    // of boards that use it.
    b.insert(a, single, "S1", 3, 0, 0);
    b.insert(a, single, "S2", 3, 0, 0);
    b.insert(bb, lp, "R1", 3, 0, 0);
    b.insert(bb, second, "M1", 3, 0, 0);
    b.insert(c, lp, "R1", 3, 0, 0);
    b.insert(c, second, "M1", 3, 0, 0);
    // Placed last, on the board that is first in the list. If insert order decided, B would keep
    // the original M and the check of its pin 1 against stackOfB would fail.
    b.insert(a, second, "M0", 3, 0, 0);
    mdlSaveLoad::copySharedLandPatterns({-1, a, bb, c});

    EXPECT_EQ(placedBy(a, "R1"), lp);
    EXPECT_EQ(placedBy(a, "R2"), lp);
    EXPECT_EQ(placedBy(a, "S1"), single);
    const int16_t copyB = placedBy(bb, "R1"), copyC = placedBy(c, "R1");
    EXPECT_NE(copyB, lp);
    EXPECT_NE(copyC, lp);
    EXPECT_NE(copyB, copyC);
    // A copy is named after its original and its own geometry number: a copy of L with number 41
    // is called L_41. As the number is unique, copies for several boards cannot clash with each
    // other.
    EXPECT_EQ(vx.document().geometry(copyB)->name, "L_" + std::to_string(copyB));
    // The pad stack is copied once per board, and the copies' pins use it.
    const int16_t stackOfB = placedBy(copyB, "1");
    EXPECT_NE(stackOfB, stack);
    EXPECT_EQ(vx.document().geometry(stackOfB)->name, "PS_" + std::to_string(stackOfB));
    EXPECT_EQ(placedBy(placedBy(bb, "M1"), "1"), stackOfB);
    EXPECT_NE(placedBy(placedBy(c, "M1"), "1"), stackOfB);
    EXPECT_NE(placedBy(placedBy(bb, "M1"), "3"), other);
    // The original pins keep their pad stacks.
    EXPECT_EQ(placedBy(lp, "1"), stack);
    EXPECT_EQ(progress().lblMessage.caption(), "Update Inserts to use new Land Patterns");
    EXPECT_FLOAT_EQ(progress().ProgressBar.value(), 5);
}

// The first call finds no inserts on either board and stops in its first phase, as the caption
// shows. In the second call the viewer refuses the copy; board B then goes on sharing L, and L
// keeps its pins.
TEST_F(CadPasses, UnsharingEndsEarlyOrSkipsWhatTheViewerRefuses) {
    const int16_t lp = b.chip("L", stack, 30);
    const int16_t a = board("A"), bb = board("B");
    mdlSaveLoad::copySharedLandPatterns({-1, a, bb});
    EXPECT_EQ(progress().lblMessage.caption(), "Looking for shared Land Patterns");
    b.insert(a, lp, "R1", 3, 0, 0);
    b.insert(bb, lp, "R1", 3, 0, 0);
    vx.failMember(vxeditor::VxMember::CopyGeometry, -8);
    mdlSaveLoad::copySharedLandPatterns({-1, a, bb});
    EXPECT_EQ(placedBy(bb, "R1"), lp);
    EXPECT_EQ(placedBy(lp, "1"), stack);
}

namespace {

// The box of a pin's pads in its land pattern, as the viewer places them.
vxeditor::VxBox pinBox(const vxeditor::VxControl& vx, int32_t pin) {
    // The pin has to exist, as the pointer is not checked. The box is in land pattern coordinates,
    // so it stays the same just when the move of the pin makes up for the move of the pad inside
    // its pad stack.
    return vx.document().insertBox(*vx.document().entity(pin));
}

}  // namespace

// A pad can be off the origin through its aperture, through its place in the pad stack, or both
// with a turn. The pass takes the shift out of the pad stack and adds it to the pins, turned and
// mirrored as each pin is.
TEST_F(CadPasses, PadOffsetsLeaveEveryPadWhereItWas) {
    const int16_t offset = b.padStack("PS_OFFSET", b.offsetAperture("OFF", 3, 20, 40, 0, 0.5), padTop);
    const int16_t moved = b.geometry("PS_MOVED", 4);
    b.insert(moved, b.aperture("R10", 1, 10, 0), "", 0, 1, 0, 0, 0, padTop);
    const int16_t turned = b.geometry("PS_TURNED", 4);
    b.insert(turned, b.offsetAperture("OFF2", 3, 10, 30, 3, 1), "", 0, 2, 1, 90, 0, padTop);
    const int16_t centred = stack;
    const int16_t lp = b.geometry("LP", 5);
    std::vector<int32_t> pins;
    // Gives 16 pins, four for each pad stack: 0 to 3 use offset, 4 to 7 moved, 8 to 11 turned and
    // 12 to 15 centred. The size is read before the pin is appended, so pin i lies at x = 100 + 10
    // * i.
    for (const int16_t ps : {offset, moved, turned, centred})
        for (const auto& [rotation, mirror] : {std::pair{0.0, 0}, std::pair{90.0, 0}, std::pair{0.0, 1}, std::pair{270.0, 1}})
            pins.push_back(b.insert(lp, ps, "P" + std::to_string(pins.size() + 1), 2, 100 + 10.0 * pins.size(), 50,
                                    rotation, mirror));
    std::vector<vxeditor::VxBox> before;
    for (const int32_t pin : pins) before.push_back(pinBox(vx, pin));

    mdlSaveLoad::fixPadOffsets();

    for (std::size_t i = 0; i < pins.size(); ++i) {
        SCOPED_TRACE(insertName(lp, pins[i]));
        const vxeditor::VxBox after = pinBox(vx, pins[i]);
        // The tolerance leaves room for single precision but is far below the smallest shift here,
        // 0.5, so a pin that was not moved or was moved the wrong way fails.
        EXPECT_NEAR(after.xmin, before[i].xmin, 1e-3);
        EXPECT_NEAR(after.xmax, before[i].xmax, 1e-3);
        EXPECT_NEAR(after.ymin, before[i].ymin, 1e-3);
        EXPECT_NEAR(after.ymax, before[i].ymax, 1e-3);
    }
    // Every pad now sits on its pad stack's origin, on an offset-free aperture.
    for (const int16_t ps : {offset, moved, turned}) {
        std::vector<int32_t> pads;
        ASSERT_EQ(vx.listEntities(ps, pads), 0);
        ASSERT_EQ(pads.size(), 1u);
        const auto& pad = *vx.document().entity(pads[0]);
        EXPECT_EQ(pad.x, 0);
        EXPECT_EQ(pad.y, 0);
        const auto& aperture = *vx.document().geometry(pad.inserted);
        EXPECT_EQ(aperture.aperture.xOffset, 0);
        EXPECT_EQ(aperture.aperture.yOffset, 0);
    }
    EXPECT_EQ(vx.document().geometry(vx.document().entity(insertsOfType(offset, 0)[0])->inserted)->name,
              "OFF_NoOffset");
    // Pin 0 takes up the aperture offset: 50 + 0.5 = 50.5. Pin 4 started at 100 + 40 = 140 and
    // takes up the pad's place at x = 1, giving 141. Pin 12 started at 220, and its pad stack had
    // no shift to hand over.
    EXPECT_FLOAT_EQ(vx.document().entity(pins[0])->y, 50.5f);
    EXPECT_FLOAT_EQ(vx.document().entity(pins[4])->x, 141);
    EXPECT_EQ(vx.document().entity(pins[12])->x, 220);
    EXPECT_EQ(progress().lblMessage.caption(), "Fixing Land Patterns\nLand Patterns to Process: 0");
}

TEST_F(CadPasses, PadOffsetsOfCentredPadsChangeNothingAndSharedAperturesAreOneCopy) {
    const int16_t lp = b.chip("LP", stack, 30);
    b.insert(board("B1"), lp, "R1", 3, 0, 0);
    for (int i = 0; i < 9; ++i) b.padStack("PS" + std::to_string(i), b.aperture("R20", 1, 20, 0), padTop);
    // Comparing the whole document as text shows any change at all, including an aperture copy
    // that nothing uses.
    const std::string before = vxeditor::VxFileWriter::text(vx.document());
    mdlSaveLoad::fixPadOffsets();
    EXPECT_EQ(vxeditor::VxFileWriter::text(vx.document()), before);
    // The caption still names the pad stack phase. With no pad stack shifted, the pass does not go
    // on to the land patterns.
    EXPECT_EQ(progress().lblMessage.caption(), "Fixing Pad Offsets\nPad Stacks to Process: 9");

    const int16_t shared = b.offsetAperture("SHARED", 1, 20, 0, 0, 2);
    std::vector<int16_t> stacks;
    for (int i = 0; i < 3; ++i) stacks.push_back(b.padStack("PSS" + std::to_string(i), shared, padTop));
    // A pad stack with two pads of different offsets: its pins move by the first.
    const int16_t twoOffsets = b.geometry("PS_TWO", 4);
    b.insert(twoOffsets, b.aperture("R5", 1, 5, 0), "", 0, 1, 0, 0, 0, padTop);
    b.insert(twoOffsets, b.aperture("R6", 1, 6, 0), "", 0, 3, 0, 0, 0, padBottom);
    const int16_t lp2 = b.geometry("LP2", 5);
    // Both pads lie on the x axis, at 1 and 3, so the pin's new x tells which of them was
    // followed: 10 + 1 = 11 for the first, 13 for the second.
    const int32_t pin = b.insert(lp2, twoOffsets, "1", 2, 10, 10);
    mdlSaveLoad::fixPadOffsets();
    std::set<int16_t> copies;
    for (const int16_t ps : stacks) copies.insert(vx.document().entity(insertsOfType(ps, 0)[0])->inserted);
    // The set drops duplicates, so a size of 1 means that all three pad stacks place the same
    // offset-free copy.
    EXPECT_EQ(copies.size(), 1u);
    EXPECT_EQ(vx.document().geometry(*copies.begin())->name, "SHARED_NoOffset");
    EXPECT_FLOAT_EQ(vx.document().entity(pin)->x, 11);
}

// A bottom pad is dropped only from a pad stack that has the SMD keyword and a pad on each side.
// PS_PLAIN lacks the keyword, and both pads of PS_TWO_TOP lie on top layers, so these two keep
// what they have.
TEST_F(CadPasses, DoublePadsLoseTheirBottomPad) {
    const int16_t apertureTop = b.aperture("D40", 1, 40, 0);
    const int16_t smdBoth = b.padStack("PS_SMD", apertureTop, top);
    const int32_t bottomPad = b.insert(smdBoth, apertureTop, "", 0, 0, 0, 0, 0, bottom);
    b.geometryAttribute(smdBoth, "SMD", "", 4);
    const int16_t plain = b.padStack("PS_PLAIN", apertureTop, padTop);
    b.insert(plain, apertureTop, "", 0, 0, 0, 0, 0, padBottom);
    const int16_t single = b.padStack("PS_ONE", apertureTop, padTop);
    b.geometryAttribute(single, "SMD", "", 4);
    const int16_t twoTop = b.padStack("PS_TWO_TOP", apertureTop, padTop);
    b.insert(twoTop, apertureTop, "", 0, 0, 0, 0, 0, top);
    b.geometryAttribute(twoTop, "SMD", "", 4);
    const int16_t unpaired = b.layer("PAD_TOP_2", 6, 0, 0, 0);  // property 0: not in the table
    (void)unpaired;

    EXPECT_TRUE(mdlSaveLoad::fixDoublePads());
    EXPECT_TRUE(ui->messages().empty());
    // The position of a deleted entity reads back as null.
    EXPECT_EQ(vx.document().entity(bottomPad), nullptr);
    EXPECT_EQ(insertsOfType(smdBoth, 0).size(), 1u);
    EXPECT_EQ(insertsOfType(plain, 0).size(), 2u);
    EXPECT_EQ(insertsOfType(twoTop, 0).size(), 2u);
    // The pass also leaves its layer table in the document: each top layer points to its bottom
    // layer, and the property of PAD_TOP, 1 at the start, is cleared.
    EXPECT_EQ(vx.document().layer(top)->pair, bottom);
    EXPECT_EQ(vx.document().layer(padTop)->pair, padBottom);
    EXPECT_EQ(vx.document().layer(padTop)->property, 0);
}

TEST_F(CadPasses, DoublePadsDoNothingWithoutTheirKeywordOrLayers) {
    const int16_t apertureTop = b.aperture("D40", 1, 40, 0);
    const int16_t both = b.padStack("PS_BOTH", apertureTop, top);
    b.insert(both, apertureTop, "", 0, 0, 0, 0, 0, bottom);
    EXPECT_TRUE(mdlSaveLoad::fixDoublePads());  // no "SMD" keyword at all
    EXPECT_EQ(insertsOfType(both, 0).size(), 2u);
    // With the keyword in place, the layer properties are the one thing left that can stop the
    // pass.
    b.geometryAttribute(both, "SMD", "", 4);
    for (const int16_t l : {top, bottom, padTop, padBottom}) vx.setLayerProperty(l, 0);
    EXPECT_TRUE(mdlSaveLoad::fixDoublePads());
    EXPECT_EQ(insertsOfType(both, 0).size(), 2u);
}

// Both pad stacks have 40 on top and 30 on the bottom, but the question comes once and names the
// first. Yes drops the bottom pad of both and gives 0; No leaves both as they were and gives -2.
TEST_F(CadPasses, DifferingDoublePadsAskOnceWhetherToGoOn) {
    const std::string warning =
        "The data file being loaded has different pad size definitions\n"
        "for the same component based upon placement surface.\n\n"
        "This design technique is not supported by Tracewise\n"
        "and should be corrected prior to using this data file.\n\n"
        "You may load this file into VIRDEX(tm) and review the\n"
        "following Pad Stack for an example of the problem discovered.\n"
        "Please note that additional Pad Stacks may exhibit the same problem.\n\n"
        "\"PS_A\"\n\n"
        "If you choose to continue loading, it is possible that the pad sizes for some\n"
        "components placed on the bottom surface of the board will not be correct.\n\n"
        "Would you like to continue?";
    for (const auto answer : {ui::MsgResult::Yes, ui::MsgResult::No}) {
        SCOPED_TRACE(answer == ui::MsgResult::Yes ? "continue" : "stop");
        vx.loadFile("", false);
        // The fixture's layer and pad stack numbers belong to the document that was just replaced,
        // so a new builder makes everything this round needs.
        CadFixtureBuilder fresh(vx);
        const int16_t t = fresh.layerWithProperty("PAD_TOP", 6, 1), bt = fresh.layerWithProperty("PAD_BOTTOM", 7, 1);
        const int16_t outlineLayer = fresh.layer("OUTLINE", 28, 0, 0, 0);
        // Without a board cleanCadData returns -1, as an earlier test shows. A single board also
        // keeps the unsharing out of this test.
        fresh.block("B1", 1, 0, 0, 100, 100, outlineLayer);
        std::vector<int16_t> stacks;
        for (const char* name : {"PS_A", "PS_B"}) {
            const int16_t ps = fresh.padStack(name, fresh.aperture(std::string(name) + "_T", 1, 40, 0), t);
            fresh.insert(ps, fresh.aperture(std::string(name) + "_B", 1, 30, 0), "", 0, 0, 0, 0, 0, bt);
            fresh.geometryAttribute(ps, "SMD", "", 4);
            stacks.push_back(ps);
        }
        // Drops the messages of the round before, so that the count below is that of this call
        // alone.
        ui->clearRecords();
        ui->answerMessage(answer, warning, std::string("K7R Tracewise"));
        const int16_t result = mdlSaveLoad::cleanCadData("Tavrin Works VIRDEX (.VX)");
        EXPECT_EQ(ui->messages().size(), 1u);
        EXPECT_EQ(result, answer == ui::MsgResult::Yes ? 0 : -2);
        const std::size_t left = answer == ui::MsgResult::Yes ? 1u : 2u;
        EXPECT_EQ(insertsOfType(stacks[0], 0).size(), left);
        EXPECT_EQ(insertsOfType(stacks[1], 0).size(), answer == ui::MsgResult::Yes ? 1u : 2u);
    }
}
