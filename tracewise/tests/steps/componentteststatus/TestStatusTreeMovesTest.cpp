/*
 * Exercises moving component nodes between families in the two parallel trees, and the walks that
 * read or process a row's node keys. A move gives the node and its pins new keys, merges it with a
 * node of the same origin if one is already at the destination, and updates the key list passed
 * in. The fixture builds both trees with the two not-inspected nodes and one real family, and
 * supplies pin counts from a map. Later tests start from prepared trees and lists, since loading
 * and finishing must cope with partial nodes, clones and keys without a node.
 */
#include <gtest/gtest.h>

#include <map>

#include "steps/componentteststatus/TestStatusTreeMoves.h"
#include "steps/componentteststatus/TestStatusTreePass.h"
#include "TwoTrees.h"
#include "ui/testing/ScopedScriptedUi.h"

namespace cts = componentTestStatus;

namespace {

class SubtypeTreesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* key : {"NO TEST", "NO LOAD", "GULLWING"}) {
            // Keys are upper case while the shown texts are not, so code that mixes the two up
            // fails here. The std::string is needed because comparing the bare pointers would
            // compare addresses.
            std::string text = key == std::string("NO TEST") ? "No Test" : key == std::string("NO LOAD") ? "No Load" : key;
            add("", key, text, "Family");
        }
        add("GULLWING", "GULLWING|SOIC8", "SOIC8", "Subtype");
        add("GULLWING", "GULLWING|SOIC14", "SOIC14", "Subtype");
    }

    void add(const std::string& parent, const std::string& key, const std::string& text, const std::string& kind,
             const std::vector<std::string>& pins = {}) {
        trees.add(parent, key, text, kind, pins);
    }

    // Edits keyList in place. The node is looked up in SSTree1, and a component not in pinCounts
    // reports -1 pins.
    bool move(std::string& keyList, const std::string& key, std::string_view destination) {
        return cts::moveComponentNode(trees.SSTree1, trees.SSTree2, keyList, trees.SSTree1.nodes().item(key),
                                      destination, [this](std::string_view refdes) {
                                          auto it = pinCounts.find(std::string(refdes));
                                          return it == pinCounts.end() ? -1 : it->second;
                                      });
    }

    // Pins are read from SSTree2 in child order, so comparisons also check the order after a
    // merge.
    std::vector<std::string> pinKeys(const std::string& key) {
        std::vector<std::string> keys;
        for (const auto& pin : trees.SSTree2.nodes().item(key)->childNodes()) keys.push_back(pin->key());
        return keys;
    }

    std::string parentKey(const std::string& key) { return trees.SSTree1.nodes().item(key)->parent()->key(); }
    std::string kind(const std::string& key) { return trees.SSTree1.nodes().item(key)->image(); }
    // Looks in both trees, so a false result proves that the key is gone from each of them.
    bool exists(const std::string& key) {
        return trees.SSTree1.nodes().exists(key) || trees.SSTree2.nodes().exists(key);
    }

    // Declared before the trees, so it is set up before them and destroyed after them.
    ui::test::ScopedScriptedUi ui;
    cts_test::TwoTrees trees;
    // U5 is whole at 4 pins; the tests rely on the other names being absent.
    std::map<std::string, int> pinCounts{{"U5", 4}};
};

TEST_F(SubtypeTreesTest, WholeNodeMovesUnderNoTestWithPrefixedKeys) {
    add("GULLWING|SOIC8", "GULLWING|SOIC8|U5", "U5", "WholeComp", {"1", "2", "3", "4"});
    std::string keys = "\tGULLWING|SOIC8|U5\t";
    ASSERT_TRUE(move(keys, "GULLWING|SOIC8|U5", "NO TEST"));
    const std::string moved = "NO TESTGULLWING|SOIC8|U5";
    EXPECT_EQ(keys, "\t" + moved + "\t");
    EXPECT_EQ(parentKey(moved), "NO TEST");
    EXPECT_EQ(trees.SSTree2.nodes().item(moved)->parent()->key(), "NO TEST");
    EXPECT_EQ(kind(moved), "WholeComp");
    // Pin keys start with their component's key, so they have to be renamed with it.
    EXPECT_EQ(pinKeys(moved), (std::vector<std::string>{moved + "|1", moved + "|2", moved + "|3", moved + "|4"}));
    EXPECT_FALSE(exists("GULLWING|SOIC8|U5"));
}

