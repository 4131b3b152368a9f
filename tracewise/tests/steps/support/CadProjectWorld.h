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
// With `statusParts` MIX also holds the BGA U2 (3 x 3, "A1".."C3") at 1500,
// 2300, the SO8s U3 at 3400, 700 and U4 at 600, 2400, C1 (0603) at 2000, 600
// and TP1 on the pad-less land pattern "TPAD" at 3600, 2600.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "LifecycleTestSupport.h"

class clsBoard;
class clsComponent;
class clsPin;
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
    bool newProject(const std::string& name = "CADPROJ", bool statusParts = false);
    // What Assign Packages leaves on a board: a package per land pattern with
    // pads (named after it, family `familyOf` it) with a pin per pad, each
    // component on it given that package, the family and a subtype pin per pin
    // on the side its pad gives; `subtypeOf` names each pin's family and
    // subtype (empty: the package's family and name). Land patterns in
    // `without` get no package. Every step up to Subtype Components is done.
    using PinSubtype = std::function<std::pair<std::string, std::string>(const clsComponent&, const clsPin&)>;
    void addPackages(const std::string& board, const std::function<std::string(const std::string&)>& familyOf,
                     const PinSubtype& subtypeOf = {}, const std::set<std::string>& without = {});

    clsProject& project();
    clsBoard& board(const std::string& name);
    int16_t boardGeometry(const std::string& name);
    // Makes the named board current and redraws the control panel.
    void useBoard(const std::string& name);
    // Copies a program into "bin" below the sandbox's home folder under that name.
    std::filesystem::path installProgram(const std::filesystem::path& program, const std::string& name);
    std::filesystem::path homeBin() const;

    LifecycleSandbox box;
    ui::ScriptedUi& ui() { return box.ui(); }
    vxeditor::VxControl& viewer() { return box.viewer(); }
};

}  // namespace steps_test
