/*
 * Implements what all controls share: joining and leaving the form, loading it on first use,
 * keeping the base properties and deciding whether a person can act on the control. Property calls
 * pass through use() before they touch base_, and changes reach the attached view, if there is
 * one, through notify().
 */
#include "ui/Control.h"

#include "ui/Errors.h"

#include "ui/Form.h"
#include "ui/Forms.h"
#include "ui/Tabs.h"

namespace ui {

Control::Control(Form& form, std::string name, ControlKind kind)
    : form_(&form), name_(std::move(name)), kind_(kind) {
    // Taken before the control is added, so the first control gets 0 and the third gets 2.
    base_.tabIndex = static_cast<int>(form.controls_.size());
    form.addControl(this);
}

Control::~Control() {
    // The derived part is already destroyed at this point, so the view has to let go without
    // reading the control's own properties.
    if (view_) view_->detached();
    Forms::controlGone(this);
    form_->removeControl(this);
}

void Control::use() const {
    Form* f = form_;
    // The loading and unloading tests keep a control that is touched during either phase from
    // starting load() again.
    if (f->designEnded_ && !f->loaded_ && !f->loading_ && !f->unloading_) f->load();
}

void Control::notify(ChangeKind kind, int a, int b, int c, int d, const void* item) const {
    if (view_) view_->changed(Change{kind, a, b, c, d, item});
}

bool Control::enabled() const { use(); return base_.enabled; }
bool Control::visible() const { use(); return base_.visible; }
int Control::left() const { use(); return base_.left; }
int Control::top() const { use(); return base_.top; }
int Control::width() const { use(); return base_.width; }
int Control::height() const { use(); return base_.height; }
const std::string& Control::toolTipText() const { use(); return base_.toolTipText; }
int Control::tabIndex() const { use(); return base_.tabIndex; }

void Control::setEnabled(bool on) {
    use();
    // Equal values end here, so the view hears only of real changes.
    if (base_.enabled == on) return;
    base_.enabled = on;
    notifyCommon();
}

void Control::setVisible(bool on) {
    use();
    if (base_.visible == on) return;
    base_.visible = on;
    notifyCommon();
}

void Control::setLeft(int twips) { move(twips, base_.top, base_.width, base_.height); }
void Control::setTop(int twips) { move(base_.left, twips, base_.width, base_.height); }
void Control::setWidth(int twips) { move(base_.left, base_.top, twips, base_.height); }
void Control::setHeight(int twips) { move(base_.left, base_.top, base_.width, twips); }

void Control::move(int left, int top, int width, int height) {
    use();
    // Tested before anything is stored. A size of 0 is accepted, and left and top may be negative.
    if (width < 0 || height < 0) raiseError(errInvalidValue, name_, "negative size");
    if (base_.left == left && base_.top == top && base_.width == width && base_.height == height) return;
    base_.left = left;
    base_.top = top;
    base_.width = width;
    base_.height = height;
    notifyCommon();
}

void Control::placedByLayout(int left, int top, int width, int height) {
    // Neither use() nor notifyCommon() is called: the geometry comes from the Qt layer, and
    // telling the view would send it straight back.
    base_.left = left;
    base_.top = top;
    base_.width = width;
    base_.height = height;
}

void Control::setToolTipText(std::string text) {
    use();
    if (base_.toolTipText == text) return;
    base_.toolTipText = std::move(text);
    notifyCommon();
}

void Control::setTabIndex(int index) {
    use();
    base_.tabIndex = index;
}

void Control::zOrder(bool front) {
    use();
    static int counter = 0;
    // One counter serves the controls of all forms and only grows, so the latest call goes
    // furthest: front gives 1, a following back gives -2, the next front 3.
    base_.zOrder = front ? ++counter : -(++counter);
    notifyCommon();
}

void Control::setFocus() {
    use();
    if (!canFocus() || !form_->visible_) return;
    // A hidden or disabled container stops the focus just as the control's own flags do. Which tab
    // page is current is not tested in this loop.
    for (const Control* c = this; c; c = c->container_)
        if (!c->base_.visible || !c->base_.enabled) return;
    Forms::moveFocus(*this);
}

bool Control::hasFocus() const { return Forms::focused() == this; }

bool Control::acceptsInput() const {
    if (!form_->acceptsInput()) return false;
    for (const Control* c = this; c; c = c->container_) {
        if (!c->base_.enabled || !c->base_.visible) return false;
        // page_ belongs to the child, tab() to its container. A control on page 2 is refused while
        // tab() gives 0, and with nested tabs each level must show the right page.
        if (c->container_ && c->container_->kind_ == ControlKind::Tabs &&
            static_cast<const Tabs*>(c->container_)->tab() != c->page_)
            return false;
    }
    return true;
}

void Control::captureDeclared() {
    baseDeclared_ = base_;
    saveDeclared();
}

void Control::resetToDeclared() {
    base_ = baseDeclared_;
    // The derived state is put back before the view is told, so the view does not read a mix of
    // declared and former values.
    restoreDeclared();
    notifyCommon();
    notifyContent();
}

}  // namespace ui
