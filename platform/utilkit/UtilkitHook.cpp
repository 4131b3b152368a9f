/*
 * Sends message boxes and process exit through one atomic pointer that starts at a built-in
 * default object. The pointer does not own its target, so an installed hook must stay alive until
 * it is replaced.
 */
#include "utilkit/UtilkitHook.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
UtilkitHook defaultHook;
std::atomic<UtilkitHook*> hook{&defaultHook};
}  // namespace

void UtilkitHook::messageBox(const std::string& message, const std::string& title) {
    std::fprintf(stderr, "%s\n%s\n", title.c_str(), message.c_str());
}

void UtilkitHook::exitProcess(int code) { std::exit(code); }

UtilkitHook& UtilkitHook::current() { return *hook.load(); }

void UtilkitHook::setHook(UtilkitHook* h) { hook.store(h ? h : &defaultHook); }

void displayMessageBoxWithOKButton(const std::string& message, const std::string& title) {
    UtilkitHook::current().messageBox(message, title);
}

void utilkitExit(int code) { UtilkitHook::current().exitProcess(code); }
