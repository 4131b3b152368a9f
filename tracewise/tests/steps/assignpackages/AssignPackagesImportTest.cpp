/*
 * Builds package library files, imports them through the form's Import button and checks what
 * reached the project. The usual path is a fresh AssignPackagesWorld, a library written from its
 * board and then altered by SQL, a queued file choice and answers, the click, and a comparison.
 * The libraries are SQLite databases, which lets a test spoil a single value, column or table.
 * Refusal is checked by comparing the model before and after, since one bad value must stop the
 * whole import and not just its package. Writing must be finished and the connection closed before
 * the form opens the file.
 */
#include <gtest/gtest.h>

#include "compat/Text.h"

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AssignPackagesFixture.h"
#include "PackageLibraryBuilder.h"
#include "TestSupport.h"
#include "WholeProjectFile.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Numbers.h"
#include "db/Connection.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPackageLibrary.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "model/clsThreshAlg.h"
#include "model/clsThreshSubtype.h"
#include "model/clsThreshTuned.h"
#include "model/clsThreshold.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "projectfile/ProjectFileBounds.h"
#include "steps/assignpackages/frmDialogImportPackageCollisions.h"
#include "steps/assignpackages/frmDialogThreshSubCollisions.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocument.h"

namespace fs = std::filesystem;
using steps_test::AssignPackagesWorld;
using S = frmStepAssignPackages;

