#pragma once
// The sample boards of the repository, built through the viewer members:
// the sample board with its panel (examples/boards/sample.VX) and the large
// board of 5,000 components and 100,000 pins for the benchmarks, and the demo
// board (examples/demo/DemoBoard.VX).

#include <string>

#include "vxeditor/VxControl.h"

namespace vxgenBoards {

// Builds the sample board and its two-instance panel into an empty control.
void sample(vxeditor::VxControl& vx);
// Builds the large board into an empty control: 5,000 components (100,000
// pins) by default, or `rows` rows of 100, for instance 200 rows for 20,000.
void large(vxeditor::VxControl& vx, int rows = 50);
// Builds the large board's 5,000 components on 300 shared land patterns,
// placed twice on a panel with a small board (the CAD import's benchmark).
void largePanel(vxeditor::VxControl& vx);
// Builds the demo board, without a panel, into an empty control.
void demo(vxeditor::VxControl& vx);
// The rows (for tw_mkpkglib) of the demo board's package library: a package
// per land pattern, named after it, with its family and pitch.
std::string demoLibraryRows();

}  // namespace vxgenBoards
