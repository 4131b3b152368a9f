/*
 * Lets the user tick tuned subtypes found in another database and imports them into the project.
 * getNewLibraries runs a whole session: open checks the database, fills the library list, shows
 * the dialog modally, then closes the database and unloads. A new library loads its families and a
 * new family loads the grid. Ticks collect as keys in dictPending until saveThresholds imports
 * them; dictImported remembers the finished ones, so their rows are ticked when listed again.
 * listing_ silences the combo handlers while code fills the lists.
 */
#include "steps/packagelibrary/frmDialogThresholdImport.h"

#include <algorithm>

#include "app/mdlFormatDataNames.h"
#include "app/mdlMainEnvironment.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/Error.h"
#include "compat/Text.h"
#include "library/mdlDatabase.h"
#include "model/clsProject.h"
#include "model/clsThreshTuned.h"
#include "model/colThreshTuned.h"
#include "app/ShellForms.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"
#include "ui/WindowDecl.h"

namespace L = ui::layout;
namespace W = mdlPackageLibraryWrite;

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kSelectLibraries = "select distinct Library from Libraries_and_Subtypes";
constexpr const char* kSelectKeys = "select distinct LTKey from Thresholds";
// Names reach the query through the ? parameters, so a quote in a library or family name needs no
// escaping.
constexpr const char* kSelectFamilies = "SELECT DISTINCT Family FROM Libraries_and_Subtypes WHERE Library = ?;";
// All columns are asked for because loadSubtypes builds the grid from whatever fields come back.
constexpr const char* kSelectSubtypes = "SELECT * FROM Libraries_and_Subtypes WHERE Library = ? AND Family = ?;";
constexpr const char* kDebugOnly = "(this message appears in debug mode only)";

void ok(const std::string& text, ui::MsgIcon icon = ui::MsgIcon::None, const std::string& title = ui::defaultTitle) {
    ui::services().messageBox(text, ui::MsgButtons::Ok, icon, title);
}

// Strips spaces but not tabs. For " QFP " a is 1 and the last non-space is at 3, so substr(1, 3)
// gives "QFP"; a text of spaces alone gives an empty string.
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string trimUpper(const std::string& s) { return compat::upperCase(trimmed(s)); }

// The pointer goes back when the scope ends, on an early return or an exception as well.
struct Hourglass {
    Hourglass() { ui::services().setMousePointer(ui::MousePointer::Hourglass); }
    ~Hourglass() { ui::services().setMousePointer(ui::MousePointer::Default); }
};

}  // namespace

frmDialogThresholdImport& frmDialogThresholdImport::instance() {
    return ShellForms::get<frmDialogThresholdImport>(kName);
}

