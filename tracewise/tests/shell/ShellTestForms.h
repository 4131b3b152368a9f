/*
 * Joins TestStepForm with the interfaces through which the shell reaches a step. The alignment
 * form writes the commands it receives into `calls`, where a test can read their order, while the
 * test-status form hands out references to controls it owns. registerTestForms() makes both
 * available by name.
 */
#pragma once
// Stand-ins for the later forms whose controls and commands the main window
// and the graphic panel use: the alignment step (both levels) and the
// component test-status form.

#include <string>
#include <vector>

#include "TestStepForm.h"
#include "shell/main/AlignmentStepCommands.h"
#include "shell/main/TestStatusFormControls.h"
#include "shell/main/ZoomScreenCommand.h"
#include "ui/Grid.h"
#include "ui/Label.h"
#include "ui/UpDown.h"

class AlignmentTestForm : public TestStepForm, public AlignmentStepCommands, public ZoomScreenCommand {
public:
    AlignmentTestForm()
        : TestStepForm("frmStepSelectAlignmentPoints", "frmProjSummaryStepSelectAlignmentPoints",
                       "cmdSelectAlignmentPoints") {}
    // A test sets this to choose the level that optAlignBoardSelected() reports.
    bool boardLevel = true;
    bool optAlignBoardSelected() override { return boardLevel; }
    void toolBarDelete() override { calls.push_back("toolBarDelete()"); }
    // Logged with its argument: true gives "setMoveRectangleMode(T)".
    void setMoveRectangleMode(bool on) override { calls.push_back(std::string("setMoveRectangleMode(") + (on ? "T" : "F") + ")"); }
    void zoomScreen() override { calls.push_back("zoomScreen()"); }
};

class TestStatusTestForm : public TestStepForm, public TestStatusFormControls {
public:
    TestStatusTestForm();
    // The controls attach to *this, whose base classes are complete before the members are built.
    ui::Grid grid{*this, "fgCompTestStatus"};
    ui::Label lblPercentage{*this, "lblSamplingPercentage", "Sampling Percentage:"};
    ui::Label lblDisplay{*this, "lblSamplingPercentageDisplay"};
    ui::UpDown upDown{*this, "UpDown"};
    ui::Grid& fgCompTestStatus() override { return grid; }
    ui::Label& lblSamplingPercentage() override { return lblPercentage; }
    ui::Label& lblSamplingPercentageDisplay() override { return lblDisplay; }
    ui::UpDown& UpDown() override { return upDown; }
};

void registerTestForms();
