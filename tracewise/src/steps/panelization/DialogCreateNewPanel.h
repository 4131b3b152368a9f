#pragma once
// The Create New Panel dialog: asks for the name of a new panel, checks it and
// creates the panel: a panel geometry in the viewer placed as a file of its
// own, and a clsPanel record in the project's colPanels. The Define Panel step
// opens it from "Create New..." and calls createPanel directly when it must
// make a panel without asking.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Text.h"

class clsPanel;

class DialogCreateNewPanel : public ui::Form {
public:
    static constexpr const char* kName = "DialogCreateNewPanel";
    static DialogCreateNewPanel& instance();

    DialogCreateNewPanel();

    ui::Label lblPanelName{*this, "lblPanelName", "Enter Panel name:"};
    ui::Text txtPanelName{*this, "txtPanelName"};
    ui::Button cmdOk{*this, "cmdOk", "OK"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // True when a name was accepted and createPanel was called (whatever it
    // returned); the size comes from the Define Panel step's size boxes.
    static bool LaunchCreatePanelDialog();
    // The new panel, or null after a message. strPanelName comes back as the
    // name used (a free geometry name), intGeometrynumber as the new geometry.
    static std::shared_ptr<clsPanel> createPanel(std::string& strPanelName, int32_t& intGeometrynumber,
                                                 double dblPanelXExtent, double dblPanelYExtent);

protected:
    void Form_Load() override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();

    bool accepted_ = false;
};
