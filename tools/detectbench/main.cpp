// detectbench: how well the inspection finds defects on synthetic boards.
//   detectbench [--reduced | --search] [--out <folder>] [--jobs <n>] [--seed <n>]
//               [--thresholds <file>] [--check <limits>]
// Makes a release root, the engine's calibration from drawn calibration
// images and the compiled bench board below <folder>/work, then runs the
// sweep's boards in <n> worker processes (every core by default), and writes
// the CSV tables, plots and summary into <folder>. --search tries other
// values of a few thresholds on a smaller sweep and writes the best set as
// <folder>/searched.thresholds. Exit 0; 1 a limit of --check failed; 2 bad
// arguments; 3 a failure of the run.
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
#include "BenchSearch.h"
#include "runtimefiles/RuntimeFiles.h"
#include "runtimefiles/RuntimePanel.h"

// Handed to posix_spawn so that a worker starts with this process's environment; POSIX leaves the
// declaration to the program.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Gives back the exit code for bad arguments, so main can print the reason and leave in one
// statement.
int usage(const std::string& why) {
    std::cerr << "detectbench: " << why << "\n"
              << "usage: detectbench [--reduced | --search] [--out <folder>] [--jobs <n>] [--seed <n>]\n"
                 "                   [--thresholds <file>] [--check <limits>]\n";
    return 2;
}

// Shared by the parent and its workers: a part of 0 or more makes the process a worker. Zero jobs
// stands for one per hardware thread, an empty out for a default folder chosen by mode, and an
// empty check for no limits.
struct Arguments {
    bool reduced = false, search = false;
    fs::path out;
    fs::path thresholds = DETECTBENCH_THRESHOLDS;
    int32_t jobs = 0;
    uint64_t seed = 1;
    fs::path check;
    // A worker: part and count, and its board's shape.
    int32_t part = -1, of = 0, board = 0;
};

// Accepts a decimal number that fills the whole text and lies in [low, high]. errno is cleared
// first because strtoll sets it on overflow but leaves it alone on success. "12x" fails since the
// parse stops at the x, and an empty text needs its own test because it would otherwise pass as 0.
// v is written even when the result is false.
bool whole(const std::string& text, long long low, long long high, long long& v) {
    char* end = nullptr;
    errno = 0;
    v = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && errno == 0 && *end == '\0' && v >= low && v <= high;
}

// Starts `argv` and returns its process id, or -1.
pid_t spawn(const std::vector<std::string>& arguments, const fs::path& log) {
    // The pointers lead into the caller's strings, which must outlive the posix_spawn call; the
    // closing null marks the end of the list.
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in this order: stdout is opened on the log first, then stderr
    // is made a copy of it. Both then share one file offset, so their lines follow one another
    // instead of overwriting.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    // The path is used as it stands, without a search of PATH, so the first argument has to be a
    // full path. Errors come back as the return value, not in errno, and pid has no meaning then.
    const int r = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return r == 0 ? pid : -1;
}

// Keeps the last 2000 bytes, where a worker's final message stands: 2500 bytes become "..." and
// the last 2000. A file that cannot be opened gives an empty string.
std::string tail(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    if (s.size() > 2000) s = "..." + s.substr(s.size() - 2000);
    return s;
}

xraysynth::Imaging calibrationImaging(const detectbench::Plan& plan) {
    // The calibration images are drawn as the boards of typical quality (else the first).
    detectbench::BoardPlan b;
    // There is no early exit, so the last quality of that name wins; without a match b keeps its
    // default quality.
    for (std::size_t q = 0; q < plan.qualities.size(); ++q)
        if (plan.qualities[q].name == "typical") b.quality = static_cast<int32_t>(q);
    xraysynth::Imaging im = detectbench::boardImaging(plan, b);
    im.calibration = xraysynth::DrawingCalibration{};  // the squares' own curve, not the views'
    return im;
}

// A run's fixed parts: the plan, its folders, the worker count and this program.
struct Run {
    // Its seed, mode and folder are passed on to the workers, which build their plan from them.
    // They must therefore stay in step with the plan held beside them.
    Arguments a;
    detectbench::Plan plan;
    detectbench::RunFolders folders;
    fs::path work;
    int32_t jobs = 1;
    std::string self;
};

