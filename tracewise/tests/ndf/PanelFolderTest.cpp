#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "ChildProcess.h"
#include "NdfFixture.h"
#include "TestSupport.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainHashName.h"
#include "compat/Error.h"
#include "compat/WorkHold.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "ndf/mdlNDFWriteDriver.h"

namespace fs = std::filesystem;

namespace {

class NdfPanelFolder : public ::testing::Test {
protected:
    NdfPanelFolder() { fx_.buildExportDemo(); }
    ~NdfPanelFolder() override { mdlNDFWrite::detail::setRemoveEntry({}); }

    bool exportDemo(bool single = false) {
        folder_ = mdlMain::g_strNdfRoot;
        return mdlNDFWrite::exportNdfs(folder_, single);
    }
    fs::path panel() const { return fx_.panelFolder(); }
    std::string lastBox() const { return fx_.feedback.boxes.empty() ? "" : fx_.feedback.boxes.back().text; }
    std::string boxBeforeResult() const {
        const auto& b = fx_.feedback.boxes;
        return b.size() >= 2 ? b[b.size() - 2].text : std::string();
    }
    static std::set<std::string> entries(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
        return names;
    }
    // The folders beside the panel folder whose names begin with its own and a point.
    std::set<std::string> siblings() const {
        std::set<std::string> names;
        const std::string prefix = panel().filename().string() + ".";
        for (const auto& e : fs::directory_iterator(mdlMain::g_strNdfRoot))
            if (e.path().filename().string().rfind(prefix, 0) == 0) names.insert(e.path().filename().string());
        return names;
    }
    // Every file below a folder: relative path -> bytes.
    using Files = std::map<std::string, std::string>;
    static Files files(const fs::path& folder) {
        Files out;
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file()) out[fs::relative(e.path(), folder).string()] = twtest::readFileBytes(e.path());
        return out;
    }
    // Equal programs, or the first file in which they differ.
    static ::testing::AssertionResult sameFiles(const Files& expected, const Files& actual) {
        for (const auto& [name, bytes] : expected) {
            const auto it = actual.find(name);
            if (it == actual.end()) return ::testing::AssertionFailure() << name << " is missing";
            if (it->second != bytes) return ::testing::AssertionFailure() << name << " differs";
        }
        for (const auto& [name, bytes] : actual)
            if (!expected.count(name)) return ::testing::AssertionFailure() << name << " is there besides";
        return ::testing::AssertionSuccess();
    }
    void putBack(const Files& program) const {
        for (const std::string& name : siblings()) fs::remove_all(fs::path(mdlMain::g_strNdfRoot) / name);
        fs::remove_all(panel());
        for (const auto& [name, bytes] : program) twtest::writeFileBytes(panel() / name, bytes);
    }

    NdfFixture fx_;
    std::string folder_;
};

TEST_F(NdfPanelFolder, ReExportKeepsComponentChangesAndBackupAndRemovesEverythingElse) {
    ASSERT_TRUE(exportDemo());
    twtest::TempDir outside;
    twtest::writeFileBytes(outside / "keep.txt", "not ours");
    twtest::writeFileBytes(panel() / "componentChanges.XML", "<changes/>");
    twtest::writeFileBytes(panel() / "Backup" / "old.k7r", "backup");
    twtest::writeFileBytes(panel() / "old side" / "board.ndf", "old");
    twtest::writeFileBytes(panel() / "other.txt", "other");
    fs::create_directory_symlink(outside.path(), panel() / "link");
    const std::string cpuA = mdlMain::getHashName("CPU_A1", 8);
    twtest::writeFileBytes(panel() / cpuA / "stale.ndf", "stale");

    ASSERT_TRUE(exportDemo()) << boxBeforeResult();
    const std::set<std::string> now = entries(panel());
    EXPECT_TRUE(now.count("componentChanges.XML"));
    EXPECT_TRUE(fs::exists(panel() / "Backup" / "old.k7r"));
    EXPECT_TRUE(now.count("logchk.dat"));  // written anew
    for (const char* gone : {"old side", "other.txt", "link"}) EXPECT_FALSE(now.count(gone)) << gone;
    EXPECT_FALSE(fs::exists(panel() / cpuA / "stale.ndf"));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));  // the link was removed, not followed
    // The same panel name again asks nothing.
    for (const auto& box : fx_.feedback.boxes) EXPECT_EQ(box.text.find("not reversible"), std::string::npos);
}

