#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "NdfFixture.h"
#include "TestSupport.h"
#include "app/TestLocales.h"
#include "compat/LocaleSymbols.h"
#include "ndf/mdlNDFWriteFrame.h"
#include "ndf/mdlPackageChecksum.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGolden = "tracewise/tests/ndf/golden";

// The demo written from scratch: the panel-level files, logchk.dat and SplitDump.DAT.
class NdfPanelFiles : public ::testing::Test {
protected:
    void writeDemo() {
        fx_.buildDemo();
        ASSERT_TRUE(fx_.prepareExport());
        ASSERT_TRUE(fx_.writePanelLevelFiles()) << mdlNDFWrite::lastWriterError()->description;
    }
    std::string bytes(const std::string& name) const { return twtest::readFileBytes(fx_.panelFolder() / name); }

    NdfFixture fx_;
};

std::vector<std::string> goldenNames() {
    std::vector<std::string> names = NdfFixture::panelFileNames();
    names.push_back("logchk.dat");
    names.push_back("SplitDump.DAT");
    return names;
}

}  // namespace

TEST_F(NdfPanelFiles, DemoMatchesTheGoldenFilesByteForByte) {
    writeDemo();
    for (const std::string& name : goldenNames())
        EXPECT_TRUE(twtest::matchesGolden(twtest::sourceDir() / kGolden / name, bytes(name))) << name;
}
