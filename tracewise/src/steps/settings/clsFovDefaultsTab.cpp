/*
 * Edits the default field of view rules of one series and model at a time, on a working copy of
 * the settings' defaults. copyFovDefaults(false) fills the copy, picking a machine loads its entry
 * into the grid, and copyFovDefaults(true) writes the copy back. Edits live only in the grid until
 * storePitchSettings runs, so it has to run before the copy is written back. strShownFovKey names
 * the entry the grid belongs to. Cell colours are state as well: red blocks leaving a machine, and
 * button grey locks a bound against the mouse.
 */
#include "steps/settings/clsFovDefaultsTab.h"

#include <algorithm>
#include <cmath>

#include "app/clsPlexora.h"
#include "app/mdlFormatDataConversions.h"
#include "app/mdlFormatDataLists.h"
#include "app/mdlFormatDataNumbers.h"
#include "app/mdlMainMessageBox.h"
#include "app/mdlMainSort.h"
#include "app/mdlRegional.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/mdlMainPitchGaps.h"
#include "model/mdlModelRefs.h"
#include "ui/Colour.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"

namespace L = ui::layout;
using mdlModel::objectRef;

namespace {

// Grid columns, which also index kGroupItems in storePitchSettings, so the two orders must stay
// the same.
constexpr int kFrom = 0, kTo = 1, kFov = 2, kSnap = 3, kResolution = 4;
// Marks a bound of a row that takes no part in the pitch ranges; the range checks in afterEdit
// skip such rows.
constexpr const char* kDash = "--";
constexpr const char* kMax = "Max";
const char* const kGroupItems[] = {"From", "To", "FOV", "Snap", "Resolution"};

clsPlexora& settings() { return objectRef(g_clsPlexora, "g_clsPlexora"); }

// Accepts only finite numbers in the regional form. An infinity or NaN would slip through later
// comparisons such as v < 0, which are false for NaN.
bool number(const std::string& text, double& out) {
    return compat::tryParseRegionalNumber(text, out) && std::isfinite(out);
}

bool isNumber(const std::string& text) {
    double ignored = 0;
    return number(text, ignored);
}

// A value of the settings object as the working copy keeps it: numbers (also
// number texts of the reader) as numbers, any other text as it is.
compat::Variant copyValue(const compat::Variant& v) {
    switch (v.type()) {
        case compat::Variant::Type::Integer:
        case compat::Variant::Type::Long:
        case compat::Variant::Type::Double: return v.toDouble();
        case compat::Variant::Type::String: {
            double d = 0;
            if (number(v.toString(), d)) return d;
            return v.toString();
        }
        // An empty value becomes an empty text, so a copied group has no empty variants.
        default: return v.isEmpty() ? compat::Variant(std::string()) : compat::Variant(v.toString());
    }
}

// A value as plain text: numbers without group symbols in the regional form.
std::string text(const compat::Variant& v) {
    // The regional form is the one number() parses, so a text written here can be read back from
    // the grid.
    if (v.type() == compat::Variant::Type::Double) return compat::regionalNumberText(v.toDouble());
    return v.toString();
}

// Turns a chooser entry into the key of the collections: "Fell / M830" becomes "Fell|M830". Text
// without the separator comes back unchanged.
std::string machineKey(std::string chooserText) {
    const std::size_t at = chooserText.find(" / ");
    if (at != std::string::npos) chooserText.replace(at, 3, "|");
    return chooserText;
}

std::string chooserText(std::string key) {
    const std::size_t at = key.find('|');
    if (at != std::string::npos) key.replace(at, 1, " / ");
    return key;
}

// Keeps empty parts: an empty text gives one empty item, and "a||b" gives three items. Callers
// that can't use empty items must skip them, as loadPitchSettings does.
std::vector<std::string> split(const std::string& text, char delimiter) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(delimiter, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// These series also offer the 850 field of view in getFovList.
bool hasWideList(const std::string& series) { return series == "Fell" || series == "Crag" || series == "CragW"; }

}  // namespace

clsFovDefaultsTab::clsFovDefaultsTab(ui::Form& form, Host host)
    : lblFOVMsg(form, "lblFOVMsg", "Default FOV settings are set up for each series and model."),
      lblFOVMsg2(form, "lblFOVMsg2",
                 "View default settings by selecting the series and model combination from the dropdown."),
      Label1(form, "Label1", "Editting the FOV settings will update the defaults for the currently selected series and model."),
      lblFOVSeries(form, "lblFOVSeries", "Series / Model:"),
      cboFOVSeries(form, "cboFOVSeries"),
      fraPitchSettings(form, "fraPitchSettings", "Pitch Settings"),
      fgPitchSettings(form, "fgPitchSettings"),
      chkAdd(form, "chkAdd", "Use Add Technique"),
      cmdAddNewFOV(form, "cmdAddNewFOV", "Add New FOV"),
      host_(std::move(host)) {
    // A drop-down list admits no free typing, so the chooser's text is one of the entries from
    // fillChooser and machineKey can rely on its separator.
    cboFOVSeries.setStyle(ui::ComboStyle::DropDownList);
    fgPitchSettings.setCols(5);
    fgPitchSettings.setRows(1);
    // Row 0 holds the headings, so data rows start at 1 and line up with the 1-based groups of an
    // entry.
    fgPitchSettings.setFixedRows(1);
    fgPitchSettings.setFixedCols(0);
    fgPitchSettings.setEditable(ui::Editable::KbdMouse);
    cboFOVSeries.click.on([this] { cboFOVSeries_Click(); });
    cmdAddNewFOV.click.on([this] { cmdAddNewFOV_Click(); });
    fgPitchSettings.validateEdit.on([this](int r, int c, bool& cancel) { validateEdit(r, c, cancel); });
    fgPitchSettings.afterEdit.on([this](int r, int c) { afterEdit(r, c); });
    // A pick from a cell's list commits it.
    fgPitchSettings.comboCloseUp.on([](int, int c, bool& finish) { finish = c == kFov || c == kResolution; });
    fgPitchSettings.mouseDown.on([this](int, int, float, float) { mouseDown(); });
    fgPitchSettings.rowColChange.on([this] { rowColChange(); });
}

ui::LayoutNode clsFovDefaultsTab::page() {
    return L::column({
        L::item(lblFOVMsg),
        L::item(lblFOVMsg2),
        L::row({L::item(lblFOVSeries), L::item(cboFOVSeries).fixedWidth(2400), L::spacer()}),
        L::frame(fraPitchSettings,
                 L::column({L::item(fgPitchSettings).stretch(1),
                            L::row({L::item(chkAdd), L::spacer(), L::item(cmdAddNewFOV)})})).stretch(1),
        L::item(Label1),
    });
}

// Gives null when there is no working copy or the key is unknown, and callers then do nothing.
// storePitchSettings writes through the returned pointer to change the working copy, so this must
// not hand out a duplicate.
std::shared_ptr<compat::Dictionary> clsFovDefaultsTab::entry(const std::string& key) const {
    if (!colWorkingDefaults || !colWorkingDefaults->Exists(key)) return nullptr;
    return colWorkingDefaults->Item(key).toDictionary();
}

// Without a '|' find gives npos and substr returns the whole key, so an empty key yields an empty
// series.
std::string clsFovDefaultsTab::shownSeries() const { return strShownFovKey.substr(0, strShownFovKey.find('|')); }

std::string clsFovDefaultsTab::shownModel() const {
    const std::size_t at = strShownFovKey.find('|');
    return at == std::string::npos ? std::string() : strShownFovKey.substr(at + 1);
}

// ---- the working copy

void clsFovDefaultsTab::copyFovDefaults(bool blnStore) {
    clsPlexora& s = settings();
    // The same loop serves both directions; only source and target swap. The target is built from
    // new objects, so later edits on one side don't reach the other.
    const std::shared_ptr<compat::Collection> source = blnStore ? colWorkingDefaults : s.colDefaults();
    auto target = std::make_shared<compat::Collection>();
    std::vector<std::string> keys;
    s.getAppLevelFOVKeys(keys);
    // Only the keys the settings object lists are copied. A key missing from the source still gets
    // an entry, with UseAdd false, no added FOVs and no groups.
    for (const std::string& key : keys) {
        auto out = std::make_shared<compat::Dictionary>();
        std::shared_ptr<compat::Dictionary> in =
            source && source->Exists(key) ? source->Item(key).toDictionary() : nullptr;
        if (!in) in = std::make_shared<compat::Dictionary>();
        // reading a missing entry leaves an empty one behind, as the settings object expects
        for (const char* item : {"UseAdd", "NewFOV"})
            if (!in->Exists(item)) in->Add(item, compat::Variant(std::string()));
        // UseAdd may arrive as text or as a number. Both end as the integer form of a boolean,
        // which loadPitchSettings tests against 0.
        const compat::Variant& useAdd = in->Item("UseAdd");
        out->Add("UseAdd", compat::Variant(mdlRegional::getIntegerFromBoolean(
                               useAdd.type() == compat::Variant::Type::String
                                   ? mdlRegional::getBooleanFromString(useAdd.toString())
                                   : useAdd.toDouble() != 0)));
        out->Add("NewFOV", compat::Variant(in->Item("NewFOV").toString()));
        auto groups = std::make_shared<compat::Collection>();
        if (const compat::Variant* g = in->Find("FOV_Groups"); g && g->type() == compat::Variant::Type::Collection) {
            int n = 0;
            for (const auto& group : *g->toCollection()) {
                const auto from = group.toDictionary();
                // Items that aren't dictionaries are left out and n doesn't advance, so the group
                // keys run "1", "2", "3" without holes and storePitchSettings can use each group
                // unchecked.
                if (!from) continue;
                auto copy = std::make_shared<compat::Dictionary>();
                for (const char* item : kGroupItems) {
                    const compat::Variant* v = from->Find(item);
                    const compat::Variant value = v ? copyValue(*v) : compat::Variant(std::string());
                    // FOV and Resolution are kept as texts because they are matched against list
                    // entries and cell texts; From, To and Snap stay numbers where they can be
                    // read as such.
                    const bool textual = std::string(item) == "FOV" || std::string(item) == "Resolution";
                    copy->Add(item, textual ? compat::Variant(text(value)) : value);
                }
                groups->Add(compat::Variant(copy), std::to_string(++n));
            }
        }
        out->Add("FOV_Groups", compat::Variant(groups));
        target->Add(compat::Variant(out), key);
    }
    // The target replaces the old collection only after it is complete.
    if (blnStore)
        s.colDefaults(target);
    else
        colWorkingDefaults = target;
}

void clsFovDefaultsTab::fillChooser() {
    cboFOVSeries.clear();
    for (const char* e : {"Tarn / M810", "Tarn / M830", "Tarn / M840", "TarnL / M810", "TarnL / M830",
                          "TarnL / M840", "Fell / M810", "Fell / M830", "Fell / M840", "Crag / M830", "Crag / M840",
                          "CragW / M830", "CragW / M840"})
        cboFOVSeries.addItem(e);
    // With no key shown, the next pick skips validating and storing, so rows left in the grid
    // can't be written into an entry.
    strShownFovKey.clear();
}

// Looks for the exact entry text and leaves the selection as it was when the pair isn't offered,
// as with Crag and M810.
void clsFovDefaultsTab::chooseMachine(const std::string& series, const std::string& model) {
    const std::string wanted = series + " / " + model;
    for (int i = 0; i < cboFOVSeries.listCount(); ++i)
        if (cboFOVSeries.list(i) == wanted) {
            cboFOVSeries.setListIndex(i);
            return;
        }
}

// ---- the list and the grid

std::string clsFovDefaultsTab::getFovList(const std::string& model, const std::string& series,
                                          std::vector<std::string>& list, int16_t& lower, int16_t& upper) const {
    std::string all;
    const auto e = entry(series + "|" + model);
    if (e && e->Exists("NewFOV") && !dictNewFovs.empty()) {
        for (const std::string& f : dictNewFovs) all += f + "|";
    }
    const bool m810 = model == "M810";
    if (m810)
        all += hasWideList(series) ? "650|800|850" : "650|800";
    else
        all += hasWideList(series) ? "200|260|320|400|650|800|850" : "200|260|320|400|650|800";
    std::vector<std::string> items = split(all, '|');
    mdlMain::sortNatural(items);
    // These bounds also reach the prompt and range check of Add New FOV, through intMinFov and
    // intMaxFov.
    lower = m810 ? 600 : 200;
    upper = 1000;
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i == 0) {
            out = items[0];
            continue;
        }
        // Sorting has put equal items side by side, so a look at the previous one is enough to
        // find repeats.
        if (items[i] == items[i - 1]) continue;
        double v = 0;
        if (number(items[i], v) && v >= lower && v <= upper) mdlFormatData::appendDelimited(out, items[i], "|");
    }
    // The vector is cut from the finished text, so the list for lookups and the text for the
    // grid's combo can't differ.
    list = split(out, '|');
    return out;
}

