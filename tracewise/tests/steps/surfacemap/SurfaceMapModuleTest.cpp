// The module side of the surface map: the triangulation runner against a
// program double, the grid and label drawing, the side removal and the rebuild
// of a map from a surfmap.ndf that the real export wrote.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "CadProjectWorld.h"
#include "TestSupport.h"
#include "compat/TextFile.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/clsSurfaceMap.h"
#include "model/clsXRayPoint.h"
#include "model/colBoards.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "model/colXRayPoints.h"
#include "ndf/mdlMainSurfaceMapExchange.h"
#include "ndf/mdlNDFWriteSideFiles.h"
#include "ndf/mdlNDFWriteState.h"
#include "project/mdlMainSurfaceMapDrawing.h"
#include "project/mdlMainSurfaceMapLoader.h"
#include "project/mdlMainTriangulation.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "lifecycle/mdlSaveLoadFolders.h"
#include "app/mdlMainHashName.h"
#include "vxeditor/VxDocument.h"

namespace fs = std::filesystem;
using mdlMain::TriangulationOutcome;

namespace {

// Runs the module functions on a new project with a program double in place of the mesher. Test
// and double talk through files beside the program: double.mode tells it how to behave,
// double.args records what it was given. GoogleTest makes a new fixture object for each test, so
// neither the project nor a mode carries over to the next one.
class SurfaceMapModule : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.newProject());
        world.installProgram(TRIANGULATOR_DOUBLE, "meshTriangulator");
    }
    // The mode stays in force for later runs in the same test, so a loop over modes has to write
    // it every time. Without the file the double succeeds.
    void mode(const std::string& m) { twtest::writeFileBytes(world.homeBin() / "double.mode", m + "\n"); }
    // One argument per line, from the latest run that reached the double; the first is the path of
    // the input file.
    std::vector<std::string> args() { return compat::readTextLines(world.homeBin() / "double.args"); }

    mdlMain::TriangulationRequest request(std::vector<mdlMain::SurfaceMapExchangePoint> points) {
        mdlMain::TriangulationRequest r;
        // The points are captured by copy because the runner calls this writer later, after
        // request has returned.
        r.writeInput = [points](const std::string& path) { mdlMain::writeSurfaceMapExchangeFile(path, 20, points); };
        r.intBoardRotation = 90;
        r.intXExtentMils = 6000;
        r.intYExtentMils = 4000;
        return r;
    }
    // Messages pile up until clearRecords, so a test with several cases clears them before each
    // one.
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const auto& m : world.ui().messages()) out.push_back(m.title + "|" + m.text);
        return out;
    }
    // Entities of a board geometry that carry the surface-map item flag, as "layer kind".
    std::multiset<std::string> flagged(int16_t geom) {
        // A multiset keeps the number of equal entries but not the drawing order. A grid from
        // DrawLines counts as one entry of kind 2, however many lines it has.
        std::multiset<std::string> out;
        std::vector<int32_t> positions;
        world.viewer().listEntitiesOfClassMask(geom, mdlMain::kSurfaceMapItemFlag, positions);
        for (int32_t pos : positions) {
            int16_t kind = 0, cls = 0, layer = 0;
            world.viewer().getEntityHeader(geom, pos, kind, cls, layer);
            std::string name;
            world.viewer().getLayerName(layer, name);
            out.insert(name + " " + std::to_string(kind));
        }
        return out;
    }

    steps_test::CadProjectWorld world;
};

// Four corners of a rectangle in order around it, so two triangles cover it. The third value is
// not 0 for the second point, yet it does not appear in the program's point lines.
const std::vector<mdlMain::SurfaceMapExchangePoint> kFour = {{100, 100, 0}, {900, 100, 0.5}, {900, 800, 0}, {100, 800, 0}};

