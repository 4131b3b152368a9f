// Loading, focus, Finish, Cancel and the export's unseen run; the two input
// files into the defaults tree.
#include <filesystem>

#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "app/mdlFamilyFiles.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainMessageBox.h"
#include "app/mdlTimeReport.h"
#include "compat/Paths.h"
#include "compat/Text.h"
#include "model/mdlKeyedStrings.h"
#include "ndf/mdlNDFLoadAlgSlice.h"
#include "shell/viewstates/mdlGraphicState.h"
#include "steps/algslice/AlgSliceTree.h"
#include "steps/algslice/frmPanelOptAlgsliceEditor.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using namespace algslice;

// With overwrite the log starts afresh, as Form_Load does with its first line.
void frmPanelOptAlgsliceEditor::log(const std::string& text, bool overwrite) {
    std::string path = kLogName;
    mdlTimeReport::writeTimeReport(path, text, overwrite);
}

void frmPanelOptAlgsliceEditor::setViewerSelection(bool on) { vxeditor::instance().setItemSelection(on); }

// Cancel is not switched here, so a caller can lock the editing and still decide separately
// whether the form may be left.
void frmPanelOptAlgsliceEditor::setEditorEnabled(bool on) {
    fraAssignSliceAlg.setEnabled(on);
    fraSliceDef.setEnabled(on);
    cmdAddSlice.setEnabled(on);
    cmdAdvanced.setEnabled(on);
    cmdFinish.setEnabled(on);
    cmdDeleteSlice.setEnabled(on);
    cmdReset.setEnabled(on);
    fgSubType.setEnabled(on);
    fgSlice.setEnabled(on);
    fgSliceAlg.setEnabled(on);
    cboFamily.setEnabled(on);
}

// Builds both trees, then fills the grids from them. checkInputFiles must come before
// readFamilyFile because it sets the two paths, and the grids need the families from both trees.
// Editing stays locked until all this has worked.
void frmPanelOptAlgsliceEditor::Form_Load() {
    log("Start Algslice Form Load\r\n", true);
    vxeditor::instance().clearInsertColours();
    setViewerSelection(false);
    ui::services().setMousePointer(ui::MousePointer::Hourglass);

    // While this is false the grid and button handlers return at once, so filling the grids does
    // not set off stores of half-filled data.
    blnLoaded = false;
    blnCodeFinished = false;
    lngCodeDepth = 0;
    localSwitchFinishTrigger(false);
    blnLocalChange = false;
    blnProjectChange = false;
    strCurFamily.clear();
    strCurSubtype.clear();
    setEditorEnabled(false);
    cmdCancel.setEnabled(false);

    colCreateCollection(colSliceTree);
    colCreateCollection(colDefaultTree);
    intPadSliceRow = 0;
    blnShownSingleView = false;
    blnShownExclusiveViews = false;
    inUse_.clear();
    inUseBuilt_ = false;
    refusedSubtypes_.clear();
    reportedFamilies_.clear();

    loadPanelSlices();
    checkInputFiles();
    if (!readFamilyFile()) {
        // The form stays open with Cancel and Finish usable. blnLoaded is still false on this way
        // out, so storeProcess returns without committing anything.
        cmdCancel.setEnabled(true);
        cmdFinish.setEnabled(true);
        ui::services().setMousePointer(ui::MousePointer::Default);
        return;
    }
    addFamilyAllSubtypes();
    if (loadPanelFamilies()) {
        fillEditorGrids();
        // Matches the false call made at the start, so validation runs with the trigger on, as it
        // does after the handlers' brackets.
        localSwitchFinishTrigger(true);
        validateSlices();
        setEditorEnabled(true);
    }
    cmdCancel.setEnabled(true);
    ui::pumpEvents();
    // Set only after the queued events have been handled, so events caused by the filling still
    // find the form not loaded.
    blnLoaded = true;
    visitAllFamilies();
    // Names refused while loading are gathered and reported in one message and one log entry, not
    // one by one.
    if (!refusedSubtypes_.empty()) {
        std::string names;
        for (const std::string& n : refusedSubtypes_) names += "\r\n\t" + n;
        const std::string text =
            "These subtypes were left out: a subtype name may not hold \",\" or be \"COLLECTION_KEYS\"." + names;
        log(text + "\r\n");
        mdlMain::showMessageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Information);
    }
    ui::services().setMousePointer(ui::MousePointer::Default);
    log("End Algslice Form Load\r\n\r\n");
}

void frmPanelOptAlgsliceEditor::Form_GotFocus() {
    activate();
    if (!visible()) show();
    mdlGraphicState::applyFormView(kName, "PN", "TB", true);
}

