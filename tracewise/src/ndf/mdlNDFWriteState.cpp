/*
 * Keeps the one state that an export's writers share and answers their questions from it.
 * buildUnitTable has to run at the start of an export: the length conversions rely on the page
 * unit it reads, and subtype marks go into the register it creates. Pairs must be marked before
 * isSubtypeUsed can find them. findBoardSides returns nothing but leaves its answer in two shared
 * flags, which therefore describe the board asked about last.
 */
#include "ndf/mdlNDFWriteState.h"

#include <string>

#include "app/mdlFormatDataConversions.h"
#include "compat/Error.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypePins.h"
#include "model/colSubtypes.h"
#include "model/mdlModelRefs.h"
#include "ndf/NdfExportPins.h"
#include "ndfcheck/NdfText.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlNDFWrite {
namespace {

using mdlModel::objectRef;

// The unit table is indexed with mdlFormatData's unit codes, so both counts must agree or the fill
// would miss codes or run past the known ones.
static_assert(NdfExportState::kUnitCount == mdlFormatData::kPageUnitCount);

NdfExportState& g_state = detail::g_exportState;

// A factor is the target's units per inch over the source's: inches to mils is 1000 / 1 = 1000.
// The diagonal is set to exactly 1, so same-unit conversions bring no rounding.
void fillUnitTable(NdfExportState& s) {
    for (int from = 0; from < NdfExportState::kUnitCount; ++from)
        for (int to = 0; to < NdfExportState::kUnitCount; ++to)
            s.unitTable[from][to] =
                from == to ? 1.0 : mdlFormatData::unitsPerInch(to) / mdlFormatData::unitsPerInch(from);
}

}  // namespace

namespace detail {
// Defined outside the unnamed namespace because the inline exportState() in the header needs to
// link to it.
NdfExportState g_exportState;
}

void buildUnitTable() {
    NdfExportState& s = g_state;
    fillUnitTable(s);
    int16_t unit = 0;
    const int16_t status = vxeditor::instance().getPageUnit(unit);
    // Leaving here keeps the rest of the state, register and side flags included, as the previous
    // export left it; only the unit table has been filled.
    if (status < 0)
        throw compat::Error(compat::err::InvalidArgument, "mdlNDFWrite:buildUnitTable",
                            "The CAD viewer did not report its page unit (status " + std::to_string(status) + ").");
    s.intPageUnit = unit;
    s.milsFactor = getUnitFactor(unit, 1);
    s.colUsedSubtypes = std::make_shared<colSubtypeNameNumbers>();
    s.g_clsExportPanel.reset();
    s.g_clsExportBoard.reset();
    s.g_dictBoardXExtents.RemoveAll();
    s.g_dictBoardYExtents.RemoveAll();
    s.groupPointsLeftOut.clear();
    s.blnTopSideUsed = false;
    s.blnBottomSideUsed = false;
    // The entries are keyed by board address, which a board of a later export could reuse, so none
    // may outlive the export.
    s.boardSides.clear();
    s.masterBoard.reset();
    s.masterCopies.clear();
}

double getUnitFactor(int16_t from, int16_t to) {
    for (const int16_t code : {from, to})
        if (code < 0 || code >= NdfExportState::kUnitCount)
            throw compat::Error(compat::err::SubscriptOutOfRange, "mdlNDFWrite:getUnitFactor",
                                "The unit code " + std::to_string(code) + " is not one of 0 to 4.");
    // The table is the same for every export; a caller before the first one gets it too.
    if (g_state.unitTable[0][0] == 0) fillUnitTable(g_state);
    // Row is the source unit, column the target. A filled table has 1 in its first cell, which is
    // why a 0 there marks it as not yet filled.
    return g_state.unitTable[static_cast<size_t>(from)][static_cast<size_t>(to)];
}

// The value is rounded before it becomes text: with inches as page unit, 0.1234567 is written as
// 123.457 mils.
void appendMils(std::string& line, double pageUnits) { NdfText::appendNumber(line, toMils(pageUnits)); }

// Unlike toMils this does not round: 250 mils on an inch page give 0.25.
double milsToPageUnits(double mils) { return mils * getUnitFactor(1, g_state.intPageUnit); }

// The views point at string literals, which live as long as the program, so a caller may keep them
// after the name passed in is gone.
std::string_view shapeCodeOf(std::string_view shapeName) {
    if (shapeName == "Rectangle") return "R";
    if (shapeName == "Square") return "Sq";
    if (shapeName == "Circle" || shapeName == "Round") return "C";
    if (shapeName == "Oblong") return "Ob";
    return "U";
}

std::string getShapeCode(std::string_view shapeName) { return std::string(shapeCodeOf(shapeName)); }

