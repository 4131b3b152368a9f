#pragma once
// The lookup tables that start-up fills from the code lists of the CAD viewer
// control (member 90): return codes ("0" -> "OK"), and graphic classes, insert
// types and layer types keyed by their index as decimal text ("6" -> "PAD TOP").
// Each maps text to text with exact keys.

#include <string>

#include "compat/OrderedDictionary.h"

namespace mdlMain {

extern compat::OrderedDictionary<std::string> g_dictReturnCodes;
extern compat::OrderedDictionary<std::string> g_dictGraphicClasses;
extern compat::OrderedDictionary<std::string> g_dictInsertTypes;
extern compat::OrderedDictionary<std::string> g_dictLayerConstants;

}  // namespace mdlMain
