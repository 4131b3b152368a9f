#pragma once
// Subtype lookups of the NDF export and import: the open project's subtype
// numbering, and the subtype-number map (glblDictSubtypeNumberMap) that a
// panel program's subtypes.ndf fills.

#include <cstdint>
#include <string>

#include "ndf/NdfReadMessage.h"

namespace mdlNDFLoad {

// The number the open project's subtype numbering (colSubtypeNameNumbers)
// gives (family, subtype name), both looked up without regard to case; -1 when
// either is missing or no project is open. A stored number beyond 16 bits is
// error 6 naming the subtype.
int16_t getSubtypeNumber(std::string& family, std::string& subtypeName);

// Replaces the subtype-number map by the records of `folder` + "subtypes.ndf"
// ("@FAMILY NUMBER "NAME"", fields at blanks and commas, upper-cased, the first
// record of a number kept). False when the file is missing (map left empty) or
// a record cannot be read (map keeps what came before it). In a debug mode the
// duplicate and failure messages are appended to `messages` when given.
bool readSubtypesNdf(const std::string& folder, NdfReadMessages* messages = nullptr);

// The name the map holds for (upper-cased family, number field); when none, the
// number field itself, which is then recorded as its own name.
std::string resolveNdfSubtypeName(const std::string& family, const std::string& numberField);

// The two failure messages of the panel-level readers: "Unable to load
// necessary file." when nothing was read yet (lineCount 0), else "Unable to
// parse file." quoting the line.
NdfReadMessage readerFailureMessage(const std::string& path, int32_t lineCount);

// The subtype name the subtype-number map (glblDictSubtypeNumberMap) gives the
// number text, exactly as passed, under the upper-cased family; False, and the
// name left as it was, when either is missing.
bool getNdfSubtypeName(const std::string& family, const std::string& number, std::string& name);

}  // namespace mdlNDFLoad
