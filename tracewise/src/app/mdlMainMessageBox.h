#pragma once
// Message boxes of the application core. They go to the user interface
// services; where none are set (a tool, start-up before the window system), the
// box is written to standard error and answered with `unattended`.

#include <string>

#include "ui/UiServices.h"

namespace mdlMain {

ui::MsgResult showMessageBox(const std::string& text, ui::MsgButtons buttons, ui::MsgIcon icon,
                             const std::string& title = {}, ui::MsgResult unattended = ui::MsgResult::Ok);

}  // namespace mdlMain
