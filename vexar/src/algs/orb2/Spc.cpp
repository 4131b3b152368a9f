// SPC: the measurement of every ball in every slice (subview pass), learning
// and the SPC-complete count (end of a joint), and the store's lifecycle.

#include <algorithm>
#include <cstring>

#include "Orb2Common.h"
#include "Orb2Records.h"
#include "SpcStore.h"

namespace orb2 {

int32_t spcSliceZone(int32_t contextZone, float zMils, float ballHeight) {
    if (contextZone == 1) return 1;
    if (zMils < 0.0f) return 0;
    if (zMils < ballHeight / 2.0f - 1.0f) return 2;
    if (zMils < ballHeight / 2.0f + 1.0f) return 3;
    if (zMils < ballHeight - 1.0f) return 4;
    if (zMils < ballHeight + 1.0f) return 5;
    return 6;
}

void SpcLearn(const JointContext* c, t_LearnedSubtypeRecord* record) {
    if (record->statistics[0].count == 0) {
        struct Stat {
            const char* name;
            int32_t row;
        };
        static constexpr Stat order[10] = {{"BALL_DIAM1", 0},  {"BALL_THICK1", 5}, {"BALL_DIAM2", 1},
                                           {"BALL_THICK2", 6}, {"BALL_DIAM3", 2},  {"BALL_THICK3", 7},
                                           {"BALL_DIAM4", 3},  {"BALL_THICK4", 8}, {"BALL_DIAM5", 4},
                                           {"BALL_THICK5", 9}};
        const int32_t family = GetAlgFamilyNumber("ORB2");
        const int32_t algorithm = GetAlgorithmNumber(family, "SPC");
        for (int k = 0; k < 10; ++k) {
            t_LearnedStat& s = record->statistics[k];
            std::memset(&s, 0, sizeof s);
            s.subtype = JointSubtype(c);
            s.thresholdRow = order[k].row;
            std::strncpy(s.name, order[k].name, sizeof s.name - 1);
            s.family = static_cast<uint8_t>(family);
            s.algorithm = static_cast<uint8_t>(algorithm);
        }
    }
    record->statisticCount = 10;
    // The record holds five slices' statistics; later slices are not learned.
    const int32_t p = SYS_ProcId();
    const int32_t j = ViewRelJNum(c);
    const int32_t slices = std::min(NumSlices(c), 5);
    float values[10];
    for (int32_t i = 0; i < slices; ++i) {
        values[2 * i] = GetSpcDiameter(c, p, j, i);
        values[2 * i + 1] = GetSpcThickness(c, p, j, i);
    }
    int32_t status = 0;
    if (slices > 0)
        LearnValue(&status, values, 2 * slices, reinterpret_cast<t_LearnedValue*>(record->statistics));
    record->header = static_cast<uint32_t>(status);
}

namespace {

void endOfJoint(const JointContext* c) {
    if (SliceNum(c) != NumSlices(c) - 1) return;
    if (WritingLearnedSubtypeData(descriptor(algSpc)))
        if (auto* record = static_cast<t_LearnedSubtypeRecord*>(AlgGetLearnedSubtypeData(c))) SpcLearn(c, record);
    incrementComponentToPinsWithSpcCompleteMap(ComponentNum(c));
}

}  // namespace

int32_t SpcEntry(JointContext* c, t_FBRec* image, int32_t angle, uint32_t message) {
    switch (message) {
        case 8:
            SpcForgetStores();
            break;
        case 14:
            SpcFreeStore();
            break;
        case 16:
            SpcMeasureSubview(c, image, angle);
            break;
        case 17:
            endOfJoint(c);
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace orb2
