// The shared window helpers of mdlMain, the viewer's code lists, the main
// window's file dialogs and the surface-map layers of the side tools.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "ShellTestForms.h"
#include "ShellTestSupport.h"
#include "app/clsPlexora.h"
#include "shell/main/mdlMainStartup.h"
#include "app/mdlMainViewerConstants.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/Error.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colPanels.h"
#include "model/clsThreshTuned.h"
#include "model/colThreshTuned.h"
#include "app/ShellForms.h"
#include "shell/main/SurfaceMapFormControls.h"
#include "shell/main/ThicknessFormControls.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "shell/main/frmProjSummaryPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Check.h"
#include "ui/Combo.h"
#include "vxeditor/VxMember.h"

namespace fs = std::filesystem;

namespace {

// Results lie from 0 up to but not including 360: 360 gives 0, and -720.25 plus three turns gives
// 359.75. Near 1e17 neighbouring doubles are 16 apart, so taking 360 off again and again would
// round; the expected value is the exact remainder from fmod.
TEST(WindowHelpers, NormalizeAngle) {
    const std::pair<double, double> cases[] = {{720, 0}, {-90, 270}, {359.5, 359.5}, {360, 0}, {-720.25, 359.75},
                                              {1e17, std::fmod(1e17, 360.0)}};
    for (auto [in, out] : cases) EXPECT_DOUBLE_EQ(mdlMain::normalizeAngle(in), out) << in;
    // Neither infinity nor NaN has a place in the range, so an error must come out instead of a
    // number.
    for (double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(mdlMain::normalizeAngle(bad), compat::Error);
}

// The value comes first, then the bounds. Both bounds belong to the range and give 0; below it
// gives -1, above it 1.
TEST(WindowHelpers, CompareToRange) {
    EXPECT_EQ(mdlMain::compareToRange(1, 1, 2), 0);
    EXPECT_EQ(mdlMain::compareToRange(2, 1, 2), 0);
    EXPECT_EQ(mdlMain::compareToRange(0.5, 1, 2), -1);
    EXPECT_EQ(mdlMain::compareToRange(3, 1, 2), 1);
}

TEST(WindowHelpers, CaptionKeepsOnlyTheDebugMarks) {
    ShellSandbox box;
    ASSERT_EQ(box.start(), 0);
    mdiPlexora& main = mdiPlexora::instance();
    mdlMain::updateMainCaption();
    EXPECT_EQ(main.caption(), "K7R Tracewise");  // no trailing blanks without a mark
    // The update reads the old caption to find the mark. It keeps the mark but lays out the blanks
    // before it anew, so the expected text is not the one set here.
    main.setCaption("K7R Tracewise        (Full Debug)");
    mdlMain::updateMainCaption();
    EXPECT_EQ(main.caption(), "K7R Tracewise       (Full Debug)");
    box.openProject();
    // Brackets in a project name must not be taken for a debug mark, which is also written in
    // brackets.
    gProject->strName = "BOARD (2)";
    gProject->strProgrammerName = "Ann";
    mdlMain::updateMainCaption();
    EXPECT_EQ(main.caption(), "K7R Tracewise - BOARD (2)     (Full Debug)");
    // The programmer's name set above must have reached the summary grid, with updateMainCaption()
    // as the one call in between.
    EXPECT_EQ(frmProjSummaryPlexoraControlPanel::instance().fgSummary.text(0, 1), "Ann");
    mdlMain::updateMainCaption();
    // No mark this time, but the caption ends in "(2)". If that were kept as a mark, it would
    // appear twice after the update.
    main.setCaption("K7R Tracewise - BOARD (2)");
    mdlMain::updateMainCaption();
    EXPECT_EQ(main.caption(), "K7R Tracewise - BOARD (2)");
}

TEST(ViewerConstants, CodeListsSkipBadReturnCodesAndKeepTheFirstKey) {
    ShellSandbox box;
    // Makes the viewer's code list call fail with -8, whichever list is asked for, until
    // clearFailures().
    box.viewer().failMember(vxeditor::VxMember::GetCodeList, -8);
    mdlMain::g_blnDebug = true;
    mdlMain::loadViewerConstants();
    EXPECT_EQ(mdlMain::g_dictReturnCodes.Count(), 0);
    // One message for each list that failed: loading goes on after a failure, from the return
    // codes first to the layer constants last.
    ASSERT_EQ(box.ui().messages().size(), 4u);
    EXPECT_EQ(box.ui().messages()[0].text,
              "Error retrieving return codes list from OCX.\r\nError code:  -8\t()\r\nThis message only occurs in "
              "debug mode");
    EXPECT_EQ(box.ui().messages()[0].title, "Debug Error message");
    // rfind with position 0 can match at the very start alone, so this compares the beginning of
    // the text and leaves the rest open.
    EXPECT_EQ(box.ui().messages()[3].text.rfind("Error retrieving list of layer constants from OCX.", 0), 0u);
    // The flag is global and would otherwise stay set for the tests that follow in this process.
    mdlMain::g_blnDebug = false;
    box.viewer().clearFailures();
    mdlMain::loadViewerConstants();
    // The dictionaries are keyed by the code as decimal text, so they are asked for "0" and not
    // for the number 0.
    EXPECT_EQ(mdlMain::g_dictReturnCodes.Item("0"), "OK");
    EXPECT_EQ(mdlMain::g_dictGraphicClasses.Item("18"), "Primary Panel Outline");
    EXPECT_EQ(mdlMain::g_dictLayerConstants.Item("6"), "PAD TOP");
}

// Starts the shell in a sandbox and makes its folder T the threshold folder. Answers to the file
// dialogs are queued before the request that uses them.
class FileDialogs : public ::testing::Test {
protected:
    FileDialogs() {
        // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_EQ(box.start(), 0);
        // Creates T along with old.data; the dot in the folder's name is what the case of the file
        // without extension needs.
        fs::create_directories(box.root() / "T/old.data");
        g_clsPlexora->strThresholdPath = (box.root() / "T").string();
    }
    mdiPlexora& main() { return mdiPlexora::instance(); }
    ShellSandbox box;
};

TEST_F(FileDialogs, ThresholdFileRequests) {
    const std::string t = (box.root() / "T").string();
    // Both are outputs of the request; the starting text shows whether a call wrote to them.
    std::string path = "kept", file = "kept";
    // "systemdefaults" is compared as systemdefaults.thresholds and starts in the threshold folder.
    box.ui().answerFileOpen({false, t + "/BRISK.thresholds"});
    EXPECT_TRUE(main().requestThresholdFile(path, file, "thresholds", "systemdefaults", "Choose thresholds file."));
    EXPECT_EQ(path, t + "/BRISK.thresholds");
    EXPECT_EQ(file, "BRISK");
    auto dialogs = box.ui().calls("fileOpen");
    ASSERT_EQ(dialogs.size(), 1u);
    // The filter is built from the extension passed in, as label and pattern with a bar between
    // them.
    EXPECT_EQ(dialogs[0].args[1], "VIRDEX thresholds File (*.thresholds)|*.thresholds");
    EXPECT_EQ(dialogs[0].args[2], t);

    // Choosing the default itself is no choice.
    g_clsPlexora->strThresholdPath = "/elsewhere";
    box.ui().answerFileOpen({false, t + "/BRISK.thresholds"});
    path = file = "kept";
    EXPECT_FALSE(main().requestThresholdFile(path, file, "thresholds", t + "/BRISK.thresholds", ""));
    EXPECT_EQ(path, "kept");
    // A refused choice must leave the remembered folder alone, just as it leaves path and file.
    EXPECT_EQ(g_clsPlexora->strThresholdPath, "/elsewhere");

    // A file without extension in a folder holding "." is a real choice.
    box.ui().answerFileOpen({false, t + "/old.data/readme"});
    EXPECT_TRUE(main().requestThresholdFile(path, file, "thresholds", t + "/old.data/x", ""));
    // The extension has to be sought in the file name, not in the whole path: cutting at the last
    // dot would end the path inside "old.data". An accepted choice also moves the remembered
    // folder to that of the file.
    EXPECT_EQ(file, "readme");
    EXPECT_EQ(g_clsPlexora->strThresholdPath, t + "/old.data");

    // Cancel is an error inside the request: no choice.
    box.ui().answerFileOpen({true, ""});
    EXPECT_FALSE(main().requestThresholdFile(path, file, "thresholds", "x", ""));
}

TEST_F(FileDialogs, DatabaseRequestStartsInCWhenItsFolderIsGone) {
    // This folder is not created, so the dialog has to fall back to the root of drive C.
    g_clsPlexora->strThresholdLibraryPath = (box.root() / "gone").string();
    std::string path, file;
    box.ui().answerFileOpen({false, "/db/tuned.mdb"});
    EXPECT_TRUE(main().requestFile(path, file, "mdb", "*", "Please choose the tuned threshold database to import."));
    EXPECT_EQ(box.ui().calls("fileOpen").at(0).args[2], "C:\\");
    EXPECT_EQ(file, "tuned");
    // Split from the chosen "/db/tuned.mdb": the folder is remembered as the library path and
    // "tuned" is returned as the file.
    EXPECT_EQ(g_clsPlexora->strThresholdLibraryPath, "/db");
}

// A recording step form that also offers the controls through which the view tools learn what to
// show. The accessors return references to its own members, so these are valid as long as the form
// lives.
class SurfaceMapForm : public TestStepForm, public SurfaceMapFormControls {
public:
    SurfaceMapForm()
        : TestStepForm("frmStepSelectSurfaceMapPoints", "frmProjSummaryStepSelectSurfaceMapPoints",
                       "cmdSelectSurfaceMapPoints") {}
    ui::Check grid{*this, "chkViewGrid", "View Grid"};
    ui::Check mesh{*this, "chkViewMesh", "View Mesh"};
    ui::Grid placement{*this, "vsgPlacementOption"};
    ui::Check& chkViewGrid() override { return grid; }
    ui::Check& chkViewMesh() override { return mesh; }
    ui::Grid& vsgPlacementOption() override { return placement; }
};

class ThicknessForm : public TestStepForm, public ThicknessFormControls {
public:
    // The combo is declared below but is already built here, since members are initialised before
    // the constructor's body runs.
    ThicknessForm() : TestStepForm("frmBoardOptSetBoardThicknessPoint", "", "cmdSetBoardThickness") {
        side.addItem("Top");
        side.addItem("Bottom");
        side.addItem("Both");
    }
    ui::Combo side{*this, "cboShowSide"};
    ui::Combo& cboShowSide() override { return side; }
};

TEST(SurfaceMapLayers, BySideTool) {
    ShellSandbox box;
    ShellForms::registerForm("frmStepSelectSurfaceMapPoints", [] { return std::make_unique<SurfaceMapForm>(); });
    ShellForms::registerForm("frmBoardOptSetBoardThicknessPoint", [] { return std::make_unique<ThicknessForm>(); });
    ASSERT_EQ(box.start(), 0);
    box.openProject();
    clsProject& p = *gProject;
    // Six different numbers, so that an entry in the call log points to exactly one layer: 1 to 3
    // are the top grid, mesh and points, 4 to 6 the same for the bottom.
    p.intSurfaceMapGridTopLayerNumber = 1;
    p.intSurfaceMapMeshTopLayerNumber = 2;
    p.intSurfaceMapPointTopLayerNumber = 3;
    p.intSurfaceMapGridBottomLayerNumber = 4;
    p.intSurfaceMapMeshBottomLayerNumber = 5;
    p.intSurfaceMapPointBottomLayerNumber = 6;
    box.viewer().setLogging(true);
    ui::Tool& tool = mdiPlexora::instance().toolBar.tools().item("ID_ViewFromTop");
    tool.setEnabled(true);
    // Returns the logged visibility and colour calls as one string and empties the log, so the
    // next string covers just what happened since. Order counts, as the strings are compared
    // whole.
    auto layers = [&] {
        std::string s;
        for (const auto& c : box.viewer().callLog())
            if (c.member == vxeditor::VxMember::SetLayerShown || c.member == vxeditor::VxMember::SetLayerColour)
                s += std::to_string(static_cast<int>(c.member)) + "(" + c.arguments + ") ";
        box.viewer().clearCallLog();
        return s;
    };
    // The form has to be loaded before find() can hand it out below; strActiveForm then tells the
    // view tools whose controls to go by.
    auto activate = [&](const char* form) {
        ShellForms::get(form).load();
        g_clsPlexora->strActiveForm = form;
    };
    activate("frmStepSelectSurfaceMapPoints");
    // The static_cast relies on the factory registered above under this name, which builds exactly
    // this type.
    auto& map = static_cast<SurfaceMapForm&>(*ShellForms::find("frmStepSelectSurfaceMapPoints"));
    map.placement.setCols(2);
    map.placement.setText(0, 1, "Top");
    map.grid.setValue(1);
    mdiPlexora::instance().toolBar.user().click("ID_ViewFromTop");
    // The second number is 1 for shown and 0 for hidden. With "Top" in the cell and the grid box
    // ticked, layers 1 and 3 are on; layer 2 stays off because the mesh box is not ticked.
    EXPECT_EQ(layers(), "44(1, 1) 44(2, 0) 44(3, 1) 44(4, 0) 44(5, 0) 44(6, 0) ");
    map.placement.setText(0, 1, "");
    map.grid.setValue(0);
    mdiPlexora::instance().toolBar.user().click("ID_ViewFromTop");
    // An empty cell selects the bottom side although the tool clicked is the same: the bottom
    // points, layer 6, are shown, and both grids go with the unticked box.
    EXPECT_EQ(layers(), "44(1, 0) 44(2, 0) 44(3, 0) 44(4, 0) 44(5, 0) 44(6, 1) ");

    activate("frmBoardOptSetBoardThicknessPoint");
    static_cast<ThicknessForm&>(*ShellForms::find("frmBoardOptSetBoardThicknessPoint")).side.setText("Top");
    mdiPlexora::instance().toolBar.user().click("ID_ViewFromTop");
    // For this form the two mesh layers, 2 and 5, also get their colours, after the six visibility
    // calls; the last three numbers are red, green and blue.
    EXPECT_EQ(layers(), "44(1, 0) 44(2, 0) 44(3, 0) 44(4, 0) 44(5, 1) 44(6, 0) 43(2, 255, 255, 0) 43(5, 255, 0, 255) ");

    g_clsPlexora->strActiveForm = "frmPlexoraControlPanel";
    mdiPlexora::instance().toolBar.user().click("ID_ViewFromTop");
    // The control panel has none of these controls, so the layers are all hidden and no colour is
    // set.
    EXPECT_EQ(layers(), "44(1, 0) 44(2, 0) 44(3, 0) 44(4, 0) 44(5, 0) 44(6, 0) ");
}

}  // namespace

namespace {

TEST(WindowHelpers, TunedSubtypeMapAndSamplingControls) {
    ShellSandbox box;
    registerTestForms();
    ASSERT_EQ(box.start(), 0);
    box.openProject();
    auto family = gProject->colThresholdsTuned()->Add("ORB2", "ORB2");
    // An empty value marks a subtype that is not mapped yet; SUB2 already has its partner.
    family->dictSubtypeMap()->Set("SUB1", "");
    family->dictSubtypeMap()->Set("SUB2", "OTHER");
    // Family and subtype are found whatever their case, and the open entry is mapped to itself in
    // its stored spelling, SUB1. A subtype already mapped or an unknown family gives false.
    EXPECT_TRUE(mdlMain::mapTunedSubtype("orb2", "sub1"));
    EXPECT_EQ(family->dictSubtypeMap()->Item("SUB1"), "SUB1");
    EXPECT_FALSE(mdlMain::mapTunedSubtype("ORB2", "SUB2"));
    EXPECT_FALSE(mdlMain::mapTunedSubtype("NOFAMILY", "SUB1"));

    ShellForms::get("frmBoardOptComponentTestStatus").load();
    auto& status = static_cast<TestStatusTestForm&>(*ShellForms::find("frmBoardOptComponentTestStatus"));
    status.upDown.setMax(100);
    status.upDown.setValue(25);
    gProject->blnSampling = true;
    mdlMain::updateSamplingControls();  // another form is active: nothing
    EXPECT_EQ(status.lblDisplay.caption(), "");
    g_clsPlexora->strActiveForm = "frmBoardOptComponentTestStatus";
    mdlMain::updateSamplingControls();
    EXPECT_TRUE(status.lblPercentage.visible());
    // The label repeats the value of the up-down control, 25.
    EXPECT_EQ(status.lblDisplay.caption(), "25");
    gProject->blnSampling = false;
    mdlMain::updateSamplingControls();
    EXPECT_FALSE(status.upDown.visible());
    EXPECT_FALSE(status.lblDisplay.enabled());
}

TEST(WindowHelpers, SortingAid) {
    // Case is ignored in the ordering: plain character codes would give A, C, a, b.
    EXPECT_EQ(frmPlexoraControlPanel::lstSort({"b", "A", "a", "C"}), (std::vector<std::string>{"A", "a", "b", "C"}));
}

}  // namespace

namespace {

TEST(WindowHelpers, PanelSplitLineAndDualPanelWarning) {
    ShellSandbox box;
    ASSERT_EQ(box.start(), 0);
    box.openProject();
    auto& vx = box.viewer();
    int16_t geom = 0;
    int32_t outline = 0;
    ASSERT_EQ(vx.addGeometry("PANEL", 0, 8, geom), 0);
    // The outline runs from 0 to 50 in y, so the split at 25 set below falls halfway.
    ASSERT_EQ(vx.addRectangle(geom, 0, 100, 0, 50, 0, 0, false, outline), 0);
    // 18 is the class that the viewer's code list calls "Primary Panel Outline".
    ASSERT_EQ(vx.setEntityClassWord(geom, outline, 18), 0);
    clsPanel& panel = *gProject->colPanels()->Item("10");
    panel.intGeometrynumber = geom;
    panel.dblYSplit = 25;
    mdlMain::showPanelSplitLine();
    // Copied because removing the line resets the panel's field to 0, and the old position is
    // needed to ask the viewer for it afterwards.
    const int32_t line = panel.lngSplitDataPosition;
    ASSERT_GT(line, 0);
    int16_t kind = 0, cls = 0, layer = 0;
    EXPECT_EQ(vx.getEntityHeader(geom, line, kind, cls, layer), 0);
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    EXPECT_EQ(vx.getExtents(geom, xMin, xMax, yMin, yMax), 0);
    mdlMain::removePanelSplitLine();
    EXPECT_EQ(panel.lngSplitDataPosition, 0);
    // A result other than 0 shows that the line is gone from the geometry itself, not just
    // forgotten by the panel.
    EXPECT_NE(vx.getEntityHeader(geom, line, kind, cls, layer), 0);

    panel.blnNDFDualPanel = true;
    // The answer is queued before the call, which shows its message under this title. No second
    // answer is queued, as a panel without the flag needs no warning.
    box.ui().answerMessage(ui::MsgResult::Ok, {}, "K7R Tracewise");
    EXPECT_TRUE(mdlMain::warnDualPanelLoad(panel));
    panel.blnNDFDualPanel = false;
    EXPECT_FALSE(mdlMain::warnDualPanelLoad(panel));
}

TEST(WindowHelpers, RichTextPaneAboveTheViewer) {
    ShellSandbox box;
    ASSERT_EQ(box.start(), 0);
    frmPlexoraGraphicPanel& gp = frmPlexoraGraphicPanel::instance();
    mdlMain::showRichTextPane(true);
    EXPECT_TRUE(gp.RichTextBox.visible());
    // The viewer starts where the pane ends, so the two do not overlap.
    EXPECT_EQ(gp.VXEditor.top(), gp.RichTextBox.top() + gp.RichTextBox.height());
    mdlMain::showRichTextPane(false);
    EXPECT_FALSE(gp.RichTextBox.visible());
    EXPECT_EQ(gp.VXEditor.top(), 0);
    // Without the pane the viewer takes all the height above the status bar. The floor of 0 covers
    // a form lower than its bar: 10 less 20 gives 0, not -10.
    EXPECT_EQ(gp.VXEditor.height(), std::max(0, gp.height() - gp.StatusBar.height()));
}

}  // namespace
