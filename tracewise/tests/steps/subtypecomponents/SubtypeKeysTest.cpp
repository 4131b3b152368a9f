/*
 * Tests the functions that build and read the tree keys, with no form or project: joining fields,
 * the side suffix, clone marks, and the texts that untested pins store. Most run through a table
 * of inputs and expected results. The last test checks that the nested dictionaries of the
 * subtyping registry are handed out by reference, so that entries added through one getter are
 * found by the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "compat/Error.h"
#include "steps/subtypecomponents/clsSubtypingAlgorithmFamily.h"
#include "steps/subtypecomponents/mdlSubtypeKeys.h"

namespace k = mdlSubtypeKeys;

TEST(SubtypeKeys, JoinsPartsUpperCased) {
    EXPECT_EQ(k::key({"Gullwing"}), "GULLWING");
    EXPECT_EQ(k::key({"Gullwing", "Sub1", "U7", "12"}), "GULLWING|SUB1|U7|12");
    // Upper-casing covers the side suffix as well, so "<b>" and "<B>" give the same key.
    EXPECT_EQ(k::key({"Gullwing", "mixedCase<b>"}), "GULLWING|MIXEDCASE<B>");
}

// The result depends on the stored text, the box, whether the board was completed by side, and
// whether the first build is done. The rows change these one at a time.
TEST(SubtypeKeys, BoardSideRule) {
    struct Case {
        const char* s;
        bool checked, completed, firstDone;
        const char* surface;
        const char* expected;
    };
    // Long surface names count like short ones and in any case: "bottom" gives "<B>", while "Top"
    // gives "<A>".
    const Case cases[] = {
        {"Sub1", true, false, false, "B", "Sub1<B>"},
        {"Sub1", true, false, false, "Top", "Sub1<A>"},
        {"Sub1", true, false, false, "bottom", "Sub1<B>"},
        {"Sub1<A>", true, false, false, "B", "Sub1<B>"},   // a stored suffix is replaced
        {"<x>", true, false, false, "B", "<x><B>"},        // "<" at the first place is kept
        {"", true, true, false, "B", "<B>"},               // empty: suffix even when completed
        {"Sub1<A>", true, true, false, "B", "Sub1<A>"},    // completed by side: stored suffix kept
        {"Sub1<A>", false, true, false, "B", "Sub1<A>"},   // first build with the box unchecked keeps it
        {"Sub1<A>", false, true, true, "B", "Sub1"},       // unticked during the visit drops it
        {"Sub1<A>", false, false, true, "B", "Sub1<A>"},   // never completed by side: unchanged
    };
    for (const Case& c : cases) {
        // Filled by position, so the order of the three flags must match the struct.
        const k::BoardSide side{c.checked, c.completed, c.firstDone};
        EXPECT_EQ(k::applyBoardSide(c.s, side, c.surface), c.expected) << c.s << " " << c.checked << c.completed
                                                                        << c.firstDone;
    }
}

TEST(SubtypeKeys, OnlyALeadingCloneMarkMakesAPartComponent) {
    EXPECT_EQ(k::componentImage(false, "GULLWING|SUB1|U7"), "WholeComp");
    // Digits before the mark belong to it: "0CLONE" and "12CLONE" both count, and so does "CLONE"
    // with no number.
    EXPECT_EQ(k::componentImage(false, "0CLONEGULLWING|SUB1|U7"), "PartComp");
    EXPECT_EQ(k::componentImage(false, "12CLONENO TESTGULLWING|SUB1|U7"), "PartComp");
    EXPECT_EQ(k::componentImage(false, "CLONEGULLWING|SUB1|U7"), "PartComp");
    // A package named with CLONE inside it is no clone.
    EXPECT_EQ(k::componentImage(false, "GULLWING|QFPCLONE32|U7"), "WholeComp");
    EXPECT_EQ(k::componentImage(false, "GULLWING|SUB1|XCLONE"), "WholeComp");
    // The single-pin flag is decided first; the clone mark in the key then has no effect.
    EXPECT_EQ(k::componentImage(true, "0CLONECHIP|R|R1"), "CompSinglePin");
}

TEST(SubtypeKeys, ReadsUntestedTexts) {
    // The pin's family is only needed when the text carries no mark of its own.
    struct Case {
        const char* text;
        const char* pinFamily;
        const char* clone;
        const char* mark;
        const char* family;
        const char* subtype;
        const char* designator;
        const char* pin;
    };
    // A text is an optional clone mark, an optional untested mark, then four fields. The mark
    // comes back in upper case, "No test" as "NO TEST", while the fields keep their case and inner
    // spaces.
    const Case cases[] = {
        {"NO TESTGULLWING|SUB1|U7|12", "NO TEST", "", "NO TEST", "GULLWING", "SUB1", "U7", "12"},
        {"NO LOADGullwing|SO8|U1|3", "No Load", "", "NO LOAD", "Gullwing", "SO8", "U1", "3"},
        // written without its mark: the mark of its pin's family
        {"Gullwing|SO8|U1|1", "No Test", "", "NO TEST", "Gullwing", "SO8", "U1", "1"},
        {"2CLONENO TESTGULLWING|G1|U7|4", "NO TEST", "2CLONE", "NO TEST", "GULLWING", "G1", "U7", "4"},
        {"No testBGA|B 1|U9|A 1", "NO TEST", "", "NO TEST", "BGA", "B 1", "U9", "A 1"},
    };
    for (const Case& c : cases) {
        k::UntestedText t;
        std::string why;
        // Stops on failure, as the fields checked below are only filled by a successful read.
        ASSERT_TRUE(k::readUntested(c.text, c.pinFamily, t, why)) << c.text;
        EXPECT_EQ(t.cloneMark, c.clone);
        EXPECT_EQ(t.mark, c.mark);
        EXPECT_EQ(t.family, c.family);
        EXPECT_EQ(t.subtype, c.subtype);
        EXPECT_EQ(t.designator, c.designator);
        EXPECT_EQ(t.pin, c.pin);
    }
    // Exactly four fields are required: three, five, a bare mark or an empty text are refused with
    // a reason.
    for (const char* bad : {"NO TESTGULLWING|SUB1|U7", "NO TEST", "", "NO TESTA|B|C|D|E"}) {
        k::UntestedText t;
        std::string why;
        EXPECT_FALSE(k::readUntested(bad, "NO TEST", t, why)) << bad;
        EXPECT_FALSE(why.empty());
    }
}

TEST(SubtypeKeys, UntestedKeysOfMarkedAndUnmarkedTextsAgree) {
    const k::BoardSide off{};
    k::UntestedText marked, unmarked;
    std::string why;
    // The spaces around "SO8" are trimmed, and the second text takes its mark from the pin's
    // family, so both lead to one key.
    ASSERT_TRUE(k::readUntested("NO TESTGullwing| SO8 |U1|1", "No Test", marked, why));
    ASSERT_TRUE(k::readUntested("Gullwing|SO8|U1|1", "No Test", unmarked, why));
    EXPECT_EQ(k::untestedComponentKey(marked, off, "T", "x"), "NO TESTGULLWING|SO8|U1");
    EXPECT_EQ(k::untestedComponentKey(unmarked, off, "T", "x"), "NO TESTGULLWING|SO8|U1");
    EXPECT_EQ(k::untestedPinKey(unmarked), "NO TESTGULLWING|SO8|U1|1");
    // The board-side rule applies to the origin subtype of the component key only.
    const k::BoardSide bySide{true, false, false};
    // Surface B adds "<B>" to the subtype field; the pin key below stays without it.
    EXPECT_EQ(k::untestedComponentKey(unmarked, bySide, "B", "x"), "NO TESTGULLWING|SO8<B>|U1");
    EXPECT_EQ(k::untestedPinKey(unmarked), "NO TESTGULLWING|SO8|U1|1");
}

TEST(SubtypingRegistry, GettersKeepTheirDictionary) {
    clsSubtypingAlgorithmFamily family;
    // Must be bound as a reference; a copy would take the entry and leave the family's own
    // dictionary empty.
    auto& settings = family.getJointSettings();
    settings.Add("SUB1", std::make_shared<clsSubtypingJointSetting>());
    EXPECT_EQ(&family.getJointSettings(), &settings);
    EXPECT_EQ(family.getJointSettings().Count(), 1);
    auto& comps = settings.Item("SUB1")->getComponents();
    comps.Add("U1", std::make_shared<clsSubtypingComponent>());
    // Asks through the parent again, so it counts what was added through the reference above.
    EXPECT_EQ(settings.Item("SUB1")->getComponents().Count(), 1);
    comps.Item("U1")->getPins().Add("1", "1");
    EXPECT_EQ(comps.Item("U1")->getPins().Item("1"), "1");
}