// The runner's folder is gone once it returns, so everything about it is checked through what the
// double recorded during the run.
TEST_F(SurfaceMapModule, RunnerPassesTheArgumentVectorAndRemovesItsPrivateFolder) {
    const TriangulationOutcome run = mdlMain::runTriangulation(request(kFour));
    ASSERT_EQ(run.status, TriangulationOutcome::Status::Done) << run.strMessage;
    const std::vector<std::string> a = args();
    ASSERT_EQ(a.size(), 9u);
    // The folder's name is not known beforehand; it is taken from the first path, and the other
    // three must then lie in the same folder.
    const fs::path folder = fs::path(a[0]).parent_path();
    EXPECT_EQ(a[0], (folder / "SurfaceMap.ndf").string());
    EXPECT_EQ(a[1], (folder / "MapPointID.ndf").string());
    EXPECT_EQ(a[2], (folder / "TriangelMesh.ndf").string());
    EXPECT_EQ(a[3], (folder / "LogFile.ndf").string());
    // 90, 6000 and 4000 come from request(), while "0" and "TOP" are what the request holds when
    // those values are not set.
    EXPECT_EQ(std::vector<std::string>(a.begin() + 4, a.end()),
              (std::vector<std::string>{"90", "0", "6000", "4000", "TOP"}));
    EXPECT_EQ(twtest::readFileBytes(world.homeBin() / "double.perms"), "700");
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(run.pointLines, (std::vector<std::string>{"100 100 1", "900 100 2", "900 800 3", "100 800 4"}));
    // Corners are point numbers counted from 1 in input order; the two triangles share the
    // diagonal from point 1 to point 3.
    EXPECT_EQ(run.triangleLines, (std::vector<std::string>{"1 2 3", "1 3 4"}));
}

TEST_F(SurfaceMapModule, RunnerFailuresNeverReadAnEarlierRunsResults) {
    // One good run comes first, so that there are earlier results which a failing run could
    // wrongly pick up.
    ASSERT_EQ(mdlMain::runTriangulation(request(kFour)).status, TriangulationOutcome::Status::Done);
    struct Case {
        std::string mode;
        TriangulationOutcome::Status status;
        std::string message;  // its start, or its end after "..."
    };
    const Case cases[] = {
        {"errors", TriangulationOutcome::Status::ProgramErrors,
         "meshTriangulator: ERROR: no mesh\rthe points lie on one line\r"},
        {"exit3", TriangulationOutcome::Status::RunFailed, "...ended with exit status 3."},
        {"no-ids", TriangulationOutcome::Status::RunFailed, "...MapPointID.ndf."},
        {"no-triangles", TriangulationOutcome::Status::RunFailed, "...TriangelMesh.ndf."},
    };
    for (const Case& c : cases) {
        mode(c.mode);
        const TriangulationOutcome run = mdlMain::runTriangulation(request(kFour));
        EXPECT_EQ(run.status, c.status) << c.mode;
        // Messages with a variable beginning are compared by their end only: "...MapPointID.ndf."
        // accepts any text that ends in "MapPointID.ndf.".
        if (c.message.rfind("...", 0) == 0)
            EXPECT_TRUE(run.strMessage.ends_with(c.message.substr(3))) << run.strMessage;
        else
            EXPECT_EQ(run.strMessage, c.message);
        EXPECT_TRUE(run.pointLines.empty());
        // The private folder has to go after a failure too. args() names the folder of this very
        // run, because in each of these modes the double still records its arguments.
        EXPECT_FALSE(fs::exists(fs::path(args()[0]).parent_path())) << c.mode;
    }
    // The program goes first and its folder second, since deleting the folder takes the program
    // with it and the two outcomes could no longer be told apart.
    fs::remove(world.homeBin() / "meshTriangulator");
    EXPECT_EQ(mdlMain::runTriangulation(request(kFour)).status, TriangulationOutcome::Status::ProgramMissing);
    fs::remove_all(world.homeBin());
    EXPECT_EQ(mdlMain::runTriangulation(request(kFour)).status, TriangulationOutcome::Status::FolderMissing);
}

