/*
 * Swaps the services pointer on construction and back on destruction, so nested scopes must end in
 * reverse order.
 */
#include "ui/testing/ScopedScriptedUi.h"

#include <gtest/gtest.h>

namespace ui::test {

ScopedScriptedUi::ScopedScriptedUi() : previous_(servicesIfSet()) {
    ui_.setFailureHandler([](const std::string& message) { ADD_FAILURE() << "ScriptedUi: " << message; });
    setServices(&ui_);
}

ScopedScriptedUi::~ScopedScriptedUi() {
    // ADD_FAILURE is non-fatal, so each leftover answer is reported and the restore below still
    // runs.
    for (auto& a : ui_.pendingAnswers()) ADD_FAILURE() << "ScriptedUi: expected but never asked: " << a;
    setServices(previous_);
}

}  // namespace ui::test
