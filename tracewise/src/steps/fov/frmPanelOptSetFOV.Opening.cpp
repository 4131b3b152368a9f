// Load, the first-focus set-up, unload, and the rule set <-> pitch grid transfers.
#include <cmath>
#include <vector>

#include "app/clsPlexora.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlRegional.h"
#include "app/mdlTimeReport.h"
#include "compat/Numbers.h"
#include "model/clsProject.h"
#include "model/colPackages.h"
#include "model/mdlMainFovChoices.h"
#include "model/mdlMainFovRules.h"
#include "shell/main/frmPlexoraInstantHelp.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "shell/viewstates/mdlGraphicState.h"
#include "steps/fov/FovText.h"
#include "steps/fov/frmPanelOptSetFOV.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using fovtext::kNotInUse;

namespace {

std::shared_ptr<compat::Dictionary> ruleSet() {
    // Null stands for no rule set, whether the collection is missing, empty or holds something
    // else first. The set is read from item 1, as collections count from 1.
    if (!gProject || !gProject->colFOVRules() || gProject->colFOVRules()->Count() == 0) return nullptr;
    const compat::Variant& v = gProject->colFOVRules()->Item(1);
    return v.type() == compat::Variant::Type::Dictionary ? v.toDictionary() : nullptr;
}

std::shared_ptr<compat::Collection> ruleGroups(const std::shared_ptr<compat::Dictionary>& rules) {
    // Accepts null, so the result of ruleSet can be passed straight in.
    if (!rules || !rules->Exists(mdlMain::kFovGroups)) return nullptr;
    const compat::Variant& v = rules->Item(mdlMain::kFovGroups);
    return v.type() == compat::Variant::Type::Collection ? v.toCollection() : nullptr;
}

std::string text(const compat::Dictionary& g, std::string_view key) {
    // A missing, empty or object value reads as not in use, so callers always get text that can go
    // into a grid cell.
    if (!g.Exists(key)) return kNotInUse;
    const compat::Variant& v = g.Item(key);
    if (v.isEmpty() || v.isObject()) return kNotInUse;
    return v.toString();
}

bool isNumberVariant(const compat::Variant& v) { return mdlMain::isNumericBound(v); }

double numberOf(const compat::Variant& v) {
    // Text goes through the form's own number parser; other types are converted directly. Call it
    // after isNumberVariant has accepted the value.
    if (v.type() == compat::Variant::Type::String) return fovtext::number(v.toString());
    return v.toDouble();
}

}  // namespace

void frmPanelOptSetFOV::Form_Load() {
    // Loading just resets the fields and starts the log; the real set-up waits for the first
    // focus.
    resetVariables();
    std::string path = kLogName;
    mdlTimeReport::writeTimeReport(path, "Start FOV Form Load\r\n", true);
}

void frmPanelOptSetFOV::Form_GotFocus() {
    // The set-up runs on the first focus alone. Later ones merely show and activate the form.
    if (!setUpDone_) setUp();
    if (!visible()) show();
    fgPitchSettings.setVisible(true);
    fgPackages.setVisible(true);
    activate();
    log("End FOV Form Load\r\n\r\n");
}

