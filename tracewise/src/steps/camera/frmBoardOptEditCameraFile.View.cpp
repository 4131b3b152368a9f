// The CAD view: the neutral board colouring, the zoom to a device and its pins coloured by exception.
#include "steps/camera/frmBoardOptEditCameraFile.h"

#include "app/clsColor.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "app/mdlFormatDataLists.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsFiducial.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colFiducials.h"
#include "model/colPackages.h"
#include "model/colSubtypePins.h"
#include "model/mdlKeyedStrings.h"
#include "model/mdlModelRefs.h"
#include "shell/main/ViewStateCalls.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using mdlModel::objectRef;

namespace {

// Channel values run from 0 to 255; the 16-bit type is what the pin colour call takes.
struct Rgb {
    int16_t r, g, b;
};

// GREEN has no branch of its own: every word other than BLUE and RED, an unknown one included,
// comes out green.
Rgb colourOf(const std::string& word) {
    if (word == "BLUE") return {0, 0, 255};
    if (word == "RED") return {255, 0, 0};
    return {0, 255, 0};
}

// A key that is not there reads as an empty string, so callers can compare without testing for it
// first.
std::string recorded(const compat::Collection& c, const std::string& key) {
    return c.Exists(key) ? c.Item(key).toString() : std::string();
}

}  // namespace

// strViewSide remembers the side applied last, so zooming from one top device to another does not
// apply the view state again.
void frmBoardOptEditCameraFile::applyViewSide(const std::string& side) {
    if (side == strViewSide) return;
    ViewStateCalls::applyFormView(kName, "BR", side, true);
    strViewSide = side;
}

// With a real device the pick filter, the zoom, the pin colours and the view side follow it; with
// the kNoDevice text the pins are cleared and the whole board is shown.
void frmBoardOptEditCameraFile::ocxZoomToRefDes(const std::string& refDes) {
    vxeditor::VxControl& vx = vxeditor::instance();
    std::string side;
    if (refDes != kNoDevice) {
        cmdAddException.setEnabled(true);
        // An unknown side, which sideOf gives as an empty string, counts as top.
        side = sideOf(cboDevice.text()) == "B" ? "B" : "T";
        vx.setPickFilter(2);
        vx.zoomToInsert(refDes);
        ocxSetComponentPinHighlights(refDes);
        applyViewSide(side);
    } else {
        ocxClearComponentPinHighlights(refDes);
        cmdAddException.setEnabled(false);
        vx.setPickFilter(3);
        vx.zoomExtents();
        vx.clearSelection();
        // Without a device the side comes from the side filter and serves only filterByDevice
        // below; applyViewSide is not called, so strViewSide stays as it was.
        side = filterSide();
    }
    if (chkFilterDevice.value() == 1) filterByDevice(cboDevice.text(), side);
}

// colHighlights maps each coloured pin to its colour word, and the extra key COMPONENT_NAME holds
// the device they belong to. The text "Add Pins" stands there while no device is recorded, so the
// next device counts as fresh.
void frmBoardOptEditCameraFile::resetHighlights() {
    mdlKeyedStrings::colCreateCollection(colHighlights);
    mdlKeyedStrings::colAddOverrideCollectionItem(colHighlights, compat::Variant(std::string("Add Pins")),
                                                  "COMPONENT_NAME");
}

// The colours in the view and the record of them must go together: a record left behind would make
// colourPin skip pins that are no longer coloured.
void frmBoardOptEditCameraFile::ocxClearComponentPinHighlights(const std::string& /*refDes*/) {
    vxeditor::instance().clearPinColours();
    resetHighlights();
}

void frmBoardOptEditCameraFile::colourPin(const std::string& refDes, const std::string& pin, const std::string& word,
                                          bool fresh, bool reportFailure) {
    if (pin.empty()) return;
    // A fresh pass colours every pin it is given. A later pass for the same device touches only
    // pins already recorded, and only when the word differs: a pin recorded GREEN is repainted for
    // RED, but skipped for GREEN.
    if (!fresh) {
        if (!colHighlights->Exists(pin) || recorded(*colHighlights, pin) == word) return;
    }
    const Rgb c = colourOf(word);
    const int16_t status = vxeditor::instance().setPinColour(refDes, pin, c.r, c.g, c.b);
    if (status != 0 && reportFailure && mdlMain::g_blnDebug) {
        const std::string name = word == "GREEN" ? "green" : word == "RED" ? "red" : "blue";
        message("Mistake in " + name, ui::MsgButtons::Ok, ui::MsgIcon::Information,
                "frmBoardOptEditCameraFile - ocxSetComponentPinHighlights");
    }
    // The word is recorded whatever the status was, so later passes compare against the last word
    // asked for.
    mdlKeyedStrings::colAddOverrideCollectionItem(colHighlights, compat::Variant(word), pin);
}

