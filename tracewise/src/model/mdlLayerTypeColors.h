#pragma once
// Pushes the project's layer-type colours (its colour table "LayerColorSettings")
// into the viewer control: a table of the layer types present in the loaded CAD
// data, named from g_dictLayerConstants, and the colouring of every layer of a
// type whose name has a colour in that table (names compared without regard to case).

#include <cstdint>
#include <string>
#include <vector>

namespace mdlLayerTypeColors {

struct LayerTypeRow {
    std::string number;  // the layer type as decimal text
    std::string name;    // its name in g_dictLayerConstants, empty when it has none
};

// The distinct layer types of the loaded data, ascending; kept for the whole run.
extern std::vector<LayerTypeRow> g_layerTypeTable;
extern int32_t g_intLayerTypeCount;

// Rebuilds the table from the viewer's layers; leaves it as it was while
// g_dictLayerConstants is empty, and empties it when the viewer lists no layer.
void loadLayerTypes();
// Colours every layer whose type has a colour in the open project's
// "LayerColorSettings"; a row that cannot be coloured is skipped silently.
void ensureLayerColorSettings();
// Gives every layer of that type the colour; a failed layer list changes nothing.
void setLayerTypeColor(int16_t layerType, int16_t intRed, int16_t intGreen, int16_t intBlue);

}  // namespace mdlLayerTypeColors
