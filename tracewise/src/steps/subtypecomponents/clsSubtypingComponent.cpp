/*
 * Hands out the component's pin dictionary by reference, so texts a caller adds remain for later
 * calls.
 */
#include "steps/subtypecomponents/clsSubtypingComponent.h"

#include "compat/Error.h"

clsSubtypingComponent::Pins& clsSubtypingComponent::getPins() {
    return compat::trap("clsSubtypingComponent:getPins ", 582, [&]() -> Pins& {
        if (!made_) {
            pins_ = Pins();
            made_ = true;
        }
        return pins_;
    });
}
