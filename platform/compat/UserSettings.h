#pragma once
// The user's stored settings of an application, read-only: text values keyed by
// application, section and key. They live in the user's configuration folder
// (XDG_CONFIG_HOME, else ".config" in the home folder), in a sub-folder named
// after the application in lower case, in "settings.ini":
//
//   ; comment            # comment
//   [TracewiseDbg]
//   debug=True
//
// Sections and keys are compared without regard to case; blanks around names
// and values are dropped; the file is UTF-8. A missing file means no settings.
// Faults of the file (a line that is neither a section, a key=value pair nor a
// comment, a key outside any section, a key given twice in one section, where
// the later value counts) are warned about on standard error with the file and
// the line, and reading goes on.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace compat {

class UserSettings {
public:
    // Reads the file of `application` once; warnings go to standard error.
    static UserSettings load(std::string_view application);
    // The stored text, or `defaultValue` when the file holds none.
    static std::string getSetting(std::string_view application, std::string_view section, std::string_view key,
                                  std::string_view defaultValue);
    static std::filesystem::path settingsFile(std::string_view application);

    std::string value(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // The Boolean text rule: "True" or "False" in any letter case, or a number (0
    // is False, any other True). Any other text counts as False, with a warning
    // naming the file, the line and the key. Absent: `defaultValue`.
    bool booleanValue(std::string_view section, std::string_view key, bool defaultValue) const;

    const std::filesystem::path& file() const { return file_; }

private:
    struct Entry {
        std::string value;
        int line = 0;
    };

    explicit UserSettings(std::filesystem::path file) : file_(std::move(file)) {}
    void read();
    const Entry* find(std::string_view section, std::string_view key) const;
    void warn(int line, std::string_view text) const;

    std::filesystem::path file_;
    std::map<std::string, Entry, std::less<>> entries_;  // upper-cased section "\n" upper-cased key
};

}  // namespace compat
