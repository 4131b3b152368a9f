/*
 * Maps the project's subtypes, family by family, to subtypes that have thresholds. Edits start in
 * the grid, move to dictWorkingMaps, which holds one map per family, and reach the project's
 * dictSubtypeMap only through applyWorkingMaps on OK or Apply. strCurrentFamily names the family
 * whose rows the grid holds, so the grid has to be stored before that name changes. In the maps an
 * empty value stands for "Use Default"; the words themselves belong to the grid.
 */
#include "steps/subtypecomponents/frmDialogThresholdSubtypeMap.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "compat/Text.h"
#include "model/clsProject.h"
#include "model/clsThreshTuned.h"
#include "model/colThreshTuned.h"
#include "model/mdlModelRefs.h"
#include "app/ShellForms.h"
#include "shell/main/mdiPlexora.h"
#include "steps/packagelibrary/frmDialogThresholdImport.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/Layout.h"
#include "ui/TextOrder.h"
#include "ui/UiServices.h"

namespace L = ui::layout;
using mdlModel::objectRef;

namespace {

constexpr const char* kUseDefault = "Use Default";

colThreshTuned& tuned() { return objectRef(objectRef(gProject, "gProject").colThresholdsTuned(), "colThresholdsTuned"); }

}  // namespace

frmDialogThresholdSubtypeMap& frmDialogThresholdSubtypeMap::instance() {
    return ShellForms::get<frmDialogThresholdSubtypeMap>(kName);
}

frmDialogThresholdSubtypeMap::frmDialogThresholdSubtypeMap() : Form(kName) {
    lblFamily.setAlignment(ui::LabelAlignment::Right);
    cboFamily.setSorted(true);
    fgSubtypeMapping.setCols(2);
    fgSubtypeMapping.setFixedCols(0);
    fgSubtypeMapping.setRows(1);
    fgSubtypeMapping.setFixedRows(1);
    fgSubtypeMapping.setText(0, 0, "Subtypes in Current Project");
    fgSubtypeMapping.setText(0, 1, "Available Subtypes with Thresholds");
    fgSubtypeMapping.setColWidth(0, 4995);
    fgSubtypeMapping.setColWidth(1, 4005);
    fgSubtypeMapping.setEditable(ui::Editable::KbdMouse);
    fgSubtypeMapping.beforeEdit.on([this](int row, int col, bool& cancel) {
        if (col != 1) {
            cancel = true;
            return;
        }
        // The row and its old text are kept so that editEnded can tell a real change from an edit
        // that altered nothing.
        lngEditRow = row;
        strEditText = fgSubtypeMapping.text(row, col);
    });
    fgSubtypeMapping.validateEdit.on([](int, int col, bool& cancel) {
        if (col != 1) cancel = true;
    });
    fgSubtypeMapping.afterEdit.on([this](int row, int col) { editEnded(row, col); });
    fgSubtypeMapping.comboCloseUp.on([this](int row, int col, bool& finish) {
        // Closing the list in column 1 finishes the edit. If afterEdit follows, its call of
        // editEnded finds the text already recorded and does nothing.
        finish = col == 1;
        editEnded(row, col);
    });
    cboFamily.click.on([this] { cboFamily_Click(); });
    cmdImportData.click.on([this] { cmdImportData_Click(); });
    cmdOK.setDefaultButton(true);
    cmdOK.click.on([this] {
        applyWorkingMaps();
        unload();
    });
    cmdApply.click.on([this] {
        applyWorkingMaps();
        // The values are now in the project, so there is nothing left to cancel; editEnded enables
        // the button again at the next change.
        cmdCancel.setEnabled(false);
    });
    cmdCancel.click.on([this] { unload(); });
    cmdCancel.setCancelButton(true);
    ui::WindowDecl window;
    window.kind = ui::WindowKind::Dialog;
    window.designedWidth = 10155;
    window.designedHeight = 11280;
    window.border = ui::FormBorder::FixedDialog;
    window.controlBox = false;
    window.minButton = false;
    window.maxButton = false;
    window.showInTaskbar = false;
    setCaption("Select Thresholds");
    // The grid scales with the frame, so that on a screen shorter than the
    // designed height the grid gets shorter and the buttons stay in sight.
    arrange(window, L::column({
                        L::frame(fraMap, L::canvas({L::place(lblFamily, 3105, 300, 690, 195).fixedHeight(195),
                                                    L::place(cboFamily, 3810, 240, 3075, 315).fixedHeight(315),
                                                    L::place(fgSubtypeMapping, 90, 720, 9960, 9705)})
                                             .scaleWithPane())
                            .stretch(1),
                        L::row({L::item(cmdImportData), L::spacer(), L::item(cmdOK), L::item(cmdApply),
                                L::item(cmdCancel)}),
                    }));
}

