#pragma once
// One group of board-thickness points: the pins of one component whose pads are
// measured together in one field of view, with the group's pitch, height
// offset and camera setting. The pin collection is created on first read.

#include <cstdint>
#include <memory>
#include <string>

class colBoardThicknessPins;

class clsBoardThicknessPointGroup {
public:
    std::string strComponent;
    std::string strPins;  // the pin names as one display text
    double dblPitch = 0;  // CAD page unit
    double dblDeltaZ = 0;  // mils, whatever the CAD unit
    int32_t intCameraSettings = 0;  // camera contrast of the first pin

    // Creates, stores and returns an empty collection when none is held.
    const std::shared_ptr<::colBoardThicknessPins>& colBoardThicknessPins();
    void colBoardThicknessPins(std::shared_ptr<::colBoardThicknessPins> c);

private:
    std::shared_ptr<::colBoardThicknessPins> colBoardThicknessPins_;
};
