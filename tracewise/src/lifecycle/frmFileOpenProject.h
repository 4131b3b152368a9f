#pragma once
// The list of saved projects: every folder of the projects root that holds its
// ".VX" and ".k7r" files named after the folder, newest first by the time of
// the ".VX" file. OpenProjectDialog opens the chosen project; showProjDialog
// gives the chosen folder to the surface-map step. Loaded for one use and
// unloaded at its end.

#include <string>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Grid.h"

class frmFileOpenProject : public ui::Form {
public:
    static constexpr const char* kName = "frmFileOpenProject";
    static frmFileOpenProject& instance();

    frmFileOpenProject();

    ui::Grid fgOpen{*this, "fgOpen"};
    ui::Button cmdOpen{*this, "cmdOpen", "Open"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // Shows the list modally and opens the chosen project.
    static void OpenProjectDialog();
    // The full path of the chosen project folder; "" when cancelled or the root is missing.
    static std::string showProjDialog();

protected:
    void Form_Unload(int& cancel) override;

private:
    // Fills the list and shows it; false when the root is missing (the user was told).
    bool fillAndShow(const std::string& missingRootLine);
    bool isProjectRow() const { return fgOpen.row() >= fgOpen.fixedRows() && fgOpen.rows() > fgOpen.fixedRows(); }
    std::string chosenFolder() const;
    void cmdOpen_Click();
    void cmdCancel_Click();

    bool blnOpenChosen_ = false;
};
