// The Setup Surface Map Points step on a project made by the real CAD import:
// entry, Place Map Points, Create New Mesh against the program double, the
// carry-over of a one-sided map, Finish.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "CadProjectWorld.h"
#include "StepsFixture.h"
#include "TestSupport.h"
#include "WholeProjectFile.h"
#include "compat/Numbers.h"
#include "compat/TextFile.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/clsSurfaceMap.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "project/mdlCADViewerCodes.h"
#include "project/mdlMainSurfaceMapDrawing.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "app/frmPlexoraProgressBar.h"
#include "steps/surfacemap/frmDialogImportSurfMapSelection.h"
#include "steps/surfacemap/frmStepSelectSurfaceMapPoints.h"
#include <tuple>
#include "ui/Grid.h"
#include "ui/Keys.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocument.h"

namespace fs = std::filesystem;

namespace {

class SurfaceMapStep : public ::testing::Test {
protected:
    void SetUp() override {
        frmStepSelectSurfaceMapPoints::registerStep();
        ASSERT_TRUE(world.newProject());
        world.installProgram(TRIANGULATOR_DOUBLE, "meshTriangulator");
        for (const auto& b : *world.project().colBoards()) {
            b->intStateAssignPackages = 3;
            b->intStateSubtypeComponents = 3;
            b->intStateSelectAlignmentPoints = 3;
            b->intStateSelectSurfaceMapPoints = 1;
        }
    }
    frmStepSelectSurfaceMapPoints& open(const std::string& board) {
        world.useBoard(board);
        frmPlexoraControlPanel::instance().cmdSelectSurfaceMapPoints.user().click();
        frmStepSelectSurfaceMapPoints* step = frmStepSelectSurfaceMapPoints::loadedStep();
        EXPECT_NE(step, nullptr);
        return *step;
    }
    void mode(const std::string& m) { twtest::writeFileBytes(world.homeBin() / "double.mode", m + "\n"); }
    // Column c of every data row of the points grid.
    static std::vector<std::string> column(frmStepSelectSurfaceMapPoints& s, int c) {
        std::vector<std::string> out;
        for (int r = 1; r < s.vsgPoints.rows(); ++r) out.push_back(s.vsgPoints.text(r, c));
        return out;
    }
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const auto& m : world.ui().messages()) out.push_back(m.title + "|" + m.text);
        return out;
    }

    steps_test::CadProjectWorld world;
};

TEST_F(SurfaceMapStep, EntryDefaultsBySide) {
    struct Case {
        std::string board, side, spacing;
    };
    // MIX is used on both sides, TOPS only unmirrored (2400 mils: spacing capped at 600), BOTS only mirrored.
    for (const Case& c : {Case{"MIX", "Top", "1000.000"}, Case{"TOPS", "Top", "600.000"}, Case{"BOTS", "Bottom", "750.000"}}) {
        frmStepSelectSurfaceMapPoints& s = open(c.board);
        EXPECT_EQ(s.vsgPlacementOption().text(0, 1), c.side) << c.board;
        EXPECT_EQ(s.vsgPlacementOption().text(1, 1), c.spacing) << c.board;
        EXPECT_EQ(s.vsgPlacementOption().text(2, 1), "15");
        EXPECT_EQ(s.vsgPlacementOption().text(3, 1), "Avoid Components");
        EXPECT_EQ(s.lblPlacementDesc.caption(), "Points will be placed to avoid components.");
        EXPECT_EQ(s.vsgPoints.rows(), 1);
        EXPECT_FALSE(s.cmdFinish.enabled());
        EXPECT_FALSE(s.cmdApply.enabled());
        EXPECT_TRUE(s.blnLoaded);
        s.cmdClose.user().click();
        EXPECT_EQ(frmStepSelectSurfaceMapPoints::loadedStep(), nullptr);
    }
}

TEST_F(SurfaceMapStep, PlacementShowsItsProgressWindowWhileItWalksTheCells) {
    const std::pair<const char*, const char*> placements[] = {
        {"Center of Grid", "Placing surface map points in the center of cells."},
        {"Avoid Components", "Placing surface map points that avoid components."}};
    frmStepSelectSurfaceMapPoints& s = open("TOPS");
    s.vsgPlacementOption().setText(1, 1, "600");
    for (const auto& [placement, message] : placements) {
        s.vsgPlacementOption().setText(3, 1, placement);
        world.ui().clearRecords();
        if (s.lngTopGridDataPos > 0) world.ui().answerMessage(ui::MsgResult::Yes);  // the map placed before goes
        // what the window shows at the pump that follows its showing
        std::vector<std::string> seen;
        world.ui().atNextPump([&] {
            if (!frmPlexoraProgressBar::isShown()) return;
            frmPlexoraProgressBar& p = frmPlexoraProgressBar::instance();
            seen = {p.caption(), p.lblMessage.caption(), compat::generalNumberText(p.ProgressBar.min()),
                    compat::generalNumberText(p.ProgressBar.max()), compat::generalNumberText(p.ProgressBar.value()),
                    p.ProgressBar.visible() ? "visible" : "hidden"};
        });
        ASSERT_TRUE(s.cmdCreateSurfaceMap.user().click());
        // 4 columns and 4 rows
        EXPECT_EQ(seen, (std::vector<std::string>{"K7R Tracewise Surface Map Placement", message, "0", "16", "0",
                                                  "visible"}))
            << placement;
        bool shown = false;
        for (const auto& c : world.ui().calls("show"))
            shown = shown || c.args == std::vector<std::string>{frmPlexoraProgressBar::kName, "modeless", "mdiPlexora"};
        EXPECT_TRUE(shown) << placement;
        EXPECT_EQ(ShellForms::loaded(frmPlexoraProgressBar::kName), nullptr) << placement;
        EXPECT_GT(s.vsgPoints.rows(), 1) << placement;
    }
}

