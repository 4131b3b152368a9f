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
// MIX is the current board; the display unit is mils with 3 decimals.

#include <cstdint>
#include <filesystem>
#include <string>

#include "LifecycleTestSupport.h"

class clsBoard;
class clsProject;

namespace steps_test {

class CadProjectWorld {
public:
    CadProjectWorld();
    ~CadProjectWorld();
    CadProjectWorld(const CadProjectWorld&) = delete;
    CadProjectWorld& operator=(const CadProjectWorld&) = delete;

    // Builds the document and imports it as the project of that name; the
    // project is open, the board picker filled and every step before the
    // board-level steps done.
    bool newProject(const std::string& name = "CADPROJ");

    clsProject& project();
    clsBoard& board(const std::string& name);
    int16_t boardGeometry(const std::string& name);
    // Makes the named board current and redraws the control panel.
    void useBoard(const std::string& name);
    // Copies a program into "bin" below the sandbox's home folder under that name.
    std::filesystem::path installProgram(const std::filesystem::path& program, const std::string& name);
    std::filesystem::path homeBin() const;
    // Gives every component of every board a package named after its land
    // pattern: a pin per pad at the pad's place (pitch 1, FOV `fovMils`) and
    // a subtype pin per pin (family "Res"); every board's Assign Packages and
    // Subtype Components steps are done, Select Alignment Points the next.
    void addPackages(int32_t fovMils = 400);
    // A click in the view at the drawing point (x, y), the view zoomed around it.
    void clickAt(double x, double y);
    // Saves from the control panel and opens the project again; false when
    // either fails or no new project is open.
    bool saveAndReopen();

    LifecycleSandbox box;
    ui::ScriptedUi& ui() { return box.ui(); }
    vxeditor::VxControl& viewer() { return box.viewer(); }
};

}  // namespace steps_test
