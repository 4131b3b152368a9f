/*
 * Runs the package library writers on real files in a temporary folder, then checks the rows,
 * bytes, modes and folder listing they leave. WriterWorld supplies the project, the folder and a
 * feedback object: its scripted collisions, inputs and answers play the user, and it records the
 * messages, prompts and progress bars. An Outcome can be ok although nothing was written, since a
 * refusal shown as a message is no error, so the tests look at the files too. Child processes
 * stand in for runs that die and for other programs.
 */
#include "library/mdlPackageLibraryWrite.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <utility>

#include "ChildProcess.h"
#include "PackageLibraryBuilder.h"
#include "compat/Error.h"
#include "compat/TextFile.h"
#include "compat/WorkHold.h"
#include "WriterWorld.h"
#include "db/Connection.h"
#include "library/PackageLibrarySchema.h"
#include "library/mdlDatabase.h"
#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/clsPin.h"
#include "model/clsThreshAlg.h"
#include "model/clsThreshSubtype.h"
#include "model/clsThreshTuned.h"
#include "model/clsThreshold.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"

namespace fs = std::filesystem;

namespace {

using library_test::WriterWorld;
namespace W = mdlPackageLibraryWrite;

// Directory iteration has no fixed order, so the names are sorted before they are compared. Every
// entry is listed, which lets one comparison with the full list show that no temporary file or
// journal stayed behind.
std::vector<std::string> files(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The answer is text, so a real column shows its decimal, as in 200.0, while a count reads 3.
std::string scalar(const std::string& library, const std::string& sql) {
    return PackageLibraryBuilder::scalar(library, sql);
}

class Writers : public ::testing::Test {
protected:
    // Reads the threshold comment from the project in memory, not from a library. The tests use it
    // to see what the project holds after its thresholds were written out.
    std::string th1Comment() {
        return w.core.project->colThresholdsTuned()->Item("GULLWING")->colThreshAlgs()->Item("ALG1")
            ->colThreshSubtypes()->Item("T1")->colThresholds()->Item("TH1")->strThreshComment;
    }
    WriterWorld w;
};

TEST_F(Writers, CreateNewLibraryWritesTheCheckedRowsAndRenamesASecondBoardsLandPattern) {
    const std::string templ = w.makeLibrary("PackageLibrary.mdb");
    const std::string target = w.path("new.mdb");
    // A selection is the checked packages, then the checked thresholds as pairs of family and
    // subtype.
    W::Selection s{{"SO8", "R0603", "PINLESS"}, {{"GULLWING", "S1"}, {"GULLWING", "s3"}}};
    W::Outcome out = W::createNewLibrary(target, templ, s, w.feedback);
    ASSERT_TRUE(out.ok) << out.error.description;
    WriterWorld::expectGolden(target, "create_new");
    EXPECT_EQ(th1Comment(), " ");
    ASSERT_EQ(out.renamedLandPatterns.size(), 1u);
    // The new name comes first in the pair and the name it replaces second.
    EXPECT_EQ(out.renamedLandPatterns[0], (std::pair<std::string, std::string>{"SO8_2", "SO8"}));
    ASSERT_EQ(w.feedback.messages.size(), 1u);
    EXPECT_NE(w.feedback.messages[0].find("Land pattern: SO8 was changed to: SO8_2"), std::string::npos);
    // Masked to the owner's bits because the group's and others' bits depend on the umask. The
    // owner must be able to read and write, but not execute.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::owner_all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(files(w.dir.path()), (std::vector<std::string>{"PackageLibrary.mdb", "new.mdb"}));
    // Bar of the packages: 1, 2, 3 of 3.
    std::vector<double> values;
    // The bars of other stages are in the same list, so only messages that begin with this text
    // count; rfind with position 0 is a test for a prefix.
    for (const auto& b : w.feedback.bars)
        if (b.message.rfind("Inserting checked packages", 0) == 0) values.push_back(b.value);
    EXPECT_EQ(values, (std::vector<double>{0, 1, 2, 3}));
}

TEST_F(Writers, CreateNewLibraryReplacesAnOldFileOnlyWhenComplete) {
    const std::string templ = w.makeLibrary("PackageLibrary.mdb");
    const std::string old = w.makeL1("old.mdb");
    // A read-only old library is still replaced: putting a new file in its place needs write
    // permission on the folder, not on the old file.
    fs::permissions(old, fs::perms::owner_write, fs::perm_options::remove);
    const std::string before = twtest::readFileBytes(old);
    // The unknown family makes the run fail. The old library must keep its bytes, and the folder
    // must hold no half-built file.
    W::Outcome failed = W::createNewLibrary(old, templ, {{"SO8"}, {{"NOFAMILY", "S1"}}}, w.feedback);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(twtest::readFileBytes(old), before);
    EXPECT_EQ(files(w.dir.path()), (std::vector<std::string>{"PackageLibrary.mdb", "old.mdb"}));

    // A package without pins is valid: it gets its Package row with a PinCount of 0 and no Pin
    // rows.
    W::Outcome done = W::createNewLibrary(old, templ, {{"PINLESS"}, {}}, w.feedback);
    ASSERT_TRUE(done.ok) << done.error.description;
    EXPECT_EQ(scalar(old, "SELECT group_concat(PackageName) FROM Package;"), "PINLESS");
    EXPECT_EQ(scalar(old, "SELECT PinCount FROM Package;"), "0");
    EXPECT_EQ(scalar(old, "SELECT count(*) FROM Pin;"), "0");

    W::Outcome noTemplate = W::createNewLibrary(w.path("x.mdb"), w.path("none.mdb"), {{"PINLESS"}, {}}, w.feedback);
    // A missing template is reported in a message and leaves ok true, so ok alone does not prove
    // that the library exists.
    EXPECT_TRUE(noTemplate.ok);
    EXPECT_NE(w.feedback.messages.back().find("Could not update package library."), std::string::npos);
    EXPECT_FALSE(fs::exists(w.path("x.mdb")));
}

// A template of the name that is no plain file (a folder, a named pipe no
// program writes) is one that cannot be opened: its box, and nothing made.
TEST_F(Writers, CreateNewLibraryFromATemplateThatIsNoFileShowsItsBox) {
    const fs::path folder = w.dir / "folder.mdb", pipe = w.dir / "pipe.mdb";
    fs::create_directory(folder);
    // Opening a named pipe to read normally blocks until some program opens it to write. None does
    // here, so a run that simply opened the template would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const fs::path& templ : {folder, pipe}) {
        SCOPED_TRACE(templ.filename().string());
        // The messages pile up over the runs; clearing them makes sure the last one belongs to
        // this template.
        w.feedback.messages.clear();
        const W::Outcome out = W::createNewLibrary(w.path("x.mdb"), templ.string(), {{"PINLESS"}, {}}, w.feedback);
        EXPECT_TRUE(out.ok) << out.error.description;
        ASSERT_FALSE(w.feedback.messages.empty());
        EXPECT_NE(w.feedback.messages.back().find("Could not update package library."), std::string::npos);
        EXPECT_EQ(files(w.dir.path()), (std::vector<std::string>{"folder.mdb", "pipe.mdb"}));
    }
}

// A Create New Library killed at any point of its run (each step of its
// progress) leaves the library it builds beside its target, with the rollback
// journal once it writes; the old library stays as it was, and the next run
// removes what the killed one left. A library another program's run builds
// (held) stays with its journal, as do files of the name that are no database.
TEST_F(Writers, WhatAKilledCreateNewLibraryLeftGoesWithTheNextRun) {
    const std::string templ = w.makeLibrary("PackageLibrary.mdb");
    const std::string old = w.makeL1("old.mdb");
    const std::string before = twtest::readFileBytes(old);
    const W::Selection s{{"SO8", "R0603", "PINLESS"}, {{"GULLWING", "S1"}}};
    // Its progress, killed at the `at`-th step.
    struct KilledAt : library_test::ScriptedFeedback {
        // n is raised before it is compared, so with at left at 0 the run is never stopped and n
        // ends as the number of progress steps.
        int at = 0, n = 0;
        void progress(const W::Progress& p) override {
            // _exit ends the process without running destructors or exit handlers, so nothing gets
            // a chance to tidy up, much as in a real kill.
            if (++n == at) ::_exit(0);
            ScriptedFeedback::progress(p);
        }
    };
    // A complete run into another file counts the steps, so that the loop below can stop a run at
    // each one of them.
    KilledAt counting;
    ASSERT_TRUE(W::createNewLibrary(w.path("count.mdb"), templ, s, counting).ok);
    fs::remove(w.path("count.mdb"));
    ASSERT_GT(counting.n, 2);
    bool journalLeft = false;
    std::string leftover;
    for (int at = 1; at <= counting.n; ++at) {
        SCOPED_TRACE(at);
        // Status 0 can come only from the stop inside progress. A run that got past its step would
        // reach the _exit(2) after it and fail the assertion.
        ASSERT_EQ(twtest::exitStatusInChild([&] {
                      KilledAt killed;
                      killed.at = at;
                      W::createNewLibrary(old, templ, s, killed);
                      ::_exit(2);
                  }),
                  0);
        std::vector<std::string> left = files(w.dir.path());
        EXPECT_NE(std::find(left.begin(), left.end(), "old.mdb.new"), left.end());
        // The journal exists only while a write is pending, so some steps leave none. The flag
        // gathers over all steps and is checked once after the loop.
        journalLeft |= std::find(left.begin(), left.end(), "old.mdb.new-journal") != left.end();
        EXPECT_EQ(twtest::readFileBytes(old), before);
        // Left by an earlier kill the next run does not come to: the next run's name is taken.
        leftover = twtest::readFileBytes(w.path("old.mdb.new"));
        twtest::writeFileBytes(w.path("old.mdb.new3"), leftover);
        // The target is next.mdb, not old.mdb, so the leftovers do not carry the name of this
        // run's target. That they vanish shows the clean-up covers the whole folder.
        const W::Outcome next = W::createNewLibrary(w.path("next.mdb"), templ, {{"PINLESS"}, {}}, w.feedback);
        ASSERT_TRUE(next.ok) << next.error.description;
        EXPECT_EQ(files(w.dir.path()), (std::vector<std::string>{"PackageLibrary.mdb", "next.mdb", "old.mdb"}))
            << ::testing::PrintToString(files(w.dir.path()));
        fs::remove(w.path("next.mdb"));
    }
    EXPECT_TRUE(journalLeft);

    // Held by a run of another program, or no database: kept.
    twtest::writeFileBytes(w.path("busy.mdb.new"), leftover);
    // This journal must stay as long as its library is held, because a run in progress needs it to
    // roll back. The journal of gone.mdb below belongs to no library and goes at the first
    // clean-up.
    twtest::writeFileBytes(w.path("busy.mdb.new-journal"), "journal");
    twtest::writeFileBytes(w.path("notes.new"), "not a library");
    twtest::writeFileBytes(w.path("gone.mdb.new2-journal"), "journal");  // its library removed
    {
        // The hold lasts only for this block. The clean-up inside must pass the busy files by; the
        // second one, after the hold is released, removes them.
        const compat::WorkHold running(w.path("busy.mdb.new"));
        ASSERT_TRUE(running.held());
        W::removeLeftNewLibraries(w.dir.path().string());
    }
    EXPECT_EQ(files(w.dir.path()), (std::vector<std::string>{"PackageLibrary.mdb", "busy.mdb.new",
                                                             "busy.mdb.new-journal", "notes.new", "old.mdb"}));
    // Now only notes.new remains of the crafted files: its name fits, but its content is no
    // database, so it is never taken for a leftover.
    W::removeLeftNewLibraries(w.dir.path().string());
    EXPECT_EQ(files(w.dir.path()), (std::vector<std::string>{"PackageLibrary.mdb", "notes.new", "old.mdb"}));
}

// A library the user names as Create New Library names the file it builds in
// is the user's: neither the next Create New Library in its folder (one whose
// own file would take that name among them) nor the clean-up takes it for
// what a killed run left, nor any other database or file of such a name.
TEST_F(Writers, AUsersLibraryNamedAsALibraryBeingBuiltStays) {
    const std::string templ = w.makeLibrary("PackageLibrary.mdb");
    std::map<std::string, std::string> kept;
    // Each name looks like one of a library under construction, with or without a number. Every
    // run of this loop also meets the finished libraries of the runs before it, so a clean-up that
    // went by name alone would delete them.
    for (const char* name : {"lib.new", "lib.new7", "lib.mdb.new", "lib.mdb.new1", "lib.new.new"}) {
        SCOPED_TRACE(name);
        const W::Outcome out = W::createNewLibrary(w.path(name), templ, {{"SO8"}, {}}, w.feedback);
        ASSERT_TRUE(out.ok) << out.error.description;
        EXPECT_EQ(scalar(w.path(name), "SELECT group_concat(PackageName) FROM Package;"), "SO8");
        // The bytes are kept to show later that the files were not merely left in place but left
        // unchanged.
        kept[name] = twtest::readFileBytes(w.path(name));
    }
    // Two more files that no run built: a plain copy of the template, which is a valid library,
    // and an empty file. Neither may be removed on account of its name.
    twtest::writeFileBytes(w.path("copied.mdb.new"), twtest::readFileBytes(templ));
    twtest::writeFileBytes(w.path("placeholder.new"), "");
    kept["copied.mdb.new"] = twtest::readFileBytes(templ);
    kept["placeholder.new"] = "";

    // Built in lib.mdb.new2: the user's lib.mdb.new and lib.mdb.new1 take the first names.
    const W::Outcome next = W::createNewLibrary(w.path("lib.mdb"), templ, {{"PINLESS"}, {}}, w.feedback);
    ASSERT_TRUE(next.ok) << next.error.description;
    EXPECT_EQ(scalar(w.path("lib.mdb"), "SELECT group_concat(PackageName) FROM Package;"), "PINLESS");
    // Called directly as well, since the run above could have spared these files only because it
    // was busy with its own.
    W::removeLeftNewLibraries(w.dir.path().string());
    std::vector<std::string> expected{"PackageLibrary.mdb", "lib.mdb"};
    for (const auto& [name, bytes] : kept) {
        EXPECT_EQ(twtest::readFileBytes(w.path(name)), bytes) << name;
        expected.push_back(name);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files(w.dir.path()), expected);
}

// Another run or another program at the file a Create New Library builds in,
// between its making and the hold: a second run in the folder builds in a file
// of its own and both libraries are made; a run whose file another program
// holds or has replaced stops, naming the file, and leaves it as it is, and
// the old library stays as it was.
TEST_F(Writers, ARunBuildsItsLibraryOnlyInTheFileItMadeAndHolds) {
    const std::string templ = w.makeLibrary("PackageLibrary.mdb");
    const std::string old = w.makeL1("old.mdb");
    // The first name a run into old.mdb tries for the file it builds in. The hook below acts only
    // on this name, and the expected errors contain it.
    const std::string building = old + ".new";
    const std::string before = twtest::readFileBytes(old);
    // The other's work, in a child process: it says when it is under way on
    // `ready`, then waits for a byte on `go`.
    struct Case {
        const char* what;
        std::function<int(int ready, int go)> other;  // its exit status
        const char* said;                              // "" when this run makes its library
        const char* left;                              // what `building` holds after both, or null when gone
    };
    // Parent and child keep step by single bytes over two pipes. The (void)! discards the result
    // of write, which some C libraries mark as one that must be used.
    const auto say = [](int fd) { (void)!::write(fd, "r", 1); };
    // The read also returns when the last write end is closed, so a partner that died does not
    // block the waiting side for ever.
    const auto await = [](int fd) {
        char c;
        (void)!::read(fd, &c, 1);
    };
    const std::vector<Case> cases = {
        {"a second Create New Library into the same library",
         [&](int ready, int go) {
             // Stops the second run at its first progress step, when it already has a file of its
             // own to build in. exchange empties once before the call, so later steps pass without
             // a stop.
             struct Paused : library_test::ScriptedFeedback {
                 std::function<void()> once;
                 void progress(const W::Progress& p) override {
                     if (once) std::exchange(once, {})();
                     ScriptedFeedback::progress(p);
                 }
             } paused;
             paused.once = [&] {
                 say(ready);
                 await(go);
             };
             return W::createNewLibrary(old, templ, {{"PINLESS"}, {}}, paused).ok ? 0 : 3;
         },
         "", nullptr},
        {"another program replaces the file and holds its own",
         [&](int ready, int go) {
             // Removing and writing again gives the same path a different file. The run must
             // notice that the name no longer leads to the file it made.
             fs::remove(building);
             twtest::writeFileBytes(building, "another program's file");
             const compat::WorkHold hold(building);
             say(ready);
             await(go);
             return hold.held() ? 0 : 3;
         },
         " was replaced by another program's file, which is left as it is", "another program's file"},
        {"another program holds the file past the wait",
         [&](int ready, int go) {
             // Here the file is still the one the run made, and still empty, which is why an empty
             // text is expected to be left. Only the hold is in the way, and it lasts until the
             // parent writes to go, after its run has ended.
             const compat::WorkHold hold(building);
             say(ready);
             await(go);
             return hold.held() ? 0 : 3;
         },
         " is held by another program; it is left to it", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh pipes for each case, made before the fork so that both processes share them: ready
        // goes from child to parent, go from parent to child.
        int ready[2], go[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(go), 0);
        pid_t other = -1;
        // In the child `other` is 0: its own Create New Library passes the hook by.
        W::detail::setNewFileHook([&](const std::string& name) {
            // Lets the hook act once in the parent, and only for the file at the expected name.
            // Without the check on other, a second call would start a second child.
            if (other != -1 || name != building) return;
            other = ::fork();
            // The child leaves by _exit with the status of its work. Returning would carry it on
            // into the parent's test run.
            if (other == 0) ::_exit(c.other(ready[1], go[0]));
            ::close(std::exchange(ready[1], -1));  // so that a child that ends early is not waited for
            // Holds the parent between making its file and taking the hold until the child is
            // under way. This makes the overlap certain instead of a matter of timing.
            await(ready[0]);
        });
        const W::Outcome out = W::createNewLibrary(old, templ, {{"SO8"}, {}}, w.feedback);
        // The hook is shared state and captures locals of this loop by reference, so it must be
        // cleared before they go out of scope.
        W::detail::setNewFileHook({});
        // Sent only after the parent's run has returned. The child therefore finishes second,
        // which settles whose library is left in the first case.
        say(go[1]);
        int status = -1;
        // other is still -1 if the hook never ran, and then there would be no child to wait for
        // and nothing tested.
        ASSERT_GT(other, 0);
        ASSERT_EQ(::waitpid(other, &status, 0), other);
        // ready[1] is -1 once the hook has closed it, so it is passed over here and not closed
        // twice.
        for (int fd : {ready[0], ready[1], go[0], go[1]})
            if (fd >= 0) ::close(fd);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        if (*c.said) {
            EXPECT_FALSE(out.ok);
            EXPECT_EQ(out.error.description,
                      old + ": the new library cannot be made: " + building + c.said);
            EXPECT_EQ(twtest::readFileBytes(old), before);
        } else {
            EXPECT_TRUE(out.ok) << out.error.description;
            // Both made their library; the other renamed its own last.
            EXPECT_EQ(scalar(old, "SELECT group_concat(PackageName) FROM Package;"), "PINLESS");
        }
        if (c.left) {
            EXPECT_EQ(twtest::readFileBytes(building), c.left);
            fs::remove(building);
        }
        EXPECT_EQ(files(w.dir.path()), (std::vector<std::string>{"PackageLibrary.mdb", "old.mdb"}));
        // The first case leaves another library in old.mdb, so the starting bytes are put back for
        // the next one.
        twtest::writeFileBytes(old, before);
    }
}

// The new library gets the mode every new file of the program gets under the
// same umask (the project's writer here), whatever the template's mode.
TEST_F(Writers, CreateNewLibraryGivesTheLibraryTheModeOfTheProgramsOtherFiles) {
    struct Case {
        // A new file starts from 0666 less the bits of the umask: 022 gives 0644, 027 gives 0640
        // and 077 gives 0600. Each template has a mode that differs from the result, so a mode
        // copied from the template would show.
        mode_t umask;
        fs::perms templateMode, expected;
    } cases[] = {{022, fs::perms(0444), fs::perms(0644)},
                 {027, fs::perms(0600), fs::perms(0640)},
                 {077, fs::perms(0644), fs::perms(0600)}};
    const std::string templ = w.makeLibrary("PackageLibrary.mdb");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.umask);
        fs::permissions(templ, c.templateMode);
        // The umask belongs to the whole process. It is put back before the first assertion, since
        // a failed ASSERT leaves the function and would carry the changed umask into later tests.
        const mode_t before = ::umask(c.umask);
        compat::writeTextLinesAtomic(w.path("other.txt"), {"a"});
        const W::Outcome out = W::createNewLibrary(w.path("new.mdb"), templ, {{"SO8"}, {}}, w.feedback);
        ::umask(before);
        ASSERT_TRUE(out.ok) << out.error.description;
        EXPECT_EQ(fs::status(w.path("new.mdb")).permissions() & fs::perms::all, c.expected);
        EXPECT_EQ(fs::status(w.path("other.txt")).permissions() & fs::perms::all, c.expected);
        // Both files go before the next case, so that it checks newly created files and not modes
        // left from this one.
        fs::remove(w.path("new.mdb"));
        fs::remove(w.path("other.txt"));
    }
}