TEST_F(SurfaceMapStep, CenterOfGridMeshAndFinish) {
    frmStepSelectSurfaceMapPoints& s = open("TOPS");
    s.vsgPlacementOption().setText(1, 1, "600");
    s.vsgPlacementOption().setText(3, 1, "Center of Grid");
    ASSERT_TRUE(s.cmdCreateSurfaceMap.user().click());
    // 2400 x 2000 at 600: 4 columns and 3 rows (2000 / 600 + 0.4 = 3.73 gives 4 rows).
    EXPECT_EQ(column(s, 3), (std::vector<std::string>{"01", "02", "03", "04", "05", "06", "07", "08", "09", "010",
                                                      "011", "012", "013", "014", "015", "016"}));
    EXPECT_EQ(column(s, 1).front(), "A1");
    EXPECT_EQ(column(s, 1)[4], "B1");
    EXPECT_TRUE(s.cmdApply.enabled());
    EXPECT_FALSE(s.cmdFinish.enabled());
    ASSERT_TRUE(s.cmdApply.user().click());
    EXPECT_TRUE(boxes().empty()) << ::testing::PrintToString(boxes());
    EXPECT_GT(s.lngTopMeshDataPos, 0);
    EXPECT_TRUE(s.cmdFinish.enabled());
    EXPECT_EQ(column(s, 0).front(), "1");
    EXPECT_EQ(column(s, 0).back(), "16");
    const std::vector<std::string> args = compat::readTextLines(world.homeBin() / "double.args");
    ASSERT_EQ(args.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(args.begin() + 4, args.end()),
              (std::vector<std::string>{"0", "0", "2400", "2000", "TOP"}));
    const std::string input = twtest::readFileBytes(world.homeBin() / "double.input");
    EXPECT_EQ(input.substr(0, 70), ".UNIT: mils\r\n.MINIMUM_MESH_ANGLE:  15 \r\n\r\n#\tX\tY\tDeltaZ\r\n@\t300\t300\t0\r\n@");
    ASSERT_TRUE(s.cmdFinish.user().click());
    EXPECT_EQ(frmStepSelectSurfaceMapPoints::loadedStep(), nullptr);
    const clsBoard& b = world.board("TOPS");
    EXPECT_EQ(b.intStateSelectSurfaceMapPoints, 3);
    ASSERT_TRUE(b.colSurfaceMaps()->Exists("Top"));
    EXPECT_FALSE(b.colSurfaceMaps()->Exists("Bottom"));
    const auto& map = *b.colSurfaceMaps()->Item("Top");
    EXPECT_EQ(map.colSurfaceMapPoints()->Count(), 16);
    EXPECT_DOUBLE_EQ(map.dblGridSpacing, 600);
    EXPECT_EQ(map.intMinimumAngle, 15);
    EXPECT_EQ(map.strPlacementAlgorithm, "Center of Grid");
    EXPECT_EQ(map.colSurfaceMapPoints()->Item("016")->intPointNumber, 16);
}

TEST_F(SurfaceMapStep, FailedRunsDrawNoMesh) {
    frmStepSelectSurfaceMapPoints& s = open("TOPS");
    s.vsgPlacementOption().setText(1, 1, "1200");
    s.vsgPlacementOption().setText(3, 1, "Center of Grid");
    ASSERT_TRUE(s.cmdCreateSurfaceMap.user().click());
    ASSERT_TRUE(s.cmdApply.user().click());
    ASSERT_GT(s.lngTopMeshDataPos, 0);
    struct Case {
        std::string mode, start;
    };
    for (const Case& c : {Case{"errors", "K7R Tracewise|meshTriangulator: ERROR: no mesh\r"},
                          Case{"exit3", "frmStepSelectSurfaceMapPoints, cmdApply_Click|System error description:  The triangulation program"},
                          Case{"no-ids", "frmStepSelectSurfaceMapPoints, cmdApply_Click|System error description:  The triangulation program"}}) {
        mode(c.mode);
        world.ui().clearRecords();
        ASSERT_TRUE(s.cmdApply.user().click());
        ASSERT_EQ(boxes().size(), 1u) << c.mode;
        EXPECT_EQ(boxes()[0].substr(0, c.start.size()), c.start);
        EXPECT_EQ(s.lngTopMeshDataPos, 0) << c.mode;
        EXPECT_FALSE(s.cmdFinish.enabled());
    }
    fs::remove(world.homeBin() / "meshTriangulator");
    world.ui().clearRecords();
    ASSERT_TRUE(s.cmdApply.user().click());
    ASSERT_EQ(boxes().size(), 1u);
    const std::string missing =
        "frmStepSelectSurfaceMapPoints, cmdApply_Click|Executable file (meshTriangulator.exe) could not be found.\r\n\r\n";
    EXPECT_EQ(boxes()[0].substr(0, missing.size()), missing);
}

TEST_F(SurfaceMapStep, ATopMapOnAMirroredBoardIsCarriedToTheBottomAndMeshedOnce) {
    clsBoard& b = world.board("BOTS");
    auto map = b.colSurfaceMaps()->Add("Top", 1000, 20, "Center of Grid", "Top");
    map->colSurfaceMapPoints()->Add("07", b.intGeometrynumber, 500, 500, "A1", "Laser", 0, 7, "07");
    map->colSurfaceMapPoints()->Add("08", b.intGeometrynumber, 1500, 500, "A2", "Laser", 0, 8, "08");
    map->colSurfaceMapPoints()->Add("09", b.intGeometrynumber, 1500, 1500, "B2", "Laser", 0, 9, "09");
    frmStepSelectSurfaceMapPoints& s = open("BOTS");
    EXPECT_FALSE(b.colSurfaceMaps()->Exists("Top"));
    ASSERT_TRUE(b.colSurfaceMaps()->Exists("Bottom"));
    EXPECT_EQ(s.vsgPlacementOption().text(0, 1), "Bottom");
    // The stored map's placement and the hint that goes with it.
    EXPECT_EQ(s.vsgPlacementOption().text(3, 1), "Center of Grid");
    EXPECT_EQ(s.lblPlacementDesc.caption(), "Points will be placed on the center of the Grid.");
    EXPECT_EQ(column(s, 3), (std::vector<std::string>{"7", "8", "9"}));
    EXPECT_DOUBLE_EQ(b.colSurfaceMaps()->Item("Bottom")->colSurfaceMapPoints()->Item("7")->dblXLocation, 2500);
    EXPECT_GT(s.lngBottomMeshDataPos, 0);
    EXPECT_FALSE(s.blnRecreateMesh);
}

