#pragma once
// A project made by the real new-project road from a document built with
// CadFixtureBuilder (page unit mils), in the lifecycle tests' sandbox. For the
// steps whose work depends on how boards sit on the panel:
//   board "MIX" 4000 x 3000, R1 (0603) at 1000, 1000 and U1 (SO8) at 2500,
//   1500 on top, R2 mirrored at 3000, 2000; instances MIX-1 unmirrored and
//   MIX-2 mirrored (both sides);
//   board "TOPS" 2400 x 2000, R3 at 600, 600, instance TOPS-1 unmirrored;
//   board "BOTS" 3000 x 2000, R4 at 900, 900, instance BOTS-1 mirrored;
//   the panel "PANEL" 12000 x 8000 holding the four instances.
// MIX is the current board; the display unit is mils with 3 decimals. The
// model names the instances MIX_1, MIX_2, TOPS_1 and BOTS_1 (the import's
// name rule). The parts beyond these are one of the sets of `CadParts`.
//
// newBoardBProject makes instead the project of the board option steps (mils):
// board "B" 3000 x 2000 with U1 (3 x 3 BGA, pitch 50) at 500, 500; U2 (QFP16,
// 60 x 20 pads at pitch 50, four a side, pads 5 to 8 and 13 to 16 turned 90 in
// the land pattern) at 1500, 500 turned 90; R1, C1 and TP1 on 0603 at 300,
// 1200, 500, 1200 and 800, 1200; U3 (SO8) at 1500, 1400 on the bottom; U4 (SO8) at 2200,
// 500 turned 45; J1 (4-pin drilled connector, pitch 100) at 2200, 1500;
// fiducials FID1 at 100, 100 and FID2 at 2900, 1900; instances B-1 and B-2 on
// "PANEL_B": B-2 mirrored, neither, or both (`BoardBMirrors`). After the import: the new
// project's families ORB2, GULLWING, Connector and PTH; a package
// "PKG_<land pattern>" per land pattern (0603 single-pin, family ORB2 for BGA
// and chips, GULLWING for QFP and SO8, PTH for the connector; each pin's pitch
// the distance to its nearest pad) on every component but TP1; subtype pins
// where the pads lie, on the component's side, U2 pin 16 of family "No Test"
// and U1 pin C3 of "NO TEST".

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LifecycleTestSupport.h"

class clsBoard;
class clsComponent;
class clsPin;
class clsProject;

namespace steps_test {

enum class BoardBMirrors { Second, None, Both };

// The parts newProject's document holds beyond the base ones above.
enum class CadParts {
    Base,
    // For the component and FOV steps: C1 (0603, 1500, 2400) and TP1 (0603,
    // 3500, 500) on MIX, and the board "OFF" 2000 x 1500 with R5 (0603, 500,
    // 500), placed on no panel.
    Extra,
    // For Component Test Status: on MIX the BGA U2 (3 x 3, "A1".."C3") at 1500,
    // 2300, the SO8s U3 at 3400, 700 and U4 at 600, 2400, C1 (0603) at 2000,
    // 600 and TP1 on the pad-less land pattern "TPAD" at 3600, 2600.
    Status,
};

class CadProjectWorld {
public:
    CadProjectWorld();
    ~CadProjectWorld();
    CadProjectWorld(const CadProjectWorld&) = delete;
    CadProjectWorld& operator=(const CadProjectWorld&) = delete;

    // Builds the document and imports it as the project of that name; the
    // project is open, the board picker filled and every step before the
    // board-level steps done.
    bool newProject(const std::string& name = "CADPROJ", CadParts parts = CadParts::Base);
    bool newBoardBProject(const std::string& name = "BPROJ", BoardBMirrors mirrors = BoardBMirrors::Second);
    // Saves from the control panel and opens the project again; false when
    // either fails or no new project is open.
    bool saveAndReopen();
    // Shows only the named board's file, so that picks are in its coordinates.
    void showOnlyBoard(const std::string& name);

    // After newProject. Packages, each with a geometry of its own in the
    // document (a rectangle made through VxControl's members), pins on their
    // rule FOVs and subtype pins on every component but TP1:
    //   "CHIP12" (2 pins, pitch 12): R1, C1, R3;  "SO8" (8 pins, pitch 20): U1;
    //   "CHIP50" (2 pins, pitch 50, pin 1 an exception 650/512): R2, R4;
    //   "SPARE" (2 pins, pitch 30): R5 (on no board instance).
    void addPackages();
    // Machine "M830" of series "Fell" and the rule set 0 to 16 (400/1024),
    // 16.1 to 22 (650/1024), 22.1 to "Max" (800/1024); the FOV step not done.
    void useFovRules();
    // MIX: alignment group 1 on R1 and C1 (pin 1 each), group 2 on U1 pin 1,
    // a board-thickness group on U1 (pins 1 and 2) at FOV 650; those steps and
    // the subtype step finished. OFF (when there): a thickness group on R5 and
    // its steps finished.
    void addReferences();
    // The panel's three alignment groups: R1 on MIX_1; R1 on MIX_2 and R3 on
    // TOPS_1; U1 on MIX_1.
    void addPanelGroups();
    // What Assign Packages leaves on the rule's boards: a package per land
    // pattern with pads (named after it, family `familyOf` it) with a pin per
    // pad (pitch the distance to the nearest other pad, a lone pad's one and a
    // half times its size; FOV `fovMils`), each component on it given that
    // package, the family and a subtype pin per pin on the side its pad gives;
    // `subtypeOf` names each pin's family and subtype (empty: the package's
    // family and name). Land patterns in `without` get no package. On each of
    // those boards Assign Packages and Subtype Components are done and Select
    // Alignment Points is the next step when it was not reached.
    using PinSubtype = std::function<std::pair<std::string, std::string>(const clsComponent&, const clsPin&)>;
    struct PackageRule {
        std::vector<std::string> boards = {};                           // empty: every board
        std::function<std::string(const std::string&)> familyOf = {};  // empty: "Res"
        PinSubtype subtypeOf = {};
        std::set<std::string> without = {};
        int32_t fovMils = 0;  // at resolution 1024; 0: none
    };
    void addPackages(const PackageRule& rule);

    clsProject& project();
    clsBoard& board(const std::string& name);
    int16_t boardGeometry(const std::string& name);
    // Makes the named board current and redraws the control panel.
    void useBoard(const std::string& name);
    // Copies a program into "bin" below the sandbox's home folder under that name.
    std::filesystem::path installProgram(const std::filesystem::path& program, const std::string& name);
    std::filesystem::path homeBin() const;
    // A click in the view at the drawing point (x, y), the view zoomed around it.
    void clickAt(double x, double y);

    LifecycleSandbox box;
    ui::ScriptedUi& ui() { return box.ui(); }
    vxeditor::VxControl& viewer() { return box.viewer(); }
};

}  // namespace steps_test
