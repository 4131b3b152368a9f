/*
 * Merges a retest's results file into the results file before it. mergeResultFiles finds both
 * names and turns exceptions into codes; merge does the work in a temporary file beside the old
 * one and renames it into place at the end. Sections are written front to back, each header offset
 * being replaced once its old value has served, and both headers are written last. The index
 * decides joint by joint whether the old or the retest's records are taken. Freeing the replaced
 * files is left to a separate thread.
 */
#include <algorithm>
#include <atomic>
#include <cctype>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "utilkit/FileOpenException.h"
#include "utilkit/FileReadException.h"
#include "utilkit/FileWriteException.h"
#include "vexarlib/results/CIASRsltsCons.h"
#include "vexarlib/alginterface/EngineAssert.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/base/EngineServices.h"
#include "vexarlib/results/JointResultsCollection.h"
#include "vexarlib/results/ResFileInput.h"
#include "vexarlib/results/ReTestHandler.h"
#include "vexarlib/results/TResIndexItem.h"

namespace {

const char* const source = "src\\vexarlib\\ReTestHandler";
constexpr uint32_t formatHeaderBytes = 178;
constexpr uint32_t bodyStart = sizeof(TTestResultHeader) + sizeof(TResultSection);

// Atomic, so the function can be exchanged while another thread is about to call it.
std::atomic<ReTestHandler::RenameFunction> renameFunction{enginepaths::plainRename};

// Reads a field whose first byte is its length, capped by the room behind it: in a field of 80
// bytes a length of 200 yields 79 characters.
std::string fieldText(const uint8_t* field, std::size_t width) {
    const std::size_t n = std::min<std::size_t>(field[0], width - 1);
    return std::string(reinterpret_cast<const char*>(field + 1), n);
}

template <class T>
void append(std::vector<uint8_t>& out, const T& value) {
    const auto* b = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), b, b + sizeof value);
}

// Where the section starting at `start` ends: the next section start at or after it (or the end of the file).
uint64_t sectionEnd(uint64_t start, const std::vector<uint64_t>& otherStarts, uint64_t fileSize) {
    // For a start of 1000 and other starts 4000 and 1000 the end is 1000, an empty section. Starts
    // before it, such as an unset 0, are ignored.
    uint64_t end = fileSize;
    for (uint64_t o : otherStarts)
        if (o >= start && o < end) end = o;
    return end;
}

// The file name of the copy kept of the previous results: lower case, its first "re$" made "0".
std::filesystem::path previousResultsCopy(const std::filesystem::path& old) {
    std::string name = old.filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "AB12.RE$" becomes "ab12.0", while "ab12.res" has no match and becomes "ab12.res.0".
    const std::size_t at = name.find("re$");
    if (at != std::string::npos)
        name = name.substr(0, at).append(1, '0').append(name, at + 3, std::string::npos);
    else
        name.append(".0");  // never the old file's own name
    return old.parent_path() / name;
}

}  // namespace

void ReTestHandler::setRenameFunction(RenameFunction rename) { renameFunction = rename ? rename : enginepaths::plainRename; }

void ReTestHandler::releaseLater(std::vector<int> descriptors) {
    // Assigning to a thread object that is still joinable would end the program, so the previous
    // release is joined first.
    if (releaser_.joinable()) releaser_.join();
    auto closeAll = [](const std::vector<int>& fds) {
        for (int fd : fds)
            if (fd >= 0) ::close(fd);
    };
    try {
        // The thread gets its own copy of the list, so the descriptors are still here to be closed
        // if it cannot be started.
        releaser_ = std::thread(closeAll, descriptors);
    } catch (const std::system_error&) {
        closeAll(descriptors);
    }
}

ReTestHandler::~ReTestHandler() {
    // Destroying a joinable thread object would end the program too.
    if (releaser_.joinable()) releaser_.join();
}