TEST_F(SurfaceMapStep, HandPlacedPointsMovesAndDeletes) {
    frmStepSelectSurfaceMapPoints& s = open("TOPS");
    s.vsgPlacementOption().setText(1, 1, "600");
    s.vsgPlacementOption().setText(3, 1, "Create Grid Only");
    ASSERT_TRUE(s.cmdCreateSurfaceMap.user().click());
    EXPECT_EQ(s.vsgPoints.rows(), 1);
    ASSERT_TRUE(s.cmdAddPnt.user().click());
    EXPECT_TRUE(s.gAdd);
    // The first hand-placed point is "02"; refusals add nothing.
    s.handleAddWindowSelection(300, 300, true);
    EXPECT_EQ(column(s, 3), (std::vector<std::string>{"02"}));
    EXPECT_EQ(column(s, 1), (std::vector<std::string>{"A1"}));
    world.ui().clearRecords();
    s.handleAddWindowSelection(-1, 300, true);
    s.handleAddWindowSelection(300, 2200, true);  // inside the 4-row grid, above the board
    EXPECT_EQ(boxes(), (std::vector<std::string>{"K7R Tracewise|You cannot place a map point outside of the grid.",
                                                 "K7R Tracewise|You cannot place a map point outside of the board extents"}));
    s.handleAddWindowSelection(900, 300, true);
    s.handleAddWindowSelection(950, 350, true);
    EXPECT_EQ(column(s, 3), (std::vector<std::string>{"02", "03", "04"}));
    // Move "02" within its own cell: the cell's row becomes "Empty" and is reused, so the name stays.
    s.cmdAddPnt.user().click();
    EXPECT_FALSE(s.gAdd);
    s.vsgPoints.setRowSelected(1, true);
    s.vsgPoints.selChange.raise();
    EXPECT_TRUE(s.cmdMovePnt.enabled());
    ASSERT_TRUE(s.cmdMovePnt.user().click());
    s.handleAddWindowSelection(400, 400, true);
    EXPECT_EQ(column(s, 3), (std::vector<std::string>{"02", "03", "04"}));
    EXPECT_DOUBLE_EQ(s.colTopSurfaceMapPoints->Item("02")->dblXLocation, 400);
    // Deleting both points of cell A2 leaves one "Empty" row for it.
    s.vsgPoints.setRowSelected(2, true);
    s.vsgPoints.setRowSelected(3, true);
    s.vsgPoints.selChange.raise();
    ASSERT_TRUE(s.cmdDeletePnt.user().click());
    EXPECT_EQ(column(s, 3), (std::vector<std::string>{"02", "03"}));
    EXPECT_EQ(column(s, 2), (std::vector<std::string>{"Laser", "Empty"}));
    // A new point in A2 takes the "Empty" row over.
    s.cmdAddPnt.user().click();
    s.handleAddWindowSelection(700, 200, true);
    EXPECT_EQ(column(s, 3), (std::vector<std::string>{"02", "03"}));
    EXPECT_EQ(column(s, 2), (std::vector<std::string>{"Laser", "Laser"}));
    s.handleAddWindowSelection(800, 200, true);
    EXPECT_EQ(column(s, 3), (std::vector<std::string>{"02", "03", "05"}));
    EXPECT_TRUE(s.cmdApply.enabled());
}

// Types a value into the options grid as a person does; true when the grid took it.
bool typeOption(frmStepSelectSurfaceMapPoints& s, int row, const std::string& text) {
    ui::Grid& g = s.vsgPlacementOption();
    g.user().click(row, 1);
    if (!g.editing()) g.user().click(row, 1);  // a list cell opens on a click in the current cell
    if (!g.editing()) return false;
    g.setEditText(text);
    if (g.finishEditing()) return g.text(row, 1) == text;
    g.cancelEditing();  // a refused edit stays open until the person leaves it
    return false;
}

TEST_F(SurfaceMapStep, OptionValidation) {
    struct Case {
        int units, decimals, row;
        std::string text;
        bool taken;
        std::vector<std::string> boxes;
    };
    const std::string title = "K7R Tracewise|";
    const Case cases[] = {
        {1, 3, 1, "500", true, {}},
        {1, 3, 1, "499.9", false, {title + "The lower limit is 500 Mils. Please enter a different Grid spacing."}},
        {1, 3, 1, "abc", false, {title + "Grid spacing must be numeric."}},
        {1, 3, 1, "600", true, {}},
        {1, 3, 1, "601", false, {title + "The upper limit is 600.000 Mils.  Please enter a different Grid spacing."}},
        {2, 3, 1, "12.7", true, {}},
        {2, 3, 1, "15.3", false,
         {title + "The upper limit is 15.240 Millimeter.  Please enter a different Grid spacing."}},
        {1, 3, 2, "1", true, {}},
        {1, 3, 2, "60", true, {}},
        {1, 3, 2, "0.5", false, {title + "The angle is out of the valid range.  Please enter an angle between 1 and 60 degrees."}},
        {1, 3, 2, "61", false, {title + "The angle is out of the valid range.  Please enter an angle between 1 and 60 degrees."}},
        {1, 0, 2, "15.5", false, {}},
    };
    for (const Case& c : cases) {
        world.project().intUnitsOfMeasurement = c.units;
        world.project().intDecimalPlaces = c.decimals;
        frmStepSelectSurfaceMapPoints& s = open("TOPS");
        world.ui().clearRecords();
        EXPECT_EQ(typeOption(s, c.row, c.text), c.taken) << c.text;
        if (c.text == "15.5") {
            EXPECT_EQ(boxes().size(), 1u);  // the decimal-places message
        } else {
            EXPECT_EQ(boxes(), c.boxes) << c.text;
        }
        s.cmdClose.user().click();
    }
    // A refused value goes back to the one the cell had, and leaving the cell keeps that.
    {
        world.project().intUnitsOfMeasurement = 1;
        frmStepSelectSurfaceMapPoints& s = open("TOPS");
        ui::Grid& g = s.vsgPlacementOption();
        for (int row : {1, 2}) {
            const std::string had = g.text(row, 1);
            ASSERT_FALSE(had.empty());
            g.user().click(row, 1);
            ASSERT_TRUE(g.editing());
            g.setEditText("abc");
            EXPECT_FALSE(g.finishEditing());
            EXPECT_EQ(g.editText(), had) << row;
            EXPECT_TRUE(g.finishEditing());
            EXPECT_EQ(g.text(row, 1), had) << row;
        }
        s.cmdClose.user().click();
    }
    // A board under 2000 mils leaves no valid spacing: both messages, the lower one first.
    world.project().intUnitsOfMeasurement = 1;
    world.project().intDecimalPlaces = 3;
    frmStepSelectSurfaceMapPoints& s = open("TOPS");
    s.dblXExtent = s.dblYExtent = 1600;
    world.ui().clearRecords();
    EXPECT_FALSE(typeOption(s, 1, "450"));
    EXPECT_EQ(boxes(), (std::vector<std::string>{title + "The lower limit is 500 Mils. Please enter a different Grid spacing.",
                                                 title + "The upper limit is 400.000 Mils.  Please enter a different Grid spacing."}));
    // One side only: the Board side cell takes no edit; Placement offers its list.
    EXPECT_FALSE(typeOption(s, 0, "Bottom"));
    EXPECT_TRUE(typeOption(s, 3, "Create Grid Only"));
    EXPECT_EQ(s.lblPlacementDesc.caption(), "Create grid without any points.");
}

