#include "CadProjectWorld.h"

#include <gtest/gtest.h>

#include "app/clsPlexora.h"
#include "cadfixtures/CadFixtureBuilder.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "project/mdlSaveLoadCommands.h"
#include "project/mdlSaveLoadFolders.h"
#include "shell/main/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "shell/mdlBoardProcessesPicker.h"

namespace fs = std::filesystem;

namespace steps_test {
namespace {

void buildDocument(vxeditor::VxControl& vx) {
    vx.document().unit = 1;
    CadFixtureBuilder b(vx);
    const int16_t top = b.layerWithProperty("TOP", 1, 1);
    const int16_t bottom = b.layerWithProperty("BOTTOM", 2, 1);
    const int16_t padTop = b.layerWithProperty("PAD_TOP", 6, 1);
    const int16_t padBottom = b.layerWithProperty("PAD_BOTTOM", 7, 1);
    const int16_t silk = b.layer("SILK_TOP", 15, 255, 255, 255);
    const int16_t outline = b.layer("OUTLINE", 28, 255, 255, 0);
    b.pair(top, bottom);
    b.pair(padTop, padBottom);
    const int16_t chipPad = b.padStack("PS_0603", b.aperture("P0603", 3, 32, 36), padTop);
    const int16_t so8Pad = b.padStack("PS_SO8", b.aperture("SO8PAD", 3, 80, 24), padTop);
    const int16_t chip = b.chip("0603", chipPad, 30);
    const int16_t so8 = b.geometry("SO8", 5);
    for (int i = 0; i < 4; ++i) {
        b.insert(so8, so8Pad, std::to_string(1 + i), 2, -110, 75 - 50 * i);
        b.insert(so8, so8Pad, std::to_string(5 + i), 2, 110, -75 + 50 * i);
    }
    b.rectangle(so8, -80, 80, -100, 100, silk, 17);

    const int16_t mix = b.block("MIX", 1, 0, 0, 4000, 3000, outline);
    b.insert(mix, chip, "R1", 3, 1000, 1000);
    b.insert(mix, so8, "U1", 3, 2500, 1500);
    b.insert(mix, chip, "R2", 3, 3000, 2000, 0, 1);
    const int16_t tops = b.block("TOPS", 1, 0, 0, 2400, 2000, outline);
    b.insert(tops, chip, "R3", 3, 600, 600);
    const int16_t bots = b.block("BOTS", 1, 0, 0, 3000, 2000, outline);
    b.insert(bots, chip, "R4", 3, 900, 900);

    const int16_t panel = b.block("PANEL", 8, 0, 0, 12000, 8000, outline, 2);
    b.insert(panel, mix, "MIX-1", 6, 100, 100);
    b.insert(panel, mix, "MIX-2", 6, 5000, 100, 0, 1);
    b.insert(panel, tops, "TOPS-1", 6, 100, 4000);
    b.insert(panel, bots, "BOTS-1", 6, 5000, 4000, 0, 1);
}

}  // namespace

CadProjectWorld::CadProjectWorld() = default;

CadProjectWorld::~CadProjectWorld() {
    ShellForms::dropAll();
    gProject.reset();
}

bool CadProjectWorld::newProject(const std::string& name) {
    const fs::path vxFile = box.root() / "cad-project.VX";
    {
        vxeditor::VxControl scratch;
        buildDocument(scratch);
        writeCadFixture(scratch, vxFile);
    }
    if (!box.newProject(name, vxFile) || !gProject) return false;
    ShellForms::unload("frmPlexoraProgressBar");
    clsProject& p = project();
    p.intUnitsOfMeasurement = 1;
    p.intDecimalPlaces = 3;
    p.intStateStartNewProject = 3;
    p.intStateSetProjectOptions = 3;
    p.intStatePanelization = 3;
    mdlBoardProcesses::fillBoardPicker(frmPlexoraControlPanel::instance().cboPickBoard);
    useBoard("MIX");
    box.ui().clearRecords();
    return true;
}

clsProject& CadProjectWorld::project() { return *gProject; }

clsBoard& CadProjectWorld::board(const std::string& name) {
    for (const auto& b : *project().colBoards())
        if (b->strName == name) return *b;
    ADD_FAILURE() << "no board " << name;
    return *project().colBoards()->Item(1);
}

int16_t CadProjectWorld::boardGeometry(const std::string& name) {
    return static_cast<int16_t>(board(name).intGeometrynumber);
}

void CadProjectWorld::useBoard(const std::string& name) {
    project().strCurrentBoard = std::to_string(board(name).intGeometrynumber);
    g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
    mdlProcessControlPanel::refreshControlPanel();
}

void CadProjectWorld::addPackages(int32_t fovMils) {
    clsProject& p = project();
    for (const auto& b : *p.colBoards()) {
        for (const auto& c : *b->colComponents()) {
            const std::string lpKey = std::to_string(c->intGeometrynumber);
            if (!b->colLandPatterns()->Exists(lpKey)) continue;
            const clsLandPattern& lp = *b->colLandPatterns()->Item(lpKey);
            if (!p.colPackages()->Exists(lp.strName)) {
                auto package = p.colPackages()->Add(lp.strName, lp.intGeometrynumber, true, "Res", 0, 0, 0,
                                                    "PackageLibrary", "New Package", 0, 0, lp.strName);
                int32_t number = 0;
                for (const auto& pad : *lp.colPads())
                    package->colPins()->Add(pad->strName, pad->lngNumber > 0 ? pad->lngNumber : ++number,
                                            "Rectangle", pad->sglXSize, pad->sglYSize, 0, pad->sglXLocation,
                                            pad->sglYLocation, 0, 0, 1.0, "Res", "", true, pad->sglXLocation,
                                            pad->sglYLocation, "Rectangle", pad->sglXSize, pad->sglYSize, fovMils,
                                            1024, pad->strName);
            }
            c->strPackageName = lp.strName;
            c->strFamily = "Res";
            c->colSubtypePins(std::make_shared<colSubtypePins>());
            for (const auto& pin : *p.colPackages()->Item(lp.strName)->colPins())
                c->colSubtypePins()->Add(pin->strName, pin->lngNumber, "Res", "Default", -1, -1, 0, 0, c->strSurface,
                                         pin->strName);
        }
        b->intStateAssignPackages = 3;
        b->intStateSubtypeComponents = 3;
        if (b->intStateSelectAlignmentPoints == 0) b->intStateSelectAlignmentPoints = 1;
    }
    mdlProcessControlPanel::refreshControlPanel();
}

void CadProjectWorld::clickAt(double x, double y) {
    vxeditor::VxControl& vx = viewer();
    vx.viewResized(800, 600);
    vx.document().display.viewport.fit(vxeditor::VxBox{x - 200, x + 200, y - 150, y + 150, false}, 5);
    double px = 0, py = 0;
    vx.document().display.viewport.toScreen(x, y, px, py);
    vx.viewMouseDown(1, 0, px, py);
    vx.viewMouseUp(1, 0, px, py);
}

bool CadProjectWorld::saveAndReopen() {
    g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
    if (!mdlSaveLoad::saveProject()) return false;
    const auto before = gProject;
    const bool opened = mdlSaveLoad::OpenTracewiseProject(mdlSaveLoad::projectFolderPath(gProject->strName));
    return opened && gProject && gProject != before;
}

fs::path CadProjectWorld::homeBin() const { return box.root() / "Rxx/bin"; }

fs::path CadProjectWorld::installProgram(const fs::path& program, const std::string& name) {
    fs::create_directories(homeBin());
    const fs::path target = homeBin() / name;
    fs::copy_file(program, target, fs::copy_options::overwrite_existing);
    fs::permissions(target, fs::perms::owner_all, fs::perm_options::add);
    return target;
}

}  // namespace steps_test