TEST_F(SurfaceMapModule, ProgramIsFoundWithoutRegardToCase) {
    fs::rename(world.homeBin() / "meshTriangulator", world.homeBin() / "MESHTRIANGULATOR");
    // The path returned carries the spelling found on disk, not the one searched for, so it can be
    // run on a file system that tells upper and lower case apart.
    EXPECT_EQ(mdlMain::findTriangulationProgram(), (world.homeBin() / "MESHTRIANGULATOR").string());
    EXPECT_EQ(mdlMain::runTriangulation(request(kFour)).status, TriangulationOutcome::Status::Done);
}

TEST_F(SurfaceMapModule, GridOfThreeColumnsAndTwoRows) {
    const int16_t g = world.boardGeometry("MIX");
    int16_t layer = static_cast<int16_t>(world.project().intSurfaceMapGridTopLayerNumber);
    int32_t pos = 0;
    // DrawLines takes rows before columns, here 2 and 3, then the width and height: 3 x 500 = 1500
    // and 2 x 500 = 1000.
    ASSERT_EQ(mdlMain::DrawLines(g, 500, 2, 3, 1500, 1000, layer, &pos), 0);
    std::vector<int32_t> labels;
    // Here the columns come before the rows, the reverse of DrawLines. Swapping them would give
    // two numbers and three letters.
    mdlMain::drawGridLabels(g, 500, 3, 2, layer, &labels);
    vxeditor::VxControl& vx = world.viewer();
    std::vector<int32_t> polylines;
    // The whole grid is a single entity at pos, and its lines are polylines inside it.
    ASSERT_EQ(vx.listPolylines(g, pos, polylines), 0);
    std::vector<std::string> lines;
    for (int32_t p : polylines) {
        float x1, y1, x2, y2, bulge;
        vx.getVertex(g, pos, p, 0, x1, y1, bulge);
        vx.getVertex(g, pos, p, 1, x2, y2, bulge);
        lines.push_back(std::to_string(int(x1)) + "," + std::to_string(int(y1)) + "-" + std::to_string(int(x2)) + "," +
                        std::to_string(int(y2)));
    }
    // Two rows need three horizontal lines and three columns need four vertical ones. The order
    // counts as well: horizontals from the bottom up, then verticals from the left.
    EXPECT_EQ(lines, (std::vector<std::string>{"0,0-1500,0", "0,500-1500,500", "0,1000-1500,1000", "0,0-0,1000",
                                               "500,0-500,1000", "1000,0-1000,1000", "1500,0-1500,1000"}));
    std::vector<std::string> texts;
    for (int32_t p : labels) {
        const vxeditor::VxEntity* e = vx.document().entity(p);
        ASSERT_NE(e, nullptr);
        texts.push_back(e->text);
        // Every label carries the flag itself, because it is an entity of its own and is found
        // through that flag.
        EXPECT_EQ(e->classWord, mdlMain::kSurfaceMapItemFlag);
        EXPECT_DOUBLE_EQ(e->height, 50);
        EXPECT_DOUBLE_EQ(e->width, 50);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "3", "A", "B"}));
    // The first column's middle is at 250, and half the label's width of 50 is taken off, which
    // gives 225. The row letter "A" gets its 225 in the same way along Y.
    EXPECT_DOUBLE_EQ(vx.document().entity(labels[0])->x, 225);
    EXPECT_DOUBLE_EQ(vx.document().entity(labels[0])->y, -75);
    EXPECT_DOUBLE_EQ(vx.document().entity(labels[3])->x, -75);
    EXPECT_DOUBLE_EQ(vx.document().entity(labels[3])->y, 225);
    int32_t word = 0;
    // The grid entity needs the flag just as the labels do.
    vx.getEntityClassWord(g, pos, word);
    EXPECT_EQ(word, mdlMain::kSurfaceMapItemFlag);
}

