// Surface maps, their points, the X-ray records with their position key, the
// mirrored copy, and the grid cell names.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "ModelTestSupport.h"
#include "app/mdlMainSurfaceMapCells.h"
#include "compat/LocaleSymbols.h"
#include "model/clsSurfaceMap.h"
#include "model/clsXRayPoint.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "model/colXRayPoints.h"

namespace {

using mdlMain::getSurfaceMapCellName;
using mdlMain::getSurfaceMapGridCounts;

// Checks the geometry of surface maps from the bottom up: cell names and grid counts, the position
// key that links an X-ray record to a point, and the copies of records, points and whole maps.
// CopySelfTransposeX joins these parts: it moves each point to board width minus x, names its cell
// anew and gives the matching record the key of the new position. It returns the points and hands
// the records back through the caller's pointer, so the tests keep the incoming pointer to
// compare. Failures are compared by number and by the start of their source or description.
TEST(SurfaceMapCells, NamesByRepeatedSteps) {
    struct Case {
        double x, y, spacing;
        const char* name;
    };
    // The letters come from y and the number from x. A position on a grid line belongs to the
    // lower cell: 1000 at spacing 500 is column 2, 1000.5 is column 3. Rows run A to Z, then AA to
    // AX: y 255 at spacing 10 is the 26th row, Z, y 265 the 27th, AA, and y 500 the 50th and last,
    // AX. Negative positions fall into A1.
    const Case cases[] = {
        {0, 0, 500, "A1"},
        {1000, 250, 500, "A2"},  // on the line between columns 2 and 3
        {1000.5, 250, 500, "A3"},
        {-5, -7, 500, "A1"},
        {1, 25 * 10 + 5, 10, "Z1"},
        {1, 26 * 10 + 5, 10, "AA1"},
        {1, 49 * 10 + 5, 10, "AX1"},
        {1, 500, 10, "AX1"},
        {12345, 1, 1, "A12345"},
        {0.3, 0.3, 0.1, "C3"},  // 0.1 added three times passes 0.3
    };
    for (const auto& c : cases) EXPECT_EQ(getSurfaceMapCellName(c.x, c.y, c.spacing), c.name) << c.x << "," << c.y;
}

TEST(SurfaceMapCells, BadSpacingRowsAndCountsRaise) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x, y, spacing;
        int32_t error;
    };
    // Spacing must be finite and above zero. A y of 505 reaches row 51 and fails for want of a row
    // name, while 1e9 gives Overflow, so the step count fails before a row is looked up. An
    // infinite position ends in Overflow too instead of stepping on forever.
    const Case cases[] = {
        {1, 1, 0, compat::err::InvalidArgument},    {1, 1, -500, compat::err::InvalidArgument},
        {1, 1, nan, compat::err::InvalidArgument},  {1, 1, inf, compat::err::InvalidArgument},
        {1, 505, 10, compat::err::SubscriptOutOfRange},  // the 51st row
        {1e9, 1, 1, compat::err::Overflow},         {inf, 1, 1, compat::err::Overflow},
        {1, 1e9, 1, compat::err::Overflow},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { getSurfaceMapCellName(c.x, c.y, c.spacing); }).number, c.error)
            << c.x << "," << c.y << " spacing " << c.spacing;
}

TEST(SurfaceMapCells, GridCountsRoundHalvesToEven) {
    struct Case {
        double extent, spacing;
        int16_t count;
    };
    // The counts agree with adding 0.4 to extent / spacing and rounding halves to even. 9100 /
    // 1500 gives 6.47 and so 6, 9200 / 1500 gives 6.53 and so 7. The ties are 2100 / 1000, which
    // becomes 2.5 and rounds to 2, and 3100 / 1000, which becomes 3.5 and rounds to 4.
    const Case cases[] = {{9000, 1500, 6}, {9100, 1500, 6}, {9200, 1500, 7}, {10000, 1500, 7}, {1234, 500, 3},
                          {1040, 500, 2},  {2100, 1000, 2}, {3100, 1000, 4}, {0, 500, 0}};
    for (const auto& c : cases) {
        const auto counts = getSurfaceMapGridCounts(c.extent, c.extent / 2, c.spacing);
        EXPECT_EQ(counts.intCols, c.count) << c.extent << " / " << c.spacing;
    }
    EXPECT_EQ(getSurfaceMapGridCounts(100, 2100, 1000).intRows, 2);
    EXPECT_EQ(errorOf([] { getSurfaceMapGridCounts(100, 100, 0); }).number, compat::err::InvalidArgument);
    EXPECT_EQ(errorOf([] { getSurfaceMapGridCounts(-100, 100, 10); }).number, compat::err::InvalidArgument);
    // 4e6 / 10 is 400000, more than a 16-bit count can hold.
    EXPECT_EQ(errorOf([] { getSurfaceMapGridCounts(4e6, 100, 10); }).number, compat::err::Overflow);
}

