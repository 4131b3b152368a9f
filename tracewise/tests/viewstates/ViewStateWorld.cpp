/*
 * Swaps the program's global state for a private set and puts the old set back at the end. The
 * constructor stores its own project, settings, viewer and toolbar in the globals, keeping the
 * previous values in the saved members, then fills the three code-list dictionaries from its
 * viewer. The destructor writes the saved values back. A test that needs a document calls board()
 * afterwards, which fills the viewer and the project together so that both hold the same numbers.
 */
#include "ViewStateWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "app/MainWindowHooks.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainViewerConstants.h"
#include "compat/Variant.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "model/mdlMainNewProject.h"
#include "shell/viewstates/mdlGraphicStateTables.h"
#include "ui/Layout.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

// Strips spaces but not tabs. A name made of spaces alone, or an empty one, gives an empty string.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The assertion returns from this helper alone, so after a bad status the test is marked failed
// but board() runs on to its next call.
void check(int16_t status) { ASSERT_EQ(status, 0); }

}  // namespace

MainWindowStandIn::MainWindowStandIn(const std::vector<std::string>& recent, const std::vector<std::string>& missing)
    : Form("mdiPlexora") {
    auto& tools = SSActiveToolBars.tools();
    auto wanted = [&](const std::string& id) { return std::find(missing.begin(), missing.end(), id) == missing.end(); };
    // The master tools go in before the recent ones, and an id listed in `missing` is left out of
    // either group.
    for (std::string_view id : mdlGraphicState::tables::toolbarItems)
        if (id != mdlGraphicState::tables::FileList && wanted(std::string(id)))
            tools.add(std::string(id), ui::ToolType::StateButton, std::string(id));
    for (const std::string& id : recent)
        if (wanted(id)) tools.add(id, ui::ToolType::Button, id);
    arrange(ui::WindowDecl{ui::WindowKind::MainWindow}, ui::layout::item(SSActiveToolBars));
}

// The pointers lead into `p` itself, so a write through them changes the project, and they are
// valid just as long as it lives.
std::array<int32_t*, 16> ownLayerFields(clsProject& p) {
    std::array<int32_t*, 16> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = &(p.*mdlGraphicState::tables::ownLayers[i].number);
    return fields;
}

// Members are built in the order the class declares them, not the order written here. The saved
// members come last, so the project, settings, control and bar exist before they are put into the
// globals. The moved-from dictionaries are reset by loadCodeLists().
ViewStateWorld::ViewStateWorld(const std::vector<std::string>& missingTools)
    : project(mdlMain::newProjectFromValues({})),
      mainWindow(std::make_unique<MainWindowStandIn>(recentTools, missingTools)),
      bar(mainWindow->SSActiveToolBars),
      savedProject_(std::exchange(gProject, project)),
      savedSettings_(std::exchange(g_clsPlexora, settings)),
      savedViewer_(vxeditor::setInstance(control)),
      savedToolbar_(MainWindowHooks::setToolbar(&bar)),
      savedDebug_(mdlMain::g_blnDebug),
      savedClasses_(std::move(mdlMain::g_dictGraphicClasses)),
      savedInserts_(std::move(mdlMain::g_dictInsertTypes)),
      savedLayers_(std::move(mdlMain::g_dictLayerConstants)) {
    mdlMain::g_blnDebug = false;
    auto recent = std::make_shared<compat::Collection>();
    for (const std::string& r : recentTools) recent->Add(compat::Variant(r), r);
    settings->colToolBarProjectList(recent);
    mainWindow->show();
    loadCodeLists();
}

// This body runs before the members are destroyed, so the globals let go of the toolbar and
// project first. Nested worlds must end in reverse order of creation, or an outer one's values
// would be put back too early.
ViewStateWorld::~ViewStateWorld() {
    gProject = std::move(savedProject_);
    g_clsPlexora = std::move(savedSettings_);
    vxeditor::setInstance(std::move(savedViewer_));
    MainWindowHooks::setToolbar(savedToolbar_);
    mdlMain::g_blnDebug = savedDebug_;
    mdlMain::g_dictGraphicClasses = std::move(savedClasses_);
    mdlMain::g_dictInsertTypes = std::move(savedInserts_);
    mdlMain::g_dictLayerConstants = std::move(savedLayers_);
}

