// The pad grid: cell editors and their checks, the changed-row marker, Apply
// (name rules, uniqueness, renames, re-inserts, pad data, size orientation)
// and Delete.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/mdlFormatDataNames.h"
#include "app/mdlFormatDataConversions.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "app/mdlRegional.h"
#include "compat/KeyedHash.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/clsPadStack.h"
#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colPadStacks.h"
#include "model/colPads.h"
#include "model/mdlModelRefs.h"
#include "shell/main/ShellText.h"
#include "project/mdlCadImport.h"
#include "steps/landpatterneditor/EditorSupport.h"
#include "steps/landpatterneditor/frmStepLandPatternEditor.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"

using namespace lpeditor;
using mdlModel::objectRef;

namespace {

// The viewer's attribute ids of the keywords met, each asked once (member 65).
class KeywordIds {
public:
    int16_t of(std::string_view keyword) {
        for (const auto& [text, id] : ids_)
            if (text == keyword) return id;
        int16_t id = 0;
        vx().getKeywordIndex(std::string(keyword), id);
        ids_.emplace_back(keyword, id);
        return id;
    }

private:
    std::vector<std::pair<std::string, int16_t>> ids_;
};

}  // namespace

struct frmStepLandPatternEditor::ApplyRun {
    std::shared_ptr<colPads> snapshot;
    std::set<std::string> newNames;  // upper-cased
    // The turn of each pad stack, read once per Apply.
    std::map<int16_t, double> stackAngle;
    // Each pad stack's record and pad-stack grid row, looked up once per Apply.
    struct Stack {
        const clsPadStack* record = nullptr;
        int row = 0;
        bool top = false, bottom = false;
        std::string shape;  // the row's "Shape"
    };
    std::map<std::string, Stack, std::less<>> stacks;
    KeywordIds keywordIds;
    // The project's unit and the viewer's page unit (member 53), read once: places
    // convert as mdlFormatData::projectUnitsToPageUnits converts them.
    int32_t unit = 0;
    int16_t pageUnit = 0;
    // The rows applied so far, unmarked together at the end or after an error.
    std::vector<int> applied;
    int16_t geom = 0;  // the land pattern's geometry
    // The marked rows, in grid order.
    std::vector<int> marked;
    // The row being applied, its cells read once: name, number and pad-stack geometry
    // texts, place in page units, rotation, insert position, pad-stack geometry, and
    // its working pad once Apply found it.
    const std::string* name = nullptr;
    const std::string* number = nullptr;
    const std::string* stackText = nullptr;
    double x = 0, y = 0, rotation = 0;
    int32_t pos = 0;
    int16_t stackGeom = 0;
    clsPad* pad = nullptr;
    std::string insertName;  // the name member 59 gave, its buffer kept from row to row
    // Per grid row, the working pad named exactly as the row; dropped when a rename changes the pads.
    std::vector<clsPad*> rowPads;
};

