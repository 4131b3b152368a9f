#include "LargeImportedBoard.h"

#include <unistd.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "app/clsPlexora.h"
#include "shell/main/mdlMainStartup.h"
#include "compat/TextFile.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/clsSubtypePin.h"
#include "model/colPackages.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "project/mdlTokenCheckPinShapes.h"
#include "projectfile/mdlSaveLoad.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "ui/ScriptedUi.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"
#include "vxgen/vxgenBoards.h"

namespace fs = std::filesystem;

namespace LargeImportedBoard {

fs::path releaseTree(const std::string& name) {
    const fs::path root = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* f : {"PANELS", "NDF", "RTF", "HELP", "Rxx/VOZ", "Rxx/log", "Rxx/config/tracewise",
                          "Rxx/config/Images", "thresholds", "PackageLibrary", "config"})
        fs::create_directories(root / f);
    for (const char* f : {"Rxx/config/tracewise/default.fnt", "Rxx/config/tracewise/DEFAULT.LT",
                          "Rxx/config/tracewise/default.set", "PackageLibrary/PackageLibrary.mdb"})
        compat::writeTextLinesAtomic(root / f, {});
    // The engine's family description, as the engine leaves it in its VOZ
    // folder, and the release's default slices: the slice editor's defaults
    // give the exported ORB2 pins their slices.
    compat::writeTextLinesAtomic(root / "Rxx/VOZ/famalgnm.dat",
                                 {".FAMILY: ORB2 3 Y", "@Locator 1 Y", "@SPC 2 Y", "@Open 3 Y", "@Short 4 Y",
                                  "@Insufficient 5 Y", "@Excess 6 Y", "@Misalignment 7 Y", "@Shape 8 Y",
                                  "@Voiding 9 Y"});
    fs::create_directories(root / "Rxx/config/defaults");
    fs::copy_file(TW_BENCH_SLICE_DEFAULTS, root / "Rxx/config/defaults/algorithmSlice.defaults");
    compat::writeTextLinesAtomic(root / "thresholds/BRISK.thresholds",
                                 {"@GULLWING_HEEL 0 MIN_LEN 12.5 \"\" \"\" \"INITIAL\""});
    return root;
}

compat::ScopedEnvironment::Values environmentOf(const fs::path& root) {
    const std::string r = root.string();
    return {{"HOME", r}, {"XDG_CONFIG_HOME", r + "/config"}, {"QVRK7R_HOME", r + "/Rxx"}, {"IASROOT", r + "/Rxx/VOZ"},
            {"NDFROOT", r + "/NDF"}, {"RELROOT", r + "/Rxx"}, {"RTFROOT", r + "/RTF"}, {"QVRK7R_PANELS", r + "/PANELS"},
            {"QVRK7R_HTML_DIR", r + "/HELP"}};
}

namespace {

// vxeditor's large board: pad p of a component at (-90 + 20 (p % 10), -40 or 40).
std::pair<double, double> padOffset(int p) { return {-90.0 + 20 * (p % 10), p < 10 ? -40.0 : 40.0}; }

void check(int16_t status, const char* what) {
    if (status != 0) throw std::runtime_error(std::string("large imported board: ") + what + " answered " +
                                              std::to_string(status));
}

}  // namespace

std::pair<double, double> padCentre(int k, int pin) {
    const auto [dx, dy] = padOffset(pin - 1);
    return {pitch / 2 + pitch * (k % columns) + dx, pitch / 2 + pitch * (k / columns) + dy};
}

void startProgram(ui::ScriptedUi& ui, const std::shared_ptr<vxeditor::VxControl>& vx) {
    ui::setServices(&ui);
    vxeditor::setInstance(vx);
    mdlMain::Main("");
    mdlSaveLoad::connectLifecycle();
    g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
}

bool startWithLargeProject(ui::ScriptedUi& ui, const std::shared_ptr<vxeditor::VxControl>& vx, const fs::path& root,
                           int rows) {
    return startWithProject(ui, vx, root, [rows](vxeditor::VxControl& control) { vxgenBoards::large(control, rows); },
                            "large.VX", "LARGE");
}

bool startWithProject(ui::ScriptedUi& ui, const std::shared_ptr<vxeditor::VxControl>& vx, const fs::path& root,
                      const std::function<void(vxeditor::VxControl&)>& build, const std::string& file,
                      const std::string& name) {
    startProgram(ui, vx);
    build(*vx);
    const fs::path path = root / file;
    vx->saveFile(path.string());
    mdiPlexora::instance().CommonDialog.fileName = path.string();
    return mdlSaveLoad::loadNewProject(name, "Tavrin Works VIRDEX (.VX)") && gProject;
}

