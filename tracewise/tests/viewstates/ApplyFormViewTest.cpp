// Applying a view to the real viewer control over a small document and to a
// toolbar of the main window: what the viewer and the toolbar show afterwards,
// and the rules of the routine.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ViewStateWorld.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Error.h"
#include "compat/testing/TestSupport.h"
#include "compat/Text.h"
#include "model/colViews.h"
#include "shell/mdlBoardProcessesPicker.h"
#include "shell/viewstates/mdlGraphicState.h"
#include "ui/Combo.h"
#include "ui/Form.h"
#include "ui/Layout.h"
#include "ui/Change.h"
#include "vxeditor/VxLayer.h"

using mdlGraphicState::applyFormView;

namespace {

// The three surface tools and the two view-direction tools share one rule: they are all disabled
// while intStatePanelization is 0 and enabled again at 4.
const char* const kSideTools[] = {"ID_ViewFromBottom", "ID_ViewFromTop", "ID_ViewSurfaceBottom",
                                  "ID_ViewSurfaceBoth", "ID_ViewSurfaceTop"};

// Everything of the viewer and the toolbar that applying a view may change.
struct Snapshot {
    // The vectors are compared position by position, so two snapshots match only if layers and
    // tools come in the same order and number. A tool added to the bar between them would already
    // make them unequal.
    std::vector<bool> classes, inserts, layers, files, tools, pressed;
    int16_t filter;
    std::string state;
    // The defaulted comparison covers each member, so a field added here is checked by the
    // "nothing changed" tests without further work.
    bool operator==(const Snapshot&) const = default;
};

// Counts the toolbar's screen updates.
class CountingView : public ui::ControlView {
public:
    void changed(const ui::Change&) override { ++changes; }
    int changes = 0;
};

// Fixture whose helpers read its own world w. A test that builds a second ViewStateWorld has to
// look at that one directly, since applyFormView takes no world as an argument and then works on
// the one set up last.
class ApplyFormView : public ::testing::Test {
protected:
    // The views are kept in the project, so each world needs its board and then its own
    // initializeViews call before a view can be applied.
    void SetUp() override {
        w.board();
        mdlGraphicState::initializeViews();
    }

    // The key is form, level and side joined by underscores, and callers pass it in mixed or in
    // upper case. The reference leads into the project's own collection: an entry changed through
    // it is what the next applyFormView reads.
    const clsViews& view(const std::string& key) { return *w.project->colViews()->Item(key); }
    bool flag(const clsViews::List& list, const std::string& name) { return list->Item(name)->blnVisible; }
    const vxeditor::VxDocument& doc() { return w.vx.document(); }
    // The layer has to exist in the document, because the result of the lookup is dereferenced at
    // once.
    bool layerOn(int16_t layer) { return doc().layer(layer)->on; }
    bool fileShown(int32_t fpos) { return doc().file(fpos)->shown; }
    ui::Tool& tool(const std::string& id) { return w.bar.tools().item(id); }

    // Positions on the toolbar count from 1, so the loop includes count() itself.
    std::vector<std::string> toolIds() {
        std::vector<std::string> ids;
        for (int i = 1; i <= w.bar.tools().count(); ++i) ids.push_back(w.bar.tools().at(i).id());
        return ids;
    }

    // Copies plain values out of the viewer, the toolbar and the project, so a snapshot stays as
    // it was when a later call changes them.
    Snapshot snapshot() {
        Snapshot s;
        s.classes = doc().display.classShown;
        s.inserts = doc().display.insertTypeShown;
        // Layers that are off are recorded too, which keeps a layer's position equal to its
        // number; the test with the failing layer listing indexes this vector by layer number.
        for (const auto& l : doc().layers) s.layers.push_back(l->on);
        for (int32_t f : {w.panelFile, w.boardAFile, w.boardBFile}) s.files.push_back(fileShown(f));
        // Enabled and pressed are recorded separately because a tool can be disabled and still be
        // pressed, as "ID_SelByWin" is in one of the tests.
        for (const auto& id : toolIds()) {
            s.tools.push_back(tool(id).enabled());
            s.pressed.push_back(tool(id).state() == 1);
        }
        s.filter = doc().display.pickFilter;
        s.state = w.project->strCurrentState;
        return s;
    }

