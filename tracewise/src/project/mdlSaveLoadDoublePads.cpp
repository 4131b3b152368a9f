// Double-pad check: surface-mount pad stacks may carry a second pad on a bottom
// layer, which the system does not support. The kept top and bottom pad and
// signal layers are paired for mirroring and the bottom pads deleted; when
// the deleted pads differ from the top ones the user decides, once, whether
// the import goes on.
#include <string>
#include <unordered_map>
#include <vector>

#include "app/mdlMainMessageBox.h"
#include "project/mdlCADViewerCodes.h"
#include "project/mdlCADViewerDescriptions.h"
#include "project/mdlCadImport.h"
#include "project/mdlSaveLoadCadPasses.h"
#include "ui/UiServices.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlSaveLoad {
namespace {

// One signal or pad layer with its side. The two flags are all that pairing needs: equal `pad` and
// different `bottom` make a pair.
struct LayerRow {
    int16_t number;
    bool bottom;  // side letter "B"
    bool pad;     // kind letter "P"
};

// Collects layers of four types, keeps those whose property is 1 or 2, resets that property to 0
// and pairs top with bottom. The rows returned also tell fixDoublePads which layers count and on
// which side they lie.
std::vector<LayerRow> pairedLayers() {
    vxeditor::VxControl& vx = vxeditor::instance();
    struct Kind {
        int16_t layerType;
        bool bottom, pad;
    };
    std::vector<LayerRow> rows;
    // The top types 1 and 6 are listed before the bottom types 2 and 7. In the pairing below, the
    // first partner of a match is therefore the top layer.
    for (const Kind kind : {Kind{1, false, false}, Kind{6, false, true}, Kind{2, true, false}, Kind{7, true, true}}) {
        std::vector<int16_t> layers;
        if (vx.listLayersOfType(kind.layerType, layers) != 0) continue;  // 125
        for (const int16_t layer : layers) rows.push_back({layer, kind.bottom, kind.pad});
    }
    std::vector<LayerRow> kept;
    for (const LayerRow& row : rows) {
        int16_t property = 0;
        vx.getLayerProperty(row.number, property);  // 230
        if (property != 1 && property != 2) continue;
        vx.setLayerProperty(row.number, 0);  // 229
        kept.push_back(row);
    }
    for (std::size_t e = 0; e < kept.size(); ++e) {
        for (std::size_t g = e + 1; g < kept.size(); ++g) {
            // A pad layer pairs only with a pad layer and a signal layer only with a signal layer.
            // The search takes the first match after row e and then moves on to the next row.
            if (kept[g].pad == kept[e].pad && kept[g].bottom != kept[e].bottom) {
                vx.pairLayers(kept[e].number, kept[g].number);  // 184
                break;
            }
        }
    }
    return kept;
}

std::string differingPadsWarning(const std::string& padStackName) {
    return "The data file being loaded has different pad size definitions\n"
           "for the same component based upon placement surface.\n"
           "\n"
           "This design technique is not supported by Tracewise\n"
           "and should be corrected prior to using this data file.\n"
           "\n"
           "You may load this file into VIRDEX(tm) and review the\n"
           "following Pad Stack for an example of the problem discovered.\n"
           "Please note that additional Pad Stacks may exhibit the same problem.\n"
           "\n"
           "\"" + padStackName + "\"\n"
           "\n"
           "If you choose to continue loading, it is possible that the pad sizes for some\n"
           "components placed on the bottom surface of the board will not be correct.\n"
           "\n"
           "Would you like to continue?";
}

// Compares the geometry each top pad places with that of each bottom pad, so false means that all
// of them place one and the same geometry. Top 12 against bottom 12 and 15 gives true because of
// the 15.
bool padsDiffer(int16_t padStack, const std::vector<int32_t>& top, const std::vector<int32_t>& bottom) {
    const auto placed = [&](int32_t pad) {
        mdlCADViewer::CadInsert insert;
        mdlCADViewer::describeInsert(padStack, pad, insert);  // 59
        return insert.intPlacedGeometry;
    };
    std::vector<int16_t> bottomPlaced;
    for (const int32_t pad : bottom) bottomPlaced.push_back(placed(pad));
    for (const int32_t pad : top) {
        const int16_t geometry = placed(pad);
        for (const int16_t other : bottomPlaced)
            if (other != geometry) return true;
    }
    return false;
}

}  // namespace

