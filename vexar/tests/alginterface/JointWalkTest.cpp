// The joint context as the test builder fills it and the walk over the joints
// of a subview.

#include <gtest/gtest.h>

#include "support/JointContextBuilder.h"
#include "sysframe/CxLog.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

using algtest::JointContextBuilder;

TEST(JointContextBuilder, FillsTheProcessorsContextLikeTheJointLoop) {
    JointContextBuilder b(JointContextBuilder::board(4, 2));
    JointContext& c = b.processor(1).image(640, 480, 7.0f).milsPerPixel(0.5f).z(2540).viewFlags(0x10).message(16).build();
    // build() hands out the builder's own context, so a reference kept from it and context() stay
    // the same object.
    EXPECT_EQ(&c, &b.context());
    EXPECT_EQ(c.processor, 1);
    EXPECT_EQ(c.imageWidth, 640);
    EXPECT_EQ(c.milsPerPixel, 0.5f);
    // 640 pixels at 0.5 mils each.
    EXPECT_EQ(c.fovWidthMils, 320.0f);
    EXPECT_EQ(*c.z, 2540);
    EXPECT_EQ(c.view->flags, 0x10);
    EXPECT_EQ(c.subview->jointCount, 4);
    EXPECT_EQ(c.subview->jointRecordCount, 8);
    // No joint is current after build(); a test has to call SetJointNum or SetNextJoint before it
    // uses the joint's record.
    EXPECT_EQ(c.jointNumber, -1);
    EXPECT_EQ(c.cadRecord, nullptr);
    // The last pixel of the last row, with rows 640 apart, shows that the fill reaches the end of
    // the image.
    EXPECT_EQ(c.image->pixels[639 + 479 * 640], 7.0f);
    EXPECT_EQ(FBXSize(1), 640);
    // There is one location per joint, not one per CAD record: 4 against 8.
    ASSERT_EQ(b.locations().size(), 4u);
    // Joint 1 owns CAD records 2 and 3; its pad is the first region of record 2.
    EXPECT_EQ(c.firstCadRecord[2].firstRegion[1], 18);
    EXPECT_EQ(b.locations()[1].padCad.cx, 18);
    EXPECT_EQ(b.locations()[1].padLoc.cx, 18);
    EXPECT_EQ(b.locations()[1].located, 0);
}

TEST(JointContextBuilder, ClearsTheContextWhenDestroyed) {
    {
        // FBXSize looks the context up by processor number and not by pointer. The inner scope
        // runs the destructor, which has to take that entry back, or the width of 100 would still
        // be found.
        JointContextBuilder b;
        b.image(100, 50).build();
        EXPECT_EQ(FBXSize(0), 100);
    }
    EXPECT_EQ(FBXSize(0), 0);
}

class JointWalk : public ::testing::Test {
protected:
    JointWalk() : b(JointContextBuilder::board(4, 2)) { b.image(640, 480).message(16).build(); }
    JointContext& c() { return b.context(); }
    JointContextBuilder b;
};

TEST_F(JointWalk, SetJointNumAndSetNextJointReachTheSameJoint) {
    ASSERT_EQ(SetJointNum(&c(), 3), 3);
    // Joint 3 starts at CAD record 3 * 2 = 6, since each joint has two records. absoluteJoint
    // below is also 6, not 3.
    EXPECT_EQ(c().cadIndex, 6);
    EXPECT_EQ(c().cadRecord, b.cadRecords() + 6);
    EXPECT_EQ(c().location, b.locations().data() + 3);
    EXPECT_EQ(c().absoluteJoint, 6);
    // Going back to joint 2 lets the step forward reach joint 3 by the other route, and the same
    // fields must come out.
    ASSERT_EQ(SetJointNum(&c(), 2), 2);
    ASSERT_EQ(SetNextJoint(&c()), 3);
    EXPECT_EQ(c().cadIndex, 6);
    EXPECT_EQ(c().cadRecord, b.cadRecords() + 6);
    EXPECT_EQ(c().location, b.locations().data() + 3);
    EXPECT_EQ(c().absoluteJoint, 6);

    // Past the last joint there is none; the next move starts again at joint 0.
    EXPECT_EQ(SetNextJoint(&c()), -1);
    EXPECT_EQ(c().jointNumber, -1);
    EXPECT_EQ(c().cadIndex, -1);
    EXPECT_EQ(c().cadRecord, nullptr);
    EXPECT_EQ(c().location, nullptr);
    EXPECT_EQ(SetNextJoint(&c()), 0);
    EXPECT_EQ(c().cadRecord, b.cadRecords());
    // Joints run from 0 to 3, so 4 is refused, and the joint that was current is dropped as well.
    EXPECT_EQ(SetJointNum(&c(), 4), -1);
    EXPECT_EQ(c().cadRecord, nullptr);
}

TEST_F(JointWalk, AWalkVisitsEveryJointOnce) {
    // The three messages tried here allow the walk. No reset is needed between them, because a
    // finished walk leaves -1 and the next step starts at joint 0.
    for (int32_t message : {16, 18, 19}) {
        b.message(message);
        std::vector<int32_t> seen;
        while (SetNextJoint(&c()) >= 0) seen.push_back(c().cadIndex);
        EXPECT_EQ(seen, (std::vector<int32_t>{0, 2, 4, 6})) << message;
    }
}

TEST_F(JointWalk, MovingDuringAnotherMessageIsRefused) {
    ASSERT_EQ(SetJointNum(&c(), 1), 1);
    CxLog::clear();
    b.message(17);
    // A refused step does not stay on joint 1: it leaves no current record. The logged head
    // already names joint 2, the one the step was heading for.
    EXPECT_EQ(SetNextJoint(&c()), -1);
    EXPECT_EQ(c().cadRecord, nullptr);
    EXPECT_TRUE(CxLog::contains("** Message from algorithm Image_Locator in View: 0, Joint: 2 \n"
                                "Error - illegal algorithm call of SetNextJoint during entry 17\n"));
    // The head of this refusal shows -1 rather than the requested joint 0.
    EXPECT_EQ(SetJointNum(&c(), 0), -1);
    EXPECT_TRUE(CxLog::contains("** Message from algorithm Image_Locator in View: 0, Joint: -1 \n"
                                "Error - illegal algorithm call of SetJointNum during entry 17\n"));
}

}  // namespace
