#include "sysframe/CxClassQuery.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "compat/Error.h"
#include "sysframe/CxObj.h"
#include "sysframe/CxObjAPI.h"
#include "sysframe/IniFile.h"

namespace {
std::mutex& configMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<const IniFile>& config() {
    static std::shared_ptr<const IniFile> c;
    return c;
}
std::shared_ptr<const IniFile> currentConfig() {
    std::lock_guard<std::mutex> lock(configMutex());
    return config();
}
}  // namespace

CxClassQuery::CxClassQuery(const char* className, const char* instanceName, const char*)
    : class_(className ? className : ""), instance_(instanceName ? instanceName : "") {}

int CxClassQuery::GetVal(const char* key, long& value) const {
    value = 0;
    auto cfg = currentConfig();
    if (!cfg) return 1;
    try {
        std::optional<long> v;
        if (!instance_.empty()) v = cfg->integer(class_ + ":" + instance_, key);
        if (!v) v = cfg->integer(class_, key);
        if (!v) return 1;
        value = *v;
        return 0;
    } catch (const compat::Error& e) {
        CxObjAPI::GetCurrentCxObj()->ReportError(1, 1, "%s", e.description.c_str());
        return 2;
    }
}

int CxClassQuery::GetVal(const char* key, char* buffer, std::size_t size) const {
    if (buffer && size) buffer[0] = '\0';
    auto cfg = currentConfig();
    if (!cfg || !buffer || size == 0) return 1;
    const IniEntry* e = nullptr;
    if (!instance_.empty()) e = cfg->find(class_ + ":" + instance_, key);
    if (!e) e = cfg->find(class_, key);
    if (!e) return 1;
    std::size_t n = std::min(size - 1, e->value.size());
    std::memcpy(buffer, e->value.data(), n);
    buffer[n] = '\0';
    return 0;
}

int CxClassQuery::setConfigFile(const std::string& file) {
    auto loaded = std::make_shared<const IniFile>(IniFile::load(file));
    std::lock_guard<std::mutex> lock(configMutex());
    config() = std::move(loaded);
    return 0;
}

void CxClassQuery::clearConfig() {
    std::lock_guard<std::mutex> lock(configMutex());
    config().reset();
}
