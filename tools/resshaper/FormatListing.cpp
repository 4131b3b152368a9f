/*
 * Turns the bytes of a result format file into tables of families, characteristics, measurements
 * and algorithms, and prints those tables as text. Reading checks the header, the seal and the
 * layout before it touches a table entry, then checks the references between the tables; the first
 * mismatch throws BadFormatFile with its offset. Printing does no checks of its own and relies on
 * the ranges that reading has established. References in the file count from 1, so each lookup
 * subtracts 1.
 */
#include "FormatListing.h"

#include <cstdio>
#include <cstring>

namespace resshaper {

namespace {

constexpr uint64_t headerSize = 178;

// Reads fields lowest byte first, whatever the host's byte order or alignment. It checks no
// bounds, so callers must know that the field lies inside the bytes, and it holds only a
// reference, so the string must outlive it.
struct Reader {
    const std::string& b;
    // The cast keeps a byte such as 0xFF at 255 where char is signed; without it the value would
    // spread ones into the higher bits.
    uint32_t u8(uint64_t at) const { return static_cast<uint8_t>(b[at]); }
    uint32_t u16(uint64_t at) const { return u8(at) | u8(at + 1) << 8; }
    // Used for the counts, so that 0xFFFF reads as -1 and can be refused as negative.
    int32_t i16(uint64_t at) const { return static_cast<int16_t>(u16(at)); }
    uint32_t u32(uint64_t at) const { return u16(at) | u16(at + 2) << 16; }
    // A counted string of 32 bytes: its length byte at most 31.
    std::string counted(uint64_t at) const {
        // A length of 31 fills the slot together with its length byte; a larger one would run into
        // the next name.
        const uint32_t n = u8(at);
        if (n > 31) throw BadFormatFile(at, "a name's length byte is " + std::to_string(n));
        return std::string(b.data() + at + 1, n);
    }
};

// digits is a minimum width, padded with zeros: hex(5, 2) gives 0x05.
std::string hex(uint32_t v, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*X", digits, v);
    return buf;
}

// Bits without a word here are left out, so 0x05 gives "SPC" and 0x04 alone gives "none"; the
// listing prints the number beside the words.
std::string flagWords(uint32_t flags) {
    std::string w;
    const auto add = [&w](const char* word) { w += w.empty() ? word : std::string(", ") + word; };
    if (flags & 0x01) add("SPC");
    if (flags & 0x02) add("pass/fail");
    if (flags & 0x10) add("diagnostic");
    if (flags & 0x20) add("slice");
    return w.empty() ? "none" : w;
}

// The low byte is the encoding and bits 8 to 11 select the scale: 0x284 gives "encoding 0x84,
// times 100". A scale of 4 or more has no entry in the array and is shown as its number.
std::string kindWords(uint32_t kind) {
    static const char* const scales[] = {"", ", times 10", ", times 100", ", times 1000"};
    const uint32_t scale = (kind >> 8) & 0xF;
    return "encoding " + hex(kind & 0xFF, 2) + (scale < 4 ? scales[scale] : ", scale " + std::to_string(scale));
}

}  // namespace

BadFormatFile::BadFormatFile(uint64_t at, const std::string& what) : std::runtime_error(what), offset(at) {}

// The order of the checks matters: each one makes the reads of the next ones possible, and no
// table is read until the counts are known to fill the file exactly.
FormatFile readFormatFile(const std::string& bytes) {
    const Reader r{bytes};
    if (bytes.size() < headerSize) throw BadFormatFile(bytes.size(), "the file is shorter than its 178-byte header");
    if (bytes.compare(0, 8, "RESFMT  ") != 0) throw BadFormatFile(0, "the file does not begin with \"RESFMT  \"");
    if (r.u32(8) != bytes.size())
        throw BadFormatFile(8, "the length field is " + std::to_string(r.u32(8)) + ", the file has " +
                                   std::to_string(bytes.size()) + " bytes");
    // The seal is the sum, modulo 2^32, and the exclusive or of the file's 32-bit words. Bytes 8
    // to 19, which hold the length and the seal itself, count as zero.
    uint32_t sum = 0, exclusive = 0;
    // A last word cut short by the file's end is filled with zeros: a file of 178 bytes ends in a
    // word of two bytes.
    for (uint64_t i = 0; i < bytes.size(); i += 4) {
        uint32_t w = 0;
        for (uint64_t k = 0; k < 4 && i + k < bytes.size(); ++k)
            if (i + k < 8 || i + k >= 20) w |= r.u8(i + k) << (8 * k);
        sum += w;
        exclusive ^= w;
    }
    if (sum != r.u32(12) || exclusive != r.u32(16)) throw BadFormatFile(12, "the seal does not match the file");
    const int32_t F = r.i16(20), C = r.i16(38), M = r.i16(56), A = r.i16(172);
    // Must come before the sizes are computed, where a negative count would turn into a huge
    // unsigned number.
    if (F < 0 || C < 0 || M < 0 || A < 0) throw BadFormatFile(20, "a count is negative");
    // The tables lie end to end, so the counts alone fix every offset. With 1 family, 1
    // characteristic, 3 measurements and 1 algorithm they start at 178, 186, 194, 206, 238, 270
    // and 366, and the end is 398.
    const uint64_t familyTable = headerSize, charTable = familyTable + 8ull * F, measTable = charTable + 8ull * C,
                   familyNames = measTable + 4ull * M, charNames = familyNames + 32ull * F,
                   measNames = charNames + 32ull * C, algNames = measNames + 32ull * M, end = algNames + 32ull * A;
    if (end != bytes.size())
        throw BadFormatFile(8, "the counts give " + std::to_string(end) + " bytes, the file has " +
                                   std::to_string(bytes.size()));
    // Each stored offset must equal the computed one, even for an empty table. From here on only
    // the computed offsets are used.
    const std::pair<uint64_t, uint64_t> offsets[] = {{22, familyTable}, {26, familyNames}, {40, charTable},
                                                     {44, charNames},   {58, measTable},   {62, measNames},
                                                     {174, algNames}};
    for (const auto& [field, expected] : offsets)
        if (r.u32(field) != expected)
            throw BadFormatFile(field, "a table offset is " + std::to_string(r.u32(field)) + ", expected " +
                                           std::to_string(expected));
    FormatFile f;
    for (int32_t i = 0; i < F; ++i) {
        const uint64_t at = familyTable + 8ull * i;
        Family fam{r.u16(at), r.u16(at + 2), r.u16(at + 4), r.u16(at + 6), r.counted(familyNames + 32ull * i)};
        // A count of zero accepts any first number. Otherwise the range must end within the table:
        // first 2 and count 2 need 2 - 1 + 2 = 3 characteristics.
        if (fam.characteristicCount && (fam.firstCharacteristic < 1 || fam.firstCharacteristic - 1ull + fam.characteristicCount > uint64_t(C)))
            throw BadFormatFile(at, "family " + std::to_string(i + 1) + "'s characteristics lie outside the table");
        if (fam.algorithmCount && (fam.firstAlgorithm < 1 || fam.firstAlgorithm - 1ull + fam.algorithmCount > uint64_t(A)))
            throw BadFormatFile(at + 4, "family " + std::to_string(i + 1) + "'s algorithms lie outside the table");
        f.families.push_back(fam);
    }
    for (int32_t i = 0; i < C; ++i) {
        const uint64_t at = charTable + 8ull * i;
        Characteristic c{r.u16(at), r.u8(at + 2), r.u8(at + 3), r.u8(at + 4), r.counted(charNames + 32ull * i)};
        if (c.measurementCount && (c.firstMeasurement < 1 || c.firstMeasurement - 1ull + c.measurementCount > uint64_t(M)))
            throw BadFormatFile(at, "characteristic " + std::to_string(i + 1) + "'s measurements lie outside the table");
        f.characteristics.push_back(c);
    }
    for (int32_t i = 0; i < M; ++i) f.measurements.push_back({r.u32(measTable + 4ull * i), r.counted(measNames + 32ull * i)});
    for (int32_t i = 0; i < A; ++i) f.algorithms.push_back(r.counted(algNames + 32ull * i));
    // A separate pass, because families are read before the characteristics they refer to. The
    // range check above makes the lookup valid.
    for (std::size_t i = 0; i < f.families.size(); ++i) {
        const Family& fam = f.families[i];
        for (uint32_t k = 0; k < fam.characteristicCount; ++k) {
            const Characteristic& c = f.characteristics[fam.firstCharacteristic - 1 + k];
            // The position counts within the family, not the whole algorithm table: position 1 in
            // a family whose first algorithm is 3 means algorithm 3.
            if (c.algorithmPosition < 1 || c.algorithmPosition > fam.algorithmCount)
                throw BadFormatFile(charTable + 8ull * (fam.firstCharacteristic - 1 + k) + 4,
                                    "a characteristic's algorithm is not one of its family's");
        }
    }
    return f;
}

// Expects tables that passed readFormatFile, since a reference out of range would index past a
// vector. Lines end in CR LF.
std::string listing(const FormatFile& f, const std::string& title, const std::string& source) {
    std::string o = title + "\r\n";
    o += "Result format file " + source + ": " + std::to_string(f.families.size()) + " families, " +
         std::to_string(f.algorithms.size()) + " algorithms, " + std::to_string(f.characteristics.size()) +
         " characteristics, " + std::to_string(f.measurements.size()) + " measurements\r\n";
    for (std::size_t i = 0; i < f.families.size(); ++i) {
        const Family& fam = f.families[i];
        o += "\r\nFamily " + std::to_string(i + 1) + " " + fam.name + "\r\n";
        for (uint32_t a = 0; a < fam.algorithmCount; ++a)
            o += "  Algorithm " + std::to_string(a + 1) + " (" + std::to_string(fam.firstAlgorithm + a) + ") " +
                 f.algorithms[fam.firstAlgorithm - 1 + a] + "\r\n";
        for (uint32_t k = 0; k < fam.characteristicCount; ++k) {
            // Two numbers are printed: the place within the family and, in parentheses, the place
            // in the whole table. With a first characteristic of 4, the second one reads "2 (5)"
            // and sits at index 4.
            const uint32_t number = fam.firstCharacteristic + k;
            const Characteristic& c = f.characteristics[number - 1];
            o += "  Characteristic " + std::to_string(k + 1) + " (" + std::to_string(number) + ") " + c.name +
                 ": algorithm " + std::to_string(c.algorithmPosition) + ", flags " + hex(c.flags, 2) + " (" +
                 flagWords(c.flags) + ")\r\n";
            for (uint32_t m = 0; m < c.measurementCount; ++m) {
                const Measurement& me = f.measurements[c.firstMeasurement - 1 + m];
                o += "    Measurement " + std::to_string(m + 1) + " " + me.name + ": kind " + hex(me.kind, 8) +
                     " (" + kindWords(me.kind) + ")\r\n";
            }
        }
    }
    return o;
}

}  // namespace resshaper
