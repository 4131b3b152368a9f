/*
 * Writes the files of one board side in a fixed sequence and reports progress between them. Both
 * public functions run the same sequence under one trap and differ only in the side flag; the
 * first error ends the sequence, and files written before it are not removed here.
 */
#include <string>

#include "ndf/NdfFeedback.h"
#include "ndf/mdlNDFWriteFrame.h"
#include "ndf/mdlNDFWritePanelFiles.h"
#include "ndf/mdlNDFWriteSideFiles.h"
#include "ndf/mdlNDFWriteState.h"

namespace mdlNDFWrite {
namespace {

// Shared by both sides, so a caller should read it before it runs the other side.
std::optional<compat::Error> g_lastSideError;

void step(int16_t by) {
    if (NdfFeedback* feedback = exportState().feedback) stepProgress(*feedback, by);
}

void writeSide(const std::filesystem::path& folder, const std::string& sideName, bool sideA) {
    // This writer reports failure by its result, so its stored error is thrown to reach the same
    // trap as the others.
    if (!writeDirIdFile(folder, sideName)) throw lastWriterError().value();
    writeBoardNdf(folder, sideName, sideA);
    step(1);
    doBoardComponentNDF(folder, sideA);
    step(1);
    writePinsNdf(folder, sideA);
    step(1);
    writeCameraNdf(folder, sideA);
    step(1);
    step(1);
    writeSurfMapNdf(folder, sideA);
    step(1);
    writeExclZoneNdf(folder, sideA);
    writeSplitComponentMappings(folder, sideA);
    step(1);
}

bool writeSideTrapped(const std::filesystem::path& folder, const std::string& sideName, bool sideA) {
    if (runTrapped([&] { writeSide(folder, sideName, sideA); }, g_lastSideError)) return true;
    // The side is added here because both sides write files of the same names.
    g_lastSideError->description += " (side " + sideName + ")";
    return false;
}

}  // namespace

bool writeBoardSideA(const std::filesystem::path& folder, const std::string& sideName) {
    return writeSideTrapped(folder, sideName, true);
}

bool writeBoardSideB(const std::filesystem::path& folder, const std::string& sideName) {
    return writeSideTrapped(folder, sideName, false);
}

const std::optional<compat::Error>& lastSideError() { return g_lastSideError; }

}  // namespace mdlNDFWrite
