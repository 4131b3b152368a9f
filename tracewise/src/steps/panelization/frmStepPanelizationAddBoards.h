#pragma once
// The Add Board Array form, docked in the step pane by the Define Panel step:
// in three stages it places one board of the project on the current panel as
// the anchor, orients it, and repeats it as an array of columns and rows.
// Every board it places is at once an instance of the panel, an insert in the
// viewer and a pending row of the step's grid. Finish keeps them and gives the
// pane back to the step; Cancel removes all it placed. Its public variables
// keep their values while the form is unloaded (the shell keeps the instance).

#include <cstdint>
#include <memory>
#include <string>

#include "shell/main/PanelizationAddBoardsTarget.h"
#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/Option.h"
#include "ui/Text.h"

class clsBoardInstance;
class clsPanel;
class frmStepPanelization;

class frmStepPanelizationAddBoards : public ui::Form, public PanelizationAddBoardsTarget {
public:
    static constexpr const char* kName = "frmStepPanelizationAddBoards";

    // lngBoardInstanceId of the shell's instance (made when needed, never loaded for this).
    static int32_t boardInstanceId();
    static void setBoardInstanceIdOf(int32_t id);

    frmStepPanelizationAddBoards();

    ui::Label lblPackageEditor{*this, "lblPackageEditor", "Define Panel - Add Board Array"};
    ui::Frame fraPanelDefinition{*this, "fraPanelDefinition", "Anchor Board Placement"};
    ui::Label lblBoard{*this, "lblBoard", "Board Name"};
    ui::Combo cboBoard{*this, "cboBoard"};
    ui::Frame fraLocation{*this, "fraLocation", "Location"};
    ui::Label lblXSize{*this, "lblXSize", "X"};
    ui::Text txtXSize{*this, "txtXSize"};
    ui::Label lblYSize{*this, "lblYSize", "Y"};
    ui::Text txtYSize{*this, "txtYSize"};
    ui::Button cmdApplyOutline{*this, "cmdApplyOutline", "Apply"};
    ui::Frame fraOrientation{*this, "fraOrientation", "Orientation"};
    ui::Button cmdRotate{*this, "cmdRotate", "Rotate"};
    ui::Button cmdFlip{*this, "cmdFlip", "Flip"};
    ui::Frame fraArrayDefn{*this, "fraArrayDefn", "Array Definition"};
    ui::Label lblRows{*this, "lblRows", "Number of Rows"};
    ui::Text txtRows{*this, "txtRows"};
    ui::Label lblCols{*this, "lblCols", "Number of Columns"};
    ui::Text txtCols{*this, "txtCols"};
    ui::Label lblSeparation{*this, "lblSeparation", "Specifiy Board Separation Using:"};
    ui::Option optSpacing{*this, "optSpacing", "Spacing"};
    ui::Option optOffset{*this, "optOffset", "Offset"};
    ui::Label lblXvalue{*this, "lblXvalue", "X Value"};
    ui::Text txtXvalue{*this, "txtXvalue"};
    ui::Label lblYvalue{*this, "lblYvalue", "Y Value"};
    ui::Text txtYvalue{*this, "txtYvalue"};
    // The separation diagram.
    ui::Label lblDiagramFrame{*this, "lblDiagramFrame"};
    ui::Label lblAnchorBoard{*this, "lblAnchorBoard", "Anchor Board"};
    ui::Label lblBoardTopLeft{*this, "lblBoardTopLeft"};
    ui::Label lblBoardTopRight{*this, "lblBoardTopRight"};
    ui::Label lblBoardBottomRight{*this, "lblBoardBottomRight"};
    ui::Line lineEdgeX{*this, "lineEdgeX"};
    ui::Line lineEdgeY{*this, "lineEdgeY"};
    ui::Line lineOffsetX{*this, "lineOffsetX"};
    ui::Line lineOffsetY{*this, "lineOffsetY"};
    ui::Label lblOffsetX{*this, "lblOffsetX", "X Value"};
    ui::Label lblOffsetY{*this, "lblOffsetY", "Y Value"};
    ui::Line lineSpacingX{*this, "lineSpacingX"};
    ui::Line lineSpacingY{*this, "lineSpacingY"};
    ui::Label lblSpacingX{*this, "lblSpacingX", "X Value"};
    ui::Label lblSpacingY{*this, "lblSpacingY", "Y Value"};
    ui::Button cmdApply{*this, "cmdApply", "Apply"};
    ui::Button cmdClear{*this, "cmdClear", "Clear Array"};
    ui::Button cmdFinish{*this, "cmdFinish", "Finish"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // Public form state.
    int32_t intCurRotation = 0;
    bool blnCurMirror = false;
    std::shared_ptr<clsBoardInstance> objBoardInstance;
    std::shared_ptr<clsPanel> objPanel;
    int32_t lngBoardInstanceId = 0;
    int32_t intBoardInstanceCount = 0;
    double dblXMax = 0, dblYMax = 0;
    double dblXOrigin = 0, dblYOrigin = 0;

    void setBoardInstanceId(int32_t id) override { lngBoardInstanceId = id; }
    void getBrdAnchorPt(double& dblAnchrX, double& dblAnchrY);
    void getRotationShift(double dblOriginX, double dlblOriginY, double& dblNewX, double& dblNewY);

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    frmStepPanelization& step();
    bool validateLocationInput();
    bool validateArrayInput();
    void cmdApplyOutline_Click();
    void cmdRotate_Click();
    void cmdFlip_Click();
    void turnAnchor();
    void showSeparationDiagram();
    void cmdApply_Click();
    void cmdClear_Click();
    void cmdFinish_Click();
    void cmdCancel_Click();
    // Removes the instances this form placed from position `from` (1-based) on.
    void removeFrom(int32_t from);
    void removePlacedInstances();
    void enableLocationFrame(bool on);
    void enableOrientationFrame(bool on);
    void enableArrayDefinition(bool on);
    // Adds the instance, its insert and its pending grid row; null after a message.
    std::shared_ptr<clsBoardInstance> place(const std::string& name, int16_t board, const std::string& boardName,
                                            double x, double y);
    void anchorExtents(double& w, double& h);
    void backToStep();

    int intAnchorRow = 0;
    double cornerX_ = 0, cornerY_ = 0;  // the footprint corner a turn keeps
};