// A pick from a cell's list commits it at once: the cell, the hint and the side follow it.
TEST_F(SurfaceMapStep, APickFromACellsListCommitsIt) {
    struct Case {
        int row;
        std::string pick, hint, side;
    };
    const Case cases[] = {
        {3, "Create Grid Only", "Create grid without any points.", "Top"},
        {3, "Center of Grid", "Points will be placed on the center of the Grid.", "Top"},
        {3, "Avoid Components", "Points will be placed to avoid components.", "Top"},
        {0, "Bottom", "Points will be placed to avoid components.", "Bottom"},
    };
    frmStepSelectSurfaceMapPoints& s = open("MIX");
    ui::Grid& g = s.vsgPlacementOption();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        // The first click makes the cell current, the second opens its list.
        g.user().click(c.row, 0);
        g.user().click(c.row, 1);
        if (!g.editing()) g.user().click(c.row, 1);
        ASSERT_TRUE(g.editing());
        int index = -1;
        for (int i = 0; i < g.comboCount(); ++i)
            if (g.comboItem(i) == c.pick) index = i;
        ASSERT_GE(index, 0);
        g.user().pick(index);
        EXPECT_FALSE(g.editing());
        EXPECT_EQ(g.text(c.row, 1), c.pick);
        EXPECT_EQ(s.lblPlacementDesc.caption(), c.hint);
        EXPECT_EQ(g.text(0, 1), c.side);
    }
}

TEST_F(SurfaceMapStep, SideSwitchShowsTheOtherSidesPoints) {
    frmStepSelectSurfaceMapPoints& s = open("MIX");
    s.vsgPlacementOption().setText(3, 1, "Center of Grid");
    ASSERT_TRUE(s.cmdCreateSurfaceMap.user().click());
    EXPECT_EQ(column(s, 3).front(), "01");
    ASSERT_TRUE(typeOption(s, 0, "Bottom"));
    EXPECT_EQ(s.vsgPoints.rows(), 1);
    EXPECT_FALSE(s.cmdAddPnt.enabled());
    ASSERT_TRUE(s.cmdCreateSurfaceMap.user().click());
    EXPECT_EQ(column(s, 3).front(), "1");
    ASSERT_TRUE(typeOption(s, 0, "Top"));
    EXPECT_EQ(column(s, 3).front(), "01");
    EXPECT_TRUE(s.cmdAddPnt.enabled());
    // Finish needs a mesh on both sides of a board used on both.
    ASSERT_TRUE(s.cmdApply.user().click());
    world.ui().clearRecords();
    s.finishStep();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].find("a bottom layer surface map to finish this process."), std::string::npos);
}

TEST_F(SurfaceMapStep, AvoidComponents) {
    frmStepSelectSurfaceMapPoints& s = open("MIX");
    s.vsgPlacementOption().setText(1, 1, "1000");
    ASSERT_EQ(s.vsgPlacementOption().text(3, 1), "Avoid Components");
    ASSERT_TRUE(s.cmdCreateSurfaceMap.user().click());
    std::vector<std::string> got;
    for (const auto& p : *s.colTopSurfaceMapPoints)
        got.push_back(p->strName + " " + p->strZone + " " + compat::generalNumberText(std::round(p->dblXLocation * 100) / 100) +
                      " " + compat::generalNumberText(std::round(p->dblYLocation * 100) / 100));
    // A1: the band's corner is refused (strict), the first ring point at 45 degrees is taken; B1: 25 mils inside
    // the first column's band at 0 degrees; B2: the free centre; B3: the centre lies in U1's box, the ring finds
    // the first point above it; the last column keeps 500 mils from the board's edge.
    ASSERT_EQ(got.size(), 12u);
    EXPECT_EQ(got[0], "01 A1 517.68 517.68");
    EXPECT_EQ(got[3], "04 A4 3482.32 517.68");
    EXPECT_EQ(got[4], "05 B1 525 1500");
    EXPECT_EQ(got[5], "06 B2 1500 1500");
    EXPECT_EQ(got[6], "07 B3 2500 1650");
    // The bottom side takes the mirrored R2 (at 3000, 2000) and leaves U1's place free.
    ASSERT_TRUE(typeOption(s, 0, "Bottom"));
    s.vsgPlacementOption().setText(1, 1, "1000");
    s.vsgPlacementOption().setText(3, 1, "Avoid Components");
    ASSERT_TRUE(s.cmdCreateSurfaceMap.user().click());
    ASSERT_EQ(s.colBottomSurfaceMapPoints->Count(), 12);
    EXPECT_DOUBLE_EQ(s.colBottomSurfaceMapPoints->Item("7")->dblXLocation, 2500);
    EXPECT_DOUBLE_EQ(s.colBottomSurfaceMapPoints->Item("7")->dblYLocation, 1500);
}

