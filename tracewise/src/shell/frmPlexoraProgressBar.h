#pragma once
// The progress window of the main window, shared by the CAD import, its
// clean-up passes and the export: a label whose caption is the progress text
// (several lines joined by line feeds where a caller builds them) and a bar.
// Shown modeless and owned by the main window; made when first used and
// unloaded by its users, which puts both controls back to their designed state.

#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Progress.h"

class frmPlexoraProgressBar : public ui::Form {
public:
    frmPlexoraProgressBar();

    ui::Label lblMessage{*this, "lblMessage"};
    ui::Progress ProgressBar{*this, "ProgressBar"};

    // The program's one progress window.
    static frmPlexoraProgressBar& instance();
};
