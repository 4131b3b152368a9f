/*
 * Loads an INI file once, in the constructor, and answers both GetVal forms from that copy, so
 * later changes to the file are not seen.
 */
#include "sysframe/CxPrivateProfile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "compat/Error.h"
#include "sysframe/CxObj.h"
#include "sysframe/CxObjAPI.h"
#include "sysframe/IniFile.h"

CxPrivateProfile::CxPrivateProfile(const char* file, const char* section) : section_(section ? section : "") {
    // A missing file is not reported, unlike one that fails to load.
    if (!file || !std::filesystem::exists(file)) return;
    try {
        file_ = std::make_shared<const IniFile>(IniFile::load(file));
    } catch (const compat::Error& e) {
        CxObjAPI::GetCurrentCxObj()->ReportError(1, 1, "%s", e.description.c_str());
    }
}

CxPrivateProfile::~CxPrivateProfile() = default;

int CxPrivateProfile::GetVal(const char* key, long& value) const {
    // readInteger leaves its output alone on failure, so the zero is set first.
    value = 0;
    return file_ && key ? file_->readInteger(section_, key, value) : 1;
}

int CxPrivateProfile::GetVal(const char* key, char* buffer, std::size_t size) const {
    if (buffer && size) buffer[0] = '\0';
    return file_ && key ? file_->readText(section_, key, buffer, size) : 1;
}