// Names are compared as text up to their stored lengths, so leftover bytes behind a name do not
// make two files differ.
bool ReTestHandler::checkTestResultHeader() const {
    auto same = [](const uint8_t* a, const uint8_t* b) { return fieldText(a, 80) == fieldText(b, 80); };
    return same(oldHeader_.BoardName, newHeader_.BoardName) && same(oldHeader_.ProgramName, newHeader_.ProgramName) &&
           same(oldHeader_.PanelName, newHeader_.PanelName) &&
           same(oldHeader_.ProgramNameCopy, newHeader_.ProgramNameCopy) &&
           oldHeader_.BoardNumber == newHeader_.BoardNumber;
}

// Uses the error-code form of remove, because it runs while an exception is being handled. An
// empty mergePath_ means there is no temporary file to delete.
void ReTestHandler::closeAndDelete(bool deleteNewFile) {
    std::error_code ec;
    if (!mergePath_.empty()) std::filesystem::remove(mergePath_, ec);
    mergePath_.clear();
    if (deleteNewFile && !_newResultFile.empty()) {
        const std::filesystem::path p = enginepaths::resolveExisting(_newResultFile);
        if (!p.empty()) std::filesystem::remove(p, ec);
    }
}

// Returns 0 or a code with its message. An exception out of merge deletes the temporary file and
// the retest's results file and resets the handler, while the old results have only been read.
int32_t ReTestHandler::mergeResultFiles(const std::string& oldPath, std::string& message) {
    message.clear();
    _oldResultFile = oldPath;
    if (_oldResultFile.empty()) {
        engineAssertReport("_oldResultFile.size()", source, 346);
        message = "No previous results file was named.\n";
        return configurationError;
    }
    _newResultFile.clear();
    int32_t processed = 0, bad = 0, spare = 0;
    CIASRsltsCons* cons = pBase ? pBase->getRsltsCons() : nullptr;
    // A name left behind by a failed call is discarded, so it ends in the error below.
    if (cons && !cons->getBoardTestResult(processed, bad, _newResultFile, spare)) _newResultFile.clear();
    if (_newResultFile.empty()) {
        engineAssertReport("_newResultFile.size()", source, 350);
        message = "The last inspection wrote no results file.\n";
        return configurationError;
    }
    // In the old file's own directory, so the final rename does not have to cross file systems.
    mergeFile_ = _oldResultFile + "_tmp";
    try {
        return merge(message);
    } catch (const FileException& e) {
        closeAndDelete(true);
        reset();
        message = e.getErrorMessage();
        return e.getError();
    } catch (const std::bad_alloc&) {
        closeAndDelete(true);
        reset();
        message = "Memory allocation failure.\n";
        return memoryFailure;
    }
}

