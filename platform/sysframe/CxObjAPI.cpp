/*
 * Holds the process's current CxObj behind one mutex: a default is made on first use and Init puts
 * a new one in its place. GetCurrentCxObj hands out a raw pointer without ownership, so Init moves
 * the old object to a list instead of releasing it.
 */
#include "sysframe/CxObjAPI.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "sysframe/CxClassQuery.h"
#include "sysframe/CxObj.h"

namespace {
std::mutex& apiMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<CxObj>& current() {
    static std::shared_ptr<CxObj> obj = std::make_shared<CxObj>("VOZ", "VOZ");
    return obj;
}
// Objects replaced by Init stay alive: callers may still hold the raw pointer.
std::vector<std::shared_ptr<CxObj>>& retired() {
    static std::vector<std::shared_ptr<CxObj>> v;
    return v;
}
}  // namespace

CxObj* CxObjAPI::GetCurrentCxObj() {
    std::lock_guard<std::mutex> lock(apiMutex());
    return current().get();
}

int CxObjAPI::InitCxObjEnvironment() {
    // An unset or empty variable changes nothing and counts as success.
    if (const char* file = std::getenv("SYSFRAME_CONFIG"); file && *file) return CxClassQuery::setConfigFile(file);
    return 0;
}

int CxObjAPI::Init(const std::string& name) {
    std::lock_guard<std::mutex> lock(apiMutex());
    retired().push_back(current());
    current() = std::make_shared<CxObj>(name, name);
    return 0;
}

int CxObjAPI::Deinit() { return 0; }

void CxObjAPI::CxBaseExceptionHandler() {
    CxObj* obj = GetCurrentCxObj();
    try {
        std::exception_ptr p = std::current_exception();
        // Rethrowing lets the handlers below tell a std::exception, whose text is reported, from
        // other types. Without an exception in flight nothing is reported.
        if (p) std::rethrow_exception(p);
    } catch (const std::exception& e) {
        obj->ReportError(0x10001, 0, "Unhandled exception in thread: %s", e.what());
    } catch (...) {
        obj->ReportError(0x10001, 0, "%s", "Unhandled exception in thread");
    }
}
