// The land-pattern analysis against the cases of its rules: groups,
// orientations, pitches in mils and in inches, families and the family vote.
#include <cmath>
#include <memory>
#include <vector>

#include "CadImportTestSupport.h"
#include "fixtures/ModelDump.h"
#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/colBoards.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "project/mdlPackageLandPattern.h"

namespace {

// The last three values have defaults, so a plain surface pad needs just its position and size.
struct PadSpec {
    float x, y;
    float xSize, ySize;
    const char* shape = "Rectangle";
    float drill = 0;
    bool smd = true;
};

class CadAnalysis : public CadImportTest {
protected:
    colLandPatterns landPatterns;

    // Pads are numbered from 1 in the order given, and the number is both name and key, which is
    // how pad() finds them again.
    clsLandPattern& make(const std::string& name, const std::vector<PadSpec>& pads) {
        auto& lp = *landPatterns.Add(landPatterns.Count() + 1, name, false, name);
        int n = 0;
        for (const PadSpec& p : pads) {
            const std::string padName = std::to_string(++n);
            lp.colPads()->Add(padName, 1, 0, p.x, p.y, p.shape, p.xSize, p.ySize, p.drill, padName)->blnSMD = p.smd;
        }
        return lp;
    }
    // Pads lie along x from 0 at equal steps, so with an odd count the middle pad sits on the
    // centroid.
    static std::vector<PadSpec> rowOf(int n, float pitch, float xSize, float ySize, float drill = 0, bool smd = true) {
        std::vector<PadSpec> pads;
        for (int i = 0; i < n; ++i) pads.push_back({i * pitch, 0, xSize, ySize, "Rectangle", drill, smd});
        return pads;
    }
    // Filled row by row: in a grid of three columns pad 2 is the next one along x and pad 4 begins
    // the second row.
    static std::vector<PadSpec> grid(int rows, int columns, float pitch) {
        std::vector<PadSpec> pads;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) pads.push_back({c * pitch, r * pitch, 20, 20, "Round"});
        return pads;
    }
    static const clsPad& pad(const clsLandPattern& lp, int n) { return *lp.colPads()->Item(n); }
};

}  // namespace

// The pads face away from the centroid: the left one at 180 degrees, the right one at 0. Their
// distance is 100 but the default pitch is 75, so a pair does not simply take the distance to its
// neighbour.
TEST_F(CadAnalysis, TwoPadChip) {
    clsLandPattern& lp = make("CHIP", {{-50, 0, 20, 60}, {50, 0, 20, 60}});
    mdlPackage::analyseLandPattern(lp);
    EXPECT_DOUBLE_EQ(lp.dblXCentroid, 0);
    EXPECT_DOUBLE_EQ(lp.dblYCentroid, 0);
    EXPECT_TRUE(lp.blnSMD);
    EXPECT_EQ(pad(lp, 1).intDefaultPinOrientation, 180);
    EXPECT_EQ(pad(lp, 2).intDefaultPinOrientation, 0);
    EXPECT_DOUBLE_EQ(pad(lp, 1).dblDefaultPinPitch, 75);
    EXPECT_DOUBLE_EQ(pad(lp, 2).dblDefaultPinPitch, 75);
    EXPECT_DOUBLE_EQ(pad(lp, 1).dblClosestPadPitchX, 100);
    // Two pads at different x values share no column, so the group stays empty.
    EXPECT_EQ(pad(lp, 1).strXGroup, "");
    EXPECT_EQ(lp.strDefaultFamily, "Gullwing");
    EXPECT_EQ(pad(lp, 1).strDefaultFamily, "Gullwing");
}

// A group is a run of at least three pads sharing a coordinate, and its name is that coordinate.
// Round pads with groups in both directions make the ball family; with just two rows the columns
// are no groups and the family falls back to Gullwing.
TEST_F(CadAnalysis, GridsAndGroups) {
    clsLandPattern& ball = make("BGA9", grid(3, 3, 50));
    mdlPackage::analyseLandPattern(ball);
    EXPECT_EQ(ball.strDefaultFamily, "ORB2");
    for (const auto& p : *ball.colPads()) {
        EXPECT_EQ(p->strDefaultPinShape, "Round");
        EXPECT_EQ(p->intDefaultPinOrientation, 0);
        EXPECT_FALSE(p->strXGroup.empty());
        EXPECT_FALSE(p->strYGroup.empty());
    }
    // Pad 2 stands at x = 50, pad 4 at y = 50.
    EXPECT_EQ(pad(ball, 2).strXGroup, "50");
    EXPECT_EQ(pad(ball, 4).strYGroup, "50");
    clsLandPattern& twoRows = make("GRID2X3", grid(2, 3, 50));
    mdlPackage::analyseLandPattern(twoRows);
    EXPECT_EQ(twoRows.strDefaultFamily, "Gullwing");
    EXPECT_TRUE(pad(twoRows, 1).strXGroup.empty());  // a column of two is no group
    EXPECT_FALSE(pad(twoRows, 1).strYGroup.empty());
    // A column whose pads differ in the SMD flag is no group.
    clsLandPattern& mixed = make("MIXED", {{0, 0, 20, 20}, {0, 50, 20, 20}, {0, 100, 20, 20, "Rectangle", 10, false}});
    mdlPackage::analyseLandPattern(mixed);
    EXPECT_TRUE(pad(mixed, 1).strXGroup.empty());
}

