/*
 * Builds a small CAD document, imports it as the global gProject and drives the panelization step
 * on it as a user would. The constructor writes the document to a file with a throwaway viewer
 * control, loads that file through the project's own import calls, then fills the state the
 * control panel needs. After that, open() clicks the step's button, and the other helpers act on
 * its forms or read results back from the viewer, the step log and the recorded messages.
 * Everything shares gProject and the sandbox, so the helpers work only while the fixture lives.
 */
#include "PanelStepFixture.h"

#include "StepsFixture.h"

#include <gtest/gtest.h>

#include "app/clsPlexora.h"
#include "app/colProcesses.h"
#include "cadfixtures/CadFixtureBuilder.h"
#include "compat/Numbers.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "model/mdlMainNewProject.h"
#include "project/mdlSaveLoadCadPasses.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "shell/mdlBoardProcessesPicker.h"
#include "steps/panelization/frmStepPanelization.h"
#include "steps/panelization/frmStepPanelizationAddBoards.h"
#include "ui/Grid.h"
#include "ui/Keys.h"
#include "vxeditor/VxDocument.h"

namespace fs = std::filesystem;

namespace {

void buildDocument(vxeditor::VxControl& vx, const PanelStepFixture::Options& o) {
    vx.document().unit = 1;
    CadFixtureBuilder b(vx);
    const int16_t outline = b.layer("OUTLINE", 28, 255, 255, 0);
    const int16_t a = b.block(o.boardAName, 1, 0, 0, 100, 50, outline);
    const int16_t bb = b.block("B", 1, 0, 0, 80, 40, outline);
    if (!o.withPanel) return;
    // The boards come first because the inserts below refer to them by the numbers that block()
    // returned.
    const int16_t panel = b.block("P1", 8, 0, 0, 300, 200, outline, 2);
    // The 6 is the insert type that inserts() later asks the viewer for; an insert of another type
    // would be missing from its result.
    b.insert(panel, a, "A1", 6, 50, 40);
    b.insert(panel, bb, "B1", 6, 250, 180, 90, 1);
}

}  // namespace

PanelStepFixture::PanelStepFixture(const Options& options) {
    // gtest's fatal ASSERT macros can't be used in a constructor, so a failed setup step is only
    // recorded and the lines after it still run.
    EXPECT_EQ(box.start(), 0);
    frmStepPanelization::registerStep();
    vx_ = box.root() / "panel-step.vx";
    {
        // A control of its own, gone before the import starts, so the sandbox's viewer gets the
        // document only by way of the file.
        vxeditor::VxControl scratch;
        buildDocument(scratch, options);
        writeCadFixture(scratch, vx_);
    }
    mdlMain::ProjectValues values;
    values.strName = "PROJ";
    values.strOriginalCADFormat = "Tavrin Works VIRDEX (.VX)";
    values.strMachineSeries = "Fell";
    values.intUnitsOfMeasurement = 1;
    gProject = mdlMain::newProjectFromValues(values);
    clsProject& p = *gProject;
    p.colProcesses(g_clsPlexora->colProcesses()->CopySelf());
    p.intDecimalPlaces = 3;
    EXPECT_TRUE(p.LoadVXFile(vx_.string()));
    EXPECT_EQ(mdlSaveLoad::cleanCadData(p.strOriginalCADFormat), 0);
    box.viewer().generatePinLocations();
    EXPECT_TRUE(p.GetFiles());
    frmPlexoraProgressBar::instance().unload();
    // The current board is kept as the text of its geometry number, not as its name, and is empty
    // when the import gave no boards.
    p.strCurrentBoard = p.colBoards()->Count() > 0 ? std::to_string(p.colBoards()->Item(1)->intGeometrynumber) : "";
    p.intStateStartNewProject = 3;
    p.intStateSetProjectOptions = 3;
    p.intStatePanelization = 1;
    g_clsPlexora->blnProjectOpen = true;
    g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
    mdlBoardProcesses::fillBoardPicker(frmPlexoraControlPanel::instance().cboPickBoard);
    mdlProcessControlPanel::refreshControlPanel();
    // Comes last, so that what setup recorded isn't taken for the result of a test's own actions.
    box.ui().clearRecords();
}

PanelStepFixture::~PanelStepFixture() {
    // Forms go before the project they work on; the sandbox itself, being a member, is destroyed
    // only after this body.
    ShellForms::dropAll();
    gProject.reset();
}

clsProject& PanelStepFixture::project() { return *gProject; }

clsPanel& PanelStepFixture::panel(const std::string& name) {
    for (const auto& p : *gProject->colPanels())
        if (p->strName == name) return *p;
    throw std::runtime_error("no panel " + name);
}

clsBoardInstance& PanelStepFixture::instance(const std::string& name, const std::string& panelName) {
    return *panel(panelName).colBoardInstances()->Item(name);
}

