/*
 * Reads and replaces the shared colour table of a process, each access under an error trap with
 * its own tag.
 */
#include "app/clsProcess.h"

#include <utility>

#include "compat/Error.h"

const std::shared_ptr<::colColors>& clsProcess::colColors() const {
    // Without the spelled-out return type the lambda would return a copy of the pointer, and the
    // method's reference would be left to a temporary.
    return compat::trap("clsProcess:Get:colColors ", 106,
                        [&]() -> const std::shared_ptr<::colColors>& { return colColors_; });
}

void clsProcess::colColors(std::shared_ptr<::colColors> colors) {
    compat::trap("clsProcess:Set:colColors ", 105, [&] { colColors_ = std::move(colors); });
}