// Checks that the files belong together, writes the merged sections, then swaps the files. Bad
// data and write errors are thrown; a mismatch or a failed rename comes back as a code with its
// message.
int32_t ReTestHandler::merge(std::string& message) {
    ResFileInput oldFile(_oldResultFile), newFile(_newResultFile);
    oldFile.read(0, &oldHeader_, sizeof oldHeader_, "the file header");
    oldFile.read(oldHeader_.ResultSectionOffset, &_resultSection, sizeof _resultSection, "the result section header");
    newFile.read(0, &newHeader_, sizeof newHeader_, "the file header");
    newFile.read(newHeader_.ResultSectionOffset, &newSection_, sizeof newSection_, "the result section header");

    // Files of different boards or joint counts are never merged: both stay as they are.
    bool matching = true;
    // _numResultIndex was taken from the board data in beginInspection, so both files are measured
    // against the board as well as each other.
    if (_numResultIndex != _resultSection.NumItems || _numResultIndex != newSection_.NumItems) {
        engineAssertReport("_numResultIndex==_resultSection.NumItems", source, 366);
        matching = false;
    } else if (!checkTestResultHeader()) {
        engineAssertReport("checkTestResultHeader()", source, 372);
        matching = false;
    }
    // Returned, not thrown, so the caller's clean-up, which would delete the retest's file, does
    // not run.
    if (!matching) {
        message = "The results files " + _oldResultFile + " and " + _newResultFile +
                  " do not belong to the same board; nothing was merged.\n";
        return configurationError;
    }
    // The merged file keeps the old header; besides the end time only its offsets change.
    oldHeader_.TestEndTime = newHeader_.TestEndTime;

    // The merge file, written forward after room for both headers, which come last.
    mergePath_ = enginepaths::newFilePath(mergeFile_);
    // Never through a link in the merge file's place.
    int out = ::open(mergePath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (out < 0) {
        // errno is read before any other call can change it.
        const bool link = errno == ELOOP;
        // Forgotten before the throw, or the clean-up would remove whatever stands at that name.
        mergePath_.clear();
        throw FileOpenException("Error opening " + enginepaths::shownPath(mergeFile_) +
                                (link ? ": it is a link, not a results file" : ""));
    }
    // Closes the descriptor when an exception leaves the function. It refers to out itself, so
    // setting out to -1 after the regular close keeps it from closing twice.
    struct Closer {
        int& fd;
        ~Closer() {
            if (fd >= 0) ::close(fd);
        }
    } closer{out};
    std::vector<uint8_t> buffer;
    buffer.reserve(1 << 16);
    uint64_t position = 0;  // bytes written and buffered
    auto writeOut = [&](const uint8_t* bytes, std::size_t length) {
        // A write may take only part of the bytes or be interrupted by a signal, so it goes on
        // from where it stopped.
        for (std::size_t done = 0; done < length;) {
            const ssize_t w = ::write(out, bytes + done, length - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) throw FileWriteException("Error writing " + enginepaths::shownPath(mergeFile_));
            done += static_cast<std::size_t>(w);
        }
    };
    auto flushBuffer = [&] {
        writeOut(buffer.data(), buffer.size());
        buffer.clear();
    };
    auto emit = [&](const void* bytes, uint64_t length) {
        const auto* b = static_cast<const uint8_t*>(bytes);
        // Also true for a block larger than the whole buffer, so earlier bytes reach the file
        // before the block is written directly. Clearing keeps the capacity, which makes it a
        // fixed limit.
        if (buffer.size() + length > buffer.capacity()) flushBuffer();
        if (length > buffer.capacity()) {
            writeOut(b, static_cast<std::size_t>(length));
        } else {
            buffer.insert(buffer.end(), b, b + length);
        }
        position += length;
    };
    // Holds the place of the two headers, so section offsets are final from the start.
    const std::vector<uint8_t> zeros(bodyStart, 0);
    emit(zeros.data(), zeros.size());

    // Engine version block: absent when the next section starts where it would.
    const uint64_t versionAt = oldHeader_.VozVersionOffset;
    // Worked out while the header fields still hold the old file's offsets; the assignments below
    // replace them one by one.
    const uint64_t versionEnd = sectionEnd(
        versionAt,
        {_resultSection.FormatDataOffset, _resultSection.DataOffset, _resultSection.IndexOffset,
         oldHeader_.FamilyOccurenceOffset, oldHeader_.AlgorithmOccurenceOffset, oldHeader_.CharacteristicOccurenceOffset},
        oldFile.size());
    oldHeader_.VozVersionOffset = static_cast<uint32_t>(position);
    if (versionEnd > versionAt) {
        uint32_t length = 0;
        oldFile.read(versionAt, &length, 4, "the engine version block");
        // The block is a 4-byte length and that many bytes: a length of 12 needs 16 bytes before
        // the next section. Adding in 64 bits keeps a huge length from wrapping round to a small
        // one.
        if (uint64_t{length} + 4 > versionEnd - versionAt) oldFile.damaged("the engine version block", versionAt);
        const std::vector<uint8_t> block = oldFile.read(versionAt, uint64_t{length} + 4, "the engine version block");
        emit(block.data(), block.size());
    }

    // Result format data, sized by its own counts.
    uint8_t format[formatHeaderBytes];
    oldFile.read(_resultSection.FormatDataOffset, format, sizeof format, "the result format data");
    auto count = [&](std::size_t at) {
        int16_t v;
        // Copied out bytewise because the count need not be aligned. A negative count is refused,
        // as it would turn into an enormous unsigned size.
        std::memcpy(&v, format + at, 2);
        if (v < 0) oldFile.damaged("a result format count", _resultSection.FormatDataOffset + at);
        return uint64_t(v);
    };
    // With counts of 2, 1, 0 and 3 in the order used here, the size is 178 + 72 + 32 + 0 + 120 =
    // 402 bytes.
    const uint64_t formatSize = formatHeaderBytes + 36 * count(56) + 32 * count(172) + 40 * count(20) + 40 * count(38);
    const std::vector<uint8_t> formatData = oldFile.read(_resultSection.FormatDataOffset, formatSize, "the result format data");
    _resultSection.FormatDataOffset = static_cast<uint32_t>(position);
    emit(formatData.data(), formatData.size());

    // Measurement data: the records of each file at that file's own DataOffset. The old
    // records are copied from the old file in runs; records are read only where a joint
    // needs them (a defective joint's old records, a retest's records it takes).
    const auto items = static_cast<uint64_t>(_numResultIndex < 0 ? 0 : _numResultIndex);
    auto dataSize = [](ResFileInput& f, const TResultSection& s) {
        // The data is taken to run up to the index, so an index before the data or past the end of
        // the file gives no usable size.
        if (s.IndexOffset < s.DataOffset || s.IndexOffset > f.size()) f.damaged("the measurement data", s.DataOffset);
        return uint64_t{s.IndexOffset} - s.DataOffset;
    };
    const uint64_t oldDataSize = dataSize(oldFile, _resultSection), newDataSize = dataSize(newFile, newSection_);
    // Left uninitialised, since the reads below fill both arrays completely.
    const auto oldIndex = std::make_unique_for_overwrite<TResIndexItem[]>(static_cast<std::size_t>(items));
    const auto newIndex = std::make_unique_for_overwrite<TResIndexItem[]>(static_cast<std::size_t>(items));
    oldFile.read(_resultSection.IndexOffset, oldIndex.get(), items * sizeof(TResIndexItem), "the index");
    newFile.read(newSection_.IndexOffset, newIndex.get(), items * sizeof(TResIndexItem), "the index");
    auto inside = [](ResFileInput& f, uint64_t size, uint32_t dataOffset, const TResIndexItem& item) {
        const uint64_t at = item.Offset & TResIndexItem::offsetMask;
        const uint64_t length = uint64_t{item.SpcLength} + item.DefectLength;
        // Compared by subtraction after the first test, so nothing can wrap. In 100 bytes of data,
        // 10 bytes at 90 fit and 11 do not.
        if (at > size || length > size - at) f.damaged("a joint's records", dataOffset + at);
        return at;
    };
    const bool previousAtOffset = previousRetestAtOffset();
    // Kept apart from the header field, which must go on naming the old file's data until the last
    // run has been copied.
    const uint32_t dataOffset = static_cast<uint32_t>(position);
    // A run covers runFrom up to but not including runTo, relative to the old data; equal values
    // mean that nothing is pending.
    uint64_t runFrom = 0, runTo = 0;  // old records not yet written
    auto flushRun = [&] {
        if (runTo > runFrom) {
            // The run is copied straight to the file, so buffered bytes that belong before it must
            // be written first.
            flushBuffer();
            oldFile.copyTo(out, _resultSection.DataOffset + runFrom, runTo - runFrom, "a joint's records");
            position += runTo - runFrom;
        }
        runFrom = runTo = 0;
    };
    std::vector<uint8_t> records;
    numberOfDefects_ = 0;
    // A joint without records keeps this zero entry.
    std::vector<TResIndexItem> index(static_cast<std::size_t>(items), TResIndexItem{0, 0, 0});
    for (std::size_t j = 0; j < items; ++j) {
        TResIndexItem o = oldIndex[j];
        const TResIndexItem& n = newIndex[j];
        o.Offset &= TResIndexItem::offsetMask;
        const uint64_t oldAt = inside(oldFile, oldDataSize, _resultSection.DataOffset, o);
        const uint64_t oldLength = uint64_t{o.SpcLength} + o.DefectLength;
        bool retained = false, fromNew = false;
        // Only a joint marked defective in the old file can take the retest's records; the others
        // keep their old ones, whatever the retest found.
        if (oldIndex[j].Offset & TResIndexItem::defectiveBit) {
            bool failing = false;
            // The old records matter only if the retest before this one ran at an offset; then a
            // failed filtered measurement keeps the joint defective.
            if (previousAtOffset) {
                records.resize(oldLength);
                oldFile.read(_resultSection.DataOffset + oldAt, records.data(), oldLength, "a joint's records");
                failing = hasRetestFailure(records.data(), o.SpcLength, o.DefectLength);
            }
            // The defect stays if the retest found one too, if it holds no SPC records for this
            // joint, or if the old records fail the filter.
            if ((n.Offset & TResIndexItem::defectiveBit) || n.SpcLength == 0 || failing) {
                retained = true;
                ++numberOfDefects_;
            } else {
                fromNew = true;
            }
        }
        const TResIndexItem& lengths = fromNew ? n : o;
        if (!retained && lengths.SpcLength == 0 && lengths.DefectLength == 0) continue;
        // position leaves out the pending run, so its length is added: position 5000, a run of 300
        // bytes and data starting at 2000 give offset 3300. The defective flag shares the word
        // with the offset.
        index[j] = TResIndexItem{static_cast<uint32_t>(position + (runTo - runFrom) - dataOffset) |
                                     (retained ? TResIndexItem::defectiveBit : 0u),
                                 lengths.SpcLength, lengths.DefectLength};
        if (fromNew) {
            // The pending old records come earlier in the merged file, so they go out before the
            // retest's records.
            flushRun();
            const uint64_t at = inside(newFile, newDataSize, newSection_.DataOffset, n);
            records.resize(uint64_t{n.SpcLength} + n.DefectLength);
            newFile.read(newSection_.DataOffset + at, records.data(), records.size(), "a joint's records");
            emit(records.data(), records.size());
        } else if (runTo == oldAt && runTo != runFrom) {
            runTo += oldLength;
        } else {
            flushRun();
            runFrom = oldAt;
            runTo = oldAt + oldLength;
        }
    }
    // The last run is still pending after the loop and has to precede the index.
    flushRun();
    _resultSection.DataOffset = dataOffset;
    _resultSection.IndexOffset = static_cast<uint32_t>(position);
    emit(index.data(), index.size() * sizeof(TResIndexItem));

    if (oldHeader_.reserved536 != 0) {
        // The block reaches up to the family table, so its size is taken before that table's
        // offset is replaced.
        const uint64_t from = oldHeader_.reserved536, to = oldHeader_.FamilyOccurenceOffset;
        if (to < from) oldFile.damaged("the block before the occurrence tables", from);
        const std::vector<uint8_t> block = oldFile.read(from, to - from, "the block before the occurrence tables");
        oldHeader_.reserved536 = static_cast<uint32_t>(position);
        emit(block.data(), block.size());
    }
    const JointResultsCollection* results = JointResultsCollection::getInstance();
    uint32_t offsets[3] = {oldHeader_.FamilyOccurenceOffset, oldHeader_.AlgorithmOccurenceOffset,
                           oldHeader_.CharacteristicOccurenceOffset};
    const int entries[3] = {results->getNumLegacyFamilies(), results->getNumLegacyAlgorithms(),
                            results->getNumLegacyCharacteristics()};
    for (int k = 0; k < 3; ++k) {
        // An offset of 0 stands for a table that is not there, and it stays 0 in the merged file.
        if (offsets[k] == 0) continue;
        // Each entry takes 4 bytes; the number of entries comes from the joint results collection,
        // as the table carries no count of its own here.
        const std::vector<uint8_t> table =
            oldFile.read(offsets[k], 4 * uint64_t(std::max(entries[k], 0)), "an occurrence table");
        offsets[k] = static_cast<uint32_t>(position);
        emit(table.data(), table.size());
    }
    oldHeader_.FamilyOccurenceOffset = offsets[0];
    oldHeader_.AlgorithmOccurenceOffset = offsets[1];
    oldHeader_.CharacteristicOccurenceOffset = offsets[2];
    // Counted in the joint loop, so it equals the number of index entries that kept the defective
    // flag.
    _resultSection.NumBadJoints = numberOfDefects_;
    oldHeader_.ResultSectionOffset = sizeof(TTestResultHeader);
    flushBuffer();
    // Both headers go into the room left at the start, now that every offset is known. pwrite
    // names its own position and so does not depend on where the sections ended.
    if (::pwrite(out, &oldHeader_, sizeof oldHeader_, 0) != static_cast<ssize_t>(sizeof oldHeader_) ||
        ::pwrite(out, &_resultSection, sizeof _resultSection, sizeof oldHeader_) != static_cast<ssize_t>(sizeof _resultSection))
        throw FileWriteException("Error writing " + enginepaths::shownPath(mergeFile_));
    // The contents are forced to disk before the rename, so that the old name does not come to
    // stand for data not yet stored. The file is closed even if this fails.
    const bool synced = ::fsync(out) == 0;
    const bool closed = ::close(out) == 0;
    out = -1;
    if (!synced || !closed) throw FileWriteException("Error writing " + enginepaths::shownPath(mergeFile_));

    // Both inputs go now: the old file by the rename over it, then the retest's file by name. Each is held
    // open until then, so neither is freed here but on the releasing thread (a large file can take
    // a while to free).
    struct Held {
        ReTestHandler& handler;
        std::vector<int> descriptors;
        // Runs on each way out from here, so the duplicates are handed over after a failed rename
        // as well.
        ~Held() { handler.releaseLater(std::move(descriptors)); }
    } held{*this, {oldFile.duplicateDescriptor(), newFile.duplicateDescriptor()}};
    // The duplicates keep both files open, so closing these descriptors does not free anything
    // yet.
    oldFile.close();
    newFile.close();
    const std::filesystem::path oldPath = oldFile.path();

    // The merge replaces the old file by one rename; a failed rename leaves the old file whole.
    if (keepPreviousResults_ && (currentReTestNumber_ == 2 || _numberOfReTests == 1)) {
        // Taken at the first merge, that is at retest number 2 or when there is only one retest:
        // the old file moves to the copy's name and the merged file then takes the old name.
        if (!renameFunction.load()(oldPath, previousResultsCopy(oldPath))) {
            message = "Error renaming old result file.\n";
            return FileWriteException::code;
        }
        if (!renameFunction.load()(mergePath_, oldPath)) {
            message = "Error renaming new result file.\n";
            return FileWriteException::code;
        }
        // Cleared once the copy exists, so later merges do not replace the first results with
        // merged ones.
        keepPreviousResults_ = false;
    } else if (!renameFunction.load()(mergePath_, oldPath)) {
        closeAndDelete(false);
        message = "Error renaming new result file.\n";
        return FileWriteException::code;
    }
    // The temporary name has gone with the rename, so a later clean-up has nothing to remove.
    mergePath_.clear();
    // Only now that the merged file is in place: a failure before leaves the retest's results.
    std::error_code ec;
    // Whether this succeeds does not change the result, since the merged file is already complete
    // under the old name.
    std::filesystem::remove(newFile.path(), ec);
    return 0;
}
