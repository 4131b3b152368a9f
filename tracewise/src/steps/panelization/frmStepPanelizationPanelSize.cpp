// The Define Panel step: typing the panel size, its checks against the machine
// limits and the dual-panel width, and the Dimensions Apply.
#include "steps/panelization/frmStepPanelization.h"

#include <cmath>

#include "steps/panelization/PanelFormLayout.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/LocaleSymbols.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsProject.h"
#include "model/mdlModelRefs.h"
#include "ui/UiServices.h"

using mdlModel::objectRef;

namespace {

constexpr const char* kCrLf = "\r\n";

clsProject& project() { return objectRef(gProject, "gProject"); }

void warn(const std::string& text) {
    mdlMain::showMessageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::defaultTitle);
}

}  // namespace

// Checks the text on each change. The caller's last text is what a refused entry falls back to,
// and it moves on only when the new text passes. Orientation stays off until the size has been
// applied.
void frmStepPanelization::txtSize_Change(ui::Text& box, std::string& last) {
    enableOrientation(false);
    const std::string t = box.text();
    const std::string& d = compat::localeSymbols().decimal;
    const std::string trimmed = PanelFormLayout::trimBlanks(t);
    const auto undo = [&] {
        box.setText(last);
        box.setSelStart(0);
        box.setSelLength(static_cast<int>(box.text().size()));
    };
    // Blank text and a lone decimal sign are let through, since a user passes through both while
    // typing a number.
    if (!trimmed.empty() && trimmed != d && !isNumber(t)) {
        mdlMain::showMessageBox(std::string("Only numeric values are allowed.") + kCrLf, ui::MsgButtons::Ok,
                                ui::MsgIcon::None, ui::defaultTitle);
        undo();
        return;
    }
    if (trimmed == d) {
        // A lone decimal sign gets a leading zero, so "." becomes "0.", with the cursor behind it
        // for the next digit.
        box.setText("0" + d);
        box.setSelStart(static_cast<int>(box.text().size()));
        last = box.text();
        return;
    }
    std::string probe = t;
    if (mdlFormatData::exceedsDecimalPlaces(probe, true)) {
        undo();
        return;
    }
    if (isNumber(t) && number(t) < 0) {
        box.setText(last);
        warn("Panel dimensions cannot be negative values.");
        box.setSelStart(0);
        box.setSelLength(static_cast<int>(box.text().size()));
        return;
    }
    // Blank text is not remembered, so a later refusal brings back the last number rather than an
    // empty box.
    if (trimmed.empty()) return;
    last = trimmed;
}

// Turns blank text into zero and passes a number through page units and back, which gives it the
// usual format. Text that is not a number is left for validateSize to refuse.
void frmStepPanelization::txtSize_Validate(ui::Text& box) {
    const std::string t = PanelFormLayout::trimBlanks(box.text());
    // The rewrite goes through Change as typing would; the last text follows it.
    if (t.empty())
        box.setText(mdlFormatData::formatPageUnitsProjectUnits(0));
    else if (isNumber(t))
        box.setText(mdlFormatData::formatPageUnitsProjectUnits(mdlFormatData::projectUnitsToPageUnits(number(t))));
}

// True means that the width is refused. Exactly 8000 mils still passes. With blnAsk false the
// method reports the conflict without asking; with it true, a Yes is remembered and lets the width
// through.
bool frmStepPanelization::checkDualPanelWidth(bool blnAsk) {
    const clsProject& p = project();
    if (!blnFormActive || !isNumber(txtXSize.text())) return false;
    if (mdlFormatData::milsToPageUnits(8000) >= mdlFormatData::projectUnitsToPageUnits(number(txtXSize.text())))
        return false;
    if (p.intMiddleRailOption != 1 || blnDualPanelOffAgreed) return false;
    if (!blnAsk) return true;
    // Set before the question, so a check that runs while the message is open does not ask again.
    // A No takes it back.
    blnDualPanelOffAgreed = true;
    const ui::MsgResult answer = mdlMain::showMessageBox(
        "Panel X-value cannot exceed " + mdlFormatData::formatMilsAppUnits(8000) +
            " when the dual panel option is selected." + kCrLf + kCrLf +
            "Would you like to disable dual panel and apply the new X-value?",
        ui::MsgButtons::YesNo, ui::MsgIcon::None, ui::defaultTitle);
    if (answer == ui::MsgResult::Yes) return false;
    blnDualPanelOffAgreed = false;
    return true;
}

// The outcome is returned through blnApplied, which stays false when a check refuses.
// blnShowMessage also decides whether the dual-panel question may be asked.
void frmStepPanelization::applyPanelSize(bool blnCheckDualPanel, bool blnShowMessage, bool& blnApplied) {
    blnApplied = false;
    if (!validatePanelSize(blnShowMessage)) return;
    if (blnCheckDualPanel && checkDualPanelWidth(blnShowMessage)) return;
    drawPanelOutline();
    refreshPlaceBoardsState();
    // Has to follow drawPanelOutline, which rewrites the boxes and can turn orientation off
    // through txtSize_Change.
    enableOrientation(true);
    blnApplied = true;
}

void frmStepPanelization::cmdApplyOutline_Click() {
    RedrawPause pause(*this);
    bool applied = false;
    applyPanelSize(true, true, applied);
    // Accept takes the size from the drawn outline, so it runs only once that outline has been
    // drawn.
    if (applied) acceptConfiguration();
}

// ---- the size checks

bool frmStepPanelization::validatePanelSize(bool blnShowMessage) {
    // Y is checked only when X passes, so the user gets one message at a time.
    return validatePanelXSize(blnShowMessage) && validatePanelYSize(blnShowMessage);
}

bool frmStepPanelization::validatePanelXSize(bool blnShowMessage) {
    return validateSize(txtXSize, dblMaxXSize, " in the X direction.", blnShowMessage);
}

bool frmStepPanelization::validatePanelYSize(bool blnShowMessage) {
    return validateSize(txtYSize, dblMaxYSize, " in the Y direction.", blnShowMessage);
}

bool frmStepPanelization::validateSize(ui::Text& box, double dblMax, const char* direction, bool blnShowMessage) {
    std::string message;
    const std::string t = box.text();
    // The maximum is formatted like the box texts before it is compared. If 507.9996 is shown as
    // 508, a typed 508 is accepted.
    const double limit = number(mdlFormatData::formatPageUnitsProjectUnits(dblMax));
    if (!isNumber(t)) {
        message = "The size must be a numeric value.";
    } else if (number(t) <= 0) {
        message = "The size must be greater than zero.";
    } else {
        std::string probe = t;
        // Too many decimals end the check here; whether the user is told is left to the called
        // function through blnShowMessage.
        if (mdlFormatData::exceedsDecimalPlaces(probe, blnShowMessage)) return false;
        if (number(t) > limit)
            message = "Panel dimension cannot exceed " + mdlFormatData::formatDecimals(limit, -1) + direction;
    }
    if (message.empty()) return true;
    if (blnShowMessage) {
        warn(message);
        mdlMain::selectAllText(box);
    }
    return false;
}
