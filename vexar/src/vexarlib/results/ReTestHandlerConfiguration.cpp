/*
 * Reads the retest configuration and turns it into z offsets. makeViewDeltaZs resets the handler,
 * then readConfiguration feeds each data line to applyConfigurationLine and checks the collected
 * values as a whole. In surface mode the view surface derives the offsets per view from the step;
 * in manual mode the numbered lines are the offsets. Bad input is thrown as a FileException, which
 * makeViewDeltaZs turns into a code and a message after another reset.
 */
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "utilkit/FileException.h"
#include "utilkit/FileOpenException.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/base/EngineServices.h"
#include "vexarlib/results/ReTestHandler.h"

namespace {

constexpr std::size_t maxLineLength = 119;
const char* const stepKey = "zHeightInMilsForRetest";

[[noreturn]] void failConfiguration(const std::string& message) {
    throw FileException(message, ReTestHandler::configurationError);
}

[[noreturn]] void invalidLine(const std::string& path, const std::string& line) {
    failConfiguration("Invalid data line in file " + enginepaths::shownPath(path) + ":\n" + line);
}

std::string mils(double units) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2lf", units / ReTestHandler::unitsPerMil);
    return text;
}

// A number read as "%lf" from the start of the text (blanks first), with the rest of the text.
std::optional<double> number(const char*& text) {
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // A NaN is the one value that differs from itself; it is refused because it would pass every
    // later range comparison.
    if (end == text || !(v == v)) return std::nullopt;
    text = end;
    return v;
}

bool onlyBlanks(const char* text) {
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t') return false;
    return true;
}

// Mils as engine units, truncated and held within 32 bits.
int32_t units(double milsValue) {
    // 2.5 mils become 63500 units. Clamping first keeps the cast defined for huge or infinite
    // values, which the range check then refuses.
    const double u = std::trunc(ReTestHandler::unitsPerMil * milsValue);
    if (u >= 2147483647.0) return INT32_MAX;
    if (u <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(u);
}

}  // namespace

std::string ReTestHandler::configurationFile() const { return getConfigDirectory() + "defectanalyzer.cfg"; }

// Interprets one data line according to the mode set so far, so MANUAL has to come before the
// numbered lines: in surface mode the equals sign must follow the key directly.
void ReTestHandler::applyConfigurationLine(const std::string& path, const std::string& line) {
    if (line.size() > maxLineLength) invalidLine(path, line);
    if (line.find("MANUAL") != std::string::npos) {
        surfaceMode_ = false;
        return;
    }
    if (line.find("DIAG") != std::string::npos) {
        keepPreviousResults_ = true;
        return;
    }
    const std::size_t key = line.find(stepKey);
    if (key == std::string::npos) invalidLine(path, line);
    // Points just behind the key, wherever in the line the key was found.
    const char* p = line.c_str() + key + std::string(stepKey).size();
    if (surfaceMode_) {
        if (*p != '=') invalidLine(path, line);
        ++p;
        const std::optional<double> v = number(p);
        if (!v || !onlyBlanks(p)) invalidLine(path, line);
        zStep_ = units(*v);
        // Noted separately, because a step of any value, even the initial -1, can be given in the
        // file.
        zStepRead_ = true;
        return;
    }
    // strtol reports overflow only through errno, so it is cleared first.
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(p, &end, 10);
    // Numbers must rise from line to line, starting above 0, so a repeated or smaller number is
    // refused. For " 1 = 2.5" after the key, 1 is read here and 2.5 below.
    if (end == p || errno == ERANGE || n <= lastManualNumber_ || n > INT32_MAX) invalidLine(path, line);
    p = end;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p != '=') invalidLine(path, line);
    ++p;
    const std::optional<double> v = number(p);
    if (!v || !onlyBlanks(p)) invalidLine(path, line);
    // Stored only after the whole line has been accepted. The last number read becomes the number
    // of retests.
    lastManualNumber_ = static_cast<int32_t>(n);
    _numberOfReTests = static_cast<int32_t>(n);
    fixedZOffsets_.push_back(units(*v));
}