// The larger distance from the centroid decides, and a tie goes to x: (-5, 5) gives 180, while (3,
// -5) is mostly vertical and gives 90. Upwards is 270 and the centroid itself gives 0.
TEST_F(CadAnalysis, DefaultOrientationOfOnePad) {
    struct Case {
        double dx, dy;
        const char* shape;
        int32_t expected;
    } cases[] = {{5, 5, "Rectangle", 0}, {-5, 5, "Rectangle", 180}, {0, 0, "Rectangle", 0}, {0, 5, "Rectangle", 270},
                 {0, -5, "Rectangle", 90}, {3, -5, "Rectangle", 90}, {-5, -5, "Rectangle", 180}, {9, 1, "Round", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " " << c.shape);
        EXPECT_EQ(mdlPackage::getDefaultPinOrientation(c.dx, c.dy, c.shape), c.expected);
    }
}

// The distance to the neighbour is used as long as it lies between the pad size and three times
// that size. For size 20, a distance of 15 is too small and gives 20 + 1 = 21, 70 is beyond 60 and
// gives 30, and 40 is taken as it is.
TEST_F(CadAnalysis, FivePadPitchBoundsInMils) {
    struct Case {
        const char* name;
        std::vector<PadSpec> pads;
        double pitch;
    } cases[] = {
        {"square, neighbour closer than its size", rowOf(5, 15, 20, 20), 21},
        {"square, neighbour beyond three sizes", rowOf(5, 70, 20, 20), 30},
        {"square, neighbour within", rowOf(5, 40, 20, 20), 40},
        {"tall drilled pad at 0 degrees", rowOf(5, 30, 10, 40, 5, false), 41},
        {"all at one point", std::vector<PadSpec>(5, PadSpec{3, 3, 20, 20}), 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clsLandPattern& lp = make(c.name, c.pads);
        mdlPackage::analyseLandPattern(lp);
        // Pad 3 is the middle one. It sits on the centroid, so its orientation is 0 in these
        // cases.
        EXPECT_NEAR(pad(lp, 3).dblDefaultPinPitch, c.pitch, 1e-9);
    }
}

TEST_F(CadAnalysis, FivePadPitchBoundsInInches) {
    ASSERT_TRUE(importFile(cadFixturePath("chips-inch.vx").string()));
    const clsBoard& board = *project->colBoards()->Item(1);
    struct Case {
        const char* landPattern;
        double pitch;
    } cases[] = {{"SQ5_NEAR", 0.021}, {"SQ5_FAR", 0.030}, {"SQ5_MID", 0.040}, {"TH5_TALL", 0.041}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.landPattern);
        const auto lp = board.getLandPattern(c.landPattern);
        // Stops here if the land pattern is not found, because the next line reads through the
        // pointer.
        ASSERT_TRUE(lp);
        EXPECT_NEAR(lp->colPads()->Item(3)->dblDefaultPinPitch, c.pitch, 1e-7);
    }
}

// The limit of 51 mils lies between the two pitches, 50 being fine and 52 not; the other
// dimensions are the same.
TEST_F(CadAnalysis, FinePitchAtFiftyOneMils) {
    for (const auto& [pitch, family] : {std::pair{50.0f, "FPGullwing"}, std::pair{52.0f, "Gullwing"}}) {
        SCOPED_TRACE(pitch);
        std::vector<PadSpec> pads;
        for (int i = 0; i < 4; ++i) {
            // Left and right pads alternate, so pad 1 is on the left and pad 2 on the right. At
            // pitch 50 the centroid is at y = 75, so pad 1 is 110 away along x and 75 along y, and
            // x decides its orientation.
            pads.push_back({-110, i * pitch, 80, 24});
            pads.push_back({110, i * pitch, 80, 24});
        }
        clsLandPattern& lp = make(family, pads);
        mdlPackage::analyseLandPattern(lp);
        EXPECT_EQ(lp.strDefaultFamily, family);
        EXPECT_EQ(pad(lp, 1).intDefaultPinOrientation, 180);
        EXPECT_EQ(pad(lp, 2).intDefaultPinOrientation, 0);
        EXPECT_FLOAT_EQ(static_cast<float>(pad(lp, 1).dblDefaultPinPitch), pitch);
    }
}

