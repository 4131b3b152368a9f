/*
 * Reads surface map point files into records in mils, and triangulation logs into error text.
 * RecordReader takes the raw lines in file order, since a unit line governs just the records after
 * it, and it refuses bad input with the path and line number. Numbers are checked by
 * parsePlainNumber, while Delta Z and the X-ray fields are kept as text. The line helpers serve
 * callers that want the data lines without comments and empty lines.
 */
#include "ndf/mdlMainSurfaceMapRead.h"

#include <cmath>
#include <filesystem>
#include <utility>

#include "app/mdlFormatDataConversions.h"
#include "compat/Error.h"
#include "compat/TextFile.h"
#include "ndfcheck/mdlNDFLoadLines.h"

namespace mdlMain {
namespace {

[[noreturn]] void refuse(int32_t number, const std::string& path, int32_t line, const std::string& what) {
    throw compat::Error(number, "mdlMain", "File " + path + ", line " + std::to_string(line) + ": " + what);
}

// The search resumes where the text was cut, so repeated markers go in one pass. `what` must not
// be empty, or the loop would never end.
void removeAll(std::string& text, const std::string& what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

// Splits at spaces only and drops empty parts: "10  20" gives two. A tab would stay inside a part.
std::vector<std::string> splitBlanks(const std::string& text) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find(' ', at);
        const size_t stop = end == std::string::npos ? text.size() : end;
        if (stop > at) parts.push_back(text.substr(at, stop - at));
        at = stop + 1;
    }
    return parts;
}

// The index is the value's position in the record, so the number of values found also names the
// first missing field.
const char* const kFieldNames[] = {"X",   "Y",          "DeltaZ", "side", "frame grabber index", "FOV",
                                   "FB width", "technique", "X1",     "Y1",   "X2",                  "Y2"};

// Holds what carries over from line to line: the current unit, starting as mils, and the records
// gathered so far.
class RecordReader {
public:
    RecordReader(std::string path, bool top, double xExtentMils)
        : path_(std::move(path)), top_(top), xExtentMils_(xExtentMils) {}

    // Handles one raw line; the length limit applies before whitespace is normalized. Lines of no
    // known kind are ignored, so they raise no error.
    void line(std::string text, int32_t number) {
        if (text.size() > kSurfaceMapMaxLine)
            refuse(compat::err::InvalidArgument, path_, number,
                   "the line is longer than " + std::to_string(kSurfaceMapMaxLine) + " characters.");
        mdlNDFLoad::normalizeWhitespace(text, true);
        if (text.empty() || text[0] == '#') return;
        if (text.rfind(".UNIT:", 0) == 0) return unit(text.substr(6), number);
        if (text.find(".MINIMUM_MESH_ANGLE:") != std::string::npos) {
            // The first angle line wins; later ones are skipped.
            if (!out.blnAngleLine) {
                out.blnAngleLine = true;
                out.strAngle = text;
                removeAll(out.strAngle, ".MINIMUM_MESH_ANGLE:");
                mdlNDFLoad::trimBlanks(out.strAngle);
            }
            return;
        }
        if (text.find(".TOP_SIDE_REFERENCE:") != std::string::npos) {
            removeAll(text, ".TOP_SIDE_REFERENCE:");
            // Parsed before the earlier reference is dropped. The last reference in the file wins
            // and takes its place at the end of the records, and since at most one is ever held,
            // the search can stop after one erase.
            SurfaceMapRecord r = record(text, number, 3);
            r.kind = SurfaceMapRecord::Kind::TopSideReference;
            for (auto it = out.records.begin(); it != out.records.end(); ++it)
                if (it->kind == SurfaceMapRecord::Kind::TopSideReference) {
                    out.records.erase(it);
                    break;
                }
            out.blnTopSideReference = true;
            return add(std::move(r), number);
        }
        if (text.find('@') == std::string::npos) return;
        removeAll(text, "@");
        mdlNDFLoad::normalizeWhitespace(text, true);
        // The count of values decides the kind: four or more make an X-ray record, three a laser
        // point. Two give a point with empty Delta Z that sets neither flag, and fewer are refused
        // in record().
        const size_t parts = splitBlanks(text).size();
        SurfaceMapRecord r = record(text, number, parts >= 4 ? 12 : 3);
        if (parts >= 4) {
            r.kind = SurfaceMapRecord::Kind::XRay;
            out.blnXRay = true;
        } else if (parts == 3) {
            out.blnLaser = true;
        }
        add(std::move(r), number);
    }

    SurfaceMapPointRecords out;

private:
    void unit(std::string text, int32_t number) {
        mdlNDFLoad::trimBlanks(text);
        // A further colon makes the line no unit statement, and the current unit stays.
        if (text.find(':') != std::string::npos) return;
        const int16_t code = mdlNDFLoad::unitCode(text);
        if (code < 0)
            refuse(compat::err::InvalidArgument, path_, number, "the unit \"" + text + "\" is not INCHES, MILS or MILLIMETERS.");
        unit_ = code;
    }

