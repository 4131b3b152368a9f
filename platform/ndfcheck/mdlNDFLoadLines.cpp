/*
 * Turns a panel-program file into text lines, and single lines into records. The raw bytes are
 * screened first, then decoded from Windows-1252 and split, so a refused byte stops the read
 * before a line is handed out. White space is normalised in a separate step; the record test
 * splits at the exact delimiter, so a doubled blank left in a line counts as an extra, empty
 * field. The folder lookups pass over links.
 */
#include "ndfcheck/mdlNDFLoadLines.h"

#include <algorithm>
#include <cstddef>

#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Paths.h"
#include "compat/TextFile.h"
#include "ndfcheck/NdfText.h"

namespace mdlNDFLoad {

void trimBlanks(std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, first);
}

int16_t unitCode(std::string value) {
    normalizeWhitespace(value, true);
    if (value == "INCHES") return 0;
    if (value == "MILS") return 1;
    if (value == "MILLIMETERS") return 2;
    return -1;
}

double unitsToMils(double x, int16_t code) {
    if (code == 1) return x;
    // Any code but 0 and 1 is divided by 25.4, the -1 of unitCode included, so a caller has to
    // deal with -1 first. Code 2 with 12.7 gives 12.7 / 25.4 * 1000 = 500.
    return compat::roundDecimals(x / (code == 0 ? 1.0 : 25.4) * 1000.0, 6);
}

namespace {

// Fields split at every delimiter, empty ones kept; an empty line has none.
size_t fieldCount(const std::string& line, const std::string& delimiter) {
    if (line.empty()) return 0;
    if (delimiter.empty()) return 1;
    size_t count = 1;
    // The search goes on behind the whole delimiter: "A,,B" split at "," counts 3, the middle
    // field being empty.
    for (size_t at = line.find(delimiter); at != std::string::npos; at = line.find(delimiter, at + delimiter.size()))
        ++count;
    return count;
}

}  // namespace

std::string normalizeWhitespace(std::string& text, bool upper) {
    for (char& c : text)
        if (c == '\t') c = ' ';
    trimBlanks(text);
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out.push_back(upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    text = out;
    return text;
}

bool cleanRecordLine(std::string line, int16_t minimumFields, const std::string& commentMarker,
                     const std::string& delimiter, const std::string& defaultValue, std::string& cleanedLine) {
    cleanedLine.clear();
    const size_t marker = commentMarker.empty() ? std::string::npos : line.find(commentMarker);
    if (marker != std::string::npos) {
        line.erase(marker);
        trimBlanks(line);
    }
    const auto minimum = static_cast<size_t>(minimumFields < 0 ? 0 : minimumFields);
    if (fieldCount(line, delimiter) < minimum && !defaultValue.empty()) {
        // With a minimum of 3, a blank as delimiter and the default "0", "@A 1" becomes "@A 1 0"
        // and passes, while "@A" becomes "@A 0" and still fails: one field is added at most.
        line += delimiter + defaultValue;
        if (fieldCount(line, delimiter) < minimum) return false;
        cleanedLine = line;
        return true;
    }
    if (line.compare(0, 5, ".UNIT") == 0) {
        // False with text in cleanedLine marks a unit line; the other refusals leave cleanedLine
        // empty.
        cleanedLine = line;
        return false;
    }
    if (fieldCount(line, delimiter) < minimum) return false;
    cleanedLine = line;
    return true;
}

std::string unreadableByte(std::string_view bytes) {
    int64_t line = 1;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // CR only as the end of a line, before its LF.
        if (NdfText::isTextByte(b) || (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) continue;
        if (b == '\n') {
            ++line;
            continue;
        }
        return "line " + std::to_string(line) + ": " + NdfText::refusedByteText(b);
    }
    return {};
}

std::vector<std::string> readProgramLines(const std::filesystem::path& file) {
    const std::string bytes = compat::readFileBytes(file);
    // The test runs on the file's own bytes, before decoding turns them into other byte sequences.
    if (const std::string why = unreadableByte(bytes); !why.empty())
        throw compat::Error(compat::err::InvalidArgument, "mdlNDFLoad", file.string() + ": " + why);
    return compat::splitLines(compat::decodeWindows1252(bytes));
}

std::vector<std::string> readNormalizedLines(const std::filesystem::path& file, bool upper) {
    std::vector<std::string> lines = readProgramLines(file);
    for (std::string& line : lines) normalizeWhitespace(line, upper);
    return lines;
}

std::vector<std::filesystem::path> programEntries(const std::filesystem::path& folder, bool folders) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // The directory and regular-file tests follow links, so a link has to be dropped before
        // them.
        if (it->is_symlink(ec)) continue;
        if (folders ? it->is_directory(ec) : it->is_regular_file(ec)) found.push_back(it->path());
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

std::filesystem::path findProgramFile(const std::filesystem::path& folder, std::string_view name) {
    const std::filesystem::path file = compat::findCaseInsensitive(folder, name);
    std::error_code ec;
    if (file.empty() || std::filesystem::is_symlink(file, ec) || !std::filesystem::is_regular_file(file, ec)) return {};
    return file;
}

}  // namespace mdlNDFLoad