frmDialogThresholdImport::frmDialogThresholdImport() : Form(kName) {
    setCaption("Tuned Subtype Import");
    // A drop-down list takes no typed text, so the handlers deal with listed names.
    for (ui::Combo* c : {&cboLibrary, &cboFamily}) {
        c->setStyle(ui::ComboStyle::DropDownList);
        c->setSorted(true);
    }
    lblFamily.setEnabled(false);
    cboFamily.setEnabled(false);
    fgSubtypeMapping.setSelectionMode(ui::SelectionMode::ByRow);
    fgSubtypeMapping.setEditable(ui::Editable::KbdMouse);
    // Ignored while listing_ is set, since filling a list or selecting an entry in code may raise
    // a click too.
    cboLibrary.click.on([this] {
        if (!listing_) libraryChanged();
    });
    cboFamily.click.on([this] {
        if (!listing_) familyChanged();
    });
    // a press beside the current cell (the blank area below the rows, a header) marks nothing
    fgSubtypeMapping.mouseDown.on([this](int, int, float, float) {
        if (fgSubtypeMapping.mouseOnCurrentCell())
            startMark();
    });
    // Space in the mark column starts the edit as a mouse press does; key is set to 0 so that the
    // grid does not act on the space as well.
    fgSubtypeMapping.keyDown.on([this](int& key, int) {
        if (key == 32 && fgSubtypeMapping.col() == 0) {
            startMark();
            key = 0;
        }
    });
    // Column 0 is the Import mark; the columns that come from the database cannot be edited.
    fgSubtypeMapping.beforeEdit.on([this](int, int col, bool& cancel) { cancel = col != 0; });
    fgSubtypeMapping.validateEdit.on([this](int r, int c, bool& cancel) { validateMark(r, c, cancel); });
    cmdApply.click.on([this] { saveThresholds(); });
    cmdOK.setDefaultButton(true);
    // Closes whether or not the saving succeeded. Hiding ends the modal show in open, which then
    // cleans up.
    cmdOK.click.on([this] {
        saveThresholds();
        hide();
    });
    // Drops what is still pending; subtypes already imported with Apply stay imported.
    cmdCancel.click.on([this] {
        dictPending.clear();
        hide();
    });
    cmdCancel.setCancelButton(true);
    arrange(ui::WindowDecl::fixedDialog(9000, 6000),
            L::column({
                L::row({L::item(lblLibrary), L::item(cboLibrary).stretch(1), L::item(lblFamily),
                        L::item(cboFamily).stretch(1)}),
                L::item(fgSubtypeMapping).stretch(1),
                L::row({L::spacer(), L::item(cmdOK), L::item(cmdApply), L::item(cmdCancel)}),
            }));
}

// Used in messages. "C:\lib\a.mdb" has its last separator at 6, so the name starts at 7 and is
// "a.mdb"; a path without a separator is returned whole.
std::string frmDialogThresholdImport::fileName() const {
    const size_t slash = strDatabasePath.find_last_of("\\/");
    return slash == std::string::npos ? strDatabasePath : strDatabasePath.substr(slash + 1);
}

// Returns whether it showed anything. Outside debug mode it gives false, and the loaders then show
// their own plain message.
bool frmDialogThresholdImport::debugReport(const std::string& first, const std::exception& e) {
    if (!mdlMain::g_blnDebug) return false;
    ok(first + kCrLf + kCrLf + "Err Description:  " + e.what() + kCrLf + kCrLf + kDebugOnly, ui::MsgIcon::Exclamation,
       kDebugOnly);
    return true;
}

// The result tells whether thresholds changed, not whether the dialog appeared, so a database that
// cannot be opened gives false. Exceptions end here, with a message in debug mode alone, and the
// connection is closed.
bool frmDialogThresholdImport::getNewLibraries(const std::string& strFileAndPath, ui::Form* mdlParent) {
    frmDialogThresholdImport& d = instance();
    try {
        const bool shown = d.open(strFileAndPath, mdlParent);
        (void)shown;
    } catch (const std::exception& e) {
        if (mdlMain::g_blnDebug)
            ok(std::string("Error occured while attemping to getNewLibraries.") + kCrLf + kCrLf + "Err Description:  " +
                   e.what() + kCrLf + kCrLf + "(this message only shows in debug mode)",
               ui::MsgIcon::Critical, "(this message only shows in debug mode)");
        d.cleanUpImport();
    }
    return d.blnThresholdsChanged;
}

// False means that the database did not open or did not pass the table check. True does not prove
// that the dialog was shown, since loadLibraries may have found no data.
bool frmDialogThresholdImport::open(const std::string& path, ui::Form* parent) {
    load();
    if (parent) {
        setLeft(parent->left() + 250);
        setTop(parent->top() + 300);
    }
    strDatabasePath = path;
    // Reset for each session, because getNewLibraries returns it after the dialog has closed.
    blnThresholdsChanged = false;
    {
        // The hourglass lasts for this block; the steps that follow set their own.
        Hourglass busy;
        if (!mdlDatabase::openDatabaseReadOnly(strDatabasePath)) {
            ok("Could not open the " + fileName() + " database." + kCrLf +
               "Please make sure it is a valid database for this operation.");
            unload();
            return false;
        }
    }
    if (!checkThresholdTables()) {
        cleanUpImport();
        unload();
        return false;
    }
    // Keys left from an earlier session must not count as pending or imported for this database.
    // They are cleared before loadLibraries, which may already lead to the first grid being
    // filled.
    dictPending.clear();
    dictImported.clear();
    // show returns when the dialog is hidden, so the database stays open while the user works and
    // is closed right after.
    if (loadLibraries()) show(ui::Modal, parent);
    cleanUpImport();
    unload();
    return true;
}