void frmPanelOptSetFOV::setUp() {
    // Set before any work, because the event pumping below could bring in another focus event,
    // which would otherwise start the set-up a second time.
    setUpDone_ = true;
    clsProject& p = *gProject;
    frmPlexoraProgressBar& progress = frmPlexoraProgressBar::instance();
    progress.lblMessage.setVisible(true);
    progress.lblMessage.setEnabled(true);
    progress.lblMessage.setCaption("Initializing Package FOV's...");
    progress.ProgressBar.setMin(0);
    // The 4 extra steps are the starting value of 1 and the three calls of step. With 10 packages
    // the bar runs from 1, through 10 package steps, to 14.
    progress.ProgressBar.setMax(static_cast<float>((p.colPackages() ? p.colPackages()->Count() : 0) + 4));
    progress.ProgressBar.setValue(1);
    progress.show(ui::Modeless, &mdiPlexora::instance());
    ui::pumpEvents();
    auto step = [&progress] {
        progress.ProgressBar.setValue(std::min(progress.ProgressBar.max(), progress.ProgressBar.value() + 1));
    };

    FOVChanged = false;
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    // Keeps the user out of the half-filled form while events are pumped.
    setEnabled(false);
    fgPitchSettings.setVisible(false);
    fgPackages.setVisible(false);
    ui::pumpEvents();

    mdlGraphicState::applyFormView(kName, "PN", "TB", true);
    fgPackages.setHeaderTexts("Package\tPin Count\tPitch\tFOV/Resolution\tException");
    // Comes before the pitch settings are filled, since it works out dblMaxPitch.
    fillPackageGridAndDrawing();
    // One slot for each grid row, so the rows must be there already; -1 means that no row is
    // remembered.
    varSelectedRows.assign(fgPackages.rows(), -1);
    // The smallest step that the project's decimals can show: 3 decimals give 0.001.
    dblMinSigNumber = 1.0 / std::pow(10.0, p.intDecimalPlaces);

    fgPitchSettings.setHeaderTexts("From\tTo\tField Of View\tSnap\tResolution");
    std::vector<std::string> choices;
    std::string choiceText;
    // Without a rule set the field of view column gets a blank choice list.
    if (ruleSet()) mdlMain::getFovChoiceList(choices, choiceText, "|");
    fgPitchSettings.setColComboList(2, choiceText);
    fgPitchSettings.setColComboList(4, "512|1024");

    step();
    fillPitchSettings();
    step();

    for (int r = 1; r < fgPitchSettings.rows(); ++r) {
        for (int c = 0; c <= 1; ++c)
            if (fgPitchSettings.text(r, c) == kNotInUse) fgPitchSettings.setCellBackColor(r, c, ui::colours::ButtonFace);
        const std::string& from = fgPitchSettings.text(r, 0);
        const std::string& to = fgPitchSettings.text(r, 1);
        if (fovtext::isNumber(from) && fovtext::isNumber(to) && fovtext::number(to) < fovtext::number(from)) {
            // Marks the end that the user can change. In row 1 the lower bound is fixed, so the
            // upper cell turns red; in a later row it is the lower cell, as with a range from 0.8
            // to 0.5 in row 2.
            fgPitchSettings.setCellBackColor(r, r == 1 ? 1 : 0, kRed);
            cmdApply.setEnabled(false);
            break;
        }
    }
    // A value that is no number is shown red.
    for (int r = 1; r < fgPitchSettings.rows(); ++r)
        for (int c = 0; c <= 4; ++c)
            if (fgPitchSettings.text(r, c) != kNotInUse && !fovtext::isNumber(fgPitchSettings.text(r, c)))
                fgPitchSettings.setCellBackColor(r, c, kRed);
    refreshApplyEnabled();

    fgPitchSettings.autoSize(0, 1);
    fgPitchSettings.setColAlignment(2, ui::Alignment::LeftCenter);
    fgPitchSettings.setColAlignment(3, ui::Alignment::CenterCenter);
    fgPitchSettings.setColAlignment(4, ui::Alignment::LeftCenter);
    fgPackages.setColAlignment(0, ui::Alignment::LeftCenter);
    fgPackages.setColAlignment(1, ui::Alignment::RightCenter);
    fgPackages.setColAlignment(2, ui::Alignment::RightCenter);
    fgPackages.setColAlignment(3, ui::Alignment::CenterCenter);

    // Needs both grids filled, because a package's group follows from the pitch ranges.
    classifyPackageRows();

    // The summary grid may be absent, in which case its set-up is skipped.
    if (ui::Grid* s = summaryGrid()) {
        s->setCols(3);
        // Room for the header and the three groups; a grid that already has more rows keeps them.
        if (s->rows() < 4) s->setRows(4);
        s->setFixedRows(1);
        s->setHeaderTexts("FOV/Resolution\tComps\tPins");
        for (int g = 1; g <= 3; ++g) {
            s->setText(g, 0, groupCombination(g));
            colourSummaryRow(*s, g);
        }
    }
    updateGroupSummary();

    step();
    progress.unload();
    // Finish stays off until cmdApply_Click has run and found no row without a group.
    cmdFinish.setEnabled(false);
    ui::services().setMousePointer(ui::MousePointer::Default);
    setEnabled(true);
    vxeditor::instance().setPickFilter(0);
}

void frmPanelOptSetFOV::Form_Unload(int& cancel) {
    (void)cancel;
    // Shows the board or panel file that was hidden for the FOV drawing. It reads lngCurFileOn
    // before the variables are reset.
    if (lngCurFileOn != 0) vxeditor::instance().setFileShown(lngCurFileOn, true);
    resetVariables();
}

std::string frmPanelOptSetFOV::groupCombination(int g) const {
    // The header and rows beyond the grid give blank text. Otherwise field of view 20 and
    // resolution 512 give "20/512", the form in which package rows are compared, and a group not
    // in use gives "--/--".
    if (g < 1 || g >= fgPitchSettings.rows()) return {};
    return fgPitchSettings.text(g, 2) + "/" + fgPitchSettings.text(g, 4);
}

