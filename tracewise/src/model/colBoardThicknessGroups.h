#pragma once
// The groups of a board-thickness point set, keyed "Group" and a number;
// CopySelf keys the copies "Group1", "Group2", ... by position.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsBoardThicknessPointGroup.h"

class colBoardThicknessGroups : public ModelCollection<clsBoardThicknessPointGroup> {
public:
    colBoardThicknessGroups();

    // Creates no pin collection; the group's getter makes one on first read.
    std::shared_ptr<clsBoardThicknessPointGroup> Add(std::string strComponent, std::string strPins, double dblPitch,
                                                     double dblDeltaZ, int32_t intCameraSettings,
                                                     std::string_view sKey);
    std::shared_ptr<colBoardThicknessGroups> CopySelf() const;
};