    // The viewer shows what the view's lists say, and the toolbar enables what
    // its tool list says.
    void expectApplied(const std::string& key, int16_t filterBefore) {
        // Puts the view's key into each failure message below, since the helper is called for
        // several views in one test.
        SCOPED_TRACE(key);
        const clsViews& v = view(key);
        // The entry's value is the index into the viewer's flags, held as text. The at() call
        // makes an index past the end throw instead of reading outside the vector.
        for (const auto& e : *v.colGraphicClasses())
            EXPECT_EQ(doc().display.classShown.at(std::stoul(e->strValue)), e->blnVisible) << e->strName;
        for (const auto& e : *v.colInsertTypes())
            EXPECT_EQ(doc().display.insertTypeShown.at(std::stoul(e->strValue)), e->blnVisible) << e->strName;
        // typeLayer counts layer types from 0 and the view's list counts from 1, so type 4 is
        // compared with Item(5).
        for (std::size_t t = 0; t < w.typeLayer.size(); ++t)
            EXPECT_EQ(layerOn(w.typeLayer[t]), v.colLayerTypes()->Item(static_cast<int32_t>(t + 1))->blnVisible) << t;
        // The same shift applies to the own layers: ownLayer[9] belongs to Item(10).
        for (std::size_t i = 0; i < w.ownLayer.size(); ++i)
            EXPECT_EQ(layerOn(w.ownLayer[i]), v.colLayerNumber()->Item(static_cast<int32_t>(i + 1))->blnVisible) << i;
        EXPECT_EQ(fileShown(w.panelFile), flag(v.colFiles(), "Current Panel"));
        EXPECT_EQ(fileShown(w.boardAFile), flag(v.colFiles(), "Current Board"));
        // Board B has no flag in a view's list. The callers keep board A current, so B has to be
        // hidden whatever the view says.
        EXPECT_FALSE(fileShown(w.boardBFile));
        // The expected filter starts as the one before the call and is replaced by the first
        // visible entry, if there is one. With 3 before and no visible entry it stays 3; with a
        // visible entry of value "2" it becomes 2.
        int16_t filter = filterBefore;
        for (const auto& e : *v.colFilters())
            if (e->blnVisible) {
                filter = static_cast<int16_t>(std::stoi(e->strValue));
                // Later visible entries must not override the first one.
                break;
            }
        EXPECT_EQ(doc().display.pickFilter, filter);
        // "FileList" is no tool id but stands for all the recent project tools, which share its
        // one flag. Every other name is looked up on the bar as it is.
        for (const auto& e : *v.colToolbarItems()) {
            if (e->strName == "FileList")
                for (const auto& r : w.recentTools) EXPECT_EQ(tool(r).enabled(), e->blnVisible) << r;
            else
                EXPECT_EQ(tool(e->strName).enabled(), e->blnVisible) << e->strName;
        }
        // The state is stored in upper case, so "frmPlexoraControlPanel_BR_T" is expected as
        // "FRMPLEXORACONTROLPANEL_BR_T".
        EXPECT_EQ(w.project->strCurrentState, compat::upperCase(key));
    }

    // GoogleTest makes a new fixture for each test, so changes to this world do not reach the next
    // one.
    ViewStateWorld w;
};

}  // namespace