// Probes each table by running a query and ignores the rows. An empty library table therefore
// passes here and is reported by loadLibraries.
bool frmDialogThresholdImport::checkThresholdTables() {
    Hourglass busy;
    try {
        // Before any query: a trigger, view, index, virtual table, generated column or default of another
        // program could run for as long as it likes.
        const std::string other = mdlDatabase::objectNotMade({"Libraries_and_Subtypes", "Thresholds"});
        if (!other.empty()) {
            ok("The " + fileName() + " database is not read: it holds " + other +
               ", which this program does not make.");
            return false;
        }
        db::Rows rs;
        if (!mdlDatabase::openRecordset(rs, kSelectLibraries)) {
            ok("Missing data within the " + fileName() + " database." + kCrLf +
               "Libraries_and_Subtypes table does not exist.");
            return false;
        }
        // rs serves the next query too, so it is closed first.
        mdlDatabase::closeRecordset(rs);
        if (!mdlDatabase::openRecordset(rs, kSelectKeys)) {
            ok("Missing data within the " + fileName() + " database." + kCrLf + "Thresholds table does not exist.");
            return false;
        }
        mdlDatabase::closeRecordset(rs);
        return true;
    } catch (const std::exception&) {
        ok("Missing data within the " + fileName() + " database." + kCrLf +
           "Libraries_and_Subtypes table and/or Thresholds table does not exist.");
        return false;
    }
}

// Null names are skipped, so a table whose Library fields are all null has rows but leaves the
// list empty; the count after the loop catches that case.
bool frmDialogThresholdImport::loadLibraries() {
    Hourglass busy;
    try {
        db::Rows rs;
        if (!mdlDatabase::openRecordset(rs, kSelectLibraries) || rs.eof()) {
            ok("No threshold data exists within the " + fileName() + " database.");
            return false;
        }
        listing_ = true;
        cboLibrary.clear();
        for (; !rs.eof(); rs.moveNext())
            if (!rs.isNull("Library")) cboLibrary.addItem(rs.text("Library"));
        listing_ = false;
        mdlDatabase::closeRecordset(rs);
        if (cboLibrary.listCount() == 0) {
            ok("No threshold data exists within the " + fileName() + " database.");
            return false;
        }
        // listing_ is already false here, unlike in loadFamilies, so a click raised by this
        // selection reaches libraryChanged, which loads the families and the grid.
        cboLibrary.setListIndex(0);
        return true;
    } catch (const std::exception& e) {
        // The exception may come while the list is being filled; if listing_ stayed set, both
        // combos would ignore the user.
        listing_ = false;
        if (!debugReport("An error occured while attempting to retrieve library information.", e))
            ok(std::string("Unable to load database library information.") + kCrLf + kCrLf +
               "Please make sure the database is structured and" + kCrLf +
               "formated properly before attempting to access its data again.");
        return false;
    }
}

// The switch goes ahead after either answer. The list is emptied in both cases, so ticks made
// under the old library or family are not saved later by surprise.
void frmDialogThresholdImport::askToSave(const std::string& what) {
    if (dictPending.empty()) return;
    ui::MessageBoxRequest r;
    r.text = std::string("Some changes have not been saved.") + kCrLf + kCrLf +
             "Changes will be lost if you do not save now." + kCrLf + "Do you want to apply the changes before switching " +
             what + "?";
    r.buttons = ui::MsgButtons::YesNo;
    r.icon = ui::MsgIcon::Exclamation;
    r.title = "Save Changes?";
    if (ui::services().messageBox(r) == ui::MsgResult::Yes) saveThresholds();
    dictPending.clear();
}

