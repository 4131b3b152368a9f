// The cancel snapshots: each pair restores the original, also a second time;
// the component backup file in its format, a damaged file that changes
// nothing, a read-only leftover, and one file per running program.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "ModelDump.h"
#include "SmallProject.h"
#include "TestSupport.h"
#include "app/DirectoryUtilk7rState.h"
#include "compat/Environment.h"
#include "compat/LocaleSymbols.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colPackages.h"
#include "model/colSubtypePins.h"
#include "lifecycle/mdlSaveLoadSnapshots.h"
#include "projectfile/colCancelComponentAttributes.h"
#include "projectfile/colCancelComponents.h"
#include "ui/testing/ScopedScriptedUi.h"

namespace fs = std::filesystem;

namespace {

// Takes a snapshot of part of a small project, spoils the live model, restores it and compares
// text dumps from before and after. The fixture swaps the global project for a fresh one and puts
// the old one back, and a temporary HOME receives the backup file. The in-memory snapshots live in
// the test's own variables, while the component backup passes through a file that has to be
// written again before each successful restore. Most tests restore twice, because a snapshot that
// shares objects with the model survives the first restore but not the second.
class Snapshots : public ::testing::Test {
protected:
    // XDG_STATE_HOME is removed as well, since a value inherited from the caller would take
    // precedence over a state folder below the temporary HOME.
    Snapshots() : env_({{"HOME", home_.str()}, {"XDG_STATE_HOME", std::nullopt}}) {
        saved_ = gProject;
        gProject = makeSmallProject();
    }
    ~Snapshots() override { gProject = saved_; }

    clsBoard& board() { return *gProject->colBoards()->Item(gProject->strCurrentBoard); }
    std::string components() { return ModelDump().components(*board().colComponents()).text; }
    std::string families() {
        // Only names go into this text, one line per family, such as "NEW:" for a family without
        // packages. A changed package size would not show here.
        std::string out;
        for (const auto& f : *board().colInspectionFamilies()) {
            out += f->strName + ":";
            for (const auto& p : *f->colInspectionPackages()) out += " " + p->strName;
            out += "\n";
        }
        return out;
    }
    // Negating blnLocked makes it differ whatever it was. Two calls without a restore between them
    // would bring that flag back to its original value, so each round restores before it changes
    // again.
    void changeComponents() {
        for (const auto& c : *board().colComponents()) {
            c->strFamily = "CHANGED";
            c->blnLocked = !c->blnLocked;
            c->strPackageName = "OTHER";
            c->colSubtypePins(std::make_shared<colSubtypePins>());
        }
    }

    // Has to stay above env_: members are initialised in the order of declaration, and env_ takes
    // its HOME from this folder.
    twtest::TempDir home_;
    compat::ScopedEnvironment env_;
    ui::test::ScopedScriptedUi ui;
    std::shared_ptr<clsProject> saved_;
};

TEST_F(Snapshots, EachInMemoryPairRestoresTheOriginalTwice) {
    const std::string originalFamilies = families();
    std::shared_ptr<colInspectionFamilies> familySnapshot;
    mdlSaveLoad::backupInspectionFamilies(familySnapshot);
    const std::string originalPackages = ModelDump().packages(*gProject->colPackages()).text;
    std::shared_ptr<colPackages> packageSnapshot;
    mdlSaveLoad::backupPackages(packageSnapshot);
    const std::string originalComponents = components();
    std::shared_ptr<colCancelComponentAttributes> attributeSnapshot;
    mdlSaveLoad::backupComponentAttributes(attributeSnapshot);

    // The second round shows that a restore copies out of the snapshot. If round 1 handed the
    // snapshot itself to the project, the edits of round 2 would land in it and "EXTRA" or "NEW"
    // would survive the restore.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        board().colInspectionFamilies()->Item(1)->colInspectionPackages()->Add("EXTRA", 1, 1, "Rectangle", 1, 1, 0, 0,
                                                                              "EXTRA");
        board().colInspectionFamilies()->Add("NEW", "NEW");
        gProject->colPackages()->Item(1)->strFamily = "CHANGED";
        for (const auto& c : *board().colComponents()) c->colAttributes()->Item(1)->strValue("CHANGED");
        mdlSaveLoad::restoreInspectionFamilies(familySnapshot);
        mdlSaveLoad::restorePackages(packageSnapshot);
        mdlSaveLoad::restoreComponentAttributes(*attributeSnapshot);
        EXPECT_EQ(families(), originalFamilies);
        EXPECT_EQ(ModelDump().packages(*gProject->colPackages()).text, originalPackages);
        EXPECT_EQ(components(), originalComponents);
        // Compares the pointers, not the contents: the board must hold a collection of its own.
        EXPECT_NE(board().colInspectionFamilies(), familySnapshot);
        EXPECT_NE(gProject->colPackages(), packageSnapshot);
    }
    // An empty snapshot over a board still without families changes nothing.
    board().colInspectionFamilies(std::make_shared<colInspectionFamilies>());
    // Kept to compare pointers at the end, so a restore that puts another empty collection in its
    // place would fail too.
    const auto empty = board().colInspectionFamilies();
    std::shared_ptr<colInspectionFamilies> none;
    mdlSaveLoad::backupInspectionFamilies(none);
    mdlSaveLoad::restoreInspectionFamilies(none);
    EXPECT_EQ(board().colInspectionFamilies(), empty);
}

