/*
 * Pins the memory layout of the plug-in records and the joint context through offsetof and sizeof,
 * so a reordered, inserted or resized field fails here instead of being read at the wrong place.
 * Exact positions are given in pointer widths plus fixed byte counts, and some fields are held
 * only to their relative order. The slot count read from a family header is checked as well,
 * because it bounds the descriptor array whose size is fixed here.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/alginterface/JointContext.h"
#include "vexarlib/records/t_AlgFamHeader.h"
#include "vexarlib/records/t_AlgFamTbl.h"

namespace {

constexpr std::size_t P = sizeof(void*);

// The plug-in records keep the field order of the family interface at native pointer width.
TEST(PluginRecords, FieldsInOrderAtNativePointerWidth) {
    EXPECT_EQ(offsetof(t_AlgFamHeader, slotCount), 0u);
    EXPECT_EQ(offsetof(t_AlgFamHeader, name), P);
    EXPECT_EQ(offsetof(t_AlgFamHeader, release), 2 * P);
    // With P = 8 the two sizes sit at 24 and 28 and the next pointer at 32, so together they fill
    // one pointer width.
    EXPECT_EQ(offsetof(t_AlgFamHeader, learnedJointSize), 3 * P);
    EXPECT_EQ(offsetof(t_AlgFamHeader, learnedSubtypeSize), 3 * P + 4);
    EXPECT_EQ(offsetof(t_AlgFamHeader, learnedSubtypeData), 4 * P);
    EXPECT_EQ(offsetof(t_AlgFamHeader, descriptors), 5 * P);
    // 128 pointer-wide slots end the record; with P = 8 that is 40 + 1024 = 1064 bytes.
    EXPECT_EQ(sizeof(t_AlgFamHeader), 5 * P + 128 * P);

    EXPECT_EQ(offsetof(t_AlgDescriptor, name), 0u);
    EXPECT_EQ(offsetof(t_AlgDescriptor, revision), P);
    EXPECT_EQ(offsetof(t_AlgDescriptor, flags), 2 * P);
    EXPECT_EQ(offsetof(t_AlgDescriptor, characTable), 3 * P);
    EXPECT_EQ(offsetof(t_AlgDescriptor, threshTable), 4 * P);
    EXPECT_EQ(offsetof(t_AlgDescriptor, entry), 5 * P);
    EXPECT_EQ(offsetof(t_AlgDescriptor, legacyFamily), 6 * P);
    EXPECT_EQ(offsetof(t_AlgDescriptor, legacyAlgorithm), 6 * P + 2);
    EXPECT_EQ(offsetof(t_AlgDescriptor, spare), 6 * P + 4);

    EXPECT_EQ(offsetof(t_ThreshTable, count), 0u);
    EXPECT_EQ(offsetof(t_ThreshTable, highestRow), 4u);
    EXPECT_EQ(offsetof(t_ThreshTable, values), 8u);
    EXPECT_EQ(offsetof(t_ThreshTable, records), 8 + P);
    EXPECT_EQ(offsetof(t_ThreshRecord, name), P);
    EXPECT_EQ(offsetof(t_ThreshRecord, valueType), 2 * P);
    EXPECT_EQ(offsetof(t_ThreshRecord, defaultValue), 2 * P + 4);
    EXPECT_EQ(offsetof(t_ThreshRecord, maximum), 2 * P + 12);
    EXPECT_EQ(offsetof(t_ThreshRecord, level), 2 * P + 24);
    // From here only the order or the distance between neighbours is held, so the text fields in
    // between may change in number without failing.
    EXPECT_LT(offsetof(t_ThreshRecord, level), offsetof(t_ThreshRecord, label));
    EXPECT_LT(offsetof(t_ThreshRecord, htmlDetailedKey), offsetof(t_ThreshRecord, flag));
    EXPECT_EQ(offsetof(t_ThreshRecord, unused), offsetof(t_ThreshRecord, flag) + 2);
    EXPECT_LT(offsetof(t_ThreshRecord, flag), offsetof(t_ThreshRecord, choiceValues));
    EXPECT_EQ(offsetof(t_ThreshRecord, choiceLabels), offsetof(t_ThreshRecord, choiceValues) + P);

    EXPECT_EQ(offsetof(t_CharacTable, records), P);
    EXPECT_EQ(offsetof(t_CharacRecord, flags), P);
    EXPECT_EQ(offsetof(t_CharacRecord, count), P + 4);
    EXPECT_EQ(offsetof(t_CharacRecord, normalFamily), P + 8);
    EXPECT_EQ(offsetof(t_CharacRecord, diagCharac), P + 11);
    EXPECT_EQ(offsetof(t_CharacRecord, normalCumulative), P + 12);
    EXPECT_EQ(offsetof(t_CharacRecord, diagCumulative), P + 14);
    EXPECT_EQ(offsetof(t_CharacRecord, measures), P + 16);
    EXPECT_EQ(sizeof(t_MeasureDesc), 2 * P);

    EXPECT_EQ(offsetof(t_AlgFamTbl, families), P);
}

TEST(PluginRecords, ASlotCountAbove128IsReadAs128) {
    t_AlgFamHeader h{};
    // 500 exceeds the 128 slots the record holds; a loop using the raw count would run past the
    // descriptors.
    h.slotCount = 500;
    EXPECT_EQ(algdisp::slotCount(&h), 128);
    h.slotCount = 10;
    EXPECT_EQ(algdisp::slotCount(&h), 10);
    // A null header counts as empty, so callers can loop over the result without a separate check.
    EXPECT_EQ(algdisp::slotCount(nullptr), 0);
}

TEST(PluginRecords, TheJointContextLeadsWithTheAccessorFields) {
    // Only this offset is exact; the checks below fix order alone.
    EXPECT_EQ(offsetof(JointContext, view), 0u);
    EXPECT_LT(offsetof(JointContext, viewNumber), offsetof(JointContext, learnedJointHandle));
    EXPECT_LT(offsetof(JointContext, milsPerPixel), offsetof(JointContext, viewRelSlice));
    EXPECT_LT(offsetof(JointContext, absoluteJoint), offsetof(JointContext, family));
    EXPECT_LT(offsetof(JointContext, processor), offsetof(JointContext, subviewTable));
}

}  // namespace