namespace {

// The standard library of the fixture: 0603 with CHIPPKG, SO8 with SO8PKG, BGA9 with B1 and B2.
std::string standardLibrary(AssignPackagesWorld& w, const fs::path& file) {
    // Writes patterns copied from board A, so the pads in the library match those of the board
    // until a test alters one side.
    PackageLibraryBuilder b(file.string());
    const clsBoard& a = w.board("A");
    b.landPatternFrom(a, "0603");
    b.packageFor(a, "0603", "0603", "CHIPPKG", "Chip");
    b.landPatternFrom(a, "SO8");
    // The 50 is the pitch that the first test reads back from the pins of SO8PKG.
    b.packageFor(a, "SO8", "SO8", "SO8PKG", "GULLWING", 50);
    b.landPatternFrom(a, "BGA9");
    // BGA9 gets two packages on purpose: with two candidates the import makes no choice, and U1
    // stays unassigned.
    b.packageFor(a, "BGA9", "BGA9", "B1", "ORB2");
    b.packageFor(a, "BGA9", "BGA9", "B2", "ORB2");
    // Finishes the file before its path is returned, as callers open it again with a connection of
    // their own.
    b.done();
    return file.string();
}

// Queues one answer for the file dialog. An import uses it up, so a test that imports twice calls
// this twice.
void chooseFile(AssignPackagesWorld& w, const std::string& path) {
    ui::FileDialogResult r;
    r.cancelled = false;
    r.path = path;
    w.ui().answerFileOpen(r);
}

// Deleted geometries can stay in the document's list with a mark, and places may be null, so the
// size of the list would not show whether an import left something behind.
int liveGeometries(const vxeditor::VxDocument& doc) {
    int n = 0;
    for (const auto& g : doc.geometries)
        if (g && !g->deleted) ++n;
    return n;
}

// What an import may change, as text.
std::string modelState(AssignPackagesWorld& w) {
    // Joins names and counts into one string, so that one comparison covers packages, candidates,
    // pad families and components. Thresholds, geometries and grid cells are not in it; tests that
    // care about those check them separately.
    std::string s;
    for (const auto& p : *w.project().colPackages()) s += "P:" + p->strName + "/" + std::to_string(p->colPins()->Count()) + ";";
    for (const auto& lp : *w.board("A").colLandPatterns()) {
        s += "L:" + lp->strName + "=";
        for (const auto& c : *lp->colPackageLibraries()) s += c->strPackageName + ",";
        for (const auto& pad : *lp->colPads()) s += pad->strDefaultFamily + ",";
    }
    // For a component the text holds package, family, lock and number of subtype pins, so an
    // assignment that was begun and not undone shows as a difference.
    for (const auto& c : *w.board("A").colComponents())
        s += "C:" + c->strReferenceName + "=" + c->strPackageName + "/" + c->strFamily + "/" +
             std::to_string(c->blnLocked) + "/" + std::to_string(c->colSubtypePins()->Count()) + ";";
    return s;
}

// Runs the whole import in both units of the board, then repeats it with the same file to show
// that a second run adds nothing.
TEST(AssignPackagesImport, PackagesCandidatesAssignmentsAndASecondRun) {
    for (int16_t unit : {int16_t{1}, int16_t{0}}) {
        AssignPackagesWorld w(unit);
        twtest::TempDir dir;
        const std::string lib = standardLibrary(w, dir / "Lib.mdb");
        S& s = w.open();
        chooseFile(w, lib);
        s.cmdImportPackages.user().click();
        clsProject& p = w.project();
        // CHIPPKG, SO8PKG, B1 and B2: all four packages of the library come in, whether or not a
        // component takes them.
        ASSERT_EQ(p.colPackages()->Count(), 4) << unit;
        const auto so8 = p.colPackages()->Item("SO8PKG");
        EXPECT_EQ(so8->strSourceLibrary, lib);
        EXPECT_EQ(so8->strStatus, "No Changes");
        EXPECT_EQ(so8->strFamily, "GULLWING");
        ASSERT_EQ(so8->colPins()->Count(), 8);
        // The library's lengths are scaled by 0.001 when the unit is 0. The place -110 of pin 1
        // then becomes -0.11 and the pitch 50 becomes 0.05.
        const double k = unit == 0 ? 0.001 : 1.0;
        EXPECT_NEAR(so8->colPins()->Item("1")->dblXLocation, -110 * k, 1e-6);
        EXPECT_DOUBLE_EQ(so8->colPins()->Item("1")->dblPitch, 50 * k);
        // Two entities per pin in the package's geometry: the pad shape and the orientation marker.
        vxeditor::VxControl::IntList entities;
        w.box.viewer().listEntities(static_cast<int16_t>(so8->intGeometrynumber), entities);
        // Eight pins with two entities each make 16.
        EXPECT_EQ(entities.size(), 16u);
        // A successful import remembers the library's folder; the refusals below check that a
        // failed one does not.
        EXPECT_EQ(g_clsPlexora->strPackageLibraryPath, dir.str());

        // Rows with one candidate took it, checked, and their components were updated.
        clsComponent& r1 = *w.board("A").colComponents()->Item("R1");
        EXPECT_EQ(r1.strPackageName, "CHIPPKG");
        EXPECT_TRUE(r1.blnLocked);
        EXPECT_EQ(r1.colSubtypePins()->Count(), 2);
        // U1 sits on BGA9, which has both B1 and B2, so nothing is picked for it.
        EXPECT_EQ(w.board("A").colComponents()->Item("U1")->strPackageName, "");
        for (int r = 1; r < s.fgRefDes.rows(); ++r) {
            const std::string ref = s.fgRefDes.text(r, S::colRefDes);
            // U2 has the single candidate SO8PKG. J1 has no package in the library and U1 has two,
            // so both stay open, and the remaining rows take CHIPPKG.
            const std::string want = ref == "U2" ? "SO8PKG" : ref == "U1" || ref == "J1" ? "Not Assigned" : "CHIPPKG";
            EXPECT_EQ(s.fgRefDes.text(r, S::colPackage), want) << ref;
            // A row is checked exactly when the import gave it a package.
            EXPECT_EQ(s.fgRefDes.checked(r, S::colChkd), want != "Not Assigned") << ref;
        }

        // Taken after the first import, so the comparison is between one run and two. Names
        // already in the project from this same library raise no question and make no copy.
        const std::string before = modelState(w);
        // The model text does not cover drawings, so geometries left over from the second run
        // would be missed without this count.
        const int geometries = liveGeometries(w.box.viewer().document());
        chooseFile(w, lib);
        s.cmdImportPackages.user().click();
        EXPECT_EQ(modelState(w), before);
        EXPECT_EQ(liveGeometries(w.box.viewer().document()), geometries);
    }
}

// Shifts one pad column of the library at a time against the board. A difference of 1 either way
// still matches and one of 2 does not, in all six columns.
TEST(AssignPackagesImport, PadTestOneOffMatchesTwoOffDoesNot) {
    for (const char* column : {"Rotation", "XLocation", "YLocation", "XSize", "YSize", "DrillSize"}) {
        for (double off : {1.0, -1.0, 2.0}) {
            AssignPackagesWorld w;
            twtest::TempDir dir;
            PackageLibraryBuilder b((dir / "Lib.mdb").string());
            // The column and the offset change the copied pattern while it is written; the board
            // itself keeps its pads.
            b.landPatternFrom(w.board("A"), "SO8", "SO8", column, off);
            b.packageFor(w.board("A"), "SO8", "SO8", "SO8PKG", "GULLWING");
            b.done();
            S& s = w.open();
            chooseFile(w, (dir / "Lib.mdb").string());
            s.cmdImportPackages.user().click();
            // A pad that does not fit keeps the package out of the project. It is no fault of the
            // file, so no message is queued for it.
            EXPECT_EQ(w.project().colPackages()->Exists("SO8PKG"), off != 2.0) << column << " " << off;
        }
    }
}

// The pad test compares as the library's columns do: names and shapes with
// ASCII letters folded and no other, a NULL never equal, any row of the pad's
// name may fit, and a value is read only where the test reaches it.
TEST(AssignPackagesImport, PadRowsFitAsTheLibraryComparesThem) {
    // There are three outcomes. The package is imported, it is passed over without a word because
    // its pads do not fit, or the library is refused with a message. The two flags tell them
    // apart, and no case sets both.
    struct Case {
        const char* what;
        const char* shape;  // of the board's SO8 pads; null: as they are
        std::vector<std::string> edits;
        bool matches;
        bool refused;
    };
    // In the case of the far row, pad 2 at X gets a copy at X + 50. Then the row with the lowest
    // rowid moves to X + 50 and the one with the highest back to X, so the row that fits is read
    // second. The two NULL sizes differ in reach: on a row of another shape the test stops before
    // the size, while on the fitting row it must read it and the library is refused.
    const std::vector<Case> cases = {
        {"as stored", nullptr, {}, true, false},
        {"names and shapes in other ASCII case", nullptr,
         {"UPDATE LP_Pad SET Shape = lower(Shape) || '', Name = Name || 'x' WHERE LandPatternName = 'SO8';",
          "UPDATE LP_Pad SET Name = substr(Name, 1, length(Name) - 1) WHERE LandPatternName = 'SO8';"},
         true, false},
        {"a shape's other case beyond ASCII", "pad\xc3\xa9",
         {"UPDATE LP_Pad SET Shape = 'PAD\xc3\x89' WHERE LandPatternName = 'SO8';"}, false, false},
        {"a shape equal beyond ASCII", "pad\xc3\xa9",
         {"UPDATE LP_Pad SET Shape = 'PAD\xc3\xa9' WHERE LandPatternName = 'SO8';",
          "UPDATE Pin SET PadShape = 'Rectangle' WHERE PackageName = 'SO8PKG';"},
         true, false},
        {"a NULL SMD", nullptr, {"UPDATE LP_Pad SET SMD = NULL WHERE LandPatternName = 'SO8' AND Name = '3';"}, false,
         false},
        {"a NULL name", nullptr, {"UPDATE LP_Pad SET Name = NULL WHERE LandPatternName = 'SO8' AND Name = '3';"}, false,
         false},
        {"a far row before the fitting one of the same name", nullptr,
         {"INSERT INTO LP_Pad SELECT Name, SMD, Rotation, XLocation + 50, YLocation, Shape, XSize, YSize, DrillSize, "
          "LandPatternName FROM LP_Pad WHERE LandPatternName = 'SO8' AND Name = '2';",
          "UPDATE LP_Pad SET XLocation = XLocation + 50 WHERE rowid = (SELECT min(rowid) FROM LP_Pad WHERE "
          "LandPatternName = 'SO8' AND Name = '2');",
          "UPDATE LP_Pad SET XLocation = XLocation - 50 WHERE rowid = (SELECT max(rowid) FROM LP_Pad WHERE "
          "LandPatternName = 'SO8' AND Name = '2');"},
         true, false},
        {"a NULL size on a row of another shape", nullptr,
         {"INSERT INTO LP_Pad SELECT Name, SMD, Rotation, XLocation, YLocation, 'OTHER', XSize, NULL, DrillSize, "
          "LandPatternName FROM LP_Pad WHERE LandPatternName = 'SO8' AND Name = '2';"},
         true, false},
        {"a NULL size on the fitting row", nullptr,
         {"UPDATE LP_Pad SET YSize = NULL WHERE LandPatternName = 'SO8' AND Name = '2';"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssignPackagesWorld w;
        twtest::TempDir dir;
        // The board's shape is set before the library is copied from it, so both sides begin equal
        // and the SQL edits make the difference.
        if (c.shape)
            for (const auto& lp : *w.board("A").colLandPatterns())
                if (lp->strName == "SO8")
                    for (const auto& pad : *lp->colPads()) pad->strShape = c.shape;
        PackageLibraryBuilder b((dir / "Lib.mdb").string());
        b.landPatternFrom(w.board("A"), "SO8");
        b.packageFor(w.board("A"), "SO8", "SO8", "SO8PKG", "GULLWING");
        for (const std::string& sql : c.edits) b.execute(sql);
        b.done();
        S& s = w.open();
        chooseFile(w, (dir / "Lib.mdb").string());
        // The message is answered just where one is expected. In the other cases an unplanned
        // message has no answer waiting.
        if (c.refused) w.ui().answerMessage(ui::MsgResult::Ok);
        s.cmdImportPackages.user().click();
        EXPECT_EQ(w.project().colPackages()->Exists("SO8PKG"), c.matches);
        // rfind with position 0 tests whether the text starts with the phrase. The list is checked
        // for being empty first, because back() needs an element.
        const bool refused = !w.ui().messages().empty() &&
                             w.ui().messages().back().text.rfind("The package library specified is invalid.", 0) == 0;
        EXPECT_EQ(refused, c.refused);
    }
}

// The files range from no database at all to a sound library with one bad value. In each case the
// model, the drawings, the remembered folder and the form must be as before.
TEST(AssignPackagesImport, EachBadLibraryIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path, AssignPackagesWorld& w)> make;
    };
    // Most entries build the sound library first and then spoil one thing, so the refusal can come
    // from nothing else.
    const std::vector<Case> cases = {
        {"a text file", [](const std::string& path, AssignPackagesWorld&) {
             twtest::writeFileBytes(path, std::string(2000, 'x'));
         }},
        {"an empty file", [](const std::string& path, AssignPackagesWorld&) { twtest::writeFileBytes(path, ""); }},
        {"a missing column", [](const std::string& path, AssignPackagesWorld& w) {
             standardLibrary(w, path);
             db::Connection c;
             c.open(path);
             // SQLite does not drop a column that an index uses, so the index has to go first.
             c.execute("DROP INDEX ixLandPatternPads;");
             c.execute("ALTER TABLE LandPattern DROP COLUMN PadCount;");
         }},
        {"a NULL family", [](const std::string& path, AssignPackagesWorld& w) {
             standardLibrary(w, path);
             db::Connection c;
             c.open(path);
             // One package of four is spoilt. CHIPPKG and SO8PKG are still sound, yet they must
             // not come in either.
             c.execute("UPDATE Package SET Family = NULL WHERE PackageName = 'B2';");
         }},
        {"a pin on no pad", [](const std::string& path, AssignPackagesWorld& w) {
             standardLibrary(w, path);
             db::Connection c;
             c.open(path);
             // SO8 has no pad named Z9, so the pin of the package has nothing to stand on.
             c.execute("UPDATE Pin SET Name = 'Z9', Number = 99 WHERE PackageName = 'SO8PKG' AND Name = '8';");
         }},
        {"two pins on one pad", [](const std::string& path, AssignPackagesWorld& w) {
             standardLibrary(w, path);
             db::Connection c;
             c.open(path);
             // Pin A2 takes the name of A1, so two rows of B2 claim the same pad.
             c.execute("UPDATE Pin SET Name = 'A1', Number = 1 WHERE PackageName = 'B2' AND Name = 'A2';");
         }},
        {"a text length", [](const std::string& path, AssignPackagesWorld& w) {
             standardLibrary(w, path);
             db::Connection c;
             c.open(path);
             // SQLite keeps a text in a numeric column if it cannot be read as a number, so the
             // import has to check the stored kind itself.
             c.execute("UPDATE Pin SET Length = 'long' WHERE PackageName = 'B2';");
         }},
        {"a missing table", [](const std::string& path, AssignPackagesWorld& w) {
             standardLibrary(w, path);
             db::Connection c;
             c.open(path);
             c.execute("DROP TABLE Pin;");
         }},
        {"a truncated file", [](const std::string& path, AssignPackagesWorld& w) {
             standardLibrary(w, path);
             const std::string bytes = twtest::readFileBytes(path);
             // Half of the bytes keeps the header, so the file still looks like a database at its
             // start and fails later, while it is being read.
             twtest::writeFileBytes(path, bytes.substr(0, bytes.size() / 2));
         }},
        {"an orientation beyond 16 bits", [](const std::string& path, AssignPackagesWorld& w) {
             standardLibrary(w, path);
             db::Connection c;
             c.open(path);
             // 70000 does not fit a signed 16-bit number, whose largest value is 32767; cut to 16
             // bits it would turn into 4464 without notice.
             c.execute("UPDATE Pin SET Orientation = 70000 WHERE PackageName = 'B2';");
         }},
        {"an infinite length", [](const std::string& path, AssignPackagesWorld& w) {
             standardLibrary(w, path);
             db::Connection c;
             c.open(path);
             // SQLite reads 9e999 as infinity, since it is beyond the largest double.
             c.execute("UPDATE Pin SET Width = 9e999 WHERE PackageName = 'SO8PKG';");
         }},
    };
    // Either debug mode takes the same road: nothing is skipped.
    for (const bool debug : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(debug ? "debug mode" : "no debug mode");
        AssignPackagesWorld w;
        twtest::TempDir dir;
        const std::string path = (dir / "Bad.mdb").string();
        c.make(path, w);
        S& s = w.open();
        // The debug flag is global to the program, so its value is kept here and put back at the
        // end of the case.
        const bool wasDebug = mdlMain::g_blnDebug;
        mdlMain::g_blnDebug = debug;
        // Taken after the form is open, so that whatever opening does is not blamed on the import.
        const std::string before = modelState(w);
        const int geometries = liveGeometries(w.box.viewer().document());
        const std::string folder = g_clsPlexora->strPackageLibraryPath;
        chooseFile(w, path);
        w.ui().answerMessage(ui::MsgResult::Ok);
        s.cmdImportPackages.user().click();
        ASSERT_FALSE(w.ui().messages().empty()) << c.what;
        const std::string text = w.ui().messages().back().text;
        // The fixed sentence and the path must begin the message; the reason that follows varies
        // from case to case and is printed on failure.
        EXPECT_EQ(text.rfind("The package library specified is invalid.\r\n\r\n" + path, 0), 0u) << c.what << ": " << text;
        EXPECT_EQ(modelState(w), before) << c.what;
        EXPECT_EQ(liveGeometries(w.box.viewer().document()), geometries) << c.what;
        EXPECT_EQ(g_clsPlexora->strPackageLibraryPath, folder) << c.what;
        // After a refusal the step must still be open and usable, so that another file can be
        // chosen.
        EXPECT_TRUE(s.isLoaded() && s.enabled()) << c.what;
        mdlMain::g_blnDebug = wasDebug;
    }
}

// A library whose tables are not the ones this program makes is refused naming the table before any query
// runs on it (a generated column can make each row of a query cost seconds), and so is one holding a virtual
// table, a generated column or a default that is an expression anywhere; plain tables beside them are left alone.
TEST(AssignPackagesImport, ALibraryOfOtherTablesIsRefusedNamingTheTable) {
    struct Case {
        const char* what;
        const char* sql;
        std::string said;  // "" when the library is taken
    };
    // The altered tables mostly keep the names a query would ask for, so just a look at the schema
    // can tell them apart. Tables renamed to P2 stay in the file and are not what is complained
    // of, since plain extra tables are allowed. The last case is the accepted one: a default of
    // 'none' or CURRENT_TIME is no expression, while one in brackets such as zeroblob(1000) is.
    const std::vector<Case> cases = {
        {"a column more", "ALTER TABLE LandPattern ADD COLUMN Heavy INTEGER GENERATED ALWAYS AS (length(Name)) VIRTUAL;",
         "the table LandPattern has the column Heavy beyond its 3"},
        {"a generated column in a column's place",
         "DROP INDEX ixLandPatternPads; ALTER TABLE LandPattern DROP COLUMN PadCount; "
         "ALTER TABLE LandPattern ADD COLUMN PadCount INTEGER GENERATED ALWAYS AS (length(Name) - 1) VIRTUAL;",
         "the table LandPattern: the column PadCount is generated or hidden"},
        {"a column of another kind", "DROP INDEX ixLandPatternPads; ALTER TABLE LandPattern DROP COLUMN PadCount; "
                                     "ALTER TABLE LandPattern ADD COLUMN PadCount TEXT;",
         "the table LandPattern: the column PadCount is of type \"TEXT\", not INTEGER"},
        {"a view in a table's place",
         "ALTER TABLE Threshold RENAME TO T2; CREATE VIEW Threshold AS SELECT * FROM T2;",
         "the table Threshold is a view, not a table"},
        {"columns in another order",
         "ALTER TABLE PackageLandPattern RENAME TO P2; CREATE TABLE PackageLandPattern (LandPatternName TEXT, "
         "PackageName TEXT); INSERT INTO PackageLandPattern SELECT LandPatternName, PackageName FROM P2;",
         "the table PackageLandPattern has the column LandPatternName where PackageName belongs"},
        {"a CHECK constraint",
         "ALTER TABLE PackageLandPattern RENAME TO P2; CREATE TABLE PackageLandPattern (PackageName TEXT, "
         "LandPatternName TEXT CHECK (LandPatternName <> '')); INSERT INTO PackageLandPattern SELECT * FROM P2;",
         "it holds a CHECK constraint on the table PackageLandPattern, which this program does not make"},
        {"an index on an expression", "CREATE INDEX lower ON LP_Pad (lower(Name));",
         "it holds the index \"lower\" on an expression of the table LP_Pad, which this program does not make"},
        {"a full-text table over an endless view in a table's place",
         "CREATE VIEW Endless AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
         "SELECT n AS rowid, 'L' || n AS Name FROM r; DROP TABLE LandPattern; "
         "CREATE VIRTUAL TABLE LandPattern USING fts5(Name, SMD, PadCount, content='Endless', content_rowid='rowid');",
         "it holds the virtual table LandPattern, which this program does not make"},
        {"a generated column beside them", "CREATE TABLE Notes (Text TEXT, Heavy GENERATED ALWAYS AS (zeroblob(1000)));",
         "it holds the generated column Heavy of the table Notes, which this program does not make"},
        {"a default that is an expression",
         "ALTER TABLE PackageLandPattern RENAME TO P2; CREATE TABLE PackageLandPattern (PackageName TEXT, "
         "LandPatternName TEXT DEFAULT (zeroblob(1000))); INSERT INTO PackageLandPattern SELECT * FROM P2;",
         "it holds a default that is no plain value on the column LandPatternName of the table PackageLandPattern, "
         "which this program does not make"},
        {"a table of the user's beside them", "CREATE TABLE Notes (Text TEXT DEFAULT 'none', Made DEFAULT CURRENT_TIME);",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssignPackagesWorld w;
        twtest::TempDir dir;
        const std::string path = (dir / "Other.mdb").string();
        standardLibrary(w, path);
        {
            // The block ends the connection before the form opens the same file.
            db::Connection conn;
            conn.open(path);
            // Puts the statements into one transaction, so the file never holds half of a change.
            conn.execute("BEGIN;");
            std::string sql = c.sql;
            // Splits the text at semicolons and runs the pieces one by one. This works because no
            // statement in the table has a semicolon inside a literal; pieces made of blanks are
            // skipped, and a last piece without a semicolon runs to the end.
            for (size_t at = 0, end; at < sql.size(); at = end + 1) {
                end = sql.find(';', at);
                if (end == std::string::npos) end = sql.size();
                const std::string one = sql.substr(at, end - at);
                if (one.find_first_not_of(' ') != std::string::npos) conn.execute(one + ";");
            }
            conn.execute("COMMIT;");
        }
        S& s = w.open();
        const std::string before = modelState(w);
        chooseFile(w, path);
        // For the accepted library no message is queued, and a changed model is the proof that it
        // was imported.
        if (c.said.empty()) {
            s.cmdImportPackages.user().click();
            EXPECT_NE(modelState(w), before);
            continue;
        }
        w.ui().answerMessage(ui::MsgResult::Ok);
        s.cmdImportPackages.user().click();
        ASSERT_FALSE(w.ui().messages().empty());
        const std::string text = w.ui().messages().back().text;
        EXPECT_EQ(text.rfind("The package library specified is invalid.\r\n\r\n" + path, 0), 0u) << text;
        // The reason must name the table and, where it applies, the column, so that the refusal is
        // known to come from the schema check and not from a query that failed later.
        EXPECT_NE(text.find("the file is not a package library as this program makes them: " + c.said),
                  std::string::npos)
            << text;
        EXPECT_EQ(modelState(w), before);
    }
}

// A library value the project file could not read back is refused naming its
// table, row and column, and changes nothing; one world takes every case.
TEST(AssignPackagesImport, ValuesTheProjectFileCannotReadBackAreRefusedNamingTheColumn) {
    // The value is pasted into the SQL as it stands, so texts carry their own quotes and numbers
    // do not.
    struct Case {
        const char* table;
        const char* column;
        const char* value;  // as SQL
        const char* where;  // what the message names before the column
    };
    const char* pin = "table Pin, package SO8PKG, row ";  // and the row of pin 3
    const char* package = "table Package, package SO8PKG";
    const char* packageRow = "table Package, land pattern SO8, row 1";
    // Sizes and pitches may not be below zero, while places and offsets may, within bounds; values
    // just past ten million are refused. The orientation is tested after conversion, as 360 minus
    // the stored number: 3960.5 gives -3600.5 and -3241 gives 3601, both outside the range from
    // -3600 to 3600. Unknown names of shapes and families are refused as well.
    const std::vector<Case> cases = {
        {"Pin", "Length", "-1", pin},
        {"Pin", "Width", "10000000.5", pin},
        {"Pin", "Offset", "-10000001", pin},
        {"Pin", "XLocation", "1e39", pin},
        {"Pin", "YLocation", "-2147483648", pin},
        {"Pin", "Pitch", "-0.5", pin},
        {"Pin", "PadXLocation", "100000000", pin},
        {"Pin", "PadYLocation", "-1e9", pin},
        {"Pin", "PadXSize", "-1", pin},
        {"Pin", "PadYSize", "1e9", pin},
        {"Pin", "PadRotation", "1e39", pin},
        {"Pin", "OCXOrientation", "1.7976931348623157e308", pin},
        {"Pin", "OCXOrientation", "3960.5", pin},  // an NDF orientation of -3600.5
        {"Pin", "OCXOrientation", "-3241", pin},
        {"Pin", "Number", "-1", pin},
        {"Pin", "Shape", "'Rectangla'", pin},
        {"Pin", "PadShape", "'Roun@d'", pin},
        {"Pin", "Family", "'GRB2'", pin},
        {"Package", "BodyLength", "-1", package},
        {"Package", "Centroid", "1e39", package},
        {"Package", "XCentroid", "-10000000.5", package},
        {"Package", "YCentroid", "2147483648e10", package},
        {"Package", "PitchPadLength", "-1", package},
        {"Package", "PitchPadWidth", "1e39", package},
        {"Package", "SinglePinPitch", "-0.001", package},
        {"Package", "Family", "'GRB2'", packageRow},
        {"Package", "Family", "'\u6F22\u5B57'", packageRow},
    };
    // One world can serve all cases because a refused import changes nothing. A case that did
    // change something would make the comparisons after it fail too.
    AssignPackagesWorld w;
    S& s = w.open();
    const std::string before = modelState(w);
    const int geometries = liveGeometries(w.box.viewer().document());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column + " = " + c.value);
        twtest::TempDir dir;
        const std::string lib = standardLibrary(w, dir / "Lib.mdb");
        {
            db::Connection db;
            db.open(lib);
            // The condition on pin 3 is added for the table Pin alone. The other pins stay sound,
            // so the row named in the message can be checked.
            db.execute(std::string("UPDATE ") + c.table + " SET " + c.column + " = " + c.value +
                       " WHERE PackageName = 'SO8PKG'" + (std::string(c.table) == "Pin" ? " AND Name = '3';" : ";"));
        }
        std::string where = c.where;
        // The row number is worked out from the file: the pins of SO8PKG whose rowid is not above
        // that of pin 3 are counted. If pin 3 was the third one written, this gives 3.
        if (where == pin)
            where += PackageLibraryBuilder::scalar(lib, "SELECT count(*) FROM Pin WHERE PackageName = 'SO8PKG' AND rowid <= "
                                                        "(SELECT rowid FROM Pin WHERE PackageName = 'SO8PKG' AND Name = '3');");
        // Messages pile up in the shared world, so they are cleared to keep the last message of an
        // earlier case from being taken for this one.
        w.ui().clearRecords();
        chooseFile(w, lib);
        w.ui().answerMessage(ui::MsgResult::Ok);
        s.cmdImportPackages.user().click();
        const std::string text = w.ui().messages().empty() ? "(no message)" : w.ui().messages().back().text;
        // Fixed order: sentence, path, place, column. The reason after the column is left open.
        EXPECT_EQ(text.rfind("The package library specified is invalid.\r\n\r\n" + lib + "\r\n" + where +
                                 ": column " + c.column + ": ",
                             0),
                  0u)
            << text;
        EXPECT_EQ(modelState(w), before);
        EXPECT_EQ(liveGeometries(w.box.viewer().document()), geometries);
    }
}

