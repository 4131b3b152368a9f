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
    // The fields are ordered by size so that a record carries no padding.
    int32_t position = 0;
    int32_t classWord = 0;
    std::size_t slot = 0;        // index in the holder's entity list
    int16_t kind = vxKind::Insert;
    int16_t holder = 0;          // geometry that holds the entity
    int16_t layer = -1;
    int16_t inserted = 0;        // insert
    int16_t insertType = 0;      // insert
    int16_t mirror = 0;          // insert
    int16_t justification = 0;   // text
    bool shown = true;
    std::optional<VxColour> colour;
    double x = 0;                // insert and text position
    double y = 0;
    double scale = 1;            // insert
    double rotation = 0;         // degrees, insert and text
    double height = 0;           // text
    double width = 0;            // text
    std::vector<VxAttribute> attributes;
    std::vector<VxPolyline> polylines;  // graphic
    std::string name;            // insert
    std::string text;            // text

    bool isInsert() const { return kind == vxKind::Insert; }
    bool mirrored() const { return (mirror & 1) != 0; }
};

}  // namespace vxeditor
