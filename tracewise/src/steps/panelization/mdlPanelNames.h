#pragma once
// The panel-name rule shared by Create New Panel, Rename and Accept
// Configuration: at most 26 characters, none of "@#.,:'`|;<>/\", the blank,
// the regional decimal symbol, the double quote and the tab.

#include <string>
#include <string_view>

namespace mdlPanelNames {

// True when the name passes; else `message` says why (CR LF lines).
bool checkPanelName(std::string_view name, std::string& message);

}  // namespace mdlPanelNames
