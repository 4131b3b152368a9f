#pragma once
// The Save Project As dialog: the projects of the projects root (folders that
// hold their ".VX" file), the open project's row first, and the name box. Save
// checks the name (required, no blanks, the name rule) and asks before an
// existing folder is overwritten, also under the project's own name; the
// project is then saved under that name (mdlSaveLoad::saveProjectAs).

#include <string>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/Label.h"
#include "ui/Text.h"
#include "ui/UiServices.h"

class frmFileSaveProject : public ui::Form {
public:
    static constexpr const char* kName = "frmFileSaveProject";
    static frmFileSaveProject& instance();

    frmFileSaveProject();

    ui::Label lblName{*this, "lblName", "Enter a name for the project (cannot contain spaces)"};
    ui::Text txtName{*this, "txtName"};
    ui::Grid fgSave{*this, "fgSave"};
    ui::Button cmdSave{*this, "cmdSave", "Save"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // True when the user confirmed a name and the project was saved under it.
    static bool SaveProjectDialog();

protected:
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    static constexpr int kMarkColumn = 2;

    void fillList();
    void placeOwnRowFirst(const std::string& projectName);
    void fgSave_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    bool isDataRow(int r) const { return r >= fgSave.fixedRows() && r < fgSave.rows(); }
    // Keeps the dialog open: a box titled with the caption, then the name's text selected.
    void refuse(const std::string& text, ui::MsgIcon icon);

    bool blnConfirmed_ = false;
    std::string strChosenName_;
};
