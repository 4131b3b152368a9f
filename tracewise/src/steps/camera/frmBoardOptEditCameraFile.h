#pragma once
// Adjust Camera Settings: the board defaults (brightness and integration per
// side) and exceptions that give one device, or some pins of it, settings of
// their own. Every edit lives in the form (mark, then validate) until Finish
// writes the board, its components and their pins; Cancel writes nothing. The
// graphic panel hands it device and pin picks; the CAD view shows the current
// device's pins by exception.
//
// One class over one file per concern: Load (the grid and its look-ups),
// Filters, Add, Pick, Modes, Device, Pins, Grid, Validate, Store, View.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compat/Variant.h"
#include "shell/main/GraphicPanelHandlers.h"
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
#include "ui/UiServices.h"

class clsBoard;
class clsComponent;

class frmBoardOptEditCameraFile : public OptionProcessForm, public GraphicPanelHandlers {
public:
    static constexpr const char* kName = "frmBoardOptEditCameraFile";
    static constexpr const char* kSidePanel = "frmProjSummaryBoardOptEditCameraFile";
    static constexpr const char* kLogName = "LogCameraSettings.log";
    static constexpr const char* kNoDevice = "None (View Board)";

    // Grid columns.
    enum Col : int {
        colRefDes = 0, colAllPins, colPins, colBrightness, colIntegration, colSurface, colKey, colNeedsValidation,
        colChanged, colPinMap, colAllPinsAsOne, colCount
    };
    // A row's pin map: pin number as text to pin name.
    using PinMap = std::map<std::string, std::string>;

    static void registerStep();

    frmBoardOptEditCameraFile();

    ui::Label lblEditCameraFile{*this, "lblEditCameraFile", "Adjust Camera Settings"};
    ui::Option optEnableModifyBoard{*this, "optEnableModifyBoard", "Modify Board Defaults"};
    ui::Frame fraDefaultCamera{*this, "fraDefaultCamera"};
    ui::Label lblBrdTopBrightness{*this, "lblBrdTopBrightness", "Top Brightness:"};
    ui::Combo cboBrdTopBrightness{*this, "cboBrdTopBrightness"};
    ui::Label lblBrdTopIntegration{*this, "lblBrdTopIntegration", "Top Integration:"};
    ui::Combo cboBrdTopIntegration{*this, "cboBrdTopIntegration"};
    ui::Label lblBrdBotBrightness{*this, "lblBrdBotBrightness", "Bottom Brightness:"};
    ui::Combo cboBrdBotBrightness{*this, "cboBrdBotBrightness"};
    ui::Label lblBrdBotIntegration{*this, "lblBrdBotIntegration", "Bottom Integration:"};
    ui::Combo cboBrdBotIntegration{*this, "cboBrdBotIntegration"};
    ui::Option optEnableModifyExceptions{*this, "optEnableModifyExceptions", "Modify Exceptions"};
    ui::Frame fraExceptions{*this, "fraExceptions"};
    ui::Label lblSideFilter{*this, "lblSideFilter", "Show Exceptions On:  "};
    ui::Option optFilterTop{*this, "optFilterTop", "Top Side"};
    ui::Option optFilterBottom{*this, "optFilterBottom", "Bottom Side"};
    ui::Option optFilterBoth{*this, "optFilterBoth", "Both Sides"};
    ui::Label lblDfltBrightness{*this, "lblDfltBrightness", "Brightness:"};
    ui::Combo cboDfltBrightness{*this, "cboDfltBrightness"};
    ui::Label lblDfltIntegration{*this, "lblDfltIntegration", "Integration:"};
    ui::Combo cboDfltIntegration{*this, "cboDfltIntegration"};
    ui::Label lblDevice{*this, "lblDevice", "Device:  "};
    ui::Combo cboDevice{*this, "cboDevice"};
    ui::Button cmdAddException{*this, "cmdAddException", "Add"};
    ui::Check chkFilterDevice{*this, "chkFilterDevice", "Show current device exceptions only"};
    ui::Label lblCurExceptions{*this, "lblCurExceptions", "Current Exceptions"};
    ui::Grid fgCurrentExceptions{*this, "fgCurrentExceptions"};
    ui::Label lblPinList{*this, "lblPinList", "Pins"};
    ui::Text txtAddPin{*this, "txtAddPin"};
    ui::List lstPins{*this, "lstPins"};
    ui::Button cmdDeletePins{*this, "cmdDeletePins", "Delete Pin(s)"};
    ui::Button cmdRemove{*this, "cmdRemove", "Remove"};
    ui::List lstSort{*this, "lstSort"};

