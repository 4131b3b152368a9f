#pragma once
// The land-pattern editor, a sub-step of Assign Packages: the pads of one land
// pattern of the current board (name, number, pad stack, place, rotation) are
// edited in a grid and on the viewer's pad inserts at once, on a working copy
// of the pads that Finish makes the land pattern's pads; Cancel restores the
// drawing. Pads are added at picked points, selected in the graphic, moved or
// turned as a group, and the board's pad stacks created or changed (those
// changes are final and disable Cancel). Both ways out return to Assign
// Packages through frmStepAssignPackages::returnFromLandPatternEditor.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/main/GraphicPanelHandlers.h"
#include "shell/main/LandPatternEditorHandOff.h"
#include "shell/main/StepForm.h"
#include "ui/Button.h"
#include "ui/Colour.h"
#include "ui/Frame.h"
#include "ui/Grid.h"
#include "ui/Label.h"

class clsLandPattern;
class clsPad;
class colPads;

class frmStepLandPatternEditor : public StepForm, public GraphicPanelHandlers, public LandPatternEditorHandOff {
public:
    static constexpr const char* kName = "frmStepLandPatternEditor";
    static constexpr const char* kSidePanel = "frmProjSummaryStepLandPatternEditor";
    // Back colour of a pad row whose values wait for Apply.
    static constexpr ui::Colour kChangedRow = 0xC0FFFF;

    // Pad grid and pad-stack grid columns.
    enum PadCol { colPadName = 0, colPadNo, colPadStack, colXLoc, colYLoc, colRotation, colDataPos, colPadGeom };
    enum StackCol { colStackName = 0, colShape, colXSize, colYSize, colSurface, colDrill, colGeomNum };

    static void registerStep();
    // The single instance (made on first use).
    static frmStepLandPatternEditor& instance();

    frmStepLandPatternEditor();

    ui::Label lblLandPatternEditor{*this, "lblLandPatternEditor", "Land Pattern Editor"};
    ui::Frame fraLandPattern{*this, "fraLandPattern", "Edit Land Pattern: "};
    ui::Grid vsgLandPattern{*this, "vsgLandPattern"};
    ui::Button cmdAdd{*this, "cmdAdd", "Add Pad"};
    ui::Button cmdApply{*this, "cmdApply", "Apply"};
    ui::Button cmdDelete{*this, "cmdDelete", "Delete Pad(s)"};
    ui::Button cmdEditGroup{*this, "cmdEditGroup", "Edit Group"};
    ui::Frame fraPadStack{*this, "fraPadStack", "Edit Pad Stacks"};
    ui::Grid vsgPadStack{*this, "vsgPadStack"};
    ui::Button cmdEdit{*this, "cmdEdit", "Edit"};
    ui::Button cmdNew{*this, "cmdNew", "New"};
    ui::Button cmdExit{*this, "cmdExit", "Finish"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // The hand-off of the Assign Packages step.
    void GetLandPatternName(const std::shared_ptr<clsLandPattern>& landPattern) override;
    ui::Control& cmdExitButton() override { return cmdExit; }
    ui::Control* focusButton() override { return &cmdExit; }

    // Working state shared by the editor and its dialogs.
    std::shared_ptr<clsLandPattern> objLandPattern;
    std::shared_ptr<colPads> colNewPads;
    bool blnLandPatternEdited = false;
    std::string strPadStackComboList;
    // Geometry numbers as text, each once, in the order received.
    std::shared_ptr<std::vector<std::string>> colAffectedLandPatterns;
    std::string strLandPatternKey;
    bool blnFirstGridSelection = false;
    bool blnFormLoaded = false;

    // Geometry numbers (as text) of land patterns a pad-stack edit changed; null does nothing.
    void GetAffectedLandPattern(const std::shared_ptr<std::vector<std::string>>& LandPatternGeomNum);
    // Graphic panel.
    void handleWindowSelection(float sglStartX, float sglStartY, float sglEndX, float sglEndY, int16_t Button,
                               int16_t Shift, float mouse_x, float mouse_y, bool blnCTLDown) override;
    void handleSelectedItem(const std::string& keyword, const std::string& value, bool blnCTLDown) override;
    void handleAddWindowSelection(double MouseDownX, double MouseDownY) override;
    void UnselectePads() override;
    // Edit Group: offsets in display units, an empty name and -1 keep.
    void GetEditGroup(double XOffset, double YOffset, const std::string& PadStackName, int16_t PadStackGeomNum,
                      float Rotation);
    // Pad-stack changes into every pad of the board using the stack and into the working copy.
    void UpdatePadStackInfoInColPads(int16_t PadStackGeom, const std::string& shape, float Xsize, float Ysize,
                                     float drillSize, const std::string& surface);
    void updatePadStackComboList(const std::string& PadStackName, int16_t PadStackGeomNum);

    // The geometry number of the edited land pattern.
    int16_t landPatternGeometry() const;
    // The row of `pads` with that name, -1 when none (exact).
    int findPadRow(const std::string& name) const;
    // Rows of the pad grid that carry the changed-row marker.
    bool isRowMarked(int row) const;
    void markRow(int row);
    void setPadAddDeleteEnabled(bool enabled);
    void highlightSelectedPads();
    // The pad grid's selection handling (a click, and after a pad was added).
    void vsgLandPattern_selectionHandling();

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    // Opening.
    void setUpPadGrid();
    void setUpPadStackGrid();
    void fillPadStackGrid();
    void fillPadGrid();
    std::vector<std::string> padRowText(const clsPad& pad) const;
    void releaseState();
    // Ways out.
    void cmdCancel_Click();
    void cmdExit_Click();
    bool confirmFinish();
    void finishUpdates();
    // The Prefix rows of the land pattern: family by the two-pad rule, package reset.
    void updatePrefixRows(const clsLandPattern& lp, bool perRowProgress);
    void returnToAssignPackages(const std::string& landPatternKey, const std::string& family, bool applied);

    // Pad grid.
    void wirePadGrid();
    void vsgLandPattern_beforeEdit(int row, int col, bool& cancel);
    void vsgLandPattern_validateEdit(int row, int col, bool& cancel);
    void vsgLandPattern_rowColChange();
    void vsgLandPattern_enterCell();
    void cmdApply_Click();
    void cmdDelete_Click();
    bool hasIllegalPadNames();
    bool hasDuplicatePadNamesOrNumbers();
    struct ApplyRun;
    void applyRows(ApplyRun& run);
    // True when the pads changed (the row renames its pad).
    bool renamePadFromGrid(int row, ApplyRun& run);
    bool reinsertPadGraphic(int row, int32_t& newElementId, ApplyRun& run);
    void updatePadFromGrid(int row, int32_t newElementId, float& xSize, float& ySize, ApplyRun& run);
    // Also notes each marked row's working pad while no rename changes the pads.
    bool renamesPending(ApplyRun& run) const;
    // The working pad of the row being applied, looked up once.
    clsPad& padOfRow(int row, ApplyRun& run);
    void orientSizes(int row, float xSize, float ySize, ApplyRun& run);

    // Graphic selection and adding.
    void cmdAdd_Click();
    static bool isValidPadNumber(const std::string& text, int16_t& number);
    bool getUniquePadNumber(int16_t& number);
    void addPadAt(double x, double y);

    // Group edit and pad stacks.
    void cmdEditGroup_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
};
