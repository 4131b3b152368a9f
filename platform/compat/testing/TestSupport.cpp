/*
 * Gives tests temporary folders, file access, text comparison and scoped changes to the process.
 * The scoped types save the old state in the constructor and put it back in the destructor, so
 * they must be destroyed in reverse order when nested. Golden checks build on the file helpers and
 * on sameText, and report through gtest results instead of exceptions.
 */
#include "TestSupport.h"

#include <sys/resource.h>

#include <csignal>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace twtest {

TempDir::TempDir() {
    std::random_device rd;
    std::mt19937_64 gen(rd());
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p = base / ("tw-test-" + std::to_string(gen()));
        std::error_code ec;
        // create_directory returns false for a folder that already exists, so a name in use leads
        // to another try and never to a shared folder.
        if (fs::create_directory(p, ec)) {
            path_ = p;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // Gives the owner full access back, since a test may have taken it away and remove_all could
    // then not empty the folder. The error_code forms keep the destructor from throwing.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string readFileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << p;
    std::ostringstream ss;
    // Inserting an empty buffer only sets failbit on `ss`, so an empty file gives an empty string.
    ss << in.rdbuf();
    return ss.str();
}

void writeFileBytes(const fs::path& p, std::string_view bytes) {
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << "cannot write " << p;
}

namespace {
// Returns the line at `pos` without its newline and moves `pos` past it. After the last line `pos`
// is size + 1, which tells the end apart from an empty last line.
std::string_view lineAt(std::string_view s, size_t& pos) {
    size_t end = s.find('\n', pos);
    if (end == std::string_view::npos) end = s.size();
    std::string_view line = s.substr(pos, end - pos);
    pos = end + 1;
    return line;
}
}  // namespace

::testing::AssertionResult sameText(std::string_view expected, std::string_view actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    size_t pe = 0, pa = 0;
    for (size_t line = 1;; ++line) {
        const bool endE = pe > expected.size();
        const bool endA = pa > actual.size();
        std::string_view le = endE ? std::string_view() : lineAt(expected, pe);
        std::string_view la = endA ? std::string_view() : lineAt(actual, pa);
        if (le != la || endE != endA) {
            return ::testing::AssertionFailure()
                   << "first difference at line " << line << "\n  expected: "
                   << (endE ? std::string("<end>") : std::string(le)) << "\n  actual:   "
                   << (endA ? std::string("<end>") : std::string(la)) << "\n  (sizes " << expected.size() << " and "
                   << actual.size() << ")";
        }
        if (endE && endA) break;
    }
    return ::testing::AssertionFailure() << "texts differ";
}

fs::path sourceDir() {
    if (const char* s = std::getenv("TW_SOURCE_DIR"); s && *s) return s;
    return TW_SOURCE_ROOT;
}

fs::path binaryDir() { return TW_BINARY_ROOT; }

::testing::AssertionResult matchesGolden(const fs::path& goldenPath, std::string_view actual) {
    const fs::path p = goldenPath.is_absolute() ? goldenPath : sourceDir() / goldenPath;
    // Only the exact value "1" rewrites the file; the check then passes whatever the text is.
    if (const char* u = std::getenv("TW_UPDATE_GOLDEN"); u && std::string_view(u) == "1") {
        writeFileBytes(p, actual);
        return ::testing::AssertionSuccess();
    }
    if (!fs::exists(p)) return ::testing::AssertionFailure() << "golden file missing: " << p;
    auto r = sameText(readFileBytes(p), actual);
    if (!r) r << "\n  golden file: " << p;
    return r;
}

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
    // Copied into a string at once, as the setenv or unsetenv below may invalidate the pointer
    // from getenv.
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    if (value)
        ::setenv(name_.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

ScopedEnv::~ScopedEnv() {
    if (old_)
        ::setenv(name_.c_str(), old_->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

FileSizeLimit::FileSizeLimit(std::uintmax_t bytes) {
    struct rlimit limit {};
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    old_ = limit.rlim_cur;
    // Ignored before the limit is lowered, because the default action of SIGXFSZ ends the process.
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes; the hard limit stays, so an unprivileged process can raise the
    // soft one again in the destructor.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

FileSizeLimit::~FileSizeLimit() {
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(old_);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The handler comes back after the limit, so no write meets the low limit with the signal
    // active.
    std::signal(SIGXFSZ, oldSignal_);
}

}  // namespace twtest
