#pragma once
// Test builder of package libraries: an empty library from the schema, then
// the land patterns of a board with their pads (whole mils, as the library
// writer stores them) and, per land pattern, packages with one pin on each pad.
// Rows can be bent afterwards through raw statements.

#include <string>
#include <vector>

#include "db/Connection.h"

class clsBoard;

class PackageLibraryBuilder {
public:
    // A threshold import database at `path`: libraries LibA and LibB, families
    // Gullwing and ORB2, an extra column Notes; LTKey 1 (LibA, Gullwing,
    // " sub1 ") has a row with a null Algorithm and one with a null
    // ThresholdName; LTKey 2 is the subtype Sub"2, LTKey 5 "NO TEST", LTKey 8
    // the subtype Q1 of ORB2 in the library LibB"Q.
    static void thresholdDatabase(const std::string& path);

    // The first column of the first row of a query on `library`, as text ("(none)" without a row).
    static std::string scalar(const std::string& library, const std::string& sql);

    // Creates the library at `path` with the six tables.
    explicit PackageLibraryBuilder(const std::string& path);
    ~PackageLibraryBuilder();

    // A library land pattern named after the board's land pattern `landPattern`,
    // its pads stored from the model; each pad value moved by `offset` mils in
    // the column named (empty: none).
    void landPatternFrom(const clsBoard& board, const std::string& landPattern, const std::string& libraryName = {},
                         const std::string& offsetColumn = {}, double offset = 0);
    // A package fitting the library land pattern, one pin per pad of the board's land pattern.
    void packageFor(const clsBoard& board, const std::string& landPattern, const std::string& libraryLandPattern,
                    const std::string& package, const std::string& family, double pitchMils = 50);
    void threshold(const std::string& family, const std::string& subtype, const std::string& alg,
                   const std::string& name, const std::string& value);
    void execute(const std::string& sql, const db::Values& values = {});
    // Closes the file.
    void done();

private:
    db::Connection c_;
};
