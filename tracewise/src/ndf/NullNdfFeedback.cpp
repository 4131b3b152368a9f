/*
 * Returns the progress state to its starting values on unload and answers message boxes from their
 * button set alone.
 */
#include "ndf/NullNdfFeedback.h"

void NullNdfFeedback::unloadProgressWindow() {
    min_ = 0;
    max_ = 100;
    value_ = 0;
    visible_ = false;
    enabled_ = true;
}

NdfFeedback::Answer NullNdfFeedback::messageBox(std::string_view, Buttons buttons, Icon, std::string_view) {
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
}