// Transfers the rule set to the pitch grid, with three rows whatever the rules hold. Bounds pass
// from page units to project units here, and storePitchSettings takes them back.
void frmPanelOptSetFOV::fillPitchSettings() {
    const auto rules = ruleSet();
    chkAdd.setValue(0);
    if (rules && rules->Exists(mdlMain::kUseAdd)) {
        const compat::Variant& v = rules->Item(mdlMain::kUseAdd);
        // The box stays clear unless the stored value is plain text or a number that reads as
        // true.
        chkAdd.setValue(!v.isObject() && mdlRegional::getBooleanFromString(v.toString()) ? 1 : 0);
    }
    std::vector<std::string> choices;
    {
        std::string ignored;
        if (rules) mdlMain::getFovChoiceList(choices, ignored, "|");
    }
    const auto groups = ruleGroups(rules);
    fgPitchSettings.setRows(1);
    // Entries are found by row and column, so those of an earlier filling must go before the rows
    // are built again.
    shownBounds_.clear();
    for (int i = 1; i <= 3; ++i) {
        std::shared_ptr<compat::Dictionary> g;
        if (groups && i <= groups->Count() && groups->Item(i).type() == compat::Variant::Type::Dictionary)
            g = groups->Item(i).toDictionary();
        if (!g) {
            // A group the rule set lacks is shown as one not in use.
            fgPitchSettings.addItem("--\t--\t--\t--\t--");
        } else {
            // The keyword for the lower limit is replaced by a formatted zero in the group itself,
            // before the cells are made from it.
            if (g->Exists(mdlMain::kFrom) && fovtext::equalsNoCase(text(*g, mdlMain::kFrom), mdlMain::kMinBound))
                g->Set(std::string(mdlMain::kFrom), mdlFormatData::formatPageUnitsProjectUnits(0));
            const std::string fov = text(*g, mdlMain::kFov);
            bool listed = false;
            // A field of view that is not on offer gives way to the first choice. If there are no
            // choices, the value stays as it is.
            for (const std::string& c : choices) listed = listed || c == fov;
            // A group not in use keeps its "--".
            if (!listed && !choices.empty() && fov != kNotInUse) g->Set(std::string(mdlMain::kFov), choices.front());
            const std::string fovNow = text(*g, mdlMain::kFov);
            // Looks backwards for the nearest row with the same field of view and takes the other
            // resolution, so that the two don't form the same combination. If group 1 is 20/512
            // and group 2 is also 20, group 2 becomes 20/1024.
            for (int earlier = i - 1; earlier >= 1 && fovNow != kNotInUse; --earlier) {
                if (fgPitchSettings.text(earlier, 2) != fovNow) continue;
                g->Set(std::string(mdlMain::kResolution), fgPitchSettings.text(earlier, 4) == "512" ? "1024" : "512");
                break;
            }
            auto bound = [&](std::string_view key) -> std::string {
                if (!g->Exists(key)) return kNotInUse;
                const compat::Variant& v = g->Item(key);
                const std::string t = text(*g, key);
                if (t == kNotInUse) return t;
                // dblMaxPitch is in project units already, so it is written out without a
                // conversion.
                if (fovtext::equalsNoCase(t, mdlMain::kMaxBound)) return compat::regionalNumberText(dblMaxPitch);
                if (fovtext::equalsNoCase(t, mdlMain::kMinBound)) return mdlFormatData::formatPageUnitsProjectUnits(0);
                // Text that is neither a keyword nor a number is shown as it stands, and setUp
                // then colours the cell red.
                if (!isNumberVariant(v)) return t;
                return mdlFormatData::formatPageUnitsProjectUnits(numberOf(v));
            };
            fgPitchSettings.addItem(bound(mdlMain::kFrom) + "\t" + bound(mdlMain::kTo) + "\t" + text(*g, mdlMain::kFov) +
                                    "\t" + text(*g, mdlMain::kSnap) + "\t" + text(*g, mdlMain::kResolution));
            const int row = fgPitchSettings.rows() - 1;
            // Remembers the shown text together with the unrounded page-unit value, because the
            // text alone may have fewer digits than the rule. storePitchSettings hands both to
            // keptLength.
            for (const auto& [col, key] : {std::pair{0, mdlMain::kFrom}, std::pair{1, mdlMain::kTo}})
                if (g->Exists(key) && isNumberVariant(g->Item(key)))
                    shownBounds_.push_back({row, col, fgPitchSettings.text(row, col), numberOf(g->Item(key))});
        }
        const int r = fgPitchSettings.rows() - 1;
        for (int c = 0; c <= 1; ++c)
            if (fgPitchSettings.text(r, c) == kNotInUse) fgPitchSettings.setCellBackColor(r, c, ui::colours::ButtonFace);
    }
    const int last = fgPitchSettings.rows() - 1;
    // The two outer ends are not taken from the rules: the first range starts at 0 and the last
    // ends at the largest pitch found, so both cells are greyed.
    fgPitchSettings.setText(1, 0, mdlFormatData::formatDecimals(0, -1));
    fgPitchSettings.setText(last, 1, mdlFormatData::formatDecimals(dblMaxPitch, -1));
    fgPitchSettings.setCellBackColor(1, 0, ui::colours::ButtonFace);
    fgPitchSettings.setCellBackColor(last, 1, ui::colours::ButtonFace);
    // Comes after the outer ends are set, so that it works on the final bounds.
    closeGridPitchGaps();
    fgPitchSettings.setVisible(true);
    fgPitchSettings.setColWidth(0, 1000);
    fgPitchSettings.setColWidth(1, 1000);
}