TEST_F(SurfaceMapModule, GridOverFiftyRowsIsRefusedBeforeDrawing) {
    const int16_t g = world.boardGeometry("MIX");
    int16_t layer = static_cast<int16_t>(world.project().intSurfaceMapGridTopLayerNumber);
    // 51 rows is one over the limit, with a height that fits it: 51 x 50 = 2550. The refusal must
    // leave no flagged entity and show exactly one box.
    EXPECT_EQ(mdlMain::DrawLines(g, 50, 51, 3, 150, 2550, layer), -1);
    EXPECT_TRUE(flagged(g).empty());
    EXPECT_EQ(boxes(), (std::vector<std::string>{"mdlMain, DrawLines|" + std::string(mdlMain::kTooManyRowsMessage)}));
}

// A map written by the real export and read back.
class SurfaceMapRebuild : public SurfaceMapModule {
protected:
    // The board is looked up on every call rather than kept, which the reopening test relies on,
    // as the project is another object afterwards.
    clsBoard& mix() { return world.board("MIX"); }
    // Both sides write a file of the same name, so each gets its own folder and neither overwrites
    // the other.
    std::string exportSide(bool top) { return exportSide(top, world.box.root() / (top ? "sideA" : "sideB")); }
    std::string exportSide(bool top, const fs::path& folder) {
        fs::create_directories(folder);
        // The writer takes its unit factor and board from shared export state, so both are set
        // before the call. The board is released afterwards so that the state does not hold on to
        // it; the factor stays 1.
        mdlNDFWrite::exportState().milsFactor = 1;
        mdlNDFWrite::exportState().g_clsExportBoard = world.project().colBoards()->Item(std::to_string(mix().intGeometrynumber));
        mdlNDFWrite::writeSurfMapNdf(folder, top);
        mdlNDFWrite::exportState().g_clsExportBoard.reset();
        return (folder / "surfmap.ndf").string();
    }
    void storeMap(const std::string& side) {
        auto maps = mix().colSurfaceMaps();
        // An existing map of the side is replaced, so the helper can be called whatever the board
        // holds.
        if (maps->Exists(side)) maps->Remove(side);
        auto map = maps->Add(side, 1000, 20, "Avoid Components", side);
        auto& pts = *map->colSurfaceMapPoints();
        // Top points are named "01" to "04" and bottom points "1" to "4", so equal numbers on the
        // two sides stay apart.
        const std::string o = side == "Top" ? "0" : "";
        // The four points cover three types and delta Z values of both signs, so a lost type, sign
        // or fraction shows after reading back.
        pts.Add(o + "1", mix().intGeometrynumber, 1000, 1000, "A1", "Laser", 0.0125, 1, o + "1");
        pts.Add(o + "2", mix().intGeometrynumber, 500, 2500, "C1", "Top Side Reference", -0.002, 2, o + "2");
        pts.Add(o + "3", mix().intGeometrynumber, 2000, 1500, "B2", "X-ray", 0.25, 3, o + "3");
        pts.Add(o + "4", mix().intGeometrynumber, 3000, 500, "A3", "Laser", -1.5, 4, o + "4");
        // The record is tied to its point by position, here that of point 3, not by name. The
        // values 1 to 9 all differ, so a swapped field would be noticed.
        map->colXRayPoints()->Add(clsXRayPoint::positionKey(2000, 1500), 1, 2, 3, 4, 5, 6, 7, 8, 9,
                                  clsXRayPoint::positionKey(2000, 1500));
    }
    // The map's points as "x y type deltaZ", in collection order.
    std::vector<std::string> points(const std::string& side) {
        // Names are left out, so a comparison covers only what a point says about its place, type
        // and height.
        std::vector<std::string> out;
        for (const auto& p : *mix().colSurfaceMaps()->Item(side)->colSurfaceMapPoints())
            out.push_back(compat::generalNumberText(p->dblXLocation) + " " + compat::generalNumberText(p->dblYLocation) +
                          " " + p->strType + " " + compat::generalNumberText(p->dblDeltaZ));
        return out;
    }
};

