#pragma once
// Opening the engine's paths on this system. The engine builds its paths in
// the machine's Windows form ("\" separators, see EngineFiles.h); every open
// converts once: "\" becomes "/", runs of separators are joined, and each
// component of an existing path is looked up without regard to case (exact
// match first). A file about to be created gets exactly the name given.
// Also the engine's text-line reader.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace enginepaths {

std::string toSlashes(std::string_view enginePath);
// The existing file or folder, components matched without case; empty when missing.
std::filesystem::path resolveExisting(std::string_view enginePath);
// resolveExisting, or the converted path itself when nothing matches.
std::filesystem::path openPath(std::string_view enginePath);
// For a new file: its folder resolved, its own name kept exactly.
std::filesystem::path newFilePath(std::string_view enginePath);
// For a folder to be made: the components that exist resolved, the missing ones kept exactly.
std::filesystem::path newFolderPath(std::string_view enginePath);
// A path as the engine's messages name it: as it lies on disk (the components
// that exist resolved, the missing ones kept), so that a user can paste it.
std::string shownPath(std::string_view enginePath);

// std::filesystem::rename; false when it fails.
bool plainRename(const std::filesystem::path& from, const std::filesystem::path& to);
// The rename that never replaces: false when `to` exists (or the rename fails).
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// The lines of a text file with CR and LF stripped. A line longer than
// `maxLength` characters ends the reading (it and the rest are not returned).
// False when the file cannot be opened.
bool readLines(std::string_view enginePath, std::size_t maxLength, std::vector<std::string>& lines);

}  // namespace enginepaths
