/*
 * Drives the controls of one sample form, both by setters and through their user() faces, and
 * compares the event texts and the state that results. The fixture shows the form, attaches an
 * EventLog and empties it, so a test starts with a shown form and no entries. Setters can raise
 * events too, which is why tests clear the log again after their own preparation. Hooks and
 * handlers set by a test act from inside an event; this is how refusals, nested changes and
 * re-entry are checked.
 */
#include <gtest/gtest.h>

#include "compat/Error.h"
#include "ui/BusyGuard.h"
#include "ui/Button.h"
#include "ui/Check.h"
#include "ui/Combo.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Keys.h"
#include "ui/Label.h"
#include "ui/Layout.h"
#include "ui/List.h"
#include "ui/Option.h"
#include "ui/Progress.h"
#include "ui/Slider.h"
#include "ui/StatusBar.h"
#include "ui/Tabs.h"
#include "ui/Text.h"
#include "ui/TextOrder.h"
#include "ui/UpDown.h"
#include "ui/testing/EventLog.h"
#include "ui/testing/ScopedScriptedUi.h"

namespace {

namespace L = ui::layout;
using Events = std::vector<std::string>;

// The controls are members built with *this, which works because the Form base is complete before
// any member is initialised.
class ControlsForm : public ui::Form {
public:
    ui::Text txtName{*this, "txtName"};
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    ui::List lstPins{*this, "lstPins"};
    ui::Combo cboGroupBy{*this, "cboGroupBy"};
    ui::Check chkAdd{*this, "chkAdd", "Add"};
    ui::Frame fraLevel{*this, "fraLevel", "Level"};
    ui::Option optBoard{*this, "optBoard", "Board Level"};
    ui::Option optPanel{*this, "optPanel", "Panel Level"};
    ui::Option optOther{*this, "optOther", "Other group"};
    ui::UpDown udCount{*this, "udCount"};
    ui::Label lblCount{*this, "lblCount"};
    ui::Slider sldZoom{*this, "sldZoom"};
    ui::Tabs tabMain{*this, "tabMain", {"One", "Two", "Three"}};
    ui::Button cmdOnTab{*this, "cmdOnTab"};
    ui::Progress ProgressBar{*this, "ProgressBar"};
    ui::StatusBar sbStatus{*this, "sbStatus", 2};
    ui::Button cmdHidden{*this, "cmdHidden"};

    ControlsForm() : Form("frmControls") {
        // Hidden from the start, to give the focus test a control that cannot take the focus.
        cmdHidden.setVisible(false);
        // The nesting decides what contains what: optBoard and optPanel lie in fraLevel and so
        // form one option group that depends on the frame, while optOther stays outside it.
        // cmdOnTab is on page 0 of tabMain; the other two pages hold only spacers.
        arrange({}, L::column({L::item(txtName), L::item(cmdOK), L::item(lstPins), L::item(cboGroupBy),
                               L::item(chkAdd), L::frame(fraLevel, L::row({L::item(optBoard), L::item(optPanel)})),
                               L::item(optOther), L::row({L::item(udCount), L::item(lblCount)}), L::item(sldZoom),
                               L::tabPages(tabMain, {L::item(cmdOnTab), L::spacer(), L::spacer()}),
                               L::item(ProgressBar), L::item(sbStatus), L::item(cmdHidden)}));
    }
};

// The members are built in the order declared and destroyed in reverse, so the scripted services
// are in place before the form exists and stay until it is gone.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The form is shown before the log is attached, so the events of opening it leave no
        // entries. The focus is then on txtName.
        f.show();
        for (auto* c : {&f.lstPins}) log.attach(*c);
        log.attach(f.txtName);
        log.attach(f.cmdOK);
        log.attach(f.cboGroupBy);
        log.attach(f.chkAdd);
        log.attach(f.optBoard);
        log.attach(f.optPanel);
        log.attach(f.optOther);
        log.attach(f.udCount);
        log.attach(f.sldZoom);
        log.attach(f.tabMain);
        log.clear();
    }
    ui::test::ScopedScriptedUi ui;
    ControlsForm f;
    ui::test::EventLog log;
};

// Gives the number of the compat::Error that fn throws, or 0 when it throws nothing. Other
// exceptions pass through and fail the test.
int errorNumber(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const compat::Error& e) {
        return e.number;
    }
    return 0;
}

}  // namespace

