/*
 * Keeps the window closers and the end hook in function-local statics, which the setters fill and
 * exitApplication reads on its way to ending the process.
 */
#include "app/mdlMainShutdown.h"

#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

#include "app/mdlMainEnvironment.h"

namespace mdlMain {
namespace {

std::vector<WindowCloser>& closers() {
    static std::vector<WindowCloser> list;
    return list;
}

EndHook& endHook() {
    static EndHook hook;
    return hook;
}

}  // namespace

void registerWindowCloser(WindowCloser closer) { closers().push_back(std::move(closer)); }

void clearWindowClosers() { closers().clear(); }

EndHook setEndHook(EndHook hook) { return std::exchange(endHook(), std::move(hook)); }

void exitApplication(int status) {
    g_blnTerminating = true;
    // A window that fails to close must not keep the program alive.
    const std::vector<WindowCloser> toRun = closers();
    // The loop walks a copy, so a closer that registers or clears closers cannot invalidate the
    // iteration.
    for (const WindowCloser& close : toRun) {
        try {
            if (close) close();
        } catch (const std::exception&) {
        }
    }
    // A hook that returns falls through to std::exit.
    if (const EndHook hook = endHook()) hook(status);
    std::exit(status);
}

}  // namespace mdlMain
