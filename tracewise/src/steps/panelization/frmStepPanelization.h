#pragma once
// The Define Panel step: the list of panels (named panel configurations of the
// CAD data), the outline size of the current panel, its orientation, and the
// board instances placed on it, edited in a grid whose rows stay pending
// (BRIGHT_YELLOW) until Apply commits them to the model and the viewer. The
// opening work runs at the first focus (from open(), which the control panel
// calls before it reads the current panel); Cancel restores the snapshot taken
// then, Close and Finish commit the panel list. Its files follow its subjects:
// life, panel list, panel size, outline, finish, board instances, board grid
// and orientation.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compat/OrderedDictionary.h"
#include "shell/main/GraphicPanelHandlers.h"
#include "shell/main/PanelizationStepCommands.h"
#include "shell/main/StepForm.h"
#include "ui/Button.h"
#include "ui/Colour.h"
#include "ui/Combo.h"
#include "ui/Frame.h"
#include "ui/Grid.h"
#include "ui/Label.h"
#include "ui/Text.h"

class clsBoardInstance;
class clsPanel;
class colPanels;
class frmStepPanelizationAddBoards;

class frmStepPanelization : public StepForm, public GraphicPanelHandlers, public PanelizationStepCommands {
public:
    static constexpr const char* kName = "frmStepPanelization";
    static constexpr const char* kSidePanel = "frmProjSummaryStepPanelization";
    static constexpr const char* kLogName = "LogPanelization.log";

    // Registers this form and the Add Board Array form with the shell.
    static void registerStep();
    // The loaded step form, else null.
    static frmStepPanelization* loadedStep();

    // Grid columns.
    enum Column { colBoardId, colBoardName, colXLoc, colYLoc, colRotation, colFlip, colGeometry, colInsert, colHash };

    frmStepPanelization();

