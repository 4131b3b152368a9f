/*
 * Keeps a plain pointer to the toolbar and gives it out as a reference, throwing while it is null.
 */
#include "app/MainWindowHooks.h"

#include <utility>

#include "compat/Error.h"

namespace MainWindowHooks {
namespace {

ui::Toolbar* g_toolbar = nullptr;

}  // namespace

// The toolbar's owner must replace or clear the pointer before destroying the control, or it would
// dangle.
ui::Toolbar* setToolbar(ui::Toolbar* toolbar) { return std::exchange(g_toolbar, toolbar); }

ui::Toolbar& toolbar() {
    if (!g_toolbar)
        throw compat::Error(compat::err::ObjectNotSet, "MainWindowHooks",
                            "Object variable not set: mdiPlexora is not loaded");
    return *g_toolbar;
}

}  // namespace MainWindowHooks
