/*
 * Parses an INI text into a flat list of entries, each with its section, key, value and line
 * number, and looks them up by linear search without regard to case. Parsing stops with an
 * exception at the first bad line, so a caller gets a whole file or none. Values stay text until
 * integer converts them, so a bad number shows up only when its key is read. The readInteger and
 * readText calls turn the outcome into status codes.
 */
#include "sysframe/IniFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "compat/Error.h"
#include "compat/Text.h"
#include "sysframe/CxObj.h"
#include "sysframe/CxObjAPI.h"

namespace {
std::string trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return std::string(s.substr(b, e - b));
}
}  // namespace

IniFile IniFile::load(const std::filesystem::path& file) {
    // Binary mode leaves the bytes as stored; the carriage return of a CRLF line is removed later
    // by trim.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw compat::Error(compat::err::FileNotFound, "IniFile", "Cannot read " + file.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), file.string());
}

IniFile IniFile::parse(std::string_view text, std::string fileName) {
    IniFile f;
    // The name is set before the first line is read because the error texts use it.
    f.fileName_ = std::move(fileName);
    std::string section;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // Without a further line break the position moves past the end, which stops the loop; a
        // last line without a break is still parsed.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        // Counted before blanks and comments are skipped, so messages give the line number in the
        // file.
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            // The length test refuses "[]", which holds no name.
            if (line.back() != ']' || line.size() < 3)
                throw compat::Error(compat::err::InvalidArgument, "IniFile",
                                    f.fileName_ + " line " + std::to_string(lineNo) + ": malformed section \"" + line + "\"");
            section = trim(std::string_view(line).substr(1, line.size() - 2));
            // A section may be opened again later in the file; its keys then join the earlier ones
            // and the name is listed once.
            if (!f.hasSection(section)) f.sections_.push_back(section);
            continue;
        }
        std::size_t eq = line.find('=');
        // Only the first "=" splits the line, so "a=b=c" gives key "a" and value "b=c". An empty
        // value is accepted, an empty key is not.
        if (eq == std::string::npos || eq == 0)
            throw compat::Error(compat::err::InvalidArgument, "IniFile",
                                f.fileName_ + " line " + std::to_string(lineNo) + ": expected key=value, found \"" + line + "\"");
        IniEntry e;
        e.section = section;
        e.key = trim(std::string_view(line).substr(0, eq));
        e.value = trim(std::string_view(line).substr(eq + 1));
        e.line = lineNo;
        // The search sees only earlier lines, since the new entry is not stored yet.
        if (const IniEntry* old = f.find(section, e.key))
            throw compat::Error(compat::err::InvalidArgument, "IniFile",
                                f.where(e, "given twice (first on line " + std::to_string(old->line) + ")"));
        f.entries_.push_back(std::move(e));
    }
    return f;
}

// The result points into this object's list, so it must not outlive the IniFile.
const IniEntry* IniFile::find(std::string_view section, std::string_view key) const {
    for (const auto& e : entries_)
        if (compat::equalsIgnoreCase(e.section, section) && compat::equalsIgnoreCase(e.key, key)) return &e;
    return nullptr;
}

std::vector<const IniEntry*> IniFile::section(std::string_view section) const {
    std::vector<const IniEntry*> out;
    for (const auto& e : entries_)
        if (compat::equalsIgnoreCase(e.section, section)) out.push_back(&e);
    return out;
}

// Names are listed apart from the entries, so a section without keys is found as well.
bool IniFile::hasSection(std::string_view section) const {
    for (const auto& s : sections_)
        if (compat::equalsIgnoreCase(s, section)) return true;
    return false;
}

std::optional<long> IniFile::integer(std::string_view section, std::string_view key) const {
    const IniEntry* e = find(section, key);
    if (!e) return std::nullopt;
    const char* s = e->value.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would look like a new
    // one.
    errno = 0;
    // Base 0 takes the base from the prefix: "0x20" is 32 and "010" is 8.
    long v = std::strtol(s, &end, 0);
    // An empty value needs its own test, because there the end pointer already stands on the
    // terminator. In "12x" it stops at the x.
    if (e->value.empty() || *end != '\0' || errno == ERANGE)
        throw compat::Error(compat::err::TypeMismatch, "IniFile", where(*e, "\"" + e->value + "\" is not a whole number"));
    return v;
}

// The output is written only with status 0; the exception from integer becomes status 2.
int IniFile::readInteger(std::string_view section, std::string_view key, long& value) const {
    try {
        std::optional<long> v = integer(section, key);
        if (!v) return 1;
        value = *v;
        return 0;
    } catch (const compat::Error& e) {
        CxObjAPI::GetCurrentCxObj()->ReportError(1, 1, "%s", e.description.c_str());
        return 2;
    }
}

int IniFile::readText(std::string_view section, std::string_view key, char* buffer, std::size_t size) const {
    const IniEntry* e = find(section, key);
    if (!e || !buffer || size == 0) return 1;
    // One byte is kept for the terminator: with size 4, "image" is cut to "ima" and the status is
    // still 0.
    const std::size_t n = std::min(size - 1, e->value.size());
    std::memcpy(buffer, e->value.data(), n);
    buffer[n] = '\0';
    return 0;
}

std::string IniFile::where(const IniEntry& e, std::string_view what) const {
    return fileName_ + " line " + std::to_string(e.line) + ", key " + e.key + ": " + std::string(what);
}
