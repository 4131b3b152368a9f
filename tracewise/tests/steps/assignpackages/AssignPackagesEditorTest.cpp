// The package editor: a row's land pattern and package in the detail grid and
// the CAD view, the pin selection, and the CAD view's picks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "AssignPackagesFixture.h"
#include "app/colProcesses.h"
#include "model/mdlFormatDataUnits.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/colComponents.h"
#include "model/colSubtypePins.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/Button.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxMember.h"
#include "vxeditor/vxeditorInstance.h"

using steps_test::AssignPackagesWorld;
using steps_test::DrawnPin;
using steps_test::drawnPin;
using S = frmStepAssignPackages;

namespace {

// The class-word bit that tells the editor's own drawing from the land pattern: the package insert
// and the pin markers carry it, the land pattern's insert does not.
constexpr int32_t kScratchFlag = 0x1000000;

// The search starts at row 1 because row 0 is the heading, and the first match wins. A miss is
// recorded as a failure but does not stop the test, so the caller goes on with -1 as its row.
int rowOf(const ui::Grid& g, int col, const std::string& text) {
    for (int r = 1; r < g.rows(); ++r)
        if (g.text(r, col) == text) return r;
    ADD_FAILURE() << "no row " << text;
    return -1;
}

// Looks the land pattern up by its displayed name. On a miss it still has to return a reference,
// so it records the failure and hands back the first item; the board must therefore hold at least
// one land pattern.
const clsLandPattern& landPattern(clsBoard& b, const std::string& name) {
    for (const auto& lp : *b.colLandPatterns())
        if (lp->strName == name) return *lp;
    ADD_FAILURE() << "no land pattern " << name;
    return *b.colLandPatterns()->Item(1);
}

// DisplayLandPattern finds a land pattern by its geometry number written as text, not by its name.
std::string keyOf(const clsLandPattern& lp) { return std::to_string(lp.intGeometrynumber); }

// Lists the selected grid columns in the order the collection holds them, which is the order they
// were picked in. Tests compare the whole vector, so a right set in the wrong order fails too.
std::vector<int> selection(const S& s) {
    std::vector<int> out;
    for (const auto& [key, c] : s.colSelectedPinColumns) out.push_back(c);
    return out;
}

// An entity that is absent or has no colour of its own gives -1 in all three parts. No real colour
// equals that, so a comparison fails cleanly instead of reading through a null pointer.
vxeditor::VxColour colourOf(int32_t position) {
    const auto* e = vxeditor::instance().document().entity(position);
    return e && e->colour ? *e->colour : vxeditor::VxColour{-1, -1, -1};
}

// The row of the prefix grid of `landPattern` (SO8 unless named) with its package
// made by Create Package(s), shown.
int showSo8Package(AssignPackagesWorld& w, S& s, const std::string& landPattern = "SO8") {
    ui::Grid& p = s.fgPrefix;
    const int r = rowOf(p, S::colLandPattern, landPattern);
    // A selection left from an earlier step would otherwise be included when Create Package(s)
    // runs, so just the wanted row is picked.
    p.clearSelection();
    p.user().click(r, S::colLandPattern);
    s.cmdCreatePackage.user().click();
    // The step fills the detail grid when a row is picked. Going to another row and back makes it
    // read the row again, now with its package. Afterwards every pin is selected, which is the
    // starting point the tests below count on.
    p.user().click(rowOf(p, S::colLandPattern, "BGA9"), S::colLandPattern);
    p.user().click(r, S::colLandPattern);
    EXPECT_TRUE(w.project().colPackages()->Exists(p.text(r, S::colPackage)));
    return r;
}

}  // namespace

// Pins on pads turned by 30, 54, 72 and -72 degrees and a quarter turn (SLANTS,
// a 24 x 80 stack), as Create Package(s) makes them, after an Apply and after
// Undo: each pin is drawn along its pad, its length along the pad's long side
// (at the pad's angle + 90) and its width across it.
TEST(AssignPackagesEditor, EachPinIsDrawnAlongItsPadAtEveryTurn) {
    AssignPackagesWorld w(1, false, false, true);
    S& s = w.open();
    const int r = showSo8Package(w, s, "SLANTS");
    ASSERT_TRUE(w.project().colPackages()->Exists(s.fgPrefix.text(r, S::colPackage)));
    const clsPackage& pkg = *w.project().colPackages()->Item(s.fgPrefix.text(r, S::colPackage));
    struct Case {
        const char* pin;
        double padAngle;
    };
    const Case cases[] = {{"1", 30}, {"2", 54}, {"3", 72}, {"4", -72}, {"5", 90}};
    // Takes the sizes expected of all five pins and checks both the stored pin and what is drawn.
    // The package is read afresh through its collection on each call, so the same check works
    // before and after Apply and Undo.
    const auto expectAlongPads = [&](double length, double width) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("pin ") + c.pin);
            const clsPin& pin = *pkg.colPins()->Item(c.pin);
            EXPECT_EQ(pin.strShape, "Rectangle");
            EXPECT_NEAR(pin.dblLength, length, 1e-5);
            EXPECT_NEAR(pin.dblWidth, width, 1e-5);
            const DrawnPin drawn = drawnPin(w.project(), pkg, c.pin);
            EXPECT_NEAR(drawn.longSide, std::max(length, width), 1e-5);
            EXPECT_NEAR(drawn.shortSide, std::min(length, width), 1e-5);
            // The drawn long axis follows whichever side is longer, so it lies at the pad's angle
            // + 90 when the length wins and at the pad's angle otherwise. Adding 360 keeps fmod's
            // argument positive, as fmod keeps the sign. Pin 4 at -72 with length 30: -72 + 90 +
            // 360 = 378, which gives 18; with length 8 it is 288, which gives 108.
            const double axis = std::fmod(c.padAngle + (length >= width ? 90.0 : 0.0) + 360.0, 180.0);
            EXPECT_NEAR(drawn.longAxis, axis, 0.5) << "the pad at " << c.padAngle;
        }
    };
    {
        SCOPED_TRACE("made");
        // Here the width is the longer side, so the drawn long axis equals the pad's angle, for
        // instance 30 for pin 1.
        expectAlongPads(8, 19.2);
    }
    ui::Grid& d = s.fgPackageDetails;
    // Apply reaches just the selected pins; with all five selected, one Apply changes every case
    // in the table.
    ASSERT_EQ(s.colSelectedPinColumns.Count(), 5);
    s.fgPackageEdit.setText(6, 0, "30");
    // The text was set by code and not typed into the cell, so the test raises the pending flag
    // itself.
    s.blnPendingPinChanges = true;
    s.cmdApplyToSelectedPins.user().click();
    EXPECT_TRUE(w.ui().failures().empty());
    EXPECT_EQ(d.text(6, 1), "30");
    {
        SCOPED_TRACE("applied");
        // The length now exceeds the width, so each expected axis jumps by a quarter turn: pin 1
        // goes from 30 to 120. A drawing that kept the old direction would fail here even with the
        // right sizes.
        expectAlongPads(30, 19.2);
    }
    s.cmdUndo.user().click();
    SCOPED_TRACE("undone");
    expectAlongPads(8, 19.2);
}

