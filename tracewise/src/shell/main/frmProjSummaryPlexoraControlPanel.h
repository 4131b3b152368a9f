#pragma once
// The control panel's side panel in pane 2: the project summary (programmer,
// customer, CAD format, date and time of the last access), refilled by
// mdlMain.updateMainCaption while a project is open.

#include "ui/Form.h"
#include "ui/Grid.h"

class frmProjSummaryPlexoraControlPanel : public ui::Form {
public:
    static constexpr const char* kName = "frmProjSummaryPlexoraControlPanel";
    static frmProjSummaryPlexoraControlPanel& instance();

    frmProjSummaryPlexoraControlPanel();

    ui::Grid fgSummary{*this, "fgSummary"};

protected:
    void Form_Load() override;
};
