/*
 * Reads a whole file, refuses it unless it is CR LF Windows-1252 text, and hands it out as decoded
 * lines, records and checked field values. The constructor looks up the checksum line and goes
 * back to the start; callers then take records in file order, split them with fields() and convert
 * them with number() and its relatives. A .UNIT line passed on the way sets the unit for later
 * lengths. Refusals are thrown as NdfFailure naming the file.
 */
#include "ndfcheck/NdfRecordFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "compat/Numbers.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "ndfcheck/mdlNDFLoadLines.h"
#include "ndfcheck/mdlPackageChecksum.h"
#include "ndfcheck/NdfText.h"

namespace ndfcheck {

void inputFailure(const std::string& file, int64_t line, const std::string& field, const std::string& what) {
    std::string m = file;
    if (line > 0) m += ": line " + std::to_string(line);
    if (!field.empty()) m += ": " + field;
    throw NdfFailure(inputFailureCode, m + ": " + what);
}

// Each single blank separates, so "a  b" gives three fields with an empty one in the middle. Empty
// text gives no field at all.
Fields splitFields(const std::string& text) {
    Fields out;
    if (text.empty()) return out;
    out.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), ' ')) + 1);
    size_t start = 0;
    for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', start)) {
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    out.push_back(text.substr(start));
    return out;
}

// Reads the whole text as one decimal number, whatever the locale. `value` may have been changed
// even when the answer is false.
bool parseNumber(const std::string& text, double& value) {
    if (text.empty() || text.size() > 64) return false;
    const char* begin = text.data();
    // std::from_chars accepts a minus but no plus, so a leading plus is stepped over.
    if (*begin == '+') ++begin;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(begin, end, value, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != end) return false;
    // std::from_chars also reads "inf" and "nan", which are refused here.
    return std::isfinite(value) && std::fabs(value) <= NdfText::kLargestNumber;
}

std::string lengthText(double mils) { return compat::generalNumberText(compat::roundDecimals(mils, 3)); }

namespace {

// Why `bytes` are not CR LF Windows-1252 text, and the line where that shows; empty when they are.
std::string notCrLfText(std::string_view bytes, int64_t& line) {
    line = 1;
    // Byte order marks are looked for first. EF BB BF, for one, are also printable Windows-1252
    // characters, so the loop below could take them for text.
    if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
        return "the file is UTF-16 text, not Windows-1252";
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return "the file is UTF-8 text, not Windows-1252";
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (NdfText::isTextByte(b)) continue;
        if (b == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                // Steps over the LF as well, so that it is not met again as an LF without CR.
                ++i, ++line;
                continue;
            }
            return "a line ends in CR without LF";
        }
        if (b == '\n') return "a line ends in LF without CR";
        if (compat::isControlByte(b)) return NdfText::refusedByteText(b);
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(b));
        return std::string("byte ") + hex + " is no Windows-1252 text character";
    }
    return {};
}

}  // namespace

NdfRecordFile::NdfRecordFile(const std::filesystem::path& path)
    : open_(true), path_(std::make_shared<const std::string>(path.string())) {
    try {
        bytes_ = compat::readFileBytes(path);
    } catch (const std::exception& e) {
        throw NdfFailure(inputFailureCode, *path_ + ": cannot be read: " + e.what());
    }
    int64_t badLine = 0;
    if (const std::string why = notCrLfText(bytes_, badLine); !why.empty())
        inputFailure(*path_, badLine, "", why + " (CR LF Windows-1252 text expected)");
    // The last line that holds ".CHECKSUM" (plain ASCII, so found in the undecoded bytes).
    const size_t mark = bytes_.rfind(".CHECKSUM");
    // Without such a line there is nothing to look up, and reading starts at the top.
    if (mark == std::string::npos) return;
    const size_t lineStart = bytes_.rfind('\n', mark);
    at_ = lineStart == std::string::npos ? 0 : lineStart + 1;
    lineNumber_ = static_cast<int64_t>(std::count(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(at_), '\n'));
    NdfLine line;
    next(line);
    checksumLine_ = line.number;
    const size_t colon = line.text.find(':');
    checksumText_ = colon == std::string::npos ? std::string() : line.text.substr(colon + 1);
    mdlNDFLoad::normalizeWhitespace(checksumText_, false);
    // Reading the checksum line moved the position and the line number, so both go back for the
    // caller's first next().
    at_ = 0;
    lineNumber_ = 0;
    unit_ = 1;
}

// Works on the bytes as they were read, not on decoded or tidied lines.
bool NdfRecordFile::checksumVerifies() const { return mdlPackage::verifyChecksumOfBytes(bytes_); }