void ReTestHandler::readConfiguration(const std::string& path) {
    _numberOfReTests = 0;
    const std::filesystem::path file = enginepaths::resolveExisting(path);
    std::ifstream in;
    // Opened in binary mode, so the carriage return of a CR LF line arrives with the text and is
    // stripped in the loop.
    if (!file.empty()) in.open(file, std::ios::binary);
    if (!in.is_open()) throw FileOpenException("Error opening " + enginepaths::shownPath(path));
    std::string line;
    int32_t dataLines = 0;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        if (line.empty() || line[0] == '#' || onlyBlanks(line.c_str())) continue;
        ++dataLines;
        applyConfigurationLine(path, line);
    }
    // A file of nothing but blank and # lines is refused and does not count as a default
    // configuration.
    if (dataLines == 0) failConfiguration("No data in file " + enginepaths::shownPath(path));
    // 12 mils, that is 304800 units; a value of exactly the limit is accepted in either direction.
    const int64_t limit = units(maxZOffsetMils);
    const std::string inconsistent = "Inconsistent or missing data in file\n" + enginepaths::shownPath(path) + ".";
    if (surfaceMode_) {
        // Without a z step there is nothing to step by: refused, not taken as one unit.
        if (_numberOfReTests > 0 || !zStepRead_) failConfiguration(inconsistent);
        // Widened before negating, since the smallest 32-bit value has no positive counterpart in
        // 32 bits.
        const int64_t magnitude = zStep_ < 0 ? -int64_t{zStep_} : zStep_;
        if (magnitude == 0 || magnitude > limit)
            failConfiguration("Requested z height change " + mils(zStep_) + " mils in file\n" + enginepaths::shownPath(path) +
                               " is invalid.\nAbsolute value must be greater than 0 and less than or equal to" +
                               mils(static_cast<double>(limit)) + " mils.");
        return;
    }
    if (fixedZOffsets_.empty()) failConfiguration(inconsistent);
    for (int32_t offset : fixedZOffsets_)
        if (offset > limit || offset < -limit)
            failConfiguration("Requested z height change " + mils(offset) + " mils in file\n" + enginepaths::shownPath(path) +
                               " is out of range.\nValid range is from -" + mils(static_cast<double>(limit)) +
                               " to " + mils(static_cast<double>(limit)) + " mils.");
}

int32_t ReTestHandler::makeViewDeltaZs(std::string& message, int32_t& count) {
    message.clear();
    count = 0;
    // The parser adds to what is there, so offsets and the last number of an earlier call must be
    // gone first. This also sets the current retest number to 0.
    reset();
    const std::string path = configurationFile();
    try {
        readConfiguration(path);
        if (surfaceMode_) {
            // Only the size of the step is passed on. Negating cannot overflow here, because
            // readConfiguration has held the step within the limit.
            zStep_ = zStep_ < 0 ? -zStep_ : zStep_;
            const CIASCAD* cad = pBase ? pBase->getCAD() : nullptr;
            if (!cad || !cad->loaded) throw FileException("No board data for the retest offsets of " + enginepaths::shownPath(path) + ".", 1);
            // getViewDeltaZ reads the surface under the same lock, so it cannot see half-made
            // offsets.
            CxLockGuard guard(lock_);
            surface_->makeDeltaZs(reinterpret_cast<const ViewListRecord*>(cad->viewList().data), cad->viewCount(), zStep_,
                                  units(maxZOffsetMils));
            // In surface mode the number of retests is the longest offset list of the views; a
            // single view may have fewer.
            _numberOfReTests = surface_->getMaxNumberOfDeltaZs();
        }
        count = _numberOfReTests;
        return 0;
    } catch (const FileException& e) {
        // Leaves no partly read configuration behind. The lock taken above has already been
        // released by the unwinding.
        reset();
        message = e.getErrorMessage();
        return e.getError();
    }
}
