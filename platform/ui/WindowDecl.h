#pragma once
// How a form's window is declared: where it shows, its border and buttons, its
// designed size and start position. Data only; the Qt layer reads it.

namespace ui {

enum class WindowKind {
    Dialog,      // a separate window owned by the main window (or docked when put into a pane)
    MainWindow,  // the one main window: toolbars, menus and the splitter
    MdiChild,    // a child window inside the main window's document area
    DockPane,    // a pane docked at a side of the main window
};

enum class FormBorder { Sizable, FixedDialog, None };
enum class StartPosition { CenterOwner, Manual, CenterScreen };
enum class DockSide { Left, Right, Top, Bottom };

struct WindowDecl {
    WindowKind kind = WindowKind::Dialog;
    int designedWidth = 4800;  // twips
    int designedHeight = 3600;
    int minWidth = 0;
    int minHeight = 0;
    FormBorder border = FormBorder::Sizable;
    bool controlBox = true;
    bool minButton = true;
    bool maxButton = true;
    bool showInTaskbar = true;
    StartPosition startPosition = StartPosition::CenterOwner;
    int left = 0;  // twips, with StartPosition::Manual
    int top = 0;
    DockSide dockSide = DockSide::Left;

    // A fixed dialog of that designed size without control box, minimise and
    // maximise buttons and not in the task bar, centred on its owner.
    static WindowDecl fixedDialog(int width, int height) {
        WindowDecl w;
        w.designedWidth = width;
        w.designedHeight = height;
        w.border = FormBorder::FixedDialog;
        w.controlBox = false;
        w.minButton = false;
        w.maxButton = false;
        w.showInTaskbar = false;
        return w;
    }
};

}  // namespace ui
