/*
 * Starts child programs through posix_spawn, either waiting for the end while collecting output or
 * leaving the wait to a detached thread. runProcess prepares the arguments, environment and file
 * actions, spawns, then alternates between checking for the end, calling `pump` and reading the
 * pipe for one interval. Pipe, SpawnSetup and ChildGuard release their resources in destructors,
 * so an exception at any of these steps cleans up what was already acquired. Output is read during
 * the wait because a child writing to a full pipe would block and never end.
 */
#include "compat/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "compat/Error.h"

extern char** environ;

namespace fs = std::filesystem;

namespace compat {
namespace {

constexpr size_t kKeptOutput = 64 * 1024;
constexpr auto kPollInterval = std::chrono::milliseconds(10);

class Pipe {
public:
    Pipe() = default;
    ~Pipe() { close(); }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void open() {
        // Close-on-exec keeps the child from inheriting the pipe's own descriptors; the copies
        // made by dup2 onto 1 and 2 do not carry the flag. Only the read end is then made
        // non-blocking, so the child's writes still behave normally.
        if (::pipe2(fds_, O_CLOEXEC) != 0)
            throw Error(err::Internal, "compat", std::string("Cannot create a pipe: ") + std::strerror(errno));
        ::fcntl(fds_[0], F_SETFL, ::fcntl(fds_[0], F_GETFL) | O_NONBLOCK);
    }
    int readEnd() const { return fds_[0]; }
    int writeEnd() const { return fds_[1]; }
    void closeWriteEnd() {
        if (fds_[1] >= 0) ::close(fds_[1]);
        fds_[1] = -1;
    }
    void close() {
        closeWriteEnd();
        if (fds_[0] >= 0) ::close(fds_[0]);
        fds_[0] = -1;
    }

private:
    // -1 marks an end that is not open, so closing twice is harmless and readEnd() tells the wait
    // that there is nothing to read.
    int fds_[2] = {-1, -1};
};

// Kills and reaps the child unless it was reaped, so no exception leaves a child behind.
class ChildGuard {
public:
    explicit ChildGuard(pid_t pid) : pid_(pid) {}
    ~ChildGuard() {
        if (reaped_) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    ChildGuard(const ChildGuard&) = delete;
    ChildGuard& operator=(const ChildGuard&) = delete;

    // Non-blocking poll; true when the child has ended (`status` set, or -1 when it was reaped elsewhere).
    bool ended(int& status) {
        for (;;) {
            const pid_t r = ::waitpid(pid_, &status, WNOHANG);
            if (r == pid_) break;
            if (r == 0) return false;
            if (errno == EINTR) continue;
            status = -1;  // ECHILD: nothing left to wait for
            break;
        }
        // Also set when there was nothing to wait for: the process id may since belong to another
        // process, which the destructor must not kill.
        reaped_ = true;
        return true;
    }

private:
    pid_t pid_;
    bool reaped_ = false;
};

// Reads what the pipe holds now, keeping the last kKeptOutput bytes (the first
// `head` bytes when head is not 0). False at the end of the output.
bool drain(int fd, std::string& out, size_t head) {
    char buf[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got > 0) {
            if (head > 0) {
                // Bytes beyond `head` are still read and dropped, otherwise the pipe would fill
                // and stall the child.
                if (out.size() < head) out.append(buf, std::min(static_cast<size_t>(got), head - out.size()));
                continue;
            }
            out.append(buf, static_cast<size_t>(got));
            // Cutting only above twice the limit avoids moving the text after each read. At 131072
            // bytes nothing is cut; one byte more cuts it to the last 65536. The caller therefore
            // trims once more at the end.
            if (out.size() > 2 * kKeptOutput) out.erase(0, out.size() - kKeptOutput);
            continue;
        }
        if (got == 0) return false;
        if (errno == EINTR) continue;
        // An empty pipe that is still open counts as success; another read error is treated like
        // the end of the output.
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

// Waits one poll interval, reading output meanwhile so a talkative child never blocks.
void waitInterval(int fd, bool& open, std::string& out, size_t head) {
    const auto until = std::chrono::steady_clock::now() + kPollInterval;
    if (fd < 0 || !open) {
        std::this_thread::sleep_until(until);
        return;
    }
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        // The rest is rounded down to whole milliseconds, so the wait may end up to a millisecond
        // early instead of spinning with a zero timeout.
        if (left.count() <= 0) return;
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r > 0) {
            open = drain(fd, out, head);
            if (!open) {
                // At the end of the output poll would return immediately each time, so the rest of
                // the interval is slept through.
                std::this_thread::sleep_until(until);
                return;
            }
        } else if (r < 0 && errno != EINTR) {
            std::this_thread::sleep_until(until);
            return;
        }
    }
}

std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    auto nameOf = [](const std::string& s) { return s.substr(0, s.find('=')); };
    for (char** e = environ; e && *e; ++e) {
        std::string entry(*e);
        bool replaced = false;
        // An inherited variable is dropped when `extra` names it, so the child does not see two
        // values: an inherited "LANG=C" gives way to an extra "LANG=de_DE". Names are compared
        // exactly, up to the first "=".
        for (const auto& x : extra) replaced = replaced || nameOf(x) == nameOf(entry);
        if (!replaced) env.push_back(std::move(entry));
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Builds the null-terminated array that posix_spawn expects. The pointers lead into `texts`, which
// must stay alive and unchanged until the spawn has returned.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> p;
    p.reserve(texts.size() + 1);
    for (auto& t : texts) p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

// Both cases raise the same error number; only the text tells a missing program from one that
// exists but cannot be run.
[[noreturn]] void throwCannotStart(const std::string& program, int errnum) {
    if (errnum == ENOENT || errnum == ENOTDIR)
        throw Error(err::FileNotFound, "compat", "File not found: \"" + program + "\"");
    throw Error(err::FileNotFound, "compat", "Cannot run \"" + program + "\": " + std::strerror(errnum));
}

struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attr);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// The child starts with default signal handling and nothing blocked.
void defaultSignals(SpawnSetup& setup) {
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&setup.attr, &all);
    posix_spawnattr_setsigmask(&setup.attr, &none);
    posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

}  // namespace

ProcessResult runProcess(const fs::path& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options, const std::function<void()>& pump) {
    const std::string given = program.string();
    if (given.empty()) throwCannotStart(given, ENOENT);
    const bool searchPath = given.find('/') == std::string::npos;
    // A relative path means the caller's folder, also when the child starts elsewhere.
    const std::string exe = searchPath ? given : fs::absolute(program).string();

    if (!options.workingFolder.empty()) {
        std::error_code ec;
        if (!fs::is_directory(options.workingFolder, ec))
            throw Error(err::FileNotFound, "compat", "Path not found: \"" + options.workingFolder.string() + "\"");
    }

    std::vector<std::string> argTexts;
    argTexts.reserve(arguments.size() + 1);
    // The child sees the program as the caller wrote it in argv[0], not the absolute path used for
    // loading.
    argTexts.push_back(given);
    argTexts.insert(argTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = pointers(argTexts);
    std::vector<std::string> envTexts = environmentWith(options.extraEnvironment);
    std::vector<char*> envp = pointers(envTexts);

    Pipe out;
    SpawnSetup setup;
    // The child reads an immediate end of input instead of taking input meant for this process.
    posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
    if (options.captureOutput) {
        out.open();
        posix_spawn_file_actions_adddup2(&setup.actions, out.writeEnd(), 1);
        // Output and errors share one pipe, so they arrive mixed in the order they were written.
        posix_spawn_file_actions_adddup2(&setup.actions, out.writeEnd(), 2);
    }
    if (!options.workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&setup.actions, options.workingFolder.c_str());
    defaultSignals(setup);

    pid_t pid = 0;
    const int rc = searchPath ? ::posix_spawnp(&pid, exe.c_str(), &setup.actions, &setup.attr, argv.data(), envp.data())
                              : ::posix_spawn(&pid, exe.c_str(), &setup.actions, &setup.attr, argv.data(), envp.data());
    if (rc != 0) throwCannotStart(given, rc);

    ChildGuard child(pid);
    // While this process holds a write end, reading could never report the end of the output.
    out.closeWriteEnd();
    ProcessResult result;
    result.started = true;
    bool outputOpen = options.captureOutput;
    int status = 0;
    while (!child.ended(status)) {
        if (pump) pump();
        waitInterval(out.readEnd(), outputOpen, result.output, options.keepFirst);
    }
    // Picks up what was written between the last read and the child's end. The read does not
    // block, so a grandchild that still holds the pipe open cannot delay the return.
    if (outputOpen) drain(out.readEnd(), result.output, options.keepFirst);
    if (options.keepFirst == 0 && result.output.size() > kKeptOutput)
        result.output.erase(0, result.output.size() - kKeptOutput);

    // A status of -1 means the child was reaped elsewhere; exitCode then stays -1 and signal 0,
    // although the program did start.
    if (status != -1 && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (status != -1 && WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

bool startProcess(const fs::path& program, const std::vector<std::string>& argv) {
    const std::string exe = program.string();
    // A name without "/" is refused, because posix_spawn would take it as a file in the current
    // folder.
    if (exe.empty() || exe.find('/') == std::string::npos) return false;
    std::vector<std::string> argTexts = argv;
    if (argTexts.empty()) argTexts.push_back(exe);
    std::vector<char*> args = pointers(argTexts);
    std::vector<std::string> envTexts = environmentWith({});
    std::vector<char*> envp = pointers(envTexts);
    SpawnSetup setup;
    posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
    defaultSignals(setup);
    pid_t pid = 0;
    if (::posix_spawn(&pid, exe.c_str(), &setup.actions, &setup.attr, args.data(), envp.data()) != 0) return false;
    // The id is captured by value because the thread outlives this call. Its wait blocks until the
    // child ends, which removes the zombie without holding up the caller.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace compat
