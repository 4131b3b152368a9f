#pragma once
// Subtype lookups of the NDF export and import over the open project's subtype numbering.

#include <cstdint>
#include <string>

namespace mdlNDFLoad {

// The number the open project's subtype numbering (colSubtypeNameNumbers)
// gives (family, subtype name), both looked up without regard to case; -1 when
// either is missing or no project is open. A stored number beyond 16 bits is
// error 6 naming the subtype.
int16_t getSubtypeNumber(std::string& family, std::string& subtypeName);

// The subtype name the subtype-number map (glblDictSubtypeNumberMap) gives the
// number text, exactly as passed, under the upper-cased family; False, and the
// name left as it was, when either is missing.
bool getNdfSubtypeName(const std::string& family, const std::string& number, std::string& name);

}  // namespace mdlNDFLoad
