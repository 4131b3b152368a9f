#pragma once
// Writes the results file of a board (the .RES layout, extension RE$) from
// the joint results collection: file header, result section header, the
// result format file, the engine version block, every joint's SPC and defect
// records, the index by sorted joint number and the three occurrence tables.
// Made on the results thread's stack for one file, attached to the collection
// and run by its saveResults. The bytes go to a temporary file beside the
// name, renamed over it after the last byte: a failure leaves neither a
// partial file nor a lost older one. Failures throw the utility library's
// file exceptions.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "vexarlib/results/ResultsWriter.h"
#include "vexarlib/results/TResIndexItem.h"
#include "vexarlib/results/TResultSection.h"
#include "vexarlib/results/TTestResultHeader.h"

class EngineServices;
class JointResults;
class Result;

class ResFileWriter : public ResultsWriter {
public:
    // A record's length is one byte: values beyond these are split into further records.
    static constexpr int32_t maxSpcValueBytes = 252;
    static constexpr int32_t maxDefectValueBytes = 251;
    static constexpr int32_t maxJointSectionBytes = 65535;
    // Renames a finished file to the name; tests make it fail.
    using RenameFunction = bool (*)(const std::filesystem::path& from, const std::filesystem::path& to);

    // With `replaceExisting` false a file already of that name (another run's) stays and the write fails.
    explicit ResFileWriter(const std::string& fileName, bool replaceExisting = true);
    ~ResFileWriter();
    ResFileWriter(const ResFileWriter&) = delete;
    ResFileWriter& operator=(const ResFileWriter&) = delete;

    void setVOZInstance(EngineServices* pVOZInstance);
    void clearVOZInstance() { _pVOZInstance = nullptr; }
    bool write(JointResultsCollection* pJointResultsCollection) override;

    static void setRenameFunction(RenameFunction rename);
    // The bytes of a value in the encoding of its legacy flags (none for an unknown kind).
    static int32_t encodeValue(float value, uint8_t legacyFlags, uint8_t* out);

private:
    void open();
    void discard();
    void releaseHold();
    [[noreturn]] void failWrite(const std::string& message);
    [[noreturn]] void failRead(const std::string& message);
    void checkWritten(const char* message);
    void put(const void* bytes, std::size_t size);
    void flush();
    void seek(uint32_t position);

    void buildHeaders();
    void copyFormatData();
    void writeVersionBlock();
    void writeMeasurementData();
    void writeJoint(int32_t sortedJointNumber, const JointResults& joint);
    // The results of one kind of a joint, grouped per slice, and where each slice's group ends.
    struct KindResults {
        std::vector<const Result*> results;
        std::vector<std::size_t> sliceEnds;
    };
    // The records of one kind; `cut` is set when they were cut at the 16-bit length.
    uint16_t writeRecords(const KindResults& kind, bool defects, TResIndexItem& item, bool& cut);
    void writeIndex();
    void writeTables();
    void writeHeaders();
    void finish();

    EngineServices* _pVOZInstance = nullptr;
    JointResultsCollection* collection_ = nullptr;
    std::string fileName_;
    bool replaceExisting_;
    std::filesystem::path target_;
    std::filesystem::path temp_;
    TTestResultHeader header_{};
    TResultSection section_{};
    std::vector<TResIndexItem> index_;
    int32_t totalSortedJointNumbers_ = 0;
    bool diagnosticMode_ = false;

    std::FILE* out_ = nullptr;
    int hold_ = -1;  // keeps the temporary held until it is renamed or removed
    std::vector<uint8_t> buffer_;
    std::size_t buffered_ = 0;
    uint64_t position_ = 0;
    bool failed_ = false;
    KindResults spc_, defect_;  // of the joint being written, reused
    std::vector<int32_t> recordCounts_;  // records per cumulative characteristic index
};
