#pragma once
// A stand-in for a later step or option form: docked like one, finished for
// Auto Step by reporting phase 2 of its command and closing, and recording
// every viewer handler the graphic panel calls on it.

#include <string>
#include <vector>

#include "shell/main/GraphicPanelHandlers.h"
#include "shell/main/StepForm.h"
#include "ui/Button.h"

class TestStepForm : public StepForm, public GraphicPanelHandlers {
public:
    TestStepForm(std::string name, std::string sidePanel, std::string command);

    ui::Button cmdClose{*this, "cmdClose", "Close"};

    ui::Control* focusButton() override { return &cmdClose; }
    bool actionFinishStep() override;

    bool finishSucceeds = true;
    int finishes = 0;
    std::vector<std::string> calls;  // the handlers called, with their arguments

    void handleWindowSelection(float, float, float, float, int16_t, int16_t, float, float, bool) override;
    void handleRightMouseUp(int16_t, int16_t, float, float) override;
    void handleRightMouseUp(int16_t, int16_t, float, float, bool) override;
    void handleRightMouseUp2(int16_t, int16_t, float, float) override;
    void handleLeftMouseUp(float, float) override;
    void handleSelectedItem(const std::string&, const std::string&) override;
    void handleSelectedItem(const std::string&, const std::string&, bool) override;
    void handleItemSelected(const std::string&, const std::string&) override;
    void handleItemSelected(const std::string&, bool) override;
    void GraphicPanelItemSelected(const std::string&) override;
    void handleAddWindowSelection(double, double, bool) override;
    void handleAddWindowSelection(double, double) override;
    void UnselectePads() override;
    void handlePanelSplitPoint(float, float, float, float, float, float) override;
    void handleXYPointSelection(double, double) override;
    void handleXYPointSelection(double, double, bool) override;
    void HandleOnPointSelection(double, double) override;
    void ClearEverything() override;
    void KeySelect(int16_t) override;
    void GraphicPanelUpdateMarked() override;

private:
    std::string command_;
};

// Registers test forms under the six names of the main steps; returns them by name.
TestStepForm* testStep(const std::string& name);
void registerTestSteps();
