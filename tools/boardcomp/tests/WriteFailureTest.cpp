// A compile that fails while it writes: whatever write fails, the runtime
// folder stays wholly the previous compile's, and the next compile makes it
// wholly its own.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "BoardCompTestSupport.h"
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
    CompileRoot root_;
    NdfProgramBuilder program_ = NdfProgramBuilder::demo();
};

TEST_F(BoardCompWriteFailure, TheRuntimeFolderIsWhollyThePreviousCompilesOrTheNewOnes) {
    ASSERT_EQ(root_.run(program_).code, 0);
    const fs::path board = panelFolder() / hashnamer::hashName("BRD_A1,000,TOP,BRD_B1,000,2000,0");
    ASSERT_TRUE(fs::is_directory(board));
    twtest::writeFileBytes(board / "LRN_JNT.RTF", "learned");
    const auto before = filesBelow(root_.rtf());

    // The next compile moves a component and changes a threshold: every file differs.
    NdfProgramBuilder changed = program_;
    replace(changed, "BRD_A1/board.ndf", "@U1 1000 1000 0 BGA4", "@U1 1100 1000 0 BGA4");
    replace(changed, "THRSHLDS.NDF", "@ORB2_OPEN  0 MinArea  12.5  \"\"  \"area\"  \"initial\"",
            "@ORB2_OPEN  0 MinArea  13  \"\"  \"area\"  \"initial\"");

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

}  // namespace
