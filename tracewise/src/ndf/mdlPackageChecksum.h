#pragma once
// Verification of the ".CHECKSUM: " trailer of a panel-program file read back
// (project open, NDF import, the surface-map check, the tools).

#include <string_view>

namespace mdlPackage {

// True when the file exists (found without regard to case) and the text of its
// last line holding ".CHECKSUM" equals the checksum recomputed from its other
// non-empty lines. False for a missing file, a file without such a line and any
// difference; an unreadable file raises its error.
bool verifyFileChecksum(std::string_view path);
// The same test on a file's bytes already read.
bool verifyChecksumOfBytes(std::string_view content);

}  // namespace mdlPackage
