#pragma once
// The readers of a board side's surface-map point data (surfmap.ndf of a panel
// program, or the SurfaceMap.ndf the step writes) and of the triangulation
// program's result files. They show nothing: a file that cannot be read, or a
// value that is not a plain number, raises an error naming the file, the line
// and the field. Positions come back in mils as the file's ".UNIT:" lines give
// them (mils until the first one).

#include <cstdint>
#include <string>
#include <vector>

namespace mdlMain {

// The data lines: tabs to blanks, trimmed, blank runs single, upper-cased,
// without empty lines and lines starting with "#". Error 53 or 75 for a
// missing or unreadable file.
std::vector<std::string> readNdfDataLines(const std::string& strPath);
// The same filter over lines already read (1-based line numbers kept in `lineNumbers`).
std::vector<std::string> ndfDataLinesOf(const std::vector<std::string>& rawLines,
                                        std::vector<int32_t>* lineNumbers = nullptr);

// Every line of the file as it stands, empty ones included.
std::vector<std::string> readFileLines(const std::string& strPath);

// One point record: X and Y as the file writes them and in mils (bottom side:
// already mirrored at the board's X extent), the delta Z text ("." or ","
// decimal symbol), the nine X-ray fields 3 to 11 (empty when missing).
struct SurfaceMapRecord {
    enum class Kind { TopSideReference, Laser, XRay };
    Kind kind = Kind::Laser;
    std::string strX, strY;
    double dblXMils = 0, dblYMils = 0;
    std::string strDeltaZ;
    std::vector<std::string> xrayFields;
    int32_t intLine = 0;
};

struct SurfaceMapPointRecords {
    bool blnTopSideReference = false;
    bool blnXRay = false;
    bool blnLaser = false;  // a laser record of three values
    std::vector<SurfaceMapRecord> records;  // point lines in file order; a later reference replaces an earlier one
    bool blnAngleLine = false;
    std::string strAngle;  // the first ".MINIMUM_MESH_ANGLE:" line without its keyword
};

// Longest line and most point records a surface-map file may hold.
inline constexpr std::size_t kSurfaceMapMaxLine = 4096;
inline constexpr std::size_t kSurfaceMapMaxRecords = 32767;

// Reads the point lines: ".TOP_SIDE_REFERENCE:" lines and lines holding "@"
// (not comments); three values or fewer make a laser record, four or more an
// X-ray record (the first 12 kept). Bottom side (blnTop false): X becomes
// dblXExtentMils - X for every record. Errors (13, naming file, line and
// field): a value that is not a plain decimal number (no exponent, no "nan"),
// a record of fewer than two values, a line longer than kSurfaceMapMaxLine,
// more than kSurfaceMapMaxRecords records, an unknown ".UNIT:".
SurfaceMapPointRecords readSurfaceMapPointRecords(const std::string& strPath, bool blnTop, double dblXExtentMils);

// A plain decimal number with "." (or, with `comma`, also ",") as decimal
// symbol: optional sign, digits, optional fraction; false for anything else.
bool parsePlainNumber(const std::string& text, double& value, bool comma = false);

// The error text of a triangulation log: the first line holding "ERROR:" and
// every line after it, each followed by a carriage return; empty when the log
// reports no error. readTriangulationErrors raises error 53 or 75 for a
// missing or unreadable log; ReadError keeps what it collected and counts a
// missing log as one without errors.
void readTriangulationErrors(const std::string& strPath, std::string& strErrors);
void ReadError(const std::string& strPath, std::string& strErrors);
std::string triangulationErrorsOf(const std::vector<std::string>& logLines);

}  // namespace mdlMain