TEST_F(SurfaceMapRebuild, ExportedBottomMapReadsBackWithTypesDeltaZAndXRayRecords) {
    // This replaces the double under the same program name, so the mesh comes from the meshing
    // program itself.
    world.installProgram(MESHTRIANGULATOR_PROGRAM, "meshTriangulator");
    storeMap("Bottom");
    const std::string path = exportSide(false);
    // With the map removed from the model, whatever is found after the rebuild must have come from
    // the file.
    mix().colSurfaceMaps()->Remove("Bottom");
    const int16_t g = world.boardGeometry("MIX");
    ASSERT_EQ(mdlMain::SurfaceMapNDFToDataStruct(path, g, false), 0) << ::testing::PrintToString(boxes());
    const auto& map = *mix().colSurfaceMaps()->Item("Bottom");
    EXPECT_EQ(map.intMinimumAngle, 20);
    EXPECT_DOUBLE_EQ(map.dblGridSpacing, 1000);  // a quarter of 4000 mils
    // The map was stored with "Avoid Components", so this value shows that the algorithm is not
    // carried over by the export and rebuild.
    EXPECT_EQ(map.strPlacementAlgorithm, "Center of Grid");
    const std::vector<std::string> got = points("Bottom");
    // Compared as a multiset, because the order of the points after the rebuild is not part of the
    // promise.
    EXPECT_EQ(std::multiset<std::string>(got.begin(), got.end()),
              (std::multiset<std::string>{"1000 1000 Laser 0.0125", "500 2500 Top Side Reference -0.002",
                                          "2000 1500 X-ray 0.25", "3000 500 Laser -1.5"}));
    ASSERT_TRUE(map.colXRayPoints()->Exists(clsXRayPoint::positionKey(2000, 1500)));
    // Side and Y2 are the first and last of the nine values, 1 and 9, so a shift anywhere between
    // them would show.
    const auto& xr = *map.colXRayPoints()->Item(clsXRayPoint::positionKey(2000, 1500));
    EXPECT_EQ(xr.intSide, 1);
    EXPECT_EQ(xr.intY2, 9);
    const auto names = [&] {
        std::set<std::string> n;
        for (const auto& p : *map.colSurfaceMapPoints()) n.insert(p->strName);
        return n;
    }();
    EXPECT_EQ(names, (std::set<std::string>{"1", "2", "3", "4"}));
    const auto drawn = flagged(g);
    EXPECT_EQ(drawn.count("SurfaceMapMeshBottom 2"), 1u);
    EXPECT_EQ(drawn.count("SurfaceMapGridBottom 2"), 1u);
    // A spacing of 1000 on a board of 4000 by 3000 gives four column labels and three row labels.
    EXPECT_EQ(drawn.count("SurfaceMapGridBottom 3"), 4u + 3u);
    EXPECT_EQ(drawn.count("SurfaceMapPointBottom 1"), 4u);
    // A second rebuild replaces the drawing rather than adding to it.
    ASSERT_EQ(mdlMain::SurfaceMapNDFToDataStruct(path, g, false), 0);
    EXPECT_EQ(flagged(g), drawn);
}

