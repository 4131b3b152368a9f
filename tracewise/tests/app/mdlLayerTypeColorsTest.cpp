/*
 * Checks the table of layer types in use and the colouring of layers by type from a project's
 * colour settings. loadLayerTypes builds the global table from the viewer's layers and the global
 * name dictionary; ensureLayerColorSettings then matches the row names against the project's
 * colours and sets the layer colours, so the load has to come first. Failures are injected into
 * single viewer calls to show which rows or layers stay untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewerTestSupport.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "model/mdlLayerTypeColors.h"
#include "app/mdlMainViewerConstants.h"
#include "vxeditor/VxLayer.h"

using namespace mdlLayerTypeColors;

namespace {

// Layers of the given types, the layer-type names as start-up reads them from
// the viewer (code list 6), and a project with a "LayerColorSettings" table.
class LayerTypeColors : public ::testing::Test {
protected:
    // The globals are copied before fillNames replaces them, and the destructor puts them back so
    // that other tests see no trace.
    LayerTypeColors() : savedNames_(mdlMain::g_dictLayerConstants), savedTable_(g_layerTypeTable) {
        fillNames();
        core.project->colProcesses(std::make_shared<colProcesses>());
        auto process = core.project->colProcesses()->Add("LayerColorSettings", "", "LayerColorSettings");
        process->colColors(std::make_shared<colColors>());
        // Colours are packed as red + 256 * green + 65536 * blue, so this one is pure green and
        // the plain 255 below is pure red.
        process->colColors()->Add("Pad Top", 0 + 256 * 255 + 65536 * 0, "Pad Top");
        process->colColors()->Add("Pad Bottom", 255, "Pad Bottom");
    }
    ~LayerTypeColors() override {
        mdlMain::g_dictLayerConstants = savedNames_;
        g_layerTypeTable = savedTable_;
        // The count is a separate global and must be kept equal to the table size.
        g_intLayerTypeCount = static_cast<int32_t>(savedTable_.size());
    }

    // Returns void because ASSERT_EQ needs that, and cannot stand in the constructor itself. Keys
    // are the list positions as text, which are the layer type numbers.
    void fillNames() {
        mdlMain::g_dictLayerConstants.RemoveAll();
        std::vector<std::string> names;
        ASSERT_EQ(vx.getCodeList(6, names), 0);
        for (size_t i = 0; i < names.size(); ++i) mdlMain::g_dictLayerConstants.Add(std::to_string(i), names[i]);
    }

    // Gives the new layer the colour 1, 2, 3, so a test can tell an untouched layer from a
    // coloured one.
    int16_t layer(const std::string& name, int16_t type) {
        int16_t number = 0;
        EXPECT_EQ(vx.addLayer(name, number), 0);
        EXPECT_EQ(vx.setLayerType(number, type), 0);
        EXPECT_EQ(vx.setLayerColour(number, 1, 2, 3), 0);
        return number;
    }

    vxeditor::VxColour colour(int16_t number) { return vx.document().layer(number)->colour; }

    static std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (const LayerTypeRow& r : g_layerTypeTable) out.push_back(r.number + " " + r.name);
        return out;
    }

    ScopedViewer viewer;
    vxeditor::VxControl& vx = viewer.vx;
    ScopedCore core;

private:
    compat::OrderedDictionary<std::string> savedNames_;
    std::vector<LayerTypeRow> savedTable_;
};

}  // namespace

// Five layers share three types; with layer 0 that makes four rows. The order is numeric: 12
// follows 7, where a sort by text would put it before 3.
TEST_F(LayerTypeColors, TableHoldsEachTypeOnceAscending) {
    for (const int16_t type : {7, 3, 7, 12, 3}) layer("L" + std::to_string(type), type);
    loadLayerTypes();
    // Layer 0 of the empty document has type 0.
    EXPECT_EQ(rows(), (std::vector<std::string>{"0 UNKNOWN GRAPHIC", "3 SIGNAL INNER", "7 PAD BOTTOM",
                                                "12 PASTE BOTTOM"}));
    EXPECT_EQ(g_intLayerTypeCount, 4);

    // A type without a name keeps an empty name.
    layer("X", 200);
    mdlMain::g_dictLayerConstants.Add("200", "");
    loadLayerTypes();
    EXPECT_EQ(rows().back(), "200 ");
}

// Without names the load stops early: the row for the new type 7 is missing and the old count of
// 2, types 0 and 6, stands.
TEST_F(LayerTypeColors, EmptyNameTableKeepsThePreviousTable) {
    layer("PT", 6);
    loadLayerTypes();
    const auto before = rows();
    mdlMain::g_dictLayerConstants.RemoveAll();
    layer("PB", 7);
    loadLayerTypes();
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(g_intLayerTypeCount, 2);
}

// Unlike missing names, a failing layer list empties the table that an earlier load had filled.
TEST_F(LayerTypeColors, FailingLayerListLeavesNoTypes) {
    layer("PT", 6);
    loadLayerTypes();
    vx.failMember(vxeditor::VxMember::ListLayersOfType, -9);
    loadLayerTypes();
    EXPECT_EQ(g_intLayerTypeCount, 0);
    EXPECT_TRUE(g_layerTypeTable.empty());
}

// Both layers of type 6 take the colour, so it goes to the type and not to the first layer found.
// Matching ignores case.
TEST_F(LayerTypeColors, LayersOfANamedTypeTakeTheProjectColour) {
    const int16_t padTop = layer("PAD_TOP", 6);
    const int16_t padTop2 = layer("PAD_TOP_2", 6);
    const int16_t padBottom = layer("PAD_BOTTOM", 7);
    const int16_t silk = layer("SILK", 15);  // "SILKSCREEN TOP": no colour in the table
    loadLayerTypes();
    ensureLayerColorSettings();
    EXPECT_EQ(colour(padTop), (vxeditor::VxColour{0, 255, 0}));  // "PAD TOP" matches "Pad Top"
    EXPECT_EQ(colour(padTop2), (vxeditor::VxColour{0, 255, 0}));
    EXPECT_EQ(colour(padBottom), (vxeditor::VxColour{255, 0, 0}));
    EXPECT_EQ(colour(silk), (vxeditor::VxColour{1, 2, 3}));
}

// Neither a project without the colour process nor the absence of a project raises an error; the
// layers keep their colours.
TEST_F(LayerTypeColors, MissingTableOrProjectChangesNothing) {
    const int16_t padTop = layer("PAD_TOP", 6);
    loadLayerTypes();
    core.project->colProcesses()->Remove("LayerColorSettings");
    ensureLayerColorSettings();
    EXPECT_EQ(colour(padTop), (vxeditor::VxColour{1, 2, 3}));
    gProject.reset();
    ensureLayerColorSettings();
    EXPECT_EQ(colour(padTop), (vxeditor::VxColour{1, 2, 3}));
}

// A failing call is passed over silently, whether it sets a colour or lists the layers. Once the
// failures are cleared the same call works, so no failed state is kept.
TEST_F(LayerTypeColors, FailedViewerCallsSkipTheRow) {
    const int16_t padTop = layer("PAD_TOP", 6);
    const int16_t padBottom = layer("PAD_BOTTOM", 7);
    loadLayerTypes();
    vx.failMember(vxeditor::VxMember::SetLayerColour, -8);
    ensureLayerColorSettings();
    EXPECT_EQ(colour(padTop), (vxeditor::VxColour{1, 2, 3}));
    vx.clearFailures();

    vx.failMember(vxeditor::VxMember::ListLayersOfType, -9);
    setLayerTypeColor(7, 9, 9, 9);
    EXPECT_EQ(colour(padBottom), (vxeditor::VxColour{1, 2, 3}));
    vx.clearFailures();
    setLayerTypeColor(7, 9, 9, 9);
    EXPECT_EQ(colour(padBottom), (vxeditor::VxColour{9, 9, 9}));
}