// 1000 mils are one inch and one inch is 25.4 mm, so 500 mils show as 0.5 in inches and 12.7 in
// the default case, before formatting to the chosen decimals.
std::string clsFovDefaultsTab::formatMilsAsDisplayUnits(double mils) const {
    double v = mils;
    switch (host_.optionUnit()) {
        case mdlFormatData::kUnitInches: v = mils / 1000; break;
        case mdlFormatData::kUnitMils: break;
        default: v = mils / 1000 * 25.4; break;
    }
    return mdlFormatData::formatFixed(v, host_.decimals());
}

// Source and target unit are the same, so the value keeps its unit and is only written in the
// display form with the chosen decimals.
std::string clsFovDefaultsTab::fmt(double x) const {
    const int16_t u = static_cast<int16_t>(host_.optionUnit());
    return mdlFormatData::formatUnitConversion(x, static_cast<int16_t>(host_.decimals()), u, u);
}

// Rebuilds the grid from the entry picked in the chooser. It also repairs the entry's groups on
// the way, so loading can change the working copy.
void clsFovDefaultsTab::loadPitchSettings() {
    ui::Grid& g = fgPitchSettings;
    const std::string key = machineKey(cboFOVSeries.text());
    const std::string series = key.substr(0, key.find('|'));
    const std::string model = key.find('|') == std::string::npos ? std::string() : key.substr(key.find('|') + 1);
    const auto e = entry(key);
    // Cutting back to the heading row removes the previous machine's rows; an unknown key then
    // leaves only the headings.
    g.setRows(1);
    g.setCols(5);
    g.setText(0, kFrom, "From");
    g.setText(0, kTo, "To");
    g.setText(0, kFov, "Field Of View");
    g.setText(0, kSnap, "Snap");
    g.setText(0, kResolution, "Resolution");
    if (!e) return;
    chkAdd.setValue(e->Exists("UseAdd") && e->Item("UseAdd").toDouble() != 0 ? 1 : 0);
    // The added FOVs must be replaced before getFovList runs, or the list would offer those of the
    // machine shown before.
    dictNewFovs.clear();
    if (const compat::Variant* added = e->Find("NewFOV"))
        for (const std::string& f : split(added->toString(), '|'))
            if (!f.empty()) dictNewFovs.insert(f);
    std::vector<std::string> list;
    const std::string fovs = getFovList(model, series, list, intMinFov, intMaxFov);
    g.setColComboList(kFov, fovs);
    g.setColComboList(kResolution, "512|1024");
    const compat::Variant* groupsValue = e->Find("FOV_Groups");
    const auto groups = groupsValue ? groupsValue->toCollection() : nullptr;
    if (!groups) return;
    for (const auto& gv : *groups) {
        const auto group = gv.toDictionary();
        if (!group) continue;
        // The bars on both sides make this a whole-item match, so "65" isn't found inside "650".
        // An FOV the machine doesn't offer is replaced by the first three characters of the list,
        // such as "650" for M810 with no added FOVs.
        if (("|" + fovs + "|").find("|" + text(group->Item("FOV")) + "|") == std::string::npos)
            group->Set("FOV", compat::Variant(fovs.substr(0, 3)));
        // The row count before addItem is the index of the row about to be added.
        const int n = g.rows();
        // Two rows may not share FOV and Resolution. When an earlier row has the same pair, this
        // group takes the other resolution: a second 650 with 512 becomes 650 with 1024.
        for (int r = n - 1; r >= 1; --r)
            if (g.text(r, kFov) == text(group->Item("FOV")) && g.text(r, kResolution) == text(group->Item("Resolution"))) {
                group->Set("Resolution", compat::Variant(g.text(r, kResolution) == "512" ? "1024" : "512"));
                break;
            }
        // Numeric bounds are mils and get converted; markers such as "--" pass through as they
        // are.
        const auto bound = [this](const compat::Variant& v) {
            return v.type() == compat::Variant::Type::Double ? formatMilsAsDisplayUnits(v.toDouble()) : v.toString();
        };
        g.addItem(bound(group->Item("From")) + "\t" + bound(group->Item("To")) + "\t" + text(group->Item("FOV")) +
                  "\t" + text(group->Item("Snap")) + "\t" + text(group->Item("Resolution")));
        for (int c : {kFrom, kTo}) {
            // A bound that isn't a number is greyed, and mouseDown refuses to edit grey cells.
            g.setCellBackColor(n, c, isNumber(g.text(n, c)) ? ui::colours::WindowBackground : ui::colours::ButtonFace);
        }
        for (int c : {kFov, kSnap, kResolution}) g.setCellBackColor(n, c, ui::colours::WindowBackground);
    }
    const int last = g.rows() - 1;
    if (last < 1) return;
    // The ranges run from 0 to an open end whatever the entry holds. Both texts must be in place
    // before the gaps are closed, since that step reads the cells.
    g.setText(last, kTo, kMax);
    g.setText(1, kFrom, formatMilsAsDisplayUnits(0));
    closePitchSettingsGaps();
    g.setCellBackColor(last, kTo, ui::colours::ButtonFace);
    g.setCellBackColor(1, kFrom, ui::colours::ButtonFace);
    g.autoSize(kFrom, kTo);
}

