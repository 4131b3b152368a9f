// The program NdfFixture's demo project exports, compiled: instance CPU-1's
// runtime files and the panel files against their golden bytes (golden/),
// CPU-2 and IO-1 compiled beside it. Two changes to the demo before the
// export: exclusion zones named Z1 to Z3 (the compiler knows no others) and a
// hand-set FOV of 600 for the connector, whose pads do not fit into FOV 400.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "BoardCompiler.h"
#include "FixtureProgram.h"
#include "NdfFixture.h"
#include "app/mdlMainEnvironment.h"
#include "compat/TextFile.h"
#include "hashnamer/hashnamer.h"
#include "model/clsBoard.h"
#include "model/clsExclusionZone.h"
#include "model/clsProject.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/colBoards.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/colExclusionZones.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "runtimefiles/BoardRecord.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGolden = "golden";

TEST(BoardCompFixtureProgram, CompilesTheExportedDemo) {
    NdfFixture fx;
    const std::string name = exportFixtureProgram(fx);
    std::ostringstream out, err;
    const int32_t code = boardcomp::runBoardComp({name, "-n", mdlMain::g_strNdfRoot, "-r", (fx.root() / "out").string()},
                                                 "", out, err);
    ASSERT_EQ(code, 0) << err.str() << out.str();

    // Instance CPU-1 is the first board record; its folder and the panel files against the golden bytes
    // (TW_UPDATE_GOLDEN=1 writes them anew).
    const fs::path panel = fx.root() / "out" / hashnamer::hashName(name);
    const std::string bytes = compat::readFileBytes(panel / "BOARD.RTF");
    ASSERT_EQ(bytes.size(), 3 * sizeof(BoardRecord));
    BoardRecord first{};
    std::memcpy(&first, bytes.data(), sizeof first);
    const fs::path instance = panel / hashnamer::hashName(first.firstName);
    std::vector<std::pair<fs::path, std::string>> outputs;
    for (const auto& e : fs::directory_iterator(instance)) outputs.push_back({e.path(), "CPU-1/"});
    for (const char* f : {"PANEL.RTF", "BOARD.RTF", "THRSHLDS.RTF", "Neighbors.rtf"}) outputs.push_back({panel / f, ""});
    const bool update = std::getenv("TW_UPDATE_GOLDEN") != nullptr;
    for (const auto& [path, prefix] : outputs) {
        const fs::path golden = kGolden / (prefix + path.filename().string());
        if (update) {
            fs::create_directories(golden.parent_path());
            fs::copy_file(path, golden, fs::copy_options::overwrite_existing);
        }
        ASSERT_TRUE(fs::exists(golden)) << golden;
        EXPECT_EQ(compat::readFileBytes(path), compat::readFileBytes(golden)) << golden;
    }
    size_t goldenCount = 0;
    for (const auto& e : fs::directory_iterator(kGolden / "CPU-1")) goldenCount += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(goldenCount, outputs.size() - 4);
}

}  // namespace