// Choosing the current library again returns at once, which keeps the ticks in the grid and asks
// nothing.
void frmDialogThresholdImport::libraryChanged() {
    if (cboLibrary.text() == strSelectedLibrary) return;
    askToSave("libraries");
    strSelectedLibrary = cboLibrary.text();
    loadFamilies();
    // loadFamilies selects the first family with listing_ set, so familyChanged does not run for
    // it. The name is taken over here and the grid is loaded once.
    strSelectedFamily = cboFamily.text();
    loadSubtypes();
}

void frmDialogThresholdImport::familyChanged() {
    if (cboFamily.text() == strSelectedFamily) return;
    askToSave("families");
    strSelectedFamily = cboFamily.text();
    loadSubtypes();
}

bool frmDialogThresholdImport::loadFamilies() {
    Hourglass busy;
    // The way out when there is nothing to choose: the family controls are disabled, the reason is
    // shown and false is returned.
    auto none = [this](const std::string& text) {
        lblFamily.setEnabled(false);
        cboFamily.setEnabled(false);
        ok(text);
        return false;
    };
    try {
        db::Rows rs;
        if (!mdlDatabase::openRecordset(rs, kSelectFamilies, {strSelectedLibrary}) || rs.eof())
            return none("No families exist within the " + strSelectedLibrary + " threshold library.");
        listing_ = true;
        cboFamily.clear();
        for (; !rs.eof(); rs.moveNext())
            if (!rs.isNull("Family")) cboFamily.addItem(rs.text("Family"));
        mdlDatabase::closeRecordset(rs);
        if (cboFamily.listCount() == 0) {
            listing_ = false;
            return none("No threshold families exist within the " + strSelectedLibrary + " threshold library.");
        }
        lblFamily.setEnabled(true);
        cboFamily.setEnabled(true);
        cboFamily.setListIndex(0);
        // Cleared after the selection, so that the first family does not set off a second loading
        // of the grid.
        listing_ = false;
        return true;
    } catch (const std::exception& e) {
        listing_ = false;
        lblFamily.setEnabled(false);
        cboFamily.setEnabled(false);
        if (!debugReport("An error occured while attempting to retrieve family information.", e))
            ok(std::string("Unable to load database information.") + kCrLf + kCrLf +
               "Please make sure the database is structured and" + kCrLf +
               "formated properly before attempting to access its data again.");
        return false;
    }
}

