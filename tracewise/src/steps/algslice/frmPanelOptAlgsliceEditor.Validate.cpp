// The validation pass: the family rules on the algorithm grid, unique heights,
// the pad slice and the shading of algorithms a family does not allow.
#include <algorithm>
#include <cmath>

#include "app/mdlRegional.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "steps/algslice/AlgSliceTree.h"
#include "steps/algslice/frmPanelOptAlgsliceEditor.h"

using namespace algslice;

namespace {

// Grid ticks are text: "-1" is on. "0", an empty cell and text that does not parse as a regional
// number are all off.
bool isMinusOne(const std::string& text) {
    double v = 0;
    return compat::tryParseRegionalNumber(text, v) && v == -1;
}

// Shared by two rules: any of these ticked on a slice pulls in SPC, and ORB2 shades them on every
// slice but the last.
const std::vector<std::string> kFive = {"SHAPE", "MISALIGNMENT", "EXCESS", "INSUFFICIENT", "OPEN"};

// The ticks of the algorithm grid's slice columns and the pad-slice marks, as
// the store reads them.
std::vector<bool> marks(const ui::Grid& algorithms, const ui::Grid& slices, int count) {
    // The result is flat: the algorithm ticks row by row, then one pad mark per slice. Two results
    // compare meaningfully only when taken with the same count and the same rows; 4 algorithms on
    // 2 slices give 8 + 2 = 10 entries.
    std::vector<bool> out;
    for (int r = 1; r < algorithms.rows(); ++r)
        for (int n = 1; n <= count; ++n) out.push_back(isMinusOne(algorithms.text(r, n)));
    for (int r = 1; r < slices.rows(); ++r) out.push_back(isMinusOne(slices.text(r, 1)));
    return out;
}

}  // namespace

std::string frmPanelOptAlgsliceEditor::referenceOf(int slice) const {
    // A slice outside the grid gives an empty string, which matches no reference name, so callers
    // need no range check of their own.
    return slice >= 1 && slice < fgSlice.rows() ? compat::upperCase(fgSlice.text(slice, 2)) : std::string();
}

// Several rows may carry the same name; one ticked row is enough. The slice is used directly as
// the grid column, so callers keep it within 1 to 5.
bool frmPanelOptAlgsliceEditor::isAlgorithmEnabled(const std::string& name, int slice) {
    const std::string u = compat::upperCase(name);
    for (int r = 1; r < fgSliceAlg.rows(); ++r)
        if (compat::upperCase(fgSliceAlg.text(r, 0)) == u && isMinusOne(fgSliceAlg.text(r, slice))) return true;
    return false;
}

void frmPanelOptAlgsliceEditor::enableAlgorithm(const std::string& name, int slice) {
    // Column 0 holds the algorithm names and the grid has five slice columns, so any other slice
    // is ignored. A name the grid does not list changes nothing, which lets the family rules name
    // algorithms freely.
    if (slice < 1 || slice > 5) return;
    const std::string u = compat::upperCase(name);
    for (int r = 1; r < fgSliceAlg.rows(); ++r)
        if (compat::upperCase(fgSliceAlg.text(r, 0)) == u) fgSliceAlg.setText(r, slice, "-1");
}

void frmPanelOptAlgsliceEditor::disableAlgorithm(const std::string& name, int slice) {
    if (slice < 1 || slice > 5) return;
    const std::string u = compat::upperCase(name);
    for (int r = 1; r < fgSliceAlg.rows(); ++r)
        if (compat::upperCase(fgSliceAlg.text(r, 0)) == u) fgSliceAlg.setText(r, slice, "0");
}

void frmPanelOptAlgsliceEditor::disableSliceAlgorithms(int slice) {
    if (slice < 1 || slice > 5) return;
    for (int r = 1; r < fgSliceAlg.rows(); ++r) fgSliceAlg.setText(r, slice, "0");
}