// What the import takes, the project file reads back: a library whose values
// are all at the bounds imports, saves and opens again with its package whole;
// one a little beyond them is refused.
TEST(AssignPackagesImport, APackageAtTheBoundsSavesAndOpensAgainWhole) {
    // The bound comes from the same constant the project file uses, so the test moves along if the
    // bound is changed.
    const std::string largest = compat::generalNumberText(projectFileBounds::kLargestLengthMils);
    // Puts values exactly on their limits, lengths and places on either the largest value or its
    // negative, sizes also on 0. The stored orientations -3240 and 3960 stand for 3600 and -3600.
    // The names 'orb2', 'OBLONG' and 'circle' are written in other letter case, so a name must be
    // taken whatever its case.
    const std::vector<std::string> atBounds = {
        "UPDATE Package SET Family = 'orb2', BodyLength = " + largest + ", Centroid = -" + largest +
            ", XCentroid = " + largest + ", YCentroid = -" + largest + ", PitchPadLength = 0, PitchPadWidth = " +
            largest + ", SinglePinPitch = " + largest + " WHERE PackageName = 'B2';",
        "UPDATE Pin SET Shape = 'OBLONG', Length = " + largest + ", Width = 0, Offset = -" + largest +
            ", XLocation = " + largest + ", YLocation = -" + largest +
            ", OCXOrientation = -3240 /* an NDF orientation of 3600 */, Pitch = " + largest +
            ", Family = 'No Test', PadXLocation = -" +
            largest + ", PadYLocation = " + largest + ", PadShape = 'circle', PadXSize = " + largest +
            ", PadYSize = 0 WHERE PackageName = 'B2' AND Name = 'A1';",
        "UPDATE Pin SET Number = 0, OCXOrientation = 3960 WHERE PackageName = 'B2' AND Name = 'B2';",
    };
    struct Case {
        const char* what;
        std::vector<std::string> edits;
        bool imported;
    };
    // The same edits plus one more, applied last: it raises the place of A1 from the bound to half
    // a unit above it, so that one value alone causes the refusal.
    std::vector<std::string> beyond = atBounds;
    beyond.push_back("UPDATE Pin SET XLocation = XLocation + 0.5 WHERE PackageName = 'B2' AND Name = 'A1';");
    const std::vector<Case> cases = {{"at the bounds", atBounds, true}, {"a place beyond them", beyond, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssignPackagesWorld w;
        twtest::TempDir dir;
        const std::string lib = standardLibrary(w, dir / "Lib.mdb");
        {
            // All edits go through one connection, which the block closes before the import reads
            // the file.
            db::Connection db;
            db.open(lib);
            for (const std::string& sql : c.edits) db.execute(sql);
            // The largest Single either way, as the CAD data's angles may be: 15 digits make it a little larger.
            db.execute("UPDATE Pin SET PadRotation = ? WHERE PackageName = 'B2' AND Name = 'A1';",
                       {-static_cast<double>(FLT_MAX)});
            // Passed as a parameter and not as text, so the exact double reaches the file without
            // being rounded to decimal digits on the way.
            db.execute("UPDATE Pin SET PadRotation = ? WHERE PackageName = 'B2' AND Name = 'B2';",
                       {static_cast<double>(FLT_MAX)});
        }
        S& s = w.open();
        chooseFile(w, lib);
        if (!c.imported) w.ui().answerMessage(ui::MsgResult::Ok);
        s.cmdImportPackages.user().click();
        EXPECT_EQ(w.project().colPackages()->Exists("B2"), c.imported);
        // Tests the project and not the flag of the case, so a failed import of the good library
        // stops here with its message and does not go on to save a package that is missing.
        if (!w.project().colPackages()->Exists("B2")) {
            ASSERT_FALSE(w.ui().messages().empty());
            EXPECT_EQ(w.ui().messages().back().text.rfind("The package library specified is invalid.", 0), 0u);
            continue;
        }
        // The package as the project file holds it, before the save and after the open.
        auto written = [] {
            // Writes out the project and cuts the element of B2 from its opening tag up to its
            // closing one. An absent package gives an empty string.
            const std::string file = steps_test::WholeProjectFile::write();
            const size_t from = file.find("<Package name=\"B2\"");
            return from == std::string::npos ? std::string() : file.substr(from, file.find("</Package>", from) - from);
        };
        const std::string before = written();
        // Two empty strings would compare equal at the end, so the text must first prove to reach
        // down to pin C3.
        ASSERT_NE(before.find("<Pin name=\"C3\""), std::string::npos) << before;
        // From here on a message can come from the save or the reopening alone, and each one is
        // reported as a failure.
        w.ui().clearRecords();
        ASSERT_TRUE(w.saveAndReopen());
        for (const auto& m : w.ui().messages()) ADD_FAILURE() << m.text;
        // The project is asked for the package again, since the one from before belongs to the
        // project that was closed.
        EXPECT_EQ(w.project().colPackages()->Item("B2")->colPins()->Count(), 9);
        // The text of a saved and reopened package must be the same to the last character, which
        // covers every value set at its bound above.
        EXPECT_EQ(written(), before);
    }
}

// Both reasons for the dialog are met in one import: a name already taken, answered with a new
// name, and a name with a forbidden character, answered with Skip.
TEST(AssignPackagesImport, NameCollisionsAskForANewNameOrSkip) {
    AssignPackagesWorld w;
    twtest::TempDir dir;
    const std::string lib = standardLibrary(w, dir / "Lib.mdb");
    // SO8PKG is in the project already, from elsewhere; "B|1" breaks the name rule.
    w.project().colPackages()->Add("so8pkg", 0, true, "GULLWING", 0, 0, 0, "", "New Package", 0, 0, "so8pkg");
    {
        db::Connection c;
        c.open(lib);
        // The name links three tables, so it is changed in all of them; otherwise the package
        // would lose its pattern and its pins and be refused for that.
        c.execute("UPDATE Package SET PackageName = 'B|1' WHERE PackageName = 'B1';");
        c.execute("UPDATE PackageLandPattern SET PackageName = 'B|1' WHERE PackageName = 'B1';");
        c.execute("UPDATE Pin SET PackageName = 'B|1' WHERE PackageName = 'B1';");
    }
    std::vector<std::string> asked;
    // One handler serves both dialogs and decides by the name proposed in the box. It accepts
    // either spelling, since the project has "so8pkg" and the library "SO8PKG".
    w.ui().onModal(frmDialogImportPackageCollisions::kName, [&](ui::Form& f) {
        auto& d = static_cast<frmDialogImportPackageCollisions&>(f);
        asked.push_back(d.lblMessage.caption());
        if (d.txtNewPackageName.text() == "so8pkg" || d.txtNewPackageName.text() == "SO8PKG") {
            d.txtNewPackageName.setText("SO8NEW");
            d.OKButton.user().click();
        } else {
            d.cmdSkip.user().click();
        }
    });
    S& s = w.open();
    chooseFile(w, lib);
    s.cmdImportPackages.user().click();
    // Sorted because the order in which packages are asked about is not under test.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "The package name: B|1\r\n\r\nContains the following invalid characters:\r\n| \r\n\r\n"
                         "Please enter another name:",
                         "The package name: SO8PKG\r\n\r\nAlready Exists\r\n\r\nPlease enter another name:"}));
    const auto renamed = w.project().colPackages()->Item("SO8NEW");
    EXPECT_EQ(renamed->strSourceLibrary, "");
    // A renamed package counts as new, while SO8PKG imported under its own name reads "No
    // Changes". Its pins still come from the library, all eight.
    EXPECT_EQ(renamed->strStatus, "New Package");
    EXPECT_EQ(renamed->colPins()->Count(), 8);
    // Skip leaves out that one package and no other: B2 of the same land pattern is still
    // imported.
    EXPECT_FALSE(w.project().colPackages()->Exists("B|1"));
    EXPECT_TRUE(w.project().colPackages()->Exists("B2"));
}

