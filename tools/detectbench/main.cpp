// detectbench: how well the inspection finds defects on synthetic boards.
//   detectbench [--reduced] [--out <folder>] [--jobs <n>] [--seed <n>] [--check <limits>]
// Makes a release root, the engine's calibration from drawn calibration
// images and the compiled bench board below <folder>/work, then runs the
// sweep's boards in <n> worker processes (every core by default), and writes
// the CSV tables, plots and summary into <folder>. Exit 0; 1 a limit of
// --check failed; 2 bad arguments; 3 a failure of the run.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchBoard.h"
#include "BenchCalibration.h"
#include "BenchPaths.h"
#include "BenchPlan.h"
#include "BenchReport.h"
#include "BenchRun.h"
#include "runtimefiles/RuntimeFiles.h"
#include "runtimefiles/RuntimePanel.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

int usage(const std::string& why) {
    std::cerr << "detectbench: " << why << "\n"
              << "usage: detectbench [--reduced] [--out <folder>] [--jobs <n>] [--seed <n>] [--check <limits>]\n";
    return 2;
}

struct Arguments {
    bool reduced = false;
    fs::path out;
    int32_t jobs = 0;
    uint64_t seed = 1;
    fs::path check;
    // A worker: part and count.
    int32_t part = -1, of = 0;
};

bool whole(const std::string& text, long long low, long long high, long long& v) {
    char* end = nullptr;
    errno = 0;
    v = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && errno == 0 && *end == '\0' && v >= low && v <= high;
}

// Starts `argv` and returns its process id, or -1.
pid_t spawn(const std::vector<std::string>& arguments, const fs::path& log) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int r = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return r == 0 ? pid : -1;
}

std::string tail(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    if (s.size() > 2000) s = "..." + s.substr(s.size() - 2000);
    return s;
}

