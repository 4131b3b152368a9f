/*
 * Runs the built splitpanl program as a child process and checks its exit status, its message and
 * the folder it writes. The fixture first exports the demo panel program, then builds both the
 * program's arguments and the expected output path from mdlMain::g_strNdfRoot, so the two agree on
 * the root. A successful run is compared file by file with the exported source folder. The failing
 * runs must give the status for bad arguments, bad input or a failed write, and name what was
 * wrong.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "NdfFixture.h"
#include "TestSupport.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainHashName.h"
#include "compat/Process.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "ndfcheck/mdlPackageChecksum.h"

namespace fs = std::filesystem;

namespace {

// Outcome of one child run; err is the captured output, which the failure messages print as well.
struct Result {
    int status;
    std::string err;
};

// A normal exit gives the exit code. A child ended by a signal gives the negated signal number,
// for example -11 for signal 11, so a crash can't pass for one of the expected statuses 0, 2, 3 or
// 4.
Result splitpanl(const std::vector<std::string>& args) {
    compat::ProcessOptions options;
    options.captureOutput = true;
    const compat::ProcessResult r = compat::runProcess(SPLITPANL_PROGRAM, args, options);
    return {r.signal == 0 ? r.exitCode : -r.signal, r.output};
}

// The demo's panel program, exported into the fixture's NDF root.
class SplitPanel : public ::testing::Test {
protected:
    SplitPanel() {
        fx_.buildExportDemo();
        std::string folder = mdlMain::g_strNdfRoot;
        // EXPECT and not ASSERT: GoogleTest's fatal assertions return from the function and can't
        // be used in a constructor. A failed export is recorded, but the test body still runs.
        EXPECT_TRUE(mdlNDFWrite::exportNdfs(folder, false));
    }
    // The five arguments in the order the program takes them; offset and overlap are passed as
    // text, as on a command line.
    std::vector<std::string> args(const std::string& divided = "Demo_split_é") const {
        return {mdlMain::g_strNdfRoot, "Demo", divided, "15000", "3000"};
    }
    // Program folders are named by the hash name and not by the plain panel name, so the expected
    // path has to go through getHashName with the same length of 8.
    fs::path divided(const std::string& name = "Demo_split_é") const {
        return fs::path(mdlMain::g_strNdfRoot) / mdlMain::getHashName(name, 8);
    }

    NdfFixture fx_;
};

TEST_F(SplitPanel, WritesADividedProgramThatVerifiesAndNamesTheDividedName) {
    const Result r = splitpanl(args());
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path out = divided();
    const std::string dirId = twtest::readFileBytes(out / "DIR_ID.DAT");
    // The name is passed with a UTF-8 é but must be stored as the single byte E9. If there were no
    // CR LF, find would give npos and the whole file would be compared, which fails unless it
    // holds just the name.
    EXPECT_EQ(dirId.substr(0, dirId.find("\r\n")), "Demo_split_\xE9");
    const std::string panel = twtest::readFileBytes(out / "panel.ndf");
    // The line break on both sides makes this match a whole line, not part of a longer one.
    EXPECT_NE(panel.find("\r\n.SUBPANEL_ID: Demo_split_\xE9\r\n"), std::string::npos);
    // One search string over two lines also fixes their order: the divided-board line must come
    // directly after the stage speed.
    EXPECT_NE(panel.find(".STAGE_SPEED: 2\r\n.CONTAINS_DIVIDED_BRD: TRUE\r\n"), std::string::npos);
    // Every file is there and verifies; only the two rewritten files differ.
    for (const auto& e : fs::recursive_directory_iterator(fx_.panelFolder())) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), fx_.panelFolder());
        // Fatal, because the checks below read this file.
        ASSERT_TRUE(fs::exists(out / rel)) << rel;
        const std::string name = rel.filename().string();
        // These three names are left out of the checksum check only; their bytes are still
        // compared with the source below.
        const bool trailer = name != "xout.ndf" && name != "splitComponentMappings.xml" && name != "logchk.dat";
        if (trailer) {
            EXPECT_TRUE(mdlPackage::verifyFileChecksum((out / rel).string())) << rel;
        }
        // Compares the path relative to the program folder, so a file of the same name in a
        // subfolder would count as an unchanged one.
        const bool rewritten = rel == "DIR_ID.DAT" || rel == "panel.ndf";
        // Works in both directions: a copied file must be identical, and a rewritten one must
        // really differ.
        EXPECT_EQ(twtest::readFileBytes(out / rel) == twtest::readFileBytes(e.path()), !rewritten) << rel;
    }
    // Run again: the older divided program is replaced, nothing is left beside it.
    ASSERT_EQ(splitpanl(args()).status, 0);
    // Looks through the root itself, not the divided folder, for any entry whose name contains
    // ".splitpanl".
    for (const auto& e : fs::directory_iterator(mdlMain::g_strNdfRoot))
        EXPECT_EQ(e.path().filename().string().find(".splitpanl"), std::string::npos) << e.path();
}

TEST_F(SplitPanel, BadArgumentsInputAndOutputGiveTheirStatus) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const std::string root = mdlMain::g_strNdfRoot;
    // Apart from the cases about the panel or the root, the rows use the existing "Demo" program,
    // so status 2 can come only from the argument under test. Control characters in a name are
    // expected back as code points, a line feed as <U+000A>. The length row uses 27 characters,
    // one over the limit of 26.
    const std::vector<Case> cases = {
        {"four arguments", {root, "Demo", "D", "1"}, 2, "expects 5 arguments"},
        {"an offset that is no number", {root, "Demo", "D", "12,5", "3000"}, 2, "the offset \"12,5\""},
        {"a negative overlap", {root, "Demo", "D", "1", "-3"}, 2, "the overlap \"-3\""},
        {"no such panel program", {root, "Other", "D", "1", "3"}, 3, mdlMain::getHashName("Other", 8)},
        {"no NDF root", {root + "/missing", "Demo", "D", "1", "3"}, 3, root + "/missing"},
        // The divided name goes into DIR_ID.DAT and panel.ndf's lines.
        {"a divided name with CR LF and a board record",
         {root, "Demo", "Div\r\n@DEMO_BOARD_A1 TOP TRUE 0 0 0 DEMO_BOARD_B1 0 0 0", "1", "3"}, 2,
         "the divided name \"Div<U+000D><U+000A>@DEMO_BOARD_A1 TOP TRUE 0 0 0 DEMO_BOARD_B1 0 0 0\" is no panel program name"},
        {"a divided name with a line feed", {root, "Demo", "Div\nX", "1", "3"}, 2, "\"Div<U+000A>X\" is no panel program name"},
        {"a divided name with a tab", {root, "Demo", "Div\tX", "1", "3"}, 2, "\"Div<U+0009>X\" is no panel program name"},
        {"a divided name with a blank", {root, "Demo", "Div X", "1", "3"}, 2, "\"Div X\" is no panel program name"},
        {"a divided name with a comment mark", {root, "Demo", "Div#1", "1", "3"}, 2, "\"Div#1\" is no panel program name"},
        {"a divided name with a record mark", {root, "Demo", "@Div", "1", "3"}, 2, "\"@Div\" is no panel program name"},
        {"a divided name of 27 characters", {root, "Demo", std::string(27, 'D'), "1", "3"}, 2, "at most 26 characters"},
    };
    for (const Case& c : cases) {
        const Result r = splitpanl(c.args);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        // main ends its message with one line feed, so a count of 1 means one line was printed. A
        // line feed from the divided name copied raw into the message would make it 2.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err;
        // A refused run must not leave a divided folder behind. The row with four arguments is
        // skipped here.
        if (c.args.size() == 5) { EXPECT_FALSE(fs::exists(divided(c.args[2]))) << c.name; }
    }
}

TEST_F(SplitPanel, ACorruptedFileIsRefusedNamingIt) {
    const fs::path landpat = fx_.panelFolder() / "landpat.ndf";
    std::string bytes = twtest::readFileBytes(landpat);
    // Flips the lowest bit of the byte after the first "@". The file keeps its length, so the
    // damage shows in its content alone.
    bytes[bytes.find("@") + 1] ^= 0x01;
    twtest::writeFileBytes(landpat, bytes);
    const Result r = splitpanl(args());
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find(landpat.string()), std::string::npos) << r.err;
    // The refusal must come without any divided folder having been put in place.
    EXPECT_FALSE(fs::exists(divided()));
}

TEST_F(SplitPanel, AnUnwritableDestinationGivesFour) {
    // A plain file at the destination path blocks the folder; the run has to report it and leave
    // the file's content as it was.
    twtest::writeFileBytes(divided(), "a file where the folder goes");
    const Result r = splitpanl(args());
    EXPECT_EQ(r.status, 4) << r.err;
    EXPECT_NE(r.err.find(divided().string()), std::string::npos) << r.err;
    EXPECT_EQ(twtest::readFileBytes(divided()), "a file where the folder goes");
    if (::geteuid() == 0) return;  // permissions do not bind the superuser
    // Clears the first obstacle, so that the second run can fail only through the missing write
    // permission.
    fs::remove(divided());
    fs::permissions(mdlMain::g_strNdfRoot, fs::perms::owner_write, fs::perm_options::remove);
    const Result denied = splitpanl(args());
    // Permission is given back before the status is checked, so the root is writable again
    // whatever the run returned.
    fs::permissions(mdlMain::g_strNdfRoot, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(denied.status, 4) << denied.err;
}

}  // namespace