TEST_F(NdfPanelFolder, SwitchingToSingleBoardAsksAndNoLeavesTheFolderUntouched) {
    ASSERT_TRUE(exportDemo());
    twtest::writeFileBytes(panel() / "marker.txt", "mine");
    const std::set<std::string> before = entries(panel());
    fx_.feedback.queueAnswer(NdfFeedback::Answer::No);
    EXPECT_FALSE(exportDemo(true));
    const RecordingNdfFeedback::Box& question = fx_.feedback.boxes[fx_.feedback.boxes.size() - 2];
    EXPECT_EQ(question.text,
              "Testing this Panel Configuration as a single panel is not reversible.\r\n\r\nThis action will overwrite "
              "your existing multi-board\r\nconfiguration with a single board configuration.\r\n\r\nDo you want to "
              "continue?");
    EXPECT_EQ(question.buttons, NdfFeedback::Buttons::YesNo);
    EXPECT_EQ(question.icon, NdfFeedback::Icon::Information);
    EXPECT_EQ(question.title, "K7R Tracewise");
    EXPECT_EQ(lastBox(), "The output was not successfully written to " + folder_);
    EXPECT_EQ(entries(panel()), before);
    EXPECT_EQ(fx_.project().strLastPanelExport, "Main_Panel");

    // Yes goes on; switching back asks again.
    ASSERT_TRUE(exportDemo(true)) << boxBeforeResult();
    EXPECT_EQ(fx_.project().strLastPanelExport, "brdMaster");
    fx_.feedback.queueAnswer(NdfFeedback::Answer::No);
    EXPECT_FALSE(exportDemo(false));
    EXPECT_NE(boxBeforeResult().find("not reversible"), std::string::npos);
}

TEST_F(NdfPanelFolder, AFolderOfAnotherProjectIsRefusedUntouched) {
    twtest::writeFileBytes(panel() / "DIR_ID.DAT", "Other Project\r\n\r\n.CHECKSUM: 0\r\n");
    twtest::writeFileBytes(panel() / "panel.ndf", "theirs");
    EXPECT_FALSE(exportDemo());
    EXPECT_NE(boxBeforeResult().find("holds the panel program of the project Other Project"), std::string::npos)
        << boxBeforeResult();
    EXPECT_EQ(twtest::readFileBytes(panel() / "panel.ndf"), "theirs");
    EXPECT_EQ(entries(panel()), (std::set<std::string>{"DIR_ID.DAT", "panel.ndf"}));
}

// A panel folder that cannot be renamed (a read-only file system, a folder
// that may not be written, a mount point) is left as it was, the box naming why.
TEST_F(NdfPanelFolder, AFolderThatCannotBeRenamedNamesTheCause) {
    twtest::writeFileBytes(panel() / "busy.ndf", "open elsewhere");
    for (const auto& [cause, text] : {std::pair{std::errc::read_only_file_system, "Read-only file system"},
                                      std::pair{std::errc::permission_denied, "Permission denied"},
                                      std::pair{std::errc::device_or_resource_busy, "Device or resource busy"}}) {
        SCOPED_TRACE(text);
        const twtest::ScopedRenameHook hook([&](const fs::path& from, const fs::path&) {
            return from == panel() ? std::make_error_code(cause) : std::error_code();
        });
        EXPECT_FALSE(exportDemo());
        const auto& box = fx_.feedback.boxes[fx_.feedback.boxes.size() - 2];
        EXPECT_EQ(box.text, "The NDF directory: " + mdlMain::g_strNdfRoot + "/" + mdlMain::getHashName("Demo", 8) +
                                " cannot be over written: " + text + ".");
        EXPECT_EQ(box.icon, NdfFeedback::Icon::Critical);
        EXPECT_EQ(box.title, "");
        EXPECT_EQ(entries(panel()), std::set<std::string>{"busy.ndf"});
        EXPECT_EQ(siblings(), std::set<std::string>{});
        EXPECT_FALSE(mdlNDFWrite::clearPanelFolder(panel()));
        EXPECT_EQ(entries(panel()), std::set<std::string>{"busy.ndf"});
    }
}

