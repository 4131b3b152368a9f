// The pitch grid: starting edits, the pitch text filter, the checks of an edited
// value, the ranges after a stored bound, and the closing of pitch gaps.
#include <cmath>

#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "compat/LocaleSymbols.h"
#include "compat/Numbers.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colPins.h"
#include "model/mdlMainPitchGaps.h"
#include "steps/fov/FovText.h"
#include "steps/fov/frmPanelOptSetFOV.h"

using fovtext::kNotInUse;

namespace {

constexpr const char* kCrLf = "\r\n";

// Grid bounds are shown in project units, and this brings them to mils, the unit in which they are
// compared with an FOV.
double toMils(double displayValue) {
    return mdlFormatData::pageUnitsToMils(mdlFormatData::projectUnitsToPageUnits(displayValue));
}

void message(const std::string& text, const std::string& title, ui::MsgIcon icon = ui::MsgIcon::None) {
    mdlMain::showMessageBox(text, ui::MsgButtons::Ok, icon, title);
}

// Shared by pitchValidateEdit and rangeCheck; p must already be in mils.
std::string pitchFovText(double p, int32_t f) {
    return std::string("Pitch must be smaller than the FOV.") + kCrLf + kCrLf + "You entered a pitch of " +
           compat::regionalNumberText(p) + " (Mils), which is not smaller" + kCrLf + "than the current FOV of " +
           std::to_string(f);
}

// A value rounded to `decimals` in single precision, as plain number text.
std::string plain(float v, int32_t decimals) {
    // nearbyint follows the current rounding mode, by default halves to even, so 0.125 with 2
    // decimals becomes 0.12.
    const double scale = std::pow(10.0, decimals);
    return compat::regionalNumberText(std::nearbyint(static_cast<double>(v) * scale) / scale);
}

float roundedSingle(float v, int32_t decimals) {
    const float scale = static_cast<float>(std::pow(10.0, decimals));
    return std::nearbyint(v * scale) / scale;
}

}  // namespace

// The red cell colour is itself the error state: Apply is available only when no data cell is red.
// Code that sets or clears red has to call this afterwards or set the button itself.
bool frmPanelOptSetFOV::refreshApplyEnabled() {
    for (int r = 1; r < fgPitchSettings.rows(); ++r)
        for (int c = 0; c <= 4; ++c)
            if (fgPitchSettings.cellBackColor(r, c) == kRed) {
                cmdApply.setEnabled(false);
                return false;
            }
    cmdApply.setEnabled(true);
    return true;
}

// The enabled flag is more than a display matter, since packageAfterEdit reads it to choose its
// marking rules. Finish changes together with the grid.
void frmPanelOptSetFOV::setPackageGridEnabled(bool blnEnabled) {
    fgPackages.setEnabled(blnEnabled);
    cmdFinish.setEnabled(blnEnabled);
    fgPackages.setForeColor(blnEnabled ? ui::colours::Black : ui::colours::ButtonFace);
}

// Returns 0 for a null or empty collection.
double frmPanelOptSetFOV::getLargestPinPitch(const std::shared_ptr<colPins>& pins) {
    double largest = 0;
    if (!pins) return largest;
    for (const auto& pin : *pins)
        if (pin->dblPitch > largest) largest = pin->dblPitch;
    return largest;
}

void frmPanelOptSetFOV::pitchClick() {
    ui::Grid& g = fgPitchSettings;
    const int r = g.row(), c = g.col();
    if (r <= 0 || !g.mouseOnCurrentCell()) return;
    // The first From and the last To are the fixed outer ends of the whole pitch range, so they
    // never open.
    if (r == 1 && c == 0) return;
    if (r == g.rows() - 1 && c == 1) return;
    if (g.text(r, c) == kNotInUse) {
        // A group taken into use still lacking its FOV, snap or resolution opens them.
        const bool inUse = g.text(r, 0) != kNotInUse && g.text(r, 1) != kNotInUse;
        if (!inUse || c < 2) return;
    }
    // Package rows and Finish are blocked as soon as an editor opens, because the rows still
    // reflect the settings from before this edit.
    setPackageGridEnabled(false);
    pitchBefore_ = g.text(r, c);
    g.editCell();
}

// Ends the edit as soon as a list pick changes the text in the FOV or resolution column. The typed
// columns must not do this, or the edit would end after the first character.
void frmPanelOptSetFOV::pitchChangeEdit() {
    ui::Grid& g = fgPitchSettings;
    if (g.editing() && (g.col() == 2 || g.col() == 4) && g.editorHasList()) g.editCell();
}

