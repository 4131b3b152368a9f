#pragma once
// The pads of one land pattern, keyed by pad name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsPad.h"

class colPads : public ModelCollection<clsPad> {
public:
    colPads();

    // Adds that very pad under its name; an empty name fails the assertion
    // "colPads.addPad()" and adds nothing.
    void addPad(const std::shared_ptr<clsPad>& pad);
    std::shared_ptr<clsPad> Add(std::string strName, int32_t intGeometrynumber, float sglRotation, float sglXLocation,
                                float sglYLocation, std::string strShape, float sglXSize, float sglYSize,
                                float sglDrillSize, std::string_view sKey);
    // Every field copied; keyed by pad name (a pad without a name stays unkeyed).
    std::shared_ptr<colPads> CopySelf() const;
};