// A pad has its own family and the land pattern takes one by vote. A drill as wide as its pad, 30
// in 30, or wider leaves no land and gives NO PACKAGE.
TEST_F(CadAnalysis, FamiliesOfDrilledAndSinglePads) {
    struct Case {
        const char* name;
        std::vector<PadSpec> pads;
        const char* family;
        std::vector<std::string> padFamilies;
    } cases[] = {
        {"wide drills", {{0, 0, 30, 30, "Round", 30, false}, {100, 0, 30, 30, "Round", 40, false}}, "NO PACKAGE",
         {"NO PACKAGE", "NO PACKAGE"}},
        {"mostly drilled",
         {{0, 0, 60, 60, "Round", 35, false}, {100, 0, 60, 60, "Round", 35, false}, {200, 0, 60, 60, "Round", 35, false},
          {300, 0, 20, 20}},
         "PTH", {"PTH", "PTH", "PTH", "Gullwing"}},
        {"one of each", {{0, 0, 30, 30, "Round", 10, false}, {100, 0, 30, 30}}, "PTH", {"PTH", "Gullwing"}},
        {"as many of each",
         {{0, 0, 30, 30, "Round", 10, false}, {100, 0, 30, 30, "Round", 10, false}, {200, 0, 30, 30}, {300, 0, 30, 30}},
         "Gullwing", {"PTH", "PTH", "Gullwing", "Gullwing"}},
        {"single pad", {{0, 0, 30, 30}}, "NO PACKAGE", {"NO PACKAGE"}},
        {"IZ_single", {{0, 0, 30, 30}}, "Gullwing", {"Gullwing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clsLandPattern& lp = make(c.name, c.pads);
        mdlPackage::analyseLandPattern(lp);
        EXPECT_EQ(lp.strDefaultFamily, c.family);
        std::vector<std::string> families;
        for (const auto& p : *lp.colPads()) families.push_back(p->strDefaultFamily);
        EXPECT_EQ(families, c.padFamilies);
    }
}

// Without pads the analysis returns before writing anything, so the values set by hand survive and
// the family stays empty.
TEST_F(CadAnalysis, EmptyLandPatternKeepsItsFieldsAndRunsAgainAlike) {
    clsLandPattern& empty = make("EMPTY", {});
    empty.dblXCentroid = 7;
    empty.blnSMD = true;
    mdlPackage::analyseLandPattern(empty);
    EXPECT_DOUBLE_EQ(empty.dblXCentroid, 7);
    EXPECT_TRUE(empty.blnSMD);
    EXPECT_EQ(empty.strDefaultFamily, "");

    clsLandPattern& lp = make("SOIC", {{-110, 75, 80, 24}, {-110, 25, 80, 24}, {-110, -25, 80, 24}, {110, 75, 80, 24},
                                       {110, 25, 80, 24}, {110, -25, 80, 24}});
    mdlPackage::analyseLandPattern(lp);
    // The dump covers the land pattern as text, so comparing two runs shows that a second analysis
    // does not build on results left by the first.
    const std::string first = ModelDump().landPattern(lp).text;
    mdlPackage::analyseLandPattern(lp);
    EXPECT_EQ(ModelDump().landPattern(lp).text, first);
}

// Axis 2 means that the pads lie apart along x, axis 1 along y. The centre is the midpoint on that
// axis, (10 - 30) / 2 = -10, and the pitch is the distance, 40. One pad has no pitch and raises an
// error.
TEST_F(CadAnalysis, TwoPadCentreAndExtentAlongRotation) {
    int32_t axis = 0;
    double centre = 0, pitch = 0;
    mdlPackage::getTwoPadCentreAndPitch(make("X", {{-50, 0, 20, 60}, {50, 0, 20, 60}}), axis, centre, pitch);
    EXPECT_EQ(axis, 2);
    EXPECT_DOUBLE_EQ(centre, 0);
    EXPECT_DOUBLE_EQ(pitch, 100);
    mdlPackage::getTwoPadCentreAndPitch(make("Y", {{0, 10, 20, 20}, {0, -30, 20, 20}}), axis, centre, pitch);
    EXPECT_EQ(axis, 1);
    EXPECT_DOUBLE_EQ(centre, -10);
    EXPECT_DOUBLE_EQ(pitch, 40);
    EXPECT_THROW(mdlPackage::getTwoPadCentreAndPitch(make("ONE", {{0, 0, 20, 20}}), axis, centre, pitch), compat::Error);
    // The box runs from (1, 2) to (9, 5): along 0 degrees it measures 9 - 1 = 8, along 90 degrees
    // 5 - 2 = 3. The opposite directions give the same lengths with a minus sign, and an angle off
    // the axes gives 0.
    const std::pair<double, double> extents[] = {{0, 8}, {90, 3}, {180, -8}, {270, -3}, {45, 0}};
    for (const auto& [angle, expected] : extents)
        EXPECT_DOUBLE_EQ(mdlPackage::getExtentAlongRotation(angle, 1, 2, 9, 5), expected) << angle;
}
