/*
 * Covers the round trip of a component's test status between the board's attributes and the status
 * rows. Loading turns attributes into rows and may note a correction; finishing writes the
 * correction and then the row's status back, and yields a destination that decides which tree
 * nodes move or are restored. The tests share a small project whose attributes and package names
 * they alter before loading or finishing. The last test runs finishing over several rows with real
 * trees and recording callbacks.
 */
#include <gtest/gtest.h>

#include "fixtures/SmallProject.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "TwoTrees.h"
#include "steps/componentteststatus/TestStatusRows.h"
#include "steps/componentteststatus/TestStatusTreeMoves.h"
#include "ui/testing/ScopedScriptedUi.h"

namespace cts = componentTestStatus;

namespace {

class StatusRowsTest : public ::testing::Test {
protected:
    std::shared_ptr<clsProject> project = makeSmallProject();
    // Refers into the project held by the member above, which must therefore be declared first and
    // stay alive.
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
    // An empty package name and an unknown one both keep a component out of the rows, so only U1
    // and U2 are left of the four.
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
    // Components dropped for their package are not reported here; the list is for those lacking
    // the status attribute.
    EXPECT_TRUE(loaded.shownWithoutRow.empty());
}

TEST_F(StatusRowsTest, ComponentWithoutTheAttributeIsShownWithoutARow) {
    component("R1").colAttributes()->Remove("k7r_test_status");
    const auto loaded = cts::loadStatusRows(board, *project);
    EXPECT_EQ(loaded.rows.size(), 3u);
    // The component is identified by its data position, as it has no row to refer to.
    EXPECT_EQ(loaded.shownWithoutRow, (std::vector<int32_t>{component("R1").lngDataPosition}));
}

TEST_F(StatusRowsTest, SampledWithoutSamplingIsListedTestedAndTheAttributeKept) {
    component("U1").colAttributes()->Item("k7r_test_status")->strValue("sampled");
    project->blnSampling = false;
    auto loaded = cts::loadStatusRows(board, *project);
    EXPECT_EQ(loaded.rows[0].status, "Tested");
    EXPECT_EQ(loaded.rows[0].correction, "Tested");
    // Loading changes only the row and its correction. The attribute keeps "sampled" until
    // finishing, so loading again with sampling on brings the status back.
    EXPECT_EQ(stored("U1"), "sampled");

    project->blnSampling = true;
    loaded = cts::loadStatusRows(board, *project);
    EXPECT_EQ(loaded.rows[0].status, "sampled");
    EXPECT_EQ(loaded.rows[0].correction, "");
}

// One finishing run on U1. An empty destination means that the status did not change and no node
// has to move.
struct FinishCase {
    const char* stored;  // nullptr: no attribute
    const char* rowStatus;
    const char* correction;
    const char* destination;
    const char* written;
};

TEST_F(StatusRowsTest, FinishWritesTheCorrectionThenTheUpperCaseStatus) {
    // The status is compared, ignoring case, with what is stored after the correction. Stored
    // "Sampled" with correction "Tested" first becomes "Tested"; the row then matches, so the
    // mixed case stays and the destination is empty. Stored "Tested" with correction "NO TEST"
    // becomes "NO TEST"; the row's "Tested" now differs, giving RESTORE and the upper-case
    // "TESTED".
    const FinishCase cases[] = {
        {"Tested", "No Test", "", "NO TEST", "NO TEST"},
        {"No Test", "No Load", "", "NO LOAD", "NO LOAD"},
        {"NO TEST", "Tested", "", "RESTORE", "TESTED"},
        {"Tested", "Sampled", "", "RESTORE", "SAMPLED"},
        {"SAMPLED", "Tested", "", "RESTORE", "TESTED"},
        {"tested", "TESTED", "", "", "tested"},
        {nullptr, "No Test", "", "NO TEST", "NO TEST"},
        {nullptr, "Tested", "", "RESTORE", "TESTED"},
        // Loading listed a sampled component as Tested while the project did not sample.
        {"Sampled", "Tested", "Tested", "", "Tested"},
        // Loading found all its pins under NO TEST.
        {"Tested", "NO TEST", "NO TEST", "", "NO TEST"},
        {"Tested", "Tested", "NO TEST", "RESTORE", "TESTED"},
    };
    for (const auto& c : cases) {
        clsComponent& u1 = component("U1");
        // Each pass leaves an attribute behind, so it is removed first; otherwise the nullptr
        // cases would find the previous case's value.
        u1.colAttributes()->Remove("k7r_test_status");
        if (c.stored) u1.colAttributes()->Add("k7r_test_status", c.stored, "k7r_test_status");
        EXPECT_EQ(cts::finishRowStatus(u1, c.rowStatus, c.correction), c.destination) << c.rowStatus;
        EXPECT_EQ(stored("U1"), c.written) << c.rowStatus;
        // Holds for the nullptr cases too: finishing creates the missing attribute under its
        // keyword.
        EXPECT_EQ(u1.colAttributes()->Item("k7r_test_status")->strKeyword, "k7r_test_status");
    }
}

TEST_F(StatusRowsTest, FinishSkipsVanishedRowsAndLeavesTheLastDestination) {
    ui::test::ScopedScriptedUi ui;
    cts_test::TwoTrees trees;
    trees.add("", "NO TEST", "No Test", "Family");
    trees.add("", "NO LOAD", "No Load", "Family");
    trees.add("", "GULLWING", "GULLWING", "Family");
    trees.add("GULLWING", "GULLWING|QFP32", "QFP32", "Subtype");
    trees.add("GULLWING|QFP32", "GULLWING|QFP32|U2", "U2", "WholeComp", {"1", "2"});
    trees.add("NO TEST", "NO TESTRES|R0603|R1", "R1", "WholeComp", {"1", "2"});
    // Stored "No Test" against the row's "Tested" makes R1 a RESTORE row.
    component("R1").colAttributes()->Item("k7r_test_status")->strValue("No Test");

    // The four rows take different paths: U2 moves a node, GONE is not on the board, R1 restores
    // one node and has one key without a node, and U1 changes status with no nodes at all.
    std::vector<cts::FinishRow> rows{{"U2", "No Test", "", "\tGULLWING|QFP32|U2\t"},
                                     {"GONE", "No Test", "", ""},
                                     {"R1", "Tested", "", "\tNO TESTRES|R0603|R1\tMISSING\t"},
                                     {"U1", "No Load", "", ""}};
    std::vector<std::string> vanished, missing, restored;
    int progress = 0;
    // The callbacks are, in order: restore a node, move a node, report a vanished component,
    // report a missing key, and advance progress.
    const std::string last = cts::finishRows(
        rows, board, trees.SSTree1,
        {[&](const ui::Tree::NodePtr& n) { restored.push_back(n->key()); },
         [&](std::string& keys, const ui::Tree::NodePtr& n, std::string_view destination) {
             cts::moveComponentNode(trees.SSTree1, trees.SSTree2, keys, n, destination,
                                    [](std::string_view) { return 2; });
         },
         [&](std::string_view r) { vanished.emplace_back(r); }, [&](std::string_view k) { missing.emplace_back(k); },
         [&] { ++progress; }});
    // The result comes from the last row, U1, although that row had no node to move.
    EXPECT_EQ(last, "NO LOAD");
    // Progress advances for the vanished row as well.
    EXPECT_EQ(progress, 4);
    EXPECT_EQ(vanished, (std::vector<std::string>{"GONE"}));
    EXPECT_EQ(missing, (std::vector<std::string>{"MISSING"}));
    EXPECT_EQ(restored, (std::vector<std::string>{"NO TESTRES|R0603|R1"}));
    // The move edits the key list inside the row itself, so the caller's rows match the trees
    // afterwards.
    EXPECT_EQ(rows[0].treeKeys, "\tNO TESTGULLWING|QFP32|U2\t");
    EXPECT_EQ(trees.SSTree1.nodes().item("NO TESTGULLWING|QFP32|U2")->parent()->key(), "NO TEST");
    EXPECT_EQ(stored("U2"), "NO TEST");
    EXPECT_EQ(stored("R1"), "TESTED");
    EXPECT_EQ(stored("U1"), "NO LOAD");
}

}  // namespace
