#pragma once
// What resdump decoded of a results file (.RES, extension RE$): the file
// header, the result section, the embedded result format block (with its
// names and measurement kinds when it has tables), the engine version block,
// every joint's SPC and defect records, the index and the three occurrence
// tables. Decoding stops at the first inconsistency, which is recorded with
// the file offset where it was found.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace resdump {

struct DateTime {
    uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

struct FileHeader {
    std::string magic;
    std::string boardName;
    uint16_t boardNumber = 0;
    std::string programName;
    std::string panelName;
    std::string programNameCopy;
    bool programNameCopyZero = true;  // all 80 bytes zero
    std::string operatorId;
    std::string machineId;
    DateTime testStart, testEnd;
    uint32_t machineStatusFlags = 0;
    std::string reportCadCopyName;
    uint32_t reserved536 = 0;
    int32_t reportCadProgramId[3] = {0, 0, 0};
    uint16_t numResultSections = 0;
    uint32_t resultSectionOffset = 0;
    uint32_t familyOccurenceOffset = 0;
    uint32_t algorithmOccurenceOffset = 0;
    uint32_t characteristicOccurenceOffset = 0;
    uint32_t vozVersionOffset = 0;
    uint32_t alignmentTimeMs = 0;
    uint32_t surfaceMapTimeMs = 0;
};

struct ResultSection {
    std::string name;
    uint32_t formatDataOffset = 0;
    uint32_t indexOffset = 0;
    uint32_t dataOffset = 0;
    int32_t numProcessedJoints = 0;
    int32_t numBadJoints = 0;
    int32_t numItems = 0;
};

// The result format block: counts, and the tables when it has them.
struct FormatBlock {
    struct Family {
        uint16_t firstCharacteristic = 0, characteristicCount = 0, firstAlgorithm = 0, algorithmCount = 0;
        std::string name;
    };
    struct Characteristic {
        uint16_t firstMeasurement = 0;
        uint8_t measurementCount = 0, flags = 0, algorithmPosition = 0;
        std::string name;
    };
    struct Measurement {
        uint32_t kind = 0;
        std::string name;
    };
    std::vector<uint8_t> bytes;
    uint32_t length = 0;  // its own length field
    int16_t families = 0, characteristics = 0, measurements = 0, algorithms = 0;
    std::vector<Family> familyTable;
    std::vector<Characteristic> characteristicTable;
    std::vector<Measurement> measurementTable;
    std::vector<std::string> algorithmNames;
    bool hasTables() const { return families > 0 || characteristics > 0 || measurements > 0 || algorithms > 0; }
};

struct Value {
    std::vector<uint8_t> bytes;
    std::optional<uint32_t> kind;  // from the format block
    std::string name;              // from the format block
    double number = 0.0;           // decoded when the kind is known
};

struct Record {
    uint64_t offset = 0;  // in the file
    bool defect = false;
    uint8_t familyIndex = 0, characteristicIndex = 0, length = 0, degree = 0;
    std::vector<uint8_t> valueBytes;
    std::vector<Value> values;  // decoded with the format block's kinds, when it has tables
    std::string familyName, characteristicName;
    std::string algorithmName;  // the algorithm of the characteristic, from the format block
};

struct Joint {
    int32_t sortedJointNumber = 0;
    uint32_t offset = 0;  // bits 0-30 of the index item
    bool defective = false;  // bit 31
    uint16_t spcLength = 0, defectLength = 0;
    std::vector<Record> records;  // SPC records, then defect records
};

struct Inconsistency {
    uint64_t offset = 0;
    std::string text;
};

struct ResFileContents {
    uint64_t fileSize = 0;
    FileHeader header;
    ResultSection section;
    FormatBlock format;
    std::optional<std::vector<uint8_t>> versionBlock;  // the text after its length word
    std::vector<Joint> joints;                          // those with records, ascending
    std::vector<int32_t> familyOccurences, algorithmOccurences, characteristicOccurences;
    std::optional<Inconsistency> inconsistency;  // the first one found; decoding stopped there

    bool consistent() const { return !inconsistency.has_value(); }
};

}  // namespace resdump