TEST_F(ApplyFormView, TheViewerAndTheToolbarShowWhatTheViewSays) {
    struct Case {
        const char* form;
        const char* level;
        const char* side;
        const char* pressed;  // the side tool
        // Indexes into typeLayer. A type that is not listed is expected to be off, so an empty
        // list means that no layer of these types shows.
        std::vector<int16_t> shownLayerTypes;
        bool panel, board;
        int16_t filter;  // -1: the previous one
    } cases[] = {
        {"frmPlexoraControlPanel", "BR", "T", "ID_ViewSurfaceTop", {1, 4, 6, 9, 15, 28, 33}, false, true, -1},
        {"frmStepAssignPackages", "BR", "TB", "ID_ViewSurfaceBoth", {1, 2, 4, 6, 7, 9, 15, 16, 33}, false, false, 2},
        {"frmStepSelectSurfaceMapPoints", "BR", "B", "ID_ViewSurfaceBottom", {2, 4, 7, 9, 16, 28, 33}, false, true,
         18},
        {"frmPanelOptSetFOV", "PN", "TB", "ID_ViewSurfaceBoth", {}, false, false, 3},
        {"frmStepExportCompileData", "PN", "TB", "ID_ViewSurfaceBoth",
         {0, 1, 2, 4, 6, 7, 9, 15, 16, 28, 33, 34}, true, false, -1},
    };
    // The rows run on the same viewer without a reset, so each one also shows that what the row
    // before switched on is switched off again. The last row selects no filter and therefore keeps
    // the 3 set by the row before it.
    for (const auto& c : cases) {
        // Has to be read before the call, as it is the expected value for the rows with -1.
        const int16_t before = doc().display.pickFilter;
        // False means that the view was found and applied; a view that does not exist gives true.
        EXPECT_FALSE(applyFormView(c.form, c.level, c.side, true));
        const std::string key = std::string(c.form) + "_" + c.level + "_" + c.side;
        // Compares the viewer with the view's own lists. The table's figures are checked as well,
        // because a wrong list that was applied faithfully would pass this step.
        expectApplied(key, before);
        // The figures of the lists, read back from the viewer.
        for (std::size_t t = 0; t < w.typeLayer.size(); ++t) {
            const bool expected = std::find(c.shownLayerTypes.begin(), c.shownLayerTypes.end(),
                                            static_cast<int16_t>(t)) != c.shownLayerTypes.end();
            EXPECT_EQ(layerOn(w.typeLayer[t]), expected) << key << " layer type " << t;
        }
        EXPECT_EQ(fileShown(w.panelFile), c.panel) << key;
        EXPECT_EQ(fileShown(w.boardAFile), c.board) << key;
        EXPECT_EQ(doc().display.pickFilter, c.filter < 0 ? before : c.filter) << key;
        EXPECT_EQ(tool(c.pressed).state(), 1) << key;
        // The view from the top is pressed for each side, the bottom included.
        EXPECT_EQ(tool("ID_ViewFromTop").state(), 1) << key;
    }
    EXPECT_TRUE(w.bar.updating());
}

TEST_F(ApplyFormView, OwnLayersFollowTheViewByNumber) {
    ASSERT_FALSE(applyFormView("frmStepSelectSurfaceMapPoints", "BR", "B", false));
    // Positions 9, 11 and 13 count from 0 and are items 10, 12 and 14 of the view's list.
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(layerOn(w.ownLayer[i]), i == 9 || i == 11 || i == 13) << i;
    ASSERT_FALSE(applyFormView("frmStepAssignPackages", "BR", "TB", false));
    // The second view shows positions 0 to 5, so the three layers of the first view must have gone
    // off.
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(layerOn(w.ownLayer[i]), i < 6) << i;
}

TEST_F(ApplyFormView, DrawingIsSwitchedOnAndTheViewDrawnOnceAtTheEnd) {
    int repaints = 0;
    w.vx.repaintHook = [&] { ++repaints; };
    // Drawing is turned off first, so that finding it on afterwards is the work of the call.
    w.vx.setDrawing(false);
    ASSERT_FALSE(applyFormView("frmStepSubtypeComponents", "BR", "TB", false));
    EXPECT_TRUE(doc().display.drawingOn);
    // Many layers and flags change in this call, yet they must add up to a single repaint.
    EXPECT_EQ(repaints, 1);
    // Also when only the toolbar list is applied.
    w.vx.setDrawing(false);
    ASSERT_FALSE(applyFormView("frmStepStartNewProject", "BR", "TB", false));
    EXPECT_TRUE(doc().display.drawingOn);
    // The counter runs on from the first call, so 2 means one more repaint.
    EXPECT_EQ(repaints, 2);
}

TEST_F(ApplyFormView, LowerCaseArgumentsFindTheSameView) {
    ASSERT_FALSE(applyFormView("frmplexoracontrolpanel", "br", "tb", false));
    EXPECT_EQ(w.project->strCurrentState, "FRMPLEXORACONTROLPANEL_BR_TB");
    EXPECT_EQ(tool("ID_ViewSurfaceBoth").state(), 1);
    // The filter before is 0 because this is the first view applied and it selects none.
    expectApplied("FRMPLEXORACONTROLPANEL_BR_TB", 0);
}

