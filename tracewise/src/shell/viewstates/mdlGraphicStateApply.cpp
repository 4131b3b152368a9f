// Applying one view to the CAD viewer and the main toolbar.
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "app/MainWindowHooks.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainMessageBox.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsPanel.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "model/colViews.h"
#include "shell/viewstates/mdlGraphicStateTables.h"
#include "ui/Toolbar.h"
#include "vxeditor/VxDocument.h"
#include "vxeditor/VxFrame.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlGraphicState {

namespace {

using tables::list;

// The current board as the Integer geometry number the boards are matched
// against: plain decimal digits within 16 bits, else a type mismatch.
int16_t currentBoardNumber(const std::string& text) {
    int32_t value = -1;
    const bool digits = !text.empty() && text.size() <= 5 &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    if (digits) std::from_chars(text.data(), text.data() + text.size(), value);
    if (!digits || value > 32767)
        throw compat::Error(compat::err::TypeMismatch, "mdlGraphicState:applyFormView ",
                            "Type mismatch: the current board \"" + text + "\" is no board geometry number");
    return static_cast<int16_t>(value);
}

// A plain decimal number of up to four digits, as the table writes them; -1 for anything else.
int32_t smallNumber(const std::string& text) {
    if (text.empty() || text.size() > 4) return -1;
    int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The value an entry sends to the viewer, as an Integer; what is no plain
// number goes through the number reader and its errors.
int16_t integerValue(const clsViewAttribs& e) {
    const int32_t value = smallNumber(e.strValue);
    return value >= 0 ? static_cast<int16_t>(value) : compat::toInt16(compat::parseEnglishNumber(e.strValue));
}

// An own layer's number, 0 when it names no viewer layer (see applyLayers).
int16_t ownLayerNumber(const clsViewAttribs& e) {
    int32_t value = smallNumber(e.strValue);
    if (value < 0) {
        int32_t number = 0;
        const char* end = e.strValue.data() + e.strValue.size();
        const auto [at, ec] = std::from_chars(e.strValue.data(), end, number);
        value = ec == std::errc() && at == end ? number : compat::toInt32(compat::parseEnglishNumber(e.strValue));
    }
    return value >= 1 && value <= 32767 ? static_cast<int16_t>(value) : 0;
}

void pressTool(ui::Toolbar& bar, std::string_view id) { bar.tools().item(id).setState(1); }

void pressSideTools(ui::Toolbar& bar, const std::string& side, bool pressViewFromTop) {
    if (pressViewFromTop) pressTool(bar, "ID_ViewFromTop");
    if (side == "TB") pressTool(bar, "ID_ViewSurfaceBoth");
    if (side == "B") pressTool(bar, "ID_ViewSurfaceBottom");
    if (side == "T") pressTool(bar, "ID_ViewSurfaceTop");
}

void applyClassesAndInserts(vxeditor::VxControl& vx, const clsViews& v) {
    for (const auto& e : list(v.colGraphicClasses(), "colGraphicClasses"))
        vx.setClassShown(integerValue(*e), e->blnVisible);  // 17
    for (const auto& e : list(v.colInsertTypes(), "colInsertTypes"))
        vx.setInsertTypeShown(integerValue(*e), e->blnVisible);  // 16
}

void applyLayers(vxeditor::VxControl& vx, const clsViews& v) {
    vxeditor::VxControl::ShortList layers;
    for (const auto& e : list(v.colLayerTypes(), "colLayerTypes")) {
        if (vx.listLayersOfType(integerValue(*e), layers) != 0) continue;  // 125
        for (int16_t layer : layers) vx.setLayerShown(layer, e->blnVisible ? 1 : 0);  // 44
    }
    for (const auto& e : list(v.colLayerNumber(), "colLayerNumber")) {
        // 0 is an own layer not assigned yet (the viewer's layer "0" is CAD data),
        // and a number beyond 16 bits names no viewer layer.
        const int16_t number = ownLayerNumber(*e);
        if (number != 0) vx.setLayerShown(number, e->blnVisible ? 1 : 0);  // 44
    }
}

// Only the current panel and the current board can be shown; every other block is hidden.
void applyBlocks(vxeditor::VxControl& vx, const clsProject& project, const clsViews& v, int16_t currentBoard) {
    const colViewAttribs& files = list(v.colFiles(), "colFiles");
    for (const auto& p : mdlModel::objectRef(project.colPanels(), "colPanels")) {
        const bool current = p->intGeometrynumber == project.intCurrentPanelGeometryNumber;
        vx.setFileShown(p->lngFilePosition, current && files.Item("Current Panel")->blnVisible);  // 119
    }
    for (const auto& b : mdlModel::objectRef(project.colBoards(), "colBoards")) {
        const bool current = b->intGeometrynumber == currentBoard;
        vx.setFileShown(b->lngFilePosition, current && files.Item("Current Board")->blnVisible);  // 119
    }
}

// The first filter the view selects; none leaves the viewer's filter as it is.
void applyFilter(vxeditor::VxControl& vx, const clsViews& v) {
    for (const auto& e : list(v.colFilters(), "colFilters"))
        if (e->blnVisible) {
            vx.endPick();                        // 96
            vx.setPickFilter(integerValue(*e));  // 114
            return;
        }
}

// Which of the project's panels and boards the viewer shows.
std::vector<bool> shownBlocks(const vxeditor::VxControl& vx, const clsProject& project) {
    std::vector<bool> shown;
    const auto add = [&](int32_t fpos) {
        const vxeditor::VxFile* f = vx.document().file(fpos);
        shown.push_back(f && f->shown);
    };
    for (const auto& p : mdlModel::objectRef(project.colPanels(), "colPanels")) add(p->lngFilePosition);
    for (const auto& b : mdlModel::objectRef(project.colBoards(), "colBoards")) add(b->lngFilePosition);
    return shown;
}

// Inserts that a view is for: pins and components.
bool isPartInsert(const vxeditor::VxEntity& e) { return e.insertType >= 2 && e.insertType <= 5; }

// Whether a pin or component of `g`, placed by `frame`, is drawn; within
// `seen` only, when given (the walk then enters only inserts in sight).
bool drawsPart(const vxeditor::VxDocument& doc, const vxeditor::VxGeometry& g, const vxeditor::VxFrame& frame,
               const vxeditor::VxBox* seen, int depth) {
    if (depth > vxeditor::VxDocument::MaxNesting) return false;
    for (const auto& e : g.entities) {
        if (!e || !e->isInsert() || !doc.entityShown(*e, frame.mirrored)) continue;
        if (seen && !frame.apply(doc.insertBox(*e)).intersects(*seen)) continue;
        if (isPartInsert(*e)) return true;
        if (const vxeditor::VxGeometry* inner = doc.geometry(e->inserted))
            if (drawsPart(doc, *inner, frame.then(*e), seen, depth + 1)) return true;
    }
    return false;
}

bool drawsPart(const vxeditor::VxDocument& doc, const vxeditor::VxBox* seen) {
    for (const auto& f : doc.files) {
        const vxeditor::VxGeometry* g = f->shown ? doc.geometry(f->geometry) : nullptr;
        if (g && drawsPart(doc, *g, vxeditor::VxFrame::ofFile(*f), seen, 0)) return true;
    }
    return false;
}

// Whether the view shows nothing of what the viewer draws that can be made out:
// all of it out of sight, what is in sight a twentieth of the view or less
// both ways, or none of the pins and components drawn (a view filled by a
// corner of the board's outline).
bool showsNothing(const vxeditor::VxControl& vx) {
    const vxeditor::VxDocument& doc = vx.document();
    const vxeditor::VxBox drawn = doc.shownExtents();
    if (drawn.empty) return false;
    const vxeditor::VxViewport& vp = doc.display.viewport;
    const vxeditor::VxBox seen = vp.visibleBox();
    const double w = std::min(drawn.xmax, seen.xmax) - std::max(drawn.xmin, seen.xmin);
    const double h = std::min(drawn.ymax, seen.ymax) - std::max(drawn.ymin, seen.ymin);
    if (w < 0 || h < 0) return true;
    if (w * vp.scale <= vp.widthPx / 20 && h * vp.scale <= vp.heightPx / 20) return true;
    return !drawsPart(doc, &seen) && drawsPart(doc, nullptr);
}

}  // namespace

void fitViewShowingNothing() {
    vxeditor::VxControl& vx = vxeditor::instance();
    if (showsNothing(vx)) vx.zoomExtents();  // 15
}

namespace {

void applyGraphics(clsProject& project, const clsViews& v, const std::string& key, int16_t currentBoard) {
    vxeditor::VxControl& vx = vxeditor::instance();
    project.strCurrentState = key;
    applyClassesAndInserts(vx, v);
    applyLayers(vx, v);
    const std::vector<bool> before = shownBlocks(vx, project);
    applyBlocks(vx, project, v, currentBoard);
    applyFilter(vx, v);
    // Another panel or board shown than before (the panel for a board, one
    // board for another): the zoom kept from it would show a corner of this
    // one or nothing, so the view is fitted to what it shows now.
    // A view that shows nothing of its drawing is fitted to it too.
    if (shownBlocks(vx, project) != before || showsNothing(vx)) vx.zoomExtents();  // 15
}

void applyToolbarItems(ui::Toolbar& bar, const clsViews& v) {
    const colViewAttribs& items = list(v.colToolbarItems(), "colToolbarItems");
    std::vector<tables::ToolEnable> tools;
    tools.reserve(static_cast<std::size_t>(items.Count()));
    for (const auto& e : items) tools.push_back({e->strValue, e->blnVisible});
    tables::applyToolList(bar, tools);
}

}  // namespace

bool applyFormView(const std::string& strFormName, const std::string& strLevel, const std::string& strSide,
                   bool blnPressViewFromTop) {
    if (!gProject) return true;
    clsProject& project = *gProject;
    const std::string side = compat::upperCase(strSide);
    const std::string key = compat::upperCase(strFormName) + "_" + compat::upperCase(strLevel) + "_" + side;
    const colViews& views = mdlModel::objectRef(project.colViews(), "colViews");
    const std::shared_ptr<clsViews> v = views.Exists(key) ? views.Item(key) : nullptr;
    const bool graphics = v && !project.strCurrentBoard.empty() && !v->blnLeaveInPreState;
    // Checked before anything changes, so that a bad number leaves viewer and state alone.
    const int16_t currentBoard = graphics ? currentBoardNumber(project.strCurrentBoard) : 0;

    ui::Toolbar& bar = MainWindowHooks::toolbar();
    pressSideTools(bar, side, blnPressViewFromTop);
    if (!v) {
        if (mdlMain::g_blnDebug)
            mdlMain::showMessageBox("Form view is not defined for " + key +
                                        "\r\n(this message only appears in debug mode)",
                                    ui::MsgButtons::Ok, ui::MsgIcon::None);
        return true;
    }
    if (graphics) applyGraphics(project, *v, key, currentBoard);
    applyToolbarItems(bar, *v);
    vxeditor::instance().setDrawing(true);  // 31
    return false;
}

}  // namespace mdlGraphicState
