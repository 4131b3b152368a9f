// How copies are keyed, what an absent child becomes in each copy, and the
// tag chains of errors that pass through several trapped members.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/colAttributes.h"
#include "model/colBoardInstances.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colFiducials.h"
#include "model/colInspectionFamilies.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/colPadStacks.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "model/colSurfaceMaps.h"
#include "model/colViews.h"

namespace {

// An element added without a key (or under another key) comes back keyed by its key field.
struct KeyCase {
    const char* collection;
    // Text compared with the copy's first key, so numeric key fields appear here as decimal text,
    // such as 5 for a board with number 5.
    const char* expectedKey;
    std::function<std::string()> keyOfCopy;  // KeyAt(1) of the copy
};

// Gives a readable "(none)" for an empty copy, so that a lost element shows up as a wrong key in
// the failure text and KeyAt(1) is not asked of an empty collection.
template <class Col>
std::string firstKey(const std::shared_ptr<Col>& c) {
    return c->Count() ? c->KeyAt(1) : std::string("(none)");
}

// Each row adds one element, copies the collection and reads the copy's first key. A last argument
// of {} means no key, while texts like "other" give a key that the copy must drop. The master rows
// show the same for numbers: a board added under "brdMaster" with number -111 comes back under
// "-111".
const KeyCase keyCases[] = {
    {"colBoards", "5", [] { colBoards c; c.Add(5, 0, "B", 0, 1, 0, 0, {}); return firstKey(c.CopySelf()); }},
    {"colBoards master", "-111",
     [] { colBoards c; c.Add(-111, 0, "brdMaster", 0, 1, 0, 0, "brdMaster"); return firstKey(c.CopySelf()); }},
    {"colPanels", "3", [] { colPanels c; c.Add(3, 0, "P", 0, 8, 0, 0, "other"); return firstKey(c.CopySelf()); }},
    {"colPanels master", "-111",
     [] { colPanels c; c.Add(-111, 0, "brdMaster", 0, -1, 0, 0, "brdMaster"); return firstKey(c.CopySelf()); }},
    {"colLandPatterns", "12", [] { colLandPatterns c; c.Add(12, "LP", true, {}); return firstKey(c.CopySelf()); }},
    {"colPadStacks", "100",
     [] { colPadStacks c; c.Add(100, "S", "Round", 1, 1, 0, true, true, "x"); return firstKey(c.CopySelf()); }},
    {"colComponents", "U1",
     [] { colComponents c; c.Add("U1", 1, 0, "LP", 0, 0, 0, "T", true, {}); return firstKey(c.CopySelf()); }},
    {"colPads", "A1", [] { colPads c; c.Add("A1", 1, 0, 0, 0, "Round", 1, 1, 0, {}); return firstKey(c.CopySelf()); }},
    {"colPads without name", "",
     [] { colPads c; c.Add("", 1, 0, 0, 0, "Round", 1, 1, 0, {}); return firstKey(c.CopySelf()); }},
    {"colPins", "7",
     [] {
         // Name and number are both 7 in this row. That the name supplies the key shows in the
         // "packages" chain below, where pins A1 and a1 with numbers 1 and 2 collide.
         colPins c;
         c.Add("7", 7, "Round", 0, 0, 0, 0, 0, 0, 0, 0, "", "", true, 0, 0, "", 0, 0, 0, 0, {});
         return firstKey(c.CopySelf());
     }},
    {"colSubtypePins", "A1",
     [] { colSubtypePins c; c.Add("A1", 1, "ORB2", "S", -1, -1, 0, 0, "T", "other"); return firstKey(c.CopySelf()); }},
    {"colBoardInstances", "B1",
     [] { colBoardInstances c; c.Add("B1", 1, 2, 0, 0, 0, 0, {}); return firstKey(c.CopySelf()); }},
    {"colPackages", "QFP", [] { colPackages c; c.Add("QFP", 1, true, "", 0, 0, 0, "", "", 0, 0, {}); return firstKey(c.CopySelf()); }},
    {"colAttributes", "SMD", [] { colAttributes c; c.Add("SMD", "", {}); return firstKey(c.CopySelf()); }},
    {"colFiducials", "FID1",
     [] { colFiducials c; c.Add("FID1", 0, 0, 0, 1, 1, 1, "Group1"); return firstKey(c.CopySelf()); }},
    {"colPackageLibraries", "QFP",
     [] { colPackageLibraries c; c.Add("QFP", "LP", "Gullwing", {}); return firstKey(c.CopySelf()); }},
    {"colInspectionFamilies", "ORB2",
     [] { colInspectionFamilies c; c.Add("ORB2", {}); return firstKey(c.CopySelf()); }},
    {"colSurfaceMaps", "Top",
     [] { colSurfaceMaps c; c.Add("Top", 1, 30, "Create Grid Only", {}); return firstKey(c.CopySelf()); }},
    {"colViews", "V1", [] { colViews c; c.Add("V1", {}, false, false); return firstKey(c.CopySelf()); }},
    {"colBoardThicknessGroups", "Group1",
     [] { colBoardThicknessGroups c; c.Add("U1", "A1", 1, 0, 1, "Group3"); return firstKey(c.CopySelf()); }},
};

TEST(Keying, CopiesAreKeyedByTheirKeyField) {
    for (const auto& k : keyCases) EXPECT_EQ(k.keyOfCopy(), k.expectedKey) << k.collection;
}

// A thickness group gets its key from its place in the copy. The second group goes in as "Group3"
// and comes out as "Group2", so gaps in the source numbering close up.
TEST(Keying, ThicknessGroupCopiesAreKeyedByPosition) {
    colBoardThicknessGroups groups;
    groups.Add("U1", "A1", 1, 0, 1, "Group1");
    groups.Add("U2", "1", 0.5, 0, 1, "Group3");
    auto copy = groups.CopySelf();
    EXPECT_EQ(copy->KeyAt(2), "Group2");
    EXPECT_EQ(copy->Item("Group2")->strComponent, "U2");
}

// Each absent-child rule: the outcome text is "empty", "absent" or the error's number and first tag.
struct AbsentCase {
    const char* rule;
    const char* expected;
    std::function<std::string()> outcome;
};

// Cuts the description after the full stop of its first tag: in "Error KEYTRACEWISE125.  ..." the
// stop is at index 21, so 22 characters remain. Without a ".  " the search gives npos, npos + 1
// wraps to 0, and just the number and a space are left, which matches none of the expected texts.
std::string errorText(const compat::Error& e) {
    return std::to_string(e.number) + " " + e.description.substr(0, e.description.find(".  ") + 1);
}

// Turns a raised compat::Error into comparable text, so one table can hold both results and
// errors. Exceptions of other types pass through to the test.
template <class F>
std::string outcomeOf(F&& f) {
    try {
        return f();
    } catch (const compat::Error& e) {
        return errorText(e);
    }
}

// Makes a board with its usual children and lets the caller take one away. The collection ends
// with this function, while the returned pointer keeps the board alive for the copy that follows.
std::shared_ptr<clsBoard> boardWith(const std::function<void(clsBoard&)>& change) {
    colBoards boards;
    auto b = boards.Add(2, 0, "B", 0, 1, 0, 0, "2");
    change(*b);
    return b;
}

// The outcome depends on who makes the copy, not just on which child is absent. A board without
// components raises 91 when it copies itself but gets an empty collection when colBoards copies
// it; a missing thickness set goes the other way, absent in the first case and error 91 in the
// second. Changing one CopySelf to match the other breaks a row here.
const AbsentCase absentCases[] = {
    {"clsBoard.CopySelf, no thickness set", "absent",
     [] {
         // Called with an argument, the child's accessor replaces it; called without one, it
         // returns it. Passing nullptr is how these rows make a child absent.
         auto copy = boardWith([](clsBoard& b) { b.clsBoardThicknessPoints(nullptr); })->CopySelf();
         return std::string(copy->clsBoardThicknessPoints() ? "present" : "absent");
     }},
    {"clsBoard.CopySelf, no components", "91 Error KEYTRACEWISE125.",
     [] { return outcomeOf([] { boardWith([](clsBoard& b) { b.colComponents(nullptr); })->CopySelf(); return std::string("copied"); }); }},
    {"clsBoard.CopySelf, no exclusion zones", "91 Error KEYTRACEWISE125.",
     [] { return outcomeOf([] { boardWith([](clsBoard& b) { b.colExclusionZones(nullptr); })->CopySelf(); return std::string("copied"); }); }},
    {"colBoards.CopySelf, no components", "empty",
     [] {
         return outcomeOf([] {
             colBoards boards;
             // Add returns the element held by the collection, so clearing the child on that
             // pointer affects what CopySelf meets.
             boards.Add(2, 0, "B", 0, 1, 0, 0, "2")->colComponents(nullptr);
             return childState(boards.CopySelf()->Item(1)->colComponents());
         });
     }},
    {"colBoards.CopySelf, no thickness set", "91 Error KEYTRACEWISE20.",
     [] {
         return outcomeOf([] {
             colBoards boards;
             boards.Add(2, 0, "B", 0, 1, 0, 0, "2")->clsBoardThicknessPoints(nullptr);
             boards.CopySelf();
             // Reached if the copy raises nothing; the text then differs from the expected error
             // and names what happened.
             return std::string("copied");
         });
     }},
    {"clsComponent.CopySelf, no attributes", "absent",
     [] {
         colComponents c;
         auto u1 = c.Add("U1", 1, 0, "LP", 0, 0, 0, "T", true, "U1");
         // The component's own CopySelf leaves the attributes absent, whereas the next row, which
         // copies through colComponents, expects an empty collection.
         u1->colAttributes(nullptr);
         return childState(u1->CopySelf()->colAttributes());
     }},
    {"colComponents.CopySelf, no attributes", "empty",
     [] {
         colComponents c;
         c.Add("U1", 1, 0, "LP", 0, 0, 0, "T", true, "U1")->colAttributes(nullptr);
         return childState(c.CopySelf()->Item(1)->colAttributes());
     }},
    {"colComponents.CopySelf, no subtype pins", "empty",
     [] {
         colComponents c;
         c.Add("U1", 1, 0, "LP", 0, 0, 0, "T", true, "U1")->colSubtypePins(nullptr);
         return childState(c.CopySelf()->Item(1)->colSubtypePins());
     }},
    {"colPads.CopySelf, no attributes", "empty",
     [] {
         colPads c;
         c.Add("1", 1, 0, 0, 0, "Round", 1, 1, 0, "1")->colAttributes(nullptr);
         return childState(c.CopySelf()->Item(1)->colAttributes());
     }},
    {"colPanels.CopySelf, no board instances", "empty",
     [] {
         colPanels c;
         c.Add(1, 0, "P", 0, 8, 0, 0, "1")->colBoardInstances(nullptr);
         return childState(c.CopySelf()->Item(1)->colBoardInstances());
     }},
    {"colLandPatterns.CopySelf, no pads", "empty",
     [] {
         colLandPatterns c;
         c.Add(12, "LP", true, "12")->colPads(nullptr);
         return childState(c.CopySelf()->Item(1)->colPads());
     }},
    {"colLandPatterns.CopySelf, no package libraries", "empty",
     [] {
         colLandPatterns c;
         c.Add(12, "LP", true, "12")->colPackageLibraries(nullptr);
         return childState(c.CopySelf()->Item(1)->colPackageLibraries());
     }},
    {"colPackages.CopySelf, no pins", "empty",
     [] {
         colPackages c;
         c.Add("QFP", 1, true, "", 0, 0, 0, "", "", 0, 0, "QFP")->colPins(nullptr);
         return childState(c.CopySelf()->Item(1)->colPins());
     }},
};

TEST(Keying, AbsentChildrenAsEachCopySays) {
    // Both sides compare by content, since outcome returns a std::string; the rule's name is
    // printed to tell the rows apart.
    for (const auto& a : absentCases) EXPECT_EQ(a.outcome(), a.expected) << a.rule;
}

TEST(Keying, ThicknessSetWithoutGroupsCopiesWithoutGroups) {
    clsBoardThicknessPoints source;
    source.intFOV = 650;
    source.strTechnique = "Sobel_Gradient";
    // Holding the old object in a second pointer keeps it alive, so its address cannot be reused
    // and the comparison after the copy proves that out was given a new object.
    auto before = std::make_shared<clsBoardThicknessPoints>();
    std::shared_ptr<clsBoardThicknessPoints> out = before;
    // CopySelf takes the pointer by reference and replaces what it points to, instead of filling
    // in the object already there.
    source.CopySelf(out);
    EXPECT_NE(out, before);
    EXPECT_EQ(out->intFOV, 650);
    EXPECT_EQ(out->strTechnique, "Sobel_Gradient");
    EXPECT_EQ(out->colBoardThicknessGroups()->Count(), 0);

    source.colBoardThicknessGroups()->Add("U1", "A1", 1, 0, 1, "Group1");
    // Copying again into the same pointer gives one group, the source's count, and the group
    // collection is a separate object from the source's.
    source.CopySelf(out);
    EXPECT_EQ(out->colBoardThicknessGroups()->Count(), 1);
    EXPECT_NE(out->colBoardThicknessGroups(), source.colBoardThicknessGroups());
}

// Errors raised three levels deep carry every tag, outermost first.
struct ChainCase {
    const char* name;
    const char* description;
    const char* source;
    // Must end in a compat::Error, as the test reads the number, source and description of what
    // this raises.
    std::function<void()> fail;
};

// The source collections accept both elements because their keys differ or one has none. The copy
// keys by the element's own field, where the two are equal, so the second Add inside CopySelf
// raises the duplicate error and each trapped member on the way out puts its tag in front.
const ChainCase chainCases[] = {
    {"packages", "Error KEYTRACEWISE537.  Error KEYTRACEWISE326.  Error KEYTRACEWISE319.  ",
     "colPackages:CopySelf colPins:CopySelf colPins:Add ",
     [] {
         // The deepest chain: the pins are copied as part of the package. Pin a1 has no key in the
         // source, but in the copy its name equals A1 without regard to case. Tag 319 comes from
         // the pins' Add, 326 from their CopySelf and 537 from the packages' CopySelf.
         colPackages packages;
         auto pins = packages.Add("QFP", 1, true, "", 0, 0, 0, "", "", 0, 0, "QFP")->colPins();
         pins->Add("A1", 1, "", 0, 0, 0, 0, 0, 0, 0, 0, "", "", true, 0, 0, "", 0, 0, 0, 0, "A1");
         pins->Add("a1", 2, "", 0, 0, 0, 0, 0, 0, 0, 0, "", "", true, 0, 0, "", 0, 0, 0, 0, {});
         packages.CopySelf();
     }},
    {"panels", "Error KEYTRACEWISE246.  Error KEYTRACEWISE239.  ", "colPanels:CopySelf colPanels:Add ",
     [] {
         // Both panels have number 5, and only the first is keyed by it; the copy needs "5" twice.
         colPanels panels;
         panels.Add(5, 0, "P", 0, 8, 0, 0, "5");
         panels.Add(5, 0, "Q", 0, 8, 0, 0, {});
         panels.CopySelf();
     }},
    {"boards", "Error KEYTRACEWISE20.  Error KEYTRACEWISE11.  ", "colBoards:CopySelf colBoards:Add ",
     [] {
         colBoards boards;
         boards.Add(5, 0, "B", 0, 1, 0, 0, "5");
         boards.Add(5, 0, "C", 0, 1, 0, 0, {});
         boards.CopySelf();
     }},
    {"board instances", "Error KEYTRACEWISE528.  Error KEYTRACEWISE521.  ",
     "colBoardInstances:CopySelf colBoardInstances:Add ",
     [] {
         // The keys "B1" and "other" live side by side in the source, while the reference names B1
         // and b1 become the same key in the copy.
         colBoardInstances instances;
         instances.Add("B1", 1, 2, 0, 0, 0, 0, "B1");
         instances.Add("b1", 2, 2, 0, 0, 0, 0, "other");
         instances.CopySelf();
     }},
    {"fiducials with alignment markers", "Error KEYTRACEWISE546.  Error KEYTRACEWISE539.  ",
     "colFiducials:CopySelf colFiducials:Add ",
     [] {
         // Two fiducials named FID1 can stand in one collection because the second is keyed
         // "Group1"; the copy keys both by name and fails on the second.
         colFiducials fiducials;
         fiducials.Add("FID1", 0, 0, 0, 1, 1, 1, "FID1");
         fiducials.Add("FID1", 0, 0, 0, 1, 1, 0, "Group1");
         fiducials.CopySelf();
     }},
    {"views", "Error KEYTRACEWISE382.  Error KEYTRACEWISE375.  ", "colViews:CopySelf colViews:Add ",
     [] {
         colViews views;
         views.Add("V", "V", false, false);
         views.Add("v", {}, true, false);
         views.CopySelf();
     }},
};

// Clear empties the key index with the elements, on both sides of the size at which keys are indexed.
TEST(Keying, ClearForgetsEveryKey) {
    // B1, B2 and B3 exist in both sizes, so the checks below can name b1 and b2 in either round.
    for (const int n : {3, 40}) {
        SCOPED_TRACE(n);
        colBoardInstances instances;
        for (int i = 1; i <= n; ++i) instances.Add("B" + std::to_string(i), i, 1, 0, 0, 0, 0, "B" + std::to_string(i));
        instances.Clear();
        EXPECT_EQ(instances.Count(), 0);
        EXPECT_FALSE(instances.Exists("b1"));
        // Adds the same names in reverse, so B1 moves from the first place to the last. An index
        // entry left over from before Clear would lead "b1" to position 1, where board id n now
        // stands, and not to id 1.
        for (int i = n; i >= 1; --i) instances.Add("B" + std::to_string(i), i, 1, 0, 0, 0, 0, "B" + std::to_string(i));
        EXPECT_EQ(instances.Item("b1")->lngBoardId, 1);
        EXPECT_EQ(instances.Item(1)->strReferenceName, "B" + std::to_string(n));
        // The refilled collection must still refuse a repeated key, with b2 equal to B2.
        EXPECT_EQ(errorOf([&] { instances.Add("b2", 0, 1, 0, 0, 0, 0, "b2"); }).number, compat::err::DuplicateKey);
    }
}

TEST(Keying, TagChainsOutermostFirst) {
    for (const auto& c : chainCases) {
        SCOPED_TRACE(c.name);
        const compat::Error e = errorOf(c.fail);
        EXPECT_EQ(e.number, compat::err::DuplicateKey);
        // Compares just the beginning, so the text that follows the tags is left open, while their
        // order and their spacing are fixed.
        EXPECT_EQ(e.description.rfind(c.description, 0), 0u) << e.description;
        EXPECT_EQ(e.source.rfind(c.source, 0), 0u) << e.source;
    }
}

}  // namespace
