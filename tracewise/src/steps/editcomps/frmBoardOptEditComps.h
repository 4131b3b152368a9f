#pragma once
// Edit Components: create, delete, rename, move and offset the components of
// the current board. Every edit is pending in the edit grid fgComps (one row
// per component with subtype pins, its pending values and change kinds) and
// shown at once in the CAD view by changing the component's insert; Finish
// writes the grid into the model, Cancel puts the view and the grid back.
//
// One class over one file per concern: Load (form, grid, flags), Select
// (selection, find, side view), View (the insert operations), Edit (delete,
// rename), Commit (Finish), Restore (Cancel).

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "shell/main/EditCompsDisplay.h"
#include "shell/main/GraphicPanelHandlers.h"
#include "steps/optionmenus/OptionProcessForm.h"
#include "ui/Button.h"
#include "ui/Check.h"
#include "ui/Frame.h"
#include "ui/Grid.h"
#include "ui/Label.h"
#include "ui/Text.h"

class clsBoard;
class clsComponent;
class colAlignmentGroups;
class colAttributes;
class colBoardThicknessGroups;

class frmBoardOptEditComps : public OptionProcessForm, public GraphicPanelHandlers, public EditCompsDisplay {
public:
    static constexpr const char* kName = "frmBoardOptEditComps";
    static constexpr const char* kSidePanel = "frmProjSummaryBoardOptEditComps";
    static constexpr const char* kLogName = "LogEditComps.log";
    static constexpr const char* kDeleted = "<DELETED>";
    static constexpr const char* kNoPackage = "<NO PACKAGE>";

    enum Col : int {
        colRefDes = 0, colLandPattern, colPackage, colSelected, colCompModified, colDetailedFlag, colCurX, colCurY,
        colCurSurface, colCurRotation, colOriginalName, colCompObject, colCount
    };
    // Change kinds of "Detailed Modified Flag", one decimal digit each.
    enum Kind : int32_t {
        kLocation = 1, kRotation = 10, kDeletedKind = 100, kCreated = 1000, kRenamed = 10000, kSurface = 100000
    };
    struct Flags {
        bool unchanged = true, location = false, rotation = false, deleted = false, created = false, renamed = false,
             surface = false;
    };

    static void registerStep();

    frmBoardOptEditComps();

    ui::Label lblEditComps{*this, "lblEditComps", "Edit Components"};
    ui::Frame fraEditComps{*this, "fraEditComps"};
    ui::Label lblFind{*this, "lblFind", "Find:"};
    ui::Text txtFindComp{*this, "txtFindComp"};
    ui::Check chkSurfMap{*this, "chkSurfMap", "Toggle Surface Map "};
    ui::Grid fgComps{*this, "fgComps"};
    ui::Button cmdCreate{*this, "cmdCreate", "Create Component"};
    ui::Button cmdMove{*this, "cmdMove", "Move Component"};
    ui::Button cmdRenameComp{*this, "cmdRenameComp", "Rename Component"};
    ui::Button cmdDelete{*this, "cmdDelete", "Delete Component"};

    ui::Control* focusButton() override { return &cmdCancel; }

    // ---- Load: the grid and the shared routines
    int addComponentRow(const std::string& refDes, const std::string& landPattern, const std::string& package,
                        double x, double y, const std::string& surface, double rotation,
                        std::shared_ptr<clsComponent> component, int32_t flag);
    std::shared_ptr<clsComponent> rowComponent(int row) const;
    // The row's record without a copy of its pointer; null when the row has none.
    const clsComponent* rowRecord(int row) const;
    void setBusy(bool enter);
    int busyLevel() const { return busyLevel_; }
    void beginGridUpdate();
    void endGridUpdate();
    bool gridEventsEnabled();
    static bool isTrueValue(const std::string& value);
    void setModifiedFlag(int row, int32_t kind);
    void clearModifiedFlag(int row, int32_t kind);
    Flags decodeModifiedFlag(int row) const;
    // Numbers of the grid: the regional form with the shortest digits that read back the same double.
    static std::string numberText(double v);
    static double numberOf(const std::string& text);
    void exitToOptionMenu();

    // ---- Select
    void handleSelectedItem(const std::string& keyword, const std::string& value, bool blnCTLDown) override;
    using GraphicPanelHandlers::handleSelectedItem;
    void handleWindowSelection(float sglRectLeftX, float sglRectTopY, float sglRectRightX, float sglRectBotY,
                               int16_t Button, int16_t Shift, float sglX, float sglY, bool blnCTLDown) override;
    void syncSelectionToViewer(bool showProgress);
    void gridSelectRow(int row, bool clearOthers);
    void gridDeselectRow(int row);
    void gridClearSelection(bool sync);
    void markRowSelected(int row);
    void markRowUnselected(int row);
    void ocxHighlightRefDes(const std::string& name, bool unhighlight);
    void updateButtons();
    void formatZoneLayers(bool grey, bool bySide);
    void gridSetAutoSearch(int mode, double delay);
    bool gridFindRefDes(const std::string& text, bool fullMatch, bool caseSensitive);
    // "T", "B" or "DualView" by the toolbar's side tools.
    static std::string viewedSide();

