/*
 * Checks path helpers against real files in a temporary folder: keeping a path inside a root,
 * finding names whatever their case, and swapping or test-renaming entries. Tables pair the path
 * asked for with the one expected, an empty path meaning not found or outside. The exchange and
 * rename tests read the disk again after failures, because a refused operation must leave things
 * where they were. A scoped hook stands in for rename failures that are hard to cause otherwise.
 */
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "compat/Paths.h"

namespace fs = std::filesystem;

namespace {

TEST(Paths, InsideFolderResolvesThenChecks) {
    twtest::TempDir dir;
    const fs::path root = dir / "work";
    twtest::writeFileBytes(root / "images/a.pgm", "x");
    twtest::writeFileBytes(dir / "outside/b.pgm", "x");
    // This link lies inside the root but leads out of it. A check of the spelling alone would
    // accept "link/b.pgm".
    fs::create_directory_symlink(dir / "outside", root / "link");
    // Results come back resolved, and the temporary folder may itself be reached through a link,
    // so the expected paths start from the resolved root. The weak form also accepts parts that do
    // not exist, as "new/deeper" needs.
    const fs::path base = fs::weakly_canonical(root);
    // "../work2" begins with the same characters as the root "work" yet is its sibling, so
    // comparing paths as plain text would let it in.
    struct Case {
        fs::path asked;
        fs::path found;  // empty when outside
    } cases[] = {
        {"images", base / "images"},
        {"new/deeper", base / "new/deeper"},
        {".", base},
        {"images/../images/./a.pgm", base / "images/a.pgm"},
        {root / "images", base / "images"},
        {"..", {}},
        {"../../../../etc", {}},
        {"images/../../outside", {}},
        {"../work2", {}},
        {"link/b.pgm", {}},
        {"/etc", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(compat::insideFolder(root, c.asked), c.found) << c.asked;
}

TEST(Paths, ResolveIgnoresCasePerComponent) {
    twtest::TempDir dir;
    // Names that differ by case alone need a file system that keeps them apart. Upper-case letters
    // come first in byte order, so "both/FOO" finds Foo before foo and "two/foo" finds FOO before
    // Foo.
    for (const char* f : {"config/DEFAULT.LT", "config/images/a.png", "both/Foo", "both/foo", "two/FOO", "two/Foo"})
        twtest::writeFileBytes(dir / f, "x");
    struct Case {
        const char* asked;
        const char* found;  // "" when none
    } cases[] = {
        {"config/default.lt", "config/DEFAULT.LT"},
        {"config/Images", "config/images"},
        {"CONFIG/IMAGES/A.PNG", "config/images/a.png"},
        {"both/Foo", "both/Foo"},  // the exact spelling wins
        {"both/foo", "both/foo"},
        {"both/FOO", "both/Foo"},  // else the first in byte order
        {"two/foo", "two/FOO"},
        {"config/missing.txt", ""},
        {"nowhere/DEFAULT.LT", ""},
        {"config/./images/../DEFAULT.lt", "config/./images/../DEFAULT.LT"},
    };
    for (const auto& c : cases) {
        const fs::path r = compat::resolveCaseInsensitive(dir / c.asked);
        // A row's empty text stands for no match, and the expected answer is then an empty path,
        // not the folder itself.
        EXPECT_EQ(r, *c.found ? dir / c.found : fs::path()) << c.asked;
    }
    EXPECT_EQ(compat::findCaseInsensitive(dir / "config", "default.LT"), dir / "config/DEFAULT.LT");
    EXPECT_EQ(compat::findCaseInsensitive(dir / "config", "other"), fs::path());
    EXPECT_EQ(compat::findCaseInsensitive(dir / "nowhere", "x"), fs::path());
}

TEST(Paths, AsciiRuleFoldsOnlyAToZ) {
    twtest::TempDir dir;
    for (const char* f : {"sub/\xC3\x89T\xC3\x89.txt", "sub/Mixed.TXT"}) twtest::writeFileBytes(dir / f, "x");
    // C3 89 is É and C3 A9 is é in UTF-8. The Program rule treats them as one letter, the Ascii
    // rule as two, so under Ascii the third row matches because just its t and TXT differ in case.
    struct Case {
        const char* asked;
        compat::NameCase rule;
        const char* found;  // "" when none
    } cases[] = {
        {"SUB/\xC3\xA9t\xC3\xA9.TXT", compat::NameCase::Program, "sub/\xC3\x89T\xC3\x89.txt"},
        {"SUB/\xC3\xA9t\xC3\xA9.TXT", compat::NameCase::Ascii, ""},
        {"SUB/\xC3\x89t\xC3\x89.TXT", compat::NameCase::Ascii, "sub/\xC3\x89T\xC3\x89.txt"},
        {"SUB/mixed.txt", compat::NameCase::Ascii, "sub/Mixed.TXT"},
    };
    for (const auto& c : cases) {
        const fs::path r = compat::resolveCaseInsensitive(dir / c.asked, c.rule);
        EXPECT_EQ(r, *c.found ? dir / c.found : fs::path()) << c.asked;
    }
    EXPECT_EQ(compat::findCaseInsensitive(dir / "sub", "\xC3\xA9t\xC3\xA9.txt", compat::NameCase::Ascii), fs::path());
}

TEST(Paths, NewFilesKeepTheirNameInAnExistingFolder) {
    twtest::TempDir dir;
    fs::create_directories(dir / "Projects");
    // The folder part takes its spelling from the disk, while the missing file keeps the one asked
    // for. When the folder is not found either, the whole path comes back as given.
    EXPECT_EQ(compat::resolveOrSelf(dir / "projects/New.k7r"), dir / "Projects/New.k7r");
    EXPECT_EQ(compat::resolveOrSelf(dir / "none/New.k7r"), dir / "none/New.k7r");
}

TEST(Paths, ProgramFolderAndSlashes) {
    // The test program's own folder must contain its executable, compat_tests.
    EXPECT_TRUE(fs::exists(compat::programFolder() / "compat_tests"));
    EXPECT_EQ(compat::toSlashes("config\\tracewise\\toolBar.Atb"), "config/tracewise/toolBar.Atb");
}

TEST(Paths, ExchangeSwapsTwoEntriesInOneStep) {
    twtest::TempDir dir;
    fs::create_directories(dir / "Prog");
    fs::create_directories(dir / "Prog.new/sub");
    twtest::writeFileBytes(dir / "Prog/old.txt", "old");
    twtest::writeFileBytes(dir / "Prog.new/sub/new.txt", "new");
    twtest::writeFileBytes(dir / "file.txt", "file");

    std::error_code ec;
    if (!compat::exchangeEntries(dir / "Prog", dir / "Prog.new", ec)) {
        // Nothing may have moved when the file system cannot swap.
        ASSERT_EQ(ec, std::errc::not_supported) << ec.message();
        EXPECT_TRUE(fs::exists(dir / "Prog/old.txt"));
        EXPECT_TRUE(fs::exists(dir / "Prog.new/sub/new.txt"));
        GTEST_SKIP() << "this file system cannot swap entries";
    }
    EXPECT_FALSE(ec);
    // The names stay and the trees behind them trade places, subfolders included.
    EXPECT_EQ(twtest::readFileBytes(dir / "Prog/sub/new.txt"), "new");
    EXPECT_EQ(twtest::readFileBytes(dir / "Prog.new/old.txt"), "old");

    // A file with a folder, and back.
    EXPECT_TRUE(compat::exchangeEntries(dir / "file.txt", dir / "Prog.new", ec)) << ec.message();
    // file.txt is now the folder that holds old.txt, and Prog.new is the plain file.
    EXPECT_EQ(twtest::readFileBytes(dir / "file.txt/old.txt"), "old");
    EXPECT_EQ(twtest::readFileBytes(dir / "Prog.new"), "file");

    // A missing entry is an error, not a rename.
    EXPECT_FALSE(compat::exchangeEntries(dir / "Prog", dir / "none", ec));
    // Both entries must exist. A plain rename would have moved Prog to the free name instead,
    // which the next two checks rule out.
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
    EXPECT_TRUE(fs::exists(dir / "Prog/sub/new.txt"));
    EXPECT_FALSE(fs::exists(dir / "none"));

    // The rename hook can refuse a swap as it refuses a rename.
    {
        // The hook's error takes the place of the swap, and the inner block takes the hook away
        // again before the last check.
        twtest::ScopedRenameHook hook([](const fs::path&, const fs::path&) { return twtest::injectedRenameFailure(); });
        EXPECT_FALSE(compat::exchangeEntries(dir / "Prog", dir / "file.txt", ec));
        EXPECT_EQ(ec, twtest::injectedRenameFailure());
    }
    EXPECT_TRUE(fs::exists(dir / "Prog/sub/new.txt"));
}

// Whether an entry could be renamed is told without moving it; a mount point
// (the root) or a missing entry could not be, and the hook is asked first.
TEST(Paths, CanRenameTellsWithoutMovingAnything) {
    twtest::TempDir dir;
    fs::create_directories(dir / "Prog");
    std::error_code ec;
    std::vector<std::pair<fs::path, fs::path>> asked;
    {
        // Returning an empty error code lets the operation go ahead, so this hook just records
        // what it was asked.
        twtest::ScopedRenameHook hook([&](const fs::path& from, const fs::path& to) {
            asked.emplace_back(from, to);
            return std::error_code();
        });
        EXPECT_TRUE(compat::canRename(dir / "Prog", ec)) << ec.message();
    }
    // The question is put as a rename of the entry onto itself, once, which is why both paths are
    // the same.
    EXPECT_EQ(asked, (std::vector<std::pair<fs::path, fs::path>>{{dir / "Prog", dir / "Prog"}}));
    EXPECT_TRUE(fs::is_directory(dir / "Prog"));
    EXPECT_FALSE(compat::canRename(dir / "none", ec));
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
    // /proc is a mount point on Linux. Which error code comes back is left unchecked.
    EXPECT_FALSE(compat::canRename("/proc", ec));
    {
        twtest::ScopedRenameHook hook([](const fs::path&, const fs::path&) { return twtest::injectedRenameFailure(); });
        EXPECT_FALSE(compat::canRename(dir / "Prog", ec));
        EXPECT_EQ(ec, twtest::injectedRenameFailure());
    }
}

}  // namespace