TEST(AssignPackagesEditor, ALandPatternWithoutPackageNamesRowEightByPadsAndFamily) {
    AssignPackagesWorld w;
    S& s = w.open();
    const clsLandPattern& chip = landPattern(w.board("A"), "0603");
    const clsLandPattern& so8 = landPattern(w.board("A"), "SO8");
    struct Case {
        const clsLandPattern* lp;
        const char* family;
        const char* row8;
    };
    // The caption of row 8 depends on both the land pattern and the family: "Chip" gives Body
    // Length on 0603 but Pin Offset on SO8. On 0603 the family "PTH" changes the caption while
    // "pth" does not, so the case of the letters matters there.
    for (const Case& c : {Case{&chip, "Chip", "Body Length"}, Case{&chip, "pth", "Body Length"},
                          Case{&chip, "PTH", "Pin Offset"}, Case{&chip, "pressFITconnector", "Pin Offset"},
                          Case{&so8, "Chip", "Pin Offset"}}) {
        s.DisplayLandPattern(keyOf(*c.lp), c.family);
        EXPECT_EQ(s.fgPackageDetails.text(8, 0), c.row8) << c.family;
        const auto& pads = *c.lp->colPads();
        // Column 0 holds the captions, so the pads start at column 1 and the count is one more
        // than the number of pads.
        ASSERT_EQ(s.fgPackageDetails.cols(), pads.Count() + 1);
        int col = 1;
        for (const auto& pad : pads) {
            EXPECT_EQ(s.fgPackageDetails.colKey(col), pad->strName);
            EXPECT_EQ(s.fgPackageDetails.text(0, col), "Pin " + std::to_string(pad->lngNumber));
            EXPECT_EQ(s.fgPackageDetails.text(13, col), std::to_string(pad->lngDataPosition));
            EXPECT_EQ(s.fgPackageDetails.text(15, col), pad->strInsertedSurface);
            // Rows 6 to 12 hold the pin's values. With no package there is no pin to read them
            // from, so they stay blank while the pad's rows are filled.
            for (int r = 6; r <= 12; ++r) EXPECT_TRUE(s.fgPackageDetails.text(r, col).empty());
            EXPECT_EQ(s.fgPackageDetails.cellBackColor(3, col), 0xC0C0C0u);
            ++col;
        }
    }
    // A missing key clears the drawing and leaves the empty grid.
    s.DisplayLandPattern("32000", "Chip");
    // The empty grid is the caption column and one blank column, so code that looks at cols() sees
    // 2 and not 1 or 0.
    EXPECT_EQ(s.fgPackageDetails.cols(), 2);
    EXPECT_TRUE(s.fgPackageDetails.text(13, 1).empty());
    EXPECT_EQ(s.fgPackageDetails.cellBackColor(5, 1), 0xC0C0C0u);
}

// Each row's land pattern (and package) is fitted in the view as the row is
// picked, a larger one after a smaller and the reverse.
TEST(AssignPackagesEditor, EachPickedRowsLandPatternIsFittedInTheView) {
    AssignPackagesWorld w;
    S& s = w.open();
    const int so8 = showSo8Package(w, s);
    ui::Grid& p = s.fgPrefix;
    vxeditor::VxControl& vx = vxeditor::instance();
    ASSERT_FALSE(vx.document().file(w.board("A").lngFilePosition)->shown);  // the land pattern alone
    for (const char* lp : {"0603", "CONN4", "0603", "BGA9", "SO8"}) {
        SCOPED_TRACE(lp);
        // SO8 uses the row number found earlier; the other rows are looked up by name each time.
        p.user().click(std::string(lp) == "SO8" ? so8 : rowOf(p, S::colLandPattern, lp), S::colLandPattern);
        ASSERT_EQ(p.text(p.row(), S::colLandPattern), lp);
        float current = 0, extents = 0;
        vx.viewScaleFigures(current, extents);
        // Two scales of zero would also compare equal below, so the extents must first be shown to
        // be a real figure. The view is fitted when its current scale is the scale of the extents.
        EXPECT_GT(extents, 0);
        EXPECT_FLOAT_EQ(current, extents);
    }
}

