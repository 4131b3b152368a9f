/*
 * Passes a message box on to the user interface services, or prints it and returns the caller's
 * preset answer at once, without waiting for anyone.
 */
#include "app/mdlMainMessageBox.h"

#include <iostream>

namespace mdlMain {

ui::MsgResult showMessageBox(const std::string& text, ui::MsgButtons buttons, ui::MsgIcon icon,
                             const std::string& title, ui::MsgResult unattended) {
    if (ui::UiServices* services = ui::servicesIfSet()) return services->messageBox(text, buttons, icon, title);
    std::cerr << (title.empty() ? ui::defaultTitle : title) << ":\n" << text << '\n';
    return unattended;
}

}  // namespace mdlMain