TEST(XRayPoints, PositionKeysAreLocaleFreeAndSeparated) {
    // With a decimal comma in force, a key built by locale would read 12,5,34,5 and no longer show
    // where x ends.
    const compat::ScopedLocaleSymbols comma([] {
        auto s = compat::LocaleSymbols::englishUS();
        s.decimal = ",";
        s.group = ".";
        return s;
    }());
    EXPECT_EQ(clsXRayPoint::positionKey(12.5, 34.5), "12.5,34.5");
    // Without a separator both pairs would read 1.522.5, and the next two would both read 123.
    EXPECT_NE(clsXRayPoint::positionKey(1.5, 22.5), clsXRayPoint::positionKey(1.52, 2.5));
    EXPECT_NE(clsXRayPoint::positionKey(1, 23), clsXRayPoint::positionKey(12, 3));
    // Negative zero must give the key of zero, since the two compare equal as positions.
    EXPECT_EQ(clsXRayPoint::positionKey(-0.0, 1e-5), "0,1E-05");
    EXPECT_EQ(errorOf([] { clsXRayPoint::positionKey(std::nan(""), 0); }).number, compat::err::Overflow);
}

TEST(XRayPoints, CopiesAreKeyedByStrKeyAndKeepEveryValue) {
    colXRayPoints records;
    // The last argument, the collection key, is left out, so the record can be found by position
    // only. The copy takes its key from strKey, which is why the text lookup works there.
    records.Add("1,2", -1, 0, -650, 3, 4, -5, 6, -7, 8, {});
    const auto copy = records.CopySelf();
    ASSERT_TRUE(copy->Exists("1,2"));
    const auto r = copy->Item("1,2");
    // The nine values all differ, so two fields swapped in the copy would show.
    EXPECT_EQ(std::vector<int32_t>({r->intSide, r->intFGI, r->intFOV, r->intFBWidth, r->intTechnique, r->intX1,
                                    r->intY1, r->intX2, r->intY2}),
              std::vector<int32_t>({-1, 0, -650, 3, 4, -5, 6, -7, 8}));
    // A second record with the same strKey is accepted here because neither has a collection key;
    // the copy then fails on it.
    records.Add("1,2", 0, 0, 0, 0, 0, 0, 0, 0, 0, {});
    const auto e = errorOf([&] { records.CopySelf(); });
    EXPECT_EQ(e.number, compat::err::DuplicateKey);
    EXPECT_EQ(e.source.rfind("colXrayPoints:CopySelf colXrayPoints:Add ", 0), 0u) << e.source;
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE520.  Error KEYTRACEWISE513.  ", 0), 0u);
}

// A map of three points on a board 2000 wide, spacing 500, with one X-ray record
// and one record whose position has no point.
struct MirrorFixture {
    colSurfaceMapPoints points;
    std::shared_ptr<colXRayPoints> xrays = std::make_shared<colXRayPoints>();

    MirrorFixture() {
        // 07 and 7 are both present on purpose. Mirroring drops a leading zero or puts one in
        // front, so the two names change places and must not collide on the way.
        points.Add("07", 2, 100, 300, "A1", "Laser", 1.5, 4, "07");
        points.Add("7", 2, 12.5, 34.5, "A1", "X-ray", -2, 0, "7");
        points.Add("3", 2, 1800, 1200, "C4", "Laser", 0, 0, "3");
        // The record is tied to point 7 only through its position; no point name is stored in it.
        const std::string key = clsXRayPoint::positionKey(12.5, 34.5);
        xrays->Add(key, 1, 2, 650, 4, 5, 10, 20, 30, 40, key);
        xrays->Add("999,999", 1, 2, 650, 4, 5, 0, 0, 0, 0, "999,999");
    }
};

