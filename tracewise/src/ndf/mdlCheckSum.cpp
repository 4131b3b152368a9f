#include "ndf/mdlCheckSum.h"

#include <cstdint>
#include <limits>

#include "compat/Error.h"
#include "crcctrl/CrcCtrl.h"
#include "ndf/NdfOutputFile.h"

namespace mdlCheckSum {
namespace {

// The bytes of the current file's counted lines.
std::string g_checksumBytes;

}  // namespace

bool isLeftOutOfChecksum(std::string_view line) {
    return line.empty() || line.find(".CHECKSUM") != std::string_view::npos;
}

void resetChecksum() { g_checksumBytes.clear(); }

void addLineToChecksum(std::string_view line) {
    if (isLeftOutOfChecksum(line)) return;
    std::string scratch;
    g_checksumBytes.append(NdfOutputFile::encodeLine(line, {}, scratch));
}

void printLine(NdfOutputFile& file, std::string_view line) {
    std::string scratch;
    const std::string_view bytes = NdfOutputFile::encodeLine(line, file.name(), scratch);
    if (!isLeftOutOfChecksum(bytes)) g_checksumBytes.append(bytes);
    file.writeEncodedLine(bytes);
}

void printChecksumLine(NdfOutputFile& file) {
    file.writeEncodedLine("");
    file.writeEncodedLine(".CHECKSUM: " + computeChecksum());
}

std::string checksumOfBytes(std::string_view bytes) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw compat::Error(compat::err::Overflow, "mdlCheckSum:computeChecksum",
                            "The checksum cannot cover more than 2147483647 bytes");
    crcctrl::CrcCtrl crcCtl;
    crcCtl.setMode(crcctrl::CrcCtrl::kModeCrc32);
    int32_t length = static_cast<int32_t>(bytes.size());
    int32_t status = 0;
    crcCtl.calculate(bytes, length, false, status);
    if (status != crcctrl::CrcCtrl::kStatusOk)
        throw compat::Error(compat::err::Internal, "mdlCheckSum:computeChecksum",
                            "The checksum control refused the bytes (status " + std::to_string(status) + ")");
    return crcCtl.checksumText();
}

std::string computeChecksum() { return checksumOfBytes(g_checksumBytes); }

}  // namespace mdlCheckSum