// The open hands the surfmap.ndf of each board side folder to the rebuild: the map the
// saved project lacks comes back from the NDF output, drawn with its mesh.
TEST_F(SurfaceMapRebuild, OpeningASavedProjectRebuildsItsMapsFromTheNdfOutput) {
    world.installProgram(MESHTRIANGULATOR_PROGRAM, "meshTriangulator");
    storeMap("Top");
    // The points are noted while the map still exists, as it is removed before the save.
    const std::vector<std::string> exported = points("Top");
    // The open finds a side's folder by its hashed name, so the export has to go into the folder
    // named the same way for this board side.
    exportSide(true, world.box.ndfFolder("CADPROJ") / mdlMain::getHashName("MIX_A1", 8));
    // The order matters: the export needs the map, and the save has to come after the removal, or
    // the project would bring the map back by itself.
    mix().colSurfaceMaps()->Remove("Top");
    ASSERT_TRUE(world.box.save());
    const auto before = gProject;
    world.ui().clearRecords();
    ASSERT_TRUE(mdlSaveLoad::OpenTracewiseProject(mdlSaveLoad::projectFolderPath("CADPROJ")));
    // A different project object proves that the open took place; otherwise the checks below would
    // look at the old model.
    ASSERT_NE(gProject, before);
    ASSERT_TRUE(mix().colSurfaceMaps()->Exists("Top")) << ::testing::PrintToString(boxes());
    // Only the top side's folder was given a file, so no bottom map may appear.
    EXPECT_FALSE(mix().colSurfaceMaps()->Exists("Bottom"));
    const std::vector<std::string> got = points("Top");
    EXPECT_EQ(std::multiset<std::string>(got.begin(), got.end()),
              std::multiset<std::string>(exported.begin(), exported.end()));
    const auto drawn = flagged(world.boardGeometry("MIX"));
    EXPECT_EQ(drawn.count("SurfaceMapMeshTop 2"), 1u);
    EXPECT_EQ(drawn.count("SurfaceMapPointTop 1"), 4u);
}

TEST_F(SurfaceMapRebuild, AngleLines) {
    struct Case {
        std::string line;
        int result;
        int angle;
    };
    // A missing line and an angle of 0 both give 15. The limits 1 and 60 are accepted, 61 and -5
    // are refused, and the keyword may be in lower case.
    const Case cases[] = {{"", 0, 15}, {".MINIMUM_MESH_ANGLE: 0", 0, 15}, {".MINIMUM_MESH_ANGLE: 1", 0, 1},
                          {".minimum_mesh_angle: 60", 0, 60}, {".MINIMUM_MESH_ANGLE: 61", -1, 0},
                          {".MINIMUM_MESH_ANGLE: -5", -1, 0}};
    const int16_t g = world.boardGeometry("MIX");
    for (const Case& c : cases) {
        // A map left by the case before would hide a rebuild that stored nothing, and would break
        // the check that a refusal leaves none.
        if (mix().colSurfaceMaps()->Exists("Top")) mix().colSurfaceMaps()->Remove("Top");
        world.ui().clearRecords();
        const fs::path path = world.box.root() / "angle.ndf";
        // Three points that are not on one line are the least that make a triangle, so only the
        // angle line decides the result.
        twtest::writeFileBytes(path, ".UNIT: mils\r\n" + c.line + "\r\n@ 100 100 0\r\n@ 900 100 0\r\n@ 500 900 0\r\n");
        EXPECT_EQ(mdlMain::SurfaceMapNDFToDataStruct(path.string(), g, true), c.result) << c.line;
        if (c.result == 0) {
            EXPECT_EQ(mix().colSurfaceMaps()->Item("Top")->intMinimumAngle, c.angle) << c.line;
        } else {
            EXPECT_FALSE(mix().colSurfaceMaps()->Exists("Top"));
            EXPECT_EQ(boxes(), (std::vector<std::string>{
                                   "K7R Tracewise|The minimum angle is out of valid range.  Please enter angle between 1 and 60 degrees."}));
        }
    }
}