// kRed marks a rejected entry and kFovRed an FOV the machine doesn't offer. Either one keeps
// validateFovSettings from passing.
bool clsFovDefaultsTab::isRed(int r, int c) const {
    const ui::Colour b = fgPitchSettings.cellBackColor(r, c);
    return b == kRed || b == kFovRed;
}

// Marks the FOV cells that the given machine doesn't offer and gives the grid that machine's list.
// It removes only its own colour, kFovRed, so a kRed mark from an entry error survives the check.
bool clsFovDefaultsTab::checkFovsForSeriesModel(const std::string& series, const std::string& model) {
    std::vector<std::string> list;
    int16_t lower = 0, upper = 0;
    const std::string fovs = getFovList(model, series, list, lower, upper);
    const std::set<std::string> known(list.begin(), list.end());
    bool all = true;
    ui::Grid& g = fgPitchSettings;
    for (int r = 1; r < g.rows() && r <= 3; ++r) {
        if (!known.count(g.text(r, kFov))) {
            all = false;
            if (g.cellBackColor(r, kFov) != kRed) g.setCellBackColor(r, kFov, kFovRed);
        } else if (g.cellBackColor(r, kFov) == kFovRed) {
            g.setCellBackColor(r, kFov, ui::colours::WindowBackground);
        }
    }
    g.setColComboList(kFov, fovs);
    return all;
}

