#pragma once
// Helpers of the setup-model tests: a project installed as the open one for a
// test, and a sandbox in which the error logger writes into a temporary release
// tree, its boxes go to the scripted user interface and the end of the program
// throws ProgramEnded.

#include <memory>
#include <utility>

#include "TestSupport.h"
#include "app/ScopedDirectories.h"
#include "app/ScopedEndHook.h"
#include "app/mdlMainEnvironment.h"
#include "model/clsProject.h"
#include "ui/testing/ScopedScriptedUi.h"

class ScopedProject {
public:
    explicit ScopedProject(std::shared_ptr<clsProject> project) : previous_(std::exchange(gProject, std::move(project))) {}
    ~ScopedProject() { gProject = std::move(previous_); }
    ScopedProject(const ScopedProject&) = delete;
    ScopedProject& operator=(const ScopedProject&) = delete;

    clsProject& operator*() const { return *gProject; }
    clsProject* operator->() const { return gProject.get(); }

private:
    std::shared_ptr<clsProject> previous_;
};

class LoggerSandbox {
public:
    LoggerSandbox() : debug_(mdlMain::g_blnDebug) {
        ScopedDirectories::makeReleaseTree(tree_.path());
        ScopedDirectories::useRoot(tree_.str());
        mdlMain::g_blnDebug = false;
        mdlMain::g_blnTerminating = false;
    }
    ~LoggerSandbox() {
        mdlMain::g_blnDebug = debug_;
        mdlMain::g_blnTerminating = false;
    }
    LoggerSandbox(const LoggerSandbox&) = delete;
    LoggerSandbox& operator=(const LoggerSandbox&) = delete;

    // Debug mode, the user closing the error box and answering Yes to going on,
    // for each of `count` errors.
    void goOnInDebug(int count) {
        mdlMain::g_blnDebug = true;
        for (int i = 0; i < count; ++i) {
            ui_->answerMessage(ui::MsgResult::Ok, {}, "Error Message");
            ui_->answerMessage(ui::MsgResult::Yes, {}, "Tracewise Debug Mode Query");
        }
    }

    ui::ScriptedUi& ui() { return *ui_; }
    std::string logText() const {
        const auto p = tree_.path() / "Rxx/log/tracewise.log";
        return std::filesystem::exists(p) ? twtest::readFileBytes(p) : std::string();
    }

private:
    twtest::TempDir tree_;
    ScopedDirectories dirs_;
    ScopedEndHook end_;
    ui::test::ScopedScriptedUi ui_;
    bool debug_;
};
