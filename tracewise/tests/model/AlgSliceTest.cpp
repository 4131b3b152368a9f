// The algorithm-slice tree, the algorithm-family table and the keyed string
// collections of the slice editor.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ModelTestSupport.h"
#include "model/AlgorithmFamilyLibrary.h"
#include "model/colAlgSliceAlgNames.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/mdlKeyedStrings.h"

namespace {

// Checks the family, subtype, slice and algorithm-name tree, the slice limits per family, and the
// string collections that carry their own key list. slices() and tree() build the sample tree from
// the leaves up, numbering slices SLICE1, SLICE2 and so on within each subtype; abc() builds a
// three-entry keyed collection. The tree tests read the sample, copy it with CopySelf, and then
// damage it to see how errors gather one tag per level. The keyed-string tests follow the list
// through adds, removals, overrides and copies.
std::shared_ptr<colAlgSliceSlices> slices(std::initializer_list<const char*> heights) {
    auto s = std::make_shared<colAlgSliceSlices>();
    int n = 0;
    for (const char* h : heights) {
        const std::string keyword = "SLICE" + std::to_string(++n);
        auto algs = std::make_shared<colAlgSliceAlgNames>();
        algs->Add("OPEN", "OPEN", "OPEN", "OPEN");
        algs->Add("VOIDING", "VOIDING", "VOIDING", "VOIDING");
        s->Add(h, keyword, algs, keyword);
    }
    return s;
}

// ORB2 holds two subtypes, ALL with two slices and Fine with one, while Sot has none. Names and
// keywords differ in case for Fine and Sot, so tests can tell which of the two a result came from.
std::shared_ptr<colAlgSliceFamilies> tree() {
    auto families = std::make_shared<colAlgSliceFamilies>();
    auto subtypes = std::make_shared<colAlgSliceSubtypes>();
    subtypes->Add("ALL", "ALL", 1, true, false, slices({"Top+0", "Barrel@+50"}), "ALL");
    subtypes->Add("Fine", "FINE", 0, false, true, slices({"Bottom-12.5"}), "Fine");
    families->Add("ORB2", "ORB2", 5, subtypes, "ORB2");
    families->Add("Sot", "SOT", 1, std::make_shared<colAlgSliceSubtypes>(), "SOT");
    return families;
}

TEST(AlgSlices, AddStoresTheChildItIsGiven) {
    auto families = tree();
    auto subtypes = families->Item("orb2")->colAlgSliceSubtypes();
    EXPECT_TRUE(families->Exists("sot"));
    EXPECT_EQ(subtypes->Item("all")->strName, "ALL");
    auto algs = subtypes->Item("ALL")->colAlgSliceSlices()->Item("SLICE1")->colAlgSliceAlgNames();
    // A string argument is looked up as a key and a number as a position. "1" is therefore unknown
    // although position 1 holds OPEN.
    EXPECT_FALSE(algs->Exists("1"));
    EXPECT_EQ(algs->Item(1)->strName, "OPEN");
    // The subtype is added through the pointer fetched earlier and counted through the family, so
    // a count of 3 proves that both reach the same collection. The null slice collection is stored
    // as given, not replaced by an empty one.
    subtypes->Add("Extra", "EXTRA", 0, false, false, nullptr, "Extra");
    EXPECT_EQ(families->Item("ORB2")->colAlgSliceSubtypes()->Count(), 3);
    EXPECT_EQ(subtypes->Item("Extra")->colAlgSliceSlices(), nullptr);
}

TEST(AlgSlices, CopiesAreKeyedByKeywordAndShareNothing) {
    auto source = tree();
    // Neither family is given a key in the source, and they differ only in the keyword. The copy
    // takes its keys from the keyword: Cap at position 4 becomes reachable as CAPKEY, while Chip
    // at position 3 has nothing to be keyed by.
    source->Add("Chip", "", 1, std::make_shared<colAlgSliceSubtypes>(), {});
    source->Add("Cap", "CAPKEY", 1, std::make_shared<colAlgSliceSubtypes>(), {});
    const auto copy = source->CopySelf();
    ASSERT_EQ(copy->Count(), 4);
    EXPECT_EQ(copy->KeyAt(3), "");  // an empty keyword stays unkeyed
    EXPECT_EQ(copy->KeyAt(4), "CAPKEY");
    const auto fine = copy->Item("ORB2")->colAlgSliceSubtypes()->Item("FINE");
    expectRows({{"name", v(fine->strName), "Fine"},
                {"pad slice", v(fine->lngPadSlice), "0"},
                {"single view", v(fine->bPinsSingleView), "True"},
                {"slice", v(fine->colAlgSliceSlices()->Item(1)->strName), "Bottom-12.5"}});
    const auto all = copy->Item("ORB2")->colAlgSliceSubtypes()->Item("ALL");
    EXPECT_EQ(all->colAlgSliceSlices()->KeyAt(2), "SLICE2");
    EXPECT_EQ(all->colAlgSliceSlices()->Item(2)->colAlgSliceAlgNames()->KeyAt(2), "VOIDING");
    ASSERT_NE(all->colAlgSliceSlices(), source->Item("ORB2")->colAlgSliceSubtypes()->Item("ALL")->colAlgSliceSlices());
    // Changing the copy at two depths, the slice list and a plain field, must leave the source at
    // 2 slices and pad slice 1.
    all->colAlgSliceSlices()->Remove(1);
    all->lngPadSlice = 2;
    EXPECT_EQ(source->Item("ORB2")->colAlgSliceSubtypes()->Item("ALL")->colAlgSliceSlices()->Count(), 2);
    EXPECT_EQ(source->Item("ORB2")->colAlgSliceSubtypes()->Item("ALL")->lngPadSlice, 1);
    EXPECT_EQ(colAlgSliceFamilies().CopySelf()->Count(), 0);
}

TEST(AlgSlices, ADuplicateSliceCarriesTheFourTagsOfItsWay) {
    auto source = tree();
    auto dup = source->Item("ORB2")->colAlgSliceSubtypes()->Item("ALL")->colAlgSliceSlices();
    // The source accepts this slice because it is added without a key. CopySelf keys by keyword,
    // and "slice1" then collides with the existing SLICE1, since keys ignore case. The failure
    // starts in the slice collection's Add and passes through three CopySelf levels, each putting
    // its tag in front, so the outermost level reads first in both source and description.
    dup->Add("Top+1", "slice1", std::make_shared<colAlgSliceAlgNames>(), {});
    const auto e = errorOf([&] { source->CopySelf(); });
    EXPECT_EQ(e.number, compat::err::DuplicateKey);
    EXPECT_EQ(e.source.rfind("colAlgSliceFamilies:CopySelf colAlgSliceSubtypes:CopySelf colAlgSliceSlices:CopySelf "
                             "colAlgSliceSlices:Add ", 0),
              0u)
        << e.source;
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE198.  Error KEYTRACEWISE214.  Error KEYTRACEWISE206.  "
                                  "Error KEYTRACEWISE199.  ", 0),
              0u)
        << e.description;
}

