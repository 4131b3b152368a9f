#pragma once
// Subtype lookups of the NDF export and import over the open project's subtype numbering.

#include <cstdint>
#include <string>

namespace mdlNDFLoad {

// The number the open project's subtype numbering gives (family, subtype name),
// both looked up without regard to case; -1 when either is missing.
// Not built yet: it needs the project model, and raises error 51 saying so.
int16_t getSubtypeNumber(std::string& family, std::string& subtypeName);

}  // namespace mdlNDFLoad
