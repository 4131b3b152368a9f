/*
 * Builds the fixed-size progress dialog once, as a function-local static, so callers that write to
 * the label and the bar through instance() share the same two controls.
 */
#include "shell/frmPlexoraProgressBar.h"

#include "ui/Layout.h"

frmPlexoraProgressBar::frmPlexoraProgressBar() : ui::Form("frmPlexoraProgressBar") {
    setCaption("K7R Tracewise Progress Bar");
    lblMessage.setWordWrap(true);
    ui::WindowDecl window;
    window.designedWidth = 5400;
    window.designedHeight = 1500;
    window.border = ui::FormBorder::FixedDialog;
    window.minButton = false;
    window.maxButton = false;
    window.showInTaskbar = false;
    // The label takes the height the bar leaves over, which gives a caption of several lines its
    // room.
    arrange(window, ui::layout::column({ui::layout::item(lblMessage).stretch(1), ui::layout::item(ProgressBar)}));
}

frmPlexoraProgressBar& frmPlexoraProgressBar::instance() {
    static frmPlexoraProgressBar form;
    return form;
}