// The cases run in order on the same form and only the log is cleared between them, so each starts
// from the state the earlier ones left. Moving or adding a case can change what later ones expect.
TEST_F(ControlsTest, CodeActionsRaiseOnlyWhereFormsRelyOnIt) {
    for (const char* s : {"Prefix / Land Pattern", "Ref Des"}) f.cboGroupBy.addItem(s);
    for (const char* s : {"P1", "P2", "P3"}) f.lstPins.addItem(s);
    struct Case {
        const char* name;
        std::function<void()> act;
        Events expected;
    } cases[] = {
        {"combo listIndex, twice: Click both times",
         [&] {
             f.cboGroupBy.setListIndex(1);
             f.cboGroupBy.setListIndex(1);
         },
         {"cboGroupBy.Click()", "cboGroupBy.Click()"}},
        {"combo text that matches: Click", [&] { f.cboGroupBy.setText("Ref Des"); }, {"cboGroupBy.Click()"}},
        {"combo text that matches nothing: no event", [&] { f.cboGroupBy.setText("ref des"); }, {}},
        {"list listIndex unchanged still clicks", [&] {
             f.lstPins.setListIndex(0);
             f.lstPins.setListIndex(0);
         },
         {"lstPins.Click()", "lstPins.Click()"}},
        {"list selected, add, remove: nothing", [&] {
             // Three items were added above, so P4 lands at index 3 and removeItem(3) takes the
             // same item out again.
             f.lstPins.setSelected(1, true);
             f.lstPins.addItem("P4");
             f.lstPins.removeItem(3);
         },
         {}},
        {"check value: Click only on a change", [&] {
             f.chkAdd.setValue(1);
             f.chkAdd.setValue(1);
             f.chkAdd.setValue(0);
         },
         {"chkAdd.Click(1)", "chkAdd.Click(0)"}},
        {"option true clicks even when already true; false is silent", [&] {
             f.optBoard.setValue(true);
             f.optBoard.setValue(true);
             f.optBoard.setValue(false);
         },
         {"optBoard.Click()", "optBoard.Click()"}},
        {"text: Change only on a change", [&] {
             f.txtName.setText("abc");
             f.txtName.setText("abc");
         },
         {"txtName.Change(abc)"}},
        {"up-down clamps, raises on change", [&] {
             // The default maximum is 10: the first 50 is cut to 10 and raises Change(10), the
             // second is cut to the same 10 and stays silent. Lowering the maximum to 5 pulls the
             // value down and raises Change(5).
             f.udCount.setValue(50);
             f.udCount.setValue(50);
             f.udCount.setMax(5);
         },
         {"udCount.Change(10)", "udCount.Change(5)"}},
        {"slider value", [&] { f.sldZoom.setValue(3); }, {"sldZoom.Change(3)"}},
        {"tabs from code, and the same tab again", [&] {
             // The form starts on tab 0, so the first call logs the tab it leaves, 0; the second
             // changes nothing and is silent.
             f.tabMain.setTab(2);
             f.tabMain.setTab(2);
         },
         {"tabMain.Click(0)"}},
    };
    for (auto& c : cases) {
        log.clear();
        c.act();
        EXPECT_EQ(log.entries(), c.expected) << c.name;
    }
    // Left by the "ref des" case: the match is case-sensitive, and a text that matches nothing
    // clears the choice instead of keeping "Ref Des".
    EXPECT_EQ(f.cboGroupBy.listIndex(), -1);
    EXPECT_EQ(f.cboGroupBy.text(), "");
}

TEST_F(ControlsTest, OptionGroupsAndUserClicks) {
    f.optPanel.setValue(true);
    f.optOther.setValue(true);  // another group: the frame's group keeps its choice
    EXPECT_TRUE(f.optPanel.value());
    log.clear();
    f.optBoard.user().click();
    EXPECT_TRUE(f.optBoard.value());
    EXPECT_FALSE(f.optPanel.value());
    EXPECT_TRUE(f.optOther.value());
    f.optBoard.user().click();  // already selected: Click all the same
    // 2 is the greyed state. Setting it is a change and raises a Click of its own, so the log is
    // emptied afterwards.
    f.chkAdd.setValue(2);
    log.clear();
    f.chkAdd.user().click();  // greyed becomes unticked
    f.chkAdd.user().click();
    // optBoard had the focus from its own clicks, so only the first click on chkAdd moves it. The
    // value goes from 2 to 0 and then to 1.
    EXPECT_EQ(log.entries(), (Events{"optBoard.LostFocus()", "chkAdd.GotFocus()", "chkAdd.Click(0)", "chkAdd.Click(1)"}));
}

