// Pad-offset normalisation: every pad of a pad stack is put on the stack's
// origin, and the pins that place a corrected pad stack are moved by the offset
// taken out, turned and mirrored as each pin places its pad stack, so the pads
// keep their place on the board.
#include <string>
#include <unordered_map>
#include <vector>

#include "app/mdlCalculateExtentsArcs.h"
#include "compat/Numbers.h"
#include "model/clsProject.h"
#include "model/mdlModelRefs.h"
#include "project/mdlCADViewerCodes.h"
#include "project/mdlCADViewerDescriptions.h"
#include "project/mdlCadImport.h"
#include "project/mdlSaveLoadCadPasses.h"
#include "app/frmPlexoraProgressBar.h"
#include "ui/UiServices.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlSaveLoad {
namespace {

// Walks the pad stacks in the viewer, swaps each offset aperture for a copy without offset, moves
// the pads to (0, 0) and notes the vector each one was moved by. Those vectors are thinned of
// neighbouring repeats and then applied to the pins of the land patterns, so a pad's final place
// stays the sum of pin and pad. The pad stacks must be done first, because the pin pass works from
// the corrections they yield. The vxeditor instance is the state both passes share and change.
struct OffsetAperture {  // an offset aperture and its offset-free copy
    std::string name;
    int16_t geometry;
    double xOffset, yOffset, rotation;
    std::string newName;
    int16_t newGeometry;
};

// dx and dy hold the pad's former centre in pad-stack coordinates, before the rotation or mirror
// of a pin is applied.
struct Correction {  // a pad moved to the origin of its pad stack
    int16_t padStack;
    float dx, dy;
};

// v as an insert with that rotation and mirror code places it.
void placeVector(double& x, double& y, double rotation, int16_t mirror) {
    // Only odd mirror codes negate x, and this comes before the turn: (10, 4) with code 1 and 180
    // degrees becomes (-10, 4), then (10, -4). At 90 degrees the swapped order would give the
    // opposite vector.
    if ((mirror & 1) != 0) x = -x;
    mdlCalculateExtents::rotatePointDegrees(x, y, rotation, 0, 0);
}

std::vector<Correction> normalisePadStacks(int16_t widthIndex) {
    vxeditor::VxControl& vx = vxeditor::instance();
    std::vector<OffsetAperture> apertures;
    // Maps an aperture's old geometry number to its row in apertures, so a pad can be matched to
    // the offset taken out of its aperture.
    std::unordered_map<int16_t, std::size_t> firstOfAperture;
    std::vector<Correction> corrections;
    std::vector<int16_t> padStacks;
    if (vx.listGeometriesOfType(mdlCADViewer::kTypePadStack, padStacks) != 0) return corrections;  // 79
    const int32_t count = static_cast<int32_t>(padStacks.size());
    mdlCadImport::setProgressLabel("Fixing Pad Offsets\nPad Stacks to Process: " + std::to_string(count - 1));
    mdlCadImport::setProgressBar(0, static_cast<float>(count), 0);
    for (int32_t i = 0; i < count; ++i) {
        const int16_t padStack = padStacks[i];
        mdlCadImport::setProgressValue(static_cast<float>(i));
        std::vector<int32_t> entities;
        mdlCADViewer::CadGeometry stackHeader;
        // A pad stack that can't be listed or described is left as it is and yields no correction.
        // stackHeader is filled only to get that status.
        if (vx.listEntities(padStack, entities) != 0 ||                              // 54
            mdlCADViewer::describeGeometry(padStack, stackHeader) != 0)              // 80
            continue;
        // The entity list was taken before the loop, so replacement inserts added below are not
        // visited in turn.
        for (const int32_t entity : entities) {
            mdlCADViewer::CadInsert pad;
            mdlCADViewer::describeInsert(padStack, entity, pad);  // 59
            mdlCADViewer::CadEntity header;
            mdlCADViewer::describeEntity(padStack, entity, header);  // 58
            if (header.intKind != mdlCADViewer::kEntityInsert) continue;
            mdlCADViewer::describeInsert(padStack, entity, pad);
            // Names the insert that ends up at the origin: the original, unless the replacement
            // below overwrites it with the new insert's number.
            int32_t moved = entity;
            mdlCADViewer::CadGeometry placed;
            mdlCADViewer::describeGeometry(pad.intPlacedGeometry, placed);  // 80
            if (placed.intKind == mdlCADViewer::kKindAperture) {
                OffsetAperture a{};
                int16_t shape = 0, shapeCount = 0, width = 0;
                double sizeA = 0, sizeB = 0, sizeC = 0, sizeD = 0;
                // Only apertures with a non-zero offset on either axis are replaced; the others
                // keep their geometry and the pad is judged by its position alone.
                if (vx.getAperture(pad.intPlacedGeometry, a.name, shape, sizeA, sizeB, sizeC, sizeD, shapeCount,
                                   a.xOffset, a.yOffset, a.rotation, width) == 0 &&  // 183
                    (a.xOffset != 0 || a.yOffset != 0)) {
                    a.geometry = pad.intPlacedGeometry;
                    a.newName = a.name + "_NoOffset";
                    int16_t newWidth = 0;
                    // The copy keeps shape, sizes and rotation, has both offsets at zero, and
                    // takes the project's width index instead of the width just read.
                    vx.addAperture(a.newName, shape, sizeA, sizeB, sizeC, sizeD, shapeCount, 0.0, 0.0, a.rotation,
                                   widthIndex, newWidth, a.newGeometry);  // 182
                    firstOfAperture.emplace(a.geometry, apertures.size());
                    apertures.push_back(a);
                    vx.deleteEntity(padStack, entity);  // 156
                    // The replacement keeps the pad's own rotation and mirror.
                    vx.addInsert(padStack, a.newGeometry, pad.strName, pad.intInsertType, pad.sglX, pad.sglY,
                                 pad.sglRotation, pad.intMirror, header.intLayer, moved);  // 144
                }
            }
            // pad still describes the insert as it was before replacement, so the look-up goes by
            // the old aperture number, which is the key of the map.
            const auto found = firstOfAperture.find(pad.intPlacedGeometry);
            // A pad already at the origin with no offset to take out needs neither a move nor a
            // correction.
            if (pad.sglX == 0 && pad.sglY == 0 && found == firstOfAperture.end()) continue;
            // The pad's centre in the pad stack: its position and, for an offset
            // aperture, the offset as the pad insert turns and mirrors it.
            double ox = 0, oy = 0;
            if (found != firstOfAperture.end()) {
                ox = apertures[found->second].xOffset;
                oy = apertures[found->second].yOffset;
                placeVector(ox, oy, pad.sglRotation, pad.intMirror);
            }
            // With offset (10, 0), pad rotation 180, no mirror and the pad at (5, 5), the offset
            // turns into (-10, 0) and the correction is (-5, 5).
            corrections.push_back({padStack, static_cast<float>(ox) + pad.sglX, static_cast<float>(oy) + pad.sglY});
            vx.moveInsert(padStack, moved, 0.0, 0.0);  // 139
        }
    }
    return corrections;
}

// Of a run of neighbouring equal rows the last one stays.
std::vector<Correction> tidy(const std::vector<Correction>& rows) {
    std::vector<Correction> kept;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Coordinates are compared exactly, and only with the next row: A, A, B, A becomes A, B,
        // A.
        const bool sameAsNext = i + 1 < rows.size() && rows[i + 1].padStack == rows[i].padStack &&
                                rows[i + 1].dx == rows[i].dx && rows[i + 1].dy == rows[i].dy;
        if (!sameAsNext) kept.push_back(rows[i]);
    }
    return kept;
}

