#pragma once
// What the unit, geometry and layer-colour procedures of the application core
// take from parts of the program that this tree does not hold yet: the message
// box, the end of the program, and the graphic panel's status bar and scale
// measurement. Each is a hook that its owner installs (the user-interface
// services, the shut-down, the graphic panel when it loads); tests install
// their own. Without a hook a box is written to standard error and the rest
// raise error 91 naming what is missing.

#include <cstdint>
#include <functional>
#include <string>

namespace CoreServices {

enum class MessageIcon { None, Exclamation };

// A box with an OK button and the program's title "K7R Tracewise".
using MessageBoxHook = std::function<void(const std::string& text, MessageIcon icon)>;
MessageBoxHook setMessageBoxHook(MessageBoxHook hook);
void showMessageBox(const std::string& text, MessageIcon icon);

// Ends the program as mdlMain.exitApplication does; a test's hook throws.
using EndHook = std::function<void()>;
EndHook setEndHook(EndHook hook);
// Sets g_blnTerminating, then runs the end hook.
[[noreturn]] void exitApplication();

// The graphic panel frmPlexoraGraphicPanel as the core uses it.
struct GraphicPanel {
    // Text of a panel of its status bar (1-based).
    std::function<void(int16_t panel, const std::string& text)> setStatusPanelText;
    // Scale mode of the form: 1 twips, 3 pixels.
    std::function<int16_t()> scaleMode;
    std::function<void(int16_t mode)> setScaleMode;
    // Inner height of the form in its scale mode.
    std::function<double()> scaleHeight;
};
GraphicPanel setGraphicPanel(GraphicPanel panel);
const GraphicPanel& graphicPanel();

}  // namespace CoreServices
