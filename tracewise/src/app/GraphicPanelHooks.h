#pragma once
// What the unit procedures of the core use of the graphic panel
// frmPlexoraGraphicPanel: the text of a status-bar panel and the measuring of
// its inner height in twips and in pixels. The panel belongs to the shell,
// which builds on the core, so it installs these hooks when it loads; tests
// install their own. Without them a call raises error 91.

#include <cstdint>
#include <functional>
#include <string>

namespace GraphicPanelHooks {

struct GraphicPanel {
    // Text of a panel of the status bar (1-based).
    std::function<void(int16_t panel, const std::string& text)> setStatusPanelText;
    // Scale mode of the form: 1 twips, 3 pixels.
    std::function<int16_t()> scaleMode;
    std::function<void(int16_t mode)> setScaleMode;
    // Inner height of the form in its scale mode.
    std::function<double()> scaleHeight;
};

// Installs the panel and returns the one it replaces.
GraphicPanel setGraphicPanel(GraphicPanel panel);
const GraphicPanel& graphicPanel();

}  // namespace GraphicPanelHooks
