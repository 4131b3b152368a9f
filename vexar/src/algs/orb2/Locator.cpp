// Locator: the template locator's table with the Locator's display order.

#include <cstring>

#include "Orb2Family.h"

namespace orb2 {

void TemplateLocatorInit(t_AlgDescriptor* descriptor) {
    if (!descriptor || !descriptor->threshTable) return;
    std::memcpy(static_cast<void*>(descriptor->threshTable), &templateLocatorThresholds(),
                templateLocatorThresholdsSize());
}

namespace {

constexpr uint32_t locatorOrder[9] = {2, 3, 6, 0, 4, 1, 5, 7, 8};
constexpr uint32_t shapeOfLocator = 2;
constexpr uint32_t searchDist = 7;
constexpr uint32_t searchDistAcross = 8;

void locatorInit() {
    t_AlgDescriptor* d = descriptor(algLocator);
    TemplateLocatorInit(d);
    t_ThreshTable* t = d->threshTable;
    for (uint32_t i = 0; i < 9; ++i) t->record(i)->displayNumber = locatorOrder[i];
    t->record(shapeOfLocator)->defaultValue = 1.0f;
    t->record(searchDist)->level = 1;
    t->record(searchDistAcross)->level = 1;
}

}  // namespace

int32_t LocatorEntry(JointContext*, t_FBRec*, int32_t, uint32_t message) {
    if (message == 0) locatorInit();
    if (message == 16) reportNotBuilt(algLocator, "the subview pass");
    return 0;
}

}  // namespace orb2
