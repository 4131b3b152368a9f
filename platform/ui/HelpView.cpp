/*
 * Keeps the address of the page shown in the pane and tells the UiServices, if set, about each
 * navigation.
 */
#include "ui/HelpView.h"

#include "ui/UiServices.h"

namespace ui {

void HelpView::navigate(const std::string& url) {
    use();
    url_ = url;
    notifyContent();
    if (UiServices* s = servicesIfSet()) s->helpNavigated(url, false);
}

void HelpView::navigateNewWindow(const std::string& url) {
    use();
    // url_ keeps its value, since the pane stays on its page.
    if (UiServices* s = servicesIfSet()) s->helpNavigated(url, true);
}

}  // namespace ui
