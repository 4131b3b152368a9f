#pragma once
// The world of the Assign Packages tests: the shell after start-up with a
// project made by the real new-project road from a .VX file written here (the
// program's views built as a new project gets them), in mils (or inches),
// without packages. Board A: U1 (3 x 3 BGA), U2 (SO8), R1,
// R2, R10 and C1 on 0603, J1 (4-pin drilled connector), TP1 on a land pattern
// without pads. Board B: C5 on 0603 and U7 on SO8. A is the current board.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShellTestSupport.h"

class clsBoard;
class clsPackage;
class clsProject;
class frmStepAssignPackages;

namespace steps_test {

class AssignPackagesWorld {
public:
    // Page unit 1 (mils) or 0 (inches). `extras` adds to board A the land
    // pattern "SO 8.1" (U3, a copy of SO8) and a component named "R" on 0603.
    // `padStackP3` adds to board A the pad stack "P3" (a 40 x 40 rectangle on
    // the top pad layer) that no land pattern uses, and registers the pad
    // keywords "PINNR" and "SMD" in the viewer. `turnedPads` adds to board A
    // the land patterns "SO8R" (U8, the demo board's SO8: pads 1-4 at x -110
    // and 5-8 at 110, pitch 50, all at 90 degrees on "PS_SO24X80", a 24 x 80
    // rectangle) and "TURNS" (U9, pads 1-7 in a row along X at pitch 100: 1-5
    // at 0, 90, 180, 270 and 30 degrees on "PS_SO24X80", 6 and 7 at 0 and 30
    // on "PS_TURNED", whose 24 x 80 rectangle lies at 90 inside the stack) and
    // "SLANTS" (U10, pads 1-5 in a row along X at pitch 100, at 30, 54, 72, -72
    // and 90 degrees on "PS_SO24X80").
    explicit AssignPackagesWorld(int16_t pageUnit = 1, bool extras = false, bool padStackP3 = false,
                                 bool turnedPads = false);
    ~AssignPackagesWorld();
    AssignPackagesWorld(const AssignPackagesWorld&) = delete;
    AssignPackagesWorld& operator=(const AssignPackagesWorld&) = delete;

    clsProject& project();
    clsBoard& board(const std::string& name);
    // Makes the named board current and redraws the control panel.
    void useBoard(const std::string& name);
    // Opens the step through the control panel's button; the form.
    frmStepAssignPackages& open();
    // The step form when it is loaded, else null.
    static frmStepAssignPackages* step();
    // The lines of LogAssignPackages.log (CR LF split), each without the time and tab in front.
    static std::vector<std::string> logLines();
    ui::ScriptedUi& ui() { return box.ui(); }
    // Saves the project from the control panel and opens it again through
    // OpenTracewiseProject; false when either fails or no new project is open.
    bool saveAndReopen();

    ShellSandbox box;

private:
    twtest::TempDir files_;
};

// The open project's board made current, and the step opened on it through the
// control panel's button (the progress window of an import put away); the form.
frmStepAssignPackages& openAssignPackagesOn(const clsBoard& board);

// A pin's outline as its package's geometry draws it: its place, its long axis
// (degrees, from 0 to under 180, as the viewer turns it) and its sides.
struct DrawnPin {
    double x = 0, y = 0;
    double longAxis = -1, longSide = 0, shortSide = 0;
};

DrawnPin drawnPin(const clsProject& project, const clsPackage& package, const std::string& pin);

}  // namespace steps_test
