#pragma once
// A ScriptedUi installed as the program's services for one test: its failures
// fail the test (with the box's texts), and answers the test queued but the code
// never asked for fail it at the end. The previous services come back afterwards.

#include "ui/ScriptedUi.h"

namespace ui::test {

class ScopedScriptedUi {
public:
    ScopedScriptedUi();
    ~ScopedScriptedUi();
    ScopedScriptedUi(const ScopedScriptedUi&) = delete;
    ScopedScriptedUi& operator=(const ScopedScriptedUi&) = delete;

    ScriptedUi& operator*() { return ui_; }
    ScriptedUi* operator->() { return &ui_; }

private:
    ScriptedUi ui_;
    UiServices* previous_;
};

}  // namespace ui::test