void markSubtypeUsed(const std::string& family, const std::string& subtype) {
    // The pair registered last, in the register it went to: registering it again changes nothing.
    static const colSubtypeNameNumbers* lastRegister = nullptr;
    static std::string lastFamily, lastSubtype;
    colSubtypeNameNumbers& reg = objectRef(g_state.colUsedSubtypes, "colUsedSubtypes");
    // Spares the lookups when successive calls bring the same pair. The comparison heeds letter
    // case; a pair that differs only in case goes on to the register, whose keys ignore it.
    if (&reg == lastRegister && family == lastFamily && subtype == lastSubtype) return;
    // Empty names are added anew each time.
    if (!family.empty() && !subtype.empty()) {
        lastRegister = &reg;
        lastFamily = family;
        lastSubtype = subtype;
    }
    if (!reg.Exists(family)) {
        auto entry = reg.Add(family, family);
        // The first subtype of a new family is number 1, the same as count plus one on an empty
        // list; a second distinct name then gets 2.
        objectRef(entry->colSubtypes(), "colSubtypes").Add(subtype, 1, subtype);
        return;
    }
    colSubtypes& subtypes = objectRef(reg.Item(family)->colSubtypes(), "colSubtypes");
    if (!subtypes.Exists(subtype)) subtypes.Add(subtype, subtypes.Count() + 1, subtype);
}

bool isSubtypeUsed(const std::string& family, const std::string& subtype) {
    const colSubtypeNameNumbers& reg = objectRef(g_state.colUsedSubtypes, "colUsedSubtypes");
    if (!reg.Exists(family)) return false;
    return objectRef(reg.Item(family)->colSubtypes(), "colSubtypes").Exists(subtype);
}

namespace {

// The side flags of the board's pins, walked in the model.
void examinePins(const clsBoard& board, bool& top, bool& bottom) {
    for (const auto& c : objectRef(board.colComponents(), "colComponents")) {
        const clsComponent& component = objectRef(c, "clsComponent");
        bool t = false, b = false;
        for (const auto& p : objectRef(component.colSubtypePins(), "colSubtypePins")) {
            const clsSubtypePin& pin = objectRef(p, "clsSubtypePin");
            if (NdfText::isUntestedFamily(pin.strFamily)) continue;
            // A pin open to both sides counts only for the side its component sits on; a surface
            // other than exactly "T" or "B" adds nothing.
            if (pin.blnTop && pin.blnBottom) {
                if (component.strSurface == "T") t = true;
                if (component.strSurface == "B") b = true;
            } else if (pin.blnBottom) {
                b = true;
            } else if (pin.blnTop) {
                t = true;
            }
        }
        top = top || t;
        bottom = bottom || b;
        // Both flags set is the final answer, so the remaining components need no visit.
        if (top && bottom) return;
    }
}

void examineBoardSides(const clsBoard& board) {
    bool& top = g_state.blnTopSideUsed;
    bool& bottom = g_state.blnBottomSideUsed;
    top = bottom = false;
    // Kept pins save the walk through the model, but an incomplete set could miss a side, so it is
    // not used.
    if (const auto pins = keptExportPins(board); pins && pins->complete()) {
        top = pins->pinsOnTop();
        bottom = pins->pinsOnBottom();
        if (top && bottom) return;
    } else {
        examinePins(board, top, bottom);
        if (top && bottom) return;
    }
    for (const auto& f : objectRef(board.colInspectionFamilies(), "colInspectionFamilies"))
        for (const auto& p :
             objectRef(objectRef(f, "clsInspectionFamily").colInspectionPackages(), "colInspectionPackages"))
            for (const auto& z :
                 objectRef(objectRef(p, "clsInspectionPackage").colInspectionZones(), "colInspectionZones")) {
                // Zones only add to what the pins gave. An empty surface, or one with a small "t",
                // counts for the bottom.
                if (objectRef(z, "clsInspectionZone").strSurface.starts_with('T'))
                    top = true;
                else
                    bottom = true;
                if (top && bottom) return;
            }
}

}  // namespace

void findBoardSides(const clsBoard& board) {
    auto it = g_state.boardSides.find(&board);
    // A stored answer holds while the board still has the same two collections. Their contents are
    // not compared, so a pin or zone changed inside them does not renew the entry.
    if (it != g_state.boardSides.end() && it->second.components == board.colComponents() &&
        it->second.families == board.colInspectionFamilies()) {
        g_state.blnTopSideUsed = it->second.top;
        g_state.blnBottomSideUsed = it->second.bottom;
        return;
    }
    examineBoardSides(board);
    // Stored only after the examination has finished, so an error on the way leaves no half-found
    // answer.
    g_state.boardSides[&board] = {board.colComponents(), board.colInspectionFamilies(), g_state.blnTopSideUsed,
                                  g_state.blnBottomSideUsed};
}

}  // namespace mdlNDFWrite
