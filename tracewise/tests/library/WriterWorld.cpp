/*
 * Sets up what a library writer test needs: an in-memory project, scripted dialog answers, and
 * library files in a temporary directory. The constructor fills the project, and makeL1 later
 * derives a library from its board A, so both hold matching data apart from planned differences.
 * ScriptedFeedback records what it is asked and takes its answers from queues, front first. After
 * a run, dump turns a library into text and expectGolden compares that text with a stored file.
 */
#include "WriterWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "PackageLibraryBuilder.h"
#include "db/Connection.h"
#include "library/PackageLibrarySchema.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsThreshAlg.h"
#include "model/clsThreshSubtype.h"
#include "model/clsThreshTuned.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"

namespace library_test {

// The name is both input and output: the one shown is recorded first, then replaced by the
// scripted text, even by an empty one. When the script has run out, the name stays as it was.
W::Collision ScriptedFeedback::collision(const std::string& kind, const std::string& /*message*/, std::string& name) {
    collisionKinds.push_back(kind + ":" + name);
    // ADD_FAILURE marks the test as failed but does not leave the function, so an answer must
    // still be returned.
    if (collisions.empty()) {
        ADD_FAILURE() << "unexpected collision dialog for " << name;
        return W::SkipAll;
    }
    // The pair is copied, so it outlives the pop_front below.
    auto [answer, text] = collisions.front();
    collisions.pop_front();
    name = text;
    return answer;
}

std::string ScriptedFeedback::inputBox(const std::string& prompt, const std::string& /*title*/,
                                       const std::string& /*defaultText*/) {
    prompts.push_back(prompt);
    if (inputs.empty()) {
        ADD_FAILURE() << "unexpected input box: " << prompt;
        return {};
    }
    std::string s = inputs.front();
    inputs.pop_front();
    return s;
}

W::Answer ScriptedFeedback::messageBox(const std::string& text, W::Buttons buttons, W::Icon /*icon*/,
                                       const std::string& title) {
    messages.push_back(title + "|" + text);
    // Boxes with just an OK button use up no scripted answer. A run showing question, notice,
    // question needs two entries in answers but leaves three in messages.
    if (buttons == W::Buttons::Ok) return W::Answer::Ok;
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text;
        return W::Answer::No;
    }
    W::Answer a = answers.front();
    answers.pop_front();
    return a;
}

// The failure is recorded in either case; debugMode, false by default, decides whether the writer
// goes on.
bool ScriptedFeedback::goOnAfterFailure(const compat::Error& error) {
    failures.push_back(error.description);
    return debugMode;
}

namespace {

// The list gives x, y, rotation, while Add takes the rotation before x and y.
void pads(clsLandPattern& lp, const std::vector<std::tuple<const char*, float, float, float>>& list) {
    for (const auto& [name, x, y, rotation] : list)
        lp.colPads()->Add(name, 1, rotation, x, y, "Rectangle", 20, 60, 0, name);
    for (const auto& pad : *lp.colPads()) pad->blnSMD = true;
}

}  // namespace

