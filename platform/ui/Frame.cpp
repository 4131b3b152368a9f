/*
 * Keeps a frame's caption and border style, passing each change on through notifyContent, and
 * turns a person's click into the Click event.
 */
#include "ui/Frame.h"

namespace ui {

Frame::Frame(Form& form, std::string name, std::string caption) : Control(form, std::move(name), ControlKind::Frame) {
    s_.caption = std::move(caption);
}

const std::string& Frame::caption() const { use(); return s_.caption; }
void Frame::setCaption(std::string caption) { use(); s_.caption = std::move(caption); notifyContent(); }
int Frame::borderStyle() const { use(); return s_.borderStyle; }
void Frame::setBorderStyle(int style) { use(); s_.borderStyle = style; notifyContent(); }

// Returns false, without raising Click, while the frame accepts no input.
bool Frame::User::click() {
    if (!f_.acceptsInput()) return false;
    f_.click.raise();
    return true;
}

}  // namespace ui
