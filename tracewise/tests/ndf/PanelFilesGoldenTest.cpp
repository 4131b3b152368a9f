#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "NdfFixture.h"
#include "TestSupport.h"
#include "app/TestLocales.h"
#include "compat/LocaleSymbols.h"
#include "compat/Variant.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colPanels.h"
#include "ndf/mdlNDFWriteFrame.h"
#include "ndfcheck/mdlPackageChecksum.h"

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

TEST_F(NdfPanelFiles, SameBytesUnderACommaLocale) {
    compat::ScopedLocaleSymbols comma(commaLocale());
    writeDemo();
    for (const std::string& name : goldenNames())
        EXPECT_TRUE(twtest::sameText(twtest::readFileBytes(twtest::sourceDir() / kGolden / name), bytes(name))) << name;
}

TEST_F(NdfPanelFiles, EveryFileWithATrailerVerifies) {
    writeDemo();
    for (const std::string& name : NdfFixture::panelFileNames()) {
        const bool trailer = name != "xout.ndf";
        EXPECT_EQ(mdlPackage::verifyFileChecksum((fx_.panelFolder() / name).string()), trailer) << name;
    }
}

TEST_F(NdfPanelFiles, WritingTwiceGivesTheSameBytesAndTheModelKeepsItsChanges) {
    writeDemo();
    std::vector<std::string> first;
    for (const std::string& name : goldenNames()) first.push_back(bytes(name));

    // "Min" is stored as the number 0; the first "+0" slice became the pad slice.
    const auto rules = fx_.project().colFOVRules()->Item(1).toDictionary();
    const compat::Variant from = rules->Item("FOV_Groups").toCollection()->Item(1).toDictionary()->Item("From");
    EXPECT_EQ(from.type(), compat::Variant::Type::Double);
    EXPECT_EQ(from.toDouble(), 0);
    const auto& families = *fx_.project().colPanels()->Item("100")->colAlgSliceFamilies();
    EXPECT_EQ(families.Item("ORB2")->colAlgSliceSubtypes()->Item("ALL")->lngPadSlice, 1);
    EXPECT_EQ(families.Item("GULLWING")->colAlgSliceSubtypes()->Item("S1")->lngPadSlice, 1);
    EXPECT_EQ(families.Item("PTH")->colAlgSliceSubtypes()->Item("DEFAULT")->lngPadSlice, 0);

    ASSERT_TRUE(fx_.prepareExport());
    ASSERT_TRUE(fx_.writePanelLevelFiles());
    const std::vector<std::string> names = goldenNames();
    for (size_t i = 0; i < names.size(); ++i) EXPECT_TRUE(twtest::sameText(first[i], bytes(names[i]))) << names[i];
}
