#pragma once
// One named display state of the CAD viewer, keyed by its view key (form, level
// and side, in upper case) in the project's colViews. Held so far by its name
// and two flags; the view-state tables add its lists.

#include <string>

class clsViews {
public:
    std::string strName;
    bool blnAttribVisible = false;
    bool blnLeaveInPreState = false;  // applying the view changes only the toolbar
};
