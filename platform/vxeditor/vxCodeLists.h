#pragma once
// The six code lists of the viewer (90), first index 0: 1 return codes,
// 2 graphic classes, 3 insert types, 4 block types, 5 aperture shapes,
// 6 layer types. The program looks entries up by these exact spellings.

#include <cstdint>
#include <string>
#include <vector>

namespace vxeditor::vxCodeLists {

// The list of that kind, or null for an unknown kind.
const std::vector<std::string>* list(int16_t kind);

inline constexpr int16_t GraphicClassCount = 29;
inline constexpr int16_t InsertTypeCount = 27;
inline constexpr int16_t LayerTypeCount = 41;

}  // namespace vxeditor::vxCodeLists
