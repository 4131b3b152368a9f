/*
 * Runs db::Connection and db::Rows against real SQLite files in a temporary folder. The fixture
 * writes a three-row table T to lib.db and closes it, and most tests then open that file again by
 * its path. Failures are provoked inside lambdas given to catchError, whose compat::Error is
 * checked for its number or for the names in its description. The last two tests cover read-only
 * opening, including recovery after a writer process has died inside a transaction.
 */
#include "db/Connection.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

using twtest::catchError;

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = (dir_ / "lib.db").string();
        db::Connection c;
        c.create(path_);
        c.execute("CREATE TABLE T (Name TEXT COLLATE NOCASE, Flag INTEGER, Size REAL);");
        // The quote, semicolon, dashes and double quote would break a statement built by pasting
        // text together; bound as a parameter they are plain data.
        c.execute("INSERT INTO T VALUES (?, ?, ?);", {std::string("a'b;--c\""), true, 1.5});
        // The row for the null cases: Flag is 0 and Size is NULL.
        c.execute("INSERT INTO T VALUES (?, ?, ?);", {std::string("x"), false, nullptr});
        // Flag 2 is true without being 1, and SQLite keeps "many" as text although the column is
        // REAL. The type mismatch test needs this value.
        c.execute("INSERT INTO T VALUES (?, ?, ?);", {std::string("word"), int64_t{2}, std::string("many")});
        c.close();
    }
    twtest::TempDir dir_;
    std::string path_;
};

TEST_F(DbTest, MissingAndTextFilesFailToOpenAndCloseAfterwardsRaises) {
    twtest::writeFileBytes(dir_ / "text.mdb", "this is no database, only a text file of some length\r\n");
    for (std::string bad : {(dir_ / "none.mdb").string(), (dir_ / "text.mdb").string()}) {
        db::Connection c;
        // SQLite by itself puts off reading a file's header until first use, so this requires open
        // to find the bad content at once, not at the first query.
        compat::Error e = catchError([&] { c.open(bad); });
        EXPECT_NE(e.description.find(bad), std::string::npos) << e.description;
        EXPECT_FALSE(c.isOpen());
        catchError([&] { c.close(); });
    }
    // A failed open must not leave a new empty database behind under the missing name.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "none.mdb"));
}

TEST_F(DbTest, EmptyFileOpensAndAMissingTableFailsItsQuery) {
    // SQLite takes a file of zero bytes as a valid database without tables, so the error is due at
    // the query and not at open.
    twtest::writeFileBytes(dir_ / "empty.mdb", "");
    db::Connection c;
    c.open((dir_ / "empty.mdb").string());
    compat::Error e = catchError([&] { c.query("SELECT * FROM LandPattern;"); });
    EXPECT_NE(e.description.find("LandPattern"), std::string::npos) << e.description;
    // Rows that no query has filled must raise on use.
    db::Rows never;
    catchError([&] { never.close(); });
    catchError([&] { never.eof(); });
}

TEST_F(DbTest, BoundTextsMatchOnlyThemselvesWithoutCase) {
    db::Connection c;
    c.open(path_);
    auto count = [&](std::string name) {
        int n = 0;
        // Counts the rows whose Name equals the bound text.
        for (auto r = c.query("SELECT * FROM T WHERE Name = ?;", {name}); !r.eof(); r.moveNext()) ++n;
        return n;
    };
    EXPECT_EQ(count("a'b;--c\""), 1);
    // Matches through the column's NOCASE collation, not through anything in the statement.
    EXPECT_EQ(count("A'B;--C\""), 1);
    EXPECT_EQ(count("a'b"), 0);
    // Pasted into the statement, this text would make the condition true for all three rows;
    // bound, it is a name that no row has.
    EXPECT_EQ(count("x' OR '1'='1"), 0);
    EXPECT_EQ(count("WORD"), 1);
}

TEST_F(DbTest, ValuesReadByColumnNameAndBadValuesNameFileStatementAndColumn) {
    db::Connection c;
    c.open(path_);
    // The bound true compares as 1, so Flag 1 and Flag 2 both pass and Flag 0 drops out. Ordering
    // by rowid gives the first and third inserted rows.
    auto r = c.query("SELECT * FROM T WHERE (Flag <> 0) = ? ORDER BY rowid;", {true});
    ASSERT_FALSE(r.eof());
    // The table declares "Name": lookup by column name ignores case.
    EXPECT_EQ(r.text("name"), "a'b;--c\"");
    EXPECT_TRUE(r.yesNo("Flag"));
    EXPECT_DOUBLE_EQ(r.number("Size"), 1.5);
    // A fraction must raise and not be cut down to 1.
    EXPECT_THROW(r.integer("Size"), compat::Error);
    r.moveNext();
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.text("Name"), "word");
    compat::Error e = catchError([&] { r.number("Size"); });
    EXPECT_EQ(e.number, compat::err::TypeMismatch);
    for (const char* part : {"lib.db", "SELECT * FROM T", "Size"})
        EXPECT_NE(e.description.find(part), std::string::npos) << e.description;
    catchError([&] { r.text("Missing"); });
    r.moveNext();
    EXPECT_TRUE(r.eof());

    auto n = c.query("SELECT * FROM T WHERE Name = ?;", {std::string("x")});
    EXPECT_FALSE(n.yesNo("Flag"));
    EXPECT_TRUE(n.isNull("Size"));
    EXPECT_EQ(catchError([&] { n.number("Size"); }).number, db::InvalidUseOfNull);
}

