#pragma once
// Verification of the ".CHECKSUM: " trailer of a panel-program file read back
// (project open, NDF import, the surface-map check, the tools).

#include <filesystem>
#include <string_view>
#include <vector>

namespace mdlPackage {

// True when the file exists (found without regard to case) and the text of its
// last line holding ".CHECKSUM" equals the checksum recomputed from its other
// non-empty lines. False for a missing file, a file without such a line and any
// difference; an unreadable file raises its error.
bool verifyFileChecksum(std::string_view path);
// The same test on a file's bytes already read.
bool verifyChecksumOfBytes(std::string_view content);

// The files of a panel program whose trailers the NDF import verifies, sorted
// by name, links passed over: the panel folder's NDF files project open
// verifies (not version.ndf, algo_thr.ndf or xout.ndf) and project.tracewise,
// then each board folder's NDF files but algo_thr.ndf ("BACKUP" left out).
std::vector<std::filesystem::path> programFilesWithTrailers(const std::filesystem::path& folder);

}  // namespace mdlPackage