TEST_F(ControlsTest, CheckCaptionSideIsKeptUntilTheFormUnloads) {
    EXPECT_EQ(f.chkAdd.alignment(), ui::CheckAlignment::BoxLeft);
    f.chkAdd.setAlignment(ui::CheckAlignment::CaptionLeft);
    EXPECT_EQ(f.chkAdd.alignment(), ui::CheckAlignment::CaptionLeft);
    EXPECT_TRUE(f.chkAdd.user().click());  // clicks as before
    EXPECT_EQ(f.chkAdd.value(), 1);
    f.unload();
    // Unloading puts the control back to its declared state, so the side set at run time is lost.
    EXPECT_EQ(f.chkAdd.alignment(), ui::CheckAlignment::BoxLeft);
}

TEST_F(ControlsTest, ListAndComboUserFaces) {
    for (const char* s : {"Alpha", "beta", "Bravo", "gamma"}) f.cboGroupBy.addItem(s);
    for (const char* s : {"P1", "P2", "P3", "P4"}) f.lstPins.addItem(s);
    f.lstPins.setMultiSelect(ui::MultiSelect::Extended);
    log.clear();
    // The plain press selects item 1, the Shift press extends the selection to 1, 2 and 3, and the
    // Ctrl press takes 2 out again. That leaves 1 and 3, with listIndex on the item pressed last.
    f.lstPins.user().press(1);
    f.lstPins.user().press(3, 1, ui::shiftMask::Shift);
    f.lstPins.user().press(2, 1, ui::shiftMask::Ctrl);
    EXPECT_EQ(f.lstPins.selCount(), 2);
    EXPECT_TRUE(f.lstPins.selected(3));
    EXPECT_EQ(f.lstPins.listIndex(), 2);
    // The right button logs a MouseDown but no Click, and leaves the selection alone.
    f.lstPins.user().press(0, ui::mouseButton::Right);
    EXPECT_EQ(f.lstPins.selCount(), 2);
    Events expected{"txtName.Validate()", "txtName.LostFocus()", "lstPins.GotFocus()", "lstPins.MouseDown(1,0)",
                    "lstPins.Click()", "lstPins.MouseDown(1,1)", "lstPins.Click()", "lstPins.MouseDown(1,2)",
                    "lstPins.Click()", "lstPins.MouseDown(2,0)"};
    EXPECT_EQ(log.entries(), expected);
    log.clear();
    // The search ignores case and goes on from the current entry: the first "b" finds "beta", the
    // second moves on to "Bravo". Each hit raises a Click between KeyPress and KeyUp.
    f.cboGroupBy.user().key('B', 0, U'b');
    f.cboGroupBy.user().key('B', 0, U'b');
    EXPECT_EQ(f.cboGroupBy.text(), "Bravo");
    f.cboGroupBy.setKeySearch(false);
    // With the search off, the key still raises KeyPress and KeyUp but selects nothing, so no
    // Click stands between them.
    f.cboGroupBy.user().key('G', 0, U'g');
    EXPECT_EQ(f.cboGroupBy.text(), "Bravo");
    f.cboGroupBy.user().pick(2);  // the entry already selected: Click all the same
    EXPECT_EQ(log.entries(),
              (Events{"lstPins.LostFocus()", "cboGroupBy.GotFocus()", "cboGroupBy.KeyPress(98)", "cboGroupBy.Click()",
                      "cboGroupBy.KeyUp(66,0)", "cboGroupBy.KeyPress(98)", "cboGroupBy.Click()",
                      "cboGroupBy.KeyUp(66,0)", "cboGroupBy.KeyPress(103)", "cboGroupBy.KeyUp(71,0)",
                      "cboGroupBy.Click()"}));
}