// Same component and destination, but the subtypes differ, so the new keys differ and nothing
// merges. Each node holds 2 of the 4 pins and stays partial.
TEST_F(SubtypeTreesTest, NodesOfTwoOriginsStayTwoPartialNodes) {
    add("GULLWING|SOIC8", "GULLWING|SOIC8|U5", "U5", "PartComp", {"1", "2"});
    add("GULLWING|SOIC14", "GULLWING|SOIC14|U5", "U5", "PartComp", {"3", "4"});
    std::string keys = "\tGULLWING|SOIC8|U5\tGULLWING|SOIC14|U5\t";
    ASSERT_TRUE(move(keys, "GULLWING|SOIC8|U5", "NO TEST"));
    ASSERT_TRUE(move(keys, "GULLWING|SOIC14|U5", "NO TEST"));
    EXPECT_EQ(keys, "\tNO TESTGULLWING|SOIC8|U5\tNO TESTGULLWING|SOIC14|U5\t");
    EXPECT_EQ(kind("NO TESTGULLWING|SOIC8|U5"), "PartComp");
    EXPECT_EQ(kind("NO TESTGULLWING|SOIC14|U5"), "PartComp");
    EXPECT_EQ(parentKey("NO TESTGULLWING|SOIC14|U5"), "NO TEST");
}

TEST_F(SubtypeTreesTest, NodeOfTheSameOriginMergesIntoTheOneUnderNoTest) {
    add("NO TEST", "NO TESTGULLWING|SOIC8|U5", "U5", "PartComp", {"1", "2"});
    add("GULLWING|SOIC8", "GULLWING|SOIC8|U5", "U5", "PartComp", {"3", "4"});
    std::string keys = "\tNO TESTGULLWING|SOIC8|U5\tGULLWING|SOIC8|U5\t";
    ASSERT_TRUE(move(keys, "GULLWING|SOIC8|U5", "NO TEST"));
    const std::string survivor = "NO TESTGULLWING|SOIC8|U5";
    EXPECT_EQ(keys, "\t" + survivor + "\t");
    EXPECT_FALSE(exists("GULLWING|SOIC8|U5"));
    // The 2 pins already there and the 2 that arrive make the package's 4, which turns the partial
    // node into a whole one.
    EXPECT_EQ(kind(survivor), "WholeComp");
    EXPECT_EQ(pinKeys(survivor),
              (std::vector<std::string>{survivor + "|1", survivor + "|2", survivor + "|3", survivor + "|4"}));
}

TEST_F(SubtypeTreesTest, CloneMergingIntoAPlainNodeKeepsTheSurvivorsKey) {
    add("NO TEST", "NO TESTGULLWING|SOIC8|U5", "U5", "PartComp", {"1", "2"});
    add("GULLWING|SOIC8", "2CLONEGULLWING|SOIC8|U5", "U5", "PartComp", {"3"});
    std::string keys = "\tNO TESTGULLWING|SOIC8|U5\t2CLONEGULLWING|SOIC8|U5\t";
    ASSERT_TRUE(move(keys, "2CLONEGULLWING|SOIC8|U5", "NO TEST"));
    EXPECT_EQ(keys, "\tNO TESTGULLWING|SOIC8|U5\t");
    EXPECT_FALSE(exists("2CLONEGULLWING|SOIC8|U5"));
    // After the merge it has 3 of 4 pins, so it stays partial.
    EXPECT_EQ(kind("NO TESTGULLWING|SOIC8|U5"), "PartComp");
}

TEST_F(SubtypeTreesTest, PlainNodeMergingIntoACloneDropsTheCloneMark) {
    add("NO TEST", "2CLONENO TESTGULLWING|SOIC8|U5", "U5", "PartComp", {"1", "2"});
    add("GULLWING|SOIC8", "GULLWING|SOIC8|U5", "U5", "PartComp", {"3", "4"});
    std::string keys = "\t2CLONENO TESTGULLWING|SOIC8|U5\tGULLWING|SOIC8|U5\t";
    ASSERT_TRUE(move(keys, "GULLWING|SOIC8|U5", "NO TEST"));
    const std::string survivor = "NO TESTGULLWING|SOIC8|U5";
    // The surviving node loses its clone mark and gets the plain key, but the list keeps the old
    // clone key beside it. Code that goes through such a list has to accept keys that no longer
    // have a node.
    EXPECT_EQ(keys, "\t2CLONENO TESTGULLWING|SOIC8|U5\t" + survivor + "\t");
    EXPECT_FALSE(exists("2CLONENO TESTGULLWING|SOIC8|U5"));
    EXPECT_EQ(kind(survivor), "WholeComp");
    EXPECT_EQ(pinKeys(survivor).front(), survivor + "|1");
    EXPECT_EQ(pinKeys(survivor).back(), survivor + "|4");
}

TEST_F(SubtypeTreesTest, NoLoadPrefixIsReplacedNotStacked) {
    add("NO LOAD", "NO LOADGULLWING|SOIC8|U5", "U5", "WholeComp", {"1", "2", "3", "4"});
    std::string keys = "\tNO LOADGULLWING|SOIC8|U5\t";
    ASSERT_TRUE(move(keys, "NO LOADGULLWING|SOIC8|U5", "NO TEST"));
    // The old prefix gives way to the new one, so the origin can still be read from the key.
    EXPECT_EQ(keys, "\tNO TESTGULLWING|SOIC8|U5\t");
    EXPECT_EQ(parentKey("NO TESTGULLWING|SOIC8|U5"), "NO TEST");
}

