#pragma once
// The components of one board, keyed by reference designator.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsComponent.h"

class colComponents : public ModelCollection<clsComponent> {
public:
    colComponents();

    // A new component with the creation values (board camera, contrast and
    // integrations 1, attribute row -1) and empty attributes and subtype pins.
    std::shared_ptr<clsComponent> Add(std::string strReferenceName, int32_t intGeometrynumber,
                                      int32_t lngDataPosition, std::string strLandPatternName, float sglX, float sglY,
                                      float sglRotation, std::string strSurface, bool blnSMD, std::string_view sKey);
    // Appends that very component: no copy, no defaults, no new collections.
    std::shared_ptr<clsComponent> AddComponentObject(const std::shared_ptr<clsComponent>& objComponent,
                                                     std::string_view sKey);
    // Keyed by reference designator; an absent collection of a source component becomes empty.
    std::shared_ptr<colComponents> CopySelf() const;
    // Renames the component at `lngKeyIdx` and moves it to the end under the new
    // key: the "|old|" of its "No Test" and "No Load" subtype texts and its
    // "REFNAME" attribute follow. None when the position is out of range. A name
    // another component holds raises the duplicate-key error (tag 182) and
    // changes nothing.
    std::shared_ptr<clsComponent> ChangeComponentKeyName(int32_t lngKeyIdx, std::string_view strNewName);
};