TEST_F(ApplyFormView, ViewsThatLeaveTheDisplayAndAnEmptyBoardChangeOnlyTheToolbar) {
    struct Case {
        const char* name;
        // Runs after the starting view is applied and before the snapshot, so what it changes is
        // not taken for an effect of the tested call.
        std::function<void()> prepare;
        const char* form;
        const char* level;
        const char* side;
    } cases[] = {
        {"start new project", [] {}, "frmStepStartNewProject", "PN", "B"},
        {"slice editor", [] {}, "frmPanelOptAlgsliceEditor", "PN", "TB"},
        {"no current board", [this] { w.project->strCurrentBoard.clear(); }, "frmStepAssignPackages", "BR", "TB"},
    };
    for (const auto& c : cases) {
        // Each row starts from the same full view, which also fixes the state name that has to
        // survive the call.
        ASSERT_FALSE(applyFormView("frmPlexoraControlPanel", "BR", "T", false));
        c.prepare();
        Snapshot before = snapshot();
        EXPECT_FALSE(applyFormView(c.form, c.level, c.side, false)) << c.name;
        Snapshot after = snapshot();
        EXPECT_EQ(after.classes, before.classes) << c.name;
        EXPECT_EQ(after.inserts, before.inserts) << c.name;
        EXPECT_EQ(after.layers, before.layers) << c.name;
        EXPECT_EQ(after.files, before.files) << c.name;
        EXPECT_EQ(after.filter, before.filter) << c.name;
        EXPECT_EQ(after.state, "FRMPLEXORACONTROLPANEL_BR_T") << c.name;
        // Guards against a call that does nothing at all, which would pass all the comparisons
        // above.
        EXPECT_NE(after.tools, before.tools) << c.name;
        const std::string key = compat::upperCase(std::string(c.form) + "_" + c.level + "_" + c.side);
        for (const auto& e : *view(key).colToolbarItems())
            if (e->strName != "FileList") {
                EXPECT_EQ(tool(e->strName).enabled(), e->blnVisible) << e->strName;
            }
        // The last row clears the current board. Putting it back after each row lets the starting
        // view find a board wherever that row stands in the table.
        w.project->strCurrentBoard = std::to_string(w.boardA);
    }
}

TEST_F(ApplyFormView, AViewThatDoesNotExistPressesOnlyTheSideTool) {
    ASSERT_FALSE(applyFormView("frmStepSubtypeComponents", "BR", "B", false));
    // Pressed by hand next to the bottom tool, so the loop can show that pressing one side tool
    // does not release the others.
    tool("ID_ViewSurfaceBoth").setState(1);
    struct Case {
        const char* form;
        const char* side;
        const char* pressed;  // "": none
    } cases[] = {
        {"frmStepAssignPackages", "T", "ID_ViewSurfaceTop"},
        {"frmPanelOptSetFOV", "B", "ID_ViewSurfaceBottom"},
        {"frmDialogWithoutViews", "TB", "ID_ViewSurfaceBoth"},
        {"frmStepSubtypeComponents", "X", ""},
    };
    for (const auto& c : cases) {
        const Snapshot before = snapshot();
        // An empty id means that no tool is expected to be pressed, so nothing may be looked up
        // for it.
        const int was = *c.pressed ? tool(c.pressed).state() : 0;
        EXPECT_TRUE(applyFormView(c.form, "BR", c.side, false)) << c.form;
        if (*c.pressed) {
            EXPECT_EQ(tool(c.pressed).state(), 1) << c.form;
            // Puts back the one change that is expected, so the whole snapshot can be compared
            // with the one before.
            tool(c.pressed).setState(was);
        }
        // Nothing else changed; the side tools pressed before stay pressed.
        EXPECT_EQ(snapshot(), before) << c.form;
    }
    EXPECT_TRUE(w.ui->messages().empty());

    // In debug mode each call says so in a box with the default title.
    mdlMain::g_blnDebug = true;
    EXPECT_TRUE(applyFormView("frmStepExportCompileData", "pn", "t", false));
    // The list was empty until debug mode was switched on, so the one box comes from this call.
    ASSERT_EQ(w.ui->messages().size(), 1u);
    const auto box = w.ui->messages().front();
    EXPECT_EQ(box.text,
              "Form view is not defined for FRMSTEPEXPORTCOMPILEDATA_PN_T\r\n(this message only appears in debug mode)");
    EXPECT_EQ(box.buttons, ui::MsgButtons::Ok);
    EXPECT_EQ(box.title, ui::defaultTitle);
}

