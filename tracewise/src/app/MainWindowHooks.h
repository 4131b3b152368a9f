#pragma once
// What the view states use of the main window mdiPlexora: its toolbar control
// SSActiveToolBars. The main window belongs to the shell, which points this at
// its control when it loads; tests point it at their own. Without one, a call
// raises error 91.

namespace ui {
class Toolbar;
}

namespace MainWindowHooks {

// Installs the toolbar (not owned; null removes it) and returns the one it replaces.
ui::Toolbar* setToolbar(ui::Toolbar* toolbar);
ui::Toolbar& toolbar();

}  // namespace MainWindowHooks
