#pragma once
// The sandbox of the shell tests: a release tree with everything start-up
// requires, an environment that names it, a scripted user interface, a fresh
// viewer control and the shell's globals and forms put back afterwards. start()
// runs the program's start-up; a project of three boards, two of them on the
// panel, can then be opened.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "app/ScopedDirectories.h"
#include "compat/Environment.h"
#include "shell/main/ProjectCommands.h"
#include "shell/main/ViewStateCalls.h"
#include "ui/ScriptedUi.h"
#include "ui/testing/ScopedScriptedUi.h"
#include "vxeditor/VxControl.h"

class clsProject;
class frmPlexoraControlPanel;
class mdiPlexora;

class ShellSandbox {
public:
    ShellSandbox();
    ~ShellSandbox();
    ShellSandbox(const ShellSandbox&) = delete;
    ShellSandbox& operator=(const ShellSandbox&) = delete;

    ui::ScriptedUi& ui() { return *ui_; }
    vxeditor::VxControl& viewer() { return *viewer_; }
    const std::filesystem::path& root() const { return tree_.path(); }
    std::filesystem::path settingsDir() const { return root() / "Rxx/config/tracewise"; }
    compat::ScopedEnvironment& env() { return env_; }
    // Full debug from the stored settings, with the tree as its root.
    void storeFullDebug();
    // An empty file, with its folders.
    static void makeFile(const std::filesystem::path& file);

    // Runs mdlMain::Main; the exit status when the program ended, else 1000 for
    // a refused start-up that returned and 0 for a program left running.
    int start(const std::string& commandLine = {});
    // Runs `fn`; the status the program ended with, or -1 when it did not end.
    static int endStatusOf(const std::function<void()>& fn);

    // The open project: three boards "1", "2", "3"; the panel "10" holds
    // instances of the first `onPanel` of them. The board picker is filled.
    void openProject(int onPanel = 2);
    // The project's and the boards' states: "P=snp,spo,pnl,exp,pop,fov,alg,expl" and
    // "B<n>=ap,st,sa,sm,bop,ec,cf,ct,bt,si" as digits, separated by blanks.
    static std::string states();
    static void setStates(const std::string& text);
    // The look of every control the redraw sets, in one line; the focus is the
    // control-panel control that took it since the last parkFocus().
    static std::string look();
    // Moves the focus to a form of the test's own.
    void parkFocus();

    // The calls the view states received, "form level side pressTop".
    std::vector<std::string> viewStateCalls;

private:
    std::unique_ptr<ui::Form> park_;
    twtest::TempDir tree_;
    twtest::TempDir config_;
    compat::ScopedEnvironment env_;
    ScopedDirectories dirs_;
    ui::test::ScopedScriptedUi ui_;
    std::shared_ptr<vxeditor::VxControl> viewer_;
    std::shared_ptr<vxeditor::VxControl> previousViewer_;
    ViewStateCalls::Procedures previousViews_;
    ProjectCommands* previousCommands_;
};

// Names a project for the lifecycle double.
std::shared_ptr<clsProject> makeShellProject(int onPanel);