// The release root and the calibration; returns the calibration's read-back lines.
std::string prepare(const Run& r) {
    std::error_code ec;
    // Clears what an earlier run left in the same folder; create_symlink below throws when its
    // link already exists.
    fs::remove_all(r.work, ec);
    // Parent folders are made too, so this is also what creates the output and work folders that
    // the later steps write into.
    for (const char* f : {"bin", "config", "CALIB", "voz", "log"}) fs::create_directories(r.folders.release / f);
    fs::create_symlink(DETECTBENCH_ORB2, r.folders.release / "bin" / "ORB2.so");
    // The calibration, and the frame-grabber file the calibration-object mode reads.
    const std::vector<detectbench::CalibrationCheck> checks = detectbench::calibrate(
        calibrationImaging(r.plan), r.folders.release / "CALIB" /
                                        (std::string(detectbench::calibrationName) + "." +
                                         std::to_string(static_cast<int>(detectbench::fovMils))));
    const RuntimePanel none;
    std::ofstream(r.folders.release / "CALIB" / "NFG800.DAT", std::ios::binary)
        << runtimefiles::frameGrabberFile(none.frameGrabberTable(static_cast<int32_t>(detectbench::fovMils)));
    std::ostringstream c;
    // The largest error in either direction: 8.00->7.90 and 10.00->10.20 give 0.20. It is reported
    // but does not stop the run.
    float worst = 0.0f;
    c << "calibration read back (drawn mils -> measured) at board grays 40, 60, 90:";
    c.setf(std::ios::fixed);
    c.precision(2);
    for (const auto& k : checks) {
        c << " " << k.thicknessMils << "->" << k.measuredMils;
        worst = std::max(worst, std::fabs(k.measuredMils - k.thicknessMils));
    }
    c << "\ncalibration: worst error " << worst << " mils\n";
    return c.str();
}

