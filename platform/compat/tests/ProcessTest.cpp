/*
 * Starts real programs through compat::runProcess and compat::startProcess and checks what comes
 * back: exit code, signal, captured output, or the Error thrown. The helper program kChild picks
 * its behaviour from its first argument, while "true", "false" and "sleep" are started by bare
 * name. What a child can't report through its exit code it writes to a file in the test's TempDir,
 * which is read once the child is done.
 */
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "compat/Error.h"
#include "compat/Process.h"

namespace fs = std::filesystem;
using compat::Error;
using compat::ProcessOptions;

namespace {

using twtest::catchError;

const fs::path kChild = TW_COMPAT_TEST_CHILD;

ProcessOptions capturing() {
    ProcessOptions o;
    o.captureOutput = true;
    return o;
}

TEST(Process, ArgumentsReachTheChildUnchanged) {
    twtest::TempDir dir;
    const fs::path file = dir / "argv.bin";
    const std::vector<std::string> args = {
        "two words", "\"quoted\" and 'single'", "a;b", "$(touch injected)", "`id`", "*", "", "line\nbreak", "back\\slash",
    };
    // The mode word lands in the child's argv[1], so runProcess supplies argv[0] itself;
    // startProcess takes the whole argv, its first entry being argv[0].
    std::vector<std::string> all = {"args", file.string()};
    all.insert(all.end(), args.begin(), args.end());
    const auto r = compat::runProcess(kChild, all);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.signal, 0);
    std::string expected;
    // The NUL after each argument keeps the boundaries visible: the empty argument is a lone NUL,
    // and a split or dropped one changes the bytes.
    for (const auto& a : args) expected += a + '\0';
    EXPECT_EQ(twtest::readFileBytes(file), expected);
    // A shell in between would have run $(touch injected) and left this file.
    EXPECT_FALSE(fs::exists("injected"));
    EXPECT_FALSE(fs::exists(dir / "injected"));
}

TEST(Process, ExitCodesSignalsAndOutput) {
    EXPECT_EQ(compat::runProcess("false", {}).exitCode, 1);
    EXPECT_EQ(compat::runProcess("true", {}).exitCode, 0);

    const auto killed = compat::runProcess(kChild, {"signal"});
    EXPECT_TRUE(killed.started);
    EXPECT_EQ(killed.signal, SIGTERM);

    // Captured output includes what the child writes to standard error.
    EXPECT_EQ(compat::runProcess(kChild, {"stderr"}, capturing()).output, "to stderr");

    ProcessOptions env = capturing();
    env.extraEnvironment = {"TW_PROCESS_TEST=some value"};
    EXPECT_EQ(compat::runProcess(kChild, {"env", "TW_PROCESS_TEST"}, env).output, "some value");

    twtest::TempDir dir;
    ProcessOptions inDir;
    inDir.workingFolder = dir.path();
    EXPECT_EQ(compat::runProcess(kChild, {"pwd", (dir / "pwd.txt").string()}, inDir).exitCode, 0);
    // getcwd returns a path without symbolic links, so the temporary folder is made canonical
    // before the comparison.
    EXPECT_EQ(fs::path(twtest::readFileBytes(dir / "pwd.txt")), fs::canonical(dir.path()));
}

TEST(Process, CapturedOutputKeepsTheLast64KiB) {
    const auto r = compat::runProcess(kChild, {"flood", std::to_string(10 << 20)}, capturing());
    EXPECT_EQ(r.exitCode, 0);
    // The flood is 10,485,760 digits plus "END"; the 65,536 bytes kept are its last 65,533 digits
    // and "END".
    ASSERT_EQ(r.output.size(), 65536u);
    EXPECT_EQ(r.output.substr(r.output.size() - 3), "END");
    // The bytes before "END" are the last digits of the flood.
    const size_t total = 10 << 20;
    // The child restarts its digits with every 65,536-byte block, hence both remainders:
    // 10,485,759 % 65,536 is 65,535, and 65,535 % 10 gives '5'.
    EXPECT_EQ(r.output[r.output.size() - 4], static_cast<char>('0' + (total - 1) % 65536 % 10));
}

TEST(Process, CapturedOutputCanKeepItsHead) {
    ProcessOptions o = capturing();
    o.keepFirst = 4000;
    const auto r = compat::runProcess(kChild, {"flood", std::to_string(10 << 20)}, o);
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.output.size(), 4000u);
    EXPECT_EQ(r.output.substr(0, 12), "012345678901");
}

TEST(Process, ProgramsThatCannotStartNameThePath) {
    twtest::TempDir dir;
    const fs::path plain = dir / "not-executable";
    twtest::writeFileBytes(plain, "#!/bin/sh\necho hi\n");
    ::chmod(plain.c_str(), 0644);
    // A path that doesn't exist, a bare name the search doesn't find, and a file without execute
    // permission give the same error number.
    const std::string cases[] = {(dir / "no-such-program").string(), "tw-no-such-program-anywhere", plain.string()};
    for (const auto& program : cases) {
        Error e = catchError([&] { compat::runProcess(program, {}); });
        EXPECT_EQ(e.number, compat::err::FileNotFound) << program;
        EXPECT_NE(e.description.find("\"" + program + "\""), std::string::npos) << e.description;
    }
    // Here the program exists and the working folder doesn't, so the message has to name the
    // folder.
    ProcessOptions bad;
    bad.workingFolder = dir / "missing";
    Error e = catchError([&] { compat::runProcess("true", {}, bad); });
    EXPECT_EQ(e.number, compat::err::FileNotFound);
    EXPECT_NE(e.description.find("missing"), std::string::npos);
}

TEST(Process, PumpRunsWhileTheChildRuns) {
    int pumped = 0;
    const auto r = compat::runProcess("sleep", {"0.2"}, {}, [&] { ++pumped; });
    EXPECT_EQ(r.exitCode, 0);
    // Over 0.2 s, 5 to 40 calls mean one every 40 to 5 ms, wide enough for a busy machine.
    EXPECT_GE(pumped, 5);
    EXPECT_LE(pumped, 40);
}

TEST(Process, ThrowingPumpKillsAndReapsTheChild) {
    int pumped = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(compat::runProcess("sleep", {"30"}, capturing(),
                                    [&] {
                                        if (++pumped == 3) throw std::runtime_error("cancelled");
                                    }),
                 std::runtime_error);
    // The child would sleep 30 s, so returning within 5 s shows that it wasn't waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // No child is left over: not running, not a zombie.
    int status = 0;
    // With WNOHANG, 0 would mean a child still running and a positive number one just reaped; -1
    // with ECHILD means the process has no children at all.
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(Process, StartedWithoutWaiting) {
    twtest::TempDir dir;
    const fs::path file = dir / "name.txt";
    ASSERT_TRUE(compat::startProcess(kChild, {"given-name", "named", file.string()}));
    // The child runs on its own; its file appears whole (renamed into place).
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // startProcess gives no handle to wait on, so the test polls for the file, up to the deadline.
    while (!fs::exists(file) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(twtest::readFileBytes(file), "given-name");
    EXPECT_FALSE(compat::startProcess(dir / "missing", {"missing"}));
    EXPECT_FALSE(compat::startProcess("true", {"true"}));  // a bare name is not looked up
}

}  // namespace