void frmPanelOptAlgsliceEditor::Form_Unload(int& cancel) {
    (void)cancel;
    // Cleared before the trees are released, so a late event returns before it reaches for them.
    blnLoaded = false;
    colSliceTree.reset();
    colDefaultTree.reset();
    inUse_.clear();
    inUseBuilt_ = false;
    ui::services().setMousePointer(ui::MousePointer::Default);
    setViewerSelection(true);
}

// Takes over the edits: the grids go into the tree first and the tree is then committed, otherwise
// the changes of the subtype still on screen would be left out. Does nothing if loading did not
// finish.
void frmPanelOptAlgsliceEditor::storeProcess() {
    if (!blnLoaded) return;
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    localSwitchFinishTrigger(false);
    storeSubtypeGrids();
    commitSliceTree();
    localSwitchFinishTrigger(true);
    if (mdlMain::g_blnDebug) mdlNDFLoad::dumpAlgSliceStructure();
    blnCodeFinished = true;
    lngCodeDepth = 0;
}

// Leaves without storing the grids or committing the tree; only the pointer and the code state are
// set.
void frmPanelOptAlgsliceEditor::restoreProcess() {
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    blnCodeFinished = true;
    lngCodeDepth = 0;
}

// Runs the editor without showing it: load() reads the input, the grids are stored, and the tree
// is committed. Unloading is left to Restore, so it also happens when one of these steps throws.
void frmPanelOptAlgsliceEditor::saveOutDefaults() {
    // The caller stays the active form and the viewer's selection comes back on
    // every way out, errors included.
    struct Restore {
        frmPanelOptAlgsliceEditor& f;
        // Taken before load() runs, since loading a form may change the active name.
        std::string active;
        ~Restore() {
            // An exception leaving a destructor during unwinding would end the program, so a
            // failing unload is swallowed and the steps after it still run.
            try {
                if (f.isLoaded()) f.unload();
            } catch (...) {
            }
            f.setViewerSelection(true);
            ui::services().setMousePointer(ui::MousePointer::Default);
            if (g_clsPlexora) g_clsPlexora->strActiveForm = active;
        }
    } restore{*this, g_clsPlexora ? g_clsPlexora->strActiveForm : std::string()};
    load();
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    localSwitchFinishTrigger(false);
    storeSubtypeGrids();
    commitSliceTree();
}

// ---- the two files -------------------------------------------------------

void frmPanelOptAlgsliceEditor::checkInputFiles() {
    const std::filesystem::path family = compat::findCaseInsensitive(mdlMain::g_strVozRoot, "famalgnm.dat");
    // When the search finds nothing, the expected path is kept so that the failure message can
    // name it.
    strFamilyFilePath = family.empty() ? mdlMain::g_strVozRoot + "/famalgnm.dat" : family.string();
    const std::filesystem::path defaults =
        compat::resolveCaseInsensitive(std::filesystem::path(mdlMain::g_strRelRoot) / "config/defaults/algorithmSlice.defaults");
    strDefaultsFilePath = defaults.empty() ? mdlMain::g_strRelRoot + "/config/defaults/algorithmSlice.defaults"
                                           : defaults.string();
    // The error code form of exists does not throw; a path that cannot be checked counts as
    // absent.
    std::error_code ec;
    filesPresent_ = std::filesystem::exists(strFamilyFilePath, ec) && std::filesystem::exists(strDefaultsFilePath, ec);
    if (!filesPresent_) {
        fraAssignSliceAlg.setEnabled(false);
        fraSliceDef.setEnabled(false);
        cmdFinish.setEnabled(false);
        cmdAddSlice.setEnabled(false);
        cmdAdvanced.setEnabled(false);
        cmdDeleteSlice.setEnabled(false);
        cmdReset.setEnabled(false);
        cboFamily.setEnabled(false);
    }
}

// Always returns false, so a reader can show the message and fail in one statement. The line
// number is used only for a parse failure.
bool frmPanelOptAlgsliceEditor::showReadFailure(const std::string& path, bool open, int32_t line) {
    if (open)
        mdlMain::showMessageBox("Error opening " + path +
                                    "\r\n\r\nPlease make sure the file exists in the correct location.\r\n"
                                    "Also make sure the file is not opened by another program.",
                                ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "Unable to load necessary file.");
    else
        mdlMain::showMessageBox("Error reading " + path + "\r\n\r\nFailed to interpret line." + std::to_string(line) +
                                    ".\r\nPlease check the file for formatting errors.",
                                ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "Unable to parse file.");
    return false;
}

