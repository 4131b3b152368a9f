/*
 * Pins down the tree control's behaviour on a small family: one root with the children A, B and C.
 * Code calls and simulated user input act on the same nodes; the event log shows what was raised,
 * and selection() shows the multi-selection in its order. Further tests cover the collection's
 * numbering and error numbers, and sorted or very large child lists, where siblings must stay
 * consistent through adds, moves and removals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "compat/Error.h"
#include "compat/Text.h"
#include "ui/Form.h"
#include "ui/Keys.h"
#include "ui/Layout.h"
#include "ui/Tree.h"
#include "ui/testing/EventLog.h"
#include "ui/testing/ScopedScriptedUi.h"

namespace {

class TreeForm : public ui::Form {
public:
    ui::Tree SSTree1{*this, "SSTree1"};
    ui::Tree SSTree2{*this, "SSTree2"};  // declared, never placed: no widget
    TreeForm() : Form("frmTreeTest") { arrange({}, ui::layout::item(SSTree1)); }
};

// Builds the family anew for each test. Nodes are numbered from 1 in the order added, so fam, a, b
// and c start as 1 to 4. The shared pointers keep the node objects alive even after the tree has
// removed them.
class TreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.show();
        auto& n = t.nodes();
        fam = n.add(nullptr, "FAM", "Family", "Family");
        a = n.add(fam, "A", "A", "Subtype");
        b = n.add(fam, "B", "B", "Subtype");
        c = n.add(fam, "C", "C", "Subtype");
        fam->setExpanded(true);
        log.attach(t);
    }

    // Keys in the order of selection, not of the tree; selectedNodes counts from 1.
    std::vector<std::string> selection() {
        std::vector<std::string> keys;
        for (int i = 1; i <= t.selectedNodes().count(); ++i) keys.push_back(t.selectedNodes().item(i)->key());
        return keys;
    }

    ui::test::ScopedScriptedUi ui;
    TreeForm form;
    ui::Tree& t = form.SSTree1;
    // Declared after form, so the log is destroyed before the tree it is attached to.
    ui::test::EventLog log;
    std::shared_ptr<ui::Node> fam, a, b, c;
};

// Returns 0 when nothing is thrown; exceptions other than compat::Error pass through.
int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const compat::Error& e) {
        return e.number;
    }
    return 0;
}

}  // namespace

TEST_F(TreeTest, CodeChangesRaiseNothing) {
    a->setSelected(true);
    t.setSelectedItem(b);
    t.selectedNodes().add(c);
    t.selectedNodes().clear();
    b->setParent(a);
    c->setText("renamed");
    fam->setSorted(true);
    t.nodes().remove("A");
    t.collapseAll();
    log.clear();
    t.setSelectedItem(nullptr);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(TreeTest, MultiSelectionKeepsOrderAndPromotes) {
    c->setSelected(true);
    a->setSelected(true);
    b->setSelected(true);
    EXPECT_EQ(selection(), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(t.selectedItem(), c);  // the first one became the selected item
    t.setSelectedItem(nullptr);      // leaves the selection; the first remaining takes over
    EXPECT_EQ(selection(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(t.selectedItem(), a);
    // "while the multi-selection is not empty, move the selected item" walks it all
    std::vector<std::string> walked;
    // Each pass drops the current item and promotes the next, so the count falls by one and the
    // loop ends. The key has to be read before the item is cleared.
    while (t.selectedNodes().count() > 0) {
        walked.push_back(t.selectedItem()->key());
        t.setSelectedItem(nullptr);
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(t.selectedItem(), nullptr);
    a->setSelected(true);
    b->setSelected(true);
    t.nodes().remove("A");  // removing the selected item promotes too
    EXPECT_EQ(t.selectedItem(), b);
    EXPECT_EQ(selection(), (std::vector<std::string>{"B"}));
}

TEST_F(TreeTest, UserPressesRaiseInOrder) {
    log.clear();
    t.user().press(b);
    EXPECT_EQ(log.entries(),
              (std::vector<std::string>{"SSTree1.MouseDown(1,0)", "SSTree1.BeforeNodeClick(B)", "SSTree1.NodeClick(B)"}));
    log.clear();
    // A Ctrl press on an unselected node appends it and makes it the selected item; on a selected
    // node it takes it out.
    t.user().press(a, 1, ui::shiftMask::Ctrl);
    t.user().press(c, 1, ui::shiftMask::Ctrl);
    EXPECT_EQ(selection(), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(t.selectedItem(), c);
    t.user().press(c, 1, ui::shiftMask::Ctrl);  // removed: the first remaining becomes the selected item
    EXPECT_EQ(selection(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(t.selectedItem(), b);
    t.user().press(c, 1, ui::shiftMask::Ctrl);
    // Here b leaves the selection without being the selected item, so nothing is promoted and c
    // stays.
    t.user().press(b, 1, ui::shiftMask::Ctrl);
    EXPECT_EQ(selection(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(t.selectedItem(), c);
    log.clear();
    // A right press reports the mouse button only: no click events, and the selection is
    // untouched.
    t.user().press(c, ui::mouseButton::Right);
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"SSTree1.MouseDown(2,0)"}));
    EXPECT_EQ(selection(), (std::vector<std::string>{"A", "C"}));
    // A plain press reduces the selection to a, from where the Shift press extends it over the
    // siblings up to c.
    t.user().press(a);
    t.user().press(c, 1, ui::shiftMask::Shift);
    EXPECT_EQ(selection(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(t.selectedItem(), c);
    log.clear();
    // The key moves from c to b and replaces the whole range by b alone; no MouseDown is raised.
    t.user().key(ui::keys::Up);
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"SSTree1.BeforeNodeClick(B)", "SSTree1.NodeClick(B)"}));
    EXPECT_EQ(selection(), (std::vector<std::string>{"B"}));
    log.clear();
    t.user().press(fam, 1, 0, 0, 0, true);  // the expand box
    EXPECT_FALSE(fam->expanded());
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"SSTree1.MouseDown(1,0)"}));
    // Setting the flag in BeforeNodeClick cancels the click, so the press on a leaves b selected.
    log.on("BeforeNodeClick", [](ui::test::EventLog::Args& args) { *args.flag = true; });
    t.user().press(a);
    EXPECT_EQ(selection(), (std::vector<std::string>{"B"}));
}

TEST_F(TreeTest, StructureAndNavigation) {
    EXPECT_EQ(t.nodes().count(), 4);
    EXPECT_EQ(t.nodes().item(3), b);
    EXPECT_EQ(b->index(), 3);
    EXPECT_EQ(a->next(), b);
    EXPECT_EQ(a->previous(), nullptr);
    EXPECT_EQ(c->firstSibling(), a);
    EXPECT_EQ(a->lastSibling(), c);
    EXPECT_EQ(c->root(), fam);
    EXPECT_EQ(fam->root(), fam);
    EXPECT_EQ(c->level(), 2);
    auto leaf = t.nodes().add(a, "A|LEAF", "R1", "WholeComp");
    EXPECT_EQ(leaf->level(), 3);
    leaf->setParent(c);  // the moved node keeps its place in the collection
    EXPECT_EQ(leaf->parent(), c);
    EXPECT_EQ(leaf->index(), 5);
    // Removing number 3 shifts c from 4 to 3. The object behind b survives through the fixture's
    // pointer, but no longer belongs to a tree or has neighbours.
    t.nodes().remove("B");
    EXPECT_EQ(c->index(), 3);  // later neighbours move up by one
    EXPECT_EQ(b->tree(), nullptr);
    EXPECT_EQ(b->next(), nullptr);
    a->setKey("A2");
    EXPECT_EQ(t.nodes().item("A2"), a);
    EXPECT_FALSE(t.nodes().exists("A"));
    // The calls run only in the loop below, after the changes above: A is now A2, B is gone, and
    // leaf lies below c, so moving c under leaf would close a cycle. Nothing is selected, hence
    // position 1 is already out of range.
    struct Bad {
        const char* name;
        std::function<void()> call;
        int number;
    } bad[] = {
        {"missing key", [&] { (void)t.nodes().item("NOPE"); }, 5},
        {"index 0", [&] { (void)t.nodes().item(0); }, 9},
        {"index past the end", [&] { (void)t.nodes().item(99); }, 9},
        {"duplicate key on add", [&] { t.nodes().add(nullptr, "C", "again"); }, 457},
        {"duplicate key on rename", [&] { a->setKey("C"); }, 457},
        {"remove missing", [&] { t.nodes().remove("gone"); }, 5},
        {"move below itself", [&] { c->setParent(leaf); }, 380},
        {"selected index", [&] { (void)t.selectedNodes().item(1); }, 9},
    };
    for (auto& x : bad) EXPECT_EQ(errorNumber(x.call), x.number) << x.name;
}

TEST_F(TreeTest, SortedChildrenAndTenThousandChildren) {
    auto sorted = t.nodes().add(nullptr, "S", "Sorted");
    sorted->setSorted(true);
    // The keys "Sb" and "SB" differ only in case and are both accepted, while the sort ignores
    // case: b and B tie and keep the order in which they were added.
    for (const char* s : {"b", "C", "a", "B"}) t.nodes().add(sorted, std::string("S") + s, s);
    std::vector<std::string> texts;
    for (auto n = sorted->child(); n; n = n->next()) texts.push_back(n->text());
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "B", "C"}));

    auto big = t.nodes().add(nullptr, "BIG", "Big");
    for (int i = 0; i < 10000; ++i) t.nodes().add(big, "K" + std::to_string(i), "child " + std::to_string(i));
    EXPECT_EQ(big->children(), 10000);
    int walked = 0;
    for (auto n = big->child(); n; n = n->next()) ++walked;
    EXPECT_EQ(walked, 10000);
    t.nodes().remove("K5000");
    // The neighbours on both sides of the removed node are now linked to each other.
    EXPECT_EQ(t.nodes().item("K5001")->previous()->key(), "K4999");
    EXPECT_EQ(t.nodes().item(t.nodes().count())->key(), "K9999");
    // Takes all remaining children along. What is left is the family of 4, the sorted parent and
    // its 4 children, 9 in all.
    t.nodes().remove("BIG");
    EXPECT_EQ(t.nodes().count(), 9);
    form.SSTree2.nodes().add(nullptr, "X", "hidden tree works without a widget");
    EXPECT_EQ(form.SSTree2.nodes().count(), 1);
}

// Children added in any order to a sorted parent stand in stable caseless
// order, and every sibling number, neighbour and removal follows it.
TEST_F(TreeTest, SortedAddsInAnyOrderKeepSiblingNumbers) {
    auto sorted = t.nodes().add(nullptr, "S", "Sorted");
    sorted->setSorted(true);
    std::vector<std::pair<std::string, std::string>> want;  // caseless text, key, in stable order
    for (int i = 0; i < 300; ++i) {
        // 37 and 100 share no factor, so each number from 0 to 99 comes up three times: i = 1, 101
        // and 201 all give "n37" and must stay in that order. The order is textual, so N10
        // precedes N2.
        const std::string text = (i % 2 ? "n" : "N") + std::to_string((i * 37) % 100);
        const std::string key = "K" + std::to_string(i);
        t.nodes().add(sorted, key, text);
        want.emplace_back(compat::upperCase(text), key);
    }
    std::stable_sort(want.begin(), want.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Walks the children and compares them with want, which is captured by reference and so must
    // be edited in step with the tree. A failing ASSERT leaves only this lambda, not the test.
    const auto check = [&] {
        ASSERT_EQ(sorted->children(), static_cast<int>(want.size()));
        int i = 0;
        for (auto n = sorted->child(); n; n = n->next(), ++i) {
            ASSERT_EQ(n->key(), want[static_cast<std::size_t>(i)].second) << i;
            // Sibling numbers count from 0, unlike index(), which counts from 1.
            EXPECT_EQ(n->siblingIndex(), i);
            if (i > 0) {
                EXPECT_EQ(n->previous()->key(), want[static_cast<std::size_t>(i - 1)].second);
            }
        }
        EXPECT_EQ(i, static_cast<int>(want.size()));
    };
    check();
    t.nodes().remove(want[100].second);
    want.erase(want.begin() + 100);
    check();
    // Fetched before the erase below, because want[5] then names a different node.
    auto moved = t.nodes().item(want[5].second);
    moved->setParent(fam);
    want.erase(want.begin() + 5);
    check();
    // fam is not sorted, so the moved node goes behind A, B and C, which hold 0 to 2.
    EXPECT_EQ(moved->siblingIndex(), 3);
    EXPECT_EQ(moved->previous(), c);
}
