// The stand-ins' readers of the sample files, and their registration.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DemoSteps.h"
#include "TestSupport.h"
#include "shell/main/ShellForms.h"
#include "ui/Form.h"
#include "ui/Layout.h"

namespace fs = std::filesystem;

namespace {

TEST(DemoSteps, TheSampleFilesRead) {
    const fs::path examples = twtest::sourceDir() / "examples/demo";
    const std::vector<demo::SliceTable> slices = demo::readSliceTable(examples / "algslice.txt");
    ASSERT_EQ(slices.size(), 1u);
    const demo::SliceTable& t = slices[0];
    EXPECT_EQ(t.family, "ORB2");
    EXPECT_EQ(t.subtype, "ALL");
    EXPECT_EQ(t.heights, (std::vector<std::string>{"Top", "Top+12.5", "Top+25"}));
    EXPECT_EQ(t.padSlice, 0);
    ASSERT_EQ(t.algorithms.size(), 9u);
    EXPECT_EQ(t.algorithms[0].first, "LOCATOR");
    EXPECT_EQ(t.algorithms[0].second, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(t.algorithms[4].first, "OPEN");
    EXPECT_EQ(t.algorithms[4].second, (std::vector<int>{2}));
}

TEST(DemoSteps, ABrokenLineIsNamedWithItsFileAndLine) {
    twtest::TempDir dir;
    const fs::path file = dir / "table.txt";
    const std::string order = ".SLICE_ORDER: ORB2 ALL (Top) Top+10\n";
    struct Case {
        const char* name;
        std::string text;
        std::string message;  // after "<file>: "
    };
    const std::vector<Case> cases = {
        {"no pad slice", ".SLICE_ORDER: ORB2 ALL Top Top+10\n", "line 1: no pad slice in parentheses"},
        {"two pad slices", ".SLICE_ORDER: ORB2 ALL (Top) (Top+10)\n", "line 1: a second pad slice"},
        {"record before its order", "@ORB2 ALL ORB2_Open 0\n" + order, "line 1: no slice order for ORB2 ALL"},
        {"slice beyond the order", order + "@ORB2 ALL ORB2_Open 2\n",
         "line 2: slice: \"2\" is beyond the slice order"},
        {"negative slice", order + "@ORB2 ALL ORB2_Open -1\n", "line 2: slice: \"-1\" is beyond the slice order"},
        {"other family's algorithm", order + "@ORB2 ALL CHIP_Open 0\n",
         "line 2: algorithm: \"CHIP_Open\" is not of ORB2"},
        {"stray line", order + "ORB2 ALL ORB2_Open 0\n",
         "line 2: expected \".SLICE_ORDER:\" or an \"@\" record"},
        {"no slice order", "\n", "no slice order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        twtest::writeFileBytes(file, c.text);
        const compat::Error e = twtest::catchError([&] { demo::readSliceTable(file); });
        EXPECT_EQ(e.description, file.string() + ": " + c.message);
    }
    const compat::Error missing = twtest::catchError([&] { demo::readSliceTable(dir / "missing.txt"); });
    EXPECT_EQ(missing.description, (dir / "missing.txt").string() + ": the file cannot be read");
}

class BuiltStep : public ui::Form {
public:
    BuiltStep() : Form("frmStepSelectSurfaceMapPoints") { arrange({}, ui::layout::column({})); }
};

TEST(DemoSteps, AStepWhoseFormIsRegisteredKeepsIt) {
    ShellForms::reset();
    ShellForms::registerForm("frmStepSelectSurfaceMapPoints", [] { return std::make_unique<BuiltStep>(); });
    const std::vector<std::string> registered = demo::registerStepStandIns({});
    std::vector<std::string> expected = demo::standInFormNames();
    std::erase(expected, "frmStepSelectSurfaceMapPoints");
    EXPECT_EQ(registered, expected);
    EXPECT_NE(dynamic_cast<BuiltStep*>(&ShellForms::get("frmStepSelectSurfaceMapPoints")), nullptr);
    for (const std::string& name : demo::standInFormNames()) EXPECT_TRUE(ShellForms::isRegistered(name)) << name;
    // A second registration leaves every form as it is.
    EXPECT_TRUE(demo::registerStepStandIns({}).empty());
    ShellForms::reset();
}

}  // namespace
