#pragma once
// Small project-file texts for the reading tests: each element a leaf with its
// attributes in order (the reader ignores the nesting), the standard attribute
// lists of the elements the tests use, and editing of such lists.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pftest {

using Attrs = std::vector<std::pair<std::string, std::string>>;

// "<name a="v" .../>", the values escaped.
std::string leaf(std::string_view name, const Attrs& attrs = {});
// The body inside the root element.
std::string fileOf(const std::string& body);

Attrs without(Attrs attrs, std::string_view name);
Attrs with(Attrs attrs, std::string_view name, std::string value);

// Complete attribute lists as the writer gives them.
Attrs boardAttrs(std::string geometry = "3");
Attrs componentAttrs(std::string refdes);
Attrs subtypePinAttrs(std::string name, std::string family = "CHIP", std::string subtype = "CAP0603");
Attrs packageAttrs(std::string name);
Attrs pinAttrs(std::string name);
Attrs alignmentGroupAttrs();
Attrs alignmentPointAttrs();
Attrs inspectionPackageAttrs(std::string name, std::string shape = "Rectangle");
Attrs inspectionZoneAttrs(std::string name, std::string surface = "T");

}  // namespace pftest
