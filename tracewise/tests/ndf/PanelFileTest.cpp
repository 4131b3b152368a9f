#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "NdfFixture.h"
#include "TestSupport.h"
#include "app/mdlMainEnvironment.h"
#include "model/clsBoardInstance.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardInstances.h"
#include "model/colPanels.h"
#include "ndf/mdlNDFWriteFrame.h"
#include "ndf/mdlNDFWritePanelFiles.h"
#include "ndf/mdlNDFWriteState.h"

namespace fs = std::filesystem;

namespace {

// The demo with its export prepared; panel() writes panel.ndf alone.
class NdfPanelFile : public ::testing::Test {
protected:
    NdfPanelFile() { fx_.buildDemo(); }

    bool panel() {
        if (!prepared_) {
            prepared_ = fx_.prepareExport();
            EXPECT_TRUE(prepared_);
        }
        return mdlNDFWrite::writePanelNdf(fx_.panelFolder(), "Main_Panel", fx_.mapping);
    }
    std::string text() const { return twtest::readFileBytes(fx_.panelFolder() / "panel.ndf"); }
    std::string error() const {
        const auto& e = mdlNDFWrite::lastWriterError();
        return e ? e->description : std::string();
    }
    // The lines of panel.ndf that begin with `prefix`, joined by "|".
    std::string lines(const std::string& prefix) const {
        std::string out, t = text();
        for (size_t at = 0; at < t.size();) {
            const size_t end = t.find("\r\n", at);
            const std::string line = t.substr(at, end - at);
            if (line.rfind(prefix, 0) == 0) out += (out.empty() ? "" : "|") + line;
            at = end == std::string::npos ? t.size() : end + 2;
        }
        return out;
    }
    clsPanel& demoPanel() { return *fx_.project().colPanels()->Item("100"); }
    colAlignmentPoints& pointsOfGroup(int32_t group) {
        return *demoPanel().colAlignmentGroups()->Item(group)->colAlignmentPoints();
    }

    NdfFixture fx_;
    bool prepared_ = false;
};

}  // namespace

// The release folder's own name when it names a revision, else the program's version.
TEST_F(NdfPanelFile, SoftwareRevisionFromTheReleaseFolder) {
    const struct {
        const char* home;
        const char* revision;
    } cases[] = {{"D:\\machine\\r9.2", "9.2"},
                 {"C:\\progs\\release\\r9", "9"},
                 {"/opt/K7R/R10", "10"},
                 {"/opt/K7R/r9.2/", "9.2"},
                 {"/srv/rel", "1.0.0"},
                 {"/work/build/release", "1.0.0"},
                 {"/opt/r9.2/bin", "1.0.0"},
                 {"/opt/K7R/Rxx", "1.0.0"},
                 {"/opt/k7r/home", "1.0.0"},
                 {"R", "1.0.0"},
                 {"", "1.0.0"}};
    for (const auto& c : cases) {
        mdlMain::g_strHomeDir = c.home;
        ASSERT_TRUE(panel()) << error();
        EXPECT_EQ(lines(".SOFTWARE_REVISION:"), std::string(".SOFTWARE_REVISION: ") + c.revision) << c.home;
    }
}

TEST_F(NdfPanelFile, MaterialsDualPanelAndItsTwins) {
    fx_.project().strSolderThicknessTable = "backwards compatible";
    ASSERT_TRUE(panel()) << error();
    EXPECT_EQ(lines(".MATERIALS:"), ".MATERIALS: backwards compatible");
    fx_.project().strSolderThicknessTable = "Backwards Compatible";
    fx_.project().intMiddleRailOption = 1;
    demoPanel().colBoardInstances()->Item("CPU-2")->sglRotation = 270;
    demoPanel().colBoardInstances()->Item("CPU-2")->blnTested = false;
    ASSERT_TRUE(panel()) << error();
    EXPECT_EQ(lines(".MATERIALS:"), "");
    EXPECT_EQ(lines(".DIMENSIONS:"), ".DIMENSIONS:  22000 8000 62");
    EXPECT_EQ(lines(".DUAL_PANEL_TEST_CAD:"), ".DUAL_PANEL_TEST_CAD: TRUE");
    // The twins first, at X + 12 inches, negative places kept, "True" (an
    // instance not tested "FALSE"), side word not rewritten; then the instances
    // themselves with negative places as 0.
    EXPECT_EQ(lines("@"),
              "@CPU_A1 TOP True 12500 500 0 CPU_B1 5500 500 0 LEFT|"
              "@CPU_A1 TOP FALSE 17500 500 270 CPU_B1 4500 -3500 90 |"
              "@IO_A2 BOTTOM True 9000 5000 0 IO_B2 10000 5000 0 RIGHT|"
              "@CPU_A1 TOP TRUE 500 500 0 CPU_B1 17500 500 0 LEFT|"
              "@CPU_A1 TOP FALSE 5500 500 270 CPU_B1 16500 0 90 |"
              "@IO_A2 BTM TRUE 21000 5000 0 IO_B2 0 5000 0 RIGHT");
    EXPECT_EQ(lines("#BOARD"), "#BOARD 1|#BOARD 2|#BOARD 3|#BOARD 4|#BOARD 5|#BOARD 6");
    ASSERT_EQ(fx_.mapping->Count(), 2);
    EXPECT_EQ(fx_.mapping->Item("IO"), "IO_A2|IO_B2");
}

