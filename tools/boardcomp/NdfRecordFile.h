#pragma once
// The strict record reader, shared with the converter through ndfcheck.

#include "ndfcheck/NdfRecordFile.h"

namespace boardcomp {

using ndfcheck::Fields;
using ndfcheck::lengthText;
using ndfcheck::NdfLine;
using ndfcheck::NdfRecordFile;
using ndfcheck::parseNumber;
using ndfcheck::splitFields;

}  // namespace boardcomp