TEST_F(NdfPanelFolder, AnOldEntryThatCannotBeRemovedIsLeftForTheNextExport) {
    twtest::writeFileBytes(panel() / "busy.ndf", "open elsewhere");
    mdlNDFWrite::detail::setRemoveEntry([](const fs::path& entry) {
        if (fs::exists(entry / "busy.ndf"))
            throw fs::filesystem_error("busy", entry, std::make_error_code(std::errc::device_or_resource_busy));
        fs::remove_all(entry);
    });
    ASSERT_TRUE(exportDemo()) << boxBeforeResult();
    EXPECT_FALSE(fs::exists(panel() / "busy.ndf"));
    EXPECT_TRUE(fs::exists(panel() / "panel.ndf"));
    ASSERT_EQ(siblings().size(), 1u);
    mdlNDFWrite::detail::setRemoveEntry({});
    ASSERT_TRUE(exportDemo()) << boxBeforeResult();
    EXPECT_EQ(siblings(), std::set<std::string>{});
}

// Every rename of the export fails in turn: each file of the program, then
// the swap. The folder then holds the previous program or the new one, never
// a mix, and ComponentChanges.xml is not lost.
TEST_F(NdfPanelFolder, AFailureAfterAnyFileLeavesTheWholePreviousOrTheWholeNewProgram) {
    ASSERT_TRUE(exportDemo());
    twtest::writeFileBytes(panel() / "ComponentChanges.xml", "<changes/>");
    const Files previous = files(panel());
    fx_.project().dblPanelThickness = 0.07;
    int renames = 0;
    {
        const twtest::ScopedRenameHook counting([&](const fs::path&, const fs::path&) {
            ++renames;
            return std::error_code();
        });
        ASSERT_TRUE(exportDemo()) << boxBeforeResult();
    }
    Files fresh = files(panel());
    ASSERT_NE(fresh, previous);
    fresh.erase("ComponentChanges.xml");
    ASSERT_GT(renames, 40);
    for (int failing = 1; failing <= renames; ++failing) {
        SCOPED_TRACE("rename " + std::to_string(failing) + " of " + std::to_string(renames) + " fails");
        putBack(previous);
        int n = 0;
        bool ok = false;
        {
            const twtest::ScopedRenameHook hook([&](const fs::path&, const fs::path&) {
                return ++n == failing ? twtest::injectedRenameFailure() : std::error_code();
            });
            ok = exportDemo();
        }
        if (!ok && !fs::exists(panel())) {
            // The in-use test could not rename it back: the whole program waits under the aside name.
            ASSERT_EQ(siblings().size(), 1u);
            EXPECT_TRUE(sameFiles(previous, files(fs::path(mdlMain::g_strNdfRoot) / *siblings().begin())));
            continue;
        }
        Files now = files(panel());
        if (!ok) {
            EXPECT_TRUE(sameFiles(previous, now));
            EXPECT_EQ(siblings(), std::set<std::string>{});
            continue;
        }
        // In place, but the kept file could not be carried over: the next export does.
        now.erase("ComponentChanges.xml");
        EXPECT_TRUE(sameFiles(fresh, now));
        ASSERT_TRUE(exportDemo()) << boxBeforeResult();
        EXPECT_EQ(twtest::readFileBytes(panel() / "ComponentChanges.xml"), "<changes/>");
        EXPECT_EQ(siblings(), std::set<std::string>{});
    }
}