// Compiles the boards with the thresholds, runs every worker and reads their outcomes.
detectbench::Figures sweep(const Run& r, const std::vector<std::string>& thresholds) {
    std::error_code ec;
    // A search calls this repeatedly on the same folders, so the boards compiled with the previous
    // thresholds are removed first. The release root and its calibration stay, as they do not
    // depend on the thresholds.
    fs::remove_all(r.folders.rtf, ec);
    fs::remove_all(r.work / "ndf", ec);
    const fs::path file = r.work / "thresholds.txt";
    {
        // The inner scope closes the file, and so flushes it, before compileBoard is given its
        // path.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (const std::string& l : thresholds) out << l << "\n";
        if (!out) throw std::runtime_error(file.string() + ": cannot be written");
    }
    // Each board the plan draws, compiled for its frame; its workers a share of the jobs by its boards.
    std::vector<int32_t> boards(detectbench::boardShapes().size(), 0);
    // Counts the plan's boards by shape, reached through their quality. A bad index makes at()
    // throw, which ends the run with exit code 3.
    for (const detectbench::BoardPlan& b : r.plan.boards)
        ++boards.at(static_cast<std::size_t>(r.plan.qualities.at(static_cast<std::size_t>(b.quality)).board));
    std::ofstream list(r.work / "board.txt");
    std::vector<int32_t> jobs(boards.size(), 0);
    int32_t others = 0;
    // Shapes from 1 on get their rounded share, at least one worker, and shape 0 takes what is
    // left. With 8 jobs and 30, 6 and 4 boards, the shares 1.2 and 0.8 both round to 1, leaving 6
    // for shape 0. Because of the minimum the total can exceed the jobs: 1 job with the same
    // boards still starts 3 workers.
    for (std::size_t k = 1; k < boards.size(); ++k)
        if (boards[k] > 0)
            others += jobs[k] = std::max(1, static_cast<int32_t>(std::lround(static_cast<double>(r.jobs) * boards[k] /
                                                                             static_cast<double>(r.plan.boards.size()))));
    if (boards[0] > 0) jobs[0] = std::max(1, r.jobs - others);
    for (std::size_t k = 0; k < boards.size(); ++k) {
        if (boards[k] == 0) {
            // Two blank lines hold the place of a shape without boards, since a worker finds its
            // board by counting line pairs from the top.
            list << "\n\n";
            continue;
        }
        const detectbench::CompiledBoard board =
            detectbench::compileBoard(r.work / "ndf", r.folders.rtf, file, static_cast<int32_t>(k));
        list << board.program << "\n" << board.key << "\n";
    }
    // Must come before the first worker starts: text still in this stream's buffer would not be
    // visible to another process.
    list.close();
    std::vector<pid_t> workers;
    std::vector<std::string> names;
    std::vector<fs::path> outcomes;
    for (std::size_t k = 0; k < boards.size(); ++k)
        for (int32_t p = 0; p < jobs[k]; ++p) {
            // A worker gets the seed and mode, not the plan, and makes the same plan from them.
            // The thresholds are not passed because they are already in the compiled board.
            std::vector<std::string> args{r.self,  "--out",          r.a.out.string(),   "--seed",
                                          std::to_string(r.a.seed), "--worker", std::to_string(p),
                                          std::to_string(jobs[k]), "--board",  std::to_string(k)};
            if (r.a.reduced) args.push_back("--reduced");
            if (r.a.search) args.push_back("--search");
            // Shape and part, as in "1_0". The worker's branch in main builds the same name for
            // its outcomes file, so the two must change together.
            const std::string name = std::to_string(k) + "_" + std::to_string(p);
            const pid_t pid = spawn(args, r.work / ("worker" + name + ".log"));
            if (pid < 0) throw std::runtime_error("worker " + name + " cannot be started");
            workers.push_back(pid);
            names.push_back(name);
            outcomes.push_back(r.work / ("outcomes" + name + ".txt"));
        }
    std::string failed;
    // Waits for the workers in starting order, going on past a failure so that one error carries
    // the log ends of all that failed. A worker killed by a signal counts as failed through
    // WIFEXITED.
    for (std::size_t p = 0; p < workers.size(); ++p) {
        int ws = 0;
        if (::waitpid(workers[p], &ws, 0) < 0 || !WIFEXITED(ws) || WEXITSTATUS(ws) != 0)
            failed += "worker " + names[p] + " failed:\n" + tail(r.work / ("worker" + names[p] + ".log")) + "\n";
    }
    if (!failed.empty()) throw std::runtime_error(failed);
    return detectbench::readOutcomes(r.plan, outcomes);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the value, so the loop does not read it again as an option. The next word
        // is taken whatever it looks like: "--out --reduced" names a folder "--reduced". A missing
        // or empty value gives false.
        const auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return !into.empty();
        };
        std::string v;
        long long n = 0;
        if (arg == "--reduced") {
            a.reduced = true;
        } else if (arg == "--search") {
            a.search = true;
        } else if (arg == "--out") {
            if (!value(v)) return usage("--out needs a folder");
            a.out = v;
        } else if (arg == "--jobs") {
            if (!value(v) || !whole(v, 1, 1024, n)) return usage("--jobs needs a number from 1 to 1024");
            a.jobs = static_cast<int32_t>(n);
        } else if (arg == "--seed") {
            if (!value(v) || !whole(v, 0, 1LL << 62, n)) return usage("--seed needs a whole number");
            a.seed = static_cast<uint64_t>(n);
        } else if (arg == "--thresholds") {
            if (!value(v)) return usage("--thresholds needs a file");
            a.thresholds = v;
        } else if (arg == "--check") {
            if (!value(v)) return usage("--check needs a limits file");
            a.check = v;
        } else if (arg == "--worker") {
            long long p = 0, o = 0;
            // The test for two more words comes first and guards the argv reads after it. Parts
            // count from 0, so "3 4" is the last of four and "4 4" is refused.
            if (i + 2 >= argc || !whole(argv[i + 1], 0, 1023, p) || !whole(argv[i + 2], 1, 1024, o) || p >= o)
                return usage("--worker needs <part> <count>");
            a.part = static_cast<int32_t>(p);
            a.of = static_cast<int32_t>(o);
            i += 2;
        } else if (arg == "--board") {
            if (!value(v) || !whole(v, 0, static_cast<long long>(detectbench::boardShapes().size()) - 1, n))
                return usage("--board needs a board number");
            a.board = static_cast<int32_t>(n);
        } else {
            return usage("unknown argument \"" + arg + "\"");
        }
    }
    if (a.reduced && a.search) return usage("--reduced and --search exclude each other");
    // The default folder differs by mode, so a reduced run or a search does not replace the
    // results of a full sweep.
    if (a.out.empty())
        a.out = fs::path(DETECTBENCH_BUILD_DIR) /
                (a.reduced ? "detectbench-reduced" : a.search ? "detectbench-search" : "detectbench");
    // Made absolute before other paths are built on it, so neither they nor the workers' --out
    // depend on the current folder.
    a.out = fs::absolute(a.out);
    Run r;
    r.a = a;
    r.work = a.out / "work";
    r.folders = {r.work / "rel", r.work / "rtf", r.work};
    detectbench::PlanOptions po;
    po.reduced = a.reduced;
    po.search = a.search;
    po.seed = a.seed;
    r.plan = detectbench::makePlan(po);

    // The worker's branch has to come before prepare, which would delete the release root and
    // board.txt that the workers are using.
    if (a.part >= 0) {
        // board.txt: program and key of each board, in boardShapes() order.
        std::ifstream in(r.work / "board.txt");
        detectbench::CompiledBoard board;
        for (int32_t k = 0; k <= a.board; ++k)
            if (!std::getline(in, board.program) || !std::getline(in, board.key)) board.program.clear();
        if (board.program.empty()) {
            std::cerr << "detectbench: " << (r.work / "board.txt").string() << ": names no board " << a.board << "\n";
            return 3;
        }
        board.shape = a.board;
        const std::string name = std::to_string(a.board) + "_" + std::to_string(a.part);
        // A folder of its own keeps workers running side by side out of each other's files.
        r.folders.work = r.work / ("w" + name);
        return detectbench::runWorker(r.plan, r.folders, board, a.part, a.of, r.work / ("outcomes" + name + ".txt"));
    }

    const auto started = std::chrono::steady_clock::now();
    std::error_code ec;
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1.
    r.jobs = a.jobs > 0 ? a.jobs : static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    // More workers than boards would leave some with nothing to do.
    r.jobs = std::min<int32_t>(r.jobs, static_cast<int32_t>(r.plan.boards.size()));
    // The running program's real path, needed because argv[0] may be a bare name that posix_spawn
    // would not look up.
    r.self = fs::read_symlink("/proc/self/exe", ec).string();
    try {
        // Done once for the whole run; the sweeps of a search share this release root and
        // calibration.
        const std::string preface = prepare(r);
        const std::vector<std::string> base = detectbench::thresholdLines(a.thresholds);
        if (a.search) {
            std::string log;
            int32_t sweeps = 0;
            const detectbench::ThresholdValues kept = detectbench::searchThresholds(
                r.plan, base,
                [&](const std::vector<std::string>& lines) {
                    ++sweeps;
                    return sweep(r, lines);
                },
                log);
            // What the kept set gains, scored on boards of another seed than the search's.
            Run scoring = r;
            // Seed and plan must change together: the workers draw from the seed, while sweep
            // reads their outcomes against the plan. Working on a copy keeps the search's own seed
            // and plan for the messages below.
            scoring.a.seed = a.seed + 1;
            detectbench::PlanOptions so = po;
            so.seed = scoring.a.seed;
            scoring.plan = detectbench::makePlan(so);
            // Both scoring sweeps use the same boards, so the thresholds are what differs between
            // the two columns.
            const detectbench::Figures before = sweep(scoring, base);
            const detectbench::Figures after = sweep(scoring, detectbench::withValues(base, kept));
            std::ostringstream text;
            text << "######################################################\n"
                 << "# FILE: searched.thresholds\n"
                 << "# Searched by detectbench --search (seed " << a.seed << ", typical images) beside\n"
                 << "# " << a.thresholds.filename().string() << ", which stays as it is. Scored on seed "
                 << scoring.a.seed << ", sizes reaching 90 % there -> here:\n";
            for (int32_t k = 0; k < detectbench::kindCount; ++k) {
                const auto kind = static_cast<detectbench::Kind>(k);
                // Reads the plan's first quality, index 0, and gives the size at which 90 % of the
                // defects are found.
                auto size = [&](const detectbench::Figures& f) {
                    return detectbench::reachText(detectbench::reaching(scoring.plan, f.detection[0], kind, 0.9));
                };
                text << "#   " << detectbench::kindName(kind) << ": " << size(before) << " -> " << size(after) << "\n";
            }
            text.setf(std::ios::fixed);
            text.precision(0);
            text << "# false calls per million far joints: " << detectbench::searchFalseCalls(before) << " -> "
                 << detectbench::searchFalseCalls(after) << "\n"
                 << "######################################################\n";
            for (const std::string& l : detectbench::withValues(base, kept)) text << l << "\n";
            std::ofstream(a.out / "searched.thresholds", std::ios::binary) << text.str();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            // The two scoring sweeps do not pass through the counting lambda, so they are added
            // here.
            std::cout << "threshold search, seed " << a.seed << ": " << r.plan.boards.size() << " boards per sweep, "
                      << sweeps + 2 << " sweeps, " << static_cast<int>(seconds + 0.5) << " s\n"
                      << log << text.str();
            // A search ends here; the report and the limits of --check belong to a plain sweep.
            return 0;
        }
        const detectbench::Figures figures = sweep(r, base);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::ostringstream head;
        head << (a.reduced ? "reduced" : "full") << " sweep, seed " << a.seed << ": " << r.plan.boards.size()
             << " boards of " << detectbench::boardShapes()[0].rotations.size() * 36 << " joints, " << r.jobs
             << " workers, " << static_cast<int>(seconds + 0.5) << " s, thresholds "
             << a.thresholds.filename().string() << "\n"
             << preface;
        // Written before the limits are checked, so the tables are there to look at when one
        // fails.
        const std::string summary = detectbench::writeReport(r.plan, figures, a.out, head.str());
        std::cout << summary;
        if (!a.check.empty()) {
            const std::vector<std::string> failures = detectbench::checkLimits(r.plan, figures, a.check);
            for (const std::string& f : failures) std::cout << "REGRESSION: " << f << "\n";
            std::cout << (failures.empty() ? "every limit of " : "limits failed: ") << a.check.string() << "\n";
            // Kept apart from 3, so a caller can tell a failed limit from a run that broke down.
            if (!failures.empty()) return 1;
        }
    } catch (const std::exception& e) {
        // Errors thrown by the preparation, the sweeps, the report or the check end here with
        // their message.
        std::cerr << "detectbench: " << e.what() << "\n";
        return 3;
    }
    return 0;
}
