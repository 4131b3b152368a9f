// The clean-up of freshly loaded CAD data: removal of the placeholder fiducials
// of panel programs, or of the inserts, graphic classes and layers a .VX file
// brings that the system does not use, followed by the pad passes.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "compat/Text.h"
#include "project/mdlCADViewerCodes.h"
#include "project/mdlCADViewerDescriptions.h"
#include "project/mdlCadImport.h"
#include "project/mdlSaveLoadCadPasses.h"
#include "app/frmPlexoraProgressBar.h"
#include "ui/UiServices.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlSaveLoad {
namespace {

using mdlCadImport::setProgressBar;
using mdlCadImport::setProgressLabel;
using mdlCadImport::setProgressValue;

// Insert types that survive deleteUnusedInserts in land patterns and panels. Type 0 is spared
// here, but that pass removes it from the boards in a second step.
bool keptInsertType(int32_t type) {
    switch (type) {
        case 0: case 2: case 3: case 6: case 7: case 8: case 9: case 10: case 13: case 14: return true;
        default: return false;
    }
}

// Classes 16, 17 and 18 return in deleteUnusedLayers, where the layers their entities lie on are
// kept. A class dropped here therefore no longer holds a layer.
bool keptClass(int32_t graphicClass) {
    return graphicClass == 0 || graphicClass == 16 || graphicClass == 17 || graphicClass == 18;
}

// Layer types that stay even when nothing is drawn on them. Other types survive only when
// deleteUnusedLayers finds a reason to set the row's keep flag.
bool keptLayerType(int32_t type) {
    switch (type) {
        case 1: case 2: case 4: case 6: case 7: case 9: case 15: case 16: case 24: case 28: case 29: case 30:
        case 33: case 34:
            return true;
        default:
            return false;
    }
}

// Goes through the viewer's blocks, takes those that are boards and deletes the inserts with one
// of the two fixed names, compared without regard to case. Entities that cannot be described as
// inserts are passed over.
void removeFakeFiducials() {
    vxeditor::VxControl& vx = vxeditor::instance();
    std::vector<int32_t> blocks;
    if (vx.listFiles(blocks) != 0) return;  // 89
    for (const int32_t position : blocks) {
        mdlCADViewer::CadBlock block;
        if (mdlCADViewer::describeBlock(position, block) != 0 || block.intType != mdlCADViewer::kTypeBoard) continue;
        std::vector<int32_t> entities;
        if (vx.listEntities(block.intGeometrynumber, entities) != 0) continue;  // 54
        for (const int32_t entity : entities) {
            mdlCADViewer::CadInsert insert;
            if (mdlCADViewer::describeInsert(block.intGeometrynumber, entity, insert) != 0) continue;
            if (compat::equalsIgnoreCase(insert.strName, "CORVANE_FAKE_FIDUCIAL_1") ||
                compat::equalsIgnoreCase(insert.strName, "CORVANE_FAKE_FIDUCIAL_2"))
                vx.deleteEntity(block.intGeometrynumber, entity);  // 156
        }
    }
}

// Turns a code list into the last index of a loop that starts at 0: 15 codes give 14. An empty
// list gives -1, so the callers' loops do not run at all.
int16_t highestIndex(int16_t listKind) {
    std::vector<std::string> codes;
    vxeditor::instance().getCodeList(listKind, codes);  // 90
    return static_cast<int16_t>(codes.size()) - 1;
}

// Element 0 of `geometries` is a placeholder, so the count is one less than the size and the loop
// starts at 1. The types not kept go first, then type 0 from the boards, then the boards' own text
// entities.
void deleteUnusedInserts(const std::vector<int16_t>& geometries) {
    vxeditor::VxControl& vx = vxeditor::instance();
    const int32_t n = static_cast<int32_t>(geometries.size()) - 1;
    setProgressLabel("Delete Inserts\nGeometries to Process: " + std::to_string(n));
    mdlCadImport::progress().ProgressBar.setVisible(true);
    setProgressBar(0, static_cast<float>(n), 0);
    const int16_t highest = highestIndex(mdlCADViewer::kCodeListInsertTypes);
    for (int32_t p = 1; p <= n; ++p) {
        setProgressValue(static_cast<float>(p));
        for (int16_t type = 0; type <= highest; ++type) {
            if (keptInsertType(type)) continue;
            // kNoSuchItem ends the type loop for this geometry only; the next geometry starts
            // again at type 0. Other results are ignored and the next type is tried.
            if (vx.deleteInsertsOfType(geometries[p], type) == mdlCADViewer::kNoSuchItem) break;  // 217
        }
    }
    std::vector<int16_t> boards;
    if (vx.listGeometriesOfType(mdlCADViewer::kTypeBoard, boards) == 0) {  // 79
        // Unknown inserts stay in land patterns and panels only.
        for (const int16_t board : boards)
            if (vx.deleteInsertsOfType(board, 0) == mdlCADViewer::kNoSuchItem) break;
    }
    vx.endInsertDeletion();  // 219
    if (vx.listGeometriesOfType(mdlCADViewer::kTypeBoard, boards) == 0) {
        for (const int16_t board : boards) {
            std::vector<int32_t> texts;
            if (vx.listEntitiesOfKind(board, mdlCADViewer::kEntityText, texts) != 0) continue;  // 57
            for (const int32_t text : texts)
                if (vx.deleteEntity(board, text) < 0) break;
        }
    }
}

// Has to run before deleteUnusedLayers, which looks at the entities still present to decide which
// layers are in use.
void deleteUnusedClasses(const std::vector<int16_t>& geometries) {
    vxeditor::VxControl& vx = vxeditor::instance();
    const int32_t n = static_cast<int32_t>(geometries.size()) - 1;
    setProgressLabel("Delete Graphic Classes\nGeometries to Process: " + std::to_string(n));
    setProgressBar(0, static_cast<float>(n), 0);
    const int16_t highest = highestIndex(mdlCADViewer::kCodeListGraphicClasses);
    for (int32_t p = 1; p <= n; ++p) {
        setProgressValue(static_cast<float>(p));
        for (int16_t graphicClass = 0; graphicClass <= highest; ++graphicClass) {
            if (keptClass(graphicClass)) continue;
            if (vx.deleteEntitiesOfClass(geometries[p], graphicClass) == mdlCADViewer::kNoSuchItem) break;  // 216
        }
    }
    vx.endClassDeletion();  // 218
}

// One existing layer. It is deleted only when `keep` stayed false and its type is not in
// keptLayerType, so either reason alone is enough to hold it.
struct LayerRow {
    int16_t number = 0;
    std::string name;
    int16_t type = 0;
    bool keep = false;  // Allow Delete "N"
};

// Works in three steps: list the layers by trying their numbers, mark those in use, delete the
// rest. A layer is marked when it carries an entity of the classes asked for below, when it is the
// first one named "0", or when a pad stack places a tool on it.
void deleteUnusedLayers(const std::vector<int16_t>& geometries) {
    vxeditor::VxControl& vx = vxeditor::instance();
    std::vector<LayerRow> rows;
    std::unordered_map<int16_t, std::size_t> rowOfLayer;  // the first row of each layer number
    int16_t last = 0;
    // The counter is 32 bits wide because a 16-bit one could never exceed 32767 and the bound
    // would not end the loop.
    for (int32_t k = 0; k <= 32767 && last != mdlCADViewer::kNoSuchItem; ++k) {
        LayerRow row;
        row.number = static_cast<int16_t>(k);
        const int16_t status = vx.getLayerType(row.number, row.type);  // 36
        // A negative status skips this number, and only kNoSuchItem ends the scan. Gaps in the
        // layer numbers therefore do not hide the layers behind them.
        if (status < 0) {
            last = status;
            continue;
        }
        last = vx.getLayerName(row.number, row.name);  // 32
        rowOfLayer.emplace(row.number, rows.size());
        rows.push_back(std::move(row));
    }
    // A layer number without a row is ignored, so entities on a layer the scan did not list do no
    // harm here.
    const auto keepLayer = [&](int16_t layer) {
        const auto it = rowOfLayer.find(layer);
        if (it != rowOfLayer.end()) rows[it->second].keep = true;
    };
    // Class 3 is asked for too, although its entities are gone by now.
    for (const int16_t graphicClass : {int16_t{3}, int16_t{16}, int16_t{17}, int16_t{18}}) {
        for (std::size_t p = 1; p < geometries.size(); ++p) {
            std::vector<int32_t> entities;
            if (vx.listEntitiesOfClass(geometries[p], graphicClass, entities) != 0) continue;  // 55
            for (const int32_t entity : entities) {
                mdlCADViewer::CadEntity header;
                if (mdlCADViewer::describeEntity(geometries[p], entity, header) == 0) keepLayer(header.intLayer);  // 58
            }
        }
    }
    const auto named0 = std::find_if(rows.begin(), rows.end(), [](const LayerRow& r) { return r.name == "0"; });
    if (named0 != rows.end()) named0->keep = true;
    std::vector<int16_t> padStacks;
    if (vx.listGeometriesOfType(mdlCADViewer::kTypePadStack, padStacks) == 0) {
        for (const int16_t padStack : padStacks) {
            std::vector<int32_t> entities;
            vx.listEntities(padStack, entities);  // 54
            for (const int32_t entity : entities) {
                mdlCADViewer::CadInsert insert;
                mdlCADViewer::describeInsert(padStack, entity, insert);  // 59
                mdlCADViewer::CadGeometry placed;
                mdlCADViewer::describeGeometry(insert.intPlacedGeometry, placed);  // 80
                // Only inserts that place a tool geometry hold their layer through this step. Pads
                // on other layers depend on the layer type or on the class step above.
                if (placed.intKind != mdlCADViewer::kKindTool) continue;
                mdlCADViewer::CadEntity header;
                if (mdlCADViewer::describeEntity(padStack, entity, header) == 0) keepLayer(header.intLayer);
            }
        }
    }

    const int32_t m = static_cast<int32_t>(rows.size());
    setProgressLabel("Delete Layers\nLayers to Process: " + std::to_string(m));
    setProgressBar(0, static_cast<float>(m), 0);
    for (int32_t r = 1; r <= m; ++r) {
        setProgressValue(static_cast<float>(r));
        // Rows count from 0 while the progress value counts from 1. A row of type 3 without the
        // keep flag is deleted here, while one of type 6 stays even when it is unused.
        const LayerRow& row = rows[r - 1];
        if (!row.keep && !keptLayerType(row.type)) vx.deleteLayer(row.number, true);  // 215
    }
}

}  // namespace

