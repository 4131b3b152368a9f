// The description dump of an engine with the test family: the files Init
// writes (against golden files), when a dump rewrites them, the converter
// runs, and the fatal hook of an unwritable machineThresholds.cfg.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../EngineHarness.h"
#include "TestSupport.h"
#include "sysframe/CxLog.h"
#include "utilkit/UtilkitHook.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/dispatch/AlgDispatcherState.h"
#include "vexarlib/results/CIASRslts.h"
#include "vexarlib/descriptions/DescriptionFiles.h"
#include "vexarlib/base/EngineDirectories.h"
#include "vexarlib/base/EngineFiles.h"

extern "C" CIASRslts* DumpVOZFiles(int32_t force);

namespace {

namespace fs = std::filesystem;

const fs::path resshaper = TW_RESSHAPER;

struct Files {
    const char* name;
    fs::path (*place)(const enginetest::EngineHarness&);
};

fs::path voz(const enginetest::EngineHarness& h) { return h.rel() / "voz"; }
fs::path thresholds(const enginetest::EngineHarness& h) { return h.work() / "thresholds"; }
fs::path algorithms(const enginetest::EngineHarness& h) { return h.rel() / "config" / "algorithms"; }

const Files files[] = {
    {"DRESFMT.DAT", voz},   {"RESFMT.DAT", voz},   {"FAMALGNM.DAT", voz},
    {"ALGO_VER.DAT", voz},  {"DFLT_THR.DAT", voz}, {"SystemDefaults.thresholds", thresholds},
    {"machineThresholds.cfg", algorithms}, {"CURIAS.DAT", voz},
};

TEST(DescriptionDump, InitWritesTheDescriptionOfTheTestFamily) {
    enginetest::EngineHarness h;
    ASSERT_EQ(h.engine().Init(), 0u);
    for (const Files& f : files) {
        SCOPED_TRACE(f.name);
        const fs::path file = f.place(h) / f.name;
        ASSERT_TRUE(fs::exists(file));
        EXPECT_TRUE(twtest::matchesGolden(fs::path("vexar/tests/descfiles/golden") / f.name,
                                          twtest::readFileBytes(file)));
    }
    // No converter without CUSTDEF.NOR and CUSTDEF.DIA.
    EXPECT_FALSE(fs::exists(voz(h) / "RESFMT.TXT"));
    EXPECT_EQ(h.engine().DeInit(), 0u);
}

TEST(DescriptionDump, TheMarkerDecidesAnUnforcedDump) {
    enginetest::EngineHarness h;
    ASSERT_EQ(h.engine().Init(), 0u);
    const fs::path names = voz(h) / "FAMALGNM.DAT", versions = voz(h) / "ALGO_VER.DAT", marker = voz(h) / "CURIAS.DAT";
    const std::string original = twtest::readFileBytes(names);
    twtest::writeFileBytes(names, "changed");
    fs::remove(versions);

    // The marker is there: force 0 touches nothing.
    EXPECT_EQ(h.engine().getRslts()->DumpVOZFiles(0), 0);
    CIASRslts* replaced = DumpVOZFiles(0);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(h.engine().getRslts(), replaced);
    EXPECT_EQ(twtest::readFileBytes(names), "changed");
    EXPECT_FALSE(fs::exists(versions));

    // Force 1 rewrites everything.
    EXPECT_EQ(h.engine().getRslts()->DumpVOZFiles(1), 1);
    EXPECT_EQ(twtest::readFileBytes(names), original);
    EXPECT_TRUE(fs::exists(versions));

    // Without the marker force 0 writes everything and the marker last.
    fs::remove(marker);
    twtest::writeFileBytes(names, "changed");
    EXPECT_EQ(h.engine().getRslts()->DumpVOZFiles(0), 1);
    EXPECT_EQ(twtest::readFileBytes(names), original);
    EXPECT_EQ(twtest::readFileBytes(marker), "VEXAR, VOZ_BUILD_ID: VEXAR 0.0");

    // A folder in the marker's place is no marker: force 0 writes everything and
    // reports the marker it cannot write, which fails the dump.
    fs::remove(marker);
    fs::create_directories(marker / "in the way");
    twtest::writeFileBytes(names, "changed");
    CxLog::clear();
    EXPECT_EQ(h.engine().getRslts()->DumpVOZFiles(0), 1);
    EXPECT_EQ(twtest::readFileBytes(names), original);
    EXPECT_TRUE(CxLog::contains("Error writing to file " + marker.string()));
    EXPECT_FALSE(h.engine().getRslts()->descriptionsWritten());
    fs::remove_all(marker);
    EXPECT_EQ(h.engine().getRslts()->DumpVOZFiles(0), 1);
    EXPECT_TRUE(h.engine().getRslts()->descriptionsWritten());

    // A reload that tried a family plug-in dumps again; one that tried none does not.
    twtest::writeFileBytes(names, "changed");
    EXPECT_EQ(ProcessADMsg(1, nullptr), 0);
    EXPECT_EQ(twtest::readFileBytes(names), "changed");
    algdisp::state().records[4] = algdisp::LoadRecord{};  // Paste not tried yet
    EXPECT_EQ(ProcessADMsg(1, nullptr), 0);
    EXPECT_EQ(twtest::readFileBytes(names), original);
    EXPECT_EQ(h.engine().DeInit(), 0u);
}

TEST(DescriptionDump, TheConverterRunsOnTheFormatFilesItIsGiven) {
    enginetest::HarnessOptions o;
    o.plugins.emplace_back("resshaper", resshaper);
    enginetest::EngineHarness h(o);
    twtest::writeFileBytes(voz(h) / "CUSTDEF.NOR", "");
    twtest::writeFileBytes(voz(h) / "CUSTDEF.DIA", "");
    ASSERT_EQ(h.engine().Init(), 0u);
    // Not waited for by the engine: the listings appear whole, renamed into place.
    const fs::path normal = voz(h) / "RESFMT.TXT", diagnostic = voz(h) / "DRESFMT.TXT";
    ASSERT_TRUE(enginetest::EngineHarness::eventually([&] { return fs::exists(normal) && fs::exists(diagnostic); }, 30000));
    const std::string n = twtest::readFileBytes(normal), d = twtest::readFileBytes(diagnostic);
    EXPECT_EQ(n.rfind("CUSTDEF\r\nResult format file " + (voz(h) / "RESFMT.DAT").string() + ": 1 families", 0), 0u);
    EXPECT_NE(n.find("  Characteristic 4 (4) Pad Gray: algorithm 2, flags 0x06 (pass/fail)\r\n"), std::string::npos);
    EXPECT_EQ(n.find("Gray Profile"), std::string::npos);
    EXPECT_NE(d.find("  Characteristic 3 (3) Gray Profile: algorithm 1, flags 0x16 (pass/fail, diagnostic)\r\n"
                     "    Measurement 1 Max: kind 0x00000084 (encoding 0x84)\r\n"),
              std::string::npos);
    EXPECT_EQ(h.engine().DeInit(), 0u);
}

TEST(DescriptionDump, WithoutTheConverterTheDumpCompletes) {
    enginetest::EngineHarness h;
    twtest::writeFileBytes(voz(h) / "CUSTDEF.NOR", "");
    ASSERT_EQ(h.engine().Init(), 0u);
    EXPECT_EQ(twtest::readFileBytes(voz(h) / "CURIAS.DAT"), "VEXAR, VOZ_BUILD_ID: VEXAR 0.0");
    EXPECT_TRUE(fs::exists(algorithms(h) / "machineThresholds.cfg"));
    EXPECT_EQ(h.engine().DeInit(), 0u);
}

// A description file that cannot be written is reported and counted (Init then
// fails); the host's process is not ended.
TEST(DescriptionDump, AnUnwritableMachineThresholdsFileIsReportedAndEndsNoProcess) {
    struct Hook : UtilkitHook {
        int code = -1;
        void exitProcess(int c) override { code = c; }
    } hook;
    twtest::TempDir dir;
    twtest::ScopedEnv rel("RELROOT", (dir / "rel").string());
    EngineDirectories reinit;
    twtest::writeFileBytes(dir / "rel" / "CONFIG" / "algorithms", "a file where the folder belongs");
    t_AlgFamTbl table{};
    table.slotCount = 128;
    UtilkitHook::setHook(&hook);
    CxLog::clear();
    const int32_t failures = descfiles::writeFailures();
    descfiles::writeMachineThresholds(&table);
    UtilkitHook::setHook(nullptr);
    EXPECT_EQ(hook.code, -1);
    EXPECT_EQ(descfiles::writeFailures(), failures + 1);
    EXPECT_TRUE(CxLog::contains("ERROR opening file " + (dir / "rel" / "CONFIG" / "algorithms" / "machineThresholds.cfg").string()));
}

}  // namespace
