/*
 * Fixture documents are put together piece by piece on the control held in vx, with the status of
 * the control calls handed to the inherited check. The creating methods return a geometry or layer
 * number that the caller feeds into the next step: pad stacks go into chip, grid or row, and the
 * resulting land patterns are inserted into blocks. The attribute methods and filePosition work on
 * geometries that already exist. Once the document is complete, writeCadFixture saves it under a
 * path such as cadFixturePath returns.
 */
#include "cadfixtures/CadFixtureBuilder.h"

#include <stdexcept>

#include "TestSupport.h"

int16_t CadFixtureBuilder::layerWithProperty(const std::string& name, int16_t type, int16_t property) {
    const int16_t l = layer(name, type, 200, 200, 200);
    check(vx.setLayerProperty(l, property));
    return l;
}

int16_t CadFixtureBuilder::block(const std::string& name, int16_t type, double x0, double y0, double width,
                                 double height, int16_t outlineLayer, int16_t fileNumber) {
    const int16_t g = geometry(name, type, fileNumber);
    // The far corner is origin plus size: x0 -12.5 and width 2000 give edges at -12.5 and 1987.5.
    rectangle(g, x0, x0 + width, y0, y0 + height, outlineLayer, type == 8 ? 18 : 16);
    int32_t fpos = 0;
    check(vx.addFile(name, true, 0, 0, 1, 0, false, fileNumber, g, fpos));
    return g;
}

int32_t CadFixtureBuilder::filePosition(int16_t geometry) const {
    // Empty slots in the file list are skipped, and the first file showing the geometry wins.
    for (const auto& f : vx.document().files)
        if (f && f->geometry == geometry) return f->position;
    throw std::runtime_error("no file shows geometry " + std::to_string(geometry));
}

int16_t CadFixtureBuilder::offsetAperture(const std::string& name, int16_t shape, double a, double b,
                                          double xOffset, double yOffset) {
    int16_t w = 0, g = 0;
    check(vx.addAperture(name, shape, a, b, 0, 0, 0, xOffset, yOffset, 0, 0, w, g));
    return g;
}

void CadFixtureBuilder::attribute(int16_t geometry, int32_t position, const std::string& keyword,
                                  const std::string& value, int16_t valueType) {
    int16_t index = 0;
    check(vx.registerKeyword(keyword, valueType, 0, index));
    // setAttribute names no target, so the entity has to be made current first, and index must
    // already come from registerKeyword.
    check(vx.setCurrentEntity(geometry, position));
    check(vx.setAttribute(index, value, 2));
}

void CadFixtureBuilder::geometryAttribute(int16_t geometry, const std::string& keyword, const std::string& value,
                                          int16_t valueType) {
    int16_t index = 0;
    check(vx.registerKeyword(keyword, valueType, 0, index));
    check(vx.setCurrentGeometry(geometry));
    check(vx.setAttribute(index, value, 2));
}

int16_t CadFixtureBuilder::chip(const std::string& name, int16_t padStack, double half) {
    const int16_t lp = geometry(name, 5);
    insert(lp, padStack, "1", 2, -half, 0);
    insert(lp, padStack, "2", 2, half, 0);
    return lp;
}

int16_t CadFixtureBuilder::grid(const std::string& name, int16_t padStack, int rows, int columns, double pitch) {
    const int16_t lp = geometry(name, 5);
    // Dividing by 2.0 centres even counts too. With 3 x 3 at pitch 50, A1 lands at (-50, 50) and
    // C3 at (50, -50). Row names are single characters counted up from 'A', so more than 26 rows
    // would run past the letters.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            insert(lp, padStack, std::string(1, static_cast<char>('A' + r)) + std::to_string(c + 1), 2,
                   (c - (columns - 1) / 2.0) * pitch, ((rows - 1) / 2.0 - r) * pitch);
    return lp;
}

int16_t CadFixtureBuilder::row(const std::string& name, int16_t padStack, int n, double x0, double pitch) {
    const int16_t lp = geometry(name, 5);
    // The row is not centred by itself; x0 decides that. Four pads from -150 at pitch 100 sit at
    // -150, -50, 50 and 150.
    for (int i = 0; i < n; ++i) insert(lp, padStack, std::to_string(i + 1), 2, x0 + i * pitch, 0);
    return lp;
}

std::filesystem::path cadFixturePath(const std::string& name) {
    return twtest::sourceDir() / "tracewise/tests/project/cadfixtures" / name;
}

void writeCadFixture(vxeditor::VxControl& vx, const std::filesystem::path& path) {
    if (vx.saveFile(path.string()) != 0) throw std::runtime_error("cannot write " + path.string() + ": " + vx.lastFileError());
}