TEST_F(ApplyFormView, WithoutAProjectNothingHappens) {
    const Snapshot before = snapshot();
    // Clears the global pointer alone. w.project still refers to the project, so the snapshot can
    // read its state and the pointer can be set again.
    gProject.reset();
    EXPECT_TRUE(applyFormView("frmPlexoraControlPanel", "BR", "TB", true));
    gProject = w.project;
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ApplyFormView, BeforeDefinePanelIsEnabledTheSideToolsAreDisabled) {
    w.project->intStatePanelization = 0;
    ASSERT_FALSE(applyFormView("frmPlexoraControlPanel", "BR", "TB", false));
    for (const char* t : kSideTools) EXPECT_FALSE(tool(t).enabled()) << t;
    // A tool outside the five keeps to the view's list, so the rule does not disable the whole
    // bar.
    EXPECT_TRUE(tool("ID_ZoomIn").enabled());
    w.project->intStatePanelization = 4;
    ASSERT_FALSE(applyFormView("frmPlexoraControlPanel", "BR", "TB", false));
    for (const char* t : kSideTools) EXPECT_TRUE(tool(t).enabled()) << t;
}

TEST_F(ApplyFormView, APinNumberToolADisablesIsReleased) {
    // Both are pressed beforehand, so the call for the top side has one to keep and one to
    // release.
    tool("ID_TopPinNumbers").setState(1);
    tool("ID_BottomPinNumbers").setState(1);
    ASSERT_FALSE(applyFormView("frmStepSubtypeComponents", "BR", "T", false));
    EXPECT_TRUE(tool("ID_TopPinNumbers").enabled());
    EXPECT_EQ(tool("ID_TopPinNumbers").state(), 1);
    EXPECT_FALSE(tool("ID_BottomPinNumbers").enabled());
    EXPECT_EQ(tool("ID_BottomPinNumbers").state(), 0);
    // "ID_SelByWin" is disabled without being released.
    tool("ID_SelByWin").setState(1);
    ASSERT_FALSE(applyFormView("frmPlexoraControlPanel", "BR", "TB", false));
    EXPECT_EQ(tool("ID_TopPinNumbers").state(), 0);
    EXPECT_FALSE(tool("ID_SelByWin").enabled());
    EXPECT_EQ(tool("ID_SelByWin").state(), 1);
}

TEST_F(ApplyFormView, FileListSetsExactlyTheRecentTools) {
    // Its id looks like a recent project's, but it is missing from the recent list, so "FileList"
    // must not touch it.
    w.bar.tools().add("/projects/Old/Old.k7r", ui::ToolType::Button);  // on the bar, not in the list
    ASSERT_FALSE(applyFormView("frmStepAssignPackages", "BR", "TB", false));
    for (const auto& r : w.recentTools) EXPECT_FALSE(tool(r).enabled()) << r;
    EXPECT_TRUE(tool("/projects/Old/Old.k7r").enabled());
    ASSERT_FALSE(applyFormView("frmPlexoraControlPanel", "PN", "TB", false));
    for (const auto& r : w.recentTools) EXPECT_TRUE(tool(r).enabled()) << r;

    // With an empty list "FileList" stands for no tool. The view would otherwise enable the recent
    // ones, so the tool disabled by hand has to stay disabled.
    w.settings->colToolBarProjectList(std::make_shared<compat::Collection>());
    tool(w.recentTools[0]).setEnabled(false);
    ASSERT_FALSE(applyFormView("frmPlexoraControlPanel", "PN", "TB", false));
    EXPECT_FALSE(tool(w.recentTools[0]).enabled());
}