// Checks the FOVs first, then looks for red in all data cells. On failure it brings this tab to
// the front, tells the user why and returns false; cboFOVSeries_Click then stays on the old
// machine.
bool clsFovDefaultsTab::validateFovSettings(const std::string& series, const std::string& model) {
    std::string last;
    if (!checkFovsForSeriesModel(series, model)) {
        last = "You must correct the FOV's before finishing.";
    } else {
        bool red = false;
        for (int r = 1; r < fgPitchSettings.rows(); ++r)
            for (int c = 0; c < fgPitchSettings.cols(); ++c) red = red || isRed(r, c);
        if (!red) return true;
        last = "You must correct the FOV settings before moving on.";
    }
    // The tab has to be switched before the grid, which sits on it, is given the focus.
    if (host_.tabs->tab() != kTab) host_.tabs->setTab(kTab);
    fgPitchSettings.setFocus();
    mdlMain::showMessageBox("The machine series and model selected\r\nhas invalidated some of your FOV settings.\r\n\r\n" +
                                last,
                            ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    return false;
}

// Writes the grid back into the entry of strShownFovKey, not of the chooser, whose text has
// already moved on when a new machine is picked.
void clsFovDefaultsTab::storePitchSettings() {
    const auto e = entry(strShownFovKey);
    if (!e) return;
    const compat::Variant* groupsValue = e->Find("FOV_Groups");
    const auto groups = groupsValue ? groupsValue->toCollection() : nullptr;
    if (!groups) return;
    const ui::Grid& g = fgPitchSettings;
    // Row r belongs to group r. No groups are created here, so the shorter of the two counts ends
    // the loop.
    for (int r = 1; r < g.rows() && r <= groups->Count(); ++r) {
        const auto group = groups->Item(r).toDictionary();
        for (int c : {kFrom, kTo}) {
            double v = 0;
            // Lengths go back to mils from the unit the grid is written in: "0.5" in inches is
            // stored as 500. A marker such as "Max" isn't a number and is kept as text.
            group->Set(kGroupItems[c], number(g.text(r, c), v)
                                           ? compat::Variant(mdlFormatData::convertUnits(v, host_.shownUnits(),
                                                                                         mdlFormatData::kUnitMils))
                                           : compat::Variant(g.text(r, c)));
        }
        group->Set("FOV", compat::Variant(g.text(r, kFov)));
        double snap = 0;
        group->Set("Snap", number(g.text(r, kSnap), snap) ? compat::Variant(snap) : compat::Variant(g.text(r, kSnap)));
        group->Set("Resolution", compat::Variant(g.text(r, kResolution)));
    }
    e->Set("UseAdd", compat::Variant(mdlRegional::getIntegerFromBoolean(chkAdd.value() == 1)));
    if (!dictNewFovs.empty()) {
        std::string joined;
        for (const std::string& f : dictNewFovs) mdlFormatData::appendDelimited(joined, f, "|");
        e->Set("NewFOV", compat::Variant(joined));
    }
}

// ---- closing gaps

void clsFovDefaultsTab::closePitchSettingsGaps() {
    ui::Grid& g = fgPitchSettings;
    // Needs the heading and three data rows, since the second pass reads row 3.
    if (g.rows() < 4) return;
    const auto plain = [](float x) { return compat::regionalNumberText(static_cast<double>(x)); };
    for (int pair = 1; pair <= 2; ++pair) {
        const int upperRow = pair, lowerRow = pair + 1;
        std::string T = g.text(upperRow, kTo);
        std::string F = g.text(lowerRow, kFrom);
        double tv = 0;
        // An upper bound of "--" or "Max" gives nothing to join to, so the pair is left alone.
        if (T == kDash || !number(T, tv)) continue;
        if (F == kDash) {
            // A disabled lower From starts from the upper To, and the steps below then treat it
            // like any other bound.
            F = T;
            g.setText(lowerRow, kFrom, F);
        }
        double fv = 0;
        if (!number(F, fv)) continue;
        double step = 0;
        int32_t n = 0;
        // The longer text sets the step and the decimals for both bounds, so "1.25" counts over
        // "1.3" and its finer digits aren't rounded off.
        mdlMain::getDecimalStep(T.size() > F.size() ? T : F, step, n);
        // All values are rounded alike in single precision, so the comparisons below aren't
        // decided by leftover digits of the arithmetic.
        const auto R = [n](double x) { return static_cast<float>(compat::roundDecimals(static_cast<float>(x), n)); };
        float s = static_cast<float>(step);
        float t = R(tv), f = R(fv), gl = 0;
        if (pair == 2) {
            double g2 = 0;
            number(g.text(2, kFrom), g2);
            gl = R(g2);
            // Row 2 must end above its own From, and row 3 must start above that end. With step 1,
            // From 21, To 20 and a next From of 22, To becomes 22 and the next From 23.
            if (t <= gl) {
                t = R(gl + s);
                g.setText(2, kTo, plain(t));
            }
            if (t >= f) {
                f = R(t + s);
                g.setText(3, kFrom, plain(f));
            }
            // The gap helpers below take texts, so the cells are read again after the changes
            // above.
            T = g.text(2, kTo);
            F = g.text(3, kFrom);
        }
        if (mdlMain::hasPitchGap(T, F)) {
            float up = 0, low = 0, st = 0;
            mdlMain::splitPitchGapSingle(T, F, up, low, st);
            g.setText(upperRow, kTo, plain(R(up)));
            g.setText(lowerRow, kFrom, plain(R(low)));
        } else if (t == f) {
            // Equal bounds are parted by one step: with step 1, 20 and 20 become 20 and 21. At
            // zero the upper row would be left with no width, so the bounds become one and two
            // steps instead.
            if (pair == 1) {
                g.setText(upperRow, kTo, plain(t != 0 ? R(t) : R(s)));
                g.setText(lowerRow, kFrom, plain(t != 0 ? R(f + s) : R(2 * s)));
            } else {
                g.setText(upperRow, kTo, plain(t > gl ? R(t) : R(gl + s)));
                g.setText(lowerRow, kFrom, plain(t > gl ? R(f + s) : R(gl + 2 * s)));
            }
        }
    }
}

// ---- the chooser and Add New FOV

void clsFovDefaultsTab::cboFOVSeries_Click() {
    // Swallows the click that putting the selection back can cause.
    if (blnIgnoreFovSeriesClick) {
        blnIgnoreFovSeriesClick = false;
        return;
    }
    const std::string key = machineKey(cboFOVSeries.text());
    // the key shown already: reloading would drop the user's unstored edits
    if (key == strShownFovKey) return;
    // The old machine is checked and stored while strShownFovKey still names it. Changing the key
    // first would write its rows into the new machine's entry.
    if (!strShownFovKey.empty()) {
        if (!validateFovSettings(shownSeries(), shownModel())) {
            blnIgnoreFovSeriesClick = true;
            const std::string back = chooserText(strShownFovKey);
            for (int i = 0; i < cboFOVSeries.listCount(); ++i)
                if (cboFOVSeries.list(i) == back) cboFOVSeries.setListIndex(i);
            // Cleared again in case no click came to use it up; otherwise the user's next pick
            // would be ignored.
            blnIgnoreFovSeriesClick = false;
            return;
        }
        storePitchSettings();
    }
    strShownFovKey = key;
    loadPitchSettings();
}

void clsFovDefaultsTab::cmdAddNewFOV_Click() {
    ui::InputBoxRequest ask;
    ask.prompt = "Field of view must be between " + std::to_string(intMinFov) + " and " + std::to_string(intMaxFov);
    ask.title = "Add New Field Of View";
    const std::string answer = ui::services().inputBox(ask);
    // An empty answer ends the dialog without a message or a change.
    if (answer.empty()) return;
    const auto tell = [](const char* text) {
        mdlMain::showMessageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::None, "K7R Tracewise");
    };
    double v = 0;
    if (!number(answer, v)) {
        tell("FOV has to be numeric data");
        return;
    }
    // The range is tested after rounding, so 199.6 counts as 200 and passes a lower bound of 200.
    // In the default rounding mode halves go to the even number, so 650.5 becomes 650.
    const double whole = std::nearbyint(v);
    if (whole < intMinFov || whole > intMaxFov) {
        tell("Field Of View not within range");
        return;
    }
    // the whole number as plain text, so " 700" or "7e2" become "700"
    const std::string fov = std::to_string(static_cast<int>(whole));
    std::string list = fgPitchSettings.colComboList(kFov);
    // The bars again force whole-item matches, so "200" isn't found within a longer number.
    if (("|" + compat::upperCase(list) + "|").find("|" + fov + "|") != std::string::npos || dictNewFovs.count(fov)) {
        tell("FOV already exists!");
        return;
    }
    // The new FOV is offered at once at the end of the list; getFovList sorts it in on its next
    // run. It reaches the entry when storePitchSettings saves dictNewFovs.
    fgPitchSettings.setColComboList(kFov, list + "|" + fov);
    dictNewFovs.insert(fov);
}

