#include "CadProjectWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/clsPlexora.h"
#include "cadfixtures/CadFixtureBuilder.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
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

void buildBoardB(vxeditor::VxControl& vx, BoardBMirrors mirrors) {
    vx.document().unit = 1;
    CadFixtureBuilder b(vx);
    const int16_t top = b.layerWithProperty("TOP", 1, 1);
    const int16_t bottom = b.layerWithProperty("BOTTOM", 2, 1);
    const int16_t padTop = b.layerWithProperty("PAD_TOP", 6, 1);
    const int16_t padBottom = b.layerWithProperty("PAD_BOTTOM", 7, 1);
    const int16_t silk = b.layer("SILK_TOP", 15, 255, 255, 255);
    const int16_t outline = b.layer("OUTLINE", 28, 255, 255, 0);
    const int16_t drill = b.layer("DRILL", 24, 128, 128, 128);
    b.pair(top, bottom);
    b.pair(padTop, padBottom);
    const int16_t ball = b.padStack("PS_BALL20", b.aperture("BALL20", 1, 20, 0), padTop);
    const int16_t qfpPad = b.padStack("PS_QFP", b.aperture("QFPPAD", 3, 60, 20), padTop);
    const int16_t so8Pad = b.padStack("PS_SO8", b.aperture("SO8PAD", 3, 80, 24), padTop);
    const int16_t chipPad = b.padStack("PS_0603", b.aperture("P0603", 3, 32, 36), padTop);
    const int16_t thAperture = b.aperture("TH60", 1, 60, 0);
    const int16_t thPad = b.padStack("PS_TH60", thAperture, padTop);
    b.insert(thPad, thAperture, "", 0, 0, 0, 0, 0, padBottom);
    b.insert(thPad, b.tool("DRILL35", 35), "", 0, 0, 0, 0, 0, drill);
    const int16_t fid = b.padStack("PS_FID40", b.aperture("FID40", 1, 40, 0), padTop);

    const int16_t bga = b.grid("BGA9", ball, 3, 3, 50);
    // Four pads a side, counter-clockwise from the top left.
    const int16_t qfp = b.geometry("QFP16", 5);
    for (int i = 0; i < 4; ++i) {
        const double along = 75 - 50 * i;
        b.insert(qfp, qfpPad, std::to_string(1 + i), 2, -150, along);
        b.insert(qfp, qfpPad, std::to_string(5 + i), 2, -along, -150, 90);
        b.insert(qfp, qfpPad, std::to_string(9 + i), 2, 150, -along);
        b.insert(qfp, qfpPad, std::to_string(13 + i), 2, along, 150, 90);
    }
    b.rectangle(qfp, -110, 110, -110, 110, silk, 17);
    const int16_t so8 = b.geometry("SO8", 5);
    for (int i = 0; i < 4; ++i) {
        b.insert(so8, so8Pad, std::to_string(1 + i), 2, -110, 75 - 50 * i);
        b.insert(so8, so8Pad, std::to_string(5 + i), 2, 110, -75 + 50 * i);
    }
    b.rectangle(so8, -80, 80, -100, 100, silk, 17);
    const int16_t chip = b.chip("0603", chipPad, 30);
    const int16_t conn = b.row("CONN4", thPad, 4, -150, 100);

    const int16_t board = b.block("B", 1, 0, 0, 3000, 2000, outline);
    b.insert(board, bga, "U1", 3, 500, 500);
    b.insert(board, qfp, "U2", 3, 1500, 500, 90);
    b.insert(board, chip, "R1", 3, 300, 1200);
    b.insert(board, chip, "C1", 3, 500, 1200);
    b.insert(board, chip, "TP1", 3, 800, 1200);
    b.insert(board, so8, "U3", 3, 1500, 1400, 0, 1);
    b.insert(board, so8, "U4", 3, 2200, 500, 45);
    b.insert(board, conn, "J1", 3, 2200, 1500);
    b.insert(board, fid, "FID1", 7, 100, 100);
    b.insert(board, fid, "FID2", 7, 2900, 1900);

    const int16_t panel = b.block("PANEL_B", 8, 0, 0, 8000, 3000, outline, 2);
    b.insert(panel, board, "B-1", 6, 100, 100, 0, mirrors == BoardBMirrors::Both ? 1 : 0);
    b.insert(panel, board, "B-2", 6, 4000, 100, 0, mirrors == BoardBMirrors::None ? 0 : 1);
}

std::string familyOf(const std::string& landPattern) {
    if (landPattern == "QFP16" || landPattern == "SO8") return "GULLWING";
    if (landPattern == "CONN4") return "PTH";
    return "ORB2";
}

