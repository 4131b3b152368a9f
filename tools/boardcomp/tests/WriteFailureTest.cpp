// A compile that fails while it writes: whatever write fails, the runtime
// folder stays wholly the previous compile's, and the next compile makes it
// wholly its own.

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <map>

#include "BoardCompTestSupport.h"
#include "ChildProcess.h"
#include "compat/Paths.h"
#include "compat/TextFile.h"
#include "hashnamer/hashnamer.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> filesBelow(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        out[fs::relative(e.path(), root).string()] = e.is_regular_file() ? compat::readFileBytes(e.path()) : "<folder>";
    return out;
}

class BoardCompWriteFailure : public ::testing::Test {
protected:
    void TearDown() override { compat::detail::setRenameHook(nullptr); }
    fs::path panelFolder() const { return root_.rtf() / hashnamer::hashName(program_.name); }
    fs::path boardFolder() const { return panelFolder() / hashnamer::hashName("BRD_A1,000,TOP,BRD_B1,000,2000,0"); }
    // The next compile moves a component and changes a threshold: every file differs.
    NdfProgramBuilder changed() const {
        NdfProgramBuilder p = program_;
        replace(p, "BRD_A1/board.ndf", "@U1 1000 1000 0 BGA4", "@U1 1100 1000 0 BGA4");
        replace(p, "THRSHLDS.NDF", "@ORB2_OPEN  0 MinArea  12.5  \"\"  \"area\"  \"initial\"",
                "@ORB2_OPEN  0 MinArea  13  \"\"  \"area\"  \"initial\"");
        return p;
    }
    CompileRoot root_;
    NdfProgramBuilder program_ = NdfProgramBuilder::demo();
};