// The pin count does not decide the kind here: U5 has all 4 pins and U7 has no known count, yet
// neither becomes WholeComp or PartComp.
TEST_F(SubtypeTreesTest, InspectionZoneAndSinglePinNodesKeepTheirKind) {
    add("GULLWING|SOIC8", "GULLWING|SOIC8|U5", "U5", "InspectionZone", {"1", "2", "3", "4"});
    add("GULLWING|SOIC14", "GULLWING|SOIC14|U7", "U7", "CompSinglePin", {"1"});
    std::string u5 = "\tGULLWING|SOIC8|U5\t", u7 = "\tGULLWING|SOIC14|U7\t";
    ASSERT_TRUE(move(u5, "GULLWING|SOIC8|U5", "NO LOAD"));
    ASSERT_TRUE(move(u7, "GULLWING|SOIC14|U7", "NO LOAD"));
    EXPECT_EQ(kind("NO LOADGULLWING|SOIC8|U5"), "InspectionZone");
    EXPECT_EQ(kind("NO LOADGULLWING|SOIC14|U7"), "CompSinglePin");
}

// U9 is not in pinCounts, so its single pin is compared with -1 and the node turns from whole to
// partial.
TEST_F(SubtypeTreesTest, UnknownPackageMakesAPartialNode) {
    add("GULLWING|SOIC8", "GULLWING|SOIC8|U9", "U9", "WholeComp", {"1"});
    std::string keys = "\tGULLWING|SOIC8|U9\t";
    ASSERT_TRUE(move(keys, "GULLWING|SOIC8|U9", "NO TEST"));
    EXPECT_EQ(kind("NO TESTGULLWING|SOIC8|U9"), "PartComp");
}

TEST_F(SubtypeTreesTest, EmptyDestinationMovesNothing) {
    add("GULLWING|SOIC8", "GULLWING|SOIC8|U5", "U5", "WholeComp", {"1", "2", "3", "4"});
    std::string keys = "\tGULLWING|SOIC8|U5\tOTHER\t";
    EXPECT_FALSE(move(keys, "GULLWING|SOIC8|U5", ""));
    // The key is taken off the list even though the node stays, and the outer tabs are not put
    // back. A caller that gets false must not expect its list unchanged.
    EXPECT_EQ(keys, "OTHER");
    EXPECT_EQ(parentKey("GULLWING|SOIC8|U5"), "GULLWING|SOIC8");
}

TEST_F(SubtypeTreesTest, LoadCollectsKeysInTreeOrderAndSpotsWholeComponentsUnderNoTest) {
    add("NO TEST", "NO TESTGULLWING|SOIC8|U5", "U5", "PartComp", {"1", "2"});
    // The text is "u5" although the key says U5. Keys go to the row whose name matches the text
    // exactly, so the two rows get one key each.
    add("NO TEST", "NO TESTGULLWING|SOIC14|U5", "u5", "PartComp", {"3", "4"});
    add("NO TEST", "NO TESTGULLWING|SOIC8|U6", "U6", "PartComp", {"1"});
    add("GULLWING|SOIC8", "GULLWING|SOIC8|U6", "U6", "PartComp", {"2", "3"});
    add("GULLWING|SOIC8", "GULLWING|SOIC8|R99", "R99", "WholeComp", {"1", "2"});
    add("NO LOAD", "NO LOADGULLWING|SOIC8|U7", "U7", "PartComp", {"1"});
    // The last number is the pin count that makes a component whole. GULLWING and SOIC8 share
    // their names with a family and a subtype node, to show that only component nodes hand out
    // keys.
    std::map<std::string, cts::TreePassRow> rows{{"U5", {"Tested", "", 4}},
                                                {"u5", {"Tested", "", 4}},
                                                {"U6", {"Tested", "", 3}},
                                                {"U7", {"No Load", "", 2}},
                                                {"GULLWING", {"Tested", "", 0}},
                                                {"SOIC8", {"Tested", "", 0}}};
    int walked = 0;
    cts::collectTreeKeys(
        trees.SSTree1, trees.SSTree2,
        [&](std::string_view text) {
            auto it = rows.find(std::string(text));
            return it == rows.end() ? nullptr : &it->second;
        },
        [&] { ++walked; });
    // Progress counts every node of SSTree1, including families and nodes without a row such as
    // R99.
    EXPECT_EQ(walked, trees.SSTree1.nodes().count());
    // The 2 pins of U5 and the 2 of u5 under NO TEST make up the 4 expected, so the loaded
    // "Tested" is replaced.
    EXPECT_EQ(rows["U5"].status, "NO TEST");
    EXPECT_TRUE(rows["U5"].wholeUnderNoTest);
    EXPECT_EQ(rows["U5"].treeKeys, "\tNO TESTGULLWING|SOIC8|U5\t");
    EXPECT_EQ(rows["u5"].treeKeys, "\tNO TESTGULLWING|SOIC14|U5\t");
    // Only 1 of the 3 pins is under NO TEST, so the status stays.
    EXPECT_EQ(rows["U6"].status, "Tested");
    EXPECT_FALSE(rows["U6"].wholeUnderNoTest);
    // Keys follow the order of the tree, where NO TEST comes before GULLWING, and not the order in
    // which the nodes were added to the component.
    EXPECT_EQ(rows["U6"].treeKeys, "\tNO TESTGULLWING|SOIC8|U6\tGULLWING|SOIC8|U6\t");
    EXPECT_EQ(rows["U7"].status, "No Load");
    EXPECT_EQ(rows["U7"].treeKeys, "\tNO LOADGULLWING|SOIC8|U7\t");
    EXPECT_EQ(rows["GULLWING"].treeKeys, "");
    EXPECT_EQ(rows["SOIC8"].treeKeys, "");
}

