/*
 * Builds a step form whose doings a test can read back. Closing it or finishing it reports a phase
 * for its command and then closes the step, while the viewer handlers do no work beyond appending
 * one line of text to the shared list of calls. Two small formatters turn the arguments into text,
 * so a test compares whole strings such as "handleLeftMouseUp(1.5,2)". Factories registered under
 * the step names build the forms, and a lookup by name hands a test the typed form.
 */
#include "TestStepForm.h"

#include <cstdio>
#include <memory>

#include "app/ShellForms.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "ui/Layout.h"

namespace {

// %g keeps six significant digits and drops trailing zeros: 3.0 gives "3", 0.25 gives "0.25" and
// 1234567 gives "1.23457e+06". Arguments that differ beyond the sixth digit are therefore recorded
// alike.
std::string n(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
std::string b(bool v) { return v ? "T" : "F"; }

}  // namespace

// The base class takes over name and sidePanel; command_ is kept here because both ways out of the
// form report under it.
TestStepForm::TestStepForm(std::string name, std::string sidePanel, std::string command)
    : StepForm(std::move(name), std::move(sidePanel)), command_(std::move(command)) {
    // The phase is set before closeStep(), so it already stands when the closing runs. Capturing
    // this is sound because the button is a member of the form.
    cmdClose.click.on([this] {
        mdlProcessControlPanel::setProcessState(command_, 1);
        closeStep();
    });
    arrange({}, ui::layout::column({ui::layout::item(cmdClose)}));
}

// Counts attempts, not successes: a refused finish followed by a good one leaves finishes at 2. A
// refusal returns before the phase is set and leaves the form open.
bool TestStepForm::actionFinishStep() {
    ++finishes;
    if (!finishSucceeds) return false;
    // Phase 2 here against 1 from the Close button, so the command's state tells which way the
    // form was left.
    mdlProcessControlPanel::setProcessState(command_, 2);
    closeStep();
    return true;
}

// No float parameter may be called b: it would hide the formatter b() that ctrl needs.
void TestStepForm::handleWindowSelection(float a, float c, float d, float e, int16_t bt, int16_t s, float x, float y,
                                         bool ctrl) {
    calls.push_back("handleWindowSelection(" + n(a) + "," + n(c) + "," + n(d) + "," + n(e) + "," + n(bt) + "," + n(s) +
                    "," + n(x) + "," + n(y) + "," + b(ctrl) + ")");
}
void TestStepForm::handleRightMouseUp(int16_t bt, int16_t s, float x, float y) {
    calls.push_back("handleRightMouseUp(" + n(bt) + "," + n(s) + "," + n(x) + "," + n(y) + ")");
}
// Records under the same name as the overload above; the fifth argument, T or F, tells them apart.
void TestStepForm::handleRightMouseUp(int16_t bt, int16_t s, float x, float y, bool ctrl) {
    calls.push_back("handleRightMouseUp(" + n(bt) + "," + n(s) + "," + n(x) + "," + n(y) + "," + b(ctrl) + ")");
}
void TestStepForm::handleRightMouseUp2(int16_t bt, int16_t s, float x, float y) {
    calls.push_back("handleRightMouseUp2(" + n(bt) + "," + n(s) + "," + n(x) + "," + n(y) + ")");
}
void TestStepForm::handleLeftMouseUp(float x, float y) { calls.push_back("handleLeftMouseUp(" + n(x) + "," + n(y) + ")"); }
// Strings go in without quotes or escapes, so a comma inside a key or value reads like a further
// argument.
void TestStepForm::handleSelectedItem(const std::string& k, const std::string& v) {
    calls.push_back("handleSelectedItem(" + k + "," + v + ")");
}
void TestStepForm::handleSelectedItem(const std::string& k, const std::string& v, bool ctrl) {
    calls.push_back("handleSelectedItem(" + k + "," + v + "," + b(ctrl) + ")");
}
void TestStepForm::handleItemSelected(const std::string& k, const std::string& v) {
    calls.push_back("handleItemSelected(" + k + "," + v + ")");
}
// Key U1 with value T and item U1 with ctrl true both record "handleItemSelected(U1,T)". A string
// literal as second argument picks this overload, since pointer to bool is a standard conversion
// and beats building a std::string.
void TestStepForm::handleItemSelected(const std::string& v, bool ctrl) {
    calls.push_back("handleItemSelected(" + v + "," + b(ctrl) + ")");
}
void TestStepForm::GraphicPanelItemSelected(const std::string& v) { calls.push_back("GraphicPanelItemSelected(" + v + ")"); }
void TestStepForm::handleAddWindowSelection(double x, double y, bool show) {
    calls.push_back("handleAddWindowSelection(" + n(x) + "," + n(y) + "," + b(show) + ")");
}
void TestStepForm::handleAddWindowSelection(double x, double y) {
    calls.push_back("handleAddWindowSelection(" + n(x) + "," + n(y) + ")");
}
void TestStepForm::UnselectePads() { calls.push_back("UnselectePads()"); }
void TestStepForm::handlePanelSplitPoint(float a, float c, float d, float e, float x, float y) {
    calls.push_back("handlePanelSplitPoint(" + n(a) + "," + n(c) + "," + n(d) + "," + n(e) + "," + n(x) + "," + n(y) + ")");
}
void TestStepForm::handleXYPointSelection(double x, double y) {
    calls.push_back("handleXYPointSelection(" + n(x) + "," + n(y) + ")");
}
void TestStepForm::handleXYPointSelection(double x, double y, bool ctrl) {
    calls.push_back("handleXYPointSelection(" + n(x) + "," + n(y) + "," + b(ctrl) + ")");
}
void TestStepForm::HandleOnPointSelection(double x, double y) {
    calls.push_back("HandleOnPointSelection(" + n(x) + "," + n(y) + ")");
}
void TestStepForm::ClearEverything() { calls.push_back("ClearEverything()"); }
void TestStepForm::KeySelect(int16_t k) { calls.push_back("KeySelect(" + n(k) + ")"); }
void TestStepForm::GraphicPanelUpdateMarked() { calls.push_back("GraphicPanelUpdateMarked()"); }

// Null when no form is found under the name or when it is of another type, so callers check before
// use.
TestStepForm* testStep(const std::string& name) { return dynamic_cast<TestStepForm*>(ShellForms::find(name)); }

void registerTestSteps() {
    // Form name, side panel name, command key, in the order of the constructor's parameters; all
    // three are plain strings, so the compiler does not notice a swap.
    const std::tuple<const char*, const char*, const char*> steps[] = {
        {"frmStepSetProjectOptions", "frmProjSummaryStepSetProjectOptions", "cmdSetProjectOptions"},
        {"frmStepPanelization", "frmProjSummaryStepPanelization", "cmdPanelization"},
        {"frmStepAssignPackages", "frmProjSummaryStepAssignPackages", "cmdAssignPackages"},
        {"frmStepSubtypeComponents", "frmProjSummaryStepSubtypeComponents", "cmdSubtypeComponents"},
        {"frmStepSelectAlignmentPoints", "frmProjSummaryStepSelectAlignmentPoints", "cmdSelectAlignmentPoints"},
        {"frmStepSelectSurfaceMapPoints", "frmProjSummaryStepSelectSurfaceMapPoints", "cmdSelectSurfaceMapPoints"},
    };
    // Each factory holds its own copies of the strings. Before C++20 a lambda cannot capture a
    // structured binding by its plain name, hence the initialisers.
    for (auto [name, side, command] : steps)
        ShellForms::registerForm(name, [name = std::string(name), side = std::string(side),
                                        command = std::string(command)] {
            return std::make_unique<TestStepForm>(name, side, command);
        });
}