void movePins(const std::vector<Correction>& corrections) {
    vxeditor::VxControl& vx = vxeditor::instance();
    // The map points into corrections, which has to stay unchanged while the map is in use.
    std::unordered_map<int16_t, const Correction*> firstOfPadStack;
    for (const Correction& c : corrections) firstOfPadStack.emplace(c.padStack, &c);
    std::vector<int16_t> landPatterns;
    if (vx.listGeometriesOfType(mdlCADViewer::kTypeLandPattern, landPatterns) != 0) return;  // 79
    const int32_t highest = static_cast<int32_t>(landPatterns.size()) - 1;
    mdlCadImport::setProgressLabel("Fixing Land Patterns\nLand Patterns to Process: " + std::to_string(highest));
    mdlCadImport::progress().ProgressBar.setMax(static_cast<float>(highest));
    ui::pumpEvents();
    for (int32_t j = 0; j <= highest; ++j) {
        mdlCadImport::setProgressValue(static_cast<float>(j));
        std::vector<int32_t> pins;
        if (vx.listInsertsOfType(landPatterns[j], mdlCADViewer::kInsertPin, pins) != 0) continue;  // 56
        for (const int32_t pin : pins) {
            mdlCADViewer::CadInsert insert;
            mdlCADViewer::describeInsert(landPatterns[j], pin, insert);  // 59
            const auto found = firstOfPadStack.find(insert.intPlacedGeometry);
            // Pins whose pad stack has no correction stay where they are.
            if (found == firstOfPadStack.end()) continue;
            double dx = found->second->dx, dy = found->second->dy;
            placeVector(dx, dy, insert.sglRotation, insert.intMirror);
            // A pin at (100, 50) turned by 180 degrees with correction (-5, 5) gets (5, -5) added
            // and lands at (105, 45), which is where the pad's centre was before.
            vx.moveInsert(landPatterns[j], pin, insert.sglX + static_cast<float>(dx),
                          insert.sglY + static_cast<float>(dy));  // 139
        }
    }
}

}  // namespace

void fixPadOffsets() {
    const clsProject& project = mdlModel::objectRef(gProject, "gProject");
    const int16_t widthIndex = compat::toInt16(project.intWidthIndex);
    const std::vector<Correction> corrections = tidy(normalisePadStacks(widthIndex));
    // With nothing moved in the pad stacks, the land patterns need no pass.
    if (corrections.empty()) return;
    movePins(corrections);
}

}  // namespace mdlSaveLoad
