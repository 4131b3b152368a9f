#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "NdfFixture.h"
#include "TestSupport.h"
#include "app/TestLocales.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainHashName.h"
#include "compat/LocaleSymbols.h"
#include "model/clsProject.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "ndf/mdlPackageChecksum.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGolden = "tracewise/tests/ndf/golden";

std::set<std::string> entriesOf(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

class NdfExportDemo : public ::testing::Test {
protected:
    bool exportDemo() {
        fx_.buildExportDemo();
        folder_ = mdlMain::g_strNdfRoot;
        return mdlNDFWrite::exportNdfs(folder_, false);
    }

    NdfFixture fx_;
    std::string folder_;
};

TEST_F(NdfExportDemo, WritesThePanelFilesAndOneFolderPairPerDistinctBoard) {
    ASSERT_TRUE(exportDemo());
    EXPECT_EQ(folder_, fx_.panelFolder().string() + "/");
    std::set<std::string> expected(NdfFixture::panelFileNames().begin(), NdfFixture::panelFileNames().end());
    expected.insert("logchk.dat");
    for (const auto& [side, files] : NdfFixture::demoSideFiles()) {
        expected.insert(mdlMain::getHashName(side, 8));
        const std::set<std::string> sideFiles(files.begin(), files.end());
        EXPECT_EQ(entriesOf(fx_.sideFolder(side)), sideFiles) << side;
    }
    EXPECT_EQ(entriesOf(fx_.panelFolder()), expected);
    ASSERT_FALSE(fx_.feedback.boxes.empty());
    EXPECT_EQ(fx_.feedback.boxes.back().text, "The output was successfully written to " + folder_);
    EXPECT_EQ(fx_.project().strLastPanelExport, "Main_Panel");
}

TEST_F(NdfExportDemo, EverySideFileMatchesItsGoldenFileAndThePanelFilesStayAsBefore) {
    ASSERT_TRUE(exportDemo());
    for (const auto& [side, files] : NdfFixture::demoSideFiles())
        for (const std::string& file : files)
            EXPECT_TRUE(twtest::matchesGolden(twtest::sourceDir() / kGolden / "sides" / side / file,
                                              twtest::readFileBytes(fx_.sideFolder(side) / file)))
                << side << "/" << file;
    for (const std::string& name : NdfFixture::panelFileNames())
        EXPECT_TRUE(twtest::sameText(twtest::readFileBytes(twtest::sourceDir() / kGolden / name),
                                     twtest::readFileBytes(fx_.panelFolder() / name)))
            << name;
}

TEST_F(NdfExportDemo, SameBytesUnderACommaLocale) {
    compat::ScopedLocaleSymbols comma(commaLocale());
    ASSERT_TRUE(exportDemo());
    for (const auto& [side, files] : NdfFixture::demoSideFiles())
        for (const std::string& file : files)
            EXPECT_TRUE(twtest::sameText(twtest::readFileBytes(twtest::sourceDir() / kGolden / "sides" / side / file),
                                         twtest::readFileBytes(fx_.sideFolder(side) / file)))
                << side << "/" << file;
}

TEST_F(NdfExportDemo, EveryTrailerVerifies) {
    ASSERT_TRUE(exportDemo());
    for (const std::string& name : NdfFixture::panelFileNames())
        if (name != "xout.ndf") EXPECT_TRUE(mdlPackage::verifyFileChecksum((fx_.panelFolder() / name).string())) << name;
    for (const auto& [side, files] : NdfFixture::demoSideFiles())
        for (const std::string& file : files)
            if (file != "splitComponentMappings.xml")
                EXPECT_TRUE(mdlPackage::verifyFileChecksum((fx_.sideFolder(side) / file).string()))
                    << side << "/" << file;
}

TEST_F(NdfExportDemo, ProgressBarGetsFortyStepsOfFiftyFour) {
    ASSERT_TRUE(exportDemo());
    const std::vector<std::string>& calls = fx_.feedback.calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "show Export Project Data"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "label Writing NDFs..."), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "max 54"), calls.end());
    std::vector<std::string> values;
    for (const std::string& c : calls)
        if (c.rfind("value ", 0) == 0) values.push_back(c);
    ASSERT_EQ(values.size(), 41u);  // the reset to 0, then one per step
    EXPECT_EQ(values.front(), "value 0");
    EXPECT_EQ(values.back(), "value 40");
    EXPECT_LT(std::find(calls.begin(), calls.end(), "value 40"), std::find(calls.begin(), calls.end(), "unload"));
}

}  // namespace
