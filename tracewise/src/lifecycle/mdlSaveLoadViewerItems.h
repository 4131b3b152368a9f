#pragma once
// The two viewer queries the lifecycle's passes over the CAD data read: a
// file's name and geometry (member 88) and an insert's place, side and name
// (member 59). True when the viewer answered 0.

#include <cstdint>
#include <string>

#include "vxeditor/VxControl.h"

namespace mdlSaveLoad {

struct ViewerFile {
    std::string strName;
    int16_t intGeometry = 0;
};

struct ViewerInsert {
    float sglX = 0, sglY = 0;
    int16_t intSide = 0;  // the insert's mirror code: its side
    std::string strName;
};

inline bool readViewerFile(vxeditor::VxControl& vx, int32_t position, ViewerFile& out) {
    int16_t fileNumber = 0, mirrored = 0, reserved = 0, shown = 0, blockType = 0;
    float x = 0, y = 0, scale = 0, rotation = 0;
    return vx.getFile(position, out.strName, fileNumber, mirrored, reserved, shown, x, y, scale, rotation, blockType,
                      out.intGeometry) == 0;  // 88
}

inline bool readViewerInsert(vxeditor::VxControl& vx, int16_t geometry, int32_t position, ViewerInsert& out) {
    int16_t inserted = 0, insertType = 0;
    float scale = 0, rotation = 0;
    return vx.getInsert(geometry, position, inserted, out.sglX, out.sglY, scale, rotation, out.intSide, insertType,
                        out.strName) == 0;  // 59
}

}  // namespace mdlSaveLoad
