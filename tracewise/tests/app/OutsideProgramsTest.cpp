/*
 * Covers short hashed names, the NDF folder and file paths built from them, and running a child
 * program to its end. The path tests depend on the hash rule: the value 29OO6J9 that the first
 * test pins for "Panel1" returns in the expected folders. The shell tests start a helper
 * executable, named by a build macro, whose first argument selects what it does, such as recording
 * its arguments, exiting with a code or sleeping.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AssertRecorder.h"
#include "ScopedDirectories.h"
#include "TestSupport.h"
#include "app/DirectoryUtilk7rNdf.h"
#include "app/FileUtilk7rNdf.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainHashName.h"
#include "app/mdlMainShell.h"
#include "hashnamer/hashnamer.h"
#include "ui/testing/ScopedScriptedUi.h"

namespace fs = std::filesystem;

namespace {

// An empty text passes as well, so the caller checks the length separately.
bool shortNameChars(const std::string& h) {
    for (char c : h)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

}  // namespace

TEST(getHashName, SameRuleAsTheLibraryWithinTheLength) {
    struct Case {
        std::string name;
        int32_t length;
        std::string expected;
    };
    // The length is an upper limit, not a width to fill: "Panel1" gives seven characters for a
    // limit of 8. A smaller limit cuts from the right, so "abc" yields 1NJXIM47 at 8 and 1NJX at
    // 4, and a limit of zero or below yields an empty text. Case does not change the hash.
    const Case cases[] = {{"abc", 8, "1NJXIM47"}, {"ABC", 8, "1NJXIM47"}, {"Panel1", 8, "29OO6J9"},
                          {"", 8, "000"},        {"abc", 4, "1NJX"},     {"abc", 0, ""},
                          {"abc", -3, ""}};
    for (const Case& c : cases) EXPECT_EQ(mdlMain::getHashName(c.name, c.length), c.expected) << c.name;

    // No exact hash is pinned for these names, just length, character set and repeatability.
    // "\xC3" alone is incomplete UTF-8, and the last name passes its size explicitly because a
    // plain literal would end at the NUL.
    for (const std::string& name : {std::string(10000, 'x'), std::string("Pänel-é Ω"), std::string("a b;c$(d)\"'|*"),
                                    std::string("\xC3"), std::string("x\0y", 3)}) {
        const std::string h = mdlMain::getHashName(name, 8);
        EXPECT_GE(h.size(), 3u);
        EXPECT_LE(h.size(), 8u);
        EXPECT_TRUE(shortNameChars(h)) << h;
        EXPECT_EQ(mdlMain::getHashName(name, 8), h);
    }
    // "é" counts as its Windows-1252 byte.
    EXPECT_EQ(mdlMain::getHashName("é", 8), hashnamer::hashNameBytes("\xE9"));
}

TEST(NdfFolders, PathsFromTheShortNames) {
    ScopedDirectories dirs;
    mdlMain::g_strNdfRoot = "/ndf";
    AssertRecorder recorder;
    EXPECT_EQ(DirectoryUtilk7r::getPanelNdfDirectory("Panel1"), "/ndf/29OO6J9");
    EXPECT_EQ(DirectoryUtilk7r::getBoardNdfDirectory("Panel1", "abc"), "/ndf/29OO6J9/1NJXIM47");
    EXPECT_EQ(FileUtilk7r::getPinsNdfPath("Panel1", "ABC"), "/ndf/29OO6J9/1NJXIM47/pins.ndf");
    EXPECT_EQ(FileUtilk7r::getVersionNdfName(), "version.ndf");
    EXPECT_TRUE(recorder.places.empty());

    // One entry per call is expected. The first call has a valid panel name, so the panel function
    // it may use must not add an entry of its own.
    DirectoryUtilk7r::getBoardNdfDirectory("Panel1", "");
    DirectoryUtilk7r::getPanelNdfDirectory("");
    EXPECT_EQ(recorder.places, (std::vector<std::string>{"DirectoryUtilk7r.getBoardNdfDirectory()",
                                                         "DirectoryUtilk7r.getPanelNdfDirectory()"}));
}

TEST(NdfFolders, HashedFolderFileIsFoundWithoutCase) {
    ScopedDirectories dirs;
    twtest::TempDir root;
    mdlMain::g_strNdfRoot = root.str();
    EXPECT_FALSE(mdlMain::hashedFolderFileExists("Panel1", "THRSHLDS.NDF"));
    // The hash is 29OO6J9 but the folder is created in lower case. On a case-sensitive file system
    // a direct lookup would miss it, so the folder and the file in it must both be matched without
    // case. The folder alone is not enough for a positive answer.
    fs::create_directories(root / "29oo6j9");
    EXPECT_FALSE(mdlMain::hashedFolderFileExists("Panel1", "THRSHLDS.NDF"));
    twtest::writeFileBytes(root / "29oo6j9" / "thrshlds.ndf", "");
    EXPECT_TRUE(mdlMain::hashedFolderFileExists("Panel1", "THRSHLDS.NDF"));
    EXPECT_FALSE(mdlMain::hashedFolderFileExists("Panel2", "THRSHLDS.NDF"));
}

namespace {

const std::string kChild = TW_APP_TEST_CHILD;

// A NUL cannot occur inside a program argument, so it separates them without ambiguity. Each
// argument must be ended by one, since text after the last NUL is dropped. Two NULs in a row give
// an empty argument, which keeps the "" case visible.
std::vector<std::string> nulSeparated(const std::string& bytes) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : bytes) {
        if (c == '\0') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    return out;
}

}  // namespace

TEST(shellAndWait, ArgumentsReachTheProgramUnchanged) {
    ui::test::ScopedScriptedUi ui;
    twtest::TempDir dir;
    const std::string out = (dir / "args").string();
    // These texts hold blanks, quotes, wildcards and command syntax that a shell would split,
    // expand or run; the child must receive them literally.
    const std::vector<std::string> args = {"My Panel", "a;b && rm -rf x", "$(HOME)", "`id`", "\"quoted\"",
                                           "it's", "*", "", "C:\\folder name\\x.ndf", "é Ω"};
    // The first two entries are the child's mode and output file; the recorded list is compared
    // with args alone.
    std::vector<std::string> argv = {"args", out};
    argv.insert(argv.end(), args.begin(), args.end());
    for (int32_t style : {0, 1, 3, 6}) {
        const mdlMain::ShellResult r = mdlMain::shellAndWait(kChild, argv, style);
        EXPECT_TRUE(r.ended);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(nulSeparated(twtest::readFileBytes(out)), args);
    }
}

TEST(shellAndWait, ExitCodeSignalAndMissingProgram) {
    ui::test::ScopedScriptedUi ui;
    mdlMain::ShellResult r = mdlMain::shellAndWait(kChild, {"exit", "3"}, 1);
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.signal, 0);
    r = mdlMain::shellAndWait(kChild, {"kill"}, 1);
    EXPECT_TRUE(r.ended);
    // A child stopped by a signal still counts as ended, with the signal reported apart from the
    // exit code. Signal 9 is SIGKILL.
    EXPECT_EQ(r.signal, 9);

    twtest::TempDir dir;
    const std::string missing = (dir / "no such program").string();
    const compat::Error e = twtest::catchError([&] { mdlMain::shellAndWait(missing, {}, 1); });
    EXPECT_EQ(e.number, compat::err::FileNotFound);
    EXPECT_NE(e.description.find(missing), std::string::npos);

    // A file that is no program cannot be started either.
    twtest::writeFileBytes(dir / "text", "not a program");
    // Execute permission is granted so that the start fails because of the contents and not for
    // lack of permission.
    fs::permissions(dir / "text", fs::perms::owner_all);
    EXPECT_EQ(twtest::catchError([&] { mdlMain::shellAndWait((dir / "text").string(), {}, 1); }).number,
              compat::err::FileNotFound);
}

TEST(shellAndWait, EventsRunWhileTheProgramRunsWithAPauseBetweenPolls) {
    ui::test::ScopedScriptedUi ui;
    EXPECT_EQ(mdlMain::shellAndWait(kChild, {"sleep", "200"}, 6).exitCode, 0);
    // At least one pump shows that events are handled during the wait. The upper limit catches a
    // loop that polls without pausing, which would pump far more often.
    EXPECT_GE(ui->pumpCount(), 1);
    EXPECT_LE(ui->pumpCount(), 40);
}
