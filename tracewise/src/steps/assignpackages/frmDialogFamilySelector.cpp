/*
 * Runs the family dialog modally and hands the choice back through a string. Select, Cancel and a
 * double click on the list all end in close, which records the outcome and only hides the form.
 * SelectFamily can therefore still read the list once show returns, and unloads the form last.
 */
#include "steps/assignpackages/frmDialogFamilySelector.h"

#include "app/ShellForms.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Layout.h"

namespace L = ui::layout;

frmDialogFamilySelector& frmDialogFamilySelector::instance() {
    return ShellForms::get<frmDialogFamilySelector>(kName);
}

frmDialogFamilySelector::frmDialogFamilySelector() : Form(kName) {
    setCaption("Family Selector");
    cmdSelect.setDefaultButton(true);
    cmdSelect.click.on([this] { close(true); });
    cmdCancel.setCancelButton(true);
    cmdCancel.click.on([this] { close(false); });
    lstFamily.dblClick.on([this] { close(true); });
    arrange(ui::WindowDecl::fixedDialog(3075, 3195),
            L::canvas({L::place(lstFamily, 60, 60, 2955, 2595), L::place(cmdSelect, 60, 2760, 1400, 400),
                       L::place(cmdCancel, 1620, 2760, 1400, 400)}));
}

void frmDialogFamilySelector::SelectFamily(std::string& strFamily, int16_t intPinCount) {
    static const char* const kTwoPins[] = {"BGA",   "Cap",   "Fiducial", "FlipChip", "Image",     "LCC",
                                           "MelfCap", "MelfRes", "Misc", "Paste",   "SMPGA",     "SOT",
                                           "TAB",   "Universal", "Universal2D"};
    static const char* const kOthers[] = {"BGA",   "Fiducial", "FlipChip", "Image", "LCC",       "Misc",
                                          "Paste", "SMPGA",    "SOT",      "TAB",   "Universal", "Universal2D"};
    frmDialogFamilySelector& d = instance();
    d.load();
    // Reset before each showing, as the form is a shared instance: a dialog left without Select
    // counts as cancelled.
    d.blnFamilySelected = false;
    d.lstFamily.clear();
    // Any count but 2, zero included, gets the shorter list.
    if (intPinCount == 2)
        for (const char* f : kTwoPins) d.lstFamily.addItem(f);
    else
        for (const char* f : kOthers) d.lstFamily.addItem(f);
    // The match is exact, case included; a family not listed sets no selection here.
    for (int i = 0; i < d.lstFamily.listCount(); ++i)
        if (d.lstFamily.list(i) == strFamily) d.lstFamily.setListIndex(i);
    d.show(ui::Modal, &mdiPlexora::instance());
    // Select with no row picked has a negative index and gives the same empty string as Cancel.
    strFamily = d.blnFamilySelected && d.lstFamily.listIndex() >= 0 ? d.lstFamily.text() : std::string();
    d.unload();
}

void frmDialogFamilySelector::close(bool selected) {
    blnFamilySelected = selected;
    hide();
}
