#pragma once
// Held around a long operation of the step: on every way out it unloads the
// progress form, sets the normal mouse pointer, resumes the repainting of the
// step's grids and switches the viewer's drawing on again.

#include <exception>
#include <string>
#include <vector>

namespace ui {
class Form;
class Grid;
}  // namespace ui

class StepGuard {
public:
    explicit StepGuard(ui::Form& form, std::vector<ui::Grid*> grids = {});
    ~StepGuard();
    StepGuard(const StepGuard&) = delete;
    StepGuard& operator=(const StepGuard&) = delete;

private:
    std::vector<ui::Grid*> grids_;
};

// A failure inside one of the step's operations: logged and shown, the program
// goes on ("Error in frmStepAssignPackages." + procedure).
void reportStepError(const std::string& procedure, const std::exception& e);
