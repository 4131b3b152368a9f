#pragma once
// The program-wide registry of forms: every constructed form by name, the loaded
// ones in load order, the control that has the focus, the active top-level form
// and the stack of modal forms. The measuring tool walks loaded(); the main window
// and forms find each other with find().

#include <string_view>
#include <vector>

namespace ui {

class Control;
class Form;

class Forms {
public:
    static std::vector<Form*> loaded();
    static int count();  // loaded forms
    // A constructed form by name (without regard to case), loaded or not; null when none.
    static Form* find(std::string_view name);
    // As find, raising error 5 when no form has the name.
    static Form& item(std::string_view name);

    static Control* focused();
    static Form* activeForm();
    static Form* modalForm();  // the innermost modal form, or null

    // The focus sequence: Validate of a text box left on the same form (cancel
    // keeps the focus and returns false), commit of a grid's open editor, LostFocus,
    // Activate and GotFocus of another form, GotFocus of the control.
    static bool moveFocus(Control& to);
    // Focus entering a form that has no control to take it.
    static void focusForm(Form& form);

private:
    friend class Form;
    friend class Control;

    static void registerForm(Form* f);
    static void unregisterForm(Form* f);
    static void formLoaded(Form* f);
    static void formUnloaded(Form* f);
    static void controlGone(Control* c);
    static void formHidden(Form* f);
    static void pushModal(Form* f, Control* focusBefore);
    static void popModal(Form* f);
    static bool blockedByModal(const Form& f);
    static void enterForm(Form& form);
};

}  // namespace ui
