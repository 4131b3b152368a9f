// The bytes the writer gives: the golden files, the comma locale, the version rule.

#include <gtest/gtest.h>

#include "ProjectFileFixture.h"
#include "app/TestLocales.h"
#include "compat/LocaleSymbols.h"
#include "compat/testing/TestSupport.h"
#include "model/clsProject.h"

namespace pftest {
namespace {

constexpr const char* kGolden = "tracewise/tests/projectfile/golden/";

// The viewer is built from doc.control, so doc must stay declared before it; members are also
// destroyed in reverse, which ends the viewer first.
struct ProjectFileWriter : ::testing::Test {
    twtest::TempDir dir;
    FixtureDocument doc = makeFixtureDocument();
    ScopedViewer viewer{doc.control};

    // Repeated calls within one test write to the same path, so each result is kept as returned
    // bytes and not read from the folder later.
    std::string write(const std::shared_ptr<clsProject>& p) { return writeToBytes(p, (dir / "Fixture.k7r").string()); }
};

TEST_F(ProjectFileWriter, FullProjectUnderDotLocaleMatchesGolden) {
    compat::ScopedLocaleSymbols dot(compat::LocaleSymbols::englishUS());
    EXPECT_TRUE(twtest::matchesGolden(std::string(kGolden) + "full.k7r", write(makeFullProject(doc))));
}

TEST_F(ProjectFileWriter, CommaLocaleChangesOnlyTheThicknessGroupsDeltaZ) {
    std::string dotted, comma;
    {
        compat::ScopedLocaleSymbols s(compat::LocaleSymbols::englishUS());
        dotted = write(makeFullProject(doc));
    }
    {
        compat::ScopedLocaleSymbols s(commaLocale());
        comma = write(makeFullProject(doc));
    }
    const auto a = linesOf(dotted), b = linesOf(comma);
    // Equal line counts are needed before the loop may index b with the positions of a.
    ASSERT_EQ(a.size(), b.size());
    int differing = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        ++differing;
        // The same line once the regional decimal symbol of delta_z is a point again.
        std::string undone = b[i];
        const size_t value = undone.find("delta_z=\"");
        ASSERT_NE(value, std::string::npos) << b[i];
        const size_t comma = undone.find(',', value);
        // The 9 is the length of delta_z=" so the search for the closing quote starts at the value
        // itself. In delta_z="0,5" the comma comes before that quote. Without a comma the position
        // is npos, which is less than nothing, and the check fails.
        ASSERT_LT(comma, undone.find('"', value + 9)) << b[i];
        undone[comma] = '.';
        // Just one comma was undone, so a second difference anywhere in the line shows up here.
        EXPECT_EQ(undone, a[i]);
        EXPECT_NE(a[i].find("<BoardThicknessPointGroup "), std::string::npos) << a[i];
    }
    // The loop checks nothing when the outputs are equal, so the count also proves that the locale
    // reached the writer.
    EXPECT_EQ(differing, 2);
}

TEST_F(ProjectFileWriter, EmptyProjectMatchesGolden) {
    EXPECT_TRUE(twtest::matchesGolden(std::string(kGolden) + "empty.k7r", write(makeEmptyProject())));
}

// The series is compared with its case and in full: "cragw" and the shorter "Crag" both stay at
// version 1.0. The root element is expected on the very first line of the file.
TEST_F(ProjectFileWriter, VersionTwoOnlyForCragWSpeltExactly) {
    const struct {
        const char* series;
        const char* root;
    } cases[] = {
        {"CragW", "<TRACE_WISE version=\"2.0\">"},
        {"cragw", "<TRACE_WISE version=\"1.0\">"},
        {"Crag", "<TRACE_WISE version=\"1.0\">"},
        {"", "<TRACE_WISE version=\"1.0\">"},
    };
    for (const auto& c : cases) {
        auto p = makeEmptyProject();
        p->strMachineSeries = c.series;
        const auto lines = linesOf(write(p));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.root) << c.series;
    }
}

}  // namespace
}  // namespace pftest
