#pragma once
// The project's panels, keyed by the decimal text of their geometry number
// (the single-board export's master panel: "brdMaster").

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsPanel.h"

class colPanels : public ModelCollection<clsPanel> {
public:
    colPanels();

    // A new panel, not divided (dblYSplit -1), with four new, empty collections.
    // `intFileNumber` is taken to a 16-bit integer: out of range or not finite
    // is error 6 tagged 239, and nothing is added.
    std::shared_ptr<clsPanel> Add(int32_t intGeometrynumber, int32_t lngFilePosition, std::string strName,
                                  double intFileNumber, int32_t intType, double dblXExtent, double dblYExtent,
                                  std::string_view sKey);
    // Keyed by geometry number; absent collections become empty.
    std::shared_ptr<colPanels> CopySelf() const;
};
