/*
 * Checks the status rows and the subtype step's two trees against each other on a shared test
 * board. Rows are loaded first, then a walk over the trees fills in each row's tab-separated key
 * list. The second test passes one such list to a node move, which changes both trees and the list
 * together.
 */
#include <gtest/gtest.h>

#include <map>

#include "SubtypeStepFixture.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsProject.h"
#include "model/colComponents.h"
#include "model/colPins.h"
#include "steps/componentteststatus/TestStatusRows.h"
#include "steps/componentteststatus/TestStatusTreeMoves.h"
#include "steps/componentteststatus/TestStatusTreePass.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"

namespace cts = componentTestStatus;

namespace {

class TestStatusOnSubtypeTree : public ::testing::Test {
protected:
    std::map<std::string, cts::TreePassRow> collect() {
        std::map<std::string, cts::TreePassRow> rows;
        for (const auto& r : cts::loadStatusRows(w.board(), w.project()).rows)
            rows[r.referenceName] = {r.status, "", r.subtypePins};
        // The walk looks rows up by node text and writes through the returned pointer, so the map
        // must not change meanwhile; nullptr skips the node.
        cts::collectTreeKeys(f.SSTree1, f.SSTree2, [&](std::string_view text) {
            auto it = rows.find(std::string(text));
            return it == rows.end() ? nullptr : &it->second;
        });
        return rows;
    }

    steps_test::SubtypeWorld w;
    // Initialised from w, so it must stay declared after it.
    frmStepSubtypeComponents& f = w.openStep();
};

TEST_F(TestStatusOnSubtypeTree, LoadWalkCollectsTheBuiltTreesKeys) {
    auto rows = collect();
    EXPECT_EQ(rows.count("U5"), 0u);
    EXPECT_EQ(rows.count("Z1"), 0u);
    EXPECT_EQ(rows["U2"].treeKeys, "\tGULLWING|QFPLONG<A>|U2\tGULLWING|QFPSHORT<A>|U2\t");
    EXPECT_EQ(rows["U3"].treeKeys, "\tGULLWING|QFP32<A>|U3\tNO TESTGULLWING|QFP32<A>|U3\t");
    EXPECT_EQ(rows["U4"].treeKeys, "\tNO LOADORB2|BGA16<A>|U4\t");
    // U3 is only partly under "NO TEST".
    EXPECT_EQ(rows["U3"].status, "Tested");
    EXPECT_FALSE(rows["U3"].wholeUnderNoTest);
}

TEST_F(TestStatusOnSubtypeTree, MovingTheRestOfAComponentMergesIntoItsNodeUnderNoTest) {
    auto rows = collect();
    std::string keys = rows["U3"].treeKeys;
    const auto pinCount = [&](std::string_view refdes) {
        const auto& c = *w.board().colComponents()->Item(refdes);
        // -1 can never equal a real pin count, so a component without a package is not taken as
        // whole.
        return c.getPackage() ? c.getPackage()->colPins()->Count() : -1;
    };
    ASSERT_TRUE(cts::moveComponentNode(f.SSTree1, f.SSTree2, keys, f.SSTree1.nodes().item("GULLWING|QFP32<A>|U3"),
                                       "NO TEST", pinCount));
    const std::string survivor = "NO TESTGULLWING|QFP32<A>|U3";
    // The moved key is dropped, and the survivor, already listed, is not added twice.
    EXPECT_EQ(keys, "\t" + survivor + "\t");
    EXPECT_FALSE(f.SSTree1.nodes().exists("GULLWING|QFP32<A>|U3"));
    EXPECT_FALSE(f.SSTree2.nodes().exists("GULLWING|QFP32<A>|U3"));
    EXPECT_EQ(f.SSTree1.nodes().item(survivor)->image(), "WholeComp");
    EXPECT_EQ(f.SSTree2.nodes().item(survivor)->children(), 32);
    EXPECT_TRUE(f.SSTree2.nodes().exists(survivor + "|1"));
}

}  // namespace
