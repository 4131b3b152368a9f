#pragma once
// The graphic view states as the shell calls them (mdlGraphicState). Start-up
// connects them to the view-state module; until then, and in tests that do not
// set them, they do nothing.

#include <functional>
#include <string>

namespace ViewStateCalls {

struct Procedures {
    std::function<void(const std::string& form, const std::string& level, const std::string& side, bool pressTop)>
        applyFormView;
    std::function<void()> initializeViews;
    std::function<void()> setNoProjectToolbar;
};

// Installs the procedures and returns the ones they replace.
Procedures install(Procedures procedures);
// Whether any procedure is installed.
bool installed();

void applyFormView(const std::string& form, const std::string& level, const std::string& side, bool pressTop);
void initializeViews();
void setNoProjectToolbar();

}  // namespace ViewStateCalls