TEST_F(NdfPanelFile, AMissingBoardExtentCountsAsZero) {
    ASSERT_TRUE(fx_.prepareExport());
    prepared_ = true;
    mdlNDFWrite::exportState().g_dictBoardXExtents.Remove("CPU");
    ASSERT_TRUE(panel()) << error();
    // Side B of CPU-1 at W - 0 - X, of CPU-2 at W - X and 0 + Y.
    EXPECT_EQ(lines("@CPU"),
              "@CPU_A1 TOP TRUE 500 500 0 CPU_B1 9500 500 0 LEFT|@CPU_A1 TOP TRUE 5500 500 90 CPU_B1 4500 500 270 ");
}

TEST_F(NdfPanelFile, FiducialLines) {
    // An empty first group uses no number; a board fiducial needs no component of its name.
    demoPanel().colAlignmentGroups()->Remove(1);
    ASSERT_TRUE(panel()) << error();
    EXPECT_EQ(lines(".FIDUCIAL:"), ".FIDUCIAL: 1 Top 5300 700 C 60 40 0|.FIDUCIAL: 2 Bottom 9750 7750 C 40 40 0");
}

TEST_F(NdfPanelFile, SinglePinPackagePointOnAMirroredInstance) {
    colAlignmentPoints& points = pointsOfGroup(1);
    points.Remove(1);
    // TP1 at (3.5, 0.5) on IO-1 is not there; place the point on CPU-1's TP1 and then on a mirrored copy.
    points.Add("1", 1, 0, 1.0, 4.0, "1", "TP1", 0.05, 3.98, 4.02, 1.02, 0.98, 0, false, 1, "CPU-1", 0, "");
    ASSERT_TRUE(panel()) << error();
    // Pad at 45 degrees: no exchange; single pin: pitch-pad length and width; X at the instance plus the part.
    EXPECT_EQ(lines(".FIDUCIAL: 1"), ".FIDUCIAL: 1 Top 4000 1000 R 40 30 0");
    demoPanel().colBoardInstances()->Item("CPU-1")->intMirror = 3;
    ASSERT_TRUE(panel()) << error();
    // Mirrored instance: X mirrored about its origin, still the top of the part.
    EXPECT_EQ(lines(".FIDUCIAL: 1"), ".FIDUCIAL: 1 Top -3000 1000 R 40 30 0");
}

TEST(NdfPanelFileFailures, NameTheRecordAndLeaveNoFile) {
    using Points = colAlignmentPoints;
    const auto group = [](NdfFixture& fx, int32_t n) -> Points& {
        return *fx.project().colPanels()->Item("100")->colAlignmentGroups()->Item(n)->colAlignmentPoints();
    };
    struct Case {
        const char* name;
        std::function<void(NdfFixture&)> spoil;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"off-grid rotation",
         [](NdfFixture& fx) {
             fx.project().colPanels()->Item("100")->colBoardInstances()->Item("CPU-2")->sglRotation = 45;
         },
         "The board instance CPU-2 is rotated by 45 degrees"},
        {"panel point without fiducial", [&](NdfFixture& fx) { group(fx, 4).Item(1)->strComponent = "PFID9"; },
         "no fiducial named PFID9. (alignment group 4, point PFID9 of the panel)"},
        {"board fiducial missing", [&](NdfFixture& fx) { group(fx, 3).Item(1)->strComponent = "FID7"; },
         "There is no fiducial of board CPU FID7. (alignment group 3, point FID7 on CPU-2)"},
        {"pin point on a missing instance", [&](NdfFixture& fx) { group(fx, 1).Item(1)->strBoardName = "CPU-9"; },
         "There is no board instance CPU-9. (alignment group 1, point U1/A1 on CPU-9)"},
    };
    for (const Case& c : cases) {
        NdfFixture fx;
        fx.buildDemo();
        c.spoil(fx);
        ASSERT_TRUE(fx.prepareExport()) << c.name;
        EXPECT_FALSE(mdlNDFWrite::writePanelNdf(fx.panelFolder(), "Main_Panel", fx.mapping)) << c.name;
        const std::string error = mdlNDFWrite::lastWriterError()->description;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find("panel.ndf"), std::string::npos) << c.name << ": " << error;
        EXPECT_FALSE(fs::exists(fx.panelFolder() / "panel.ndf")) << c.name;
    }
}