TEST_F(BoardCompWriteFailure, TheRuntimeFolderIsWhollyThePreviousCompilesOrTheNewOnes) {
    ASSERT_EQ(root_.run(program_).code, 0);
    const fs::path board = boardFolder();
    ASSERT_TRUE(fs::is_directory(board));
    twtest::writeFileBytes(board / "LRN_JNT.RTF", "learned");
    const auto before = filesBelow(root_.rtf());
    const NdfProgramBuilder changed = this->changed();

    const struct {
        const char* name;
        std::function<bool(const fs::path& to)> fails;
    } cases[] = {
        {"a board folder's first table", [](const fs::path& to) { return to.filename() == "VIEWLIST.RTF"; }},
        {"THRSHLDS.RTF", [](const fs::path& to) { return to.filename() == "THRSHLDS.RTF"; }},
        {"PANEL.RTF", [](const fs::path& to) { return to.filename() == "PANEL.RTF"; }},
        {"BOARD.RTF, the last file", [](const fs::path& to) { return to.filename() == "BOARD.RTF"; }},
        {"the new folder put in place", [this](const fs::path& to) { return to == panelFolder(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        compat::detail::setRenameHook([&](const fs::path&, const fs::path& to) {
            return c.fails(to) ? std::make_error_code(std::errc::no_space_on_device) : std::error_code();
        });
        const CompileRun r = root_.run(changed);
        compat::detail::setRenameHook(nullptr);
        EXPECT_EQ(r.code, 4) << r.err;
        EXPECT_NE(r.err.find(panelFolder().string() + ": cannot be written: "), std::string::npos) << r.err;
        EXPECT_EQ(filesBelow(root_.rtf()), before);
    }

    ASSERT_EQ(root_.run(changed).code, 0);
    CompileRoot fresh;
    ASSERT_EQ(fresh.run(changed).code, 0);
    auto after = filesBelow(root_.rtf());
    EXPECT_EQ(after[fs::relative(board / "LRN_JNT.RTF", root_.rtf()).string()], "learned");
    after.erase(fs::relative(board / "LRN_JNT.RTF", root_.rtf()).string());
    EXPECT_EQ(after, filesBelow(fresh.rtf()));
}

// Where the file system cannot swap two folders, the old panel folder goes
// aside in the staging folder and the new one is renamed in its place. Killed
// before or after either rename, or with the renames failing in turn, no
// compile loses the previous folder: it is in place, or the next compile puts
// it back, and its learned data come over into the new one.
TEST_F(BoardCompWriteFailure, WithoutASwapNoCompileLosesThePreviousFolder) {
    ASSERT_EQ(root_.run(program_).code, 0);
    twtest::writeFileBytes(boardFolder() / "LRN_JNT.RTF", "learned");
    const fs::path rtf = root_.rtf();
    const auto before = filesBelow(rtf);
    const auto previous = filesBelow(panelFolder());
    const NdfProgramBuilder next = changed();
    CompileRoot fresh;
    ASSERT_EQ(fresh.run(next).code, 0);
    twtest::writeFileBytes(fresh.rtf() / fs::relative(boardFolder(), rtf) / "LRN_JNT.RTF", "learned");
    const auto compiled = filesBelow(fresh.rtf());
    const auto compiledFolder = filesBelow(fresh.rtf() / panelFolder().filename());

    const auto restore = [&] {
        fs::remove_all(rtf);
        for (const auto& [name, bytes] : before)
            if (bytes == "<folder>") fs::create_directories(rtf / name);
            else twtest::writeFileBytes(rtf / name, bytes);
    };
    // The swap refused as such a file system refuses it; then `folder` asked at
    // each rename of a folder in the RTF root or a staging folder in it.
    const auto withoutSwap = [&](std::function<std::error_code(int n, const fs::path&, const fs::path&)> folder) {
        return [&, folder, refused = false, n = 0](const fs::path& from, const fs::path& to) mutable {
            if (to.parent_path() != rtf && to.parent_path().parent_path() != rtf) return std::error_code();
            if (!refused && to == panelFolder()) {
                refused = true;
                return std::make_error_code(std::errc::not_supported);
            }
            return folder(++n, from, to);
        };
    };
    // The staging folders left in the RTF root.
    const auto staging = [&] {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(rtf))
            if (e.path().filename().string().find(".compiling-") != std::string::npos) out.push_back(e.path());
        return out;
    };
    const fs::path asideName = panelFolder().filename().string() + ".old";
    // The next compile, with nothing in its way, ends as if nothing had happened before it.
    const auto nextCompileIsWhole = [&] {
        const CompileRun r = root_.run(next);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(filesBelow(rtf), compiled);
    };

    // The aside and the rename in: killed before and after each.
    for (int killedAt = 1; killedAt <= 2; ++killedAt)
        for (const bool after : {false, true}) {
            SCOPED_TRACE("killed " + std::string(after ? "after" : "before") + " rename " + std::to_string(killedAt));
            restore();
            const int status = twtest::exitStatusInChild([&] {
                const twtest::ScopedRenameHook hook(withoutSwap([&](int n, const fs::path& from, const fs::path& to) {
                    if (n != killedAt) return std::error_code();
                    if (after) fs::rename(from, to);
                    ::_exit(0);
                }));
                root_.run(next);
            });
            ASSERT_EQ(status, 0);
            if (fs::exists(panelFolder())) {
                const auto now = filesBelow(panelFolder());
                EXPECT_TRUE(now == previous || now == compiledFolder);
            } else {
                ASSERT_EQ(staging().size(), 1u);
                EXPECT_EQ(filesBelow(staging()[0] / asideName), previous);
            }
            nextCompileIsWhole();
        }

    const auto failing = std::make_error_code(std::errc::cross_device_link);
    // The aside fails, or the rename in (and the old folder goes back): all as before.
    for (int failsAt = 1; failsAt <= 2; ++failsAt) {
        SCOPED_TRACE("rename " + std::to_string(failsAt) + " fails");
        restore();
        const twtest::ScopedRenameHook hook(withoutSwap([&](int n, const fs::path&, const fs::path&) {
            return n == failsAt ? failing : std::error_code();
        }));
        const CompileRun r = root_.run(next);
        EXPECT_EQ(r.code, 4);
        EXPECT_NE(r.err.find(panelFolder().string() + ": cannot be written: "), std::string::npos) << r.err;
        EXPECT_EQ(filesBelow(rtf), before);
    }

    // The rename in and the way back fail: the old folder stays aside, named,
    // and so it stays while the next compile cannot put it back.
    restore();
    fs::path aside;
    {
        const twtest::ScopedRenameHook hook(withoutSwap([&](int n, const fs::path&, const fs::path&) {
            return n >= 2 ? failing : std::error_code();
        }));
        const CompileRun r = root_.run(next);
        EXPECT_EQ(r.code, 4);
        ASSERT_EQ(staging().size(), 1u);
        aside = staging()[0] / asideName;
        EXPECT_NE(r.err.find("is left under " + aside.string() + ", which the next compile puts back"),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(fs::exists(panelFolder()));
        EXPECT_EQ(filesBelow(aside), previous);
    }
    {
        const twtest::ScopedRenameHook hook([&](const fs::path& from, const fs::path&) {
            return from == aside ? failing : std::error_code();
        });
        const CompileRun r = root_.run(next);
        EXPECT_EQ(r.code, 4);
        EXPECT_NE(r.err.find("left under " + aside.string() + " by a compile that was stopped, cannot be put back"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(filesBelow(aside), previous);
    }
    nextCompileIsWhole();
}

}  // namespace

// A link where the previous compile's panel or board folder or one of its files lies is refused naming it:
// nothing is written where it points, and the runtime folder stays as it was.
TEST_F(BoardCompWriteFailure, ALinkInThePreviousRuntimeFolderIsRefusedAndNothingIsWrittenThroughIt) {
    ASSERT_EQ(root_.run(program_).code, 0);
    const twtest::TempDir outside;
    const struct {
        const char* name;
        std::function<fs::path()> plant;  // the link
    } cases[] = {
        {"a board folder",
         [&] {
             fs::rename(boardFolder(), outside.path() / "board");
             fs::create_directory_symlink(outside.path() / "board", boardFolder());
             return boardFolder();
         }},
        {"a runtime file",
         [&] {
             twtest::writeFileBytes(outside.path() / "JOINTLST.RTF", "abc");
             fs::remove(boardFolder() / "JOINTLST.RTF");
             fs::create_symlink(outside.path() / "JOINTLST.RTF", boardFolder() / "JOINTLST.RTF");
             return boardFolder() / "JOINTLST.RTF";
         }},
        {"the panel folder",
         [&] {
             fs::rename(panelFolder(), outside.path() / "panel");
             fs::create_directory_symlink(outside.path() / "panel", panelFolder());
             return panelFolder();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_.rtf());
        for (const auto& e : fs::directory_iterator(outside.path())) fs::remove_all(e.path());
        ASSERT_EQ(root_.run(program_).code, 0);
        const fs::path link = c.plant();
        const auto rtfBefore = filesBelow(root_.rtf());
        const auto outsideBefore = filesBelow(outside.path());
        const CompileRun r = root_.run(changed());
        EXPECT_EQ(r.code, 4) << r.err;
        EXPECT_NE(r.err.find(link.string() + " is a link"), std::string::npos) << r.err;
        EXPECT_EQ(filesBelow(outside.path()), outsideBefore);
        EXPECT_EQ(filesBelow(root_.rtf()), rtfBefore);
    }
}