// Colours the pins of one device according to the current grid row: blue for the row's own pins,
// red for pins of the device's other exceptions, green for the free ones. The result is false for
// kNoDevice and when there are no pins to show.
bool frmBoardOptEditCameraFile::ocxSetComponentPinHighlights(const std::string& refDes) {
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.clearSelection();
    if (refDes == kNoDevice) {
        ocxClearComponentPinHighlights(refDes);
        return false;
    }
    if (!colHighlights) resetHighlights();
    // Upper case on both sides keeps a mere difference in case from forcing a full recolouring.
    const bool fresh = compat::upperCase(recorded(*colHighlights, "COMPONENT_NAME")) != compat::upperCase(refDes);
    if (fresh) {
        ocxClearComponentPinHighlights(refDes);
        // This has to follow the clearing, which puts the placeholder back under COMPONENT_NAME.
        mdlKeyedStrings::colAddOverrideCollectionItem(colHighlights, compat::Variant(refDes), "COMPONENT_NAME");
    }
    const int row = fgCurrentExceptions.row();
    bool result = false;
    // colourPin is given pin names, so lists held as numbers are translated first; with
    // blnPinsByName they already are names.
    const auto names = [&](const std::string& list) {
        return blnPinsByName ? list : convertPinNumbersToNames(list, refDes, ",");
    };
    // Row 0 is the heading, so a row below 1 means no exception is current. A row flagged for all
    // pins turns every valid pin blue and needs no look at other rows.
    if (row >= 1 && cell(row, colAllPins) != "0") {
        const std::string valid = names(getValidPinList(refDes));
        result = !valid.empty();
        vx.setDrawing(false);
        for (const std::string& p : splitList(valid)) colourPin(refDes, p, "BLUE", fresh, false);
    } else {
        const std::string key = row >= 1 ? cell(row, colKey) : std::string();
        std::string current = row >= 1 ? cell(row, colPins) : std::string();
        std::map<std::string, std::string> byKey;
        std::string others = componentGetAllDefinedExceptionPins(refDes, key, byKey);
        std::string valid = getValidPinList(refDes);
        // When the other rows claim all pins, valid gets the same text, so the subtraction below
        // leaves nothing to show as free.
        if (compat::upperCase(others) == "ALL") valid = others;
        result = !current.empty() || !others.empty() || !valid.empty();
        if (!blnPinsByName) {
            current = names(current);
            others = names(others);
            valid = names(valid);
        }
        // The subtractions put a pin in one list only, with the current row winning. Valid
        // 1,2,3,4,5 with others 2,3 and current 3,4 gives free 1,5 in green, others 2 in red, and
        // 3,4 in blue.
        std::string free = mdlFormatData::subtractDelimitedList(valid, others, ",");
        free = mdlFormatData::subtractDelimitedList(free, current, ",");
        others = mdlFormatData::subtractDelimitedList(others, current, ",");
        vx.setDrawing(false);
        for (const std::string& p : splitList(free)) colourPin(refDes, p, "GREEN", fresh, true);
        for (const std::string& p : splitList(others)) colourPin(refDes, p, "RED", fresh, true);
        for (const std::string& p : splitList(current)) colourPin(refDes, p, "BLUE", fresh, true);
    }
    // Both branches switched drawing off before colouring; this single call turns it on again for
    // either.
    vx.setDrawing(true);
    return result;
}

std::vector<int32_t> frmBoardOptEditCameraFile::ocxOverrideBoardColor(int16_t geometry) {
    const clsProject& project = objectRef(gProject, "gProject");
    const auto process = objectRef(project.colProcesses(), "colProcesses").Item("frmStepSelectAlignmentPoints");
    const auto colour = objectRef(objectRef(process, "clsProcess").colColors(), "colColors").Item("No Group");
    const auto r = static_cast<int16_t>(colour->intRed()), g = static_cast<int16_t>(colour->intGreen()),
               b = static_cast<int16_t>(colour->intBlue());
    // Boards are looked up by text key, so geometry 2 asks for "2".
    const clsBoard& board =
        objectRef(objectRef(project.colBoards(), "colBoards").Item(std::to_string(geometry)), "clsBoard");
    vxeditor::VxControl& vx = vxeditor::instance();
    if (board.colComponents())
        for (const auto& c : *board.colComponents()) vx.highlightInserts(c->strReferenceName, true, r, g, b);
    // This collection is counted from 1, so the loop includes Count itself.
    if (board.colFiducials())
        for (int32_t i = 1; i <= board.colFiducials()->Count(); ++i)
            vx.highlightInserts(board.colFiducials()->Item(i)->strReferenceName, true, r, g, b);
    vxeditor::VxControl::IntList entities;
    vx.findByClassMaskAlso(geometry, 3, 16777216, entities);
    // The ids hidden here are the ones returned; they must be shown again with the same geometry
    // number.
    for (int32_t e : entities) vx.setEntityShown(geometry, e, false);
    return entities;
}

