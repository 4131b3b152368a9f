#pragma once
// A file: one top-level drawing that shows a geometry with a placement.

#include <cstdint>
#include <string>

namespace vxeditor {

struct VxFile {
    int32_t position = 0;
    std::string name;
    int16_t fileNumber = -1;
    int16_t geometry = 0;
    bool shown = true;
    double x = 0;
    double y = 0;
    double scale = 1;
    double rotation = 0;
    bool mirrored = false;
    int32_t reserved = 0;
};

}  // namespace vxeditor
