/*
 * Opens the subtype components step on a small scripted board and checks what a user would see:
 * the two trees, the pin list, the find frame, the message boxes and the log lines. SSTree1 is the
 * visible tree and ends at components and zones, while SSTree2 is the hidden one and carries a
 * further level of pin leaves, from which the pin list is filled. Board data, stored flags and
 * modal answers have to be set before openStep(), because the trees, the by-side question and the
 * left-out pin box all come up while the form opens. Several cases change process-wide state such
 * as the debug flag, the stepping flag and the subtype number map, and some open more than one
 * world, so they reset that state or unload the form themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SubtypeStepFixture.h"
#include "app/mdlMainEnvironment.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/clsThreshTuned.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colSubtypeNameNumbers.h"
#include "app/clsPlexora.h"
#include "compat/Error.h"
#include "compat/Text.h"
#include "model/colSubtypePins.h"
#include "model/colThreshTuned.h"
#include "model/mdlBoardProcessesSubtypes.h"
#include "app/ShellForms.h"
#include "shell/main/ShellGlobals.h"
#include "shell/main/frmDialogRequestConfirmation.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "steps/subtypecomponents/frmSubtypeSearchResults.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"

using steps_test::StepsWorld;
using steps_test::SubtypeWorld;

namespace {

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Keys come back in tree order, so comparing the result with a vector checks the order of the
// groups as well as their presence.
std::vector<std::string> rootKeys(ui::Tree& t) {
    std::vector<std::string> out;
    for (const auto& r : t.roots()) out.push_back(r->key());
    return out;
}

std::vector<std::string> listLines(ui::List& l) {
    std::vector<std::string> out;
    for (int i = 0; i < l.listCount(); ++i) out.push_back(l.list(i));
    return out;
}

// Returns texts rather than indexes, so an expectation still holds when a refresh drops a line and
// the ones after it move up.
std::vector<std::string> selectedLines(ui::List& l) {
    std::vector<std::string> out;
    for (int i = 0; i < l.listCount(); ++i)
        if (l.selected(i)) out.push_back(l.list(i));
    return out;
}

// The whole text is compared with the dialog's label, line breaks and spelling included, so a
// change of wording in the form has to be repeated here.
const std::string kQuestion =
    "Would you like to subtype by board side?\r\n\r\nNote:  The program was tunned before loading into Tracewise you "
    "should select \"No\".  Choosing \"Yes\" will cause all previous subtype information and tuned thresholds to be "
    "lost.";

// Answers the by-side question through the dialog's own buttons, counting how often it came.
void answerBySide(ui::ScriptedUi& ui, bool yes, int& asked) {
    // The handler runs later, when the dialog opens, so yes is captured by value but asked by
    // reference. The caller's counter must therefore outlive every opening of that dialog.
    ui.onModal(frmDialogRequestConfirmation::kName, [yes, &asked](ui::Form& f) {
        auto& d = static_cast<frmDialogRequestConfirmation&>(f);
        ++asked;
        EXPECT_EQ(d.lblDescription.caption(), kQuestion);
        EXPECT_EQ(d.caption(), "K7R Tracewise");
        (yes ? d.cmdConfirm : d.cmdDeny).user().click();
    });
}

class SubtypeStepTest : public ::testing::Test {
protected:
    // Both by-side flags are cleared so that keys carry no side mark, as in "RES|R0603|U6" rather
    // than "RES|R0603<B>|U6". Viewer logging has to be on before the form opens, or the
    // per-component calls counted below would not be recorded.
    SubtypeStepTest() {
        w.board().blnSubtypeBySurface = false;
        w.board().blnCompletedSubtypeBySide = false;
        w.sandbox().viewer().setLogging(true);
    }
    SubtypeWorld w;
};

}  // namespace

// Each dumped line reads depth, key, text in brackets, image, then tag after "t=" and value after
// "v=". Under a family a component stands at depth 3 and its pins at 4; under "NO TEST" and "NO
// LOAD" there is no subtype level, so they stand at 2 and 3.
TEST_F(SubtypeStepTest, BuildsBothTreesFromTheBoard) {
    frmStepSubtypeComponents& f = w.openStep();
    const auto vis = SubtypeWorld::dump(f.SSTree1);
    const auto hid = SubtypeWorld::dump(f.SSTree2);
    EXPECT_EQ(rootKeys(f.SSTree1),
              (std::vector<std::string>{"ORB2", "GULLWING", "RES", "CAP", "ZONES", "NO TEST", "NO LOAD"}));
    // The hidden tree keeps its group roots where the components made them.
    EXPECT_EQ(rootKeys(f.SSTree2),
              (std::vector<std::string>{"ORB2", "GULLWING", "RES", "CAP", "NO TEST", "NO LOAD", "ZONES"}));
    EXPECT_EQ(f.SSTree1.nodes().item("NO TEST")->text(), "No Test");
    EXPECT_EQ(f.SSTree1.nodes().item("NO TEST")->image(), "");
    // U2 split 24/8: part of the component under each subtype; children sorted by text.
    EXPECT_TRUE(has(vis, "2 GULLWING|QFPLONG [QfpLong] Subtype t= v=QFP32"));
    // U2 appears under two subtypes, so both of its nodes carry PartComp. U1 has all its pins
    // under one subtype and gets WholeComp instead.
    EXPECT_TRUE(has(vis, "3 GULLWING|QFPLONG|U2 [U2] PartComp t=A v=QFP32"));
    EXPECT_TRUE(has(vis, "3 GULLWING|QFPSHORT|U2 [U2] PartComp t=A v=QFP32"));
    const auto gull = f.SSTree1.nodes().item("GULLWING");
    std::vector<std::string> subs;
    for (const auto& k : gull->childNodes()) subs.push_back(k->text());
    EXPECT_EQ(subs, (std::vector<std::string>{"QFP32", "QfpLong", "QfpShort"}));
    EXPECT_TRUE(has(vis, "3 ORB2|BGA16|U1 [U1] WholeComp t=A v=BGA16"));
    EXPECT_TRUE(has(vis, "3 RES|R0603|R1 [R1] CompSinglePin t=A v=R0603"));
    EXPECT_TRUE(has(vis, "3 RES|R0603|U6 [U6] CompSinglePin t=B v=R0603"));
    EXPECT_TRUE(has(hid, "4 RES|R0603|R1|1 [1]  t=CompSinglePin v=1"));
    // U3: the subtype named after its package; three untested pins in one component node, the
    // unmarked one included.
    EXPECT_TRUE(has(vis, "2 GULLWING|QFP32 [QFP32] Subtype t= v=QFP32"));
    // The untested key is the "NO TEST" prefix joined straight to the tested key, with no bar
    // between them. That keeps it distinct from "GULLWING|QFP32|U3", which exists in the same tree
    // for the tested pins.
    EXPECT_TRUE(has(vis, "2 NO TESTGULLWING|QFP32|U3 [U3] PartComp t=A v=QFP32"));
    for (const char* pin : {"30", "31", "32"})
        EXPECT_TRUE(has(hid, std::string("3 NO TESTGULLWING|QFP32|U3|") + pin + " [" + pin + "]  t= v=" + pin)) << pin;
    // U3 has 32 pins; with 30, 31 and 32 under "No Test", 29 leaves remain under the tested node.
    EXPECT_EQ(f.SSTree2.nodes().item("GULLWING|QFP32|U3")->children(), 29);
    // U4 whole under "NO LOAD"; U5 nowhere.
    EXPECT_TRUE(has(vis, "2 NO LOADORB2|BGA16|U4 [U4] WholeComp t=A v=BGA16"));
    // Looks at the whole dumped line, so U5 may not turn up in a key, a text or a value at any
    // depth.
    for (const auto& l : hid) EXPECT_EQ(l.find("U5"), std::string::npos) << l;
    // Zones: the tested one under its family, the untested one in "No Test".
    EXPECT_TRUE(has(vis, "3 ZONES|ZONESUB|Z1 [Z1] InspectionZone t=A v=ZonePkg"));
    EXPECT_TRUE(has(vis, "2 NO TESTZONES|ZONESUB|Z2 [Z2] InspectionZone t=B v=ZonePkg"));
    EXPECT_TRUE(has(hid, "3 NO TESTZONES|ZONESUB|Z2|I_Z [I_Z]  t=InspectionZone v=Zones"));
    EXPECT_TRUE(f.skippedPins().empty());
    EXPECT_TRUE(w.ui().messages().empty());

    // Every component greyed and shown, U5 included.
    int highlights = 0, shown = 0;
    for (const auto& c : w.sandbox().viewer().callLog()) {
        if (c.member == vxeditor::VxMember::HighlightInserts) ++highlights;
        if (c.member == vxeditor::VxMember::SetEntityShown) ++shown;
    }
    // Comparing with the collection's count instead of a fixed number keeps this true when the
    // board gains a component, and it would also catch a component handled twice.
    EXPECT_EQ(highlights, w.board().colComponents()->Count());
    EXPECT_EQ(shown, w.board().colComponents()->Count());

    // Families counted once per subtype; subtypes registered in the tuned maps.
    EXPECT_EQ(f.dictFamilyCounts.Item("Gullwing"), 3);
    EXPECT_EQ(f.dictFamilyCounts.Item("Res"), 1);
    EXPECT_EQ(f.dictFamilyCounts.Item("Zones"), 1);
    // The map is keyed by the upper-case name, while the tree shows the same subtype as
    // "QfpShort".
    EXPECT_TRUE(w.project().colThresholdsTuned()->Item("GULLWING")->dictSubtypeMap()->Exists("QFPSHORT"));
}

TEST_F(SubtypeStepTest, UntestedTextWithoutMarkJoinsItsMarkedTwins) {
    // Only the unmarked form: before the mend it keyed a tested node and the duplicate key ended the program.
    auto& pins = *w.board().colComponents()->Item("U3")->colSubtypePins();
    // Pin 30 now has the plain tested form of its text. It must still land beside 31 and 32,
    // giving 3 children, and the empty skipped list shows that it was not dropped to get there.
    pins.Item("30")->strSubtype = "Gullwing|QFP32|U3|30";
    frmStepSubtypeComponents& f = w.openStep();
    EXPECT_EQ(f.SSTree2.nodes().item("NO TESTGULLWING|QFP32|U3")->children(), 3);
    EXPECT_TRUE(f.skippedPins().empty());
}

TEST_F(SubtypeStepTest, BadStoredPinsAreLeftOutAndListedOnce) {
    // With this flag set the pin's name becomes its text in keys and messages, which is why the
    // changes to strName below have an effect.
    w.project().blnWorkByPinName = true;
    auto& pins = *w.board().colComponents()->Item("U2")->colSubtypePins();
    pins.Item("2")->strName = "2|x";
    // Each of the four pins breaks a different rule: a bar in the pin name, a bar in the subtype,
    // an untested text that stops before component and pin, and a pin text already used in the
    // same component.
    pins.Item("3")->strSubtype = "Qfp|Long";
    pins.Item("4")->strFamily = "NO TEST";
    pins.Item("4")->strSubtype = "NO TESTGULLWING|QFP32";
    pins.Item("5")->strName = "1";  // the same pin text as pin 1
    frmStepSubtypeComponents& f = w.openStep();
    EXPECT_EQ(f.skippedPins().size(), 4u);
    ASSERT_EQ(w.ui().messages().size(), 1u);
    EXPECT_NE(w.ui().messages()[0].text.find("U2, pin 2|x"), std::string::npos);
    // QfpLong holds pins 1 to 24 of U2. Leaving out 2, 3, 4 and 5 gives 20, so pin 1 keeps its
    // leaf and only the later twin is dropped.
    EXPECT_EQ(f.SSTree2.nodes().item("GULLWING|QFPLONG|U2")->children(), 20);
}

// An untested zone whose node key or leaf key U3 holds stays out of the tree and
// is told in the box of left-out pins: its text names U3, and by board side
// the zone's node on the bottom is its own while its leaf's key is U3's pin 30.
TEST(SubtypeStepZones, AnUntestedZoneWhoseKeyIsTakenIsTold) {
    struct Case {
        bool bySide;
        const char* surface;
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {false, "Top", "NO TESTGullwing|QFP32|U3|99", "its component key is taken"},
        {true, "Bottom", "NO TESTGullwing|QFP32|U3|30", "its pin key is taken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SubtypeWorld w;
        // At state 3 the by-side question is not asked, so the box simply follows the stored flag
        // set on the next line and no dialog answer is needed.
        w.board().intStateSubtypeComponents = 3;
        w.board().blnSubtypeBySurface = c.bySide;
        w.board().blnCompletedSubtypeBySide = false;
        w.board().colInspectionFamilies()->Item("Zones")->colInspectionPackages()->Item("ZonePkg")
            ->colInspectionZones()->Add("Z3", 903, c.surface, 30, 30, 0, c.text, -1, -1, "Z3");
        frmStepSubtypeComponents& f = w.openStep();
        ASSERT_EQ(f.chkSubtypeBySurface.value(), c.bySide ? 1 : 0);
        // A left-out entry reads designator, pin, quoted stored text and reason. The same line
        // must appear in the message box, where it starts on a line of its own.
        const std::string line = std::string("Z3, pin I_Z, \"") + c.text + "\": " + c.why;
        EXPECT_EQ(f.skippedPins(), std::vector<std::string>{line});
        ASSERT_EQ(w.ui().messages().size(), 1u);
        EXPECT_NE(w.ui().messages()[0].text.find("\r\n" + line), std::string::npos) << w.ui().messages()[0].text;
        for (const std::string& l : SubtypeWorld::dump(f.SSTree2))
            EXPECT_FALSE(l.find("[I_Z]") != std::string::npos && l.find("U3") != std::string::npos) << l;
        // Unloaded inside the loop because the form has to go while its world still exists; w is
        // destroyed at the closing brace.
        ShellForms::unload(frmStepSubtypeComponents::kName);
    }
}

TEST_F(SubtypeStepTest, BySideQuestionOnlyAtStateOneOutsideAutoStep) {
    // The question comes only at state 1 without automated stepping, and then the answer alone
    // sets the box. In the other rows asked is 0 and box equals stored, even where answerYes says
    // otherwise: {2, false, false, true} stays unticked.
    struct Case {
        int state;
        bool autoStep;
        bool stored;
        bool answerYes;
        int asked;
        int box;
    };
    const Case cases[] = {
        {1, false, true, false, 1, 0},  // No leaves the box unticked whatever the board says
        {1, false, false, true, 1, 1},
        {1, true, true, true, 0, 1},
        {0, false, true, true, 0, 1},
        {2, false, false, true, 0, 0},
        {3, false, true, true, 0, 1},
        {4, false, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SubtypeWorld world;
        world.board().intStateSubtypeComponents = c.state;
        world.board().blnSubtypeBySurface = c.stored;
        world.board().blnCompletedSubtypeBySide = false;
        // This flag is global and is read while the form opens, so it is set just before
        // openStep() and cleared right after, before the next case or another test can see it.
        g_blnAutomatedStepping = c.autoStep;
        int asked = 0;
        answerBySide(world.ui(), c.answerYes, asked);
        frmStepSubtypeComponents& f = world.openStep();
        g_blnAutomatedStepping = false;
        EXPECT_EQ(asked, c.asked) << c.state << c.autoStep;
        EXPECT_EQ(f.chkSubtypeBySurface.value(), c.box) << c.state << c.autoStep;
        // U6 sits on the bottom. When subtyping by side its subtype key gains "<B>", so the
        // existence of this node shows that the trees were built from the box and not just that
        // the box was ticked.
        EXPECT_EQ(f.SSTree1.nodes().exists("RES|R0603<B>|U6"), c.box == 1);
        EXPECT_TRUE(f.blnBySideBoxReady);
        EXPECT_TRUE(f.blnFirstFocusDone);
        EXPECT_FALSE(f.blnTreeBusy);
        ShellForms::unload(frmStepSubtypeComponents::kName);
    }
}

TEST_F(SubtypeStepTest, LaterFocusNeitherRebuildsNorSnapshotsNorAsks) {
    w.board().intStateSubtypeComponents = 1;
    int asked = 0;
    answerBySide(w.ui(), false, asked);
    frmStepSubtypeComponents& f = w.openStep();
    ASSERT_EQ(asked, 1);
    // Kept so that the comparison after the second focus can tell whether the form still holds the
    // same snapshot or has taken another.
    const auto snapshot = f.colAttributeSnapshot;
    ASSERT_TRUE(snapshot);
    ASSERT_TRUE(f.colThresholdsTunedSnapshot);
    const auto before = SubtypeWorld::dump(f.SSTree1);
    // Focus has to leave the form first; setting it on a button afterwards is what brings the form
    // its second focus event.
    w.sandbox().parkFocus();
    f.cmdClose.setFocus();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(f.colAttributeSnapshot, snapshot);
    EXPECT_EQ(SubtypeWorld::dump(f.SSTree1), before);
    EXPECT_EQ(g_clsPlexora->strActiveForm, frmStepSubtypeComponents::kName);
    const auto lines = StepsWorld::logTexts(frmStepSubtypeComponents::kTimingLog);
    // A second snapshot would write a second "Begin" line, so the count of 1 confirms from the log
    // what the comparison above says.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Begin MakeCopyOfComponentAttributes New"), 1);
}

TEST_F(SubtypeStepTest, OnlyTheSnapshotLinesOutsideDebugMode) {
    // Set before opening because the load routine writes its log lines while openStep() runs. The
    // two snapshot lines do not depend on the flag.
    mdlMain::g_blnDebug = false;
    w.openStep();
    EXPECT_EQ(StepsWorld::logTexts(frmStepSubtypeComponents::kTimingLog),
              (std::vector<std::string>{"Begin MakeCopyOfComponentAttributes New",
                                        "End MakeCopyOfComponentAttributes New"}));
    EXPECT_TRUE(StepsWorld::logTexts(frmStepSubtypeComponents::kStepLog).empty());
}

TEST_F(SubtypeStepTest, NumberLabelsAndFindOptionsOnlyWithSubtypeNumbers) {
    frmStepSubtypeComponents& f = w.openStep();
    // The small project's table holds ORB2.
    EXPECT_TRUE(f.lblSubtypeNum.visible());
    EXPECT_TRUE(f.optFindSubNum.visible());
    // The combo is filled from the families in the subtype number table, not from those in the
    // tree, so it lists ORB2 alone although the tree also has GULLWING, RES and CAP.
    EXPECT_EQ(f.cboFindFamily.listCount(), 1);
    EXPECT_EQ(f.cboFindFamily.text(), "ORB2");
    // The second world opens a form under the same name, so the first one is unloaded beforehand.
    ShellForms::unload(frmStepSubtypeComponents::kName);

    SubtypeWorld empty;
    // An empty table replaces the project's own before the form opens. The labels, the find
    // options and the family list depend on it at load time.
    empty.project().colSubtypeNameNumbers(std::make_shared<colSubtypeNameNumbers>());
    frmStepSubtypeComponents& g = empty.openStep();
    EXPECT_FALSE(g.lblSubtypeNum.visible());
    EXPECT_FALSE(g.lblSubtypeNumber.visible());
    EXPECT_FALSE(g.optFindCompPin.visible());
    EXPECT_EQ(g.cboFindFamily.listCount(), 0);
}

TEST_F(SubtypeStepTest, NodeClickSetsTheButtonsAndFillsThePinList) {
    frmStepSubtypeComponents& f = w.openStep();
    auto& nodes = f.SSTree1.nodes();
    struct Case {
        const char* key;
        bool create, remove;
    };
    // A family root allows creating a subtype, but the "NO TEST" root does not. Neither button is
    // offered on a subtype that still has components or on a component node.
    for (const Case& c : {Case{"GULLWING", true, false}, Case{"NO TEST", false, false},
                          Case{"GULLWING|QFPLONG", false, false}, Case{"NO TESTGULLWING|QFP32|U3", false, false}}) {
        f.SSTree1.user().press(nodes.item(c.key));
        EXPECT_EQ(f.cmdCreateNewSubtype.enabled(), c.create) << c.key;
        EXPECT_EQ(f.cmdDeleteSubtype.enabled(), c.remove) << c.key;
    }
    // A subtype without children may be deleted.
    nodes.add(nodes.item("GULLWING"), "GULLWING|EMPTY", "Empty", "Subtype");
    f.SSTree1.user().press(nodes.item("GULLWING|EMPTY"));
    EXPECT_TRUE(f.cmdDeleteSubtype.enabled());
    EXPECT_EQ(f.List_Pins.listCount(), 0);
    // The array always ends with an empty element here, so no selection gives one empty string and
    // two selected pins give three elements.
    EXPECT_EQ(f.arrSelectedPins, std::vector<std::string>{""});

    f.SSTree1.user().press(nodes.item("GULLWING|QFPSHORT|U2"));
    EXPECT_EQ(listLines(f.List_Pins), (std::vector<std::string>{"25", "26", "27", "28", "29", "30", "31", "32"}));
    f.SSTree1.user().press(nodes.item("ORB2|BGA16|U1"));
    const auto u1 = listLines(f.List_Pins);
    ASSERT_EQ(u1.size(), 16u);
    EXPECT_EQ(u1[1], "2");
    // Plain text order would put "10" at index 1, directly after "1". Numeric order puts it at
    // index 9, as the list index starts at 0.
    EXPECT_EQ(u1[9], "10");  // natural order
    f.SSTree1.user().press(nodes.item("RES|R0603|R1"));
    // A component of the CompSinglePin kind shows its pins joined on one line, so they can only be
    // selected together.
    EXPECT_EQ(listLines(f.List_Pins), std::vector<std::string>{"1, 2"});
}

TEST_F(SubtypeStepTest, PinListRemembersItsSelection) {
    frmStepSubtypeComponents& f = w.openStep();
    auto& nodes = f.SSTree1.nodes();
    f.SSTree1.user().press(nodes.item("GULLWING|QFPLONG|U2"));
    f.List_Pins.user().press(4);                // "5"
    f.List_Pins.user().press(6, 1, 2);          // Ctrl: "7" too
    EXPECT_EQ(f.lngSelectedPinCount, 2);
    EXPECT_EQ(f.arrSelectedPins, (std::vector<std::string>{"5", "7", ""}));
    EXPECT_EQ(f.strClickedPin, "7");
    EXPECT_EQ(f.glblSSNodeX, nodes.item("GULLWING|QFPLONG|U2"));
    // Pin 7 moved away: only 5 is selected again.
    f.SSTree2.nodes().remove("GULLWING|QFPLONG|U2|7");
    f.refreshPinList();
    EXPECT_EQ(selectedLines(f.List_Pins), std::vector<std::string>{"5"});
    // The single-pin line is selected when anything was selected.
    f.SSTree1.setSelectedItem(nodes.item("RES|R0603|R1"));
    f.refreshPinList();
    EXPECT_EQ(selectedLines(f.List_Pins), std::vector<std::string>{"1, 2"});
}

TEST_F(SubtypeStepTest, FindFrameSwitchesItsFields) {
    frmStepSubtypeComponents& f = w.openStep();
    EXPECT_FALSE(f.txtFindPin.enabled());
    // Blanks do not count as a designator, so the pin field stays disabled; " U1" enables it
    // because something is left besides the leading blank.
    f.txtFindRefDes.setText("  ");
    EXPECT_FALSE(f.txtFindPin.enabled());
    f.txtFindRefDes.setText(" U1");
    EXPECT_TRUE(f.txtFindPin.enabled());
    EXPECT_TRUE(f.lblFindPin.enabled());
    f.optFindSubNum.user().click();
    EXPECT_TRUE(f.cboFindFamily.visible());
    EXPECT_TRUE(f.txtFindSubNum.visible());
    EXPECT_FALSE(f.txtFindRefDes.visible());
    f.optFindCompPin.user().click();
    EXPECT_TRUE(f.txtFindRefDes.visible());
    EXPECT_FALSE(f.cboFindFamily.visible());
}

TEST_F(SubtypeStepTest, FindsADesignatorInEveryPlace) {
    frmStepSubtypeComponents& f = w.openStep();
    // The search ignores case but the results caption repeats the text as typed. U3 stands in two
    // places, so the results form opens instead of the tree jumping to a node.
    f.txtFindRefDes.setText("u3");
    f.cmdFindNow.user().click();
    frmSubtypeSearchResults& r = frmSubtypeSearchResults::instance();
    ASSERT_TRUE(r.isLoaded());
    EXPECT_EQ(listLines(r.lstRefDes), (std::vector<std::string>{"Gullwing/QFP32", "No Test"}));
    EXPECT_EQ(listLines(r.lstKeys), (std::vector<std::string>{"GULLWING|QFP32|U3", "NO TESTGULLWING|QFP32|U3"}));
    EXPECT_EQ(r.lblRefDes.caption(), "Found u3 in :");
    // The find controls stay disabled while results are open, and closing the results enables them
    // again and clears the highlight in the tree.
    EXPECT_FALSE(f.cmdFindNow.enabled());
    EXPECT_FALSE(f.txtFindRefDes.enabled());
    EXPECT_FALSE(w.ui().calls("setTopMost").empty());
    r.lstRefDes.user().press(1);
    EXPECT_EQ(f.SSTree1.selectedItem()->key(), "NO TESTGULLWING|QFP32|U3");
    EXPECT_EQ(f.SSTree1.highlighted()->key(), "NO TESTGULLWING|QFP32|U3");
    EXPECT_EQ(listLines(f.List_Pins), (std::vector<std::string>{"30", "31", "32"}));
    r.cmdClose.user().click();
    EXPECT_TRUE(f.cmdFindNow.enabled());
    EXPECT_EQ(f.SSTree1.highlighted(), nullptr);

    // With a pin: only the place that holds it; the pin selected.
    f.txtFindRefDes.setText("U3");
    f.txtFindPin.setText("31");
    // Pin 31 is held only by the untested node of U3. With a single place left the form goes
    // straight to it and no results form is loaded.
    f.cmdFindNow.user().click();
    EXPECT_FALSE(frmSubtypeSearchResults::instance().isLoaded());
    EXPECT_EQ(f.SSTree1.selectedItem()->key(), "NO TESTGULLWING|QFP32|U3");
    EXPECT_EQ(selectedLines(f.List_Pins), std::vector<std::string>{"31"});

    // Nothing found, blanks only, empty.
    struct Case {
        const char* refDes;
        const char* pin;
        const char* message;
    };
    // An empty field and one holding only blanks give different messages. "30" is the text of a
    // pin leaf, so its failure shows that only components are matched as designators.
    for (const Case& c : {Case{"U9", "", "The Reference Designator does not exist."},
                          Case{"U3", "A1", "The Reference Designator and the Pin does not exist."},
                          Case{"   ", "", "The Reference Designator does not exist."},
                          Case{"", "", "Please specify a Refence Designator."},
                          Case{"30", "", "The Reference Designator does not exist."}}) {
        // Records are cleared in each round so that the size of 1 below counts this search's
        // message alone.
        w.ui().clearRecords();
        f.txtFindRefDes.setText(c.refDes);
        f.txtFindPin.setText(c.pin);
        f.cmdFindNow.user().click();
        ASSERT_EQ(w.ui().messages().size(), 1u) << c.refDes;
        EXPECT_EQ(w.ui().messages()[0].text, c.message);
    }
}

TEST_F(SubtypeStepTest, FindsASubtypeNumber) {
    auto& map = mdlBoardProcesses::glblDictSubtypeNumberMap;
    // The number map is shared by the whole process. It is emptied before use and again at the end
    // so that these entries do not reach other tests.
    map.RemoveAll();
    compat::OrderedDictionary<std::string> orb2;
    orb2.Add("0", "BGA16");
    orb2.Add("5", "bga16");  // a lower-case name still finds its upper-case key
    orb2.Add("7", "GONE");
    map.Add("ORB2", orb2);
    frmStepSubtypeComponents& f = w.openStep();
    f.optFindSubNum.user().click();
    struct Case {
        const char* typed;
        const char* message;  // "" found
        const char* title;
    };
    // The typed text is read as a number, so " 5", "05" and "5.0" all find entry 5. "3" is a valid
    // number without an entry, while "7" has the entry GONE but no node ORB2|GONE in the tree,
    // hence the two different messages.
    const Case cases[] = {
        {"0", "", ""},
        {" 5", "", ""},
        {"05", "", ""},
        {"5.0", "", ""},
        {"", "Please specify the subtype number to search for.", "K7R Tracewise"},
        {"abc", "Please specify the numeric subtype number to search for.", "Value must be an integer."},
        {"-1", "Subtype number must be a positive integer.", "K7R Tracewise"},
        {"99999", "The subtype number 99999 does not exist for the ORB2 family.", "K7R Tracewise"},
        {"3", "The subtype number 3 does not exist for the ORB2 family.", "K7R Tracewise"},
        {"7", "The subtype number does not exist in the current structure.", "K7R Tracewise"},
    };
    for (const Case& c : cases) {
        w.ui().clearRecords();
        // The selection and the label are reset each round, otherwise the result of the previous
        // successful case would satisfy the checks.
        f.SSTree1.selectedNodes().clear();
        f.lblSubtypeNum.setCaption("?");
        f.txtFindSubNum.setText(c.typed);
        f.cmdFindNow.user().click();
        if (*c.message == 0) {
            EXPECT_TRUE(w.ui().messages().empty()) << c.typed;
            ASSERT_EQ(f.SSTree1.selectedNodes().count(), 1) << c.typed;
            EXPECT_EQ(f.SSTree1.selectedNodes().item(1)->key(), "ORB2|BGA16");
            // The label is looked up by subtype name. Numbers 0 and 5 both name BGA16 when case is
            // ignored, and 0 is the entry shown, even after a search for 5.
            EXPECT_EQ(f.lblSubtypeNum.caption(), "0");
        } else {
            ASSERT_EQ(w.ui().messages().size(), 1u) << c.typed;
            EXPECT_EQ(w.ui().messages()[0].text, c.message);
            // A box raised without a title counts as carrying the application's caption, so both
            // forms match the table.
            EXPECT_EQ(w.ui().messages()[0].title.empty() ? std::string("K7R Tracewise") : w.ui().messages()[0].title,
                      c.title);
        }
    }
    map.RemoveAll();
}

TEST_F(SubtypeStepTest, SubtypeNumberLabel) {
    auto& map = mdlBoardProcesses::glblDictSubtypeNumberMap;
    map.RemoveAll();
    compat::OrderedDictionary<std::string> orb2;
    orb2.Add("3", "BGA16");
    map.Add("ORB2", orb2);
    frmStepSubtypeComponents& f = w.openStep();
    f.lblSubtypeNum.setCaption("x");
    // A missing family leaves the caption alone, but a known family without that subtype clears
    // it. Callers therefore cannot take a kept caption as a match.
    f.showSubtypeNumber("Misc", "BGA16");  // family missing: caption kept
    EXPECT_EQ(f.lblSubtypeNum.caption(), "x");
    f.showSubtypeNumber("orb2", "bga16");
    EXPECT_EQ(f.lblSubtypeNum.caption(), "3");
    f.showSubtypeNumber("ORB2", "OTHER");
    EXPECT_EQ(f.lblSubtypeNum.caption(), "");
    // With the label hidden the lookup is not shown: the caption stays empty although ORB2 and
    // BGA16 would give "3".
    f.lblSubtypeNum.setVisible(false);
    f.showSubtypeNumber("ORB2", "BGA16");
    EXPECT_EQ(f.lblSubtypeNum.caption(), "");
    map.RemoveAll();
}

TEST(SubtypeStepProgress, LargeComponentsPumpAboutEveryTenthPin) {
    struct Case {
        int pins;
        int extraPumps;  // pin 1, each multiple of the rounded tenth, and once after the last
    };
    // Returns the pumps made by one opening, with an extra component U7 of the given pin count.
    // Zero adds no component and gives the base that the other results are measured against.
    const auto pumpsWith = [](int pins) {
        SubtypeWorld w;
        w.board().blnSubtypeBySurface = false;
        if (pins > 0) {
            auto c = w.board().colComponents()->Add("U7", 11, 777, "LP", 1, 1, 0, "T", true, "U7");
            c->strPackageName = "QFP32";
            c->strFamily = "Gullwing";
            for (int i = 1; i <= pins; ++i)
                c->colSubtypePins()->Add(std::to_string(i), i, "Gullwing", "Big", -1, -1, 0, 0, "T", std::to_string(i));
        }
        const int before = w.ui().pumpCount();
        w.openStep();
        return w.ui().pumpCount() - before;
    };
    const int base = pumpsWith(0);
    // A tenth of 1000 is 100: pin 1, ten multiples and the closing pump make 12. Halves round to
    // the even number: 405 gives 40 with ten multiples, so 12, while 415 gives 42 with nine
    // multiples up to 378, so 11. At 400 pins there are no extra pumps.
    for (const Case& c : {Case{1000, 12}, Case{405, 12}, Case{415, 11}, Case{400, 0}})
        EXPECT_EQ(pumpsWith(c.pins) - base, c.extraPumps) << c.pins;
}

TEST_F(SubtypeStepTest, TimingLinesInDebugMode) {
    mdlMain::g_blnDebug = true;
    w.openStep();
    // Cleared straight after opening, since the flag is global and the lines of interest are
    // already written by then.
    mdlMain::g_blnDebug = false;
    const auto lines = StepsWorld::logTexts(frmStepSubtypeComponents::kTimingLog);
    // Whole lines are compared, so the leading tabs and the counts of components and zones are
    // part of the expectation and change with the fixture's board.
    for (const char* line : {"Begin subtypeComponents Load routine", "Begin GetTreeRows",
                             "\tBegin adding all 8 components into the tree.",
                             "\tEnd adding all 2 inspection zones into the tree.",
                             "\tBegin final 4 node creations (NoLoad/NoTest).", "Begin final subtype settings",
                             "End final subtype settings"})
        EXPECT_TRUE(has(lines, line)) << line;
    EXPECT_TRUE(has(StepsWorld::logTexts(frmStepSubtypeComponents::kStepLog), "Start Subtype Form Load"));
}

// Components read out of text order stand sorted by text under their subtype,
// which keeps its children sorted for later moves (a zone's subtype does not).
TEST_F(SubtypeStepTest, ComponentsStandSortedUnderTheirSubtype) {
    clsBoard& b = w.board();
    for (const char* name : {"R9", "r3", "R10", "R2"}) {
        // The id is derived from the current count, which grows with each Add, so the four
        // components get different ids.
        auto c = b.colComponents()->Add(name, 11, 100 + b.colComponents()->Count(), "LP", 50, 50, 0, "T", true, name);
        c->strPackageName = "R0603";
        c->strFamily = "Res";
    }
    frmStepSubtypeComponents& f = w.openStep();
    int longest = 0;
    // Nodes are numbered from 1 when fetched by index, so the loop runs up to and including
    // count().
    for (int i = 1; i <= f.SSTree1.nodes().count(); ++i) {
        const auto n = f.SSTree1.nodes().item(i);
        if (n->image() != "Subtype" || n->tag() == "InspectionZone") continue;
        EXPECT_TRUE(n->sorted()) << n->key();
        std::vector<std::string> texts;
        // Order is judged without regard to case, so "r3" belongs between "R2" and "R9". It is
        // text order, unlike the pin list: "R10" comes before "R2".
        for (const auto& k : n->childNodes()) texts.push_back(compat::upperCase(k->text()));
        EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end())) << n->key();
        longest = std::max(longest, n->children());
    }
    // R0603 holds R1 and U6 plus the four added here. Requiring 6 makes sure the sorted check has
    // met that full subtype and not just nodes with one child.
    EXPECT_GE(longest, 6);
}