TEST(WritersMillimetres, LengthsAreStoredInMils) {
    // Unit 2 is millimetres, and the stored lengths must still be mils: a pin length of 50 mils is
    // 1.27 mm.
    WriterWorld w(2);
    const std::string templ = w.makeLibrary("PackageLibrary.mdb");
    ASSERT_TRUE(W::createNewLibrary(w.path("mm.mdb"), templ, {{"SO8"}, {}}, w.feedback).ok);
    EXPECT_EQ(scalar(w.path("mm.mdb"), "SELECT Length FROM Pin WHERE Name = '1';"), "50.0");
    // A rotation is no length: it is stored in degrees, neither converted nor rounded to a whole
    // number.
    EXPECT_EQ(scalar(w.path("mm.mdb"), "SELECT PadRotation FROM Pin WHERE Name = '1';"), "90.5");
    EXPECT_EQ(scalar(w.path("mm.mdb"), "SELECT BodyLength FROM Package;"), "200.0");
}

TEST_F(Writers, UpdateExistingLibraryMergesAndReusesRenamedLandPatterns) {
    const std::string l1 = w.makeL1();
    W::Selection s{{"SO8", "R0603", "PINLESS"}, {{"GULLWING", "S1"}}};
    W::Outcome out = W::updateExistingLibrary(l1, s, w.feedback);
    ASSERT_TRUE(out.ok) << out.error.description;
    EXPECT_TRUE(w.feedback.collisionKinds.empty());  // SO8 came from L1: updated in place
    WriterWorld::expectGolden(l1, "update_existing");
    // The two boards' patterns get separate names, SO8_2 and SO8_3, so the land patterns that were
    // in the library are not overwritten.
    ASSERT_EQ(out.renamedLandPatterns.size(), 2u);
    EXPECT_EQ(out.renamedLandPatterns[0].first, "SO8_2");
    EXPECT_EQ(out.renamedLandPatterns[1].first, "SO8_3");
    // The selection has 3 packages and 1 threshold pair, and the bar ends at their sum.
    EXPECT_EQ(w.feedback.bars.back().value, 4);

    auto landPatterns = [&] {
        const std::string d = WriterWorld::dump(l1);
        // Cuts off what the dump lists before the LandPattern table, so the comparison below
        // covers the land patterns and whatever follows them.
        return d.substr(d.find("LandPattern\n"));
    };
    const std::string after = landPatterns();
    w.feedback.messages.clear();
    // The second run must recognise the patterns renamed by the first one. If it compared only by
    // the original name, every update would add another numbered copy.
    W::Outcome again = W::updateExistingLibrary(l1, {{"SO8"}, {}}, w.feedback);
    ASSERT_TRUE(again.ok);
    EXPECT_TRUE(again.renamedLandPatterns.empty());
    EXPECT_TRUE(w.feedback.messages.empty());
    EXPECT_EQ(landPatterns(), after);
}