TEST_F(NdfPanelFolder, WhatAKilledExportLeftIsRemovedOrPutBackBeforeTheNextOne) {
    const fs::path root = mdlMain::g_strNdfRoot;
    const std::string hash = panel().filename().string();
    ASSERT_TRUE(exportDemo());
    // A program half written, and an old program moved aside whose kept file the panel folder lacks.
    twtest::writeFileBytes(root / (hash + ".export-77-1") / "panel.ndf", "half");
    twtest::writeFileBytes(root / (hash + ".inuse-77-2") / "ComponentChanges.xml", "<aside/>");
    // Names of other programs' folders stay.
    twtest::writeFileBytes(root / (hash + ".export-x") / "keep", "");
    twtest::writeFileBytes(root / (hash + "X.inuse-77-3") / "keep", "");
    ASSERT_TRUE(exportDemo()) << boxBeforeResult();
    EXPECT_EQ(siblings(), (std::set<std::string>{hash + ".export-x"}));
    EXPECT_TRUE(fs::exists(root / (hash + "X.inuse-77-3") / "keep"));
    EXPECT_EQ(twtest::readFileBytes(panel() / "ComponentChanges.xml"), "<aside/>");

    // Killed between the two renames of the swap: the panel folder is missing.
    fs::rename(panel(), root / (hash + ".inuse-77-4"));
    twtest::writeFileBytes(root / (hash + ".export-77-5") / "DIR_ID.DAT", "Demo\r\n");
    fx_.feedback.queueAnswer(NdfFeedback::Answer::Ok);
    fx_.feedback.queueAnswer(NdfFeedback::Answer::No);
    EXPECT_FALSE(exportDemo(true));  // the question comes: the program was put back first
    EXPECT_NE(boxBeforeResult().find("not reversible"), std::string::npos) << boxBeforeResult();
    const auto& told = fx_.feedback.boxes;
    ASSERT_GE(told.size(), 3u);
    EXPECT_EQ(told[told.size() - 3].text, "The panel program " + panel().string() + " was left under " +
                                              (root / (hash + ".inuse-77-4")).string() +
                                              " by an export that was stopped.\r\n\r\nIt was put back in its place.");
    EXPECT_EQ(twtest::readFileBytes(panel() / "ComponentChanges.xml"), "<aside/>");
    EXPECT_EQ(siblings(), (std::set<std::string>{hash + ".export-x"}));
}

