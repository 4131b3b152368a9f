/*
 * Sample project-file elements are produced as text in two stages: preset functions return ordered
 * lists of name and value pairs, and leaf turns such a list into one self-closing element. Between
 * the two, with and without change a single attribute, so a test states only what differs from the
 * preset. fileOf then wraps the joined elements in the root element. The functions share no state,
 * and lists are passed by value, so a preset can be varied repeatedly.
 */
#include "ElementBuilder.h"

#include "projectfile/mdlSaveLoad.h"

namespace pftest {

std::string leaf(std::string_view name, const Attrs& attrs) {
    std::string s = "<" + std::string(name);
    // Only values are escaped; element and attribute names go in as given and must already be
    // valid XML names. Attributes keep the order of the list.
    for (const auto& [k, v] : attrs) s += " " + k + "=\"" + mdlSaveLoad::EscapeInvalidXMLCharacter(v) + "\"";
    return s + "/>\r\n";
}

// The body is inserted unescaped, so it has to be finished XML such as leaf returns. An empty body
// leaves a root without children.
std::string fileOf(const std::string& body) { return "<TRACE_WISE version=\"1.0\">\r\n" + body + "</TRACE_WISE>\r\n"; }

// Every entry of that name is removed; a name that is not in the list leaves it unchanged.
Attrs without(Attrs attrs, std::string_view name) {
    std::erase_if(attrs, [&](const auto& a) { return a.first == name; });
    return attrs;
}

// A match is replaced in place, so the attribute order stays the same; an unknown name is appended
// at the end. Only the first match changes.
Attrs with(Attrs attrs, std::string_view name, std::string value) {
    for (auto& a : attrs)
        if (a.first == name) {
            a.second = std::move(value);
            return attrs;
        }
    attrs.emplace_back(std::string(name), std::move(value));
    return attrs;
}

Attrs boardAttrs(std::string geometry) {
    return {{"geometry_number", std::move(geometry)}, {"board_name", "B1"}, {"state_assign_packages", "3"},
            {"state_subtype_components", "3"}, {"state_select_alignment_points", "2"},
            {"state_select_surface_map_points", "1"}, {"top_camera_contrast", "7"}, {"top_camera_Integrations", "8"},
            {"bottom_camera_contrast", "9"}, {"bottom_camera_integrations", "10"}, {"surfacemap_before_aligning", "1"},
            {"view_subcomponents_bysurface", "0"}, {"state_opt_edit_camera", "1"}, {"state_opt_edit_components", "2"},
            {"state_opt_comptest_status", "3"}, {"state_opt_board_thickness", "4"}, {"state_opt_set_exclusion", "1"},
            {"state_opt_board_processes", "2"}, {"completed_subtyping_side", "1"}};
}

Attrs componentAttrs(std::string refdes) {
    return {{"reference_name", std::move(refdes)}, {"family", "CHIP"}, {"locked", "1"}, {"package_name", "CAP0603"},
            {"use_board_camera", "0"}, {"this_camera_for_all_pins", "1"}, {"camera_contrast", "4"},
            {"camera_integrations", "6"}};
}

// surface, top and bottom describe the same side here, so a test that changes one through with
// must change the others to keep them in agreement.
Attrs subtypePinAttrs(std::string name, std::string family, std::string subtype) {
    return {{"name", std::move(name)}, {"number", "1"}, {"family", std::move(family)}, {"subtype", std::move(subtype)},
            {"camera_contrast", "-1"}, {"camera_integrations", "-1"}, {"abs_x_loc", "2999.25"}, {"abs_y_loc", "500"},
            {"surface", "T"}, {"top", "1"}, {"bottom", "0"}};
}

// The centroid of 0.8 is half the body length of 1.6; overriding one does not adjust the other.
Attrs packageAttrs(std::string name) {
    return {{"name", std::move(name)}, {"geometry_number", "30"}, {"smd", "1"}, {"family", "CHIP"},
            {"body_length_flag", "1"}, {"body_length", "1.6"}, {"centroid", "0.8"}, {"single_pin", "1"},
            {"source_library", "Library"}, {"status", "Assigned"}, {"x_centroid", "0.05"}, {"y_centroid", "-0.05"},
            {"pitch_pad_length", "0.6"}, {"pitch_pad_width", "0.3"}, {"single_pin_pitch", "1.5"}};
}

// The pad location, shape and size repeat the pin's own values, so a test that needs to tell them
// apart has to override one set.
Attrs pinAttrs(std::string name) {
    return {{"name", std::move(name)}, {"number", "1"}, {"shape", "Round"}, {"length", "0.3"}, {"width", "0.3"},
            {"offset", "0"}, {"x_location", "0.5"}, {"y_location", "0.5"}, {"orientation", "0"},
            {"ndf_orientation", "90"}, {"pad_rotation", "0"}, {"pitch", "1.27"}, {"family", "CHIP"},
            {"subtype", "CAP0603"}, {"smd", "1"}, {"pad_x_location", "0.5"}, {"pad_y_location", "0.5"},
            {"pad_shape", "Round"}, {"pad_x_size", "0.3"}, {"pad_y_size", "0.3"}, {"fov", "20"},
            {"fovexception", "1"}, {"resolution", "512"}};
}

Attrs alignmentGroupAttrs() {
    return {{"x_loc", "1000"}, {"y_loc", "1000"}, {"fov", "500"}, {"rect_data_position", "17"}, {"geometry_number", "3"}};
}

Attrs alignmentPointAttrs() {
    return {{"component", "U1"}, {"pin", "A1"}, {"x_loc", "999.5"}, {"y_loc", "1000.5"}, {"geometry_number", "3"},
            {"pitch", "1"}, {"x_min", "999.3"}, {"y_min", "1000.3"}, {"x_max", "999.7"}, {"y_max", "1000.7"},
            {"mirror", "0"}, {"data_position", "1201"}, {"fiducial", "0"}, {"board_id", "0"}, {"pin_number", "1"},
            {"boardname", "B1"}, {"abspadrotation", "12.5"}};
}

// Length, width and diameter are present whatever shape is passed, so the shape alone does not
// change which sizes are written.
Attrs inspectionPackageAttrs(std::string name, std::string shape) {
    return {{"name", std::move(name)}, {"geometry_number", "2"}, {"shape", std::move(shape)}, {"length", "30"},
            {"width", "40"}, {"diameter", "20"}, {"hole_size", "0"}, {"count", "2"}};
}

Attrs inspectionZoneAttrs(std::string name, std::string surface) {
    return {{"name", std::move(name)}, {"surface", std::move(surface)}, {"x_location", "1500"}, {"y_location", "1500"},
            {"rotation", "90"}, {"subtype", "IZP1"}, {"contrast", "5"}, {"integration", "6"}};
}

}  // namespace pftest
