/*
 * Keeps the state shared by all forms: which exist, which are loaded, the focused control, the
 * active window and the stack of modal forms. Form reports its loading, hiding and modal showing
 * here, and focus changes pass through moveFocus or focusForm, which raise the events in a fixed
 * order. Forms and controls are held as plain pointers, so those that go away must be taken out.
 */
#include "ui/Forms.h"

#include <algorithm>

#include "compat/Text.h"
#include "ui/Control.h"
#include "ui/Errors.h"
#include "ui/Form.h"
#include "ui/FormHost.h"
#include "ui/Grid.h"
#include "ui/Splitter.h"
#include "ui/Text.h"
#include "ui/UiServices.h"

namespace ui {

namespace {

struct ModalEntry {
    Form* form;
    Control* focusBefore;
};

struct State {
    std::vector<Form*> all;
    std::vector<Form*> loaded;
    Control* focused = nullptr;
    Form* active = nullptr;
    std::vector<ModalEntry> modal;
};

State& st() {
    // Created on first use, so a form constructed during static initialisation can already
    // register.
    static State s;
    return s;
}

void erase(std::vector<Form*>& v, Form* f) { v.erase(std::remove(v.begin(), v.end(), f), v.end()); }

void tellHost(Control* c) {
    if (UiServices* s = servicesIfSet()) s->formHost().focusChanged(c);
}

// The window a form shows in: itself, or the form holding the pane it is docked in.
Form& windowOf(Form& f) {
    Form* w = &f;
    // Climbs from pane to holding form, at most 16 steps, so docking that forms a circle cannot
    // loop for ever. An undocked MDI child ends the climb as its own window.
    for (int guard = 0; guard < 16 && !w->isTopLevel(); ++guard) {
        if (w->dockSplitter())
            w = &w->dockSplitter()->form();
        else
            break;
    }
    return *w;
}

}  // namespace

std::vector<Form*> Forms::loaded() { return st().loaded; }
int Forms::count() { return static_cast<int>(st().loaded.size()); }

Form* Forms::find(std::string_view name) {
    for (Form* f : st().all)
        if (compat::equalsIgnoreCase(f->name(), name)) return f;
    return nullptr;
}

Form& Forms::item(std::string_view name) {
    Form* f = find(name);
    if (!f) raiseError(errMissing, "Forms", "no form " + std::string(name));
    return *f;
}

Control* Forms::focused() { return st().focused; }
Form* Forms::activeForm() { return st().active; }
Form* Forms::modalForm() { return st().modal.empty() ? nullptr : st().modal.back().form; }

void Forms::enterForm(Form& f) {
    Form& w = windowOf(f);
    // For a form docked in a main window, the main window becomes active and gets Activate once,
    // while the docked form gets GotFocus.
    if (st().active != &w && (w.isTopLevel() || &w == &f)) {
        st().active = &w;
        if (w.isTopLevel()) w.raiseActivate();
    }
    f.raiseGotFocus();
}

bool Forms::moveFocus(Control& to) {
    Control* from = st().focused;
    if (from == &to) return true;
    if (from) {
        // Validation is raised only for moves within one form. On a cancel the host is told the
        // old control again, so the screen goes back to it.
        if (from->kind() == ControlKind::Text && &from->form() == &to.form()) {
            bool cancel = false;
            static_cast<Text*>(from)->validate.raise(cancel);
            if (cancel) {
                tellHost(from);
                return false;
            }
        }
        if (from->kind() == ControlKind::Grid) {
            auto* g = static_cast<Grid*>(from);
            if (g->editing() && !g->finishEditing()) {
                tellHost(from);
                return false;
            }
        }
        // Validating or ending a cell edit runs handlers; if one moved the focus, that move stands
        // and this one is dropped.
        if (st().focused != from) return false;  // a handler moved the focus itself
        st().focused = nullptr;
        from->lostFocus.raise();
    }
    Form& target = to.form();
    if (!from || &from->form() != &target) enterForm(target);
    st().focused = &to;
    target.lastFocus_ = &to;
    tellHost(&to);
    to.gotFocus.raise();
    return true;
}

void Forms::focusForm(Form& form) {
    Control* from = st().focused;
    if (from && &from->form() == &form) return;
    if (from) {
        st().focused = nullptr;
        from->lostFocus.raise();
    }
    tellHost(nullptr);
    enterForm(form);
}

void Forms::registerForm(Form* f) { st().all.push_back(f); }

void Forms::unregisterForm(Form* f) {
    erase(st().all, f);
    erase(st().loaded, f);
    auto& m = st().modal;
    // The modal entry goes too, so blockedByModal never compares against a destroyed form; a later
    // popModal for it finds nothing.
    m.erase(std::remove_if(m.begin(), m.end(), [f](const ModalEntry& e) { return e.form == f; }), m.end());
    if (st().active == f) st().active = nullptr;
}

void Forms::formLoaded(Form* f) {
    if (std::find(st().loaded.begin(), st().loaded.end(), f) == st().loaded.end()) st().loaded.push_back(f);
}

void Forms::formHidden(Form* f) {
    if (st().focused && &st().focused->form() == f) {
        Control* c = st().focused;
        st().focused = nullptr;
        // No lostFocus during an unload or after a failed load: formUnloaded gets here with
        // loaded_ already false.
        if (f->loaded_ && !f->unloading_) c->lostFocus.raise();
    }
    if (st().active == f) st().active = nullptr;
}

void Forms::formUnloaded(Form* f) {
    erase(st().loaded, f);
    formHidden(f);
}

void Forms::controlGone(Control* c) {
    if (st().focused == c) st().focused = nullptr;
    // A control destroyed while a modal form is open must not get the focus back when that form
    // closes.
    for (auto& e : st().modal)
        if (e.focusBefore == c) e.focusBefore = nullptr;
    if (c->form_->lastFocus_ == c) c->form_->lastFocus_ = nullptr;
}

void Forms::pushModal(Form* f, Control* focusBefore) { st().modal.push_back({f, focusBefore}); }

void Forms::popModal(Form* f) {
    auto& m = st().modal;
    for (auto it = m.rbegin(); it != m.rend(); ++it) {
        if (it->form != f) continue;
        Control* back = it->focusBefore;
        // std::next(it).base() is the forward iterator to the same entry. It is erased before the
        // focus moves, since acceptsInput() would otherwise still find the control blocked by this
        // form.
        m.erase(std::next(it).base());
        // The focus goes back where it was before the modal window.
        if (back && back->acceptsInput() && st().focused != back) moveFocus(*back);
        return;
    }
}

bool Forms::blockedByModal(const Form& f) {
    const auto& m = st().modal;
    if (m.empty()) return false;
    const Form* top = m.back().form;
    // Only the topmost modal form blocks. If A shows B modally, A is blocked, while a form shown
    // with B as its owner still takes input.
    for (const Form* o = &f; o; o = o->owner()) {
        if (o == top) return false;
    }
    // A form docked in the modal form's panes belongs to it.
    const Form* w = &f;
    while (w->dockSplitter()) {
        w = &w->dockSplitter()->form();
        if (w == top) return false;
    }
    return true;
}

}  // namespace ui