// The format decides the work: NDF data only loses its placeholder fiducials, .VX data goes
// through the deletions and both pad passes, and other formats go straight to the land-pattern
// step. The result stays 0 unless the .VX branch changes it.
int16_t cleanCadData(const std::string& strOriginalCADFormat) {
    vxeditor::VxControl& vx = vxeditor::instance();
    if (ui::UiServices* services = ui::servicesIfSet()) services->setMousePointer(ui::MousePointer::Hourglass);
    frmPlexoraProgressBar& form = mdlCadImport::progress();
    form.show(ui::Modeless);
    setProgressLabel("Building Geometry List");
    setProgressValue(0);

    // Both lists start with a placeholder, as the deletion passes and copySharedLandPatterns count
    // from element 1.
    std::vector<int16_t> geometries{-1};
    std::vector<int16_t> boards{-1};
    std::vector<int16_t> listed;
    // "None" is an empty list; any other refusal ends the clean-up at once.
    const int16_t boardList = vx.listGeometriesOfType(mdlCADViewer::kTypeBoard, listed);  // 79
    if (boardList < 0 && boardList != mdlCADViewer::kNone) return 0;
    geometries.insert(geometries.end(), listed.begin(), listed.end());
    boards.insert(boards.end(), listed.begin(), listed.end());

    int16_t result = 0;
    if (strOriginalCADFormat == mdlCadImport::kFormatNdf) {
        removeFakeFiducials();
    } else if (strOriginalCADFormat == mdlCadImport::kFormatVx) {
        for (const int16_t type : {mdlCADViewer::kTypeLandPattern, mdlCADViewer::kTypePanel})
            if (vx.listGeometriesOfType(type, listed) == 0) geometries.insert(geometries.end(), listed.begin(), listed.end());
        // Only the placeholder is there, so neither a board nor a land pattern nor a panel was
        // listed.
        if (geometries.size() == 1) {
            result = -1;
        } else {
            // The order matters: layers are judged by what is still drawn on them, so unused
            // inserts and classes must be gone first.
            deleteUnusedInserts(geometries);
            deleteUnusedClasses(geometries);
            deleteUnusedLayers(geometries);
            fixPadOffsets();
            if (fixDoublePads()) {
                vx.regenerate();   // 157
                vx.updateView();   // 165
                vx.redraw();       // 6
            } else {
                result = -2;
            }
        }
    }
    // Three elements mean the placeholder and two boards, the fewest that can share a land
    // pattern. This step does not depend on the format and also runs after the user stopped the
    // double-pad check.
    if (boards.size() >= 3) copySharedLandPatterns(boards);
    vx.endCleanUp(-1);  // 231
    return result;
}

}  // namespace mdlSaveLoad