TEST(WritersLandPatterns, PadComparisonUsesStoredWholeMilsAndNamesAndShapeCase) {
    struct Case {
        float x1;  // pad 1 of the project, mils
        const char* bend;
        bool equal;
    };
    // The x position is rounded to whole mils with ties to even before it is compared: 12.5 and
    // 12.4 both give the stored 12. The other cases change one thing each in the library: an extra
    // pad, the pad names, or only the case of a shape. The extra pad leaves PadCount at 3, so the
    // pad rows themselves must be compared.
    const Case cases[] = {
        {12.5f, "", true},
        {12.4f, "", true},
        {12.6f, "", false},  // 13 against 12
        {12.5f, "INSERT INTO LP_Pad VALUES ('4', 1, 0, 0, 0, 'Rectangle', 20, 60, 0, 'SO8');", false},
        {12.5f, "UPDATE LP_Pad SET Name = 'P' || Name;", false},
        {12.5f, "UPDATE LP_Pad SET Shape = 'RECTANGLE' WHERE Name = '2';", false},
    };
    for (const Case& c : cases) {
        WriterWorld w;
        // Without the second board, only one board's land pattern is written, so any rename comes
        // from the pad comparison alone.
        w.core.project->colBoards()->Remove("2");
        const std::string lib = w.makeLibrary("lib.mdb");
        {
            db::Connection cn;
            cn.open(lib);
            cn.execute("INSERT INTO LandPattern VALUES ('SO8', 1, 3);");
            cn.execute("INSERT INTO LP_Pad VALUES ('1', 1, 90, 12, 0, 'Rectangle', 20, 60, 0, 'SO8');");
            cn.execute("INSERT INTO LP_Pad VALUES ('2', 1, 0, 14, 50, 'Rectangle', 20, 60, 0, 'SO8');");
            cn.execute("INSERT INTO LP_Pad VALUES ('3', 1, 0, -12, 100, 'Rectangle', 20, 60, 0, 'SO8');");
            if (*c.bend) cn.execute(c.bend);
            // Closed before the update opens the library, so that the setup holds no lock on the
            // file.
            cn.close();
        }
        w.board("A").colLandPatterns()->Item("10")->colPads()->Item("1")->sglXLocation = c.x1;
        w.package("SO8").strSourceLibrary = lib;
        W::Outcome out = W::updateExistingLibrary(lib, {{"SO8"}, {}}, w.feedback);
        ASSERT_TRUE(out.ok) << c.bend;
        EXPECT_EQ(out.renamedLandPatterns.empty(), c.equal) << c.x1 << c.bend;
        // Equal pads make the package link to the existing SO8; a difference makes it link to the
        // new SO8_2.
        EXPECT_EQ(scalar(lib, "SELECT group_concat(LandPatternName) FROM PackageLandPattern;"),
                  c.equal ? "SO8" : "SO8_2")
            << c.x1 << c.bend;
    }
}

