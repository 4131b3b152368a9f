/*
 * Checks how a board instance becomes a key and then an eight-character hash name. Side, rotation
 * and locations are brought to a standard form, and the x offset comes from the panel width and
 * both locations. The key builder writes the normalised values back into its arguments, so the
 * tests look at the changed fields as well as the returned text.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "hashnamer/hashnamer.h"
#include "ndf/mdlNDFLoadHashName.h"

namespace {

struct Instance {
    std::string primary = "BRD_A1", side = "TOP";
    double x1 = 1000, y1 = 500;
    std::string rotation1 = "0", secondary = "BRD_B1";
    double x2 = 6000, y2 = 500;
    std::string rotation2 = "180";
    double width = 9000;
    int16_t units = 1;

    // Not const, because the call rewrites the fields; a new case needs a fresh Instance or it
    // starts from converted values.
    std::string key() {
        return mdlNDFLoad::makeBoardInstanceKey(primary, side, x1, y1, rotation1, secondary, x2, y2, rotation2, width,
                                                units);
    }
};

}  // namespace

TEST(NdfRoundHalfEven, Cases) {
    // Ties go to the even neighbour. 0.49999999999999994 guards against adding 0.5 and flooring,
    // since that sum rounds to 1.0 in a double.
    struct {
        double value;
        int32_t result;
    } cases[] = {{2.5, 2},    {3.5, 4},  {-2.5, -2}, {-3.5, -4}, {0.5, 0},
                 {2.4999, 2}, {-0.7, -1}, {7.0, 7},  {-0.5, 0},  {0.49999999999999994, 0},
                 {1.5, 2},    {2147483647.0, 2147483647}};
    for (const auto& c : cases) {
        double v = c.value;
        EXPECT_EQ(mdlNDFLoad::roundHalfEven(v), c.result) << c.value;
    }
    for (double v : {2147483647.5, -2147483649.0, std::nan("")})
        EXPECT_EQ(twtest::catchError([&] { mdlNDFLoad::roundHalfEven(v); }).number, 6) << v;
}

TEST(NdfBoardInstanceHashName, KeysOfBothPanelSides) {
    Instance top;
    // The offset 2000 equals 9000 - 1000 - 6000; the bottom side flips its sign.
    EXPECT_EQ(top.key(), "BRD_A1,000,TOP,BRD_B1,180,2000,0");
    Instance bottom;
    bottom.side = "BOTTOM";
    EXPECT_EQ(bottom.key(), "BRD_A1,000,BTM,BRD_B1,180,-2000,0");
    EXPECT_EQ(bottom.side, "BTM");
    EXPECT_EQ(bottom.rotation1, "000");

    Instance h;
    EXPECT_EQ(mdlNDFLoad::makeBoardInstanceHashName(h.primary, h.side, h.x1, h.y1, h.rotation1, h.secondary, h.x2,
                                                    h.y2, h.rotation2, h.width, h.units),
              hashnamer::hashName("BRD_A1,000,TOP,BRD_B1,180,2000,0").substr(0, 8));
}

TEST(NdfBoardInstanceHashName, FieldForms) {
    // Only "top", in whatever case, gives TOP; the other sides here, even an empty one, give BTM.
    // Whole rotations are padded to three digits, a fraction stays as written, and empty or
    // non-numeric text becomes 000.
    struct {
        const char* side;
        const char* rotation;
        const char* sideOut;
        const char* rotationOut;
    } cases[] = {{"top", "90", "TOP", "090"}, {"Top", "270", "TOP", "270"}, {"BTM", "1.5", "BTM", "1.5"},
                 {"", "", "BTM", "000"},      {"BOTTOM", "abc", "BTM", "000"}, {"TOP", "7", "TOP", "007"}};
    for (const auto& c : cases) {
        Instance i;
        i.side = c.side;
        i.rotation1 = c.rotation;
        i.key();
        EXPECT_EQ(i.side, c.sideOut) << c.side;
        EXPECT_EQ(i.rotation1, c.rotationOut) << c.rotation;
    }
}

TEST(NdfBoardInstanceHashName, LocationsInWholeMils) {
    struct {
        int16_t units;
        double x1;
        double x1Mils;
    } cases[] = {{1, 2.5, 2}, {1, 3.5, 4}, {0, 1.5, 1500}, {2, 25.4, 1000}, {7, 1000, 0}};
    for (const auto& c : cases) {
        Instance i;
        i.units = c.units;
        i.x1 = c.x1;
        i.y1 = i.x2 = i.y2 = 0;
        i.key();
        EXPECT_EQ(i.x1, c.x1Mils) << c.units << " " << c.x1;
    }
    // The panel width enters unrounded; only the offset is rounded.
    Instance w;
    // 9000.5 - 7000 = 2000.5 rounds to the even 2000, and below 2001.5 rounds to 2002.
    w.width = 9000.5;
    EXPECT_EQ(w.key(), "BRD_A1,000,TOP,BRD_B1,180,2000,0");
    w = Instance();
    w.width = 9001.5;
    EXPECT_EQ(w.key(), "BRD_A1,000,TOP,BRD_B1,180,2002,0");

    Instance far;
    // One above the int16_t maximum. The offset, 9000 - 1000 - 32768 = -24768, would still fit, so
    // the location itself overflows.
    far.x2 = 32768;
    const compat::Error e = twtest::catchError([&] { far.key(); });
    EXPECT_EQ(e.number, 6);
    EXPECT_NE(e.description.find("BRD_B1"), std::string::npos) << e.description;
}
