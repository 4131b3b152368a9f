#pragma once
// One board placed on a panel: which board geometry (its decimal text keys the
// board in colBoards), where, turned and mirrored how, and two machine-side
// attributes. Keyed by its reference name in the panel's colBoardInstances.

#include <cstdint>
#include <string>

class clsBoardInstance {
public:
    std::string strReferenceName;
    int32_t lngBoardId = 0;  // data position of the board's insert
    int32_t intGeometrynumber = 0;
    float sglX = 0;
    float sglY = 0;
    float sglRotation = 0;
    int32_t intMirror = 0;  // 0 and 2 top side up, 1 and 3 bottom side up
    std::string strPipSensor;  // "LEFT", "RIGHT" or empty
    bool blnTested = true;     // the panel program inspects the instance (panel.ndf's test flag)
    std::string strRTFHashDirectories;
};
