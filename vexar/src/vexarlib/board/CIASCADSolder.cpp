// The FOV cross reference of a board and the solder thickness set-up of its
// views: thickness tables (table mode) or calibration objects with gain and
// offset from the frame-grabber tables (calibration-object mode).

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "sysframe/CxObj.h"
#include "utilkit/FileList.h"
#include "vexarlib/board/BoardFileAccess.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/calibration/ThickCalDict.h"

namespace {

// FOV and solder thickness indexes are 16-bit in the view records.
constexpr int32_t maxFovCount = 32767;
constexpr int32_t maxSolderIndex = 32767;
// This bound also keeps roundedMils in range: with a finite size of at most 100000 the cast to
// int32_t is defined.
constexpr float maxFovMils = 100000.0f;
// The stride of frameGrabber_. The camera setting is masked with 7 to pick one of these records,
// so the mask and this count must change together.
constexpr std::size_t recordsPerFov = 8;

// The words are views into the text and hold no copy, so the caller keeps the text alive as long
// as it uses them. Runs of blanks and tabs count as one separator, and a blank text gives an empty
// list.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    for (;;) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i == text.size()) return out;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        out.push_back(text.substr(start, i - start));
    }
}

// Succeeds only if the complete word is the number. std::from_chars skips no blanks and takes no
// plus sign, and the pointer test refuses what follows the digits: "12" passes, while "12x", "+12"
// and a number too large for T fail.
template <class T>
bool whole(std::string_view s, T& value) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The FOV size as the file names carry it: mils + 0.5, truncated.
int32_t roundedMils(float mils) { return static_cast<int32_t>(static_cast<double>(mils) + 0.5); }

[[noreturn]] void throwText(const char* text) { throw std::runtime_error(text); }

// Entries 1 to 256 of a thickness table are the background-gray factors (divisors),
// 257 to 512 the thicknesses of the gray ratios, 513 to 768 the gray ratios of the
// thicknesses; entry 0 is not read. None lies beyond an inch of solder or a
// thousand gray levels. The first entry outside its bounds, or "".
constexpr float maxThicknessTableValue = 1000.0f;

std::string thicknessTableProblem(const float* table) {
    for (int32_t e = 1; e < CIASCAD::thicknessTableValues; ++e) {
        const float v = table[e];
        const bool factor = e <= 256;
        // Zero is refused only among the divisors: 0 in entry 256 is reported for gray 255, while
        // 0 in entry 257 passes as the thickness of gray ratio 0. NaN and infinity fail
        // everywhere.
        if (std::isfinite(v) && v <= maxThicknessTableValue && (factor ? v > 0.0f : v >= 0.0f)) continue;
        char text[200];
        // The message names an entry by the value it belongs to, counted from the start of its
        // section: entry 10 is gray 9, entry 300 is gray ratio 43, and entry 600 is 87 tenths,
        // that is 8.7 mils.
        if (factor)
            std::snprintf(text, sizeof text,
                          "Entry %d (the background-gray factor of gray %d) is %g, outside 0 to %g (a divisor, "
                          "above 0).\n",
                          static_cast<int>(e), static_cast<int>(e - 1), static_cast<double>(v),
                          static_cast<double>(maxThicknessTableValue));
        else if (e <= 512)
            std::snprintf(text, sizeof text,
                          "Entry %d (the thickness of gray ratio %d) is %g, outside 0 to %g (mils).\n",
                          static_cast<int>(e), static_cast<int>(e - 257), static_cast<double>(v),
                          static_cast<double>(maxThicknessTableValue));
        else
            std::snprintf(text, sizeof text,
                          "Entry %d (the gray ratio of %d tenths of a mil) is %g, outside 0 to %g (gray levels).\n",
                          static_cast<int>(e), static_cast<int>(e - 513), static_cast<double>(v),
                          static_cast<double>(maxThicknessTableValue));
        return text;
    }
    return {};
}

}  // namespace

