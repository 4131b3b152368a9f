// Learned joint data (mapped per joint for the run) and learned subtype data
// (handed to the dispatcher at load, collected at the end of an inspection).
// New learned files replace the old ones by a rename over them, so a failed
// step never loses the previous data.

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "runtimefiles/LearnedJointHeader.h"
#include "runtimefiles/LearnedSubtypeHeader.h"
#include "sysframe/CxGlbMem.h"
#include "sysframe/CxObj.h"
#include "vexarlib/alginterface/DispatcherEntries.h"
#include "vexarlib/board/BoardFileAccess.h"
#include "vexarlib/board/ByteReader.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/base/EngineServices.h"
#include "vexarlib/base/EngineErrorTexts.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/records/t_LearnedSubtypeCopyMsg.h"

namespace {

// The error_code form of rename reports a file system failure through `ec` instead of throwing, so
// the finishing steps get a plain false, log a warning and go on.
bool renameOver(const std::string& from, const std::string& to) {
    std::error_code ec;
    std::filesystem::rename(boardfileaccess::systemPath(from), boardfileaccess::systemPath(to), ec);
    return !ec;
}

// Shared by the whole process, not held per board: a function set through setRenameFunction stays
// in force for later boards until it is set again, and null brings back renameOver.
CIASCAD::RenameFunction renameFunction = renameOver;

constexpr const char* noLearnedJointFile = "Informational : No Learned Joint Data file exists:\n %s\n";
constexpr const char* writeWarning = "Warning: Error occurred writing learned subtype data.\n";

// Calls fn(header, data) for each record of a learned subtype file until a
// whole header can no longer be read. A length of 0 or less reports
// `badLength`, data cut short `cutShort` (level 2, code 13); both end the walk
// with false, as does fn returning false.
template <class F>
bool forEachLearnedSubtypeRecord(CxObj* log, const std::string& bytes, const char* badLength, const char* cutShort,
                                 F&& fn) {
    // A rest too short for a header ends the walk with true, as an empty file does; a bad length,
    // missing data or a refusal by `fn` gives false.
    ByteReader r(bytes);
    LearnedSubtypeHeader header{};
    while (r.get(header)) {
        // Tested before the cast to size_t below, where a length of -1 would become a huge
        // unsigned count.
        if (header.length <= 0) {
            log->ReportError(2, 13, "%s", badLength);
            return false;
        }
        const uint8_t* data = r.take(static_cast<std::size_t>(header.length));
        if (!data) {
            log->ReportError(2, 13, "%s", cutShort);
            return false;
        }
        // `fn` decides whether one failure ends the walk: the load returns true even after a
        // dispatcher error, so later records still arrive, while the append stops at its first
        // failed write.
        if (!fn(header, data)) return false;
    }
    return true;
}

// Asks the open handle, not the path, so the size belongs to the file being read. The -1 of a
// failure falls under the caller's minimum of 5 bytes and counts as no usable file.
int64_t fileSize(std::FILE* f) {
    struct stat st {};
    return ::fstat(fileno(f), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

}  // namespace

void CIASCAD::setRenameFunction(RenameFunction rename) { renameFunction = rename ? rename : renameOver; }

// Maps a file made of a 4-byte header and `size` bytes per joint record. The map and the record
// size are set together after both checks pass; a failure leaves no map and size 0, and
// learnedJointRecord then returns null.
void CIASCAD::openLearnedJointMap(const std::string& path, int32_t size, uint32_t flag) {
    learnedJointMap_.reset();
    learnedJointRecordSize = 0;
    auto map = std::make_unique<CxGlbMem>("");
    // Computed in 64 bits so that large counts cannot wrap: 3 joint records of 100 bytes need 4 +
    // 300 = 304 bytes. A longer file is accepted.
    const int64_t needed = 4 + int64_t{std::max(jointRecordCount, 0)} * size;
    if (map->Create(boardfileaccess::systemPath(path).c_str(), flag) != 0 ||
        static_cast<int64_t>(map->GetDataSize()) < needed) {
        log()->Report(2, 1, noLearnedJointFile, enginepaths::shownPath(path).c_str());
        return;
    }
    learnedJointMap_ = std::move(map);
    learnedJointRecordSize = size;
}

// `n` is the record size the dispatcher answers to message 7. A complete stored file with records
// of at least `n` bytes is mapped read-only when joint learning is off. Otherwise, if learned
// joints are used or being learned, a temporary copy is built and mapped. In the remaining cases
// nothing is mapped.
void CIASCAD::prepareLearnedJointData(int32_t n) {
    // The old map is released first because it may lie over the temporary file that is rewritten
    // further down.
    learnedJointMap_.reset();
    learnedJointRecordSize = 0;
    if (n <= 0) {
        log()->Report(2, 1, "%s", "Informational : No Learned Joint Data is being used\n");
        return;
    }
    const char* panel = panelName.c_str();
    const std::string stored = getLearnedJointFile(panel, boardName);
    const std::string temporary = getLearnedJointTempFile(panelName, boardName);
    std::FILE* old = boardfileaccess::openFile(stored, "rb");
    const int64_t size = old ? fileSize(old) : -1;
    LearnedJointHeader header{};
    // The 4-byte header and at least one byte of data make 5 the smallest usable size.
    if (!old || size < 5 || std::fread(&header, sizeof header, 1, old) != 1) {
        log()->Report(2, 1, noLearnedJointFile, enginepaths::shownPath(stored).c_str());
        header.recordSize = 0;
    } else if (header.recordSize > size - 4) {
        // A record size no record of the file can have: the data are not used.
        log()->ReportError(2, 14, "Informational : The learned joint data file is corrupt, it is not used:\n %s\n",
                           enginepaths::shownPath(stored).c_str());
        header.recordSize = 0;
    }
    // From here on `old` is open exactly when the record size is not 0, which the later branches
    // rely on.
    if (old && header.recordSize == 0) {
        std::fclose(old);
        old = nullptr;
    }
    const int64_t s = header.recordSize;
    const int64_t records = std::max(jointRecordCount, 0);
    // With s = 100 and 3 joint records, 304 bytes are complete. A file of 303 bytes is not, and
    // its cut third record becomes zeros if a temporary copy is built.
    const bool complete = s > 0 && 4 + records * s <= size;
    // Learning is kept away from this branch because its writes must go to the temporary file, not
    // to the stored one.
    if (complete && s >= n && !(dataFlags & learnJoint)) {
        std::fclose(old);
        openLearnedJointMap(stored, static_cast<int32_t>(s), CxGlbMem::readOnly);
        return;
    }
    if (dataFlags & (learnJoint | useLearnedJoint)) {
        // A record is never made smaller: 100 stored and 120 asked gives 120, the last 20 bytes
        // zero; 120 stored and 100 asked stays 120, so no learned bytes are cut.
        const int32_t newSize = static_cast<int32_t>(std::max<int64_t>(s, n));
        // Takes over `old` and closes it, on success as well as before a reported failure throws,
        // so this method must not touch the handle again.
        buildLearnedJointFile(old, static_cast<uint32_t>(s), newSize);
        openLearnedJointMap(temporary, newSize, (dataFlags & learnJoint) ? CxGlbMem::writeThrough : CxGlbMem::readOnly);
        return;
    }
    if (old) std::fclose(old);
}

// Expects `old`, when given, to stand just behind its header, and `newSize` to be no smaller than
// `oldSize`, since old records are read into a buffer of `newSize` bytes.
void CIASCAD::buildLearnedJointFile(std::FILE* old, uint32_t oldSize, int32_t newSize) {
    const std::string temporary = getLearnedJointTempFile(panelName, boardName);
    // Does not return: it closes what is open, logs and throws. `old` is captured by reference, so
    // a handle closed and set to null below is not closed a second time.
    const auto failWith = [&](std::FILE* out, const char* format) {
        if (out) std::fclose(out);
        if (old) std::fclose(old);
        log()->ReportError(1, 1, format, enginepaths::shownPath(temporary).c_str());
        throw std::runtime_error("Unable to create temporary learned joint file");
    };
    std::FILE* out = boardfileaccess::openFile(temporary, "wb");
    if (!out) failWith(nullptr, "Error : Unable to create temporary learned joint file: %s\n");
    const LearnedJointHeader header{static_cast<uint32_t>(newSize)};
    if (std::fwrite(&header, sizeof header, 1, out) != 1)
        failWith(out, "Error : Unable to write size into temporary learned joint file: %s\n");
    std::vector<uint8_t> record(static_cast<std::size_t>(newSize));
    for (int32_t i = 0; i < jointRecordCount; ++i) {
        std::fill(record.begin(), record.end(), 0);
        // A short read gives up the old file: this joint and the later ones start as zeros, while
        // the records copied before keep their data.
        if (old && oldSize > 0 && std::fread(record.data(), 1, oldSize, old) != oldSize) {
            std::fill(record.begin(), record.end(), 0);
            std::fclose(old);
            old = nullptr;
        }
        if (std::fwrite(record.data(), 1, record.size(), out) != record.size())
            failWith(out, "Error : Unable to fully create temporary learned joint file: %s\n");
    }
    if (old) std::fclose(old);
    old = nullptr;
    // Closing writes out what is still buffered, so a full disk may show only here. `out` is not
    // passed on, as a stream must not be closed twice.
    if (std::fclose(out) != 0) failWith(nullptr, "Error : Unable to fully create temporary learned joint file: %s\n");
}

void* CIASCAD::learnedJointRecord(int32_t i) const {
    // Having no learned data in use is a normal state and gives null without a message, unlike the
    // index error below.
    if (!learnedJointMap_ || !learnedJointMap_->GetDataPtr() || learnedJointRecordSize <= 0 ||
        !(dataFlags & (useLearnedJoint | learnJoint)))
        return nullptr;
    // With records of 100 bytes, record 2 starts at 4 + 200 = 204 and ends at 304, which the
    // mapped size must reach.
    const int64_t end = 4 + (int64_t{i} + 1) * learnedJointRecordSize;
    if (i < 0 || i >= jointRecordCount || end > static_cast<int64_t>(learnedJointMap_->GetDataSize())) {
        log()->ReportError(1, 1, "Learned joint data: record %d is outside the %d records of the learned joint file.\n",
                           static_cast<int>(i), static_cast<int>(jointRecordCount));
        return nullptr;
    }
    return static_cast<uint8_t*>(learnedJointMap_->GetDataPtr()) + 4 + int64_t{i} * learnedJointRecordSize;
}

void CIASCAD::refreshLearnedJointData() {
    t_AlgCfgRecord configuration = configurationRecord();
    prepareLearnedJointData(dispatcher::message(7, &configuration));
}

void CIASCAD::sendLearnedSubtypeMode() {
    t_AlgCfgRecord configuration = configurationRecord();
    // A refusal is logged and nothing more; the caller is not told.
    if (const int32_t r = dispatcher::message(30, &configuration); r != 0)
        log()->ReportError(1, 1, "%s", algDispatcherResultText(r));
}

void CIASCAD::readLearnedSubtypeData() {
    if (!(dataFlags & (useLearnedSubtype | learnSubtype))) return;
    std::string bytes;
    if (!boardfileaccess::readWholeFile(getLearnedSubtypeFile(panelName.c_str(), boardName), bytes)) {
        // A missing file is normal while learning alone is on, as in a first learning run, so the
        // warning is kept for boards that want to use the data.
        if (dataFlags & useLearnedSubtype)
            log()->ReportError(2, 11, "%s",
                               "Warning: One or more algorithms are configured to use learned subtype data,\nhowever no "
                               "previous learned subtype data file exists.\n");
        return;
    }
    forEachLearnedSubtypeRecord(
        log(), bytes,
        "Informational: Error reading learned subtype data header,\n no previous learned subtype data is available\n",
        "Informational: Error reading learned subtype data,\n no previous learned subtype data is available\n",
        [&](const LearnedSubtypeHeader& header, const uint8_t* data) {
            // The message points at memory that lasts no longer than this method, so it is good
            // for the duration of the call.
            t_LearnedSubtypeCopyMsg message{header.family, header.index, header.length, data};
            if (const int32_t result = dispatcher::message(3, &message); result < 0)
                log()->ReportError(2, 16,
                                   "Informational: Alg Dispatcher reports an error storing learned subtype data:%s\n, "
                                   "Learned subtype data not available\n",
                                   algDispatcherResultText(result));
            return true;
        });
}

// Works during the end message of finishLearnedSubtypeData, the span in which that method holds
// the output file open. Returns 0 in every case; a refused or failed record shows in the log
// alone.
int32_t CIASCAD::writeLearnedSubtypeRecord(int32_t family, int32_t index, const void* data, int32_t length) {
    if (!(dataFlags & learnSubtype)) {
        log()->ReportError(1, 1, "%s",
                           "Error: The algorithm dispatcher sent learned subtype data\n however subtype learning is not "
                           "turned on.\n");
        return 0;
    }
    // The length field holds 1 to 32767 bytes; a longer record is refused, not cut.
    bool written = learnedSubtypeOut_ && data && length >= 1 && length <= LearnedSubtypeHeader::maxLength;
    if (written) {
        std::vector<uint8_t> record(sizeof(LearnedSubtypeHeader) + static_cast<std::size_t>(length));
        LearnedSubtypeHeader header{};
        header.family = static_cast<int16_t>(family);
        header.index = static_cast<int16_t>(index);
        header.length = static_cast<int16_t>(length);
        std::memcpy(record.data(), &header, sizeof header);
        std::memcpy(record.data() + sizeof header, data, static_cast<std::size_t>(length));
        written = std::fwrite(record.data(), 1, record.size(), learnedSubtypeOut_) == record.size() &&
                  std::fflush(learnedSubtypeOut_) == 0;
    }
    // The key is noted after a successful write because appendOldLearnedSubtypeRecords leaves out
    // stored records with a noted key; noting a failed one would lose the old data too.
    if (written)
        writtenKeys_.push_back({family, index, length});
    else
        log()->ReportError(2, 1, "%s", writeWarning);
    return 0;
}

// Copies the stored records that this inspection did not write anew. With (3, 0) written and (3,
// 0) and (3, 1) stored, just (3, 1) is copied. Returns 0, also without a stored file, or 10 after
// a failure.
int32_t CIASCAD::appendOldLearnedSubtypeRecords() {
    std::string bytes;
    if (!boardfileaccess::readWholeFile(getLearnedSubtypeFile(panelName.c_str(), boardName), bytes)) return 0;
    bool written = true;
    const bool read = forEachLearnedSubtypeRecord(
        log(), bytes,
        "Informational: Error reading old learned subtype data\n no previous learned subtype data is available\n",
        "Informational: Error reading old learned subtype data,\n no previous learned subtype data is available\n",
        [&](LearnedSubtypeHeader header, const uint8_t* data) {
            const bool replaced = std::any_of(writtenKeys_.begin(), writtenKeys_.end(), [&](const LearnedSubtypeKey& k) {
                return k.family == header.family && k.index == header.index;
            });
            if (replaced) return true;
            std::memset(header.zero, 0, sizeof header.zero);
            const auto length = static_cast<std::size_t>(header.length);
            written = learnedSubtypeOut_ && std::fwrite(&header, sizeof header, 1, learnedSubtypeOut_) == 1 &&
                      std::fwrite(data, 1, length, learnedSubtypeOut_) == length;
            if (!written) log()->ReportError(2, 1, "%s", writeWarning);
            return written;
        });
    return read && written ? 0 : 10;
}

// The order matters: the temporary file is opened, the end message lets the dispatcher write its
// new records, the old ones are added, and the closed file then replaces the stored one.
int32_t CIASCAD::finishLearnedSubtypeData(int32_t code) {
    // Kept for finishLearnedJointData, which takes code 11 as an abort, so that method has to run
    // after this one.
    lastEndCode_ = code;
    const bool learn = (dataFlags & learnSubtype) != 0;
    const std::string temporary = getLearnedSubtypeTempFile(panelName, boardName);
    const std::string stored = getLearnedSubtypeFile(panelName.c_str(), boardName);
    if (learnedSubtypeOut_) std::fclose(learnedSubtypeOut_);
    learnedSubtypeOut_ = nullptr;
    if (learn) {
        learnedSubtypeOut_ = boardfileaccess::openFile(temporary, "wb");
        if (!learnedSubtypeOut_)
            log()->ReportError(2, 11, "%s",
                               "Warning: Unable to open the temporary learned subtype data file for learning\n");
    }
    t_AlgCfgRecord configuration = configurationRecord();
    if (dispatcher::message(code, &configuration) != 0)
        log()->ReportError(2, 11, "%s", "Warning: Error returned during End Inspection sequence\n");

    // Must follow the message, since the list of written keys is complete only then.
    int32_t result = learn ? appendOldLearnedSubtypeRecords() : 0;
    const bool opened = learnedSubtypeOut_ != nullptr;
    const bool closed = !opened || std::fclose(learnedSubtypeOut_) == 0;
    learnedSubtypeOut_ = nullptr;
    if (learn && opened) {
        std::error_code ec;
        // Size 0 means there was neither a new nor an old record; the empty file is removed and
        // the result stays 0.
        const auto size = std::filesystem::file_size(boardfileaccess::systemPath(temporary), ec);
        if (result != 0 || !closed || ec || size == 0) {
            // An incomplete temporary file never replaces the stored one.
            if (result == 0 && !closed) {
                log()->ReportError(2, 1, "%s", writeWarning);
                result = 10;
            }
            boardfileaccess::removeFile(temporary);
        } else if (!renameFunction(temporary, stored)) {
            log()->ReportError(2, 1, "%s", "Warning: Error occurred renaming learned subtype data.\n");
            result = 10;
        }
    }
    // The keys belong to one inspection. Left over, they would drop stored records at the next
    // end.
    writtenKeys_.clear();
    return result;
}

void CIASCAD::finishLearnedJointData() {
    const bool aborted = lastEndCode_ == 11 || (engine_ && engine_->AbortInProgress());
    const std::string temporary = getLearnedJointTempFile(panelName, boardName);
    if (aborted) {
        // The stored file is left alone, so what was learned before the aborted run remains.
        boardfileaccess::removeFile(temporary);
        return;
    }
    if (!(dataFlags & learnJoint) || !learnedJointMap_) return;
    // The map is released before its file takes the stored name. learnedJointRecord returns null
    // from here until the data are prepared again.
    learnedJointMap_.reset();
    learnedJointRecordSize = 0;
    if (!renameFunction(temporary, getLearnedJointFile(panelName.c_str(), boardName)))
        log()->ReportError(2, 11, "%s", "Warning: Unable to rename the temporary learned joint data file after learning\n");
}