    // Values past `keep` are dropped unchecked; the kept ones must all be numbers, the X-ray
    // fields included. X and Y are required, Delta Z is not.
    SurfaceMapRecord record(const std::string& text, int32_t number, size_t keep) {
        std::vector<std::string> values = splitBlanks(text);
        if (values.size() > keep) values.resize(keep);
        if (values.size() < 2)
            refuse(compat::err::TypeMismatch, path_, number,
                   std::string("field ") + kFieldNames[values.size()] + " is missing.");
        SurfaceMapRecord r;
        r.intLine = number;
        r.strX = values[0];
        r.strY = values[1];
        double x = 0, y = 0;
        for (size_t i = 0; i < values.size(); ++i) {
            double v = 0;
            // Only Delta Z may use a decimal comma: "0,5" passes there but is refused as X. The
            // stored strDeltaZ keeps the comma.
            if (!parsePlainNumber(values[i], v, i == 2))
                refuse(compat::err::TypeMismatch, path_, number,
                       std::string("field ") + kFieldNames[i] + " \"" + values[i] + "\" is not a number.");
            if (i == 0) x = v;
            if (i == 1) y = v;
        }
        r.dblXMils = mdlFormatData::convertUnits(x, unit_, mdlFormatData::kUnitMils);
        r.dblYMils = mdlFormatData::convertUnits(y, unit_, mdlFormatData::kUnitMils);
        // Mirrors the bottom side's X after conversion, because the extent is in mils: with an
        // extent of 5000, 1200 becomes 3800.
        if (!top_) r.dblXMils = xExtentMils_ - r.dblXMils;
        if (values.size() > 2) r.strDeltaZ = values[2];
        // Pads to a fixed size: an X-ray record always gets nine fields, so five values give two
        // filled and seven empty. With `keep` 3 the list stays empty.
        for (size_t i = 3; i < keep; ++i) r.xrayFields.push_back(i < values.size() ? values[i] : std::string());
        return r;
    }

    void add(SurfaceMapRecord r, int32_t number) {
        if (out.records.size() >= kSurfaceMapMaxRecords)
            refuse(compat::err::Overflow, path_, number,
                   "the file holds more than " + std::to_string(kSurfaceMapMaxRecords) + " point records.");
        out.records.push_back(std::move(r));
    }

    std::string path_;
    bool top_;
    double xExtentMils_;
    int16_t unit_ = mdlFormatData::kUnitMils;
};

}  // namespace

// Accepts an optional sign, digits and one decimal symbol, with no exponent or blanks: "-.5" and
// "5." pass, "1e3" and "-" do not. At least one and at most 30 digits are allowed. On a refused
// text `value` is left as it was, and with `comma` set "1,5" gives 1.5.
bool parsePlainNumber(const std::string& text, double& value, bool comma) {
    size_t i = 0;
    std::string english;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) english.push_back(text[i++]);
    size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            english.push_back(c);
            ++digits;
        } else if ((c == '.' || (comma && c == ',')) && !point) {
            english.push_back('.');
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0 || digits > 30) return false;
    value = std::strtod(english.c_str(), nullptr);
    return std::isfinite(value);
}

// Line numbers count from 1 over the raw lines, skipped ones included: a comment, an empty line
// and a data line give 3. They are appended, so lineNumbers must start empty to match the result
// by index.
std::vector<std::string> ndfDataLinesOf(const std::vector<std::string>& rawLines, std::vector<int32_t>* lineNumbers) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < rawLines.size(); ++i) {
        std::string text = rawLines[i];
        mdlNDFLoad::normalizeWhitespace(text, true);
        if (text.empty() || text[0] == '#') continue;
        lines.push_back(std::move(text));
        if (lineNumbers) lineNumbers->push_back(static_cast<int32_t>(i + 1));
    }
    return lines;
}

std::vector<std::string> readNdfDataLines(const std::string& strPath) {
    return ndfDataLinesOf(compat::readTextLines(strPath));
}

std::vector<std::string> readFileLines(const std::string& strPath) { return compat::readTextLines(strPath); }

// The number rises for every raw line, so errors point at the line as an editor shows it.
// Returning true asks for the next line.
SurfaceMapPointRecords readSurfaceMapPointRecords(const std::string& strPath, bool blnTop, double dblXExtentMils) {
    RecordReader reader(strPath, blnTop, dblXExtentMils);
    int32_t number = 0;
    compat::forEachTextLine(strPath, [&](std::string_view line) {
        reader.line(std::string(line), ++number);
        return true;
    });
    // A member is not moved out by itself on return; without std::move all records would be
    // copied.
    return std::move(reader.out);
}

// Keeps everything from the first line holding "ERROR:" to the end, as later lines may explain it:
// "ok", "ERROR: a", "b" gives "ERROR: a" and "b", each ended by a CR.
std::string triangulationErrorsOf(const std::vector<std::string>& logLines) {
    std::string errors;
    bool found = false;
    for (const std::string& line : logLines) {
        if (line.find("ERROR:") != std::string::npos) found = true;
        if (found) errors += line + "\r";
    }
    return errors;
}

// Appends to what the caller already gathered; a failed read leaves strErrors unchanged, as the
// log is read first.
void readTriangulationErrors(const std::string& strPath, std::string& strErrors) {
    strErrors += triangulationErrorsOf(compat::readTextLines(strPath));
}

// The forgiving form of readTriangulationErrors, for callers that go on without a log.
void ReadError(const std::string& strPath, std::string& strErrors) {
    try {
        readTriangulationErrors(strPath, strErrors);
    } catch (const std::exception&) {
        // a missing or unreadable log counts as one without errors
    }
}

}  // namespace mdlMain
