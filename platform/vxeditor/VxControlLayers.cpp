// VxControl: layer members.
#include "vxeditor/VxControl.h"

namespace vxeditor {

// These members look up, list, add, pair and delete layers by number, each handing run() its
// member id, a lambda with the work and the call's arguments. The lambda's result is the status: 0
// for success, -8 in most members for a layer that can't be found, -2 for a refused argument, -9
// for an empty list. Output arguments are reset before run(), so a failed call leaves them empty
// or zero. Changes to colour, visibility, pairing or existence request a repaint; changes to type
// or property don't.
int16_t VxControl::getLayerName(int16_t layer, std::string& name) {
    name.clear();
    return run(
        VxMember::GetLayerName,
        [&]() -> int16_t {
            const VxLayer* l = doc_.layer(layer);
            if (!l) return doc_.layerStatus(layer);
            name = l->name;
            return 0;
        },
        layer);
}

int16_t VxControl::getLayerType(int16_t layer, int16_t& layerType) {
    layerType = 0;
    return run(
        VxMember::GetLayerType,
        [&]() -> int16_t {
            const VxLayer* l = doc_.layer(layer);
            if (!l) return doc_.layerStatus(layer);
            layerType = l->type;
            return 0;
        },
        layer);
}

int16_t VxControl::setLayerColour(int16_t layer, int16_t red, int16_t green, int16_t blue) {
    return run(
        VxMember::SetLayerColour,
        [&]() -> int16_t {
            VxLayer* l = doc_.layer(layer);
            // The layer is tested before the colour, so an unknown layer combined with an invalid
            // colour gives -8, not -2.
            if (!l) return -8;
            if (!VxColour::valid(red, green, blue)) return -2;
            l->colour = {red, green, blue};
            requestRepaint();
            return 0;
        },
        layer, red, green, blue);
}

int16_t VxControl::setLayerShown(int16_t layer, int16_t shown) {
    return run(
        VxMember::SetLayerShown,
        [&]() -> int16_t {
            VxLayer* l = doc_.layer(layer);
            if (!l) return -8;
            // This is the same flag that setLayerOn writes, so the two members share one state and
            // the later call wins. Any nonzero value, -1 included, switches the layer on.
            l->on = shown != 0;
            requestRepaint();
            return 0;
        },
        layer, shown);
}

int16_t VxControl::setLayerOn(int16_t layer, int16_t on) {
    return run(
        VxMember::SetLayerOn,
        [&]() -> int16_t {
            VxLayer* l = doc_.layer(layer);
            if (!l) return -8;
            l->on = on != 0;
            requestRepaint();
            return 0;
        },
        layer, on);
}

int16_t VxControl::listLayersOfType(int16_t layerType, ShortList& layers) {
    layers.clear();
    return run(
        VxMember::ListLayersOfType,
        [&]() -> int16_t {
            // A layerType of -1 matches every type; deleted layers are left out even then. The
            // numbers follow the order of doc_.layers, not numeric order.
            for (const auto& l : doc_.layers)
                if (!l->deleted && (layerType == -1 || l->type == layerType)) layers.push_back(l->number);
            return layers.empty() ? -9 : 0;
        },
        layerType);
}

int16_t VxControl::addLayer(const std::string& name, int16_t& layer) {
    layer = 0;
    return run(
        VxMember::AddLayer,
        [&]() -> int16_t {
            if (name.empty() || name.size() > VxDocument::MaxText) return -2;
            // Adding a name that is in use returns the existing layer's number with status 0, so
            // repeated calls make no duplicates. The comparison is exact and case-sensitive, and a
            // deleted layer doesn't block its name.
            for (const auto& l : doc_.layers)
                if (!l->deleted && l->name == name) {
                    layer = l->number;
                    return 0;
                }
            VxLayer* l = doc_.addLayer(name);
            if (!l) return -1;
            layer = l->number;
            return 0;
        },
        name);
}

int16_t VxControl::setLayerType(int16_t layer, int16_t layerType) {
    return run(
        VxMember::SetLayerType,
        [&]() -> int16_t {
            VxLayer* l = doc_.layer(layer);
            if (!l) return -8;
            l->type = layerType;
            return 0;
        },
        layer, layerType);
}

int16_t VxControl::pairLayers(int16_t top, int16_t bottom) {
    return run(
        VxMember::PairLayers,
        [&]() -> int16_t {
            VxLayer* t = doc_.layer(top);
            VxLayer* b = doc_.layer(bottom);
            if (!t || !b) return -8;
            if (t == b) return -2;
            // Frees the former partners first, so that pairs stay mutual. With 1-2 and 3-4 paired,
            // pairLayers(2, 3) sets the pair of 1 and of 4 to -1 before linking 2 and 3; otherwise
            // 1 would still point to 2. Repeating an existing pair is harmless because the
            // assignments below restore both links.
            for (VxLayer* l : {t, b})
                if (VxLayer* old = doc_.layer(l->pair)) old->pair = -1;
            t->pair = bottom;
            b->pair = top;
            requestRepaint();
            return 0;
        },
        top, bottom);
}

int16_t VxControl::deleteLayer(int16_t layer, bool withEntities) {
    return run(
        VxMember::DeleteLayer,
        [&]() -> int16_t {
            VxLayer* l = doc_.layer(layer);
            if (!l) return -8;
            // Layer 0 can't be deleted, whatever withEntities says.
            if (layer == 0) return -2;
            doc_.deleteLayer(*l, withEntities);
            requestRepaint();
            return 0;
        },
        layer, withEntities);
}

int16_t VxControl::setLayerProperty(int16_t layer, int16_t value) {
    return run(
        VxMember::SetLayerProperty,
        [&]() -> int16_t {
            VxLayer* l = doc_.layer(layer);
            if (!l) return -8;
            l->property = value;
            return 0;
        },
        layer, value);
}

int16_t VxControl::getLayerProperty(int16_t layer, int16_t& value) {
    value = 0;
    return run(
        VxMember::GetLayerProperty,
        [&]() -> int16_t {
            const VxLayer* l = doc_.layer(layer);
            if (!l) return -8;
            value = l->property;
            return 0;
        },
        layer);
}

}  // namespace vxeditor