TEST(AlgSlices, ANullChildFailsUnderItsCopysTag) {
    auto source = tree();
    source->Item("ORB2")->colAlgSliceSubtypes()->Item("Fine")->colAlgSliceSlices()->Item(1)->colAlgSliceAlgNames(nullptr);
    // The copy starts at the slice collection, so a single CopySelf tag is expected here and not
    // the chain from the family level.
    const auto e = errorOf([&] { source->Item("ORB2")->colAlgSliceSubtypes()->Item("Fine")->colAlgSliceSlices()->CopySelf(); });
    EXPECT_EQ(e.number, compat::err::ObjectNotSet);
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE206.  ", 0), 0u) << e.description;
    EXPECT_EQ(e.source.rfind("colAlgSliceSlices:CopySelf ", 0), 0u) << e.source;

    colAlgSliceFamilies families;
    families.Add("X", "X", 1, nullptr, "X");
    EXPECT_EQ(errorOf([&] { families.CopySelf(); }).description.rfind("Error KEYTRACEWISE198.  ", 0), 0u);
    // The key "x" matches the stored "X", so this one fails in Add itself. The null subtypes are
    // no obstacle there, as the first Add showed.
    EXPECT_EQ(errorOf([&] { families.Add("x", "x", 1, nullptr, "x"); }).source.rfind("colAlgSliceFamilies:Add ", 0),
              0u);
}

