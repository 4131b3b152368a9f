#pragma once
// The measuring tool: while it is open it takes the side panel's place in
// pane 2 and is the active form, so the graphic panel hands it the picked
// points. The first point is the anchor; every later one is measured against it
// (distance, angle to the X axis, X and Y differences). The form that was
// active before is disabled for as long as the tool is open.

#include <string>
#include <vector>

#include "shell/main/GraphicPanelHandlers.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Grid.h"

class frmProjSummaryMeasureMode : public ui::Form, public GraphicPanelHandlers {
public:
    static constexpr const char* kName = "frmProjSummaryMeasureMode";
    static frmProjSummaryMeasureMode& instance();

    frmProjSummaryMeasureMode();

    ui::Grid fgSummary{*this, "fgSummary"};
    ui::Button cmdNewAnchor{*this, "cmdNewAnchor", "New Anchor Point"};

    void HandleOnPointSelection(double X, double Y) override;
    void ClearEverything() override;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void cmdNewAnchor_Click();
    void open();
    void restorePrevious();
    std::string pointText(double x, double y) const;

    double anchorX_ = 0, anchorY_ = 0, currentX_ = 0, currentY_ = 0;
    bool noAnchor_ = true;
    bool lineDrawn_ = false;
    ui::Form* replacedSidePanel_ = nullptr;
    ui::Form* previousForm_ = nullptr;
    std::string previousName_;
    std::vector<bool> savedEnabled_;
};