// Fills crossReference_ in file order and fovMils by FOV index, and returns the number of lines.
// The two board fields are checked first because the FOV count sizes fovMils and both limit the
// indexes that the lines may hold.
int32_t CIASCAD::readFovCrossReference() {
    crossReference_.clear();
    // Every view needs a line, and an FOV index and a solder thickness index of 16 bits.
    checkBoardField("cross-reference capacity", boardRecord.crossReferenceCapacity, 1, maxSolderIndex + 1,
                    "lines of the FOV cross reference, at most one per solder thickness index");
    checkBoardField("FOV count", boardRecord.fovCount, 1, maxFovCount, "the views' FOV indexes, from 1");
    // An FOV that no line names keeps the size 0, which readFovFrameGrabberTables takes as "no
    // file to read".
    fovMils.assign(static_cast<std::size_t>(boardRecord.fovCount), 0.0f);

    const std::string path = getFovXrefFile(panelName.c_str(), boardName);
    std::string bytes;
    if (!boardfileaccess::readWholeFile(path, bytes))
        fail("Unable to open FOV cross reference file: %s\n", path, "Unable to Open FOV XREF File");
    const bool calibrationMode = (panelRecord.flags & PanelRecord::calibrationObjectMode) != 0;
    const std::vector<std::string> lines = boardfileaccess::textLines(bytes);
    // No line is passed over: one without words has the wrong number of fields and is refused.
    // Line numbers in messages count from 1.
    for (std::size_t i = 0; i < lines.size(); ++i) readCrossReferenceLine(path, lines[i], i + 1, calibrationMode);
    crossReferenceCount = static_cast<int32_t>(crossReference_.size());
    return crossReferenceCount;
}

// Takes one line apart and stores it only after every check has passed. In table mode "0 3 1 400"
// means solder thickness index 0, camera setting 3, FOV index 1 and 400 mils; in
// calibration-object mode a table name follows as the fifth field.
void CIASCAD::readCrossReferenceLine(const std::string& path, const std::string& line, std::size_t lineNumber,
                                     bool calibrationMode) {
    // Ends in a throw, so a check further down may rely on the ones before it.
    const auto refuse = [&](const char* why) {
        log()->ReportError(1, 1, "Error detected in the FOV cross reference file: %s\n Line: %s\n(line %zu: %s)\n",
                           enginepaths::shownPath(path).c_str(), line.c_str(), lineNumber, why);
        throwText("Error in FOV XREF File");
    };
    const std::vector<std::string_view> fields = words(line);
    CrossReferenceEntry e;
    if (line.size() > maxLineLength) refuse("the line is longer than 255 characters");
    // The field count must be tested first, since the conversions after it index fields 0 to 3
    // without a check of their own.
    if (fields.size() != (calibrationMode ? 5u : 4u) || !whole(fields[0], e.solderIndex) ||
        !whole(fields[1], e.cameraSetting) || !whole(fields[2], e.fovIndex) || !whole(fields[3], e.fovMils))
        refuse(calibrationMode ? "five fields are expected: index, camera setting, FOV index, FOV size, table name"
                               : "four fields are expected: index, camera setting, FOV index, FOV size");
    // Counts the lines already stored, whatever their indexes are: with a capacity of 4 the fifth
    // well-formed line stops here, even if it repeats an index.
    if (static_cast<int64_t>(crossReference_.size()) >= boardRecord.crossReferenceCapacity) {
        log()->ReportError(1, 1, "%s%s: line %zu lies beyond the cross-reference capacity of board %d of %s, which is %d.\n",
                           "Number of solder thickness tables does not match\n the number of FOV_XREF.RTF file entries\n",
                           enginepaths::shownPath(path).c_str(), lineNumber, static_cast<int>(boardNumber),
                           enginepaths::shownPath(getBoardFile(panelName.c_str())).c_str(),
                           static_cast<int>(boardRecord.crossReferenceCapacity));
        throwText("Error in FOV_XREF/Solder Thickness Table File");
    }
    if (e.solderIndex < 0 || e.solderIndex >= boardRecord.crossReferenceCapacity || e.solderIndex > maxSolderIndex)
        refuse("the solder thickness index is outside 0 to the capacity - 1");
    if (e.fovIndex < 1 || e.fovIndex > boardRecord.fovCount) refuse("the FOV index is outside 1 to the FOV count");
    // Size 0 is allowed. It marks a line without calibration or table, which both set-up methods
    // pass over.
    if (!std::isfinite(e.fovMils) || e.fovMils < 0.0f || e.fovMils > maxFovMils)
        refuse("the FOV size is outside 0 to 100000 mils");
    if (calibrationMode) {
        // The entry outlives the line, so the name is copied out of the view. It later becomes
        // part of a path and of a search pattern below the calibration directory, hence the
        // refusal of separators and "..".
        e.tableName = std::string(fields[4]);
        if (e.tableName.find_first_of("/\\") != std::string::npos || e.tableName.find("..") != std::string::npos)
            refuse("the table name must not hold \"/\", \"\\\" or \"..\"");
    }
    // Lines may share an FOV index, for instance with different camera settings. The last of them
    // decides the size in fovMils, while each entry keeps the size of its own line.
    fovMils[static_cast<std::size_t>(e.fovIndex - 1)] = e.fovMils;
    crossReference_.push_back(std::move(e));
}

