// The graphic panel: the window selection and its rubber band, the point
// conversion, and the routing of every viewer event to the forms and
// arguments its table names.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ShellTestForms.h"
#include "ShellTestSupport.h"
#include "app/clsPlexora.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Tool.h"

namespace {

// Calls the panel's viewer handlers directly, in place of a viewer raising events, and checks what
// reaches the step forms. activate() loads a test form and writes its name into
// g_clsPlexora->strActiveForm, which decides where the panel sends an event; the test forms note
// what they receive as text, and callsOf() reads that back. Mouse points go in through raw(), so a
// handler has to undo the display scale before it can report drawing units. The sandbox, the scale
// and the list of forms are shared by the helpers, and the constructor sets them up in order: test
// forms registered, program started, scale read.
class GraphicPanel : public ::testing::Test {
public:
    GraphicPanel() {
        registerTestForms();
        // ASSERT_EQ cannot be used in a constructor, so a failed start is recorded as a failure
        // and the test body still runs.
        EXPECT_EQ(box.start(), 0);
        // raw() multiplies by this scale, so it has to be read before a test sends its first
        // point; left at 0 it would turn every point into 0.
        box.viewer().getDisplayScale(scale);
    }
    frmPlexoraGraphicPanel& gp() { return frmPlexoraGraphicPanel::instance(); }
    // The form is loaded before it is named active. Forms activated earlier are not unloaded here,
    // so they can stay loaded and would show a call that went to the wrong form.
    void activate(const std::string& form) {
        ShellForms::get(form).load();
        g_clsPlexora->strActiveForm = form;
    }
    // Returns a copy of the recorded calls. A form that is not found, or is not a TestStepForm,
    // gives an empty list, just as one that was never called does.
    std::vector<std::string> callsOf(const std::string& form) {
        auto* f = dynamic_cast<TestStepForm*>(ShellForms::find(form));
        return f ? f->calls : std::vector<std::string>{};
    }
    // The lists grow from event to event, so a test that raises several has to empty them in
    // between. Forms not yet made are passed over.
    void clearCalls() {
        for (const std::string& f : forms)
            if (auto* t = dynamic_cast<TestStepForm*>(ShellForms::find(f))) t->calls.clear();
    }
    // A drawing point as the viewer reports it to the mouse handlers.
    float raw(double drawing) const { return static_cast<float>(drawing * scale * 15.0); }
    // Takes the handler as a member pointer, so that press, move and release share one helper. The
    // handlers want references: the parameters and the local shift serve as the variables, and
    // whatever a handler writes to them is dropped.
    void mouse(void (frmPlexoraGraphicPanel::*event)(int16_t&, int16_t&, float&, float&), int16_t button,
               float x, float y) {
        int16_t shift = 0;
        (gp().*event)(button, shift, x, y);
    }

