#pragma once
// The shared progress window: a message over a progress bar, shown modeless
// over the main window while long work runs (project new and open, the CAD
// import and its clean-up passes, the NDF import, the export). Made when first
// used and unloaded by its users, which puts both controls back to their
// designed state. The control panel refuses its buttons while it is shown.
// It lies in the foundation so that the CAD import, which sits below the
// shell, reports on the same window.

#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Progress.h"

class frmPlexoraProgressBar : public ui::Form {
public:
    static constexpr const char* kName = "frmPlexoraProgressBar";
    static frmPlexoraProgressBar& instance();
    // Made, loaded and visible; asks nothing of a window that was never made.
    static bool isShown();

    frmPlexoraProgressBar();

    ui::Label lblMessage{*this, "lblMessage"};
    ui::Progress ProgressBar{*this, "ProgressBar"};
};