void frmDialogThresholdSubtypeMap::GetThresholdSubtypeMapping(const FamilyCounts& names) {
    frmDialogThresholdSubtypeMap& d = instance();
    // Only the address is kept, so the caller's dictionary must live until the dialog closes. It
    // is set before show because Form_Load lists the families from it.
    d.dictFamilyNames = &names;
    d.show(ui::Modal, &mdiPlexora::instance());
    if (d.isLoaded()) d.unload();
}

void frmDialogThresholdSubtypeMap::Form_Load() {
    // The instance is shared between showings, so edits abandoned last time are dropped here.
    dictWorkingMaps = {};
    mdiPlexora& main = mdiPlexora::instance();
    setTop(main.top());
    setLeft(std::abs(width() - main.width()) / 2);
    cmdApply.setEnabled(false);
    strCurrentFamily.clear();
    fillFamilyList();
    // Returns before showFirstFamily, which needs at least one entry. Import stays usable and can
    // enable these controls again once it brings in thresholds.
    if (cboFamily.listCount() == 0) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{&cboFamily, &fgSubtypeMapping, &cmdApply, &cmdOK})
            c->setEnabled(false);
        ui::services().messageBox("The package libraries used do not contain any thresholds for the families in this "
                                  "project.",
                                  ui::MsgButtons::Ok, ui::MsgIcon::None, ui::defaultTitle);
        return;
    }
    showFirstFamily();
}

void frmDialogThresholdSubtypeMap::Form_Unload(int& cancel) {
    (void)cancel;
    strCurrentFamily.clear();
}

// Lists a family only if the tuned thresholds know it and hold at least one subtype for it; a
// missing subtype list counts as empty.
void frmDialogThresholdSubtypeMap::fillFamilyList() {
    cboFamily.clear();
    if (!dictFamilyNames) return;
    colThreshTuned& t = tuned();
    for (const auto& [family, count] : *dictFamilyNames) {
        (void)count;
        if (!t.Exists(family)) continue;
        const auto& list = t.Item(family)->dictSubtypeList();
        if (list && list->Count() > 0) cboFamily.addItem(family);
    }
}

void frmDialogThresholdSubtypeMap::showFirstFamily() {
    cboFamily.setListIndex(0);
    strCurrentFamily = cboFamily.text();
    // The fill starts by removing old rows, so it simply replaces a fill already made if selecting
    // the index ran cboFamily_Click.
    fillSubtypeGrid();
}

void frmDialogThresholdSubtypeMap::fillSubtypeGrid() {
    clsThreshTuned& family = objectRef(tuned().Item(strCurrentFamily), "clsThreshTuned");
    // Goes from the bottom up so that a removal does not shift rows still to be visited; row 0 is
    // the fixed header.
    for (int r = fgSubtypeMapping.rows() - 1; r >= 1; --r) fgSubtypeMapping.removeItem(r);
    std::vector<std::string> choices;
    if (family.dictSubtypeList())
        for (const auto& [name, count] : *family.dictSubtypeList()) {
            (void)count;
            choices.push_back(name);
        }
    std::string list = kUseDefault;
    // Subtypes b and A give the list "Use Default|A|b".
    for (const std::string& c : ui::sortedCaseless(choices)) list += "|" + c;
    fgSubtypeMapping.setColComboList(1, list);

    // A filled working map wins over the project's map, because it holds edits from an earlier
    // visit to this family that may not be applied yet.
    if (const WorkingMap* working = dictWorkingMaps.Find(strCurrentFamily); working && working->Count() > 0) {
        for (const auto& [subtype, mapped] : *working)
            fgSubtypeMapping.addItem(subtype + "\t" + (mapped.empty() ? std::string(kUseDefault) : mapped));
        return;
    }
    // The family's subtypes in the tree: the children of its root only.
    std::vector<std::string> shown;
    if (ui::Form* f = ShellForms::loaded(frmStepSubtypeComponents::kName)) {
        auto& step = static_cast<frmStepSubtypeComponents&>(*f);
        const std::string uFamily = compat::upperCase(strCurrentFamily);
        for (const auto& root : step.SSTree1.roots()) {
            if (compat::upperCase(root->text()) != uFamily) continue;
            for (const auto& k : root->childNodes()) {
                const std::string u = compat::upperCase(k->text());
                // Texts are compared in upper case and kept once, so "Abc" and "ABC" under the
                // family count as one subtype.
                if (std::find(shown.begin(), shown.end(), u) == shown.end()) shown.push_back(u);
            }
        }
    }
    // No working map is made in this case, so storing the grid and applying both skip the family.
    if (shown.empty()) return;
    WorkingMap& working = dictWorkingMaps[strCurrentFamily];
    working = WorkingMap();
    if (!family.dictSubtypeMap()) return;
    for (const auto& [subtype, mapped] : *family.dictSubtypeMap()) {
        // Subtypes absent from the tree get no row and no working entry. The test is exact, so it
        // relies on the map's keys being in upper case like the collected texts.
        if (std::find(shown.begin(), shown.end(), subtype) == shown.end()) continue;
        fgSubtypeMapping.addItem(subtype + "\t" + (mapped.empty() ? std::string(kUseDefault) : mapped));
        working.Set(subtype, mapped);
    }
}