// Runs fn; the description of the compat::Error it raised, empty when none.
std::string errorOf(const std::function<void()>& fn) {
    // Only compat::Error is turned into text; any other exception passes through and fails the
    // test. Callers check the tag with rfind(tag, 0) == 0, which holds only when the description
    // begins with it.
    try {
        fn();
    } catch (const compat::Error& e) {
        return e.description;
    }
    return {};
}

TEST_F(Snapshots, TheImportsComponentSnapshotWritesBackTwiceAndNeverSharesPins) {
    const std::string original = components();
    colCancelComponents snapshot;
    snapshot.CreateCancelComponents();
    EXPECT_EQ(snapshot.Count(), board().colComponents()->Count());
    const auto first = board().colComponents()->Item(1);
    // A later edit of the board's pins does not reach the snapshot.
    ASSERT_GT(first->colSubtypePins()->Count(), 0);
    first->colSubtypePins()->Item(1)->strFamily = "EDITED";
    EXPECT_NE(snapshot.Item(first->strReferenceName)->colSubtypePins()->Item(1)->strFamily, "EDITED");
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        changeComponents();
        snapshot.CancelComponents();
        EXPECT_EQ(components(), original);
        // The write-back must give the board its own pin collection again. A shared one would let
        // the next edit of the board's pins reach the snapshot.
        EXPECT_NE(first->colSubtypePins(), snapshot.Item(first->strReferenceName)->colSubtypePins());
    }
    EXPECT_TRUE(snapshot.Exists(first->strReferenceName));
    EXPECT_FALSE(snapshot.Exists("NO SUCH"));
    // Filling it again fails at the first key, under its own tag.
    EXPECT_EQ(errorOf([&] { snapshot.CreateCancelComponents(); }).rfind(compat::tagText(276), 0), 0u);
    // Add copies the pins of the component it names; an unknown one fails.
    colCancelComponents byHand;
    const auto added = byHand.Add(first->strReferenceName, "F", true, "P", first->strReferenceName);
    EXPECT_EQ(added->colSubtypePins()->Count(), first->colSubtypePins()->Count());
    EXPECT_EQ(errorOf([&] { byHand.Add("X", "F", true, "P", "NO SUCH"); }).rfind(compat::tagText(269), 0), 0u);
}

TEST_F(Snapshots, AComponentGoneSinceTheSnapshotFailsTheWriteBackWhole) {
    colCancelComponents snapshot;
    snapshot.CreateCancelComponents();
    changeComponents();
    // The last component's designator changes: no element is written back.
    auto comps = board().colComponents();
    const auto last = comps->Item(comps->Count());
    const std::string oldName = last->strReferenceName;
    comps->Remove(oldName);
    // The component is taken out, renamed and added again in that order, so that its key and its
    // strReferenceName agree: "C1" would come back as "C1X" under the key "C1X". The snapshot
    // still looks for the old name.
    last->strReferenceName = oldName + "X";
    comps->AddComponentObject(last, last->strReferenceName);
    // Dumped after changeComponents, so it holds the "CHANGED" values. The comparison below
    // therefore also fails if components whose names still match were restored before the missing
    // one was noticed.
    const std::string renamed = components();
    EXPECT_EQ(errorOf([&] { snapshot.CancelComponents(); }).rfind(compat::tagText(277), 0), 0u);
    EXPECT_EQ(components(), renamed);

    // An empty board: an empty snapshot that changes nothing.
    board().colComponents(std::make_shared<colComponents>());
    colCancelComponents empty;
    empty.CreateCancelComponents();
    EXPECT_EQ(empty.Count(), 0);
    empty.CancelComponents();
    EXPECT_EQ(board().colComponents()->Count(), 0);
}

