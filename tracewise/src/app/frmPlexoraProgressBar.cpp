/*
 * Builds a small fixed dialog whose message takes the height left over by the bar, and hands out
 * the one instance that ShellForms keeps under the form's name.
 */
#include "app/frmPlexoraProgressBar.h"

#include "app/ShellForms.h"
#include "ui/Layout.h"

namespace L = ui::layout;

frmPlexoraProgressBar& frmPlexoraProgressBar::instance() { return ShellForms::get<frmPlexoraProgressBar>(kName); }

bool frmPlexoraProgressBar::isShown() {
    ui::Form* f = ShellForms::loaded(kName);
    return f && f->visible();
}

frmPlexoraProgressBar::frmPlexoraProgressBar() : Form(kName) {
    setCaption("K7R Tracewise Progress Bar");
    lblMessage.setWordWrap(true);
    ProgressBar.setMin(0);
    ProgressBar.setMax(100);
    ui::WindowDecl window;
    window.kind = ui::WindowKind::Dialog;
    window.designedWidth = 5400;
    window.designedHeight = 1500;
    window.border = ui::FormBorder::FixedDialog;
    // Without a control box the title bar offers no way to close the window while the work runs.
    window.controlBox = false;
    window.minButton = false;
    window.maxButton = false;
    window.showInTaskbar = false;
    arrange(window, L::column({L::item(lblMessage).stretch(1), L::item(ProgressBar).fixedHeight(300)}));
}
