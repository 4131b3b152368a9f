// Moving one component through the move dialog and offsetting several through the offset dialog.
#include "steps/editcomps/frmBoardOptEditComps.h"

#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsComponent.h"
#include "app/ShellForms.h"
#include "shell/main/mdiPlexora.h"
#include "steps/editcomps/frmDialogEditCompsMove.h"
#include "steps/editcomps/frmDialogEditCompsOffset.h"
#include "ui/Tool.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

// Handles moving one selected component and offsetting several, both as edit state 2 with the form
// disabled. A single move is opened by moveSelectedComponents and ends in actionMoveConfirmed or
// actionMoveCancelled, which bring back the tools, the form and state 0, while an offset does all
// of this within one call. Picks in the CAD view reach the move dialog only while it is visible in
// that state. Confirmed values go into the grid's pending columns and change flags, and the
// component record is only read for comparison. Point picking is always switched opposite to the
// two toolbar tools.
void frmBoardOptEditComps::setMoveTools(bool on) {
    if (auto* main = dynamic_cast<mdiPlexora*>(ShellForms::loaded(mdiPlexora::kName))) {
        auto& tools = main->toolBar.tools();
        for (const char* id : {"ID_SelByWin", "ID_MeasureMode"})
            if (tools.exists(id)) tools.item(id).setEnabled(on);
    }
    vxeditor::instance().setPointPicking(!on);
}

void frmBoardOptEditComps::moveSelectedComponents(bool blnFromCreateDialog) {
    if (intEditState != 0) return;
    const int n = fgComps.selectedCount();
    if (n == 1) {
        const int r = fgComps.selectedRow(0);
        auto c = rowComponent(r);
        // Leaves before the state, the form and the tools are touched, so there is nothing to
        // undo.
        if (!c) return;
        intEditState = 2;
        setEnabled(false);
        setMoveTools(false);
        // The dialog starts from the pending grid values, not from the record, so a second move
        // continues where the first one ended.
        frmDialogEditCompsMove::getCompMove(*this, numberOf(fgComps.text(r, colCurX)),
                                            numberOf(fgComps.text(r, colCurY)),
                                            numberOf(fgComps.text(r, colCurRotation)), fgComps.text(r, colCurSurface),
                                            c->lngDataPosition, "Move Component " + fgComps.text(r, colRefDes),
                                            blnFromCreateDialog);
    } else if (n >= 2) {
        intEditState = 2;
        setEnabled(false);
        double x = 0, y = 0;
        // Only a result of 1 flags the rows. Coordinates are not written here;
        // gridSetComponentOffset is the routine that adds an offset to them.
        if (frmDialogEditCompsOffset::getCompsOffset(*this, x, y, "Multiple Component Location Offset") == 1) {
            std::map<std::string, std::string> firstTime;
            for (int r : fgComps.selectedRows()) {
                if (!isTrueValue(fgComps.text(r, colCompModified)))
                    firstTime[fgComps.text(r, colOriginalName)] = fgComps.text(r, colOriginalName);
                setModifiedFlag(r, kLocation);
            }
            warnAffectedPoints(firstTime, true);
        }
        setEnabled(true);
        intEditState = 0;
    }
}

void frmBoardOptEditComps::handleXYPointSelection(double dblX, double dblY, bool blnCTLDown) {
    if (blnInCallback) return;
    blnInCallback = true;
    // The offset path uses state 2 as well, so the state alone does not prove that the move dialog
    // is there.
    if (intEditState == 2)
        if (auto* d = dynamic_cast<frmDialogEditCompsMove*>(ShellForms::loaded(frmDialogEditCompsMove::kName));
            d && d->visible())
            d->handleXYPointSelection(dblX, dblY, blnCTLDown);
    blnInCallback = false;
}

void frmBoardOptEditComps::actionMoveConfirmed(double dblNewXLoc, double dblNewYLoc, double dblNewRotation,
                                               const std::string& strSurface) {
    const int r = fgComps.selectedCount() == 1 ? fgComps.selectedRow(0) : -1;
    if (auto c = rowComponent(r)) {
        std::map<std::string, std::string> firstTime;
        // Has to be read before the next line sets the column to "1", otherwise no name would ever
        // reach the warning.
        if (!isTrueValue(fgComps.text(r, colCompModified))) firstTime[c->strReferenceName] = c->strReferenceName;
        fgComps.setText(r, colCompModified, "1");
        const std::string side = compat::upperCase(strSurface.substr(0, 1));
        fgComps.setText(r, colCurX, numberText(dblNewXLoc));
        fgComps.setText(r, colCurY, numberText(dblNewYLoc));
        fgComps.setText(r, colCurSurface, side);
        fgComps.setText(r, colCurRotation, numberText(dblNewRotation));
        // Rounding to 15 decimals hides floating-point noise: 0.1 + 0.2 counts as equal to 0.3 and
        // raises no flag.
        auto differs = [](double a, double b) { return compat::roundDecimals(a, 15) != compat::roundDecimals(b, 15); };
        if (differs(dblNewXLoc, c->sglX) || differs(dblNewYLoc, c->sglY)) setModifiedFlag(r, kLocation);
        if (differs(dblNewRotation, c->sglRotation)) setModifiedFlag(r, kRotation);
        if (compat::upperCase(c->strSurface.substr(0, 1)) != side) setModifiedFlag(r, kSurface);
        warnAffectedPoints(firstTime, true);
    }
    // Stands outside the row test, so the form becomes usable again even when no single row with a
    // record was found.
    setMoveTools(true);
    setEnabled(true);
    intEditState = 0;
}

void frmBoardOptEditComps::actionMoveCancelled(double, double, double, const std::string&, bool blnFromCreateDialog) {
    beginGridUpdate();
    setMoveTools(true);
    if (blnFromCreateDialog) {
        // Takes the first selected row afresh each time because removing a row shifts the ones
        // below it. The loop ends only because a removed row also leaves the selection.
        while (fgComps.selectedCount() > 0) {
            const int r = fgComps.selectedRow(0);
            if (auto c = rowComponent(r)) ocxDeleteRefDes(*c);
            fgComps.removeItem(r);
        }
    }
    setEnabled(true);
    intEditState = 0;
    endGridUpdate();
}

// Adds to the pending values, so calls accumulate: X 10 with an offset of 2 becomes 12, then 14.
// An empty selection returns true, and the change flags are left to the caller.
bool frmBoardOptEditComps::gridSetComponentOffset(double dblXOffset, double dblYOffset, bool blnRedrawOCX) {
    bool result = true;
    if (fgComps.selectedCount() == 0) return result;
    for (int r : fgComps.selectedRows()) {
        auto c = rowComponent(r);
        if (!c) continue;
        const double x = numberOf(fgComps.text(r, colCurX)) + dblXOffset;
        const double y = numberOf(fgComps.text(r, colCurY)) + dblYOffset;
        // The move stands before "&& result" so that it still runs after an earlier failure; the
        // other order would skip the remaining inserts. The grid takes the new values either way.
        result = ocxMoveRefDes(c->lngDataPosition, x, y) && result;
        fgComps.setText(r, colCurX, numberText(x));
        fgComps.setText(r, colCurY, numberText(y));
    }
    if (blnRedrawOCX) vxeditor::instance().redraw();
    return result;
}
