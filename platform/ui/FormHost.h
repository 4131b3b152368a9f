#pragma once
// Showing, hiding and placing forms on a screen, used by ui::Form (never by forms
// directly). The Qt layer shows the declared arrangement; the scripted double
// records the showings and runs the test's script for a modal form.

namespace ui {

class Control;
class Form;
enum class ShowMode;

class FormHost {
public:
    virtual ~FormHost() = default;
    // The form was made visible (modal forms too, before runModal).
    virtual void showForm(Form& form, ShowMode mode, Form* owner) = 0;
    // Returns when the modal form has been hidden or unloaded.
    virtual void runModal(Form& form) = 0;
    virtual void hideForm(Form& form) = 0;
    // The form was unloaded: its widgets go.
    virtual void formUnloaded(Form& form) = 0;
    // Caption, geometry, enabled or window state changed.
    virtual void formChanged(Form& form) = 0;
    // The model moved the focus to a control (the screen follows).
    virtual void focusChanged(Control* control) = 0;
    // The form object is being destroyed.
    virtual void formDestroyed(Form& form) = 0;
};

}  // namespace ui
