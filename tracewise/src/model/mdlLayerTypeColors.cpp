/*
 * Keeps a table of the distinct layer types the viewer reports and colours layers from it.
 * loadLayerTypes fills the shared table; ensureLayerColorSettings walks it, looks row names up in
 * the open project's colour table and passes hits to setLayerTypeColor, which asks the viewer for
 * the layers of that type. The load has to come first, because an empty table leaves nothing to
 * colour.
 */
#include "model/mdlLayerTypeColors.h"

#include <algorithm>
#include <exception>

#include "app/clsColor.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "app/mdlMainViewerConstants.h"
#include "compat/Numbers.h"
#include "model/clsProject.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlLayerTypeColors {

std::vector<LayerTypeRow> g_layerTypeTable;
int32_t g_intLayerTypeCount = 0;

void loadLayerTypes() {
    if (mdlMain::g_dictLayerConstants.empty()) return;
    vxeditor::VxControl& vx = vxeditor::instance();
    std::vector<int16_t> layers;
    const int16_t listed = vx.listLayersOfType(-1, layers);  // 125
    g_intLayerTypeCount = 0;
    // The count is already 0 here, so clearing the table keeps the two in step.
    if (listed != 0) {
        g_layerTypeTable.clear();
        return;
    }
    std::vector<int16_t> types;
    for (const int16_t layer : layers) {
        int16_t type = 0;
        if (vx.getLayerType(layer, type) != 0) continue;  // 36
        // Inserting at the lower bound keeps the list sorted and free of repeats: types 5, 2, 5
        // end as 2, 5.
        const auto at = std::lower_bound(types.begin(), types.end(), type);
        if (at != types.end() && *at == type) continue;
        types.insert(at, type);
    }
    g_layerTypeTable.clear();
    for (const int16_t type : types) {
        const std::string number = std::to_string(type);
        const std::string* name = mdlMain::g_dictLayerConstants.Find(number);
        g_layerTypeTable.push_back({number, name ? *name : std::string()});
    }
    g_intLayerTypeCount = static_cast<int32_t>(g_layerTypeTable.size());
}

void ensureLayerColorSettings() {
    std::shared_ptr<colColors> table;
    const std::shared_ptr<colProcesses> processes = gProject ? gProject->colProcesses() : nullptr;
    if (processes && processes->Exists("LayerColorSettings")) {
        if (const auto process = processes->Item("LayerColorSettings")) table = process->colColors();
    }
    for (const LayerTypeRow& row : g_layerTypeTable) {
        try {
            // With no project, process or colour table, table stays null and the rows are passed
            // over here. Unnamed rows, which loadLayerTypes keeps with an empty name, are skipped
            // too.
            if (!table || row.name.empty() || !table->Exists(row.name)) continue;
            const auto colour = table->Item(row.name);
            setLayerTypeColor(static_cast<int16_t>(std::stoi(row.number)), compat::toInt16(colour->intRed()),
                              compat::toInt16(colour->intGreen()), compat::toInt16(colour->intBlue()));
        } catch (const std::exception&) {
            // A row that cannot be coloured keeps the viewer's colour.
        }
    }
}

void setLayerTypeColor(int16_t layerType, int16_t intRed, int16_t intGreen, int16_t intBlue) {
    vxeditor::VxControl& vx = vxeditor::instance();
    std::vector<int16_t> layers;
    if (vx.listLayersOfType(layerType, layers) != 0) return;  // 125
    for (const int16_t layer : layers) vx.setLayerColour(layer, intRed, intGreen, intBlue);  // 43
}

}  // namespace mdlLayerTypeColors