// Builds the grid from the fields of the recordset: column 0 holds the mark and field i goes to
// column i + 1. If Subtype is field 2, lngSubtypeCol becomes 3.
bool frmDialogThresholdImport::loadSubtypes() {
    Hourglass busy;
    auto none = [this] {
        fgSubtypeMapping.setEnabled(false);
        ok("No subtypes exist for the current Library/Subtype combination.");
        return false;
    };
    try {
        db::Rows rs;
        if (!mdlDatabase::openRecordset(rs, kSelectSubtypes, {strSelectedLibrary, strSelectedFamily}) || rs.eof())
            return none();
        const int n = mdlDatabase::fieldCount(rs);
        std::string header = "Import";
        // -1 stands for a column not found. A key needs both columns, so the grid is refused below
        // when either is missing.
        lngSubtypeCol = lngLTKeyCol = -1;
        for (int i = 0; i < n; ++i) {
            const std::string name = mdlDatabase::fieldName(rs, i);
            header += "\t" + name;
            if (name == "Subtype") lngSubtypeCol = i + 1;
            if (name == "LTKey") lngLTKeyCol = i + 1;
        }
        // The grid is taken down to no rows, then an empty row is added and made fixed to carry
        // the header texts. Data rows therefore start at 1.
        fgSubtypeMapping.setFixedRows(0);
        fgSubtypeMapping.setFixedCols(0);
        fgSubtypeMapping.setRows(0);
        fgSubtypeMapping.setCols(n + 1);
        fgSubtypeMapping.setColDataType(0, ui::ColType::Boolean);
        fgSubtypeMapping.addItem("");
        fgSubtypeMapping.setFixedRows(1);
        fgSubtypeMapping.setHeaderTexts(header);
        for (; !rs.eof(); rs.moveNext()) {
            // In the mark column "0" is unticked and "-1" is ticked.
            std::string line = "0";
            for (int i = 0; i < n; ++i)
                line += "\t" + (mdlDatabase::isNull(rs, i) ? std::string() : mdlDatabase::fieldText(rs, i));
            fgSubtypeMapping.addItem(line);
            const int r = fgSubtypeMapping.rows() - 1;
            // A subtype imported earlier in this session is ticked again when the user comes back
            // to its family. The column checks come first because rowKey reads both columns.
            if (lngSubtypeCol > 0 && lngLTKeyCol > 0 && dictImported.count(rowKey(r)))
                fgSubtypeMapping.setText(r, 0, "-1");
        }
        mdlDatabase::closeRecordset(rs);
        // Fewer than two rows means that the header stands alone.
        if (lngSubtypeCol < 0 || lngLTKeyCol < 0 || fgSubtypeMapping.rows() < 2) return none();
        fgSubtypeMapping.setEnabled(true);
        fgSubtypeMapping.autoSize(0, n);
        return true;
    } catch (const std::exception& e) {
        fgSubtypeMapping.setEnabled(false);
        if (!debugReport("An error occured while attempting to retrieve subtype information.", e))
            ok("No subtypes exist for the current Library/Subtype combination.");
        return false;
    }
}

// Texts are taken as the grid holds them, so keys compare exactly, with case and spaces. Both
// column numbers must have been found before this is called.
frmDialogThresholdImport::Key frmDialogThresholdImport::rowKey(int row) const {
    return {strSelectedLibrary, strSelectedFamily, fgSubtypeMapping.text(row, lngSubtypeCol),
            fgSubtypeMapping.text(row, lngLTKeyCol)};
}

// Row 0 is the header and takes no mark; a cell already being edited is not started again.
void frmDialogThresholdImport::startMark() {
    if (fgSubtypeMapping.col() == 0 && fgSubtypeMapping.row() > 0 && !fgSubtypeMapping.editing())
        fgSubtypeMapping.editCell();
}

// Column 0 still holds the mark from before the edit: "0" means the user is ticking the row,
// anything else that the tick is being removed. Setting cancel refuses the new mark.
void frmDialogThresholdImport::validateMark(int row, int col, bool& cancel) {
    if (col != 0) {
        cancel = true;
        return;
    }
    try {
        const Key key = rowKey(row);
        auto pending = std::find_if(dictPending.begin(), dictPending.end(), [&](const W::ImportKey& k) {
            return Key{k.library, k.family, k.subtype, k.ltKey} == key;
        });
        if (fgSubtypeMapping.text(row, 0) != "0") {
            // Withdraws a key not yet saved. One already imported is not in this list, so removing
            // its tick does not undo the import.
            if (pending != dictPending.end()) dictPending.erase(pending);
            return;
        }
        const std::string& subtype = std::get<2>(key);
        std::string message;
        // The name as it enters the project: trimmed.
        if (!mdlFormatData::validateSubtypeName(trimmed(subtype), message)) {
            ok(std::string("Requested subtype name is invalid.") + kCrLf + message, ui::MsgIcon::Exclamation);
            cancel = true;
            return;
        }
        const clsProject& project = *gProject;
        // The lookup uses trimmed upper-case names: " qfp" is looked up as "QFP". The pending key
        // keeps the names as they were read.
        const std::string family = trimUpper(strSelectedFamily);
        if (project.colThresholdsTuned() && project.colThresholdsTuned()->Exists(family) &&
            project.colThresholdsTuned()->Item(family)->dictSubtypeList()->Exists(trimUpper(subtype))) {
            if (ui::services().messageBox(std::string("This subtype currently exists for this family.") + kCrLf +
                                              "Do you want to allow the existing subtype to be overwritten?",
                                          ui::MsgButtons::YesNo, ui::MsgIcon::None, ui::defaultTitle) !=
                ui::MsgResult::Yes) {
                cancel = true;
                return;
            }
        }
        // Two rows with the same key are queued once, and a key already imported in this session
        // is not queued again.
        if (!dictImported.count(key) && pending == dictPending.end())
            dictPending.push_back({std::get<0>(key), std::get<1>(key), subtype, std::get<3>(key)});
    } catch (const std::exception& e) {
        debugReport("An error occured while attempting to validate on the flexgrid.", e);
    }
}

