#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "compat/Error.h"
#include "compat/LocaleSymbols.h"
#include "compat/Variant.h"

using compat::Variant;

namespace {

// Turns a call into its error number, 0 meaning that it threw nothing. Exceptions of other types
// pass through and fail the test.
int errorOf(auto&& fn) {
    try {
        fn();
    } catch (const compat::Error& e) {
        return e.number;
    }
    return 0;
}

TEST(Variant, ConversionsAreChecked) {
    compat::ScopedLocaleSymbols english(compat::LocaleSymbols::englishUS());
    auto dict = std::make_shared<compat::Dictionary>();
    auto col = std::make_shared<compat::Collection>();
    struct Case {
        Variant v;
        const char* type;
        int boolean;  // 0 False, 1 True, else the error
        double number;
        int numberError;
        int integerError;  // of toInteger
        const char* text;  // nullptr: error 13
    } cases[] = {
        {Variant(), "Empty", 0, 0, 0, 0, ""},
        {Variant(true), "Boolean", 1, -1, 0, 0, "True"},
        {Variant(false), "Boolean", 0, 0, 0, 0, "False"},
        {Variant(int16_t(-7)), "Integer", 1, -7, 0, 0, "-7"},
        {Variant(int32_t(40000)), "Long", 1, 40000, 0, 6, "40000"},
        {Variant(2.5), "Double", 1, 2.5, 0, 0, "2.5"},
        {Variant(32767.5), "Double", 1, 32767.5, 0, 6, "32767.5"},
        {Variant("12.5"), "String", 1, 12.5, 0, 0, "12.5"},
        {Variant("0"), "String", 0, 0, 0, 0, "0"},
        {Variant("true"), "String", 1, 0, 13, 13, "true"},
        {Variant("abc"), "String", 13, 0, 13, 13, "abc"},
        {Variant("1e999"), "String", 13, 0, 6, 6, "1e999"},
        {Variant(dict), "Dictionary", 13, 0, 13, 13, nullptr},
        {Variant(col), "Collection", 13, 0, 13, 13, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type + std::string(" ") + (c.text ? c.text : ""));
        EXPECT_EQ(c.v.typeName(), c.type);
        if (c.boolean <= 1)
            EXPECT_EQ(c.v.toBoolean(), c.boolean == 1);
        else
            EXPECT_EQ(errorOf([&] { c.v.toBoolean(); }), c.boolean);
        if (c.numberError == 0)
            EXPECT_DOUBLE_EQ(c.v.toDouble(), c.number);
        else
            EXPECT_EQ(errorOf([&] { c.v.toDouble(); }), c.numberError);
        // Only the error is compared. 32767.5 fails with 6 because it rounds to 32768, one above
        // the largest Integer.
        EXPECT_EQ(errorOf([&] { c.v.toInteger(); }), c.integerError);
        if (c.text)
            EXPECT_EQ(c.v.toString(), c.text);
        else
            EXPECT_EQ(errorOf([&] { c.v.toString(); }), 13);
    }
    EXPECT_EQ(Variant(int32_t(40000)).toLong(), 40000);
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(Variant(2.5).toInteger(), 2);
    EXPECT_EQ(Variant(3.5).toLong(), 4);
    EXPECT_EQ(Variant("1,000").toLong(), 1000);
    // 3,000,000,000 is above the Long limit of 2,147,483,647.
    EXPECT_EQ(errorOf([] { Variant(3e9).toLong(); }), 6);
    EXPECT_EQ(errorOf([] { Variant(std::nan("")).toInteger(); }), 6);
}

TEST(Variant, TextsAndNumbersFollowTheRegionalSymbols) {
    compat::LocaleSymbols comma;
    comma.decimal = ",";
    comma.group = ".";
    compat::ScopedLocaleSymbols scoped(comma);
    EXPECT_EQ(Variant(0.5).toString(), "0,5");
    // The group sign is dropped and the comma is the decimal sign, so "1.234,5" is 1234.5.
    EXPECT_DOUBLE_EQ(Variant("1.234,5").toDouble(), 1234.5);
}

// A Variant holds the object itself, so a key set through v shows up in dict.
TEST(Variant, ObjectsAreShared) {
    auto dict = std::make_shared<compat::Dictionary>();
    Variant v(dict);
    v.toDictionary()->Set("Key", Variant(int32_t(1)));
    EXPECT_EQ(dict->Item("Key"), Variant(int32_t(1)));
    EXPECT_FALSE(dict->Exists("key"));  // dictionary keys keep their case
    EXPECT_EQ(errorOf([&] { v.toCollection(); }), 13);

    auto col = std::make_shared<compat::Collection>();
    col->Add(Variant("x"), "K");
    col->Add(Variant(dict));
    Variant c(col);
    // Unlike dictionary keys, collection keys ignore letter case.
    EXPECT_EQ(c.toCollection()->Item("k").toString(), "x");
    // Positions count from 1, so 2 is the dictionary added second.
    EXPECT_EQ(c.toCollection()->Item(2).toDictionary(), dict);
    EXPECT_EQ(Variant(col), c);
    EXPECT_FALSE(Variant(std::make_shared<compat::Collection>()) == c);
    // Equality includes the type: an Integer 1 and a Long 1 differ.
    EXPECT_FALSE(Variant(int16_t(1)) == Variant(int32_t(1)));
}

}  // namespace
