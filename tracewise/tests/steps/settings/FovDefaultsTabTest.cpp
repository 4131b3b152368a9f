// The FOV Settings tab of the application dialog: the grid as a key loads,
// the entry rules of its cells, Add New FOV, the chooser, and what OK stores.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsWorld.h"
#include "compat/Numbers.h"
#include "ui/Colour.h"

namespace settings_test {
namespace {

using Strings = std::vector<std::string>;

// Drives the FOV tab through the grid's and controls' user input and checks cell text, cell
// colours, message boxes and the OK button. FovWorld opens the dialog with one key shown, and
// enter() sends an edit through the grid as a user would. The tab works on colWorkingDefaults, so
// the tests look there for what the dialog holds and in the settings, after OK, for what is
// stored. Stored values that the load must deal with are planted before open(). Two value tables
// cover single entries and the closing of gaps between ranges.
std::shared_ptr<compat::Dictionary> group(const std::shared_ptr<compat::Collection>& defaults, const std::string& key,
                                          int n) {
    // Groups count from 1, so group n is the one shown in grid row n below the header row. The key
    // joins series and model with a bar, where the chooser shows them as "Fell / M830".
    return defaults->Item(key).toDictionary()->Item("FOV_Groups").toCollection()->Item(n).toDictionary();
}

// The dialog on tab 8 with the key shown.
struct FovWorld : AppWorld {
    // The order of these members matters: f is bound first because tab and g are taken from it,
    // and the AppWorld base is ready before open() runs.
    frmSettingsApplicationDefaults& f;
    clsFovDefaultsTab& tab;
    ui::Grid& g;
    // With inches3 the unit is changed before the tab is shown. One step down after choosing
    // inches leaves three decimal places, the number the TooPrecise case finds in its message.
    explicit FovWorld(const std::string& chooser = "Fell / M830", bool inches3 = false)
        : f(open()), tab(f.fovTab), g(f.fovTab.fgPitchSettings) {
        if (inches3) {
            EXPECT_TRUE(f.optInches.user().click());
            EXPECT_TRUE(f.UpDownDecimalPlaces.user().down());
        }
        EXPECT_TRUE(f.tabDefaulSettings.user().clickTab(clsFovDefaultsTab::kTab));
        pick(tab.cboFOVSeries, chooser);
    }
    // Types into a cell's editor and presses Enter; true when the entry was taken.
    bool enter(int r, int c, const std::string& text) {
        EXPECT_TRUE(g.user().press(r, c));
        EXPECT_TRUE(g.user().release(r, c));
        EXPECT_TRUE(g.editing()) << r << "," << c;
        EXPECT_TRUE(g.user().replaceEditText(text));
        EXPECT_TRUE(g.user().key(13));
        // A refused entry keeps the editor open, and that is the only sign read here. The editor
        // is then cancelled so that the next press does not start inside it; the red mark on the
        // cell outlasts the cancel.
        const bool taken = !g.editing();
        if (!taken) g.cancelEditing();
        return taken;
    }
    // No message at all reads as "", so a table row can expect silence with an empty text.
    std::string lastBoxText() { return ui().messages().empty() ? "" : ui().messages().back().text; }
    std::string lastBoxTitle() { return ui().messages().empty() ? "" : ui().messages().back().title; }
};

TEST(FovTab, AStoredFovOutsideTheListShowsTheFirstOne) {
    AppWorld w0;
    // 200 is not in M810's list, whose first entry is 650, so the load has to put 650 in its
    // place.
    group(w0.settings().colDefaults(), "Fell|M810", 1)->Set("FOV", compat::Variant("200"));
    group(w0.settings().colDefaults(), "Fell|M830", 2)->Set("FOV", compat::Variant("400"));
    group(w0.settings().colDefaults(), "Fell|M830", 2)->Set("Resolution", compat::Variant("1024"));
    auto& f = w0.open();
    EXPECT_TRUE(f.tabDefaulSettings.user().clickTab(8));
    ui::Grid& g = f.fovTab.fgPitchSettings;
    // Fell / M830 shown at load: group 2 had group 1's FOV and resolution
    EXPECT_EQ(g.text(2, 2), "400");
    // FOV 400 with 1024 would repeat group 1's pair, so the load keeps the FOV and moves the
    // resolution to 512.
    EXPECT_EQ(g.text(2, 4), "512");
    pick(f.fovTab.cboFOVSeries, "Fell / M810");
    EXPECT_EQ(g.text(1, 2), "650");
    // The replacement must be in the working defaults too, not just on show in the grid.
    EXPECT_EQ(group(f.fovTab.colWorkingDefaults, "Fell|M810", 1)->Item("FOV").toString(), "650");
    EXPECT_EQ(g.text(1, 0), "0.0");
    EXPECT_EQ(g.text(3, 1), "Max");
    // The lowest From and the highest To are the fixed ends of the whole range and carry the
    // button face colour.
    EXPECT_EQ(g.cellBackColor(1, 0), ui::colours::ButtonFace);
    EXPECT_EQ(g.cellBackColor(3, 1), ui::colours::ButtonFace);
}

// One edit and its outcome. Rows are groups from 1; the columns are 0 From, 1 To, 2 FOV, 3 snap
// and 4 resolution.
struct EntryCase {
    const char* name;
    int r, c;
    const char* typed;
    bool taken;
    const char* text;   // the message, "" for none
    const char* title;
    // State of OK after the entry: a refused pitch disables it, while a refused snap leaves it
    // enabled.
    bool okEnabled;
};

class EntryTable : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryTable, AnEntryIsTakenOrRefusedWithItsMessage) {
    const EntryCase& c = GetParam();
    FovWorld w("Fell / M830", true);
    const std::string before = w.g.text(c.r, c.c);
    EXPECT_EQ(w.enter(c.r, c.c, c.typed), c.taken);
    if (!c.taken) {
        // enter() has cancelled the editor by now, so the cell is back to its old text but still
        // red.
        EXPECT_EQ(w.g.text(c.r, c.c), before);
        EXPECT_EQ(w.g.cellBackColor(c.r, c.c), clsFovDefaultsTab::kRed);
    }
    EXPECT_EQ(w.lastBoxText(), c.text);
    if (*c.text) {
        EXPECT_EQ(w.lastBoxTitle(), c.title);
    }
    EXPECT_EQ(w.f.cmdOK.enabled(), c.okEnabled);
}

// 1e400 is beyond the range of a double and is refused as non-numeric. 0.02345 has five decimals
// where three are allowed. Group 1's FOV is 400, so a snap may run from 1 to half of that, both
// ends included: 200 is taken and 201 refused.
INSTANTIATE_TEST_SUITE_P(
    Cells, EntryTable,
    ::testing::Values(
        EntryCase{"NotANumber", 1, 1, "abc", false, "Pitch value can only be numeric.",
                  "Non-numeric pitch value was entered.", false},
        EntryCase{"Overflow", 1, 1, "1e400", false, "Pitch value can only be numeric.",
                  "Non-numeric pitch value was entered.", false},
        EntryCase{"TooPrecise", 2, 1, "0.02345", false,
                  "The maximum number of decimal places that may be entered is 3.\r\n\r\nIf you wish to have greater "
                  "precision, go to Display Units and increase the number of decimal places.",
                  "K7R Tracewise", false},
        EntryCase{"NegativeFrom", 2, 0, "-1", false, "Pitch can not be set to less than the minimum.",
                  "Pitch of -1 is less than the minimum of 0", false},
        EntryCase{"SnapTooSmall", 1, 3, "0.5", false, "Invalid Value For Snap", "Snap Error", true},
        EntryCase{"SnapOne", 1, 3, "1", true, "", "", true},
        EntryCase{"SnapHalfTheFov", 1, 3, "200", true, "", "", true},
        EntryCase{"SnapAboveHalf", 1, 3, "201", false, "Invalid Value For Snap", "Snap Error", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FovTab, ANumberIsTakenInItsOwnTextAndTheNextFromFollows) {
    FovWorld w("Fell / M830", true);
    EXPECT_TRUE(w.enter(1, 1, "16.10"));
    // The entry is padded to the three decimals in force, and the next From is one step of 0.001
    // above it: 16.100 gives 16.101.
    EXPECT_EQ(w.g.text(1, 1), "16.100");
    EXPECT_EQ(w.g.text(2, 0), "16.101");
}

TEST(FovTab, SameFovAndResolutionInTwoGroupsIsRefused) {
    FovWorld w;
    // Writing the cell directly skips the entry rules, so group 2 has group 1's resolution before
    // the FOV pick completes the matching pair.
    w.g.setText(2, 4, w.g.text(1, 4));
    EXPECT_TRUE(w.g.user().press(2, 2));
    EXPECT_TRUE(w.g.user().release(2, 2));
    ASSERT_TRUE(w.g.editing());
    int index = -1;
    // Finds group 1's FOV in the open list; -1 means it is not offered, and the check below then
    // stops the test before a pick with a bad index.
    for (int i = 0; i < w.g.comboCount(); ++i)
        if (w.g.comboItem(i) == w.g.text(1, 2)) index = i;
    ASSERT_GE(index, 0);
    w.ui().clearRecords();
    EXPECT_TRUE(w.g.user().pick(index));  // the pick commits and is refused
    EXPECT_EQ(w.lastBoxTitle(), "Matching FOV's found.");
    EXPECT_EQ(w.lastBoxText(), "Two groups can not have same FOV Resolution settings");
}

TEST(FovTab, ANegativeRangeMarksTheFromUntilItIsEnteredAgain) {
    FovWorld w("Fell / M830", true);
    // group 2 runs from 0.016 (16.1 mils) in inches
    const std::string from2 = w.g.text(2, 0);
    // A To below its own From is still taken: group 2 now runs from 0.016 to 0.010, and group 3
    // follows at 0.011. The From turns red and OK is disabled.
    EXPECT_TRUE(w.enter(2, 1, "0.010"));
    EXPECT_EQ(w.g.text(3, 0), "0.011");
    EXPECT_EQ(w.g.cellBackColor(2, 0), clsFovDefaultsTab::kRed);
    EXPECT_EQ(w.lastBoxTitle(), "Negative pitch range encountered.");
    EXPECT_FALSE(w.f.cmdOK.enabled());
    EXPECT_TRUE(w.enter(2, 1, "0.030"));
    // With To at 0.030 the range is positive again, yet OK stays disabled until the red From
    // itself has been entered.
    EXPECT_FALSE(w.f.cmdOK.enabled());
    EXPECT_TRUE(w.enter(2, 0, "0.017"));
    EXPECT_TRUE(w.f.cmdOK.enabled());
    EXPECT_NE(w.g.cellBackColor(2, 0), clsFovDefaultsTab::kRed);
}

TEST(FovTab, ZeroAsAFromRetiresTheGroupsAbove) {
    FovWorld w;
    // With group 2 starting at 0 nothing is left for group 1, which becomes 0 to "--" with its To
    // greyed.
    EXPECT_TRUE(w.enter(2, 0, "0"));
    EXPECT_EQ(w.g.text(1, 0), "0");
    EXPECT_EQ(w.g.text(1, 1), "--");
    EXPECT_EQ(w.g.cellBackColor(1, 1), ui::colours::ButtonFace);
}

TEST(FovTab, AddNewFovUnderM810) {
    FovWorld w("Fell / M810");
    const std::string prompt = "Field of view must be between 600 and 1000";
    const std::string title = "Add New Field Of View";
    struct Answer {
        const char* typed;
        const char* message;
    };
    // The answers build on each other in one dialog. 7e2 is read as 700 and added without a
    // message, so " 700" with its leading space is then a duplicate. 99999 is numeric and fails on
    // the range of 600 to 1000.
    for (const Answer& a : {Answer{"500", "Field Of View not within range"}, Answer{"650", "FOV already exists!"},
                            Answer{"99999", "Field Of View not within range"}, Answer{"abc", "FOV has to be numeric data"},
                            Answer{"7e2", ""}, Answer{" 700", "FOV already exists!"}}) {
        // Without this, the silent 7e2 case would still find the message of the answer before it.
        w.ui().clearRecords();
        w.ui().answerInput(a.typed, prompt, title);
        EXPECT_TRUE(w.tab.cmdAddNewFOV.user().click());
        EXPECT_EQ(w.lastBoxText(), a.message) << a.typed;
    }
    // A new FOV goes to the end of the list; sorting waits until the key is loaded again.
    EXPECT_EQ(w.g.colComboList(2), "650|800|850|700");
    // sorted after switching away and back
    pick(w.tab.cboFOVSeries, "Fell / M830");
    pick(w.tab.cboFOVSeries, "Fell / M810");
    EXPECT_EQ(w.g.colComboList(2), "650|700|800|850");
    EXPECT_TRUE(w.f.tabDefaulSettings.user().clickTab(0));
    pick(w.f.cboModel, "M810");
    EXPECT_TRUE(w.f.cmdOK.user().click());
    // What is stored is the number's plain text, 700, not the 7e2 that was typed.
    EXPECT_EQ(w.settings().colDefaults()->Item("Fell|M810").toDictionary()->Item("NewFOV").toString(), "700");
}

TEST(FovTab, SwitchingWhileACellIsRedPutsTheChooserBack) {
    FovWorld w;
    EXPECT_FALSE(w.enter(1, 1, "abc"));
    // The answer is set before the pick because the message box is raised while the pick is
    // handled.
    w.ui().answerMessage(ui::MsgResult::Ok);
    pick(w.tab.cboFOVSeries, "Tarn / M810");
    // Chooser and shown key must go back together, or later edits would belong to a key other than
    // the one displayed.
    EXPECT_EQ(w.tab.cboFOVSeries.text(), "Fell / M830");
    EXPECT_EQ(w.tab.strShownFovKey, "Fell|M830");
    EXPECT_NE(w.lastBoxText().find("You must correct the FOV settings before moving on."), std::string::npos);
}

TEST(FovTab, ReselectingTheShownKeyKeepsTheUnstoredEdits) {
    FovWorld w;
    EXPECT_TRUE(w.enter(1, 3, "20"));
    EXPECT_TRUE(w.f.tabDefaulSettings.user().clickTab(0));
    // This pick on the machine tab leads to the key already shown. Loading it again would replace
    // the snap of 20, which is not stored yet.
    pick(w.f.cboModel, "M830");
    EXPECT_EQ(w.g.text(1, 3), "20");
}

TEST(FovTab, MillimetresThenOkStoresTheSameMilsAndUseAddOnlyForTheShownKey) {
    FovWorld w;
    const auto before = w.settings().colDefaults();
    // Read as plain numbers before OK, so the comparison below does not depend on whether OK
    // replaces the collection or changes it in place.
    const double to1 = group(before, "Fell|M830", 1)->Item("To").toDouble();
    const double from2 = group(before, "Fell|M830", 2)->Item("From").toDouble();
    w.tab.chkAdd.setValue(0);
    EXPECT_TRUE(w.f.tabDefaulSettings.user().clickTab(1));
    EXPECT_TRUE(w.f.optMillimeter.user().click());
    EXPECT_TRUE(w.f.tabDefaulSettings.user().clickTab(0));
    EXPECT_TRUE(w.f.cmdOK.user().click());
    const auto after = w.settings().colDefaults();
    // the 16 / 16.1 gap is one at the finer precision and closes at its midpoint
    const double newTo1 = group(after, "Fell|M830", 1)->Item("To").toDouble();
    const double newFrom2 = group(after, "Fell|M830", 2)->Item("From").toDouble();
    EXPECT_NEAR(newTo1, to1, 0.1);
    EXPECT_NEAR(newFrom2, from2, 0.1);
    // Mils over 1000 times 25.4 are millimetres, so the two bounds end up one step of 0.0001 mm
    // apart. 16 and 16.1 mils are about 0.4064 and 0.4089 mm, and they meet near 0.4077.
    EXPECT_NEAR((newFrom2 - newTo1) / 1000 * 25.4, 0.0001, 1e-6);
    // The cleared box applies to Fell|M830 alone; Fell|M840 keeps its 1.
    EXPECT_EQ(after->Item("Fell|M830").toDictionary()->Item("UseAdd").toDouble(), 0);
    EXPECT_EQ(after->Item("Fell|M840").toDictionary()->Item("UseAdd").toDouble(), 1);
}

struct GapCase {
    const char* name;
    const char* to1;
    const char* from2;
    const char* to2;
    const char* from3;
    Strings expected;  // To 1, From 2, To 2, From 3
};

class GapTable : public ::testing::TestWithParam<GapCase> {};

TEST_P(GapTable, ClosingMakesTheRangesContiguous) {
    const GapCase& c = GetParam();
    FovWorld w;
    // The texts go straight into the cells, so bounds that the entry rules would adjust or mark
    // can be set up as they are.
    w.g.setText(1, 1, c.to1);
    w.g.setText(2, 0, c.from2);
    w.g.setText(2, 1, c.to2);
    w.g.setText(3, 0, c.from3);
    w.f.closePitchSettingsGaps();
    EXPECT_EQ((Strings{w.g.text(1, 1), w.g.text(2, 0), w.g.text(2, 1), w.g.text(3, 0)}), c.expected);
}

// The bounds here are whole numbers and the step is 1. In Gap, 16 and 20 meet at 18, and the next
// From is 19. Equal bounds move the From up, 16 and 16 giving 16 and 17. Dashes of a retired group
// are left alone. In SecondBelowFrom2 the To of 15 lies under its From of 17, so it ends at 18
// with 19 after it.
INSTANTIATE_TEST_SUITE_P(
    Pairs, GapTable,
    ::testing::Values(GapCase{"OneStepApart", "16", "17", "22", "23", {"16", "17", "22", "23"}},
                      GapCase{"Gap", "16", "20", "22", "23", {"18", "19", "22", "23"}},
                      GapCase{"EqualBounds", "16", "16", "22", "22", {"16", "17", "22", "23"}},
                      GapCase{"Dashes", "--", "--", "22", "23", {"--", "--", "22", "23"}},
                      GapCase{"SecondBelowFrom2", "16", "17", "15", "18", {"16", "17", "18", "19"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
// A press beside the current cell (the blank area below the rows, a header)
// opens no editor on the current cell.
TEST(FovTab, APressBesideTheCurrentCellEditsNothing) {
    FovWorld w;
    ASSERT_TRUE(w.g.user().press(2, 1));
    ASSERT_TRUE(w.g.user().release(2, 1));
    ASSERT_TRUE(w.g.editing());
    // Cancelling closes the editor but leaves (2, 1) current, the state in which a stray press
    // could open it again.
    w.g.cancelEditing();
    // The header cell shares column 1 with the current cell, so the row alone tells them apart.
    for (auto [r, c] : {std::pair{-1, -1}, {0, 1}}) {
        SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
        EXPECT_TRUE(w.g.user().press(r, c));
        EXPECT_TRUE(w.g.user().release(r, c));
        EXPECT_FALSE(w.g.editing());
        // The current cell does not move either.
        EXPECT_EQ(w.g.row(), 2);
        EXPECT_EQ(w.g.col(), 1);
    }
}

}  // namespace settings_test
