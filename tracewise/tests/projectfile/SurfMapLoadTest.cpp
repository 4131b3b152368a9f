// The surface-map import's handler over another project's file.

#include <gtest/gtest.h>

#include "ElementBuilder.h"
#include "ProjectDump.h"
#include "ProjectFileFixture.h"
#include "app/clsXMLErrorHandler.h"
#include "compat/LocaleSymbols.h"
#include "compat/testing/TestSupport.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/clsSurfaceMap.h"
#include "model/clsSurfaceMapPoint.h"
#include "model/colBoards.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "projectfile/clsXMLSurfMapLoad.h"
#include "saxxml/SaxReader.h"

namespace pftest {
namespace {

// Attributes of a valid map. The values are text, so a test can also pass one that is no number,
// such as an empty grid.
Attrs mapAttrs(std::string name, std::string grid = "0.5") {
    return {{"name", std::move(name)}, {"grid_spacing", std::move(grid)}, {"minimum_angle", "20"},
            {"placement_algorithm", "Center of Grid"}};
}

// Attributes of a valid point. x_location is a length and follows the page unit, while delta_z
// stays as written.
Attrs pointAttrs(std::string name, std::string x = "1.25") {
    return {{"name", std::move(name)}, {"geometry_number", "3"}, {"x_location", std::move(x)}, {"y_location", "0.5"},
            {"zone", "A1"}, {"type", "Laser"}, {"delta_z", "0.25"}, {"point_number", "1"}};
}

// Each test starts with an empty handler, which is kept as a member so that its collection can
// still be examined after a parse has thrown. The viewer is built from doc.control and so has to
// follow doc.
struct ProjectFileSurfMapLoad : ::testing::Test {
    FixtureDocument doc = makeFixtureDocument();  // page unit mils
    ScopedViewer viewer{doc.control};
    std::shared_ptr<clsXMLSurfMapLoad> handler = std::make_shared<clsXMLSurfMapLoad>();

