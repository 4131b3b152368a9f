#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "compat/WorkHold.h"

namespace fs = std::filesystem;

namespace {

TEST(WorkHold, HeldWhileItLivesAndFreeAfterItsProcessEnds) {
    twtest::TempDir dir;
    const fs::path file = dir / "work.tmp";
    std::ofstream(file) << "x";
    const fs::path folder = dir / "work.folder";
    fs::create_directory(folder);

    EXPECT_FALSE(compat::isHeld(file));
    EXPECT_FALSE(compat::isHeld(dir / "missing"));
    EXPECT_FALSE(compat::WorkHold(dir / "missing").held());
    {
        compat::WorkHold hold(file), folderHold(folder);
        ASSERT_TRUE(hold.held());
        ASSERT_TRUE(folderHold.held());
        EXPECT_TRUE(compat::isHeld(file));
        EXPECT_TRUE(compat::isHeld(folder));
        EXPECT_FALSE(compat::WorkHold(file).held());
        // A rename keeps the hold on what was renamed.
        fs::rename(file, dir / "work.done");
        EXPECT_TRUE(compat::isHeld(dir / "work.done"));
        fs::rename(dir / "work.done", file);
    }
    EXPECT_FALSE(compat::isHeld(file));
    EXPECT_FALSE(compat::isHeld(folder));

    // A process killed while holding lets go; its number means nothing.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        compat::WorkHold h(file);
        char c = h.held() ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_TRUE(compat::isHeld(file));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_FALSE(compat::isHeld(file));
    ::close(ready[0]);
    ::close(ready[1]);
}

// A hold on an open file holds that file, whatever its name comes to name,
// and lets it go with the hold though the caller's descriptor stays open.
TEST(WorkHold, AHoldOnAnOpenFileHoldsThatFile) {
    twtest::TempDir dir;
    const fs::path file = dir / "work.new";
    std::ofstream(file) << "x";
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    {
        const compat::WorkHold hold(fd, file, std::chrono::milliseconds(0));
        ASSERT_TRUE(hold.held());
        EXPECT_TRUE(compat::isHeld(file));
        EXPECT_FALSE(compat::WorkHold(file, std::chrono::milliseconds(20)).held());
        fs::rename(file, dir / "work.moved");
        std::ofstream(file) << "another";
        EXPECT_FALSE(compat::isHeld(file));
        EXPECT_TRUE(compat::isHeld(dir / "work.moved"));
    }
    EXPECT_FALSE(compat::isHeld(dir / "work.moved"));
    ::close(fd);
}

// Another process testing the hold over and over: its tests never see one of
// this process, and a hold that waits is taken every time.
TEST(WorkHold, TestsOfAHoldDoNotKeepItFromBeingTaken) {
    twtest::TempDir dir;
    const fs::path folder = dir / "work.folder";
    fs::create_directory(folder);
    const pid_t checker = ::fork();
    ASSERT_GE(checker, 0);
    if (checker == 0) {
        for (;;) compat::isHeld(folder);
    }
    int notTaken = 0, seenHeld = 0;
    for (int i = 0; i < 300; ++i) {
        seenHeld += compat::isHeld(folder);
        notTaken += !compat::WorkHold(folder, compat::kHoldWait).held();
    }
    ::kill(checker, SIGKILL);
    ::waitpid(checker, nullptr, 0);
    EXPECT_EQ(seenHeld, 0);
    EXPECT_EQ(notTaken, 0);
    const compat::WorkHold hold(folder);
    const compat::WorkHold second(folder, std::chrono::milliseconds(20));
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.error(), std::errc::resource_unavailable_try_again);
}

}  // namespace
