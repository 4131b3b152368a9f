/*
 * Exercises a collection whose elements are reached by 1-based position or by a key compared
 * without regard to case, along with the error wrapping it reports through. Most tests build a
 * small collection of shared Rec objects, change it, then check positions, keys and count
 * together, because a removal or rename must keep all three in step. Failures are caught as Error
 * values by catchError, and their number, description prefix and source prefix are compared. Later
 * tests repeat the lookups over many sizes, with position hints, with names made to collide in a
 * hash, and with 100000 elements.
 */
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CollidingNames.h"
#include "TestSupport.h"
#include "compat/KeyedCollection.h"
#include "compat/KeyedHash.h"

using compat::CollectionTags;
using compat::Error;
using compat::KeyedCollection;

namespace {

using twtest::catchError;

struct Rec {
    std::string strName;
    int n = 0;
};
using RecPtr = std::shared_ptr<Rec>;

// The tests see these values in error texts: 319 in the description of a failed Add, 327 in that
// of a failed Rename. The first string opens the error's source, and the last one stands there as
// the member name when a rename fails.
const CollectionTags kTags{"colPins", 319, 320, 321, 322, 323, 324, 325, 326, 327, "ChangePinKeyName"};

RecPtr rec(std::string name, int n = 0) { return std::make_shared<Rec>(Rec{std::move(name), n}); }

// Gives A, B and C at positions 1, 2 and 3, with n equal to the position, so a test can tell from
// n which element it got after a move.
KeyedCollection<RecPtr> threeKeyed() {
    KeyedCollection<RecPtr> c(&kTags);
    c.Add(rec("A", 1), "A");
    c.Add(rec("B", 2), "B");
    c.Add(rec("C", 3), "C");
    return c;
}

TEST(KeyedCollection, PositionAndKeyAreDistinct) {
    KeyedCollection<RecPtr> c(&kTags);
    // Element i gets the key 7 - i, so no position equals its own key: the first is keyed "6", the
    // sixth "1". An int argument selects by position, a text by key.
    for (int i = 1; i <= 6; ++i) c.Add(rec("p" + std::to_string(i), i), std::to_string(7 - i));
    // Item(5) is the fifth element; Item("5") is the element keyed "5" (the second).
    EXPECT_EQ(c.Item(5)->n, 5);
    EXPECT_EQ(c.Item("5")->n, 2);
    EXPECT_TRUE(c.Exists("1"));
    EXPECT_EQ(c.Item("1")->n, 6);
}

TEST(KeyedCollection, KeysIgnoreCaseIncludingWindows1252Letters) {
    KeyedCollection<RecPtr> c(&kTags);
    // The letter lies outside ASCII, so folding A to Z alone would miss the upper-case form asked
    // for below.
    c.Add(rec("e"), "é");
    EXPECT_TRUE(c.Exists("É"));
    EXPECT_EQ(c.Item("É")->strName, "e");
    c.Add(rec("x"), "abc");
    EXPECT_EQ(c.Item("ABC")->strName, "x");
}

TEST(KeyedCollection, DuplicateKeyIsTaggedAndLeavesCollectionUnchanged) {
    auto c = threeKeyed();
    // "b" clashes with the stored "B" because keys ignore case. The new element has n 0, so
    // finding n 2 under "B" afterwards shows that the old one was not replaced.
    Error e = catchError([&] { c.Add(rec("b2"), "b"); });
    EXPECT_EQ(e.number, compat::err::DuplicateKey);
    // rfind with start 0 can match at position 0 and nowhere else, so this is a starts-with test.
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE319.  ", 0), 0u) << e.description;
    EXPECT_NE(e.description.find("\"b\""), std::string::npos);
    EXPECT_EQ(e.source.rfind("colPins:Add ", 0), 0u);
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Item("B")->n, 2);
}

TEST(KeyedCollection, RemoveClosesTheGap) {
    auto c = threeKeyed();
    // Taking B out moves C from position 3 to 2, and its key must lead to the new place. Removing
    // "a" below then moves it on to position 1.
    c.Remove(2);
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Item(2)->strName, "C");
    EXPECT_EQ(c.Item("C")->strName, "C");
    EXPECT_FALSE(c.Exists("B"));
    c.Remove("a");
    EXPECT_EQ(c.Item(1)->strName, "C");
}

TEST(KeyedCollection, UnkeyedElementsReachableByPositionOnly) {
    KeyedCollection<RecPtr> c(&kTags);
    // An empty key means no key at all: the element counts and has a position, yet Exists("")
    // stays false.
    c.Add(rec("u1"), "");
    c.Add(rec("k"), "k");
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Item(1)->strName, "u1");
    EXPECT_FALSE(c.Exists("u1"));
    EXPECT_FALSE(c.Exists(""));
    EXPECT_EQ(c.Item("k")->strName, "k");
}

