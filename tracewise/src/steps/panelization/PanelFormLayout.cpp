/*
 * Builds layout nodes and window settings for the panel forms and trims blanks from box text.
 */
#include "steps/panelization/PanelFormLayout.h"

#include "ui/Layout.h"

namespace PanelFormLayout {

ui::LayoutNode framed(ui::Frame& frame, ui::LayoutNode inner, int left, int top, int width, int height) {
    frame.move(left, top, width, height);
    ui::LayoutNode n = ui::layout::frame(frame, std::move(inner));
    n.left = left;
    n.top = top;
    n.width = width;
    n.height = height;
    return n;
}

std::vector<ui::LayoutNode> frameBehind(ui::Frame& frame, int left, int top, int width, int height,
                                        std::vector<ui::LayoutNode> places) {
    std::vector<ui::LayoutNode> nodes{framed(frame, ui::layout::canvas({}), left, top, width, height)};
    for (ui::LayoutNode& p : places) {
        // The places come in relative to the frame: 120 within a frame at 3180 becomes 3300 on the
        // canvas. The frame's node stays first in the list, ahead of the controls drawn over it.
        p.left += left;
        p.top += top;
        nodes.push_back(std::move(p));
    }
    return nodes;
}

ui::WindowDecl dockedPane() {
    ui::WindowDecl window;
    window.kind = ui::WindowKind::Dialog;
    window.designedWidth = 4995;
    window.designedHeight = 9900;
    window.border = ui::FormBorder::None;
    window.controlBox = false;
    window.showInTaskbar = false;
    return window;
}

std::string trimBlanks(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    // Text of blanks alone gives an empty string; tabs are not blanks here and stay.
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace PanelFormLayout
