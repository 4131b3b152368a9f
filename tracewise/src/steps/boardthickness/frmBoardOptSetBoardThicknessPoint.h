#pragma once
// Set Board Thickness Point: a board option process in which the user picks
// groups of pins (one component's pins in a row, within one FOV) at which the
// machine measures the board thickness, with the board's FOV and technique.
// Built so far: the loading of the settings and the grid, the board side, the
// camera setting of a pin, the groups' FOV squares with their fitting and
// zoom, adding and removing a group's pins, Add and Delete Group, the FOV
// change, Delta Z, loading and storing the groups, picking pads, the zoom
// popup, Finish and Cancel.

#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "compat/KeyedCollection.h"
#include "shell/main/GraphicPanelHandlers.h"
#include "shell/main/ThicknessFormControls.h"
#include "shell/main/ZoomScreenCommand.h"
#include "steps/optionmenus/OptionProcessForm.h"
#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/Frame.h"
#include "ui/Grid.h"
#include "ui/Label.h"

class clsBoardThicknessPointGroup;

class frmBoardOptSetBoardThicknessPoint : public OptionProcessForm,
                                          public GraphicPanelHandlers,
                                          public ThicknessFormControls,
                                          public ZoomScreenCommand {
public:
    static constexpr const char* kName = "frmBoardOptSetBoardThicknessPoint";
    static constexpr const char* kSidePanel = "frmProjSummaryBoardOptSetBoardThicknessPoint";
    static constexpr const char* kLogName = "LogBoardThickness.log";

    // One pin slot of a group, in the order of its nine fields.
    struct PinSlot {
        std::string strPin;
        double dblX = 0;
        double dblY = 0;
        double dblXMin = 0;  // pad box, board coordinates
        double dblYMin = 0;
        double dblXMax = 0;
        double dblYMax = 0;
        int16_t intOutOfFov = 0;  // 1: outside the group's square
        int32_t lngPinNumber = 0;
    };
    // A group's FOV square as drawn.
    struct RectangleRecord {
        int32_t lngRectDataPosition = 0;
        double CntrX = 0;
        double CntrY = 0;
        double FOV = 0;  // half the side, page units
        int16_t intGeometryNumber = 0;
    };
    static constexpr int kGroups = 6;
    static constexpr int kSlots = 6;

    static void registerStep();

    frmBoardOptSetBoardThicknessPoint();
    ~frmBoardOptSetBoardThicknessPoint() override;

    ui::Label lblSetBoardThicknessPoint{*this, "lblSetBoardThicknessPoint", "Set Board Thickness Point"};
    ui::Frame frameSettings{*this, "frameSettings", "Settings"};
    ui::Label lblShowSide{*this, "lblShowSide", "Select From Board Side"};
    ui::Combo cboShowSide_{*this, "cboShowSide"};
    ui::Label lblFOV{*this, "lblFOV", "FOV"};
    ui::Combo cboFOV{*this, "cboFOV"};
    ui::Label lblTechnique{*this, "lblTechnique", "Technique"};
    ui::Combo cboTechnique{*this, "cboTechnique"};
    ui::Grid fgBoardThicknessPoints{*this, "fgBoardThicknessPoints"};
    ui::Label Label1{*this, "Label1", "Delta Z is always represented in mils."};
    ui::Button cmdAddGroup{*this, "cmdAddGroup", "Add Group"};
    ui::Button cmdDeleteGroup{*this, "cmdDeleteGroup", "Delete Group"};

    ui::Combo& cboShowSide() override { return cboShowSide_; }
    // A picked pad joins the selected group, or leaves the group holding it.
    void handleItemSelected(const std::string& keyword, const std::string& SelValue) override;
    using GraphicPanelHandlers::handleItemSelected;
    // The popup with "Zoom" over a group that has a square; X and Y must be above 0.
    void handleRightMouseUp(int16_t Button, int16_t Shift, float X, float Y) override;
    using GraphicPanelHandlers::handleRightMouseUp;
    // True when the pin may join the first selected group; tells the user why not.
    bool validateGroupPin(const std::string& component, const std::string& pinName, double x, double y);
    void zoomScreen() override;

    // 0 top only, 1 bottom only, 2 both, from the mirror values of the current
    // board's instances on the current panel; 0 when it has none.
    static int32_t getSideMode();
    // The camera contrast in force for the pin; a component or pin the board
    // lacks gives the board default of the component's side (top when unknown).
    static int16_t getPinContrast(int16_t intBoardGeoNum, const std::string& strComponent, const std::string& strPin);

    // Draws the yellow square of side 2 x half around the centre on intLayer and
    // records it; the new record's key, or "" (the entity removed again) when
    // the viewer refuses to colour it.
    std::string addGroupRectangle(double cntrX, double cntrY, double halfSide);
    // Removes the square recorded under the key from the viewer and the record; none: nothing.
    void deleteGroupRectangle(const std::string& key);
    // Refits the first selected group's square to its pins: 1 placed anew, 0 the pins do not fit.
    int16_t fitGroupToFov(double halfSide);
    // Puts the pin into the first selected group and refits it: false when
    // added or no group is selected, true when refused (a full group) or
    // taken out again (it does not fit), with a message when asked.
    bool addPinToGroup(const std::string& component, const std::string& pinName, double x, double y, double x1,
                       double y1, double x2, double y2, int32_t pinNumber, bool showMessage);
    // Takes the pin out of the group whose row lists it; none: nothing.
    void removePinFromGroup(const std::string& component, const std::string& pinName, int32_t pinNumber);
    void addPinToPinsCell(const std::string& id);
    // 1-based character position of id as a whole entry of the "," list; 0 when it is none.
    static int16_t getPinListPosition(const std::string& list, const std::string& id);
    // Re-draws the group's square at its centre with the half size and flags its
    // pads; false when no square is recorded under the key.
    bool refitGroupFov(double half, const std::string& squareKey, int groupIndex, const std::string& refDes);
    void cmdAddGroup_Click();
    void cmdDeleteGroup_Click();
    void cboFOV_Click();
    // The groups of the grid (rows with pins) and the settings into the board's points.
    void storeThicknessGroups();
    // The pin names of a row's group as stored: the Pins cell by pin name, else the slots' names.
    std::string groupPinsText(int row) const;
    // The first selected group row, or 0 when none is selected.
    int selectedGroupRow() const;

    // Form state.
    int16_t intMaxPins = 6;
    int16_t intLayer = 0;
    compat::KeyedCollection<RectangleRecord> RectangleData;
    int16_t intRectCount = 0;
    std::array<std::array<PinSlot, kSlots>, kGroups> varPinData{};
    std::vector<int32_t> varGroupData;
    int32_t lngSideMode = 0;

private:
    // Stored groups beyond the six the form edits: written back unchanged after them.
    std::vector<std::shared_ptr<clsBoardThicknessPointGroup>> heldGroups_;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_GotFocus() override;
    void storeProcess() override { storeThicknessGroups(); }

private:
    bool isPinInGroup(const std::string& component, const std::string& pinName);
    void layOut();
    void log(const std::string& text, bool overwrite);
    void chooseFov();
    void setNoGroupColors(int16_t intBoardGeoNum);
    void cboShowSide_Click();
    void addGroupRow();
    void selectionHighlight();
    void fgBoardThicknessPoints_ValidateEdit(int row, int col, bool& cancel);
    void loadThicknessGroups();
    void dropGroupsOfOtherSide();
};