TEST_F(ApplyFormView, OnlyTheFirstSelectedFilterApplies) {
    // These are the entries that the view itself uses, so setting blnVisible below changes what
    // the next call applies.
    auto& f = *view("FRMPLEXORACONTROLPANEL_BR_TB").colFilters();
    w.vx.setLogging(true);
    ASSERT_FALSE(applyFormView("frmPlexoraControlPanel", "BR", "TB", false));  // none selected
    // Counts the logged calls of one member since the log was last cleared.
    auto calls = [&](vxeditor::VxMember m) {
        return std::count_if(w.vx.callLog().begin(), w.vx.callLog().end(), [m](const auto& r) { return r.member == m; });
    };
    EXPECT_EQ(calls(vxeditor::VxMember::EndPick), 0);
    EXPECT_EQ(calls(vxeditor::VxMember::SetPickFilter), 0);
    EXPECT_EQ(doc().display.pickFilter, 0);

    f.Item("Components")->blnVisible = true;
    f.Item("Surface Map Points")->blnVisible = true;
    // Drops the calls of the first application, so the counts below belong to the second one.
    w.vx.clearCallLog();
    ASSERT_FALSE(applyFormView("frmPlexoraControlPanel", "BR", "TB", false));
    EXPECT_EQ(calls(vxeditor::VxMember::EndPick), 1);
    ASSERT_EQ(calls(vxeditor::VxMember::SetPickFilter), 1);
    // Two filters are now visible; 3 is the value of "Components", which comes first in the list.
    EXPECT_EQ(doc().display.pickFilter, 3);
    // 96 comes right before 114.
    const auto& log = w.vx.callLog();
    const auto at = std::find_if(log.begin(), log.end(),
                                 [](const auto& r) { return r.member == vxeditor::VxMember::SetPickFilter; });
    // Without an entry before it, at - 1 would point outside the log. The count of 1 above already
    // ensures that the search found something.
    ASSERT_NE(at, log.begin());
    EXPECT_EQ((at - 1)->member, vxeditor::VxMember::EndPick);
}

TEST_F(ApplyFormView, ALayerTypeTheViewerHasNoLayersForChangesNoLayer) {
    ASSERT_FALSE(applyFormView("frmPlexoraControlPanel", "BR", "TB", false));
    const Snapshot before = snapshot();
    // From here on the viewer answers a request for a type's layers with -9, so the type layers
    // have to stay as the first view left them.
    w.vx.failMember(vxeditor::VxMember::ListLayersOfType, -9);
    ASSERT_FALSE(applyFormView("frmStepAssignPackages", "BR", "TB", false));
    for (std::size_t t = 0; t < w.typeLayer.size(); ++t)
        EXPECT_EQ(layerOn(w.typeLayer[t]), before.layers[static_cast<std::size_t>(w.typeLayer[t])]) << t;
    // Own layers are addressed by number and not through that listing, so they still follow the
    // new view.
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(layerOn(w.ownLayer[i]), i < 6) << i;
}

TEST_F(ApplyFormView, OwnLayersTheViewerLacksOrNeverGotAreLeftAlone) {
    // Numbers read from a project file: 0 (never assigned) and a layer the viewer does not have.
    ViewStateWorld other;
    other.board();
    // Sets each own layer number to 0 before two of them get numbers that the viewer does not
    // have.
    for (int32_t* f : ownLayerFields(*other.project)) *f = 0;
    other.project->intSurfaceMapMeshTopLayerNumber = 999;
    // Cut to 16 bits, 70000 would become 4464 (70000 - 65536), which is another layer number.
    other.project->intSurfaceMapMeshBottomLayerNumber = 70000;  // beyond 16 bits
    mdlGraphicState::initializeViews();
    // The export view shows "UNKNOWN GRAPHIC" (layer "0" is of that type) and no own layer.
    ASSERT_FALSE(applyFormView("frmStepExportCompileData", "PN", "TB", false));
    // This view shows no own layer, so a 0 taken for a real number would have switched layer 0
    // off.
    EXPECT_TRUE(other.vx.document().layer(0)->on);
    EXPECT_TRUE(other.vx.document().file(other.panelFile)->shown);
    ASSERT_FALSE(applyFormView("frmBoardOptSetBoardThicknessPoint", "BR", "TB", false));
    EXPECT_EQ(other.project->strCurrentState, "FRMBOARDOPTSETBOARDTHICKNESSPOINT_BR_TB");
}