// A package name holding a control byte (DEL, NUL) or a tab, which no list of
// the name rule holds, is refused as the rule's characters are, the name and
// the byte shown in their visible form; a new name typed is taken.
TEST(AssignPackagesImport, APackageNameWithAControlByteAsksForANewName) {
    // The library's name is given as an SQL expression, because char(n) can make bytes that cannot
    // be written visibly in a literal. The tab shows as <U+0009> in the name but as "tab" in the
    // list of characters.
    const struct {
        const char* sql;  // the library's name of B1
        std::string shown, bytes;
    } cases[] = {
        {"'B' || char(127) || '1'", "B<U+007F>1", "<U+007F> "},
        {"'B' || char(0) || '1'", "B<U+0000>1", "<U+0000> "},
        {"'B' || char(9) || '1'", "B<U+0009>1", "tab "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        AssignPackagesWorld w;
        twtest::TempDir dir;
        const std::string lib = standardLibrary(w, dir / "Lib.mdb");
        {
            db::Connection db;
            db.open(lib);
            // Renames B1 in all three tables that hold the name, so that the package stays whole
            // and the name is its one trouble.
            for (const char* table : {"Package", "PackageLandPattern", "Pin"})
                db.execute(std::string("UPDATE ") + table + " SET PackageName = " + c.sql + " WHERE PackageName = 'B1';");
        }
        std::vector<std::string> asked;
        w.ui().onModal(frmDialogImportPackageCollisions::kName, [&](ui::Form& f) {
            auto& d = static_cast<frmDialogImportPackageCollisions&>(f);
            asked.push_back(d.lblMessage.caption());
            // The new name is typed on every call. Since the list of questions must have exactly
            // one entry, "B1NEW" must have been taken at the first try.
            d.txtNewPackageName.setText("B1NEW");
            d.OKButton.user().click();
        });
        S& s = w.open();
        chooseFile(w, lib);
        s.cmdImportPackages.user().click();
        EXPECT_EQ(asked, (std::vector<std::string>{"The package name: " + c.shown +
                                                   "\r\n\r\nContains the following invalid characters:\r\n" +
                                                   c.bytes + "\r\n\r\nPlease enter another name:"}));
        EXPECT_TRUE(w.project().colPackages()->Exists("B1NEW"));
        // Looks at every package in the project, so a control byte that slipped in under another
        // name is found as well. The cast keeps bytes above 127 from becoming negative where char
        // is signed.
        for (const auto& package : *w.project().colPackages())
            for (const char ch : package->strName) EXPECT_FALSE(compat::isControlByte(static_cast<unsigned char>(ch)));
    }
}

}  // namespace