TEST_F(Snapshots, TheComponentBackupFileRestoresTwiceAndIsDeleted) {
    const std::string original = components();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // A successful restore deletes the file, so every round writes it anew, and the golden
        // comparison checks that the second file has the same bytes as the first.
        mdlSaveLoad::writeComponentBackup();
        const fs::path file = mdlSaveLoad::componentBackupPath();
        EXPECT_TRUE(twtest::matchesGolden("tracewise/tests/lifecycle/golden/ComponentBackup.xml",
                                          twtest::readFileBytes(file)));
        // The expected mode is exactly 0444: readable by all, writable by nobody. The mask leaves
        // out the set-id and sticky bits.
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        changeComponents();
        ASSERT_TRUE(mdlSaveLoad::restoreComponentBackup());
        EXPECT_EQ(components(), original);
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST_F(Snapshots, TheBackupReadsBackInACommaLocaleAndWithSpecialCharacters) {
    // Holds all five characters that XML escapes in an attribute value; the text expected below
    // shows each as its entity.
    board().colComponents()->Item(1)->strFamily = "A&B <\"c\"> 'd'";
    board().colComponents()->Item(1)->colSubtypePins()->Item(1)->dblAbsXLoc = 12.5;
    const std::string original = components();
    mdlSaveLoad::writeComponentBackup();
    const std::string text = twtest::readFileBytes(mdlSaveLoad::componentBackupPath());
    EXPECT_NE(text.find("family=\"A&amp;B &lt;&quot;c&quot;&gt; &apos;d&apos;\""), std::string::npos);
    EXPECT_NE(text.find("abs_x_loc=\"12.5\""), std::string::npos);
    // The symbols change after the file is written. Its "12.5" must still read back as 12.5
    // although the point is now the grouping mark, which a reader that follows the locale could
    // drop, giving 125.
    compat::LocaleSymbols comma;
    comma.decimal = ",";
    comma.group = ".";
    compat::ScopedLocaleSymbols scoped(comma);
    changeComponents();
    ASSERT_TRUE(mdlSaveLoad::restoreComponentBackup());
    EXPECT_EQ(components(), original);
}

TEST_F(Snapshots, ADamagedBackupChangesNothingAndStays) {
    mdlSaveLoad::writeComponentBackup();
    const fs::path file = mdlSaveLoad::componentBackupPath();
    // Each case swaps one piece of a good file for another. Renaming surface to place, for
    // example, leaves the value there but the expected attribute missing.
    struct Case {
        const char* what;
        std::string from, to;
    } cases[] = {
        {"a component no longer on the board", "reference_name=\"C1\"", "reference_name=\"C99\""},
        {"a board the project lacks", "reference_name=\"C1\"", "board_geometry_number=\"999\" reference_name=\"C1\""},
        {"a pin given twice", "name=\"2\" number=\"2\"", "name=\"1\" number=\"2\""},
        {"a number that does not convert", "camera_contrast=\"", "camera_contrast=\"x"},
        {"a missing attribute", " surface=", " place="},
        {"a file cut off", "</Components>", "<Component"},
    };
    const std::string good = twtest::readFileBytes(file);
    changeComponents();
    const std::string changed = components();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = good;
        // Takes the last occurrence, so that whatever precedes it still reads well. The dump
        // compared below then shows that nothing was applied before the fault was met. The
        // assertion after it stops a case whose text is not in the file from running on undamaged
        // data.
        const std::size_t at = text.rfind(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        // The backup is written read-only, so it has to be made writable before the damaged text
        // can replace it.
        fs::permissions(file, fs::perms::owner_all);
        twtest::writeFileBytes(file, text);
        ui->clearRecords();
        EXPECT_FALSE(mdlSaveLoad::restoreComponentBackup());
        ASSERT_EQ(ui->messages().size(), 1u);
        EXPECT_EQ(ui->messages()[0].text.rfind(" * * * Error * * * ", 0), 0u);
        EXPECT_EQ(components(), changed);
        EXPECT_TRUE(fs::exists(file));
    }
    // With no file at all, the restore shows a different message and also returns false.
    fs::remove(file);
    ui->answerMessage(ui::MsgResult::Ok,
                      "The hidden and read only ComponentBackup.xml file has been deleted. Assign packages will not be "
                      "cancelled properly.");
    EXPECT_FALSE(mdlSaveLoad::restoreComponentBackup());
}

TEST_F(Snapshots, AReadOnlyLeftoverIsReplaced) {
    const fs::path file = mdlSaveLoad::componentBackupPath();
    fs::create_directories(file.parent_path());
    twtest::writeFileBytes(file, "left over");
    // An ordinary user cannot open a file of this mode for writing, so the backup has to remove it
    // or change its mode before it writes.
    fs::permissions(file, fs::perms::owner_read);
    mdlSaveLoad::writeComponentBackup();
    EXPECT_NE(twtest::readFileBytes(file).find("<Components>"), std::string::npos);
}

TEST_F(Snapshots, TwoRunningProgramsUseTwoFiles) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child only reports its path and leaves through _exit, which skips destructors. A normal
    // return would run the fixture's clean-up in both processes and remove the temporary folder
    // under the parent.
    if (child == 0) {
        const std::string path = mdlSaveLoad::componentBackupPath();
        const ssize_t written = ::write(pipe[1], path.data(), path.size());
        ::_exit(written == static_cast<ssize_t>(path.size()) ? 0 : 1);
    }
    ::close(pipe[1]);
    char buffer[4096];
    // The parent has closed its own write end by now, so a child that wrote nothing gives 0 here
    // instead of a read that waits for ever.
    const ssize_t n = ::read(pipe[0], buffer, sizeof buffer);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_GT(n, 0);
    const std::string theirs(buffer, static_cast<std::size_t>(n));
    EXPECT_NE(theirs, mdlSaveLoad::componentBackupPath());
    // Going up twice from the file reaches the state directory, so the backup lies in a folder of
    // its own directly below it.
    EXPECT_EQ(fs::path(theirs).parent_path().parent_path(), fs::path(DirectoryUtilk7r::getProgramStateDirectory()));
}

}  // namespace