TEST_F(ApplyFormView, AToolTheToolbarLacksLeavesItUpdatingAndRefreshed) {
    // The first id is named in the view's tool list, the second is a recent project reached
    // through "FileList", so both ways of looking up a tool are covered.
    for (const char* missing : {"ID_Sampling", "/projects/Beta/Beta.k7r"}) {
        ViewStateWorld other({missing});
        other.board();
        mdlGraphicState::initializeViews();
        CountingView screen;
        other.bar.setView(&screen);
        const compat::Error e = twtest::catchError([] { applyFormView("frmPlexoraControlPanel", "BR", "TB", false); });
        // The screen is declared after the world and so is destroyed before it; the bar has to let
        // go of it first.
        other.bar.setView(nullptr);
        EXPECT_EQ(e.number, 5);
        EXPECT_NE(e.description.find(missing), std::string::npos) << e.description;
        EXPECT_TRUE(other.bar.updating());
        // The side tool's press, then updating on again and the refresh.
        EXPECT_GE(screen.changes, 3);
    }
}

TEST_F(ApplyFormView, ACurrentBoardThatIsNoNumberChangesNothing) {
    ASSERT_FALSE(applyFormView("frmPlexoraControlPanel", "PN", "T", false));
    // The texts cover letters, numbers above 32767, a sign, a leading blank and a decimal point.
    for (const char* board : {"abc", "40000", "-1", " 1", "1.0", "123456"}) {
        w.project->strCurrentBoard = board;
        const Snapshot before = snapshot();
        const compat::Error e = twtest::catchError([] { applyFormView("frmPlexoraControlPanel", "BR", "B", true); });
        EXPECT_EQ(e.number, compat::err::TypeMismatch) << board;
        EXPECT_NE(e.description.find(board), std::string::npos) << e.description;
        // The view before pressed the top side and this call asks for the bottom, so even an early
        // press of the side tool would show here.
        EXPECT_EQ(snapshot(), before) << board;
    }
    // A view that leaves the display never reads the number.
    EXPECT_FALSE(applyFormView("frmStepStartNewProject", "BR", "B", true));
    // A leading zero is accepted and still names board A.
    w.project->strCurrentBoard = "0" + std::to_string(w.boardA);
    ASSERT_FALSE(applyFormView("frmPlexoraControlPanel", "BR", "B", false));
    EXPECT_TRUE(fileShown(w.boardAFile));
}

