#pragma once
// Importing tuned thresholds from a threshold database into the project.

#include <string>

namespace ui {
class Form;
}

namespace frmDialogThresholdImport {

// True when thresholds were taken into the project. Not built yet: tells the
// user so and takes nothing.
bool getNewLibraries(const std::string& databasePath, ui::Form* owner);

}  // namespace frmDialogThresholdImport
