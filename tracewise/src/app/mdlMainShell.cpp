/*
 * Runs a program to its end and hands back its result, pumping window events from the runner's
 * callback meanwhile.
 */
#include "app/mdlMainShell.h"

#include "compat/Process.h"
#include "ui/UiServices.h"

namespace mdlMain {

ShellResult shellAndWait(const std::string& program, const std::vector<std::string>& arguments,
                         int32_t /*windowStyle*/, std::string* output) {
    compat::ProcessOptions options;
    options.captureOutput = output != nullptr;
    compat::ProcessResult r = compat::runProcess(program, arguments, options, [] {
        // Looked up on each call, so without services the wait simply goes on.
        if (ui::UiServices* services = ui::servicesIfSet()) services->pumpEvents();
    });
    if (output) *output = std::move(r.output);
    return {r.started, r.exitCode, r.signal};
}

}  // namespace mdlMain
