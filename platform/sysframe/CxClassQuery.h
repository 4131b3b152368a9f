#pragma once
// Configuration values of a framework class, from the one class-query file
// that the host names (setConfigFile). A class's values are the keys of the
// section "[<class>]"; a section "[<class>:<instance>]" overrides them for one
// instance. A value that is absent reads as 0 (or an empty text) with a
// non-zero status; callers use their own default for 0.

#include <cstddef>
#include <string>

class CxClassQuery {
public:
    CxClassQuery(const char* className, const char* instanceName, const char* unused = "");

    // 0 when the key is present and a whole number; otherwise `value` is 0 and
    // the status is 1 (absent) or 2 (not a number: reported, naming file, line and key).
    int GetVal(const char* key, long& value) const;
    int GetVal(const char* key, char* buffer, std::size_t size) const;

    // Loads the class-query file; throws compat::Error naming file and line when
    // it is malformed. Returns 0.
    static int setConfigFile(const std::string& file);
    static void clearConfig();

private:
    std::string class_;
    std::string instance_;
};
