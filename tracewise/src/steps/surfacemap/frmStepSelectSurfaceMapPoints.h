#pragma once
// The Setup Surface Map Points step: for the current board it lays a grid over
// the side being edited, places map points (Center of Grid or Create Grid
// Only), has the triangulation program mesh them and keeps the maps of both
// sides as the board's surface maps. The form works on its own copies of the
// maps and changes the model at Close and Finish; its drawing goes to the
// viewer at once, every entity flagged and remembered by data position.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/main/GraphicPanelHandlers.h"
#include "shell/main/StepForm.h"
#include "shell/main/SurfaceMapFormControls.h"
#include "steps/surfacemap/SurfaceMapBoxIndex.h"
#include "ui/Button.h"
#include "ui/Check.h"
#include "ui/Frame.h"
#include "ui/Grid.h"
#include "ui/Label.h"
#include "ui/Menu.h"

class clsBoard;
class colSurfaceMapPoints;

class frmStepSelectSurfaceMapPoints : public StepForm, public GraphicPanelHandlers, public SurfaceMapFormControls {
public:
    static constexpr const char* kName = "frmStepSelectSurfaceMapPoints";
    static constexpr const char* kSidePanel = "frmProjSummaryStepSelectSurfaceMapPoints";
    static constexpr const char* kLogName = "LogSurfaceMap.log";
    static constexpr const char* kStepCommand = "cmdSelectSurfaceMapPoints";

    static void registerStep();
    static frmStepSelectSurfaceMapPoints* loadedStep();

    frmStepSelectSurfaceMapPoints();

    ui::Label lblSelectSurfaceMapPoints{*this, "lblSelectSurfaceMapPoints", "Setup Surface Map Points"};
    ui::Frame Frame4{*this, "Frame4", "Surface Map Options"};
    ui::Grid vsgPlacementOption_{*this, "vsgPlacementOption"};
    ui::Frame Frame5{*this, "Frame5"};
    ui::Label lblPlacementDesc{*this, "lblPlacementDesc", "Points will be placed on the center of the Grid."};
    ui::Button cmdImport{*this, "cmdImport", "Import"};
    ui::Button cmdCreateSurfaceMap{*this, "cmdCreateSurfaceMap", "Place Map Points"};
    ui::Frame fraSurfPoints{*this, "fraSurfPoints", "Points"};
    ui::Check chkViewGrid_{*this, "chkViewGrid", "View Grid"};
    ui::Check chkViewMesh_{*this, "chkViewMesh", "View Mesh"};
    ui::Check chkZoomToCell{*this, "chkZoomToCell", "Zoom To Cell"};
    ui::Grid vsgPoints{*this, "vsgPoints"};
    ui::Check cmdAddPnt{*this, "cmdAddPnt", "Add Points"};
    ui::Button cmdDeletePnt{*this, "cmdDeletePnt", "Delete Point"};
    ui::Button cmdMovePnt{*this, "cmdMovePnt", "Move Point"};
    ui::Button cmdApply{*this, "cmdApply", "Create New Mesh"};
    ui::Button cmdFinish{*this, "cmdFinish", "Finish"};
    ui::Button cmdClose{*this, "cmdClose", "Close"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};
    ui::Menu mnuPopUpMenu{*this, "mnuPopUpMenu"};
    ui::Menu mnuPopUpAdd{*this, "mnuPopUpAdd"};

    ui::Check& chkViewGrid() override { return chkViewGrid_; }
    ui::Check& chkViewMesh() override { return chkViewMesh_; }
    ui::Grid& vsgPlacementOption() override { return vsgPlacementOption_; }

    ui::Control* focusButton() override { return &cmdCreateSurfaceMap; }
    bool actionFinishStep() override;

    // Viewer input routed by the graphic panel; ignored while the triangulation runs.
    void handleAddWindowSelection(double MouseDownX, double MouseDownY, bool blnDisplayErrMsgs) override;
    void handleWindowSelection(float sglStartX, float sglStartY, float sglEndX, float sglEndY, int16_t Button,
                               int16_t Shift, float mouse_x, float mouse_y, bool blnCTLDown) override;
    void handleRightMouseUp(int16_t Button, int16_t Shift, float X, float Y, bool blnCtrlDown) override;
    void handleSelectedItem(const std::string& keyword, const std::string& value, bool blnCTLDown) override;
    void KeySelect(int16_t KeyCode) override;
    // The drawing back to normal: no selection, no insert colour override, and
    // every entity of the board's geometry of class 0x1000000 shown again.
    void ocxResetGraphicDisplay();
    using GraphicPanelHandlers::handleRightMouseUp;
    using GraphicPanelHandlers::handleSelectedItem;
    using GraphicPanelHandlers::handleAddWindowSelection;

    // Adds a "Laser" point at (x, y) on the side being edited; with Add Points
    // off the selected points go first (a move). True when a point was added.
    bool addPoint(double dblX, double dblY, bool blnShowMessages);

    // Commands (public for the import and the Auto Step).
    bool placeMapPoints();
    void cmdDeletePnt_Click();
    // Import (the project folder; empty: nothing): True when a map was imported.
    bool importMapFromOtherProject(const std::string& strFolder);
    void cmdApply_Click();
    bool finishStep();

