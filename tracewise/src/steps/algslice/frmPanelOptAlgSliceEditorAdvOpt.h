#pragma once
// The Additional Options dialog of the slice editor: the single-view and
// exclusive-views options of the family and subtype selected in the editor.

#include <string>

#include "ui/Button.h"
#include "ui/Check.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Label.h"

class frmPanelOptAlgSliceEditorAdvOpt : public ui::Form {
public:
    static constexpr const char* kName = "frmPanelOptAlgSliceEditorAdvOpt";

    frmPanelOptAlgSliceEditorAdvOpt();

    ui::Frame frmFileType{*this, "frmFileType", ""};
    ui::Label lblFamSub{*this, "lblFamSub", "Current family/subtype:  <family>/<subtype>"};
    ui::Check chkSingleView{*this, "chkSingleView"};
    ui::Label lblSingleView{*this, "lblSingleView",
                            "Place all pins of a component of this Family/Subtype in a single view"};
    ui::Check chkExclusiveView{*this, "chkExclusiveView"};
    ui::Label lblExclusiveViews{*this, "lblExclusiveViews", "Create exclusive views for pins of this Family/Subtype"};
    ui::Label lblSubtext{*this, "lblSubtext", "(Don't test any other Family/Subtype in those views.)"};
    ui::Button cmdHelp{*this, "cmdHelp", "Help"};
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // The family and subtype shown; called before the dialog is shown.
    void setFamilySubtype(std::string& strFam, std::string& strSub);

    std::string glblStrFamily;
    std::string glblStrSubtype;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void cmdOK_Click();
};
