#pragma once
// The modal dialog of the folders and files the program depends on: at
// start-up the report of what is missing (after which start-up ends), and from
// the Help menu the list of the folders in use. Exit only closes it.

#include "app/mdlMainEnvironment.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Grid.h"
#include "ui/Label.h"

class frmDialogEnvironDetails : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogEnvironDetails";
    static frmDialogEnvironDetails& instance();

    frmDialogEnvironDetails();

    ui::Frame frmEnvirons{*this, "frmEnvirons"};
    ui::Label lblHeader{*this, "lblHeader"};
    ui::Grid fgEnvirons{*this, "fgEnvirons"};
    ui::Label lblSummary{*this, "lblSummary"};
    ui::Label lblSummary2{*this, "lblSummary2", "Please check your environment settings."};
    ui::Button cmdExit{*this, "cmdExit", "Exit"};

    // The start-up report: one row per unset variable and missing folder or
    // file; shown modally without an owner.
    static void showError(const mdlMain::EnvironmentReport& report);
    // The folders in use, modal over the main window.
    static void showDetails();

protected:
    void Form_Load() override;
};
