#pragma once
// The project of the Define Panel tests, made by the real road: a .VX document
// built with CadFixtureBuilder (page unit mils) and imported as a new project
// is: boards A (100 x 50) and B (80 x 40), the panel "P1" of 300 x 200 holding
// A1 (A at 50, 40) and B1 (B at 250, 180, turned 90 and mirrored), in the
// shell's sandbox with its scripted user interface and viewer control. The
// display unit is mils with 3 decimals unless a test sets another.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShellTestSupport.h"

class clsBoardInstance;
class clsPanel;
class clsProject;
class frmStepPanelization;
class frmStepPanelizationAddBoards;

class PanelStepFixture {
public:
    struct Options {
        bool withPanel = true;  // false: the two boards only
        std::string boardAName = "A";
    };
    PanelStepFixture() : PanelStepFixture(Options{}) {}
    explicit PanelStepFixture(const Options& options);
    ~PanelStepFixture();

    ShellSandbox box;
    clsProject& project();
    clsPanel& panel(const std::string& name = "P1");
    clsBoardInstance& instance(const std::string& name, const std::string& panelName = "P1");
    int16_t boardGeometry(const std::string& name);
    // The display unit (0 inch, 1 mil, 2 mm) and decimals.
    void units(int32_t unit, int32_t decimals);

    // Opens the step through the control panel's button; the loaded form, else null.
    frmStepPanelization* open();
    frmStepPanelization& step();

    // The inserts of the panel's geometry: "name x y rotation mirror" each, in
    // document order (numbers in the general number text).
    std::vector<std::string> inserts(const std::string& panelName = "P1");
    // The texts of the step log without the times.
    std::vector<std::string> logTexts();
    bool hasBox(const std::string& start);

    // Deletes the instance of that Board ID through the Delete button, answering Yes.
    void deleteInstance(const std::string& id);
    // Opens Add Board Array, answering the clearing question; the loaded form, else null.
    frmStepPanelizationAddBoards* openArray(bool clear);
    // Opens Add Board Array and places its anchor at (x, y).
    frmStepPanelizationAddBoards* placeAnchor(bool clear, const std::string& x = "0", const std::string& y = "0");

    // The insert of that name as inserts() shows it, else "".
    std::string insertOf(const std::string& name, const std::string& panelName = "P1");
    bool logHas(const std::string& text);

private:
    std::filesystem::path vx_;
};

namespace ui {
class Grid;
}
// Types a grid cell as a person does: clicks open its editor, the text replaces
// what it holds (or is picked from its list), Enter ends the edit.
void typeCell(ui::Grid& g, int r, int c, const std::string& text);
// The row of that Board ID, else -1.
int rowOf(ui::Grid& g, const std::string& id);
