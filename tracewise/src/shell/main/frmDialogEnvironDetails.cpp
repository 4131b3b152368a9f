/*
 * Shows the program's environment folders in a grid, in two modes that share one form: showError()
 * lists just the entries with a problem, matched against an EnvironmentReport, and showDetails()
 * lists the folders in use. Both load the form, set the texts and the Problem column for their
 * mode, append rows below the headings and show the form last. That order matters, because the
 * modal show() holds the caller until the dialog closes.
 */
#include "shell/main/frmDialogEnvironDetails.h"

#include <filesystem>
#include <string>
#include <vector>

#include "compat/Text.h"
#include "app/ShellForms.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Layout.h"

namespace L = ui::layout;

namespace {

// The value refers to the mdlMain string itself, so an entry must be made from a string that
// outlives it and not from a temporary.
struct Variable {
    const char* name;
    const std::string& value;
};

// The order here is the order of the rows in both modes. The names are only display text; the
// locations come from the globals and are not read from the environment again.
std::vector<Variable> variables() {
    using namespace mdlMain;
    return {{"QVRK7R_HOME", g_strHomeDir},   {"QVRK7R_HTML_DIR", g_strHelpDir}, {"QVRK7R_PANELS", g_strPanelsRoot},
            {"RTFROOT", g_strRtfRoot},       {"RELROOT", g_strRelRoot},         {"NDFROOT", g_strNdfRoot},
            {"IASROOT", g_strVozRoot}};
}

void addRow(ui::Grid& g, const std::string& a, const std::string& b, const std::string& c = {}) {
    // Tabs part the three cells, so a text that held a tab would push the rest one column on.
    g.addItem(a + "\t" + b + "\t" + c);
}

}  // namespace

frmDialogEnvironDetails& frmDialogEnvironDetails::instance() { return ShellForms::get<frmDialogEnvironDetails>(kName); }

frmDialogEnvironDetails::frmDialogEnvironDetails() : Form(kName) {
    fgEnvirons.setCols(3);
    // The single row holds the headings; addRow() appends the entries after it.
    fgEnvirons.setRows(1);
    fgEnvirons.setHeaderTexts("Environment Variable\tLocation\tProblem");
    fgEnvirons.setColWidth(0, 2600);
    fgEnvirons.setColWidth(1, 3700);
    // The widths add up to 2600 + 3700 + 1700 = 8000 of the designed 8535, and to 6300 when
    // showDetails() hides the last column.
    fgEnvirons.setColWidth(2, 1700);
    cmdExit.setCancelButton(true);
    cmdExit.setDefaultButton(true);
    cmdExit.click.on([this] { unload(); });
    ui::WindowDecl window;
    window.kind = ui::WindowKind::Dialog;
    window.designedWidth = 8535;
    window.designedHeight = 5835;
    window.border = ui::FormBorder::FixedDialog;
    // Without a control box the title bar offers no close button, which leaves cmdExit, also
    // reached by Enter and Esc.
    window.controlBox = false;
    window.minButton = false;
    window.maxButton = false;
    window.showInTaskbar = false;
    window.startPosition = ui::StartPosition::CenterOwner;
    arrange(window, L::column({L::frame(frmEnvirons, L::column({L::item(lblHeader), L::item(fgEnvirons).stretch(1),
                                                                 L::item(lblSummary), L::item(lblSummary2)})),
                               L::row({L::spacer(), L::item(cmdExit), L::spacer()})}));
}

void frmDialogEnvironDetails::Form_Load() { setCaption("K7R Tracewise Environment Variable Details"); }

