#pragma once
// Decodes a results file (.RES) from its bytes without the engine's code: the
// headers, the offset chain of the sections (format block, version block,
// measurement data, index, three occurrence tables, in the order the offsets
// give, without gaps, the file ending after the last table), each joint's
// records against its index item, and the names and value kinds of the
// embedded result format block when it has tables. Every count, offset and
// length is checked against the bytes before it is used; the first
// inconsistency ends the decoding and is recorded with its offset.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "ResFileContents.h"

namespace resdump {

// A results file that cannot be had: missing, a folder, unreadable or empty. The text names the file.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ResFileReader {
public:
    static ResFileContents read(const std::vector<uint8_t>& bytes);
    // The file's bytes; InputError when it is missing, a folder, unreadable or empty.
    static std::vector<uint8_t> readBytes(const std::filesystem::path& file);
    // The file's bytes decoded; a file readBytes refuses is an inconsistency at offset 0.
    static ResFileContents readFile(const std::filesystem::path& file);
    // A value of a measurement kind (its low byte: 1, 2, 0x42, 4 or 0x84); false for another kind.
    static bool decodeValue(const uint8_t* bytes, std::size_t available, uint32_t kind, double& value,
                            std::size_t& used);
};

}  // namespace resdump
