#pragma once
// Small steps that build a .VX document through the viewer control, each one
// member or a short run of them; a member that answers anything but 0 throws.
// The board generators of tools/vxgen, the NDF-to-VX import and the tests'
// fixtures build on it.

#include <cstdint>
#include <string>

#include "vxeditor/VxControl.h"

namespace vxeditor {

// The seven layers every generated board starts with, the top and bottom ones paired.
struct BoardLayers {
    int16_t top, bottom, padTop, padBottom, silkTop, silkBottom, outline;
};

class VxDocumentBuilder {
public:
    explicit VxDocumentBuilder(vxeditor::VxControl& vx) : vx_(vx) {}

    void check(int16_t status) const;
    int16_t layer(const std::string& name, int16_t type, int16_t r, int16_t g, int16_t b);
    void pair(int16_t top, int16_t bottom);
    BoardLayers boardLayers();
    int16_t geometry(const std::string& name, int16_t type, int16_t fileNumber = 1);
    int16_t aperture(const std::string& name, int16_t shape, double a, double b);
    int16_t tool(const std::string& name, float size);
    // A pad stack holding the aperture on the layer.
    int16_t padStack(const std::string& name, int16_t aperture, int16_t layer);
    int32_t insert(int16_t target, int16_t inserted, const std::string& name, int16_t type, double x, double y,
                   double rotation = 0, int16_t mirror = 0, int16_t layer = -1);
    int32_t rectangle(int16_t geom, double x0, double x1, double y0, double y1, int16_t layer, int16_t graphicClass);

private:
    vxeditor::VxControl& vx_;
};

}  // namespace vxeditor