    ShellSandbox box;
    double scale = 0;
    // The routing test both activates and checks the forms in this list; a form missing here would
    // be neither tried as the active one nor watched for stray calls.
    const std::vector<std::string> forms = {
        "frmStepAssignPackages",        "frmStepPanelization",       "frmStepSubtypeComponents",
        "frmStepExportCompileData",     "frmStepSelectSurfaceMapPoints", "frmStepLandPatternEditor",
        "frmStepSelectAlignmentPoints", "frmPanelOptSetFOV",         "frmBoardOptSetBoardThicknessPoint",
        "frmBoardOptComponentTestStatus", "frmBoardOptEditCameraFile", "frmBoardOptEditComps",
        "frmBoardOptSetInspectionZones"};
};

TEST_F(GraphicPanel, AWindowSelectionHandsOverTheConvertedCornersAndLeavesNoBand) {
    activate("frmStepAssignPackages");
    ui::Tool& selByWin = mdiPlexora::instance().toolBar.tools().item("ID_SelByWin");
    // State 1 arms the selection; the press that follows starts a window selection because of it.
    selByWin.setState(1);
    mouse(&frmPlexoraGraphicPanel::VXEditor_MouseDown, 1, raw(10), raw(20));
    EXPECT_TRUE(gp().selectingByWindow());
    mouse(&frmPlexoraGraphicPanel::VXEditor_MouseMove, 1, raw(25), raw(35));
    EXPECT_TRUE(gp().rectangleDrawn());
    // One band is four lines, the sides of the rectangle.
    EXPECT_EQ(box.viewer().document().display.xorLines.size(), 4u);
    mouse(&frmPlexoraGraphicPanel::VXEditor_MouseMove, 1, raw(30), raw(40));
    // Still four after the second move: the band of the first move was taken away before the new
    // one was drawn. Otherwise there would be eight.
    EXPECT_EQ(box.viewer().document().display.xorLines.size(), 4u);
    mouse(&frmPlexoraGraphicPanel::VXEditor_MouseUp, 1, raw(30), raw(40));
    EXPECT_TRUE(box.viewer().document().display.xorLines.empty());
    // The release lets go of the tool as well, so another window selection needs the tool pressed
    // again.
    EXPECT_EQ(selByWin.state(), 0);
    EXPECT_FALSE(gp().selectingByWindow());
    const auto calls = callsOf("frmStepAssignPackages");
    ASSERT_EQ(calls.size(), 1u);
    char expected[200];
    // The first four numbers are the corners in drawing units: raw(10) is 10 * scale * 15, and the
    // panel must bring it back to 10. The last two are the release point as the viewer gave it,
    // unconverted, and so are formatted from raw().
    std::snprintf(expected, sizeof expected, "handleWindowSelection(10,20,30,40,1,0,%g,%g,F)", raw(30), raw(40));
    EXPECT_EQ(calls[0], expected);
}

TEST_F(GraphicPanel, ASelectionWithoutMovementHasDrawnNothing) {
    activate("frmBoardOptEditComps");
    mdiPlexora::instance().toolBar.tools().item("ID_SelByWin").setState(1);
    // Turned on just before the press, so that the log covers the press and the release that are
    // looked at below.
    box.viewer().setLogging(true);
    mouse(&frmPlexoraGraphicPanel::VXEditor_MouseDown, 1, raw(5), raw(6));
    mouse(&frmPlexoraGraphicPanel::VXEditor_MouseUp, 1, raw(7), raw(8));
    for (const auto& c : box.viewer().callLog()) EXPECT_NE(static_cast<int>(c.member), 173);
    ASSERT_EQ(callsOf("frmBoardOptEditComps").size(), 1u);
    // rfind with position 0 tests for a prefix; the unconverted release point after it is left out
    // of the comparison. The second corner is 7,8 although no move was sent, so it comes from the
    // release itself.
    EXPECT_EQ(callsOf("frmBoardOptEditComps")[0].rfind("handleWindowSelection(5,6,7,8,1,0,", 0), 0u);
}

// The tool is armed just as in the tests above, so the button number alone makes the difference.
TEST_F(GraphicPanel, ARightButtonNeverStartsAWindowSelection) {
    activate("frmStepAssignPackages");
    mdiPlexora::instance().toolBar.tools().item("ID_SelByWin").setState(1);
    mouse(&frmPlexoraGraphicPanel::VXEditor_MouseDown, 2, raw(5), raw(6));
    EXPECT_FALSE(gp().selectingByWindow());
}

// Raises seven events with each of the thirteen forms active, 91 rounds, and after each round
// looks at the calls of all thirteen forms. This catches a missing call, a second call, wrong
// arguments and a call to a form that is not active.
TEST_F(GraphicPanel, EachEventReachesExactlyTheFormsOfItsRoute) {
    struct Event {
        const char* name;
        // The actions capture nothing and get the fixture as an argument, so the table can be
        // built once and used for every form.
        std::function<void(GraphicPanel&)> raise;
        // A form left out of the map must receive nothing when the event comes while it is active.
        // The empty map of "reset" says so for all of them.
        std::map<std::string, std::string> expected;  // form -> call
    };
    const Event events[] = {
        {"right button up",
         [](GraphicPanel& t) { t.mouse(&frmPlexoraGraphicPanel::VXEditor_MouseUp, 2, 300, 450); },
         {{"frmStepSubtypeComponents", "handleRightMouseUp(2,0,300,450)"},
          {"frmStepSelectSurfaceMapPoints", "handleRightMouseUp(2,0,300,450,F)"},
          {"frmStepSelectAlignmentPoints", "handleRightMouseUp2(2,0,300,450)"},
          {"frmPanelOptSetFOV", "handleRightMouseUp(2,0,300,450)"},
          {"frmBoardOptComponentTestStatus", "handleRightMouseUp(2,0,300,450,F)"},
          {"frmBoardOptSetBoardThicknessPoint", "handleRightMouseUp(2,0,300,450)"},
          {"frmBoardOptSetInspectionZones", "handleRightMouseUp(2,0,300,450)"}}},
        {"left button up",
         [](GraphicPanel& t) { t.mouse(&frmPlexoraGraphicPanel::VXEditor_MouseUp, 1, 300, 450); },
         {{"frmStepSelectAlignmentPoints", "handleLeftMouseUp(300,450)"}}},
        {"item selected",
         [](GraphicPanel& t) {
             // Named variables, because the handler takes its arguments by non-const reference and
             // would not accept literals.
             std::string k = "Component", v = "U1";
             t.gp().VXEditor_ItemSelected(k, v);
         },
         {{"frmStepAssignPackages", "GraphicPanelItemSelected(U1)"},
          {"frmStepPanelization", "handleSelectedItem(Component,U1)"},
          {"frmStepSubtypeComponents", "handleItemSelected(Component,U1)"},
          {"frmStepExportCompileData", "handleItemSelected(Component,U1)"},
          {"frmStepSelectSurfaceMapPoints", "handleSelectedItem(Component,U1,F)"},
          {"frmStepLandPatternEditor", "handleSelectedItem(Component,U1,F)"},
          {"frmStepSelectAlignmentPoints", "handleItemSelected(Component,U1)"},
          {"frmPanelOptSetFOV", "handleSelectedItem(Component,U1)"},
          {"frmBoardOptSetBoardThicknessPoint", "handleItemSelected(Component,U1)"},
          {"frmBoardOptComponentTestStatus", "handleItemSelected(U1,F)"},
          {"frmBoardOptEditCameraFile", "handleItemSelected(Component,U1)"},
          {"frmBoardOptEditComps", "handleSelectedItem(Component,U1,F)"},
          {"frmBoardOptSetInspectionZones", "handleSelectedItem(Component,U1)"}}},
        {"point picked",
         [](GraphicPanel& t) {
             // Both values are exact in binary, so they turn into text without rounding. The
             // export form is expected to get this one point three times over, as three pairs.
             double x = 1.5, y = 2.5;
             t.gp().VXEditor_PointPicked(x, y);
         },
         {{"frmStepSelectSurfaceMapPoints", "handleAddWindowSelection(1.5,2.5,T)"},
          {"frmStepLandPatternEditor", "handleAddWindowSelection(1.5,2.5)"},
          {"frmStepExportCompileData", "handlePanelSplitPoint(1.5,2.5,1.5,2.5,1.5,2.5)"},
          {"frmBoardOptSetInspectionZones", "handleXYPointSelection(1.5,2.5)"},
          {"frmBoardOptEditComps", "handleXYPointSelection(1.5,2.5,F)"}}},
        {"key",
         [](GraphicPanel& t) {
             int16_t key = 40;
             t.gp().VXEditor_Key(key);
         },
         {{"frmStepSelectSurfaceMapPoints", "KeySelect(40)"}}},
        {"marked set changed", [](GraphicPanel& t) { t.gp().VXEditor_MarkedSetChanged(); },
         {{"frmBoardOptComponentTestStatus", "GraphicPanelUpdateMarked()"}}},
        {"reset", [](GraphicPanel& t) { t.gp().VXEditor_Reset(); }, {}},
    };
    for (const Event& e : events)
        for (const std::string& form : forms) {
            SCOPED_TRACE(std::string(e.name) + " with " + form + " active");
            activate(form);
            // Comes after activate(), so that nothing recorded while the form loads is taken for
            // the event's doing.
            clearCalls();
            e.raise(*this);
            for (const std::string& f : forms) {
                auto it = e.expected.find(f);
                // The expected call counts for the active form alone. For "key" with
                // frmStepSelectSurfaceMapPoints active, that form must hold KeySelect(40) and the
                // other twelve nothing; with frmPanelOptSetFOV active all thirteen must be empty.
                const std::vector<std::string> want =
                    f == form && it != e.expected.end() ? std::vector<std::string>{it->second}
                                                        : std::vector<std::string>{};
                EXPECT_EQ(callsOf(f), want) << f;
            }
        }
}

// With the tool pressed a picked point takes another route than in the table above: the land
// pattern editor gets UnselectePads() in place of handleAddWindowSelection, and
// frmStepAssignPackages, which has no entry there for a picked point, gets it too.
TEST_F(GraphicPanel, PickedPointsWithSelectionByWindowClearThePadSelection) {
    mdiPlexora::instance().toolBar.tools().item("ID_SelByWin").setState(1);
    for (const char* form : {"frmStepLandPatternEditor", "frmStepAssignPackages"}) {
        activate(form);
        double x = 1, y = 2;
        gp().VXEditor_PointPicked(x, y);
        EXPECT_EQ(callsOf(form), std::vector<std::string>{"UnselectePads()"}) << form;
    }
}

TEST_F(GraphicPanel, ItemSelectionWritesTheStatusBarUnlessTheValueIsEmpty) {
    std::string k = "Component", v = "U1";
    // No form has been activated by this test yet, so the status bar text does not depend on one.
    gp().VXEditor_ItemSelected(k, v);
    EXPECT_EQ(gp().StatusBar.panelText(1), "Component = U1");
    activate("frmStepSubtypeComponents");
    std::string k2 = "Nothing Selected", v2;
    gp().VXEditor_ItemSelected(k2, v2);
    // The empty value leaves the earlier text standing, but the event still goes on to the active
    // form, as the next check shows.
    EXPECT_EQ(gp().StatusBar.panelText(1), "Component = U1");
    EXPECT_EQ(callsOf("frmStepSubtypeComponents"),
              std::vector<std::string>{"handleItemSelected(Nothing Selected,)"});
}

TEST_F(GraphicPanel, ProgressRoundsHalvesToEven) {
    frmPlexoraProgressBar::instance().load();
    // 0.125 gives 12.5 and must show 12, where rounding halves up would show 13; 0.375 gives 37.5
    // and must show 38, where cutting off would show 37. Both cases are needed to tell the rules
    // apart, and both fractions are exact in binary, so they are true halves.
    for (auto [fraction, shown] : {std::pair{0.125, 12.0f}, std::pair{0.375, 38.0f}, std::pair{1.0, 100.0f}}) {
        double f = fraction;
        gp().VXEditor_Progress(f);
        EXPECT_EQ(frmPlexoraProgressBar::instance().ProgressBar.value(), shown) << fraction;
    }
}

TEST_F(GraphicPanel, WorldViewClosedByThePersonReleasesTheTool) {
    ui::Tool& tool = mdiPlexora::instance().toolBar.tools().item("ID_WorldView");
    tool.setState(1);
    int16_t open = 1, closed = 0;
    // An "open" report must leave the pressed tool alone; the "closed" one below releases it.
    gp().VXEditor_WorldViewState(open);
    EXPECT_EQ(tool.state(), 1);
    gp().VXEditor_WorldViewState(closed);
    EXPECT_EQ(tool.state(), 0);
}

}  // namespace