TEST_F(Writers, PackageCollisionAnswersAndTheNameChecks) {
    const std::string l1 = w.makeL1();
    // SO8 now counts as coming from another library, so the SO8 already in L1 is a collision and
    // not an update in place.
    w.package("SO8").strSourceLibrary = "elsewhere.mdb";
    const std::string name127(127, 'N');
    w.feedback.collisions = {{W::Rename, "SO8"}};
    // Three names are refused in turn: one with a slash, one with a blank and one of 128
    // characters. The last, of 127, is the longest taken here, so four inputs need four prompts.
    w.feedback.inputs = {"a/b", "a b", name127 + "N", name127};
    W::Outcome out = W::updateExistingLibrary(l1, {{"SO8"}, {}}, w.feedback);
    ASSERT_TRUE(out.ok) << out.error.description;
    ASSERT_EQ(w.feedback.prompts.size(), 4u);
    // Only the first prompt speaks of an existing package. The later ones follow a name that was
    // refused for its form, so they must not claim a collision.
    EXPECT_NE(w.feedback.prompts[0].find("The package name: SO8\r\n\r\nAlready Exists"), std::string::npos);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(w.feedback.prompts[i].find("Already Exists"), std::string::npos) << w.feedback.prompts[i];
    EXPECT_EQ(scalar(l1, "SELECT count(*) FROM Package WHERE PackageName = '" + name127 + "';"), "1");
    EXPECT_EQ(scalar(l1, "SELECT count(*) FROM Pin WHERE PackageName = '" + name127 + "';"), "2");
    // The link must carry the name the user entered. A link left at SO8 would tie the new land
    // pattern to the other package.
    EXPECT_EQ(scalar(l1, "SELECT group_concat(PackageName) FROM PackageLandPattern WHERE LandPatternName = 'SO8_2';"),
              name127);

    // Overwrite keeps the package's own name; an empty input skips.
    w.feedback.collisions = {{W::Overwrite, "edited"}};
    ASSERT_TRUE(W::updateExistingLibrary(l1, {{"SO8"}, {}}, w.feedback).ok);
    EXPECT_EQ(scalar(l1, "SELECT BodyLength FROM Package WHERE PackageName = 'SO8';"), "200.0");
    EXPECT_EQ(scalar(l1, "SELECT count(*) FROM Package WHERE PackageName = 'edited';"), "0");
    const std::string before = WriterWorld::dump(l1);
    w.feedback.collisions = {{W::Rename, "SO8"}};
    // Cancelling the name must not fall back to an overwrite: the dump has to be the same before
    // and after.
    w.feedback.inputs = {""};
    ASSERT_TRUE(W::updateExistingLibrary(l1, {{"SO8"}, {}}, w.feedback).ok);
    EXPECT_EQ(WriterWorld::dump(l1), before);
}

