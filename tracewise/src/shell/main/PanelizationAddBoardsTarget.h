#pragma once
// The board-adding dialog of Define Panel, as the control panel prepares it.

#include <cstdint>

class PanelizationAddBoardsTarget {
public:
    virtual ~PanelizationAddBoardsTarget() = default;
    // lngBoardInstanceId: the current panel's array count when Define Panel opens.
    virtual void setBoardInstanceId(int32_t lngBoardInstanceId) = 0;
};
