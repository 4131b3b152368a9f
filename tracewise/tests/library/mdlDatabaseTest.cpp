/*
 * Exercises the database module together with the mkpkglib tool that makes library files. The
 * module keeps one connection behind its free functions, so opening a file replaces the one before
 * it, and queries, statements and transactions act on whichever is open. Most tests build a
 * library with the tool, open it and read it back through db::Rows.
 */
#include "library/mdlDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "compat/Error.h"
#include "library/PackageLibrarySchema.h"

namespace {

using twtest::catchError;

// Goes through the shell, so args is split at blanks and may carry a redirection. The raw
// std::system status comes back; 0 means the tool succeeded.
int runMkpkglib(const std::string& args) { return std::system((std::string(TW_MKPKGLIB) + " " + args).c_str()); }

class DatabaseModule : public ::testing::Test {
protected:
    // The connection outlives a test, so it is closed here, before the dir member is destroyed. A
    // test may have closed it already or never opened one, and the error raised then is dropped.
    void TearDown() override {
        try {
            mdlDatabase::closeDatabase();
        } catch (const compat::Error&) {
        }
    }
    twtest::TempDir dir;
};

TEST_F(DatabaseModule, MissingAndTextFilesAnswerFalseAndCloseThenRaises) {
    // The size rules out an empty file, which would open as an empty database; these bytes carry
    // no database header.
    twtest::writeFileBytes(dir / "text.mdb", std::string(4096, 'x'));
    for (const char* name : {"missing.mdb", "text.mdb"}) {
        EXPECT_FALSE(mdlDatabase::openDatabase((dir / name).string())) << name;
        catchError([] { mdlDatabase::closeDatabase(); });
    }
}

TEST_F(DatabaseModule, OpeningClosesThePreviousConnection) {
    ASSERT_EQ(runMkpkglib((dir / "a.mdb").string()), 0);
    ASSERT_EQ(runMkpkglib((dir / "b.mdb").string()), 0);
    ASSERT_TRUE(mdlDatabase::openDatabase((dir / "a.mdb").string()));
    ASSERT_TRUE(mdlDatabase::openDatabase((dir / "b.mdb").string()));
    EXPECT_EQ(mdlDatabase::connection().path(), (dir / "b.mdb").string());
    // A failed open still closes the connection before it: b.mdb was open, and afterwards nothing
    // is.
    EXPECT_FALSE(mdlDatabase::openDatabase((dir / "none.mdb").string()));
    EXPECT_FALSE(mdlDatabase::connection().isOpen());
}

TEST_F(DatabaseModule, EmptyFileOrMissingTableFailsOpenRecordsetAndItsClose) {
    // SQLite takes a file of no bytes as a valid empty database, so the open succeeds and the
    // missing tables show only at the first query.
    twtest::writeFileBytes(dir / "empty.mdb", "");
    ASSERT_TRUE(mdlDatabase::openDatabase((dir / "empty.mdb").string()));
    db::Rows rs;
    EXPECT_FALSE(mdlDatabase::openRecordset(rs, PackageLibrarySchema::kSelectThresholds));
    EXPECT_FALSE(rs.isOpen());
    catchError([&] { mdlDatabase::closeRecordset(rs); });
    catchError([&] { mdlDatabase::executeSql("DELETE FROM Pin;"); });
}

TEST_F(DatabaseModule, TemplateColumnsReadBackInStoredOrder) {
    const std::string lib = (dir / "PackageLibrary.mdb").string();
    ASSERT_EQ(runMkpkglib(lib), 0);
    ASSERT_TRUE(mdlDatabase::openDatabase(lib));
    // One list for each entry of tables below, in the same order. The column order matters because
    // rows are inserted by position, without column names.
    const std::vector<std::vector<std::string>> expected = {
        {"PackageName", "SMD", "Family", "BodyLengthFlag", "BodyLength", "Centroid", "Unused7", "SinglePin",
         "XCentroid", "YCentroid", "PitchPadLength", "PitchPadWidth", "SinglePinPitch", "PinCount"},
        {"Name", "Number", "Shape", "Length", "Width", "Offset", "XLocation", "YLocation", "Orientation",
         "OCXOrientation", "NDFOrientation", "PadRotation", "Pitch", "Family", "Subtype", "SMD", "PadXLocation",
         "PadYLocation", "PadShape", "PadXSize", "PadYSize", "PackageName"},
        {"Name", "SMD", "PadCount"},
        {"Name", "SMD", "Rotation", "XLocation", "YLocation", "Shape", "XSize", "YSize", "DrillSize",
         "LandPatternName"},
        {"PackageName", "LandPatternName"},
        {"Family", "Subtype", "AlgName", "ThresholdName", "ThresholdValue", "ThresholdComment"}};
    const char* tables[] = {"Package", "Pin", "LandPattern", "LP_Pad", "PackageLandPattern", "Threshold"};
    for (size_t t = 0; t < 6; ++t) {
        std::vector<std::string> names;
        db::Rows rs;
        ASSERT_TRUE(mdlDatabase::openRecordset(rs, std::string("PRAGMA table_info(") + tables[t] + ");"));
        for (; !rs.eof(); rs.moveNext()) names.push_back(rs.text("name"));
        mdlDatabase::closeRecordset(rs);
        EXPECT_EQ(names, expected[t]) << tables[t];
        db::Rows empty;
        // A library made without a rows file has the tables but no rows.
        ASSERT_TRUE(mdlDatabase::openRecordset(empty, std::string("SELECT * FROM ") + tables[t] + ";"));
        EXPECT_TRUE(empty.eof());
    }
}

TEST_F(DatabaseModule, RowsFileFillsTheTablesAndANameWithQuotesMatchesOnlyItself) {
    const std::string lib = (dir / "lib.mdb").string();
    // Covers the rows file format: a comment line, tabs between fields, True, Yes and 0 as flags,
    // a line ending in CR LF, \N for null and a blank line that is skipped.
    twtest::writeFileBytes(dir / "rows.txt",
                           "# land patterns\n"
                           "LandPattern\tQ'\";--X\tTrue\t2\n"
                           "LandPattern\tQ\tYes\t2\r\n"
                           "LandPattern\tR\t0\t\\N\n"
                           "\n");
    ASSERT_EQ(runMkpkglib(lib + " " + (dir / "rows.txt").string()), 0);
    ASSERT_TRUE(mdlDatabase::openDatabase(lib));
    auto names = [](const std::string& name) {
        std::vector<std::string> out;
        db::Rows rs;
        // The name is bound as a parameter, so its quotes and dashes stay data and cannot change
        // the statement.
        EXPECT_TRUE(mdlDatabase::openRecordset(rs, "SELECT * FROM LandPattern WHERE Name = ? ORDER BY rowid;", {name}));
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs.text("Name"));
        return out;
    };
    // Names match without regard to case: the lower-case q finds the row stored with Q and X, and
    // the stored spelling comes back.
    EXPECT_EQ(names("q'\";--x"), std::vector<std::string>{"Q'\";--X"});
    EXPECT_EQ(names("Q"), std::vector<std::string>{"Q"});
    EXPECT_TRUE(names("Q' OR '1'='1").empty());

