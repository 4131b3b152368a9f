#pragma once
// The wizard step Select Alignment Points: up to three groups of pads or
// fiducials at board level (up to six rows a group) or panel level (one), each
// with a square field-of-view box in the CAD view. Finish stores the groups
// into the board or the panel and finishes the step; Close stores them and
// leaves it In Progress; Cancel puts back the groups found on entry.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/main/AlignmentStepCommands.h"
#include "shell/main/GraphicPanelHandlers.h"
#include "shell/main/StepForm.h"
#include "shell/main/ZoomScreenCommand.h"
#include "steps/selectalignmentpoints/AlignmentRow.h"
#include "ui/Button.h"
#include "ui/Check.h"
#include "ui/Frame.h"
#include "ui/Grid.h"
#include "ui/Label.h"
#include "ui/Option.h"

class colAlignmentGroups;
class clsAlignmentGroup;
class clsAlignmentPoint;
class colFiducials;

class frmStepSelectAlignmentPoints : public StepForm,
                                     public GraphicPanelHandlers,
                                     public AlignmentStepCommands,
                                     public ZoomScreenCommand {
public:
    static constexpr const char* kName = "frmStepSelectAlignmentPoints";
    static constexpr const char* kSidePanel = "frmProjSummaryStepSelectAlignmentPoints";
    static constexpr const char* kLogName = "LogAlignmentPoints.log";
    static constexpr const char* kStepCommand = "cmdSelectAlignmentPoints";

    static void registerStep();

    // Whether a pad may be an alignment or thickness point: its component is on
    // the board, the pin has a subtype pin, and that pin is inspected.
    static bool validPinSubtype(int16_t intBoardGeoNum, const std::string& strComponent,
                                const std::string& strPinName, bool blnShowErrMsg);

    frmStepSelectAlignmentPoints();
    ~frmStepSelectAlignmentPoints() override;

    ui::Label lblSelectAlignmentPoints{*this, "lblSelectAlignmentPoints", "Select Alignment Points"};
    ui::Frame fraAlignOn{*this, "fraAlignOn", "Align On:"};
    ui::Option optAlignBoard{*this, "optAlignBoard", "Board Level"};
    ui::Option optAlignPanel{*this, "optAlignPanel", "Panel Level"};
    ui::Frame fraSelectionType{*this, "fraSelectionType", "Select"};
    ui::Option optPins{*this, "optPins", "Pins"};
    ui::Option optFiducials{*this, "optFiducials", "Fiducials"};
    ui::Frame fraAlignmentGroups{*this, "fraAlignmentGroups", "Alignment Groups:"};
    ui::Option optAlignmentGroup1{*this, "optAlignmentGroup1", "Group 1"};
    ui::Option optAlignmentGroup2{*this, "optAlignmentGroup2", "Group 2"};
    ui::Option optAlignmentGroup3{*this, "optAlignmentGroup3", "Group 3"};
    ui::Label lblFovGroup1{*this, "lblFovGroup1", "FOV:"};
    ui::Label lblFovGroup2{*this, "lblFovGroup2", "FOV:"};
    ui::Label lblFovGroup3{*this, "lblFovGroup3", "FOV:"};
    ui::Frame frmGroup1{*this, "frmGroup1"};
    ui::Frame frmGroup2{*this, "frmGroup2"};
    ui::Frame frmGroup3{*this, "frmGroup3"};
    ui::Grid fgAlignmentGroup1{*this, "fgAlignmentGroup1"};
    ui::Grid fgAlignmentGroup2{*this, "fgAlignmentGroup2"};
    ui::Grid fgAlignmentGroup3{*this, "fgAlignmentGroup3"};
    ui::Grid fgAllPinComps{*this, "fgAllPinComps"};
    ui::Button cmdZoomOut{*this, "cmdZoomOut", "Zoom Restore"};
    ui::Button cmdZoomToFOV{*this, "cmdZoomToFOV", "Zoom To FOV"};
    ui::Button cmdDeleteRows{*this, "cmdDeleteRows", "Delete Rows"};
    ui::Check chkSurfaceMap{*this, "chkSurfaceMap", "Surface Map before Aligning"};
    ui::Button cmdFinish{*this, "cmdFinish", "Finish"};
    ui::Button cmdClose{*this, "cmdClose", "Close"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    ui::Control* focusButton() override { return &cmdClose; }
    bool actionFinishStep() override;

    // Tool dispatcher and graphic panel.
    bool optAlignBoardSelected() override { return optAlignBoard.value(); }
    void toolBarDelete() override;
    void setMoveRectangleMode(bool on) override;
    void zoomScreen() override;
    void handleItemSelected(const std::string& keyword, const std::string& SelValue) override;
    void handleRightMouseUp2(int16_t Button, int16_t Shift, float X, float Y) override;
    void handleLeftMouseUp(float sglX, float sglY) override;
    using GraphicPanelHandlers::handleItemSelected;
    // The group grids' popup (a right click in a grid).
    void handleRightMouseUp(int16_t Button, int16_t Shift, float X, float Y) override;
    using GraphicPanelHandlers::handleRightMouseUp;

    // The box of a group (1 to 3), when drawn.
    struct BoxEntry {
        int32_t lngRectDataPosition = 0;
        double CntrX = 0;
        double CntrY = 0;
        double FOV = 0;  // half the group FOV, page units
        int16_t intGeometryNumber = 0;
        bool drawn = true;  // false: the viewer would not draw it; the group keeps its centre and FOV
    };
    const BoxEntry* boxOf(int group) const;
    ui::Grid& groupGrid(int group);
    int16_t groupFov(int group) const { return fovs_.at(group - 1); }
    int16_t activeGroup() const { return glblIntGroup; }

    // The name of the component's subtype pin numbered by the text; empty when
    // there is none or the text is no number. An empty board key is the step's board.
    std::string getPinNameForNumber(const std::string& component, const std::string& pinNumberText,
                                    const std::string& boardKey = {}) const;
    // Whether the group's pads (single-pin components by their pins) fit the
    // field of view of half size halfFovDisplay (display unit); re-centres the
    // active group's box when they do.
    bool checkGroupFitsFov(double halfFovDisplay, ui::Grid& grid);
    // Whether (x, y) in the display unit lies strictly inside the active group's box.
    bool isPointInFovBox(double x, double y) const;
    // A pin already in group `group` (or, by the pin list, in another group): the
    // message names the group; true when found. x, y in the display unit.
    bool pinExistsInGroup(const std::string& boardId, const std::string& component, const std::string& pinName,
                          double x, double y, int group);
    // Adds a checked point to the active group; 0 added, -1 refused (with its message).
    // A marker placed for it replaces the row's data position.
    int addPadToGroup(alignment::AlignmentRow& row, const std::string& pinName, int16_t groupFovMils, ui::Grid& grid);
    // A "treat as single pin" component: one row listing its pins, a hidden row,
    // and a pin-list row per pin.
    int addSinglePinComponent(alignment::AlignmentRow row, double halfFov, ui::Grid& grid, bool wasEmpty);
    // Finish is allowed: every group holds a point and fits its FOV.
    bool finishAllowed() const;

    // A marker the step inserted for a group's first pad (panel level) or
    // fiducial (board level), with the fiducial record that names it.
    struct Marker {
        int16_t block = 0;
        int32_t dataPosition = 0;
        std::string recordKey;
        bool onPanel = false;
        std::string boardKey;  // the board whose fiducials hold the record
        std::string component;
        std::string pinText;
        int16_t group = 0;
        int16_t pickedBlock = 0;  // the insert the marker stands for
        int32_t pickedPosition = 0;
    };
    const std::vector<Marker>& markers() const { return markers_; }
    // The deepest insert of the viewer's selection path; ok false when unreadable.
    struct PickedInsert {
        bool ok = false;
        int16_t holder = 0;
        int32_t position = 0;
        double rotation = 0;
        int16_t mirror = 0;
    };
    static PickedInsert pickedInsert();
    // Places a marker on the picked insert (by default that of the selection
    // path) at (x, y) page units and records it; dataPosition becomes the
    // marker's. Nothing is placed or recorded when the insert cannot be read.
    void addPadMarker(double x, double y, int16_t boardGeometry, int32_t& dataPosition, const std::string& pinText,
                      const std::string& component, const PickedInsert* picked = nullptr);
    // The data position of a stored point's pad (pins) or fiducial in the view; 0 when not found.
    int32_t getDataPosForAlignmentPt(const clsAlignmentPoint& point, bool pins);

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_GotFocus() override;

private:
    void layOut();
    void log(const std::string& text, bool overwrite = false);
    ui::Label& fovLabel(int group);
    ui::Option& groupOption(int group);

    // Entry and loading of the stored groups.
    void enterStep();
    void loadAlignmentGroups(const colAlignmentGroups& groups);
    int addStoredAlignmentPoint(const alignment::AlignmentRow& row, int16_t groupFov, ui::Grid& grid,
                                bool singlePin, const PickedInsert* picked);
    void colorAllNoGroup();

    // Summary, buttons and controls.
    void updateGroupSummary();
    void updateGroupButtons(ui::Grid& grid, bool allowDelete);
    void updateGroupFrames();
    void updateSelectionTypeControls();
    void ocxShowBoardSide(std::string strSide, bool blnZoomToFit);
    void groupClicked(int group);

    // The level switch, and what it clears.
    bool anyPoints();
    void optAlignPanel_Click();
    void optAlignBoard_Click();
    void switchToPanelLevel();
    void switchToBoardLevel();
    void clearGroupGrids();
    void showBlock(int32_t filePosition);
    colFiducials* markerRecords(const Marker& m) const;
    // Deletes the markers (entity and record) of the group standing at those data positions.
    void removeMarkers(int group, const std::vector<int32_t>& positions);
    void removeAllMarkers();
    // A picked marker names the group that holds it; true when the insert is one.
    bool reportPickedMarker(int16_t holder, int32_t pos);

    // FOV boxes.
    void drawFovBox(double cx, double cy);
    void removeFovBox();
    void removeAllFovBoxes();
    // Deletes the boxes drawn in the view and forgets every box.
    void deleteAllBoxes();
    void colorPinsByFov(ui::Grid& grid);
    void moveFovBox(double dx, double dy);
    // The view's popup (false) or a group grid's (true), and what its choice does.
    void runPopup(bool inGrid);
    static constexpr const char* kPopupTool = "ID_AlignmentPoints";

    // Finish, Close, Cancel and the store.
    bool finishStep();
    bool confirmGroupFovs();
    void cmdClose_Click();
    void cmdCancel_Click();
    void returnToControlPanel();
    void storeAlignmentGroups();
    void storeGroup(ui::Grid& grid, const BoxEntry& box, double fov, bool boardLevel);

    // Rows of a group.
    std::vector<int> dataRows(const ui::Grid& grid) const;
    int pointCount(const ui::Grid& grid) const;
    void deleteActiveGroupRows(bool alignBoard);
    void deleteGroupRows(ui::Grid& grid, std::vector<int> rows, bool alignBoard);

    int16_t pickedComponentGeometry_ = 0;
    int16_t glblIntLayer = 0;
    std::vector<std::pair<int, BoxEntry>> glblRectangleData;  // in drawing order
    std::array<int16_t, 3> fovs_{0, 0, 0};
    std::array<bool, 3> misfit_{false, false, false};
    int16_t glblIntGroup = 1;
    bool glblBlnMovemode = false;
    int16_t glblClickCounter = 0;
    float glblPrevX = 0;
    float glblPrevY = 0;
    bool glblBlnPanelLevel = false;
    int16_t glblIntMaxRows = 6;
    int32_t glblLngCurFileOn = 0;
    std::string strBoardKey;
    std::string backupBoardKey_;
    bool blnIgnoreLevelClick = false;
    bool blnLoading = false;
    bool hadGroupsAtEntry_ = false;
    std::shared_ptr<colAlignmentGroups> colGroupsBackup;
    bool blnBackupIsPanel = false;
    std::string logPath_;
    std::vector<Marker> markers_;
};
