#include <memory>

#include "shell/main/ShellForms.h"
#include "steps/settings/frmSettingsApplicationDefaults.h"

void frmSettingsDefaultsCommon::registerForms() {
    ShellForms::registerForm(frmSettingsApplicationDefaults::kName,
                             [] { return std::make_unique<frmSettingsApplicationDefaults>(); });
}
