// The call frame's texts as the machine display receives them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../EngineHarness.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/AlgInterfaceFrame.h"
#include "vexarlib/engine/CIASViewProc.h"

namespace {

// Gives each test a ready engine, a known algorithm and view, and an empty display record, so the
// expected texts can be compared whole.
class FrameReport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(h.engine().Init(), 0u);
        ASSERT_EQ(h.engine().Ready(), 0u);
        SYS_DiagStateCurAlg(0, 3, 2);  // ORB2_SPC: no such family is loaded, the default names
        h.engine().getViewProc(0)->currentView = 12;
        // Drops anything Init and Ready put on the display, which shown() would otherwise return
        // as well.
        h.machine()->clear();
    }
    // Leaves out events of other kinds and keeps the order, so a comparison also checks which text
    // came first.
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (const MachineEvent& e : h.machine()->events())
            if (e.kind == MachineEvent::Kind::PutString) out.push_back(e.text);
        return out;
    }
    enginetest::EngineHarness h;
};

TEST_F(FrameReport, StatusReportNamesTheAlgorithmAndView) {
    // The code comes back unchanged whether or not it has a text: 0 and 7 show nothing, 3 shows
    // the empty-region error.
    EXPECT_EQ(ReportPrimStatus(0), 0);
    EXPECT_EQ(ReportPrimStatus(7), 7);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(ReportPrimStatus(3), 3);
    // Preparing a region that sticks out of the frame reports code 13.
    std::vector<float> pixels(64 * 48);
    t_FBRec frame{};
    frame.pixels = pixels.data();
    frame.width = 64;
    frame.height = 48;
    // One region in use, with its right edge at 80 in a frame whose last column is 63.
    t_PrimBorderData arg{0, 1, {0, 50, 10, 80, 20}, {}};
    t_PrimRegionSet set;
    EXPECT_EQ(PrepareRegions_B(&frame, &arg, &set), 13);
    const std::string head = "****** Primitive message received ******\n";
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           head + "ERROR: Empty region contains no pixels.\nAlgorithm: ORB2_SPC  View:   12\n",
                           head + "WARNING: Region truncated to frame buffer. Check CAD data.\n"
                                  "Algorithm: ORB2_SPC  View:   12\n"}));

    h.machine()->clear();
    t_PrimBorderData two{0, 2, {0, 1, 1, 9, 9}, {0, 3, 3, 5, 5}};
    ASSERT_EQ(PrepareRegions_B(&frame, &two, &set), 0);
    // With two regions in the set the call shows the text below and returns 0.
    EXPECT_EQ(ScanColumns(&frame, &set, [](const t_ScanSegment& s, int, int) { return s.length; }, 0, 0), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{"Vertical 2 cursor configs Not Yet Implemented"});
}

}  // namespace