TEST_F(SubtypeTreesTest, FinishRowRestoresOnlyNodesUnderTheNotInspectedNodes) {
    add("NO TEST", "NO TESTGULLWING|SOIC8|U5", "U5", "PartComp", {"1", "2"});
    add("GULLWING|SOIC14", "GULLWING|SOIC14|U5", "U5", "PartComp", {"3", "4"});
    // Starts without outer tabs, which the call is expected to add, and holds a key with no node
    // in the middle to show that the walk continues past it.
    std::string keys = "NO TESTGULLWING|SOIC8|U5\tGONE|X|U5\tGULLWING|SOIC14|U5";
    std::vector<std::string> restored, missing;
    cts::handleRowNodes(trees.SSTree1, keys, "RESTORE",
                        {[&](const ui::Tree::NodePtr& n) { restored.push_back(n->key()); },
                         [](std::string&, const ui::Tree::NodePtr&) { FAIL() << "no move for RESTORE"; },
                         [&](std::string_view key) { missing.emplace_back(key); }});
    EXPECT_EQ(keys, "\tNO TESTGULLWING|SOIC8|U5\tGONE|X|U5\tGULLWING|SOIC14|U5\t");
    // The node under GULLWING is already in a real family, so RESTORE leaves it alone.
    EXPECT_EQ(restored, (std::vector<std::string>{"NO TESTGULLWING|SOIC8|U5"}));
    EXPECT_EQ(missing, (std::vector<std::string>{"GONE|X|U5"}));
}

TEST_F(SubtypeTreesTest, FinishRowGoesOnAfterAMergeLeftAStaleCloneKey) {
    add("NO TEST", "2CLONENO TESTGULLWING|SOIC8|U5", "U5", "PartComp", {"1"});
    add("GULLWING|SOIC8", "GULLWING|SOIC8|U5", "U5", "PartComp", {"2"});
    add("GULLWING|SOIC14", "GULLWING|SOIC14|U5", "U5", "PartComp", {"3", "4"});
    // The clone is already under NO TEST and is skipped. Moving the second key merges it into the
    // clone, which is renamed and leaves its old key in the list. The third key must still be
    // reached, although the list changed during the walk.
    std::string keys = "\t2CLONENO TESTGULLWING|SOIC8|U5\tGULLWING|SOIC8|U5\tGULLWING|SOIC14|U5\t";
    int moves = 0;
    cts::handleRowNodes(trees.SSTree1, keys, "NO TEST",
                        {[](const ui::Tree::NodePtr&) { FAIL() << "no restore for NO TEST"; },
                         [&](std::string& list, const ui::Tree::NodePtr& n) {
                             ++moves;
                             move(list, n->key(), "NO TEST");
                         },
                         {}});
    // One merge and one plain move; the clone itself caused none.
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(parentKey("NO TESTGULLWING|SOIC8|U5"), "NO TEST");
    EXPECT_EQ(parentKey("NO TESTGULLWING|SOIC14|U5"), "NO TEST");
    EXPECT_EQ(pinKeys("NO TESTGULLWING|SOIC8|U5"),
              (std::vector<std::string>{"NO TESTGULLWING|SOIC8|U5|1", "NO TESTGULLWING|SOIC8|U5|2"}));
    // Searched with its tabs to match a whole key; the complete list is not compared.
    EXPECT_NE(keys.find("\tNO TESTGULLWING|SOIC14|U5\t"), std::string::npos);
}

}  // namespace
