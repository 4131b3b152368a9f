#include "sysframe/CxPrivateProfile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "compat/Error.h"
#include "sysframe/CxObj.h"
#include "sysframe/CxObjAPI.h"
#include "sysframe/IniFile.h"

CxPrivateProfile::CxPrivateProfile(const char* file, const char* section) : section_(section ? section : "") {
    if (!file || !std::filesystem::exists(file)) return;
    try {
        file_ = std::make_shared<const IniFile>(IniFile::load(file));
    } catch (const compat::Error& e) {
        CxObjAPI::GetCurrentCxObj()->ReportError(1, 1, "%s", e.description.c_str());
    }
}

CxPrivateProfile::~CxPrivateProfile() = default;

int CxPrivateProfile::GetVal(const char* key, long& value) const {
    value = 0;
    if (!file_) return 1;
    try {
        auto v = file_->integer(section_, key);
        if (!v) return 1;
        value = *v;
        return 0;
    } catch (const compat::Error& e) {
        CxObjAPI::GetCurrentCxObj()->ReportError(1, 1, "%s", e.description.c_str());
        return 2;
    }
}

int CxPrivateProfile::GetVal(const char* key, char* buffer, std::size_t size) const {
    if (buffer && size) buffer[0] = '\0';
    if (!file_ || !buffer || size == 0) return 1;
    const IniEntry* e = file_->find(section_, key);
    if (!e) return 1;
    std::size_t n = std::min(size - 1, e->value.size());
    std::memcpy(buffer, e->value.data(), n);
    buffer[n] = '\0';
    return 0;
}
