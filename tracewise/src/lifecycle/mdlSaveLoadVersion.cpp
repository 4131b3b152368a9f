/*
 * Judges a project file by its first line alone: the start of the file is read as bytes, cut at
 * the line break, decoded and handed to checkVersionLine. A file that cannot be opened takes the
 * same route, since it gives an empty line without quotes and so Unreadable.
 */
#include "lifecycle/mdlSaveLoadVersion.h"

#include <fstream>

#include "compat/TextFile.h"

namespace mdlSaveLoad {
namespace {

// Bounds the read for a file without line breaks; a quote beyond this many bytes is not seen.
constexpr std::size_t kFirstLineLimit = 4096;

// A part of the version: blanks around it allowed, then one to nine digits.
bool wholeNumber(std::string part, long& value) {
    const std::size_t first = part.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    part = part.substr(first, part.find_last_not_of(' ') - first + 1);
    // Nine digits give at most 999999999, which fits a 32-bit long, so the loop below cannot
    // overflow.
    if (part.empty() || part.size() > 9) return false;
    value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

ProjectFileVersion checkVersionLine(const std::string& firstLine, std::string& versionText) {
    versionText.clear();
    const std::size_t open = firstLine.find('"');
    const std::size_t close = firstLine.rfind('"');
    // With a single quote in the line both searches find the same position.
    if (open == std::string::npos || close == open) return ProjectFileVersion::Unreadable;
    versionText = firstLine.substr(open + 1, close - open - 1);
    const std::size_t dot = versionText.find('.');
    if (dot == std::string::npos) return ProjectFileVersion::Newer;
    // For "2.0.7" dot is 1 and next is 3, so minor is read from "0" and the "7" is never examined.
    const std::size_t next = versionText.find('.', dot + 1);
    long major = 0, minor = 0;
    if (!wholeNumber(versionText.substr(0, dot), major) ||
        !wholeNumber(versionText.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1),
                     minor))
        return ProjectFileVersion::Unreadable;
    return major < 2 || (major == 2 && minor <= 0) ? ProjectFileVersion::Readable : ProjectFileVersion::Newer;
}

ProjectFileVersion checkProjectFileVersion(const std::filesystem::path& file, std::string& versionText) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(kFirstLineLimit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t end = bytes.find('\n');
    std::string line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return checkVersionLine(compat::decodeWindows1252(line), versionText);
}

}  // namespace mdlSaveLoad