TEST_F(Writers, SkipAllStopsPackageDialogsWhileThresholdConflictsStillAsk) {
    const std::string l1 = w.makeL1();
    {
        db::Connection c;
        c.open(l1);
        // Makes R0603 collide as well, so that a second package question would be due if Skip All
        // did not hold.
        c.execute("INSERT INTO Package VALUES ('R0603', 1, 'X', 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0);");
        // Stored in lower case on purpose: it must still collide with GULLWING and S1 of the
        // project.
        c.execute("INSERT INTO Threshold VALUES ('gullwing', 's1', 'A', 'T', 'V', 'C');");
        c.close();
    }
    w.package("SO8").strSourceLibrary.clear();
    w.feedback.collisions = {{W::SkipAll, "SO8"}, {W::Skip, "S1"}};
    ASSERT_TRUE(W::updateExistingLibrary(l1, {{"SO8", "R0603"}, {{"GULLWING", "S1"}, {"GULLWING", "S2"}}}, w.feedback).ok);
    // Skip All answers for R0603 without asking, but it holds for packages only, so the threshold
    // S1 is still put to the user.
    EXPECT_EQ(w.feedback.collisionKinds, (std::vector<std::string>{"Package:SO8", "Threshold:S1"}));
    // The skipped s1 keeps its row and spelling, and S2, which has no conflict, is added.
    EXPECT_EQ(scalar(l1, "SELECT group_concat(DISTINCT Subtype) FROM Threshold WHERE Family = 'GULLWING';"), "s1,S2");
}

TEST_F(Writers, AFailingStatementLeavesTheLibraryAsItWasAndTheLastQueryChoosesTheMessage) {
    const std::string l1 = w.makeL1();
    // Makes every insert into LP_Pad fail with an error whose text contains the word injected.
    // That table is reached only after other rows were written, so the equal dump shows a
    // rollback.
    WriterWorld::failInserts(l1, "LP_Pad");
    const std::string before = WriterWorld::dump(l1);
    W::Outcome out = W::updateExistingLibrary(l1, {{"SO8", "R0603", "PINLESS"}, {{"GULLWING", "S1"}}}, w.feedback);
    EXPECT_FALSE(out.ok);
    // Tells a failure after a working query from one where the last query itself could not be
    // opened; the empty library below gives false.
    EXPECT_TRUE(out.lastQueryOpened);
    EXPECT_NE(out.error.description.find("injected"), std::string::npos);
    EXPECT_EQ(WriterWorld::dump(l1), before);

    twtest::writeFileBytes(w.dir / "text.mdb", "no database\r\n");
    out = W::updateExistingLibrary(w.path("text.mdb"), {{"SO8"}, {}}, w.feedback);
    EXPECT_FALSE(out.ok);
    // A file that is no database must keep its bytes; the run may not turn it into a library.
    EXPECT_EQ(twtest::readFileBytes(w.dir / "text.mdb"), "no database\r\n");

    const std::string empty = w.path("empty.mdb");
    // Opens as a valid database without tables, so the failure comes from the missing tables and
    // not from the open.
    twtest::writeFileBytes(empty, "");
    out = W::updateExistingLibrary(empty, {{"SO8"}, {}}, w.feedback);
    EXPECT_FALSE(out.ok);
    EXPECT_FALSE(out.lastQueryOpened);

    // A library whose tables are not the ones the program makes is left as it is, naming the table.
    const std::string other = w.makeL1("other.mdb");
    {
        db::Connection c;
        c.open(other);
        // A virtual generated column takes no value in an insert, so a plain insert of 22 values
        // would still fit the table. The column has to be found by looking at the table itself.
        c.execute("ALTER TABLE Pin ADD COLUMN Heavy INTEGER GENERATED ALWAYS AS (length(Name)) VIRTUAL;");
    }
    const std::string otherBefore = WriterWorld::dump(other);
    out = W::updateExistingLibrary(other, {{"SO8", "R0603"}, {{"GULLWING", "S1"}}}, w.feedback);
    EXPECT_FALSE(out.ok);
    EXPECT_FALSE(out.lastQueryOpened);
    EXPECT_NE(out.error.description.find("the table Pin has the column Heavy beyond its 22"), std::string::npos)
        << out.error.description;
    EXPECT_EQ(WriterWorld::dump(other), otherBefore);

    // In debug mode the run goes on after the failed statement and commits what ran.
    w.feedback.debugMode = true;
    out = W::updateExistingLibrary(l1, {{"R0603"}, {}}, w.feedback);
    EXPECT_TRUE(out.ok);
    EXPECT_FALSE(w.feedback.failures.empty());
    // The LandPattern row is committed although its pads failed, so it states 2 pads while LP_Pad
    // has none. Outside debug mode the whole run would have been rolled back.
    EXPECT_EQ(scalar(l1, "SELECT PadCount FROM LandPattern WHERE Name = '0603';"), "2");
    EXPECT_EQ(scalar(l1, "SELECT count(*) FROM LP_Pad WHERE LandPatternName = '0603';"), "0");
}

// The statements that make `table` again as the program makes it but with
// `column` declared as `declared`, its rows kept.
std::vector<std::string> remade(const char* table, const std::string& column, const std::string& declared) {
    // Starts from the program's own statement, so that just the one declaration differs from a
    // normal table.
    std::string create = PackageLibrarySchema::createStatement(*PackageLibrarySchema::findTable(table));
    // Replaces the text from the first match of the name up to the next comma or closing bracket.
    // The name must therefore not occur earlier in the statement, and the original declaration
    // must contain neither character. A name that is not found makes replace throw.
    const std::size_t at = create.find(column);
    create.replace(at, create.find_first_of(",)", at) - at, declared);
    // The rows are copied by position, which works because the new table keeps the number and
    // order of the columns. The table is renamed first so that its name is free for the new one.
    return {std::string("ALTER TABLE ") + table + " RENAME TO Kept;", create,
            std::string("INSERT INTO ") + table + " SELECT * FROM Kept;", "DROP TABLE Kept;"};
}