// Brings the grids in line with the family's rules, then checks for clashing slices, settles the
// pad slice and renews the shading. The order matters: later rules override earlier ones, and the
// change test needs the final ticks and pad mark.
void frmPanelOptAlgsliceEditor::validateSlices() {
    // An open finish-trigger bracket or a validation already running makes this a no-op. The flag
    // is set directly, not through localSwitchFinishTrigger, so the bracket depth stays as it was.
    if (!blnCodeFinished) return;
    blnCodeFinished = false;
    const int s = std::min(sliceCount(), 5);
    const std::string family = familyText();
    // What the rules change is a change: the store then keeps what the grids show.
    const std::vector<bool> before = marks(fgSliceAlg, fgSlice, s);
    // Blank cells become an explicit "0". The snapshot reads both as off, so this alone does not
    // count as a change.
    for (int n = 1; n <= s; ++n)
        for (int r = 1; r < fgSliceAlg.rows(); ++r)
            if (fgSliceAlg.text(r, n).empty()) fgSliceAlg.setText(r, n, "0");
    // Applies to every family first; the two-slice FPGULLWING rule below clears slice 1 again and
    // puts LOCATOR on slice 2.
    enableAlgorithm("LOCATOR", 1);
    if (family != "PRESSFITCONNECTOR")
        for (int n = 1; n <= s; ++n)
            for (const std::string& a : kFive)
                if (isAlgorithmEnabled(a, n)) {
                    // One ticked algorithm of the five is enough. With OPEN ticked on slice 2, SPC
                    // is ticked there too, and returns at the next validation if it was unticked
                    // alone.
                    enableAlgorithm("SPC", n);
                    break;
                }
    if (family == "CGA") {
        for (int n = 1; n <= s; ++n) enableAlgorithm("SPC", n);
    } else if (family == "PRESSFITCONNECTOR") {
        // Press-fit connectors skip the rule above: here only MISSING brings in SPC.
        for (int n = 1; n <= s; ++n)
            if (isAlgorithmEnabled("MISSING", n)) enableAlgorithm("SPC", n);
    } else if (family == "FPGULLWING" && s == 2) {
        // Clearing comes before enabling, otherwise SPC would be lost again. Slice 1 ends with SPC
        // alone, while slice 2 keeps its other ticks.
        disableSliceAlgorithms(1);
        enableAlgorithm("SPC", 1);
        enableAlgorithm("SPC", 2);
        enableAlgorithm("LOCATOR", 2);
    } else if (family == "PCAP" && s == 2) {
        // The mirror of the FPGULLWING rule: slice 2 is cleared and gets SPC and MISALIGNMENT,
        // while slice 1 keeps its other ticks but gives up MISALIGNMENT.
        disableSliceAlgorithms(2);
        enableAlgorithm("SPC", 1);
        enableAlgorithm("SPC", 2);
        disableAlgorithm("MISALIGNMENT", 1);
        enableAlgorithm("MISALIGNMENT", 2);
        enableAlgorithm("LOCATOR", 1);
    } else if (family == "PTH") {
        // With two or more slices, slice 1 must be the barrel, measured in percent with a height
        // that is not negative. A height of -25 becomes +25; zero or unreadable text becomes "+0".
        if (s >= 2 && referenceOf(1) != "BARREL") {
            fgSlice.setText(1, 2, "Barrel");
            fgSlice.setText(1, 4, "Percent");
            double v = 0;
            const std::string h = fgSlice.text(1, 3);
            fgSlice.setText(1, 3, compat::tryParseRegionalNumber(h, v) && v != 0
                                      ? "+" + compat::regionalNumberText(std::fabs(v))
                                      : std::string("+0"));
            // Needed here because the snapshot covers only ticks and pad marks, not the reference,
            // height and unit just rewritten.
            localMadeChange();
        }
        for (int n = 1; n <= s; ++n)
            if (referenceOf(n) == "BARREL") {
                for (const char* a : {"EXCESS", "SHORT", "SOLDERBALL", "MISSING"}) disableAlgorithm(a, n);
                break;
            }
    } else if (family == "ORB2") {
        for (int n = 1; n <= s; ++n) enableAlgorithm("SPC", n);
    } else if (family == "LCC" && s == 2) {
        disableAlgorithm("EXCESS", 2);
    }
    // An algorithm its family runs on the last slice only is off on the others.
    for (int r = 1; r < fgSliceAlg.rows(); ++r)
        if (familyLibrary().runsOnLastSlice(family, fgSliceAlg.text(r, 0)))
            for (int n = 1; n < s; ++n) fgSliceAlg.setText(r, n, "0");

    bool clash = false;
    const int rows = fgSlice.rows();
    // Reset first, so that a height whose clash has been resolved loses its red.
    for (int r = 1; r < rows; ++r) fgSlice.setCellBackColor(r, 3, ui::colours::WindowBackground);
    // Slices clash when both height and reference point have the same text, so Top +0 and Bottom
    // +0 may stand together. The later row of a pair turns red: if rows 1 and 3 match, only row 3
    // does.
    for (int m = 1; m < rows; ++m)
        for (int t = m + 1; t < rows; ++t)
            if (fgSlice.text(m, 3) == fgSlice.text(t, 3) && fgSlice.text(m, 2) == fgSlice.text(t, 2)) {
                fgSlice.setCellBackColor(t, 3, kRed);
                clash = true;
            }
    if (clash) {
        // Finish and the family list stay locked until the clash is gone, so neither can be used
        // while two slices coincide.
        cmdFinish.setEnabled(false);
        cboFamily.setEnabled(false);
        lblDisabledDescription.setCaption(kUniqueHeights);
    } else if (fraSliceDef.enabled() && fraAssignSliceAlg.enabled()) {
        // Unlocked only while both frames are enabled; with either one disabled, the controls and
        // the message stay as they are.
        cmdFinish.setEnabled(true);
        cboFamily.setEnabled(true);
        lblDisabledDescription.setCaption("");
    }
    blnCodeFinished = true;
    // Rows and reference points may have changed since the pad slice was chosen, so the remembered
    // row is judged again, not as a click. This must precede the comparison below, or a moved pad
    // mark would go unnoticed.
    setPadSlice(intPadSliceRow, false);
    if (marks(fgSliceAlg, fgSlice, s) != before) localMadeChange();
    shadeUnavailableAlgorithms();
}