    // ---- Load: keys and row look-ups
    static std::string makeExceptionKey(const std::string& refDes, int32_t brightness, int32_t integration);
    bool findExceptionRowByKey(const std::string& key, int excludeRow, int& row) const;
    bool findDeviceExceptionRow(const std::string& refDes, int excludeRow, int& row, const std::string& key) const;
    bool findMatchingExceptionRow(const std::string& refDes, int32_t brightness, int32_t integration,
                                  const std::string& side, int excludeRow, int& row) const;
    void loadCameraSettings();

    // ---- Filters
    void applySideFilter(const std::string& side);
    void filterByDevice(const std::string& device, const std::string& side);

    // ---- Add
    bool addException(bool& reused);

    // ---- Pick
    void handleItemSelected(const std::string& keyword, const std::string& value) override;
    using GraphicPanelHandlers::handleItemSelected;

    // ---- Modes
    void applyEditMode();
    bool applyBoardDefaults();

    // ---- Device
    void showDeviceExceptions();
    int scrollToExceptionRow(int row);

    // ---- Pins
    void loadPinList();
    void storePinListInRow(int row);
    void deleteSelectedPins();
    bool pinListContains(const std::string& pin) const;
    bool findPinInOtherException(const std::string& refDes, const std::string& key, const std::string& pin,
                                 int& row) const;
    void removePinFromException(const std::string& pin, int& row, const std::string& key);
    bool addPinToException(const std::string& key, const std::string& pin, bool toggle);

    // ---- Grid
    int countVisibleRows() const;
    void resetExceptionColumnWidths();
    void editCurrentCell();

    // ---- Validate
    bool validatePendingException();
    bool movePinsIntoException(int row, std::string& validPins, std::string& invalidPins, int& code, PinMap& pinMap);
    bool validatePin(const std::string& device, const std::string& pin, int& code) const;
    bool pinNameFromNumber(const std::string& device, const std::string& number, std::string& name) const;
    static std::string normalizeList(std::string text, const std::string& delimiter);

    // ---- Store
    void storeCameraSettings();

    // ---- View
    void ocxZoomToRefDes(const std::string& refDes);
    bool ocxSetComponentPinHighlights(const std::string& refDes);
    void ocxClearComponentPinHighlights(const std::string& refDes);
    // The neutral colouring of the board of that geometry number: its components
    // and fiducials in the "No Group" colour of the alignment step, and the
    // entities of op 198 hidden. Needs no loaded form; returns the entities it
    // hid, which the caller shows again (ocxShowHiddenEntities) when it leaves.
    static std::vector<int32_t> ocxOverrideBoardColor(int16_t geometry);
    static void ocxShowHiddenEntities(int16_t geometry, const std::vector<int32_t>& entities);
    void ocxResetGraphicDisplay();
    std::string componentGetAllDefinedExceptionPins(const std::string& refDes, const std::string& key,
                                                    std::map<std::string, std::string>& pinsByKey) const;
    std::string getValidPinList(const std::string& refDes) const;

    // Read by tests and the store: the applied board defaults, the changes flag.
    int16_t intBrdTopBrightness = 0, intBrdTopIntegration = 0, intBrdBotBrightness = 0, intBrdBotIntegration = 0;
    bool blnExceptionsChanged = false;
    bool blnPinsByName = false;
    std::shared_ptr<compat::Collection> colHighlights;

protected:
    void Form_Load() override;
    void Form_GotFocus() override;
    void Form_Unload(int& cancel) override;
    bool checkFinish() override;
    void storeProcess() override;
    void restoreProcess() override;

private:
    struct Device {
        std::string refDes;
        bool singlePin = false;
        std::string side;  // "T" or "B"; a component's side does not change while the form is open
    };

