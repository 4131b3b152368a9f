// Edit Group: the common values of the selected pads into the dialog, and the
// dialog's values into the selected rows, which then wait for Apply.
#include <string>

#include "model/mdlFormatDataUnits.h"
#include "compat/Numbers.h"
#include "shell/main/mdiPlexora.h"
#include "steps/landpatterneditor/EditorSupport.h"
#include "steps/landpatterneditor/frmDialogLandPatternEditGroup.h"
#include "steps/landpatterneditor/frmStepLandPatternEditor.h"
#include "vxeditor/VxControl.h"

using namespace lpeditor;

namespace {

// Text that is no number, or one too large for 32 bits, counts as 0; the range is tested before
// the conversion.
int32_t wholeRotation(const std::string& text) {
    double v = 0;
    return numeric(text, v) && std::abs(v) < 2147483647.0 ? compat::toInt32(v) : 0;
}

}  // namespace

void frmStepLandPatternEditor::cmdEditGroup_Click() {
    const std::vector<int> rows = vsgLandPattern.selectedRows();
    // Without a selection there is nothing to edit.
    if (rows.empty()) return;
    std::string name = vsgLandPattern.text(rows.front(), colPadStack);
    int32_t rotation = wholeRotation(vsgLandPattern.text(rows.front(), colRotation));
    // An empty name and a rotation of -1 stand for mixed values. Once mixed, the rotation stays
    // so: 0, 90, 0 turns to -1 at the second row, and the third differs from -1 and sets it again.
    for (size_t i = 1; i < rows.size(); ++i) {
        if (vsgLandPattern.text(rows[i], colPadStack) != name) name.clear();
        if (wholeRotation(vsgLandPattern.text(rows[i], colRotation)) != rotation) rotation = -1;
    }
    frmDialogLandPatternEditGroup& dialog = frmDialogLandPatternEditGroup::instance();
    dialog.GetPadStack(strPadStackComboList, name, rotation);
    vx().setPointPicking(false);
    dialog.show(ui::Modal, &mdiPlexora::instance());
}

// An empty name leaves the pad stacks as they are, and a rotation of -1 leaves the rotations. The
// offsets are added to each row's own position, so the group keeps its layout: X values 10 and 20
// with an offset of 5 become 15 and 25.
void frmStepLandPatternEditor::GetEditGroup(double XOffset, double YOffset, const std::string& PadStackName,
                                            int16_t PadStackGeomNum, float Rotation) {
    ui::Grid& g = vsgLandPattern;
    for (int r : g.selectedRows()) {
        if (!PadStackName.empty()) {
            g.setText(r, colPadStack, PadStackName);
            g.setText(r, colPadGeom, std::to_string(PadStackGeomNum));
        }
        double x = 0, y = 0;
        numeric(g.text(r, colXLoc), x);
        numeric(g.text(r, colYLoc), y);
        g.setText(r, colXLoc, mdlFormatData::formatDecimals(x + XOffset, -1));
        g.setText(r, colYLoc, mdlFormatData::formatDecimals(y + YOffset, -1));
        // Zero is a real rotation and is written.
        if (Rotation > -1) g.setText(r, colRotation, std::to_string(compat::toInt32(Rotation)));
        markRow(r);
        setPadAddDeleteEnabled(false);
    }
    cmdApply.setEnabled(true);
}
