// The package editor's edits through the edit grid's user face: the lists and
// the family selector, the entry checks with their messages, Apply with its
// family switches, Delete, Restore and Undo, in mils and in inches and under
// "." and "," as decimal symbol.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AssignPackagesFixture.h"
#include "PackageLibraryBuilder.h"
#include "TestSupport.h"
#include "model/mdlFormatDataUnits.h"
#include "compat/LocaleSymbols.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPackageLibrary.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "steps/assignpackages/frmDialogFamilySelector.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/Button.h"
#include "ui/Colour.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxMember.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;
using steps_test::AssignPackagesWorld;
using S = frmStepAssignPackages;

namespace {

// Selects marked entities in the project's scratch geometry. Counts made with it come to one
// insert plus one marker per shown pin, or a single marker for a package handled as one pin.
constexpr int32_t kScratchFlag = 0x1000000;
// Background of an edit cell that offers no choice for the current family or shape. The tests
// compare it with kWhite, the background of a cell that is open for entry.
constexpr ui::Colour kGrey = 0xC0C0C0;
const ui::Colour kWhite = ui::colours::WindowBackground;

compat::LocaleSymbols symbols(const char* decimal) {
    compat::LocaleSymbols s;
    s.decimal = decimal;
    // The group symbol is taken as the opposite of the decimal one, because a number could not be
    // read if both were the same.
    s.group = std::string(decimal) == "," ? "." : ",";
    return s;
}

// The number text of the symbols in force.
std::string num(std::string text) {
    // The symbols are read at the moment of the call, so expected texts must be built while the
    // ScopedLocaleSymbols of the test is still alive.
    if (compat::localeSymbols().decimal == ",")
        for (char& ch : text)
            if (ch == '.') ch = ',';
    return text;
}

// Gives the columns in the order the step holds them, which is the order of selecting and not from
// left to right. That order matters, as the pin selected last decides the shading.
std::vector<int> selection(const S& s) {
    std::vector<int> out;
    for (const auto& [key, c] : s.colSelectedPinColumns) out.push_back(c);
    return out;
}

std::vector<std::string> entries(const std::string& list) {
    std::vector<std::string> out;
    size_t at = 0;
    // Running up to and including the end keeps a last empty entry: "A|" gives "A" and "", and an
    // empty list gives one empty entry.
    while (at <= list.size()) {
        const size_t bar = list.find('|', at);
        out.push_back(list.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
        if (bar == std::string::npos) break;
        at = bar + 1;
    }
    return out;
}

int countEntities(int32_t geom, bool flaggedOnly = false) {
    vxeditor::VxControl& vx = vxeditor::instance();
    vxeditor::VxControl::IntList list;
    const int16_t st = flaggedOnly ? vx.findByClassMask(static_cast<int16_t>(geom), 0, kScratchFlag, list)
                                   : vx.listEntities(static_cast<int16_t>(geom), list);
    // A failed listing gives -1, so it cannot be mistaken for an empty geometry.
    return st == 0 ? static_cast<int>(list.size()) : -1;
}

// The editor over the fixture's board A with packages made by Create Package(s).
struct Editor {
    explicit Editor(int16_t pageUnit = 1, int16_t displayUnit = 1, int16_t decimals = 1) : w(pageUnit) {
        // Units and decimals are set before open(), since the step formats its texts with them.
        // The page unit is separate and goes to the fixture: 1 for mils, 0 for inches.
        w.project().intUnitsOfMeasurement = displayUnit;
        w.project().intDecimalPlaces = decimals;
        s = &w.open();
        // The largest FOV is given a fixed value so that the pitch limit is known: 800 less the
        // snap margin of 20 is 780 mils.
        s->lngLargestFov = 800;
    }
    // Creates the package of the prefix grid's row (by land pattern, or prefix when given).
    void create(const std::string& landPattern, const std::string& prefix = {}, const std::string& family = {}) {
        ui::Grid& p = s->fgPrefix;
        const int r = row(landPattern, prefix);
        // Creation takes the family from the row, so it is written before the button is clicked.
        if (!family.empty()) p.setText(r, S::colFamily, family);
        p.clearSelection();
        p.user().click(r, S::colLandPattern);
        s->cmdCreatePackage.user().click();
    }
    int row(const std::string& landPattern, const std::string& prefix = {}) const {
        const ui::Grid& p = s->fgPrefix;
        for (int r = 1; r < p.rows(); ++r)
            if (p.text(r, S::colLandPattern) == landPattern && (prefix.empty() || p.text(r, S::colPrefix) == prefix))
                return r;
        // The failure does not stop the test, and -1 goes back to the caller as the row.
        ADD_FAILURE() << "no row " << landPattern;
        return -1;
    }
    // Shows the row afresh (another row first).
    clsPackage* show(const std::string& landPattern, const std::string& prefix = {}) {
        ui::Grid& p = s->fgPrefix;
        const int r = row(landPattern, prefix);
        // Leaving a row with pending values raises the prompt to apply them. No drops them, and
        // the answer has to be queued before the click.
        if (s->blnPendingPinChanges) w.ui().answerMessage(ui::MsgResult::No);
        // A click on the row that is already current would not load it again, so another row is
        // visited first: row 2 when r is 1, otherwise row 1.
        p.user().click(r == 1 ? 2 : 1, S::colLandPattern);
        p.user().click(r, S::colLandPattern);
        const std::string name = p.text(r, S::colPackage);
        // Null when the row names no package of the project, as with "Not Assigned". The raw
        // pointer is valid as long as the project keeps the package.
        return w.project().colPackages()->Exists(name) ? w.project().colPackages()->Item(name).get() : nullptr;
    }
    // Types into an edit row and commits; a refusal is answered with the message expected.
    bool enter(int r, const std::string& text, const std::string& message = {}) {
        ui::Grid& e = s->fgPackageEdit;
        // Going to row 0 first makes the click enter the row anew, so that the step runs what
        // belongs to entering a row even if it was current already.
        e.setRow(0);
        e.user().click(r, 0);
        if (!e.editing()) {
            ADD_FAILURE() << "row " << r << " opens no editor";
            return false;
        }
        e.user().replaceEditText(text);
        // The box comes up while the entry is being committed, so the answer is queued before the
        // key is sent.
        if (!message.empty()) w.ui().answerMessage(ui::MsgResult::Ok, message);
        e.user().key(13);
        // After Enter an editor that is still open means that the step refused the text. It is
        // then cancelled, which leaves the cell with its former text.
        if (!e.editing()) return true;
        e.cancelEditing();
        return false;
    }
    // The list an edit row offers ("" when it opens none); the editor is closed again.
    std::string listOf(int r) {
        ui::Grid& e = s->fgPackageEdit;
        e.setRow(0);
        e.user().click(r, 0);
        const std::string list = e.editing() ? e.comboList() : "";
        // Cancelled whether or not an editor opened, so reading a list does not change the cell.
        e.cancelEditing();
        return list;
    }
    // Picks an entry of an edit row's list.
    void pick(int r, const std::string& entry) {
        ui::Grid& e = s->fgPackageEdit;
        e.setRow(0);
        e.user().click(r, 0);
        ASSERT_TRUE(e.editing()) << r;
        const auto all = entries(e.comboList());
        int i = 0;
        while (i < static_cast<int>(all.size()) && all[i] != entry) ++i;
        // An ASSERT in a helper returns from the helper only, so the calling test goes on after a
        // missing entry; the message shows the list that was offered.
        ASSERT_LT(i, static_cast<int>(all.size())) << entry << " not in " << e.comboList();
        e.user().dropList();
        e.user().pick(i);
    }
    void apply() {
        // Guards against a click on a disabled button, which would do nothing and let the test
        // fail later for no visible reason.
        ASSERT_TRUE(s->cmdApplyToSelectedPins.enabled());
        s->cmdApplyToSelectedPins.user().click();
    }
    void clickColumn(int c, bool ctrl = false) {
        // The key state and the shift argument of the click are set together, so that code asking
        // either of them sees the same Ctrl key.
        w.ui().setKeyDown(ui::Key::Control, ctrl);
        s->fgPackageDetails.user().click(6, c, ctrl ? 2 : 0);
        // Released at once, as a key left down would turn later plain clicks into additions to the
        // selection.
        w.ui().setKeyDown(ui::Key::Control, false);
    }
    // Column c alone, the edit grid refilled from it (pending values dropped).
    void fresh(int c) {
        if (s->blnPendingPinChanges) w.ui().answerMessage(ui::MsgResult::No);
        // The edit grid is refilled when the selection changes, so another column is chosen first:
        // 2 when c is 1, otherwise 1.
        clickColumn(c == 1 ? 2 : 1);
        clickColumn(c);
    }
    // Exactly these columns, in this order (Select All, then Ctrl+clicks).
    void selectOnly(const std::vector<int>& columns) {
        // A Ctrl+click toggles a column. With all columns selected, one pass over them leaves
        // none, whatever was selected before, and the wanted ones are then added in the given
        // order. An empty list ends with no selection.
        s->cmdSelectAllPins.user().click();
        for (int c = 1; c < d().cols(); ++c) clickColumn(c, true);
        for (const int c : columns) clickColumn(c, true);
    }
    ui::Grid& d() { return s->fgPackageDetails; }
    ui::Grid& e() { return s->fgPackageEdit; }
    // Runs a stored value through the project's own formatting, so a comparison with a cell does
    // not depend on units, decimals or decimal symbol.
    std::string f(double pageUnits) const { return mdlFormatData::formatPageUnitsProjectUnits(pageUnits); }

    // Declared before s because s points to the form that this world opens.
    AssignPackagesWorld w;
    S* s = nullptr;
};

}  // namespace

// Shows a two-pad part that is handled as one pin: the pin columns give up body length and pitch,
// which belong to the package, and a single marker in the viewer takes the place of one per pin.
TEST(AssignPackagesPinEdits, AChipRowShowsDashesAndOneSinglePinMarker) {
    for (const char* decimal : {".", ","}) {
        compat::ScopedLocaleSymbols locale(symbols(decimal));
        Editor x;
        x.create("0603", "R");
        clsPackage& pkg = *x.show("0603", "R");
        ASSERT_TRUE(pkg.blnSinglePin);
        EXPECT_EQ(x.d().text(8, 0), "Body Length");
        ASSERT_EQ(x.d().cols(), 3);
        for (int c = 1; c <= 2; ++c) {
            EXPECT_EQ(x.d().text(8, c), "--");
            EXPECT_EQ(x.d().text(11, c), "--");
            // The default pin length is a tenth of the pad's X size: 0.1 x 32 = 3.2.
            EXPECT_EQ(x.d().text(6, c), num("3.2"));
        }
        // The land-pattern insert, the package insert and the one single-pin marker.
        const int32_t scratch = x.w.project().intEmptyGeometryNumber;
        EXPECT_EQ(countEntities(scratch), 3);
        // Of the three entities two carry the flag, one insert and the marker; the remaining
        // insert is unflagged.
        EXPECT_EQ(countEntities(scratch, true), 2);
        vxeditor::VxControl& vx = vxeditor::instance();
        vxeditor::VxControl::IntList flagged;
        // The marker is drawn last, so it is the last one in the list.
        vx.findByClassMask(static_cast<int16_t>(scratch), 0, kScratchFlag, flagged);
        // Pads 32 x 36 at (-30, 0) and (30, 0): along X; gap 45 - 36 grows the 92 x 36 pitch pad.
        const auto box = vx.document().entityBox(*vx.document().entity(flagged.back()));
        // The two pads together reach from -46 to 46 along X and from -18 to 18 along Y. The gap
        // of 45 - 36 = 9 is added on all sides, which gives 55 and 27.
        EXPECT_DOUBLE_EQ(box.xmin, -55);
        EXPECT_DOUBLE_EQ(box.xmax, 55);
        EXPECT_DOUBLE_EQ(box.ymin, -27);
        EXPECT_DOUBLE_EQ(box.ymax, 27);
        // The edit grid shows the package's body length and pitch; Delete stays off.
        EXPECT_EQ(x.e().text(8, 0), num("60.0"));
        // The pitch proposed for a 36-mil pad is 1.25 times that size, 45.
        EXPECT_EQ(x.e().text(11, 0), num("45.0"));
        EXPECT_TRUE(x.s->cmdApplyToSelectedPins.enabled());
        EXPECT_FALSE(x.s->cmdDeletePins.enabled());
        EXPECT_FALSE(x.s->cmdRestorePins.enabled());
        x.clickColumn(2);
        EXPECT_EQ(x.e().text(8, 0), num("60.0"));
        EXPECT_EQ(x.e().text(11, 0), num("45.0"));
        EXPECT_EQ(x.e().text(9, 0), "0");
        EXPECT_TRUE(x.w.ui().failures().empty());
    }
}

// Columns are headed by pin number here but stay keyed by pad name, so the step can still find pin
// and pad when the heading says something else.
TEST(AssignPackagesPinEdits, TheBgaRowIsHeadedByNumberWithItsHiddenRows) {
    Editor x;
    x.w.project().blnWorkByPinName = false;
    x.create("BGA9");
    const clsPackage& pkg = *x.show("BGA9");
    // Land patterns are looked up by the geometry number the row shows, as text.
    const clsLandPattern& lp = *x.w.board("A").colLandPatterns()->Item(x.s->fgPrefix.text(x.row("BGA9"), S::colGeoNum));
    EXPECT_EQ(x.d().text(8, 0), "Pin Offset");
    int c = 1;
    // The columns follow the pads in the order of their collection, beginning at 1 after the
    // column of feature names.
    for (const auto& pad : *lp.colPads()) {
        const clsPin& pin = *pkg.colPins()->Item(pad->strName);
        EXPECT_EQ(x.d().colKey(c), pad->strName);
        EXPECT_EQ(x.d().text(0, c), "Pin " + std::to_string(pin.lngNumber));
        EXPECT_EQ(x.d().text(14, c), std::to_string(pad->intGeometrynumber));
        EXPECT_EQ(x.d().text(16, c), "0");
        EXPECT_EQ(x.d().text(10, c), "Round");
        // Rows 13 to 16 carry working values of the step, such as the pad's geometry number in row
        // 14, and must not be seen by the user.
        for (int r = 13; r <= 16; ++r) EXPECT_TRUE(x.d().rowHidden(r));
        ++c;
    }
    // One flagged insert and a marker for each of the nine pins, as this package is not handled as
    // one pin.
    EXPECT_EQ(countEntities(x.w.project().intEmptyGeometryNumber, true), 1 + 9);
    EXPECT_EQ(countEntities(pkg.intGeometrynumber), 2 * 9);
}

// When pins of different families are selected together, the one added last decides which edit
// cells are open, not the leftmost column.
TEST(AssignPackagesPinEdits, TheLastPinSelectedShadesPinShapeAndPinWidth) {
    Editor x;
    x.create("SO8");
    x.show("SO8");
    // FPGullwing pins: no shape choice, a width.
    x.clickColumn(1);
    EXPECT_EQ(x.e().cellBackColor(10, 0), kGrey);
    EXPECT_EQ(x.e().cellBackColor(7, 0), kWhite);
    struct Case {
        const char* family;
        const char* shape;
        ui::Colour row10, row7;
    };
    // The four cases cover both rules. Gullwing and MISC leave the shape to the user and BGA does
    // not, while a width is open for rectangles and closed for round pins.
    for (const Case& c : {Case{"Gullwing", "Round", kWhite, kGrey}, Case{"gullwing", "Rectangle", kWhite, kWhite},
                          Case{"MISC", "Round", kWhite, kGrey}, Case{"BGA", "Round", kGrey, kGrey}}) {
        // Written straight into the details grid, from which the shading is worked out, so no
        // package has to be made for each family.
        x.d().setText(12, 3, c.family);
        x.d().setText(10, 3, c.shape);
        x.clickColumn(1);
        x.clickColumn(3, true);
        EXPECT_EQ(x.e().cellBackColor(10, 0), c.row10) << c.family;
        EXPECT_EQ(x.e().cellBackColor(7, 0), c.row7) << c.family;
        // The two pins have different families, so the edit cell shows "--" although the shading
        // follows one of them.
        EXPECT_EQ(x.e().text(12, 0), "--") << c.family;
    }
    // Pin 1 added last decides again.
    x.clickColumn(3);
    x.clickColumn(1, true);
    EXPECT_EQ(x.e().cellBackColor(10, 0), kGrey);
    EXPECT_EQ(x.e().cellBackColor(7, 0), kWhite);
}

// Takes one deleted and one real pin through the possible selections. Delete and Apply need real
// pins alone, Restore needs deleted ones alone, and a mixed or empty selection switches all three
// off.
TEST(AssignPackagesPinEdits, DeletedAndRealPinsSetTheButtons) {
    Editor x;
    x.create("SO8");
    clsPackage& pkg = *x.show("SO8");
    const int c8 = x.d().colIndex("8"), c7 = x.d().colIndex("7");
    x.clickColumn(c8);
    ASSERT_TRUE(x.s->cmdDeletePins.enabled());
    x.s->cmdDeletePins.user().click();
    ASSERT_FALSE(pkg.colPins()->Exists("8"));
    // A null row6 leaves the pin length unchecked, because a real pin shows its own value there;
    // the deleted pin must show nothing, and a mixture "--".
    struct Case {
        std::vector<int> columns;
        bool apply, del, restore;
        const char* row6;
    };
    const Case cases[] = {
        {{c8}, false, false, true, ""},
        {{c7}, true, true, false, nullptr},
        {{c7, c8}, false, false, false, "--"},
        {{}, false, false, false, ""},
    };
    for (const Case& c : cases) {
        x.selectOnly(c.columns);
        // Makes sure that the clicks led to the selection intended before the buttons are judged
        // by it.
        EXPECT_EQ(selection(*x.s), c.columns);
        EXPECT_EQ(x.s->cmdApplyToSelectedPins.enabled(), c.apply);
        EXPECT_EQ(x.s->cmdDeletePins.enabled(), c.del);
        EXPECT_EQ(x.s->cmdRestorePins.enabled(), c.restore);
        EXPECT_TRUE(x.s->cmdSelectAllPins.enabled());
        if (c.row6) { EXPECT_EQ(x.e().text(6, 0), c.row6); }
        // The pad's rows stay filled for a deleted pin too, since the pad still exists.
        if (c.columns.size() == 1) { EXPECT_EQ(x.e().text(1, 0), x.d().text(1, c.columns[0])); }
    }
}

TEST(AssignPackagesPinEdits, FamilyShapeAndOrientationListsByPinCount) {
    Editor x;
    x.create("0603", "R");
    x.create("CONN4");
    x.create("SO8");
    // Two-pin packages are offered Chip, Pcap and Res in addition; on packages with more pins
    // these are left out. "Misc" is appended only when the cell already holds it.
    const std::string twoPin = "ORB2|CGA|Chip|Connector|FPGullwing|Gullwing|Jlead|Pcap|PressFitConnector|PTH|Res|Socket|";
    const std::string other = "ORB2|CGA|Connector|FPGullwing|Gullwing|Jlead|PressFitConnector|PTH|Socket|";
    struct Case {
        const char* landPattern;
        const char* prefix;
        const char* family;
        std::string list;
    };
    const Case cases[] = {
        {"0603", "R", "Misc", twoPin + "Misc|OTHER..."},
        {"0603", "R", "Res", twoPin + "OTHER..."},
        {"CONN4", "", "Chip", other + "OTHER..."},
        {"CONN4", "", "Misc", other + "Misc|OTHER..."},
        {"SO8", "", "A|B", other + "OTHER..."},
        {"SO8", "", "#Mine", other + "OTHER..."},
    };
    for (const Case& c : cases) {
        x.show(c.landPattern, c.prefix);
        // Set without going through the editor so that families the list does not know can be
        // tried. "A|B" holds the list's own separator and "#Mine" a leading sign, and neither may
        // turn up among the entries.
        x.e().setText(12, 0, c.family);
        EXPECT_EQ(x.listOf(12), c.list) << c.family;
        // Opening and closing the list must leave the family as it was, even when it is not one of
        // the entries.
        EXPECT_EQ(x.e().text(12, 0), c.family);
    }
    x.show("SO8");
    EXPECT_EQ(x.listOf(9), "--|0|90|180|270");  // pins on both sides differ
    x.clickColumn(1);
    // One pin has one orientation, so the "--" that stood for differing values is no longer
    // offered.
    EXPECT_EQ(x.listOf(9), "0|90|180|270");
    struct Shape {
        const char* family;
        const char* shape;
        const char* list;
    };
    // "--" is an entry only while the cell shows it. BGA fixes its shape and an empty cell has no
    // pin behind it, so neither opens a list.
    for (const Shape& c : {Shape{"Gullwing", "--", "--|Rectangle|Round"}, Shape{"Gullwing", "Round", "Rectangle|Round"},
                           Shape{"gullwing", "Round", "Rectangle|Round"}, Shape{"BGA", "Round", ""},
                           Shape{"Gullwing", "", ""}}) {
        x.e().setText(12, 0, c.family);
        x.e().setText(10, 0, c.shape);
        EXPECT_EQ(x.listOf(10), c.list) << c.family << " " << c.shape;
    }
    // Pin Width opens only for rectangles; pad rows never.
    for (const char* shape : {"Round", "--", "Rectangle"}) {
        x.e().setText(10, 0, shape);
        // Entering the row again makes the step decide afresh, by the shape just set, whether the
        // cell may be edited.
        x.e().setRow(0);
        x.e().user().click(7, 0);
        EXPECT_EQ(x.e().editing(), std::string(shape) == "Rectangle") << shape;
        x.e().cancelEditing();
    }
    // Rows 1 to 5 describe the pad, which this grid shows but does not edit.
    for (int r = 1; r <= 5; ++r) {
        x.e().setRow(0);
        x.e().user().click(r, 0);
        EXPECT_FALSE(x.e().editing()) << r;
    }
}

TEST(AssignPackagesPinEdits, PickingAFamilySetsTheShapeAndOtherAsksTheSelector) {
    Editor x;
    x.create("0603", "R");
    x.create("SO8");
    x.show("0603", "R");
    x.pick(12, "Chip");
    EXPECT_EQ(x.e().text(12, 0), "Chip");
    // The family forces the shape: Chip pins are rectangles, so the shape cell is closed while the
    // width stays open.
    EXPECT_EQ(x.e().text(10, 0), "Rectangle");
    EXPECT_EQ(x.e().cellBackColor(10, 0), kGrey);
    EXPECT_EQ(x.e().cellBackColor(7, 0), kWhite);
    EXPECT_TRUE(x.s->blnPendingPinChanges);

    x.show("SO8");
    x.clickColumn(1);
    // Registers what is to be done in the family selector the next time it opens as a modal
    // dialog, so it must be called before "OTHER..." is picked. An empty name presses Cancel.
    auto choose = [&](const char* family) {
        x.w.ui().onModal(frmDialogFamilySelector::kName, [family](ui::Form& f) {
            auto& d = static_cast<frmDialogFamilySelector&>(f);
            if (!*family) {
                d.cmdCancel.user().click();
                return;
            }
            // The entry is found by its text, so the test does not depend on the order of the
            // selector's list.
            for (int i = 0; i < d.lstFamily.listCount(); ++i)
                if (d.lstFamily.list(i) == family) d.lstFamily.setListIndex(i);
            d.cmdSelect.user().click();
        });
    };
    struct Case {
        const char* chosen;
        const char* family;
        const char* shape;
        ui::Colour row10, row7;
    };
    const Case cases[] = {
        {"BGA", "BGA", "Round", kGrey, kGrey},
        {"SOT", "SOT", "Rectangle", kGrey, kWhite},  // the selector's spelling
        {"Misc", "Misc", "Rectangle", kWhite, kWhite},
        {"", "FPGullwing", "Rectangle", kGrey, kWhite},  // Cancel: the family shown on entering the row
    };
    for (const Case& c : cases) {
        choose(c.chosen);
        // Starting from Rectangle each time makes BGA's change to Round visible, and shows that
        // Misc leaves the shape alone.
        x.e().setText(10, 0, "Rectangle");
        x.pick(12, "OTHER...");
        EXPECT_EQ(x.e().text(12, 0), c.family) << c.chosen;
        EXPECT_EQ(x.e().text(10, 0), c.shape) << c.chosen;
        EXPECT_EQ(x.e().cellBackColor(10, 0), c.row10) << c.chosen;
        EXPECT_EQ(x.e().cellBackColor(7, 0), c.row7) << c.chosen;
        // Drops the values of this case and fills the edit grid from pin 1 again, so the next case
        // starts from FPGullwing.
        x.fresh(1);
    }
    // Cancel after another pick: still the family of the row's entry.
    choose("");
    x.e().setRow(0);
    x.e().user().click(12, 0);
    const auto all = entries(x.e().comboList());
    // Picks without leaving the row, unlike Editor::pick, which goes through row 0 and would make
    // the step note a new starting family.
    auto pickAgain = [&](const std::string& entry) {
        if (!x.e().editing()) x.e().user().click(12, 0);  // the row stays current
        ASSERT_TRUE(x.e().editing());
        x.e().user().dropList();
        for (int i = 0; i < static_cast<int>(all.size()); ++i)
            if (all[i] == entry) x.e().user().pick(i);
        // A pick may leave the editor open; Enter then commits it so that the next pick begins
        // with a closed cell.
        if (x.e().editing()) x.e().user().key(13);
    };
    pickAgain("Jlead");
    EXPECT_EQ(x.e().text(12, 0), "Jlead");
    pickAgain("OTHER...");
    // Cancel goes back to FPGullwing, the family on entering the row, and not to Jlead, which was
    // picked in between.
    EXPECT_EQ(x.e().text(12, 0), "FPGullwing");
    EXPECT_TRUE(x.w.ui().failures().empty());
}

namespace {

// The digit in this text is the project's number of decimals, so it fits projects with one decimal
// only; the test with three decimals has a text of its own.
const std::string kDecimalsMessage =
    "The maximum number of decimal places that may be entered is 1.\r\n\r\nIf you wish to have greater precision, go "
    "to Project Default Settings \r\nand increase the number of decimal places under Display Units.";
const std::string kOffsetMessage =
    "The pin offset being applied will place pin(s) off their pad region and will not be applied.";
const std::string kOrientationMessage =
    "The pin orietation being applied will place pin(s) off their pad region and will not be applied.";

// The limit is passed as formatted text because it appears in display units, 780.0 in mils or
// 0,780 in inches, while FOV and margin are quoted in mils in both.
std::string fovMessage(bool mils, const std::string& limit) {
    std::string t =
        "The specified pitch is greater than the largest available FOV.\n\nThe largest FOV in the current project is "
        "800.\nAny pitch in this project must be less than the largest FOV minus the snap margin.\nThe snap margin "
        "used for this calculation is 20.\n\n";
    // The paragraph about units is needed only where the display is not in mils, because there the
    // user has to relate 800 and 20 to a limit such as 0,780.
    if (!mils)
        t += "Both the FOV and snap margin are always represented in mils.\nThis means the maximum pitch allowed "
             "based on the current display units must be less than " + limit + ".\n\n";
    return t + "If the pitch cannot be set below " + limit + " then the pin cannot be tested and must be deleted.";
}

// One typed value with its outcome. An empty message means that the entry is accepted, and then
// cell holds the text after formatting; for a refused entry cell is not looked at.
struct Entry {
    int row;
    std::string typed;
    std::string message;  // empty: accepted
    std::string cell;     // the committed text
    // False for retyping the value already shown: the entry is accepted but leaves nothing to
    // apply.
    bool pending = true;  // raised by an accepted entry
};

// Entries run one after another on the same grid, so an accepted value is the starting point of
// the next case. "20" after "2e1" raises no pending change for that reason, and the order of a
// table must be kept.
void runEntries(Editor& x, const std::vector<Entry>& cases) {
    for (const Entry& c : cases) {
        // Cleared by hand because a flag left by the previous entry would hide that the present
        // one did not raise it.
        x.s->blnPendingPinChanges = false;
        const std::string before = x.e().text(c.row, 0);
        const size_t shown = x.w.ui().messages().size();
        const bool accepted = x.enter(c.row, c.typed, c.message);
        EXPECT_EQ(accepted, c.message.empty()) << c.typed;
        // Counts boxes as well as comparing their text, so an accepted entry that shows a message
        // or a refused one that shows two is caught.
        EXPECT_EQ(x.w.ui().messages().size(), shown + (c.message.empty() ? 0 : 1)) << c.typed;
        if (accepted) {
            EXPECT_EQ(x.e().text(c.row, 0), c.cell) << c.typed;
            EXPECT_EQ(x.s->blnPendingPinChanges, c.pending) << c.typed;
        } else {
            // A refused value must leave no trace, neither in the cell nor as a pending change.
            EXPECT_EQ(x.e().text(c.row, 0), before) << c.typed;
            EXPECT_FALSE(x.s->blnPendingPinChanges) << c.typed;
        }
        // Pitches are proposed by orientation edits; plain entries of other values must not
        // produce any.
        EXPECT_EQ(x.s->colPendingPinPitches.Count(), 0) << c.typed;
    }
}

}  // namespace

// Covers the checks in their order of precision, number, sign, pad and FOV, and once more with a
// comma as decimal symbol, for which num() rewrites the typed and the expected texts alike.
TEST(AssignPackagesPinEdits, EntriesInMilsAreCheckedWithTheirMessages) {
    for (const char* decimal : {".", ","}) {
        compat::ScopedLocaleSymbols locale(symbols(decimal));
        Editor x;
        x.create("SO8");
        x.show("SO8");
        // Pin 1: orientation 180, pad 80 x 24, offset -15, pitch 50.
        x.clickColumn(x.d().colIndex("1"));
        // The message begins with the heading of the pin concerned, so it is taken from the grid
        // and not written out.
        const std::string pitchMessage = x.d().text(0, x.d().colIndex("1")) +
                                         " : Has a pitch less than or equal to the pad width.\n\nYou must increase "
                                         "the pitch on this pin to apply the desired change.";
        // Decimals are counted without trailing zeros, so 1.50 passes with one decimal allowed and
        // 1.25 does not. The pitch must exceed the pad's 24, so 24 fails and 24.1 passes. The FOV
        // limit is 780 after rounding to whole mils: 779.4 passes, 779.5 becomes 780 and fails.
        const std::vector<Entry> cases = {
            {6, num("1.25"), kDecimalsMessage, ""},
            {6, num("1.50"), "", num("1.5")},
            {6, "2e1", "", num("20.0")},
            {6, "20", "", num("20.0"), false},
            {6, "-1", "Pin Length must greater than zero.", ""},
            {7, "0", "Pin Width must greater than zero.", ""},
            {6, "abc", "Pin Length must be a number.", ""},
            {6, "inf", "Pin Length must be a number.", ""},
            {6, "-inf", "Pin Length must be a number.", ""},
            {6, "nan", "Pin Length must be a number.", ""},
            {6, "1" + std::string(400, '0'), "Pin Length must be a number.", ""},
            {6, "3e9", "Pin Length must be a number.", ""},  // whole mils beyond 32 bits
            {6, "--", "", "--"},
            {6, "--", "", "--", false},
            {8, "41", kOffsetMessage, ""},  // along X: the pad reaches 40 each side, edges inside
            {8, "-41", kOffsetMessage, ""},
            {8, "40", "", num("40.0")},
            {8, "-40", "", num("-40.0")},
            {8, "-3", "", num("-3.0")},
            {8, "0", "", num("0.0")},
            {11, "x", "Pin Pitch must be a number.", ""},
            {11, "24", pitchMessage, ""},
            {11, num("24.1"), "", num("24.1")},
            {11, num("778.5"), "", num("778.5")},
            {11, num("779.4"), "", num("779.4")},
            {11, num("779.5"), fovMessage(true, num("780.0")), ""},
        };
        runEntries(x, cases);
        // At 90 or 270 the pitch is held against Pad DX.
        x.e().setText(9, 0, "90");
        // A pin turned by a quarter has the pad's other side across it, so 80 is now the size to
        // exceed and 80.1 the first value accepted.
        runEntries(x, {{11, "80", pitchMessage, ""}, {11, num("80.1"), "", num("80.1")}});
        EXPECT_TRUE(x.w.ui().failures().empty());
    }
}

// In inches with three decimals the same limits appear as 0,780 for the FOV and 0,036 for the
// pitch pad. The comma must be read as the decimal symbol throughout.
TEST(AssignPackagesPinEdits, EntriesInAnInchProjectUnderACommaAndOnASinglePinPackage) {
    compat::ScopedLocaleSymbols locale(symbols(","));
    Editor x(0, 0, 3);
    x.create("SO8");
    x.create("0603", "R");
    x.show("SO8");
    x.clickColumn(x.d().colIndex("1"));
    const std::string decimals3 = "The maximum number of decimal places that may be entered is 3.\r\n\r\nIf you wish to "
                                  "have greater precision, go to Project Default Settings \r\nand increase the number "
                                  "of decimal places under Display Units.";
    // "0,0120" has three decimals once the zero is dropped and passes, while "0,0125" has four.
    // "1,500" is the same value as "1,5" and therefore leaves nothing pending; read with a group
    // symbol it would be 1500.
    runEntries(x, {
                      {6, "0,0125", decimals3, ""},
                      {6, "0,0120", "", "0,012"},
                      {6, "1,5", "", "1,500"},
                      {6, "1,500", "", "1,500", false},
                      {11, "0,780", fovMessage(false, "0,780"), ""},
                      {11, "0,779", "", "0,779"},
                  });
    // A single-pin package: the pitch against its pitch pad (0.036), the body length without a pad test.
    x.show("0603", "R");
    // The pitch must be larger than the pitch pad, so 36 mils fail and 37 pass. A body length of 5
    // inches is accepted, as no pad limits it.
    runEntries(x, {
                      {11, "0,036", "Pitch must be greater than the pitch pad size on single pin components.", ""},
                      {11, "0,037", "", "0,037"},
                      {8, "5", "", "5,000"},
                  });
    x.pick(9, "90");
    EXPECT_EQ(x.e().text(9, 0), "90");
    // On a single-pin package the pitch belongs to the package, so turning the pin proposes no
    // pitch per pin and leaves the entered 0,037 in place.
    EXPECT_EQ(x.s->colPendingPinPitches.Count(), 0);
    EXPECT_EQ(x.e().text(11, 0), "0,037");
    EXPECT_TRUE(x.w.ui().failures().empty());
}

// Proposed pitches are kept per column key, which is the pad's name. Two pins that share the
// number 42 would overwrite each other's pitch if the heading were used instead.
TEST(AssignPackagesPinEdits, OrientationEntriesProposePitchesByColumnKeyInNumberMode) {
    Editor x;
    x.w.project().blnWorkByPinName = false;
    x.create("SO8");
    clsPackage& pkg = *x.w.project().colPackages()->Item("SO8_U");
    // Pins 1 and 5 share a number; the others are numbered unlike their pads' names.
    int n = 100;
    for (const auto& pin : *pkg.colPins()) {
        // Numbers from 101 upwards agree with no pad name, so a lookup by number in place of the
        // name would fail here.
        pin->lngNumber = pin->strName == "1" || pin->strName == "5" ? 42 : ++n;
        // Offsets are cleared before the package is shown, because with one of -15 the quarter
        // turn below would be refused.
        pin->dblOffset = 0;
    }
    x.show("SO8");
    const int c1 = x.d().colIndex("1"), c5 = x.d().colIndex("5");
    EXPECT_EQ(x.d().text(0, c1), "Pin 42");
    EXPECT_EQ(x.d().text(0, c5), "Pin 42");
    x.selectOnly({c1, c5});
    // 180 to 0 and 0 to 0: no quarter turn, each keeps its pitch.
    x.pick(9, "0");
    // A proposal is stored for both pins even when the pitch does not change, so Apply finds a
    // value for each of them.
    ASSERT_EQ(x.s->colPendingPinPitches.Count(), 2);
    EXPECT_EQ(x.s->colPendingPinPitches.Item("1"), "50.0");
    EXPECT_EQ(x.s->colPendingPinPitches.Item("5"), "50.0");
    EXPECT_EQ(x.e().text(11, 0), "50.0");
    // A quarter turn: 1.25 x Pad DX, which differs between the two.
    x.d().setText(3, c5, "40.0");
    x.pick(9, "90");
    // 1.25 x 80 = 100 for pin 1 and 1.25 x 40 = 50 for pin 5. As the two differ, the edit cell can
    // only show "--".
    EXPECT_EQ(x.s->colPendingPinPitches.Item("1"), "100.0");
    EXPECT_EQ(x.s->colPendingPinPitches.Item("5"), "50.0");
    EXPECT_EQ(x.e().text(11, 0), "--");
    // The offset test finds the pads by their names.
    x.w.ui().answerMessage(ui::MsgResult::Ok, kOffsetMessage);
    EXPECT_FALSE(x.enter(8, "41"));
    EXPECT_TRUE(x.enter(8, "0"));
    x.pick(9, "90");
    // With "--" in the pitch cell, Apply takes the proposed pitch of each pin instead of one
    // common value, which the two different results below show.
    x.e().setText(11, 0, "--");
    x.apply();
    EXPECT_DOUBLE_EQ(pkg.colPins()->Item("1")->dblPitch, 100);
    EXPECT_DOUBLE_EQ(pkg.colPins()->Item("5")->dblPitch, 50);
    EXPECT_EQ(pkg.colPins()->Item("1")->intOrientation, 90);
    EXPECT_EQ(pkg.colPins()->Item("5")->intOrientation, 90);
    // A refused turn proposes nothing, not even the pitch of pin 1 tested before pin 5,
    // whose offset of -15 at 90 would leave its 24-wide pad.
    x.selectOnly({c1, c5});
    x.d().setText(8, c5, "-15.0");
    // Back to 0 first, so that 90 is a real change again. At 0 the offset of -15 lies along the
    // 80-wide side and is allowed.
    x.pick(9, "0");
    x.w.ui().answerMessage(ui::MsgResult::Ok, kOrientationMessage);
    x.pick(9, "90");
    // The refusal leaves the editor open, so the test closes it itself.
    EXPECT_TRUE(x.e().editing());
    x.e().cancelEditing();
    // The pitch of pin 1 was worked out before pin 5 failed. Keeping it would let a later Apply
    // write half of a refused change.
    EXPECT_EQ(x.s->colPendingPinPitches.Count(), 0);
    EXPECT_TRUE(x.w.ui().failures().empty());
}

// Switches one package from Misc to Chip and on to Gullwing, and follows what changes with the
// treatment: who owns the pitch, how many markers are drawn and whether pins can be deleted.
TEST(AssignPackagesPinEdits, FamilyEditsSwitchSinglePinTreatmentOnApply) {
    Editor x;
    x.create("0603", "C", "Misc");
    clsPackage& pkg = *x.show("0603", "C");
    ASSERT_FALSE(pkg.blnSinglePin);
    ASSERT_EQ(x.d().text(8, 0), "Body Length");
    const int32_t scratch = x.w.project().intEmptyGeometryNumber;
    // Misc is not handled as one pin even with two pads, so there is one insert and a marker for
    // both pins.
    EXPECT_EQ(countEntities(scratch, true), 1 + 2);
    // Chip: one pin for the editor, the pitch from the pads, one marker, no Delete.
    x.pick(12, "Chip");
    x.apply();
    EXPECT_TRUE(pkg.blnSinglePin);
    EXPECT_GT(pkg.dblSinglePinPitch(), 0);
    EXPECT_GT(pkg.dblPitchPadLength, 0);
    EXPECT_EQ(x.e().text(11, 0), x.f(pkg.dblSinglePinPitch()));
    for (int c = 1; c <= 2; ++c) {
        EXPECT_EQ(x.d().text(12, c), "Chip");
        EXPECT_EQ(x.d().text(10, c), "Rectangle");
        EXPECT_EQ(x.d().text(11, c), "--");
    }
    EXPECT_EQ(pkg.strFamily, "Chip");
    EXPECT_EQ(countEntities(scratch, true), 2);
    // Applying redraws the package; 4 entities for 2 pins show that the old ones were removed and
    // not added to.
    EXPECT_EQ(countEntities(pkg.intGeometrynumber), 4);
    EXPECT_FALSE(x.s->cmdDeletePins.enabled());
    // "--" keeps the family of every pin and the body length.
    const double body = pkg.dblBodyLength;
    x.s->cmdSelectAllPins.user().click();
    // "--" stands for differing or unchanged values. Apply must skip such a row and not write the
    // dashes or a zero.
    x.e().setText(12, 0, "--");
    x.e().setText(8, 0, "--");
    x.apply();
    EXPECT_TRUE(x.w.ui().failures().empty());
    for (const auto& pin : *pkg.colPins()) EXPECT_EQ(pin->strFamily, "Chip");
    EXPECT_DOUBLE_EQ(pkg.dblBodyLength, body);
    // The body length and the single-pin pitch: every pin's pitch follows, FOVs looked up unless excepted.
    pkg.colPins()->Item(1)->intFOV = 7;
    pkg.colPins()->Item(2)->intFOV = 7;
    pkg.colPins()->Item(2)->blnFOVException = true;
    const double offset = pkg.colPins()->Item(1)->dblOffset;
    x.s->cmdSelectAllPins.user().click();
    ASSERT_TRUE(x.enter(8, "70"));
    ASSERT_TRUE(x.enter(11, "50"));
    x.apply();
    EXPECT_DOUBLE_EQ(pkg.dblBodyLength, 70);
    EXPECT_DOUBLE_EQ(pkg.dblSinglePinPitch(), 50);
    // For a package handled as one pin, row 8 holds the body length, so the 70 entered must not
    // end up as a pin offset.
    EXPECT_DOUBLE_EQ(pkg.colPins()->Item(1)->dblOffset, offset);
    // The package's pitch is copied to its pins, which is what lets them show 50.0 once they are
    // handled separately again.
    for (const auto& pin : *pkg.colPins()) EXPECT_DOUBLE_EQ(pin->dblPitch, 50);
    EXPECT_NE(pkg.colPins()->Item(1)->intFOV, 7);
    EXPECT_EQ(pkg.colPins()->Item(2)->intFOV, 7);
    // Gullwing: pins again, each showing its stored pitch with its marker; Delete back.
    x.s->cmdSelectAllPins.user().click();
    x.pick(12, "Gullwing");
    x.apply();
    EXPECT_FALSE(pkg.blnSinglePin);
    EXPECT_EQ(x.e().text(11, 0), "--");
    for (int c = 1; c <= 2; ++c) {
        EXPECT_EQ(x.d().text(12, c), "Gullwing");
        EXPECT_EQ(x.d().text(10, c), "Rectangle");
        EXPECT_EQ(x.d().text(11, c), "50.0");
    }
    EXPECT_EQ(countEntities(scratch, true), 1 + 2);
    EXPECT_TRUE(x.s->cmdDeletePins.enabled());
    EXPECT_TRUE(x.s->blnSubtypePinsChanged);
    // Position 1 is the copy taken on showing the package, and the four Applies above add one
    // each.
    EXPECT_EQ(x.s->intPackageUndoPosition, 5);
    EXPECT_TRUE(x.w.ui().failures().empty());
}

// The family sets must be matched without regard to case when a value is applied, while the family
// is stored with the spelling entered.
TEST(AssignPackagesPinEdits, FamilySetsIgnoreCaseOnApplyAndRoundPinsShowNoWidth) {
    Editor x;
    x.create("CONN4");
    x.create("SO8");
    clsPackage& conn = *x.show("CONN4");
    // "chip" is single-pin in any case, and its pins rectangles.
    x.e().setText(12, 0, "chip");
    x.apply();
    // CONN4 has more than two pins and still gets single-pin treatment; the family decides it.
    EXPECT_TRUE(conn.blnSinglePin);
    for (const auto& pin : *conn.colPins()) {
        EXPECT_EQ(pin->strFamily, "chip");
        EXPECT_EQ(pin->strShape, "Rectangle");
    }
    // Round with the width left "--": the cells read 0, the stored widths stay.
    clsPackage& so8 = *x.show("SO8");
    x.pick(12, "Gullwing");
    x.pick(10, "Round");
    EXPECT_EQ(x.e().cellBackColor(7, 0), kGrey);
    x.e().setText(7, 0, "--");
    x.apply();
    for (int c = 1; c < x.d().cols(); ++c) {
        // The cells read 0 because a round pin has no width, but the pins keep 0.8 x 24 = 19.2,
        // since "--" told Apply to leave the width alone.
        EXPECT_EQ(x.d().text(7, c), "0");
        EXPECT_EQ(x.d().text(10, c), "Round");
    }
    for (const auto& pin : *so8.colPins()) {
        EXPECT_EQ(pin->strShape, "Round");
        EXPECT_DOUBLE_EQ(pin->dblWidth, 19.2);
    }
    EXPECT_TRUE(x.w.ui().failures().empty());
}

// Shown texts are rounded to the project's decimals. Apply must therefore write the edited pins
// alone; reading the other columns back from the grid would round values that nobody touched.
TEST(AssignPackagesPinEdits, AnInchProjectKeepsUnshownDecimalsAndLockedComponentsFollow) {
    for (const char* decimal : {".", ","}) {
        compat::ScopedLocaleSymbols locale(symbols(decimal));
        Editor x(0, 0, 3);
        x.create("SO8");
        clsPackage& pkg = *x.w.project().colPackages()->Item("SO8_U");
        clsComponent& u7 = *x.w.board("B").colComponents()->Item("U7");
        // The package name is set directly, as the step does not assign packages to a locked
        // component here. The package's family must reach it all the same, on both boards.
        u7.strPackageName = pkg.strName;
        u7.blnLocked = true;
        clsPin& kept = *pkg.colPins()->Item("4");
        // With three decimals of an inch the cell cannot show 0.0125, so a value read back from it
        // would differ from the one stored.
        kept.dblLength = 0.0125;  // 12.5 mils, shown with three decimals of an inch
        kept.dblPitch = 0.0505;
        kept.intFOV = 7;
        x.show("SO8");
        const int c2 = x.d().colIndex("2");
        x.clickColumn(c2);
        ASSERT_TRUE(x.enter(6, num("0.02")));
        x.pick(12, "Gullwing");
        x.apply();
        EXPECT_DOUBLE_EQ(kept.dblLength, 0.0125) << decimal;
        EXPECT_DOUBLE_EQ(kept.dblPitch, 0.0505) << decimal;
        EXPECT_EQ(kept.intFOV, 7) << decimal;  // its pitch did not change
        EXPECT_DOUBLE_EQ(pkg.colPins()->Item("2")->dblLength, 0.02) << decimal;
        EXPECT_EQ(x.d().text(6, c2), num("0.020"));
        EXPECT_EQ(pkg.colPins()->Item("2")->strFamily, "Gullwing");
        // Board B's locked U7 follows the package's family, and Undo takes it back.
        EXPECT_EQ(u7.strFamily, pkg.strFamily) << decimal;
        // Undo has to return the family of pin and component together, while pin 4 keeps its
        // unrounded length through the copy as well.
        x.s->cmdUndo.user().click();
        EXPECT_EQ(pkg.colPins()->Item("2")->strFamily, "FPGullwing");
        EXPECT_EQ(u7.strFamily, "FPGullwing");
        EXPECT_DOUBLE_EQ(pkg.colPins()->Item("4")->dblLength, 0.0125);
        EXPECT_TRUE(x.w.ui().failures().empty());
    }
}

// The list holds a copy of the package for each state, beginning with the one shown, and a
// position within it. Undo moves the position back, and an Apply after that cuts off the copies
// beyond it.
TEST(AssignPackagesPinEdits, TheUndoListStepsBackWithoutRedo) {
    Editor x;
    x.create("SO8");
    clsPackage& pkg = *x.show("SO8");
    const std::string name = pkg.strName;
    const int32_t geom = pkg.intGeometrynumber;
    const int c1 = x.d().colIndex("1");
    auto applyLength = [&](const char* text) {
        x.clickColumn(c1);
        ASSERT_TRUE(x.enter(6, text));
        x.apply();
    };
    EXPECT_FALSE(x.s->cmdUndo.enabled());
    x.s->cmdUndo.user().click();  // one copy: the button is off
    EXPECT_EQ(x.s->intPackageUndoPosition, 1);
    applyLength("10");
    applyLength("11");
    // The first copy and the two Applies make 3 entries, so the next Undo leads to the second one,
    // with length 10.
    EXPECT_EQ(x.s->intPackageUndoPosition, 3);
    x.s->cmdUndo.user().click();
    EXPECT_DOUBLE_EQ(pkg.colPins()->Item("1")->dblLength, 10);
    EXPECT_EQ(x.s->colPackageUndo->Count(), 3);
    // The list was at position 2 of 3; the copy with length 11 is dropped before the one with 12
    // is added, so the count stays at 3.
    applyLength("12");  // the undone copy goes
    EXPECT_EQ(x.s->colPackageUndo->Count(), 3);
    EXPECT_EQ(x.s->intPackageUndoPosition, 3);
    EXPECT_TRUE(x.s->cmdUndo.enabled());
    x.s->cmdUndo.user().click();
    // Set by hand to show that Undo discards pending values without asking; no answer is queued,
    // so a prompt would count as a failure.
    x.s->blnPendingPinChanges = true;
    x.s->cmdUndo.user().click();
    // Back at the first copy the length is the default again, 0.1 x 80 = 8, and there is nothing
    // left to undo.
    EXPECT_DOUBLE_EQ(pkg.colPins()->Item("1")->dblLength, 8);
    EXPECT_FALSE(x.s->cmdUndo.enabled());
    EXPECT_FALSE(x.s->blnPendingPinChanges);
    EXPECT_EQ(pkg.strName, name);
    // Undo puts the copy's contents into the existing package, so its geometry number must
    // survive; whatever refers to that number stays valid.
    EXPECT_EQ(pkg.intGeometrynumber, geom);
    // All eight pins are selected after an Undo, which gives 8 x 2 entities in the package and one
    // insert with 8 markers in the scratch geometry.
    EXPECT_EQ(x.s->colSelectedPinColumns.Count(), 8);
    EXPECT_EQ(countEntities(geom), 16);
    EXPECT_EQ(countEntities(x.w.project().intEmptyGeometryNumber, true), 9);
    EXPECT_EQ(x.d().text(6, c1), "8.0");
}

// The prompt's Yes applies even where the Apply button is off, so the writing code has to cope
// with selections the button would not allow: none at all, or one with a deleted pin in it.
TEST(AssignPackagesPinEdits, APromptAnsweredYesAppliesWithNoColumnSelected) {
    Editor x;
    x.create("SO8");
    clsPackage& pkg = *x.show("SO8");
    const int c1 = x.d().colIndex("1");
    x.selectOnly({});
    ASSERT_TRUE(selection(*x.s).empty());
    x.e().setText(12, 0, "Gullwing");
    x.s->blnPendingPinChanges = true;
    x.w.ui().answerMessage(ui::MsgResult::Yes,
                           std::string("Changes are pending for multiple pins which have not been applied.\r\n\r\nWould "
                                       "you like to apply the changes?"));
    // Changing the selection while changes are pending is what raises the prompt.
    x.clickColumn(c1);
    // A copy is added although no pin was selected and none was written.
    EXPECT_EQ(x.s->intPackageUndoPosition, 2);
    for (const auto& pin : *pkg.colPins()) EXPECT_EQ(pin->strFamily, "FPGullwing");
    EXPECT_FALSE(x.s->blnPendingPinChanges);
    // A deleted pin among the selected columns: skipped, never made again.
    const int c8 = x.d().colIndex("8");
    x.clickColumn(c8);
    x.s->cmdDeletePins.user().click();
    x.selectOnly({c1, c8});
    ASSERT_FALSE(x.s->cmdApplyToSelectedPins.enabled());
    // Both pins are selected, but only pin 1 exists. Its length must become 33, and the other
    // column must stay empty.
    x.e().setText(6, 0, "33.0");
    x.s->blnPendingPinChanges = true;
    x.w.ui().answerMessage(ui::MsgResult::Yes);
    x.clickColumn(c1);
    EXPECT_FALSE(pkg.colPins()->Exists("8"));
    EXPECT_TRUE(x.d().text(6, c8).empty());
    EXPECT_DOUBLE_EQ(pkg.colPins()->Item("1")->dblLength, 33);
    EXPECT_TRUE(x.w.ui().failures().empty());
}

namespace {

// The fixture's SO8 with the package SO8PKG ("GULLWING") of a library, assigned by the import.
clsPackage* importSo8(Editor& x, const fs::path& file) {
    // Writes a library with the land pattern and its package from the fixture's own board, so that
    // the import finds a candidate that fits. The file must be completed with done() before the
    // step opens it.
    PackageLibraryBuilder b(file.string());
    b.landPatternFrom(x.w.board("A"), "SO8");
    b.packageFor(x.w.board("A"), "SO8", "SO8", "SO8PKG", "GULLWING", 50);
    b.done();
    ui::FileDialogResult chosen;
    chosen.cancelled = false;
    chosen.path = file.string();
    // The file dialog comes up inside the click on the import button, so the chosen file is queued
    // first.
    x.w.ui().answerFileOpen(chosen);
    x.s->cmdImportPackages.user().click();
    // The import checked the row of its single candidate: unchecked for editing.
    ui::Grid& p = x.s->fgPrefix;
    const int r = x.row("SO8");
    // The click toggles the check mark, so it is made only when the row is checked; otherwise it
    // would set the mark.
    if (p.checked(r, S::colChkd)) p.user().click(r, S::colChkd);
    EXPECT_FALSE(p.checked(r, S::colChkd));
    // Boxes shown by the import are forgotten here, so that a test sees the messages of its own
    // steps alone.
    x.w.ui().clearRecords();
    return x.show("SO8");
}

}  // namespace

// A restored pin is put together from several sources: family from the package, sizes, shape and
// pitch from its pad, and the FOV exception from the first pin. The values are chosen so that a
// mixed-up source is noticed.
TEST(AssignPackagesPinEdits, RestoredPinsTakeTheirPadsDefaultsAndLibraryPackagesTurnModified) {
    Editor x;
    twtest::TempDir dir;
    clsPackage* found = importSo8(x, dir.path() / "Lib.mdb");
    ASSERT_NE(found, nullptr);
    clsPackage& pkg = *found;
    ASSERT_EQ(pkg.strName, "SO8PKG");
    ASSERT_EQ(pkg.strStatus, "No Changes");
    const auto lp = x.w.board("A").colLandPatterns()->Item(x.s->fgPrefix.text(x.row("SO8"), S::colGeoNum));
    clsPad& pad8 = *lp->colPads()->Item("8");
    pad8.strDefaultFamily = "Jlead";  // offset 15 mils, where GULLWING has none
    const int c8 = x.d().colIndex("8"), c7 = x.d().colIndex("7");
    x.clickColumn(c8);
    ASSERT_TRUE(x.s->cmdDeletePins.enabled());
    x.s->cmdDeletePins.user().click();
    // Any change to a library package must turn "No Changes" into "Modified"; a package made in
    // the project stays "New Package" instead.
    EXPECT_EQ(pkg.strStatus, "Modified");
    ASSERT_FALSE(pkg.colPins()->Exists("8"));
    // The first pin's FOV exception goes to the restored pin.
    clsPin& first = *pkg.colPins()->Item(1);
    first.blnFOVException = true;
    first.intFOV = 333;
    first.intResolution = 444;
    // Pin 7 is clicked first so that clicking pin 8 is a change of selection and the buttons are
    // worked out again.
    x.clickColumn(c7);
    x.clickColumn(c8);
    ASSERT_TRUE(x.s->cmdRestorePins.enabled());
    x.s->cmdRestorePins.user().click();
    ASSERT_TRUE(pkg.colPins()->Exists("8"));
    const clsPin& pin = *pkg.colPins()->Item("8");
    // The restored pin is added at the end of the collection, not at its former place, so code
    // must find pins by key and not by position.
    EXPECT_EQ(pkg.colPins()->KeyAt(pkg.colPins()->Count()), "8");
    EXPECT_EQ(pin.strFamily, "GULLWING");
    // The offset comes from the pad's default family Jlead although the pin's own family is
    // GULLWING. A pin length of 0.1 x 80 = 8 follows the usual rule.
    EXPECT_DOUBLE_EQ(pin.dblOffset, 15);
    EXPECT_DOUBLE_EQ(pin.dblLength, 0.1 * pad8.sglXSize);
    EXPECT_EQ(pin.strShape, pad8.strDefaultPinShape);
    EXPECT_EQ(pin.intOrientation, pad8.intDefaultPinOrientation);
    EXPECT_DOUBLE_EQ(pin.dblPitch, pad8.dblDefaultPinPitch);
    EXPECT_EQ(pin.strSubtype, "");
    EXPECT_TRUE(pin.blnFOVException);
    EXPECT_EQ(pin.intFOV, 333);
    EXPECT_EQ(pin.intResolution, 444);
    EXPECT_EQ(x.d().text(8, c8), "15.0");
    EXPECT_EQ(x.d().text(12, c8), "GULLWING");
    EXPECT_TRUE(x.s->blnSubtypePinsChanged);
    EXPECT_TRUE(x.s->cmdApplyToSelectedPins.enabled());
    EXPECT_TRUE(x.s->cmdDeletePins.enabled());
    EXPECT_FALSE(x.s->cmdRestorePins.enabled());
    // Apply gives the land pattern's library candidate the package's family.
    x.s->cmdSelectAllPins.user().click();
    x.pick(12, "Gullwing");
    x.apply();
    EXPECT_EQ(pkg.strFamily, "Gullwing");
    // The candidate in the land pattern's list holds a family of its own, which has to be kept
    // equal to the package's.
    EXPECT_EQ(lp->colPackageLibraries()->Item("SO8PKG")->strFamily, "Gullwing");
    EXPECT_TRUE(x.w.ui().failures().empty());
}

TEST(AssignPackagesPinEdits, DeleteAndRestoreOnABodyLengthPackageAndTheSinglePinRefusal) {
    Editor x;
    x.create("0603", "C", "Misc");
    clsPackage& pkg = *x.show("0603", "C");
    ASSERT_EQ(pkg.intBodyLength, 2);
    // 50 differs from the pads' distance of 60, so the location checked below proves that the pin
    // is placed by the body and not by the pad.
    pkg.dblBodyLength = 50;
    const int c2 = x.d().colIndex("2");
    x.clickColumn(c2);
    x.s->cmdDeletePins.user().click();
    EXPECT_EQ(pkg.strStatus, "New Package");  // made in the project
    EXPECT_EQ(pkg.colPins()->Count(), 1);
    // Rows 1 to 5 keep the pad; of the three buttons only Restore.
    EXPECT_FALSE(x.d().text(1, c2).empty());
    EXPECT_FALSE(x.s->cmdApplyToSelectedPins.enabled());
    EXPECT_FALSE(x.s->cmdDeletePins.enabled());
    EXPECT_TRUE(x.s->cmdRestorePins.enabled());
    x.s->cmdRestorePins.user().click();
    const clsPin& pin = *pkg.colPins()->Item("2");
    // Row 8 shows the body length on this package, which belongs to the package, so a restored pin
    // has only dashes there.
    EXPECT_EQ(x.d().text(8, c2), "--");
    EXPECT_DOUBLE_EQ(pin.dblOffset, 0);
    // Half of the body length of 50, positive because pad 2 lies to the right of the centre.
    EXPECT_DOUBLE_EQ(pin.dblXLocation, 25);  // the body's end on its pad's side of the centroid
    EXPECT_DOUBLE_EQ(pin.dblYLocation, 0);
    EXPECT_EQ(countEntities(pkg.intGeometrynumber), 4);
    // A two-pin "chip" family that is not treated as one pin refuses Restore, whatever the case.
    for (const char* family : {"chip", "Pcap"}) {
        // Set directly on the package and its pins, so blnSinglePin stays false. Through Apply
        // these families would switch the package to single-pin treatment, and Delete would not be
        // available.
        pkg.strFamily = family;
        for (const auto& p : *pkg.colPins()) p->strFamily = family;  // Delete takes the pins' family
        x.clickColumn(c2);
        x.s->cmdDeletePins.user().click();
        ASSERT_EQ(pkg.colPins()->Count(), 1);
        x.w.ui().answerMessage(ui::MsgResult::Ok,
                               std::string("You cannot restore the pin with family set to Cap, MelfCap, Res, MelfRes, "
                                           "or Chip, Pcap, since they are treated as single pin."));
        const int before = x.s->intPackageUndoPosition;
        x.s->cmdRestorePins.user().click();
        EXPECT_EQ(pkg.colPins()->Count(), 1) << family;
        // The refusal comes before an undo copy is made, so a restore that did nothing leaves
        // nothing to undo.
        EXPECT_EQ(x.s->intPackageUndoPosition, before) << family;
        // With Misc the same restore goes through, which shows that the family was the reason, and
        // gives the next pass two pins again.
        pkg.strFamily = "Misc";
        x.s->cmdRestorePins.user().click();
        ASSERT_EQ(pkg.colPins()->Count(), 2);
    }
    EXPECT_TRUE(x.w.ui().failures().empty());
}

// Walks one package through states that normal use hardly produces: a pin without a pad, two
// columns with one key, failing viewer calls, one pin, no pin and a land pattern without pads. The
// parts build on each other, so their order matters.
TEST(AssignPackagesPinEdits, OddPackagesAndFailingViewerCallsLeaveTheEditorWorking) {
    Editor x;
    x.create("SO8");
    clsPackage& pkg = *x.w.project().colPackages()->Item("SO8_U");
    // A pin without a pad of its name: never shown, never written.
    const clsPin& one = *pkg.colPins()->Item("1");
    const auto stray = pkg.colPins()->Add("99", 99, "Rectangle", 5, 5, 0, 0, 0, 0, 0, 50, "FPGullwing", "", true, 0, 0,
                                          "", 10, 10, 800, 1024, "99");
    (void)one;
    x.show("SO8");
    // One column of feature names and one for each of the 8 pads; the columns come from the pads,
    // so pin 99 gets none.
    EXPECT_EQ(x.d().cols(), 9);
    EXPECT_EQ(x.d().colIndex("99"), -1);
    ASSERT_TRUE(x.enter(6, "30"));
    x.apply();
    EXPECT_DOUBLE_EQ(stray->dblLength, 5);
    EXPECT_DOUBLE_EQ(pkg.colPins()->Item("1")->dblLength, 30);
    // Taken out again so that the counts further down rest on the eight regular pins.
    pkg.removePin(stray);

    // Of two columns with the same key the leftmost is picked.
    const int c3 = x.d().colIndex("3"), c5 = x.d().colIndex("5");
    x.d().setColKey(c5, "3");
    x.s->GraphicPanelItemSelected("U2/A/3");
    // The key of column 5 was overwritten on purpose; two matches must still select one column,
    // the lower of the two.
    EXPECT_EQ(selection(*x.s), (std::vector<int>{std::min(c3, c5)}));

    // Failing listings: nothing coloured or deleted, the operations go on.
    vxeditor::VxControl& vx = vxeditor::instance();
    for (const auto member : {vxeditor::VxMember::ListEntities, vxeditor::VxMember::FindByClassMask}) {
        vx.failMember(member, -8);
        x.show("SO8");
        EXPECT_EQ(x.s->colSelectedPinColumns.Count(), 8);
        ASSERT_TRUE(x.enter(6, "31"));
        x.apply();
        // Ended before the results are read and the family is edited, so the second Apply and the
        // Undo run on a viewer that works again.
        vx.clearFailures();
        EXPECT_DOUBLE_EQ(pkg.colPins()->Item("1")->dblLength, 31);
        EXPECT_EQ(x.d().text(6, 1), "31.0");
        x.pick(12, "Gullwing");
        x.apply();
        x.s->cmdUndo.user().click();
    }
    EXPECT_TRUE(x.w.ui().failures().empty());

    // A one-pin package keeps multi-pin treatment under a single-pin family.
    x.show("SO8");
    std::vector<int> all;
    for (int c = 2; c < x.d().cols(); ++c) all.push_back(c);
    x.selectOnly(all);
    // Seven of the eight pins are deleted in one go, which leaves the package with pin 1.
    x.s->cmdDeletePins.user().click();
    ASSERT_EQ(pkg.colPins()->Count(), 1);
    x.selectOnly({1});
    x.e().setText(12, 0, "Chip");
    x.apply();
    // Chip alone does not make a package single-pin: with one pin left there is no second pad to
    // span, so it keeps the normal treatment.
    EXPECT_FALSE(pkg.blnSinglePin);
    EXPECT_EQ(pkg.colPins()->Item(1)->strFamily, "Chip");
    EXPECT_EQ(countEntities(x.w.project().intEmptyGeometryNumber, true), 1 + 1);
    // Shown again: no single-pin marker for it either.
    pkg.blnSinglePin = true;
    x.show("SO8");
    EXPECT_EQ(countEntities(x.w.project().intEmptyGeometryNumber, true), 1);
    // No pin at all: every column reads as deleted; Delete refuses.
    pkg.blnSinglePin = false;
    pkg.removePin(pkg.colPins()->Item(1));
    x.show("SO8");
    // A column counts as deleted when the package has no pin of its key, so without any pins
    // Restore is on and Apply is off.
    EXPECT_TRUE(x.s->cmdRestorePins.enabled());
    EXPECT_FALSE(x.s->cmdApplyToSelectedPins.enabled());
    // A land pattern without pads: only the feature names; the handlers change nothing.
    for (const auto& lp : *x.w.board("A").colLandPatterns()) {
        // Looks for the land patterns without pads and calls the selection handlers on each; with
        // the column of feature names alone they have nothing to select.
        if (lp->colPads()->Count() != 0) continue;
        x.s->DisplayLandPattern(std::to_string(lp->intGeometrynumber), "Misc");
        EXPECT_EQ(x.d().cols(), 1);
        x.s->cmdSelectAllPins.user().click();
        x.s->UnselectePads();
        x.s->handleWindowSelection(-1e6f, -1e6f, 1e6f, 1e6f, 1, 0, 0, 0, false);
        x.s->GraphicPanelItemSelected("TP1/A/1");
    }
    EXPECT_TRUE(x.w.ui().failures().empty());
}

TEST(AssignPackagesPinEdits, AFailingApplyIsLoggedAndWritesNothing) {
    Editor x;
    x.create("SO8");
    clsPackage& pkg = *x.show("SO8");
    const int c1 = x.d().colIndex("1");
    x.clickColumn(c1);
    const double length = pkg.colPins()->Item("1")->dblLength;
    const std::string family = pkg.colPins()->Item("1")->strFamily;
    x.e().setText(12, 0, "Gullwing");
    // Written past the editor's checks, which would have refused it, so that the conversion inside
    // Apply is what fails. Family and length are both changed to show that not even the readable
    // one is written.
    x.e().setText(6, 0, "abc");  // no number: the conversion fails before anything is written
    x.w.ui().answerMessage(ui::MsgResult::Ok);
    // The error handler may end the program after its box, which the scripted interface reports as
    // an exception. The checks below hold whether it comes or not.
    try {
        x.s->cmdApplyToSelectedPins.user().click();
    } catch (const ui::ScriptedUi::ProgramEnded&) {
    }
    ASSERT_FALSE(x.w.ui().messages().empty());
    EXPECT_NE(x.w.ui().messages().back().text.find(
                  "Error in frmStepAssignPackages:cmdApplyToSelectedPins_Click\r\nType mismatch: \"abc\""),
              std::string::npos);
    EXPECT_DOUBLE_EQ(pkg.colPins()->Item("1")->dblLength, length);
    EXPECT_EQ(pkg.colPins()->Item("1")->strFamily, family);
    EXPECT_EQ(pkg.strFamily, family);
    EXPECT_EQ(x.d().text(12, c1), family);
    // Still the copy from showing the package: a failed Apply must not leave an undo step for a
    // change that never happened.
    EXPECT_EQ(x.s->intPackageUndoPosition, 1);
    // The guard gave the grid its painting and the viewer its drawing back.
    EXPECT_TRUE(x.d().redraw());
    // All 8 x 2 entities are there, so the failure came before the drawing was removed or the
    // drawing was put back.
    EXPECT_EQ(countEntities(pkg.intGeometrynumber), 16);
}

// Two routes lead to a selection, a window dragged in the viewer and clicks on columns, and both
// must leave the same edit values, buttons and shading. The grid holds one deleted pin and one pin
// of another family so that mixed selections occur.
TEST(AssignPackagesPinEdits, ARubberBandGivesTheEditValuesOfTheSameSelectionClicked) {
    Editor x;
    x.create("SO8");
    x.show("SO8");
    const int c8 = x.d().colIndex("8");
    x.clickColumn(c8);
    x.s->cmdDeletePins.user().click();
    x.d().setText(12, x.d().colIndex("3"), "Gullwing");
    struct Window {
        float x0, y0, x1, y1;
    };
    // Pads 80 x 24 at X -110 and 110, Y -75 to 75.
    for (const Window& win : {Window{-160, -100, 160, 100}, Window{-160, -100, -60, 100}, Window{60, 0, 160, 100},
                              Window{-160, 60, -60, 90}}) {
        x.s->UnselectePads();
        x.s->handleWindowSelection(win.x0, win.y0, win.x1, win.y1, 1, 0, 0, 0, false);
        const std::vector<int> banded = selection(*x.s);
        // The results of the window are kept aside before the same columns are clicked, since the
        // clicks fill the same cells again.
        std::vector<std::string> values;
        for (int r = 1; r <= 12; ++r) values.push_back(x.e().text(r, 0));
        const std::vector<bool> buttons = {x.s->cmdApplyToSelectedPins.enabled(), x.s->cmdDeletePins.enabled(),
                                           x.s->cmdRestorePins.enabled()};
        const auto row7 = x.e().cellBackColor(7, 0), row10 = x.e().cellBackColor(10, 0);
        ASSERT_FALSE(banded.empty()) << win.x0;
        // Repeated in the order the window gave, because the pin selected last decides the
        // shading.
        x.selectOnly(banded);
        ASSERT_EQ(selection(*x.s), banded);
        for (int r = 1; r <= 12; ++r) EXPECT_EQ(x.e().text(r, 0), values[static_cast<size_t>(r - 1)]) << r;
        EXPECT_EQ((std::vector<bool>{x.s->cmdApplyToSelectedPins.enabled(), x.s->cmdDeletePins.enabled(),
                                     x.s->cmdRestorePins.enabled()}),
                  buttons);
        EXPECT_EQ(x.e().cellBackColor(7, 0), row7);
        EXPECT_EQ(x.e().cellBackColor(10, 0), row10);
        // The selected pads, and only they, carry the marking colour.
        for (int c = 1; c < x.d().cols(); ++c) {
            const bool selected = std::find(banded.begin(), banded.end(), c) != banded.end();
            // Row 13, hidden from the user, holds the number of the pad's entity in the viewer,
            // through which its colour can be read.
            const auto* pad = vxeditor::instance().document().entity(std::stoi(x.d().text(13, c)));
            ASSERT_TRUE(pad && pad->colour);
            EXPECT_EQ(*pad->colour, selected ? (vxeditor::VxColour{128, 128, 255}) : (vxeditor::VxColour{95, 95, 95}))
                << c;
        }
    }
    EXPECT_TRUE(x.w.ui().failures().empty());
}

// Lets the viewer members fail one at a time and runs the whole cycle of show, edit, delete,
// restore, undo and select. Package data must come out right without the drawing, so the pin
// counts are the measure.
TEST(AssignPackagesPinEdits, EveryViewerMemberMadeToFailLeavesTheOperationsGoingOn) {
    using M = vxeditor::VxMember;
    Editor x;
    x.create("SO8");
    clsPackage& pkg = *x.w.project().colPackages()->Item("SO8_U");
    vxeditor::VxControl& vx = vxeditor::instance();
    // With 8 pads in columns 1 to 8 this is the last one. A plain constant will do, as the package
    // is not shown yet.
    const int c8 = 8;
    for (const M member : {M::Redraw, M::SetEntityColour, M::SetDrawing, M::SetLayerShown, M::ListEntities,
                           M::AddInsert, M::AddRectangle, M::DeleteEntity, M::Regenerate, M::UpdateView,
                           M::GetExtents, M::ClearSelection, M::FindByClassMask, M::SetEntityClassWord}) {
        vx.failMember(member, -8);
        x.show("SO8");
        ASSERT_EQ(x.d().cols(), 9) << static_cast<int>(member);
        x.clickColumn(1);
        ASSERT_TRUE(x.enter(6, "21"));
        x.apply();
        EXPECT_DOUBLE_EQ(pkg.colPins()->Item(x.d().colKey(1))->dblLength, 21) << static_cast<int>(member);
        x.clickColumn(c8);
        x.s->cmdDeletePins.user().click();
        // The counts go 8, 7 after Delete, 8 after Restore and 7 after Undo, which takes back the
        // Restore only.
        EXPECT_EQ(pkg.colPins()->Count(), 7) << static_cast<int>(member);
        x.s->cmdRestorePins.user().click();
        EXPECT_EQ(pkg.colPins()->Count(), 8) << static_cast<int>(member);
        x.s->cmdUndo.user().click();
        EXPECT_EQ(pkg.colPins()->Count(), 7) << static_cast<int>(member);
        // Without extents the window test cannot place a pad, and the step reports that once for
        // each of the 8 pads. The answers have to be queued before the window is drawn.
        if (member == M::GetExtents)
            for (int i = 0; i < 8; ++i) x.w.ui().answerMessage(ui::MsgResult::Ok, "An error occured during pad selection.");
        x.s->UnselectePads();
        x.s->handleWindowSelection(-160, -100, 160, 100, 1, 0, 0, 0, false);
        // Only the failing extents prevent the selection; with the other members failing the
        // window still finds all pads.
        EXPECT_EQ(selection(*x.s).size(), member == M::GetExtents ? 0u : 8u) << static_cast<int>(member);
        x.s->GraphicPanelItemSelected("U2/A/3");
        EXPECT_EQ(selection(*x.s), (std::vector<int>{x.d().colIndex("3")})) << static_cast<int>(member);
        // The failure is lifted before pin 8 is restored, so the next member starts from a
        // complete package and a fully drawn viewer.
        vx.clearFailures();
        // Pin 8 back for the next member.
        x.clickColumn(c8);
        x.s->cmdRestorePins.user().click();
        ASSERT_EQ(pkg.colPins()->Count(), 8) << static_cast<int>(member);
    }
    EXPECT_TRUE(x.w.ui().failures().empty());
}
