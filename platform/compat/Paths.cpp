/*
 * Finds existing entries whose spelling may differ in case, checks that a path stays below a root,
 * and wraps renames and swaps. Lookups try the exact spelling first and read folders only when
 * that fails, one path component at a time. findCaseInsensitive and resolveCaseInsensitive call
 * each other: the first hands over names that contain "/", the second hands back single
 * components, so the recursion ends. The rename functions share one process-wide hook, which is
 * asked before the file system is touched.
 */
#include "compat/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <system_error>

#include "compat/Text.h"

namespace fs = std::filesystem;

namespace compat {
namespace {

// Looks at the entry itself without following a link, so a link whose target is gone still counts
// as existing. A status that cannot be read counts as missing.
bool existsExactly(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x -= 0x20;
        if (y >= 'a' && y <= 'z') y -= 0x20;
        if (x != y) return false;
    }
    return true;
}

}  // namespace

fs::path findCaseInsensitive(const fs::path& folder, std::string_view name, NameCase rule) {
    if (name.empty()) return {};
    if (name.find('/') != std::string_view::npos) return resolveCaseInsensitive(folder / std::string(name), rule);
    const fs::path exact = folder / std::string(name);
    if (existsExactly(exact)) return exact;

    std::error_code ec;
    // An empty folder is read as ".", but the result is joined to `folder` as given, so a relative
    // path gains no "./" in front.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec) return {};
    std::string best;
    bool found = false;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::string candidate = it->path().filename().string();
        // Byte order decides between several spellings (char_traits<char> compares unsigned).
        const bool same =
            rule == NameCase::Ascii ? equalsIgnoreAsciiCase(candidate, name) : equalsIgnoreCase(candidate, name);
        // Folders are listed in no fixed order, so keeping the smallest match makes the result
        // repeatable: for "readme", "README" wins over "Readme" because 'E' is 0x45 and 'e' is
        // 0x65.
        if (same && (!found || candidate < best)) {
            best = std::move(candidate);
            found = true;
        }
    }
    return found ? folder / best : fs::path();
}

fs::path resolveCaseInsensitive(const fs::path& path, NameCase rule) {
    if (path.empty()) return {};
    if (existsExactly(path)) return path;
    // Mostly only the last name is missing or spelt otherwise: a folder that
    // stands as spelt needs no walk from the root.
    if (path.has_parent_path() && path.has_filename()) {
        const std::string name = path.filename().string();
        // "." and ".." are left to the walk below, because a folder listing does not report them
        // and the search would find nothing.
        if (name != "." && name != ".." && existsExactly(path.parent_path()))
            return findCaseInsensitive(path.parent_path(), name, rule);
    }
    // Empty for a relative path, so the walk then starts in the current folder.
    fs::path current = path.root_path();
    for (const fs::path& part : path.relative_path()) {
        const std::string name = part.string();
        if (name.empty()) continue;  // a trailing "/"
        if (name == "." || name == "..") {
            // Taken as written and applied to the folder as resolved so far.
            current /= part;
            continue;
        }
        fs::path next = findCaseInsensitive(current, name, rule);
        if (next.empty()) return {};
        current = std::move(next);
    }
    return current;
}

fs::path resolveOrSelf(const fs::path& path) {
    if (fs::path found = resolveCaseInsensitive(path); !found.empty()) return found;
    // A new file: its folder may still be spelt in another case.
    if (path.has_parent_path() && path.has_filename()) {
        // With "data" on disk, "DATA/new.txt" becomes "data/new.txt", which avoids a second folder
        // differing only in case. The file name keeps the caller's spelling.
        if (fs::path folder = resolveCaseInsensitive(path.parent_path()); !folder.empty())
            return folder / path.filename();
    }
    return path;
}

fs::path insideFolder(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(fs::absolute(root, ec), ec);
    if (ec) return {};
    // Joining an absolute `path` replaces `root` altogether, so such a path is accepted only if it
    // really leads below the root.
    const fs::path p = fs::weakly_canonical(fs::absolute(root / path, ec), ec);
    if (ec) return {};
    // Whole components are compared, not characters: with root "/a/b", the path "../bc" gives
    // "/a/bc", which shares the text "/a/b" but differs in its last component and is refused.
    auto b = base.begin(), q = p.begin();
    for (; b != base.end(); ++b, ++q) {
        if (b->empty() && std::next(b) == base.end()) break;  // a trailing separator
        if (q == p.end() || *q != *b) return {};
    }
    return p;
}

fs::path programFolder() {
    // Worked out once, at the first call. If the link cannot be read, the folder that is current
    // at that moment is kept for the rest of the run.
    static const fs::path folder = [] {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (ec || exe.empty()) return fs::current_path(ec);
        return exe.parent_path();
    }();
    return folder;
}

std::string toSlashes(std::string_view path) {
    std::string s(path);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

namespace {
detail::RenameHook& renameHook() {
    // Created on first use, so it is ready even for a call made during static initialisation. It
    // has no lock, so it must not be replaced while another thread renames.
    static detail::RenameHook hook;
    return hook;
}
}  // namespace

void renameEntry(const fs::path& from, const fs::path& to, std::error_code& ec) {
    if (const detail::RenameHook& hook = renameHook()) {
        ec = hook(from, to);
        if (ec) return;
    }
    fs::rename(from, to, ec);
}

bool exchangeEntries(const fs::path& a, const fs::path& b, std::error_code& ec) {
    ec.clear();
    if (const detail::RenameHook& hook = renameHook()) {
        ec = hook(a, b);
        if (ec) return false;
    }
#if defined(SYS_renameat2)
    constexpr unsigned kRenameExchange = 1u << 1;  // RENAME_EXCHANGE
    if (::syscall(SYS_renameat2, AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), kRenameExchange) == 0) return true;
    // Saved at once, since later library calls may overwrite errno.
    const int e = errno;
#else
    const int e = ENOSYS;
#endif
    // A file system without the flag answers EINVAL (as does a swap of a folder
    // with one inside it, which no caller asks for).
    if (e == EINVAL || e == ENOSYS || e == EOPNOTSUPP)
        ec = std::make_error_code(std::errc::not_supported);
    else
        ec = std::error_code(e, std::generic_category());
    return false;
}

bool canRename(const fs::path& path, std::error_code& ec) {
    ec.clear();
    if (const detail::RenameHook& hook = renameHook()) {
        ec = hook(path, path);
        if (ec) return false;
    }
    // Made absolute first because a bare file name has an empty parent path.
    const fs::path folder = fs::absolute(path, ec).parent_path();
    if (ec) return false;
    struct stat entry {}, parent {};
    // lstat is used for the entry because a rename moves a link itself, not its target. The tests
    // stop at the first failure, so errno belongs to the call that failed.
    if (::lstat(path.c_str(), &entry) != 0 || ::stat(folder.c_str(), &parent) != 0 ||
        ::access(folder.c_str(), W_OK | X_OK) != 0) {
        ec = std::error_code(errno, std::generic_category());
        return false;
    }
    // An entry on another device than its folder is the root of a mounted file system, which
    // cannot be renamed.
    if (entry.st_dev != parent.st_dev) {
        ec = std::make_error_code(std::errc::device_or_resource_busy);
        return false;
    }
    return true;
}

namespace detail {
void setRenameHook(RenameHook hook) { renameHook() = std::move(hook); }
}  // namespace detail

}  // namespace compat
