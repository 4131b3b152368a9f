#include "app/mdlMainShell.h"

#include "compat/Process.h"
#include "ui/UiServices.h"

namespace mdlMain {

ShellResult shellAndWait(const std::string& program, const std::vector<std::string>& arguments,
                         int32_t /*windowStyle*/) {
    const compat::ProcessResult r = compat::runProcess(program, arguments, {}, [] {
        if (ui::UiServices* services = ui::servicesIfSet()) services->pumpEvents();
    });
    return {r.started, r.exitCode, r.signal};
}

}  // namespace mdlMain
