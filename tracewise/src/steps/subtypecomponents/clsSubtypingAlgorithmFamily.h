#pragma once
// Registry entry of one family node made by a subtype tree build: its
// subtypes, keyed by upper-cased subtype text (untested components: their
// whole upper-cased key).

#include <memory>

#include "compat/OrderedDictionary.h"
#include "steps/subtypecomponents/clsSubtypingJointSetting.h"

class clsSubtypingAlgorithmFamily {
public:
    using JointSettings = compat::OrderedDictionary<std::shared_ptr<clsSubtypingJointSetting>>;
    // Made empty on the first call; later calls return the same dictionary.
    JointSettings& getJointSettings();

private:
    bool made_ = false;
    JointSettings jointSettings_;
};
