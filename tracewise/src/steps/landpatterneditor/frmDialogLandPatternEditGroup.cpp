/*
 * Collects one set of changes for several pads and passes it to the land-pattern editor.
 * GetPadStack fills the boxes before the dialog is used, the lost-focus handlers tidy what is
 * typed, and cmdOK_Click turns the texts into numbers and calls the editor's GetEditGroup. "--"
 * marks a value the user leaves open: it travels as rotation -1, or as an empty stack name with
 * geometry number 0. Cancel unloads the form without calling the editor.
 */
#include "steps/landpatterneditor/frmDialogLandPatternEditGroup.h"

#include "model/mdlFormatDataUnits.h"
#include "compat/Numbers.h"
#include "app/ShellForms.h"
#include "shell/main/ShellText.h"
#include "steps/landpatterneditor/EditorSupport.h"
#include "steps/landpatterneditor/frmStepLandPatternEditor.h"
#include "ui/Layout.h"

namespace L = ui::layout;
using namespace lpeditor;

frmDialogLandPatternEditGroup& frmDialogLandPatternEditGroup::instance() {
    return ShellForms::get<frmDialogLandPatternEditGroup>(kName);
}

frmDialogLandPatternEditGroup::frmDialogLandPatternEditGroup() : Form(kName) {
    setCaption("Edit Group");
    cboPadStack.setStyle(ui::ComboStyle::DropDownList);
    cboPadStack.setSorted(true);
    cmdOK.setDefaultButton(true);
    cmdCancel.setCancelButton(true);
    cmdOK.click.on([this] { cmdOK_Click(); });
    cmdCancel.click.on([this] { unload(); });
    // The lambda copies the pointer t, because the loop variable is gone when the event fires; the
    // box it points to is a member of the form.
    for (ui::Text* t : {&txtXoffset, &txtYoffset, &txtRot}) t->gotFocus.on([t] { selectTrimmedText(*t); });
    txtXoffset.lostFocus.on([this] { offsetLostFocus(txtXoffset); });
    txtYoffset.lostFocus.on([this] { offsetLostFocus(txtYoffset); });
    txtRot.lostFocus.on([this] { txtRot_LostFocus(); });
    ui::WindowDecl window = ui::WindowDecl::fixedDialog(3480, 2460);
    window.controlBox = false;
    arrange(window, L::canvas({L::place(lblPadStack, 120, 180, 1000, 255), L::place(cboPadStack, 1200, 120, 2100, 315),
                               L::place(lblXoffset, 120, 600, 1000, 255), L::place(txtXoffset, 1200, 560, 1100, 285),
                               L::place(lblYoffset, 120, 960, 1000, 255), L::place(txtYoffset, 1200, 920, 1100, 285),
                               L::place(lblRot, 120, 1320, 1000, 255), L::place(txtRot, 1200, 1280, 1100, 285),
                               L::place(cmdOK, 480, 1800, 1095, 375), L::place(cmdCancel, 1920, 1800, 1095, 375)}));
}

