#pragma once
// The project defaults of new and open: the field-of-view rules of the
// application's defaults for the project's machine, the default threshold file
// re-based onto this installation, one test-status change of the viewing tool
// applied to a component and its pins, and the map from each subtype to the
// tuned subtype whose thresholds it uses.

#include <string>

namespace mdlSaveLoad {

// The project's colFOVRules becomes a copy of the default rule set of its
// series and model (the first set when there is none for it): numeric bounds
// converted from mils to the CAD page unit, "MIN" and "MAX" as "Min" and "Max".
void setDefaultFOVRules();
// The same for another series and model than the project's.
void setDefaultFOVRules(const std::string& series, const std::string& model);
// The project's strDefaultThresholdFile: the home folder's parent, "thresholds",
// and the stored file name (the text after its last "\" or "/").
void setDefaultThresholdFile();
// For every board of that name (any case) holding the component: its
// "k7r_test_status" attribute set to `strStatus` and its subtype pins moved
// into or out of the "NO TEST" and "NO LOAD" families.
void setComponentTestStatus(const std::string& strBoardName, const std::string& strRefDes,
                            const std::string& strStatus);
// Rebuilds every tuned family's dictSubtypeMap from the subtype table; a
// failure is logged and shown, and the walk goes on.
void resetThresholdMap();

}  // namespace mdlSaveLoad
