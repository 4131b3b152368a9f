// Fuzz target of the .VX reader: any bytes are refused cleanly or read; what
// was read writes a text that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "compat/Error.h"
#include "vxeditor/VxFileReader.h"
#include "vxeditor/VxFileWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string first;
    try {
        vxeditor::VxDocument doc;
        vxeditor::VxFileReader::readText(input, "fuzz.VX", doc);
        first = vxeditor::VxFileWriter::text(doc);
    } catch (const compat::Error&) {
        return 0;
    }
    vxeditor::VxDocument again;
    vxeditor::VxFileReader::readText(first, "again.VX", again);  // must not throw
    if (vxeditor::VxFileWriter::text(again) != first) __builtin_trap();
    return 0;
}
