// A save whose disk fills up: the box names the last line that reached the
// project file, and the files on disk stay as they were.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "LifecycleTestSupport.h"
#include "TestSupport.h"
#include "app/clsPlexora.h"
#include "model/clsProject.h"

namespace fs = std::filesystem;

namespace {

TEST(SaveFailure, ADiskFullAtTheProjectFilesLastByteNamesTheLineBefore) {
    LifecycleSandbox box;
    ASSERT_TRUE(box.newProject("DF"));
    ASSERT_TRUE(box.save());
    const fs::path k7r = box.projectFolder("DF") / "DF.k7r", vx = box.projectFolder("DF") / "DF.VX";
    const std::string saved = twtest::readFileBytes(k7r), savedVx = twtest::readFileBytes(vx);
    // The file written again is the same: every byte but its last reaches it.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = old;
    limited.rlim_cur = saved.size() - 1;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    box.ui().clearRecords();
    const bool written = box.save();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(written);

    size_t lines = 0;
    for (size_t at = saved.find("\r\n"); at != std::string::npos; at = saved.find("\r\n", at + 2)) ++lines;
    const auto boxes = box.boxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Error saving the project.\r\nLast line number: " + std::to_string(lines - 1) +
                                 "\r\nLast line written: </Project>\r\n\r\nThe project file " + k7r.string() +
                                 " could not be written: ",
                             0),
              0u)
        << boxes[0];
    EXPECT_EQ(twtest::readFileBytes(k7r), saved);
    EXPECT_EQ(twtest::readFileBytes(vx), savedVx);
    EXPECT_TRUE(g_clsPlexora->blnSave);
}

}  // namespace
