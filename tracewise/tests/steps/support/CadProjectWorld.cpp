/*
 * Gives tests a project imported from a CAD drawing made here in mils, then fills in by code what
 * later steps would work on. newProject and newBoardBProject each draw into a scratch viewer,
 * write a .VX file, load it through the shell sandbox and make a board current; the second also
 * assigns packages. addPackages, useFovRules, addReferences and addPanelGroups write packages,
 * pins, rules and groups straight into the model. They act on the global gProject, so one of the
 * two project calls has to succeed first.
 */
#include "CadProjectWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/clsPlexora.h"
#include "cadfixtures/CadFixtureBuilder.h"
#include "fixtures/FovGroup.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardInstances.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "model/mdlMainFovRules.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "lifecycle/mdlSaveLoadFolders.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "shell/mdlBoardProcessesPicker.h"

namespace fs = std::filesystem;

namespace steps_test {
namespace {

// A pin's pitch as the land pattern gives it: the distance to the nearest
// other pad; a lone pad none (0).
double nearestPadDistance(const clsLandPattern& lp, const clsPad& pad) {
    // Starting from infinity tells a lone pad apart, since no other pad ever lowers the value. For
    // pad 1 of SO8 at (-110, 75) the nearest is pad 2 at (-110, 25), which gives 50; the row
    // across is 220 away.
    double pitch = std::numeric_limits<double>::infinity();
    for (const auto& other : *lp.colPads())
        if (other.get() != &pad)
            pitch = std::min(pitch, std::hypot(double{other->sglXLocation} - pad.sglXLocation,
                                               double{other->sglYLocation} - pad.sglYLocation));
    return std::isfinite(pitch) ? pitch : 0;
}

// The layers both documents share, in mils: copper and pad layers paired top
// with bottom, the top silk screen and the outline.
struct BaseLayers {
    // The builders unpack this struct by position with structured bindings. Reordering the fields
    // would still compile, but would silently swap the layers there.
    int16_t padTop, padBottom, silk, outline;
};

BaseLayers baseLayers(vxeditor::VxControl& vx, CadFixtureBuilder& b) {
    // Unit 1 makes the page mils, so the builders below write plain mil values without a scale
    // factor.
    vx.document().unit = 1;
    const int16_t top = b.layerWithProperty("TOP", 1, 1);
    const int16_t bottom = b.layerWithProperty("BOTTOM", 2, 1);
    BaseLayers l{};
    l.padTop = b.layerWithProperty("PAD_TOP", 6, 1);
    l.padBottom = b.layerWithProperty("PAD_BOTTOM", 7, 1);
    l.silk = b.layer("SILK_TOP", 15, 255, 255, 255);
    l.outline = b.layer("OUTLINE", 28, 255, 255, 0);
    b.pair(top, bottom);
    b.pair(l.padTop, l.padBottom);
    return l;
}

// Every variant has the boards MIX, TOPS and BOTS on one panel. `parts` adds components to MIX
// and, for Extra, the board OFF. Other functions here look parts up by these names (R1, R3, U1,
// R5), so renaming one means changing them too.
void buildDocument(vxeditor::VxControl& vx, CadParts parts) {
    CadFixtureBuilder b(vx);
    const auto [padTop, padBottom, silk, outline] = baseLayers(vx, b);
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
    // The last argument mirrors the insert, so MIX carries parts on both sides: R1 and U1
    // unmirrored, R2 mirrored.
    b.insert(mix, chip, "R2", 3, 3000, 2000, 0, 1);
    if (parts == CadParts::Extra) {
        b.insert(mix, chip, "C1", 3, 1500, 2400);
        b.insert(mix, chip, "TP1", 3, 3500, 500);
        // OFF is a board of the project that is not placed on the panel below, unlike MIX, TOPS
        // and BOTS.
        const int16_t off = b.block("OFF", 1, 0, 0, 2000, 1500, outline);
        b.insert(off, chip, "R5", 3, 500, 500);
    }
    if (parts == CadParts::Status) {
        const int16_t ball = b.padStack("PS_BALL20", b.aperture("BALL20", 1, 20, 0), padTop);
        // TPAD has a silk rectangle and no pads, so this TP1 is a component without pins; the TP1
        // of the Extra variant sits on 0603 and does have pads.
        const int16_t testPoint = b.geometry("TPAD", 5);
        b.rectangle(testPoint, -10, 10, -10, 10, silk, 17);
        b.insert(mix, b.grid("BGA9", ball, 3, 3, 50), "U2", 3, 1500, 2300);
        b.insert(mix, so8, "U3", 3, 3400, 700);
        b.insert(mix, so8, "U4", 3, 600, 2400);
        b.insert(mix, chip, "C1", 3, 2000, 600);
        b.insert(mix, testPoint, "TP1", 3, 3600, 2600);
    }
    const int16_t tops = b.block("TOPS", 1, 0, 0, 2400, 2000, outline);
    b.insert(tops, chip, "R3", 3, 600, 600);
    const int16_t bots = b.block("BOTS", 1, 0, 0, 3000, 2000, outline);
    b.insert(bots, chip, "R4", 3, 900, 900);

    // MIX is placed twice, plain and mirrored. BOTS is placed mirrored although its own R4 is not,
    // so R4 is turned over by the panel and not by its board.
    const int16_t panel = b.block("PANEL", 8, 0, 0, 12000, 8000, outline, 2);
    b.insert(panel, mix, "MIX-1", 6, 100, 100);
    b.insert(panel, mix, "MIX-2", 6, 5000, 100, 0, 1);
    b.insert(panel, tops, "TOPS-1", 6, 100, 4000);
    b.insert(panel, bots, "BOTS-1", 6, 5000, 4000, 0, 1);
}

void buildBoardB(vxeditor::VxControl& vx, BoardBMirrors mirrors) {
    CadFixtureBuilder b(vx);
    const auto [padTop, padBottom, silk, outline] = baseLayers(vx, b);
    const int16_t drill = b.layer("DRILL", 24, 128, 128, 128);
    const int16_t ball = b.padStack("PS_BALL20", b.aperture("BALL20", 1, 20, 0), padTop);
    const int16_t qfpPad = b.padStack("PS_QFP", b.aperture("QFPPAD", 3, 60, 20), padTop);
    const int16_t so8Pad = b.padStack("PS_SO8", b.aperture("SO8PAD", 3, 80, 24), padTop);
    const int16_t chipPad = b.padStack("PS_0603", b.aperture("P0603", 3, 32, 36), padTop);
    const int16_t thAperture = b.aperture("TH60", 1, 60, 0);
    const int16_t thPad = b.padStack("PS_TH60", thAperture, padTop);
    // The bottom aperture and the drill are added to the stack by hand, which makes CONN4's pads
    // go through the board.
    b.insert(thPad, thAperture, "", 0, 0, 0, 0, 0, padBottom);
    b.insert(thPad, b.tool("DRILL35", 35), "", 0, 0, 0, 0, 0, drill);
    const int16_t fid = b.padStack("PS_FID40", b.aperture("FID40", 1, 40, 0), padTop);

    const int16_t bga = b.grid("BGA9", ball, 3, 3, 50);
    // Four pads a side, counter-clockwise from the top left.
    const int16_t qfp = b.geometry("QFP16", 5);
    // Each pass places one pad per side. For i = 0, `along` is 75: pad 1 at (-150, 75), pad 5 at
    // (-75, -150), pad 9 at (150, -75) and pad 13 at (75, 150). Pads on the lower and upper sides
    // are turned by 90 degrees so that their 60 mil length points outwards there too.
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
    // U2 at 90 degrees, U4 at 45 and the mirrored U3 are the placements for which the turn and
    // mirror in assignPackages make a difference.
    b.insert(board, qfp, "U2", 3, 1500, 500, 90);
    b.insert(board, chip, "R1", 3, 300, 1200);
    b.insert(board, chip, "C1", 3, 500, 1200);
    b.insert(board, chip, "TP1", 3, 800, 1200);
    b.insert(board, so8, "U3", 3, 1500, 1400, 0, 1);
    b.insert(board, so8, "U4", 3, 2200, 500, 45);
    b.insert(board, conn, "J1", 3, 2200, 1500);
    // A fiducial is a pad stack placed directly on the board, without a land pattern around it.
    b.insert(board, fid, "FID1", 7, 100, 100);
    b.insert(board, fid, "FID2", 7, 2900, 1900);

    const int16_t panel = b.block("PANEL_B", 8, 0, 0, 8000, 3000, outline, 2);
    // None leaves both instances plain, Both mirrors both, and any other value mirrors B-2 alone.
    b.insert(panel, board, "B-1", 6, 100, 100, 0, mirrors == BoardBMirrors::Both ? 1 : 0);
    b.insert(panel, board, "B-2", 6, 4000, 100, 0, mirrors == BoardBMirrors::None ? 0 : 1);
}

// Land patterns not named here, such as BGA9 and 0603, fall through to ORB2. newBoardBProject has
// to register each family this can return on the board.
std::string familyOf(const std::string& landPattern) {
    if (landPattern == "QFP16" || landPattern == "SO8") return "GULLWING";
    if (landPattern == "CONN4") return "PTH";
    return "ORB2";
}

// A package per land pattern and the subtype pins of every component but TP1.
void assignPackages(clsProject& p, clsBoard& board) {
    for (const auto& c : *board.colComponents()) {
        if (c->strReferenceName == "TP1") continue;
        // Land patterns are keyed by geometry number in text form. A component whose land pattern
        // is not found, or has no pads collection, is left without a package.
        const auto lp = board.colLandPatterns()->find(std::to_string(c->intGeometrynumber));
        if (!lp || !lp->colPads()) continue;
        const std::string name = "PKG_" + lp->strName;
        const std::string family = familyOf(lp->strName);
        // The first component on a land pattern creates the package and the later ones share it:
        // R1 and C1 both end up on PKG_0603, whose pins are added once.
        if (!p.colPackages()->Exists(name)) {
            auto package = p.colPackages()->Add(name, c->intGeometrynumber, family != "PTH", family, 0, 0, 0, "", "",
                                                0, 0, name);
            package->blnSinglePin = lp->strName == "0603";
            for (const auto& pad : *lp->colPads()) {
                const double pitch = nearestPadDistance(*lp, *pad);
                const std::string shape = pad->strShape.empty() ? "Rectangle" : pad->strShape;
                package->colPins()->Add(pad->strName, pad->lngNumber, shape, pad->sglXSize, pad->sglYSize, 0,
                                        pad->sglXLocation, pad->sglYLocation, 0, pad->sglRotation,
                                        pitch, family, "S1", family != "PTH",
                                        pad->sglXLocation, pad->sglYLocation, shape, pad->sglXSize, pad->sglYSize, 0,
                                        0, pad->strName);
            }
        }
        c->strPackageName = name;
        const bool bottom = c->strSurface == "B";
        // A bottom component's pads are first mirrored in x, then turned, then moved to the
        // component's place; the order matters once the rotation is not 0. On a top component at
        // (1500, 500) turned by 90 degrees, the pad at (-150, 75) lands at x = 1500 - 75 = 1425
        // and y = 500 - 150 = 350.
        const double turn = c->sglRotation * M_PI / 180, cs = std::cos(turn), sn = std::sin(turn);
        for (const auto& pad : *lp->colPads()) {
            // Pins that already exist under the pad's name are kept, so a repeated name does not
            // add a second pin.
            if (c->colSubtypePins()->Exists(pad->strName)) continue;
            const double x = bottom ? -pad->sglXLocation : pad->sglXLocation, y = pad->sglYLocation;
            // A pin not inspected keeps its family and subtype between "|" marks.
            std::string pinFamily = family, subtype = "S1";
            // Pin 16 of U2 and pin C3 of U1 are the two left out of inspection, and they spell the
            // family differently, so both "No Test" and "NO TEST" occur in the project.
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
    // Forms go before the project, so that no loaded form outlives the data it was opened on. The
    // sandbox member is destroyed after this body.
    ShellForms::dropAll();
    gProject.reset();
}

// Returns false when the import fails or leaves no project open. On success MIX is current and the
// steps up to panelization have their states set; packages are not assigned yet.
bool CadProjectWorld::newProject(const std::string& name, CadParts parts) {
    const fs::path vxFile = box.root() / "cad-project.VX";
    {
        // The drawing is made in a viewer of its own that is gone before the import starts, so
        // what the project gets comes from the file and not from a document left in the shell's
        // viewer.
        vxeditor::VxControl scratch;
        buildDocument(scratch, parts);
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
    // Whatever the import made the scripted UI record is dropped, so a test sees just the records
    // of its own actions.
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
    // A freshly imported board may come without a family collection, so one is made on demand, and
    // families already present are not added twice.
    if (!b.colInspectionFamilies()) b.colInspectionFamilies(std::make_shared<colInspectionFamilies>());
    for (const char* f : {"ORB2", "GULLWING", "Connector", "PTH"})
        if (!b.colInspectionFamilies()->Exists(f)) b.colInspectionFamilies()->Add(f, f);
    // Packages are assigned before the picker is filled and the board chosen, so the control panel
    // is refreshed with them already in the model.
    assignPackages(p, b);
    mdlBoardProcesses::fillBoardPicker(frmPlexoraControlPanel::instance().cboPickBoard);
    useBoard("B");
    box.ui().clearRecords();
    return true;
}

bool CadProjectWorld::saveAndReopen() {
    g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
    if (!box.save()) return false;
    // The old project is held until after the comparison, so the new one cannot be given the same
    // address. Its name also supplies the folder to open.
    const auto before = gProject;
    return mdlSaveLoad::OpenTracewiseProject(mdlSaveLoad::projectFolderPath(before->strName)) && gProject &&
           gProject != before;
}

// Shows the files whose geometry is that board and hides the others. If no file in the viewer
// shows the board, everything ends up hidden.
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

// Works in two passes: first the packages for the chosen boards' land patterns, then the pins of
// each component, copied from those packages. Only afterwards is the control panel refreshed.
void CadProjectWorld::addPackages(const PackageRule& rule) {
    clsProject& p = project();
    std::vector<clsBoard*> boards;
    // An empty board list in the rule means every board.
    for (const auto& b : *p.colBoards())
        if (rule.boards.empty() || std::find(rule.boards.begin(), rule.boards.end(), b->strName) != rule.boards.end())
            boards.push_back(b.get());
    const auto familyOf = [&rule](const std::string& lp) { return rule.familyOf ? rule.familyOf(lp) : "Res"; };
    for (clsBoard* b : boards)
        for (const auto& lp : *b->colLandPatterns()) {
            if (rule.without.count(lp->strName) || !lp->colPads() || lp->colPads()->Count() == 0) continue;
            const std::string family = familyOf(lp->strName);
            // Packages are shared by name across boards. When two boards both have "0603", the
            // first one met defines the package and the other reuses it.
            if (p.colPackages()->Exists(lp->strName)) continue;
            // The package takes over the land pattern's name and geometry number, with one pin per
            // pad. A field of view of 0 in the rule makes the resolution 0 as well; any other
            // value goes with 1024.
            auto package = p.colPackages()->Add(lp->strName, lp->intGeometrynumber, lp->blnSMD, family, 0, 0, 0, "",
                                                "New Package", 0, 0, lp->strName);
            // A lone pad's pitch one and a half times its size, as the package analysis bounds it.
            for (const auto& pad : *lp->colPads())
                package->colPins()->Add(pad->strName, pad->lngNumber, "Rectangle", pad->sglXSize, pad->sglYSize, 0,
                                        pad->sglXLocation, pad->sglYLocation, 0, 0,
                                        lp->colPads()->Count() > 1 ? nearestPadDistance(*lp, *pad)
                                                                   : 1.5 * std::max(pad->sglXSize, pad->sglYSize),
                                        family, lp->strName, pad->blnSMD, pad->sglXLocation, pad->sglYLocation,
                                        "Rectangle", pad->sglXSize, pad->sglYSize, rule.fovMils,
                                        rule.fovMils ? 1024 : 0, pad->strName);
        }
    for (clsBoard* b : boards) {
        for (const auto& c : *b->colComponents()) {
            const std::string key = std::to_string(c->intGeometrynumber);
            if (!b->colLandPatterns()->Exists(key)) continue;
            const auto lp = b->colLandPatterns()->Item(key);
            if (!p.colPackages()->Exists(lp->strName)) continue;
            const clsPackage& package = *p.colPackages()->Item(lp->strName);
            c->strPackageName = package.strName;
            c->strFamily = package.strFamily;
            // A new collection replaces earlier pins, so calling this again does not run into pins
            // of the same name.
            c->colSubtypePins(std::make_shared<colSubtypePins>());
            // Seen from the top, a bottom component has its pins mirrored in x: a pin at 30 on a
            // component at x 1000 lands at 970. Rotation is not applied, which fits newProject's
            // drawings, where the components all sit at 0 degrees.
            const double mirror = c->strSurface == "T" ? 1 : -1;
            for (const auto& pin : *package.colPins()) {
                const auto pad = lp->colPads()->Item(pin->strName);
                // A rule may leave the family, the subtype or both empty; each then falls back to
                // the package's own family or name by itself.
                auto [family, subtype] =
                    rule.subtypeOf ? rule.subtypeOf(*c, *pin) : std::pair<std::string, std::string>{};
                if (family.empty()) family = package.strFamily;
                if (subtype.empty()) subtype = package.strName;
                auto s = c->colSubtypePins()->Add(pin->strName, pin->lngNumber, family, subtype, -1, -1,
                                                  c->sglX + mirror * pin->dblXLocation, c->sglY + pin->dblYLocation,
                                                  pad->strInsertedSurface, pin->strName);
                // Assign Packages' side rule: a bottom component turns its pads over.
                const bool top = c->strSurface == "T";
                // An empty surface yields '\0' instead of reading past the text, and on a bottom
                // component it then counts as not bottom, giving "B". A pad marked "T" also
                // becomes "B", and one marked "B" becomes "T".
                const char first = pad->strInsertedSurface.empty() ? '\0' : pad->strInsertedSurface[0];
                s->strSurface = top ? pad->strInsertedSurface : (first == 'B' || first == 'b' ? "T" : "B");
                s->blnTop = top ? pad->blnTop : pad->blnBottom;
                s->blnBottom = top ? pad->blnBottom : pad->blnTop;
            }
        }
        b->intStateAssignPackages = 3;
        b->intStateSubtypeComponents = 3;
        // Raised from 0 alone, so a board where alignment points were already worked on keeps its
        // state.
        if (b->intStateSelectAlignmentPoints == 0) b->intStateSelectAlignmentPoints = 1;
    }
    mdlBoardProcesses::fillBoardPicker(frmPlexoraControlPanel::instance().cboPickBoard);
    // Choosing the current board again changes no selection; it is done for the control panel
    // refresh that comes with it, now that the states have changed.
    for (const auto& b : *p.colBoards())
        if (std::to_string(b->intGeometrynumber) == p.strCurrentBoard) useBoard(b->strName);
}

clsBoard& CadProjectWorld::board(const std::string& name) {
    for (const auto& b : *project().colBoards())
        if (b->strName == name) return *b;
    ADD_FAILURE() << "no board " << name;
    return *project().colBoards()->Item(1);
}

int16_t CadProjectWorld::boardGeometry(const std::string& name) {
    return static_cast<int16_t>(board(name).intGeometrynumber);
}

// The board is stored as its geometry number in text form, which is the form addPackages compares
// against when it looks for the current board.
void CadProjectWorld::useBoard(const std::string& name) {
    project().strCurrentBoard = std::to_string(board(name).intGeometrynumber);
    g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
    mdlProcessControlPanel::refreshControlPanel();
}

namespace {

// A made-up package: `pins` pins in a row at `pitch` mils, given to the listed components whatever
// land pattern they have in the drawing.
struct PackageShape {
    const char* name;
    int pins;
    double pitch;
    std::vector<const char*> components;
};

const std::vector<PackageShape>& packageShapes() {
    static const std::vector<PackageShape> shapes = {{"CHIP12", 2, 12, {"R1", "C1", "R3"}},
                                                     {"SO8", 8, 20, {"U1"}},
                                                     {"CHIP50", 2, 50, {"R2", "R4"}},
                                                     {"SPARE", 2, 30, {"R5"}}};
    return shapes;
}

// Searches board by board and returns the first match, or null. `on` is written just when a
// component is found, so callers must check the result before using it.
clsComponent* findComponent(clsProject& p, const std::string& name, clsBoard** on = nullptr) {
    for (const auto& b : *p.colBoards())
        if (b->colComponents()->Exists(name)) {
            if (on) *on = b.get();
            return b->colComponents()->Item(name).get();
        }
    return nullptr;
}

// A point of pin 1 of that component, on the board instance `boardId` ("" at board level).
void addPoint(colAlignmentPoints& points, const clsBoard& b, const clsComponent& c, double pitch,
              const std::string& boardId) {
    // Y is passed before X here, while the box after the pitch goes x low, x high, y high, y low.
    // Swapped values would still compile. The box is 10 mils square around the component's place.
    points.Add(boardId, b.intGeometrynumber, c.lngDataPosition, c.sglY, c.sglX, "1", c.strReferenceName, pitch,
               c.sglX - 5, c.sglX + 5, c.sglY + 5, c.sglY - 5, 0, false, 1, boardId, 0, {});
}

}  // namespace

// Unlike the overload with a rule, this ignores the land patterns and draws a new geometry for
// each package in the table. A package is added even if none of its components are in the drawing.
void CadProjectWorld::addPackages() {
    clsProject& p = project();
    vxeditor::VxControl& vx = viewer();
    for (const PackageShape& shape : packageShapes()) {
        int16_t geom = 0;
        int32_t pos = 0;
        EXPECT_EQ(vx.addGeometry(std::string(shape.name) + "_GEOM", 0, 3, geom), 0);
        EXPECT_EQ(vx.addRectangle(geom, -shape.pitch, shape.pitch, -10, 10, 0, 0, false, pos), 0);
        auto package = p.colPackages()->Add(shape.name, geom, true, "ORB2", 0, 0, 0, "", "", 0, 0, shape.name);
        // The limits agree with the groups in useFovRules: pitch 12 gives 400, 20 gives 650, and
        // 30 and 50 give 800. Change both together.
        const int32_t fov = shape.pitch <= 16 ? 400 : shape.pitch <= 22 ? 650 : 800;
        for (int k = 1; k <= shape.pins; ++k) {
            const double x = (k - 1) * shape.pitch;
            auto pin = package->colPins()->Add(std::to_string(k), k, "Rectangle", 8, 8, 0, x, 0, 0, 0, shape.pitch,
                                               "ORB2", "S1", true, x, 0, "Rectangle", 8, 8, fov, 1024,
                                               std::to_string(k));
            // Pin 1 of CHIP50 departs from its pitch's 800 and 1024 and is flagged as an
            // exception, which gives the project one pin that does not follow the rules.
            if (k == 1 && std::string(shape.name) == "CHIP50") {
                pin->intFOV = 650;
                pin->intResolution = 512;
                pin->blnFOVException = true;
            }
        }
        for (const char* name : shape.components) {
            clsComponent* c = findComponent(p, name);
            // Components that exist in some variants only, such as R5 and C1, are skipped when the
            // drawing lacks them.
            if (!c) continue;
            c->strPackageName = shape.name;
            // Any surface that does not start with "B" counts as top, an empty one included.
            const bool top = c->strSurface.rfind("B", 0) != 0;
            for (int k = 1; k <= shape.pins; ++k)
                c->colSubtypePins()
                    ->Add(std::to_string(k), k, "ORB2", "Default", -1, -1, c->sglX + (k - 1) * shape.pitch, c->sglY,
                          top ? "T" : "B", std::to_string(k))
                    ->blnTop = top;
            for (const auto& pin : *c->colSubtypePins()) pin->blnBottom = !top;
        }
    }
}

void CadProjectWorld::useFovRules() {
    clsProject& p = project();
    p.strMachineSeries = "Fell";
    p.strModel = "M830";
    auto groups = std::make_shared<compat::Collection>();
    groups->Add(fovGroup(0, 16, 400, 10, 1024), "1");
    // Each group starts 0.1 above the end of the one before, so a pitch of exactly 16 falls in the
    // first group alone. The last has "Max" in place of a number as its upper end.
    groups->Add(fovGroup(16.1, 22, 650, 10, 1024), "2");
    groups->Add(fovGroup(22.1, "Max", 800, 10, 1024), "3");
    auto rules = std::make_shared<compat::Dictionary>();
    rules->Add(std::string(mdlMain::kUseAdd), int16_t{0});
    rules->Add(std::string(mdlMain::kNewFov), "");
    rules->Add(std::string(mdlMain::kFovGroups), groups);
    auto ruleSet = std::make_shared<compat::Collection>();
    ruleSet->Add(compat::Variant(rules), mdlMain::kFovRulesKey);
    p.colFOVRules(ruleSet);
    p.intStateOptSetFOV = 1;
}

void CadProjectWorld::addReferences() {
    clsProject& p = project();
    clsBoard& mix = board("MIX");
    auto first = std::make_shared<colAlignmentPoints>();
    // C1 is missing from the plainest drawing, and the group then holds R1 alone. The pitches 12
    // and 20 and the views 400 and 650 match what addPackages gives these components.
    for (const char* name : {"R1", "C1"})
        if (mix.colComponents()->Exists(name)) addPoint(*first, mix, *mix.colComponents()->Item(name), 12, "");
    mix.colAlignmentGroups()->Add(first, 1000, 1000, 400, 0, mix.intGeometrynumber, {});
    auto second = std::make_shared<colAlignmentPoints>();
    addPoint(*second, mix, *mix.colComponents()->Item("U1"), 20, "");
    mix.colAlignmentGroups()->Add(second, 2500, 1500, 650, 0, mix.intGeometrynumber, {});
    // Gives a board one thickness group on the component, with pins "1" and "2" both placed at the
    // component's centre, and sets the states of the steps involved.
    const auto thickness = [](clsBoard& b, const clsComponent& c, int32_t fov) {
        b.clsBoardThicknessPoints()->intFOV = fov;
        auto g = b.clsBoardThicknessPoints()->colBoardThicknessGroups()->Add(c.strReferenceName, "1,2", 20, 2.5, 1,
                                                                              "Group1");
        for (int k = 1; k <= 2; ++k)
            g->colBoardThicknessPins()->Add(c.strReferenceName, std::to_string(k), c.sglX, c.sglY, c.sglX - 5,
                                            c.sglY - 5, c.sglX + 5, c.sglY + 5, k, {});
        b.intStateSubtypeComponents = 3;
        b.intStateSelectAlignmentPoints = 3;
        b.intStateBoardThickness = 3;
    };
    thickness(mix, *mix.colComponents()->Item("U1"), 650);
    clsBoard* off = nullptr;
    // R5 is on OFF, which just the Extra variant has; `off` is set whenever R5 is found, so it can
    // be used inside this block.
    if (const clsComponent* r5 = findComponent(p, "R5", &off)) {
        thickness(*off, *r5, 800);
        off->intStateAssignPackages = 3;
    }
}

void CadProjectWorld::addPanelGroups() {
    clsProject& p = project();
    clsPanel& panel = *p.colPanels()->Item(std::to_string(p.intCurrentPanelGeometryNumber));
    const auto group = [&](std::vector<std::pair<const char*, const char*>> points) {
        auto list = std::make_shared<colAlignmentPoints>();
        for (const auto& [name, instance] : points) {
            clsBoard* b = nullptr;
            const clsComponent* c = findComponent(p, name, &b);
            // The pitch follows the packages of addPackages: names starting with U are on SO8 at
            // 20, and R1 and R3 are on CHIP12 at 12.
            addPoint(*list, *b, *c, name[0] == 'U' ? 20 : 12, instance);
        }
        panel.colAlignmentGroups()->Add(list, 0, 0, 400, 0, panel.intGeometrynumber, {});
    };
    group({{"R1", "MIX_1"}});
    // This group spans two boards of the panel. Instance names are written with an underscore
    // here, "MIX_2" for the insert drawn as "MIX-2".
    group({{"R1", "MIX_2"}, {"R3", "TOPS_1"}});
    group({{"U1", "MIX_1"}});
}

void CadProjectWorld::clickAt(double x, double y) {
    vxeditor::VxControl& vx = viewer();
    vx.viewResized(800, 600);
    // The 400 x 300 mil area around the point has the same proportions as the 800 x 600 view. The
    // fit has to come before toScreen, since the pixel position depends on the viewport; press and
    // release then use the same pixel, which makes a click and not a drag.
    vx.document().display.viewport.fit(vxeditor::VxBox{x - 200, x + 200, y - 150, y + 150, false}, 5);
    double px = 0, py = 0;
    vx.document().display.viewport.toScreen(x, y, px, py);
    vx.viewMouseDown(1, 0, px, py);
    vx.viewMouseUp(1, 0, px, py);
}

fs::path CadProjectWorld::homeBin() const { return box.root() / "Rxx/bin"; }

// An earlier copy under the same name is overwritten. The owner's rights are added to those the
// file already has, so the copy can be run. A failed copy throws, as these filesystem calls take
// no error code.
fs::path CadProjectWorld::installProgram(const fs::path& program, const std::string& name) {
    fs::create_directories(homeBin());
    const fs::path target = homeBin() / name;
    fs::copy_file(program, target, fs::copy_options::overwrite_existing);
    fs::permissions(target, fs::perms::owner_all, fs::perm_options::add);
    return target;
}

}  // namespace steps_test