// An export killed at each of its renames in turn (in a child process, so
// that its holds end as a killed program's do), with the folder swap and
// without: at every point the panel folder holds the whole previous program
// or the whole new one, each with ComponentChanges.xml and BACKUP, but between
// the two renames that replace it where the file system cannot swap. The
// program left aside there is put back, with a box, by the next start of the
// program, the NDF import or the next export, never while the export that
// left it runs.
TEST_F(NdfPanelFolder, AnExportKilledAtAnyRenameLeavesAWholeProgramWithItsKeptEntries) {
    const fs::path root = mdlMain::g_strNdfRoot;
    ASSERT_TRUE(exportDemo());
    twtest::writeFileBytes(panel() / "ComponentChanges.xml", "<changes/>");
    twtest::writeFileBytes(panel() / "BACKUP" / "old.k7r", "backup");
    const Files previous = files(panel());
    fx_.project().dblPanelThickness = 0.07;
    for (const bool swap : {true, false}) {
        SCOPED_TRACE(swap ? "with the swap" : "with two renames");
        // Every rename of the export but the in-use test's question (a rename
        // to itself, nothing moved); without the swap, the swap is refused.
        const auto hookOf = [&](std::function<void()> atRename) {
            return [&, atRename, refused = false](const fs::path& from, const fs::path& to) mutable {
                if (from == to) return std::error_code();
                atRename();
                if (swap || refused || to != panel() || from.filename().string().find(".export-") == std::string::npos)
                    return std::error_code();
                refused = true;
                return std::make_error_code(std::errc::not_supported);
            };
        };
        putBack(previous);
        int renames = 0;
        {
            const twtest::ScopedRenameHook counting(hookOf([&] { ++renames; }));
            ASSERT_TRUE(exportDemo()) << boxBeforeResult();
        }
        const Files fresh = files(panel());
        ASSERT_NE(fresh, previous);
        ASSERT_EQ(fresh.count("ComponentChanges.xml") + fresh.count("BACKUP/old.k7r"), 2u);
        ASSERT_GT(renames, 40);
        int leftAside = 0;
        for (int killedAt = 1; killedAt <= renames; ++killedAt) {
            SCOPED_TRACE("killed at rename " + std::to_string(killedAt) + " of " + std::to_string(renames));
            putBack(previous);
            const int status = twtest::exitStatusInChild([&] {
                int n = 0;
                const twtest::ScopedRenameHook hook(hookOf([&] {
                    if (++n == killedAt) ::_exit(0);
                }));
                exportDemo();
            });
            ASSERT_EQ(status, 0);
            if (!fs::exists(panel())) {
                // Only between the two renames; the start puts the old program back.
                ++leftAside;
                ASSERT_EQ(siblings().size(), 2u);
                fs::path aside;
                for (const std::string& name : siblings())
                    if (name.find(".inuse-") != std::string::npos) aside = root / name;
                fx_.feedback.boxes.clear();
                EXPECT_TRUE(mdlNDFWrite::putBackLeftPrograms(root, fx_.feedback));
                ASSERT_EQ(fx_.feedback.boxes.size(), 1u);
                EXPECT_EQ(fx_.feedback.boxes[0].text, "The panel program " + panel().string() + " was left under " +
                                                          aside.string() +
                                                          " by an export that was stopped.\r\n\r\nIt was put back "
                                                          "in its place.");
                EXPECT_EQ(fx_.feedback.boxes[0].icon, NdfFeedback::Icon::Information);
                EXPECT_TRUE(sameFiles(previous, files(panel())));
                EXPECT_EQ(siblings(), std::set<std::string>{});
                continue;
            }
            const Files now = files(panel());
            EXPECT_TRUE(sameFiles(fresh, now) || sameFiles(previous, now)) << sameFiles(previous, now).message();
            // What is left beside it goes, the kept entries stay.
            EXPECT_TRUE(mdlNDFWrite::putBackLeftPrograms(root, fx_.feedback));
            EXPECT_EQ(siblings(), std::set<std::string>{});
            EXPECT_EQ(twtest::readFileBytes(panel() / "ComponentChanges.xml"), "<changes/>");
            EXPECT_EQ(twtest::readFileBytes(panel() / "BACKUP" / "old.k7r"), "backup");
        }
        EXPECT_EQ(leftAside, swap ? 0 : 1);
    }

    // While the export that left it aside runs (holds it), nothing is put back.
    putBack(previous);
    const fs::path aside = root / (panel().filename().string() + ".inuse-1-1");
    fs::rename(panel(), aside);
    {
        const compat::WorkHold running(aside);
        fx_.feedback.boxes.clear();
        EXPECT_TRUE(mdlNDFWrite::putBackLeftPrograms(root, fx_.feedback));
        EXPECT_TRUE(fx_.feedback.boxes.empty());
        EXPECT_FALSE(fs::exists(panel()));
    }
    EXPECT_TRUE(mdlNDFWrite::putBackLeftPrograms(root, fx_.feedback));
    EXPECT_TRUE(sameFiles(previous, files(panel())));
}

// Two programs making the first export of one project at once: the one whose
// program is put in place second (here this test's, the other's export run in
// a child just before it) keeps the other's whole program, says so and leaves
// nothing beside it; exported again, it replaces it as any re-export does.
TEST_F(NdfPanelFolder, TheSecondOfTwoFirstExportsAtOnceKeepsTheFirstAndSaysSo) {
    fs::remove_all(panel());
    fx_.project().strLastPanelExport.clear();
    bool otherRan = false;
    int other = -1;
    Files theirs;
    {
        const twtest::ScopedRenameHook hook([&](const fs::path& from, const fs::path& to) {
            if (to != panel() || otherRan) return std::error_code();
            otherRan = true;
            other = twtest::exitStatusInChild([&] {
                std::string into = mdlMain::g_strNdfRoot;
                ::_exit(mdlNDFWrite::exportNdfs(into, false) ? 0 : 2);
            });
            theirs = files(panel());
            EXPECT_TRUE(fs::is_directory(from));
            return std::error_code();
        });
        EXPECT_FALSE(exportDemo());
    }
    ASSERT_TRUE(otherRan);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(boxBeforeResult(), "The panel program " + panel().string() +
                                     " was exported by another program while this export ran; its program is "
                                     "kept.\r\n\r\nExport again to replace it with this one.");
    EXPECT_FALSE(theirs.empty());
    EXPECT_TRUE(sameFiles(theirs, files(panel())));
    EXPECT_EQ(siblings(), std::set<std::string>{});
    EXPECT_EQ(fx_.project().strLastPanelExport, "");

    ASSERT_TRUE(exportDemo()) << boxBeforeResult();
    EXPECT_TRUE(sameFiles(theirs, files(panel())));  // the same project, the same program
    EXPECT_EQ(siblings(), std::set<std::string>{});
}