    db::Rows rs;
    // The two Q rows have a true flag and 2 pads. R has flag 0 and a null count, so 2 rows are
    // expected.
    ASSERT_TRUE(mdlDatabase::openRecordset(rs, PackageLibrarySchema::kSelectCandidateLandPatterns, {true, int64_t{2}}));
    int n = 0;
    for (; !rs.eof(); rs.moveNext()) ++n;
    EXPECT_EQ(n, 2);
    // The same Rows object is opened again without closing it first.
    ASSERT_TRUE(mdlDatabase::openRecordset(rs, "SELECT * FROM LandPattern WHERE Name = 'R';"));
    EXPECT_EQ(catchError([&] { rs.integer("PadCount"); }).number, db::InvalidUseOfNull);
}

TEST_F(DatabaseModule, BadRowsFilesFailAndLeaveNoLibrary) {
    // In order: an unknown table, a row one field short, a word that is no flag, and a count that
    // is no whole number.
    const char* rows[] = {"Nowhere\ta\n", "LandPattern\tA\tTrue\n", "LandPattern\tA\tMaybe\t2\n",
                          "LandPattern\tA\tTrue\t2.5\n"};
    for (const char* text : rows) {
        twtest::writeFileBytes(dir / "rows.txt", text);
        EXPECT_NE(runMkpkglib((dir / "bad.mdb").string() + " " + (dir / "rows.txt").string() + " 2>/dev/null"), 0)
            << text;
        // Neither the library nor its .tmp file may remain, or a later step could take a
        // half-filled file for a library.
        EXPECT_FALSE(std::filesystem::exists(dir / "bad.mdb"));
        EXPECT_FALSE(std::filesystem::exists(dir / "bad.mdb.tmp"));
    }
}

TEST_F(DatabaseModule, TransactionRollsBackAndReadOnlyOpenWritesNothing) {
    const std::string lib = (dir / "lib.mdb").string();
    ASSERT_EQ(runMkpkglib(lib), 0);
    ASSERT_TRUE(mdlDatabase::openDatabase(lib));
    // A is rolled back and B committed, so the query below must find B alone.
    mdlDatabase::beginTransaction();
    mdlDatabase::executeSql("INSERT INTO LandPattern VALUES (?, ?, ?);", {std::string("A"), true, int64_t{1}});
    mdlDatabase::rollbackTransaction();
    mdlDatabase::beginTransaction();
    mdlDatabase::executeSql("INSERT INTO LandPattern VALUES (?, ?, ?);", {std::string("B"), false, nullptr});
    mdlDatabase::commitTransaction();
    // The transaction ended with the commit above, so this second one has nothing to commit.
    catchError([] { mdlDatabase::commitTransaction(); });

    db::Rows rs;
    ASSERT_TRUE(mdlDatabase::openRecordset(rs, "SELECT * FROM LandPattern ORDER BY rowid;"));
    // Field indexes start at 0, so PadCount, the third column, is field 2. The flag false reads
    // back as the text 0.
    ASSERT_EQ(mdlDatabase::fieldCount(rs), 3);
    EXPECT_EQ(mdlDatabase::fieldName(rs, 2), "PadCount");
    EXPECT_EQ(mdlDatabase::fieldText(rs, 0), "B");
    EXPECT_EQ(mdlDatabase::fieldText(rs, 1), "0");
    EXPECT_TRUE(mdlDatabase::isNull(rs, 2));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    mdlDatabase::closeRecordset(rs);
    mdlDatabase::closeDatabase();

    // Read after closeDatabase and compared byte by byte, so even a change in the file header
    // would show, not just a lost row.
    const std::string before = twtest::readFileBytes(lib);
    ASSERT_TRUE(mdlDatabase::openDatabaseReadOnly(lib));
    catchError([] { mdlDatabase::executeSql("DELETE FROM LandPattern;"); });
    mdlDatabase::closeDatabase();
    EXPECT_EQ(twtest::readFileBytes(lib), before);
    EXPECT_FALSE(mdlDatabase::openDatabaseReadOnly((dir / "none.mdb").string()));
}

}  // namespace