// ---- the grid's editing

void clsFovDefaultsTab::mouseDown() {
    ui::Grid& g = fgPitchSettings;
    const int r = g.row(), c = g.col();
    // a press beside the current cell (the blank area below the rows, a header) edits nothing
    if (!g.mouseOnCurrentCell()) return;
    // The first From and the third row's To are the fixed ends of the ranges, so a click doesn't
    // open them.
    if (g.editing() || r < 1 || (r == 1 && c == kFrom) || (r == 3 && c == kTo)) return;
    if (g.cellBackColor(r, c) == ui::colours::ButtonFace) return;
    g.editCell();
}

void clsFovDefaultsTab::rowColChange() {
    ui::Grid& g = fgPitchSettings;
    // Moving onto a list column opens its editor at once, without a separate click or key.
    if (g.row() >= 1 && (g.col() == kFov || g.col() == kResolution) && !g.editing()) g.editCell();
}

// Puts the cell's current text back into the editor and cancels the edit, so the rejected text
// never reaches the cell.
void clsFovDefaultsTab::refuse(bool& cancel, int r, int c) {
    fgPitchSettings.setEditText(fgPitchSettings.text(r, c));
    cancel = true;
}

// Judges the editor's text before it reaches the cell. Pitch and snap are checked as numbers, FOV
// and Resolution as a pair; the links between rows are left to afterEdit.
void clsFovDefaultsTab::validateEdit(int r, int c, bool& cancel) {
    ui::Grid& g = fgPitchSettings;
    if (r < 1) return;
    const std::string e = g.editText();
    const auto box = [](const std::string& text, const std::string& title) {
        mdlMain::showMessageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::None, title);
    };
    if (c == kFrom || c == kTo || c == kSnap) {
        double v = 0;
        if (!number(e, v)) {
            g.setCellBackColor(r, c, kRed);
            box("Pitch value can only be numeric.", "Non-numeric pitch value was entered.");
            host_.ok->setEnabled(false);
            refuse(cancel, r, c);
            return;
        }
        const std::string own = compat::regionalNumberText(v);
        // The entry is normalised before the further checks, so an accepted "7e2" lands in the
        // cell as "700".
        g.setEditText(own);
        const std::string allowed = std::to_string(host_.decimals());
        if (mdlFormatData::countDecimalPlaces(v) > host_.decimals()) {
            g.setCellBackColor(r, c, kRed);
            box("The maximum number of decimal places that may be entered is " + allowed +
                    ".\r\n\r\nIf you wish to have greater precision, go to Display Units and increase the number of "
                    "decimal places.",
                "");
            host_.ok->setEnabled(false);
            refuse(cancel, r, c);
            return;
        }
        // Snap is left out here because it has its own lower limit of 1 below.
        if (c != kSnap && v < 0) {
            g.setCellBackColor(r, c, kRed);
            box("Pitch can not be set to less than the minimum.",
                "Pitch of " + own + " is less than the minimum of 0");
            host_.ok->setEnabled(false);
            refuse(cancel, r, c);
            return;
        }
        if (c == kSnap) {
            double fov = 0;
            number(g.text(r, kFov), fov);
            // Snap may run from 1 to half the row's FOV, so 1 to 325 for 650. OK isn't disabled
            // here, but the red cell still makes validateFovSettings fail.
            if (v < 1 || v > fov / 2) {
                g.setCellBackColor(r, c, kRed);
                refuse(cancel, r, c);
                box("Invalid Value For Snap", "Snap Error");
            }
        }
        return;
    }
    if (c == kFov || c == kResolution) {
        const int other = c == kFov ? kResolution : kFov;
        for (int row = 1; row < g.rows(); ++row) {
            if (row == r) continue;
            // The new text is only in the editor, so it is compared through e, while the other
            // half of the pair comes from the cell. With 650/512 in row 1, changing row 2 from
            // 650/1024 to 512 is refused.
            if (g.text(row, other) == g.text(r, other) && g.text(row, c) == e) {
                g.setCellBackColor(r, c, kRed);
                box("Two groups can not have same FOV Resolution settings",
                    c == kFov ? "Matching FOV's found." : "Matching Resolutions found.");
                refuse(cancel, r, c);
                return;
            }
        }
    }
}

