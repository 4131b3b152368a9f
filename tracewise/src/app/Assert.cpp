/*
 * Tests a condition and, when it fails, passes the place to one replaceable handler kept for the
 * whole process, or throws when that handler is empty.
 */
#include "app/Assert.h"

#include <utility>

#include "app/AssertFailure.h"

namespace Assert {
namespace {

// Built on the first call, so a handler can be installed even during another source file's static
// initialisation.
FailureHandler& handlerInForce() {
    static FailureHandler handler;
    return handler;
}

}  // namespace

void check(bool condition, std::string_view where) {
    if (condition) return;
    const FailureHandler& handler = handlerInForce();
    if (handler) {
        handler(where);
        return;
    }
    throw AssertFailure(where);
}

FailureHandler setFailureHandler(FailureHandler handler) {
    return std::exchange(handlerInForce(), std::move(handler));
}

}  // namespace Assert
