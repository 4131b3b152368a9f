#pragma once
// Registry entry of one component (or zone) node made by a subtype tree build:
// the pin texts already made below it.

#include <string>

#include "compat/OrderedDictionary.h"

class clsSubtypingComponent {
public:
    using Pins = compat::OrderedDictionary<std::string>;
    // The pin texts, each keyed by itself; made empty on the first call.
    Pins& getPins();

private:
    bool made_ = false;
    Pins pins_;
};
