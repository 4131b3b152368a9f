// Fuzz target of resdump's reader: any bytes decode to contents with or
// without an inconsistency, and print as text, never reading past the input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ResDumpText.h"
#include "ResFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    const resdump::ResFileContents contents = resdump::ResFileReader::read(bytes);
    (void)resdump::fullText(contents);
    (void)resdump::summaryText(contents);
    return 0;
}