TEST(KeyedCollection, BadIndexesRaiseNamedErrors) {
    auto c = threeKeyed();
    // Each row holds a call that must fail, a fragment its description must contain and the prefix
    // of its source. Position 4 is the first one past three elements, which is why that message
    // has to name the count.
    struct Case {
        const char* what;
        std::function<void()> fn;
        const char* mentions;
        const char* source;
    } cases[] = {
        {"position 0", [&] { c.Item(0); }, "Position 0", "colPins:Get:Item "},
        {"count + 1", [&] { c.Item(4); }, "(count 3)", "colPins:Get:Item "},
        {"missing key", [&] { c.Item("Z"); }, "\"Z\"", "colPins:Get:Item "},
        {"remove missing", [&] { c.Remove("Z"); }, "\"Z\"", "colPins:Remove "},
        {"remove 0", [&] { c.Remove(0); }, "Position 0", "colPins:Remove "},
    };
    for (auto& k : cases) {
        Error e = catchError(k.fn);
        EXPECT_EQ(e.number, compat::err::InvalidArgument) << k.what;
        EXPECT_NE(e.description.find(k.mentions), std::string::npos) << k.what << ": " << e.description;
        EXPECT_EQ(e.source.rfind(k.source, 0), 0u) << k.what << ": " << e.source;
    }
    // All the rows work on the same collection, so a failed Remove that took something out would
    // show here.
    EXPECT_EQ(c.Count(), 3);
}

TEST(KeyedCollection, ExistsLeavesNoErrorBehind) {
    auto c = threeKeyed();
    EXPECT_FALSE(c.Exists("nope"));
    EXPECT_FALSE(c.Exists("1"));  // a key, never a position
    EXPECT_NO_THROW(c.Item(1));
}

TEST(KeyedCollection, RenameMovesToEndAndRefusesATakenKey) {
    // Rename runs this callback on the stored element, so that the name inside it changes along
    // with the key. The inner lambda copies n because it outlives the call that received it.
    auto setName = [](std::string n) { return [n](RecPtr& r) { r->strName = n; }; };
    auto c = threeKeyed();
    // A renamed element goes to the end: A, B, C becomes B, C, Z. The returned pointer leads to
    // the moved element.
    RecPtr* moved = c.Rename(1, "Z", setName("Z"));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ((*moved)->n, 1);
    EXPECT_EQ(c.Item(3)->strName, "Z");
    EXPECT_EQ(c.Item("z")->n, 1);
    EXPECT_FALSE(c.Exists("A"));

    // A position outside 1 to Count gives a null pointer here, whereas Item and Remove raise an
    // error for it.
    EXPECT_EQ(c.Rename(0, "Q", setName("Q")), nullptr);
    EXPECT_EQ(c.Rename(4, "Q", setName("Q")), nullptr);

    // A clash leaves name and position unchanged and is tagged with the rename's tag.
    Error e = catchError([&] { c.Rename(1, "c", setName("c")); });
    EXPECT_EQ(e.number, compat::err::DuplicateKey);
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE327.  ", 0), 0u);
    EXPECT_EQ(e.source.rfind("colPins:ChangePinKeyName ", 0), 0u);
    // The order is still B, C, Z. Had the callback's change stayed, the name would read "c".
    EXPECT_EQ(c.Item(1)->strName, "B");
    EXPECT_EQ(c.Count(), 3);

    // The element's own key in another case is allowed.
    ASSERT_NE(c.Rename(1, "b", setName("b")), nullptr);
    // Even a change of case alone moves the element, giving C, Z, b, and KeyAt returns the new
    // spelling.
    EXPECT_EQ(c.Item(3)->strName, "b");
    EXPECT_EQ(c.KeyAt(3), "b");
}

