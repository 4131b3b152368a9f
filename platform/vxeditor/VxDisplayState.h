#pragma once
// Display and interaction state of the viewer. None of it is saved in the
// .VX file; loading a file clears the selection, pick list, marks, pin
// colours, overlay marks and the current object and keeps the rest.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vxeditor/VxColour.h"
#include "vxeditor/VxPath.h"
#include "vxeditor/VxViewport.h"
#include "vxeditor/VxXorLine.h"
#include "vxeditor/vxCodeLists.h"

namespace vxeditor {

struct VxDisplayState {
    bool drawingOn = true;
    bool repaintPending = false;
    VxViewport viewport;
    bool bottomView = false;
    bool worldViewShown = false;
    int32_t worldLeft = 0, worldRight = 200, worldTop = 0, worldBottom = 150;
    bool originMarker = false;
    bool padNamesTop = false;
    bool padNamesBottom = false;
    std::string picturePath;
    bool pictureShown = false;
    std::string settingsFile, lineTypeFile, fontFile;
    double twipsPerPixel = 15;

    std::vector<bool> insertTypeShown = std::vector<bool>(vxCodeLists::InsertTypeCount, true);
    std::vector<bool> classShown = std::vector<bool>(vxCodeLists::GraphicClassCount, true);

    VxColour markedColour{255, 0, 255};
    VxColour selectedColour{255, 255, 255};
    VxColour highlightColour{255, 255, 0};

    VxPath selection;
    std::vector<VxPath> pickList;
    std::size_t pickIndex = 0;
    std::optional<std::pair<double, double>> pickPoint;
    int16_t pickFilter = 0;
    int32_t pickLimit = 1;
    bool itemSelection = true;
    bool pointPicking = false;
    bool alignmentSearch = false;
    VxPath hover;

    std::vector<int32_t> marked;                                     // in marking order
    std::map<std::pair<std::string, std::string>, VxColour> pinColours;  // (refdes, pin name)
    std::vector<VxXorLine> xorLines;
    std::vector<std::pair<double, double>> anchorMarks;

    // current object of the attribute members: a geometry or an entity
    int16_t currentGeometry = 0;
    int32_t currentEntity = 0;

    bool option118Flag = false;
    double option118Value = 0;
    int16_t classMaskType = 0;
    int32_t classMask = 0;
    int32_t cleanUpValue = 0;
    bool settingsFlag = false;
    int16_t settingsCount = 0;

    // a zoom-window drag armed by 5, and the band of a running drag (pixels)
    bool zoomWindowArmed = false;
    bool bandActive = false;
    double bandX0 = 0, bandY0 = 0, bandX1 = 0, bandY1 = 0;

    // Forgets what a new document makes stale.
    void clearForNewDocument() {
        selection = {};
        pickList.clear();
        pickIndex = 0;
        pickPoint.reset();
        hover = {};
        marked.clear();
        pinColours.clear();
        xorLines.clear();
        anchorMarks.clear();
        currentGeometry = 0;
        currentEntity = 0;
    }
};

}  // namespace vxeditor