// Rebuilds the typed text after each key, keeping digits, one decimal symbol and at most d
// decimals. With d = 2 and "." as symbol, "1a2.345" becomes "12.34". A minus sign is dropped as
// well, so no negative bound can be typed.
void frmPanelOptSetFOV::pitchKeyUpEdit(int r, int c, int& key, int shift) {
    (void)key, (void)shift;
    if (r < 1 || (c != 0 && c != 1)) return;
    ui::Grid& g = fgPitchSettings;
    const int selStart = g.editSelStart(), selLength = g.editSelLength();
    const int32_t d = gProject ? gProject->intDecimalPlaces : 0;
    const std::string& symbol = compat::localeSymbols().decimal;
    const std::string& typed = g.editText();
    std::string out;
    bool hasSymbol = false;
    int decimals = 0;
    for (size_t i = 0; i < typed.size();) {
        // The symbol is compared as a string because it may be longer than one char. The test for
        // an empty symbol is needed: an empty one would match at every position without advancing
        // i, and the loop could run forever.
        if (!symbol.empty() && typed.compare(i, symbol.size(), symbol) == 0) {
            i += symbol.size();
            if (hasSymbol) continue;
            // Without decimal places the text ends at the symbol: "12.5" becomes "12", not "125".
            if (d == 0) break;
            hasSymbol = true;
            out += symbol;
            continue;
        }
        const char ch = typed[i++];
        if (ch < '0' || ch > '9') continue;
        out += ch;
        if (hasSymbol && ++decimals >= d) break;
    }
    // Text is replaced only when it changed, and the caret is put back afterwards so that typing
    // continues in place.
    if (out != typed) g.setEditText(out);
    g.setEditSelStart(selStart);
    g.setEditSelLength(selLength);
}

// Judges the editor's text before it reaches the cell. A refusal leaves through the lambda below,
// so the lines at the end that clear the colour run only for an accepted value.
void frmPanelOptSetFOV::pitchValidateEdit(int r, int c, bool& cancel) {
    ui::Grid& g = fgPitchSettings;
    if (r < 1) return;
    const std::string value = g.editText();
    const std::string title = lblSetFOV.caption();
    const std::string stored = g.text(r, c);
    if (c == 0 || c == 1 || c == 3) {
        if (!fovtext::isNumber(value)) {
            g.setCellBackColor(r, c, kRed);
            message("Pitch value can only be numeric.", "Non-numeric pitch value was entered.");
            cmdApply.setEnabled(false);
            g.setEditText(stored);
            cancel = true;
            return;
        }
    }
    // The first refusal shows the message and cancels. If the cell is already red, neither happens
    // again, so the user is not held in the editor; the cell stays red, Apply stays off and the
    // editor gets the stored text back.
    auto refuse = [&](const std::string& text, const std::string& boxTitle) {
        if (g.cellBackColor(r, c) != kRed) {
            message(text, boxTitle);
            cancel = true;
        }
        g.setCellBackColor(r, c, kRed);
        cmdApply.setEnabled(false);
        g.setEditText(stored);
    };
    int16_t rowFov = 0;
    // False while the FOV shows "--"; the checks against the FOV are then skipped.
    const bool hasFov = fovtext::whole16(g.text(r, 2), rowFov);
    if (c == 0 || c == 1) {
        const double v = fovtext::number(value);
        if (v < dblMinPitch) return refuse("Pitch can not be set to less than the minimum.", title);
        if (v > dblMaxPitch) return refuse("Pitch can not be set to more than the maximum.", title);
        // A From at the maximum would leave the group no room for a larger To.
        if (c == 0 && v == dblMaxPitch)
            return refuse("Pitch can not be set equal to max pitch of " + compat::regionalNumberText(dblMaxPitch),
                          title);
        const double p = toMils(v);
        // The FOV must exceed the bound: with an FOV of 50, a bound of 49 mils passes and 50 is
        // refused.
        if (hasFov && rowFov <= p) return refuse(pitchFovText(p, rowFov), title);
    } else if (c == 2) {
        // getCombinationGroup returns the first group with a matching pair, so a second group with
        // the same pair could never be found. The resolution column has the same check.
        for (int o = 1; o < g.rows(); ++o)
            if (o != r && g.text(o, 4) == g.text(r, 4) && g.text(o, 2) == value)
                return refuse("Two groups can not have same FOV Resolution settings.", "Matching FOVs found.");
        int16_t f = 0;
        if (g.text(r, 1) != kNotInUse && fovtext::isNumber(g.text(r, 1)) && fovtext::whole16(value, f)) {
            const double p = toMils(fovtext::number(g.text(r, 1)));
            if (p > f)
                return refuse(std::string("FOV must be larger than the pitch.") + kCrLf + kCrLf + "You selected " +
                                  std::to_string(f) + " for an FOV, which is not" + kCrLf +
                                  "larger than the current pitch of " + compat::regionalNumberText(p) + " (Mils).",
                              title);
        }
    } else if (c == 3) {
        const double s = fovtext::number(value);
        // Snap is a whole number.
        const bool whole = s == std::floor(s);
        // Snap lies between 1 and half the FOV: an FOV of 25 allows 12 and refuses 13.
        if (!whole || s < 1 || (hasFov && s > rowFov / 2.0)) return refuse("Invalid value for Snap", "Snap Error");
    } else if (c == 4) {
        for (int o = 1; o < g.rows(); ++o)
            if (o != r && g.text(o, 2) == g.text(r, 2) && g.text(o, 4) == value)
                return refuse("Two groups can not have same FOV Resolution settings", title);
    }
    g.setCellBackColor(r, c, ui::colours::WindowBackground);
    refreshApplyEnabled();
}