    // Wraps the elements into a complete file with fileOf and parses it from memory. The reader is
    // new on each call but the handler is not, so a test that wants a clean start must replace the
    // handler first. Parse errors leave here as exceptions.
    void parse(const std::string& body) {
        saxxml::SaxReader reader;
        reader.setContentHandler(handler);
        reader.setErrorHandler(std::make_shared<clsXMLErrorHandler>());
        reader.parseText(fileOf(body), "other.k7r");
    }
    // Boards are keyed by the text of their geometry number, not by their name, and maps by name.
    std::shared_ptr<clsSurfaceMap> map(const char* board, const char* name) const {
        return handler->colBoardsWithSufMapData()->Item(board)->colSurfaceMaps()->Item(name);
    }
};

// Lengths go from the file's unit to inches and on to the page unit: 0.5 with unit "2" is 0.5 /
// 25.4 inches, times 1000 in mils. The checks compare doubles exactly, so the expected values
// divide first and multiply second; another order could differ in the last bit.
TEST_F(ProjectFileSurfMapLoad, LengthsComeInThePageUnit) {
    const struct {
        const char* units;  // null: absent
        int16_t pageUnit;
        double grid, x;
    } cases[] = {
        {"0", 1, 500, 1250},      // inches into mils
        {"1", 1, 0.5, 1.25},      // mils into mils
        {"2", 1, 0.5 / 25.4 * 1000, 1.25 / 25.4 * 1000},
        {"0", 2, 0.5 * 25.4, 1.25 * 25.4},
        {"3", 1, 0.5 / 1016 * 1000, 1.25 / 1016 * 1000},  // a project in 1/1016 inch
        {"1", 4, 0.5 / 1000 * 2540000, 1.25 / 1000 * 2540000},
        {nullptr, 1, 0.5, 1.25},  // no unit: as they stand
        {"abc", 2, 0.5, 1.25},
    };
    for (const auto& c : cases) {
        // The page unit has to be set before the parse, which converts lengths as it reads them.
        doc.control->document().unit = c.pageUnit;
        // With the old handler, board 3 and map Top would already exist. The first one read wins,
        // so later cases would see the first case's lengths.
        handler = std::make_shared<clsXMLSurfMapLoad>();
        Attrs project = {{"name", "Other"}};
        // A null leaves the attribute out altogether, which is a different case from a text that
        // is no number.
        if (c.units) project.emplace_back("ocx_measuring_units", c.units);
        parse(leaf("Project", project) + leaf("Board", {{"geometry_number", "3"}, {"board_name", "B1"}}) +
              leaf("SurfaceMap", mapAttrs("Top")) + leaf("SurfaceMapPoint", pointAttrs("01")));
        const auto m = map("3", "Top");
        EXPECT_EQ(m->dblGridSpacing, c.grid) << (c.units ? c.units : "absent");
        const auto point = m->colSurfaceMapPoints()->Item("01");
        EXPECT_EQ(point->dblXLocation, c.x) << (c.units ? c.units : "absent");
        EXPECT_EQ(point->dblDeltaZ, 0.25);  // never converted
        EXPECT_EQ(handler->intSurfMapsLoaded(), 1);
    }
}

TEST_F(ProjectFileSurfMapLoad, AnUnknownUnitStopsTheParseNamingIt) {
    const auto e = twtest::catchError([&] { parse(leaf("Project", {{"ocx_measuring_units", "5"}})); });
    // rfind with start 0 can match only at the beginning, so this is a test for the prefix;
    // whatever follows it is left open.
    EXPECT_EQ(e.source.rfind("clsXMLSurfMapLoad:startElement ", 0), 0u) << e.source;
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE247.  ", 0), 0u) << e.description;
    // The blanks on both sides make sure the unit itself is named, not a 5 inside some longer
    // number.
    EXPECT_NE(e.description.find(" 5 "), std::string::npos) << e.description;
}

// A repeated board or map is not added again, but what follows it goes into the first one. Board
// "Second" and grid 999 are ignored, point 01 keeps 10, and the new point 02 still joins the
// existing Top.
TEST_F(ProjectFileSurfMapLoad, DuplicateBoardsMapsAndPoints) {
    parse(leaf("Project", {{"ocx_measuring_units", "1"}}) + leaf("Board", {{"geometry_number", "3"}, {"board_name", "First"}}) +
          leaf("SurfaceMap", mapAttrs("Top", "250")) + leaf("SurfaceMapPoint", pointAttrs("01", "10")) +
          leaf("Board", {{"geometry_number", "3"}, {"board_name", "Second"}}) +
          leaf("SurfaceMap", mapAttrs("Top", "999")) + leaf("SurfaceMapPoint", pointAttrs("01", "20")) +
          leaf("SurfaceMapPoint", pointAttrs("02", "30")) + leaf("SurfaceMap", mapAttrs("Bottom")) +
          leaf("Board", {{"geometry_number", "4"}}) + leaf("SurfaceMap", mapAttrs("Top")) +
          leaf("Board", {{"board_name", "no key"}}) + leaf("SurfaceMap", mapAttrs("Lost")) +
          leaf("SurfaceMapPoint", pointAttrs("99")));
    const auto boards = handler->colBoardsWithSufMapData();
    // The board without a geometry number is skipped together with its map Lost and point 99,
    // which leaves boards 3 and 4.
    ASSERT_EQ(boards->Count(), 2);
    EXPECT_EQ(boards->Item("3")->strName, "First");
    // Without a board_name the geometry number serves as the name.
    EXPECT_EQ(boards->Item("4")->strName, "4");
    const auto top = map("3", "Top");
    EXPECT_EQ(top->dblGridSpacing, 250);
    ASSERT_EQ(top->colSurfaceMapPoints()->Count(), 2);
    EXPECT_EQ(top->colSurfaceMapPoints()->Item("01")->dblXLocation, 10);
    EXPECT_EQ(top->colSurfaceMapPoints()->Item("02")->dblXLocation, 30);
    // Maps without points are collected, not counted.
    EXPECT_EQ(boards->Item("3")->colSurfaceMaps()->Count(), 2);
    // Of the three maps, Top and Bottom on board 3 and Top on board 4, only the first has points.
    // A 2 here would mean that point 99 had ended up in a map left over from an earlier board.
    EXPECT_EQ(handler->intSurfMapsLoaded(), 1);
}

TEST_F(ProjectFileSurfMapLoad, APointWithoutNameStopsTheParseKeepingWhatWasCollected) {
    // The second point throws, so point 03 is never reached, while point 01 stays in the handler
    // and its map still counts as loaded.
    const auto e = twtest::catchError([&] {
        parse(leaf("Project", {{"ocx_measuring_units", "1"}}) + leaf("Board", {{"geometry_number", "3"}}) +
              leaf("SurfaceMap", mapAttrs("Top")) + leaf("SurfaceMapPoint", pointAttrs("01")) +
              leaf("SurfaceMapPoint", without(pointAttrs("02"), "name")) + leaf("SurfaceMapPoint", pointAttrs("03")));
    });
    EXPECT_EQ(e.source.rfind("clsXMLSurfMapLoad:startElement ", 0), 0u) << e.source;
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE247.  ", 0), 0u) << e.description;
    EXPECT_EQ(map("3", "Top")->colSurfaceMapPoints()->Count(), 1);
    EXPECT_EQ(handler->intSurfMapsLoaded(), 1);
}

TEST_F(ProjectFileSurfMapLoad, NumbersThatDoNotConvertStopTheParse) {
    // Each body has one bad number, in the board, the map's grid, the map's angle and the point in
    // turn. Empty text counts as bad too, unlike a board's missing geometry number, which merely
    // skips the board.
    for (const auto& body : {leaf("Board", {{"geometry_number", "x"}}),
                             leaf("Board", {{"geometry_number", "3"}}) + leaf("SurfaceMap", mapAttrs("Top", "")),
                             leaf("Board", {{"geometry_number", "3"}}) + leaf("SurfaceMap", with(mapAttrs("Top"), "minimum_angle", "a")),
                             leaf("Board", {{"geometry_number", "3"}}) + leaf("SurfaceMap", mapAttrs("Top")) +
                                 leaf("SurfaceMapPoint", with(pointAttrs("01"), "geometry_number", ""))}) {
        // A new handler keeps boards and maps from an earlier body out of the next case.
        handler = std::make_shared<clsXMLSurfMapLoad>();
        const auto e = twtest::catchError([&] { parse(body); });
        EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE247.  ", 0), 0u) << body;
    }
}

TEST_F(ProjectFileSurfMapLoad, TheOpenProjectIsNotTouched) {
    // Fixes the decimal symbol, so the result does not depend on the machine's settings.
    compat::ScopedLocaleSymbols dot(compat::LocaleSymbols::englishUS());
    twtest::TempDir dir;
    const std::string bytes = writeToBytes(makeFullProject(doc), (dir / "Other.k7r").string());
    // A second project from the same document is made the open one; its dump is taken before the
    // parse and compared afterwards.
    auto open = makeFullProject(doc);
    ScopedProject scoped(open);
    const std::string before = dumpProject(*open);
    // The bytes are already a complete file, so they go to a reader directly; parse() would wrap
    // them once more.
    saxxml::SaxReader reader;
    reader.setContentHandler(handler);
    reader.setErrorHandler(std::make_shared<clsXMLErrorHandler>());
    reader.parseText(bytes, "Other.k7r");
    EXPECT_EQ(dumpProject(*open), before);
    EXPECT_EQ(handler->intSurfMapsLoaded(), 1);
    EXPECT_EQ(map("3", "Top")->colSurfaceMapPoints()->Count(), 2);
    EXPECT_EQ(handler->colBoardsWithSufMapData()->Item("3")->strName, "B1");
}

TEST_F(ProjectFileSurfMapLoad, ReplacingTheCollectionCountsAgain) {
    parse(leaf("Board", {{"geometry_number", "3"}}) + leaf("SurfaceMap", mapAttrs("Top")) +
          leaf("SurfaceMapPoint", pointAttrs("01")));
    ASSERT_EQ(handler->intSurfMapsLoaded(), 1);
    // The count follows the collection now held: an empty one gives 0, so no total from the
    // earlier parse is carried over.
    handler->colBoardsWithSufMapData(std::make_shared<colBoards>());
    EXPECT_EQ(handler->intSurfMapsLoaded(), 0);
}

}  // namespace
}  // namespace pftest
