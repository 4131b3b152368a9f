#pragma once
// The end of the program. Every road that ends it calls exitApplication, which
// marks the run as terminating, closes the open windows in the order they were
// registered (the main window registers its seven) and then ends at once
// through the end hook. A normal close ends with status 0; the error logger and
// a failed assertion end with status 1, so tools and CI see the failure.

#include <functional>

namespace mdlMain {

using WindowCloser = std::function<void()>;
using EndHook = std::function<void(int status)>;

// Adds a closer; each runs once per exitApplication, in registration order. A
// closer skips a window that is not open.
void registerWindowCloser(WindowCloser closer);
void clearWindowClosers();

// Installs the end of the program and returns the one it replaces; an empty
// hook restores the default, std::exit(status). A test's hook throws.
EndHook setEndHook(EndHook hook);

// Sets g_blnTerminating, runs the closers, then the end hook; never returns.
[[noreturn]] void exitApplication(int status = 0);

}  // namespace mdlMain
