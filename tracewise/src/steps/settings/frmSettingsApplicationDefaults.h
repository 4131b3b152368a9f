#pragma once
// The application defaults dialog: the machine defaults new projects take, the
// default threshold file, the display unit and its decimals and the six colour
// tables of the settings object. OK stores every control into it and writes
// the settings file; Cancel stores nothing.

#include <cstdint>

#include "steps/settings/clsFovDefaultsTab.h"
#include "steps/settings/frmSettingsDefaultsCommon.h"
#include "ui/Text.h"

class frmSettingsApplicationDefaults : public frmSettingsDefaultsCommon {
public:
    static constexpr const char* kName = "frmSettingsApplicationDefaults";

    frmSettingsApplicationDefaults();

    ui::Label lblThreshold{*this, "lblThreshold", "Default Threshold File:"};
    ui::Text txtThreshold{*this, "txtThreshold"};
    ui::Button cmdBrowse{*this, "cmdBrowse", "Browse..."};

    // tab 8
    clsFovDefaultsTab fovTab;

    int32_t intShownDecimals = 0;
    int32_t intChosenDecimals = 0;

    // A length written in the stored display unit, in mils; 0 for another unit.
    double CCurAppUnitsToMils(double x) const;

    // The FOV tab's operations the dialog calls.
    void copyFovDefaults(bool blnStore) { fovTab.copyFovDefaults(blnStore); }
    bool validateFovSettings(const std::string& series, const std::string& model) {
        return fovTab.validateFovSettings(series, model);
    }
    void storePitchSettings() { fovTab.storePitchSettings(); }
    void closePitchSettingsGaps() { fovTab.closePitchSettingsGaps(); }

protected:
    void Form_Load() override;
    compat::Collection& solderTables() override;
    int32_t storedMiddleRailOption() override;
    void tabDefaulSettings_Click(int previousTab) override;
    void cmdOK_Click() override;
    void decimalsChosen(int decimals) override { intChosenDecimals = decimals; }

private:
    void cmdBrowse_Click();
    void cboModel_Click();
    void pendingConversion();
};