// Carries a stored bound over to its neighbour, takes groups in or out of use, rechecks the ranges
// and finally restores the fixed cells. The order matters, since later steps read the texts and
// colours that earlier ones wrote.
void frmPanelOptSetFOV::pitchAfterEdit(int r, int c) {
    ui::Grid& g = fgPitchSettings;
    if (r < 1) return;
    const int last = g.rows() - 1;
    auto fmt = [](double v) { return mdlFormatData::formatDecimals(v, -1); };
    if (c == 3) {
        int16_t f = 0;
        const double s = fovtext::number(g.text(r, 3));
        if (fovtext::whole16(g.text(r, 2), f) && s > 1 && s < f / 2.0)
            g.setCellBackColor(r, 3, ui::colours::WindowBackground);
        return;
    }
    if (c != 0 && c != 1) {
        // A chosen FOV clears the mark of a group taken into use without one.
        if (c == 2 && fovtext::isNumber(g.text(r, 2))) refreshApplyEnabled();
        return;
    }
    FOVChanged = true;
    const double v0 = fovtext::number(g.text(r, c));
    g.setText(r, c, fmt(v0));
    g.setCellBackColor(r, c, ui::colours::WindowBackground);
    if (c == 1 && r < last) {
        // Neighbouring groups stay one step apart: with a step of 0.01, a To of 0.5 makes the next
        // From 0.51. The mirror case below sets the previous To one step under an edited From.
        g.setText(r + 1, 0, fmt(v0 + dblMinSigNumber));
        if (fovtext::isNumber(g.text(r + 1, 1)) && fovtext::isNumber(g.text(r + 1, 0)) &&
            fovtext::number(g.text(r + 1, 1)) >= fovtext::number(g.text(r + 1, 0)))
            g.setCellBackColor(r + 1, 0, ui::colours::WindowBackground);
    } else if (c == 0 && r > 1) {
        const std::string to = fmt(v0 - dblMinSigNumber);
        g.setText(r - 1, 1, to);
        if (g.text(r - 1, 0) != to) g.setCellBackColor(r - 1, 1, ui::colours::WindowBackground);
        // A group not in use has just received a To, so it gets 0 as its From and becomes a
        // complete range.
        if (g.text(r - 1, 0) == kNotInUse) {
            g.setText(r - 1, 0, mdlFormatData::formatPageUnitsProjectUnits(0));
            g.setCellBackColor(r - 1, 0, ui::colours::WindowBackground);
        }
    }
    // Read again because formatting may have rounded the value, and the exact comparisons below
    // need the number as shown.
    const double v = fovtext::number(g.text(r, c));
    // A bound at the maximum leaves nothing for the groups after it, so they go out of use. This
    // also overwrites the From just handed to the next row. With a maximum of 50 and row 1's To
    // set to 50, rows 2 and 3 show "--", except for row 3's fixed To.
    if (v == dblMaxPitch) {
        for (int o = r + 1; o <= last; ++o)
            for (int k = 0; k <= 1; ++k) {
                g.setText(o, k, kNotInUse);
                g.setCellBackColor(o, k, ui::colours::ButtonFace);
            }
        g.setText(last, 1, compat::regionalNumberText(dblMaxPitch));
    } else if (v == dblMinPitch) {
        for (int o = 1; o < r; ++o)
            for (int k = 0; k <= 1; ++k) {
                g.setText(o, k, kNotInUse);
                g.setCellBackColor(o, k, ui::colours::ButtonFace);
            }
        g.setText(1, 0, fmt(0));
    }
    if (rangeCheck()) {
        refreshApplyEnabled();
        // Searches from the last group down for the one that has to reach the maximum: the last
        // row if its From lies below it, otherwise a lower row with a From but no To. A lower row
        // already at the maximum ends the search.
        for (int o = last; o >= 1; --o) {
            const bool toNumber = g.text(o, 1) != kNotInUse && fovtext::isNumber(g.text(o, 1));
            if (o != last && toNumber) {
                if (fovtext::number(g.text(o, 1)) == dblMaxPitch ||
                    (fovtext::isNumber(g.text(o, 0)) && fovtext::number(g.text(o, 0)) == dblMaxPitch))
                    break;
                continue;
            }
            if (fovtext::isNumber(g.text(o, 0)) && fovtext::number(g.text(o, 0)) < dblMaxPitch) {
                g.setText(o, 1, fmt(dblMaxPitch));
                g.setCellBackColor(o, 0, ui::colours::WindowBackground);
                g.setCellBackColor(o, 1, ui::colours::WindowBackground);
                break;
            }
        }
    }
    // A group in use whose FOV still shows "--" keeps that cell red until one is chosen.
    for (int o = 1; o <= last; ++o) {
        const bool inUse = g.text(o, 0) != kNotInUse && g.text(o, 1) != kNotInUse;
        if (inUse && g.text(o, 2) == kNotInUse) g.setCellBackColor(o, 2, kRed);
        // A group out of use must not keep a red FOV cell, which would block Apply.
        if (!inUse && g.text(o, 2) == kNotInUse) g.setCellBackColor(o, 2, ui::colours::WindowBackground);
    }
    // Repeated because the loop above changed red marks. After a failed rangeCheck Apply stays off
    // through the red cell left there.
    refreshApplyEnabled();
    g.setText(last, 1, fmt(dblMaxPitch));
    g.setCellBackColor(last, 1, ui::colours::ButtonFace);
    g.setCellBackColor(1, 0, ui::colours::ButtonFace);
}