TEST_F(DbTest, TheSameStatementReadsNestedAndTransactionsRollBack) {
    db::Connection c;
    c.open(path_);
    const char* sql = "SELECT * FROM T ORDER BY rowid;";
    int pairs = 0;
    for (auto a = c.query(sql); !a.eof(); a.moveNext())
        for (auto b = c.query(sql); !b.eof(); b.moveNext()) ++pairs;
    EXPECT_EQ(pairs, 9);

    c.begin();
    c.execute("DELETE FROM T;");
    c.rollback();
    auto r = c.query("SELECT count(*) AS N FROM T;");
    // All three rows are back, so the delete was undone.
    EXPECT_EQ(r.integer("N"), 3);
    r.close();
    c.close();
    catchError([&] { c.query(sql); });
}

TEST_F(DbTest, ColumnsByPositionInTableOrderWithNullTest) {
    db::Connection c;
    c.open(path_);
    auto r = c.query("SELECT * FROM T WHERE Name = ?;", {std::string("x")});
    ASSERT_EQ(r.columnCount(), 3);
    EXPECT_EQ(r.columnName(0), "Name");
    EXPECT_EQ(r.columnName(2), "Size");
    // A number read as text comes out in its decimal form, here Flag 0.
    EXPECT_EQ(r.text(1), "0");
    EXPECT_FALSE(r.isNull(0));
    EXPECT_TRUE(r.isNull(2));
    EXPECT_EQ(catchError([&] { r.text(2); }).number, db::InvalidUseOfNull);
    // Position 3 is one past the last column and -1 is before the first; both must raise.
    catchError([&] { r.text(3); });
    catchError([&] { r.columnName(-1); });
    r.moveNext();
    // Past the last row the column names can still be read, while values raise.
    EXPECT_EQ(r.columnName(1), "Flag");
    catchError([&] { r.isNull(0); });
    r.close();
    catchError([&] { r.columnCount(); });
}

TEST_F(DbTest, ReadOnlyOpenReadsAndRefusesEveryWrite) {
    const auto before = twtest::readFileBytes(path_);
    db::Connection c;
    c.openReadOnly(path_);
    auto r = c.query("SELECT count(*) AS N FROM T;");
    EXPECT_EQ(r.integer("N"), 3);
    r.close();
    catchError([&] { c.execute("DELETE FROM T;"); });
    catchError([&] { c.execute("CREATE TABLE U (A TEXT);"); });
    c.close();
    // Comparing the bytes also catches changes that a row count would miss, such as one in the
    // file header.
    EXPECT_EQ(twtest::readFileBytes(path_), before);
    catchError([&] { c.openReadOnly((dir_ / "none.mdb").string()); });
    EXPECT_FALSE(std::filesystem::exists(dir_ / "none.mdb"));
}

// A writer killed inside a transaction leaves a hot rollback journal: the
// read-only open rolls it back and reads the database as it was before, or,
// where the file cannot be written, says what to do.
TEST_F(DbTest, ReadOnlyOpenRecoversTheJournalOfAKilledWriter) {
    // SQLite names the rollback journal after the database file with this ending.
    const std::string journal = path_ + "-journal";
    const auto killWriter = [&] {
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            db::Connection c;
            c.open(path_);
            // A small cache spills the changed pages into the file before the commit.
            c.execute("PRAGMA cache_size = 1;");
            c.execute("BEGIN;");
            // About 400 KB of rows is far more than the one-page cache holds, so changed pages
            // reach the file while the transaction is open. The _exit below runs no destructors,
            // so nothing commits, rolls back or removes the journal.
            for (int i = 0; i < 2000; ++i)
                c.execute("INSERT INTO T VALUES (?, ?, ?);", {std::string(200, 'k') + std::to_string(i), true, 1.0});
            ::_exit(0);
        }
        int status = 0;
        // The child must be gone before the file is opened again, as its locks last as long as it
        // does.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_TRUE(std::filesystem::exists(journal));
    };

    killWriter();
    {
        // The inner scope ends this connection before the next writer starts.
        db::Connection c;
        c.openReadOnly(path_);
        auto r = c.query("SELECT count(*) AS N FROM T;");
        EXPECT_EQ(r.integer("N"), 3);
    }
    EXPECT_FALSE(std::filesystem::exists(journal));

    killWriter();
    const auto folderMode = std::filesystem::status(dir_.path()).permissions();
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read);
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // A superuser can write whatever the mode bits say, so the refusal is tested just where the
    // file really is closed to writing.
    if (::access(path_.c_str(), W_OK) != 0) {
        db::Connection c;
        const compat::Error e = catchError([&] { c.openReadOnly(path_); });
        EXPECT_NE(e.description.find(journal), std::string::npos) << e.description;
        EXPECT_NE(e.description.find("where it can be written"), std::string::npos) << e.description;
        EXPECT_TRUE(std::filesystem::exists(journal));
    }
    // The folder needs its write permission back before the temporary directory can be removed.
    std::filesystem::permissions(dir_.path(), folderMode);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
