#pragma once
// The Assign Packages step: for the current board every component with pads
// gets a family and a package. Two assignment grids (by prefix and land
// pattern, by reference designator), the package library import, the package
// and pin editor in the lower half, and Finish, Close and Cancel back to the
// control panel. Each opening builds everything anew; Cancel puts the board's
// components, the land patterns' candidates and pad defaults, the project's
// packages and tuned thresholds back as they were at opening.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "compat/OrderedDictionary.h"
#include "shell/main/AssignPackagesCommands.h"
#include "shell/main/GraphicPanelHandlers.h"
#include "shell/main/StepForm.h"
#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/Frame.h"
#include "ui/Grid.h"
#include "ui/Label.h"
#include "ui/Text.h"

namespace db {
class Rows;
}
class clsBoard;
class clsComponent;
class colPads;
class colSubtypePins;
class clsLandPattern;
class clsPackage;
class clsPad;
class clsPin;
class colCancelLandPatterns;
class colPackages;
class colThreshTuned;

class frmStepAssignPackages : public StepForm, public AssignPackagesCommands, public GraphicPanelHandlers {
public:
    static constexpr const char* kName = "frmStepAssignPackages";
    static constexpr const char* kSidePanel = "frmProjSummaryStepAssignPackages";
    static constexpr const char* kLogName = "LogAssignPackages.log";
    static constexpr const char* kNotAssigned = "Not Assigned";
    static constexpr const char* kNoPackage = "---";

    // Grid columns.
    enum Col {
        colPrefix = 0, colRefDes, colLandPattern, colFamily, colChkd, colPackage, colGeoNum, colXLoc, colYLoc,
        colRotation, colSurface, colPackageDataPos, colComponentDataPos
    };

    // Registers the step and its side panel with the shell.
    static void registerStep();
    // The largest field of view of the "NewFOV" entry: the largest numeric
    // "|" piece, 800 when there is none.
    static int32_t largestFov(const std::string& newFov);

    frmStepAssignPackages();

