#pragma once
// The files of a board-side folder and their two drivers. For each distinct
// board of the export panel the export driver sets exportState().g_clsExportBoard
// and the side flags (findBoardSides), creates the two side folders and calls
// writeBoardSideA, then writeBoardSideB. Each side driver writes the folder's
// DIR_ID.DAT, then board.ndf, componen.ndf, pins.ndf, camera.ndf, surfmap.ndf
// (only with a surface map of points), exclzone.ndf (only with exclusion zones
// on the side) and splitComponentMappings.xml, stepping the export progress bar
// seven times.
//
// The side writers raise their errors (a component, package or pin the model
// lacks, a file that cannot be written); the side driver turns the first one
// into False, keeps it as lastSideError(), and writes no further file of the
// side. A file whose writer failed is not left under its name.

#include <filesystem>
#include <optional>
#include <string>

#include "compat/Error.h"

namespace mdlNDFWrite {

// True when the whole side was written. Outside debug mode an error makes it
// False (kept as lastSideError()); in debug mode it goes on to the caller.
bool writeBoardSideA(const std::filesystem::path& folder, const std::string& sideName);
bool writeBoardSideB(const std::filesystem::path& folder, const std::string& sideName);
// The error that made the last side driver return False; cleared when one starts.
const std::optional<compat::Error>& lastSideError();

// The side writers, each for side A (sideA true, the top side) or side B.
void writeBoardNdf(const std::filesystem::path& folder, const std::string& sideName, bool sideA);
// componen.ndf. A subtype number the project's numbering lacks is logged with
// the file's message and fails the side.
void doBoardComponentNDF(const std::filesystem::path& folder, bool sideA);
void writePinsNdf(const std::filesystem::path& folder, bool sideA);
void writeCameraNdf(const std::filesystem::path& folder, bool sideA);
void writeSurfMapNdf(const std::filesystem::path& folder, bool sideA);
void writeExclZoneNdf(const std::filesystem::path& folder, bool sideA);
void writeSplitComponentMappings(const std::filesystem::path& folder, bool sideA);

}  // namespace mdlNDFWrite
