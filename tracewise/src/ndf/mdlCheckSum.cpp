/*
 * Keeps a running CRC-32 over the encoded lines of the file being written and prints it as the
 * closing line. State is shared by the whole module, so one file is covered at a time:
 * resetChecksum first, then the lines, then printChecksumLine.
 */
#include "ndf/mdlCheckSum.h"

#include <cstdint>
#include <limits>

#include "compat/Error.h"
#include "crcctrl/CrcCtrl.h"
#include "crcctrl/crc32.h"
#include "ndf/NdfOutputFile.h"

namespace mdlCheckSum {
namespace {

// The current file's counted lines, as the checksum runs over them while they
// are written (the control's mode 1 over the same bytes gives the same text).
uint32_t g_checksumState = crcctrl::kCrc32Start;
// Held in 64 bits so that a total beyond the 32-bit limit is still seen by refuseBeyondControl
// instead of wrapping.
uint64_t g_checksumLength = 0;

void count(std::string_view bytes) {
    g_checksumState = crcctrl::crc32Update(g_checksumState, bytes.data(), bytes.size());
    g_checksumLength += bytes.size();
}

void refuseBeyondControl(uint64_t length) {
    if (length > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        throw compat::Error(compat::err::Overflow, "mdlCheckSum:computeChecksum",
                            "The checksum cannot cover more than 2147483647 bytes");
}

}  // namespace

// The marker is looked for anywhere in the line, not just at its start.
bool isLeftOutOfChecksum(std::string_view line) {
    return line.empty() || line.find(".CHECKSUM") != std::string_view::npos;
}

void resetChecksum() {
    g_checksumState = crcctrl::kCrc32Start;
    g_checksumLength = 0;
}

void addLineToChecksum(std::string_view line) {
    if (isLeftOutOfChecksum(line)) return;
    std::string scratch;
    count(NdfOutputFile::encodeLine(line, {}, scratch));
}

// Counts the same bytes that are written, so the checksum matches the file's encoding. The view
// may point into scratch, which therefore has to live until the write.
void printLine(NdfOutputFile& file, std::string_view line) {
    std::string scratch;
    const std::string_view bytes = NdfOutputFile::encodeLine(line, file.name(), scratch);
    if (!isLeftOutOfChecksum(bytes)) count(bytes);
    file.writeEncodedLine(bytes);
}

// Both lines bypass the count, as empty and .CHECKSUM lines are left out by rule.
void printChecksumLine(NdfOutputFile& file) {
    file.writeEncodedLine("");
    file.writeEncodedLine(".CHECKSUM: " + computeChecksum());
}

// The length is checked first because the control takes it as a signed 32-bit number.
std::string checksumOfBytes(std::string_view bytes) {
    refuseBeyondControl(bytes.size());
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

std::string computeChecksum() {
    refuseBeyondControl(g_checksumLength);
    return crcctrl::checksumText(crcctrl::crc32Finish(g_checksumState));
}

}  // namespace mdlCheckSum
