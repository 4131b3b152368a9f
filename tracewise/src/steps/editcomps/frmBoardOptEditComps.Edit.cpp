// Deleting and renaming components, the name rules, and the entry of a new name into the board.
#include "steps/editcomps/frmBoardOptEditComps.h"

#include <unordered_map>

#include "compat/LocaleSymbols.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsSubtypePin.h"
#include "model/colComponents.h"
#include "model/colSubtypePins.h"
#include "lifecycle/mdlSaveLoadNames.h"
#include "shell/main/frmDialogRequestStringValue.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

constexpr const char* kCrLf = "\r\n";

// Moves the bar by one and stops at its maximum: with a maximum of 4, a value of 3 goes to 4 and
// then stays there.
void stepProgress() {
    ui::Progress& bar = frmPlexoraProgressBar::instance().ProgressBar;
    bar.setValue(bar.value() + 1 < bar.max() ? bar.value() + 1 : bar.max());
}

}  // namespace

// Gives the form that ReplaceIllegalCharacters is called with here: the characters parted by "0",
// as in #0"0'0 and so on. The digit 0 is therefore the separator and cannot be listed itself. The
// regional decimal sign closes the list without a separator after it.
std::string frmBoardOptEditComps::illegalCharacterList() {
    std::string list;
    for (const char* c : {"#", "\"", "'", ",", ".", "/", ":", ";", "<", ">", "@", "\\", "`", "|", " ", "-"}) {
        list += c;
        list += "0";
    }
    return list + compat::localeSymbols().decimal;
}

// Judges a name by the pending state of the grid as well as by the board. If R1 was renamed to R5
// in its row but the board still holds it as R1, then R5 is taken and R1 is free.
bool frmBoardOptEditComps::componentNameIsUnique(const std::string& name) const {
    // Rows are compared without regard to case. Deleted rows show kDeleted in this column, so
    // their old names do not match here.
    const std::string want = compat::upperCase(name);
    for (int r = 1; r < fgComps.rows(); ++r)
        if (compat::upperCase(fgComps.text(r, colRefDes)) == want) return false;
    // A component of the board keeps its name unless its row deletes it or renames it away.
    if (!objEditBoard || !objEditBoard->colComponents() || !objEditBoard->colComponents()->Exists(name)) return true;
    const auto holder = objEditBoard->colComponents()->Item(name);
    for (int r = 1; r < fgComps.rows(); ++r)
        if (rowComponent(r) == holder) return true;  // its row shows another name or "<DELETED>"
    // Reached when the holder has no row at all, such as a component without subtype pins, which
    // initGridData leaves out. Its name stays taken.
    return false;
}

// Appends _1, _2 and so on until a name is free: with R1 and R1_1 taken, R1 gives R1_2. A suffix
// already present is not counted up, so R1_1 as input starts at R1_1_1.
std::string frmBoardOptEditComps::uniqueCandidate(const std::string& name) const {
    for (int n = 1;; ++n) {
        std::string candidate = name + "_" + std::to_string(n);
        if (componentNameIsUnique(candidate)) return candidate;
    }
}

// Marks the selected rows as deleted and hides them, but removes neither the rows nor the records,
// so the deletion stays pending in the grid. Outside state 0 nothing is changed.
void frmBoardOptEditComps::deleteSelectedComponents(bool showProgress) {
    setBusy(true);
    beginGridUpdate();
    if (intEditState == 0) {
        intEditState = 3;
        std::map<std::string, std::string> names;
        // This is a copy of the selection, so deselecting rows inside the loop does not disturb
        // it.
        const std::vector<int> selected = fgComps.selectedRows();
        const int n = static_cast<int>(selected.size());
        bool shown = false;
        if (showProgress) {
            frmPlexoraProgressBar& p = frmPlexoraProgressBar::instance();
            p.lblMessage.setCaption("Deleting selected reference designators...");
            p.setCaption("Edit Components");
            p.ProgressBar.setMin(0);
            // The loop below uses up n of these 2 * n steps: five rows give a maximum of 10 and
            // leave the bar at 5. An empty selection still gets a maximum of 1.
            p.ProgressBar.setMax(2 * n < 1 ? 1 : static_cast<float>(2 * n));
            p.ProgressBar.setValue(0);
            if (!frmPlexoraProgressBar::isShown()) {
                p.show(ui::Modeless, &mdiPlexora::instance());
                shown = true;
            }
            ui::pumpEvents();
        }
        for (int i = n - 1; i >= 0; --i) {
            if (showProgress) stepProgress();
            const int r = selected[static_cast<size_t>(i)];
            auto c = rowComponent(r);
            if (!c) continue;
            // Has to come before Comp Modified is set below. Rows that already carried a change
            // are left out of the names passed to warnAffectedPoints.
            if (!isTrueValue(fgComps.text(r, colCompModified))) names[c->strReferenceName] = c->strReferenceName;
            ++intDeletedCount;
            ocxComponentShow(c->lngDataPosition, false);
            fgComps.setText(r, colCompModified, "1");
            // Adds the deletion to the kinds already recorded, so a row created and then deleted
            // carries both.
            setModifiedFlag(r, kDeletedKind);
            fgComps.setText(r, colRefDes, kDeleted);
            fgComps.setRowHidden(r, true);
            fgComps.setRowSelected(r, false);
        }
        intEditState = 0;
        syncSelectionToViewer(showProgress);
        warnAffectedPoints(names, true);
        if (showProgress && (shown || frmPlexoraProgressBar::isShown())) frmPlexoraProgressBar::instance().unload();
    }
    endGridUpdate();
    setBusy(false);
}

