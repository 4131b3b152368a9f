// Short: the template short's table and characteristic records with the
// Short's display order.

#include <cstring>

#include "Orb2Family.h"

namespace orb2 {

void TemplateShortInit(t_AlgDescriptor* descriptor, int32_t form) {
    if (!descriptor || !descriptor->threshTable) return;
    std::memcpy(static_cast<void*>(descriptor->threshTable), &templateShortThresholds(), templateShortThresholdsSize());
    // Form 1: the records with the slice values; the Short always passes it.
    if (form != 1 || !descriptor->characTable) return;
    for (uint32_t i = 0; i < 2 && i < descriptor->characTable->count; ++i)
        std::memcpy(static_cast<void*>(descriptor->characTable->record(i)), &templateShortCharacteristic(i),
                    templateShortCharacteristicSize(i));
}

namespace {

constexpr uint32_t useCad = 7;

void shortInit() {
    t_AlgDescriptor* d = descriptor(algShort);
    TemplateShortInit(d, 1);
    t_ThreshTable* t = d->threshTable;
    constexpr uint32_t rows[10] = {0, 1, 2, 3, 4, 8, 9, 10, 11, 12};
    constexpr uint32_t order[10] = {6, 7, 8, 1, 2, 9, 4, 3, 5, 0};
    for (uint32_t i = 0; i < 10; ++i) t->record(rows[i])->displayNumber = order[i];
    t->record(useCad)->defaultValue = 0.0f;
}

}  // namespace

int32_t ShortEntry(JointContext*, t_FBRec*, int32_t, uint32_t message) {
    if (message == 0) shortInit();
    if (message == 17) reportNotBuilt(algShort, "the joint test");
    return 0;
}

}  // namespace orb2
