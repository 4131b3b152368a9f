#pragma once
// Registry entry of one subtype node made by a subtype tree build: its
// components and zones, keyed by upper-cased designator or zone name.

#include <memory>

#include "compat/OrderedDictionary.h"
#include "steps/subtypecomponents/clsSubtypingComponent.h"

class clsSubtypingJointSetting {
public:
    using Components = compat::OrderedDictionary<std::shared_ptr<clsSubtypingComponent>>;
    // Made empty on the first call; later calls return the same dictionary.
    Components& getComponents();

private:
    bool made_ = false;
    Components components_;
};
