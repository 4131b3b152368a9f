#pragma once
// The builder of the CAD-import tests' documents. It makes the documents
// through the viewer control's members (the steps of the board generator plus
// blocks with their outline and file, attributes and land-pattern shapes) and
// writes them with the .VX writer. The two checked-in documents are what
// buildPanelTwoBoards and buildChipsInch make.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocumentBuilder.h"

class CadFixtureBuilder : public vxeditor::VxDocumentBuilder {
public:
    explicit CadFixtureBuilder(vxeditor::VxControl& control) : vxeditor::VxDocumentBuilder(control), vx(control) {}

    vxeditor::VxControl& vx;

    // A layer with the integer property the double-pad check reads (1 or 2 marks a CAD pad or signal layer).
    int16_t layerWithProperty(const std::string& name, int16_t type, int16_t property);
    // A board (type 1) or panel (type 8) block: its geometry, a rectangular
    // outline of class 16 or 18 from (x0, y0) of that size, and the file showing it.
    int16_t block(const std::string& name, int16_t type, double x0, double y0, double width, double height,
                  int16_t outlineLayer, int16_t fileNumber = 1);
    int32_t filePosition(int16_t geometry) const;
    // An aperture with offsets.
    int16_t offsetAperture(const std::string& name, int16_t shape, double a, double b, double xOffset,
                           double yOffset);
    // Attributes on an entity or a geometry (value type 1 text unless given).
    void attribute(int16_t geometry, int32_t position, const std::string& keyword, const std::string& value,
                   int16_t valueType = 1);
    void geometryAttribute(int16_t geometry, const std::string& keyword, const std::string& value,
                           int16_t valueType = 1);
    // Land patterns: two pads "1" and "2" at (-half, 0) and (half, 0); a grid of
    // rows x columns named A1, A2 ... from the top left; n pads "1".."n" in a row
    // along X starting at x0.
    int16_t chip(const std::string& name, int16_t padStack, double half);
    int16_t grid(const std::string& name, int16_t padStack, int rows, int columns, double pitch);
    int16_t row(const std::string& name, int16_t padStack, int n, double x0, double pitch);
};

// The documents of the checked-in files.
void buildPanelTwoBoards(vxeditor::VxControl& vx);
void buildChipsInch(vxeditor::VxControl& vx);

// The checked-in file of that name (tracewise/tests/project/cadfixtures/).
std::filesystem::path cadFixturePath(const std::string& name);
// Writes the control's document as a .VX file; fails the test when it cannot.
void writeCadFixture(vxeditor::VxControl& vx, const std::filesystem::path& path);
