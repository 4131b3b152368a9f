/*
 * Wraps viewer control members so that a drawing can be built step by step, with numbers returned
 * directly and failures thrown. Each step passes the member's status to check() before it uses the
 * number the member filled in. Layers and apertures come first, since pad stacks, inserts and
 * rectangles refer to them by number.
 */
#include "vxeditor/VxDocumentBuilder.h"

#include <stdexcept>

namespace vxeditor {

void VxDocumentBuilder::check(int16_t status) const {
    // Throwing does not undo the members that have already succeeded, so the document keeps what
    // was built up to that point.
    if (status != 0) throw std::runtime_error("viewer member answered " + std::to_string(status));
}

int16_t VxDocumentBuilder::layer(const std::string& name, int16_t type, int16_t r, int16_t g, int16_t b) {
    int16_t l;
    // `l` has no value until addLayer succeeds, so the check must stand before its first use.
    check(vx_.addLayer(name, l));
    check(vx_.setLayerType(l, type));
    check(vx_.setLayerColour(l, r, g, b));
    return l;
}

void VxDocumentBuilder::pair(int16_t top, int16_t bottom) { check(vx_.pairLayers(top, bottom)); }

BoardLayers VxDocumentBuilder::boardLayers() {
    BoardLayers l{};
    l.top = layer("TOP", 1, 200, 120, 0);
    l.bottom = layer("BOTTOM", 2, 0, 120, 200);
    l.padTop = layer("PAD_TOP", 6, 255, 0, 0);
    l.padBottom = layer("PAD_BOTTOM", 7, 0, 0, 255);
    l.silkTop = layer("SILK_TOP", 15, 255, 255, 255);
    l.silkBottom = layer("SILK_BOTTOM", 16, 160, 160, 160);
    l.outline = layer("BOARD_OUTLINE", 28, 255, 255, 0);
    // Pairing needs both numbers, so it follows the creation of the layers. The outline stays
    // unpaired.
    pair(l.top, l.bottom);
    pair(l.padTop, l.padBottom);
    pair(l.silkTop, l.silkBottom);
    return l;
}

int16_t VxDocumentBuilder::geometry(const std::string& name, int16_t type, int16_t fileNumber) {
    int16_t g;
    check(vx_.addGeometry(name, fileNumber, type, g));
    return g;
}

int16_t VxDocumentBuilder::aperture(const std::string& name, int16_t shape, double a, double b) {
    int16_t w, g;
    check(vx_.addAperture(name, shape, a, b, 0, 0, 0, 0, 0, 0, 0, w, g));
    // The member also gives a width number, which is dropped; inserts need the geometry number.
    return g;
}

int16_t VxDocumentBuilder::tool(const std::string& name, float size) {
    int16_t w, g;
    check(vx_.addTool(name, size, 0, 0, w, g));
    return g;
}

int16_t VxDocumentBuilder::padStack(const std::string& name, int16_t aperture, int16_t layer) {
    const int16_t g = geometry(name, 4);
    // The aperture sits at the stack's origin, unrotated and unmirrored, so an insert of the stack
    // alone decides where the pad lies.
    insert(g, aperture, "", 0, 0, 0, 0, 0, layer);
    return g;
}

int32_t VxDocumentBuilder::insert(int16_t target, int16_t inserted, const std::string& name, int16_t type, double x,
                             double y, double rotation, int16_t mirror, int16_t layer) {
    int32_t pos;
    check(vx_.addInsert(target, inserted, name, type, x, y, rotation, mirror, layer, pos));
    return pos;
}

int32_t VxDocumentBuilder::rectangle(int16_t geom, double x0, double x1, double y0, double y1, int16_t layer,
                                int16_t graphicClass) {
    int32_t pos;
    check(vx_.addRectangle(geom, x0, x1, y0, y1, layer, 0, false, pos));
    // The class is set in a second call because it needs the position that addRectangle has just
    // given.
    check(vx_.setEntityClass(geom, pos, graphicClass));
    return pos;
}

}  // namespace vxeditor
