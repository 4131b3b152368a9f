/*
 * Hands out the family's subtype dictionary by reference, so entries a caller adds are still there
 * on the next call.
 */
#include "steps/subtypecomponents/clsSubtypingAlgorithmFamily.h"

#include "compat/Error.h"

clsSubtypingAlgorithmFamily::JointSettings& clsSubtypingAlgorithmFamily::getJointSettings() {
    return compat::trap("clsSubtypingAlgorithmFamily:getJointSettings ", 581, [&]() -> JointSettings& {
        if (!made_) {
            jointSettings_ = JointSettings();
            made_ = true;
        }
        return jointSettings_;
    });
}
