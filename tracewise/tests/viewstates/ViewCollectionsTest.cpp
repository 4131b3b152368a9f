// The view records and their two keyed collections: keys, lookups, deep
// copies and the error tags of their members.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/colColors.h"
#include "compat/Error.h"
#include "compat/testing/TestSupport.h"
#include "model/colViewAttribs.h"
#include "model/colViews.h"

namespace {

// Builds the source for the copy test: one view with entries in three of its lists, one of them
// with a colour, and a second view without entries. The depth matters, since a copy that shares
// objects at any level from view to colour can then be caught.
std::shared_ptr<colViews> twoViews() {
    auto views = std::make_shared<colViews>();
    auto v = views->Add("FRMSTEPASSIGNPACKAGES_BR_TB", "FRMSTEPASSIGNPACKAGES_BR_TB", true, false);
    v->colGraphicClasses()->Add("Normal", "0", true, "Normal");
    v->colFilters()->Add("Pads", "2", true, "Pads");
    auto files = v->colFiles()->Add("Current Board", "Current Board", false, "Current Board");
    files->colColors()->Add("Back", 255, "Back");
    views->Add("FRMSTEPSTARTNEWPROJECT_PN_T", "FRMSTEPSTARTNEWPROJECT_PN_T", false, true);
    return views;
}

}  // namespace

TEST(ViewCollections, KeysAreTextsComparedWithoutCase) {
    // Each view shows a different relation of name and key: equal, differing in case, and no key
    // at all. An empty key argument stores the view without one, so it can be reached by position
    // only.
    colViews views;
    views.Add("3", "3", false, false);
    views.Add("FIRST", "first", false, false);
    views.Add("UNKEYED", "", false, false);
    struct Case {
        const char* key;
        bool exists;
    } cases[] = {{"3", true}, {"FIRST", true}, {"First", true}, {"1", false}, {"UNKEYED", false}, {"", false}};
    // The text "1" finds nothing although there is a view at position 1: digits in a text are a
    // key, never a position.
    for (const auto& c : cases) EXPECT_EQ(views.Exists(c.key), c.exists) << c.key;
    // The argument's type picks the lookup. The text "3" finds the first view by its key, the
    // number 3 finds the third view by its position.
    EXPECT_EQ(views.Item("3")->strName, "3");
    EXPECT_EQ(views.Item(3)->strName, "UNKEYED");

    const compat::Error unkeyed = twtest::catchError([&] { views.Item("UNKEYED"); });
    // rfind with start 0 can match only at the beginning, so a result of 0 means "starts with".
    EXPECT_EQ(unkeyed.source.rfind("colViews:Get:Item ", 0), 0u);
    EXPECT_EQ(unkeyed.description.rfind("Error KEYTRACEWISE376.  ", 0), 0u);

    // The new name is unused, but the key "FIRST" equals the stored "first" when case is ignored.
    // The count below stays 3, so a refused Add leaves nothing behind.
    const compat::Error twice = twtest::catchError([&] { views.Add("x", "FIRST", false, false); });
    EXPECT_EQ(twice.number, compat::err::DuplicateKey);
    EXPECT_EQ(twice.source.rfind("colViews:Add ", 0), 0u);
    EXPECT_EQ(twice.description.rfind("Error KEYTRACEWISE375.  ", 0), 0u);
    EXPECT_EQ(views.Count(), 3);
}

TEST(ViewCollections, EntryErrorsCarryTheListsTags) {
    colViewAttribs entries;
    entries.Add("Pads", "2", true, "Pads");
    struct Case {
        const char* name;
        // Wrapping each call in a function lets one loop run members with different arguments, all
        // on the same list.
        std::function<void()> call;
        const char* source;
        const char* tag;
    } cases[] = {
        {"add", [&] { entries.Add("PADS", "2", true, "PADS"); }, "colViewAttibs:Add ", "Error KEYTRACEWISE505.  "},
        {"item", [&] { entries.Item("Vias"); }, "colViewAttibs:Get:Item ", "Error KEYTRACEWISE506.  "},
        {"position", [&] { entries.Item(2); }, "colViewAttibs:Get:Item ", "Error KEYTRACEWISE506.  "},
        {"remove", [&] { entries.Remove("Vias"); }, "colViewAttibs:Remove ", "Error KEYTRACEWISE508.  "},
    };
    for (const auto& c : cases) {
        const compat::Error e = twtest::catchError(c.call);
        // The member's text and tag come first, then the collection's own source and text.
        EXPECT_EQ(e.source, std::string(c.source) + "Collection") << c.name;
        EXPECT_EQ(e.description.rfind(c.tag, 0), 0u) << c.name;
        // Longer than the tag alone, so the text of the underlying error must follow it.
        EXPECT_GT(e.description.size(), std::string(c.tag).size()) << c.name;
    }
    EXPECT_EQ(entries.Count(), 1);
}

