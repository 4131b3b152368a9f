/*
 * Writes the results of a run as one binary file: two headers, format data, a version block, the
 * measurement records, a per-joint index and three occurrence tables. write() drives the steps in
 * a fixed order, because each one notes its offset in header_ or section_ and later steps use what
 * earlier ones gathered. Bytes pass through put() and one buffer into a temporary file, which
 * finish() renames to the target. A write error is only remembered in failed_ until checkWritten()
 * turns it into an exception, and the failure paths discard the temporary first.
 */
#include "vexarlib/results/ResFileWriter.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>

#include "compat/TextFile.h"
#include "utilkit/FileOpenException.h"
#include "utilkit/FileReadException.h"
#include "utilkit/FileWriteException.h"
#include "utilkit/StringUtil.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/results/CIASRslts.h"
#include "vexarlib/results/CIASRsltsCons.h"
#include "vexarlib/alginterface/EngineAssert.h"
#include "vexarlib/base/EngineDirectories.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/base/EngineServices.h"
#include "vexarlib/results/JointResults.h"
#include "vexarlib/results/JointResultsCollection.h"
#include "vexarlib/results/Result.h"
#include "vexarlib/results/SliceResults.h"
#include "vexarlib/records/t_AlgFamHeader.h"

namespace {

const char* const source = "src\\vexarlib\\ResFileWriter";
constexpr std::size_t bufferSize = 1 << 16;
// The body starts behind the room of both headers, which are filled in last, when the offsets they
// carry are known.
constexpr uint32_t bodyStart = sizeof(TTestResultHeader) + sizeof(TResultSection);

// Null: the writer's own rename, over the name or never replacing.
std::atomic<ResFileWriter::RenameFunction> renameFunction{nullptr};

// A length-prefixed text of at most `maxLength` characters in a field of `width` bytes.
void pascalField(uint8_t* field, std::size_t width, const std::string& text, int maxLength) {
    // Clearing first leaves zeros behind a short text, so no stale bytes reach the file.
    std::memset(field, 0, width);
    const std::string p = StringUtil::cppStringToPascalString(text, maxLength);
    std::memcpy(field, p.data(), std::min(width, p.size()));
}

// The value truncated toward zero, within the 64-bit range (not-a-number gives 0).
inline int64_t truncated(float value) {
    // The bounds lie just inside the 64-bit range, since casting a float beyond it is undefined. A
    // not-a-number fails both comparisons and falls through to the next test; -1.5 gives -1.
    if (value > -9.2e18f && value < 9.2e18f) return static_cast<int64_t>(value);
    if (value != value) return 0;
    return value < 0 ? INT64_MIN : INT64_MAX;
}

// The bytes of a value in the encoding of its legacy flags; how many were written.
inline int32_t encodeInto(float value, uint8_t legacyFlags, uint8_t* out) {
    // Integers keep only their low bytes, so 300 under flags 1 is stored as 44 and -2 under flags
    // 2 as FE FF. Flags 0x84 store the float's own bits. In the cases listed the byte count equals
    // the low four bits of the flags, which writeRecords uses to measure a value before encoding
    // it; other flags write nothing.
    switch (legacyFlags) {
        case 1:
            out[0] = static_cast<uint8_t>(truncated(value) & 0xFF);
            return 1;
        case 2:
        case 0x42: {
            const auto v = static_cast<uint16_t>(truncated(value) & 0xFFFF);
            out[0] = static_cast<uint8_t>(v & 0xFF);
            out[1] = static_cast<uint8_t>(v >> 8);
            return 2;
        }
        case 4: {
            const auto v = static_cast<uint32_t>(truncated(value) & 0xFFFFFFFF);
            std::memcpy(out, &v, 4);
            return 4;
        }
        case 0x84:
            std::memcpy(out, &value, 4);
            return 4;
        default:
            return 0;
    }
}

}  // namespace

ResFileWriter::ResFileWriter(const std::string& fileName, bool replaceExisting)
    : fileName_(fileName), replaceExisting_(replaceExisting) {}

// After a finished write the stream, the temporary's name and the hold are already reset, so this
// cleans up only after a write that did not complete.
ResFileWriter::~ResFileWriter() { discard(); }

// The function is shared by all writers in the process and is looked up in finish(), so it also
// affects a write already under way.
void ResFileWriter::setRenameFunction(RenameFunction rename) { renameFunction = rename; }