TEST(SurfaceMapPoints, MirroredCopyRenamesMovesAndRekeys) {
    MirrorFixture f;
    // The call replaces the pointer in f.xrays, so the old collection must be held here to be
    // looked at afterwards.
    const auto incoming = f.xrays;
    const auto mirrored = f.points.CopySelfTransposeX(2000, 500, f.xrays);
    ASSERT_EQ(mirrored->Count(), 3);
    // Named 7 now, this is the former 07: x is 2000 - 100 = 1900, which lies in column 4 at
    // spacing 500. The other values, y included, are carried over.
    const auto a = mirrored->Item("7");
    expectRows({{"name", v(a->strName), "7"},       {"x", v(a->dblXLocation), "1900"},
                {"y", v(a->dblYLocation), "300"},   {"zone", v(a->strZone), "A4"},
                {"type", v(a->strType), "Laser"},   {"deltaZ", v(a->dblDeltaZ), "1.5"},
                {"mesh", v(a->intPointNumber), "4"}, {"geometry", v(a->intGeometrynumber), "2"}});
    EXPECT_EQ(mirrored->Item("07")->dblXLocation, 1987.5);
    EXPECT_EQ(mirrored->Item("03")->strZone, "C1");
    EXPECT_EQ(mirrored->KeyAt(1), "7");

    ASSERT_NE(f.xrays, incoming);
    // The record at 999,999 matches no point and is left out.
    ASSERT_EQ(f.xrays->Count(), 1);
    const std::string key = clsXRayPoint::positionKey(1987.5, 34.5);
    ASSERT_TRUE(f.xrays->Exists(key));
    const auto r = f.xrays->Item(key);
    EXPECT_EQ(r->strKey, key);
    // The four coordinates of the record are copied as they are; only its key follows the mirrored
    // position.
    EXPECT_EQ(r->intX1, 10);
    EXPECT_EQ(r->intY2, 40);
    // The source map and its records are as they were.
    EXPECT_EQ(f.points.Item("07")->dblXLocation, 100);
    EXPECT_EQ(incoming->Count(), 2);
    EXPECT_TRUE(incoming->Exists(clsXRayPoint::positionKey(12.5, 34.5)));
}

TEST(SurfaceMapPoints, MirroredCopyOfTheExampleBoard) {
    colSurfaceMapPoints points;
    points.Add("1", 2, 12.5, 34.5, "A1", "X-ray", 0, 0, "1");
    auto xrays = std::make_shared<colXRayPoints>();
    const std::string key = clsXRayPoint::positionKey(12.5, 34.5);
    xrays->Add(key, 0, 0, 0, 0, 0, 0, 0, 0, 0, key);
    points.CopySelfTransposeX(100, 10, xrays);
    EXPECT_TRUE(xrays->Exists(clsXRayPoint::positionKey(87.5, 34.5)));
    EXPECT_EQ(xrays->Item(1)->strKey, "87.5,34.5");
}

TEST(SurfaceMapPoints, EmptyMapGivesEmptyResultAndRecords) {
    colSurfaceMapPoints points;
    auto xrays = std::make_shared<colXRayPoints>();
    xrays->Add("1,1", 0, 0, 0, 0, 0, 0, 0, 0, 0, "1,1");
    const auto incoming = xrays;
    const auto mirrored = points.CopySelfTransposeX(100, 10, xrays);
    EXPECT_EQ(mirrored->Count(), 0);
    // Even without points the caller gets a new, empty collection, so records of the incoming one
    // do not survive the mirror.
    EXPECT_NE(xrays, incoming);
    EXPECT_EQ(xrays->Count(), 0);
}