TEST(AssignPackagesEditor, APackageRowShowsPinsMarkersAndColoursInTheView) {
    AssignPackagesWorld w;
    w.project().blnWorkByPinName = true;
    S& s = w.open();
    const int r = showSo8Package(w, s);
    const clsPackage& pkg = *w.project().colPackages()->Item(s.fgPrefix.text(r, S::colPackage));
    const clsLandPattern& lp = landPattern(w.board("A"), "SO8");
    ui::Grid& d = s.fgPackageDetails;
    ASSERT_EQ(d.cols(), 9);
    EXPECT_EQ(d.text(8, 0), "Pin Offset");
    for (int c = 1; c < d.cols(); ++c) {
        // The column key is the key of the pin in the package's collection, so the grid is
        // compared pin by pin and does not depend on both sides having the same order.
        const clsPin& pin = *pkg.colPins()->Item(d.colKey(c));
        EXPECT_EQ(d.text(0, c), "Pin " + pin.strName);
        EXPECT_EQ(d.text(9, c), std::to_string(pin.intOrientation));
        EXPECT_EQ(d.text(10, c), pin.strShape);
        EXPECT_EQ(d.text(12, c), pin.strFamily);
        EXPECT_FALSE(d.text(11, c).empty());
    }
    vxeditor::VxControl& vx = vxeditor::instance();
    // The drawing is gathered in the project's empty geometry, which serves as a scratch area. The
    // control takes geometry numbers as 16-bit values, hence the cast.
    const auto scratch = static_cast<int16_t>(w.project().intEmptyGeometryNumber);
    vxeditor::VxControl::IntList all, flagged;
    ASSERT_EQ(vx.listEntities(scratch, all), 0);
    ASSERT_EQ(vx.findByClassMask(scratch, 0, kScratchFlag, flagged), 0);
    EXPECT_EQ(all.size(), 1u + 1u + 8u);  // land pattern, package, one marker per pin
    // The package insert and the eight markers carry the scratch bit; the land pattern's insert
    // makes up the difference to the ten entities listed.
    EXPECT_EQ(flagged.size(), 9u);
    // Reads the first entity as the land pattern, so this depends on the land pattern being
    // inserted ahead of the package and the markers.
    const auto* lpInsert = vx.document().entity(all[0]);
    ASSERT_NE(lpInsert, nullptr);
    EXPECT_EQ(lpInsert->inserted, lp.intGeometrynumber);
    EXPECT_EQ(lpInsert->classWord & kScratchFlag, 0);
    for (size_t i = 1; i < all.size(); ++i) {
        // The package is an insert too and has no marker colour to check, so it is passed over.
        if (vx.document().entity(all[i])->isInsert()) continue;
        EXPECT_EQ(colourOf(all[i]), (vxeditor::VxColour{255, 255, 128}));
    }
    vxeditor::VxControl::IntList pinShapes;
    ASSERT_EQ(vx.listEntities(static_cast<int16_t>(pkg.intGeometrynumber), pinShapes), 0);
    // Each of the eight pins is drawn as two entities, 8 x 2 = 16. The first two show that the
    // members of such a pair have different colours.
    ASSERT_EQ(pinShapes.size(), 16u);
    EXPECT_EQ(colourOf(pinShapes[0]), (vxeditor::VxColour{0, 255, 0}));
    EXPECT_EQ(colourOf(pinShapes[1]), (vxeditor::VxColour{255, 0, 128}));
    // Select All marked every pad; a click keeps one marked and greys the others.
    EXPECT_EQ(selection(s), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    d.user().click(6, 3);
    EXPECT_EQ(selection(s), (std::vector<int>{3}));
    for (int c = 1; c < d.cols(); ++c) {
        // Row 13 holds the position of the pad's entity in the drawing, which leads from a grid
        // column to the colour of its pad in the view.
        const int32_t pos = std::stoi(d.text(13, c));
        EXPECT_EQ(colourOf(pos), c == 3 ? (vxeditor::VxColour{128, 128, 255}) : (vxeditor::VxColour{95, 95, 95}));
    }
}

// A project made without the selection colours (as the new-project code makes
// one): the step opens and marks the clicked pad in the built-in colour.
TEST(AssignPackagesEditor, WithoutTheProjectsSelectionColoursTheBuiltInOnesMark) {
    AssignPackagesWorld w;
    // The entry has to go before open(), so that the step already meets the project without it
    // while loading.
    w.project().colProcesses()->Remove("GraphicPanelSelectColor");
    S& s = w.open();
    ASSERT_TRUE(s.isLoaded());
    showSo8Package(w, s);
    ui::Grid& d = s.fgPackageDetails;
    d.user().click(6, 3);
    EXPECT_EQ(colourOf(std::stoi(d.text(13, 3))), (vxeditor::VxColour{128, 128, 255}));
    EXPECT_FALSE(w.project().colProcesses()->Exists("GraphicPanelSelectColor"));  // the project is not changed
}

// The selection acts as an ordered list: a plain click replaces it, a Ctrl click adds at the end
// or takes out, and the edit grid and the buttons follow after each change.
TEST(AssignPackagesEditor, ClicksDragsAndModifierKeysGiveTheSelectionInOrder) {
    AssignPackagesWorld w;
    S& s = w.open();
    showSo8Package(w, s);
    ui::Grid& d = s.fgPackageDetails;
    ui::Grid& e = s.fgPackageEdit;
    d.user().click(6, 2);
    EXPECT_EQ(selection(s), (std::vector<int>{2}));
    // With one pin selected the edit grid shows that pin's own values.
    EXPECT_EQ(e.text(1, 0), d.text(1, 2));
    EXPECT_EQ(d.cellBackColor(6, 2), ui::colours::Highlight);
    // Ctrl is given both as a held key and, in the clicks that follow, as the third argument 2.
    w.ui().setKeyDown(ui::Key::Control, true);
    d.user().click(6, 5, 2);
    EXPECT_EQ(selection(s), (std::vector<int>{2, 5}));
    EXPECT_EQ(e.text(1, 0), "--");  // pins 2 and 5 stand on opposite sides
    d.user().click(6, 1, 2);
    EXPECT_EQ(selection(s), (std::vector<int>{2, 5, 1}));
    // A Ctrl click on a selected column takes it out and leaves the order of the rest: 2, 5, 1
    // becomes 5, 1. The cell's highlight must go with it.
    d.user().click(6, 2, 2);
    EXPECT_EQ(selection(s), (std::vector<int>{5, 1}));
    EXPECT_EQ(d.cellBackColor(6, 2), ui::colours::WindowBackground);
    EXPECT_TRUE(s.cmdApplyToSelectedPins.enabled());
    EXPECT_TRUE(s.cmdDeletePins.enabled());
    // Restore has nothing to do while each selected pad still has its pin.
    EXPECT_FALSE(s.cmdRestorePins.enabled());
    // Taking out the last two columns leaves an empty selection, a state that a plain click cannot
    // reach. The edit grid is then blank, not "--", which stands for values that differ.
    d.user().click(6, 5, 2);
    d.user().click(6, 1, 2);
    EXPECT_TRUE(selection(s).empty());
    EXPECT_FALSE(s.cmdApplyToSelectedPins.enabled());
    EXPECT_TRUE(s.cmdSelectAllPins.enabled());
    for (int r = 1; r <= 12; ++r) EXPECT_TRUE(e.text(r, 0).empty());
    // Select All under Ctrl still selects every pin.
    s.cmdSelectAllPins.user().click();
    EXPECT_EQ(selection(s).size(), 8u);
    w.ui().setKeyDown(ui::Key::Control, false);
    // A range from the feature column counts only with Shift.
    d.user().click(6, 4);
    // The range starts in the caption column without Shift, so the selection stays at the column
    // clicked just before.
    d.select(6, 0, 6, 3);
    EXPECT_EQ(selection(s), (std::vector<int>{4}));
    w.ui().setKeyDown(ui::Key::Shift, true);
    // With Shift the range counts, but the caption column itself is left out: columns 0 to 3 give
    // 1, 2, 3.
    d.select(7, 0, 7, 3);
    EXPECT_EQ(selection(s), (std::vector<int>{1, 2, 3}));
    w.ui().setKeyDown(ui::Key::Shift, false);
    // A drag over three pin columns.
    d.user().press(6, 6);
    d.user().move(6, 8, 1);
    d.user().release(6, 8);
    EXPECT_EQ(selection(s), (std::vector<int>{6, 7, 8}));
    // The three pads share one size, so the common value is shown; row 2 differs between them and
    // gives "--".
    EXPECT_EQ(e.text(3, 0), d.text(3, 6));  // one pad size
    EXPECT_EQ(e.text(2, 0), "--");
}

TEST(AssignPackagesEditor, ARowWithoutPackageOrCheckedIsReadOnly) {
    AssignPackagesWorld w;
    S& s = w.open();
    ui::Grid& p = s.fgPrefix;
    p.user().click(rowOf(p, S::colLandPattern, "SO8"), S::colLandPattern);
    // The pads are selected and marked even without a package, although none of the pin commands
    // is open to the user.
    EXPECT_EQ(s.colSelectedPinColumns.Count(), 8);
    EXPECT_FALSE(s.fgPackageEdit.enabled());
    EXPECT_TRUE(s.fgPackageDetails.enabled());
    EXPECT_FALSE(s.cmdSelectAllPins.enabled());
    EXPECT_FALSE(s.cmdApplyToSelectedPins.enabled());
    EXPECT_TRUE(s.cmdLandPatternEditor.enabled());
    // Row 1 is a pad value that differs between the eight pads, hence "--". Row 6 is a pin value,
    // and with no pins it is blank and not "--".
    EXPECT_EQ(s.fgPackageEdit.text(1, 0), "--");
    EXPECT_TRUE(s.fgPackageEdit.text(6, 0).empty());
    EXPECT_EQ(s.fgPackageEdit.row(), 0);
}

TEST(AssignPackagesEditor, PitchMarkersHaveTheirCornersAndNormalisedRotations) {
    AssignPackagesWorld w;
    S& s = w.open();
    vxeditor::VxControl& vx = vxeditor::instance();
    auto box = [&](int32_t entity) { return vx.document().entityBox(*vx.document().entity(entity)); };
    int32_t entity = 0;
    // The outline is centred on (100, 50) for a pin of 60 x 20 at a pitch of 50. The expected box
    // grows it on each side by pitch less width, 50 - 20 = 30: X is 100 ± (30 + 30), Y is 50 ± (10
    // + 30).
    s.drawPinOutline(0, 100, 50, 60, 20, 50, 0, entity);
    auto b = box(entity);
    EXPECT_DOUBLE_EQ(b.xmin, 40);
    EXPECT_DOUBLE_EQ(b.xmax, 160);
    EXPECT_DOUBLE_EQ(b.ymin, 10);
    EXPECT_DOUBLE_EQ(b.ymax, 90);
    int32_t flag = 0;
    // The outline must be found in the scratch geometry and carry the scratch bit, as do the
    // markers that the package view draws.
    vx.getEntityClassWord(static_cast<int16_t>(w.project().intEmptyGeometryNumber), entity, flag);
    EXPECT_EQ(flag, kScratchFlag);
    // Turns are reduced to quarter turns with some tolerance: 89.6 counts as 90, and -90 and 360
    // are brought into range. 45 and NaN fit no quarter turn, so nothing is drawn.
    for (const double rotation : {89.6, -90.0, 360.0, 45.0, std::numeric_limits<double>::quiet_NaN()}) {
        // Reset on each round, because a refused rotation leaves the argument untouched and the
        // entity of the round before would look like a success.
        entity = -1;
        s.drawPinOutline(0, 100, 50, 60, 20, 50, rotation, entity);
        EXPECT_EQ(entity != -1, rotation != 45.0 && !std::isnan(rotation)) << rotation;
    }
    // The gap follows the same rule as the outline, pitch 40 less width 30, so the box is 120 x
    // 50.
    s.drawPadPitchMarker(0, 0, 40, 100, 30, -40, 30, 40, 30, 0, 50, 0, 50, entity);
    b = box(entity);
    EXPECT_DOUBLE_EQ(b.xmax - b.xmin, 100 + 20);  // along X: length plus twice the gap of 10
    EXPECT_DOUBLE_EQ(b.ymax - b.ymin, 30 + 20);
    // The same sizes with the two pairs of points exchanged: the marker now lies along Y, so the
    // 120 is found in the height.
    s.drawPadPitchMarker(0, 0, 40, 100, 30, 0, 50, 0, 50, -40, 30, 40, 30, entity);
    b = box(entity);
    EXPECT_DOUBLE_EQ(b.ymax - b.ymin, 120);
}

TEST(AssignPackagesEditor, AnItemPickedInTheViewSelectsTheColumnOfItsLastPart) {
    AssignPackagesWorld w;
    S& s = w.open();
    showSo8Package(w, s);
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.setLogging(true);
    // Cleared after logging is switched on, so the log holds just what the empty pick causes,
    // which must be no call to the view at all.
    vx.clearCallLog();
    s.GraphicPanelItemSelected("");
    EXPECT_TRUE(vx.callLog().empty());
    // All eight pins are still selected from showing the row. A count of 8 after a pick therefore
    // means that the pick changed nothing, as any hit would leave a single column.
    EXPECT_EQ(s.colSelectedPinColumns.Count(), 8);
    s.GraphicPanelItemSelected("U2");
    EXPECT_EQ(s.colSelectedPinColumns.Count(), 8);
    const int col3 = s.fgPackageDetails.colIndex("3");
    // The last part must equal a column key exactly: neither "A3" nor "3" with a space after it is
    // taken for pin 3.
    for (const char* miss : {"U2/A/A3", "U2/A/3 "}) {
        s.GraphicPanelItemSelected(miss);
        EXPECT_EQ(s.colSelectedPinColumns.Count(), 8) << miss;
    }
    s.GraphicPanelItemSelected("U2/A/3");
    EXPECT_EQ(selection(s), (std::vector<int>{col3}));
    // With Ctrl held, picks in the view add and take out as clicks in the grid do, and the order
    // of picking is kept.
    w.ui().setKeyDown(ui::Key::Control, true);
    s.GraphicPanelItemSelected("U2/A/5");
    EXPECT_EQ(selection(s), (std::vector<int>{col3, s.fgPackageDetails.colIndex("5")}));
    s.GraphicPanelItemSelected("U2/A/3");
    EXPECT_EQ(selection(s), (std::vector<int>{s.fgPackageDetails.colIndex("5")}));
    w.ui().setKeyDown(ui::Key::Control, false);
}

TEST(AssignPackagesEditor, ARubberBandSelectsThePadsWhollyInsideFromEitherCorner) {
    AssignPackagesWorld w;
    S& s = w.open();
    showSo8Package(w, s);
    ui::Grid& d = s.fgPackageDetails;
    const int pin1 = d.colIndex("1"), pin2 = d.colIndex("2");
    // Pads 1 and 2: 80 x 24 at (-110, 75) and (-110, 25); the window touches their edges.
    s.UnselectePads();
    EXPECT_TRUE(s.colSelectedPinColumns.Count() == 0);
    // Pad 1 covers Y 63 to 87 and pad 2 covers Y 13 to 37, both X -150 to -70. The window is
    // exactly their common box, so an edge that touches counts as inside.
    s.handleWindowSelection(-150, 13, -70, 87, 1, 0, 0, 0, false);
    EXPECT_EQ(selection(s), (std::vector<int>{pin1, pin2}));
    s.UnselectePads();
    // The same window given from its upper right corner: the corners have to be put in order
    // before the test, or no pad could lie inside.
    s.handleWindowSelection(-70, 87, -150, 13, 1, 0, 0, 0, false);
    EXPECT_EQ(selection(s), (std::vector<int>{pin1, pin2}));
    s.UnselectePads();
    // The lower edge at 14 cuts off pad 2, which starts at 13. A pad that is only partly covered
    // is not selected.
    s.handleWindowSelection(-150, 14, -70, 87, 1, 0, 0, 0, false);  // one step short of pad 2
    EXPECT_EQ(selection(s), (std::vector<int>{pin1}));
    // A failing extents read is told once per pad; the others are still tested.
    vxeditor::instance().failMember(vxeditor::VxMember::GetExtents, -8);
    // One answer for each of the eight pads, since the loop goes on after a failed read and tells
    // each one separately.
    for (int i = 0; i < 8; ++i) w.ui().answerMessage(ui::MsgResult::Ok, "An error occured during pad selection.");
    s.UnselectePads();
    s.handleWindowSelection(-150, 13, -70, 87, 1, 0, 0, 0, false);
    // The control is a single shared instance, so the forced failure is lifted as soon as the call
    // is over.
    vxeditor::instance().clearFailures();
    EXPECT_EQ(w.ui().calls("messageBox").size(), 8u);
    EXPECT_TRUE(selection(s).empty());
}

TEST(AssignPackagesEditor, WithoutPadsTheCallbacksChangeNothing) {
    AssignPackagesWorld w;
    S& s = w.open();
    s.fgPrefix.setRow(-1);  // no current row: the detail grid is reset
    ASSERT_EQ(s.fgPackageDetails.cols(), 2);
    // The selection is compared with what the reset left, whatever that is, and not with an
    // assumed empty one.
    const auto before = selection(s);
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.setLogging(true);
    vx.clearCallLog();
    s.UnselectePads();
    // The window is large enough to hold any pad, so an unchanged selection cannot be due to its
    // position.
    s.handleWindowSelection(-1e6f, -1e6f, 1e6f, 1e6f, 1, 0, 0, 0, false);
    s.GraphicPanelItemSelected("TP1/A/1");
    EXPECT_EQ(selection(s), before);
    // Only the pick clears the view's selection.
    for (const auto& call : vx.callLog()) EXPECT_EQ(call.member, vxeditor::VxMember::ClearSelection);
    EXPECT_TRUE(w.ui().failures().empty());
}

TEST(AssignPackagesEditor, ApplyWritesTheSelectedPinsRedrawsAndUndoStepsBack) {
    AssignPackagesWorld w;
    w.project().intDecimalPlaces = 1;
    S& s = w.open();
    const int r = showSo8Package(w, s);
    clsPackage& pkg = *w.project().colPackages()->Item(s.fgPrefix.text(r, S::colPackage));
    ui::Grid& d = s.fgPackageDetails;
    const int c2 = 2, c4 = 4;
    clsPin& other = *pkg.colPins()->Item(d.colKey(c4));
    // Shown with one decimal, 12.55 cannot be read back from the grid unharmed. If Apply rewrote
    // unselected pins from their cells, this value would be lost.
    other.dblLength = 12.55;  // more decimals than shown
    clsPin& edited = *pkg.colPins()->Item(d.colKey(c2));
    const double width = edited.dblWidth;
    // Show the changed pin again.
    s.fgPrefix.user().click(rowOf(s.fgPrefix, S::colLandPattern, "BGA9"), S::colLandPattern);
    // The length was changed behind the grid's back; picking the row again makes the grid read it
    // and starts the undo positions afresh at 1.
    s.fgPrefix.user().click(r, S::colLandPattern);
    // Position 1 is the state as shown, with nothing before it, so Undo is off. Each applied
    // change moves the position up by one.
    EXPECT_EQ(s.intPackageUndoPosition, 1);
    EXPECT_FALSE(s.cmdUndo.enabled());
    d.user().click(6, c2);
    s.fgPackageEdit.setText(6, 0, "30.0");
    s.blnPendingPinChanges = true;
    s.cmdApplyToSelectedPins.user().click();
    EXPECT_TRUE(w.ui().failures().empty());
    EXPECT_DOUBLE_EQ(edited.dblLength, 30.0);
    EXPECT_DOUBLE_EQ(edited.dblWidth, width);
    EXPECT_DOUBLE_EQ(other.dblLength, 12.55);  // an unedited pin keeps its stored value
    EXPECT_EQ(d.text(6, c2), "30.0");
    EXPECT_FALSE(s.blnPendingPinChanges);
    EXPECT_EQ(s.fgPackageEdit.row(), 0);
    EXPECT_EQ(s.intPackageUndoPosition, 2);
    EXPECT_TRUE(s.cmdUndo.enabled());
    vxeditor::VxControl& vx = vxeditor::instance();
    vxeditor::VxControl::IntList shapes, flagged;
    vx.listEntities(static_cast<int16_t>(pkg.intGeometrynumber), shapes);
    // The counts are the same as before Apply: the redraw must remove the old shapes and markers,
    // or they would pile up with each change.
    EXPECT_EQ(shapes.size(), 16u);  // two entities per pin
    vx.findByClassMask(static_cast<int16_t>(w.project().intEmptyGeometryNumber), 0, kScratchFlag, flagged);
    EXPECT_EQ(flagged.size(), 9u);  // the package insert and one marker per pin
    // Undo: the pins as they were, the row shown again with every pin selected.
    s.cmdUndo.user().click();
    // The pin is fetched again by its key, because the reference taken before Undo need not stand
    // for the pin now in the collection.
    const clsPin& restored = *pkg.colPins()->Item(d.colKey(c2));
    EXPECT_NE(restored.dblLength, 30.0);
    EXPECT_EQ(s.intPackageUndoPosition, 1);
    EXPECT_FALSE(s.cmdUndo.enabled());
    EXPECT_EQ(s.colSelectedPinColumns.Count(), 8);
    EXPECT_EQ(d.text(6, c2), mdlFormatData::formatPageUnitsProjectUnits(restored.dblLength));
}

TEST(AssignPackagesEditor, AFamilyOfDashesKeepsEveryPinsFamilyOnApply) {
    AssignPackagesWorld w;
    S& s = w.open();
    const int r = showSo8Package(w, s);
    clsPackage& pkg = *w.project().colPackages()->Item(s.fgPrefix.text(r, S::colPackage));
    // The number 1 picks by position, while the text "1" used elsewhere picks by key. This pin's
    // family serves as the expected value for all pins, so they must share one family to begin
    // with.
    const std::string family = pkg.colPins()->Item(1)->strFamily;
    // "--" means that the selected pins differ or are to be left alone, so Apply must skip the
    // cell and not store the dashes as a family or try to read them as an offset.
    s.fgPackageEdit.setText(12, 0, "--");
    s.fgPackageEdit.setText(8, 0, "--");
    s.cmdApplyToSelectedPins.user().click();
    EXPECT_TRUE(w.ui().failures().empty());
    for (const auto& pin : *pkg.colPins()) EXPECT_EQ(pin->strFamily, family);
    // A text that is no number ends Apply before anything is written.
    s.fgPackageEdit.setText(6, 0, "abc");
    const double length = pkg.colPins()->Item(1)->dblLength;
    const int before = s.intPackageUndoPosition;
    w.ui().answerMessage(ui::MsgResult::Ok);
    // Apply may end by throwing ProgramEnded once the message is answered. The exception is caught
    // so that the pins and the undo position can be checked either way.
    try {
        s.cmdApplyToSelectedPins.user().click();
    } catch (const ui::ScriptedUi::ProgramEnded&) {
    }
    EXPECT_DOUBLE_EQ(pkg.colPins()->Item(1)->dblLength, length);
    // A refused Apply must not leave an undo step behind, or Undo would step back over a change
    // that never happened.
    EXPECT_EQ(s.intPackageUndoPosition, before);
}

TEST(AssignPackagesEditor, ThePinPromptAppliesToTheOldSelectionOnYesAndDropsOnNo) {
    AssignPackagesWorld w;
    S& s = w.open();
    const int r = showSo8Package(w, s);
    clsPackage& pkg = *w.project().colPackages()->Item(s.fgPrefix.text(r, S::colPackage));
    ui::Grid& d = s.fgPackageDetails;
    d.user().click(6, 2);
    const std::string header = d.text(0, 2);
    s.fgPackageEdit.setText(6, 0, "31.0");
    s.blnPendingPinChanges = true;
    w.ui().answerMessage(ui::MsgResult::No, "Changes are pending for pin: " + header +
                                                " which have not been applied.\r\n\r\nWould you like to apply the changes?");
    // The click on another column raises the prompt. After No the typed 31.0 is dropped, yet the
    // click still takes effect and column 3 becomes the selection.
    d.user().click(6, 3);
    EXPECT_FALSE(s.blnPendingPinChanges);
    EXPECT_NE(pkg.colPins()->Item(d.colKey(2))->dblLength, 31.0);
    EXPECT_EQ(selection(s), (std::vector<int>{3}));
    s.fgPackageEdit.setText(6, 0, "32.0");
    s.blnPendingPinChanges = true;
    w.ui().answerMessage(ui::MsgResult::Yes);
    // The prompt is settled before the selection moves, so Yes writes 32.0 to pin column 3, which
    // was selected while editing, and not to column 4, which was clicked.
    d.user().click(6, 4);
    EXPECT_FALSE(s.blnPendingPinChanges);
    EXPECT_DOUBLE_EQ(pkg.colPins()->Item(d.colKey(3))->dblLength, 32.0);
    EXPECT_NE(pkg.colPins()->Item(d.colKey(4))->dblLength, 32.0);
    s.cmdSelectAllPins.user().click();
    // The flag alone brings up the prompt, with no cell changed. With several pins selected the
    // text names no single pin.
    s.blnPendingPinChanges = true;
    w.ui().answerMessage(ui::MsgResult::No, std::string("Changes are pending for multiple pins which have not been "
                                                        "applied.\r\n\r\nWould you like to apply the changes?"));
    d.user().click(6, 1);
    EXPECT_TRUE(w.ui().failures().empty());
}

TEST(AssignPackagesEditor, DeleteAndRestoreReachALockedComponentOnAnotherBoard) {
    AssignPackagesWorld w;
    S& s = w.open();
    const int r = showSo8Package(w, s);
    const std::string name = s.fgPrefix.text(r, S::colPackage);
    clsPackage& pkg = *w.project().colPackages()->Item(name);
    clsComponent& u7 = *w.board("B").colComponents()->Item("U7");
    // Ties U7 to the package by name. Being locked and on board B, while the row is shown from
    // board A, it checks that neither keeps a component from following the package.
    u7.strPackageName = name;
    u7.blnLocked = true;
    ui::Grid& d = s.fgPackageDetails;
    const int c8 = d.colIndex("8");
    d.user().click(6, c8);
    ASSERT_TRUE(s.cmdDeletePins.enabled());
    s.cmdDeletePins.user().click();
    EXPECT_FALSE(pkg.colPins()->Exists("8"));
    // The column stays, since the pad still exists; only its pin values are emptied. That is what
    // lets the deleted pin be selected again and restored.
    EXPECT_TRUE(d.text(6, c8).empty());
    ASSERT_TRUE(u7.colSubtypePins());
    // The component's own list follows the package: seven pins remain after pin 8 is deleted, and
    // Restore puts the eighth back.
    EXPECT_EQ(u7.colSubtypePins()->Count(), 7);
    EXPECT_FALSE(u7.colSubtypePins()->Exists("8"));
    EXPECT_EQ(s.intPackageUndoPosition, 2);
    EXPECT_TRUE(s.cmdRestorePins.enabled());
    EXPECT_FALSE(s.cmdDeletePins.enabled());
    vxeditor::VxControl::IntList shapes;
    vxeditor::instance().listEntities(static_cast<int16_t>(pkg.intGeometrynumber), shapes);
    // Seven pins with two entities each: the deleted pin's shapes must leave the drawing too.
    EXPECT_EQ(shapes.size(), 14u);

    s.cmdRestorePins.user().click();
    ASSERT_TRUE(pkg.colPins()->Exists("8"));
    EXPECT_EQ(pkg.colPins()->KeyAt(pkg.colPins()->Count()), "8");  // restored last
    EXPECT_EQ(pkg.colPins()->Item("8")->strSubtype, "");
    EXPECT_FALSE(d.text(6, c8).empty());
    EXPECT_TRUE(u7.colSubtypePins()->Exists("8"));
    EXPECT_TRUE(s.blnSubtypePinsChanged);
    // Delete and Restore are each an undo step of their own, so the position goes 1, 2, 3.
    EXPECT_EQ(s.intPackageUndoPosition, 3);

    // A package keeps at least one pin.
    s.cmdSelectAllPins.user().click();
    w.ui().answerMessage(ui::MsgResult::Ok, std::string("A package must have at least one pin."));
    s.cmdDeletePins.user().click();
    // The whole request is refused and no pin is deleted; it does not delete down to the last one.
    EXPECT_EQ(pkg.colPins()->Count(), 8);
    EXPECT_TRUE(w.ui().failures().empty());
}

TEST(AssignPackagesEditor, EditedValuesAreCheckedRewrittenAndMarkedPending) {
    AssignPackagesWorld w;
    w.project().intDecimalPlaces = 1;
    S& s = w.open();
    showSo8Package(w, s);
    // Sets the limit for the pitch cases: with 800, a pitch of 779.4 is taken and 779.5 is
    // refused, so the bound lies below the FOV itself.
    s.lngLargestFov = 800;
    ui::Grid& e = s.fgPackageEdit;
    s.fgPackageDetails.user().click(6, 1);
    struct Case {
        int row;
        const char* typed;
        const char* message;  // empty: accepted
        const char* cell;
    };
    // "nan" and "1e400" have the form of numbers but give no finite double, and 1e12 is finite yet
    // too large; all are refused as no number. The offset in row 8 may be negative. Accepted text
    // is rewritten with the project's one decimal, so 25 becomes 25.0.
    const Case cases[] = {
        {6, "0", "Pin Length must greater than zero.", nullptr},
        {6, "abc", "Pin Length must be a number.", nullptr},
        {6, "nan", "Pin Length must be a number.", nullptr},
        {6, "1e400", "Pin Length must be a number.", nullptr},
        {6, "1e12", "Pin Length must be a number.", nullptr},
        {8, "-3", "", "-3.0"},
        {11, "779.5", "The specified pitch is greater than the largest available FOV.", nullptr},
        {11, "779.4", "", "779.4"},
        {6, "25", "", "25.0"},
    };
    for (const Case& c : cases) {
        s.blnPendingPinChanges = false;
        const std::string before = e.text(c.row, 0);
        e.user().click(c.row, 0);
        ASSERT_TRUE(e.editing()) << c.typed;
        e.user().replaceEditText(c.typed);
        if (*c.message) w.ui().answerMessage(ui::MsgResult::Ok);
        const size_t shown = w.ui().messages().size();
        e.user().key(13);
        if (*c.message) {
            ASSERT_EQ(w.ui().messages().size(), shown + 1) << c.typed;
            // rfind with position 0 tests whether the message starts with the given text, so
            // whatever follows it is not checked.
            EXPECT_EQ(w.ui().messages().back().text.rfind(c.message, 0), 0u) << c.typed;
            EXPECT_EQ(e.text(c.row, 0), before) << c.typed;
            EXPECT_FALSE(s.blnPendingPinChanges) << c.typed;
            // A refused value leaves the cell open for correction; it has to be closed before the
            // next case can open its own.
            e.cancelEditing();
        } else {
            EXPECT_EQ(e.text(c.row, 0), c.cell) << c.typed;
            EXPECT_TRUE(s.blnPendingPinChanges) << c.typed;
        }
    }
    // Pad rows never open; the orientation list of differing pins starts with "--".
    e.user().click(3, 0);
    EXPECT_FALSE(e.editing());
    // The last accepted case left a change pending; it is cleared so that the new selection has
    // nothing to ask about.
    s.blnPendingPinChanges = false;
    s.cmdSelectAllPins.user().click();
    e.setText(9, 0, "--");
    e.user().click(9, 0);
    EXPECT_EQ(e.comboList(), "--|0|90|180|270");
    e.cancelEditing();
    EXPECT_TRUE(w.ui().failures().empty());
}

TEST(AssignPackagesEditor, AQuarterTurnProposesPitchesByColumnKeyAndApplyTakesThem) {
    AssignPackagesWorld w;
    w.project().intDecimalPlaces = 1;
    S& s = w.open();
    const int r = showSo8Package(w, s);
    clsPackage& pkg = *w.project().colPackages()->Item(s.fgPrefix.text(r, S::colPackage));
    ui::Grid& d = s.fgPackageDetails;
    ui::Grid& e = s.fgPackageEdit;
    const int c1 = d.colIndex("1");
    // Without an offset the turned pin stays on its pad.
    pkg.colPins()->Item("1")->dblOffset = 0;
    s.fgPrefix.user().click(rowOf(s.fgPrefix, S::colLandPattern, "BGA9"), S::colLandPattern);
    s.fgPrefix.user().click(r, S::colLandPattern);
    d.user().click(6, c1);
    const int present = std::stoi(d.text(9, c1));
    const int turned = (present + 90) % 360;
    // The pad side that counts depends on the new orientation: row 3 for 90 and 270, row 4 for 0
    // and 180.
    const std::string across = d.text(turned == 90 || turned == 270 ? 3 : 4, c1);
    e.user().click(9, 0);
    ASSERT_TRUE(e.editing());
    e.user().dropList();
    // With a single pin selected the list starts at 0 without the "--" entry, so the index is the
    // turn divided by 90, for instance 3 for 270.
    e.user().pick(turned / 90);
    e.user().key(13);
    ASSERT_FALSE(e.editing()) << (w.ui().messages().empty() ? "" : w.ui().messages().back().text);
    EXPECT_EQ(e.text(9, 0), std::to_string(turned));
    // Proposals are kept under the column key, here the pin's name, and not under the column's
    // number.
    ASSERT_TRUE(s.colPendingPinPitches.Exists("1"));
    // The proposed pitch is one and a quarter times the pad's side, so a side of 24.0 gives 30.0.
    const double expected = 1.25 * std::stod(across);
    EXPECT_DOUBLE_EQ(std::stod(s.colPendingPinPitches.Item("1")), expected);
    EXPECT_EQ(e.text(11, 0), s.colPendingPinPitches.Item("1"));
    // With dashes in the cell the pitch cannot come from the edit grid, so the value Apply stores
    // must be the pending proposal. Apply then empties the collection, which keeps an old proposal
    // from reaching a later edit.
    e.setText(11, 0, "--");
    s.cmdApplyToSelectedPins.user().click();
    EXPECT_EQ(pkg.colPins()->Item("1")->intOrientation, turned);
    EXPECT_DOUBLE_EQ(pkg.colPins()->Item("1")->dblPitch, expected);
    EXPECT_EQ(s.colPendingPinPitches.Count(), 0);
    EXPECT_TRUE(w.ui().failures().empty());
}

TEST(AssignPackagesEditor, ARubberBandPlacesOffsetAndTurnedPadsAsTheViewerDoes) {
    AssignPackagesWorld w;
    S& s = w.open();
    showSo8Package(w, s);
    ui::Grid& d = s.fgPackageDetails;
    const int c1 = d.colIndex("1");
    vxeditor::VxControl& vx = vxeditor::instance();
    // The pad shape reaches 100 to the right of its origin (offset pad): 80 x 24 plus a tab to x = 100.
    const auto padGeom = static_cast<int16_t>(std::stoi(d.text(14, c1)));
    int32_t tab = 0;
    // The tab widens the pad's shape to X -40 to 100 about its origin. Being lopsided, it shows
    // mirroring and turning, which a centred shape would hide.
    vx.addRectangle(padGeom, 0, 100, -12, 12, 1, 0, false, tab);
    // Pad 1 at (-110, 75): on the top side its box is X -150 to -10.
    const std::string surface = d.text(15, c1);
    ASSERT_EQ(surface, "T");
    s.UnselectePads();
    // The origin at X -110 gives -110 - 40 = -150 and -110 + 100 = -10, so this window is exactly
    // the pad's box.
    s.handleWindowSelection(-150, 63, -10, 87, 1, 0, 0, 0, false);
    EXPECT_EQ(selection(s), (std::vector<int>{c1}));
    // On the bottom side the viewer mirrors it: X -210 to -70.
    d.setText(15, c1, "B");
    s.UnselectePads();
    s.handleWindowSelection(-150, 63, -10, 87, 1, 0, 0, 0, false);
    EXPECT_TRUE(selection(s).empty());
    s.UnselectePads();
    // Mirrored, the long side points left: -110 - 100 = -210 and -110 + 40 = -70.
    s.handleWindowSelection(-210, 63, -70, 87, 1, 0, 0, 0, false);
    EXPECT_EQ(selection(s), (std::vector<int>{c1}));
    // Turned by 90 on the top side: X -122 to -98, Y 75 - 100 to 75 + 40.
    d.setText(15, c1, "T");
    d.setText(16, c1, "90");
    s.UnselectePads();
    // The window leaves one unit of room around the turned box, which spans Y -25 to 115: the 100
    // now points down and the 40 up.
    s.handleWindowSelection(-123, -26, -97, 116, 1, 0, 0, 0, false);
    EXPECT_EQ(selection(s), (std::vector<int>{c1}));
    s.UnselectePads();
    s.handleWindowSelection(-151, 62, -9, 88, 1, 0, 0, 0, false);  // the unturned box no longer fits
    EXPECT_TRUE(selection(s).empty());
    s.UnselectePads();
    s.handleWindowSelection(-123, -26, -97, 116, 1, 0, 0, 0, false);
    EXPECT_EQ(selection(s), (std::vector<int>{c1}));
    // The shape was added to the shared control, so the tab is removed to leave the pad's geometry
    // as it was found.
    vx.deleteEntity(padGeom, tab);
}
