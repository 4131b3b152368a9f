/*
 * Rewrites exported NDF files in place so that they read in another unit, or name another one.
 * Both rewrites take one path: lines() splits the bytes at CR LF, unit lines and, for a
 * conversion, length fields are replaced in memory, and writeSigned() puts the lines back under a
 * fresh checksum. Which fields are lengths comes from a table keyed by file name. The arithmetic
 * runs on whole numbers, so the decimal text is exact. LengthsIn ties a conversion to a scope and
 * restores the saved bytes when it ends.
 */
#include "NdfFileUnits.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "compat/Text.h"
#include "TestSupport.h"
#include "compat/TextFile.h"
#include "ndfcheck/mdlCheckSum.h"

namespace ndftest {
namespace {

namespace fs = std::filesystem;

// The length fields of a line kind: of "@" records counted from the record's name
// (field 0), of keyword lines from the first value after the keyword (field 0).
using Columns = std::map<std::string, std::set<size_t>>;  // "@" or the keyword -> fields

const Columns& lengthColumns(const std::string& fileName) {
    static const std::map<std::string, Columns> kFiles = {
        {"PANEL.NDF", {{"@", {3, 4, 7, 8}}, {".DIMENSIONS:", {0, 1, 2}}, {".FIDUCIAL:", {2, 3, 5, 6}}}},
        {"LANDPAT.NDF", {{"@", {2, 3, 5, 6}}}},
        {"PADGEOM.NDF", {{"@", {2, 3, 4, 6, 7, 8, 9}}}},
        {"PACKAGE.NDF", {{"@", {1, 5, 6, 8, 9}}}},
        {"BOARD.NDF", {{"@", {1, 2}}, {".DIMENSIONS:", {0, 1, 2}}, {".THICKNESS_PADS:", {2}}}},
        {"FOV_DATA.NDF", {{".FOV:", {0}}}},
    };
    // The file name is matched in any case, the keywords inside a file only as spelt in the table.
    const auto it = kFiles.find(compat::upperCase(fileName));
    if (it == kFiles.end()) throw std::invalid_argument(fileName + " carries no lengths of its own unit");
    return it->second;
}

// A whole number of millionths or ten-millionths as decimal text.
std::string decimalText(long long scaled, int decimals) {
    std::string digits = std::to_string(std::llabs(scaled));
    // Pads until one digit stands before the point: 50 with 6 decimals becomes "0000050", then
    // "0.000050", then "0.00005".
    if (digits.size() <= static_cast<size_t>(decimals)) digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, ".");
    while (digits.back() == '0') digits.pop_back();
    // Zero ends here as "0." and becomes "0"; the point stops the stripping, so the zeros of a
    // whole 10 stay.
    if (digits.back() == '.') digits.pop_back();
    return (scaled < 0 ? "-" : "") + digits;
}

// A length of at most three decimals in mils, exactly, in inches or millimetres.
std::string converted(const std::string& mils, bool inches) {
    const double v = std::stod(mils);
    const long long thousandths = std::llround(v * 1000);
    // The tolerance absorbs the binary error of a decimal such as 0.1; a real fourth decimal is
    // far above it.
    if (std::fabs(v * 1000 - static_cast<double>(thousandths)) > 1e-6)
        throw std::invalid_argument("\"" + mils + "\" has more than three decimals");
    // A thousandth of a mil is 254 ten-millionths of a millimetre: 50 mils are 50000 thousandths,
    // giving "0.05" inches or 12700000, "1.27" millimetres.
    return inches ? decimalText(thousandths, 6) : decimalText(thousandths * 254, 7);
}

bool isUnitLine(const std::string& line) { return compat::upperCase(line).starts_with(".UNIT:"); }

}  // namespace

std::vector<std::string> lines(const fs::path& file) {
    const std::string bytes = compat::readFileBytes(file);
    std::vector<std::string> out;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find("\r\n", at);
        // A last line without CR LF is kept, and a closing CR LF adds no empty line after it.
        if (end == std::string::npos) end = bytes.size();
        out.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

void writeSigned(const fs::path& file, const std::vector<std::string>& text) {
    std::string counted, out;
    // The sum runs over the lines without their CR LF and must be complete before the second loop
    // writes the trailer.
    for (const std::string& l : text)
        if (!mdlCheckSum::isLeftOutOfChecksum(l)) counted += l;
    for (const std::string& l : text)
        out += (l.starts_with(".CHECKSUM:") ? ".CHECKSUM: " + mdlCheckSum::checksumOfBytes(counted) : l) + "\r\n";
    twtest::writeFileBytes(file, out);
}


int writeLengthsIn(const fs::path& file, const std::string& unit) {
    const std::string word = compat::upperCase(unit);
    if (word != "INCHES" && word != "MILLIMETERS") throw std::invalid_argument(unit + " is no unit to convert to");
    // Unit and file name are both checked before the file is read, so a refused call leaves it
    // untouched.
    const Columns& columns = lengthColumns(file.filename().string());
    std::vector<std::string> text = lines(file);
    int count = 0;
    for (std::string& line : text) {
        if (isUnitLine(line)) {
            line = ".UNIT: " + unit;
            continue;
        }
        // Fields at single blanks; empty ones (a double blank) are kept and not counted.
        std::vector<std::string> parts;
        for (size_t at = 0;;) {
            const size_t blank = line.find(' ', at);
            parts.push_back(line.substr(at, blank - at));
            if (blank == std::string::npos) break;
            at = blank + 1;
        }
        const bool record = line.starts_with("@");
        const auto kind = columns.find(record ? "@" : parts[0]);
        if (kind == columns.end()) continue;
        size_t field = 0;
        for (size_t i = record ? 0 : 1; i < parts.size(); ++i) {
            // Skipping without advancing `field` keeps the numbering right, while the empty part
            // still restores its blank when the line is joined.
            if (parts[i].empty()) continue;
            if (kind->second.count(field++)) {
                parts[i] = converted(parts[i], word == "INCHES");
                ++count;
            }
        }
        line.clear();
        for (size_t i = 0; i < parts.size(); ++i) line += (i ? " " : "") + parts[i];
    }
    writeSigned(file, text);
    return count;
}

int writeUnitValue(const fs::path& file, const std::string& value) {
    std::vector<std::string> text = lines(file);
    int first = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (isUnitLine(text[i])) {
            text[i] = ".UNIT: " + value;
            // Counted from 1, which leaves 0 free to mean that no unit line was found.
            if (first == 0) first = static_cast<int>(i + 1);
        }
    writeSigned(file, text);
    return first;
}

LengthsIn::LengthsIn(const std::vector<fs::path>& files, const std::string& unit) {
    for (const fs::path& f : files) {
        saved_[f] = twtest::readFileBytes(f);
        const int n = writeLengthsIn(f, unit);
        // The first file sets the value outright, as the initial 0 would otherwise win every
        // minimum.
        fewest_ = saved_.size() == 1 ? n : std::min(fewest_, n);
    }
}

LengthsIn::~LengthsIn() {
    for (const auto& [f, bytes] : saved_) twtest::writeFileBytes(f, bytes);
}

}  // namespace ndftest
