/*
 * Answers key lookups from one configuration shared by the whole process. setConfigFile and
 * clearConfig swap the pointer under a mutex; GetVal copies it and reads without the lock. The
 * copy keeps the old file alive if it's replaced meanwhile.
 */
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
    if (!cfg || !key) return 1;
    // Only status 1 falls back to the class section. A status 2 from the instance section is
    // returned as it is, so a malformed override isn't hidden by the class's value.
    int r = instance_.empty() ? 1 : cfg->readInteger(class_ + ":" + instance_, key, value);
    return r == 1 ? cfg->readInteger(class_, key, value) : r;
}

int CxClassQuery::GetVal(const char* key, char* buffer, std::size_t size) const {
    if (buffer && size) buffer[0] = '\0';
    auto cfg = currentConfig();
    if (!cfg || !key) return 1;
    int r = instance_.empty() ? 1 : cfg->readText(class_ + ":" + instance_, key, buffer, size);
    return r == 1 ? cfg->readText(class_, key, buffer, size) : r;
}

int CxClassQuery::setConfigFile(const std::string& file) {
    // Loaded before the lock is taken: if load throws, the former configuration stays in use.
    auto loaded = std::make_shared<const IniFile>(IniFile::load(file));
    std::lock_guard<std::mutex> lock(configMutex());
    config() = std::move(loaded);
    return 0;
}

void CxClassQuery::clearConfig() {
    std::lock_guard<std::mutex> lock(configMutex());
    config().reset();
}