bool frmPanelOptAlgsliceEditor::readFamilyFile() {
    using mdlFamilyFiles::ReadFailure;
    const mdlFamilyFiles::FamilyFile file = mdlFamilyFiles::readFamilyFile(strFamilyFilePath);
    if (file.failure && file.failure->kind == ReadFailure::Kind::Open)
        return showReadFailure(strFamilyFilePath, true, 0);
    // Without a failure the limit is the largest value, so no line is cut off.
    const int32_t stop = file.failure ? file.failure->line : INT32_MAX;
    for (const mdlFamilyFiles::FamilyLine& line : file.families) {
        if (line.line >= stop) break;
        if (!line.offered()) continue;
        const std::string key = compat::upperCase(line.name);
        // A family may occur on several lines: the first one creates its entry, and later ones
        // only add algorithms to it.
        if (!colDefaultTree->Exists(key)) {
            Col family, algorithms, subtypes, all;
            colCreateCollection(family);
            colCreateCollection(algorithms);
            colCreateCollection(subtypes);
            colCreateCollection(all);
            colAddCollectionItem(family, line.name, "FAMILYNAME");
            colAddCollectionItem(family, algorithms, "ALGORITHMCOLLECTION");
            // An empty ALL entry gives getEffectiveSubtypeCollection something to return even if
            // the defaults file has none for this family.
            colAddCollectionItem(subtypes, all, "ALL");
            colAddCollectionItem(family, subtypes, "SUBTYPECOLLECTION");
            colAddCollectionItem(colDefaultTree, family, key);
        }
        const Col algorithms = child(child(colDefaultTree, key), "ALGORITHMCOLLECTION");
        // Algorithms carry line numbers of their own, so one at or after the failing line is left
        // out even when its family began earlier.
        for (const mdlFamilyFiles::FamilyAlgorithm& a : line.algorithms)
            if (a.line < stop && algorithms) colAddCollectionItem(algorithms, a.value, compat::upperCase(a.name));
    }
    if (file.failure) return showReadFailure(strFamilyFilePath, false, file.failure->line);
    return readDefaultsFile();
}

// Adds the default subtypes with their slices to the families already in the tree. The reader is
// given a test for known families, which is why the family file must be read first.
bool frmPanelOptAlgsliceEditor::readDefaultsFile() {
    using mdlFamilyFiles::ReadFailure;
    const mdlFamilyFiles::DefaultsFile file = mdlFamilyFiles::readDefaultsFile(
        strDefaultsFilePath, [this](const std::string& family) { return colDefaultTree->Exists(family); });
    if (file.failure && file.failure->kind == ReadFailure::Kind::Open)
        return showReadFailure(strDefaultsFilePath, true, 0);
    for (const mdlFamilyFiles::DefaultFamily& family : file.families) {
        const Col entry = child(colDefaultTree, family.key);
        if (!entry) continue;
        Col subtypes = child(entry, "SUBTYPECOLLECTION");
        if (!subtypes) {
            colCreateCollection(subtypes);
            colAddCollectionItem(entry, subtypes, "SUBTYPECOLLECTION");
        }
        for (const mdlFamilyFiles::DefaultSubtype& s : family.subtypes) {
            // Removes an entry that is already there, such as the empty ALL made by
            // readFamilyFile, so the one from the file takes its place.
            colRemoveCollectionItem(subtypes, s.key);
            Col subtype;
            colCreateCollection(subtype);
            for (size_t i = 0; i < s.slices.size(); ++i) {
                Col slice;
                colCreateCollection(slice);
                colAddCollectionItem(slice, s.slices[i].name, "SLICENAME");
                // The key is in upper case and the value keeps its spelling; the algorithm grid
                // tests only whether the key is there.
                for (const std::string& a : s.slices[i].algorithms)
                    colAddCollectionItem(slice, a, compat::upperCase(a));
                // The list counts from 0 and the keys from 1, so the first slice becomes SLICE1.
                // The numbers must have no gaps, because the grids stop reading at the first
                // missing one.
                colAddCollectionItem(subtype, slice, sliceKey(static_cast<int>(i + 1)));
            }
            colAddCollectionItem(subtype, s.padSlice, "PADSLICENUMBER");
            colAddCollectionItem(subtype, false, "PINSINEXCLUSIVEVIEWS");
            // Single view starts on for SOT only, in line with getPadsInOneView.
            colAddCollectionItem(subtype, family.key == "SOT", "PINSINSINGLEVIEW");
            colAddCollectionItem(subtypes, subtype, s.key);
        }
    }
    // The families delivered along with the failure are in the tree by now, but the false result
    // makes Form_Load stop before the grids are filled.
    if (file.failure) return showReadFailure(strDefaultsFilePath, false, file.failure->line);
    return true;
}
