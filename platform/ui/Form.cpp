/*
 * Runs a form's life: design, load, show, hide and unload, with its geometry and the input a
 * person gives it. arrange() ends the design, after which the first use of most members loads the
 * form. Each change is stored in the form first and then passed on to the host that draws it, if
 * there is one, and to Forms, which keeps the focus and the modal stack shared by the forms.
 * Handlers run synchronously and may hide or unload the form, so the flags are tested again after
 * some of them.
 */
#include "ui/Form.h"

#include <algorithm>
#include <set>

#include "compat/Error.h"
#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/Errors.h"
#include "ui/FormHost.h"
#include "ui/Forms.h"
#include "ui/Splitter.h"
#include "ui/UiServices.h"

namespace ui {

namespace {
// Null while no services are set, so callers test the result and the form then works without a
// screen.
FormHost* host() {
    UiServices* s = servicesIfSet();
    return s ? &s->formHost() : nullptr;
}
}  // namespace

Form::Form(std::string name) : name_(std::move(name)) { Forms::registerForm(this); }

// The derived class is already destroyed here, so its Form_* overrides can no longer be reached.
// The host and the splitter are told to let go of the form before it leaves the registry.
Form::~Form() {
    if (FormHost* h = host()) h->formDestroyed(*this);
    if (dockSplitter_) dockSplitter_->formGone(this);
    Forms::unregisterForm(this);
}

void Form::arrange(WindowDecl window, LayoutNode root) {
    window_ = window;
    root_ = std::move(root);
    std::set<Control*> seen;
    struct Walker {
        Form& f;
        std::set<Control*>& seen;
        // Walks the tree and gives each control its container and page. Children of a Frame get
        // the frame and page -1, children of Tabs get the tab control and their own index (the
        // third child is on page 2), and other kinds pass on what they were given.
        void bind(LayoutNode& n, Control* container, int page) {
            auto take = [&](Control* c) {
                if (!c) return;
                if (&c->form() != &f)
                    throw compat::Error(errMissing, f.name_, "control " + c->name() + " belongs to another form");
                if (!seen.insert(c).second)
                    throw compat::Error(errMissing, f.name_, "control " + c->name() + " is placed twice");
                c->container_ = container;
                c->page_ = page;
                if (n.kind == LayoutKind::Place) {
                    c->base_.left = n.left;
                    c->base_.top = n.top;
                    c->base_.width = n.width;
                    c->base_.height = n.height;
                }
                // Fixed sizes come after the Place rectangle, so a positive one wins over the
                // width or height given there.
                if (n.fixedHeightTw > 0) c->base_.height = n.fixedHeightTw;
                if (n.fixedWidthTw > 0) c->base_.width = n.fixedWidthTw;
            };
            switch (n.kind) {
                case LayoutKind::Frame:
                    take(n.control);
                    for (auto& ch : n.children) bind(ch, n.control, -1);
                    break;
                case LayoutKind::Tabs:
                    take(n.control);
                    for (std::size_t i = 0; i < n.children.size(); ++i)
                        bind(n.children[i], n.control, static_cast<int>(i));
                    break;
                default:
                    take(n.control);
                    for (auto& ch : n.children) bind(ch, container, page);
                    break;
            }
        }
    };
    Walker{*this, seen}.bind(root_, nullptr, -1);
    width_ = window_.designedWidth;
    height_ = window_.designedHeight;
    if (window_.startPosition == StartPosition::Manual) {
        left_ = window_.left;
        top_ = window_.top;
    }
    arranged_ = true;
    // This has to follow the walk, so that the placed positions and sizes are part of the declared
    // state that unload() returns to.
    endDesign();
}

void Form::endDesign() {
    if (designEnded_) return;
    designEnded_ = true;
    for (Control* c : controls_) c->captureDeclared();
    declaredCaption_ = caption_;
}

void Form::ensureLoaded() {
    // Before the design ends, members can be used in a constructor without running Form_Load. The
    // loading and unloading flags keep a handler that reads a property from loading the form again
    // halfway.
    if (designEnded_ && !loaded_ && !loading_ && !unloading_) load();
}

void Form::notifyHost() {
    if (!loaded_) return;
    if (FormHost* h = host()) h->formChanged(*this);
}

const std::string& Form::caption() { ensureLoaded(); return caption_; }
void Form::setCaption(std::string caption) {
    ensureLoaded();
    caption_ = std::move(caption);
    notifyHost();
}
bool Form::enabled() { ensureLoaded(); return enabled_; }
void Form::setEnabled(bool on) {
    ensureLoaded();
    if (enabled_ == on) return;
    enabled_ = on;
    notifyHost();
}
bool Form::visible() { ensureLoaded(); return visible_; }
int Form::left() { ensureLoaded(); return left_; }
int Form::top() { ensureLoaded(); return top_; }
int Form::width() { ensureLoaded(); return width_; }
int Form::height() { ensureLoaded(); return height_; }
void Form::setLeft(int twips) { move(twips, top_, width_, height_); }
void Form::setTop(int twips) { move(left_, twips, width_, height_); }
void Form::setWidth(int twips) { move(left_, top_, twips, height_); }
void Form::setHeight(int twips) { move(left_, top_, width_, twips); }

void Form::move(int left, int top, int width, int height) {
    ensureLoaded();
    // A negative size is refused before any field changes, so a failed call leaves the geometry as
    // it was.
    if (width < 0 || height < 0) raiseError(errInvalidValue, name_, "negative size");
    bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    notifyHost();
    // Resize comes after the fields are stored and the host is told, so the handler reads the new
    // size. A move without a size change raises nothing.
    if (resized && loaded_) Form_Resize();
}

WindowState Form::windowState() { ensureLoaded(); return windowState_; }
void Form::setWindowState(WindowState state) {
    ensureLoaded();
    if (windowState_ == state) return;
    windowState_ = state;
    notifyHost();
    if (loaded_) Form_Resize();
}

const std::vector<Control*>& Form::controls() {
    ensureLoaded();
    return controls_;
}

Control* Form::findControl(const std::string& name) const {
    for (Control* c : controls_)
        if (c->name() == name) return c;
    return nullptr;
}

void Form::removeControl(Control* c) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
}