// An unknown name gives 0 here, whereas panel() throws.
int16_t PanelStepFixture::boardGeometry(const std::string& name) {
    for (const auto& b : *gProject->colBoards())
        if (b->strName == name) return static_cast<int16_t>(b->intGeometrynumber);
    return 0;
}

void PanelStepFixture::units(int32_t unit, int32_t decimals) {
    gProject->intUnitsOfMeasurement = unit;
    gProject->intDecimalPlaces = decimals;
}

frmStepPanelization* PanelStepFixture::open() {
    frmPlexoraControlPanel::instance().cmdPanelization.user().click();
    return frmStepPanelization::loadedStep();
}

frmStepPanelization& PanelStepFixture::step() {
    return static_cast<frmStepPanelization&>(ShellForms::get(frmStepPanelization::kName));
}

// Reads the viewer's document rather than the project's model, so a test can compare the two. A
// failed listing looks the same as a panel without inserts.
std::vector<std::string> PanelStepFixture::inserts(const std::string& panelName) {
    std::vector<std::string> out;
    vxeditor::VxControl& vx = box.viewer();
    const int16_t g = static_cast<int16_t>(panel(panelName).intGeometrynumber);
    std::vector<int32_t> ids;
    if (vx.listInsertsOfType(g, 6, ids) != 0) return out;
    for (const int32_t id : ids) {
        int16_t inserted = 0, mirror = 0, type = 0;
        float x = 0, y = 0, scale = 0, rotation = 0;
        std::string name;
        vx.getInsert(g, id, inserted, x, y, scale, rotation, mirror, type, name);
        // For example, B1 as it was built reads "B1 250 180 90 1".
        out.push_back(name + " " + compat::generalNumberText(x) + " " + compat::generalNumberText(y) + " " +
                      compat::generalNumberText(rotation) + " " + std::to_string(mirror));
    }
    return out;
}

std::vector<std::string> PanelStepFixture::logTexts() {
    return steps_test::StepsWorld::logTexts(frmStepPanelization::kLogName);
}

bool PanelStepFixture::hasBox(const std::string& start) {
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    for (const auto& m : box.ui().messages())
        if (m.text.rfind(start, 0) == 0) return true;
    return false;
}

std::string PanelStepFixture::insertOf(const std::string& name, const std::string& panelName) {
    for (const std::string& i : inserts(panelName))
        if (i.rfind(name + " ", 0) == 0) return i;
    // The added space ends the name: asking for "A1" doesn't find "A10 50 40 0 0".
    return {};
}

bool PanelStepFixture::logHas(const std::string& text) {
    for (const std::string& l : logTexts())
        if (l == text) return true;
    return false;
}

void typeCell(ui::Grid& g, int r, int c, const std::string& text) {
    g.user().click(r, c);
    // The first click may only make the cell current; the second is sent only if no editor has
    // opened yet.
    if (!g.editing()) g.user().click(r, c);
    // On failure this leaves typeCell alone; the calling test runs on.
    ASSERT_TRUE(g.editing()) << r << "," << c;
    // Only pick-only lists are handled here; a list that also accepts typing takes the text path
    // below. A text that isn't in the list picks nothing, and the edit is cancelled.
    if (g.editorHasList() && g.editorPickOnly()) {
        for (int i = 0; i < g.comboCount(); ++i)
            if (g.comboItem(i) == text) g.user().pick(i);
        // The pick commits; refused, the user leaves the editor with Esc.
        if (g.editing()) g.cancelEditing();
        return;
    }
    g.user().replaceEditText(text);
    g.user().key(ui::keys::Return);
}

int rowOf(ui::Grid& g, const std::string& id) { return g.findRow(id, 1, frmStepPanelization::colBoardId, true); }

void PanelStepFixture::deleteInstance(const std::string& id) {
    ui::Grid& g = step().fgBoardInfo;
    // Drops any earlier selection, so that the deletion is asked for this row alone.
    g.clearSelection();
    g.setRowSelected(rowOf(g, id), true);
    // The answer has to be waiting before the click, because the question comes up while the click
    // is being handled.
    box.ui().answerMessage(ui::MsgResult::Yes, "Are you sure?");
    step().cmdDeleteBoards.user().click();
}

frmStepPanelizationAddBoards* PanelStepFixture::openArray(bool clear) {
    box.ui().answerMessage(clear ? ui::MsgResult::Yes : ui::MsgResult::No, "Do you want to clear existing boards?");
    step().cmdAddBoardArray.user().click();
    return dynamic_cast<frmStepPanelizationAddBoards*>(ShellForms::loaded(frmStepPanelizationAddBoards::kName));
}

frmStepPanelizationAddBoards* PanelStepFixture::placeAnchor(bool clear, const std::string& x, const std::string& y) {
    frmStepPanelizationAddBoards* a = openArray(clear);
    if (!a) return nullptr;
    // The anchor's position goes into fields named for a size, and Apply is clicked only once both
    // are filled.
    a->txtXSize.setText(x);
    a->txtYSize.setText(y);
    a->cmdApplyOutline.user().click();
    return a;
}
