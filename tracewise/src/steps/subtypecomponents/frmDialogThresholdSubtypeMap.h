#pragma once
// "Select Thresholds": for each family with tuned subtypes from libraries, the
// project subtypes the subtype tree shows and the tuned subtype each one
// inspects with ("Use Default" for the family's defaults). Apply and OK merge
// the edited mappings into the project's maps; thresholds can be imported
// from a threshold database first.

#include <cstdint>
#include <string>

#include "compat/OrderedDictionary.h"
#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Grid.h"
#include "ui/Label.h"

class frmDialogThresholdSubtypeMap : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogThresholdSubtypeMap";
    using FamilyCounts = compat::OrderedDictionary<int32_t>;
    using WorkingMap = compat::OrderedDictionary<std::string>;
    static frmDialogThresholdSubtypeMap& instance();

    frmDialogThresholdSubtypeMap();

    ui::Frame fraMap{*this, "fraMap"};
    ui::Label lblFamily{*this, "lblFamily", "Family: "};
    ui::Combo cboFamily{*this, "cboFamily"};
    ui::Grid fgSubtypeMapping{*this, "fgSubtypeMapping"};
    ui::Button cmdImportData{*this, "cmdImportData", "Select Component Library Thresholds"};
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    ui::Button cmdApply{*this, "cmdApply", "Apply"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // Shows the dialog modally over the main window for the families of the step's tree.
    static void GetThresholdSubtypeMapping(const FamilyCounts& dictFamilyNames);

    const FamilyCounts* dictFamilyNames = nullptr;
    compat::OrderedDictionary<WorkingMap> dictWorkingMaps;
    std::string strCurrentFamily;
    int32_t lngEditRow = 0;
    std::string strEditText;

    // The grid into the working maps, rows kept (what a family switch stores).
    void storeForTest() { storeGridInWorkingMap(false); }

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void fillFamilyList();
    void fillSubtypeGrid();
    void storeGridInWorkingMap(bool removeRows);
    void applyWorkingMaps();
    void showFirstFamily();
    void editEnded(int row, int col);
    void cboFamily_Click();
    void cmdImportData_Click();
};