// A view that shows another block than the one before (the panel after the
// board, the board after the panel) is fitted to it; one that shows the same
// blocks keeps the zoom.
TEST_F(ApplyFormView, AViewOfAnotherBlockIsFittedToItAndOneOfTheSameKeepsTheZoom) {
    // The current scale and the scale at which everything fits; the view is fitted when the two
    // are equal.
    const auto scales = [this] {
        float current = 0, extents = 0;
        w.vx.viewScaleFigures(current, extents);
        return std::pair{current, extents};
    };
    applyFormView("frmPlexoraControlPanel", "BR", "T", true);
    struct Case {
        const char *form, *level, *side;
    } cases[] = {{"frmStepExportCompileData", "PN", "TB"}, {"frmPlexoraControlPanel", "BR", "T"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // Moves the scale away from the fitted one, as the comparison below would otherwise hold
        // without any fitting.
        w.vx.zoomIn();
        w.vx.zoomIn();  // as a step may leave it
        applyFormView(c.form, c.level, c.side, true);
        const auto [current, extents] = scales();
        // Rules out two zeros, which would also compare as equal.
        EXPECT_GT(extents, 0);
        EXPECT_FLOAT_EQ(current, extents);
    }
    // The window has to hold a component, because a view of the same block that shows no part is
    // fitted again.
    w.vx.zoomToWindow(60, 160, 60, 120);  // about U1
    const float zoomed = scales().first;
    applyFormView("frmPlexoraControlPanel", "BR", "T", true);
    EXPECT_FLOAT_EQ(scales().first, zoomed);
}

namespace {
class PickerForm : public ui::Form {
public:
    ui::Combo cboPickBoard{*this, "cboPickBoard"};
    // The base class is built first, then the combo registers with it, and the constructor's body
    // can lay it out.
    PickerForm() : Form("frmTestPicker") { arrange({}, ui::layout::column({ui::layout::item(cboPickBoard)})); }
};
}  // namespace

// The board picked in the control panel's list after the panel was shown (as
// Export & Compile Data leaves it) or after another board is fitted to; the
// board that was shown already keeps its zoom.
TEST_F(ApplyFormView, APickedBoardShownInPlaceOfThePanelOrAnotherBoardIsFitted) {
    PickerForm form;
    form.cboPickBoard.addItem("A");
    // The item data carries the board's number, while the list index is merely its place in the
    // list.
    form.cboPickBoard.setItemData(0, w.boardA);
    form.cboPickBoard.addItem("B");
    form.cboPickBoard.setItemData(1, w.boardB);
    const auto fitted = [this] {
        float current = 0, extents = 0;
        w.vx.viewScaleFigures(current, extents);
        return current == extents;
    };
    struct Case {
        const char* name;
        const char* level;  // the view before the pick
        int picked;
        bool fitted;
    } cases[] = {
        {"board A after the panel", "PN", 0, true},
        {"board A again", "BR", 0, false},
        {"board B after board A", "BR", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        applyFormView(c.level == std::string("PN") ? "frmStepExportCompileData" : "frmPlexoraControlPanel", c.level,
                      "TB", true);
        ASSERT_EQ(w.vx.zoomExtents(), 0);
        w.vx.zoomIn();
        // Makes sure that the zoom took effect, so a fitted view at the end is the work of the
        // pick.
        ASSERT_FALSE(fitted());
        form.cboPickBoard.setListIndex(c.picked);
        // The test form has no handler of its own, so picking an entry and acting on it are two
        // separate steps here.
        mdlBoardProcesses::selectPickedBoard(form.cboPickBoard, w.vx);
        EXPECT_EQ(fitted(), c.fitted);
    }
}

// A view of the same blocks is fitted when it shows none of their pins and
// components, however much of their outline fills it; one that shows a pin
// or a component keeps its zoom. Board A's outline runs 0..1000 x 0..500 with
// U1 at 100, 100 and the pin T2 at 220, 200; the panel places B at 2000, 0.
TEST_F(ApplyFormView, AViewShowingNoPinOrComponentIsFittedAndOneShowingSomeKeepsItsZoom) {
    struct Case {
        const char* name;
        const char* level;
        // In the order that zoomToWindow takes them: both x values, then both y values. The window
        // 2050..2150 by 50..150 holds board B's U1, which lies at 100 + 2000, 100 in the panel.
        double x1, x2, y1, y2;
        bool fitted;
    } cases[] = {
        {"a corner of the board's outline", "BR", 900, 1000, 400, 500, true},
        {"the board's middle between its parts", "BR", 500, 700, 250, 350, true},
        {"a corner of the panel's last board", "PN", 2900, 3000, 500, 600, true},
        {"a component", "BR", 60, 160, 60, 120, false},
        {"a pin alone", "BR", 216, 224, 196, 204, false},
        {"a component of the panel's last board", "PN", 2050, 2150, 50, 150, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Shows the blocks once, so that the second call finds the same ones and decides by the
        // window's content alone.
        applyFormView("frmPlexoraControlPanel", c.level, "TB", true);
        ASSERT_EQ(w.vx.zoomToWindow(c.x1, c.x2, c.y1, c.y2), 0);
        float zoomed = 0, extents = 0;
        w.vx.viewScaleFigures(zoomed, extents);
        // If the window had the fitted scale, keeping the zoom and fitting would look the same.
        ASSERT_NE(zoomed, extents);
        applyFormView("frmPlexoraControlPanel", c.level, "TB", true);
        float current = 0;
        w.vx.viewScaleFigures(current, extents);
        // The fitted scale is the one read after the second call; the kept one was read before it.
        EXPECT_FLOAT_EQ(current, c.fitted ? extents : zoomed);
    }
}