TEST_F(SurfaceMapRebuild, UnitsBeforeAndAfterAUnitLine) {
    const fs::path path = world.box.root() / "units.ndf";
    // Points before any unit line are read as mils, and each unit line holds until the next: 0.9
    // inch is 900 mils, 12.7 mm is 500 and 25.4 mm is 1000. A point line without a type becomes
    // "Laser".
    twtest::writeFileBytes(path, "@ 100 100 0\r\n.UNIT: INCHES\r\n@ 0.9 0.1 0\r\n.UNIT: millimeters\r\n@ 12.7 25.4 0\r\n");
    ASSERT_EQ(mdlMain::SurfaceMapNDFToDataStruct(path.string(), world.boardGeometry("MIX"), true), 0)
        << ::testing::PrintToString(boxes());
    EXPECT_EQ(points("Top"), (std::vector<std::string>{"100 100 Laser 0", "900 100 Laser 0", "500 1000 Laser 0"}));
}

TEST_F(SurfaceMapRebuild, RefusalsLeaveTheStoredMap) {
    storeMap("Top");
    const std::vector<std::string> before = points("Top");
    const int16_t g = world.boardGeometry("MIX");
    struct Case {
        std::string text, mode, box;
    };
    // The cases fail at different stages: a repeated position, a field refused as a number
    // although 1E2 could be read as 100, a corner number 8 with only three points, an error from
    // the program, and a file of comments only. The star stands for the file's path.
    const Case cases[] = {
        {"@ 100 100 0\r\n@ 900 100 0\r\n@ 500 900 0\r\n@ 100 100 0\r\n", "ok",
         "mdlMain, SaveToDataStructAndVX|File *, line 4: the point line picks point 01 a second time."},
        {"@ 100 100 0\r\n@ 900 1E2 0\r\n", "ok", "mdlMain, SurfaceMapNDFToDataStruct|File *, line 2: field Y \"1E2\" is not a number."},
        {"@ 100 100 0\r\n@ 900 100 0\r\n@ 500 900 0\r\n", "bad-corner",
         "mdlMain, CreateMeshTriangle|File TriangelMesh.ndf, line 2: the point number \"8\" is not one of 1 to 3."},
        {"@ 100 100 0\r\n@ 900 100 0\r\n", "errors", "K7R Tracewise|meshTriangulator: ERROR: no mesh\rthe points lie on one line\r"},
        {"# nothing\r\n", "ok", "mdlMain, SurfaceMapNDFToDataStruct|File * holds no data line."},
    };
    for (const Case& c : cases) {
        // The mode is written even for "ok", since the last case follows one that set "errors".
        mode(c.mode);
        world.ui().clearRecords();
        const fs::path path = world.box.root() / "bad.ndf";
        twtest::writeFileBytes(path, c.text);
        EXPECT_EQ(mdlMain::SurfaceMapNDFToDataStruct(path.string(), g, true), -1) << c.text;
        std::string expected = c.box;
        if (const size_t star = expected.find('*'); star != std::string::npos) expected.replace(star, 1, path.string());
        EXPECT_EQ(boxes(), std::vector<std::string>{expected});
        // A refusal at any stage must leave the stored points as they were, so the old map may
        // only be replaced once the new one is complete.
        EXPECT_EQ(points("Top"), before);
        // storeMap draws nothing, so a mesh found here could only be left over from the refused
        // rebuild.
        EXPECT_EQ(flagged(g).count("SurfaceMapMeshTop 2"), 0u) << c.text;
    }
}

TEST_F(SurfaceMapRebuild, ARefusedSymbolOrFlagFailsTheRebuildAndKeepsTheMap) {
    storeMap("Top");
    const std::vector<std::string> before = points("Top");
    const int16_t g = world.boardGeometry("MIX");
    const fs::path path = world.box.root() / "flag.ndf";
    twtest::writeFileBytes(path, "@ 100 100 0\r\n@ 900 100 0\r\n@ 500 900 0\r\n");
    for (const auto member : {vxeditor::VxMember::AddInsert, vxeditor::VxMember::SetEntityClassWord}) {
        // The viewer is made to answer -8, first when a symbol is inserted and then when the flag
        // is set, which are two separate steps of drawing.
        world.viewer().failMember(member, -8);
        EXPECT_EQ(mdlMain::SurfaceMapNDFToDataStruct(path.string(), g, true), -1);
        // Cleared before the next round, so that each round fails through its own member alone.
        world.viewer().clearFailures();
        EXPECT_EQ(points("Top"), before);
        // This sees flagged entities only, so it shows that no entity with the flag stays behind.
        EXPECT_TRUE(flagged(g).empty());
    }
}

