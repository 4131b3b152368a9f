#pragma once
// A profile file of the framework: "[section]" lines, "key=value" lines, blank
// lines and comments starting with ";" or "#". Sections and keys are matched
// without regard to case; values are trimmed. A malformed line or a key given
// twice in one section is an error naming the file, the line and the key.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct IniEntry {
    std::string section;
    std::string key;
    std::string value;
    int line = 0;
};

class IniFile {
public:
    IniFile() = default;
    // Throws compat::Error (number 5) on a malformed file, 53 when it cannot be read.
    static IniFile load(const std::filesystem::path& file);
    static IniFile parse(std::string_view text, std::string fileName);

    const std::string& fileName() const { return fileName_; }
    const IniEntry* find(std::string_view section, std::string_view key) const;
    std::vector<const IniEntry*> section(std::string_view section) const;
    bool hasSection(std::string_view section) const;

    // Integer value of a key: nullopt when absent; throws compat::Error naming the
    // file, line and key when the value is not a whole number.
    std::optional<long> integer(std::string_view section, std::string_view key) const;
    // The framework's reading of a key: 0 found, 1 absent, 2 not a whole number
    // (reported through the current framework object, naming file, line and key).
    int readInteger(std::string_view section, std::string_view key, long& value) const;
    // 0 with the value copied (cut to the buffer, terminated), 1 absent.
    int readText(std::string_view section, std::string_view key, char* buffer, std::size_t size) const;
    // Error text "<file> line <n>, key <key>: <what>".
    std::string where(const IniEntry& e, std::string_view what) const;

private:
    std::string fileName_;
    std::vector<IniEntry> entries_;
    std::vector<std::string> sections_;
};
