#pragma once
// The settings dialogs in the shell's sandbox: the application dialog after
// start-up with the built-in settings and no project, the project dialog on
// the steps' world. Both are shown as the tools show them, owned by the main
// window, but without a modal loop so that a test drives their controls.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "StepsFixture.h"
#include "app/clsPlexora.h"
#include "app/ShellForms.h"
#include "shell/main/mdiPlexora.h"
#include "steps/settings/frmSettingsApplicationDefaults.h"
#include "steps/settings/frmSettingsProjectDefaults.h"
#include "ui/Combo.h"

namespace settings_test {

template <class Form>
Form& openDialog() {
    frmSettingsDefaultsCommon::registerForms();
    auto& f = static_cast<Form&>(ShellForms::get(Form::kName));
    f.show(ui::Modeless, &mdiPlexora::instance());
    return f;
}

template <class Form>
bool isOpen() {
    return ShellForms::loaded(Form::kName) != nullptr;
}

inline void pick(ui::Combo& combo, const std::string& text) {
    for (int i = 0; i < combo.listCount(); ++i)
        if (combo.list(i) == text) {
            EXPECT_TRUE(combo.user().pick(i)) << text;
            return;
        }
    ADD_FAILURE() << combo.name() << " offers no " << text;
}

inline std::vector<std::string> entries(const ui::Combo& combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo.listCount(); ++i) out.push_back(combo.list(i));
    return out;
}

// The sandbox after start-up: built-in settings, no project open.
class AppWorld {
public:
    AppWorld() { EXPECT_EQ(box.start(), 0); }
    ~AppWorld() { ShellForms::unload(frmSettingsApplicationDefaults::kName); }

    frmSettingsApplicationDefaults& open() { return openDialog<frmSettingsApplicationDefaults>(); }
    ui::ScriptedUi& ui() { return box.ui(); }
    clsPlexora& settings() { return *g_clsPlexora; }
    std::filesystem::path settingsFile() const { return box.settingsDir() / "PlexoraSettings.xml"; }
    // The settings as the file keeps them, written now.
    std::string savedNow() {
        settings().SavePlexoraSettingsToXML();
        return twtest::readFileBytes(settingsFile());
    }

    ShellSandbox box;
};

// The steps' world: the small project open, Fell / M830 unless shaped otherwise.
class ProjectWorld : public steps_test::StepsWorld {
public:
    explicit ProjectWorld(const steps_test::ProjectShape& shape = {}) : StepsWorld(shape) {}
    ~ProjectWorld() { ShellForms::unload(frmSettingsProjectDefaults::kName); }

    frmSettingsProjectDefaults& open() { return openDialog<frmSettingsProjectDefaults>(); }
    // Opens the dialog and shows tab 0, as the user does before choosing a machine.
    frmSettingsProjectDefaults& openOnMachine() {
        auto& f = open();
        EXPECT_TRUE(f.tabDefaulSettings.user().clickTab(0));
        return f;
    }
};

}  // namespace settings_test
