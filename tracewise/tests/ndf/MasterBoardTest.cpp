/*
 * Composes one master board out of the instances on a panel and checks both the composed model and
 * the files exported from it. The composition adds its board and panel to the project itself, and
 * a MasterBoardGuard takes them out again when its scope ends, so what is composed has to be
 * examined while the guard lives. Several tests therefore dump the panels and boards beforehand
 * and compare the text afterwards. Copies are told apart by the suffix _BD and the instance's
 * number, as in U1_BD2 for part U1 on the second instance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "NdfFixture.h"
#include "TestSupport.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainHashName.h"
#include "fixtures/ModelDump.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/clsXRayPoint.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colAttributes.h"
#include "model/colBoardInstances.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colFiducials.h"
#include "model/colLandPatterns.h"
#include "model/colPanels.h"
#include "model/colSubtypePins.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "model/colXRayPoints.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "ndf/mdlNDFWriteMaster.h"

namespace fs = std::filesystem;
using mdlNDFWrite::MasterBoardGuard;
using mdlNDFWrite::composeMasterBoard;

namespace {

const fs::path kGolden = "tracewise/tests/ndf/golden/master";

// Covers the panels and boards only. A change elsewhere in the project, such as
// strLastPanelExport, does not make two dumps differ.
std::string dump(const clsProject& p) {
    ModelDump d;
    d.panels(*p.colPanels());
    d.boards(*p.colBoards());
    return d.text;
}

clsPanel& currentPanel(NdfFixture& fx) {
    return *fx.project().colPanels()->Item(std::to_string(fx.project().intCurrentPanelGeometryNumber));
}
// Looks in gProject, so it is of use only after composeMasterBoard and before the guard's scope
// ends.
clsBoard& master() { return *gProject->colBoards()->Item(mdlNDFWrite::kMasterBoardKey); }

// Three groups of a board at the points given (board coordinates), one point each.
void addGroups(clsBoard& board, const std::vector<std::pair<double, double>>& at) {
    int n = 0;
    for (const auto& [x, y] : at) {
        auto points = std::make_shared<colAlignmentPoints>();
        // The point takes y before x, whereas the group below takes x before y. A swap would go
        // unnoticed at places with equal coordinates, such as (0, 0).
        points->Add("", board.intGeometrynumber, 0, y, x, "1", "R" + std::to_string(++n), 0.05, x, x, y, y, 0, false,
                    1, "", 0, "");
        board.colAlignmentGroups()->Add(points, x, y, 200, 0, board.intGeometrynumber, "Group" + std::to_string(n));
    }
}

// A panel alignment group, so that the boards need none.
void withPanelGroup(clsPanel& panel) {
    panel.colAlignmentGroups()->Add(std::make_shared<colAlignmentPoints>(), 0, 0, 200, 0, panel.intGeometrynumber, "");
}

// The master board's groups in enumeration order: key and place.
std::vector<std::string> masterGroups() {
    // Order matters here: a group that is replaced moves to the end, and the expected lists rely
    // on that. Positions count from 1, and places are rounded to whole numbers.
    std::vector<std::string> out;
    const colAlignmentGroups& g = *master().colAlignmentGroups();
    for (int32_t i = 1; i <= g.Count(); ++i)
        out.push_back(g.KeyAt(i) + " " + std::to_string(std::lround(g.Item(i)->dblXLoc)) + "," +
                      std::to_string(std::lround(g.Item(i)->dblYLoc)));
    return out;
}

}  // namespace

TEST(NdfMasterBoard, TestAsSingleBoardWritesTheMasterAndLeavesTheProjectAsItWas) {
    NdfFixture fx;
    fx.buildExportDemo();
    const std::string before = dump(fx.project());
    // The export takes the folder by reference and may change it, so it is set to the NDF root
    // again before the second export.
    std::string folder = mdlMain::g_strNdfRoot;
    ASSERT_TRUE(mdlNDFWrite::exportNdfs(folder, true)) << fx.feedback.boxes.front().text;
    EXPECT_TRUE(twtest::matchesGolden(twtest::sourceDir() / kGolden / "panel.ndf",
                                      twtest::readFileBytes(fx.panelFolder() / "panel.ndf")));
    for (const char* side : {"brdMaster_A1", "brdMaster_B1"})
        EXPECT_TRUE(twtest::matchesGolden(twtest::sourceDir() / kGolden / side / "board.ndf",
                                          twtest::readFileBytes(fx.sideFolder(side) / "board.ndf")))
            << side;
    EXPECT_EQ(fx.project().strLastPanelExport, "brdMaster");
    EXPECT_EQ(dump(fx.project()), before);

    // An export that fails after the composition leaves the project as well.
    fx.project().colBoards()->Item("2")->colComponents()->Item("U5")->colAttributes()->Remove("k7r_test_status");
    // Removing the attribute changes the dump by itself, so the state to compare with is taken
    // anew after the removal.
    const std::string spoiled = dump(fx.project());
    EXPECT_FALSE(mdlNDFWrite::exportNdfs(folder = mdlMain::g_strNdfRoot, true));
    EXPECT_EQ(dump(fx.project()), spoiled);
}

TEST(NdfMasterBoard, ReservedKeysHeldByTheProjectRefuseTheExport) {
    // Each pass builds a fresh project and occupies one of the two keys: the panel key brdMaster,
    // or the board number -111.
    for (const bool panelKey : {true, false}) {
        NdfFixture fx;
        fx.buildExportDemo();
        if (panelKey)
            fx.project().colPanels()->Add(5, 0, "Spare", 1, 8, 1, 1, "brdMaster");
        else
            fx.addBoard(-111, "Spare", 1, 1);
        const std::string before = dump(fx.project());
        std::string folder = mdlMain::g_strNdfRoot;
        EXPECT_FALSE(mdlNDFWrite::exportNdfs(folder, true));
        const auto& boxes = fx.feedback.boxes;
        // The box naming the key is the last but one, as another box follows it; hence at least
        // two are needed before indexing.
        ASSERT_GE(boxes.size(), 2u);
        EXPECT_NE(boxes[boxes.size() - 2].text.find(panelKey ? "\"brdMaster\"" : "-111"), std::string::npos);
        EXPECT_EQ(dump(fx.project()), before);
        // The refusal comes before anything is written to the panel folder.
        EXPECT_TRUE(fs::is_empty(fx.panelFolder()));
    }
}

TEST(NdfMasterBoard, PanelGroupsGoToTheMasterPanelAndTheGuardRemovesWhatWasAdded) {
    NdfFixture fx;
    fx.buildExportDemo();
    const std::string before = dump(fx.project());
    {
        // The inner block ends the guard's life, so that the dump after it sees the project with
        // the additions removed.
        MasterBoardGuard guard;
        const auto panel = composeMasterBoard(currentPanel(fx), guard);
        const colAlignmentGroups& groups = *panel->colAlignmentGroups();
        // The panel has alignment groups of its own, so these go to the returned panel with keys
        // and order kept, and the master board gets none.
        ASSERT_EQ(groups.Count(), 4);
        for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(groups.KeyAt(i), "Group" + std::to_string(i));
        const auto point = [&](int32_t g) { return groups.Item(g)->colAlignmentPoints()->Item(1); };
        EXPECT_EQ(point(1)->strComponent, "U1_BD1");
        EXPECT_EQ(point(1)->strBoardName, "brdMaster");
        EXPECT_EQ(point(3)->strComponent, "FID1_BD2");  // on the second instance's fiducial
        EXPECT_EQ(point(4)->strComponent, "PFID2");     // a panel fiducial keeps naming no instance
        EXPECT_EQ(point(4)->strBoardName, "");
        EXPECT_EQ(master().colAlignmentGroups()->Count(), 0);
        // Fiducials of every instance, placed by it.
        const colFiducials& fids = *master().colFiducials();
        // One board fiducial on two instances makes two on the master, each at its own instance's
        // place.
        ASSERT_EQ(fids.Count(), 2);
        EXPECT_FLOAT_EQ(fids.Item("FID1_BD1")->sglX, 0.7f);
        EXPECT_FLOAT_EQ(fids.Item("FID1_BD2")->sglX, 5.3f);
        EXPECT_FLOAT_EQ(fids.Item("FID1_BD2")->sglY, 0.7f);
        EXPECT_EQ(master().colComponents()->Count(), 7 * 2 + 2);
        EXPECT_EQ(panel->dblYSplit, -1);
    }
    EXPECT_EQ(dump(fx.project()), before);
}

TEST(NdfMasterBoard, BoardGroupsSpreadGreedilyOverTheInstances) {
    NdfFixture fx;
    clsPanel& panel = fx.addPanel(100, "P", 100, 100);
    // A group's worth is the sum of its distances to the other two. Here Group1 has 10 + 10 = 20,
    // while Group2 and Group3 have 10 + 14.142 = 24.142 each.
    addGroups(fx.addBoard(1, "A", 30, 30), {{0, 0}, {10, 0}, {0, 10}});
    const std::vector<std::pair<double, double>> candidates = {{0, 0}, {0, 5}, {-5, 5}};
    // Boards 2 to 4 carry one group each, at the candidate's place, and are offered in the order
    // of their instances.
    for (size_t i = 0; i < candidates.size(); ++i) {
        clsBoard& b = fx.addBoard(static_cast<int32_t>(2 + i), "C" + std::to_string(i), 5, 5);
        addGroups(b, {candidates[i]});
    }
    fx.addInstance(panel, "I1", 1, 0, 0);
    fx.addInstance(panel, "I2", 2, 20, 20);  // its group at (20, 20)
    fx.addInstance(panel, "I3", 3, 0, 0);    // (0, 5): best sum 30 > 20, but not above the new weakest 32.361
    fx.addInstance(panel, "I4", 4, 0, 0);    // (-5, 5): 36.2 on Group1 and Group3; the first wins
    MasterBoardGuard guard;
    composeMasterBoard(panel, guard);
    // I2 replaces Group2 and I3 changes nothing. For I4 the distances from (-5, 5) are 7.071 to
    // Group1, 7.071 to Group3 and 29.155 to Group2, so taking the place of Group1 gives 36.226,
    // above the weakest 32.361. Group1 is replaced and moves behind Group2.
    EXPECT_EQ(masterGroups(), (std::vector<std::string>{"Group3 0,10", "Group2 20,20", "Group1 -5,5"}));
    // The group keeps the key of the one it replaced, but its point names the part of the instance
    // it came from.
    EXPECT_EQ(master().colAlignmentGroups()->Item("Group2")->colAlignmentPoints()->Item(1)->strComponent, "R1_BD2");

    // Only the worked example's first step: Group2 replaced and moved last.
    NdfFixture fx2;
    clsPanel& p2 = fx2.addPanel(100, "P", 100, 100);
    addGroups(fx2.addBoard(1, "A", 30, 30), {{0, 0}, {10, 0}, {0, 10}});
    addGroups(fx2.addBoard(2, "B", 5, 5), {{0, 0}});
    fx2.addInstance(p2, "I1", 1, 0, 0);
    fx2.addInstance(p2, "I2", 2, 20, 20);
    // Declared after fx2 and so destroyed before it, while the project it has to tidy still
    // exists.
    MasterBoardGuard guard2;
    composeMasterBoard(p2, guard2);
    // From (20, 20) it is 28.284 to Group1 and 22.361 to each of the others. Replacing Group1
    // gives 44.721, replacing Group2 or Group3 gives 50.645, and the first of the equal two is
    // taken.
    EXPECT_EQ(masterGroups(), (std::vector<std::string>{"Group1 0,0", "Group3 0,10", "Group2 20,20"}));
}

TEST(NdfMasterBoard, AFirstBoardWithFewerThanThreeGroupsIsNamed) {
    NdfFixture fx;
    clsPanel& panel = fx.addPanel(100, "P", 100, 100);
    // Two groups on the first board and none on the panel: the composition cannot start and
    // throws, naming the board and its count.
    addGroups(fx.addBoard(1, "Lonely", 30, 30), {{0, 0}, {10, 0}});
    fx.addInstance(panel, "I1", 1, 0, 0);
    const std::string before = dump(fx.project());
    {
        MasterBoardGuard guard;
        const compat::Error e = twtest::catchError([&] { composeMasterBoard(panel, guard); });
        EXPECT_NE(e.description.find("The board Lonely has 2 alignment groups"), std::string::npos) << e.description;
    }
    // A composition that threw halfway is undone by the guard just as a finished one is.
    EXPECT_EQ(dump(fx.project()), before);
}

TEST(NdfMasterBoard, PlacementMirrorsPinsAndSurfacesAsTheInstanceLies) {
    NdfFixture fx;
    clsPanel& panel = fx.addPanel(100, "P", 1000, 1000);
    withPanelGroup(panel);
    clsBoard& board = fx.addBoard(1, "A", 50, 50);
    clsComponent& top = fx.addPart(board, "U1", 11, "L", "P", "T", {{"1", 1, "F", "S", 'T'}, {"2", 2, "F", "S", 'T'}});
    // Off both axes and turned by 30, so that a wrong mirror axis, order or sign changes the
    // result.
    top.sglX = 10, top.sglY = 5, top.sglRotation = 30;
    fx.addPart(board, "U2", 11, "L", "P", "T",
               {{"1", 1, "F", "S", 'T'}, {"2", 2, "F", "S", '2'}, {"3", 3, "F", "S", 'B'}, {"4", 4, "F", "S", '0'}});
    // The last two arguments are the instance's rotation and how it lies: 0 as drawn, 2 mirrored
    // in place only, 3 turned over with the sides exchanged.
    fx.addInstance(panel, "I1", 1, 100, 200, 90, 0);
    fx.addInstance(panel, "I2", 1, 100, 200, 90, 3);
    fx.addInstance(panel, "I3", 1, 100, 200, 0, 3);
    fx.addInstance(panel, "I4", 1, 100, 200, 0, 2);
    // Same place as drawn, but not tested; only its pins' family and subtype are looked at below.
    fx.addInstance(panel, "I5", 1, 100, 200, 0, 0).blnTested = false;
    MasterBoardGuard guard;
    composeMasterBoard(panel, guard);
    const colComponents& c = *master().colComponents();
    const auto at = [&](const char* name) {
        const auto comp = c.Item(name);
        return std::to_string(std::lround(comp->sglX)) + "," + std::to_string(std::lround(comp->sglY)) + " r" +
               std::to_string(std::lround(comp->sglRotation));
    };
    // (10, 5) turned by 90 is (-5, 10), and the instance's (100, 200) makes it (95, 210). The
    // rotations add up to 120.
    EXPECT_EQ(at("U1_BD1"), "95,210 r120");
    // x is mirrored before the turn: (-10, 5) turned by 90 is (-5, -10), which gives (95, 190).
    // The part's rotation is subtracted, 90 - 30 = 60.
    EXPECT_EQ(at("U1_BD2"), "95,190 r60");
    // Without a turn only the mirror is left: 100 - 10 = 90 and 200 + 5 = 205, with rotation 0 -
    // 30.
    EXPECT_EQ(at("U1_BD3"), "90,205 r-30");
    EXPECT_EQ(at("U1_BD4"), "90,205 r30");  // mirrored place, rotation added, pins as they were
    const auto sides = [&](const char* name) {
        std::string s = c.Item(name)->strSurface + ":";
        // Writes one letter per pin from its two flags: 2 for both, T or B for one, 0 for neither.
        for (const auto& p : *c.Item(name)->colSubtypePins()) s += p->blnTop ? (p->blnBottom ? "2" : "T") : (p->blnBottom ? "B" : "0");
        return s;
    };
    EXPECT_EQ(sides("U1_BD1"), "T:TT");
    EXPECT_EQ(sides("U1_BD2"), "B:BB");    // upside down: the part and its pins on the other side
    EXPECT_EQ(sides("U2_BD2"), "B:B2T0");  // one-sided pins inverted, the surface switched once
    EXPECT_EQ(sides("U2_BD4"), "T:T2B0");
    // The copies of an instance not tested are not inspected; the board's own pins stay as they were.
    const auto pin1 = [&](const char* name) {
        const auto& p = *c.Item(name)->colSubtypePins()->Item(1);
        return p.strFamily + " " + p.strSubtype;
    };
    // The subtype is made unique by joining the old family, the old subtype, the part's copy and
    // the pin.
    EXPECT_EQ(pin1("U1_BD5"), "No Test NO TESTF|S|U1_BD5|1");
    EXPECT_EQ(pin1("U1_BD1"), "F S");
    // The master's pins have to be copies; if they were shared, marking them would alter the
    // board's own pin.
    EXPECT_EQ(top.colSubtypePins()->Item(1)->strFamily, "F");
}

TEST(NdfMasterBoard, LandPatternsThicknessAndSurfaceMapsOfSeveralGeometries) {
    NdfFixture fx;
    clsPanel& panel = fx.addPanel(100, "P", 1000, 1000);
    withPanelGroup(panel);
    for (int32_t g = 1; g <= 10; ++g) {
        clsBoard& b = fx.addBoard(g, "B" + std::to_string(g), 50, 50);
        // All ten boards use the same land pattern name L with different geometry numbers, so the
        // names must be told apart on the master.
        fx.addPart(b, "U1", 100 + g, "L", "P", "T", {{"1", 1, "F", "S", 'T'}}).intGeometrynumber = 100 + g;
        clsBoardThicknessPoints& t = *b.clsBoardThicknessPoints();
        t.intFOV = 100 * g;
        t.strTechnique = "T" + std::to_string(g);
        t.colBoardThicknessGroups()->Add("U1", "1", 0.05, 1, 3, "")->colBoardThicknessPins()->Add("U1", "1", 0, 0, 0,
                                                                                                 0, 0, 0, 1, "");
        fx.addInstance(panel, "I" + std::to_string(g), g, static_cast<float>(10 * g), 0);
    }
    auto map = fx.project().colBoards()->Item("1")->colSurfaceMaps()->Add("Top", 1, 20, "Create Grid Only", "Top");
    map->colSurfaceMapPoints()->Add("1", 1, 10, 20, "A1", "X-ray", 0, 1, "1");
    const std::string key = clsXRayPoint::positionKey(10, 20);
    map->colXRayPoints()->Add(key, 1, 2, 3, 4, 5, 6, 7, 8, 9, key);
    // A second instance of board 1. It adds a part and surface map points, but no land pattern and
    // no thickness group, which is why both counts below stay at 10.
    fx.addInstance(panel, "I11", 1, 500, 0);

    MasterBoardGuard guard;
    composeMasterBoard(panel, guard);
    const colComponents& c = *master().colComponents();
    EXPECT_EQ(c.Item("U1_BD2")->strLandPatternName, "L_LP2");
    EXPECT_EQ(c.Item("U1_BD10")->strLandPatternName, "L_LP10");
    // Instance 11 lies on board 1 and shares the land pattern of instance 1; the number in the
    // name is not the instance's.
    EXPECT_EQ(c.Item("U1_BD11")->strLandPatternName, "L_LP1");
    EXPECT_EQ(master().colLandPatterns()->Count(), 10);

    clsBoardThicknessPoints& t = *master().clsBoardThicknessPoints();
    // The single settings come from the first board, the groups from all ten.
    EXPECT_EQ(t.intFOV, 100);
    EXPECT_EQ(t.strTechnique, "T1");
    ASSERT_EQ(t.colBoardThicknessGroups()->Count(), 10);
    EXPECT_EQ(t.colBoardThicknessGroups()->Item(10)->strComponent, "U1_BD10");
    EXPECT_EQ(t.colBoardThicknessGroups()->Item(10)->colBoardThicknessPins()->Item(1)->strComponent, "U1_BD10");

    const auto& points = *master().colSurfaceMaps()->Item("Top")->colSurfaceMapPoints();
    ASSERT_EQ(points.Count(), 2);
    // The X-ray key is built from the position on the board, (10, 20), and is not recomputed for
    // the master. The suffix alone keeps the two instances' records apart.
    EXPECT_EQ(points.Item("1_BD1")->strName, "1_BD1 " + key + "_BD1");
    EXPECT_EQ(points.Item("1_BD11")->strName, "1_BD11 " + key + "_BD11");
    // The point itself is moved: 500 of the instance and 10 on the board.
    EXPECT_DOUBLE_EQ(points.Item("1_BD11")->dblXLocation, 510);
    const auto& records = *master().colSurfaceMaps()->Item("Top")->colXRayPoints();
    EXPECT_TRUE(records.Exists(key + "_BD1"));
    EXPECT_TRUE(records.Exists(key + "_BD11"));
}
