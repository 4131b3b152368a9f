#pragma once
// The frame every writer of the panel program shares: reset the checksum, open
// the file (a temporary beside the target), copy the header template, write the
// file's own lines through mdlCheckSum::printLine, end with the checksum
// trailer and rename the finished file over the target. A writer that fails
// leaves no file under its name, and an older file of that name stays whole.
// Also the header-template copy and the stepping of the export progress bar.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "compat/Error.h"

class NdfFeedback;
class NdfOutputFile;

namespace mdlNDFWrite {

struct NdfFileFrame {
    std::string_view fileName;      // "panel.ndf"
    std::string_view templateName;  // "panelNdf.header"; empty for none
    bool checksumTrailer = true;    // false for xout.ndf
    bool trapInDebugMode = false;   // xout.ndf traps its errors in debug mode too
};

// Writes folder/fileName in the frame; `writeLines` writes the file's own lines.
// True when the whole file was written and renamed into place. Outside debug
// mode an error makes the result False and is kept as lastWriterError(); in
// debug mode it goes on to the caller. The checksum is left as the file ended.
bool writeNdfFile(const std::filesystem::path& folder, const NdfFileFrame& frame,
                  const std::function<void(NdfOutputFile&)>& writeLines);

// The error that made the last writer return False; cleared when a writer starts.
const std::optional<compat::Error>& lastWriterError();

// Runs `fn` under the writers' trap: outside debug mode (always with
// `trapInDebugMode`) an error is kept in `error` and the result is False; in
// debug mode it goes on to the caller. `error` is cleared first.
bool runTrapped(const std::function<void()>& fn, std::optional<compat::Error>& error, bool trapInDebugMode = false);

// Copies the empty and "#" lines, trimmed of blanks, of <release root>/config/ndfHeaders/
// templateName into the file through printLine; other lines are dropped. The
// template's bytes are read as Windows-1252. False, with nothing written, when
// the template is missing; else True when at least one line was written.
bool copyNdfHeader(NdfOutputFile& file, std::string_view templateName);

// Advances the export progress bar by `step` while the progress window is
// visible and enabled; a bar that would pass its Max starts again from 0.
void stepProgress(NdfFeedback& feedback, int16_t step);

}  // namespace mdlNDFWrite