WriterWorld::WriterWorld(int16_t pageUnit) {
    viewer.vx.document().unit = pageUnit;
    // Factor from mils to the page unit: with unit 2, 50 mils become 1.27 and 200 become 5.08. It
    // applies to the packages and pins below; the pads of the boards get the same numbers in both
    // units, and angles are not scaled.
    const double mm = pageUnit == 2 ? 0.0254 : 1.0;
    clsProject& p = *core.project;
    // Fresh collections must be in place before the Add calls below fill them.
    p.colBoards(std::make_shared<colBoards>());
    p.colPackages(std::make_shared<colPackages>());
    p.colThresholdsTuned(std::make_shared<colThreshTuned>());

    auto a = p.colBoards()->Add(1, 0, "A", 1, 0, 1000, 1000, "1");
    auto so8 = a->colLandPatterns()->Add(10, "SO8", true, "10");
    // The halves make the rounding to whole numbers visible: half to even turns 12.5 and 13.5 into
    // 12 and 14, half away from zero into 13 and 14.
    pads(*so8, {{"1", 12.5f, 0, 89.5f}, {"2", 13.5f, 50, 0}, {"3", -12.5f, 100, 0}});
    auto r0603 = a->colLandPatterns()->Add(11, "0603", true, "11");
    pads(*r0603, {{"1", -30, 0, 0}, {"2", 30, 0, 0}});
    // The numbers 10 and 11 are those given to the land patterns above. X1 has no package name and
    // X2 names a package the project lacks.
    for (auto [ref, geometry, package] : {std::tuple{"U1", 10, "SO8"}, std::tuple{"U2", 10, "SO8"},
                                          std::tuple{"R1", 11, "R0603"}, std::tuple{"TP1", 11, "PINLESS"},
                                          std::tuple{"X1", 11, ""}, std::tuple{"X2", 11, "NOSUCH"}})
        a->colComponents()->Add(ref, geometry, 0, "", 0, 0, 0, "Top", true, ref)->strPackageName = package;
    auto b = p.colBoards()->Add(2, 0, "B", 2, 0, 1000, 1000, "2");
    // Same name as on board A but other pads, so a land pattern name is only unique within its
    // board.
    auto so8b = b->colLandPatterns()->Add(20, "SO8", true, "20");
    pads(*so8b, {{"1", 0, 0, 0}, {"2", 50, 0, 0}, {"3", 100, 0, 0}});
    b->colComponents()->Add("U7", 20, 0, "", 0, 0, 0, "Top", true, "U7")->strPackageName = "SO8";

    // The path is the default file of makeL1, which is not created here; a test that needs it
    // calls makeL1. The package gets two pins although its land pattern has three pads.
    auto pkg = p.colPackages()->Add("SO8", 10, true, "GULLWING", 1, 200 * mm, 0, path("L1.mdb"), "Modified", 0, 0,
                                    "SO8");
    pkg->colPins()->Add("1", 1, "Gullwing", 50 * mm, 15 * mm, 0, 12.5 * mm, 0, 90, 90.5, 50 * mm, "GULLWING", "S1",
                        true, 12.5 * mm, 0, "Rectangle", 20 * mm, 60 * mm, 0, 0, "1");
    pkg->colPins()->Add("2", 2, "Gullwing", 50 * mm, 15 * mm, 0, 13.5 * mm, 50 * mm, 90, 0, 50 * mm, "GULLWING", "S1",
                        true, 13.5 * mm, 50 * mm, "Rectangle", 20 * mm, 60 * mm, 0, 0, "2");
    auto res = p.colPackages()->Add("R0603", 11, true, "RES", 0, 60 * mm, 0, "", "New Package", 0, 0, "R0603");
    res->colPins()->Add("1", 1, "Chip", 25 * mm, 30 * mm, 0, -30 * mm, 0, 0, 0, 60 * mm, "RES", "R", true, -30 * mm,
                        0, "Rectangle", 25 * mm, 30 * mm, 0, 0, "1");
    // PINLESS is used by TP1, while no component refers to UNUSED.
    p.colPackages()->Add("PINLESS", 11, true, "NONE", 0, 0, 0, "", "No Changes", 0, 0, "PINLESS");
    p.colPackages()->Add("UNUSED", 11, true, "NONE", 0, 0, 0, "", "No Changes", 0, 0, "UNUSED");

    auto g = p.colThresholdsTuned()->Add("GULLWING", "GULLWING");
    auto alg1 = g->colThreshAlgs()->Add("ALG1", "ALG1");
    auto t1 = alg1->colThreshSubtypes()->Add("T1", 0, "T1");
    t1->colThresholds()->Add("TH1", "5", "", "tuned", "TH1");
    t1->colThresholds()->Add("TH2", "7", "c", "initial", "TH2");
    alg1->colThreshSubtypes()->Add("T3", 1, "T3")->colThresholds()->Add("TH1", "1", "x", "tuned", "TH1");
    auto alg2 = g->colThreshAlgs()->Add("ALG2", "ALG2");
    alg2->colThreshSubtypes()->Add("T1", 0, "T1")->colThresholds()->Add("TH9", "2", " ", "tuned", "TH9");
    g->dictSubtypeMap()->Add("S1", "T1");
    g->dictSubtypeMap()->Add("S2", "T1");
    g->dictSubtypeMap()->Add("S3", "T3");
    // The numbers count the project subtypes mapped to each tuned one: S1 and S2 give 2 for T1, S3
    // gives 1 for T3. Keep them in step with the map above.
    g->dictSubtypeList()->Add("T1", 2);
    g->dictSubtypeList()->Add("T3", 1);
}