// Loads the frame-grabber file of each FOV that has a size, so fovMils must be filled before. The
// records lie in one row, eight to an FOV: record 2 of FOV index 3 is element 2 * 8 + 2 = 18.
void CIASCAD::readFovFrameGrabberTables() {
    frameGrabber_.assign(fovMils.size() * recordsPerFov, FrameGrabberRecord{});
    for (std::size_t i = 0; i < fovMils.size(); ++i) {
        const int32_t m = roundedMils(fovMils[i]);
        // A size below half a mil rounds to 0 as well: 0.4 + 0.5 is cut to 0. The records of such
        // an FOV stay as the assign above left them.
        if (m == 0) continue;
        const std::string path = getNfgFovFile(m);
        std::string bytes;
        if (!boardfileaccess::readWholeFile(path, bytes))
            fail("Unable to open file: %s\n", path, "Unable to open FG<FOV>.DAT file");
        const std::vector<std::string> lines = boardfileaccess::textLines(bytes);
        // Only the first eight lines are looked at; further lines in the file have no effect.
        for (std::size_t position = 0; position < recordsPerFov; ++position) {
            const std::vector<std::string_view> values =
                position < lines.size() ? words(lines[position]) : std::vector<std::string_view>{};
            FrameGrabberRecord& record = frameGrabber_[i * recordsPerFov + position];
            // A missing line gives an empty word list and fails the first test, so lines[position]
            // is not touched beyond its end.
            if (values.size() != record.size() || lines[position].size() > maxLineLength)
                fail("Error reading file: %s\n", path, "Error reading FG<FOV>.DAT file");
            for (std::size_t k = 0; k < values.size(); ++k) {
                int64_t v = 0;
                if (!whole(values[k], v)) fail("Error reading file: %s\n", path, "Error reading FG<FOV>.DAT file");
                // The first value of each line has to repeat its position, 0 to 7. That catches
                // lines which are left out, doubled or out of order.
                if (k == 0 && v != static_cast<int64_t>(position))
                    fail("Unxpected FGIndex in: %s\n", path, "Unexpected FGIndex in FG<FOV>.DAT file");
                // Keeps the low 16 bits, so a word written without a sign is taken as its signed
                // value: 65535 becomes -1 and 40000 becomes -25536.
                record[k] = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(v) & 0xFFFF));
            }
        }
    }
}

// Points to the first of the FOV's eight records. The test asks for the whole group: with 16
// records, index 2 passes (2 * 8 = 16) and index 3 gives null. The pointer lasts until
// frameGrabber_ is filled again.
const CIASCAD::FrameGrabberRecord* CIASCAD::frameGrabberRecords(int32_t fovIndex) const {
    if (fovIndex < 1 || static_cast<std::size_t>(fovIndex) * recordsPerFov > frameGrabber_.size()) return nullptr;
    return &frameGrabber_[static_cast<std::size_t>(fovIndex - 1) * recordsPerFov];
}