// Runs once an edit is accepted. For a pitch bound it adjusts the neighbouring row, disables or
// revives rows, checks the ranges and sets OK to match.
void clsFovDefaultsTab::afterEdit(int r, int c) {
    ui::Grid& g = fgPitchSettings;
    if (r < 1) return;
    if (c == kFov || c == kResolution) {
        // Either half can resolve a duplicate pair, so both cells lose their red.
        g.setCellBackColor(r, kFov, ui::colours::WindowBackground);
        g.setCellBackColor(r, kResolution, ui::colours::WindowBackground);
        return;
    }
    if (c == kSnap) {
        g.setCellBackColor(r, c, ui::colours::WindowBackground);
        return;
    }
    // One unit of the last shown decimal, 0.01 with two decimals, is the distance between one
    // row's To and the next row's From.
    const double s = std::pow(10.0, -host_.decimals());
    double v = 0;
    number(g.text(r, c), v);
    g.setText(r, c, fmt(v));
    g.setCellBackColor(r, c, ui::colours::WindowBackground);
    if (c == kTo && r + 1 < g.rows()) {
        // The next row follows the edit: with one decimal, a To of 20 gives a next From of 20.1.
        g.setText(r + 1, kFrom, fmt(v + s));
        g.setCellBackColor(r + 1, kFrom, ui::colours::WindowBackground);
    }
    if (c == kFrom && r > 1) {
        g.setText(r - 1, kTo, fmt(v - s));
        g.setCellBackColor(r - 1, kTo, ui::colours::WindowBackground);
        // A numeric To brings a disabled row above back into use, starting from 0.
        if (g.text(r - 1, kFrom) == kDash) {
            g.setText(r - 1, kFrom, fmt(0));
            g.setCellBackColor(r - 1, kFrom, ui::colours::WindowBackground);
        }
    }
    // A bound of 0 leaves no pitch for the rows above, so they are disabled. This also overwrites
    // the negative To that the step above writes when a From is set to 0.
    if (v == 0)
        for (int above = 1; above < r; ++above)
            for (int cc : {kFrom, kTo}) {
                g.setText(above, cc, kDash);
                g.setCellBackColor(above, cc, ui::colours::ButtonFace);
            }
    for (int row = 1; row < g.rows(); ++row) {
        if (g.text(row, kFrom) == kDash || g.text(row, kTo) == kDash) continue;
        double from = 0, to = 0;
        number(g.text(row, kFrom), from);
        const bool hasTo = number(g.text(row, kTo), to);
        // Moving a neighbour's From can push it past its own To. With no decimals, a first To of
        // 40 makes the next From 41, which is invalid against a To of 30.
        if (g.text(row, kTo) != kMax && hasTo && to < from) {
            g.setCellBackColor(row, kFrom, kRed);
            mdlMain::showMessageBox("Pitch range can not be negative", ui::MsgButtons::Ok, ui::MsgIcon::None,
                                    "Negative pitch range encountered.");
            host_.ok->setEnabled(false);
            return;
        }
        // Red left on another bound keeps OK disabled even when the ranges themselves are in
        // order.
        if (g.cellBackColor(row, kFrom) == kRed || g.cellBackColor(row, kTo) == kRed) {
            host_.ok->setEnabled(false);
            return;
        }
    }
    // Reached only when no row in use failed the checks above.
    host_.ok->setEnabled(true);
    // Looks for the row where the ranges begin. If a row with a disabled From but a positive To
    // comes before any zero bound, that row starts at 0.
    for (int row = 1; row < g.rows(); ++row) {
        double from = 0, to = 0;
        if (g.text(row, kFrom) != kDash) {
            if ((number(g.text(row, kFrom), from) && from == 0) || (number(g.text(row, kTo), to) && to == 0)) break;
            continue;
        }
        if (number(g.text(row, kTo), to) && to > 0) {
            g.setText(row, kFrom, "0");
            g.setCellBackColor(row, kFrom, ui::colours::WindowBackground);
            break;
        }
    }
    // The steps above may have disabled or recoloured the outer bounds, so the first From is set
    // to 0 again and both ends are greyed to lock them.
    g.setText(1, kFrom, "0");
    g.setCellBackColor(g.rows() - 1, kTo, ui::colours::ButtonFace);
    g.setCellBackColor(1, kFrom, ui::colours::ButtonFace);
}
