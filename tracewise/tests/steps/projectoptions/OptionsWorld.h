/*
 * Registers the step's form with the shell, opens it with a click on the control panel's button
 * and hands the loaded form to the test. A test sets up the project between construction and
 * open(), because the load reads the project. Picks go through the controls' simulated user, so
 * the form's own handlers run.
 */
#pragma once
// The steps' world with the Set Project Options step registered, opened as
// the user opens it: through the control panel's button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StepsFixture.h"
#include "model/clsProject.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "steps/projectoptions/frmStepSetProjectOptions.h"
#include "ui/Combo.h"
#include "ui/UiServices.h"

namespace options_test {

class OptionsWorld : public steps_test::StepsWorld {
public:
    explicit OptionsWorld(const steps_test::ProjectShape& shape = {}) : StepsWorld(shape) {
        frmStepSetProjectOptions::registerStep();
    }
    // Runs before the base class is torn down, so the form goes while the project behind it still
    // exists.
    ~OptionsWorld() { ShellForms::unload(frmStepSetProjectOptions::kName); }

    frmStepSetProjectOptions& open() {
        box.parkFocus();
        frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
        EXPECT_TRUE(cp.cmdSetProjectOptions.enabled()) << ShellSandbox::look();
        EXPECT_TRUE(cp.cmdSetProjectOptions.user().click()) << ShellSandbox::look();
        auto* f = dynamic_cast<frmStepSetProjectOptions*>(ShellForms::loaded(frmStepSetProjectOptions::kName));
        EXPECT_NE(f, nullptr);
        return *f;
    }
    static bool isOpen() { return ShellForms::loaded(frmStepSetProjectOptions::kName) != nullptr; }

    // Finds the entry by its text and takes the first match. A missing text fails the test but
    // does not stop it.
    static void pick(ui::Combo& combo, const std::string& text) {
        for (int i = 0; i < combo.listCount(); ++i)
            if (combo.list(i) == text) {
                EXPECT_TRUE(combo.user().pick(i)) << text;
                return;
            }
        ADD_FAILURE() << combo.name() << " offers no " << text;
    }
    static std::vector<std::string> entries(ui::Combo& combo) {
        std::vector<std::string> out;
        for (int i = 0; i < combo.listCount(); ++i) out.push_back(combo.list(i));
        return out;
    }
    // The texts of the boxes shown since the last clear.
    std::vector<std::string> boxTexts() {
        std::vector<std::string> out;
        for (const auto& m : ui().messages()) out.push_back(m.text);
        return out;
    }
};

}  // namespace options_test