// Derives gain and offset from entries 3 and 4 of record 0 and of the camera's record. With r0
// holding -1600 and -800 and rg holding -1600 and -1200, the gain is 400 / 800 = 0.5. Both entries
// 3 scale to -1600 * 0.0625 + 255 = 155, so the offset is 155 - 155 * 0.5 = 77.5.
bool CIASCAD::thicknessGain(const FrameGrabberRecord& r0, const FrameGrabberRecord& rg, float& gain, float& offset) {
    const int32_t span = int32_t{r0[4]} - r0[3];
    // Equal entries would mean a division by zero. On false, gain and offset are left untouched
    // and the caller reports the file.
    if (span == 0) return false;
    const double g = static_cast<double>(int32_t{rg[4]} - rg[3]) / span;
    gain = static_cast<float>(g);
    offset = static_cast<float>((r0[3] * 0.0625 + 255.0) - (rg[3] * 0.0625 + 255.0) * g);
    return true;
}

// Runs the set-up in its required order: cross reference, then the array by solder thickness
// index, then the objects or tables that its elements point to.
void CIASCAD::loadSolderThicknessTables() {
    const int32_t n = readFovCrossReference();
    if (n == 0)
        fail("There are no camera settings for this board\n", {}, "No camera settings for this board",
             enginepaths::shownPath(getFovXrefFile(panelName.c_str(), boardName)) + " holds no lines.\n");
    // The highest index sets the array size, not the number of lines: indexes 0, 2 and 5 give six
    // elements, of which 1, 3 and 4 stay empty. The array must have its full size here, because
    // solderElement does not check its index.
    int32_t top = -1;
    for (const CrossReferenceEntry& e : crossReference_) top = std::max(top, e.solderIndex);
    solderCalInfo_.assign(static_cast<std::size_t>(top + 1), SolderCalInfo{});
    if (panelRecord.flags & PanelRecord::calibrationObjectMode)
        setUpCalibrationObjects();
    else
        setUpThicknessTables();
}

// For the set-up methods only: the index must come from crossReference_ after solderCalInfo_ has
// been sized by it.
SolderCalInfo& CIASCAD::solderElement(int32_t index) { return solderCalInfo_[static_cast<std::size_t>(index)]; }

const SolderCalInfo* CIASCAD::solderCalInfo(int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= solderCalInfo_.size()) return nullptr;
    const SolderCalInfo& info = solderCalInfo_[static_cast<std::size_t>(index)];
    // An element with neither pointer is a gap between the indexes or belongs to a line without an
    // FOV size; callers get null for it, as for an index out of range.
    return info.table || info.gain ? &info : nullptr;
}