// Gives the next line without its line end, or false at the end of the file. A last line without a
// line break is still given, and a final line break adds no empty line.
bool NdfRecordFile::next(NdfLine& line) {
    if (at_ >= bytes_.size()) return false;
    size_t end = bytes_.find('\n', at_);
    if (end == std::string::npos) end = bytes_.size();
    std::string_view raw(bytes_.data() + at_, end - at_);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // Plain ASCII needs no decoding (and keeps the line's buffer).
    if (std::all_of(raw.begin(), raw.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
        line.text.assign(raw.data(), raw.size());
    else
        line.text = compat::decodeWindows1252(raw);
    line.number = ++lineNumber_;
    at_ = end + 1;
    // Done for every line, so a .UNIT line takes effect even when nextRecord() passes over it.
    noteUnit(line);
    return true;
}

// Remembers the unit of a .UNIT line. A bad one is only noted, as -1 with its reason, and reported
// by unit() when a length needs it; a later good line replaces it.
void NdfRecordFile::noteUnit(const NdfLine& line) {
    const size_t first = line.text.find_first_not_of(" \t");
    if (first == std::string::npos || line.text[first] != '.') return;
    std::string t = line.text;
    mdlNDFLoad::normalizeWhitespace(t, false);
    // After ".UNIT" the line must end or go on with a colon or blank, so ".UNITS" is not taken.
    if (t.size() < 5 || compat::upperCase(t.substr(0, 5)) != ".UNIT" || (t.size() > 5 && t[5] != ':' && t[5] != ' '))
        return;
    unitLine_ = line.number;
    const size_t colon = t.find(':');
    std::string value = colon == std::string::npos ? std::string() : t.substr(colon + 1);
    mdlNDFLoad::trimBlanks(value);
    unit_ = colon == std::string::npos ? -1 : mdlNDFLoad::unitCode(value);
    if (colon == std::string::npos)
        unitProblem_ = "the line has no colon before its unit";
    else if (unit_ < 0)
        unitProblem_ = "\"" + value + "\" is none of INCHES, MILS and MILLIMETERS";
}

int16_t NdfRecordFile::unit() const {
    if (unit_ < 0) inputFailure(*path_, unitLine_, ".UNIT", unitProblem_);
    return unit_;
}

// Moves on to the next "@" record, with its comment removed, or to a line that starts with
// `keyword`. The line's letters are raised to capitals for the comparison, so `keyword` must be
// given in capitals. An empty one matches nothing.
bool NdfRecordFile::nextRecord(NdfLine& line, std::string_view keyword) {
    while (next(line)) {
        mdlNDFLoad::normalizeWhitespace(line.text, false);
        if (!keyword.empty() && line.text.size() >= keyword.size() &&
            std::equal(keyword.begin(), keyword.end(), line.text.begin(),
                       [](char k, char c) { return k == (c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); }))
            return true;
        if (line.text.empty() || line.text[0] != '@') continue;
        std::string clean;
        if (!mdlNDFLoad::cleanRecordLine(line.text, 1, "#", " ", "", clean)) fail(line, "record", "nothing before the comment");
        line.text = std::move(clean);
        // Refuses a bare "@" as well as "@ name".
        if (line.text.size() < 2 || line.text[1] == ' ') fail(line, "record", "the record has no name after \"@\"");
        return true;
    }
    return false;
}

Fields NdfRecordFile::fields(const NdfLine& line, const std::string& text, int16_t minimum,
                             const std::string& defaultValue) {
    // A record already cleaned (no comment) with enough fields stays as it is.
    Fields direct = splitFields(text);
    if (!direct.empty() && direct.size() >= static_cast<size_t>(std::max<int16_t>(minimum, 0)) &&
        text.find('#') == std::string::npos && text.compare(0, 5, ".UNIT") != 0)
        return direct;
    std::string clean;
    // The message points at the first field that is missing: with four fields and six needed it
    // names field 5.
    if (!mdlNDFLoad::cleanRecordLine(text, minimum, "#", " ", defaultValue, clean))
        fail(line, "field " + std::to_string(splitFields(text).size() + 1),
             "the line has " + std::to_string(splitFields(text).size()) + " fields, " + std::to_string(minimum) +
                 " needed");
    return splitFields(clean);
}

double NdfRecordFile::number(const NdfLine& line, const Fields& f, size_t index, std::string_view field) {
    double v = 0;
    if (index >= f.size()) fail(line, field, "the field is missing");
    if (!parseNumber(f[index], v)) fail(line, field, "\"" + f[index] + "\" is no number in range");
    return v;
}

double NdfRecordFile::positive(const NdfLine& line, const Fields& f, size_t index, std::string_view field) {
    const double v = number(line, f, index, field);
    if (v <= 0) fail(line, field, "\"" + f[index] + "\" is not above 0");
    return v;
}

// The limit is checked again after conversion, because number() checked the value in the file's
// own unit: 2 inches are already 2000 mils.
double NdfRecordFile::length(const NdfLine& line, const Fields& f, size_t index, std::string_view field) {
    const double mils = mdlNDFLoad::unitsToMils(number(line, f, index, field), unit());
    if (std::fabs(mils) > NdfText::kLargestNumber)
        fail(line, field, "\"" + f[index] + "\" is " + lengthText(mils) + " mils, beyond the " +
                              lengthText(NdfText::kLargestNumber) + " mils a board can hold");
    return mils;
}

double NdfRecordFile::positiveLength(const NdfLine& line, const Fields& f, size_t index, std::string_view field) {
    // Called for its check alone; the sign is tested on the value as written, and length() then
    // reads it again.
    positive(line, f, index, field);
    return length(line, f, index, field);
}

double NdfRecordFile::rotation(const NdfLine& line, const Fields& f, size_t index, std::string_view field) {
    const double v = number(line, f, index, field);
    if (std::fabs(v) > NdfText::kLargestRotation) fail(line, field, "\"" + f[index] + "\" is no rotation");
    return v;
}

int32_t NdfRecordFile::integer(const NdfLine& line, const Fields& f, size_t index, std::string_view field,
                               int32_t low, int32_t high) {
    if (index >= f.size()) fail(line, field, "the field is missing");
    // Read as 64 bits, so a value just beyond 32 bits is still parsed and then refused by the
    // range. Both bounds are allowed. "+5" and "5.0" are refused, though number() takes them.
    int64_t v = 0;
    const std::string& t = f[index];
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || v < low || v > high)
        fail(line, field, "\"" + t + "\" is no whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<int32_t>(v);
}

void NdfRecordFile::fail(const NdfLine& line, std::string_view field, const std::string& what) const {
    inputFailure(*path_, line.number, std::string(field), what);
}

}  // namespace ndfcheck
