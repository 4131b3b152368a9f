#include <gtest/gtest.h>

#include "fixtures/SmallProject.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "steps/componentteststatus/TestStatusRows.h"

namespace cts = componentTestStatus;

namespace {

class StatusRowsTest : public ::testing::Test {
protected:
    std::shared_ptr<clsProject> project = makeSmallProject();
    clsBoard& board = *project->colBoards()->Item("2");
    clsComponent& component(const char* name) { return *board.colComponents()->Item(name); }
    std::string stored(const char* name) {
        std::string buffer;
        const std::string* s = cts::storedTestStatus(component(name), buffer);
        return s ? *s : "<none>";
    }
};

TEST_F(StatusRowsTest, ListsPackagedComponentsWithTheirHiddenColumns) {
    component("U2").colAttributes()->Item("k7r_test_status")->strValue("NO LOAD");
    component("C1").strPackageName = "";
    component("R1").strPackageName = "NOSUCH";
    const auto loaded = cts::loadStatusRows(board, *project);
    ASSERT_EQ(loaded.rows.size(), 2u);
    const auto& u1 = loaded.rows[0];
    EXPECT_EQ(u1.referenceName, "U1");
    EXPECT_EQ(u1.package, "BGA16");
    EXPECT_EQ(u1.status, "Tested");
    EXPECT_EQ(u1.prefix, "U");
    EXPECT_EQ(u1.smd, "True");
    EXPECT_EQ(u1.surface, "T");
    EXPECT_EQ(u1.attributeIndex, std::to_string(component("U1").lngAttributeArrayIndex));
    EXPECT_EQ(u1.dataPosition, std::to_string(component("U1").lngDataPosition));
    EXPECT_EQ(u1.family, "ORB2");
    EXPECT_EQ(u1.subtypePins, 16);
    EXPECT_EQ(loaded.rows[1].status, "NO LOAD");
    EXPECT_TRUE(loaded.shownWithoutRow.empty());
}

TEST_F(StatusRowsTest, ComponentWithoutTheAttributeIsShownWithoutARow) {
    component("R1").colAttributes()->Remove("k7r_test_status");
    const auto loaded = cts::loadStatusRows(board, *project);
    EXPECT_EQ(loaded.rows.size(), 3u);
    EXPECT_EQ(loaded.shownWithoutRow, (std::vector<int32_t>{component("R1").lngDataPosition}));
}

TEST_F(StatusRowsTest, SampledWithoutSamplingIsListedTestedAndTheAttributeKept) {
    component("U1").colAttributes()->Item("k7r_test_status")->strValue("sampled");
    project->blnSampling = false;
    auto loaded = cts::loadStatusRows(board, *project);
    EXPECT_EQ(loaded.rows[0].status, "Tested");
    EXPECT_EQ(loaded.rows[0].correction, "Tested");
    EXPECT_EQ(stored("U1"), "sampled");

    project->blnSampling = true;
    loaded = cts::loadStatusRows(board, *project);
    EXPECT_EQ(loaded.rows[0].status, "sampled");
    EXPECT_EQ(loaded.rows[0].correction, "");
}

}  // namespace
