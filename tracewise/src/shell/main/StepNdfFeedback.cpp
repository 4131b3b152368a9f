/*
 * Turns the feedback calls of the NDF code into actions on the progress window, the mouse pointer,
 * the main window and the message box. The object keeps no state of its own: the progress values
 * live in the window's controls, so a value set through one StepNdfFeedback is read back through
 * another. Most progress calls reach the window through the window() helper, while unloading and
 * the visible and enabled queries do without it.
 */
#include "shell/main/StepNdfFeedback.h"

#include <string>

#include "app/ShellForms.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "ui/UiServices.h"

namespace {

// Fetched anew on each use and not kept, as unloadProgressWindow() may have unloaded the form in
// between.
frmPlexoraProgressBar& window() { return frmPlexoraProgressBar::instance(); }

}  // namespace

void StepNdfFeedback::showProgressWindow(std::string_view caption) {
    frmPlexoraProgressBar& w = window();
    w.setCaption(std::string(caption));
    // Modeless, so that the call returns and the import or export runs on while the window is up.
    w.show(ui::Modeless, &mdiPlexora::instance());
}

void StepNdfFeedback::unloadProgressWindow() { ShellForms::unload(frmPlexoraProgressBar::kName); }

void StepNdfFeedback::setProgressLabel(std::string_view text) { window().lblMessage.setCaption(std::string(text)); }
float StepNdfFeedback::progressMin() const { return window().ProgressBar.min(); }
void StepNdfFeedback::setProgressMin(float value) { window().ProgressBar.setMin(value); }
float StepNdfFeedback::progressMax() const { return window().ProgressBar.max(); }
void StepNdfFeedback::setProgressMax(float value) { window().ProgressBar.setMax(value); }
float StepNdfFeedback::progressValue() const { return window().ProgressBar.value(); }
void StepNdfFeedback::setProgressValue(float value) { window().ProgressBar.setValue(value); }
bool StepNdfFeedback::progressVisible() const { return frmPlexoraProgressBar::isShown(); }

// Showing works as in showProgressWindow() but leaves the caption alone; hiding does not go
// through ShellForms::unload.
void StepNdfFeedback::setProgressVisible(bool visible) {
    if (visible)
        window().show(ui::Modeless, &mdiPlexora::instance());
    else
        window().hide();
}

bool StepNdfFeedback::progressEnabled() const {
    // Looked up among the loaded forms, so that the question does not create the window; a window
    // that is not loaded counts as disabled.
    ui::Form* w = ShellForms::loaded(frmPlexoraProgressBar::kName);
    return w && w->enabled();
}

void StepNdfFeedback::setProgressEnabled(bool enabled) { window().setEnabled(enabled); }
void StepNdfFeedback::pumpEvents() { ui::pumpEvents(); }

void StepNdfFeedback::setBusyPointer(bool busy) {
    // Ending the busy state sets the default pointer and not the one that was in effect before.
    ui::services().setMousePointer(busy ? ui::MousePointer::Hourglass : ui::MousePointer::Default);
}

void StepNdfFeedback::showMainWindow() { mdiPlexora::instance().show(); }

void StepNdfFeedback::setConvertedFileName(std::string_view path) {
    // The path is handed on through the file name of the main window's common dialog; no dialog
    // opens here.
    mdiPlexora::instance().CommonDialog.fileName = std::string(path);
}

NdfFeedback::Answer StepNdfFeedback::messageBox(std::string_view text, Buttons buttons, Icon icon,
                                                std::string_view title) {
    // Buttons, icon and answer are converted by their numeric values, so the enumerators of
    // NdfFeedback and ui must keep equal numbers; renumbering one side would change the box or the
    // answer without a compile error.
    const auto b = static_cast<ui::MsgButtons>(static_cast<int>(buttons));
    const auto i = static_cast<ui::MsgIcon>(static_cast<int>(icon));
    return static_cast<Answer>(
        static_cast<int>(ui::services().messageBox(std::string(text), b, i, std::string(title))));
}
