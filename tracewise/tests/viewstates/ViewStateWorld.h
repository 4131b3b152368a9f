#pragma once
// What the view-state tests run against: for the fixture's lifetime its own open
// project and settings object, a real viewer control as the program's one
// instance, the code lists read from that control's member 90, a main window
// whose toolbar holds the 32 tools and three recent-project tools, and a
// scripted user interface. Everything comes back as it was afterwards.
//
// board() builds the small document the apply tests use: one panel with two
// instances of board A and one of board B, one layer of each of the 41 layer
// types, the 16 own layers, and on board A an insert of each visible insert type.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/clsPlexora.h"
#include "compat/OrderedDictionary.h"
#include "model/clsProject.h"
#include "ui/Form.h"
#include "ui/Toolbar.h"
#include "ui/testing/ScopedScriptedUi.h"
#include "vxeditor/VxControl.h"

class MainWindowStandIn : public ui::Form {
public:
    ui::Toolbar SSActiveToolBars{*this, "SSActiveToolBars"};
    // The 31 tools of the master list (all but "FileList") and the recent
    // tools, except those named in `missing`.
    MainWindowStandIn(const std::vector<std::string>& recent, const std::vector<std::string>& missing);
};

class ViewStateWorld {
public:
    explicit ViewStateWorld(const std::vector<std::string>& missingTools = {});
    ~ViewStateWorld();
    ViewStateWorld(const ViewStateWorld&) = delete;
    ViewStateWorld& operator=(const ViewStateWorld&) = delete;

    // Fills the three code-list dictionaries from the viewer, trimmed, keyed "0", "1", ...
    void loadCodeLists();
    // Builds the document and the project's panel and boards; board A is current.
    void board();

    ui::test::ScopedScriptedUi ui;
    std::shared_ptr<vxeditor::VxControl> control = std::make_shared<vxeditor::VxControl>();
    vxeditor::VxControl& vx = *control;
    std::shared_ptr<clsProject> project;
    std::shared_ptr<clsPlexora> settings = std::make_shared<clsPlexora>();
    std::vector<std::string> recentTools = {"/projects/Alpha/Alpha.k7r", "/projects/Beta/Beta.k7r",
                                            "/projects/Gamma/Gamma.k7r"};
    std::unique_ptr<MainWindowStandIn> mainWindow;
    ui::Toolbar& bar;

    // The document of board().
    int16_t panel = 0, boardA = 0, boardB = 0;
    int32_t panelFile = 0, boardAFile = 0, boardBFile = 0;
    std::array<int16_t, 41> typeLayer{};  // the layer of each layer type
    std::array<int16_t, 16> ownLayer{};   // in the order of the own-layer list

private:
    std::shared_ptr<clsProject> savedProject_;
    std::shared_ptr<clsPlexora> savedSettings_;
    std::shared_ptr<vxeditor::VxControl> savedViewer_;
    ui::Toolbar* savedToolbar_;
    bool savedDebug_;
    compat::OrderedDictionary<std::string> savedClasses_, savedInserts_, savedLayers_;
};

// The own layer numbers of the project, in the order of the own-layer list.
std::array<int32_t*, 16> ownLayerFields(clsProject& p);