// The focus of Import keeps Add Points on, any control of the focus rule ends it; a move
// whose new symbol the viewer refuses to flag keeps the point where it was.
TEST_F(SurfaceMapStep, FocusRuleAndAMoveTheViewerRefuses) {
    frmStepSelectSurfaceMapPoints& s = open("TOPS");
    s.vsgPlacementOption().setText(1, 1, "600");
    s.vsgPlacementOption().setText(3, 1, "Center of Grid");
    ASSERT_TRUE(s.cmdCreateSurfaceMap.user().click());
    ASSERT_TRUE(s.cmdAddPnt.user().click());
    s.cmdImport.setFocus();
    EXPECT_TRUE(s.gAdd);
    s.vsgPoints.setFocus();
    EXPECT_FALSE(s.gAdd);
    EXPECT_EQ(s.cmdAddPnt.value(), 0);

    s.handleSelectedItem("", "01", false);
    ASSERT_TRUE(s.cmdMovePnt.user().click());
    const std::vector<int32_t> before = s.varTopPointDataPos;
    std::vector<int32_t> flaggedBefore;
    world.viewer().listEntitiesOfClassMask(world.boardGeometry("TOPS"), mdlMain::kSurfaceMapItemFlag, flaggedBefore);
    world.viewer().failMember(vxeditor::VxMember::SetEntityClassWord, -8);
    world.ui().clearRecords();
    s.handleAddWindowSelection(400, 400, true);
    world.viewer().clearFailures();
    EXPECT_EQ(boxes(), std::vector<std::string>{"K7R Tracewise|An error occurred while adding a point."});
    EXPECT_EQ(s.vsgPoints.rows(), 17);
    EXPECT_EQ(s.vsgPoints.text(1, 2), "Laser");
    EXPECT_DOUBLE_EQ(s.colTopSurfaceMapPoints->Item("01")->dblXLocation, 300);
    EXPECT_EQ(s.varTopPointDataPos, before);
    std::vector<int32_t> flaggedAfter;
    world.viewer().listEntitiesOfClassMask(world.boardGeometry("TOPS"), mdlMain::kSurfaceMapItemFlag, flaggedAfter);
    EXPECT_EQ(flaggedAfter, flaggedBefore);
    std::vector<int32_t> all;
    world.viewer().listEntities(world.boardGeometry("TOPS"), all);
    for (const int32_t pos : all) {
        int16_t kind = 0, cls = 0, layer = 0;
        world.viewer().getEntityHeader(world.boardGeometry("TOPS"), pos, kind, cls, layer);
        std::string name;
        world.viewer().getLayerName(layer, name);
        // No unflagged symbol is left on the point layer.
        if (name == "SurfaceMapPointTop") {
            EXPECT_NE(std::find(flaggedAfter.begin(), flaggedAfter.end(), pos), flaggedAfter.end()) << pos;
        }
    }
}

// Delete with rows selected out of order and an X-ray row among them: the question comes
// once (No changes nothing), then both Laser rows go although removing one moves the other.
TEST_F(SurfaceMapStep, DeleteRowsSelectedOutOfOrderAndTheXRayQuestion) {
    frmStepSelectSurfaceMapPoints& s = open("TOPS");
    s.vsgPlacementOption().setText(1, 1, "600");
    s.vsgPlacementOption().setText(3, 1, "Create Grid Only");
    ASSERT_TRUE(s.cmdCreateSurfaceMap.user().click());
    ASSERT_TRUE(s.cmdAddPnt.user().click());
    for (const auto& [x, y] : std::initializer_list<std::pair<double, double>>{
             {100, 100}, {200, 200}, {700, 100}, {800, 100}, {1300, 100}, {1400, 100}})
        ASSERT_TRUE(s.addPoint(x, y, true));
    s.cmdAddPnt.user().click();
    ASSERT_EQ(column(s, 3), (std::vector<std::string>{"02", "03", "04", "05", "06", "07"}));
    s.vsgPoints.setText(6, 2, "X-ray");
    s.colTopSurfaceMapPoints->Item("07")->strType = "X-ray";
    for (int r : {5, 2, 6}) s.vsgPoints.setRowSelected(r, true);
    s.vsgPoints.selChange.raise();
    ASSERT_TRUE(s.cmdDeletePnt.enabled());
    for (const ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Yes}) {
        world.ui().clearRecords();
        world.ui().answerMessage(answer);
        ASSERT_TRUE(s.cmdDeletePnt.user().click());
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0], "K7R Tracewise|X-Ray points will not be deleted.\r\n\r\nDo you wish to continue anyway?");
        if (answer == ui::MsgResult::No) { EXPECT_EQ(column(s, 3).size(), 6u); }
    }
    EXPECT_EQ(column(s, 3), (std::vector<std::string>{"02", "04", "05", "07"}));
    EXPECT_EQ(column(s, 2), (std::vector<std::string>{"Laser", "Laser", "Laser", "X-ray"}));
    EXPECT_FALSE(s.colTopSurfaceMapPoints->Exists("03"));
    EXPECT_FALSE(s.colTopSurfaceMapPoints->Exists("06"));
    EXPECT_EQ(s.varTopPointDataPos.at(2), 0);
    EXPECT_EQ(s.varTopPointDataPos.at(5), 0);
    EXPECT_GT(s.varTopPointDataPos.at(3), 0);
}

TEST_F(SurfaceMapStep, DeleteSelectsTheCurrentRowAgain) {
    frmStepSelectSurfaceMapPoints& s = open("TOPS");
    s.vsgPlacementOption().setText(1, 1, "600");
    s.vsgPlacementOption().setText(3, 1, "Center of Grid");
    ASSERT_TRUE(s.cmdCreateSurfaceMap.user().click());
    std::vector<int> laser;
    for (int r = 1; r < s.vsgPoints.rows(); ++r)
        if (s.vsgPoints.text(r, 2) == "Laser") laser.push_back(r);
    ASSERT_GE(laser.size(), 3u);
    // the current row left out of the selection
    s.vsgPoints.setRowCol(laser[0], 1);
    s.vsgPoints.setRowSelected(laser[0], false);
    for (int r : {laser[1], laser[2]}) s.vsgPoints.setRowSelected(r, true);
    s.vsgPoints.selChange.raise();
    ASSERT_TRUE(s.cmdDeletePnt.user().click());
    EXPECT_EQ(s.vsgPoints.text(laser[1], 2), "Empty");
    EXPECT_EQ(s.vsgPoints.selectedRows(), (std::vector<int>{laser[0]}));
    // its point shown as the current one: it can be deleted or moved
    EXPECT_TRUE(s.cmdDeletePnt.enabled());
    EXPECT_TRUE(s.cmdMovePnt.enabled());
}