    ui::Label lblPanelization{*this, "lblPanelization", "Define Panel"};
    ui::Frame fraPanelDefinition{*this, "fraPanelDefinition", "Panel Definition"};
    ui::Label lblPanel{*this, "lblPanel", "Configuration Name"};
    ui::Combo cboPanel{*this, "cboPanel"};
    ui::Button cmdCreateNewPanel{*this, "cmdCreateNewPanel", "Create New..."};
    ui::Button cmdRenamePanel{*this, "cmdRenamePanel", "Rename..."};
    ui::Button cmdDeletePanel{*this, "cmdDeletePanel", "Delete"};
    ui::Frame fraDimensions{*this, "fraDimensions", "Dimensions"};
    ui::Label lblXSize{*this, "lblXSize", "X"};
    ui::Text txtXSize{*this, "txtXSize"};
    ui::Label lblYSize{*this, "lblYSize", "Y"};
    ui::Text txtYSize{*this, "txtYSize"};
    ui::Button cmdApplyOutline{*this, "cmdApplyOutline", "Apply"};
    ui::Button cmdAccept{*this, "cmdAccept", "Accept Configuration"};
    ui::Frame fraOrientation{*this, "fraOrientation", "Orientation"};
    ui::Button cmdRotate{*this, "cmdRotate", "Rotate"};
    ui::Button cmdFlip{*this, "cmdFlip", "Flip"};
    ui::Frame fraPlaceBoards{*this, "fraPlaceBoards", "Place Boards"};
    ui::Grid fgBoardInfo{*this, "fgBoardInfo"};
    ui::Button cmdAddBoards{*this, "cmdAddBoards", "Add Single Board"};
    ui::Button cmdAddBoardArray{*this, "cmdAddBoardArray", "Add Board Array..."};
    ui::Button cmdBrdOffset{*this, "cmdBrdOffset", "Board Offset..."};
    ui::Button cmdEditBoardName{*this, "cmdEditBoardName", "Board Names..."};
    ui::Button cmdApply{*this, "cmdApply", "Apply"};
    ui::Button cmdDeleteBoards{*this, "cmdDeleteBoards", "Delete"};
    ui::Button cmdFinish{*this, "cmdFinish", "Finish"};
    ui::Button cmdClose{*this, "cmdClose", "Close"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // Public form state.
    std::shared_ptr<clsPanel> objPanel;
    int32_t lngCurFileOn = 0;
    std::shared_ptr<colPanels> colPanelsnapshot;
    int32_t snapGeometryNumber = 0;
    std::string snapX, snapY;
    ui::Colour BRIGHT_YELLOW = ui::rgb(255, 255, 153);
    bool blnFormActive = false;

    ui::Control* focusButton() override { return &cmdCancel; }
    // Docks and shows the form, then does the work of its focus; a refused
    // opening has unloaded the form when this returns.
    void open() override;
    bool actionFinishStep() override;
    void cancel() override { cmdCancel_Click(); }

    // Public methods of the step.
    void handleSelectedItem(const std::string& keyword, const std::string& value) override;
    using GraphicPanelHandlers::handleSelectedItem;
    void getRotationShiftCoord(double dblRotation, int16_t intMirror, double dblOriginX, double dlblOriginY,
                               double dblXMax, double dblYMax, double& dblNewX, double& dblNewY) const;
    void getBoardAnchorPt(double dblRotation, int16_t intMirror, double dblCurLocX, double dblCurLocY, double dblXMax,
                          double dblYMax, double& dblAnchrX, double& dblAnchrY) const;
    void cmdDeleteBoards_Click() override;

    // Used by the Add Board Array form and the dialogs.
    // Rebuilds the grid's rows from the current panel's instances.
    void fillBoardGrid();
    void refreshPlaceBoardsState();
    void refreshBoardCountSummary();
    bool hasPendingBoardRows();
    // Rows whose record exists: column 6 holds the board's geometry number.
    bool isExistingRow(int r);
    // The panel's record of the row's Board ID; null for a new row.
    std::shared_ptr<clsBoardInstance> recordOfRow(int r);
    void markRowPending(int r);
    // Suspends (False) or resumes (True) the viewer's drawing, nested.
    void enableRedraw(bool blnEnable);

    // The redraw suspension for a scope: resumed on every way out.
    class RedrawPause {
    public:
        explicit RedrawPause(frmStepPanelization& f) : f_(f) { f_.enableRedraw(false); }
        ~RedrawPause();
        RedrawPause(const RedrawPause&) = delete;
        RedrawPause& operator=(const RedrawPause&) = delete;

    private:
        frmStepPanelization& f_;
    };

protected:
    void Form_Load() override;
    void Form_GotFocus() override;
    void Form_Unload(int& cancel) override;

private:
    // life
    void focusStep();
    void createFirstPanel();
    void cmdClose_Click();
    void cmdCancel_Click();
    void takePanelSnapshot();
    void restorePanelSnapshot();
    void commitPanelChanges();
    bool checkBoardNames();
    void enablePanelControls();
    void enableOrientation(bool blnEnabled);
    void returnToControlPanel();
    void log(const std::string& text, bool overwrite = false);
    void deleteInserts(int16_t geometry);

    // panel list
    void loadPanelList();
    void cboPanel_Click();
    void selectPanel(int32_t n);
    void cmdCreateNewPanel_Click();
    void cmdRenamePanel_Click();
    void cmdDeletePanel_Click();
    void deletePanelGeometry(int32_t geometry, int32_t filePosition);
    // The list entry of that text, else -1.
    int panelEntry(const std::string& name) const;

    // panel size
    void txtSize_Change(ui::Text& box, std::string& last);
    void txtSize_Validate(ui::Text& box);
    bool checkDualPanelWidth(bool blnAsk);
    void applyPanelSize(bool blnCheckDualPanel, bool blnShowMessage, bool& blnApplied);
    void cmdApplyOutline_Click();
    bool validatePanelSize(bool blnShowMessage);
    bool validatePanelXSize(bool blnShowMessage);
    bool validatePanelYSize(bool blnShowMessage);
    bool validateSize(ui::Text& box, double dblMax, const char* direction, bool blnShowMessage);

    // outline
    void drawPanelOutline();
    int16_t outlineLayer();
    bool checkBoardsInsideOutline();
    bool acceptConfiguration();
    void cmdAccept_Click() { acceptConfiguration(); }

    // finish
    bool finishPanelization();
    bool invalidateStaleSteps();

    // board instances
    void cmdAddBoards_Click();
    void cmdApply_Click();
    void applyBoardRows();
    // Without blnWriteLocations the XLoc and YLoc cells keep their texts: Rotate's
    // first pass, whose locations are all written again before the second.
    // rowRecords, when given, keeps each row's record (by grid row) from one
    // pass to the next over the same rows and records.
    void applyBoardRows(bool blnWriteLocations,
                        std::vector<std::shared_ptr<clsBoardInstance>>* rowRecords = nullptr);
    void cmdBrdOffset_Click();
    void cmdEditBoardName_Click();
    void cmdAddBoardArray_Click();
    bool renameBoardId(int r, const std::string& newText);
    // Pending (or new) board rows discarded: the records read again from the viewer.
    void discardPendingRows();
    void rebuildBoardNameList();

    // board grid
    void setUpGrid();
    void fgBoardInfo_ValidateEdit(int row, int col, bool& cancel);
    void fgBoardInfo_AfterEdit(int row, int col);
    void fgBoardInfo_KeyDown(int& keyCode, int shift);
    void fgBoardInfo_MouseDown(int button, int shift, float x, float y);
    void fgBoardInfo_SelChange();
    void fgBoardInfo_BeforeSort(int col, ui::SortOrder& order);
    void highlightSelectedRows();

    // orientation
    void applyPanelOrientation();
    void cmdRotate_Click();
    void cmdFlip_Click();
    void rotatePanelBoards(bool blnCheckDualPanel);
    void flipPanelBoards();
    void rotateBoardRows();
    void flipBoardRows();

    double number(const std::string& text) const;
    bool isNumber(const std::string& text) const;
    std::string panelName() const { return cboPanel.text(); }

    double dblMaxXSize = 0, dblMaxYSize = 0;
    std::string strLastXSize, strLastYSize;
    // The panel size shown (rounded) for stored extents: a size left alone
    // keeps its extent to the last digit.
    void showPanelSize(double x, double y);
    double panelSizeX() const;
    double panelSizeY() const;
    std::string strShownXSize, strShownYSize;
    double dblShownXSize = 0, dblShownYSize = 0;
    bool blnDualPanelOffAgreed = false;
    compat::OrderedDictionary<bool> dictPanelsMoved;
    compat::OrderedDictionary<bool> dictPanelsFlipped;
    bool blnFlipEdited = false;
    std::string strPanelKey;
    bool blnPipSensorLocked = false;
    int32_t intRedrawSuspendDepth = 0;

    bool focusRunning_ = false;
    bool blnCloseLocked_ = false;  // the opening made the first panel: the step must be finished or cancelled
    bool suppressPanelClick_ = false;
    std::string logPath_ = kLogName;
};
