#pragma once
// Paths: "/" joints, existing files found without regard to case, new files
// created with the exact name given.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace compat {

// How names are compared when none is spelt exactly: by the program's case rule
// (compat/Text.h), or by a-z alone (every other byte must be the same).
enum class NameCase { Program, Ascii };

// The entry of `folder` whose name equals `name` (exact match first, else the
// first match ignoring case in byte order); empty when none.
std::filesystem::path findCaseInsensitive(const std::filesystem::path& folder, std::string_view name,
                                          NameCase rule = NameCase::Program);
// Resolves each component of `path` that way; empty when any component is missing.
std::filesystem::path resolveCaseInsensitive(const std::filesystem::path& path, NameCase rule = NameCase::Program);
// resolveCaseInsensitive, or `path` itself when nothing matches (for files about to be created).
std::filesystem::path resolveOrSelf(const std::filesystem::path& path);

// `path` (relative ones taken below `root`) with links, "." and ".." resolved,
// when that lies in `root` (resolved the same way) or below it; empty when it
// lies outside. Parts that do not exist yet are taken as written.
std::filesystem::path insideFolder(const std::filesystem::path& root, const std::filesystem::path& path);

// Folder of the running executable.
std::filesystem::path programFolder();

// "a\b\c" -> "a/b/c".
std::string toSlashes(std::string_view path);

// std::filesystem::rename with the error in `ec`. Every rename of a file that
// holds the user's work goes through here (AtomicFileWriter's too), so that a
// test can make any one of them fail.
void renameEntry(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec);

// Swaps two existing entries (files or folders, in one file system) in one step,
// so that neither name is ever missing. False with `ec` set when it did not;
// std::errc::not_supported when the file system (or kernel) cannot swap, so the
// caller may fall back to plain renames. Asks the rename hook first, as a
// rename of `a` to `b`.
bool exchangeEntries(const std::filesystem::path& a, const std::filesystem::path& b, std::error_code& ec);

// Whether `path` could be renamed within its folder now, tested without
// renaming it: the folder writable and searchable, `path` there and no mount
// point. False with `ec` set when it could not. Asks the rename hook first,
// as for a rename of `path` to itself.
bool canRename(const std::filesystem::path& path, std::error_code& ec);

namespace detail {
// Asked before each renameEntry; an error it returns is the result and the
// entry is not renamed. An empty hook puts back the plain rename.
using RenameHook = std::function<std::error_code(const std::filesystem::path& from, const std::filesystem::path& to)>;
void setRenameHook(RenameHook hook);
}  // namespace detail

}  // namespace compat
