#pragma once
// The key release of a project-name box (Start New Project, Save Project As):
// the characters of the key filter are taken out at once, and the caret and
// selection stay where they were.

namespace ui {
class Text;
}

namespace mdlSaveLoad {

void cleanNameBox(ui::Text& box);

}  // namespace mdlSaveLoad