    ui::Label lblAssignPackages{*this, "lblAssignPackages", "Assign Packages"};
    ui::Button cmdImportPackages{*this, "cmdImportPackages", "Import Packages ..."};
    ui::Label lblLibrariesUsed{*this, "lblLibrariesUsed", "Libraries Used: 0"};
    ui::Frame fraPackageAssignment{*this, "fraPackageAssignment", "Package Assignment"};
    ui::Label lblGroupBy{*this, "lblGroupBy", "Group By"};
    ui::Combo cboGroupBy{*this, "cboGroupBy"};
    ui::Label lblFind{*this, "lblFind", "Find RefDes"};
    ui::Text txtFind{*this, "txtFind"};
    ui::Grid fgPrefix{*this, "fgPrefix"};
    ui::Grid fgRefDes{*this, "fgRefDes"};
    ui::Button cmdRefineMatches{*this, "cmdRefineMatches", "Refine Matches"};
    ui::Button cmdCreatePackage{*this, "cmdCreatePackage", "Create Package(s)"};
    ui::Button cmdRenamePackage{*this, "cmdRenamePackage", "Rename Package"};
    ui::Frame fraPackageDetails{*this, "fraPackageDetails", "Package Details"};
    ui::Frame fraPackageFlexGrids{*this, "fraPackageFlexGrids"};
    ui::Grid fgPackageEdit{*this, "fgPackageEdit"};
    ui::Grid fgPackageDetails{*this, "fgPackageDetails"};
    ui::Frame fraPackageCommandButtons{*this, "fraPackageCommandButtons"};
    ui::Button cmdSelectAllPins{*this, "cmdSelectAllPins", "Select All Pins"};
    ui::Button cmdApplyToSelectedPins{*this, "cmdApplyToSelectedPins", "Apply to Selected Pin(s)"};
    ui::Button cmdDeletePins{*this, "cmdDeletePins", "Delete Pin(s)"};
    ui::Button cmdRestorePins{*this, "cmdRestorePins", "Restore Pin(s)"};
    ui::Button cmdUndo{*this, "cmdUndo", "Undo"};
    ui::Button cmdLandPatternEditor{*this, "cmdLandPatternEditor", "Land Pattern Editor"};
    ui::Button cmdRunPitchDRC{*this, "cmdRunPitchDRC", "Run Pitch DRC ..."};
    ui::Button cmdFinish{*this, "cmdFinish", "Finish"};
    ui::Button cmdClose{*this, "cmdClose", "Close"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    ui::Control* focusButton() override { return &cmdClose; }
    // Focus changes do nothing: view state, active form and help are set once at Load.
    void activate() override {}
    bool actionFinishStep() override;
    // Opens the step; an opening that failed (logged and shown) goes back to the control panel.
    void open() override;
    void cancel() override { cmdCancel_Click(); }

    // Public members the other parts of the program call.
    bool blnLandPatternWasFinished = false;
    void EnableFinishOnAllSelChecked();
    void UpdateGridRowColorsBasedOnPackageLibrary();
    void DisplayLandPattern(const std::string& landPatternKey, const std::string& family);
    void PopupMarkSelectedAsChecked() override;
    // The land-pattern editor closed: the step back in its panes, the land
    // pattern redrawn, grids recoloured, Finish re-evaluated; `applied` marks
    // that land patterns were edited (Cancel is refused from then on); an empty
    // key (Finish without edits) redraws and recolours nothing.
    void returnFromLandPatternEditor(const std::string& landPatternKey, const std::string& family, bool applied);

    // Pin geometry rules of the package editor. Lengths in page units, the
    // family constants in mils; in/out arguments are changed in place, so
    // callers pass copies of pad fields.
    void getDefaultPinGeometry(int16_t padGeometryNumber, double padRotation, const std::string& insertedSurface,
                               double padXSize, double padYSize, double drillSize, const std::string& family,
                               const std::string& pinShape, int16_t& orientation, double& length, double& width,
                               double& offset);
    // True, with the offset set to 0, when the offset takes the pin off its pad.
    bool clearPinOffsetOutsidePad(int16_t padGeometryNumber, double padRotation, int16_t& orientation,
                                  double& offset);
    static void computePinOrientation(double padX, double padY, int16_t bodyLengthMode, double bodyLength,
                                      double centroid, double& offset, int16_t& orientation, double& padRotation,
                                      double& pinX, double& pinY, double& viewerOrientation);

    // Pitch markers in the scratch geometry, flagged for rebuilding: a pin's
    // pad grown by the gap to its neighbour, and a single-pin package's pitch pad.
    void drawPinOutline(int16_t orientation, double padX, double padY, double padXSize, double padYSize, double pitch,
                        double padRotation, int32_t& insert);
    void drawPadPitchMarker(double xCentroid, double yCentroid, double singlePinPitch, double pitchPadLength,
                            double pitchPadWidth, double pin1X, double pin1XSize, double pin2X, double pin2XSize,
                            double pin1Y, double pin1YSize, double pin2Y, double pin2YSize, int32_t& insert);
    // The single-pin marker from the package and its first two pins; nothing with fewer pins.
    void drawSinglePinMarker(const clsPackage& package, int32_t& entity);

    // Package identity and family after pin changes (the package editor's buttons call them).
    void applyDerivedPackageName();
    void setPackageFamilyFromPins(clsPackage& package);

    // Graphic panel.
    void GraphicPanelItemSelected(const std::string& strValue) override;
    void handleWindowSelection(float sglStartX, float sglStartY, float sglEndX, float sglEndY, int16_t Button,
                               int16_t Shift, float mouse_x, float mouse_y, bool blnCTLDown) override;
    void UnselectePads() override;

    // Form-level state (read by the tests through these).
    int32_t lngLargestFov = 800;
    int32_t lngStepFilePosition = 0;
    bool blnSubtypePinsChanged = false;
    bool blnPendingPinChanges = false;
    bool blnMatchPadLayout = true;
    bool blnMatchLandPatternName = false;
    bool blnMatchFamily = false;
    bool blnWindowSelection = false;
    int32_t lngProjectComponentCount = 0;
    compat::OrderedDictionary<std::string> dictPendingPackages;
    std::shared_ptr<colPackages> colPackageUndo;
    int16_t intPackageUndoPosition = 0;
    std::string strPreviousFamily;
    // Package editor: selected pin columns in selection order, keyed by their decimal text.
    compat::OrderedDictionary<int16_t> colSelectedPinColumns;
    bool blnSelectAllPins = false;
    bool blnAddToPinSelection = false;
    std::string strFamilyBeforeEdit;
    // Pitches an orientation edit changed, keyed by column key, for the next Apply.
    compat::OrderedDictionary<std::string> colPendingPinPitches;

    // Imports the packages of the library file that fit the current board's
    // land patterns; false when the library is invalid (the message is shown
    // and nothing changed) or the user cancelled.
    bool importLibrary(const std::string& path);

    // Takes the library's rows of one tuned subtype over; false, reading
    // nothing, when the family holds the subtype (in any letter case) and
    // overwriting is off. The library must be open.
    bool importTunedSubtype(const std::string& family, const std::string& subtype, bool blnOverwrite);

    // Component update from assigned packages.
    void queuePendingPackage(const std::string& packageName, const std::string& family);
    // With checked False nothing happens.
    void assignPackageToComponent(const std::string& refDes, const std::string& family, bool checked,
                                  const std::string& packageName);
    void updateComponentsFromPackages(bool withProgress);
    // 0, 1 or 2 with the family and subtype to use; -2 nothing found; -1 a failure.
    static int32_t findPinSubtypeFromSiblings(const std::string& pinFamily, const std::string& pinName,
                                              const colSubtypePins& pins, std::string& family,
                                              std::string& subtype);

    // The package-name rule: the first failing test (0 none, 1 to 4) and, for
    // test 2, the message naming the characters found or the length.
    int checkPackageName(const std::string& name, int16_t fileNumber, std::string& message) const;
    // The prompt for a failing test; `creation` picks the text of package creation for tests 3 and 4.
    static std::string packageNamePrompt(int test, const std::string& name, const std::string& message,
                                         bool creation);

    // The opening's part that builds both assignment grids from the board:
    // rows, the three sorts, the Prefix rows and the colours.
    void fillAssignmentGrids(clsBoard& board);

    // The candidate count of a grid row under the match criteria: 0, 1 or 2 (two or more).
    int countCandidates(const ui::Grid& grid, int row, std::string* firstPackage = nullptr,
                        std::string* firstFamily = nullptr) const;

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    // Opening.
    void loadStep();
    void fillRefDesGrid(clsBoard& board);
    void fillPrefixGrid();
    void setUpPackageEditorGrids();
    void log(const std::string& text);

    // Ways out.
    bool finishStep();
    void cmdClose_Click();
    void cmdCancel_Click();
    void returnToControlPanel();
    void updateComponent(clsComponent& comp, const std::string& family, const clsPackage& package,
                         const colPads& pads);
    std::string pitchWarning(const std::vector<std::string>& packages) const;
    void cleanUpDependentData();

    // Grids.
    ui::Grid& activeGrid();
    void cboGroupBy_Click();
    void fgPrefix_rowSelected();
    void fgRefDes_rowSelected();
    void fgPrefix_selectionChanged();
    void fgRefDes_selectionChanged();
    void rowSelected(ui::Grid& grid);
    void wireGrids();
    void fgPrefix_beforeCellChange(int oldRow, int oldCol, int newRow, int newCol, bool& cancel);
    void fgRefDes_beforeCellChange(int oldRow, int oldCol, int newRow, int newCol, bool& cancel);
    void fgPrefix_mouseUp(int button, int shift, float x, float y);
    void fgRefDes_mouseUp(int button, int shift, float x, float y);
    void fgPrefix_mouseDown(int button, int shift, float x, float y);
    void fgRefDes_mouseDown(int button, int shift, float x, float y);
    void fgPrefix_keyDown(int& keyCode, int shift);
    void fgRefDes_keyDown(int& keyCode, int shift);
    void fgPrefix_editChanged();
    void fgRefDes_editChanged();
    void txtFind_Change();
    void txtFind_GotFocus();
    void findRefDes();
    void beforeCellChange(ui::Grid& grid, int oldRow, int newRow);
    void selectionChanged(ui::Grid& grid);
    void gridMouseUp(ui::Grid& grid, int button);
    // Family, package and check editing.
    void gridMouseDown(ui::Grid& grid, int button);
    void gridKeyDown(ui::Grid& grid, int keyCode);
    void gridEditChanged(ui::Grid& grid);
    void familyPickPrefix(int r);
    void familyPickRefDes(int r);
    void packagePick(ui::Grid& grid, int r);
    std::string familyList(const std::string& family, int padCount, bool withNoPackage = true) const;
    std::string packageList(const ui::Grid& grid, int r);
    // The family chosen in the family selector, "" on Cancel.
    std::string selectFamily(const std::string& previous, int pinCount);
    // Check commits.
    void commitPrefixRowCheck(int32_t r);
    void commitRefDesRowCheck(int32_t r);
    void afterRowCommit(ui::Grid& grid, const std::string& package);
    void setRefDesRowsFamilyAndPackage(const std::string& prefix, const std::string& landPattern,
                                       const std::string& family, const std::string& packageName);
    // The same for Ref Des rows already known (a batch looks its groups up once).
    void setRefDesRowsFamilyAndPackage(const std::vector<int>& rows, const std::string& family,
                                       const std::string& packageName);
    // The package's family into the given rows of each grid (those that show it) and their components.
    void setPackageFamilyFromPins(clsPackage& package, const std::vector<int>& refDesRows,
                                  const std::vector<int>& prefixRows);
    // Package creation and renaming.
    void cmdCreatePackage_Click();
    bool createPackageFromLandPattern(std::string& name, const std::string& landPatternKey, const std::string& family,
                                      int16_t& geometryNumber);
    void cmdRenamePackage_Click();
    bool copyPackageUnderNewName(std::string& newName, int16_t& geometryNumber, const std::string& oldName);
    std::string askPackageName(const std::string& title, const std::string& prompt, const std::string& name,
                               bool placed);
    // The land-pattern editor hand-off.
    void cmdLandPatternEditor_Click();
    void openLandPatternEditor();
    void paintRow(ui::Grid& grid, int row, int count);
    std::shared_ptr<clsLandPattern> getSelectedRowLandPattern();
    std::shared_ptr<clsPackage> getSelectedRowPackage();
    bool getSelectedRowLandPatternAndPackage(std::shared_ptr<clsLandPattern>& landPattern,
                                             std::shared_ptr<clsPackage>& package, bool& checked);
    void resetPackageUndo();
    bool isLandPatternAssigned(const std::string& landPatternName) const;
    void clearPendingPackageUpdates();
    void countProjectComponents();

    // Package editor (the parts this step relies on).
    void initPackageEditor();
    // Shows the package pins' outline layer. `fit` zooms the view to what it
    // shows (a row's land pattern just drawn); else only a view that shows
    // nothing of it is fitted.
    void showPackagePinLayer(bool fit = false);
    void clearScratchGeometry();
    void resetPackageDetailsGrid();
    void displayPackage(const std::string& landPatternKey, const std::string& packageName);
    void cmdSelectAllPins_Click();
    void fgPackageDetails_selectionChanged();
    void fgPackageDetails_beforeSelectionChange();
    void pushPackageUndo(const std::shared_ptr<clsPackage>& package);
    void askApplyPendingChanges(const std::string& packageName);
    void cmdApplyToSelectedPins_Click();
    void applyToSelectedPins();
    // Hourglass, viewer and detail grid held, the derived name applied; the row's land pattern and package.
    bool beginPackageRedraw(std::shared_ptr<clsLandPattern>& lp, std::shared_ptr<clsPackage>& pkg);
    void cmdUndo_Click();
    void cmdDeletePins_Click();
    // The edit grid's cells.
    bool editRowOpens(int row) const;
    void fgPackageEdit_rowSelected();
    void fgPackageEdit_beforeEdit(int row, int col, bool& cancel);
    void fgPackageEdit_editChanged();
    void fgPackageEdit_validateEdit(int row, int col, bool& cancel);
    // Offset and orientation entries keep every selected pin on its pad; an
    // orientation entry proposes the pitches of pins turned by a quarter turn.
    bool padRulesHold(int row, const std::string& entry);
    void cmdRestorePins_Click();
    // The end of Delete and Restore: drawing, selection, family, undo copy, components, buttons.
    void endPinChange(const std::shared_ptr<clsPackage>& pkg, bool restored);
    // Pitch markers and pin shapes of every pin at its stored place.
    void redrawPackagePins(const clsPackage& package);
    // The package and its family into the pending packages, and every locked component using it follows.
    void followPackageInComponents(const clsPackage& package);
    void clearScratchGeometryEntities();
    void clearGeometryEntities(int16_t geometryNumber);
    void insertLandPatternGraphic(int16_t geometryNumber, const std::string& name);
    void colorPackageGeometry(int16_t& geometryNumber);
    // One pin column filled from a pad, and from its pin when there is one.
    void addPinColumn(const clsPad& pad, const clsPin* pin, const clsPackage* package);
    void finishPinColumns();
    // Pin-column colours and the pads' viewer colour.
    void paintPinColumn(int c, bool selected);
    void paintPinColumnsUnselected();
    bool isDeletedPinColumn(int c) const;
    // True when the detail grid shows pads (a current row, pin columns with data
    // positions); the data positions are checked in columns first to last (0: to the last column).
    bool detailGridShowsPads(int first = 1, int last = 0) const;
    // The edit values worked out over the selected pins in their order, kept so
    // that a pad the rubber band adds continues the walk instead of redoing it.
    struct PinWalk {
        std::array<std::string, 13> values;
        bool deletedPin = false;
        bool realPin = false;
        int lastRow = 12;
        int lastColumn = 0;
        int32_t columns = 0;  // selected columns walked; 0 none (or no longer valid)
    };
    void walkPin(PinWalk& walk, int c, bool hasPackage);
    PinWalk pinWalk_;

    // The import and refine.
    struct ImportRun;
    // The pads of one library land pattern, read once for the whole run.
    struct LibraryPads;
    void cmdImportPackages_Click();
    void cmdRefineMatches_Click();
    void matchLandPattern(ImportRun& run, clsLandPattern& lp);
    const LibraryPads& libraryPads(ImportRun& run, const std::string& libraryLandPattern);
    void importPackageRow(ImportRun& run, const db::Rows& row, clsLandPattern& lp,
                          const std::string& libraryLandPattern);
    std::string resolvePackageName(ImportRun& run, const std::string& libraryName, std::string name,
                                   bool newToProject);
    void importPackage(ImportRun& run, const db::Rows& row, clsLandPattern& lp, const std::string& libraryName,
                       const std::string& name, bool fromLibrary);
    void refreshGridsAfterImport();
    // Paints every row by its candidate count (rows without one only when
    // paintUncounted) and gives each "Not Assigned" row with one candidate that
    // candidate; Ref Des rows reach their components.
    void assignSingleCandidates(bool paintUncounted, int32_t refDesProgressMax);
    void importThresholds();
    bool doesPadExistInPackageLibrary(const LibraryPads& library, const std::string& padNameKey, bool smd,
                                      double rotation, double x, double y, const std::string& shapeKey, double xSize,
                                      double ySize, double drillSize);

    bool loadFailed_ = false;
    // Field of view and resolution by pitch during one Create Package(s) batch.
    std::map<double, std::pair<int32_t, int32_t>> fovByPitch_;
    std::string logPath_;
    std::shared_ptr<colPackages> colPackagesBackup_;
    std::shared_ptr<colCancelLandPatterns> colLandPatternBackup_;
    std::shared_ptr<colThreshTuned> colThresholdsBackup_;
};