// An unlisted or empty family name gives nullopt and not 0, so callers can tell "no limit known"
// from a number.
TEST(AlgorithmFamilies, MaximumSlicesInAnyCase) {
    const AlgorithmFamilyLibrary library;
    struct Case {
        const char* family;
        std::optional<int16_t> slices;
    };
    const Case cases[] = {{"Universal2D", 1}, {"UNIVERSAL2D", 1}, {"Universal", 1}, {"PressFitConnector", 2},
                          {"fpgullwing", 2},  {"Gullwing", 1},    {"PTH", 5},       {"Pth", 5},
                          {"pth", 5},         {"ORB2", 5},        {"SMPGA", 2},     {"", std::nullopt},
                          {"NO TEST", std::nullopt}, {"Unknown", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(library.getMaxSlices(c.family), c.slices) << c.family;
    // Compares two spellings with each other without fixing the number for this family.
    EXPECT_EQ(library.getMaxSlices("BGA"), library.getMaxSlices("bga"));
}

using namespace mdlKeyedStrings;

std::shared_ptr<compat::Collection> abc() {
    std::shared_ptr<compat::Collection> c;
    EXPECT_TRUE(colCreateCollection(c));
    for (const char* k : {"A", "B", "C"}) EXPECT_TRUE(colAddCollectionItem(c, compat::Variant(std::string(k) + "1"), k));
    return c;
}

TEST(KeyedStrings, KeyListFollowsAddsRemovalsAndOverrides) {
    auto c = abc();
    EXPECT_EQ(colGetCollectionKeys(c), "A,B,C");
    // "b" is already present as "B". The refused add must leave the key list as it was, or list
    // and contents would drift apart.
    EXPECT_FALSE(colAddCollectionItem(c, compat::Variant("x"), "b"));
    EXPECT_EQ(colGetCollectionKeys(c), "A,B,C");
    EXPECT_FALSE(colRemoveCollectionItem(c, "X"));
    EXPECT_EQ(colGetCollectionKeys(c), "A,B,C");
    EXPECT_TRUE(colRemoveCollectionItem(c, "b"));
    EXPECT_EQ(colGetCollectionKeys(c), "A,C");
    EXPECT_FALSE(c->Exists("B"));

    c = abc();
    // An override removes the old entry and appends the new one: "A" leaves the front, and the
    // list ends with "a" in the caller's spelling. An unknown key such as "D" is simply appended.
    EXPECT_TRUE(colAddOverrideCollectionItem(c, compat::Variant("new"), "a"));
    EXPECT_EQ(colGetCollectionKeys(c), "B,C,a");
    EXPECT_EQ(c->Item("A").toString(), "new");
    EXPECT_TRUE(colAddOverrideCollectionItem(c, compat::Variant("d"), "D"));
    EXPECT_EQ(colGetCollectionKeys(c), "B,C,a,D");

    std::shared_ptr<compat::Collection> one;
    colCreateCollection(one);
    colAddCollectionItem(one, compat::Variant(int16_t{3}), "Only");
    EXPECT_TRUE(colRemoveCollectionItem(one, "ONLY"));
    EXPECT_EQ(colGetCollectionKeys(one), "");
    colAddCollectionItem(one, compat::Variant(true), "Next");
    EXPECT_EQ(colGetCollectionKeys(one), "Next");
    // The key list is itself stored as an element, so one listed entry makes a Count of 2.
    EXPECT_EQ(one->Count(), 2);
    EXPECT_EQ(colGetDelimiterChar(), ",");
}

TEST(KeyedStrings, KeysThatCannotBeListedAreRefused) {
    auto c = abc();
    // A comma is the list's delimiter, so "D,E" would read back as two keys. COLLECTION_KEYS is
    // refused in either case, as is an empty key.
    for (const char* bad : {"", "D,E", "COLLECTION_KEYS", "collection_keys"})
        EXPECT_FALSE(colAddCollectionItem(c, compat::Variant("x"), bad)) << bad;
    EXPECT_EQ(colGetCollectionKeys(c), "A,B,C");
}

TEST(KeyedStrings, ACollectionWithoutKeyListIsRefused) {
    auto plain = std::make_shared<compat::Collection>();
    // Without a key list the add is refused before anything is stored, and the collection stays at
    // 0 elements.
    EXPECT_FALSE(colAddCollectionItem(plain, compat::Variant("x"), "A"));
    EXPECT_EQ(plain->Count(), 0);
    EXPECT_EQ(colGetCollectionKeys(plain), "");
    EXPECT_FALSE(colRemoveCollectionItem(plain, "A"));
    EXPECT_FALSE(colAddCollectionItem(nullptr, compat::Variant("x"), "A"));
}

TEST(KeyedStrings, CopiesAreOneLevelDeepAsText) {
    std::shared_ptr<compat::Collection> source;
    colCreateCollection(source);
    colAddCollectionItem(source, compat::Variant("Top+0"), "SLICE1");
    colAddCollectionItem(source, compat::Variant(int32_t{5}), "FAMILYMAXSLICE");
    colAddCollectionItem(source, compat::Variant(false), "bPinsExcViews");
    std::shared_ptr<compat::Collection> target;
    ASSERT_TRUE(colCopyCollection(source, target));
    EXPECT_EQ(colGetCollectionKeys(target), "SLICE1,FAMILYMAXSLICE,bPinsExcViews");
    // Values arrive in the copy as text: the integer 5 becomes the string "5" and false becomes
    // "False".
    EXPECT_EQ(target->Item("FAMILYMAXSLICE"), compat::Variant(std::string("5")));
    EXPECT_EQ(target->Item("bpinsexcviews").toString(), "False");

    std::shared_ptr<compat::Collection> nested;
    colCreateCollection(nested);
    colAddCollectionItem(source, compat::Variant(nested), "CHILD");
    colAddCollectionItem(source, compat::Variant("after"), "LAST");
    // A nested collection has no text form, so the copy fails at CHILD. The target still lists the
    // three keys of the earlier copy, which shows that a failed copy does not leave a partial
    // result in it.
    EXPECT_FALSE(colCopyCollection(source, target));
    EXPECT_EQ(colGetCollectionKeys(target), "SLICE1,FAMILYMAXSLICE,bPinsExcViews");
}

}  // namespace
