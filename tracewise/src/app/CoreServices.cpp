/*
 * Keeps three replaceable hooks in file-level variables and routes the core's calls through them.
 * Each setter returns the hook it replaces, so a caller can put it back later. The message box has
 * a fallback, while the other two throw when their hook is absent.
 */
#include "app/CoreServices.h"

#include <iostream>
#include <utility>

#include "app/mdlMainEnvironment.h"
#include "compat/Error.h"

namespace CoreServices {
namespace {

MessageBoxHook g_messageBox;
EndHook g_end;
GraphicPanel g_panel;

[[noreturn]] void missing(const std::string& what) {
    throw compat::Error(compat::err::ObjectNotSet, "CoreServices", "Object variable not set: " + what);
}

}  // namespace

MessageBoxHook setMessageBoxHook(MessageBoxHook hook) { return std::exchange(g_messageBox, std::move(hook)); }

void showMessageBox(const std::string& text, MessageIcon icon) {
    if (g_messageBox) {
        g_messageBox(text, icon);
        return;
    }
    std::cerr << "K7R Tracewise:\n" << text << '\n';
}

EndHook setEndHook(EndHook hook) { return std::exchange(g_end, std::move(hook)); }

void exitApplication() {
    // Set before the hook is tested, so the flag stays true even when this call ends in an
    // exception.
    mdlMain::g_blnTerminating = true;
    if (!g_end) missing("the end of the program (mdlMain.exitApplication)");
    g_end();
    // Reached when the hook returns: throwing keeps the [[noreturn]] promise, as returning would
    // be undefined behaviour.
    missing("the end of the program returned");
}

GraphicPanel setGraphicPanel(GraphicPanel panel) { return std::exchange(g_panel, std::move(panel)); }

const GraphicPanel& graphicPanel() {
    // One empty function is enough to refuse the panel, so callers may use all four without
    // testing them.
    if (!g_panel.setStatusPanelText || !g_panel.scaleMode || !g_panel.setScaleMode || !g_panel.scaleHeight)
        missing("frmPlexoraGraphicPanel");
    return g_panel;
}

}  // namespace CoreServices
