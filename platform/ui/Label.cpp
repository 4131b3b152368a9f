/*
 * Keeps a label's look in s_ and resizes the label when a setter changes something its text size
 * depends on. Such setters store the value first and then call fitToText, which measures what is
 * in s_. Simulated clicks come in through User and reach the click event only while the label
 * accepts input.
 */
#include "ui/Label.h"

#include "ui/UiServices.h"

namespace ui {

Label::Label(Form& form, std::string name, std::string caption) : Control(form, std::move(name), ControlKind::Label) {
    s_.caption = std::move(caption);
}

void Label::fitToText() {
    if (!s_.autoSize) return;
    // Measuring text needs the services; without them the label keeps its size.
    UiServices* ui = servicesIfSet();
    if (!ui) return;
    // A wrapped label needs a positive width to wrap at. With width 0 it is measured as a single
    // run of text, which gives it a width.
    if (s_.wordWrap && width() > 0) {
        move(left(), top(), width(), ui->textHeight(s_.font, s_.caption, width()));
    } else {
        move(left(), top(), ui->textWidth(s_.font, s_.caption), ui->textHeight(s_.font, s_.caption));
    }
}

const std::string& Label::caption() const { use(); return s_.caption; }

void Label::setCaption(std::string caption) {
    use();
    s_.caption = std::move(caption);
    notifyContent();
    fitToText();
}

LabelAlignment Label::alignment() const { use(); return s_.alignment; }
void Label::setAlignment(LabelAlignment a) { use(); s_.alignment = a; notifyContent(); }
bool Label::autoSize() const { use(); return s_.autoSize; }
// Turning autoSize off leaves the last fitted size, since fitToText then returns at once.
void Label::setAutoSize(bool on) { use(); s_.autoSize = on; fitToText(); }
bool Label::wordWrap() const { use(); return s_.wordWrap; }
void Label::setWordWrap(bool on) { use(); s_.wordWrap = on; notifyContent(); fitToText(); }
int Label::borderStyle() const { use(); return s_.borderStyle; }
void Label::setBorderStyle(int style) { use(); s_.borderStyle = style; notifyContent(); }
Colour Label::backColor() const { use(); return s_.backColor; }
void Label::setBackColor(Colour c) { use(); s_.backColor = c; notifyContent(); }
Colour Label::foreColor() const { use(); return s_.foreColor; }
void Label::setForeColor(Colour c) { use(); s_.foreColor = c; notifyContent(); }
bool Label::fontBold() const { use(); return s_.font.bold; }
void Label::setFontBold(bool on) { use(); s_.font.bold = on; notifyContent(); fitToText(); }
const Font& Label::font() const { use(); return s_.font; }
void Label::setFont(Font f) { use(); s_.font = std::move(f); notifyContent(); fitToText(); }

bool Label::User::click() {
    // False tells the caller that the label took no input and no handler ran.
    if (!l_.acceptsInput()) return false;
    l_.click.raise();
    return true;
}

}  // namespace ui
