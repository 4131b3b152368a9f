#pragma once
// One group of board-thickness points: the component whose pins are measured
// together. Held so far by its component; the inspection-setup model adds its
// pins and measures.

#include <string>

class clsBoardThicknessPointGroup {
public:
    std::string strComponent;
};