TEST_F(ControlsTest, SortedListsAndBadIndexes) {
    f.lstPins.setSorted(true);
    for (const char* s : {"pin10", "Pin2", "pin1", "PIN1"}) {
        f.lstPins.addItem(s);
        // In a sorted list a new item need not be the last, so newIndex tells where it went: 0, 1,
        // 0 and 1 for these four texts. The data moves along when later items are put in front.
        f.lstPins.setItemData(f.lstPins.newIndex(), static_cast<int32_t>(std::string(s).size()));
    }
    std::vector<std::string> texts;
    for (int i = 0; i < f.lstPins.listCount(); ++i) texts.push_back(f.lstPins.list(i));
    // The order is by text, not by number, so "pin10" comes before "Pin2". Texts that differ only
    // in case keep the order they were added in.
    EXPECT_EQ(texts, (std::vector<std::string>{"pin1", "PIN1", "pin10", "Pin2"}));
    EXPECT_EQ(f.lstPins.itemData(2), 5);
    EXPECT_EQ(ui::sortedCaseless({"b", "A", "a"}), (std::vector<std::string>{"A", "a", "b"}));
    // Setting an index or value out of range is expected to give 380; reaching for an item or
    // panel that does not exist gives 9. The list holds four items, so 4 is the first index
    // outside, and the combo is empty, so even 0 is refused.
    struct Bad {
        const char* name;
        std::function<void()> call;
        int number;
    } bad[] = {
        {"list(i) past the end", [&] { (void)f.lstPins.list(4); }, 9},
        {"listIndex past the end", [&] { f.lstPins.setListIndex(4); }, 380},
        {"combo listIndex", [&] { f.cboGroupBy.setListIndex(0); }, 380},
        {"remove past the end", [&] { f.lstPins.removeItem(-1); }, 9},
        {"tab outside", [&] { f.tabMain.setTab(3); }, 380},
        {"status panel 0", [&] { (void)f.sbStatus.panelText(0); }, 9},
        {"check value 3", [&] { f.chkAdd.setValue(3); }, 380},
    };
    for (auto& x : bad) EXPECT_EQ(errorNumber(x.call), x.number) << x.name;
    // Panels are counted from 1, so 2 is the last of the two.
    f.sbStatus.setPanelText(2, "Display Units: mils");
    EXPECT_EQ(f.sbStatus.panelText(2), "Display Units: mils");
    f.ProgressBar.setMax(3);
    // Unlike the indexes above, a progress value over the maximum raises no error; 7 is cut to 3.
    f.ProgressBar.setValue(7);
    EXPECT_EQ(f.ProgressBar.value(), 3.0f);
}

TEST_F(ControlsTest, UpDownBuddySliderAndTabs) {
    f.udCount.setBuddy(&f.lblCount);
    f.udCount.setSyncBuddy(true);
    f.udCount.setMax(2);
    log.clear();
    f.udCount.user().up();
    f.udCount.user().up();
    f.udCount.user().up();  // at the maximum: no Change
    EXPECT_EQ(f.lblCount.caption(), "2");
    // Dragging alone raises nothing. Change comes once, on release, with the last position, 6. The
    // focus stays on txtName until the tab is clicked.
    f.sldZoom.user().drag(4);
    f.sldZoom.user().drag(6);
    f.sldZoom.user().release();
    f.tabMain.user().clickTab(1);
    // the FOV check brings the tab back from inside the handler: one nested Click
    log.on("tabMain.Click", [&](ui::test::EventLog::Args&) {
        if (f.tabMain.tab() == 2) f.tabMain.setTab(1);
    });
    // Leaving tab 1 raises Click(1). The hook finds tab 2 and sets 1 again, which raises Click(2)
    // inside the first event; this time the hook finds tab 1 and does nothing, so the nesting ends
    // there.
    f.tabMain.setTab(2);
    EXPECT_EQ(log.entries(),
              (Events{"udCount.UpClick()", "udCount.Change(1)", "udCount.UpClick()", "udCount.Change(2)",
                      "udCount.UpClick()", "sldZoom.Change(6)", "txtName.Validate()", "txtName.LostFocus()",
                      "tabMain.GotFocus()", "tabMain.Click(0)", "tabMain.Click(1)",
                      "tabMain.Click(2)"}));
    EXPECT_EQ(f.tabMain.tab(), 1);
}

