#pragma once
// Test helper: for its lifetime the end of the program throws ProgramEnded with
// the status instead of ending the test, and no window closers are registered.

#include "app/mdlMainShutdown.h"

struct ProgramEnded {
    int status;
};

class ScopedEndHook {
public:
    ScopedEndHook() : previous_(mdlMain::setEndHook([](int status) { throw ProgramEnded{status}; })) {
        mdlMain::clearWindowClosers();
    }
    ~ScopedEndHook() {
        mdlMain::clearWindowClosers();
        mdlMain::setEndHook(std::move(previous_));
    }
    ScopedEndHook(const ScopedEndHook&) = delete;
    ScopedEndHook& operator=(const ScopedEndHook&) = delete;

private:
    mdlMain::EndHook previous_;
};

// The status the program ended with while running fn; -1 when it did not end.
template <class Fn>
int endStatusOf(Fn&& fn) {
    try {
        fn();
    } catch (const ProgramEnded& e) {
        return e.status;
    }
    return -1;
}