TEST_F(SurfaceMapRebuild, GridOverFiftyRowsIsRefusedBeforeAnythingIsDeleted) {
    storeMap("Top");
    // The rebuild takes its spacing from the map already stored, so changing it here is enough to
    // go over the limit of 50 rows.
    mix().colSurfaceMaps()->Item("Top")->dblGridSpacing = 50;  // 3000 / 50 = 60 rows
    const int16_t g = world.boardGeometry("MIX");
    int16_t layer = static_cast<int16_t>(world.project().intSurfaceMapGridTopLayerNumber);
    // A grid of 3 rows and 4 columns is drawn first, so there is something that a late refusal
    // would already have deleted.
    ASSERT_EQ(mdlMain::DrawLines(g, 1000, 3, 4, 4000, 3000, layer), 0);
    const fs::path path = world.box.root() / "rows.ndf";
    twtest::writeFileBytes(path, "@ 100 100 0\r\n@ 900 100 0\r\n@ 500 900 0\r\n");
    EXPECT_EQ(mdlMain::SurfaceMapNDFToDataStruct(path.string(), g, true), -1);
    // The title names the rebuild and not DrawLines, so the row check comes before the drawing
    // routine is reached.
    EXPECT_EQ(boxes(), (std::vector<std::string>{"mdlMain, SurfaceMapNDFToDataStruct|" +
                                                 std::string(mdlMain::kTooManyRowsMessage)}));
    EXPECT_EQ(flagged(g).count("SurfaceMapGridTop 2"), 1u);
}

TEST_F(SurfaceMapRebuild, RemovingASideLeavesTheOtherSideAndTheCadData) {
    storeMap("Top");
    storeMap("Bottom");
    const int16_t g = world.boardGeometry("MIX");
    std::vector<int32_t> all;
    // Listed before anything is drawn, this is the board's own CAD data, the base for the count at
    // the end.
    world.viewer().listEntities(g, all);
    int16_t top = static_cast<int16_t>(world.project().intSurfaceMapGridTopLayerNumber);
    int16_t bottom = static_cast<int16_t>(world.project().intSurfaceMapGridBottomLayerNumber);
    ASSERT_EQ(mdlMain::DrawLines(g, 1000, 3, 4, 4000, 3000, top), 0);
    ASSERT_EQ(mdlMain::DrawLines(g, 1000, 3, 4, 4000, 3000, bottom), 0);
    // Labels are added on the top side only, so the removal has to take them along with the grid.
    mdlMain::drawGridLabels(g, 1000, 4, 3, top);
    EXPECT_EQ(mdlMain::removeSurfaceMapSide(g, true), 0);
    EXPECT_EQ(flagged(g), (std::multiset<std::string>{"SurfaceMapGridBottom 2"}));
    EXPECT_FALSE(mix().colSurfaceMaps()->Exists("Top"));
    EXPECT_TRUE(mix().colSurfaceMaps()->Exists("Bottom"));
    std::vector<int32_t> after;
    world.viewer().listEntities(g, after);
    // The one entity more than at the start is the bottom grid; the CAD data is all still there.
    EXPECT_EQ(after.size(), all.size() + 1);
    // When the flagged entities cannot be listed, the removal reports -1 and the map stays in the
    // model, so map and drawing do not part.
    world.viewer().failMember(vxeditor::VxMember::ListEntitiesOfClassMask, -8);
    EXPECT_EQ(mdlMain::removeSurfaceMapSide(g, false), -1);
    EXPECT_TRUE(mix().colSurfaceMaps()->Exists("Bottom"));
}

}  // namespace