    // Step state (names of the step's description).
    bool gAdd = false;
    int16_t intUnitsOfMeasurement = -1;
    int16_t intBoardSide = -1;
    double dblXExtent = 0, dblYExtent = 0;
    std::string strCurrentSide;
    double dblGridSpacing = 0;
    // The grid spacing shown (rounded) for a stored one: left alone, a new mesh keeps the stored spacing.
    void showGridSpacing(double pageUnits);
    std::string strShownGridSpacing;
    double dblShownGridSpacing = 0;
    int16_t intMinimumAngle = 0;
    int16_t intPlacementAlgorithm = -1;
    struct SideOptions {
        std::string strSide;
        double dblGridSpacing = 0;
        int16_t intMinimumAngle = 0;
        std::string strPlacementAlgorithm;
    };
    SideOptions udtSideOptions[2];
    std::shared_ptr<::colSurfaceMapPoints> colTopSurfaceMapPoints, colBottomSurfaceMapPoints;
    int16_t intPointGeometryNumber = 0;
    int32_t lngTopGridDataPos = 0, lngBottomGridDataPos = 0;
    std::vector<int32_t> lngTopGridLabelDataPos{0}, lngBottomGridLabelDataPos{0};
    std::vector<int32_t> varTopPointDataPos{0}, varBottomPointDataPos{0};
    int32_t lngTopMeshDataPos = 0, lngBottomMeshDataPos = 0;
    bool blnTopMeshAtEntry = false, blnBottomMeshAtEntry = false;
    bool blnRecreateMesh = false;
    bool blnCancelling = false;
    bool blnInternalSelection = false;
    std::string strCurrentRefName;
    bool blnLoaded = false;
    // How Avoid Components looks up the boxes; Plain is the reference walk the index must match.
    SurfaceMapBoxIndex::Lookup boxLookup = SurfaceMapBoxIndex::Lookup::Indexed;

protected:
    void Form_GotFocus() override;
    void Form_Unload(int& cancel) override;

private:
    // Frame and entry.
    void initializeVariables();
    void initPointsGrid();
    void formatPlacementOptionGrid();
    void entrySequence();
    void getBoardSideAndExtents(int16_t& side, int16_t& units, double& xExtent, double& yExtent);
    void GetDataFromDataStructure();
    void fillPlacementOptionsFromMaps();
    // lblPlacementDesc after the Placement cell's text.
    void showPlacementDescription();
    // The validation of a typed spacing (row 1) or angle (row 2); false refuses the edit.
    bool validateOption(int row, const std::string& text);
    void switchSide();
    bool FillInDataPos();
    void focusRule();
    void log(const std::string& text, bool overwrite = false);
    clsBoard& currentBoard() const;
    int16_t boardGeometry() const;
    bool topSide() const;  // the "Board side" cell reads "Top"
    std::shared_ptr<::colSurfaceMapPoints>& sidePoints();
    std::vector<int32_t>& sidePointDataPos();
    int32_t& sideMeshDataPos();
    void listPoints(const ::colSurfaceMapPoints& points);

    // Drawing and placement.
    bool CleanDataPos(int16_t geometry, int16_t& intGridLayerNumber);
    int16_t DrawLines(int16_t rows, int16_t cols, double width, double height, int16_t& layer);
    void drawGridLabels(int16_t cols, int16_t rows, int16_t layer);
    void getGridCellCounts(int16_t& intRows, int16_t& intCols) const;
    void placePointsAtCellCenters(int16_t cols, int16_t rows);
    // The boxes of the side's components in their own frames, enlarged by 25 mils, and the placement.
    std::vector<SurfaceMapComponentBox> componentBoxes();
    void placePointsAvoidingComponents(int16_t cols, int16_t rows, std::vector<SurfaceMapComponentBox> boxes);
    bool findFreeSpotInCell(double xMin, double xMax, double yMin, double yMax, int16_t cols, int16_t rows,
                            int16_t col, int16_t row, double& x, double& y, const SurfaceMapBoxIndex& boxes,
                            bool& blnPointCheckOff);
    bool checkPointAgainstBoardItem(double x, double y, bool& blnPointCheckOff);
    // The cell walk of both placements: `cell` gets (row, column, x, y) of each visited cell.
    bool walkCells(int16_t cols, int16_t rows, const std::string& message,
                   const std::function<void(int, int, double, double)>& cell);
    bool fitNextCenter(double& v, double extent) const;
    void createPoint(int32_t n, double x, double y, const std::string& cell);
    void chkViewGrid_Click();
    void chkViewMesh_Click();
    void updateFinishEnabled();
    void updateCreateMeshButton();

    // Editing and selection.
    void reuseEmptyCell(const std::string& strCell, bool& blnFound, int& intIndex);
    void emptyPointRow(int lngRow, bool& blnKeepRow);
    void updatePointSelection();
    void cmdMovePnt_Click();
    // Zoom To Cell: the cell of the first selected point with 200 mils around it.
    void ZoomIn();
    // Row letter position ("A" = 1) and column of that cell; false when no selected row names a cell.
    bool getSelectedCell(int16_t& intLetter, int16_t& intColumn);
    void chkZoomToCell_Click();
    // The grid's current row: its point drawn white, the buttons by its type.
    void showCurrentPoint();

    // Mesh.
    bool writeSurfaceMapNdf(const std::string& path);
    void setPointRowCoordinates(const std::string& name, int32_t x, int32_t y);
    void renumberMeshPoints(const std::vector<std::string>& lines);
    bool CreateMeshTriangle(const std::vector<std::string>& pointLines, const std::vector<std::string>& triangleLines);

    // Exits and bookkeeping.
    void cmdCancel_Click();
    void cmdClose_Click();
    void storeSurfaceMaps();
    int16_t resetDataPos(bool blnDeleteEntities);
    void GoBackToPreOCX();
    void drawStoredSide(bool top);
    void returnToControlPanel();

    std::string logPath_ = kLogName;
    std::vector<int32_t> hiddenEntities_;
    bool running_ = false;  // the triangulation program runs
    bool blnInHandleSelectedItem_ = false;
};
