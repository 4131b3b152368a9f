// Open Project from the keyboard on the offscreen platform: with the project
// list focused, as the dialog opens, Enter opens the chosen project and
// Escape cancels.

#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "QtKeys.h"
#include "TestSupport.h"
#include "app/ShellForms.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "lifecycle/frmFileOpenProject.h"
#include "ui/qt/QtUiServices.h"

namespace {

// Runs the modal Open Project dialog once for each of two keys and reads the result from the
// folder it returns: not empty after Enter, empty after Escape. Two project folders under a
// temporary panels root give the list its rows. That root and the program object are globals, so
// they are set before the first pass and put back or released after the last.
TEST(OpenProjectKeys, EnterOpensAndEscapeCancelsFromTheProjectList) {
    twtest::TempDir root;
    for (const char* name : {"BOARD_A", "BOARD_B"}) {
        std::filesystem::create_directories(root / name);
        twtest::writeFileBytes(root / name / (std::string(name) + ".VX"), "");
        twtest::writeFileBytes(root / name / (std::string(name) + ".k7r"), "");
    }
    const std::string before = mdlMain::g_strPanelsRoot;
    mdlMain::g_strPanelsRoot = root.path().string();
    steps_test::ScopedQtServices qt;
    ui::qt::QtUiServices& services = qt.services;
    g_clsPlexora = std::make_shared<clsPlexora>();
    struct Case {
        Qt::Key key;
        bool opens;
    };
    for (Case c : {Case{Qt::Key_Return, true}, Case{Qt::Key_Escape, false}}) {
        SCOPED_TRACE(c.opens ? "Enter" : "Escape");
        auto& form = frmFileOpenProject::instance();
        std::string focused;
        bool closed = false;
        // The key is arranged before showProjDialog, which returns when the dialog is done. closed
        // and focused are filled in meanwhile, so both are read only after it.
        steps_test::keyIntoModal(services, form, c.key, closed, &focused);
        const std::string folder = frmFileOpenProject::showProjDialog();
        EXPECT_EQ(focused, "fgOpen");
        EXPECT_TRUE(closed);
        EXPECT_EQ(!folder.empty(), c.opens) << folder;
        // Lets events left over from this dialog run before the next pass uses the same form
        // instance.
        QCoreApplication::processEvents();
    }
    ShellForms::reset();
    g_clsPlexora.reset();
    mdlMain::g_strPanelsRoot = before;
}

}  // namespace