xraysynth::Imaging calibrationImaging(const detectbench::Plan& plan) {
    // The calibration images are drawn as the boards of the middle quality.
    detectbench::BoardPlan b;
    b.quality = static_cast<int32_t>(plan.qualities.size() / 2);
    return detectbench::boardImaging(plan, b);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return !into.empty();
        };
        std::string v;
        long long n = 0;
        if (arg == "--reduced") {
            a.reduced = true;
        } else if (arg == "--out") {
            if (!value(v)) return usage("--out needs a folder");
            a.out = v;
        } else if (arg == "--jobs") {
            if (!value(v) || !whole(v, 1, 1024, n)) return usage("--jobs needs a number from 1 to 1024");
            a.jobs = static_cast<int32_t>(n);
        } else if (arg == "--seed") {
            if (!value(v) || !whole(v, 0, 1LL << 62, n)) return usage("--seed needs a whole number");
            a.seed = static_cast<uint64_t>(n);
        } else if (arg == "--check") {
            if (!value(v)) return usage("--check needs a limits file");
            a.check = v;
        } else if (arg == "--worker") {
            long long p = 0, o = 0;
            if (i + 2 >= argc || !whole(argv[i + 1], 0, 1023, p) || !whole(argv[i + 2], 1, 1024, o) || p >= o)
                return usage("--worker needs <part> <count>");
            a.part = static_cast<int32_t>(p);
            a.of = static_cast<int32_t>(o);
            i += 2;
        } else {
            return usage("unknown argument \"" + arg + "\"");
        }
    }
    if (a.out.empty()) a.out = fs::path(DETECTBENCH_BUILD_DIR) / (a.reduced ? "detectbench-reduced" : "detectbench");
    a.out = fs::absolute(a.out);
    const fs::path work = a.out / "work";
    detectbench::RunFolders folders{work / "rel", work / "rtf", work};
    detectbench::PlanOptions po;
    po.reduced = a.reduced;
    po.seed = a.seed;
    const detectbench::Plan plan = detectbench::makePlan(po);

    if (a.part >= 0) {
        std::ifstream in(work / "board.txt");
        detectbench::CompiledBoard board;
        if (!std::getline(in, board.program) || !std::getline(in, board.key)) {
            std::cerr << "detectbench: " << (work / "board.txt").string() << ": cannot be read\n";
            return 3;
        }
        folders.work = work / ("w" + std::to_string(a.part));
        return detectbench::runWorker(plan, folders, board, a.part, a.of,
                                      work / ("outcomes" + std::to_string(a.part) + ".txt"));
    }

    const auto started = std::chrono::steady_clock::now();
    std::error_code ec;
    fs::remove_all(work, ec);
    std::string preface;
    try {
        for (const char* f : {"bin", "config", "CALIB", "voz", "log"}) fs::create_directories(folders.release / f);
        fs::create_symlink(DETECTBENCH_ORB2, folders.release / "bin" / "ORB2.so");
        // The calibration, and the frame-grabber file the calibration-object mode reads.
        const std::vector<detectbench::CalibrationCheck> checks = detectbench::calibrate(
            calibrationImaging(plan), folders.release / "CALIB" /
                                          (std::string(detectbench::calibrationName) + "." +
                                           std::to_string(static_cast<int>(detectbench::fovMils))));
        {
            const RuntimePanel none;
            const std::string fg = runtimefiles::frameGrabberFile(none.frameGrabberTable(800));
            std::ofstream(folders.release / "CALIB" / "NFG800.DAT", std::ios::binary) << fg;
        }
        std::ostringstream c;
        float worst = 0.0f;
        c << "calibration read back (drawn mils -> measured) at board grays 40, 60, 90:";
        c.setf(std::ios::fixed);
        c.precision(2);
        for (const auto& k : checks) {
            c << " " << k.thicknessMils << "->" << k.measuredMils;
            worst = std::max(worst, std::fabs(k.measuredMils - k.thicknessMils));
        }
        c << "\ncalibration: worst error " << worst << " mils\n";
        preface = c.str();
        const detectbench::CompiledBoard board =
            detectbench::compileBoard(work / "ndf", folders.rtf, DETECTBENCH_THRESHOLDS);
        std::ofstream(work / "board.txt") << board.program << "\n" << board.key << "\n";
    } catch (const std::exception& e) {
        std::cerr << "detectbench: " << e.what() << "\n";
        return 3;
    }

    int32_t jobs = a.jobs > 0 ? a.jobs : static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    jobs = std::min<int32_t>(jobs, static_cast<int32_t>(plan.boards.size()));
    const std::string self = fs::read_symlink("/proc/self/exe", ec).string();
    std::vector<pid_t> workers;
    std::vector<fs::path> outcomes;
    for (int32_t p = 0; p < jobs; ++p) {
        std::vector<std::string> args{self, "--out", a.out.string(), "--seed", std::to_string(a.seed), "--worker",
                                      std::to_string(p), std::to_string(jobs)};
        if (a.reduced) args.push_back("--reduced");
        const pid_t pid = spawn(args, work / ("worker" + std::to_string(p) + ".log"));
        if (pid < 0) {
            std::cerr << "detectbench: worker " << p << " cannot be started\n";
            return 3;
        }
        workers.push_back(pid);
        outcomes.push_back(work / ("outcomes" + std::to_string(p) + ".txt"));
    }
    int status = 0;
    for (std::size_t p = 0; p < workers.size(); ++p) {
        int ws = 0;
        if (::waitpid(workers[p], &ws, 0) < 0 || !WIFEXITED(ws) || WEXITSTATUS(ws) != 0) {
            std::cerr << "detectbench: worker " << p << " failed:\n"
                      << tail(work / ("worker" + std::to_string(p) + ".log")) << "\n";
            status = 3;
        }
    }
    if (status != 0) return status;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    try {
        const detectbench::Figures figures = detectbench::readOutcomes(plan, outcomes);
        std::ostringstream head;
        head << (a.reduced ? "reduced" : "full") << " sweep, seed " << a.seed << ": " << plan.boards.size()
             << " boards of " << detectbench::componentRotations().size() * 36 << " joints, " << jobs
             << " workers, " << static_cast<int>(seconds + 0.5) << " s\n"
             << preface;
        const std::string summary = detectbench::writeReport(plan, figures, a.out, head.str());
        std::cout << summary;
        if (!a.check.empty()) {
            const std::vector<std::string> failures = detectbench::checkLimits(plan, figures, a.check);
            for (const std::string& f : failures) std::cout << "REGRESSION: " << f << "\n";
            std::cout << (failures.empty() ? "every limit of " : "limits failed: ") << a.check.string() << "\n";
            if (!failures.empty()) return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "detectbench: " << e.what() << "\n";
        return 3;
    }
    return 0;
}
