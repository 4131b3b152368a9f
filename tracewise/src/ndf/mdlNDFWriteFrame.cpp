/*
 * Runs the line-writing callbacks of the NDF writers in one fixed sequence and turns their errors
 * into a False result. The file name is added to an error inside the trap, so the stored error
 * already carries it. The running checksum and the last error are state shared by all writers, so
 * files are written one after the other.
 */
#include "ndf/mdlNDFWriteFrame.h"

#include <exception>
#include <string>
#include <vector>

#include "compat/Paths.h"
#include "compat/TextFile.h"
#include "app/mdlMainEnvironment.h"
#include "ndf/NdfFeedback.h"
#include "ndfcheck/NdfOutputFile.h"
#include "ndfcheck/NdfText.h"
#include "ndfcheck/mdlCheckSum.h"

namespace mdlNDFWrite {
namespace {

// Cleared as the next writer starts, so a caller has to read it before that.
std::optional<compat::Error> g_lastWriterError;

void writeFramedLines(const std::filesystem::path& folder, const NdfFileFrame& frame,
                      const std::function<void(NdfOutputFile&)>& writeLines) {
    // The reset precedes the header because the header lines go through printLine too.
    mdlCheckSum::resetChecksum();
    NdfOutputFile file(folder / std::string(frame.fileName));
    if (!frame.templateName.empty()) copyNdfHeader(file, frame.templateName);
    writeLines(file);
    if (frame.checksumTrailer) mdlCheckSum::printChecksumLine(file);
    // Comes last: an exception from any step above skips it, and the target keeps its old content.
    file.commit();
    // A file without trailer leaves nothing behind for the next one.
    if (!frame.checksumTrailer) mdlCheckSum::resetChecksum();
}

// The same; an error leaves naming the file when it does not already.
void writeFramed(const std::filesystem::path& folder, const NdfFileFrame& frame,
                 const std::function<void(NdfOutputFile&)>& writeLines) {
    try {
        writeFramedLines(folder, frame, writeLines);
    } catch (compat::Error& e) {
        if (e.description.find(frame.fileName) == std::string::npos)
            e.description += " (" + std::string(frame.fileName) + ")";
        throw;
    }
}

}  // namespace

// Without the trap `fn` runs outside the try block, so its exceptions pass unchanged.
bool runTrapped(const std::function<void()>& fn, std::optional<compat::Error>& error, bool trapInDebugMode) {
    error.reset();
    if (mdlMain::g_blnDebug && !trapInDebugMode) {
        fn();
        return true;
    }
    try {
        fn();
        return true;
    } catch (const compat::Error& e) {
        error = e;
    } catch (const std::exception& e) {
        // Other standard exceptions carry no compat error number, so they are stored as Internal
        // with their text.
        error = compat::Error(compat::err::Internal, "mdlNDFWrite", e.what());
    }
    return false;
}

bool writeNdfFile(const std::filesystem::path& folder, const NdfFileFrame& frame,
                  const std::function<void(NdfOutputFile&)>& writeLines) {
    if (runTrapped([&] { writeFramed(folder, frame, writeLines); }, g_lastWriterError, frame.trapInDebugMode))
        return true;
    // The error skipped the reset at the end of writeFramedLines, so it is made up for here.
    if (!frame.checksumTrailer) mdlCheckSum::resetChecksum();
    return false;
}

const std::optional<compat::Error>& lastWriterError() { return g_lastWriterError; }

bool copyNdfHeader(NdfOutputFile& file, std::string_view templateName) {
    if (mdlMain::g_strRelRoot.empty()) return false;
    const std::filesystem::path path = compat::resolveCaseInsensitive(
        std::filesystem::path(mdlMain::g_strRelRoot) / "config" / "ndfHeaders" / std::string(templateName));
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    bool written = false;
    for (const std::string& line : compat::readTextLines(path)) {
        // A carriage return inside a line ends a line as well.
        std::string_view rest = line;
        // The line "# a\rtext\r# b" prints "# a" and "# b" and drops "text".
        for (;;) {
            const size_t cr = rest.find('\r');
            const std::string_view trimmed = NdfText::trimBlanks(rest.substr(0, cr));
            if (trimmed.empty() || trimmed.front() == '#') {
                mdlCheckSum::printLine(file, trimmed);
                written = true;
            }
            if (cr == std::string_view::npos) break;
            rest.remove_prefix(cr + 1);
        }
    }
    return written;
}

// With a maximum of 100 and a step of 10, a value of 90 goes to 100 and a value of 95 to 0, not to
// 5.
void stepProgress(NdfFeedback& feedback, int16_t step) {
    if (!feedback.progressVisible() || !feedback.progressEnabled()) return;
    const float max = feedback.progressMax();
    const float value = feedback.progressValue();
    feedback.setProgressValue(max >= value + step ? value + step : 0.0f);
}

}  // namespace mdlNDFWrite