// Shading changes only the cell colour, never the tick. With firstOnly, it stops at the first row
// of that name.
void frmPanelOptAlgsliceEditor::shade(const std::string& name, int slice, bool firstOnly) {
    if (slice < 1 || slice > 5) return;
    for (int r = 1; r < fgSliceAlg.rows(); ++r)
        if (equalsNoCase(fgSliceAlg.text(r, 0), name)) {
            fgSliceAlg.setCellBackColor(r, slice, ui::colours::ButtonFace);
            if (firstOnly) return;
        }
}

void frmPanelOptAlgsliceEditor::shadeUnavailableAlgorithms() {
    // The whole block goes back to the plain colour first, so shading from another family or slice
    // count does not linger. A grid with only its header has no cells to paint.
    if (fgSliceAlg.rows() > 1)
        fgSliceAlg.setCellBackColor(1, 1, fgSliceAlg.rows() - 1, fgSliceAlg.cols() - 1, ui::colours::WindowBackground);
    const std::string family = familyText();
    const int s = std::min(sliceCount(), 5);
    if (family == "ORB2" && s >= 2) {
        for (int n = 1; n < s; ++n)
            for (const std::string& a : kFive) shade(a, n);
    } else if (family == "FPGULLWING" && s == 2) {
        for (const char* a : {"LOCATOR", "SHORT", "INSUFFICIENT", "EXCESS", "MISALIGNMENT", "OPEN", "SHAPE",
                              "SOLDERBALL", "VOIDING"})
            shade(a, 1);
    } else if (family == "LCC" && s == 2) {
        shade("EXCESS", 2, true);
    } else if (family == "PCAP" && s == 2) {
        shade("MISALIGNMENT", 1, true);
        for (const char* a : {"LOCATOR", "SHORT", "EXCESS", "INSUFFICIENT", "OPEN", "SOLDERBALL", "VOIDING"})
            shade(a, 2);
    } else if (family == "PTH") {
        for (int n = 1; n <= s; ++n) {
            if (referenceOf(n) == "BARREL") {
                for (const char* a : {"EXCESS", "SHORT", "SOLDERBALL", "MISSING"}) shade(a, n);
            } else {
                shade("VOIDING", n, true);
            }
        }
    }
}