TEST_F(ControlsTest, TextTypingMaxLengthAndValidate) {
    f.txtName.setMaxLength(4);
    f.txtName.setFocus();
    log.clear();
    // KeyDown and KeyUp carry the key code, 65 for "a", while KeyPress carries the character, 97.
    // Change comes before KeyUp.
    f.txtName.user().type("ab");
    EXPECT_EQ(log.entries(), (Events{"txtName.KeyDown(65,0)", "txtName.KeyPress(97)", "txtName.Change(a)",
                                     "txtName.KeyUp(65,0)", "txtName.KeyDown(66,0)", "txtName.KeyPress(98)",
                                     "txtName.Change(ab)", "txtName.KeyUp(66,0)"}));
    // Two of the four places are taken, so "c" and "d" go in and "e" and "f" are dropped.
    f.txtName.user().type("cdef");
    EXPECT_EQ(f.txtName.text(), "abcd");
    // The limit counts characters, not bytes: "Größ" is four characters but six bytes in UTF-8.
    f.txtName.setText("Größe und mehr");
    EXPECT_EQ(f.txtName.text(), "Größ");
    log.on("KeyPress", [](ui::test::EventLog::Args& a) { *a.code = 0; });  // swallowed
    f.txtName.setText("");
    f.txtName.user().type("z");
    EXPECT_EQ(f.txtName.text(), "");
    log.clearHooks();
    // a refusing Validate keeps the focus and swallows the button's click
    log.on("Validate", [](ui::test::EventLog::Args& a) { *a.flag = true; });
    log.clear();
    // Validate is asked before the focus moves, so after a refusal neither LostFocus nor a button
    // event follows.
    EXPECT_FALSE(f.cmdOK.user().click());
    EXPECT_TRUE(f.txtName.hasFocus());
    EXPECT_EQ(log.entries(), (Events{"txtName.Validate()"}));
    log.clearHooks();
    log.clear();
    EXPECT_TRUE(f.cmdOK.user().click());
    EXPECT_EQ(log.entries(), (Events{"txtName.Validate()", "txtName.LostFocus()", "cmdOK.GotFocus()", "cmdOK.Click()"}));
}

// A typed character is typed, whatever key code it comes with: "#" is not End,
// "." is not Delete, "(" is not Down; the navigation keys themselves still move.
TEST_F(ControlsTest, TypedPunctuationIsNeverANavigationKey) {
    f.txtName.setFocus();
    f.txtName.setText("ab");
    f.txtName.setSelStart(1);
    // Seven characters go in at position 1, between "a" and "b", which puts the caret at 8.
    f.txtName.user().type("#.($%&'");
    EXPECT_EQ(f.txtName.text(), "a#.($%&'b");
    EXPECT_EQ(f.txtName.selStart(), 8);
    log.clear();
    f.txtName.user().type("#");
    // The key code logged is 51, not 35, the character code of "#", which is also the number of
    // the End key used below.
    EXPECT_EQ(log.entries().front(), "txtName.KeyDown(51,0)");
    // The text is now 10 characters long with the caret at 9, so End moves it to 10.
    f.txtName.user().key(35);  // End
    EXPECT_EQ(f.txtName.selStart(), 10);
}

TEST_F(ControlsTest, FocusOnInvisibleOrDisabledIsANoOp) {
    f.txtName.setFocus();
    f.cmdHidden.setFocus();
    EXPECT_TRUE(f.txtName.hasFocus());
    f.cmdOK.setEnabled(false);
    f.cmdOK.setFocus();
    EXPECT_TRUE(f.txtName.hasFocus());
    EXPECT_FALSE(f.cmdOK.user().click());
    f.fraLevel.setEnabled(false);  // a disabled container: no input, own enabled kept
    EXPECT_TRUE(f.optBoard.enabled());
    EXPECT_FALSE(f.optBoard.user().click());
    f.tabMain.setTab(1);
    EXPECT_FALSE(f.cmdOnTab.acceptsInput());  // its tab page is not shown
    // Returning to page 0 is enough to let the button take input again; its own settings were
    // never touched.
    f.tabMain.setTab(0);
    EXPECT_TRUE(f.cmdOnTab.acceptsInput());
}

TEST_F(ControlsTest, BusyGuardRefusesInputInsteadOfQueuing) {
    int clicks = 0;
    // The guard marks the form busy until the handler returns. pumpEvents then runs the queued
    // second click, which is refused.
    f.cmdOK.click.on([&] {
        ++clicks;
        ui::BusyGuard busy(f);
        // a second click arriving while the long operation lets events run
        ui->atNextPump([&] { EXPECT_FALSE(f.cmdOK.user().click()); });
        ui::pumpEvents();
    });
    EXPECT_TRUE(f.cmdOK.user().click());
    // Had the second click been kept for later, the count would be 2 here.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(f.busy());
    EXPECT_TRUE(f.cmdOK.user().click());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, LabelAutoSizeUsesTheMeasuredText) {
    f.lblCount.setAutoSize(true);
    f.lblCount.setCaption("12345");
    EXPECT_EQ(f.lblCount.width(), 560);
    EXPECT_EQ(f.lblCount.height(), 195);
    f.lblCount.setCaption("line one\r\nline two");
    // Two lines give 2 × 195 = 390; "\r\n" counts as one line break, not two.
    EXPECT_EQ(f.lblCount.height(), 390);
}