// This is a void function because a fatal gtest assertion can't stand in a constructor.
void ViewStateWorld::loadCodeLists() {
    const std::pair<int16_t, compat::OrderedDictionary<std::string>*> lists[] = {
        {2, &mdlMain::g_dictGraphicClasses}, {3, &mdlMain::g_dictInsertTypes}, {6, &mdlMain::g_dictLayerConstants}};
    for (auto [kind, dict] : lists) {
        *dict = {};
        std::vector<std::string> names;
        ASSERT_EQ(vx.getCodeList(kind, names), 0);
        // The key is the position counted from 0, so the third name gets "2".
        for (std::size_t i = 0; i < names.size(); ++i) dict->Add(std::to_string(i), trimmed(names[i]));
    }
}

void ViewStateWorld::board() {
    std::vector<std::string> layerTypes;
    check(vx.getCodeList(6, layerTypes));
    // The viewer must not return more than 41 names, the size of typeLayer.
    for (std::size_t t = 0; t < layerTypes.size(); ++t) {
        check(vx.addLayer(layerTypes[t], typeLayer[t]));
        check(vx.setLayerType(typeLayer[t], static_cast<int16_t>(t)));
    }
    const auto fields = ownLayerFields(*project);
    for (std::size_t i = 0; i < 16; ++i) {
        // The number addLayer hands back is also written to the project's field below, which keeps
        // viewer and project in step.
        check(vx.addLayer(std::string(mdlGraphicState::tables::ownLayers[i].name), ownLayer[i]));
        *fields[i] = ownLayer[i];
    }
    int16_t pad = 0, pattern = 0;
    int32_t pos = 0;
    // Geometries are built from the inside out, pad, pattern, boards, panel, because an insert
    // needs the number of a geometry that already exists.
    check(vx.addGeometry("PAD", 1, 0, pad));
    check(vx.addRectangle(pad, -5, 5, -5, 5, typeLayer[6], 0, true, pos));  // PAD TOP
    check(vx.addGeometry("LP", 1, 5, pattern));
    check(vx.addInsert(pattern, pad, "1", 2, 0, 0, 0, 0, -1, pos));
    check(vx.addGeometry("A", 1, 1, boardA));
    check(vx.addGeometry("B", 1, 1, boardB));
    for (int16_t b : {boardA, boardB}) check(vx.addRectangle(b, 0, 1000, 0, 500, typeLayer[28], 0, false, pos));
    check(vx.addInsert(boardA, pattern, "U1", 3, 100, 100, 0, 0, -1, pos));
    check(vx.addInsert(boardB, pattern, "U2", 3, 100, 100, 0, 0, -1, pos));
    // One insert of each other visible insert type.
    for (int16_t type : {0, 1, 2, 7, 8, 9, 10, 12, 18})
        check(vx.addInsert(boardA, pad, "T" + std::to_string(type), type, 200 + 10 * type, 200, 0, 0, -1, pos));
    check(vx.addGeometry("PANEL", 1, 8, panel));
    check(vx.addRectangle(panel, 0, 3000, 0, 600, typeLayer[34], 0, false, pos));
    // The three boards are 1000 wide and start at 0, 1000 and 2000, so they fill the panel's width
    // of 3000.
    check(vx.addInsert(panel, boardA, "A1", 6, 0, 0, 0, 0, -1, pos));
    check(vx.addInsert(panel, boardA, "A2", 6, 1000, 0, 0, 0, -1, pos));
    check(vx.addInsert(panel, boardB, "B1", 6, 2000, 0, 0, 0, -1, pos));
    check(vx.addFile("PANEL", true, 0, 0, 1, 0, false, 1, panel, panelFile));
    check(vx.addFile("A", true, 0, 0, 1, 0, false, 1, boardA, boardAFile));
    check(vx.addFile("B", true, 0, 0, 1, 0, false, 1, boardB, boardBFile));

    // Panels and boards are keyed by geometry number as text; strCurrentBoard below must use the
    // same form.
    project->colPanels()->Add(panel, panelFile, "PANEL", 1, 8, 3000, 600, std::to_string(panel));
    project->colBoards()->Add(boardA, boardAFile, "A", 1, 1, 1000, 500, std::to_string(boardA));
    project->colBoards()->Add(boardB, boardBFile, "B", 1, 1, 1000, 500, std::to_string(boardB));
    project->intCurrentPanelGeometryNumber = panel;
    project->strCurrentBoard = std::to_string(boardA);
    project->intStatePanelization = 1;
}
