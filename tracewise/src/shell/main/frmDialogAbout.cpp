/*
 * Lays out the about box at fixed positions and closes it from its one button. The constructor
 * sets up the controls and the window, while Form_Load fills in the caption and the version line.
 */
#include "shell/main/frmDialogAbout.h"

#include <string>

#include "app/ShellForms.h"
#include "ui/Layout.h"

namespace L = ui::layout;

frmDialogAbout& frmDialogAbout::instance() { return ShellForms::get<frmDialogAbout>(kName); }

frmDialogAbout::frmDialogAbout() : Form(kName) {
    // Being both cancel and default button, OK answers to Esc as well as Enter.
    cmdOK.setCancelButton(true);
    cmdOK.click.on([this] { unload(); });
    cmdOK.setDefaultButton(true);
    ui::WindowDecl window;
    window.kind = ui::WindowKind::Dialog;
    window.designedWidth = 3930;
    window.designedHeight = 2700;
    window.border = ui::FormBorder::FixedDialog;
    window.minButton = false;
    window.maxButton = false;
    window.showInTaskbar = false;
    window.startPosition = ui::StartPosition::CenterOwner;
    // Each place gives left, top, width and height on the scale of the designed size: the button
    // ends at 2220 + 400 = 2620 of 2700.
    arrange(window, L::canvas({L::place(lblName, 120, 180, 3675, 255), L::place(lblVersion, 120, 600, 3675, 255),
                               L::place(lblCopyright, 120, 1020, 3675, 255), L::place(lblCredit, 120, 1440, 3675, 255),
                               L::place(cmdOK, 1260, 2220, 1400, 400)}));
}

void frmDialogAbout::Form_Load() {
    setCaption("About");
    // The std::string in front makes each + join text; two character pointers could not be added.
    lblVersion.setCaption(std::string("Version ") + kVersion + " (Built on " + kBuildDate + " at " + kBuildTime + ")");
}
