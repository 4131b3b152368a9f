#pragma once
// Held by a form around work that must not be re-entered (a loop that lets
// pending events run, a wait for an outside program): while any guard of the form
// is held, user input to its controls is refused, not queued.

namespace ui {

class Form;

class BusyGuard {
public:
    explicit BusyGuard(Form& form);
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    Form& form_;
};

}  // namespace ui
