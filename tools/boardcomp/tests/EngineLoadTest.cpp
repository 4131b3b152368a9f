// The compiled demo program as the engine loads it: both instances with
// LoadBoardCAD, their counts as compiled, every joint's regions inside the
// frame and the BGA's first pad where the view puts it, also on the instance
// turned by 90 degrees.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>

#include "BoardCompTestSupport.h"
#include "EngineHarness.h"
#include "vexarlib/CIASCAD.h"
#include "vexarlib/CadAccessors.h"
#include "runtimefiles/RuntimeFolderWriter.h"
#include "vexarlib/LOAD_BRDCAD_INFO.h"

namespace {

LOAD_BRDCAD_INFO request(const std::string& panel, const std::string& board, int32_t number) {
    LOAD_BRDCAD_INFO r{};
    r.boardNumber = number;
    std::strncpy(r.boardName, board.c_str(), sizeof r.boardName - 1);
    std::strncpy(r.panelName, panel.c_str(), sizeof r.panelName - 1);
    return r;
}

TEST(BoardCompEngineLoad, BothInstancesLoadWithTheirCompiledCounts) {
    enginetest::EngineHarness h;
    ASSERT_EQ(h.engine().Init(), 0u);
    const NdfProgramBuilder program = NdfProgramBuilder::demo();
    program.write(h.work() / "ndf");
    std::ostringstream out;
    const RuntimePanel panel =
        boardcomp::compileProgram(boardcomp::readNdfProgram((h.work() / "ndf").string(), program.name), {}, out);
    boardcomp::writeRuntimePanel(panel, (h.work() / "rtf").string());
    // The thickness tables come from calibration, not from the compiler.
    RuntimeFolderWriter::Roots roots;
    roots.rel = h.rel();
    RuntimeFolderWriter(roots).writeCalibrationFiles(panel);

    const std::vector<std::string> keys = {"BRD_A1,000,TOP,BRD_B1,000,2000,0", "BRD_A1,090,TOP,BRD_B1,270,-4000,4000"};
    for (int32_t n = 1; n <= 2; ++n) {
        SCOPED_TRACE(keys[n - 1]);
        const LOAD_BRDCAD_INFO r = request(program.name, keys[n - 1], n);
        ASSERT_EQ(h.engine().LoadBoardCAD(&r), 0u);
        CIASCAD* cad = h.engine().getCAD();
        ASSERT_TRUE(cad->loaded);
        EXPECT_EQ(cad->totalSortedJointCount, 15);
        bool sawBga = false;
        for (int32_t v = 0; v < cad->viewCount(); ++v) {
            const ViewListRecord* view = GetViewPtr(v);
            ASSERT_NE(view, nullptr);
            EXPECT_GE(view->fovIndex, 1);
            EXPECT_LE(view->fovIndex, 2);
            for (int32_t k = 0; k < view->subviewCount; ++k) {
                const SubviewRecord* sv = GetSubviewPtr(v, k);
                for (int32_t j = 0; j < sv->jointRecordCount; ++j) {
                    const JointListRecord* rec = GetJointPtr(nullptr, sv, j);
                    for (const auto* region : {&rec->firstRegion, &rec->secondRegion}) {
                        EXPECT_GE((*region)[1], 0);
                        EXPECT_LT((*region)[1], 512);
                        EXPECT_GE((*region)[2], 0);
                        EXPECT_LT((*region)[2], 512);
                    }
                }
                if (sv->jointType != 3) continue;
                // U1 pad A1 at (975, 1025) on the board: (1475, 1525) on the panel for the instance at
                // (500, 500), (5500 - 1025, 500 + 975) for the one turned 90 at (5500, 500); 400 mils over 512 pixels.
                sawBga = true;
                const double panelX = n == 1 ? 1475.0 : 4475.0, panelY = n == 1 ? 1525.0 : 1475.0;
                EXPECT_EQ(sv->angle, n == 1 ? 0 : 90);
                const double mpp = 400.0 / 512.0;
                const double x = 255.5 + (panelX - view->centreX / 25400.0) / mpp;
                const double y = 255.5 - (panelY - view->centreY / 25400.0) / mpp;
                const JointListRecord* a1 = GetJointPtr(nullptr, sv, 0);
                EXPECT_LE(std::fabs(a1->firstRegion[1] - x), 1.0);
                EXPECT_LE(std::fabs(a1->firstRegion[2] - y), 1.0);
                EXPECT_EQ(a1->firstRegion[0], 1);  // pad shape C
            }
        }
        EXPECT_TRUE(sawBga);
    }
}

}  // namespace
