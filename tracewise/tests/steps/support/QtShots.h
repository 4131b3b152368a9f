// What the steps' screenshot tests share: a saved picture of a window and a
// test main that runs GoogleTest inside a QApplication on the offscreen
// platform (link tw_steps_qt_testing and write no main).
#pragma once

#include <QRgb>

#include <memory>
#include <optional>
#include <set>
#include <string>

class QWidget;
namespace vxeditor {
class VxView;
}
namespace ui {
class Form;
class Grid;
namespace qt {
class QtFormHost;
class QtUiServices;
}
}  // namespace ui

namespace steps_test {

// Grabs the window, saves it as `file` in the build tree and reads it back: the
// number of colours on a three-pixel grid of the saved picture, 0 when it could
// not be saved. A blank window gives 1 or 2.
int savedScreenshotColours(QWidget& window, const std::string& file);

// The form shown through the Qt services: its window visible, a widget for
// every visible control placed on it, its screenshot (saved as `file`) not
// blank, and its captions and controls clear (below).
void checkShown(ui::qt::QtUiServices& services, ui::Form& form, const std::string& file);

// Every shown column of the grid is at least as wide as its header text needs.
void expectHeadersFit(ui::qt::QtUiServices& services, const ui::Grid& grid);

// Every cell text of the grid's shown columns is whole: its column as wide as
// the text needs, and the column inside the grid's visible area.
void expectCellsFit(ui::qt::QtUiServices& services, const ui::Grid& grid);

// Every shown frame caption and label of the form is whole: as tall as its font
// needs and covered by no other shown control (a frame counts by its caption,
// which the controls placed on it must leave clear too); and its controls are
// clear as below.
void expectCaptionsClear(ui::qt::QtUiServices& services, ui::Form& form);

// No shown control of the form lies on a grid's, list's or tree's rows or
// scroll bars, one that reaches onto a frame, or is placed on it, lies wholly
// inside it, a line runs along its place and a one-line value box (a label
// with a border) that a layout sizes is not as tall as several lines.
void expectControlsClear(ui::qt::QtFormHost& host, ui::Form& form);

// A view's pixels that are not black (or, with `only`, those of that colour),
// their colours, and the width and height of the box that holds them.
struct Drawn {
    int pixels = 0, width = 0, height = 0;
    std::set<QRgb> colours;
    bool has(int r, int g, int b) const;
};
Drawn drawnIn(QWidget& view, std::optional<QRgb> only = std::nullopt);

// The viewer's widget over the program's viewer control, shown at that size.
std::unique_ptr<vxeditor::VxView> shownView(int width, int height);

}  // namespace steps_test
