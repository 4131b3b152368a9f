#pragma once
// The board-level process Component Test Status, opened by the Subtype
// Components step: one grid row per listed component of the current board,
// filters and views that hide rows (and their inserts in the CAD view), the
// apply buttons, the marking of rows from the grid and from the view, and a
// Finish that writes the rows' statuses into the attribute and moves the
// components' nodes of the subtype step's trees. Finish and Cancel return to
// the subtype step.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "shell/main/GraphicPanelHandlers.h"
#include "shell/mdlBoardProcessesPicker.h"
#include "shell/main/TestStatusFormControls.h"
#include "shell/viewstates/CornerPoint.h"
#include "steps/optionmenus/OptionProcessForm.h"
#include "ui/Button.h"
#include "ui/Check.h"
#include "ui/Combo.h"
#include "ui/Frame.h"
#include "ui/Grid.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/Option.h"
#include "ui/Text.h"
#include "ui/Tree.h"
#include "ui/UpDown.h"

class clsBoard;
class frmStepSubtypeComponents;
namespace ui {
class Grid;
}

// The destination of the Finish's node work, row by row: "", "NO TEST",
// "NO LOAD" or "RESTORE"; left at the last row's value.
extern std::string g_strSubtypeToBe;

class frmBoardOptComponentTestStatus : public OptionProcessForm,
                                       public GraphicPanelHandlers,
                                       public TestStatusFormControls {
public:
    static constexpr const char* kName = "frmBoardOptComponentTestStatus";
    static constexpr const char* kSidePanel = "frmProjSummaryBoardOptComponentTestStatus";
    static constexpr const char* kLogName = "LogCompTestStatus.log";
    static constexpr const char* kOpener = "frmStepSubtypeComponents";

    // Grid columns.
    enum Column : int {
        colActive, colRefDes, colPackage, colStatus, colPrefix, colSmd, colSurface, colAttributes, colDataPosition,
        colFamily, colTreeKeys, kColumns
    };

    static void registerStep();

    frmBoardOptComponentTestStatus();

    ui::Label lblComponentTestStatus{*this, "lblComponentTestStatus", "Component Test Status"};
    ui::Frame fraFilterSettings{*this, "fraFilterSettings", "Filter Settings"};
    ui::Check chkCompPrefix{*this, "chkCompPrefix", "Component Prefix"};
    ui::Combo cboCompPrefix{*this, "cboCompPrefix"};
    ui::Check chkSurface{*this, "chkSurface", "Surface"};
    ui::Frame fraSurface{*this, "fraSurface"};
    ui::Option optTop{*this, "optTop", "Top"};
    ui::Option optBottom{*this, "optBottom", "Bottom"};
    ui::Check chkPackage{*this, "chkPackage", "Package"};
    ui::Combo cboPackage{*this, "cboPackage"};
    ui::Check chkAttribute{*this, "chkAttribute", "Attribute"};
    ui::Combo cboKeyword{*this, "cboKeyword"};
    ui::Label lblValue{*this, "lblValue", "Value:"};
    ui::Combo cboValue{*this, "cboValue"};
    ui::List lstSort{*this, "lstSort"};
    ui::Label lblSetTo{*this, "lblSetTo", "Set to:"};
    ui::Combo cboSetTo{*this, "cboSetTo"};
    ui::Button cmdApplyToList{*this, "cmdApplyToList", "Apply to List"};
    ui::Button cmdApplyToActive{*this, "cmdApplyToActive", "Apply to Selected"};
    ui::Label lblSamplingPercentageLabel{*this, "lblSamplingPercentage", "Sampling Percentage:"};
    ui::Label lblSamplingPercentageDisplayLabel{*this, "lblSamplingPercentageDisplay"};
    ui::UpDown UpDownControl{*this, "UpDown"};
    ui::Label lblFind{*this, "lblFind", "Find Component:"};
    ui::Text txtFind{*this, "txtFind"};
    ui::Label lblView{*this, "lblView", "View:"};
    ui::Combo cboView{*this, "cboView"};
    ui::Grid fgCompTestStatusGrid{*this, "fgCompTestStatus"};

    // The opening focuses the find box.
    ui::Control* focusButton() override { return &txtFind; }

    // TestStatusFormControls
    ui::Grid& fgCompTestStatus() override { return fgCompTestStatusGrid; }
    ui::Label& lblSamplingPercentage() override { return lblSamplingPercentageLabel; }
    ui::Label& lblSamplingPercentageDisplay() override { return lblSamplingPercentageDisplayLabel; }
    ui::UpDown& UpDown() override { return UpDownControl; }

    // Public operations.
    void UpdateTestStatusCount();
    void handleWindowSelection(float sglStartX, float sglStartY, float sglEndX, float sglEndY, int16_t Button,
                               int16_t Shift, float mouse_x, float mouse_y, bool blnCTLDown) override;
    void handleItemSelected(const std::string& value, bool blnCtrlDown) override;
    void handleRightMouseUp(int16_t Button, int16_t Shift, float X, float Y, bool blnCtrlDown) override;
    void GraphicPanelUpdateMarked() override;
    using GraphicPanelHandlers::handleItemSelected;
    using GraphicPanelHandlers::handleRightMouseUp;
    // Moves one component node of the subtype step's trees under g_strSubtypeToBe
    // ("NO TEST" or "NO LOAD"); keyList is the row's key list, changed in place.
    bool moveComponent(std::string& keyList, const ui::Tree::NodePtr& node);

    // The window search: the board's components inside the window (corners in
    // any order), each with whether it can be marked from the viewed side.
    bool getCompsWithinRect(const clsBoard& board, CornerPoint corner1, CornerPoint corner4,
                            std::map<std::string, bool>& result);
    void clearActiveRows();
    bool deactivateRow(int row);
    bool componentHasPackage(const std::string& referenceDesignator) const;

    // The grid's button release (button, shift, x, y).
    void gridMouseUp(int button, int shift, float x, float y);

protected:
    void Form_Load() override;
    void Form_GotFocus() override;
    void Form_Unload(int& cancel) override;
    bool confirmCancel() override { return true; }
    void storeProcess() override;
    void restoreProcess() override;

private:
    // Loading, one statement after the other.
    void loadForm();
    void loadRows();
    void setupSummary();
    // Filters and views.
    void enableFilterControls(bool on);
    void enableFindControls(bool on);
    void applyFilters();
    void applyFind();
    void showAllRows();
    void applyStatusView();
    void syncViewerWithGrid();
    void cboView_Click();
    void chkAttribute_Click();
    void cboKeyword_Click();
    // Apply and marking.
    void cmdApplyToActive_Click();
    void cmdApplyToList_Click();
    void markingPass();
    void markRow(int row);
    void clearRow(int row, bool deselect = true);
    void colourByStatus(int row);
    void drawInColour(std::string_view referenceDesignator, std::string_view colourName);
    void writeCounts(int tested, int noTest, int noLoad, int sampled);
    void logError(const std::string& procedure, const std::exception& e, bool showBox);
    frmStepSubtypeComponents* subtypeStep() const;
    ui::Grid* summaryGrid() const;

    std::string strGeometryNumber;
    bool blnUpdatingMarked = false;
    bool blnGridClickBusy = false;
    // The colours of the pass running, read once per pass.
    mdlBoardProcesses::TestStatusPalette* passPalette = nullptr;
    // The last status text coloured in a marking pass and its colour name.
    std::string passStatus;
    std::string_view passColour;
    bool blnLoaded = false;
    bool blnItemSelectedBusy = false;
};