// Small collections compare their keys one by one, larger ones index them:
// lookups, duplicates, removal and rename answer alike at every size.
TEST(KeyedCollection, KeysAnswerAlikeBelowAndAboveTheIndexSize) {
    for (int size : {1, 2, 15, 16, 17, 40}) {
        SCOPED_TRACE(size);
        KeyedCollection<RecPtr> c(&kTags);
        for (int i = 0; i < size; ++i) {
            c.Add(rec("k" + std::to_string(i), i), "Key" + std::to_string(i));
            // Without a key argument the element is unkeyed. These fillers keep positions and
            // keyed elements out of step: Key1 sits at position 3, not 2.
            c.Add(rec("none"));
        }
        // The bytes C3 A9 are é in UTF-8 and C3 89 is É, so this key tests folding outside ASCII
        // at each size.
        c.Add(rec("e acute", -1), "caf\xC3\xA9");
        for (int i = 0; i < size; ++i) {
            EXPECT_EQ(c.Item("KEY" + std::to_string(i))->n, i);
            EXPECT_TRUE(c.Exists("kEy" + std::to_string(i)));
        }
        // Near misses that must not match: the next number, a neighbouring letter, a trailing
        // blank and a sign in place of a letter.
        EXPECT_FALSE(c.Exists("Key" + std::to_string(size)));
        EXPECT_FALSE(c.Exists("Kez0"));
        EXPECT_FALSE(c.Exists("Key0 "));
        EXPECT_FALSE(c.Exists("K@Y0"));
        EXPECT_EQ(c.Item("CAF\xC3\x89")->n, -1);
        EXPECT_EQ(catchError([&] { c.Add(rec("twice"), "KEY0"); }).number, compat::err::DuplicateKey);
        EXPECT_EQ(catchError([&] { c.Add(rec("twice"), "CAF\xC3\x89"); }).number, compat::err::DuplicateKey);
        EXPECT_EQ(c.Count(), 2 * size + 1);

        // With Key0 gone its unkeyed filler is first, so Key1 moves from position 3 to 2. At size
        // 1 there is no Key1 to check.
        c.Remove("key0");
        EXPECT_FALSE(c.Exists("Key0"));
        if (size > 1) {
            EXPECT_EQ(c.Item("Key1")->n, 1);
            EXPECT_EQ(c.Item(2)->n, 1);
            c.Rename(2, "Moved", [](RecPtr& r) { r->strName = "moved"; });
            EXPECT_EQ(c.Item("MOVED")->n, 1);
            EXPECT_EQ(c.Item(c.Count())->strName, "moved");
            EXPECT_FALSE(c.Exists("Key1"));
        }
        // The freed key must be usable again. A leftover entry for Key0 would make this Add fail
        // as a duplicate.
        c.Add(rec("again", 0), "key0");
        EXPECT_EQ(c.Item("KEY0")->strName, "again");
    }
}

// A hinted look-up answers as lookUp does wherever the hint stands, and leaves it at the element found.
TEST(KeyedCollection, LookUpAfterAnswersAsLookUpWhateverTheHint) {
    for (int size : {3, 20}) {
        SCOPED_TRACE(size);
        KeyedCollection<RecPtr> c(&kTags);
        for (int i = 0; i < size; ++i) c.Add(rec("k" + std::to_string(i), i), "Key" + std::to_string(i));
        c.Add(rec("none", -1));
        // A hint is the 1-based position of the element found last, with 0 for none, and the
        // element after it is tried first. Key2 is the third element, so finding it leaves 3. The
        // unkeyed element makes the count size + 1, so a hint of size + 1 has nothing after it.
        const struct {
            std::string key;
            int32_t hint;
            int found;  // n of the element, -2 none
            int32_t hintAfter;
        } cases[] = {
            {"key1", 1, 1, 2},                 // the one after the hint
            {"KEY0", 0, 0, 1},                 // from the start
            {"Key2", 0, 2, 3},                 // the hint misses: looked up
            {"Key0", size + 1, 0, 1},          // the hint past the end
            {"Key0", -4, 0, 1},                // a hint below the start
            {"Key9x", 1, -2, 1},               // absent: the hint stays
            {"", 0, -2, 0},                    // no key
        };
        for (const auto& k : cases) {
            SCOPED_TRACE(k.key);
            int32_t hint = k.hint;
            const RecPtr* p = c.lookUpAfter(k.key, hint);
            EXPECT_EQ(p ? (*p)->n : -2, k.found);
            // The pointers are compared, so both look-ups must reach the same stored element, or
            // both give null.
            EXPECT_EQ(p, c.lookUp(k.key));
            EXPECT_EQ(hint, k.hintAfter);
        }
        // After a removal the stale hint still finds only the key asked for.
        c.Remove("Key1");
        // Key2 has moved from position 3 to 2, right after this hint.
        int32_t hint = 1;
        EXPECT_EQ((*c.lookUpAfter("Key2", hint))->n, 2);
        EXPECT_EQ(hint, 2);
    }
}

