// The five rename members: out-of-range positions, the move to the end, case
// changes, and a name another element holds; then the component rename's
// rewrite of subtype texts and "REFNAME".

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "model/colAttributes.h"
#include "model/colBoardInstances.h"
#include "model/colComponents.h"
#include "model/colFiducials.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/colSubtypePins.h"

namespace {

// A collection of A, B and C keyed by name, with its rename member.
struct RenameSubject {
    std::function<bool(int32_t position, const std::string& name)> rename;  // true when an element came back
    std::function<std::string()> state;  // "name/key ..." in position order
};

// The class and member names are the expected start of an error's source, and the tag that of its
// description. make builds a new collection on each call, so no case sees the changes of another.
struct RenameMember {
    const char* className;
    const char* member;
    int tag;
    std::function<RenameSubject()> make;
};

// Positions run from 1 to Count. Name and key are both written, so a rename that changed just one
// of them would show, for instance as "X/A". Each element is followed by a space, the last one
// too, and the expected texts have to match that.
template <class Col, class Name>
std::string stateOf(const Col& c, Name name) {
    std::string s;
    for (int32_t i = 1; i <= c.Count(); ++i) s += name(*c.Item(i)) + "/" + c.KeyAt(i) + " ";
    return s;
}

// Fills one collection and wraps it in two functions that hide its type, so that one table can
// drive five classes. Both capture the same shared pointer: state sees what rename did, and the
// collection lives as long as either function.
template <class Col, class Fill, class Rename, class Name>
RenameSubject subject(Fill fill, Rename renameMember, Name name) {
    auto c = std::make_shared<Col>();
    for (const char* n : {"A", "B", "C"}) fill(*c, n);
    return RenameSubject{[c, renameMember](int32_t p, const std::string& n) { return ((*c).*renameMember)(p, n) != nullptr; },
                         [c, name] { return stateOf(*c, name); }};
}

const RenameMember renameMembers[] = {
    {"colComponents", "ChangeComponentKeyName", 182,
     [] {
         return subject<colComponents>(
             [](colComponents& c, const char* n) { c.Add(n, 1, 0, "LP", 0, 0, 0, "T", true, n); },
             &colComponents::ChangeComponentKeyName, [](const clsComponent& e) { return e.strReferenceName; });
     }},
    {"colPackages", "ChangePackageKeyName", 538,
     [] {
         return subject<colPackages>(
             [](colPackages& c, const char* n) { c.Add(n, 1, true, "", 0, 0, 0, "", "", 0, 0, n); },
             &colPackages::ChangePackageKeyName, [](const clsPackage& e) { return e.strName; });
     }},
    {"colBoardInstances", "ChangeBoardInstanceKeyName", 529,
     [] {
         return subject<colBoardInstances>(
             [](colBoardInstances& c, const char* n) { c.Add(n, 1, 2, 0, 0, 0, 0, n); },
             &colBoardInstances::ChangeBoardInstanceKeyName, [](const clsBoardInstance& e) { return e.strReferenceName; });
     }},
    {"colFiducials", "ChangeFiducialKeyName", 547,
     [] {
         return subject<colFiducials>(
             [](colFiducials& c, const char* n) { c.Add(n, 0, 0, 0, 1, 1, 1, n); },
             &colFiducials::ChangeFiducialKeyName, [](const clsFiducial& e) { return e.strReferenceName; });
     }},
    {"colPackageLibraries", "ChangePackageLibraryKeyName", 556,
     [] {
         return subject<colPackageLibraries>(
             [](colPackageLibraries& c, const char* n) { c.Add(n, "LP", "F", n); },
             &colPackageLibraries::ChangePackageLibraryKeyName,
             [](const clsPackageLibrary& e) { return e.strPackageName; });
     }},
};

struct RenameCase {
    int32_t position;
    const char* newName;
    bool returned;
    const char* after;
};

// Positions 0, -1 and 4 lie outside 1 to 3 and give null without an error or a change. A
// successful rename moves the element to the end: A renamed to X gives B, C, X. Changing only the
// case, A to "a", is no collision with itself but still moves it. Giving C its own name succeeds
// and leaves the order as it was.
const RenameCase renameCases[] = {
    {0, "X", false, "A/A B/B C/C "},
    {-1, "X", false, "A/A B/B C/C "},
    {4, "X", false, "A/A B/B C/C "},
    {1, "X", true, "B/B C/C X/X "},
    {1, "a", true, "B/B C/C a/a "},
    {3, "C", true, "A/A B/B C/C "},
};

TEST(Rename, TableOverTheFiveMembers) {
    for (const auto& m : renameMembers) {
        SCOPED_TRACE(m.member);
        for (const auto& c : renameCases) {
            SCOPED_TRACE(std::to_string(c.position) + " " + c.newName);
            auto s = m.make();
            EXPECT_EQ(s.rename(c.position, c.newName), c.returned);
            EXPECT_EQ(s.state(), c.after);
        }
        auto s = m.make();
        // "b" is held by the second element, as keys ignore case. The state check below shows that
        // the refused element keeps its name, key and position, so the collision must not cost the
        // collection an element.
        const compat::Error e = errorOf([&] { s.rename(1, "b"); });
        EXPECT_EQ(e.number, compat::err::DuplicateKey);
        EXPECT_EQ(e.description.rfind(compat::tagText(m.tag), 0), 0u) << e.description;
        EXPECT_EQ(e.source.rfind(compat::memberText(m.className, m.member), 0), 0u)
            << e.source;
        EXPECT_EQ(s.state(), "A/A B/B C/C ");
    }
}

// U1, R5 and C3 with subtype pins of several families.
std::shared_ptr<colComponents> threeComponents() {
    auto c = std::make_shared<colComponents>();
    for (const char* n : {"U1", "R5", "C3"}) c->Add(n, 1, 0, "LP", 0, 0, 0, "T", true, n);
    auto pins = c->Item("U1")->colSubtypePins();
    // Pin 1 names the component twice, pin 2 in lower case, pin 3 belongs to a family that the
    // rename leaves alone, and pin 4 has no name in its text.
    pins->Add("1", 1, "NO TEST", "Gullwing|Default|U1|x|u1|", -1, -1, 0, 0, "T", "1");
    pins->Add("2", 2, "No Load", "Gullwing|Default|u1|", -1, -1, 0, 0, "T", "2");
    pins->Add("3", 3, "Gullwing", "Gullwing|Default|U1|", -1, -1, 0, 0, "T", "3");
    pins->Add("4", 4, "no test", "Gullwing|Default", -1, -1, 0, 0, "T", "4");
    return c;
}

TEST(Rename, ComponentRenameRewritesUntestedPinsAndRefname) {
    auto c = threeComponents();
    auto u1 = c->Item("U1");
    EXPECT_EQ(c->ChangeComponentKeyName(1, "U1_1"), u1);
    EXPECT_EQ(c->Item(1)->strReferenceName, "R5");
    EXPECT_EQ(c->Item(2)->strReferenceName, "C3");
    // The moved element is the same object, not a copy, so pointers held from before the rename
    // stay valid.
    EXPECT_EQ(c->Item(3), u1);
    EXPECT_TRUE(c->Exists("u1_1"));
    EXPECT_FALSE(c->Exists("U1"));
    EXPECT_EQ(u1->strReferenceName, "U1_1");
    // U1 had no "REFNAME" before; the rename adds it.
    EXPECT_EQ(u1->colAttributes()->Item("REFNAME")->strValueAsStored(), "U1_1");

    auto pins = u1->colSubtypePins();
    // Only the first match is replaced, so the later "u1" stays. Pin 2 shows that the match
    // ignores case, and pins 1 and 2 that the family name does too.
    EXPECT_EQ(pins->Item("1")->strSubtype, "Gullwing|Default|U1_1|x|u1|");
    EXPECT_EQ(pins->Item("2")->strSubtype, "Gullwing|Default|U1_1|");
    EXPECT_EQ(pins->Item("3")->strSubtype, "Gullwing|Default|U1|");
    EXPECT_EQ(pins->Item("4")->strSubtype, "Gullwing|Default");
}

TEST(Rename, ComponentRenameOverwritesRefname) {
    auto c = threeComponents();
    // Stored under a lower-case key. The rename must find it and overwrite its value; a second
    // attribute would make the count 2.
    c->Item("R5")->colAttributes()->Add("refname", "R5", "refname");
    c->ChangeComponentKeyName(2, "R6");
    auto attributes = c->Item("R6")->colAttributes();
    EXPECT_EQ(attributes->Count(), 1);
    EXPECT_EQ(attributes->Item(1)->strValueAsStored(), "R6");
}

TEST(Rename, ComponentRenameToAHeldNameChangesNothing) {
    auto c = threeComponents();
    auto u1 = c->Item("U1");
    // The collision is with C3. Name, subtype texts and attributes are all checked afterwards,
    // because a rewrite done before the collision was noticed would leave the component half
    // renamed.
    const compat::Error e = errorOf([&] { c->ChangeComponentKeyName(1, "c3"); });
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE182.  ", 0), 0u);
    EXPECT_EQ(c->Item(1), u1);
    EXPECT_EQ(u1->strReferenceName, "U1");
    EXPECT_EQ(u1->colSubtypePins()->Item("1")->strSubtype, "Gullwing|Default|U1|x|u1|");
    EXPECT_FALSE(u1->colAttributes()->Exists("REFNAME"));
}

TEST(Rename, ComponentWithoutSubtypePinsIsKeptWhenTheRenameFails) {
    auto c = threeComponents();
    // Without this collection the rewrite of subtype texts cannot run, and the rename raises. The
    // component must still be at position 2 under its old name and key, so a failure midway may
    // not leave it removed from the collection.
    c->Item("R5")->colSubtypePins(nullptr);
    const compat::Error e = errorOf([&] { c->ChangeComponentKeyName(2, "R6"); });
    EXPECT_EQ(e.number, compat::err::ObjectNotSet);
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE182.  ", 0), 0u);
    EXPECT_EQ(c->Item(2)->strReferenceName, "R5");
    EXPECT_TRUE(c->Exists("R5"));
}

}  // namespace