// Does nothing for a family without a working map. Callers pass true when the grid is about to be
// filled anew and false on Apply, where the rows stay on screen.
void frmDialogThresholdSubtypeMap::storeGridInWorkingMap(bool removeRows) {
    WorkingMap* working = dictWorkingMaps.Exists(strCurrentFamily) ? &dictWorkingMaps.Item(strCurrentFamily) : nullptr;
    if (!working) return;
    for (int r = fgSubtypeMapping.rows() - 1; r >= 1; --r) {
        const std::string& value = fgSubtypeMapping.text(r, 1);
        working->Set(fgSubtypeMapping.text(r, 0), value == kUseDefault ? std::string() : value);
        if (removeRows) fgSubtypeMapping.removeItem(r);
    }
}

void frmDialogThresholdSubtypeMap::applyWorkingMaps() {
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    // The visible family's latest edits are still only in the grid and would otherwise be missed
    // by the loop below.
    storeGridInWorkingMap(false);
    colThreshTuned& t = tuned();
    for (int i = 0; i < cboFamily.listCount(); ++i) {
        const std::string family = cboFamily.list(i);
        const WorkingMap* working = dictWorkingMaps.Find(family);
        // A family never shown has no working map, so its mappings in the project stay as they
        // are.
        if (!working || !t.Exists(family)) continue;
        clsThreshTuned& entry = objectRef(t.Item(family), "clsThreshTuned");
        if (!entry.dictSubtypeMap()) entry.dictSubtypeMap(std::make_shared<clsThreshTuned::SubtypeMap>());
        // Merged value by value: other boards' subtypes keep their mappings, and
        // later edits reach the project only through the next Apply.
        for (const auto& [subtype, mapped] : *working) entry.dictSubtypeMap()->Set(subtype, mapped);
    }
    ui::services().setMousePointer(ui::MousePointer::Default);
}

void frmDialogThresholdSubtypeMap::editEnded(int row, int col) {
    if (col != 1 || row != lngEditRow) return;
    const std::string& now = fgSubtypeMapping.text(row, col);
    if (now == strEditText) return;
    // Recording the new text makes a repeated call for the same edit stop at the comparison above.
    strEditText = now;
    cmdApply.setEnabled(true);
    cmdCancel.setEnabled(true);
}

void frmDialogThresholdSubtypeMap::cboFamily_Click() {
    const std::string chosen = cboFamily.text();
    if (chosen == strCurrentFamily || chosen.empty()) return;
    // Must precede the change of strCurrentFamily; otherwise the old family's rows would be
    // written into the new family's map.
    storeGridInWorkingMap(true);
    strCurrentFamily = chosen;
    fillSubtypeGrid();
}

void frmDialogThresholdSubtypeMap::cmdImportData_Click() {
    std::string path, file;
    // A cancelled file choice, an empty path or a failed import returns before the grid or the
    // family list is touched.
    if (!mdiPlexora::instance().requestFile(path, file, "mdb", "*", "Select Component Library Thresholds")) return;
    if (path.empty()) return;
    if (!frmDialogThresholdImport::getNewLibraries(path, this)) return;
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    // Keeps unapplied edits while the family list is rebuilt: the first family's rows then come
    // from its working map if it has entries, while the choices come from the thresholds as they
    // stand after the import.
    storeGridInWorkingMap(true);
    fillFamilyList();
    const bool any = cboFamily.listCount() > 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cboFamily, &fgSubtypeMapping, &cmdApply, &cmdOK})
        c->setEnabled(any);
    if (any) showFirstFamily();
    ui::services().setMousePointer(ui::MousePointer::Default);
}
