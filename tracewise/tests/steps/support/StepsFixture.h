#pragma once
// The world every step test runs in: a ShellSandbox after start-up with the
// small project of the model tests grown for the steps, open in the shell.
//
// Grown: the page unit mils; FOV rules of three groups in use, pitch up to 0.6
// at FOV 200, 0.61 to 1.2 at 400, from 1.21 at 850; pins on the rule FOVs
// (BGA16 at 400, R0603 at 850) and off them (QFP32 and C0603 at 650, C0603's
// pins FOV exceptions); the board's thickness points at 650 (state 3); the
// board's alignment group (first point pitch 1.0, FOV 400) and a panel-level
// group (pitch 1.5, FOV 650); the current panel drawn in the viewer (outline of
// the given extents, class 18) with its split line at half its height; two
// solder tables; a default threshold file of two INITIAL records, named by the
// project and already read into its initial thresholds; one tuned family; the
// NDF root made (the project's hashed folder not).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShellTestSupport.h"

class clsBoard;
class clsPanel;
class clsProject;

namespace steps_test {

struct ProjectShape {
    double panelXMils = 10000;
    double panelYMils = 8000;
    std::string series = "Fell";
    std::string model = "M830";
};

class StepsWorld {
public:
    explicit StepsWorld(const ProjectShape& shape = {});
    ~StepsWorld();
    StepsWorld(const StepsWorld&) = delete;
    StepsWorld& operator=(const StepsWorld&) = delete;

    clsProject& project();
    clsBoard& board();
    clsPanel& panel();
    ShellSandbox& sandbox() { return box; }
    ui::ScriptedUi& ui() { return box.ui(); }

    // A folder of the test's own for threshold and other input files.
    const std::filesystem::path& files() const { return files_.path(); }
    // The default threshold file the project names.
    std::filesystem::path defaultThresholds() const { return files() / "Default.thresholds"; }
    // Writes lines (CR LF after each) into a file below files().
    std::filesystem::path writeFile(const std::string& name, const std::vector<std::string>& lines) const;

    // The project's NDF folder (NDF root and hashed project name), made on request.
    std::filesystem::path ndfFolder(bool make = false) const;
    // The texts of a step log, one per line, without the time and tab in front.
    static std::vector<std::string> logTexts(const std::string& logName);
    static std::filesystem::path logFile(const std::string& logName);
    // Exports the open project's NDF files below the NDF root `folder` under
    // empty identifier rules, with the shell's progress feedback; a program end
    // is a test failure. True when the export succeeded; `folder` is then as
    // the export leaves it.
    static bool exportNdfs(std::string& folder);

    // The FOVs of the rule groups, in group order.
    std::vector<int> ruleFovs();
    void setRuleFovs(const std::vector<int>& fovs);

    ShellSandbox box;

private:
    twtest::TempDir files_;
};

// One threshold line in the engine's defaults layout.
std::string defaultsLine(const std::string& family, const std::string& algorithm, const std::string& name,
                         const std::string& value, const std::string& kind = "initial");

}  // namespace steps_test
