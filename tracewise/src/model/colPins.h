#pragma once
// The pins of one package, keyed by pin name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsPin.h"

class colPins : public ModelCollection<clsPin> {
public:
    colPins();

    // Adds that very pin under its name; an empty name fails the assertion
    // "colPins.addPin()" and adds nothing.
    void addPin(const std::shared_ptr<clsPin>& pin);
    // A new pin with blnFOVException False and both orientations 0.
    std::shared_ptr<clsPin> Add(std::string strName, int32_t lngNumber, std::string strShape, double dblLength,
                                double dblWidth, double dblOffset, double dblXLocation, double dblYLocation,
                                int32_t intOrientation, double dblPadRotation, double dblPitch, std::string strFamily,
                                std::string strSubtype, bool blnSMD, double dblPadXLocation, double dblPadYLocation,
                                std::string strPadShape, double dblPadXSize, double dblPadYSize, int32_t intFOV,
                                int32_t intResolution, std::string_view sKey);
    // Keyed by pin name; the NDF orientation follows from the copied OCX one.
    std::shared_ptr<colPins> CopySelf() const;
};