void ResFileWriter::setVOZInstance(EngineServices* pVOZInstance) {
    if (!pVOZInstance) engineAssertReport("pVOZInstance != NULL", source, __LINE__);
    _pVOZInstance = pVOZInstance;
}

int32_t ResFileWriter::encodeValue(float value, uint8_t legacyFlags, uint8_t* out) {
    return encodeInto(value, legacyFlags, out);
}

// Returns false only for a missing engine or collection; file errors leave as exceptions.
// buildHeaders must come before the body steps because it resets both headers, and
// writeMeasurementData before writeIndex and writeTables because it fills what they store.
bool ResFileWriter::write(JointResultsCollection* pJointResultsCollection) {
    if (!_pVOZInstance) {
        engineAssertReport("_pVOZInstance != NULL", source, __LINE__);
        return false;
    }
    if (!pJointResultsCollection) {
        engineAssertReport("pJointResultsCollection != NULL", source, __LINE__);
        return false;
    }
    collection_ = pJointResultsCollection;
    const CIASCAD* cad = _pVOZInstance->getCAD();
    totalSortedJointNumbers_ = cad ? std::max(cad->totalSortedJointCount, 0) : 0;
    const CIASRslts* rslts = _pVOZInstance->getRslts();
    diagnosticMode_ = rslts && rslts->isDiagnosticMode();
    // One zeroed item per joint, so a joint for which no results arrive still has an entry with
    // zero lengths.
    index_.assign(static_cast<std::size_t>(totalSortedJointNumbers_), TResIndexItem{0, 0, 0});
    open();
    buildHeaders();
    seek(bodyStart);
    copyFormatData();
    writeVersionBlock();
    writeMeasurementData();
    writeIndex();
    writeTables();
    writeHeaders();
    finish();
    index_.clear();
    return true;
}

void ResFileWriter::open() {
    target_ = enginepaths::newFilePath(fileName_);
    // Held while it is written, so that a sweep of the temporaries killed runs left passes it by.
    const compat::HeldTemporary temp = compat::createHeldTemporary(target_);
    if (temp.fd >= 0) {
        // Recorded before fdopen, so that discard() can remove the file and release the hold if
        // the stream cannot be made.
        temp_ = temp.path;
        hold_ = temp.hold;
        out_ = ::fdopen(temp.fd, "wb");
        // A successful fdopen takes over the descriptor; after a failed one it still has to be
        // closed here.
        if (!out_) ::close(temp.fd);
    }
    if (!out_) {
        discard();
        throw FileOpenException("Error opening " + enginepaths::shownPath(fileName_));
    }
    buffer_.resize(bufferSize);
    buffered_ = 0;
    position_ = 0;
    failed_ = false;
}

// Safe to repeat, since each resource is reset once released: a fail function calls it and the
// destructor calls it again. The hold goes last, so the temporary stays protected until it has
// been removed.
void ResFileWriter::discard() {
    if (out_) {
        std::fclose(out_);
        out_ = nullptr;
    }
    if (!temp_.empty()) {
        std::error_code ec;
        std::filesystem::remove(temp_, ec);
        temp_.clear();
    }
    releaseHold();
}

void ResFileWriter::releaseHold() {
    if (hold_ >= 0) ::close(hold_);
    hold_ = -1;
}

// Cleaning up before the throw means that no partial file remains, even if the writer object lives
// on.
void ResFileWriter::failWrite(const std::string& message) {
    discard();
    throw FileWriteException(message);
}

void ResFileWriter::failRead(const std::string& message) {
    discard();
    throw FileReadException(message);
}

// The buffer is emptied even after an error, so put() can carry on without overrunning it. failed_
// stays set until the next open(), and further writes are skipped.
void ResFileWriter::flush() {
    if (buffered_ > 0 && out_ && !failed_ && std::fwrite(buffer_.data(), 1, buffered_, out_) != buffered_) failed_ = true;
    buffered_ = 0;
}