    // ---- View: the inserts of the current board
    bool ocxSetComponentPlacement(int32_t lngCompDataPos, const std::string& strSurface, double dblRotationDegrees,
                                  double dblXLoc, double dblYLoc, bool blnRedrawOCX);
    bool ocxMirrorRefDes(int32_t lngCompDataPos, int16_t intMirror);
    bool ocxMirrorRefDesBySurface(int32_t lngCompDataPos, const std::string& strSurface);
    bool ocxRotateRefDesByRadians(int32_t lngCompDataPos, double dblRotRadians);
    bool ocxRotateRefDesByDegrees(int32_t lngCompDataPos, double dblNewRotationDegrees);
    bool ocxMoveRefDes(int32_t lngCompDataPos, double dblNewX, double dblNewY);
    bool ocxRenameRefDes(int32_t lngCompDataPos, const std::string& strNewName);
    bool ocxCreateRefDes(clsComponent& objComp);
    bool ocxComponentShow(int32_t lngCompDataPos, bool blnVisible);
    bool ocxDeleteRefDes(clsComponent& objComp);
    void ocxFormatDisplay() override;

    // ---- Create
    void createComponent();
    std::shared_ptr<clsComponent> newComponentRecord(const std::string& refDes, const std::string& landPattern,
                                                     int16_t geometry);
    // The attributes of the view's current insert into the collection; true when one keyword is "SMD".
    static bool readInsertAttributes(colAttributes& attributes);

    // ---- Edit: delete and rename
    void deleteSelectedComponents(bool showProgress);
    void renameSelectedComponent();
    void registerComponentName(const std::shared_ptr<clsComponent>& component, const std::string& newName);
    // False when the name is taken: by a row's pending name (any case), or by a
    // component of the board whose row is not pending delete or a rename away from it.
    bool componentNameIsUnique(const std::string& name) const;
    // The first free of name_1, name_2 ...
    std::string uniqueCandidate(const std::string& name) const;
    // The illegal characters of reference designators, joined by "0".
    static std::string illegalCharacterList();
    // Shows the information box once when an alignment point or thickness group uses one of the names.
    bool warnAffectedPoints(const std::map<std::string, std::string>& refDes, bool showMessage);

    // ---- Move and offset
    void moveSelectedComponents(bool blnFromCreateDialog);
    void handleXYPointSelection(double dblX, double dblY, bool blnCTLDown) override;
    using GraphicPanelHandlers::handleXYPointSelection;
    void actionMoveConfirmed(double dblNewXLoc, double dblNewYLoc, double dblNewRotation, const std::string& strSurface);
    void actionMoveCancelled(double dblNewXLoc, double dblNewYLoc, double dblNewRotation, const std::string& strSurface,
                             bool blnFromCreateDialog);
    bool gridSetComponentOffset(double dblXOffset, double dblYOffset, bool blnRedrawOCX);

    // ---- Commit and Restore
    bool finishEdits();
    Flags commitEdits(bool& alignmentPointsRemoved, bool continueProgress, int32_t stepCount);
    void invalidateDependentSteps(const Flags& summary, bool alignmentPointsRemoved);
    // Removes or renames the alignment points and thickness groups of the changed names; true when an
    // alignment point was removed.
    bool updatePointReferences(const std::map<std::string, std::string>& changed);
    void restoreEdits(bool continueProgress, int32_t stepCount);
    bool cancelEdits();

    // Form state.
    std::shared_ptr<clsBoard> objEditBoard;
    std::shared_ptr<colBoardThicknessGroups> colEditThicknessGroups;
    std::shared_ptr<colAlignmentGroups> colEditAlignmentGroups;
    bool blnPanelAlignment = false;
    int16_t intEditState = 0;
    int32_t intDeletedCount = 0;
    int32_t intGridUpdateDepth = 0;
    bool blnInCallback = false;

protected:
    void Form_Load() override;
    void Form_GotFocus() override;
    void Form_Unload(int& cancel) override;
    void Form_DblClick() override;
    bool checkFinish() override;
    void storeProcess() override;
    bool confirmCancel() override;
    void restoreProcess() override;

private:
    void activateForm();
    void initForm();
    void initBoardReferences();
    void gridInitColumns();
    void setGraphicView();
    void initGridData(bool showProgress, bool continueProgress);
    void gridSortAndAutoSize();
    void clearGraphicDisplay();
    void writeRowFlag(int row, int32_t number);
    int16_t boardGeometry() const;
    bool anyRowModified() const;
    void fgComps_SelChange();
    void setMoveTools(bool enabled);
    void txtFindComp_Change();

    int32_t busyLevel_ = 0;
    // Set by the form's load, cleared by the first activation after it.
    bool needsLoad_ = true;
    bool activating_ = false;
    // The progress form was shown by the running routine.
    bool shownProgress_ = false;
    // Filled by commitEdits: new name to the model name it replaces.
    std::map<std::string, std::string> dictNewNames_;
};
