#pragma once
// A result format file (RESFMT.DAT, DRESFMT.DAT) read with a reader of its
// own: magic, length, seal and every table offset and range checked before
// use, then listed as text in the legacy numbering of the results.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace resshaper {

// What is wrong with a format file, with the byte offset where it was found.
struct BadFormatFile : std::runtime_error {
    BadFormatFile(uint64_t offset, const std::string& what);
    uint64_t offset;
};

struct Family {
    uint32_t firstCharacteristic, characteristicCount, firstAlgorithm, algorithmCount;
    std::string name;
};
struct Characteristic {
    uint32_t firstMeasurement, measurementCount, flags, algorithmPosition;
    std::string name;
};
struct Measurement {
    uint32_t kind;
    std::string name;
};

struct FormatFile {
    std::vector<Family> families;
    std::vector<Characteristic> characteristics;
    std::vector<Measurement> measurements;
    std::vector<std::string> algorithms;
};

// Throws BadFormatFile.
FormatFile readFormatFile(const std::string& bytes);
// The listing, titled; lines end in CR LF.
std::string listing(const FormatFile& format, const std::string& title, const std::string& source);

}  // namespace resshaper