// With 65000 bytes waiting, another 1000 would pass the 65536 limit, so the buffer is flushed and
// the new bytes start at its front. position_ counts the bytes accepted, written out or not, which
// is why it can serve as a file offset at any moment.
void ResFileWriter::put(const void* bytes, std::size_t size) {
    if (buffered_ + size > bufferSize) flush();
    // A block larger than the buffer goes straight to the stream. The test above was then true as
    // well, so earlier bytes are already out and the order holds.
    if (size > bufferSize) {
        if (!failed_ && std::fwrite(bytes, 1, size, out_) != size) failed_ = true;
    } else {
        std::memcpy(buffer_.data() + buffered_, bytes, size);
        buffered_ += size;
    }
    position_ += size;
}

void ResFileWriter::seek(uint32_t position) {
    // The waiting bytes belong at the old position and must leave before the stream moves.
    flush();
    if (!failed_ && std::fseek(out_, static_cast<long>(position), SEEK_SET) != 0) failed_ = true;
    position_ = position;
}

// Flushing first brings errors of the step just done to light here, so the message names the right
// part of the file.
void ResFileWriter::checkWritten(const char* message) {
    flush();
    if (failed_ || std::ferror(out_)) failWrite(message);
}

// Fills in what is known before the body is written. The offsets and joint counts stay zero until
// later steps set them, and writeHeaders() puts both structures into the file.
void ResFileWriter::buildHeaders() {
    header_ = TTestResultHeader{};
    section_ = TResultSection{};
    // Exactly eight characters, the two spaces included; the terminating zero is not copied.
    std::memcpy(header_.Magic, "TRFILE  ", 8);
    EngineServices* e = _pVOZInstance;
    const CIASCAD* cad = e->getCAD();
    if (cad) {
        pascalField(header_.BoardName, sizeof header_.BoardName, cad->boardName, 78);
        header_.BoardNumber = static_cast<uint16_t>(cad->boardNumber);
        pascalField(header_.PanelName, sizeof header_.PanelName, cad->panelName, 78);
    }
    pascalField(header_.ProgramName, sizeof header_.ProgramName, e->getProgramName(), 78);
    if (e->getConsolidationWord() == 0)
        std::memcpy(header_.ProgramNameCopy, header_.ProgramName, sizeof header_.ProgramNameCopy);
    pascalField(header_.OperatorId, sizeof header_.OperatorId, e->GetOperatorId(), 78);
    const CIASRslts* rslts = e->getRslts();
    pascalField(header_.MachineId, sizeof header_.MachineId, rslts ? rslts->machineId() : std::string(), 78);
    header_.TestStartTime = e->getTestStartTime();
    header_.TestEndTime = e->getTestEndTime();
    header_.MachineStatusFlags = e->getMachineStatFlags();
    if (const CIASRsltsCons* cons = e->getRsltsCons()) {
        // Cut to 12 characters to bound the copy below; a shorter name keeps the zeros from the
        // reset above.
        const std::string copy = cons->getReportCadCopyName().substr(0, 12);
        std::memcpy(header_.ReportCadCopyName, copy.data(), copy.size());
        const std::array<int32_t, 3> id = cons->getReportCadProgramId();
        std::memcpy(header_.ReportCadProgramId, id.data(), sizeof header_.ReportCadProgramId);
    }
    header_.NumResultSections = 1;
    header_.AlignmentTimeMs = static_cast<uint32_t>(e->getAlignmentTimeInMilliSeconds());
    header_.SurfaceMapTimeMs = static_cast<uint32_t>(e->getSurfaceMapTimeInMilliSeconds());
    pascalField(section_.Name, sizeof section_.Name, "Engine Data", 30);
    // The same count sized index_, so this header and the written index agree.
    section_.NumItems = totalSortedJointNumbers_;
}

void ResFileWriter::copyFormatData() {
    section_.FormatDataOffset = static_cast<uint32_t>(position_);
    const EngineDirectories dirs;
    const std::string path = diagnosticMode_ ? dirs.dresFmtFile() : dirs.resFmtFile();
    std::FILE* in = std::fopen(enginepaths::openPath(path).c_str(), "rb");
    if (!in) failRead("Cannot read " + enginepaths::shownPath(path));
    uint8_t chunk[bufferSize];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) put(chunk, n);
    // fread returns 0 both at the end and on an error; the stream must be asked which it was
    // before it is closed.
    const bool readError = std::ferror(in) != 0;
    std::fclose(in);
    if (readError) failRead("Cannot read " + enginepaths::shownPath(path));
    checkWritten("Error writing results format data");
}

