#pragma once
// The version rule of project files, one check for project open and the
// surface-map import: the version is the text between the first and the last
// double quote of the file's first line, taken apart at "."; with at least two
// parts the first two are the major and minor number. Version 2.0 is the newest
// this program reads: a major number below 2, or 2 with a minor number of 0 or
// less, is readable; anything else - also a version without a minor part such
// as "2" - is newer. A line without two double quotes, or a part that is no
// whole number of at most nine digits, has no version.

#include <filesystem>
#include <string>

namespace mdlSaveLoad {

enum class ProjectFileVersion { Readable, Newer, Unreadable };

// `versionText` receives the text between the quotes (empty when there is none).
ProjectFileVersion checkProjectFileVersion(const std::filesystem::path& file, std::string& versionText);
// The same rule on a first line.
ProjectFileVersion checkVersionLine(const std::string& firstLine, std::string& versionText);

// The box of a newer version (open and import share its four lines).
inline constexpr const char* kNewerVersionText =
    "The project being loaded was developed using a\r\nnewer version of Tracewise and uses some options\r\n"
    "that cannot be handled by this version. This project can\r\nonly be loaded in the newer version of Tracewise.";

}  // namespace mdlSaveLoad
