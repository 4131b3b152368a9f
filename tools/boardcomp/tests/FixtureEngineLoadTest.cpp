// NdfFixture's exported program compiled and loaded by the engine: CPU-1,
// CPU-2 (rotated 90) and IO-1 (mirrored) with LoadBoardCAD, each with the
// counts of its BOARD.RTF record.

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "BoardCompiler.h"
#include "EngineHarness.h"
#include "FixtureProgram.h"
#include "NdfFixture.h"
#include "app/mdlMainEnvironment.h"
#include "compat/TextFile.h"
#include "hashnamer/hashnamer.h"
#include "runtimefiles/BoardRecord.h"
#include "runtimefiles/RuntimeFolderWriter.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/records/LOAD_BRDCAD_INFO.h"

namespace {

// Runs the compiler and the engine against the same harness folders, so the files one writes are
// the ones the other loads. The expected counts are read back from the written BOARD.RTF rather
// than fixed here. Each record also supplies the board name for its own load request.
TEST(BoardCompFixtureEngineLoad, EveryInstanceLoadsWithItsRecordsCounts) {
    const boardcomp::CompileSettings compiled;  // the compiler's frame is the machine's
    enginetest::EngineHarness h(enginetest::withFrame(compiled.frameWidth, compiled.frameHeight));
    ASSERT_EQ(h.engine().Init(), 0u);
    NdfFixture fx;
    const std::string name = exportFixtureProgram(fx);
    std::ostringstream out;
    const RuntimePanel panel =
        boardcomp::compileProgram(boardcomp::readNdfProgram(mdlMain::g_strNdfRoot, name), {}, out);
    boardcomp::writeRuntimePanel(panel, (h.work() / "rtf").string());
    RuntimeFolderWriter::Roots roots;
    roots.rel = h.rel();
    RuntimeFolderWriter(roots).writeCalibrationFiles(panel);

    const std::string bytes = compat::readFileBytes(h.work() / "rtf" / hashnamer::hashName(name) / "BOARD.RTF");
    // The exact size keeps the three copies below inside the buffer; a shorter file ends the test
    // here.
    ASSERT_EQ(bytes.size(), 3 * sizeof(BoardRecord));
    for (int32_t n = 1; n <= 3; ++n) {
        BoardRecord record{};
        // Board numbers start at 1 but records at byte 0, so n = 3 copies from 2 * sizeof record
        // up to the end of the file.
        std::memcpy(&record, bytes.data() + (n - 1) * sizeof record, sizeof record);
        SCOPED_TRACE(record.firstName);
        LOAD_BRDCAD_INFO r{};
        r.boardNumber = n;
        // One byte less than the field is copied, so the zero from r{} still ends a name that
        // fills it.
        std::strncpy(r.boardName, record.firstName, sizeof r.boardName - 1);
        std::strncpy(r.panelName, name.c_str(), sizeof r.panelName - 1);
        ASSERT_EQ(h.engine().LoadBoardCAD(&r), 0u);
        CIASCAD* cad = h.engine().getCAD();
        ASSERT_TRUE(cad->loaded);
        EXPECT_EQ(cad->viewCount(), record.viewCount);
        EXPECT_EQ(cad->jointRecordCount, record.jointRecordCount);
        EXPECT_EQ(cad->totalSortedJointCount, record.totalSortedJointCount);
        // Without this, a board with no joints would pass the comparison above as 0 == 0.
        EXPECT_GT(record.totalSortedJointCount, 0);
    }
}

}  // namespace