// Stores a four-byte length followed by the text. When the file is absent no block is written, and
// the offset set here then equals DataOffset, because the measurement data starts at the same
// position.
void ResFileWriter::writeVersionBlock() {
    header_.VozVersionOffset = static_cast<uint32_t>(position_);
    const std::filesystem::path curias = enginepaths::resolveExisting(EngineDirectories().vozDirectory() + "\\curias.dat");
    if (curias.empty()) return;
    std::FILE* in = std::fopen(curias.c_str(), "rb");
    if (!in) failRead("Error reading " + curias.string());
    // Gathered in memory first, since the length has to precede the text.
    std::vector<uint8_t> text;
    uint8_t chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) text.insert(text.end(), chunk, chunk + n);
    const bool readError = std::ferror(in) != 0;
    std::fclose(in);
    if (readError) failRead("Error reading " + curias.string());
    const auto length = static_cast<uint32_t>(text.size());
    put(&length, 4);
    put(text.data(), text.size());
    checkWritten("Error writing VOZ version information");
}

// Joint offsets in the index are relative to DataOffset, so it is fixed before the first joint is
// written. Slot i of recordCounts_ stands for characteristic i + 1, and the totals go into the
// collection's table before writeTables() stores it.
void ResFileWriter::writeMeasurementData() {
    section_.DataOffset = static_cast<uint32_t>(position_);
    recordCounts_.assign(static_cast<std::size_t>(std::max(collection_->getNumLegacyCharacteristics(), 0)), 0);
    collection_->forEachJointResults([this](int sortedJointNumber, const JointResults& joint) {
        writeJoint(sortedJointNumber, joint);
    });
    // Each record counts one for its characteristic.
    JointResultsCollection::OccurenceCount* occurences = collection_->getLegacyCharacteristicOccurenceTable();
    for (std::size_t i = 0; i < recordCounts_.size(); ++i)
        if (recordCounts_[i])
            JointResultsCollection::addOccurence(occurences, static_cast<int>(recordCounts_.size()), static_cast<int>(i + 1),
                                                 recordCounts_[i]);
    checkWritten("Error writing measurement data");
}

// Sorts out one joint's results, writes its SPC records with the defect records directly behind
// them, and notes start and lengths in the index. spc_ and defect_ are members that are cleared
// and refilled for each joint; they hold pointers into the joint's results, valid only during this
// call.
void ResFileWriter::writeJoint(int32_t sortedJointNumber, const JointResults& joint) {
    TResIndexItem item{static_cast<uint32_t>(position_ - section_.DataOffset) & TResIndexItem::offsetMask, 0, 0};
    // Each slice's results split by kind, grouped by cumulative characteristic index with their
    // arrival order kept inside a group (they mostly arrive grouped and in order already).
    auto byIndex = [](const Result* a, const Result* b) {
        return a->getLegacyCumulativeCharacteristicIndex() < b->getLegacyCumulativeCharacteristicIndex();
    };
    spc_.results.clear();
    spc_.sliceEnds.clear();
    defect_.results.clear();
    defect_.sliceEnds.clear();
    // The inner loop advances run through neighbouring runs with the same slice number, so each
    // outer pass handles one slice.
    for (const SliceResults* run = joint.runs(); run;) {
        const int slice = run->slice();
        // Marks where this slice begins, so that sorting cannot move results across slice borders.
        const std::size_t spcFirst = spc_.results.size(), defectFirst = defect_.results.size();
        bool spcOrdered = true, defectOrdered = true;
        uint16_t spcPrevious = 0, defectPrevious = 0;
        for (; run && run->slice() == slice; run = run->next())
            for (const Result& r : *run) {
                if (SliceResults::isPlaceholder(r)) continue;
                const uint16_t key = r.getLegacyCumulativeCharacteristicIndex();
                if (r.getType() == SPC_RESULT) {
                    spcOrdered = spcOrdered && key >= spcPrevious;
                    spcPrevious = key;
                    spc_.results.push_back(&r);
                } else {
                    defectOrdered = defectOrdered && key >= defectPrevious;
                    defectPrevious = key;
                    defect_.results.push_back(&r);
                }
            }
        // Keys 3, 3, 5 need no sorting. Keys 3, 5, 3 clear the flag at the last one and become 3,
        // 3, 5, with the two 3s in arrival order.
        if (!spcOrdered) std::stable_sort(spc_.results.begin() + spcFirst, spc_.results.end(), byIndex);
        if (!defectOrdered) std::stable_sort(defect_.results.begin() + defectFirst, defect_.results.end(), byIndex);
        spc_.sliceEnds.push_back(spc_.results.size());
        defect_.sliceEnds.push_back(defect_.results.size());
    }
    // Shared by both calls, so a joint that overflows in both kinds is reported once.
    bool cut = false;
    item.SpcLength = writeRecords(spc_, false, item, cut);
    item.DefectLength = writeRecords(defect_, true, item, cut);
    if (cut) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "The results of joint %d exceed %d bytes; its last records are left out of the results file.\n",
                      static_cast<int>(sortedJointNumber), static_cast<int>(maxJointSectionBytes));
        SYS_CriticalError(text);
    }
    // Guards the access to index_, which has exactly totalSortedJointNumbers_ items.
    if (sortedJointNumber < 0 || sortedJointNumber >= totalSortedJointNumbers_) {
        engineAssertReport("sortedJointNumber < totalSortedJointNumbers", source, __LINE__);
        return;
    }
    index_[static_cast<std::size_t>(sortedJointNumber)] = item;
}

