/*
 * Holds the registered engine in an atomic pointer without owning it; engineCxObj falls back to
 * the current CxObj when there is no engine or it has none yet.
 */
#include "vexarlib/base/EngineServices.h"

#include <atomic>

#include "sysframe/CxObjAPI.h"
#include "vexarlib/base/EngineLog.h"

namespace {
std::atomic<EngineServices*> instance{nullptr};
}

EngineServices* engineServices() { return instance.load(); }

void setEngineServices(EngineServices* engine) { instance.store(engine); }

CxObj* engineCxObj() {
    EngineServices* e = instance.load();
    CxObj* obj = e ? e->getCxObj() : nullptr;
    return obj ? obj : CxObjAPI::GetCurrentCxObj();
}
