#pragma once
// Small pieces the panel forms share: a frame placed on a canvas, the window
// of a borderless pane docked in the step area, and the text of a box without
// its leading and trailing blanks.

#include <string>
#include <vector>

#include "ui/Frame.h"
#include "ui/LayoutNode.h"
#include "ui/WindowDecl.h"

namespace PanelFormLayout {

// The frame's node at its designed place; the control is told where it stands.
ui::LayoutNode framed(ui::Frame& frame, ui::LayoutNode inner, int left, int top, int width, int height);
// A frame drawn behind controls of the same canvas: the frame's node (empty)
// followed by the places, moved by the frame's corner. For a frame inside a
// frame, whose controls are enabled one by one, so that they keep their
// designed size rather than being squeezed into a frame's inner area.
std::vector<ui::LayoutNode> frameBehind(ui::Frame& frame, int left, int top, int width, int height,
                                        std::vector<ui::LayoutNode> places);
// A borderless pane of the step area, 4995 x 9900 twips, without control box.
ui::WindowDecl dockedPane();
std::string trimBlanks(const std::string& s);

}  // namespace PanelFormLayout