// Writes one kind of a joint's results and returns the counted length of its records. A record
// holds family, characteristic and its own length, then the degree for defects, then the values.
// The byte limit applies to each kind separately, and reaching it sets cut and ends the kind,
// later slices included.
uint16_t ResFileWriter::writeRecords(const KindResults& kind, bool defects, TResIndexItem& item, bool& cut) {
    const int32_t headerBytes = defects ? 4 : 3;
    const int32_t maxValueBytes = defects ? maxDefectValueBytes : maxSpcValueBytes;
    const std::size_t recordRoom = static_cast<std::size_t>(headerBytes + maxValueBytes);
    const Result* const* results = kind.results.data();
    int32_t total = 0;
    std::size_t first = 0;
    for (const std::size_t sliceEnd : kind.sliceEnds) {
        // One group per cumulative index within the slice.
        while (first < sliceEnd) {
            const uint16_t cumulative = results[first]->getLegacyCumulativeCharacteristicIndex();
            std::size_t end = first + 1;
            while (end < sliceEnd && results[end]->getLegacyCumulativeCharacteristicIndex() == cumulative) ++end;
            // The last result of a group supplies the family, characteristic and degree for all
            // records of that group.
            const Result* last = results[end - 1];
            const uint8_t family = last->getLegacyFamilyIndex(), characteristic = last->getLegacyCharacteristicIndex();
            const uint8_t degree = last->getLegacyDefectDegree();
            // One record per run of values whose counted bytes fit the length byte, written in place.
            for (std::size_t k = first; k < end;) {
                // Room for the largest record is secured up front, because the values are encoded
                // directly into the buffer without passing through put().
                if (buffered_ + recordRoom > bufferSize) flush();
                uint8_t* record = buffer_.data() + buffered_;
                uint8_t* value = record + headerBytes;
                int32_t counted = 0;
                for (; k < end; ++k) {
                    const Result* r = results[k];
                    const uint8_t flags = r->getLegacyFlags();
                    // A value that does not fit leaves k on itself, so it opens the next record of
                    // the same group.
                    if (counted + (flags & 0xF) > maxValueBytes) break;
                    counted += flags & 0xF;
                    value += encodeInto(r->getValue(), flags, value);
                }
                // The length includes the header: three values of four bytes give 15 for SPC and
                // 16 for defects.
                const int32_t length = headerBytes + counted;
                // Checked before buffered_ and position_ move, so the rejected record leaves no
                // trace in the file and total covers complete records only.
                if (total + length > maxJointSectionBytes) {
                    cut = true;
                    return static_cast<uint16_t>(total);
                }
                record[0] = family;
                record[1] = characteristic;
                record[2] = static_cast<uint8_t>(length);
                if (defects) record[3] = degree;
                const auto written = static_cast<std::size_t>(value - record);
                buffered_ += written;
                position_ += written;
                // Cumulative indexes start at 1, so index 5 counts in slot 4. Zero has no slot and
                // is reported; an index beyond the table is not counted.
                if (cumulative == 0)
                    engineAssertReport("currentCumulativeCharacteristicIndex > 0", source, __LINE__);
                else if (cumulative <= recordCounts_.size())
                    ++recordCounts_[cumulative - 1u];
                // Degrees with bit 2 or 4 set, such as 2, 4 or 6, mark the whole joint as
                // defective; degree 1 does not. The mark shares a word with the joint's offset,
                // hence the OR.
                if (defects && (degree & 6)) item.Offset |= TResIndexItem::defectiveBit;
                total += length;
            }
            first = end;
        }
    }
    return static_cast<uint16_t>(total);
}

