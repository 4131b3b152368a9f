#pragma once
// The project defaults dialog: the open project's machine, solder table, panel
// thickness, machine switches, stage speed, display unit and colour tables.
// A change of series or model against the machine the project was set up for
// replaces the project's FOV rules by the application's defaults for the new
// machine (after a warning when dependent work exists) and re-derives the FOVs
// and the stale step states.

#include <cstdint>
#include <string>

#include "steps/settings/frmSettingsDefaultsCommon.h"

class frmSettingsProjectDefaults : public frmSettingsDefaultsCommon {
public:
    static constexpr const char* kName = "frmSettingsProjectDefaults";

    frmSettingsProjectDefaults();

    bool blnDualPanelAllowed = true;
    int32_t intLoadedMiddleRailOption = 0;
    std::string strReferenceSeries;
    std::string strReferenceModel;

    // Dependent work a machine change may destroy.
    static bool hasFOVDependentWork();
    // The project's FOV rules become the application's defaults for the machine.
    static void resetFOVRules(const std::string& series, const std::string& model);
    // The data-loss question of a machine change: caption and text.
    static std::string machineChangeCaption(const std::string& series, const std::string& model);
    static std::string machineChangeText(const std::string& fromSeries, const std::string& fromModel,
                                         const std::string& toSeries, const std::string& toModel);

protected:
    void Form_Load() override;
    compat::Collection& solderTables() override;
    int32_t storedMiddleRailOption() override;
    void applyDualPanel(DualPanel kind) override;
    void tabDefaulSettings_Click(int previousTab) override;
    void cboMachineSeries_Click() override;
    void cmdOK_Click() override;

private:
    void pendingConversion();
    void invalidateDependentSteps();
};