void frmBoardOptEditComps::renameSelectedComponent() {
    if (fgComps.selectedCount() != 1) return;
    const int r = fgComps.selectedRow(0);
    auto c = rowComponent(r);
    if (!c) return;
    const std::string shown = fgComps.text(r, colRefDes);
    const std::string caption = "Rename Component " + shown;
    const std::string first = c->strReferenceName != shown ? "This component has already been renamed.  The original "
                                                             "name was " + c->strReferenceName + kCrLf
                                                           : std::string();
    std::string second = "Please enter a new name for this component.";
    std::string entry;
    std::string name;
    // Asks again until the name is legal and unique or the user gives up with an empty one. A
    // corrected name is put forward as the next entry rather than taken over unseen.
    for (;;) {
        name = compat::upperCase(frmDialogRequestStringValue::showDialogGetStringErrorSpecific(
            this, caption, first, second, entry, 64, true, true, false, true, "Invalid Reference Designator",
            "Please enter a valid reference designator name.",
            "The reference designator name entered contained illegal characters."));
        if (name.empty()) return;
        // Legality comes first because the replacement changes the name: R-1 is offered back as
        // R_1, and uniqueness is tested on the next round.
        if (mdlSaveLoad::ReplaceIllegalCharacters(name, illegalCharacterList(), "_", "0")) {
            second = std::string("The reference designator name entered contained one or more illegal characters.  ") +
                     "These illegal characters have been replaced with legal ones.  " + kCrLf + kCrLf +
                     "Please review the requested name and try again.";
            entry = name;
            continue;
        }
        if (!componentNameIsUnique(name)) {
            second = std::string("The reference designator name entered already exists on this board.  ") +
                     "A unique name has been created based on the name entered.  " + kCrLf + kCrLf +
                     "Please review the requested name and try again.";
            entry = uniqueCandidate(name);
            continue;
        }
        break;
    }
    // The user has gone back to the original name. With R1 shown as R5, entering r1 restores R1 in
    // its recorded spelling and removes the rename mark; Comp Modified turns "0" unless other
    // changes remain.
    if (name == compat::upperCase(c->strReferenceName)) {
        fgComps.setText(r, colRefDes, c->strReferenceName);
        clearModifiedFlag(r, kRenamed);
    } else {
        fgComps.setText(r, colRefDes, name);
        fgComps.setText(r, colCompModified, "1");
        setModifiedFlag(r, kRenamed);
    }
    // The viewer gets the name the row now shows. The record keeps its old strReferenceName here;
    // registerComponentName is what changes it.
    ocxRenameRefDes(c->lngDataPosition, fgComps.text(r, colRefDes));
}

void frmBoardOptEditComps::registerComponentName(const std::shared_ptr<clsComponent>& component,
                                                 const std::string& newName) {
    if (!component || !objEditBoard) return;
    // Copied before the field is overwritten, as the subtype texts below are searched for the old
    // name.
    const std::string oldName = component->strReferenceName;
    component->strReferenceName = newName;
    objEditBoard->colComponents()->AddComponentObject(component, newName);
    if (!component->colSubtypePins()) return;
    // The bars make the match cover whole names: changing R1 to R7 turns "|R1|R10|" into
    // "|R7|R10|" and leaves R10 alone.
    const std::string from = "|" + oldName + "|", to = "|" + newName + "|";
    for (const auto& p : *component->colSubtypePins()) {
        const std::string family = compat::upperCase(p->strFamily);
        if (family != "NO TEST" && family != "NO LOAD") continue;
        std::string& s = p->strSubtype;
        // The search goes on behind the inserted text. Otherwise an unchanged name would be found
        // again at the same place without end.
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
    }
}