TEST(SurfaceMapPoints, EmptyCellPlaceholdersStayAndNameTheMirroredCell) {
    colSurfaceMapPoints points;
    struct Case {
        const char* zone;
        const char* mirrored;
    };
    // Board 2000 wide, spacing 500: 4 columns.
    const Case cases[] = {{"B1", "B4"}, {"B4", "B1"}, {"AX2", "AX3"}, {"B5", "B5"},
                          {"B0", "B0"}, {"ZZ1", "ZZ1"}, {"", ""},       {"12", "12"}};
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = std::to_string(++n);
        points.Add(name, 2, 0, 0, c.zone, "Empty", 0, 0, name);
    }
    // Unlike the placeholders it has a position, so x becomes 2000 - 600 = 1400 and the cell A3.
    points.Add("99", 2, 600, 100, "A2", "EMPTY", 0, 0, "99");  // a deleted point keeps mirroring
    auto xrays = std::make_shared<colXRayPoints>();
    const auto mirrored = points.CopySelfTransposeX(2000, 500, xrays);
    // The count starts again to find the points by the same names, now with a zero in front.
    n = 0;
    for (const auto& c : cases) {
        const auto p = mirrored->Item("0" + std::to_string(++n));
        EXPECT_EQ(p->strZone, c.mirrored) << c.zone;
        EXPECT_EQ(p->dblXLocation, 0) << c.zone;
    }
    EXPECT_EQ(mirrored->Item("099")->dblXLocation, 1400);
    EXPECT_EQ(mirrored->Item("099")->strZone, "A3");
}

TEST(SurfaceMapPoints, AFailingMirrorLeavesTheCallersRecords) {
    MirrorFixture f;
    // Points 7 and 8 both lead to the record at 12.5,34.5, so its mirrored key would be added
    // twice.
    f.points.Add("8", 2, 12.5, 34.5, "A1", "X-ray", 0, 0, "8");  // a second point at the recorded position
    const auto incoming = f.xrays;
    const auto e = errorOf([&] { f.points.CopySelfTransposeX(2000, 500, f.xrays); });
    EXPECT_EQ(e.number, compat::err::DuplicateKey);
    EXPECT_EQ(e.source.rfind("colSurfaceMapPoints:CopySelfTransposeX ", 0), 0u) << e.source;
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE480.  ", 0), 0u) << e.description;
    // The new records may reach the caller only once the whole mirror has succeeded; until then
    // the pointer must stay as it was.
    EXPECT_EQ(f.xrays, incoming);

    const auto spacing = errorOf([&] { f.points.CopySelfTransposeX(2000, 0, f.xrays); });
    EXPECT_EQ(spacing.number, compat::err::InvalidArgument);
    EXPECT_EQ(f.xrays, incoming);
    std::shared_ptr<colXRayPoints> none;
    EXPECT_EQ(errorOf([&] { f.points.CopySelfTransposeX(2000, 500, none); }).number, compat::err::ObjectNotSet);
}

TEST(SurfaceMaps, CopiesShareNothingAndCarryEverything) {
    colSurfaceMaps maps;
    auto top = maps.Add("Top", 500, 30, "Avoid Components", "Top");
    top->colSurfaceMapPoints()->Add("01", 2, 1, 2, "A1", "Laser", 0.5, 3, "01");
    top->colXRayPoints()->Add("1,2", 1, 0, 0, 0, 0, 0, 0, 0, 0, "1,2");
    EXPECT_TRUE(maps.Exists("top"));
    const auto copy = maps.CopySelf();
    const auto c = copy->Item("TOP");
    EXPECT_EQ(c->dblGridSpacing, 500);
    EXPECT_EQ(c->intMinimumAngle, 30);
    EXPECT_EQ(c->strPlacementAlgorithm, "Avoid Components");
    ASSERT_NE(c->colSurfaceMapPoints(), top->colSurfaceMapPoints());
    ASSERT_NE(c->colXRayPoints(), top->colXRayPoints());
    // A write through the copy must not reach the source, so the points themselves have to be
    // copied, not just their collection.
    c->colSurfaceMapPoints()->Item("01")->dblDeltaZ = 9;
    EXPECT_EQ(top->colSurfaceMapPoints()->Item("01")->dblDeltaZ, 0.5);
    EXPECT_TRUE(c->colXRayPoints()->Exists("1,2"));

    // A map whose record collection is absent cannot be copied; the error is raised instead of a
    // copy with a null child.
    top->colXRayPoints(nullptr);
    const auto e = errorOf([&] { maps.CopySelf(); });
    EXPECT_EQ(e.number, compat::err::ObjectNotSet);
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE488.  ", 0), 0u);
}

}  // namespace