void Form::load() {
    if (loaded_ || loading_) return;
    endDesign();
    loading_ = true;
    // Set before Form_Load runs, so the handler can use the form's own members without loading it
    // again. If the handler throws, both flags and the entry in Forms are taken back and the
    // exception goes on to the caller.
    loaded_ = true;
    Forms::formLoaded(this);
    try {
        Form_Load();
    } catch (...) {
        loading_ = false;
        loaded_ = false;
        Forms::formUnloaded(this);
        throw;
    }
    loading_ = false;
}

bool Form::isTopLevel() const {
    return dockSplitter_ == nullptr && window_.kind != WindowKind::MdiChild && window_.kind != WindowKind::DockPane;
}

void Form::show(ShowMode mode, Form* owner) {
    load();
    if (!loaded_) return;  // unloaded by its own Load
    // modalDepth_ also catches a form that is already hidden but whose earlier modal show() has
    // not returned yet.
    if (mode == Modal && (visible_ || modalDepth_ > 0))
        throw compat::Error(400, name_, "Form already displayed; can't show modally");
    FormHost* h = host();
    if (mode == Modal && !h)
        throw compat::Error(compat::err::ObjectNotSet, name_, "A modal form needs the user interface services");
    if (owner) owner_ = owner;
    visible_ = true;
    if (mode != Modal) {
        if (h) h->showForm(*this, mode, owner);
        if (isTopLevel()) takeFocus();
        return;
    }
    // The focus is noted before the form takes it, so that popModal can give it back.
    Control* focusBefore = Forms::focused();
    Forms::pushModal(this, focusBefore);
    ++modalDepth_;
    // The destructor undoes the push on each way out, including an exception from the host or a
    // handler.
    struct Pop {
        Form& f;
        ~Pop() {
            --f.modalDepth_;
            Forms::popModal(&f);
        }
    } pop{*this};
    h->showForm(*this, mode, owner);
    takeFocus();
    // A focus handler may already have hidden or unloaded the form; the modal loop is then
    // skipped.
    if (visible_ && loaded_) h->runModal(*this);
}