void frmBoardOptEditCameraFile::ocxShowHiddenEntities(int16_t geometry, const std::vector<int32_t>& entities) {
    vxeditor::VxControl& vx = vxeditor::instance();
    for (int32_t e : entities) vx.setEntityShown(geometry, e, true);
}

// Undoes the pin colours, the selection, the neutral insert colours and the hiding. The empty
// device name is fine because the clearing ignores its argument.
void frmBoardOptEditCameraFile::ocxResetGraphicDisplay() {
    ocxClearComponentPinHighlights("");
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.clearSelection();
    vx.clearInsertColours();
    // What the neutral colouring hid comes back: the flag is saved with the CAD data.
    ocxShowHiddenEntities(hiddenGeometry_, hidden_);
    // Emptied so that Form_Unload does not show the same entities a second time.
    hidden_.clear();
}

// Joins the pins of all grid rows of the device except the row holding the key, and also returns
// them per key. An empty key therefore leaves out only rows whose own key is empty.
std::string frmBoardOptEditCameraFile::componentGetAllDefinedExceptionPins(
    const std::string& refDes, const std::string& key, std::map<std::string, std::string>& pinsByKey) const {
    pinsByKey.clear();
    std::string result;
    for (int r = 1; r < fgCurrentExceptions.rows(); ++r) {
        if (cell(r, colRefDes) != refDes || cell(r, colKey) == key) continue;
        std::string pins;
        // Blanks are dropped so that "1, 2" becomes "1,2" and its items match those of the other
        // lists.
        for (char ch : cell(r, colPins))
            if (ch != ' ') pins += ch;
        mdlFormatData::appendDelimited(result, pins, ",");
        // If two rows share a key, the map keeps the first row's pins, while the joined result
        // holds both.
        pinsByKey.emplace(cell(r, colKey), pins);
    }
    return result;
}

// Gives names or numbers depending on blnPinsByName. An unknown device, a package the project
// lacks, missing pins or an exception in the look-ups all end as an empty list.
std::string frmBoardOptEditCameraFile::getValidPinList(const std::string& refDes) const {
    try {
        const clsComponent* c = component(refDes);
        if (!c || c->strPackageName.empty()) return {};
        const auto& packages = objectRef(gProject, "gProject").colPackages();
        if (!packages || !packages->Exists(c->strPackageName) || !c->colSubtypePins()) return {};
        std::string list;
        for (const auto& p : *c->colSubtypePins()) {
            const std::string family = compat::upperCase(p->strFamily);
            // Pins of these two families are not offered, whatever the case of the stored text.
            if (family == "NO LOAD" || family == "NO TEST") continue;
            const std::string text = blnPinsByName ? p->strName : std::to_string(p->lngNumber);
            // A name that cannot live in a comma list is left out.
            if (text.find_first_of(", \t") != std::string::npos) continue;
            mdlFormatData::appendDelimited(list, text, ",");
        }
        return list;
    } catch (const std::exception&) {
        return {};
    }
}

frmBoardOptEditCameraFile::PinMap frmBoardOptEditCameraFile::buildPinNumberNameMap(const std::string& refDes) const {
    PinMap map;
    const clsComponent* c = component(refDes);
    if (!c || !c->colSubtypePins()) return map;
    // Reading stops at the first repeated pin number; the pairs gathered before it are kept.
    for (const auto& p : *c->colSubtypePins())
        if (!map.emplace(std::to_string(p->lngNumber), p->strName).second) break;
    return map;
}

// Keeps the order of the list: with 1 named A and 2 named K, "2,1" becomes "K,A". Only the first
// character of the delimiter splits the list, while the whole delimiter joins the result.
std::string frmBoardOptEditCameraFile::convertPinNumbersToNames(const std::string& list, const std::string& refDes,
                                                                const std::string& delimiter) const {
    const PinMap map = buildPinNumberNameMap(refDes);
    std::string out;
    for (const std::string& item : splitList(list, delimiter.empty() ? ',' : delimiter[0])) {
        const auto it = map.find(item);
        mdlFormatData::appendDelimited(out, it == map.end() ? std::string() : it->second, delimiter);
    }
    return out;
}

// Covers a close without ocxResetGraphicDisplay having run. cancel is left untouched, so the
// unload is not stopped here.
void frmBoardOptEditCameraFile::Form_Unload(int& cancel) {
    (void)cancel;
    if (!hidden_.empty()) {
        ocxShowHiddenEntities(hiddenGeometry_, hidden_);
        hidden_.clear();
    }
}