TEST(ViewCollections, NewViewsHoldSevenEmptyListsAndEntriesAnEmptyColourTable) {
    colViews views;
    auto v = views.Add("V", "V", false, true);
    // Taking the addresses works because the getters return references to the stored pointers; the
    // loop looks at the view's own lists and copies none of them.
    for (const auto* l : {&v->colGraphicClasses(), &v->colLayerTypes(), &v->colInsertTypes(), &v->colFilters(),
                          &v->colFiles(), &v->colToolbarItems(), &v->colLayerNumber()}) {
        ASSERT_TRUE(*l);
        EXPECT_EQ((*l)->Count(), 0);
    }
    // Compares pointers, not contents: two empty lists must still be two objects, or an entry
    // added to one would appear in the other.
    EXPECT_NE(v->colGraphicClasses(), v->colLayerTypes());
    auto e = v->colFiles()->Add("Empty File", "Empty File", false, "");
    ASSERT_TRUE(e->colColors());
    EXPECT_EQ(e->colColors()->Count(), 0);
    EXPECT_FALSE(v->colFiles()->Exists("Empty File"));  // added without a key
}

TEST(ViewCollections, CopySelfIsDeep) {
    auto source = twoViews();
    auto copy = source->CopySelf();
    ASSERT_EQ(copy->Count(), 2);
    auto a = source->Item(1), b = copy->Item(1);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->strName, "FRMSTEPASSIGNPACKAGES_BR_TB");
    EXPECT_TRUE(b->blnAttribVisible);
    // Looked up in another case than it was added with, which shows that the copy has working keys
    // and not just the same order.
    EXPECT_TRUE(copy->Item("frmStepStartNewProject_PN_T")->blnLeaveInPreState);
    EXPECT_NE(a->colFiles(), b->colFiles());
    auto copiedEntry = b->colFiles()->Item("Current Board");
    EXPECT_FALSE(copiedEntry->blnVisible);
    EXPECT_EQ(b->colFilters()->Item("pads")->strValue, "2");
    ASSERT_EQ(copiedEntry->colColors()->Count(), 1);
    // The colour table is the deepest level, and the one a shallower copy would still share.
    EXPECT_NE(copiedEntry->colColors(), a->colFiles()->Item("Current Board")->colColors());

    // Changing the copy leaves the source as it was.
    copiedEntry->colColors()->Item("Back")->lngHexColor(0x00ff00);
    copiedEntry->colColors()->Add("Fore", 1, "Fore");
    copiedEntry->blnVisible = true;
    // Fetched again from the source after three changes to the copy: a recoloured entry, an added
    // colour and a flipped flag. Each has its own check below.
    auto sourceColours = a->colFiles()->Item("Current Board")->colColors();
    EXPECT_EQ(sourceColours->Count(), 1);
    EXPECT_EQ(sourceColours->Item("Back")->lngHexColor(), 255);
    EXPECT_FALSE(a->colFiles()->Item("Current Board")->blnVisible);
}

TEST(ViewCollections, CopySelfOfEmptyAndUnsetThingsGivesEmptyOnes) {
    colViews none;
    auto emptyCopy = none.CopySelf();
    ASSERT_TRUE(emptyCopy);
    EXPECT_EQ(emptyCopy->Count(), 0);
    EXPECT_EQ(colViewAttribs().CopySelf()->Count(), 0);

    colViews views;
    auto v = views.Add("V", "V", false, false);
    // The source now holds null where a list was. The copy must turn that into an empty list, so
    // code that walks a copied view need not test for null.
    v->colToolbarItems(nullptr);
    auto e = v->colFiles()->Add("Current Panel", "Current Panel", true, "Current Panel");
    // The same rule one level further down, for the colour table of an entry.
    e->colColors(nullptr);
    auto c = views.CopySelf()->Item("V");
    ASSERT_TRUE(c->colToolbarItems());
    EXPECT_EQ(c->colToolbarItems()->Count(), 0);
    ASSERT_TRUE(c->colFiles()->Item("Current Panel")->colColors());
    EXPECT_EQ(c->colFiles()->Item("Current Panel")->colColors()->Count(), 0);
}

TEST(ViewCollections, CopiesAreKeyedByNameAlsoWhereTheSourceHadNoKey) {
    colViewAttribs entries;
    entries.Add("Via", "1", true, "");
    // The source entry has no key, but its copy is keyed by the name "Via", which "VIA" matches
    // without regard to case.
    EXPECT_TRUE(entries.CopySelf()->Exists("VIA"));

    colViews views;
    // Without keys the two names can stand side by side. Copying turns them into keys, and there
    // "SAME" and "same" collide, so a collection that is valid itself can fail to copy.
    views.Add("SAME", "", false, false);
    views.Add("same", "", false, false);
    const compat::Error e = twtest::catchError([&] { views.CopySelf(); });
    EXPECT_EQ(e.number, compat::err::DuplicateKey);
    // Each level puts its own source and tag in front of what it caught. The error starts in Add,
    // with tag 375, and CopySelf then adds 382, so the outermost member reads first.
    EXPECT_EQ(e.source.rfind("colViews:CopySelf colViews:Add ", 0), 0u);
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE382.  Error KEYTRACEWISE375.  ", 0), 0u);
}