void CIASCAD::setUpCalibrationObjects() {
    // Sized once for all lines, because the elements of solderCalInfo_ keep the addresses of these
    // records; adding records later could move them. The records are also renewed before the
    // dictionary, so none keeps a calibration from the old one.
    gainRecords_.assign(crossReference_.size(), SolderGainRecord{});
    thicknessCalibrations_ = std::make_unique<ThickCalDict>();
    readFovFrameGrabberTables();
    const std::string calibDirectory = getCalibDirectory();
    for (std::size_t i = 0; i < crossReference_.size(); ++i) {
        const CrossReferenceEntry& e = crossReference_[i];
        // A line of no FOV size has no calibration; a view on it is refused by name.
        if (!(e.fovMils > 0.0f)) continue;
        SolderGainRecord& gain = gainRecords_[i];
        // If two lines with a size share a solder thickness index, the later one takes the
        // element.
        solderElement(e.solderIndex) = SolderCalInfo{nullptr, &gain};
        const int32_t m = roundedMils(e.fovMils);
        // The key is the directory, the table name and the rounded size, joined with no separator
        // after the directory: table "abc" at 400.3 mils gives "abc.400" there.
        const std::string key = calibDirectory + e.tableName + "." + std::to_string(m);
        try {
            gain.calibration = thicknessCalibrations_->findOrCreate(key.c_str());
        } catch (const char* text) {
            // The dictionary throws plain texts. They are logged with the key and thrown on as
            // std::runtime_error, the type that the other refusals here use.
            log()->ReportError(1, 1, "%s: %s\n", text, enginepaths::shownPath(key).c_str());
            throwText(text);
        }
        if (!gain.calibration) {
            // The search for any file starting with the table name only selects the message:
            // either the table is missing altogether, or it exists but not for this FOV size. Both
            // cases end the load.
            const FileList files(e.tableName + "*", boardfileaccess::systemPath(calibDirectory));
            const std::string message =
                files.getNumberOfFilesInList() == 0
                    ? "ERROR: The Solder Thickness Table (" + enginepaths::shownPath(calibDirectory + e.tableName) +
                          ") does not exist.\nPlease run Tracewise and specify a different Solder Thickness Table on "
                          "the Set Project Options form."
                    : "ERROR: The Solder Thickness Table (" + enginepaths::shownPath(key) + ") does not exist.\n \n" +
                          "CAD cannot be loaded. \n \n" +
                          "Please run ADJUST->THICKNESS TABLES->ADJUST TABLES from the K7R Main Menu to recreate the "
                          "file.\n" +
                          "For more details, consult the chapter \"Confirmation and Adjustment\" in the K7R System "
                          "Administration Guide.";
            log()->ReportError(1, 1, "%s", message.c_str());
            throwText("Unable to read thickness object");
        }
        // The low three bits of the camera setting select the record: 11 gives 3, and 8 gives 0.
        // Record 0 is the reference that the others are compared with, so for it gain and offset
        // keep their initial values.
        const int32_t g = e.cameraSetting & 7;
        if (g == 0) continue;
        const FrameGrabberRecord* records = frameGrabberRecords(e.fovIndex);
        // Also reached with a size that rounds to 0 mils: its records hold equal entries, the span
        // is 0 and the load stops.
        if (!records || !thicknessGain(records[0], records[g], gain.gain, gain.offset))
            fail("Error reading file: %s\n", getNfgFovFile(m), "Error reading FG<FOV>.DAT file");
    }
}

void CIASCAD::setUpThicknessTables() {
    // One block holds the tables of all lines, line i starting at i * thicknessTableValues. It
    // must not grow after this, since solderCalInfo_ points into it.
    thicknessTables_.assign(crossReference_.size() * thicknessTableValues, 0.0f);
    for (std::size_t i = 0; i < crossReference_.size(); ++i) {
        const CrossReferenceEntry& e = crossReference_[i];
        // A line of no FOV size has no table; a view on it is refused by name.
        if (!(e.fovMils > 0.0f)) continue;
        const std::string path = getSolderThicknessTableFile(roundedMils(e.fovMils), e.cameraSetting);
        std::FILE* f = boardfileaccess::openFile(path, "r+b");
        if (!f) fail("Unable to open a solder thickness table: %s\n", path, "Unable to Open Solder Thickness Table");
        float* table = &thicknessTables_[i * thicknessTableValues];
        // Reads in units of one byte, so the result is a byte count and a file that is too short
        // shows at once. Bytes beyond the table size are not read. The file is closed before the
        // result is judged, so that a failure leaves no open handle.
        const bool read = std::fread(table, 1, thicknessTableBytes, f) == static_cast<std::size_t>(thicknessTableBytes);
        std::fclose(f);
        if (!read) fail("Unable to read a solder thickness table: %s\n", path, "Unable to Read Solder Thickness Table");
        // The values are judged before the element gets its pointer, so a table with a bad entry
        // is not reachable through solderCalInfo.
        const std::string problem = thicknessTableProblem(table);
        if (!problem.empty())
            fail("Error in a solder thickness table: %s\n", path, "Error in Solder Thickness Table", problem);
        solderElement(e.solderIndex) = SolderCalInfo{table, nullptr};
    }
}