// A library whose tables are the program's but which holds what the program
// does not make and its statements would run (a trigger, a CHECK, an index on
// an expression or with a condition, a virtual table, a generated column, a
// default that is an expression) is refused naming it before any statement,
// by every run, and stays byte for byte; indexes and views of the user's that
// run nothing, and plain defaults, are taken. An endless trigger or view
// behind a virtual table would hang the run; a default of the template's
// seventh Package column, which Create New Library's insert leaves out, runs
// once for each package.
TEST_F(Writers, ALibraryHoldingWhatTheProgramDoesNotMakeIsRefusedNamingIt) {
    struct Case {
        const char* what;
        std::vector<std::string> sql;
        const char* said;  // "" when the library is taken
    };
    // The recursion has no end condition, so reading the view to its end never finishes. It offers
    // the rowid and the columns that the full-text tables below take from it.
    const std::string endlessView =
        "CREATE VIEW Endless AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
        "SELECT n AS rowid, 'P' || n AS PackageName, 'Family' AS Family FROM r;";
    // The accepted cases mark the limits of the check. A CHECK on the user's own table Notes
    // passes while one on LandPattern does not, and the word CHECK inside a comment or a quoted
    // default is no constraint. Generated columns and computed defaults are refused on any table,
    // including Notes.
    const std::vector<Case> cases = {
        {"a full-text table over an endless view in a table's place",
         {endlessView, "DROP TABLE Package;",
          "CREATE VIRTUAL TABLE Package USING fts5(PackageName, Family, content='Endless', content_rowid='rowid');"},
         "the virtual table Package"},
        {"an FTS4 table beside them", {endlessView, "CREATE VIRTUAL TABLE Notes USING fts4(PackageName, content='Endless');"},
         "the virtual table Notes"},
        {"a stored generated column beside them",
         {"CREATE TABLE Notes (Text TEXT, Heavy BLOB GENERATED ALWAYS AS (zeroblob(1000)) STORED);"},
         "the generated column Heavy of the table Notes"},
        {"a zeroblob default on the column the insert leaves out",
         remade("Package", "Unused7", "Unused7 TEXT COLLATE NOCASE DEFAULT (zeroblob(1000000))"),
         "a default that is no plain value on the column Unused7 of the table Package"},
        {"a printf default",
         remade("Threshold", "ThresholdComment", "ThresholdComment TEXT COLLATE NOCASE DEFAULT (printf('%.*c', 1000, 'x'))"),
         "a default that is no plain value on the column ThresholdComment of the table Threshold"},
        {"a nested replace default beside them",
         {"CREATE TABLE Notes (Text TEXT DEFAULT (replace(replace('xx', 'x', 'xx'), 'x', 'xx')));"},
         "a default that is no plain value on the column Text of the table Notes"},
        {"plain defaults",
         [] {
             std::vector<std::string> sql = remade("Package", "Unused7", "Unused7 TEXT COLLATE NOCASE DEFAULT ''");
             // Each form of plain default appears here: signed, fractional, exponent and
             // hexadecimal numbers, a text with a doubled quote, a blob, keywords, and values in
             // brackets. Brackets alone must not make a default count as an expression.
             sql.push_back("CREATE TABLE Notes (a DEFAULT 1, b DEFAULT -1.5e3, c DEFAULT 'it''s', d DEFAULT NULL, "
                           "e DEFAULT CURRENT_TIMESTAMP, f DEFAULT X'00ff', g DEFAULT (- 2), h DEFAULT TRUE, "
                           "i DEFAULT +0x1F, j DEFAULT (.5));");
             return sql;
         }(),
         ""},
        {"a trigger counting the inserts",
         {"CREATE TABLE Counted (n INTEGER);",
          "CREATE TRIGGER counting AFTER INSERT ON Package BEGIN INSERT INTO Counted VALUES (1); END;"},
         "the trigger \"counting\" on Package"},
        {"an endless trigger",
         {"CREATE TRIGGER endless BEFORE INSERT ON Threshold BEGIN SELECT count(*) FROM (WITH RECURSIVE r(n) AS "
          "(SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT n FROM r); END;"},
         "the trigger \"endless\" on Threshold"},
        {"a CHECK constraint",
         {"ALTER TABLE LandPattern RENAME TO Kept;",
          "CREATE TABLE LandPattern (Name TEXT COLLATE NOCASE, SMD INTEGER, PadCount INTEGER "
          "CONSTRAINT 'check' CHECK (length(zeroblob(1000)) > 0));",
          "INSERT INTO LandPattern SELECT * FROM Kept;", "DROP TABLE Kept;"},
         "a CHECK constraint on the table LandPattern"},
        {"an index on an expression", {"CREATE INDEX heavy ON Pin (length(Name || zeroblob(1000)));"},
         "the index \"heavy\" on an expression of the table Pin"},
        {"an index with a condition", {"CREATE INDEX some ON Threshold (AlgName) WHERE length(zeroblob(1000)) > 0;"},
         "the index \"some\" with a WHERE condition on the table Threshold"},
        {"an index and a view of the user's",
         {"CREATE INDEX mine ON Package (Family, PinCount DESC);", "CREATE VIEW Packages AS SELECT * FROM Package;",
          "CREATE TABLE Notes (Text TEXT CHECK (Text <> ''));", "ALTER TABLE Threshold RENAME TO Kept;",
          "CREATE TABLE Threshold (Family TEXT COLLATE NOCASE, Subtype TEXT COLLATE NOCASE, AlgName TEXT COLLATE "
          "NOCASE, ThresholdName TEXT COLLATE NOCASE, ThresholdValue TEXT /* CHECK */ COLLATE NOCASE, "
          "ThresholdComment TEXT COLLATE NOCASE DEFAULT 'CHECK' -- CHECK\n);",
          "INSERT INTO Threshold SELECT * FROM Kept;", "DROP TABLE Kept;"},
         ""},
    };
    // The connection is closed before returning, so that the bytes read afterwards are the
    // finished state of the file.
    const auto craft = [](const std::string& library, const Case& c) {
        db::Connection conn;
        conn.open(library);
        for (const std::string& sql : c.sql) conn.execute(sql);
        conn.close();
    };
    const W::Selection s{{"SO8", "R0603"}, {{"GULLWING", "S1"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string l1 = w.makeL1("crafted.mdb");
        craft(l1, c);
        const std::string before = twtest::readFileBytes(l1);
        // The three writers that change an existing library must give the same refusal, so each is
        // run on the same crafted file.
        for (const auto& run : {std::function<W::Outcome()>([&] { return W::updateExistingLibrary(l1, s, w.feedback); }),
                                std::function<W::Outcome()>([&] { return W::updateLibraryThresholds(l1, s, w.feedback); }),
                                std::function<W::Outcome()>([&] {
                                    return W::updateSourceLibraries({{"Modified", "SO8", l1}}, w.feedback);
                                })}) {
            // Set again for every run, because an accepted library already holds SO8 and S1 once
            // the first run has written them. A refused library never gets as far as asking.
            w.feedback.collisions = {{W::Overwrite, "SO8"}, {W::Overwrite, "S1"}};
            const W::Outcome out = run();
            if (!*c.said) {
                EXPECT_TRUE(out.ok) << out.error.description;
                continue;
            }
            EXPECT_FALSE(out.ok);
            // The refusal comes before any query of the run's own has been opened.
            EXPECT_FALSE(out.lastQueryOpened);
            EXPECT_EQ(out.error.description, l1 + ": the file is not a package library as this program makes them: it holds " +
                                                 c.said + ", which this program does not make");
            EXPECT_EQ(twtest::readFileBytes(l1), before);
        }
        // As the template of a new library: nothing is made.
        const std::string templ = w.makeLibrary("PackageLibrary.mdb");
        craft(templ, c);
        const W::Outcome made = W::createNewLibrary(w.path("new.mdb"), templ, s, w.feedback);
        EXPECT_EQ(made.ok, !*c.said) << made.error.description;
        if (*c.said) {
            EXPECT_NE(made.error.description.find(std::string("it holds ") + c.said), std::string::npos)
                << made.error.description;
            EXPECT_EQ(files(w.dir.path()), (std::vector<std::string>{"PackageLibrary.mdb", "crafted.mdb"}));
        }
        // The names are used again by the next case. Removing a file that is not there, as new.mdb
        // after a refusal, is no error for fs::remove.
        for (const char* name : {"crafted.mdb", "PackageLibrary.mdb", "new.mdb"}) fs::remove(w.path(name));
    }
}

TEST_F(Writers, ValuesOutOfTheLibrarysRangeNameThePackageAndPin) {
    const std::string l1 = w.makeL1();
    const std::string before = WriterWorld::dump(l1);
    w.package("R0603").colPins()->Item("1")->intOrientation = 40000;
    W::Outcome out = W::updateExistingLibrary(l1, {{"R0603"}, {}}, w.feedback);
    EXPECT_FALSE(out.ok);
    // The message names the package, the pin and the column, so the user can find the value among
    // many.
    EXPECT_NE(out.error.description.find("package R0603, pin 1: Orientation"), std::string::npos);
    // Put back first, or the pin would fail again and the body length would not be shown to be the
    // cause.
    w.package("R0603").colPins()->Item("1")->intOrientation = 0;
    w.package("R0603").dblBodyLength = std::numeric_limits<double>::infinity();
    out = W::updateExistingLibrary(l1, {{"R0603"}, {}}, w.feedback);
    EXPECT_NE(out.error.description.find("package R0603: BodyLength"), std::string::npos);
    EXPECT_EQ(WriterWorld::dump(l1), before);
}

// A Create New Library whose build fails keeps the build's error, its number
// and its text, after the name of the library it was to make; nothing stays.
TEST_F(Writers, CreateNewLibraryKeepsTheErrorOfItsBuild) {
    const std::string templ = w.makeLibrary("PackageLibrary.mdb");
    w.package("R0603").colPins()->Item("1")->intOrientation = 40000;
    const std::string target = w.path("new.mdb");
    const W::Outcome out = W::createNewLibrary(target, templ, {{"R0603"}, {}}, w.feedback);
    EXPECT_FALSE(out.ok);
    // The name of the target is added in front of the text, but the number must stay that of the
    // original error, so that callers can still tell an overflow from other failures.
    EXPECT_EQ(out.error.number, compat::err::Overflow);
    // A position of 0 means that the description begins with this text; the text of the build's
    // error follows it.
    EXPECT_EQ(out.error.description.rfind(target + ": the new library cannot be made: ", 0), 0u)
        << out.error.description;
    EXPECT_NE(out.error.description.find("package R0603, pin 1: Orientation"), std::string::npos)
        << out.error.description;
    EXPECT_EQ(files(w.dir.path()), (std::vector<std::string>{"PackageLibrary.mdb"}));
}

TEST_F(Writers, LibraryThresholdsKeyPairsApartAndResolveConflicts) {
    const std::string l1 = w.makeL1();
    {
        db::Connection c;
        c.open(l1);
        // S1 and S9 get one row each, under other names than the project's thresholds, so that the
        // result shows whose rows survived.
        c.execute("INSERT INTO Threshold VALUES ('GULLWING', 'S1', 'A', 'T', 'V', 'C');");
        c.execute("INSERT INTO Threshold VALUES ('GULLWING', 'S9', 'A', 'T', 'V', 'C');");
        c.close();
    }
    // S1: Rename to NO TEST (invalid), then to S9 (taken): No, then S9 again: Yes. S2 has no conflict.
    w.feedback.collisions = {{W::Rename, "NO TEST"}, {W::Rename, "S9"}, {W::Rename, "S9"}};
    // The first invalid name uses up no answer. No sends the user back to the collision question,
    // and Yes agrees to replace S9.
    w.feedback.answers = {W::Answer::No, W::Answer::Yes};
    W::Outcome out = W::updateLibraryThresholds(l1, {{}, {{"GULLWING", "S1"}, {"GULLWING", "s2"}}}, w.feedback);
    ASSERT_TRUE(out.ok) << out.error.description;
    ASSERT_GE(w.feedback.messages.size(), 3u);
    EXPECT_EQ(w.feedback.messages[0].rfind("|Requested subtype name is invalid.", 0), 0u) << w.feedback.messages[0];
    EXPECT_EQ(w.feedback.messages[1].rfind("Renamed Threshold Subtype Conflict|", 0), 0u);
    // All three questions name S1, the subtype being written, and not the new name that was
    // refused.
    EXPECT_EQ(w.feedback.collisionKinds,
              (std::vector<std::string>{"Threshold:S1", "Threshold:S1", "Threshold:S1"}));
    // S1 keeps its old row, S9 loses its row to the project's three, and S2 is added. The pair was
    // selected as s2 but is stored in the project's spelling.
    EXPECT_EQ(scalar(l1, "SELECT group_concat(Subtype || AlgName || ThresholdName) FROM (SELECT * FROM Threshold "
                         "WHERE Family = 'GULLWING' ORDER BY rowid);"),
              "S1AT,S9ALG1TH1,S9ALG1TH2,S9ALG2TH9,S2ALG1TH1,S2ALG1TH2,S2ALG2TH9");
    EXPECT_EQ(scalar(l1, "SELECT count(*) FROM Threshold WHERE Family IN ('AB', 'A', 'Universal', 'Universal2D');"), "4");
    EXPECT_EQ(th1Comment(), " ");

    // Overwrite replaces the set; AB/C and A/BC are two pairs.
    w.feedback.collisions = {{W::Overwrite, "S2"}};
    ASSERT_TRUE(W::updateLibraryThresholds(l1, {{}, {{"GULLWING", "S2"}}}, w.feedback).ok);
    // The count stays at 3. It would be 6 if the old rows were not deleted before the new ones are
    // written.
    EXPECT_EQ(scalar(l1, "SELECT count(*) FROM Threshold WHERE Subtype = 'S2';"), "3");
    // Joined without a separator, AB with C and A with BC would both read ABC, and one pair would
    // be taken for the other.
    w.core.project->colThresholdsTuned()->Add("AB", "AB")->dictSubtypeMap()->Add("C", "T");
    w.feedback.collisions = {{W::Skip, "C"}};
    ASSERT_TRUE(W::updateLibraryThresholds(l1, {{}, {{"AB", "C"}}}, w.feedback).ok);
    EXPECT_EQ(w.feedback.collisionKinds.back(), "Threshold:C");
}

TEST_F(Writers, SourceLibrariesAreCheckedFirstAndWrittenOneTransactionEach) {
    const std::string l1 = w.makeL1();
    const std::string l2 = w.makeL1("L2.mdb");
    using Rows = std::vector<W::SourceRow>;
    // A row is the status, the package and its library. Only SO8 in L1 and R0603 in L2 are to be
    // written: the New Package row is not a modified one, and PINLESS has no library.
    const Rows rows = {{"Modified", "SO8", l1}, {"New Package", "R0603", l1}, {"Modified", "R0603", l2},
                       {"Modified", "PINLESS", ""}};

    // The bad path, first one with the template's file name in another case and then a missing
    // file, comes last in the list. L1 must still be unchanged, so all libraries are checked
    // before the first is written.
    for (const std::string& bad : {w.path("sub/packagelibrary.MDB"), w.path("missing.mdb")}) {
        Rows refused = rows;
        refused.push_back({"Modified", "PINLESS", bad});
        const std::string before = WriterWorld::dump(l1);
        W::Outcome out = W::updateSourceLibraries(refused, w.feedback);
        EXPECT_TRUE(out.ok);
        EXPECT_NE(w.feedback.messages.back().find("Library: " + bad), std::string::npos);
        EXPECT_EQ(WriterWorld::dump(l1), before);
    }
    fs::permissions(l2, fs::perms::owner_write, fs::perm_options::remove);
    // Declining to make L2 writable stops the whole run: L1 gets nothing either, and L2 stays
    // read-only.
    w.feedback.answers = {W::Answer::No};
    const std::string before1 = WriterWorld::dump(l1);
    EXPECT_TRUE(W::updateSourceLibraries(rows, w.feedback).ok);
    EXPECT_EQ(w.feedback.messages.back().rfind("Make database writable?|", 0), 0u);
    EXPECT_EQ(WriterWorld::dump(l1), before1);
    EXPECT_TRUE(W::isReadOnly(l2));

    WriterWorld::failInserts(l2, "Pin");  // still read-only: the failure goes in through its own connection
    w.feedback.answers = {W::Answer::Yes};
    const std::string before2 = WriterWorld::dump(l2);
    W::Outcome out = W::updateSourceLibraries(rows, w.feedback);
    EXPECT_FALSE(out.ok);
    EXPECT_FALSE(W::isReadOnly(l2));
    // L1 was committed before L2 failed and stays written, while L2 is rolled back. The outcome
    // names both, so that the user knows which libraries are up to date.
    EXPECT_EQ(out.writtenLibraries, std::vector<std::string>{l1});
    EXPECT_EQ(out.failedLibrary, l2);
    EXPECT_EQ(WriterWorld::dump(l2), before2);
    EXPECT_EQ(scalar(l1, "SELECT BodyLength || ',' || PinCount FROM Package WHERE PackageName = 'SO8';"), "200.0,2");
    // The row for R0603 in L1 had the status New Package, so it was passed over.
    EXPECT_EQ(scalar(l1, "SELECT count(*) FROM Package WHERE PackageName = 'R0603';"), "0");
    // The package keeps its status after a run that failed, even though its own library was
    // written.
    EXPECT_EQ(w.package("SO8").strStatus, "Modified");
}

TEST_F(Writers, ImportedSubtypesAreUpperCasedNumberedAndReadBeforeWriting) {
    const std::string tdb = w.makeThresholdDatabase();
    // importSubtype is given no library path; it reads through the module's shared connection,
    // which must be open on the threshold database before the call.
    ASSERT_TRUE(mdlDatabase::openDatabaseReadOnly(tdb));
    std::vector<std::string> mapped;
    auto map = [&](const std::string& f, const std::string& s) { mapped.push_back(f + "/" + s); };
    bool changed = false;
    W::ImportTrace trace;
    // GULLWING's ALG1 holds T1 and T3 already: a new subtype gets number 2.
    auto alg1 = w.core.project->colThresholdsTuned()->Item("GULLWING")->colThreshAlgs()->Item("ALG1");
    // Brings ALG1 to three subtypes. A new one is numbered by how many are there already, so sub1
    // gets 3 below.
    alg1->colThreshSubtypes()->Add("T4", 2, "T4");
    // The family is looked up in upper case, as GULLWING, while the subtype only loses its outer
    // blanks and keeps its lower case.
    ASSERT_TRUE(W::importSubtype({"LibA", "Gullwing", " sub1 ", "1"}, map, changed, trace));
    EXPECT_TRUE(changed);
    auto g = w.core.project->colThresholdsTuned()->Item("GULLWING");
    auto sub1 = g->colThreshAlgs()->Item("ALG1")->colThreshSubtypes()->Item("sub1");
    EXPECT_EQ(sub1->strSubName, "sub1");
    EXPECT_EQ(sub1->intNumber, 3);
    ASSERT_EQ(sub1->colThresholds()->Count(), 1);  // "th1" and then "TH1" are one threshold
    auto th1 = sub1->colThresholds()->Item("TH1");
    EXPECT_EQ(th1->strThreshName + "|" + th1->strThreshValue + "|" + th1->strThreshComment + "|" + th1->strTunedVal,
              "TH1|2.5||tuned");
    auto alg2sub = g->colThreshAlgs()->Item("ALG2")->colThreshSubtypes()->Item("sub1");
    EXPECT_EQ(alg2sub->intNumber, 1);
    EXPECT_EQ(alg2sub->colThresholds()->Count(), 0);
    // The list counts the algorithms that hold the subtype, here ALG1 and ALG2, and the map
    // callback runs once for each of them.
    EXPECT_EQ(g->dictSubtypeList()->Item("sub1"), 2);
    EXPECT_EQ(mapped, (std::vector<std::string>{"GULLWING/sub1", "GULLWING/sub1"}));

    // A new family and algorithm: number 0; applying again counts nothing twice.
    ASSERT_TRUE(W::importSubtype({"LibA", "ORB2", "O1", "3"}, map, changed, trace));
    ASSERT_TRUE(W::importSubtype({"LibA", "ORB2", "O1", "3"}, map, changed, trace));
    auto orb = w.core.project->colThresholdsTuned()->Item("ORB2");
    EXPECT_EQ(orb->strFamilyName, "ORB2");
    EXPECT_EQ(orb->colThreshAlgs()->Item("ORBALG")->colThreshSubtypes()->Item("O1")->intNumber, 0);
    // Still 1 after the second import, since the subtype was already present in that algorithm.
    EXPECT_EQ(orb->dictSubtypeList()->Item("O1"), 1);
    mdlDatabase::closeDatabase();

    // A row that cannot be read writes nothing of its key; a failing query drops it.
    {
        db::Connection c;
        c.open(tdb);
        c.execute("INSERT INTO Thresholds VALUES (6, 'NEWALG', 'a', 1, 'b');");
        // The first NEWALG row can be read, but the blob in this one cannot be taken as a value.
        // Since the rows are read before any is written, not even the algorithm may appear in the
        // project.
        c.execute("INSERT INTO Thresholds VALUES (6, 'NEWALG', 'c', X'00', 'd');");
        c.close();
    }
    ASSERT_TRUE(mdlDatabase::openDatabaseReadOnly(tdb));
    EXPECT_THROW(W::importSubtype({"LibA", "Gullwing", "S6", "6"}, map, changed, trace), compat::Error);
    EXPECT_FALSE(g->colThreshAlgs()->Exists("NEWALG"));
    mdlDatabase::closeDatabase();
    // An ordinary package library has no Thresholds table, so the query cannot be opened. That
    // gives false, whereas the unreadable row above throws.
    const std::string noTable = w.makeLibrary("other.mdb");
    ASSERT_TRUE(mdlDatabase::openDatabaseReadOnly(noTable));
    EXPECT_FALSE(W::importSubtype({"LibA", "Gullwing", "S7", "7"}, map, changed, trace));
    mdlDatabase::closeDatabase();
}

}  // namespace
