#pragma once
// One geometry slot (block). Its entities are kept in insertion order; a
// deleted entity leaves an empty place until the list is compacted, so that a
// deletion costs no shifting. A deleted slot keeps its number.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vxeditor/VxAperture.h"
#include "vxeditor/VxAttribute.h"
#include "vxeditor/VxBox.h"
#include "vxeditor/VxEntity.h"
#include "vxeditor/VxFrame.h"
#include "vxeditor/VxTool.h"

namespace vxeditor {

namespace vxGeometryKind {
inline constexpr int16_t Plain = 0;
inline constexpr int16_t Aperture = 1;
inline constexpr int16_t Tool = 2;
}  // namespace vxGeometryKind

struct VxGeometry {
    int16_t number = 0;
    bool deleted = false;
    std::string name;
    int16_t type = 0;
    int16_t kind = vxGeometryKind::Plain;
    int16_t fileNumber = -1;
    std::vector<VxAttribute> attributes;
    VxAperture aperture;
    VxTool tool;
    int32_t pending = 0;          // data position the next new entity takes (0 none)

    std::vector<std::shared_ptr<VxEntity>> entities;  // empty places are null
    std::size_t liveCount = 0;

    // extents cache, valid while it holds the document's revision (0 stale)
    mutable uint64_t cachedRevision = 0;
    mutable VxBox cachedExtents;
    // the inserts' boxes in this geometry by slot (picking), valid while
    // boxesRevision holds the document's revision (0 stale)
    mutable uint64_t boxesRevision = 0;
    mutable std::vector<VxBox> cachedInsertBoxes;
    // the same boxes placed by a few recent frames (large geometries only), dropped with them
    struct PlacedBoxes {
        VxFrame frame;
        std::vector<VxBox> boxes;
    };
    mutable std::vector<PlacedBoxes> cachedPlacedBoxes;

    template <class F>
    void eachEntity(F&& f) const {
        for (const auto& e : entities)
            if (e) f(*e);
    }

    void append(std::shared_ptr<VxEntity> e) {
        e->holder = number;
        e->slot = entities.size();
        entities.push_back(std::move(e));
        ++liveCount;
    }

    void remove(const VxEntity& e) {
        if (e.slot < entities.size() && entities[e.slot].get() == &e) {
            entities[e.slot].reset();
            --liveCount;
        }
        if (entities.size() > 64 && liveCount * 2 < entities.size()) compact();
    }

    void compact() {
        std::size_t out = 0;
        for (auto& e : entities) {
            if (!e) continue;
            e->slot = out;
            entities[out++] = std::move(e);
        }
        entities.resize(out);
    }
};

}  // namespace vxeditor