// Gives a row to each variable that is unset or whose path the report lists as missing, then to
// the listed folders and files that have no variable of their own. The button only unloads the
// form, whatever its caption says; ending the program is not done here.
void frmDialogEnvironDetails::showError(const mdlMain::EnvironmentReport& report) {
    using namespace mdlMain;
    frmDialogEnvironDetails& d = instance();
    // Loading comes first, so that Form_Load has run before the texts of this mode go in.
    d.load();
    d.fgEnvirons.setColHidden(2, false);
    d.lblHeader.setCaption("The following environment variables are not set properly:");
    d.lblSummary.setCaption("K7R Tracewise can not be run until these are resolved.");
    d.lblSummary2.setCaption("Please check your environment settings.");
    d.cmdExit.setCaption("Exit K7R Tracewise");

    // Entries are matched whole, without regard to case, so a path holding "," is found too.
    std::vector<std::string> missing;
    // Both sides are put in upper case: "/Opt/Panels" matches "/OPT/panels", while "/opt/pan" does
    // not match "/opt/panels".
    for (const std::string& m : report.missingItems) missing.push_back(compat::upperCase(m));
    auto listed = [&](const std::string& path) {
        const std::string p = compat::upperCase(path);
        for (const std::string& m : missing)
            if (m == p) return true;
        return false;
    };
    // A derived folder is left out when the variable it is built from is unset:
    // that variable has its own row, and the folder then names no real place.
    auto derived = [](const std::string& base, const std::string& path) {
        // Both conditions must hold, so a path that is still relative gets no row even when its
        // base is set.
        return !base.empty() && std::filesystem::path(path).is_absolute();
    };

    for (const Variable& v : variables()) {
        // The empty value is tested first and is not looked up in the report; a variable that is
        // set and not listed gets no row.
        if (v.value.empty())
            addRow(d.fgEnvirons, v.name, "n/a", "Variable not set");
        else if (listed(v.value))
            addRow(d.fgEnvirons, v.name, v.value, "Directory not found");
    }
    if (listed(g_strImagesDir) && derived(g_strHomeDir, g_strImagesDir))
        addRow(d.fgEnvirons, "n/a (Tracewise Images Directory)", g_strImagesDir, "Directory not found");
    if (listed(g_strSettingsDir) && derived(g_strRelRoot, g_strSettingsDir))
        addRow(d.fgEnvirons, "n/a (Tracewise Directory)", g_strSettingsDir, "Directory not found");
    // The template is looked at only when the library folder itself is not listed, so a missing
    // folder gives one row and not two. The path joined here must be spelt as in the report, apart
    // from case.
    if (listed(g_strPackageLibraryDir))
        addRow(d.fgEnvirons, "n/a (Package Library Directory)", g_strPackageLibraryDir, "Directory not found");
    else if (listed(g_strPackageLibraryDir + "/PackageLibrary.mdb"))
        addRow(d.fgEnvirons, "n/a (Package Library DB Template)", g_strPackageLibraryDir + "/PackageLibrary.mdb",
               "File not found");
    // Each pair holds a file below the settings folder and its row text. These files get their
    // rows even when the settings folder has one too.
    const std::pair<const char*, const char*> files[] = {{"/default.fnt", "n/a (Font Settings)"},
                                                         {"/DEFAULT.LT", "n/a (Layer Type Settings)"},
                                                         {"/default.set", "n/a (Graphical View Settings)"}};
    for (auto [file, name] : files)
        if (listed(g_strSettingsDir + file)) addRow(d.fgEnvirons, name, g_strSettingsDir + file, "File not found");
    // No owner is passed, so this mode does not need the main window.
    d.show(ui::Modal);
}

// Lists the variables and the three other folders without checking them, so an unset variable
// shows a blank location.
void frmDialogEnvironDetails::showDetails() {
    using namespace mdlMain;
    frmDialogEnvironDetails& d = instance();
    d.load();
    // Hidden because no row of this mode fills the Problem column.
    d.fgEnvirons.setColHidden(2, true);
    d.lblHeader.setCaption("List of Environment Variables in use:");
    d.lblSummary.setCaption("");
    d.cmdExit.setCaption("Exit");
    for (const Variable& v : variables()) addRow(d.fgEnvirons, v.name, v.value);
    addRow(d.fgEnvirons, "n/a (Tracewise Images Directory)", g_strImagesDir);
    addRow(d.fgEnvirons, "n/a (Tracewise Directory)", g_strSettingsDir);
    addRow(d.fgEnvirons, "n/a (Package Library Directory)", g_strPackageLibraryDir);
    // Looked up among the loaded forms, so that opening the list does not create the main window;
    // the owner is null when it is not loaded.
    ui::Form* owner = ShellForms::loaded(mdiPlexora::kName);
    d.show(ui::Modal, owner);
}