World::World(int rows, std::unique_ptr<ui::ScriptedUi> withUi)
    : root(releaseTree("large_imported_board")),
      env(environmentOf(root), compat::ScopedEnvironment::Others::Unset),
      ui(withUi ? std::move(withUi) : std::make_unique<ui::ScriptedUi>()),
      vx(std::make_shared<vxeditor::VxControl>()) {
    if (!startWithLargeProject(*ui, vx, root, rows))
        throw std::runtime_error("large imported board: the import made no project");
    // The import's progress window, which the New Project command closes after it.
    if (frmPlexoraProgressBar::isShown()) frmPlexoraProgressBar::instance().hide();
    clsProject& p = *gProject;
    clsBoard& board = *p.colBoards()->Item(p.strCurrentBoard);
    boardGeometry = static_cast<int16_t>(board.intGeometrynumber);

    // A package per land pattern on a geometry of its own with its pins drawn,
    // as Assign Packages makes one, and the components' subtype pins, each on
    // the side of its pad as the step puts it (mirrored for a bottom component).
    // The viewer numbers geometries up to 32,767 and Cancel makes a changed
    // package's geometry anew: beyond kMostPackages, alike land patterns of
    // consecutive components share one package.
    const colLandPatterns& landPatterns = *board.colLandPatterns();
    const int32_t components = board.colComponents()->Count();
    const int32_t sharing = (components + kMostPackages - 1) / kMostPackages;
    int32_t index = 0;
    std::string name;
    for (const auto& c : *board.colComponents()) {
        if (index++ % sharing == 0) name = "PKG_" + c->strLandPatternName;
        if (!p.colPackages()->Exists(name)) {
            int16_t geometry = 0;
            check(vx->addGeometry(name, -1, 5, geometry), "addGeometry package");
            auto package = p.colPackages()->Add(name, geometry, true, "ORB2", 0, 0, 0, "", "", 0, 0, name);
            for (int k = 0; k < 20; ++k) {
                const auto [x, y] = padOffset(k);
                const std::string pin = std::to_string(k + 1);
                package->colPins()->Add(pin, k + 1, "Rectangle", 30, 10, 0, x, y, 0, 0, 20, "ORB2", "S1", true, x, y,
                                        "Rectangle", 10, 30, 0, 0, pin);
                mdlTokenCheck::drawPackagePinShapes(geometry, pin, "Rectangle", 30, 10, x, y, 0);
            }
        }
        c->strPackageName = name;
        if (c->colSubtypePins()->Count() == 0) {
            const colPads& pads = *landPatterns.Item(std::to_string(c->intGeometrynumber))->colPads();
            const bool top = c->strSurface == "T";
            for (int k = 0; k < 20; ++k) {
                const std::string pin = std::to_string(k + 1);
                const clsPad& pad = *pads.Item(pin);
                const bool padOnBottom = !pad.strInsertedSurface.empty() && (pad.strInsertedSurface[0] == 'B' ||
                                                                             pad.strInsertedSurface[0] == 'b');
                const auto s = c->colSubtypePins()->Add(pin, k + 1, "ORB2", "S1", 0, 0, c->sglX, c->sglY,
                                                        top ? pad.strInsertedSurface : padOnBottom ? "T" : "B", pin);
                s->blnTop = top ? pad.blnTop : pad.blnBottom;
                s->blnBottom = top ? pad.blnBottom : pad.blnTop;
            }
        }
    }

    // The board twice on a panel: a block with two placements and its file.
    int16_t geom = 0;
    int32_t pos = 0, file = 0;
    check(vx->addGeometry("LARGE_PANEL", 1, 8, geom), "addGeometry");
    check(vx->addRectangle(geom, 0, 2 * instanceX, 0, 15000, 0, 0, false, pos), "addRectangle");
    check(vx->addInsert(geom, boardGeometry, "B1", 6, 0, 0, 0, 0, 0, b1), "addInsert B1");
    check(vx->addInsert(geom, boardGeometry, "B2", 6, instanceX, 0, 0, 0, 0, b2), "addInsert B2");
    check(vx->addFile("LARGE_PANEL", false, 0, 0, 1, 0, false, 1, geom, file), "addFile");
    panelGeometry = geom;
    const std::string key = std::to_string(geom);
    if (p.colPanels()->Exists(key)) p.colPanels()->Remove(key);
    auto panel = p.colPanels()->Add(geom, file, "LARGE_PANEL", 1, 8, 2 * instanceX, 15000, key);
    panel->colBoardInstances()->Add("B1", b1, boardGeometry, 0, 0, 0, 0, "B1");
    panel->colBoardInstances()->Add("B2", b2, boardGeometry, static_cast<float>(instanceX), 0, 0, 0, "B2");
    p.intCurrentPanelGeometryNumber = geom;
    ui->clearRecords();
}

World::~World() {
    gProject.reset();
    ui::setServices(nullptr);
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace LargeImportedBoard