// A package per land pattern and the subtype pins of every component but TP1.
void assignPackages(clsProject& p, clsBoard& board) {
    for (const auto& c : *board.colComponents()) {
        if (c->strReferenceName == "TP1") continue;
        const auto lp = board.colLandPatterns()->find(std::to_string(c->intGeometrynumber));
        if (!lp || !lp->colPads()) continue;
        const std::string name = "PKG_" + lp->strName;
        const std::string family = familyOf(lp->strName);
        if (!p.colPackages()->Exists(name)) {
            auto package = p.colPackages()->Add(name, c->intGeometrynumber, family != "PTH", family, 0, 0, 0, "", "",
                                                0, 0, name);
            package->blnSinglePin = lp->strName == "0603";
            for (const auto& pad : *lp->colPads()) {
                double pitch = std::numeric_limits<double>::infinity();
                for (const auto& other : *lp->colPads())
                    if (other != pad)
                        pitch = std::min(pitch, std::hypot(double{other->sglXLocation} - pad->sglXLocation,
                                                           double{other->sglYLocation} - pad->sglYLocation));
                const std::string shape = pad->strShape.empty() ? "Rectangle" : pad->strShape;
                package->colPins()->Add(pad->strName, pad->lngNumber, shape, pad->sglXSize, pad->sglYSize, 0,
                                        pad->sglXLocation, pad->sglYLocation, 0, pad->sglRotation,
                                        std::isfinite(pitch) ? pitch : 0, family, "S1", family != "PTH",
                                        pad->sglXLocation, pad->sglYLocation, shape, pad->sglXSize, pad->sglYSize, 0,
                                        0, pad->strName);
            }
        }
        c->strPackageName = name;
        const bool bottom = c->strSurface == "B";
        const double turn = c->sglRotation * M_PI / 180, cs = std::cos(turn), sn = std::sin(turn);
        for (const auto& pad : *lp->colPads()) {
            if (c->colSubtypePins()->Exists(pad->strName)) continue;
            const double x = bottom ? -pad->sglXLocation : pad->sglXLocation, y = pad->sglYLocation;
            // A pin not inspected keeps its family and subtype between "|" marks.
            std::string pinFamily = family, subtype = "S1";
            if (c->strReferenceName == "U2" && pad->strName == "16") pinFamily = "No Test";
            if (c->strReferenceName == "U1" && pad->strName == "C3") pinFamily = "NO TEST";
            if (pinFamily != family) subtype = "NO TEST" + family + "|S1|";
            auto pin = c->colSubtypePins()->Add(pad->strName, pad->lngNumber, pinFamily, subtype, -1, -1,
                                                c->sglX + x * cs - y * sn, c->sglY + x * sn + y * cs,
                                                bottom ? "B" : "T", pad->strName);
            pin->blnTop = !bottom;
            pin->blnBottom = bottom;
        }
    }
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

bool CadProjectWorld::newBoardBProject(const std::string& name, BoardBMirrors mirrors) {
    const fs::path vxFile = box.root() / "board-b.VX";
    {
        vxeditor::VxControl scratch;
        buildBoardB(scratch, mirrors);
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
    clsBoard& b = board("B");
    if (!b.colInspectionFamilies()) b.colInspectionFamilies(std::make_shared<colInspectionFamilies>());
    for (const char* f : {"ORB2", "GULLWING", "Connector", "PTH"})
        if (!b.colInspectionFamilies()->Exists(f)) b.colInspectionFamilies()->Add(f, f);
    assignPackages(p, b);
    mdlBoardProcesses::fillBoardPicker(frmPlexoraControlPanel::instance().cboPickBoard);
    useBoard("B");
    box.ui().clearRecords();
    return true;
}

bool CadProjectWorld::saveAndReopen() {
    g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
    if (!box.save()) return false;
    const auto before = gProject;
    return mdlSaveLoad::OpenTracewiseProject(mdlSaveLoad::projectFolderPath(before->strName)) && gProject &&
           gProject != before;
}

void CadProjectWorld::showOnlyBoard(const std::string& name) {
    vxeditor::VxControl& vx = viewer();
    const int16_t wanted = boardGeometry(name);
    vxeditor::VxControl::IntList files;
    vx.listFiles(files);
    for (const int32_t f : files) {
        std::string fileName;
        int16_t number = 0, mirrored = 0, reserved = 0, shown = 0, type = 0, geom = 0;
        float x = 0, y = 0, scale = 0, rotation = 0;
        vx.getFile(f, fileName, number, mirrored, reserved, shown, x, y, scale, rotation, type, geom);
        vx.setFileShown(f, geom == wanted);
    }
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

fs::path CadProjectWorld::homeBin() const { return box.root() / "Rxx/bin"; }

fs::path CadProjectWorld::installProgram(const fs::path& program, const std::string& name) {
    fs::create_directories(homeBin());
    const fs::path target = homeBin() / name;
    fs::copy_file(program, target, fs::copy_options::overwrite_existing);
    fs::permissions(target, fs::perms::owner_all, fs::perm_options::add);
    return target;
}

}  // namespace steps_test