// The way back from the grid to the rule set. An existing set is updated in place, otherwise a new
// one is built.
void frmPanelOptSetFOV::storePitchSettings() {
    clsProject& p = *gProject;
    auto fill = [this](compat::Dictionary& g, int r) {
        auto bound = [&](int c) -> compat::Variant {
            const std::string& t = fgPitchSettings.text(r, c);
            // A bound not in use is stored as its text, not as a number.
            if (t == kNotInUse) return compat::Variant(t);
            const double typed = mdlFormatData::projectUnitsToPageUnits(fovtext::number(t));
            // If a value was recorded for this cell, keptLength chooses between it and the typed
            // one by comparing the texts; otherwise the converted number is stored.
            for (const ShownBound& shown : shownBounds_)
                if (shown.row == r && shown.col == c)
                    return compat::Variant(mdlFormatData::keptLength(t, shown.text, shown.pageUnits, typed));
            return compat::Variant(typed);
        };
        g.Set(std::string(mdlMain::kFrom), bound(0));
        g.Set(std::string(mdlMain::kTo), bound(1));
        g.Set(std::string(mdlMain::kFov), fgPitchSettings.text(r, 2));
        g.Set(std::string(mdlMain::kSnap), fgPitchSettings.text(r, 3));
        g.Set(std::string(mdlMain::kResolution), fgPitchSettings.text(r, 4));
    };
    const compat::Variant useAdd(mdlRegional::getIntegerFromBoolean(chkAdd.value() == 1));
    // Creates the collection first, since the last line of the method adds to it when there is no
    // rule set.
    if (!p.colFOVRules()) p.colFOVRules(std::make_shared<compat::Collection>());
    if (auto rules = ruleSet()) {
        auto groups = ruleGroups(rules);
        if (!groups) {
            groups = std::make_shared<compat::Collection>();
            rules->Set(std::string(mdlMain::kFovGroups), compat::Variant(groups));
        }
        // One group per grid row, updated in place; a group the rule set lacks is made,
        // one beyond the rows dropped, so that the groups are keyed "1" to "3" in order.
        std::vector<std::shared_ptr<compat::Dictionary>> rows;
        bool same = groups->Count() == fgPitchSettings.rows() - 1;
        for (int r = 1; r < fgPitchSettings.rows(); ++r) {
            std::shared_ptr<compat::Dictionary> g;
            if (r <= groups->Count() && groups->Item(r).type() == compat::Variant::Type::Dictionary)
                g = groups->Item(r).toDictionary();
            // Stays true while each row finds its group under its own number as key. Then the
            // groups have been filled where they are and the collection needs no rebuilding.
            same = same && g && groups->KeyAt(r) == std::to_string(r);
            if (!g) g = std::make_shared<compat::Dictionary>();
            fill(*g, r);
            rows.push_back(g);
        }
        if (!same) {
            // The dictionaries outlive the clearing because rows shares ownership of them; they
            // are then added again under "1", "2" and "3".
            groups->Clear();
            for (size_t i = 0; i < rows.size(); ++i) groups->Add(compat::Variant(rows[i]), std::to_string(i + 1));
        }
        rules->Set(std::string(mdlMain::kUseAdd), useAdd);
        return;
    }
    auto rules = std::make_shared<compat::Dictionary>();
    auto groups = std::make_shared<compat::Collection>();
    rules->Add(std::string(mdlMain::kFovGroups), compat::Variant(groups));
    for (int r = 1; r < fgPitchSettings.rows(); ++r) {
        auto g = std::make_shared<compat::Dictionary>();
        fill(*g, r);
        groups->Add(compat::Variant(g), std::to_string(r));
    }
    rules->Add(std::string(mdlMain::kUseAdd), useAdd);
    // Added to an empty collection, the new set becomes item 1, which is where ruleSet looks for
    // it.
    p.colFOVRules()->Add(compat::Variant(rules), mdlMain::kFovRulesKey);
}