namespace {

// Imports tuned thresholds into a project that already has one subtype differing just in letter
// case, then cancels the step to see them put back.
TEST(AssignPackagesImport, TunedSubtypesArePairsAndACaseVariantIsAsked) {
    AssignPackagesWorld w;
    twtest::TempDir dir;
    const std::string lib = (dir / "Lib.mdb").string();
    {
        PackageLibraryBuilder b(lib);
        // "AB" with "C" and "A" with "BC" both join to "ABC", so a key made by joining the two
        // would mix up their thresholds. The values 10 and 20 show whether they were kept apart.
        b.threshold("AB", "C", "ALG", "T1", "10");
        b.threshold("A", "BC", "ALG", "T1", "20");
        b.threshold("A", "BC", "ALG", "T2", "21");
        b.threshold("X", "Y", "ALG", "T1", "30");
        b.done();
    }
    auto tuned = w.project().colThresholdsTuned();
    // Uses the entry "A" if the project has one, since adding it again would be a duplicate.
    auto a = tuned->Exists("A") ? tuned->Item("A") : tuned->Add("A", "A");
    a->dictSubtypeList()->Add("bc", 1);
    auto alg = a->colThreshAlgs()->Add("ALG", "ALG");
    // The project's own T1 has the value "1" under "bc". It is what the import may replace and
    // what Cancel must bring back.
    alg->colThreshSubtypes()->Add("bc", 0, "bc")->colThresholds()->Add("T1", "1", " ", "tuned", "T1");
    std::vector<std::string> offered;
    w.ui().onModal(frmDialogThreshSubCollisions::kName, [&](ui::Form& f) {
        auto& d = static_cast<frmDialogThreshSubCollisions&>(f);
        // Lists what the dialog offers, from row 1 on because of the heading. Columns 2 and 3
        // together give the pair, here "A/BC".
        for (int r = 1; r < d.fgSubtypes.rows(); ++r)
            offered.push_back(d.fgSubtypes.text(r, 2) + "/" + d.fgSubtypes.text(r, 3));
        // Marks the offered row as accepted before OK.
        d.fgSubtypes.setText(1, 1, "1");
        d.OKButton.user().click();
    });
    S& s = w.open();
    chooseFile(w, lib);
    s.cmdImportPackages.user().click();
    // Just the case variant is asked about; AB with C and X with Y are new to the project and come
    // in without a question.
    EXPECT_EQ(offered, std::vector<std::string>{"A/BC"});
    ASSERT_TRUE(tuned->Exists("AB"));
    EXPECT_EQ(tuned->Item("AB")->colThreshAlgs()->Item("ALG")->colThreshSubtypes()->Item("C")->colThresholds()->Item("T1")->strThreshValue, "10");
    EXPECT_TRUE(tuned->Exists("X"));
    const auto bc = a->colThreshAlgs()->Item("ALG")->colThreshSubtypes()->Item("BC");
    // The accepted subtype takes the library's values: T1 goes from 1 to 20, and T2 is added with
    // 21.
    EXPECT_EQ(bc->colThresholds()->Item("T1")->strThreshValue, "20");
    EXPECT_EQ(bc->colThresholds()->Item("T2")->strThreshValue, "21");

    // Cancel after the import puts the tuned thresholds back as they were at opening.
    w.ui().answerMessage(ui::MsgResult::Ok);
    s.cmdCancel.user().click();
    // The collection is fetched from the project again and not read through the earlier pointer,
    // so the check holds whether Cancel replaces the collection or restores its contents.
    EXPECT_FALSE(w.project().colThresholdsTuned()->Exists("AB"));
    // Reads the value by the old spelling "bc". The 20 brought in by the import must be gone and
    // the 1 set at the start back in place.
    EXPECT_EQ(w.project()
                  .colThresholdsTuned()
                  ->Item("A")
                  ->colThreshAlgs()
                  ->Item("ALG")
                  ->colThreshSubtypes()
                  ->Item("bc")
                  ->colThresholds()
                  ->Item("T1")
                  ->strThreshValue,
              "1");
}

}  // namespace
