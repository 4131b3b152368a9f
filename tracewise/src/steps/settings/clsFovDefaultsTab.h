#pragma once
// The "FOV Settings" tab of the application defaults dialog: a working copy of
// the default FOV rules of the 13 machine keys, the chooser of the key shown,
// and the pitch grid with its entry rules (numbers, decimals, snap, duplicate
// FOV and resolution, contiguous pitch ranges) and Add New FOV. The working
// copy holds From, To and Snap as numbers (mils), "UseAdd" as 1 or 0, and the
// markers "--", "Min" and "Max" as texts.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "compat/Variant.h"
#include "ui/Button.h"
#include "ui/Check.h"
#include "ui/Combo.h"
#include "ui/Frame.h"
#include "ui/Grid.h"
#include "ui/Label.h"
#include "ui/LayoutNode.h"
#include "ui/Tabs.h"

class clsFovDefaultsTab {
public:
    static constexpr int kTab = 8;
    static constexpr ui::Colour kRed = 255;
    static constexpr ui::Colour kFovRed = 1052927;

    // What the tab reads of its dialog.
    struct Host {
        std::function<int32_t()> shownUnits;   // unit the grid's lengths are written in
        std::function<int32_t()> optionUnit;   // unit of the option buttons
        std::function<int()> decimals;         // chosen decimal places
        ui::Button* ok = nullptr;
        ui::Tabs* tabs = nullptr;
    };

    clsFovDefaultsTab(ui::Form& form, Host host);

    ui::Label lblFOVMsg;
    ui::Label lblFOVMsg2;
    ui::Label Label1;
    ui::Label lblFOVSeries;
    ui::Combo cboFOVSeries;
    ui::Frame fraPitchSettings;
    ui::Grid fgPitchSettings;
    ui::Check chkAdd;
    ui::Button cmdAddNewFOV;

    // The tab's page for the dialog's arrangement.
    ui::LayoutNode page();

    std::shared_ptr<compat::Collection> colWorkingDefaults;
    std::string strShownFovKey;
    std::set<std::string> dictNewFovs;
    int16_t intMinFov = 200;
    int16_t intMaxFov = 1000;

    // False: the working copy becomes a copy of the settings' defaults; True:
    // the settings' defaults become a copy of the working copy.
    void copyFovDefaults(bool blnStore);
    // The chooser filled with the 13 entries, nothing shown.
    void fillChooser();
    // Shows "Fell / M830" for the series and model.
    void chooseMachine(const std::string& series, const std::string& model);
    bool validateFovSettings(const std::string& series, const std::string& model);
    void storePitchSettings();
    void closePitchSettingsGaps();
    // The shown key's series and model (empty when nothing is shown).
    std::string shownSeries() const;
    std::string shownModel() const;

    // The FOV list of a machine with the shown key's added FOVs; its bounds.
    std::string getFovList(const std::string& model, const std::string& series, std::vector<std::string>& list,
                           int16_t& lower, int16_t& upper) const;
    std::string formatMilsAsDisplayUnits(double mils) const;

private:
    void loadPitchSettings();
    bool checkFovsForSeriesModel(const std::string& series, const std::string& model);
    void cboFOVSeries_Click();
    void cmdAddNewFOV_Click();
    void validateEdit(int r, int c, bool& cancel);
    void afterEdit(int r, int c);
    void mouseDown();
    void rowColChange();
    void refuse(bool& cancel, int r, int c);
    std::string fmt(double x) const;
    std::shared_ptr<compat::Dictionary> entry(const std::string& key) const;
    bool isRed(int r, int c) const;

    Host host_;
    bool blnIgnoreFovSeriesClick = false;
};
