/*
 * Builds a fixed 178-byte result format file in memory and writes it under two names. The bytes
 * are placed at explicit little-endian offsets, so the result doesn't depend on the host's byte
 * order or struct padding. The sealing values are computed last, over the otherwise finished
 * content.
 */
#include "HostFormatFiles.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "compat/Error.h"

namespace vexarhost {
namespace {

void put16(std::string& b, std::size_t at, uint16_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}
void put32(std::string& b, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string emptyResultFormatFile() {
    constexpr uint32_t size = 178;
    std::string b(size, '\0');
    std::memcpy(b.data(), "RESFMT  ", 8);
    for (std::size_t at : {22u, 26u, 40u, 44u, 58u, 62u, 174u}) put32(b, at, size);
    put16(b, 74, 1);
    b[76] = 7;
    std::memcpy(b.data() + 77, "REVU_DA", 7);
    // Length, sum and exclusive-or of the 32-bit words (the last one holds two bytes).
    uint32_t sum = 0, x = 0;
    // Covers (178 + 3) / 4 = 45 words; the bound on k keeps the last one from reading past byte
    // 177.
    for (uint32_t i = 0; i < (size + 3) / 4; ++i) {
        uint32_t w = 0;
        for (uint32_t k = 0; k < 4 && 4 * i + k < size; ++k)
            w |= static_cast<uint32_t>(static_cast<uint8_t>(b[4 * i + k])) << (8 * k);
        sum += w;
        x ^= w;
    }
    // Stored only after the loop: bytes 8 to 19 were still zero while summed, so a check has to
    // count them as zero too.
    put32(b, 8, size);
    put32(b, 12, sum);
    put32(b, 16, x);
    return b;
}

void writeEmptyResultFormatFiles(const std::filesystem::path& vozFolder) {
    for (const char* name : {"RESFMT.DAT", "DRESFMT.DAT"}) {
        const std::filesystem::path file = vozFolder / name;
        // Existing files are kept, so real format files are not overwritten.
        if (std::filesystem::exists(file)) continue;
        std::ofstream out(file, std::ios::binary);
        out << emptyResultFormatFile();
        if (!out) throw compat::Error(compat::err::FileAccess, "writeEmptyResultFormatFiles", "Cannot write " + file.string());
    }
}

}  // namespace vexarhost
