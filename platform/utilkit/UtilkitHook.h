#pragma once
// The one replaceable hook through which the utility library shows a message
// box and ends the process. By default the box text goes to stderr and the
// exit is std::exit. Tests install their own hook (setHook) to catch both; a
// hook's exitProcess must not return for the process to end, but the callers
// cope when it does.

#include <string>

class UtilkitHook {
public:
    virtual ~UtilkitHook() = default;
    virtual void messageBox(const std::string& message, const std::string& title);
    virtual void exitProcess(int code);

    // The current hook (never null); setHook(nullptr) restores the default.
    static UtilkitHook& current();
    static void setHook(UtilkitHook* hook);
};

// Shows a modal box with one OK button and returns when it is closed.
void displayMessageBoxWithOKButton(const std::string& message, const std::string& title);
// Ends the process with the code, through the hook.
void utilkitExit(int code);
