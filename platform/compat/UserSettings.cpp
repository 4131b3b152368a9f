/*
 * Loads an application's stored settings from an INI file and answers lookups by section and key.
 * The file is parsed once into a map, and lookups on the loaded object use that map alone. A
 * missing file leaves the map empty without a message; an unreadable file or a malformed line is
 * reported on standard error, and lookups fall back to the caller's default.
 */
#include "compat/UserSettings.h"

#include <cctype>
#include <iostream>

#include "compat/Environment.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "compat/TextFile.h"

namespace fs = std::filesystem;

namespace compat {
namespace {

// The result points into `s`, which must outlive it. CR is cut too, since splitLines keeps one on
// a last line without LF.
std::string_view trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Storing and finding both build the key here, so " Main " and "MAIN" match. No line holds the LF
// separator, so "ab" + "c" and "a" + "bc" stay distinct.
std::string entryKey(std::string_view section, std::string_view key) {
    return upperCase(trimmed(section)) + "\n" + upperCase(trimmed(key));
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

fs::path UserSettings::settingsFile(std::string_view application) {
    fs::path folder = environmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    if (folder.empty() || folder.is_relative()) folder = fs::path(homeFolder()) / ".config";
    return folder / lowerAscii(application) / "settings.ini";
}

UserSettings UserSettings::load(std::string_view application) {
    UserSettings settings(settingsFile(application));
    settings.read();
    return settings;
}

// Reads the file anew on each call, repeating its warnings; for several values, keep one loaded
// object.
std::string UserSettings::getSetting(std::string_view application, std::string_view section, std::string_view key,
                                     std::string_view defaultValue) {
    return load(application).value(section, key, defaultValue);
}

void UserSettings::warn(int line, std::string_view text) const {
    std::cerr << "warning: " << file_.string();
    if (line > 0) std::cerr << ", line " << line;
    std::cerr << ": " << text << '\n';
}

void UserSettings::read() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::string bytes;
    try {
        bytes = readFileBytes(file_);
    } catch (const Error& e) {
        warn(0, "cannot be read (" + e.description + "); no stored settings are used");
        return;
    }
    // Left in place, the mark would hide the "[" of a header on the first line, and the keys below
    // it would be ignored.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);

    std::string section;
    bool inSection = false;
    int lineNumber = 0;
    for (const std::string& raw : splitLines(bytes)) {
        ++lineNumber;
        const std::string_view line = trimmed(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            if (line.back() != ']' || trimmed(line.substr(1, line.size() - 2)).empty()) {
                warn(lineNumber, "malformed section header \"" + std::string(line) + "\" ignored");
                // Keys below a bad header are dropped with a warning, not filed under the section
                // before it.
                inSection = false;
                continue;
            }
            section = std::string(trimmed(line.substr(1, line.size() - 2)));
            inSection = true;
            continue;
        }
        // The first "=" splits, so "a=b=c" gives key "a" and value "b=c". An empty value is stored
        // and wins over a default.
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || trimmed(line.substr(0, eq)).empty()) {
            warn(lineNumber, "malformed line \"" + std::string(line) + "\" ignored (expected key=value)");
            continue;
        }
        const std::string_view key = trimmed(line.substr(0, eq));
        if (!inSection) {
            warn(lineNumber, "key \"" + std::string(key) + "\" outside any section ignored");
            continue;
        }
        Entry entry{std::string(trimmed(line.substr(eq + 1))), lineNumber};
        // `entry` is passed as a copy, so it is still whole for the assignment below, after the
        // warning has used the earlier line's number.
        auto [it, added] = entries_.try_emplace(entryKey(section, key), entry);
        if (!added) {
            warn(lineNumber, "key \"" + std::string(key) + "\" of section [" + section + "] repeats line " +
                                 std::to_string(it->second.line) + "; this later value counts");
            it->second = std::move(entry);
        }
    }
}

const UserSettings::Entry* UserSettings::find(std::string_view section, std::string_view key) const {
    auto it = entries_.find(entryKey(section, key));
    return it == entries_.end() ? nullptr : &it->second;
}

std::string UserSettings::value(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    const Entry* e = find(section, key);
    return e ? e->value : std::string(defaultValue);
}

// The default serves only a missing key: "-1" gives true, "0" false, and unrecognised text false
// even when the default is true.
bool UserSettings::booleanValue(std::string_view section, std::string_view key, bool defaultValue) const {
    const Entry* e = find(section, key);
    if (!e) return defaultValue;
    if (equalsIgnoreCase(e->value, "True")) return true;
    if (equalsIgnoreCase(e->value, "False")) return false;
    double number = 0;
    if (tryParseEnglishNumber(e->value, number) || tryParseRegionalNumber(e->value, number)) return number != 0;
    warn(e->line, "\"" + std::string(key) + "\" is \"" + e->value + "\", neither True, False nor a number; taken as False");
    return false;
}

}  // namespace compat