// The ranges of the rows in use; false at the first row in error (marked red).
bool frmPanelOptSetFOV::rangeCheck() {
    ui::Grid& g = fgPitchSettings;
    for (int r = 1; r < g.rows(); ++r) {
        const std::string& from = g.text(r, 0);
        const std::string& to = g.text(r, 1);
        // A row with either bound at "--" is not in use and cannot fail.
        if (from == kNotInUse || to == kNotInUse) continue;
        const double a = fovtext::number(from), b = fovtext::number(to);
        int16_t f = 0;
        const bool hasFov = fovtext::whole16(g.text(r, 2), f);
        // Only To is compared with the FOV, since by the time of that test To is known to be
        // larger than From.
        const double p = toMils(b);
        if (b < a) {
            // The message appears only when the cell turns red, so rechecking an unchanged error
            // does not repeat the box; the result is false either way. The two checks below work
            // alike.
            if (g.cellBackColor(r, 0) != kRed) {
                g.setCellBackColor(r, 0, kRed);
                message("A negative pitch range has been specified (" + from + " to " + to + ")." + kCrLf + kCrLf +
                            "Please update the From and To fields" + kCrLf + "of the Pitch Settings table to specify" +
                            kCrLf + "only positive ranges.",
                        "Negative pitch range encountered.", ui::MsgIcon::Exclamation);
            }
            cmdApply.setEnabled(false);
            return false;
        }
        if (b == a) {
            if (g.cellBackColor(r, 1) != kRed) {
                g.setCellBackColor(r, 1, kRed);
                message("Pitch range must have differing From and To field values.", "Empty pitch range encountered.");
            }
            cmdApply.setEnabled(false);
            return false;
        }
        if (hasFov && f <= p) {
            if (g.cellBackColor(r, 1) != kRed) {
                g.setCellBackColor(r, 1, kRed);
                message(pitchFovText(p, f), {});
            }
            cmdApply.setEnabled(false);
            return false;
        }
        // Only a row that passed loses its red bounds. Rows after a failing one are not reached
        // and keep their colours.
        if (g.cellBackColor(r, 0) == kRed) g.setCellBackColor(r, 0, ui::colours::WindowBackground);
        if (g.cellBackColor(r, 1) == kRed) g.setCellBackColor(r, 1, ui::colours::WindowBackground);
    }
    return true;
}

