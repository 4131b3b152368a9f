#pragma once
// The subtype pins of one component, keyed by pin name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsSubtypePin.h"

class colSubtypePins : public ModelCollection<clsSubtypePin> {
public:
    colSubtypePins();

    // Adds that very pin under its name; an empty name fails the assertion
    // "colSubtypePins.addPin()" and adds nothing.
    void addPin(const std::shared_ptr<clsSubtypePin>& pin);
    // A new pin with blnTop and blnBottom False.
    std::shared_ptr<clsSubtypePin> Add(std::string strName, int32_t lngNumber, std::string strFamily,
                                       std::string strSubtype, int32_t intContrast, int32_t intIntegrations,
                                       double dblAbsXLoc, double dblAbsYLoc, std::string strSurface,
                                       std::string_view sKey);
    // All eleven fields, keyed by pin name.
    std::shared_ptr<colSubtypePins> CopySelf() const;
    // Room for `n` pins, for a writer that knows how many it adds.
    using ModelCollection::reserve;
};