// True when at least one subtype was imported, even if a later one failed.
bool frmDialogThresholdImport::saveThresholds() {
    if (dictPending.empty()) return false;
    Hourglass busy;
    bool applied = false;
    size_t lngIdx = 0;
    // Declared outside the try so that the debug message can show what importSubtype had recorded
    // when it failed.
    W::ImportTrace trace;
    try {
        while (!dictPending.empty()) {
            const W::ImportKey k = dictPending.front();
            if (W::importSubtype(k, [](const std::string& f, const std::string& s) { mdlMain::mapTunedSubtype(f, s); },
                                 blnThresholdsChanged, trace)) {
                // A key that importSubtype turns down with false is not remembered as imported,
                // yet it leaves the queue like the others.
                dictImported.insert({k.library, k.family, k.subtype, k.ltKey});
                applied = true;
            }
            // Erased after the import has returned, so on an exception the failing key is still at
            // the front, where the handler reads it. With three keys and a failure on the second,
            // lngIdx is 1 and two keys stay pending.
            dictPending.erase(dictPending.begin());
            ++lngIdx;
        }
    } catch (const std::exception& e) {
        if (mdlMain::g_blnDebug) {
            const W::ImportKey& k = dictPending.front();
            const std::string t = "\t";
            ok(std::string("There was an error saving threshold data.") + kCrLf + kCrLf + "Variable dump:" + kCrLf + t +
                   "..........aryTemp:  " + k.library + kCrLf + t + t + k.family + kCrLf + t + t + k.subtype + kCrLf +
                   t + t + k.ltKey + kCrLf + t + "...........lngIdx:  " + std::to_string(lngIdx) + kCrLf + t +
                   "...........strSQL:  " + trace.sql + kCrLf + t + ".....strCurFamily:  " + k.family + kCrLf + t +
                   "....strCurSubtype:  " + k.subtype + kCrLf + t + ".....strThreshold:  " + trace.threshold + kCrLf +
                   t + ".strThreshComment:  " + trace.comment + kCrLf + t + "strThresholdValue:  " + trace.value +
                   kCrLf + kCrLf + "Err Description:  " + e.what(),
               ui::MsgIcon::Critical, "Debug message (only appears in debug mode)");
        } else {
            ok(std::string("There was an error saving the requested changes.") + kCrLf +
                   "Please make sure the database is structured and" + kCrLf +
                   "formated properly before attempting any more changes.",
               ui::MsgIcon::Critical);
        }
    }
    return applied;
}

// Clearing the selected names makes the first library of the next session count as a change, even
// when its name is the same. blnThresholdsChanged is left alone because the caller still reads it.
void frmDialogThresholdImport::cleanUpImport() {
    strDatabasePath.clear();
    strSelectedLibrary.clear();
    strSelectedFamily.clear();
    try {
        // An error while closing is swallowed, since this also runs inside the exception handler
        // of getNewLibraries.
        if (mdlDatabase::connection().isOpen()) mdlDatabase::closeDatabase();
    } catch (const std::exception&) {
    }
}
