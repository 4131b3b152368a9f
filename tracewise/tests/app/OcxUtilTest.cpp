/*
 * Checks that renaming a pad changes the name of its insert in the viewer, and that a rename the
 * viewer refuses shows up as a failed assertion. Both tests build the same small scene through a
 * fixture struct, then call setPadName and read the viewer or the recorded assertion places.
 */
#include <gtest/gtest.h>

#include <string>

#include "AssertRecorder.h"
#include "ViewerTestSupport.h"
#include "model/OcxUtil.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"

namespace {

// The reference vx is bound to a member of viewer, so viewer must stay declared before it: members
// are initialised in the order of their declaration.
struct PadInViewer {
    ScopedViewer viewer;
    vxeditor::VxControl& vx = viewer.vx;
    clsLandPattern landPattern;
    clsPad pad;

    PadInViewer() {
        int16_t stack = 0, pattern = 0;
        int32_t pos = 0;
        EXPECT_EQ(vx.addGeometry("PS", 1, 4, stack), 0);
        EXPECT_EQ(vx.addGeometry("LP", 1, 5, pattern), 0);
        // The insert starts with the text "1" while the model pad is called "A1", so reading "A1"
        // back proves that the rename took place.
        EXPECT_EQ(vx.addInsert(pattern, stack, "1", 2, 0, 0, 0, 0, -1, pos), 0);
        landPattern.intGeometrynumber = pattern;
        pad.lngDataPosition = pos;
        pad.strName = "A1";
    }

    std::string viewerName(int32_t pos) {
        int16_t inserted = 0, mirror = 0, type = 0;
        float x = 0, y = 0, scale = 0, rotation = 0;
        std::string name;
        vx.getInsert(0, pos, inserted, x, y, scale, rotation, mirror, type, name);
        return name;
    }
};

}  // namespace

TEST(OcxUtil, SetPadNameRenamesThePadInsert) {
    PadInViewer p;
    AssertRecorder asserts;
    OcxUtil::setPadName(p.landPattern, p.pad);
    EXPECT_EQ(p.viewerName(p.pad.lngDataPosition), "A1");
    // The pad is found by its position, whatever geometry the land pattern names.
    p.landPattern.intGeometrynumber = 1;
    p.pad.strName = "B2";
    OcxUtil::setPadName(p.landPattern, p.pad);
    EXPECT_EQ(p.viewerName(p.pad.lngDataPosition), "B2");
    EXPECT_TRUE(asserts.places.empty());
}

TEST(OcxUtil, RefusedRenameFailsTheAssertion) {
    PadInViewer p;
    AssertRecorder asserts;
    clsPad missing = p.pad;
    missing.lngDataPosition = 4242;  // -8
    OcxUtil::setPadName(p.landPattern, missing);
    int32_t graphic = 0;
    ASSERT_EQ(p.vx.addGraphic(static_cast<int16_t>(p.landPattern.intGeometrynumber), -1, graphic), 0);
    // A graphic has a valid position but is no insert, which gives a second reason for refusal.
    // Two refused calls must leave two entries, one for each.
    clsPad notAnInsert = p.pad;
    notAnInsert.lngDataPosition = graphic;  // -5
    OcxUtil::setPadName(p.landPattern, notAnInsert);
    EXPECT_EQ(asserts.places, (std::vector<std::string>{"OcxUtil.setPadName()", "OcxUtil.setPadName()"}));
}
