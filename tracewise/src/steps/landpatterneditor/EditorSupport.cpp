/*
 * Gives the land-pattern editor's forms common helpers for reaching the open model, reading and
 * writing cell texts, and ordering names. Nothing is cached here: project and board are looked up
 * on each call, and the other helpers work on their arguments. Two number readers stand side by
 * side: numeric follows the user's locale for typed or displayed values, while cellInt reads whole
 * numbers in the English form. Callers that need to tell bad input from a real zero must use
 * numeric, since cellInt answers 0 for both.
 */
#include "steps/landpatterneditor/EditorSupport.h"

#include <deque>
#include <map>

#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "app/mdlMainSort.h"
#include "app/mdlTimeReport.h"
#include "compat/LocaleSymbols.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsPad.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/mdlModelRefs.h"
#include "model/mdlPadTurn.h"
#include "app/ShellForms.h"
#include "shell/main/ShellText.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace lpeditor {

using mdlModel::objectRef;

clsProject& project() { return objectRef(gProject, "gProject"); }

// Looks the board up by strCurrentBoard each time, so a reference kept across a change of that key
// still means the earlier board.
clsBoard& currentBoard() {
    clsProject& p = project();
    return objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
}

vxeditor::VxControl& vx() { return vxeditor::instance(); }

// The cast also gives null when the form is not found, so callers must test the result before
// using it.
frmStepAssignPackages* assignPackages() {
    return dynamic_cast<frmStepAssignPackages*>(ShellForms::find(frmStepAssignPackages::kName));
}

void selectTrimmedText(ui::Text& box) {
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(ShellText::trimBlanks(box.text()).size()));
}

void logLine(const std::string& text) {
    std::string path = frmStepAssignPackages::kLogName;
    mdlTimeReport::writeTimeReport(path, text + kCrLf, false);
}

bool isTwoTerminalFamily(const std::string& family) {
    for (const char* f : {"Cap", "MelfCap", "Res", "MelfRes", "Chip", "Pcap"})
        if (compat::equalsIgnoreCase(family, f)) return true;
    return false;
}

// Short plain numbers are read here, the rest by the locale parse. With "." as decimal symbol,
// "-12.50" gives mantissa 1250 and fraction 2, so 1250 / 100 = 12.5, then the sign.
bool numeric(const std::string& text, double& value) {
    // [-]digits[decimal digits] with at most 15 digits, the grid's own form, read as
    // the full parse reads it: the digits as a whole number over a power of ten.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const compat::LocaleSymbols& symbols = compat::localeSymbols();
    const std::string& decimal = symbols.decimal;
    const char point = decimal.size() == 1 ? decimal[0] : '\0';
    // Other decimal symbols, and a group symbol that starts like the decimal one, are left to the full parse.
    if ((point == '.' || point == ',') && (symbols.group.empty() || symbols.group[0] != point) && !text.empty() &&
        text.size() <= 17) {
        size_t i = text[0] == '-' ? 1 : 0;
        uint64_t mantissa = 0;
        // fraction stays -1 until the decimal symbol is met, then counts the digits after it; a
        // second symbol ends the loop early and leaves the text to the full parse.
        int digits = 0, fraction = -1;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (c >= '0' && c <= '9') {
                mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
                ++digits;
                if (fraction >= 0) ++fraction;
            } else if (c == point && fraction < 0) {
                fraction = 0;
            } else {
                break;
            }
        }
        // Up to 15 digits and the powers of ten used here are exact in a double, so the division
        // is the only rounding. A lone "-" has no digits and falls through.
        if (i == text.size() && digits > 0 && digits <= 15) {
            const double v = static_cast<double>(mantissa) / kPowers[fraction > 0 ? fraction : 0];
            value = text[0] == '-' ? -v : v;
            return true;
        }
    }
    return compat::tryParseRegionalNumber(text, value);
}

int32_t cellInt(const std::string& text) {
    // Plain digits, the grid's own form, need no number parse.
    if (!text.empty() && text.size() <= 9) {
        int32_t n = 0;
        bool digits = true;
        for (char c : text) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            n = n * 10 + (c - '0');
        }
        if (digits) return n;
    }
    double v = 0;
    // The negated range test also turns away NaN, which fails both comparisons. Both limits are
    // themselves excluded, so "2147483647" gives 0.
    if (!compat::tryParseEnglishNumber(text, v) || !(v > -2147483648.0 && v < 2147483647.0)) return 0;
    return compat::toInt32(v);
}

// Both flags are written on every call, so callers need not clear them first.
void surfaceFlags(const std::string& surface, bool& top, bool& bottom) {
    const std::string s = compat::upperCase(surface);
    top = s == "TOP" || s == "BOTH";
    bottom = s == "BOTTOM" || s == "BOTH";
}

std::string surfaceText(bool top, bool bottom) {
    if (top && bottom) return "Both";
    if (top) return "Top";
    if (bottom) return "Bottom";
    return "";
}

// Goes through the text on purpose: the result has the precision the user sees, and so compares
// equal to a number read from a cell showing the same text.
double displayValue(double pageUnits) {
    double v = 0;
    numeric(mdlFormatData::formatPageUnitsProjectUnits(pageUnits), v);
    return v;
}

void showTrappedError(const std::string& form, const std::string& procedure, const std::string& description) {
    mdlMain::showMessageBox(description, ui::MsgButtons::Ok, ui::MsgIcon::None, form + ", " + procedure);
}

// Returns the first matching row below the fixed ones, or -1 when there is none.
int findDataRow(const ui::Grid& grid, int col, const std::string& text, bool caseSensitive) {
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        if (caseSensitive ? grid.text(r, col) == text : compat::equalsIgnoreCase(grid.text(r, col), text)) return r;
    return -1;
}

void takeStackSizes(clsPad& pad, double xSize, double ySize, double stackTurn) {
    // When the pad lies across its stack, the two sizes change places: 60 by 20 is stored as X 20,
    // Y 60.
    const bool across = mdlPadTurn::padTurn(pad.strShape, xSize, ySize, pad.sglRotation, stackTurn).across;
    pad.sglXSize = static_cast<float>(across ? ySize : xSize);
    pad.sglYSize = static_cast<float>(across ? xSize : ySize);
}

// Sorts a copy of the names, then maps each sorted name back to its position. For {"10", "2", "2"}
// the sorted list is "2", "2", "10" and the result 1, 2, 0.
std::vector<size_t> naturalOrder(const std::vector<std::string>& names) {
    std::vector<std::string> sorted = names;
    mdlMain::sortNatural(sorted);
    // One queue of positions per name; taking from the front hands out equal names in their first
    // order and uses no position twice.
    std::map<std::string, std::deque<size_t>> at;
    for (size_t i = 0; i < names.size(); ++i) at[names[i]].push_back(i);
    std::vector<size_t> order;
    order.reserve(names.size());
    for (const std::string& n : sorted) {
        auto& q = at[n];
        if (q.empty()) continue;
        order.push_back(q.front());
        q.pop_front();
    }
    return order;
}

}  // namespace lpeditor
