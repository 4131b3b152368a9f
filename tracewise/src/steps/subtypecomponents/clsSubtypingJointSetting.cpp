/*
 * Hands out the subtype's component dictionary by reference, so entries added during a build are
 * found again later.
 */
#include "steps/subtypecomponents/clsSubtypingJointSetting.h"

#include "compat/Error.h"

clsSubtypingJointSetting::Components& clsSubtypingJointSetting::getComponents() {
    return compat::trap("clsSubtypingJointSetting:getComponents ", 580, [&]() -> Components& {
        if (!made_) {
            components_ = Components();
            made_ = true;
        }
        return components_;
    });
}
