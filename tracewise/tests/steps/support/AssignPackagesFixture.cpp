/*
 * Draws a small panel with boards A and B in the viewer, writes it out as a .VX file and loads
 * that file through the new-project form, so that tests can drive the Assign Packages step from
 * its own button. AssignPackagesWorld owns the shell sandbox and a temporary folder, while the
 * project itself lives in the global gProject that the helpers read. Construction keeps a fixed
 * order: start the shell, register the step, draw and write the boards, load them, set the step
 * states, then pick board A. drawnPin, logLines and saveAndReopen let a test look at the outcome.
 */
#include "AssignPackagesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/DirectoryUtilk7rLog.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "cadfixtures/CadFixtureBuilder.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPadStacks.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "lifecycle/mdlSaveLoadFolders.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "shell/mdlBoardProcessesPicker.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "lifecycle/frmStepStartNewProject.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;

namespace steps_test {

namespace {

// Lengths are written in mils and multiplied by k, so the same drawing comes out in either page
// unit: the 20 mil ball is 20 on unit 1 and 0.02 on unit 0. A length added without k would be a
// thousand times too large on unit 0. Parts are made from the bottom up, because an insert needs
// the geometry number of what it places.
void buildBoards(vxeditor::VxControl& vx, int16_t pageUnit, bool extras, bool padStackP3, bool turnedPads) {
    vx.document().unit = pageUnit;
    const double k = pageUnit == 0 ? 0.001 : 1.0;  // mils to the page unit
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

    const int16_t ball = b.padStack("PS_BALL20", b.aperture("BALL20", 1, 20 * k, 0), padTop);
    const int16_t so8Pad = b.padStack("PS_SO8", b.aperture("SO8PAD", 3, 80 * k, 24 * k), padTop);
    const int16_t chipPad = b.padStack("PS_0603", b.aperture("P0603", 3, 32 * k, 36 * k), padTop);
    const int16_t thAperture = b.aperture("TH60", 1, 60 * k, 0);
    const int16_t thPad = b.padStack("PS_TH60", thAperture, padTop);
    // A drilled pad needs more than the top aperture: the same round aperture goes on the bottom
    // pad layer and the 35 mil tool on the drill layer, both at the stack's origin.
    b.insert(thPad, thAperture, "", 0, 0, 0, 0, 0, padBottom);
    b.insert(thPad, b.tool("DRILL35", static_cast<float>(35 * k)), "", 0, 0, 0, 0, 0, drill);

    if (padStackP3) {
        // The stack's number is dropped because nothing here places P3; the constructor looks it
        // up again by name after the import.
        b.padStack("P3", b.aperture("P3PAD", 3, 40 * k, 40 * k), padTop);
        int16_t index = 0;
        vx.registerKeyword("PINNR", 3, 0, index);
        vx.registerKeyword("SMD", 4, 0, index);
    }
    const int16_t bga = b.grid("BGA9", ball, 3, 3, 50 * k);
    const int16_t so8 = b.geometry("SO8", 5);
    // Pads 1 to 4 run down the left side at y 75, 25, -25 and -75, and pads 5 to 8 run back up the
    // right side from -75 to 75. The numbering is counter-clockwise, with pad 8 opposite pad 1.
    for (int i = 0; i < 4; ++i) {
        b.insert(so8, so8Pad, std::to_string(1 + i), 2, -110 * k, (75 - 50 * i) * k);
        b.insert(so8, so8Pad, std::to_string(5 + i), 2, 110 * k, (-75 + 50 * i) * k);
    }
    b.rectangle(so8, -80 * k, 80 * k, -100 * k, 100 * k, silk, 17);
    const int16_t chip = b.chip("0603", chipPad, 30 * k);
    const int16_t conn = b.row("CONN4", thPad, 4, -150 * k, 100 * k);
    const int16_t testPoint = b.geometry("TPAD", 5);
    b.rectangle(testPoint, -10 * k, 10 * k, -10 * k, 10 * k, silk, 17);

    const int16_t boardA = b.block("A", 1, 0, 0, 2000 * k, 1500 * k, outline);
    b.insert(boardA, bga, "U1", 3, 500 * k, 500 * k);
    b.insert(boardA, so8, "U2", 3, 1000 * k, 500 * k);
    b.insert(boardA, chip, "R1", 3, 300 * k, 1000 * k);
    b.insert(boardA, chip, "R2", 3, 400 * k, 1000 * k);
    b.insert(boardA, chip, "R10", 3, 500 * k, 1000 * k);
    b.insert(boardA, chip, "C1", 3, 600 * k, 1000 * k);
    b.insert(boardA, conn, "J1", 3, 1200 * k, 1000 * k);
    b.insert(boardA, testPoint, "TP1", 3, 1500 * k, 1200 * k);
    if (extras) {
        const int16_t so81 = b.geometry("SO 8.1", 5);
        for (int i = 0; i < 4; ++i) {
            b.insert(so81, so8Pad, std::to_string(1 + i), 2, -110 * k, (75 - 50 * i) * k);
            b.insert(so81, so8Pad, std::to_string(5 + i), 2, 110 * k, (-75 + 50 * i) * k);
        }
        b.insert(boardA, so81, "U3", 3, 1500 * k, 500 * k);
        b.insert(boardA, chip, "R", 3, 700 * k, 1000 * k);
    }
    if (turnedPads) {
        const int16_t tall = b.aperture("SO24X80", 3, 24 * k, 80 * k);
        const int16_t upright = b.padStack("PS_SO24X80", tall, padTop);
        const int16_t turned = b.geometry("PS_TURNED", 4);
        // This stack is put together by hand so that the aperture insert itself can be turned. The
        // rotations add up: pad 7 of TURNS places the stack at 30 degrees, which leaves the
        // rectangle at 120.
        b.insert(turned, tall, "", 0, 0, 0, 90, 0, padTop);
        const int16_t so8r = b.geometry("SO8R", 5);
        for (int i = 0; i < 4; ++i) {
            // A 24 x 80 rectangle turned by 90 degrees covers the same 80 x 24 area as SO8's pad,
            // so U8 matches SO8 on the board while its pads carry a rotation.
            b.insert(so8r, upright, std::to_string(1 + i), 2, -110 * k, (75 - 50 * i) * k, 90);
            b.insert(so8r, upright, std::to_string(5 + i), 2, 110 * k, (-75 + 50 * i) * k, 90);
        }
        b.rectangle(so8r, -80 * k, 80 * k, -100 * k, 100 * k, silk, 17);
        const int16_t turns = b.geometry("TURNS", 5);
        const double rotations[] = {0, 90, 180, 270, 30, 0, 30};
        // Indices 0 to 4 take the upright stack, 5 and 6 the one turned inside. x runs from -300
        // to 300, which centres the row on the origin.
        for (int i = 0; i < 7; ++i)
            b.insert(turns, i < 5 ? upright : turned, std::to_string(1 + i), 2, (100 * i - 300) * k, 0, rotations[i]);
        const int16_t slants = b.geometry("SLANTS", 5);
        const double slanted[] = {30, 54, 72, -72, 90};
        for (int i = 0; i < 5; ++i)
            b.insert(slants, upright, std::to_string(1 + i), 2, (100 * i - 200) * k, 0, slanted[i]);
        b.insert(boardA, so8r, "U8", 3, 1800 * k, 500 * k);
        b.insert(boardA, turns, "U9", 3, 1000 * k, 1300 * k);
        b.insert(boardA, slants, "U10", 3, 1000 * k, 200 * k);
    }

    const int16_t boardB = b.block("B", 1, 0, 0, 1000 * k, 800 * k, outline);
    b.insert(boardB, chip, "C5", 3, 200 * k, 200 * k);
    b.insert(boardB, so8, "U7", 3, 500 * k, 400 * k);

    const int16_t panel = b.block("PANEL", 8, 0, 0, 5000 * k, 2000 * k, outline, 2);
    b.insert(panel, boardA, "A-1", 6, 100 * k, 100 * k);
    b.insert(panel, boardB, "B-1", 6, 3000 * k, 100 * k);
}

}  // namespace

AssignPackagesWorld::AssignPackagesWorld(int16_t pageUnit, bool extras, bool padStackP3, bool turnedPads) {
    // The ASSERT macros of gtest return from the function, which a constructor does not allow, so
    // the checks here are EXPECT and set-up carries on after a failure.
    EXPECT_EQ(box.start(), 0);
    frmStepAssignPackages::registerStep();
    buildBoards(box.viewer(), pageUnit, extras, padStackP3, turnedPads);
    const fs::path vxFile = files_.path() / "Boards.VX";
    writeCadFixture(box.viewer(), vxFile);
    // The load call below is given just the name "Boards"; the path of the file goes in through
    // the dialog, so it has to be set first.
    mdiPlexora::instance().CommonDialog.fileName = vxFile.string();
    EXPECT_TRUE(frmStepStartNewProject::instance().loadNewProjectFromVxFile("Boards"));
    ShellForms::unload("frmPlexoraProgressBar");
    if (extras) {
        // The CAD import makes names legal; other sources keep "SO 8.1" as it is.
        for (const auto& lp : *board("A").colLandPatterns())
            if (lp->strName == "SO_8_1") lp->strName = "SO 8.1";
        // Components refer to their land pattern by name, so the rename has to reach them too.
        // Otherwise U3 would name a land pattern that the board no longer has.
        for (const auto& c : *board("A").colComponents())
            if (c->strLandPatternName == "SO_8_1") c->strLandPatternName = "SO 8.1";
    }
    if (padStackP3) {
        // The CAD import takes only the pad stacks that pads use.
        int16_t geom = 0;
        // P3 is drawn in the viewer but the board has no entry for it, so its geometry number is
        // looked up by name and passed to Add, also in text form as the last argument. The size
        // needs the same factor as in buildBoards.
        box.viewer().findGeometryByName("P3", -1, geom);
        const double k = pageUnit == 0 ? 0.001 : 1.0;
        board("A").colPadStacks()->Add(geom, "P3", "Rectangle", 40 * k, 40 * k, 0, true, false, std::to_string(geom));
    }
    project().intUnitsOfMeasurement = 1;
    // The picker and the states below have to be in place before useBoard, whose refresh redraws
    // the control panel; open() expects to find the Assign Packages button enabled.
    mdlBoardProcesses::fillBoardPicker(frmPlexoraControlPanel::instance().cboPickBoard);
    project().intStateStartNewProject = 3;
    project().intStateSetProjectOptions = 3;
    project().intStatePanelization = 3;
    for (const auto& b : *project().colBoards()) b->intStateAssignPackages = 1;
    useBoard("A");
}

// The body runs before the members are destroyed, so the step's form is unloaded while the shell
// sandbox still exists.
AssignPackagesWorld::~AssignPackagesWorld() { ShellForms::unload(frmStepAssignPackages::kName); }

// Needs an open project. The reference belongs to the project open at the time of the call, so
// fetch it again after saveAndReopen.
clsProject& AssignPackagesWorld::project() { return *gProject; }

// An unknown name marks the test as failed and hands back the first board (the collection counts
// from 1), so the caller still has a board to work with.
clsBoard& AssignPackagesWorld::board(const std::string& name) {
    for (const auto& b : *project().colBoards())
        if (b->strName == name) return *b;
    ADD_FAILURE() << "no board " << name;
    return *project().colBoards()->Item(1);
}

namespace {

// The project keeps its current board as a geometry number in text form, not as a name. The board
// and the active form are set first so that the refresh runs with both in place.
void useProjectBoard(const clsBoard& board) {
    gProject->strCurrentBoard = std::to_string(board.intGeometrynumber);
    g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
    mdlProcessControlPanel::refreshControlPanel();
}

frmStepAssignPackages& openFromControlPanel() {
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    EXPECT_TRUE(cp.cmdAssignPackages.enabled());
    cp.cmdAssignPackages.user().click();
    frmStepAssignPackages* s = AssignPackagesWorld::step();
    EXPECT_NE(s, nullptr);
    return *s;
}

}  // namespace

void AssignPackagesWorld::useBoard(const std::string& name) { useProjectBoard(board(name)); }

frmStepAssignPackages& AssignPackagesWorld::open() { return openFromControlPanel(); }

// Serves projects opened without AssignPackagesWorld, so it repeats what that constructor
// prepares: the step is registered unless it already is, and the picker is filled before the board
// is made current.
frmStepAssignPackages& openAssignPackagesOn(const clsBoard& board) {
    if (!ShellForms::isRegistered(frmStepAssignPackages::kName)) frmStepAssignPackages::registerStep();
    ShellForms::unload("frmPlexoraProgressBar");
    mdlBoardProcesses::fillBoardPicker(frmPlexoraControlPanel::instance().cboPickBoard);
    useProjectBoard(board);
    return openFromControlPanel();
}

DrawnPin drawnPin(const clsProject& project, const clsPackage& package, const std::string& pin) {
    vxeditor::VxControl& vx = vxeditor::instance();
    const auto geometry = static_cast<int16_t>(package.intGeometrynumber);
    vxeditor::VxControl::IntList entities;
    EXPECT_EQ(vx.listEntities(geometry, entities), 0);
    for (const int32_t e : entities) {
        int16_t inserted = 0, mirror = 0, type = 0;
        float x = 0, y = 0, scale = 0, rotation = 0;
        std::string name;
        // Entities that cannot be read as an insert are passed over, and so is the orientation
        // marker, known by its geometry number, so that it is not taken for the pin's outline.
        if (vx.getInsert(geometry, e, inserted, x, y, scale, rotation, mirror, type, name) != 0 || name != pin ||
            inserted == project.intPinOrientationMarkerGeometryNumber)
            continue;
        std::string aperture;
        int16_t code = 0, count = 0, width = 0;
        double a = 0, b = 0, c = 0, d = 0, xOffset = 0, yOffset = 0, turn = 0;
        EXPECT_EQ(vx.getAperture(inserted, aperture, code, a, b, c, d, count, xOffset, yOffset, turn, width), 0);
        EXPECT_EQ(code, 3) << aperture;
        // The long axis lies along the aperture's first side unless the second is longer, which
        // adds 90 degrees. Adding 720 keeps fmod's input positive for negative rotations. A 24 x
        // 80 aperture at -72 gives -72 + 90 + 720 = 738, so 18; at 90 it gives 900, so 0.
        const double axis = std::fmod(rotation + (a >= b ? 0.0 : 90.0) + 720.0, 180.0);
        return {x, y, axis, std::max(a, b), std::min(a, b)};
    }
    // The empty result has a longAxis of -1, which the formula above does not give, so a missing
    // pin is not mistaken for one lying at 0 degrees.
    ADD_FAILURE() << "no outline drawn for pin " << pin;
    return {};
}

frmStepAssignPackages* AssignPackagesWorld::step() {
    return dynamic_cast<frmStepAssignPackages*>(ShellForms::loaded(frmStepAssignPackages::kName));
}

bool AssignPackagesWorld::saveAndReopen() {
    g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
    if (!mdlSaveLoad::saveProject()) return false;
    // Holding on to the old project keeps its address in use, so a differing pointer after the
    // reopen really means a new project object.
    const auto before = gProject;
    return mdlSaveLoad::OpenTracewiseProject(mdlSaveLoad::projectFolderPath(gProject->strName)) && gProject &&
           gProject != before;
}

std::vector<std::string> AssignPackagesWorld::logLines() {
    std::vector<std::string> out;
    const fs::path file = fs::path(DirectoryUtilk7r::getLogDirectory()) / frmStepAssignPackages::kLogName;
    if (!fs::exists(file)) return out;
    const std::string text = twtest::readFileBytes(file);
    size_t at = 0;
    // Text after the last CR LF still counts as a line, but a closing CR LF adds no empty one.
    // "10:00", tab, "A", CR LF gives just "A"; a line without a tab is kept whole.
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        const size_t tab = line.find('\t');
        out.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
        at = end + 2;
    }
    return out;
}

}  // namespace steps_test