TEST_F(SurfaceMapStep, ResettingTheDrawingShowsTheProgramsOwnEntitiesAgain) {
    frmStepSelectSurfaceMapPoints& s = open("TOPS");
    vxeditor::VxControl& vx = world.viewer();
    const int16_t g = world.boardGeometry("TOPS");
    vxeditor::VxControl::IntList all;
    ASSERT_EQ(vx.listEntities(g, all), 0);
    ASSERT_GE(all.size(), 2u);
    const int32_t own = all[0], other = all[1];
    ASSERT_EQ(vx.setEntityClassWord(g, own, mdlCADViewer::kClassOwnDrawing), 0);
    for (int32_t e : {own, other}) vx.setEntityShown(g, e, false);
    s.ocxResetGraphicDisplay();
    EXPECT_TRUE(vx.document().entity(own)->shown);
    EXPECT_FALSE(vx.document().entity(other)->shown);
}

// Selection by a pick, Ctrl, a window and the arrow keys: selected points are drawn white and
// set the buttons; the arrows move the current point.
TEST_F(SurfaceMapStep, SelectionByPickCtrlWindowAndArrows) {
    frmStepSelectSurfaceMapPoints& s = open("TOPS");
    s.vsgPlacementOption().setText(1, 1, "600");
    s.vsgPlacementOption().setText(3, 1, "Center of Grid");
    ASSERT_TRUE(s.cmdCreateSurfaceMap.user().click());  // 4 x 4 points, 01 at 300, 300
    vxeditor::VxControl& vx = world.viewer();
    const auto state = [&] {
        std::string out;
        for (int r : s.vsgPoints.selectedRows()) out += s.vsgPoints.text(r, 3) + " ";
        for (int r = 1; r < s.vsgPoints.rows(); ++r)
            if (s.vsgPoints.text(r, 6) == "TRUE") out += "w" + s.vsgPoints.text(r, 3) + " ";
        return out + (s.cmdDeletePnt.enabled() ? "D" : "-") + (s.cmdMovePnt.enabled() ? "M" : "-");
    };
    s.handleSelectedItem("", "01", false);
    EXPECT_EQ(state(), "01 w01 DM");
    s.handleSelectedItem("", "02", true);
    EXPECT_EQ(state(), "01 02 w01 w02 D-");
    s.handleSelectedItem("", " ", true);  // Ctrl in empty space: nothing changes
    EXPECT_EQ(state(), "01 02 w01 w02 D-");
    s.handleSelectedItem("", "02", true);  // Ctrl on a selected point takes it out
    EXPECT_EQ(state(), "01 w01 DM");
    s.handleSelectedItem("", "", false);
    EXPECT_EQ(state(), "--");
    // A window drawn from right to left around the first two points of rows A and B.
    s.handleWindowSelection(1000, 1000, 200, 200, 1, 0, 0, 0, false);
    EXPECT_EQ(state(), "01 02 05 06 w01 w02 w05 w06 D-");
    // A selected empty cell whose row is still marked drawn white loses the mark.
    s.vsgPoints.setText(1, 2, "Empty");
    s.handleSelectedItem("", "02", true);
    EXPECT_EQ(state(), "01 05 06 w05 w06 D-");
    s.vsgPoints.setText(1, 2, "Laser");
    // The arrows move the current row; with nothing selected the point moved to is selected.
    s.handleSelectedItem("", "", false);
    s.vsgPoints.setRowCol(1, 0);
    vx.viewKeyDown(38);  // up on row 1: nothing
    EXPECT_EQ(s.vsgPoints.row(), 1);
    s.handleSelectedItem("", "", false);
    vx.viewKeyDown(40);
    EXPECT_EQ(s.vsgPoints.row(), 2);
    EXPECT_EQ(state(), "02 w02 DM");
    vx.viewKeyDown(40);
    EXPECT_EQ(s.vsgPoints.row(), 3);
    EXPECT_EQ(s.vsgPoints.selectedRows(), std::vector<int>{2});
    s.vsgPoints.setRow(16);
    vx.viewKeyDown(40);
    EXPECT_EQ(s.vsgPoints.row(), 16);
}

