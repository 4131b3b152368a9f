/*
 * Answers each project command with a message box naming the action that is not available; the
 * commands with a result return false.
 */
#include "project/mdlSaveLoadCommands.h"

#include "app/mdlMainMessageBox.h"

namespace mdlSaveLoad {
namespace {

// Returns false so that a caller can show the box and report failure in one statement.
bool notBuilt(const std::string& what) {
    mdlMain::showMessageBox(what + " is not available: the project lifecycle is not built yet.", ui::MsgButtons::Ok,
                            ui::MsgIcon::Information);
    return false;
}

}  // namespace

bool saveProject() { return notBuilt("Saving a project"); }
void startNewProject() { notBuilt("Starting a new project"); }
bool OpenTracewiseProject(const std::string&) { return notBuilt("Opening a project"); }
bool loadNewProject(const std::string&, const std::string&) { return notBuilt("Building a project"); }
void OpenProjectDialog() { notBuilt("Opening a project"); }
bool SaveProjectDialog() { return notBuilt("Saving a project"); }

}  // namespace mdlSaveLoad