// Chooses the pad slice, marks it in column 1 and remembers its row. wantedRow is a preference
// that a better candidate can overrule. ORB2 and PTH may end with no pad slice (row 0); other
// families get one whenever the grid has a row.
void frmPanelOptAlgsliceEditor::setPadSlice(int32_t wantedRow, bool clicked) {
    const std::string family = familyText();
    const int last = fgSlice.rows() - 1;
    const auto marked = [&](int r) { return isMinusOne(fgSlice.text(r, 1)); };
    // A natural pad slice sits at exactly "+0" from Top or Bottom. The comparison is on text, so
    // the height must be written in that form.
    const auto candidate = [&](int r, bool visibleOnly) {
        const std::string ref = compat::upperCase(fgSlice.text(r, 2));
        return fgSlice.text(r, 3) == "+0" && (ref == "TOP" || ref == "BOTTOM") &&
               !(visibleOnly && fgSlice.rowHidden(r));
    };
    const bool wantedValid = wantedRow >= 1 && wantedRow <= last;
    int pad = 0;
    if (family == "ORB2" || family == "PTH") {
        const bool wantedBarrel = wantedValid && compat::upperCase(fgSlice.text(wantedRow, 2)) == "BARREL";
        int best = 0;
        bool any = false;
        for (int r = 1; r <= last; ++r)
            if (candidate(r, false)) {
                // The first candidate is the default and a later marked one replaces it. With
                // candidates 1 and 3, row 3 wins if marked, otherwise row 1.
                if (!any) best = r;
                else if (marked(r)) best = r;
                any = true;
            }
        if (any) {
            const bool wantedIsCandidate = wantedValid && candidate(wantedRow, false);
            // Marks are cleared only after best has been found, because that search reads them.
            for (int r = 1; r <= last; ++r) fgSlice.setText(r, 1, "0");
            pad = wantedIsCandidate ? wantedRow : best;
            fgSlice.setText(pad, 1, "-1");
        } else if (!wantedBarrel) {
            // The wanted row is left out of the clearing because the toggle below still needs its
            // old mark.
            for (int r = 1; r <= last; ++r)
                if (r != wantedRow) fgSlice.setText(r, 1, "0");
            if (wantedValid) {
                if (clicked) {
                    // A click toggles: clicking the marked row leaves no pad slice. Row 0 is then
                    // remembered, so later validations keep it that way unless a candidate
                    // appears.
                    const bool now = !marked(wantedRow);
                    fgSlice.setText(wantedRow, 1, now ? "-1" : "0");
                    pad = now ? wantedRow : 0;
                } else {
                    fgSlice.setText(wantedRow, 1, "-1");
                    pad = wantedRow;
                }
            }
        } else {
            // A barrel slice was wanted and there is no candidate: the marks stay untouched and
            // the first marked row, if any, is remembered.
            for (int r = 1; r <= last && pad == 0; ++r)
                if (marked(r)) pad = r;
        }
    } else {
        for (int r = 1; r <= last; ++r) fgSlice.setText(r, 1, "0");
        std::vector<int> candidates;
        for (int r = 1; r <= last; ++r)
            if (candidate(r, true)) candidates.push_back(r);
        const auto isCandidate = [&](int r) { return std::find(candidates.begin(), candidates.end(), r) != candidates.end(); };
        if (!candidates.empty()) {
            // Preference runs from the wanted row to the remembered one to the first candidate.
            // With candidates 1 and 3 and the pad on 3, asking for row 2 leaves it on 3.
            pad = isCandidate(wantedRow) ? wantedRow : isCandidate(intPadSliceRow) ? intPadSliceRow : candidates.front();
        } else if (wantedRow >= 1 && wantedRow <= last) {
            pad = wantedRow;
        } else if (last >= 1) {
            // Without a candidate or a usable wanted row, the search runs from the last slice
            // upwards: for a Bottom slice if slice 1 is the barrel, otherwise for any slice that
            // is not a barrel.
            if (referenceOf(1) == "BARREL") {
                for (int r = last; r >= 1 && pad == 0; --r)
                    if (referenceOf(r) == "BOTTOM") pad = r;
            } else {
                for (int r = last; r >= 1 && pad == 0; --r)
                    if (referenceOf(r) != "BARREL") pad = r;
            }
        }
        // Last resort is the last slice. With an empty grid this is 0, and nothing is marked.
        if (pad == 0) pad = last;
        if (pad >= 1) fgSlice.setText(pad, 1, "-1");
    }
    intPadSliceRow = static_cast<int16_t>(pad);
}
