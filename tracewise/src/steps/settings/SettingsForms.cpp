/*
 * Registers the application and the project settings forms with ShellForms, each under its own
 * kName with a factory that builds a fresh form per call.
 */
#include <memory>

#include "app/ShellForms.h"
#include "steps/settings/frmSettingsApplicationDefaults.h"
#include "steps/settings/frmSettingsProjectDefaults.h"

void frmSettingsDefaultsCommon::registerForms() {
    ShellForms::registerForm(frmSettingsApplicationDefaults::kName,
                             [] { return std::make_unique<frmSettingsApplicationDefaults>(); });
    ShellForms::registerForm(frmSettingsProjectDefaults::kName,
                             [] { return std::make_unique<frmSettingsProjectDefaults>(); });
}
