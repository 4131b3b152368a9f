#pragma once
// Set Inspection Zones: a board option process that defines inspection
// packages (a pad shape of an inspection family, drawn as a block in the CAD
// view) and places zones (inserts of a package's block on the top or bottom
// surface). Package and zone operations change the board's inspection
// families at once; Finish numbers the zones' subtypes; Cancel draws the
// snapshot taken at load again and puts it back.

#include <functional>
#include <memory>
#include <string>

#include "shell/main/GraphicPanelHandlers.h"
#include "steps/optionmenus/OptionProcessForm.h"
#include "ui/Combo.h"
#include "ui/Frame.h"
#include "ui/Grid.h"
#include "ui/Label.h"
#include "ui/Menu.h"

class clsBoard;
class clsInspectionPackage;
class colInspectionFamilies;

class frmBoardOptSetInspectionZones : public OptionProcessForm, public GraphicPanelHandlers {
public:
    static constexpr const char* kName = "frmBoardOptSetInspectionZones";
    static constexpr const char* kSidePanel = "frmProjSummaryBoardOptSetInspectionZones";
    static constexpr const char* kLogName = "LogInspectionZones.log";

    // Package grid columns.
    enum PackageCol { pcName, pcFamily, pcShape, pcSize, pcHole, pcGeometry, pcDataPosition, kPackageCols };
    // Zone grid columns.
    enum ZoneCol { zcName, zcPackage, zcRot, zcX, zcY, zcSurface, zcDataPosition, zcFamily, zcBrightness,
                   zcIntegration, kZoneCols };

    // A zone row's pending-change key: the zone as the model holds it.
    struct PendingKey {
        std::string name;
        std::string package;
        std::string family;
        bool positionEdited = false;  // X or Y typed: Apply takes the cells' position
    };

    static void registerStep();

    frmBoardOptSetInspectionZones();
    ~frmBoardOptSetInspectionZones() override;

    ui::Label lblSetInspectionZones{*this, "lblSetInspectionZones", "Set Inspection Zones"};
    ui::Frame fraPackages{*this, "fraPackages", "Set Up Inspection Packages"};
    ui::Grid fgInspectionPackage{*this, "fgInspectionPackage"};
    ui::Button cmdDelete{*this, "cmdDelete", "Delete"};
    ui::Button cmdEdit{*this, "cmdEdit", "Edit"};
    ui::Button cmdCreate{*this, "cmdCreate", "Create"};
    ui::Frame fraZones{*this, "fraZones", "Place Inspection Zones"};
    ui::Label lblSurface{*this, "lblSurface", "Active Inspection Zone Surface"};
    ui::Combo cboSurface{*this, "cboSurface"};
    ui::Grid fgInspectionZone{*this, "fgInspectionZone"};
    ui::Button cmdAddZone{*this, "cmdAddZone", "Add Zone"};
    ui::Button cmdMoveZone{*this, "cmdMoveZone", "Move Zone"};
    ui::Button cmdDeleteZone{*this, "cmdDeleteZone", "Delete Zone"};
    ui::Button cmdApply{*this, "cmdApply", "Apply"};
    ui::Menu mnuPopup{*this, "mnuPopup"};

    // Form state.
    const std::string& strPackageList() const { return strPackageList_; }
    const std::string& strSelectedZone() const { return strSelectedZone_; }
    bool blnAddZoneMode() const { return blnAddZoneMode_; }
    bool blnMoveZoneMode() const { return blnMoveZoneMode_; }
    const std::shared_ptr<colInspectionFamilies>& colBackupInspectionFamilies() const { return backup_; }

    // 0 when both grids were filled, -1 after an error (reported).
    int LoadPackageAndZoneInfoToGrid();
    void formatPackageGrid();
    void formatZoneGrid();

    // Graphic panel.
    void handleRightMouseUp(int16_t Button, int16_t Shift, float X, float Y) override;
    void handleSelectedItem(const std::string& keyword, const std::string& value) override;
    void handleXYPointSelection(double MouseDownX, double MouseDownY) override;
    using GraphicPanelHandlers::handleRightMouseUp;
    using GraphicPanelHandlers::handleSelectedItem;
    using GraphicPanelHandlers::handleXYPointSelection;

    void AddNewZone(int16_t intBoardGeoNum, double x, double y);
    void MoveZone(int16_t intBoardGeoNum, double x, double y);
    // Draws the load's snapshot again: pad shapes and zones the board gained go,
    // those it lost or changed come back as the snapshot holds them.
    void ResetGraphicPanel();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_GotFocus() override;
    // Pending zone-grid edits are applied first; a row that fails keeps the form open.
    bool checkFinish() override;
    void storeProcess() override;
    void restoreProcess() override;

private:
    clsBoard& board() const;
    // Runs the procedure under the form's error report ("Error: " + name); false after an error.
    bool trapped(const char* procedure, const std::function<void()>& body);
    void reportError(const char* procedure, int32_t number, const std::string& description);

    void layOut();
    void cboSurface_Click();
    void cmdCreate_Click();
    void cmdDelete_Click();
    void cmdDeleteZone_Click();
    void cmdAddZone_Click();
    void cmdMoveZone_Click();
    void cmdEdit_Click();
    void cmdApply_Click();
    void rowHandling();
    void zoneGridMouseDown();
    void fgInspectionZone_ValidateEdit(int row, int col, bool& cancel);
    // Applies every row with a pending-change key; false when a row failed (reported).
    bool applyPendingRows();

    void addPackageRow(const std::string& family, const clsInspectionPackage& package);
    void insertSettings(int16_t geometry, int32_t position, bool redraw);
    static int16_t padShape(const std::string& name, const std::string& shape, double length, double width,
                            double diameter, double holeSize);
    void setZoneSelection(int row);
    void removeFromPackageList(const std::string& name);

    std::string strPackageList_;
    std::string strSelectedZone_;
    bool blnAddZoneMode_ = false;
    bool blnMoveZoneMode_ = false;
    std::shared_ptr<colInspectionFamilies> backup_;
};
