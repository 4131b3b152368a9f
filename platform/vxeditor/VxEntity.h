#pragma once
// One entity of a geometry: an insert (kind 1), a graphic (kind 2) or a text
// (kind 3). It is found by its data position alone; the fields of the other
// kinds stay at their defaults.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vxeditor/VxAttribute.h"
#include "vxeditor/VxColour.h"
#include "vxeditor/VxPolyline.h"

namespace vxeditor {

namespace vxKind {
inline constexpr int16_t Insert = 1;
inline constexpr int16_t Graphic = 2;
inline constexpr int16_t Text = 3;
}  // namespace vxKind

struct VxEntity {
    int32_t position = 0;
    int16_t kind = vxKind::Insert;
    int16_t holder = 0;          // geometry that holds the entity
    std::size_t slot = 0;        // index in the holder's entity list
    int16_t layer = -1;
    int32_t classWord = 0;
    bool shown = true;
    std::optional<VxColour> colour;
    std::vector<VxAttribute> attributes;

    // insert
    int16_t inserted = 0;
    std::string name;
    int16_t insertType = 0;
    double x = 0;                // also the text position
    double y = 0;
    double scale = 1;
    double rotation = 0;         // degrees, also the text rotation
    int16_t mirror = 0;

    // graphic
    std::vector<VxPolyline> polylines;

    // text
    std::string text;
    int16_t justification = 0;
    double height = 0;
    double width = 0;

    bool isInsert() const { return kind == vxKind::Insert; }
    bool mirrored() const { return (mirror & 1) != 0; }
};

}  // namespace vxeditor
