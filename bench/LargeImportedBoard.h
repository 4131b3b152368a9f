#pragma once
// The large board of the step benchmarks as the program has it: vxgen's large
// board (5,000 components of 20 pads on their own land patterns, three
// fiducials) imported by the real CAD import into a new project on a release
// tree of its own, a package per land pattern (up to kMostPackages; beyond,
// alike land patterns share) on a geometry of its own with its 20 pins drawn
// (as Assign Packages makes it) and every component's subtype pins
// on the sides of their pads, added through the model's Add members, and the
// board placed twice on a panel (block, file and model): B1 at the origin and
// B2 beside it.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "compat/Environment.h"

namespace ui {
class ScriptedUi;
}
namespace vxeditor {
class VxControl;
}

namespace LargeImportedBoard {

// A new release tree below the temporary folder ($TMPDIR), named `name` and the
// process id so that two runs never share one (the viewer's files, an empty
// package library, a threshold file), and the environment that names its roots.
std::filesystem::path releaseTree(const std::string& name);
compat::ScopedEnvironment::Values environmentOf(const std::filesystem::path& root);

constexpr int columns = 100;
constexpr double pitch = 250;       // between components
constexpr double instanceX = 30000;  // B2's offset
constexpr int kMostPackages = 5000;

// The program started on the environment's release tree: ui and viewer
// installed, start-up run, the lifecycle connected, the control panel active.
void startProgram(ui::ScriptedUi& ui, const std::shared_ptr<vxeditor::VxControl>& vx);

// The program started (ui and viewer installed) with vxgen's large board of
// `rows` rows of 100 components, saved as large.VX below root, imported as the
// new project LARGE; false when the import made no project.
bool startWithLargeProject(ui::ScriptedUi& ui, const std::shared_ptr<vxeditor::VxControl>& vx,
                           const std::filesystem::path& root, int rows = 50);
// The same with the document `build` makes, saved as `file` below root and
// imported as the new project `name`.
bool startWithProject(ui::ScriptedUi& ui, const std::shared_ptr<vxeditor::VxControl>& vx,
                      const std::filesystem::path& root, const std::function<void(vxeditor::VxControl&)>& build,
                      const std::string& file, const std::string& name);

// The program started on that tree with the large project open in it (rows of
// 100 components, 50 by default), under `withUi` when given; the tree is
// removed at the end.
struct World {
    explicit World(int rows = 50, std::unique_ptr<ui::ScriptedUi> withUi = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    std::filesystem::path root;
    compat::ScopedEnvironment env;
    std::unique_ptr<ui::ScriptedUi> ui;
    std::shared_ptr<vxeditor::VxControl> vx;
    int16_t boardGeometry = 0;
    int16_t panelGeometry = 0;
    int32_t b1 = 0;  // the instances' data positions
    int32_t b2 = 0;
};

// The placed centre of pad `pin` (1 to 20) of component U<k + 1> on the board,
// for components turned 0 degrees (k % 4 == 0) on the top side.
std::pair<double, double> padCentre(int k, int pin);

}  // namespace LargeImportedBoard
