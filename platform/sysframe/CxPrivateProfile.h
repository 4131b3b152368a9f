#pragma once
// One section of a private profile file (a framework INI file). The file is
// read when the object is made; a missing or malformed file leaves every key
// absent (a malformed one is reported naming file and line). Absent keys read
// as 0 or an empty text with a non-zero status.

#include <cstddef>
#include <memory>
#include <string>

class IniFile;

class CxPrivateProfile {
public:
    CxPrivateProfile(const char* file, const char* section);
    ~CxPrivateProfile();

    int GetVal(const char* key, long& value) const;
    int GetVal(const char* key, char* buffer, std::size_t size) const;
    bool fileRead() const { return file_ != nullptr; }

private:
    std::shared_ptr<const IniFile> file_;
    std::string section_;
};
