#pragma once
// The package library's six tables in their stored column order, and the
// statements the readers run. Texts that the readers compare are declared
// COLLATE NOCASE: SQLite folds ASCII letters only, so "é" and "É" differ.
// Rows are read in insertion order (rowid).

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace PackageLibrarySchema {

// Column kinds: text, Yes/No (stored 1 or 0), whole number, number.
enum class Kind { Text, YesNo, Integer, Number };

struct Column {
    const char* name;
    Kind kind;
};

struct Table {
    const char* name;
    std::span<const Column> columns;
};

inline constexpr Column kPackage[] = {
    {"PackageName", Kind::Text},   {"SMD", Kind::YesNo},          {"Family", Kind::Text},
    {"BodyLengthFlag", Kind::Integer}, {"BodyLength", Kind::Number}, {"Centroid", Kind::Number},
    {"Unused7", Kind::Text},       {"SinglePin", Kind::YesNo},    {"XCentroid", Kind::Number},
    {"YCentroid", Kind::Number},   {"PitchPadLength", Kind::Number}, {"PitchPadWidth", Kind::Number},
    {"SinglePinPitch", Kind::Number}, {"PinCount", Kind::Integer}};
inline constexpr Column kPin[] = {
    {"Name", Kind::Text},          {"Number", Kind::Integer},     {"Shape", Kind::Text},
    {"Length", Kind::Number},      {"Width", Kind::Number},       {"Offset", Kind::Number},
    {"XLocation", Kind::Number},   {"YLocation", Kind::Number},   {"Orientation", Kind::Integer},
    {"OCXOrientation", Kind::Number}, {"NDFOrientation", Kind::Number}, {"PadRotation", Kind::Number},
    {"Pitch", Kind::Number},       {"Family", Kind::Text},        {"Subtype", Kind::Text},
    {"SMD", Kind::YesNo},          {"PadXLocation", Kind::Number}, {"PadYLocation", Kind::Number},
    {"PadShape", Kind::Text},      {"PadXSize", Kind::Number},    {"PadYSize", Kind::Number},
    {"PackageName", Kind::Text}};
inline constexpr Column kLandPattern[] = {{"Name", Kind::Text}, {"SMD", Kind::YesNo}, {"PadCount", Kind::Integer}};
inline constexpr Column kLP_Pad[] = {
    {"Name", Kind::Text},        {"SMD", Kind::YesNo},        {"Rotation", Kind::Number},
    {"XLocation", Kind::Number}, {"YLocation", Kind::Number}, {"Shape", Kind::Text},
    {"XSize", Kind::Number},     {"YSize", Kind::Number},     {"DrillSize", Kind::Number},
    {"LandPatternName", Kind::Text}};
inline constexpr Column kPackageLandPattern[] = {{"PackageName", Kind::Text}, {"LandPatternName", Kind::Text}};
inline constexpr Column kThreshold[] = {{"Family", Kind::Text},        {"Subtype", Kind::Text},
                                        {"AlgName", Kind::Text},       {"ThresholdName", Kind::Text},
                                        {"ThresholdValue", Kind::Text}, {"ThresholdComment", Kind::Text}};

inline constexpr Table kTables[] = {{"Package", kPackage},       {"Pin", kPin},
                                    {"LandPattern", kLandPattern}, {"LP_Pad", kLP_Pad},
                                    {"PackageLandPattern", kPackageLandPattern}, {"Threshold", kThreshold}};

// The table of that name (exact spelling), or null.
inline const Table* findTable(std::string_view name) {
    for (const Table& t : kTables)
        if (name == t.name) return &t;
    return nullptr;
}

inline std::string createStatement(const Table& t) {
    std::string s = std::string("CREATE TABLE ") + t.name + " (";
    bool first = true;
    for (const Column& c : t.columns) {
        if (!first) s += ", ";
        first = false;
        s += c.name;
        switch (c.kind) {
            case Kind::Text: s += " TEXT COLLATE NOCASE"; break;
            case Kind::YesNo:
            case Kind::Integer: s += " INTEGER"; break;
            case Kind::Number: s += " REAL"; break;
        }
    }
    return s + ");";
}

// Positional insert with a value for every column.
inline std::string insertStatement(const Table& t) {
    std::string s = std::string("INSERT INTO ") + t.name + " VALUES (";
    for (size_t i = 0; i < t.columns.size(); ++i) s += i ? ", ?" : "?";
    return s + ");";
}

inline constexpr const char* kIndexes[] = {
    "CREATE INDEX ixPackageName ON Package (PackageName);",
    "CREATE INDEX ixPinPackage ON Pin (PackageName);",
    "CREATE INDEX ixLandPatternPads ON LandPattern (PadCount);",
    "CREATE INDEX ixPadLandPattern ON LP_Pad (LandPatternName, Name);",
    "CREATE INDEX ixPackageLandPattern ON PackageLandPattern (LandPatternName);",
    "CREATE INDEX ixThresholdSubtype ON Threshold (Family, Subtype);"};

// Readers. Yes/No conditions read any non-zero value as Yes.
// Library land patterns with a CAD land pattern's SMD flag and pad count.
inline constexpr const char* kSelectCandidateLandPatterns =
    "SELECT * FROM LandPattern WHERE (SMD <> 0) = ? AND PadCount = ? ORDER BY rowid;";
// Pads of a library land pattern with a CAD pad's name, SMD flag and shape.
inline constexpr const char* kSelectLandPatternPads =
    "SELECT * FROM LP_Pad WHERE LandPatternName = ? AND (SMD <> 0) = ? AND Shape = ? AND Name = ? ORDER BY rowid;";
// Every pad of a library land pattern, for matching in memory, with the SMD
// condition's value (NULL when SMD is).
inline constexpr const char* kSelectLandPatternPadsToMatch =
    "SELECT Name, (SMD <> 0) AS SMDSet, Shape, Rotation, XLocation, YLocation, XSize, YSize, DrillSize FROM LP_Pad "
    "WHERE LandPatternName = ? ORDER BY rowid;";
// Packages of a library land pattern: its name, then every Package column.
inline constexpr const char* kSelectLandPatternPackages =
    "SELECT PackageLandPattern.LandPatternName AS LandPatternName, Package.* FROM PackageLandPattern "
    "INNER JOIN Package ON PackageLandPattern.PackageName = Package.PackageName "
    "WHERE PackageLandPattern.LandPatternName = ? ORDER BY PackageLandPattern.rowid, Package.rowid;";
inline constexpr const char* kSelectPackagePins = "SELECT * FROM Pin WHERE PackageName = ? ORDER BY rowid;";
inline constexpr const char* kSelectThresholds = "SELECT * FROM Threshold ORDER BY rowid;";
inline constexpr const char* kSelectSubtypeThresholds =
    "SELECT * FROM Threshold WHERE Family = ? AND Subtype = ? ORDER BY rowid;";

// Writers. Every value is bound; Yes/No binds as 1 or 0.
inline constexpr const char* kInsertPackage =
    "INSERT INTO Package VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);";
// Every column but the seventh.
inline constexpr const char* kInsertPackageNamed =
    "INSERT INTO Package (PackageName, SMD, Family, BodyLengthFlag, BodyLength, Centroid, SinglePin, XCentroid, "
    "YCentroid, PitchPadLength, PitchPadWidth, SinglePinPitch, PinCount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);";
inline constexpr const char* kUpdatePackage =
    "UPDATE Package SET SMD = ?, Family = ?, BodyLengthFlag = ?, BodyLength = ?, Centroid = ?, SinglePin = ?, "
    "XCentroid = ?, YCentroid = ?, PitchPadLength = ?, PitchPadWidth = ?, SinglePinPitch = ?, PinCount = ? "
    "WHERE PackageName = ?;";
inline constexpr const char* kSelectPackage = "SELECT PackageName FROM Package WHERE PackageName = ? LIMIT 1;";
inline constexpr const char* kDeletePins = "DELETE FROM Pin WHERE PackageName = ?;";
inline constexpr const char* kInsertPin =
    "INSERT INTO Pin VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);";
inline constexpr const char* kSelectLandPattern = "SELECT Name FROM LandPattern WHERE Name = ? LIMIT 1;";
inline constexpr const char* kInsertLandPattern = "INSERT INTO LandPattern VALUES (?, ?, ?);";
inline constexpr const char* kInsertLP_Pad = "INSERT INTO LP_Pad VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);";
// A pad of the library land pattern with a pad's stored values, whatever its name.
inline constexpr const char* kSelectEqualPad =
    "SELECT Name FROM LP_Pad WHERE LandPatternName = ? AND (SMD <> 0) = ? AND Rotation = ? AND XLocation = ? "
    "AND YLocation = ? AND Shape = ? AND XSize = ? AND YSize = ? AND DrillSize = ? LIMIT 1;";
inline constexpr const char* kSelectAllPads = "SELECT * FROM LP_Pad WHERE LandPatternName = ? ORDER BY rowid;";
inline constexpr const char* kSelectLink =
    "SELECT PackageName FROM PackageLandPattern WHERE PackageName = ? AND LandPatternName = ? LIMIT 1;";
inline constexpr const char* kInsertLink = "INSERT INTO PackageLandPattern VALUES (?, ?);";
inline constexpr const char* kSelectSubtypePairs = "SELECT DISTINCT [Family], [Subtype] FROM Threshold;";
inline constexpr const char* kDeleteSubtypeThresholds = "DELETE FROM Threshold WHERE Family = ? AND Subtype = ?;";
inline constexpr const char* kInsertThreshold = "INSERT INTO Threshold VALUES (?, ?, ?, ?, ?, ?);";

}  // namespace PackageLibrarySchema
