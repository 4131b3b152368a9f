/*
 * Gives the header's four extern lookup tables their single definition, default-constructed
 * without entries.
 */
#include "app/mdlMainViewerConstants.h"

namespace mdlMain {

compat::OrderedDictionary<std::string> g_dictReturnCodes;
compat::OrderedDictionary<std::string> g_dictGraphicClasses;
compat::OrderedDictionary<std::string> g_dictInsertTypes;
compat::OrderedDictionary<std::string> g_dictLayerConstants;

}  // namespace mdlMain