clsPackage& WriterWorld::package(const std::string& name) { return *core.project->colPackages()->Item(name); }
clsBoard& WriterWorld::board(const std::string& name) {
    for (const auto& b : *core.project->colBoards())
        if (b->strName == name) return *b;
    throw std::runtime_error("no board " + name);
}

std::string WriterWorld::makeLibrary(const std::string& name, const std::string& rows) {
    std::string args = path(name);
    if (!rows.empty()) {
        twtest::writeFileBytes(dir / (name + ".rows"), rows);
        args += " " + path(name + ".rows");
    }
    // A tool that exits with an error fails the test, but the path is returned all the same.
    EXPECT_EQ(std::system((std::string(TW_MKPKGLIB) + " " + args).c_str()), 0);
    return path(name);
}

std::string WriterWorld::makeL1(const std::string& name) {
    PackageLibraryBuilder l1(path(name));
    l1.landPatternFrom(board("A"), "SO8", "SO8", "XLocation", 1);
    l1.packageFor(board("A"), "SO8", "SO8", "SO8", "GULLWING");
    // Family and subtype join to the same text in pairs: AB+C and A+BC both give ABC, and the two
    // Universal rows both give Universal2DX. Code that keys on the joined text would mix them up,
    // and the values 1 to 4 show which row was taken.
    l1.threshold("AB", "C", "ALG1", "TH1", "1");
    l1.threshold("A", "BC", "ALG1", "TH1", "2");
    l1.threshold("Universal", "2DX", "ALG1", "TH1", "3");
    l1.threshold("Universal2D", "X", "ALG1", "TH1", "4");
    l1.done();
    return path(name);
}

std::string WriterWorld::makeThresholdDatabase(const std::string& name) {
    PackageLibraryBuilder::thresholdDatabase(path(name));
    return path(name);
}

std::string WriterWorld::dump(const std::string& library) {
    db::Connection c;
    c.openReadOnly(library);
    std::string out;
    for (const auto& t : PackageLibrarySchema::kTables) {
        out += std::string(t.name) + "\n";
        std::string sql = "SELECT ";
        // quote() keeps types apart, as 1, 1.0 and '1' come out differently. It also turns null
        // into the word NULL; without it, one null column would make the whole joined row null.
        // Two columns a and b give quote(a) || ' | ' || quote(b).
        for (size_t i = 0; i < t.columns.size(); ++i) sql += (i ? " || ' | ' || quote(" : "quote(") + std::string(t.columns[i].name) + ")";
        sql += std::string(" AS R FROM ") + t.name + " ORDER BY rowid;";
        for (auto r = c.query(sql); !r.eof(); r.moveNext()) out += "  " + r.text("R") + "\n";
    }
    c.close();
    return out;
}

void WriterWorld::expectGolden(const std::string& library, const std::string& name) {
    const std::string file = std::string(TW_LIBRARY_GOLDEN) + "/" + name + ".txt";
    const std::string actual = dump(library);
    // Setting the variable is enough, whatever its value. The golden file is then overwritten and
    // nothing is compared.
    if (std::getenv("TW_UPDATE_GOLDEN")) {
        std::ofstream(file, std::ios::binary) << actual;
        return;
    }
    EXPECT_EQ(actual, twtest::readFileBytes(file)) << file;
}

void WriterWorld::failInserts(const std::string& library, const std::string& table) {
    db::Connection c;
    c.open(library);
    // An index of a collation no connection knows: each write into the table fails
    // ("no such collation sequence: injected"), every read goes on.
    const std::string column = table == "Pin" || table == "LP_Pad" ? "Name" : "PackageName";
    // The index is first created with the built-in NOCASE, since SQLite refuses to create one with
    // an unknown collation. Its name is fixed, so a library can take this call once.
    c.execute("CREATE INDEX injected ON " + table + " (" + column + " COLLATE NOCASE);");
    c.execute("PRAGMA writable_schema = ON;");
    // The stored text can only be edited while writable_schema is on. Connections opened
    // afterwards read the changed definition.
    c.execute("UPDATE sqlite_master SET sql = replace(sql, 'COLLATE NOCASE', 'COLLATE injected') WHERE name = 'injected';");
    c.execute("PRAGMA writable_schema = OFF;");
    c.close();
}

}  // namespace library_test