TEST(ErrorTrap, NestedTrapsCarryTagsOutermostFirst) {
    // Every trap puts its own tag and member text in front of what it caught and throws on. The
    // innermost does so first, so the outermost tag ends up leftmost. Number, help file and help
    // context pass through unchanged.
    Error e = catchError([] {
        compat::trap("colPackages:CopySelf ", 537, [] {
            compat::trap("colPins:CopySelf ", 326, [] {
                compat::trap("colPins:Add ", 319, [] {
                    throw Error(457, "Collection", "Key used", "help.chm", 42);
                });
            });
        });
    });
    EXPECT_EQ(e.number, 457);
    EXPECT_EQ(e.description,
              "Error KEYTRACEWISE537.  Error KEYTRACEWISE326.  Error KEYTRACEWISE319.  Key used");
    EXPECT_EQ(e.source, "colPackages:CopySelf colPins:CopySelf colPins:Add Collection");
    EXPECT_EQ(e.helpFile, "help.chm");
    EXPECT_EQ(e.helpContext, 42);
}

TEST(ErrorTrap, OtherExceptionsBecomeError51) {
    // A lambda that just throws would have the return type void; the written int makes trap handle
    // a body that returns a value. The foreign exception has no source, so the trap's own text is
    // all that remains there.
    Error e = catchError([] { compat::trap("clsX:Get:colY ", 7, []() -> int { throw std::runtime_error("boom"); }); });
    EXPECT_EQ(e.number, compat::err::Internal);
    EXPECT_EQ(e.description, "Error KEYTRACEWISE7.  boom");
    EXPECT_EQ(e.source, "clsX:Get:colY ");
    EXPECT_EQ(compat::memberText("clsPackage", "Let", "dblSinglePinPitch"), "clsPackage:Let:dblSinglePinPitch ");
}

// The index's hash folds letters as its keys compare: names crafted to share
// one slot of an unkeyed hash are found in any case, refused twice in another
// case, and kept in the order they came.
TEST(KeyedCollection, CraftedNamesAreFoundInAnyCaseInTheirOrder) {
    // Hashing a name while folding it must equal hashing its upper-case form, for an empty and a
    // long name too. Otherwise two spellings of one key could land in different places.
    for (const char* name : {"u1", "Pad_7x", "", "a-much-longer-name-of-many-words-0123456789"})
        EXPECT_EQ(compat::keyedHashAsciiUpper(name), compat::keyedHash(compat::upperCase(name))) << name;
    const std::vector<std::string> names = bench::fnvCollidingNames(5000);
    const auto lower = [](std::string s) {
        // std::tolower is undefined for negative values other than EOF, hence the step through
        // unsigned char.
        for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    };
    KeyedCollection<int> c;
    // Odd elements are stored in lower case and even ones as given, so the two lookups below meet
    // stored keys of the same and of the other case.
    for (size_t i = 0; i < names.size(); ++i) c.Add(static_cast<int>(i), i % 2 ? lower(names[i]) : names[i]);
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(c.Item(lower(names[i])), static_cast<int>(i));
        ASSERT_EQ(c.Item(names[i]), static_cast<int>(i));
    }
    EXPECT_EQ(catchError([&] { c.Add(0, lower(names[0])); }).number, compat::err::DuplicateKey);
    EXPECT_EQ(catchError([&] { c.Add(0, names[1]); }).number, compat::err::DuplicateKey);
    int expected = 0;
    for (const int v : c) EXPECT_EQ(v, expected++);
    // Position 2 holds i = 1, an odd one, and KeyAt returns its key as it was added, not folded.
    EXPECT_EQ(c.KeyAt(2), lower(names[1]));
}

TEST(KeyedCollection, LargeCollection) {
    KeyedCollection<int> c;
    // Values count from 0 and positions from 1, so position 40000 holds 39999.
    for (int i = 0; i < 100000; ++i) c.Add(i, "pin" + std::to_string(i));
    EXPECT_EQ(c.Count(), 100000);
    EXPECT_EQ(c.Item("PIN99999"), 99999);
    EXPECT_EQ(c.Item(40000), 39999);
    // The index follows a removal in the middle, a clear and a refill.
    c.Remove("pin50000");
    EXPECT_FALSE(c.Exists("PIN50000"));
    EXPECT_EQ(c.Item("pin50001"), 50001);
    // pin50001 stood at position 50002 and moved down by one when its predecessor went.
    EXPECT_EQ(c.Item(50001), 50001);
    EXPECT_EQ(c.Item("pin0"), 0);
    c.Clear();
    EXPECT_FALSE(c.Exists("pin1"));
    for (int i = 0; i < 40; ++i) c.Add(i, "Pad" + std::to_string(i));
    EXPECT_EQ(c.Item("PAD39"), 39);
    EXPECT_EQ(catchError([&] { c.Add(0, "pad7"); }).number, compat::err::DuplicateKey);
}

}  // namespace