namespace {

constexpr int16_t kMaxPadNumber = 32767;
// Places beyond this (page units) do not fit the pads' single-precision fields.
constexpr double kMaxPlace = 1e30;

std::string trimmed(const std::string& s) { return ShellText::trimBlanks(s); }

// Letters, digits and the underscore, at most 16: a name the rules pass as it is.
bool plainName(const std::string& name) {
    if (name.empty() || name.size() > 16) return false;
    for (unsigned char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')) return false;
    return true;
}

// The text without leading and trailing blanks and tabs, as ShellText::trimBlanks gives it.
std::string_view trimmedView(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return s.substr(a, b - a);
}

// Texts seen so far, compared as compat::upperCase makes them, in an
// open-addressed table sized once. The texts are views: they must outlive it.
class SeenTexts {
public:
    explicit SeenTexts(size_t n) : slots_(std::bit_ceil(2 * n + 2), 0) { texts_.reserve(n); }
    // False when the text (without regard to case) was added before.
    bool add(std::string_view text) {
        const size_t mask = slots_.size() - 1;
        const uint64_t h = foldedHash(text);
        for (size_t i = static_cast<size_t>(h) & mask;; i = (i + 1) & mask) {
            if (slots_[i] == 0) {
                texts_.push_back({text, h});
                slots_[i] = static_cast<uint32_t>(texts_.size());
                return true;
            }
            const Seen& s = texts_[slots_[i] - 1];
            if (s.hash == h && compat::equalsIgnoreCase(s.text, text)) return false;
        }
    }

private:
    struct Seen {
        std::string_view text;
        uint64_t hash;
    };
    // The keyed hash of the upper-cased text (the pad names come from the CAD
    // file); ASCII folds on the fly.
    static uint64_t foldedHash(std::string_view text) {
        for (const unsigned char c : text)
            if (c >= 0x80) return compat::keyedHash(compat::upperCase(text));
        return compat::keyedHashAsciiUpper(text);
    }
    std::vector<uint32_t> slots_;  // 1 + the text's place in texts_, 0 when free
    std::vector<Seen> texts_;
};

// The working pads and their positions (1-based) by data position, in an
// open-addressed table sized once; a data position two pads share finds none.
class PadsByDataPosition {
public:
    explicit PadsByDataPosition(const colPads& pads)
        : slots_(std::bit_ceil(2 * static_cast<size_t>(pads.Count()) + 2)) {
        int32_t at = 0;
        for (const auto& pad : pads) {
            ++at;
            if (!pad) continue;
            Slot& s = slot(pad->lngDataPosition);
            s.pad = s.used ? nullptr : pad.get();
            s.at = at;
            s.used = true;
        }
    }
    // Null when no pad, or more than one, has that data position.
    clsPad* find(int32_t pos, int32_t& at) {
        const Slot& s = slot(pos);
        at = s.at;
        return s.used ? s.pad : nullptr;
    }

private:
    struct Slot {
        int32_t pos = 0;
        int32_t at = 0;
        clsPad* pad = nullptr;
        bool used = false;
    };
    Slot& slot(int32_t pos) {
        const size_t mask = slots_.size() - 1;
        // Keyed: the data positions come from the CAD file.
        for (size_t i = compat::keyedHash(static_cast<uint32_t>(pos)) & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (!s.used) {
                s.pos = pos;
                return s;
            }
            if (s.pos == pos) return s;
        }
    }
    std::vector<Slot> slots_;
};

std::string illegalsList() {
    return "List of Illegals:  \" # ' , . / : ; < > @ \\ ` |";
}

}  // namespace

void frmStepLandPatternEditor::wirePadGrid() {
    ui::Grid& g = vsgLandPattern;
    g.click.on([this] { vsgLandPattern_selectionHandling(); });
    g.rowColChange.on([this] { vsgLandPattern_rowColChange(); });
    // The selection follows the current row after RowColChange: a move by the keys paints it again.
    g.selChange.on([this] { highlightSelectedPads(); });
    g.enterCell.on([this] { vsgLandPattern_enterCell(); });
    g.beforeEdit.on([this](int r, int c, bool& cancel) { vsgLandPattern_beforeEdit(r, c, cancel); });
    g.validateEdit.on([this](int r, int c, bool& cancel) { vsgLandPattern_validateEdit(r, c, cancel); });
    // A pick from the pad-stack list commits it, as the other grids' lists do.
    g.comboCloseUp.on([](int, int c, bool& finish) { finish = c == colPadStack; });
}

void frmStepLandPatternEditor::setPadAddDeleteEnabled(bool enabled) {
    cmdAdd.setEnabled(enabled);
    cmdDelete.setEnabled(enabled);
    vx().setPointPicking(false);
}

// ---- grid events

void frmStepLandPatternEditor::vsgLandPattern_selectionHandling() {
    highlightSelectedPads();
    cmdEditGroup.setEnabled(vsgLandPattern.selectedCount() > 0);
    if (blnFirstGridSelection && vsgLandPattern.row() == 1 && vsgLandPattern.col() == colPadNo &&
        !vsgLandPattern.editing())
        vsgLandPattern.editCell();
    blnFirstGridSelection = false;
}

void frmStepLandPatternEditor::vsgLandPattern_rowColChange() {
    if (!vsgLandPattern.editing()) vsgLandPattern.editCell();
    highlightSelectedPads();
    blnFirstGridSelection = false;
}

void frmStepLandPatternEditor::vsgLandPattern_enterCell() {
    if (vsgLandPattern.col() != colPadStack) return;
    if (!vsgLandPattern.editing()) vsgLandPattern.editCell();
    ui::pumpEvents();
}

void frmStepLandPatternEditor::vsgLandPattern_beforeEdit(int row, int col, bool& cancel) {
    (void)row;
    vsgLandPattern.setComboList(col == colPadStack ? strPadStackComboList : std::string());
    if (cancel) return;
    highlightSelectedPads();
    cmdEditGroup.setEnabled(true);
}

void frmStepLandPatternEditor::vsgLandPattern_validateEdit(int row, int col, bool& cancel) {
    ui::Grid& g = vsgLandPattern;
    std::string text = g.editText();
    double v = 0;
    const bool isNumber = numeric(text, v);
    switch (col) {
        case colPadName:
            if (!isNumber) g.setEditText(compat::upperCase(text));
            break;
        case colPadNo: {
            std::string s = text;
            if (!isNumber) {
                cancel = true;
            } else if (mdlFormatData::exceedsDecimalPlaces(s, true)) {
                cancel = true;
            } else if (v < 1) {
                mdlMain::showMessageBox("Pad number needs to be greater than 0", ui::MsgButtons::Ok,
                                        ui::MsgIcon::None);
                cancel = true;
            } else if (v > kMaxPadNumber) {
                mdlMain::showMessageBox("Pad number exceeds max value of " + std::to_string(kMaxPadNumber) + ".",
                                        ui::MsgButtons::Ok, ui::MsgIcon::None);
                cancel = true;
            } else {
                g.setEditText(std::to_string(compat::toInt32(v)));
            }
            break;
        }
        case colXLoc:
        case colYLoc: {
            std::string s = text;
            // A place the pads' single-precision fields cannot hold is refused like a text.
            if (!isNumber || !(std::abs(mdlFormatData::projectUnitsToPageUnits(v)) < kMaxPlace) ||
                mdlFormatData::exceedsDecimalPlaces(s, true))
                cancel = true;
            else
                g.setEditText(mdlFormatData::formatDecimals(v, -1));
            break;
        }
        case colRotation: {
            std::string s = text;
            if (!isNumber || v < 0 || v > 359)
                cancel = true;
            else if (mdlFormatData::exceedsDecimalPlaces(s, true))
                cancel = true;
            break;
        }
        default:
            break;
    }
    // Marked whether or not the edit was refused, when the text differs.
    if (g.editText() != g.text(row, col)) {
        markRow(row);
        setPadAddDeleteEnabled(false);
        cmdApply.setEnabled(true);
        if (col == colPadStack && g.comboIndex() >= 0) g.setText(row, colPadGeom, g.comboData(g.comboIndex()));
    }
}

// ---- Apply

bool frmStepLandPatternEditor::hasIllegalPadNames() {
    ui::Grid& g = vsgLandPattern;
    for (int r = 1; r < g.rows(); ++r) {
        const std::string& name = g.text(r, colPadName);
        std::string cleaned;
        // An empty name is refused as one whose cleaned form is empty.
        if (plainName(name) || (!name.empty() && mdlFormatData::removeInvalidCharacters(name, cleaned, true, 16)))
            continue;
        if (cleaned.empty()) {
            mdlMain::showMessageBox(std::string("Illegal pad name found.") + kCrLf + kCrLf + "The pad name " + name +
                                        " is not valid." + kCrLf + "The pad must be renamed before you can continue." +
                                        kCrLf + kCrLf + illegalsList() + " - and all control characters",
                                    ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            return true;
        }
        if (cleaned == name) {
            mdlMain::showMessageBox(std::string("Illegal pad name found.") + kCrLf + kCrLf + "The pad name " + name +
                                        " is not valid" + kCrLf + "because it is longer than 16 characters in length." +
                                        kCrLf + "The pad must be renamed before you can continue.",
                                    ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            return true;
        }
        const std::string text = std::string("Illegal pad name found.") + kCrLf + illegalsList() +
                                 mdlRegional::g_strRegionalDecimal + " - and all control characters" + kCrLf + kCrLf +
                                 "Change the illegal pad name now?" + kCrLf + "From:\t" + name + kCrLf + "To:  \t" +
                                 cleaned + kCrLf + kCrLf +
                                 "If no, then you will need to go change it by hand before continuing.";
        if (mdlMain::showMessageBox(text, ui::MsgButtons::YesNo, ui::MsgIcon::Question,
                                    "Auto change illegal pad name?") != ui::MsgResult::Yes)
            return true;
        g.setText(r, colPadName, cleaned);
    }
    return false;
}

// Names first, then numbers, each its first repeat in row order (trimmed, without
// regard to case); both columns in one pass.
bool frmStepLandPatternEditor::hasDuplicatePadNamesOrNumbers() {
    const ui::Grid& g = vsgLandPattern;
    const size_t n = g.rows() > 1 ? static_cast<size_t>(g.rows() - 1) : 0;
    SeenTexts names(n), numbers(n);
    bool numberRepeated = false;
    std::string_view number;
    for (int r = 1; r < g.rows(); ++r) {
        const std::string_view name = trimmedView(g.text(r, colPadName));
        if (!names.add(name)) {
            mdlMain::showMessageBox("Pad name should be unique. Please check the pad name " + std::string(name),
                                    ui::MsgButtons::Ok, ui::MsgIcon::None);
            return true;
        }
        if (numberRepeated) continue;
        const std::string_view t = trimmedView(g.text(r, colPadNo));
        if (!numbers.add(t)) {
            numberRepeated = true;
            number = t;
        }
    }
    if (!numberRepeated) return false;
    mdlMain::showMessageBox("Pad numbers should be unique. Please check the pad number " + std::string(number),
                            ui::MsgButtons::Ok, ui::MsgIcon::None);
    return true;
}

void frmStepLandPatternEditor::cmdApply_Click() {
    if (vsgLandPattern.editing() && !vsgLandPattern.finishEditing()) return;
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    if (hasIllegalPadNames() || hasDuplicatePadNamesOrNumbers()) {
        ui::services().setMousePointer(ui::MousePointer::Default);
        return;
    }
    ApplyRun run;
    try {
        for (int r = 1; r < vsgLandPattern.rows(); ++r)
            if (isRowMarked(r)) run.marked.push_back(r);
        // The copy is needed only when a marked row renames its pad; otherwise the
        // working pads are still as they were when their row is reached.
        run.snapshot = renamesPending(run) ? objectRef(colNewPads, "colNewPads").CopySelf() : colNewPads;
        applyRows(run);
    } catch (const std::exception& e) {
        // Rows applied so far lose their mark; the others wait for the next Apply.
        for (int r : run.applied)
            vsgLandPattern.setCellBackColor(r, 0, r, vsgLandPattern.cols() - 1, ui::colours::White);
        ui::services().setMousePointer(ui::MousePointer::Default);
        showTrappedError(kName, "cmdApply_Click", e.what());
        return;
    }
    vsgLandPattern.setCellBackColor(1, 0, vsgLandPattern.rows() - 1, vsgLandPattern.cols() - 1, ui::colours::White);
    vx().setPointPicking(false);
    cmdApply.setEnabled(false);
    setPadAddDeleteEnabled(true);
    ui::services().setMousePointer(ui::MousePointer::Default);
    blnLandPatternEdited = true;
}

bool frmStepLandPatternEditor::renamesPending(ApplyRun& run) const {
    const ui::Grid& g = vsgLandPattern;
    if (!colNewPads) return !run.marked.empty();
    const colPads& pads = *colNewPads;
    run.rowPads.assign(static_cast<size_t>(std::max(g.rows(), 0)), nullptr);
    // Each row's pad through its data position; the pad must be keyed and named as the row.
    PadsByDataPosition byPosition(pads);
    for (int r : run.marked) {
        const std::string& text = g.text(r, colPadName);
        const std::string_view name = trimmedView(text);
        int32_t at = 0;
        clsPad* pad = byPosition.find(cellInt(g.text(r, colDataPos)), at);
        if (!pad || pad->strName != name || pads.KeyAt(at) != name) {
            run.rowPads.clear();
            return true;
        }
        if (text.size() == name.size()) run.rowPads[static_cast<size_t>(r)] = pad;
    }
    return false;
}

void frmStepLandPatternEditor::applyRows(ApplyRun& run) {
    ui::Grid& g = vsgLandPattern;
    run.geom = landPatternGeometry();
    run.unit = project().intUnitsOfMeasurement;
    vx().getPageUnit(run.pageUnit);
    const auto toPage = [&run](double v) {
        return mdlFormatData::isUnitCode(run.unit) ? mdlFormatData::convertUnits(v, run.unit, run.pageUnit) : 0.0;
    };
    for (int r : run.marked) {
        run.name = &g.text(r, colPadName);
        run.number = &g.text(r, colPadNo);
        run.stackText = &g.text(r, colPadGeom);
        run.pos = cellInt(g.text(r, colDataPos));
        run.stackGeom = static_cast<int16_t>(cellInt(*run.stackText));
        run.pad = nullptr;
        if (renamePadFromGrid(r, run)) run.rowPads.clear();
        run.x = run.y = run.rotation = 0;
        numeric(g.text(r, colXLoc), run.x);
        numeric(g.text(r, colYLoc), run.y);
        numeric(g.text(r, colRotation), run.rotation);
        run.x = toPage(run.x);
        run.y = toPage(run.y);
        if (!(std::abs(run.x) < kMaxPlace && std::abs(run.y) < kMaxPlace))
            throw std::runtime_error("The place of pad " + *run.name + " is out of range.");
        int32_t newId = 0;
        if (reinsertPadGraphic(r, newId, run)) return;
        float xSize = 0, ySize = 0;
        updatePadFromGrid(r, newId, xSize, ySize, run);
        orientSizes(r, xSize, ySize, run);
        run.applied.push_back(r);
    }
}

bool frmStepLandPatternEditor::renamePadFromGrid(int /*row*/, ApplyRun& run) {
    const int16_t geom = run.geom;
    const int32_t pos = run.pos;
    int16_t inserted = 0, mirror = 0, itype = 0;
    float x = 0, y = 0, scale = 0, rotation = 0;
    std::string& oldName = run.insertName;
    vx().getInsert(geom, pos, inserted, x, y, scale, rotation, mirror, itype, oldName);
    if (trimmedView(*run.name) == oldName) return false;
    const std::string newName(trimmedView(*run.name));
    colPads& pads = *colNewPads;
    const clsPad& old = objectRef(run.snapshot->Item(oldName), "clsPad");
    if (pads.Exists(oldName) && !run.newNames.count(compat::upperCase(oldName))) pads.Remove(oldName);
    if (pads.Exists(newName)) pads.Remove(newName);
    auto pad = pads.Add(newName, old.intGeometrynumber, old.sglRotation, old.sglXLocation, old.sglYLocation,
                        old.strShape, old.sglXSize, old.sglYSize, old.sglDrillSize, newName);
    run.newNames.insert(compat::upperCase(newName));
    pad->lngNumber = old.lngNumber;
    pad->blnSMD = old.blnSMD;
    pad->blnTop = old.blnTop;
    pad->blnBottom = old.blnBottom;
    pad->intDefaultPinOrientation = old.intDefaultPinOrientation;
    pad->strDefaultPinShape = old.strDefaultPinShape;
    pad->dblDefaultPinPitch = old.dblDefaultPinPitch;
    pad->dblXRelativeToLandPatternCentroid = old.dblXRelativeToLandPatternCentroid;
    pad->dblYRelativeToLandPatternCentroid = old.dblYRelativeToLandPatternCentroid;
    pad->strXGroup = old.strXGroup;
    pad->strYGroup = old.strYGroup;
    pad->dblHomePadSizeX = old.dblHomePadSizeX;
    pad->dblHomePadSizeY = old.dblHomePadSizeY;
    pad->dblClosestPadSizeX = old.dblClosestPadSizeX;
    pad->dblClosestPadSizeY = old.dblClosestPadSizeY;
    pad->strClosestPadShape = old.strClosestPadShape;
    pad->dblClosestPadPitchX = old.dblClosestPadPitchX;
    pad->dblClosestPadPitchY = old.dblClosestPadPitchY;
    pad->strDefaultFamily = old.strDefaultFamily;
    pad->strInsertedSurface = old.strInsertedSurface;
    pad->lngDataPosition = old.lngDataPosition;
    vx().renameInsert(geom, pos, newName);
    if (old.colAttributes())
        for (const auto& a : *old.colAttributes()) {
            const bool pinNumber = compat::equalsIgnoreCase(a->strKeyword, "PINNR");
            pad->colAttributes()->Add(a->strKeyword, pinNumber ? *run.number : a->strValueAsStored(),
                                      a->strKeyword);
        }
    return true;
}

bool frmStepLandPatternEditor::reinsertPadGraphic(int row, int32_t& newElementId, ApplyRun& run) {
    ui::Grid& g = vsgLandPattern;
    vxeditor::VxControl& v = vx();
    const int16_t geom = run.geom;
    const int32_t oldPos = run.pos;
    const std::string& name = *run.name;
    const double x = run.x, y = run.y, rot = run.rotation;
    bool failed = false;
    // Any result but 0 leaves the old insert: the row is not applied.
    if (v.deleteEntity(geom, oldPos) != 0) {
        failed = true;
    } else if (v.addInsert(geom, run.stackGeom, name, 2, x, y, rot, 0, -1, newElementId) < 0) {
        // The old insert back, as the snapshot has it, and the walk ends with a word.
        failed = true;
        if (auto old = run.snapshot->find(name)) {
            int32_t pos = 0;
            if (v.addInsert(geom, static_cast<int16_t>(old->intGeometrynumber), old->strName, 2, old->sglXLocation,
                            old->sglYLocation, old->sglRotation, 0, -1, pos) == 0) {
                old->lngDataPosition = pos;
                if (auto work = colNewPads->find(name)) work->lngDataPosition = pos;
                g.setText(row, colDataPos, std::to_string(pos));
            }
        }
        mdlMain::showMessageBox("The viewer could not insert pad " + name + ".", ui::MsgButtons::Ok,
                                ui::MsgIcon::Exclamation);
    } else {
        v.setCurrentEntity(geom, newElementId);
        clsPad& pad = padOfRow(row, run);
        auto& attributes = objectRef(pad.colAttributes(), "colAttributes");
        const std::string number(trimmedView(*run.number));
        bool hasPinNumber = false;
        for (const auto& a : attributes) {
            if (compat::equalsIgnoreCase(a->strKeyword, "PINNR")) {
                a->strValue(number);
                hasPinNumber = true;
            }
            if (v.setAttribute(run.keywordIds.of(a->strKeyword), a->strValueAsStored(), 2) < 0) failed = true;
        }
        if (!hasPinNumber) {
            attributes.Add("PINNR", number, "PINNR");
            if (v.setAttribute(run.keywordIds.of("PINNR"), number, 2) < 0) failed = true;
        }
    }
    v.redraw();
    return failed;
}

clsPad& frmStepLandPatternEditor::padOfRow(int row, ApplyRun& run) {
    if (!run.pad) {
        const size_t r = static_cast<size_t>(row);
        run.pad = r < run.rowPads.size() && run.rowPads[r]
                      ? run.rowPads[r]
                      : &objectRef(colNewPads->Item(*run.name), "clsPad");
    }
    return *run.pad;
}

void frmStepLandPatternEditor::updatePadFromGrid(int row, int32_t newElementId, float& xSize, float& ySize,
                                                 ApplyRun& run) {
    ui::Grid& g = vsgLandPattern;
    vxeditor::VxControl& v = vx();
    const int16_t smd = run.keywordIds.of("SMD");
    const std::string& geomText = *run.stackText;
    auto known = run.stacks.find(geomText);
    if (known == run.stacks.end()) {
        const clsPadStack& found =
            objectRef(objectRef(currentBoard().colPadStacks(), "colPadStacks").Item(geomText), "clsPadStack");
        ApplyRun::Stack s;
        s.record = &found;
        for (int r = 1; r < vsgPadStack.rows() && s.row == 0; ++r)
            if (cellInt(vsgPadStack.text(r, colGeomNum)) == found.intGeometrynumber) s.row = r;
        surfaceFlags(vsgPadStack.text(s.row, colSurface), s.top, s.bottom);
        s.shape = vsgPadStack.text(s.row, colShape);
        known = run.stacks.emplace(geomText, s).first;
    }
    const clsPadStack& stack = *known->second.record;
    xSize = static_cast<float>(stack.dblXSize);
    ySize = static_cast<float>(stack.dblYSize);
    const float drill = static_cast<float>(stack.dblDrillSize);
    const bool top = known->second.top, bottom = known->second.bottom;
    clsPad& pad = padOfRow(row, run);
    if (drill != 0) {
        v.removeAttribute(smd);
        pad.blnSMD = false;
    } else {
        v.setAttribute(smd, "", 2);
        pad.blnSMD = true;
    }
    pad.lngNumber = cellInt(*run.number);
    pad.intGeometrynumber = stack.intGeometrynumber;
    pad.lngDataPosition = newElementId;
    pad.sglXLocation = static_cast<float>(run.x);
    pad.sglYLocation = static_cast<float>(run.y);
    pad.sglRotation = static_cast<float>(run.rotation);
    pad.sglDrillSize = drill;
    pad.strShape = known->second.shape;
    pad.blnTop = top;
    pad.blnBottom = bottom;
    pad.strInsertedSurface = "T";
    g.setText(row, colDataPos, std::to_string(newElementId));
}

void frmStepLandPatternEditor::orientSizes(int row, float xSize, float ySize, ApplyRun& run) {
    auto known = run.stackAngle.find(run.stackGeom);
    if (known == run.stackAngle.end()) known = run.stackAngle.emplace(run.stackGeom, mdlCadImport::padStackTurn(run.stackGeom)).first;
    takeStackSizes(padOfRow(row, run), xSize, ySize, known->second);
}

// ---- Delete

void frmStepLandPatternEditor::cmdDelete_Click() {
    ui::Grid& g = vsgLandPattern;
    if (g.selectedCount() == 0 || g.row() < 0) return;
    const int16_t geom = landPatternGeometry();
    const std::vector<int> rows = g.selectedRows();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int r = *it;
        if (vx().deleteEntity(geom, cellInt(g.text(r, colDataPos))) != 0) continue;
        const std::string name = trimmed(g.text(r, colPadName));
        if (colNewPads->Exists(name)) colNewPads->Remove(name);
        g.removeItem(r);
    }
    vx().setPointPicking(false);
    vx().redraw();
    cmdEditGroup.setEnabled(false);
    blnLandPatternEdited = true;
}
