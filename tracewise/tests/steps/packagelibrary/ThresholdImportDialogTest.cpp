/*
 * Drives the threshold import dialog with scripted users: a test queues the answers to the message
 * boxes it expects, hands a script to run(), and the script works the controls while
 * getNewLibraries has the dialog open. Answers have to be queued before the action that raises
 * their box, and an empty pendingAnswers() afterwards proves that each expected box came. The
 * tests share one fixture class, yet each gets its own world, folder and database. Between them
 * they check which families and subtypes reach the project, that the shared mdlDatabase connection
 * ends closed, and that the database file keeps its bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "PackageLibraryBuilder.h"
#include "PackageLibraryWorld.h"
#include "db/Connection.h"
#include "library/mdlDatabase.h"
#include "model/clsProject.h"
#include "model/clsThreshAlg.h"
#include "model/clsThreshSubtype.h"
#include "model/clsThreshTuned.h"
#include "model/clsThreshold.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "shell/main/mdiPlexora.h"
#include "steps/packagelibrary/frmDialogThresholdImport.h"
#include "ui/ScriptedUi.h"

namespace fs = std::filesystem;
using steps_test::PackageLibraryWorld;
using D = frmDialogThresholdImport;

namespace {

// GoogleTest builds a new fixture object for each TEST_F, so subtypes imported by one test are not
// in the project of the next. Within one test the project stays the same over several run() calls.
class ThresholdImport : public ::testing::Test {
protected:
    void SetUp() override {
        path = w.lib("thresholds.mdb");
        PackageLibraryBuilder::thresholdDatabase(path);
    }
    // Registers the script for the dialog's modal showing, then opens the dialog; the result is
    // true when something was imported, even if Cancel closed it. Each script ends with a click on
    // Cancel or OK. If the dialog is refused the script does not run at all, so tests that depend
    // on its checks set a flag inside it. An ASSERT in a script leaves only the script, not the
    // test.
    bool run(std::function<void(D&)> script) {
        w.ui().onModal(D::kName, [script](ui::Form& f) { script(static_cast<D&>(f)); });
        return D::getNewLibraries(path, &mdiPlexora::instance());
    }
    // Gives null for a family the project does not hold, so a test can check for absence without
    // asking Item for an unknown name.
    std::shared_ptr<clsThreshTuned> family(const std::string& name) {
        auto all = w.project().colThresholdsTuned();
        return all->Exists(name) ? all->Item(name) : nullptr;
    }
    // Looks up a subtype in column 3, starting at row 1 because row 0 holds the headings. The
    // match is exact, blanks included, and -1 means the subtype is not listed for the library and
    // family now chosen.
    int rowOf(D& d, const std::string& subtype) {
        for (int r = 1; r < d.fgSubtypeMapping.rows(); ++r)
            if (d.fgSubtypeMapping.text(r, 3) == subtype) return r;
        return -1;
    }
    PackageLibraryWorld w;
    std::string path;
};

// Each file gets one step further than the one before: the first cannot be opened as a database,
// the second opens but lacks the table, the third has both tables but no rows. No dialog script is
// registered, since none of them should get as far as the dialog.
TEST_F(ThresholdImport, FilesThatAreNoThresholdDatabaseShowTheirMessageAndNoDialog) {
    twtest::writeFileBytes(w.dir.path() / "text.mdb", "text");
    PackageLibraryBuilder(w.lib("nothresholds.mdb")).done();
    {
        // Both tables are there with their key columns, so this file passes the check for a
        // missing table and fails for its lack of rows. It is closed before the import opens it.
        db::Connection c;
        c.create(w.lib("empty.mdb"));
        c.execute("CREATE TABLE Libraries_and_Subtypes (Library TEXT, Family TEXT, Subtype TEXT, LTKey INTEGER);");
        c.execute("CREATE TABLE Thresholds (LTKey INTEGER);");
        c.close();
    }
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"text.mdb", "Could not open the text.mdb database.\r\nPlease make sure it is a valid database for this operation."},
        {"nothresholds.mdb", "Missing data within the nothresholds.mdb database.\r\nLibraries_and_Subtypes table does not exist."},
        {"empty.mdb", "No threshold data exists within the empty.mdb database."},
    };
    // The message is matched in full, and the connection must be closed after each refusal, or the
    // next case would start with the previous file still open.
    for (const Case& c : cases) {
        w.ui().answerMessage(ui::MsgResult::Ok, std::string(c.message));
        EXPECT_FALSE(D::getNewLibraries(w.lib(c.file), &mdiPlexora::instance())) << c.file;
        EXPECT_TRUE(w.ui().pendingAnswers().empty()) << c.file;
        EXPECT_FALSE(mdlDatabase::connection().isOpen()) << c.file;
    }
}

// A threshold database holding what this program does not make, which its
// queries would run (a trigger, a view in a table's place, here one that never
// ends, a CHECK, an index on an expression or with a condition, a full-text
// table over such a view, a generated column, a default that is an
// expression), is refused naming it before any query, and stays byte for
// byte; an index on columns and plain defaults are taken.
TEST_F(ThresholdImport, ADatabaseHoldingWhatTheProgramDoesNotMakeIsRefusedNamingIt) {
    // The recursion has no end condition, so reading all its rows would never finish: a query run
    // before the refusal would hang the test. It also supplies a rowid column, which the FTS5 case
    // names as its content_rowid.
    static constexpr const char* kEndlessView =
        "CREATE VIEW Endless AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
        "SELECT n AS rowid, 'Lib' || n AS Library, 'Gullwing' AS Family, 'S' || n AS Subtype, n AS LTKey FROM r;";
    struct Case {
        const char* what;
        std::vector<const char*> sql;
        const char* said;  // "" when the database is taken
    };
    // Cases that need another table definition rename the table to Kept, create the new one and
    // copy the rows back, so the table still has data and the "No threshold data" message cannot
    // be the reason for a refusal. The generated key works out to 1000000 - 999999 = 1 in each
    // row.
    const std::vector<Case> cases = {
        {"a trigger", {"CREATE TRIGGER t AFTER DELETE ON Thresholds BEGIN SELECT 1; END;"},
         "the trigger \"t\" on Thresholds"},
        {"an endless view in a table's place",
         {"DROP TABLE Libraries_and_Subtypes;",
          "CREATE VIEW Libraries_and_Subtypes AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
          "SELECT 'Lib' || n AS Library, 'Gullwing' AS Family, 'S' || n AS Subtype, n AS LTKey FROM r;"},
         "the view Libraries_and_Subtypes in the place of a table"},
        {"a CHECK constraint",
         {"ALTER TABLE Thresholds RENAME TO Kept;",
          "CREATE TABLE Thresholds (LTKey INTEGER CHECK (LTKey > 0), Algorithm TEXT, ThresholdName TEXT, "
          "ThresholdValue, ThresholdComment TEXT);",
          "INSERT INTO Thresholds SELECT * FROM Kept;", "DROP TABLE Kept;"},
         "a CHECK constraint on the table Thresholds"},
        {"an index on an expression", {"CREATE INDEX heavy ON Libraries_and_Subtypes (length(zeroblob(1000) || Library));"},
         "the index \"heavy\" on an expression of the table Libraries_and_Subtypes"},
        {"an index with a condition", {"CREATE INDEX some ON Thresholds (LTKey) WHERE LTKey > 0;"},
         "the index \"some\" with a WHERE condition on the table Thresholds"},
        {"an index on columns", {"CREATE INDEX keys ON Thresholds (LTKey, Algorithm);"}, ""},
        {"an FTS4 table over an endless view in a table's place",
         {"DROP TABLE Libraries_and_Subtypes;", kEndlessView,
          "CREATE VIRTUAL TABLE Libraries_and_Subtypes USING fts4(Library, Family, Subtype, LTKey, content='Endless');"},
         "the virtual table Libraries_and_Subtypes"},
        {"an FTS5 table over an endless view in a table's place",
         {"DROP TABLE Libraries_and_Subtypes;", kEndlessView,
          "CREATE VIRTUAL TABLE Libraries_and_Subtypes USING fts5(Library, Family, Subtype, LTKey, content='Endless', "
          "content_rowid='rowid');"},
         "the virtual table Libraries_and_Subtypes"},
        {"a generated key",
         {"ALTER TABLE Libraries_and_Subtypes RENAME TO Kept;",
          "CREATE TABLE Libraries_and_Subtypes (Library TEXT, Family TEXT, Subtype TEXT, "
          "LTKey INTEGER GENERATED ALWAYS AS (length(zeroblob(1000000)) - 999999), Notes TEXT);",
          "INSERT INTO Libraries_and_Subtypes (Library, Family, Subtype, Notes) SELECT Library, Family, Subtype, Notes "
          "FROM Kept;",
          "DROP TABLE Kept;"},
         "the generated column LTKey of the table Libraries_and_Subtypes"},
        {"a default that is an expression",
         {"ALTER TABLE Thresholds RENAME TO Kept;",
          "CREATE TABLE Thresholds (LTKey INTEGER, Algorithm TEXT, ThresholdName TEXT, ThresholdValue, "
          "ThresholdComment TEXT DEFAULT (printf('%.*c', 1000, 'x')));",
          "INSERT INTO Thresholds SELECT * FROM Kept;", "DROP TABLE Kept;"},
         "a default that is no plain value on the column ThresholdComment of the table Thresholds"},
        {"plain defaults",
         {"ALTER TABLE Thresholds RENAME TO Kept;",
          "CREATE TABLE Thresholds (LTKey INTEGER DEFAULT -1, Algorithm TEXT DEFAULT 'ORB2', ThresholdName TEXT "
          "DEFAULT NULL, ThresholdValue DEFAULT 0.5, ThresholdComment TEXT DEFAULT CURRENT_DATE);",
          "INSERT INTO Thresholds SELECT * FROM Kept;", "DROP TABLE Kept;"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file of SetUp or of the previous case goes first, so that each case's statements
        // meet a plain threshold database and do not pile up.
        fs::remove(path);
        PackageLibraryBuilder::thresholdDatabase(path);
        {
            // The block closes this connection before the bytes are read, so the comparison starts
            // from the finished file with the case's objects in it.
            db::Connection conn;
            conn.open(path);
            for (const char* sql : c.sql) conn.execute(sql);
        }
        const std::string before = twtest::readFileBytes(path);
        bool shown = false;
        // Only a refused case queues an answer. For the trigger the full text reads: it holds the
        // trigger "t" on Thresholds, which this program does not make.
        if (*c.said)
            w.ui().answerMessage(ui::MsgResult::Ok, "The thresholds.mdb database is not read: it holds " +
                                                        std::string(c.said) + ", which this program does not make.");
        // The result of run() is not used, because a Cancel with nothing applied returns false
        // just as a refusal does; the flag tells the two apart.
        run([&](D& d) {
            shown = true;
            d.cmdCancel.user().click();
        });
        EXPECT_EQ(shown, !*c.said);
        EXPECT_TRUE(w.ui().pendingAnswers().empty());
        EXPECT_FALSE(mdlDatabase::connection().isOpen());
        EXPECT_EQ(twtest::readFileBytes(path), before);
    }
}

TEST_F(ThresholdImport, MarkedRowsAreImportedAndApplyThenCancelReturnsTrue) {
    const std::string before = twtest::readFileBytes(path);
    bool shown = false;
    EXPECT_TRUE(run([&](D& d) {
        shown = true;
        EXPECT_EQ(d.cboLibrary.text(), "LibA");
        EXPECT_EQ(d.cboFamily.text(), "Gullwing");
        EXPECT_EQ(d.fgSubtypeMapping.text(0, 0), "Import");
        EXPECT_EQ(d.fgSubtypeMapping.text(0, 5), "Notes");
        EXPECT_EQ(d.fgSubtypeMapping.cols(), 6);
        // The names are looked up as the database stores them, blanks and quote included. The
        // import takes the blanks off: " sub1 " arrives in the project as "sub1".
        const int sub1 = rowOf(d, " sub1 "), quoted = rowOf(d, "Sub\"2"), bad = rowOf(d, "NO TEST");
        ASSERT_GT(sub1, 0);
        ASSERT_GT(quoted, 0);
        ASSERT_GT(bad, 0);
        // A press marks, Space takes the mark off and puts it back; invalid subtype names are refused.
        d.fgSubtypeMapping.user().click(sub1, 1);
        // The press in column 1 selects the row but leaves it unmarked; only a press in the Import
        // column sets -1.
        EXPECT_EQ(d.fgSubtypeMapping.text(sub1, 0), "0");
        d.fgSubtypeMapping.user().click(sub1, 0);
        EXPECT_EQ(d.fgSubtypeMapping.text(sub1, 0), "-1");
        // Space acts on the current cell, which the press before it placed in the Import column.
        EXPECT_TRUE(d.fgSubtypeMapping.user().key(32, 0, U' '));
        EXPECT_EQ(d.fgSubtypeMapping.text(sub1, 0), "0");
        EXPECT_TRUE(d.fgSubtypeMapping.user().key(32, 0, U' '));
        EXPECT_EQ(d.fgSubtypeMapping.text(sub1, 0), "-1");
        // Each refused name raises its own box, so an answer is queued in each pass. The rfind at
        // position 0 tests only how the message begins.
        for (int r : {quoted, bad}) {
            w.ui().answerMessage(ui::MsgResult::Ok);
            d.fgSubtypeMapping.user().click(r, 0);
            EXPECT_EQ(d.fgSubtypeMapping.text(r, 0), "0");
            EXPECT_EQ(w.ui().messages().back().text.rfind("Requested subtype name is invalid.", 0), 0u);
        }
        // Apply imports the marked row and keeps the dialog open. Nothing is left unsaved after
        // it, so no answer is queued for the change of library that follows.
        d.cmdApply.user().click();
        // A library name holding a double quote keeps its family and subtype.
        d.cboLibrary.user().pick(2);
        EXPECT_EQ(d.cboLibrary.text(), "LibB\"Q");
        d.fgSubtypeMapping.user().click(1, 0);
        // Row 1 is marked but not applied, so leaving the library asks first; Yes imports it, and
        // the Cancel afterwards does not take it back.
        w.ui().answerMessage(ui::MsgResult::Yes, {}, std::string("Save Changes?"));
        d.cboLibrary.user().pick(0);
        d.cmdCancel.user().click();
    }));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
    EXPECT_EQ(twtest::readFileBytes(path), before);
    EXPECT_FALSE(mdlDatabase::connection().isOpen());
    auto g = family("GULLWING");
    ASSERT_NE(g, nullptr);
    auto alg1 = g->colThreshAlgs()->Item("ALG1");
    ASSERT_TRUE(alg1->colThreshSubtypes()->Exists("sub1"));
    EXPECT_EQ(alg1->colThreshSubtypes()->Item("sub1")->intNumber, 1);  // T1 was there
    EXPECT_EQ(alg1->colThreshSubtypes()->Item("sub1")->colThresholds()->Item("TH1")->strThreshValue, "2.5");
    EXPECT_FALSE(alg1->colThreshSubtypes()->Exists("Sub\"2"));
    // The project has no ORB2 family to begin with, so the import had to make the family and its
    // algorithm as well as the subtype.
    EXPECT_TRUE(family("ORB2")->colThreshAlgs()->Item("ORBALG")->colThreshSubtypes()->Exists("Q1"));
    // One marked row brings in the subtype under each of the two algorithms checked here, not
    // under ALG1 alone.
    EXPECT_TRUE(g->colThreshAlgs()->Item("ALG2")->colThreshSubtypes()->Exists("sub1"));
}

// Three openings over one project: the first discards its mark, the second imports through the
// question, and the third relies on what its own Apply put into the project.
TEST_F(ThresholdImport, SwitchingFamilyAsksToSaveAndAnExistingSubtypeAsksToOverwrite) {
    EXPECT_FALSE(run([&](D& d) {
        d.fgSubtypeMapping.user().click(rowOf(d, " sub1 "), 0);
        // No drops the mark along with the old list, so the OK that follows has nothing to import
        // and run() returns false.
        w.ui().answerMessage(ui::MsgResult::No, {}, std::string("Save Changes?"));
        d.cboFamily.user().pick(1);  // ORB2
        EXPECT_EQ(d.cboFamily.text(), "ORB2");
        d.cmdOK.user().click();
    }));
    // Choosing a family in the dialog does not create it in the project.
    EXPECT_EQ(family("ORB2"), nullptr);
    EXPECT_FALSE(family("GULLWING")->colThreshAlgs()->Item("ALG1")->colThreshSubtypes()->Exists("sub1"));

    EXPECT_TRUE(run([&](D& d) {
        d.fgSubtypeMapping.user().click(rowOf(d, " sub1 "), 0);
        w.ui().answerMessage(ui::MsgResult::Yes, {}, std::string("Save Changes?"));
        d.cboLibrary.user().pick(1);  // LibB
        // A change of library also refreshes the family box, which now stands on ORB2 instead of
        // Gullwing.
        EXPECT_EQ(d.cboFamily.text(), "ORB2");
        d.cmdCancel.user().click();
    }));
    EXPECT_TRUE(family("GULLWING")->colThreshAlgs()->Item("ALG1")->colThreshSubtypes()->Exists("sub1"));

    // A subtype the family holds asks before it is marked; No leaves it unmarked.
    EXPECT_TRUE(run([&](D& d) {
        d.cboFamily.user().pick(1);  // ORB2 of LibA
        const int r = rowOf(d, "O1");
        ASSERT_GT(r, 0);
        d.fgSubtypeMapping.user().click(r, 0);
        d.cmdApply.user().click();
        // The mark outlives Apply, so this press takes it off and raises no question. The next
        // press would set it again, and O1 is in the project by then, so that one asks.
        d.fgSubtypeMapping.user().click(r, 0);
        EXPECT_EQ(d.fgSubtypeMapping.text(r, 0), "0");
        w.ui().answerMessage(ui::MsgResult::No, std::string("This subtype currently exists for this family.\r\n"
                                                            "Do you want to allow the existing subtype to be overwritten?"));
        d.fgSubtypeMapping.user().click(r, 0);
        EXPECT_EQ(d.fgSubtypeMapping.text(r, 0), "0");
        // Nothing is marked at this point; the result is still true because of the earlier Apply.
        d.cmdOK.user().click();
    }));
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
    // O1 is the first subtype of the newly made family and so has number 0, while sub1 came after
    // T1 in GULLWING and got 1.
    EXPECT_EQ(family("ORB2")->colThreshAlgs()->Item("ORBALG")->colThreshSubtypes()->Item("O1")->intNumber, 0);
}

}  // namespace

// A press beside the current Import cell (the blank area below the rows, a
// header) leaves its mark as it is.
TEST_F(ThresholdImport, APressBesideTheCurrentCellMarksNothing) {
    bool shown = false;
    // Cancel with nothing applied: the import returns false
    EXPECT_FALSE(run([&](D& d) {
        shown = true;
        ui::Grid& g = d.fgSubtypeMapping;
        const int sub1 = rowOf(d, " sub1 ");
        ASSERT_GT(sub1, 0);
        g.user().click(sub1, 0);
        ASSERT_EQ(g.text(sub1, 0), "-1");
        // Row and column -1 stand for a press on the blank area, and 0, 1 is a heading. The
        // current cell stays the marked one, so a handler that looked only at the current cell
        // would switch the mark off here.
        for (auto [r, c] : {std::pair{-1, -1}, {0, 1}}) {
            SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
            g.user().click(r, c);
            EXPECT_EQ(g.text(sub1, 0), "-1");
            EXPECT_FALSE(g.editing());
        }
        // The mark is still set but was not applied: Cancel drops it, and no answer to a save
        // question is queued.
        d.cmdCancel.user().click();
    }));
    EXPECT_TRUE(shown);
}