TEST_F(NdfPanelFolder, ACacheFolderBesideThePanelFolderDoesNotBlockTheExport) {
    fs::create_directories(fs::path(mdlMain::g_strNdfRoot) / "Cache" / "x");
    twtest::writeFileBytes(panel() / "old.ndf", "old");
    ASSERT_TRUE(exportDemo()) << boxBeforeResult();
    EXPECT_FALSE(fs::exists(panel() / "old.ndf"));
    EXPECT_TRUE(fs::exists(fs::path(mdlMain::g_strNdfRoot) / "Cache" / "x"));
    EXPECT_TRUE(mdlNDFWrite::clearPanelFolder(panel()));
    EXPECT_FALSE(mdlNDFWrite::clearPanelFolder(panel() / "missing"));
}

TEST(NdfPanelFolderRefusals, TheExportIsRefusedBeforeAnyFileIsWritten) {
    struct Case {
        const char* name;
        std::function<void(NdfFixture&)> spoil;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"two different boards under one name",
         [](NdfFixture& fx) { fx.project().colBoards()->Item("2")->strName = "CPU"; },
         "The boards of geometry 1 and 2 are both named CPU."},
        {"no current panel", [](NdfFixture& fx) { fx.project().intCurrentPanelGeometryNumber = 999; },
         "The project has no current panel to export."},
    };
    for (const Case& c : cases) {
        NdfFixture fx;
        fx.buildExportDemo();
        c.spoil(fx);
        std::string folder = mdlMain::g_strNdfRoot;
        EXPECT_FALSE(mdlNDFWrite::exportNdfs(folder, false)) << c.name;
        const auto& boxes = fx.feedback.boxes;
        ASSERT_GE(boxes.size(), 2u) << c.name;
        EXPECT_NE(boxes[boxes.size() - 2].text.find(c.message), std::string::npos) << boxes[boxes.size() - 2].text;
        EXPECT_EQ(boxes.back().icon, NdfFeedback::Icon::Critical) << c.name;
        EXPECT_TRUE(fs::is_empty(fx.panelFolder())) << c.name;
        EXPECT_EQ(fx.feedback.calls.back(), "box " + boxes.back().text) << c.name;
        EXPECT_NE(std::find(fx.feedback.calls.begin(), fx.feedback.calls.end(), "unload"), fx.feedback.calls.end());
    }
}

TEST_F(NdfPanelFolder, AFailedExportLeavesTheLastExportNameAndTheLastProgram) {
    fx_.project().strLastPanelExport.clear();
    fx_.project().colBoards()->Item("2")->colComponents()->Item("U5")->colAttributes()->Remove("k7r_test_status");
    EXPECT_FALSE(exportDemo());
    EXPECT_EQ(fx_.project().strLastPanelExport, "");
    // Nothing of a program that failed half-way is left.
    EXPECT_TRUE(fs::is_empty(panel()));
    EXPECT_EQ(siblings(), std::set<std::string>{});
}

TEST(NdfPanelFolderEmpty, APanelWithoutInstancesWritesThePanelFiles) {
    NdfFixture empty;
    empty.addFovRules();
    empty.addPanel(7, "Empty Panel", 5, 5);
    std::string folder = mdlMain::g_strNdfRoot;
    ASSERT_TRUE(mdlNDFWrite::exportNdfs(folder, false));
    EXPECT_EQ(empty.project().strLastPanelExport, "Empty_Panel");
    std::set<std::string> expected(NdfFixture::panelFileNames().begin(), NdfFixture::panelFileNames().end());
    expected.erase("xout.ndf");
    expected.insert("logchk.dat");
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(empty.panelFolder())) names.insert(e.path().filename().string());
    EXPECT_EQ(names, expected);
}

}  // namespace