// An item carries no joint number; its place in the array is the sorted joint number.
void ResFileWriter::writeIndex() {
    section_.IndexOffset = static_cast<uint32_t>(position_);
    if (!index_.empty()) put(index_.data(), index_.size() * sizeof(TResIndexItem));
    checkWritten("Error writing index items");
}

void ResFileWriter::writeTables() {
    // Ties each table to its size and error message so that one loop can write all three.
    struct Table {
        JointResultsCollection::OccurenceCount* data;
        int size;
        const char* message;
    };
    const Table tables[] = {
        {collection_->getLegacyFamilyOccurenceTable(), collection_->getNumLegacyFamilies(),
         "Error writing family occurence tables"},
        {collection_->getLegacyAlgorithmOccurenceTable(), collection_->getNumLegacyAlgorithms(),
         "Error writing algorithm occurence tables"},
        {collection_->getLegacyCharacteristicOccurenceTable(), collection_->getNumLegacyCharacteristics(),
         "Error writing characteristic occurence tables"},
    };
    uint32_t offsets[3];
    for (int k = 0; k < 3; ++k) {
        const Table& t = tables[k];
        // The tables follow one another without gaps: if the first starts at 1000 and has 3
        // counts, the second starts at 1012.
        offsets[k] = static_cast<uint32_t>(position_);
        for (int i = 0; i < t.size; ++i) {
            // The counters are atomics, so each is loaded into a plain integer instead of writing
            // the array as one block.
            const int32_t count = t.data[i].load(std::memory_order_relaxed);
            put(&count, 4);
        }
        checkWritten(t.message);
    }
    header_.FamilyOccurenceOffset = offsets[0];
    header_.AlgorithmOccurenceOffset = offsets[1];
    header_.CharacteristicOccurenceOffset = offsets[2];
}

// Runs after all body steps, because only then are the offsets complete. It seeks back into the
// room left before bodyStart, section header first and file header last.
void ResFileWriter::writeHeaders() {
    header_.ResultSectionOffset = sizeof(TTestResultHeader);
    section_.NumProcessedJoints = collection_->getProcessedJointCount();
    section_.NumBadJoints = collection_->getBadJointCount();
    seek(sizeof(TTestResultHeader));
    put(&section_, sizeof section_);
    checkWritten("Error writing result section header");
    seek(0);
    put(&header_, sizeof header_);
    checkWritten("Error writing file header");
}

void ResFileWriter::finish() {
    // On disk before the rename makes it the results file.
    const bool synced = std::fflush(out_) == 0 && ::fsync(::fileno(out_)) == 0;
    // Closed even when syncing failed, and out_ is cleared before any failure is raised, so that
    // discard() does not close the stream a second time.
    const bool closed = std::fclose(out_) == 0;
    out_ = nullptr;
    if (!synced || !closed) failWrite("Error writing file header");
    const RenameFunction rename = renameFunction.load();
    const bool renamed = rename                ? rename(temp_, target_)
                         : replaceExisting_ ? enginepaths::plainRename(temp_, target_)
                                            : enginepaths::renameNoReplace(temp_, target_);
    if (!renamed) {
        std::error_code ec;
        // Only a writer that must not replace looks for an existing target, to tell a taken name
        // from other rename failures.
        if (!replaceExisting_ && std::filesystem::exists(target_, ec))
            failWrite("Error writing " + enginepaths::shownPath(fileName_) + ": another run's results file has that name");
        failWrite("Error replacing " + enginepaths::shownPath(fileName_));
    }
    // With the name cleared, a later discard() has nothing to remove. The hold is released only
    // now, after the rename, so the file was never unprotected under its temporary name.
    temp_.clear();
    releaseHold();
}