// Zoom To Cell zooms to the selected point's cell with 200 mils around it, in drawing
// coordinates on both sides; the right click offers the popup that fits the selection.
TEST_F(SurfaceMapStep, ZoomToCellAndTheRightClickPopups) {
    frmStepSelectSurfaceMapPoints& s = open("MIX");
    vxeditor::VxControl& vx = world.viewer();
    const auto zooms = [&] {
        std::vector<std::string> out;
        for (const auto& call : vx.callLog())
            if (call.member == vxeditor::VxMember::ZoomToWindow) out.push_back(call.arguments);
        vx.clearCallLog();
        return out;
    };
    const auto popups = [&] {
        std::vector<std::string> out;
        for (const auto& call : world.ui().calls("popup")) out.push_back(call.args.at(0));
        world.ui().clearRecords();
        return out;
    };
    const auto rightClick = [&] {
        vx.viewMouseDown(2, 0, 400, 300);
        vx.viewMouseUp(2, 0, 400, 300);
    };
    vx.viewResized(800, 600);
    vx.setLogging(true);
    for (const char* side : {"Top", "Bottom"}) {
        SCOPED_TRACE(side);
        if (std::string(side) == "Bottom") { ASSERT_TRUE(typeOption(s, 0, "Bottom")); }
        s.vsgPlacementOption().setText(1, 1, "500");
        s.vsgPlacementOption().setText(3, 1, "Center of Grid");
        ASSERT_TRUE(s.cmdCreateSurfaceMap.user().click());
        ASSERT_EQ(s.vsgPoints.rows(), 49);  // 8 x 6 cells
        if (s.chkZoomToCell.value() == 0) {
            zooms();
            ASSERT_TRUE(s.chkZoomToCell.user().click());  // nothing selected: no zoom
            EXPECT_TRUE(zooms().empty());
        }
        // Point 21 is cell C5: X from 4 x 500 - 200 to 5 x 500 + 200, Y from 2 x 500 - 200 to 3 x 500 + 200.
        const std::string name = std::string(side) == "Top" ? "021" : "21";
        s.handleSelectedItem("", name, false);
        ASSERT_EQ(s.vsgPoints.selectedRows(), std::vector<int>{21});
        EXPECT_EQ(s.vsgPoints.text(21, 1), "C5");
        const std::vector<std::string> z = zooms();
        ASSERT_FALSE(z.empty());
        for (const std::string& zoom : z) EXPECT_EQ(zoom, z[0]);
        for (const char* v : {"1800", "2700", "800", "1700"}) EXPECT_NE(z[0].find(v), std::string::npos) << z[0];
        EXPECT_EQ(z[0].find('-'), std::string::npos) << z[0];
    }
    ASSERT_TRUE(s.chkZoomToCell.user().click());  // cleared: no more zooming
    s.handleSelectedItem("", "22", false);
    EXPECT_TRUE(zooms().empty());

    // One Laser point: Move and Delete; Delete chosen from the popup deletes it.
    popups();
    world.ui().answerPopup("mnuDelete");
    rightClick();
    EXPECT_EQ(popups(), std::vector<std::string>{"mnuPopUpMenu"});
    EXPECT_EQ(s.vsgPoints.text(22, 2), "Empty");
    // One "Empty" row: nothing; nothing selected: the Add Points popup, ticked as the button.
    s.vsgPoints.setRowSelected(22, true);
    rightClick();
    EXPECT_TRUE(popups().empty());
    s.vsgPoints.clearSelection();
    ASSERT_TRUE(s.cmdAddPnt.enabled());
    world.ui().answerPopup("");
    rightClick();
    EXPECT_EQ(popups(), std::vector<std::string>{"mnuPopUpAdd"});
    EXPECT_FALSE(s.mnuPopUpAdd.item("mnuAddPoints").checked());
    // An X-ray row alone, or with other points that are no Laser points: the refusal and no popup.
    s.vsgPoints.setText(3, 2, "X-ray");
    s.vsgPoints.setText(4, 2, "Top Side Reference");
    for (const std::vector<int>& rows : {std::vector<int>{3}, std::vector<int>{3, 4}}) {
        s.vsgPoints.clearSelection();
        for (int r : rows) s.vsgPoints.setRowSelected(r, true);
        rightClick();
        EXPECT_EQ(boxes(), std::vector<std::string>{"K7R Tracewise|Top Side Reference and X-ray points are not editable"});
        EXPECT_TRUE(popups().empty());
    }
    // With a Laser point among three, the items follow the buttons: Delete only.
    s.vsgPoints.setRowSelected(5, true);
    s.vsgPoints.selChange.raise();
    world.ui().answerPopup("");
    rightClick();
    EXPECT_EQ(popups(), std::vector<std::string>{"mnuPopUpMenu"});
    EXPECT_TRUE(s.mnuPopUpMenu.item("mnuDelete").enabled());
    EXPECT_FALSE(s.mnuPopUpMenu.item("mnuMove").enabled());
}

TEST_F(SurfaceMapStep, EntryMeshesStoredPointsAndCancelRedrawsTheStoredMap) {
    clsBoard& b = world.board("TOPS");
    auto map = b.colSurfaceMaps()->Add("Top", 1000, 20, "Center of Grid", "Top");
    for (const auto& [name, x, y] : std::initializer_list<std::tuple<const char*, double, double>>{
             {"01", 500, 500}, {"02", 1500, 500}, {"03", 1500, 1500}})
        map->colSurfaceMapPoints()->Add(name, b.intGeometrynumber, x, y, "A1", "Laser", 0, 0, name);
    world.addPackages();  // packages shared by MIX and TOPS
    world.useBoard("TOPS");
    const steps_test::WholeProjectFile saved;
    frmStepSelectSurfaceMapPoints& s = open("TOPS");
    // Points without a mesh are meshed at entry.
    EXPECT_GT(s.lngTopMeshDataPos, 0);
    EXPECT_TRUE(s.cmdFinish.enabled());
    s.vsgPlacementOption().setText(1, 1, "600");
    s.vsgPlacementOption().setText(3, 1, "Center of Grid");
    ASSERT_TRUE(s.cmdCreateSurfaceMap.user().click());  // no grid of the side is drawn yet: no question
    EXPECT_EQ(s.vsgPoints.rows(), 17);
    world.ui().answerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(s.cmdCancel.user().click());
    EXPECT_TRUE(saved.unchanged({steps_test::shownFormAllowance()}));
    EXPECT_EQ(frmStepSelectSurfaceMapPoints::loadedStep(), nullptr);
    EXPECT_EQ(b.colSurfaceMaps()->Item("Top")->colSurfaceMapPoints()->Count(), 3);
    EXPECT_EQ(b.intStateSelectSurfaceMapPoints, 1);
    // The stored map is drawn again with its mesh: grid, 3 symbols and the mesh carry the flag.
    std::vector<int32_t> flagged;
    world.viewer().listEntitiesOfClassMask(world.boardGeometry("TOPS"), mdlMain::kSurfaceMapItemFlag, flagged);
    int symbols = 0, graphics = 0;
    for (const int32_t pos : flagged) {
        int16_t kind = 0, cls = 0, layer = 0;
        world.viewer().getEntityHeader(world.boardGeometry("TOPS"), pos, kind, cls, layer);
        if (kind == 1) ++symbols;
        if (kind == 2) ++graphics;
    }
    EXPECT_EQ(symbols, 3);
    EXPECT_EQ(graphics, 2);
    const std::vector<std::string> log = steps_test::StepsWorld::logTexts(frmStepSelectSurfaceMapPoints::kLogName);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "End Surface Map Cancel");
}

