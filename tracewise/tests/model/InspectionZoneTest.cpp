// Inspection families, packages with their derived pitch, and zones.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "ModelTestSupport.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"

namespace {

// Checks inspection families, their packages and the zones inside those, with a focus on the pitch
// a package derives from its size. The expected numbers put the pitch at 1.25 times the width of a
// "Rectangle" (40 gives 50) or the diameter of a "Circle" (20 gives 25), and at 0 for other shape
// texts, case included. Later tests pass sizes that cannot give a pitch, copy a whole family tree
// and compare it with its source, and add or remove zones. Errors are caught with errorOf and
// judged by number and by how their source and description begin.
TEST(InspectionPackages, PitchFollowsTheExactShapeInForce) {
    colInspectionPackages packages;
    EXPECT_EQ(packages.Add("R40", 5, 0, "Rectangle", 30, 40, 0, 0, "R40")->dblPitch(), 50);
    EXPECT_EQ(packages.Add("C20", 6, 0, "Circle", 0, 0, 20, 0, "C20")->dblPitch(), 25);
    EXPECT_EQ(packages.Add("lower", 7, 0, "rectangle", 0, 40, 20, 0, "lower")->dblPitch(), 0);
    EXPECT_EQ(packages.Add("O20", 8, 0, "Round", 0, 40, 20, 0, "O20")->dblPitch(), 0);
    EXPECT_EQ(packages.Add("E", 9, 0, "", 0, 40, 20, 0, "E")->dblPitch(), 0);

    struct Case {
        const char* name;
        bool startAsRectangle40;  // else a bare record
        std::function<void(clsInspectionPackage&)> steps;
        double pitch;
    };
    // Shape, length and hole size are plain fields, so assigning them leaves the pitch alone; it
    // is worked out when a size setter runs, from the shape at that moment. A width of 40 set
    // before the shape therefore leaves 0, and setting 40 again afterwards gives 50. In the first
    // row a Circle ignores the width of 0 and keeps the old 50.
    const Case cases[] = {
        {"changed to Circle, width 0", true, [](auto& p) { p.strShape = "Circle"; p.dblWidth(0); }, 50},
        {"then diameter 20", true, [](auto& p) { p.strShape = "Circle"; p.dblWidth(0); p.dblDiameter(20); }, 25},
        {"length and hole", true, [](auto& p) { p.dblLength = 9; p.dblHoleSize = 3; }, 50},
        {"width before shape", false, [](auto& p) { p.dblWidth(40); p.strShape = "Rectangle"; }, 0},
        {"width set again", false, [](auto& p) { p.dblWidth(40); p.strShape = "Rectangle"; p.dblWidth(40); }, 50},
        {"RECTANGLE", false, [](auto& p) { p.strShape = "RECTANGLE"; p.dblWidth(40); }, 0},
    };
    for (const auto& c : cases) {
        clsInspectionPackage p;
        // Assigns the record by value, so the steps change p and leave the R40 in the collection
        // as it was for the next case.
        if (c.startAsRectangle40) p = *packages.Item("R40");
        c.steps(p);
        EXPECT_EQ(p.dblPitch(), c.pitch) << c.name;
    }
}

TEST(InspectionPackages, BadSizesRaiseAndChangeNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    // Finite, so it is a valid double by itself, but 1.25 times this value is beyond the range of
    // double.
    const double huge = std::numeric_limits<double>::max();
    clsInspectionPackage p;
    p.strShape = "Rectangle";
    p.dblWidth(40);
    for (double bad : {inf, std::nan(""), huge}) {
        const auto e = errorOf([&] { p.dblWidth(bad); });
        EXPECT_EQ(e.number, compat::err::Overflow);
        EXPECT_EQ(e.source.rfind("clsInspectionPackage:Let:dblWidth ", 0), 0u) << e.source;
        EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE82.  ", 0), 0u);
    }
    // The three refused widths left both the size and the pitch from the earlier 40 in place.
    EXPECT_EQ(p.dblWidth(), 40);
    EXPECT_EQ(p.dblPitch(), 50);
    p.strShape = "Circle";
    EXPECT_EQ(errorOf([&] { p.dblDiameter(huge); }).description.rfind("Error KEYTRACEWISE83.  ", 0), 0u);
    EXPECT_EQ(p.dblDiameter(), 0);
    // Neither shape change touches the pitch: the 50 from the width of 40 has lasted through the
    // failed diameter.
    p.strShape = "Rectangle";
    p.dblDiameter(huge);  // no pitch from a diameter of a rectangle, so no overflow
    EXPECT_EQ(p.dblPitch(), 50);

    colInspectionPackages packages;
    // Add passes the width on to the same setter, so its own tag 335 stands in front of the
    // setter's 82, and the refused package does not join the collection.
    const auto e = errorOf([&] { packages.Add("X", 1, 0, "Rectangle", 0, inf, 0, 0, "X"); });
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE335.  Error KEYTRACEWISE82.  ", 0), 0u) << e.description;
    EXPECT_EQ(packages.Count(), 0);
}

TEST(InspectionFamilies, CopiesDeriveThePitchAgainAndShareNothing) {
    colInspectionFamilies families;
    for (const char* name : {"GULLWING", "Connector", "PTH", "ORB2"}) families.Add(name, name);
    auto pth = families.Item("pth");
    pth->lngCount = 3;
    auto hole = pth->colInspectionPackages()->Add("IZ_PTH_1", 10, 501, "Circle", 0, 0, 20, 8, "IZ_PTH_1");
    hole->lngCount = 2;
    hole->colInspectionZones()->Add("IZ_PTH_1_1", 601, "Bottom", 10, 20, 450, "IZ_PTH_1", 3, 4, "IZ_PTH_1_1");
    // A family whose packages are absent must come back from the copy with an empty collection,
    // not with none.
    families.Item("ORB2")->colInspectionPackages(nullptr);

    const auto copy = families.CopySelf();
    ASSERT_EQ(copy->Count(), 4);
    EXPECT_EQ(copy->Item("CONNECTOR")->strName, "Connector");
    EXPECT_EQ(copy->Item("ORB2")->colInspectionPackages()->Count(), 0);
    const auto f = copy->Item("PTH");
    EXPECT_EQ(f->lngCount, 3);
    const auto p = f->colInspectionPackages()->Item("iz_pth_1");
    ASSERT_NE(p, hole);
    expectRows({{"pitch", v(p->dblPitch()), "25"},     {"lngCount", v(p->lngCount), "2"},
                {"hole", v(p->dblHoleSize), "8"},      {"data position", v(p->lngDataPosition), "501"},
                {"geometry", v(p->intGeometrynumber), "10"}});
    const auto z = p->colInspectionZones()->Item(1);
    ASSERT_NE(z, hole->colInspectionZones()->Item(1));
    expectRows({{"surface", v(z->strSurface), "Bottom"}, {"rotation", v(z->intRotation), "450"},
                {"subtype", v(z->strSubtype), "IZ_PTH_1"}, {"contrast", v(z->intContrast), "3"},
                {"integrations", v(z->intIntegrations), "4"}, {"x", v(z->dblXLocation), "10"}});
    // Writes to the copied zone and reads the source zone, which would show the change if the two
    // shared an object.
    z->strSubtype = "OTHER";
    EXPECT_EQ(hole->colInspectionZones()->Item(1)->strSubtype, "IZ_PTH_1");
}

TEST(InspectionZones, DuplicatesInAnyCaseAndRemovalByPosition) {
    colInspectionZones zones;
    for (const char* name : {"Z_1", "Z_2", "Z_3"}) zones.Add(name, 0, "Top", 0, 0, 0, "Z", 0, 0, name);
    const auto e = errorOf([&] { zones.Add("z_2", 0, "Top", 0, 0, 0, "Z", 0, 0, "z_2"); });
    EXPECT_EQ(e.number, compat::err::DuplicateKey);
    EXPECT_EQ(e.source.rfind("colInspectionZones:Add ", 0), 0u);
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE343.  ", 0), 0u);
    // Positions start at 1, and the later zones move up to close the gap.
    zones.Remove(1);
    EXPECT_EQ(zones.Item(1)->strName, "Z_2");
}

}  // namespace