// Splits a list of entries parted by "|", each a number and a name around ";". From "#12;A|#7;B"
// come the items A with data 12 and B with data 7. An entry without ";" gets a blank name.
void frmDialogLandPatternEditGroup::GetPadStack(const std::string& padStackList, const std::string& commonName,
                                                int32_t commonRotation) {
    load();
    cboPadStack.clear();
    cboPadStack.addItem("--");
    size_t at = 0;
    // at may equal the size, where substr still gives an empty text, so a closing "|" adds one
    // blank item; past the size substr would throw.
    while (!padStackList.empty() && at <= padStackList.size()) {
        size_t end = padStackList.find('|', at);
        if (end == std::string::npos) end = padStackList.size();
        const std::string entry = padStackList.substr(at, end - at);
        const size_t semi = entry.find(';');
        std::string number = entry.substr(0, semi == std::string::npos ? entry.size() : semi + 1);
        std::string digits;
        for (char ch : number)
            if (ch != ';' && ch != '#') digits += ch;
        cboPadStack.addItem(semi == std::string::npos ? std::string() : entry.substr(semi + 1));
        // The combo sorts its items, so the number must go to newIndex, where the item landed, and
        // not to the end of the list.
        cboPadStack.setItemData(cboPadStack.newIndex(), cellInt(digits));
        at = end + 1;
    }
    // Index 0 is the starting choice and stays when the pads have no common name; cmdOK_Click
    // reads it as no stack chosen.
    cboPadStack.setListIndex(0);
    if (!commonName.empty())
        for (int i = 0; i < cboPadStack.listCount(); ++i)
            if (cboPadStack.list(i) == commonName) cboPadStack.setListIndex(i);
    txtRot.setText(commonRotation >= 0 ? std::to_string(commonRotation) : "--");
    txtXoffset.setText("0");
    txtYoffset.setText("0");
}

// A blank box is left alone until OK. Text that is no number, or has too many decimal places,
// becomes "0"; the rest is rewritten in the display format.
void frmDialogLandPatternEditGroup::offsetLostFocus(ui::Text& box) {
    if (ShellText::trimBlanks(box.text()).empty()) return;
    double v = 0;
    std::string s = box.text();
    if (!numeric(s, v))
        box.setText("0");
    else if (mdlFormatData::exceedsDecimalPlaces(s, true))
        box.setText("0");
    else
        box.setText(mdlFormatData::formatDecimals(v, -1));
}

void frmDialogLandPatternEditGroup::txtRot_LostFocus() {
    const std::string t = ShellText::trimBlanks(txtRot.text());
    if (t.empty() || t == "--") return;
    double v = 0;
    std::string s = txtRot.text();
    // The magnitude is tested before toInt32, so only values within the int32_t range are
    // converted.
    if (!numeric(s, v) || mdlFormatData::exceedsDecimalPlaces(s, true) || !(std::abs(v) < 2147483647.0)) {
        txtRot.setText("0");
        return;
    }
    const int32_t n = compat::toInt32(v);
    // Angles above 359 are not wrapped: 360 and 450 both become "0".
    txtRot.setText(n > 359 ? "0" : std::to_string(n));
}

void frmDialogLandPatternEditGroup::cmdOK_Click() {
    // The focus handlers leave blank boxes blank, so they are settled here: offsets become 0 and
    // the rotation "--".
    if (ShellText::trimBlanks(txtXoffset.text()).empty()) txtXoffset.setText("0");
    if (ShellText::trimBlanks(txtYoffset.text()).empty()) txtYoffset.setText("0");
    if (ShellText::trimBlanks(txtRot.text()).empty()) txtRot.setText("--");
    // These starting values hold when a text cannot be read: offsets of 0, and -1 for the
    // rotation, the same value that GetPadStack shows as "--".
    double x = 0, y = 0, rot = -1;
    numeric(txtXoffset.text(), x);
    numeric(txtYoffset.text(), y);
    if (ShellText::trimBlanks(txtRot.text()) != "--") {
        double v = 0;
        if (numeric(txtRot.text(), v) && std::abs(v) < 2147483647.0) rot = compat::toInt32(v);
    }
    // Covers both index 0 and -1, the state with no selection, so itemData below is asked only for
    // a real entry.
    const bool keepStack = cboPadStack.listIndex() <= 0;
    const std::string name = keepStack ? std::string() : cboPadStack.text();
    const int16_t geom = keepStack ? 0 : static_cast<int16_t>(cboPadStack.itemData(cboPadStack.listIndex()));
    frmStepLandPatternEditor& editor = frmStepLandPatternEditor::instance();
    // All values are in locals before the form unloads, and the editor is marked as edited only
    // after it has taken them.
    editor.GetEditGroup(x, y, name, geom, static_cast<float>(rot));
    editor.blnLandPatternEdited = true;
    unload();
}