    // ---- shared helpers
    clsBoard& board() const;
    clsComponent* component(const std::string& refDes) const;
    std::string sideOf(const std::string& refDes) const;  // "T", "B" or ""
    std::string filterSide() const;
    int dataRows() const { return fgCurrentExceptions.rows() - 1; }
    const std::string& cell(int row, int col) const { return fgCurrentExceptions.text(row, col); }
    void setCell(int row, int col, const std::string& text) { fgCurrentExceptions.setText(row, col, text); }
    void setCurrentRow(int row);
    void removeRow(int row);
    void applyShortList();
    void addRow(const std::string& refDes, bool allPins, const std::string& pins, int32_t brightness,
                int32_t integration, const std::string& side, const std::string& flag, bool singlePin,
                PinMap map);
    int pendingRow() const;
    void markRow(int row) { setCell(row, colNeedsValidation, "1"); }
    void clearSortList();
    void clearDeviceList();
    static std::vector<std::string> splitList(const std::string& list, char delimiter = ',');
    void message(const std::string& text, ui::MsgButtons buttons, ui::MsgIcon icon, const std::string& title = {});
    bool ask(const std::string& text, ui::MsgIcon icon);

    // ---- Load
    void setUpCameraForm();
    void fillExceptionGrid();
    bool isCameraEligibleDevice(const std::string& refDes);
    static bool eligibleDevice(const clsComponent& component);

    // ---- Filters
    void sideOption_Click(const std::string& side);
    void chkFilterDevice_Click();

    // ---- Pick
    void handlePick(std::string keyword, const std::string& value);

    // ---- Modes
    void optEnableModifyBoard_Click();
    void optEnableModifyExceptions_Click();

    // ---- Device
    void cboDevice_Click();
    void cboDevice_KeyPress(int& keyAscii);
    void cboDevice_KeyUp();
    void cmdAddException_Click();

    // ---- Pins
    void txtAddPin_KeyDown();
    void txtAddPin_KeyUp(int keyCode);
    void setDeletePinsButton();

    // ---- Grid
    void fgCurrentExceptions_KeyDown(int keyCode);
    void fgCurrentExceptions_MouseDown(float x, float y);
    void fgCurrentExceptions_SelChange();
    void fgCurrentExceptions_AfterEdit(int row, int col);
    void cmdRemove_Click();
    // The all-pins rule: the device's rows other than the one holding the key
    // are removed once the user agrees (asked only when there are any); false on No.
    bool removeOtherDeviceRows(std::string refDes, int row, std::string key);

    // ---- Validate
    bool failValidation(int row, const std::string& text);

    // ---- View
    void applyViewSide(const std::string& side);
    PinMap buildPinNumberNameMap(const std::string& refDes) const;
    std::string convertPinNumbersToNames(const std::string& list, const std::string& refDes,
                                         const std::string& delimiter) const;
    void colourPin(const std::string& refDes, const std::string& pin, const std::string& word, bool fresh,
                   bool reportFailure);
    void resetHighlights();

    // Form-level state.
    std::string strLastDevice;
    std::string strViewSide;
    std::string strTypeAhead;
    int16_t intSortOrder = 0;
    bool blnSuppressRowChange = false;
    bool blnModeClickGuard = false;
    bool blnValidating = false;
    bool blnPickBusy = false;
    // True while Form_Load sets the design's option choices: their clicks do nothing then.
    bool designing_ = false;
    std::vector<Device> dictDevices;
    // Devices reset at load for not being eligible: the store resets them in the model.
    std::vector<std::shared_ptr<clsComponent>> ineligible_;
    // Devices that got rows or entered the device list at load: the only ones the store resets.
    std::vector<std::shared_ptr<clsComponent>> loaded_;
    // Out-of-range values met at load, shown once.
    std::string loadReport_;
    // What the neutral colouring hid.
    std::vector<int32_t> hidden_;
    int16_t hiddenGeometry_ = 0;
};
