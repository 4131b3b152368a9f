/*
 * Forwards the view-state calls to the procedures last installed, which sit in one function-local
 * static, so that the shell needs no link to the module that carries them out.
 */
#include "shell/main/ViewStateCalls.h"

#include <utility>

namespace ViewStateCalls {
namespace {
Procedures& procedures() {
    static Procedures p;
    return p;
}
}  // namespace

Procedures install(Procedures p) { return std::exchange(procedures(), std::move(p)); }

bool installed() {
    const Procedures& p = procedures();
    // One procedure is enough for true, so a single call may still do nothing.
    return p.applyFormView || p.initializeViews || p.setNoProjectToolbar;
}

void applyFormView(const std::string& form, const std::string& level, const std::string& side, bool pressTop) {
    // Each forwarder tests its own procedure, because calling an empty std::function throws
    // std::bad_function_call.
    if (procedures().applyFormView) procedures().applyFormView(form, level, side, pressTop);
}
void initializeViews() {
    if (procedures().initializeViews) procedures().initializeViews();
}
void setNoProjectToolbar() {
    if (procedures().setNoProjectToolbar) procedures().setNoProjectToolbar();
}

}  // namespace ViewStateCalls
