// The ORB2 family's header, descriptors and static tables, read in place as
// the engine reads them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Orb2Family.h"

namespace {

using namespace orb2;

// Reads the family header and its tables directly and checks them against fixed expectations and
// against rules that every record must keep. The tables of Locator and Short are filled by message
// 0, so the first test has to run before anything sends it, and the later tests that read those
// two send it themselves. Choice lists are stored as comma-separated text, which this helper cuts
// up: an empty text gives no items, while "a,,b" gives three, the middle one empty, so a stray
// comma shows up as a count mismatch.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    std::string::size_type start = 0;
    for (;;) {
        auto comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

// Runs first, in a fresh process: message 0 has not been sent yet.
TEST(Orb2Tables, LocatorAndShortTablesAreEmptyBeforeMessageZero) {
    EXPECT_EQ(thresholds(algLocator)->count, 0u);
    EXPECT_EQ(thresholds(algShort)->count, 0u);
    // Unlike the threshold tables, this one has its count from the start and gains only its
    // records with message 0, so a count alone does not tell whether the names can be read.
    ASSERT_EQ(characteristics(algShort)->count, 2u);
    EXPECT_EQ(characteristic(algShort, 0)->name, nullptr);
    EXPECT_EQ(characteristic(algShort, 1)->name, nullptr);
    // Locator reports no characteristics at all, so callers get a null table and not an empty one.
    EXPECT_EQ(characteristics(algLocator), nullptr);
}

TEST(Orb2Tables, HeaderAndDescriptors) {
    t_AlgFamHeader* h = GetFamilyHeaderAddr();
    ASSERT_EQ(h, GetFamilyHeaderAddr());
    EXPECT_EQ(h->slotCount, 128u);
    EXPECT_STREQ(h->name, "ORB2");
    EXPECT_STREQ(h->release, "R50B100");
    EXPECT_EQ(h->learnedJointSize, 2440u);
    EXPECT_EQ(h->learnedSubtypeSize, 568u);
    EXPECT_EQ(h->learnedSubtypeData, nullptr);
    // An algorithm's number is its index in this array. Slot 0 stays empty, 1 to 9 are filled and
    // the rest up to 127 must be null.
    EXPECT_EQ(h->descriptors[0], nullptr);
    for (int i = 10; i < 128; ++i) EXPECT_EQ(h->descriptors[i], nullptr) << i;

    struct Expected {
        const char* name;
        const char* revision;
    };
    // Entry a - 1 belongs to algorithm a. The revision texts are compared character by character,
    // including their inner spaces.
    const Expected expected[9] = {{"Locator", "$Revision:   1.1  $"},       {"SPC", "$Revision$"},
                                  {"Open", "$Revision$"},                   {"Short", "$Revision:   1.6  $"},
                                  {"Insufficient", "$Revision:   1.13  $"}, {"Excess", "$Revision:   1.13  $"},
                                  {"Misalignment", "$Revision:   1.3  $"},  {"Shape", "$Revision:   1.1  $"},
                                  {"Voiding", "$Revision:   1.13  $"}};
    for (int a = 1; a <= 9; ++a) {
        const t_AlgDescriptor* d = h->descriptors[a];
        ASSERT_NE(d, nullptr) << a;
        EXPECT_STREQ(d->name, expected[a - 1].name);
        EXPECT_STREQ(d->revision, expected[a - 1].revision);
        EXPECT_EQ(d->flags, 0u);
        EXPECT_NE(d->entry, nullptr);
        EXPECT_EQ(d->legacyFamily, 0);
        EXPECT_EQ(d->legacyAlgorithm, 0);
    }
}

TEST(Orb2Tables, EveryTableFollowsTheRecordRules) {
    // Message 0 goes out with null context and frame, and it is what fills the Locator and Short
    // tables checked below.
    for (int a = 1; a <= 9; ++a) descriptor(a)->entry(nullptr, nullptr, 0, 0);

    const uint32_t counts[9] = {9, 28, 25, 13, 15, 10, 5, 10, 5};
    const char* words[9] = {"TEMPLATE_LOCATOR",  "ORB2_SPC",        "ORB2_OPEN",
                            "TEMPLATE_SHORT",    "ORB2_INSUFFICIENT", "ORB2_EXCESS",
                            "ORB2_MISALIGNMENT", "ORB2_SHAPE",      "ORB2_VOIDING"};
    int flagged = 0;
    for (int a = 1; a <= 9; ++a) {
        SCOPED_TRACE(descriptor(a)->name);
        const t_ThreshTable* t = thresholds(a);
        // A wrong count ends the test here, because the loops below walk the records by that
        // count.
        ASSERT_EQ(t->count, counts[a - 1]);
        EXPECT_EQ(t->highestRow, 0u);
        EXPECT_EQ(t->values, nullptr);
        // Collecting the display numbers in a set allows one check after the loop: as many
        // different numbers as records, with a highest of count - 1, means that each of 0 to count
        // - 1 occurs exactly once.
        std::set<uint32_t> order;
        std::set<std::string> names;
        for (uint32_t i = 0; i < t->count; ++i) {
            const t_ThreshRecord* r = t->record(i);
            const std::string name = r->name;
            SCOPED_TRACE(name);
            order.insert(r->displayNumber);
            // insert reports false for a name already seen, so two rows of one table cannot share
            // a name.
            EXPECT_TRUE(names.insert(name).second);
            EXPECT_LE(name.size(), 20u);
            EXPECT_LE(r->minimum, r->defaultValue);
            EXPECT_LE(r->defaultValue, r->maximum);
            EXPECT_TRUE(r->valueType == 0 || r->valueType == 1);
            // Value type 1 holds whole numbers, so its default must not have a fraction.
            if (r->valueType == 1) {
                EXPECT_EQ(r->defaultValue, std::floor(r->defaultValue));
            }
            EXPECT_LE(r->displayType, 4u);
            EXPECT_LE(r->level, 2u);
            EXPECT_NE(r->help, nullptr);
            EXPECT_NE(r->label, nullptr);
            EXPECT_NE(r->units, nullptr);
            const std::string word = words[a - 1];
            // The three keys are built from the algorithm's word and the row name, so renaming a
            // row means changing its keys as well. Row EXCLUDE_REGIONS of Short, for example,
            // needs IMG_DESC_TEMPLATE_SHORT_(EXCLUDE_REGIONS)_KEY.
            EXPECT_STREQ(r->imageKey, ("IMG_DESC_" + word + "_(" + name + ")_KEY").c_str());
            EXPECT_STREQ(r->htmlKey, ("HTML_DESC_" + word + "_(" + name + ")_KEY").c_str());
            EXPECT_STREQ(r->htmlDetailedKey, ("HTML_DETAILED_DESC_" + word + "_(" + name + ")_KEY").c_str());
            const auto values = splitList(r->choiceValues);
            const auto labels = splitList(r->choiceLabels);
            // Display type 4 is the one that offers choices. It needs as many quoted labels as
            // values, and the other types must leave both lists empty.
            if (r->displayType == 4) {
                EXPECT_FALSE(values.empty());
                EXPECT_EQ(values.size(), labels.size());
                for (const auto& l : labels)
                    EXPECT_TRUE(l.size() >= 2 && l.front() == '"' && l.back() == '"') << l;
            } else {
                EXPECT_TRUE(values.empty());
                EXPECT_TRUE(labels.empty());
            }
            // The flag is counted over all nine tables, and the check after the loops wants
            // exactly one row to carry it.
            if (r->flag) {
                ++flagged;
                EXPECT_EQ(name, "EXCLUDE_REGIONS");
                EXPECT_EQ(r->flag, 1);
            }
            EXPECT_EQ(r->unused, 0);
        }
        ASSERT_EQ(order.size(), t->count);
        EXPECT_EQ(*order.rbegin(), t->count - 1);
    }
    EXPECT_EQ(flagged, 1);
}

TEST(Orb2Tables, CharacteristicFlagsAndValueKinds) {
    for (int a = 1; a <= 9; ++a) descriptor(a)->entry(nullptr, nullptr, 0, 0);
    const uint32_t counts[9] = {0, 1, 10, 2, 4, 3, 6, 2, 3};
    const std::set<uint32_t> flags{0x06, 0x16, 0x26, 0x36, 0x25};
    const std::set<uint32_t> kinds{0x1, 0x2, 0x84, 0x10084, 0x10242};
    for (int a = 1; a <= 9; ++a) {
        SCOPED_TRACE(descriptor(a)->name);
        const t_CharacTable* t = characteristics(a);
        // Only Locator has a count of 0 here. Its table is null, so the loop has to move on before
        // reading through it.
        if (counts[a - 1] == 0) {
            EXPECT_EQ(t, nullptr);
            continue;
        }
        ASSERT_EQ(t->count, counts[a - 1]);
        for (uint32_t i = 0; i < t->count; ++i) {
            const t_CharacRecord* r = t->record(i);
            ASSERT_NE(r->name, nullptr);
            SCOPED_TRACE(r->name);
            EXPECT_TRUE(flags.count(r->flags));
            // Joining the fields with OR gives 0 only if each of them is 0, so one check covers
            // all four.
            EXPECT_EQ(r->normalFamily | r->normalCharac | r->diagFamily | r->diagCharac, 0);
            EXPECT_EQ(r->normalCumulative | r->diagCumulative, 0);
            const bool diagName = std::string(r->name).find("Diag") != std::string::npos;
            // Bit 0x10 and the word Diag in the name must go together: a record with one and not
            // the other fails.
            EXPECT_EQ((r->flags & 0x10) != 0, diagName);
            for (uint32_t v = 0; v < r->count; ++v) EXPECT_TRUE(kinds.count(r->measure(v)->kind)) << v;
            // Bit 0x20 marks a record reported per slice. Its first two measures are the slice
            // number and zone, the same pair that opens each reject block of such an algorithm, so
            // the measured value comes third at the earliest.
            if (r->flags & 0x20) {
                ASSERT_GE(r->count, 2u);
                EXPECT_STREQ(r->measure(0)->label, "Slice Number");
                EXPECT_STREQ(r->measure(1)->label, "Slice Zone");
                EXPECT_EQ(r->measure(0)->kind, 0x1u);
                EXPECT_EQ(r->measure(1)->kind, 0x1u);
            }
        }
    }
    const t_CharacRecord* s = characteristic(algShort, 0);
    EXPECT_STREQ(s->name, "Short");
    EXPECT_EQ(s->count, 4u);
    EXPECT_STREQ(s->measure(3)->label, "Short Width");
    EXPECT_STREQ(characteristic(algShort, 1)->name, "Short Diag");
    // The trailing spaces belong to the label, and the two Misalignment labels below differ in the
    // case of one letter; changing either breaks the comparison.
    EXPECT_STREQ(characteristic(algVoiding, 0)->measure(2)->label, "Void Number     ");
    EXPECT_STREQ(characteristic(algMisalignment, 0)->measure(0)->label, "Ball Offset Between Slices");
    EXPECT_STREQ(characteristic(algMisalignment, 1)->measure(0)->label, "Ball Offset between Slices");
}

// Record i of a template table, copied out of its bytes.
t_ThreshRecord templateRecord(const void* table, uint32_t i) {
    t_ThreshRecord r;
    // Record i starts i record sizes after the offset of the records member, so record 2 lies two
    // sizes in. Copying the bytes out lets the caller read the template without treating the raw
    // pointer as a table.
    std::memcpy(static_cast<void*>(&r), static_cast<const char*>(table) + offsetof(t_ThreshTable, records) + i * sizeof r,
                sizeof r);
    return r;
}

TEST(Orb2Tables, LocatorAndShortSetTheirOwnOrderAfterTheCopy) {
    descriptor(algLocator)->entry(nullptr, nullptr, 0, 0);
    descriptor(algShort)->entry(nullptr, nullptr, 0, 0);
    const t_ThreshTable* l = thresholds(algLocator);
    // The index is the record and the value is its place on display: record 3 is shown first and
    // record 8 last.
    const uint32_t locatorOrder[9] = {2, 3, 6, 0, 4, 1, 5, 7, 8};
    for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(l->record(i)->displayNumber, locatorOrder[i]) << i;
    EXPECT_EQ(l->record(2)->defaultValue, 1.0f);
    EXPECT_EQ(l->record(7)->level, 1u);
    EXPECT_EQ(l->record(8)->level, 1u);
    // The template must keep its own values, 0 here against 1 in the family's table, which shows
    // that the changes are made to the copy and not at the source.
    EXPECT_EQ(templateRecord(templateLocatorThresholds(), 2).defaultValue, 0.0f);
    EXPECT_EQ(templateRecord(templateLocatorThresholds(), 7).level, 0u);
    EXPECT_EQ(templateRecord(templateLocatorThresholds(), 0).displayNumber, 4u);

    const t_ThreshTable* s = thresholds(algShort);
    const uint32_t shortOrder[13] = {6, 7, 8, 1, 2, 10, 11, 12, 9, 4, 3, 5, 0};
    for (uint32_t i = 0; i < 13; ++i) EXPECT_EQ(s->record(i)->displayNumber, shortOrder[i]) << i;
    EXPECT_EQ(s->record(7)->defaultValue, 0.0f);
    EXPECT_EQ(s->record(10)->defaultValue, 0.6667f);
    // Record 8 has place 7 in the template and 9 in Short's own order, so the order is set after
    // copying; copying last would bring the 7 back.
    EXPECT_EQ(templateRecord(templateShortThresholds(), 8).displayNumber, 7u);

    // A second message 0 copies again and resets the engine's words.
    t_ThreshValue values[13]{};
    thresholds(algShort)->highestRow = 3;
    // The table now points at a local array. The second message 0 must clear that pointer, since
    // it would dangle for later tests once this function returns.
    thresholds(algShort)->values = values;
    descriptor(algShort)->entry(nullptr, nullptr, 0, 0);
    EXPECT_EQ(thresholds(algShort)->highestRow, 0u);
    EXPECT_EQ(thresholds(algShort)->values, nullptr);
}

TEST(Orb2Tables, DefaultsAreTheStatedSinglePrecisionValues) {
    // The expected values carry the f suffix because 0.65 as a double is not equal to 0.65f, and
    // the comparison is exact. This test sends no message 0 and reads none of the tables that
    // depend on it.
    EXPECT_EQ(thresholds(algSpc)->record(spc::edgeThickness1)->defaultValue, 0.65f);
    EXPECT_EQ(thresholds(algSpc)->record(spc::ballHeight)->defaultValue, 25.0f);
    EXPECT_EQ(thresholds(algOpen)->record(5)->defaultValue, -0.2f);
    EXPECT_EQ(thresholds(algVoiding)->record(0)->defaultValue, 0.1f);
    EXPECT_STREQ(thresholds(algVoiding)->record(2)->label, "Maximum Void Diameter");
    EXPECT_STREQ(thresholds(algMisalignment)->record(2)->help,
                 "Maximum acceptable  TOP-BOT mil distance of a ball between two selected slices");
}

TEST(Orb2Tables, UnhandledMessagesReturnZeroAndChangeNothing) {
    for (int a = 1; a <= 9; ++a) descriptor(a)->entry(nullptr, nullptr, 0, 0);
    // The snapshot is taken after message 0, so it holds the filled table of Short, and its size
    // comes from the template that is copied into it.
    std::vector<unsigned char> before(templateShortThresholdsSize());
    std::memcpy(before.data(), thresholds(algShort), before.size());
    for (uint32_t m : {1u, 10u, 12u, 13u, 15u, 99u})
        for (int a = 1; a <= 9; ++a) EXPECT_EQ(descriptor(a)->entry(nullptr, nullptr, 0, m), 0) << a << " " << m;
    // Comparing raw bytes catches a change to any field, including the engine's own words
    // highestRow and values.
    EXPECT_EQ(std::memcmp(before.data(), thresholds(algShort), before.size()), 0);
}

}  // namespace

namespace {

TEST(Orb2Spc, SliceZonesFromTheHeightAboveThePad) {
    // With a height of 25 the cases fit steps one unit either side of half the height and of the
    // full height: zone 3 from 11.5, 4 from 13.5, 5 from 24 and 6 from 26. 11.4 is therefore still
    // zone 2, and a negative height gives zone 0. The last case has context zone 1, which wins
    // over the height: 30 gives 1 there and not 6.
    const struct {
        int32_t contextZone;
        float z;
        int32_t zone;
    } cases[] = {{0, 2.0f, 2}, {0, 12.0f, 3}, {0, 25.5f, 5}, {0, 30.0f, 6}, {0, -0.5f, 0},
                 {0, 11.4f, 2}, {0, 11.5f, 3}, {0, 13.5f, 4}, {0, 24.0f, 5}, {0, 26.0f, 6}, {1, 30.0f, 1}};
    for (const auto& k : cases) EXPECT_EQ(orb2::spcSliceZone(k.contextZone, k.z, 25.0f), k.zone) << k.z;
}

}  // namespace
