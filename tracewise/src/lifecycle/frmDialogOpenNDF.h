#pragma once
// The list of panel programs below the NDF root for the Start New Project
// step: every folder that holds "panel.ndf" and at least one sub-folder (its
// board sides), named by the first line of its "dir_id.dat" or, without one,
// by the folder's name; newest "panel.ndf" first. Loaded for one use.

#include <string>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Grid.h"

class frmDialogOpenNDF : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogOpenNDF";
    static frmDialogOpenNDF& instance();

    frmDialogOpenNDF();

    ui::Grid fgOpenNDF{*this, "fgOpenNDF"};
    ui::Button cmdHelp{*this, "cmdHelp", "Help"};
    ui::Button cmdOpen{*this, "cmdOpen", "Open"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // Shows the list modally over `owner`; the chosen folder (full path ending
    // with "/") and panel name, or two empty texts.
    static void OpenNDFFile(std::string& strFolderPath, std::string& strPanelName, ui::Form* owner = nullptr);

    // The panel name a folder is listed under: the first line of its
    // "dir_id.dat", trimmed, when that is one short line of printable
    // characters; else the folder's name (a refused line is logged).
    static std::string panelNameOfFolder(const std::string& folder);

protected:
    void Form_Unload(int& cancel) override;

private:
    void fillList();
    bool isDataRow() const { return fgOpenNDF.row() >= fgOpenNDF.fixedRows() && fgOpenNDF.row() < fgOpenNDF.rows(); }
    void cmdOpen_Click();

    bool blnOpenChosen_ = false;
};