// Closes the two boundaries between the three groups: row 1's To with row 2's From, then row 2's
// To with row 3's From. Boundary 1 must come first, because boundary 2 uses the From it may have
// written. Four rows are needed, the header and three groups.
void frmPanelOptSetFOV::closeGridPitchGaps() {
    ui::Grid& g = fgPitchSettings;
    if (g.rows() < 4) return;
    const std::string maxText = mdlFormatData::formatDecimals(dblMaxPitch, -1);
    auto isBound = [](const std::string& t) { return t != kNotInUse && fovtext::isNumber(t); };
    // Decimals and step of the longer text (the second when both are as long).
    auto precision = [](const std::string& t, const std::string& n, float& s) {
        double step = 1;
        int32_t d = 0;
        mdlMain::getDecimalStep(t.size() > n.size() ? t : n, step, d);
        s = static_cast<float>(step);
        return d;
    };
    // Boundary 1.
    [&] {
        // The lambda is called on the spot, so a return inside it ends only boundary 1 and
        // boundary 2 is still handled.
        const std::string t = g.text(1, 1);
        if (!isBound(t)) return;
        // Formatted texts are compared, so a bound that merely rounds to the maximum counts as the
        // maximum. Nothing remains for group 2 then, and its From is cleared.
        if (mdlFormatData::formatDecimals(fovtext::number(t), -1) == maxText) {
            g.setText(1, 1, maxText);
            g.setText(2, 0, kNotInUse);
            return;
        }
        std::string n = g.text(2, 0);
        // Without a usable next From, the To stands in for it, which leads to the equal-bounds
        // branch and gives the next group a From.
        if (n == kNotInUse || !fovtext::isNumber(n)) n = t;
        float s = 1;
        const int32_t d = precision(t, n, s);
        const float a = roundedSingle(static_cast<float>(fovtext::number(t)), d);
        const float b = roundedSingle(static_cast<float>(fovtext::number(n)), d);
        if (mdlMain::hasPitchGap(t, n)) {
            float m = 0, m1 = 0, step = 0;
            mdlMain::splitPitchGapSingle(t, n, m, m1, step);
            g.setText(1, 1, plain(m, d));
            // The next From lies one step past the new To, so no value of the shown precision
            // falls between the groups.
            g.setText(2, 0, plain(m + s, d));
        } else if (a == b) {
            // Zero cannot close group 1, whose range starts there, so with a step of 0.1 the
            // bounds become 0.1 and 0.2.
            if (a == 0) {
                g.setText(1, 1, plain(s, d));
                g.setText(2, 0, plain(2 * s, d));
            } else {
                g.setText(1, 1, plain(a, d));
                g.setText(2, 0, plain(a + s, d));
            }
        }
    }();
    // Boundary 2; a group 2 whose From shows "--" is left alone.
    std::string t = g.text(2, 1);
    if (!isBound(t)) return;
    if (mdlFormatData::formatDecimals(fovtext::number(t), -1) == maxText) {
        g.setText(2, 1, maxText);
        g.setText(3, 0, kNotInUse);
        return;
    }
    if (!isBound(g.text(2, 0))) return;
    std::string n = g.text(3, 0);
    if (n == kNotInUse || !fovtext::isNumber(n)) n = t;
    float s = 1;
    const int32_t d = precision(t, n, s);
    const float f = roundedSingle(static_cast<float>(fovtext::number(g.text(2, 0))), d);
    float a = roundedSingle(static_cast<float>(fovtext::number(t)), d);
    float b = roundedSingle(static_cast<float>(fovtext::number(n)), d);
    // Group 2 must end above its own From. With From 0.6, To 0.4, next From 0.5 and a step of 0.1,
    // the To becomes 0.7 and the next From 0.8. The texts t and n are updated too, because the gap
    // test below reads them.
    if (a <= f) {
        a = roundedSingle(f + s, d);
        t = plain(a, d);
        g.setText(2, 1, t);
        if (a >= b) {
            b = roundedSingle(a + s, d);
            n = plain(b, d);
            g.setText(3, 0, n);
        }
    }
    if (mdlMain::hasPitchGap(t, n)) {
        float m = 0, m1 = 0, step = 0;
        mdlMain::splitPitchGapSingle(t, n, m, m1, step);
        g.setText(2, 1, plain(m, d));
        g.setText(3, 0, plain(m + s, d));
    } else if (a == b) {
        if (a > f) {
            g.setText(2, 1, plain(a, d));
            g.setText(3, 0, plain(a + s, d));
        } else {
            g.setText(2, 1, plain(f + s, d));
            g.setText(3, 0, plain(f + 2 * s, d));
        }
    }
}
