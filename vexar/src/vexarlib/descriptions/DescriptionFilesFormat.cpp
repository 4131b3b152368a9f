/*
 * Builds the binary result format file from the loaded algorithm families and seals it with its
 * length and two checksums. WriteFormatFile goes over the families twice: first to count and check
 * the records, then to fill seven separate buffers that are joined behind a header. Multi-byte
 * numbers are stored low byte first, whatever the host's byte order. Failures go through failFast,
 * whose Stopped exception is caught inside the public functions and does not reach their callers.
 */
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "compat/TextFile.h"
#include "vexarlib/descriptions/DescriptionFiles.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/records/t_AlgFamTbl.h"

namespace descfiles {

namespace {

constexpr uint8_t diagnosticFlag = 0x10;

// Thrown when the exit hook returns, so that the writer stops.
struct Stopped {};

void put16(std::string& b, std::size_t at, uint32_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& b, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void append16(std::string& b, uint32_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void append32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A 32-byte counted string of at most 30 characters.
void appendCounted(std::string& b, const char* text) {
    // Count byte and text fill at most bytes 0 to 30, so byte 31 stays zero. ABC becomes 3, A, B,
    // C and 28 zeros.
    std::string t = fieldText(text, 32).substr(0, 30);
    char field[32] = {};
    field[0] = static_cast<char>(t.size());
    std::memcpy(field + 1, t.data(), t.size());
    b.append(field, 32);
}

// Length, sum and exclusive-or of the words of the file, over bytes 8 to 19 as zero.
void sealBytes(std::string& b) {
    if (b.size() < 20) return;
    // Old values must be cleared before summing. Sealing a sealed buffer again then gives the same
    // bytes, and a reader has to zero the same twelve bytes to check the sums.
    for (std::size_t i = 8; i < 20; ++i) b[i] = 0;
    uint32_t sum = 0, xr = 0;
    // A short tail counts as if padded with zeros: last bytes 01 02 give the word 0x0201. The sum
    // wraps at 32 bits.
    for (std::size_t i = 0; i < b.size(); i += 4) {
        uint32_t w = 0;
        for (std::size_t k = 0; k < 4 && i + k < b.size(); ++k)
            w |= static_cast<uint32_t>(static_cast<unsigned char>(b[i + k])) << (8 * k);
        sum += w;
        xr ^= w;
    }
    put32(b, 8, static_cast<uint32_t>(b.size()));
    put32(b, 12, sum);
    put32(b, 16, xr);
}

// The file is not written: reported, and the writer stops. The host's process goes on.
[[noreturn]] void failFast(const std::string& text) {
    reportWriteFailure(text);
    throw Stopped{};
}

// With flag 0, a record whose flags are 0x12 is left out because bit 0x10 is set, while 0x02
// stays. A nonzero flag lets every record through.
bool included(const t_CharacRecord* c, int32_t flag) { return flag != 0 || (c->flags & diagnosticFlag) == 0; }

}  // namespace

std::string resultFormatFileName(int32_t flag) { return getVozRoot() + (flag ? "DRESFMT.DAT" : "RESFMT.DAT"); }

void initResultFormatHeader(unsigned char* header) {
    std::memset(header, 0, headerSize);
    std::memcpy(header, "RESFMT  ", 8);
    header[74] = 1;
    header[76] = 7;
    std::memcpy(header + 77, "REVU_DA", 7);
}

// Recomputes the seal of a file already on disk. A missing, unreadable or too short file is left
// alone without a report; only a failed write is reported.
void sealResultFormatFile(const std::string& path) {
    std::filesystem::path file = enginepaths::resolveExisting(path);
    if (file.empty()) return;
    std::string bytes;
    try {
        bytes = compat::readFileBytes(file);
    } catch (const std::exception&) {
        return;
    }
    if (bytes.size() < headerSize) return;
    sealBytes(bytes);
    try {
        compat::AtomicFileWriter out(file);
        out.writeBytes(bytes);
        out.commit();
    } catch (const std::exception&) {
        try {
            failFast("Error writing file " + enginepaths::shownPath(path) + ".\n");
        } catch (const Stopped&) {
        }
    }
}

}  // namespace descfiles

extern "C" void WriteFormatFile(const t_AlgFamTbl* table, int32_t flag) {
    using namespace descfiles;
    try {
        // This pass skips by the same conditions as the second one, so the counts put in the
        // header agree with the tables. Change both together.
        uint32_t F = 0, C = 0, M = 0, A = 0;
        for (uint32_t f = 1; f < slotLimit(table); ++f) {
            const t_AlgFamHeader* h = loadedFamily(table, f);
            if (!h) continue;
            ++F;
            for (uint32_t a = 1; a < algorithmLimit(h); ++a) {
                const t_AlgDescriptor* d = h->descriptors[a];
                if (!d) continue;
                ++A;
                if (!d->characTable) continue;
                for (uint32_t i = 0; i < d->characTable->count; ++i) {
                    const t_CharacRecord* c = d->characTable->record(i);
                    // A missing record ends the run before any file is touched. The second pass
                    // relies on this check and uses its records without testing them.
                    if (!c) {
                        char buf[160];
                        std::snprintf(buf, sizeof buf, "Result format for %s_%s is wrong.",
                                      fieldText(h->name, 32).c_str(), fieldText(d->name, 32).c_str());
                        failFast(buf);
                    }
                    if (!included(c, flag)) continue;
                    ++C;
                    M += c->count;
                }
            }
        }
        std::string famT, charT, measT, famN, charN, measN, algN;
        uint32_t algs = 0, chars = 0, meas = 0;
        for (uint32_t f = 1; f < slotLimit(table); ++f) {
            const t_AlgFamHeader* h = loadedFamily(table, f);
            if (!h) continue;
            uint32_t famChars = 0, famAlgs = 0, position = 0;
            // Starts count from 1 over the whole file and are taken before this family adds
            // anything. A family without records still gets a start, with a count of 0.
            const uint32_t firstChar = chars + 1, firstAlg = algs + 1;
            appendCounted(famN, h->name);
            for (uint32_t a = 1; a < algorithmLimit(h); ++a) {
                const t_AlgDescriptor* d = h->descriptors[a];
                if (!d) continue;
                ++famAlgs;
                ++algs;
                // Numbers the algorithms present, not their slots: descriptors in slots 1 and 4
                // get 1 and 2. The algorithm's place in the name table, counted from 1, is
                // firstAlg + position - 1.
                ++position;
                appendCounted(algN, d->name);
                if (!d->characTable) continue;
                for (uint32_t i = 0; i < d->characTable->count; ++i) {
                    const t_CharacRecord* c = d->characTable->record(i);
                    if (!included(c, flag)) continue;
                    ++famChars;
                    ++chars;
                    // The total must not yet include this record: with records of 3 and 2
                    // measures, the first starts at 1 and the second at 4.
                    append16(charT, meas + 1);
                    charT.push_back(static_cast<char>(c->count & 0xFF));
                    charT.push_back(static_cast<char>(c->flags & 0xFF));
                    charT.push_back(static_cast<char>(position & 0xFF));
                    charT.append(3, '\0');
                    appendCounted(charN, c->name);
                    for (uint32_t k = 0; k < c->count; ++k) {
                        append32(measT, c->measure(k)->kind);
                        appendCounted(measN, c->measure(k)->label);
                    }
                    meas += c->count;
                }
            }
            append16(famT, firstChar);
            append16(famT, famChars);
            append16(famT, firstAlg);
            append16(famT, famAlgs);
        }
        std::string bytes(headerSize, '\0');
        initResultFormatHeader(reinterpret_cast<unsigned char*>(bytes.data()));
        // Each offset is the one before plus the size of the table between them, so this chain
        // must follow the order in which the buffers are joined below. Two families make famT 16
        // bytes long, which puts charT at headerSize + 16.
        const uint32_t charOff = static_cast<uint32_t>(headerSize + famT.size());
        const uint32_t measOff = charOff + static_cast<uint32_t>(charT.size());
        const uint32_t famNameOff = measOff + static_cast<uint32_t>(measT.size());
        const uint32_t charNameOff = famNameOff + static_cast<uint32_t>(famN.size());
        const uint32_t measNameOff = charNameOff + static_cast<uint32_t>(charN.size());
        const uint32_t algNameOff = measNameOff + static_cast<uint32_t>(measN.size());
        put16(bytes, 20, F);
        put32(bytes, 22, static_cast<uint32_t>(headerSize));
        put32(bytes, 26, famNameOff);
        put16(bytes, 38, C);
        put32(bytes, 40, charOff);
        put32(bytes, 44, charNameOff);
        put16(bytes, 56, M);
        put32(bytes, 58, measOff);
        put32(bytes, 62, measNameOff);
        put16(bytes, 172, A);
        put32(bytes, 174, algNameOff);
        bytes += famT + charT + measT + famN + charN + measN + algN;
        // Sealing comes after the last change to the bytes, because the length and sums cover the
        // whole file.
        sealBytes(bytes);

        const std::string path = resultFormatFileName(flag);
        std::error_code ec;
        std::string root = getVozRoot();
        if (!root.empty() && root.back() == '\\') root.pop_back();
        std::filesystem::create_directories(enginepaths::newFolderPath(root), ec);
        std::unique_ptr<compat::AtomicFileWriter> out;
        try {
            out = std::make_unique<compat::AtomicFileWriter>(enginepaths::newFilePath(path));
        } catch (const std::exception&) {
            failFast("Error creating file " + enginepaths::shownPath(path) + ".\n");
        }
        try {
            out->writeBytes(bytes);
            out->commit();
        } catch (const std::exception&) {
            failFast("Error writing file " + enginepaths::shownPath(path) + ".\n");
        }
    } catch (const Stopped&) {
    }
}