// Two maps with points (and one without) saved in the project's own folder, which the import reads.
class SurfaceMapImport : public SurfaceMapStep {
protected:
    void SetUp() override {
        SurfaceMapStep::SetUp();
        clsBoard& mix = world.board("MIX");
        auto a = mix.colSurfaceMaps()->Add("Top", 1000, 25, "Center of Grid", "Top");
        a->colSurfaceMapPoints()->Add("01", mix.intGeometrynumber, 500, 500, "A1", "Laser", 0, 1, "01");
        a->colSurfaceMapPoints()->Add("02", mix.intGeometrynumber, 1500, 500, "A2", "Laser", 0, 2, "02");
        a->colSurfaceMapPoints()->Add("03", mix.intGeometrynumber, 1500, 1500, "B2", "Laser", 0, 3, "03");
        // Three of its points lie beyond the 2400 x 2000 board TOPS.
        for (const auto& [name, x, y] : std::initializer_list<std::tuple<const char*, double, double>>{
                 {"04", 3500, 500}, {"05", 500, 2500}, {"06", 3900, 2900}})
            a->colSurfaceMapPoints()->Add(name, mix.intGeometrynumber, x, y, "", "Laser", 0, 0, name);
        world.board("BOTS").colSurfaceMaps()->Add("Bottom", 750, 30, "Center of Grid", "Bottom");
        world.board("BOTS").colSurfaceMaps()->Item("Bottom")->colSurfaceMapPoints()->Add("1", 0, 100, 100, "A1",
                                                                                            "Laser", 0, 1, "1");
        world.board("TOPS").colSurfaceMaps()->Add("Top", 600, 20, "Center of Grid", "Top");
        ASSERT_TRUE(world.box.save());
        folder = world.box.projectFolder("CADPROJ").string();
        world.board("TOPS").colSurfaceMaps()->Remove("Top");
    }
    std::string folder;
};

TEST_F(SurfaceMapImport, TwoMapsShowTheSelectorWithTheFirstPreselected) {
    frmStepSelectSurfaceMapPoints& s = open("TOPS");
    std::vector<std::string> listed;
    world.ui().onModal(frmDialogImportSurfMapSelection::kName, [&](ui::Form& f) {
        auto& d = static_cast<frmDialogImportSurfMapSelection&>(f);
        for (int r = 1; r < d.fgMapSelection.rows(); ++r)
            listed.push_back(d.fgMapSelection.text(r, 0) + " " + d.fgMapSelection.text(r, 1) + " " +
                             d.fgMapSelection.text(r, 2));
        EXPECT_TRUE(d.fgMapSelection.isRowSelected(1));
        d.cmdSelect.user().click();
    });
    world.ui().clearRecords();
    ASSERT_TRUE(s.importMapFromOtherProject(folder));
    EXPECT_EQ(listed, (std::vector<std::string>{"MIX Top 6", "BOTS Bottom 1"}));
    EXPECT_EQ(column(s, 1), (std::vector<std::string>{"A1", "A2", "B2"}));
    EXPECT_EQ(s.vsgPlacementOption().text(1, 1), "1000.000");
    EXPECT_EQ(s.vsgPlacementOption().text(2, 1), "25");
    EXPECT_EQ(s.vsgPlacementOption().text(3, 1), "Center of Grid");
    EXPECT_GT(s.lngTopMeshDataPos, 0);
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "Illegal Points Ignored|The imported surface map contained 3 points\r\nthat were outside of "
                           "the board region. \r\nThese points were not imported. "}));
    // Cancel in the selector imports nothing.
    world.ui().onModal(frmDialogImportSurfMapSelection::kName,
                       [](ui::Form& f) { static_cast<frmDialogImportSurfMapSelection&>(f).cmdCancel.user().click(); });
    EXPECT_FALSE(s.importMapFromOtherProject(folder));
    EXPECT_EQ(column(s, 1).size(), 3u);
}

// A spacing shown rounded and left alone keeps the stored value in the mesh and
// the map: that of an imported map, then that of a map meshed again.
TEST_F(SurfaceMapImport, AGridSpacingShownRoundedAndLeftAloneKeepsItsValue) {
    world.board("MIX").colSurfaceMaps()->Item("Top")->dblGridSpacing = 1001;
    world.board("BOTS").colSurfaceMaps()->Remove("Bottom");
    ASSERT_TRUE(world.box.save());
    world.project().intUnitsOfMeasurement = 2;
    world.project().intDecimalPlaces = 2;
    frmStepSelectSurfaceMapPoints& s = open("TOPS");
    world.ui().answerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(s.importMapFromOtherProject(folder));
    EXPECT_EQ(s.vsgPlacementOption().text(1, 1), "25.43");
    EXPECT_DOUBLE_EQ(s.dblGridSpacing, 1001);
    EXPECT_DOUBLE_EQ(s.udtSideOptions[0].dblGridSpacing, 1001);
    // A new mesh of the spacing shown, then of one typed.
    world.ui().answerMessage(ui::MsgResult::Yes);
    ASSERT_TRUE(s.cmdCreateSurfaceMap.user().click());
    EXPECT_DOUBLE_EQ(s.udtSideOptions[0].dblGridSpacing, 1001);
    s.vsgPlacementOption().setText(1, 1, "25.40");
    world.ui().answerMessage(ui::MsgResult::Yes);
    ASSERT_TRUE(s.cmdCreateSurfaceMap.user().click());
    EXPECT_NEAR(s.udtSideOptions[0].dblGridSpacing, 1000, 1e-9);
}

TEST_F(SurfaceMapImport, OneMapImportsWithoutTheSelector) {
    world.board("BOTS").colSurfaceMaps()->Remove("Bottom");
    ASSERT_TRUE(world.box.save());
    frmStepSelectSurfaceMapPoints& s = open("BOTS");
    world.ui().clearRecords();
    ASSERT_TRUE(s.importMapFromOtherProject(folder));
    EXPECT_EQ(column(s, 3), (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_GT(s.lngBottomMeshDataPos, 0);
}

}  // namespace