// Works through the pad stacks one at a time and sorts their inserts into top and bottom by layer.
// Stacks with pads on one side only are left alone. The result is false only when the user
// declines to go on.
bool fixDoublePads() {
    vxeditor::VxControl& vx = vxeditor::instance();
    int16_t smd = 0;
    // Without the keyword no pad stack can be recognised as surface-mount, so the check ends
    // before any layer property is touched.
    if (vx.getKeywordIndex("SMD", smd) != 0) return true;  // 65
    const std::vector<LayerRow> layers = pairedLayers();
    if (layers.empty()) return true;
    std::unordered_map<int16_t, bool> bottomOfLayer;  // the first row of each layer
    for (const LayerRow& row : layers) bottomOfLayer.emplace(row.number, row.bottom);

    bool asked = false;
    std::vector<int16_t> padStacks;
    if (vx.listGeometriesOfType(mdlCADViewer::kTypePadStack, padStacks) == 0) {  // 79
        const int32_t count = static_cast<int32_t>(padStacks.size());
        mdlCadImport::setProgressLabel("Fixing Double Pads\nPad Stacks to Process: " + std::to_string(count - 1));
        mdlCadImport::setProgressBar(0, static_cast<float>(count), 0);
        for (int32_t i = 0; i < count; ++i) {
            const int16_t padStack = padStacks[i];
            mdlCadImport::setProgressValue(static_cast<float>(i));
            // getAttributeValue takes no geometry of its own, so the pad stack has to be made
            // current first.
            vx.setCurrentGeometry(padStack);  // 69
            std::string value;
            // Having the attribute is what counts; its value is not looked at.
            if (vx.getAttributeValue(smd, value) != 0) continue;  // 64
            std::vector<int32_t> entities;
            // A pad on each side takes two entities, so a shorter list can be skipped.
            if (vx.listEntities(padStack, entities) != 0 || entities.size() < 2) continue;  // 54
            mdlCADViewer::CadGeometry header;
            if (mdlCADViewer::describeGeometry(padStack, header) != 0) continue;  // 80
            std::vector<int32_t> top, bottom;
            for (const int32_t entity : entities) {
                mdlCADViewer::CadEntity entityHeader;
                mdlCADViewer::describeEntity(padStack, entity, entityHeader);  // 58
                if (entityHeader.intKind != mdlCADViewer::kEntityInsert) continue;
                const auto row = bottomOfLayer.find(entityHeader.intLayer);
                // Inserts on layers that pairedLayers did not return belong to neither side and
                // are never deleted here.
                if (row == bottomOfLayer.end()) continue;
                (row->second ? bottom : top).push_back(entity);
            }
            if (top.empty() || bottom.empty()) continue;
            // Once the user has agreed, `asked` skips both the comparison and the question, and
            // the later pad stacks lose their bottom pads without another box.
            if (!asked && padsDiffer(padStack, top, bottom)) {
                asked = true;
                const ui::MsgResult answer =
                    mdlMain::showMessageBox(differingPadsWarning(header.strName), ui::MsgButtons::YesNo,
                                            ui::MsgIcon::Exclamation, "K7R Tracewise", ui::MsgResult::Yes);
                if (answer != ui::MsgResult::Yes) {
                    // Closes the clean-up on this way out too. Bottom pads deleted from earlier
                    // pad stacks stay deleted.
                    vx.endCleanUp(-1);  // 231
                    return false;
                }
            }
            for (const int32_t pad : bottom) vx.deleteEntity(padStack, pad);  // 156
        }
    }
    vx.endCleanUp(-1);  // 231
    return true;
}

}  // namespace mdlSaveLoad