void Form::takeFocus() {
    Control* now = Forms::focused();
    if (now && &now->form() == this) return;
    // Back to the control that had the focus last, else the first in tab order.
    Control* target = nullptr;
    if (lastFocus_ && lastFocus_->canFocus() && lastFocus_->acceptsInput()) target = lastFocus_;
    if (!target) {
        for (Control* c : controls_)
            if (c->canFocus() && c->acceptsInput() && (!target || c->base_.tabIndex < target->base_.tabIndex))
                target = c;
    }
    if (target)
        Forms::moveFocus(*target);
    else
        Forms::focusForm(*this);
}

void Form::hide() {
    // Hiding a form that is not loaded loads it first, so Form_Load runs even though nothing is
    // shown.
    load();
    if (!visible_) return;
    visible_ = false;
    Forms::formHidden(this);
    if (FormHost* h = host()) h->hideForm(*this);
}

bool Form::unload() {
    if (!loaded_ || unloading_) return true;
    int cancel = 0;
    Form_Unload(cancel);
    // Any value but 0 keeps the form loaded, and nothing has been changed up to here.
    if (cancel != 0) return false;
    if (!loaded_) return true;  // unloaded again from its own handler
    // Set before the focus is dropped, so formHidden raises no lostFocus, and before the controls
    // are reset, so that reading a property meanwhile cannot load the form again.
    unloading_ = true;
    visible_ = false;
    Forms::formHidden(this);
    if (FormHost* h = host()) h->formUnloaded(*this);
    for (Control* c : controls_) c->resetToDeclared();
    caption_ = declaredCaption_;
    enabled_ = true;
    lastFocus_ = nullptr;
    loaded_ = false;
    Forms::formUnloaded(this);
    unloading_ = false;
    return true;
}

double Form::scaleTwipsPerPixel() {
    ensureLoaded();
    UiServices* s = servicesIfSet();
    return s ? s->twipsPerPixel() : 15.0;
}

bool Form::acceptsInput() const {
    if (!loaded_ || !visible_ || !enabled_ || busy_ > 0 || Forms::blockedByModal(*this)) return false;
    // A docked form also depends on the form holding its pane: if that one is disabled, unloaded
    // or blocked by a modal form, input is refused here too.
    if (dockSplitter_) {
        const Form& host = dockSplitter_->form();
        if (!host.enabled_ || !host.loaded_ || Forms::blockedByModal(host)) return false;
    }
    return true;
}

bool Form::pressButton(bool defaultButton) {
    for (Control* c : controls_) {
        if (c->kind() != ControlKind::Button) continue;
        auto* b = static_cast<Button*>(c);
        // The first matching button in the order of controls_ decides; if its click is refused, no
        // other button is tried.
        if (defaultButton ? b->defaultButton() : b->cancelButton()) return b->user().click();
    }
    return false;
}

bool Form::User::close() {
    if (!f_.loaded_) return true;
    if (f_.busy_ > 0 || Forms::blockedByModal(f_)) return false;
    return f_.unload();
}

void Form::User::resized(int width, int height) {
    // The new size comes from the window, so it is stored directly and not sent back to the host
    // as move() would do. An unchanged size raises no Resize.
    if (width == f_.width_ && height == f_.height_) return;
    f_.width_ = width;
    f_.height_ = height;
    if (f_.loaded_) f_.Form_Resize();
}

void Form::User::moved(int left, int top) {
    f_.left_ = left;
    f_.top_ = top;
}

void Form::User::stateChanged(WindowState state) {
    if (state == f_.windowState_) return;
    f_.windowState_ = state;
    if (f_.loaded_) f_.Form_Resize();
}

bool Form::User::dblClick() {
    if (!f_.acceptsInput()) return false;
    f_.Form_DblClick();
    return true;
}

bool Form::User::enterKey() { return f_.acceptsInput() && f_.pressButton(true); }
bool Form::User::escapeKey() { return f_.acceptsInput() && f_.pressButton(false); }

bool Form::User::keyDown(int keyCode, int shift) {
    if (!f_.acceptsInput()) return false;
    f_.Form_KeyDown(keyCode, shift);
    return true;
}

}  // namespace ui
