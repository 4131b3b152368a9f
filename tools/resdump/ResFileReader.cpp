/*
 * Decodes a results file held in memory into ResFileContents and checks while doing so that its
 * parts fit together without gaps or overlaps. The order is fixed: the file header gives the
 * section's offset, the section header gives those of the format block, data and index, and the
 * format tables must be loaded before records can be given names and values. Every decoding step
 * reads through one bounds-checked view of the bytes and reports trouble by throwing an
 * Inconsistency. That is caught in one place, so what was stored before the failure is kept and
 * returned with the offset of the fault.
 */
#include "ResFileReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace resdump {
namespace {

constexpr uint64_t headerSize = 698;
constexpr uint64_t sectionSize = 120;
// The first byte after the two fixed headers, 698 + 120 = 818, where the format block or the
// version block has to start.
constexpr uint64_t bodyStart = headerSize + sectionSize;
constexpr uint64_t formatHeaderSize = 178;
// Splits the first word of an index item: 0x80000010 is a defective joint whose records start 16
// bytes into the data.
constexpr uint32_t defectiveBit = 0x80000000u;

// Ends decoding by throwing; ResFileReader::read catches it and stores it in the contents.
[[noreturn]] void inconsistent(uint64_t offset, const std::string& text) { throw Inconsistency{offset, text}; }

// Little-endian reads inside the bytes; a read past the end is an inconsistency.
struct Bytes {
    // A reference, not a copy, so the vector has to outlive this view.
    const std::vector<uint8_t>& b;
    // Compares by subtraction because `at + n` could wrap for large offsets. With 100 bytes,
    // reading 4 at 98 fails since 4 > 2, while a read of 0 bytes at 100 passes.
    void need(uint64_t at, uint64_t n, const char* what) const {
        if (at > b.size() || n > b.size() - at)
            inconsistent(at, std::string(what) + " lies past the end of the file (" + std::to_string(b.size()) + " bytes)");
    }
    uint8_t u8(uint64_t at) const {
        need(at, 1, "a byte");
        return b[at];
    }
    uint16_t u16(uint64_t at) const {
        need(at, 2, "a 16-bit number");
        return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
    }
    uint32_t u32(uint64_t at) const {
        need(at, 4, "a 32-bit number");
        // Each byte is widened to unsigned before the shift; as a promoted int, a top byte of 0x80
        // or more would be shifted into the sign bit.
        return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
               (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
    }
    int32_t i32(uint64_t at) const { return static_cast<int32_t>(u32(at)); }
    int16_t i16(uint64_t at) const { return static_cast<int16_t>(u16(at)); }
    // A length-prefixed text in a field of `width` bytes.
    std::string text(uint64_t at, uint64_t width, const char* what) const {
        need(at, width, what);
        const uint8_t n = b[at];
        // The length byte takes one byte of the field itself, so a field of 80 holds at most 79
        // characters. Bytes after the counted ones are not examined.
        if (n > width - 1) inconsistent(at, std::string(what) + ": length byte " + std::to_string(n) + " exceeds its field");
        return std::string(reinterpret_cast<const char*>(b.data() + at + 1), n);
    }
    // A zero-filled name of at most `width` bytes.
    std::string zeroFilled(uint64_t at, uint64_t width) const {
        need(at, width, "a name");
        // The width bounds the search because a name that fills its field has no zero behind it.
        std::size_t n = 0;
        while (n < width && b[at + n] != 0) ++n;
        return std::string(reinterpret_cast<const char*>(b.data() + at), n);
    }
};

// Six consecutive 16-bit numbers, 12 bytes in all, in the order in which DateTime declares its
// fields.
DateTime dateTime(const Bytes& r, uint64_t at) {
    return DateTime{r.u16(at), r.u16(at + 2), r.u16(at + 4), r.u16(at + 6), r.u16(at + 8), r.u16(at + 10)};
}

void readHeader(const Bytes& r, ResFileContents& c) {
    // Checked as a whole first, so a short file is reported at offset 0, and the direct accesses
    // to the vector below, which do no check of their own, stay inside it.
    r.need(0, headerSize, "the file header");
    FileHeader& h = c.header;
    h.magic = std::string(reinterpret_cast<const char*>(r.b.data()), 8);
    if (h.magic != "TRFILE  ") inconsistent(0, "the file does not begin with \"TRFILE  \"");
    h.boardName = r.text(10, 80, "BoardName");
    h.boardNumber = r.u16(90);
    h.programName = r.text(92, 80, "ProgramName");
    h.panelName = r.text(172, 80, "PanelName");
    // Recorded separately because the text read next is empty both for an all-zero field and for
    // one that merely has a zero length byte.
    h.programNameCopyZero = std::all_of(r.b.begin() + 252, r.b.begin() + 332, [](uint8_t v) { return v == 0; });
    h.programNameCopy = r.text(252, 80, "ProgramNameCopy");
    h.operatorId = r.text(332, 80, "OperatorId");
    h.machineId = r.text(412, 80, "MachineId");
    h.testStart = dateTime(r, 492);
    h.testEnd = dateTime(r, 504);
    h.machineStatusFlags = r.u32(516);
    h.reportCadCopyName = r.zeroFilled(520, 16);
    h.reserved536 = r.u32(536);
    for (int i = 0; i < 3; ++i) h.reportCadProgramId[i] = r.i32(540 + 4 * static_cast<uint64_t>(i));
    h.numResultSections = r.u16(556);
    h.resultSectionOffset = r.u32(558);
    h.familyOccurenceOffset = r.u32(622);
    h.algorithmOccurenceOffset = r.u32(626);
    h.characteristicOccurenceOffset = r.u32(630);
    h.vozVersionOffset = r.u32(634);
    h.alignmentTimeMs = r.u32(638);
    h.surfaceMapTimeMs = r.u32(642);
    // The checks on the section come after every field is stored, so a dump of a rejected file
    // still shows its complete header. Later steps rely on the section starting at 698, right
    // behind the header.
    if (h.numResultSections != 1) inconsistent(556, "NumResultSections is " + std::to_string(h.numResultSections) + ", not 1");
    if (h.resultSectionOffset != headerSize) inconsistent(558, "ResultSectionOffset is not 698");
}

// Stores the section's offsets without judging them; readBody compares them with the sizes of the
// blocks.
void readSection(const Bytes& r, ResFileContents& c) {
    const uint64_t at = c.header.resultSectionOffset;
    r.need(at, sectionSize, "the result section header");
    ResultSection& s = c.section;
    s.name = r.text(at, 32, "the result section name");
    s.formatDataOffset = r.u32(at + 32);
    s.indexOffset = r.u32(at + 36);
    s.dataOffset = r.u32(at + 40);
    s.numProcessedJoints = r.i32(at + 44);
    s.numBadJoints = r.i32(at + 48);
    s.numItems = r.i32(at + 52);
    // A negative count must stop here: readBody converts it to an unsigned 64-bit number, where it
    // would become enormous.
    if (s.numItems < 0) inconsistent(at + 52, "NumItems is negative");
}

// The format block at its offset: header, sizes from its counts, and its tables.
uint64_t readFormat(const Bytes& r, ResFileContents& c) {
    const uint64_t at = c.section.formatDataOffset;
    // The fixed header has to be present before memcmp looks at the raw bytes.
    r.need(at, formatHeaderSize, "the result format header");
    FormatBlock& f = c.format;
    if (std::memcmp(r.b.data() + at, "RESFMT  ", 8) != 0) inconsistent(at, "the result format block does not begin with \"RESFMT  \"");
    f.length = r.u32(at + 8);
    f.families = r.i16(at + 20);
    f.characteristics = r.i16(at + 38);
    f.measurements = r.i16(at + 56);
    f.algorithms = r.i16(at + 172);
    // Rejected before the counts are widened to unsigned, where -1 would turn into a huge table
    // size.
    if (f.families < 0 || f.characteristics < 0 || f.measurements < 0 || f.algorithms < 0)
        inconsistent(at + 20, "a result format count is negative");
    const uint64_t F = f.families, C = f.characteristics, M = f.measurements, A = f.algorithms;
    // A family or characteristic takes an 8-byte entry and a 32-byte name, a measurement 4 + 32
    // bytes, an algorithm just its name. With 1 family, 2 characteristics, 3 measurements and 1
    // algorithm the size is 178 + 40 + 80 + 108 + 32 = 438.
    const uint64_t size = formatHeaderSize + 40 * F + 40 * C + 36 * M + 32 * A;
    if (f.length != size)
        inconsistent(at + 8, "the result format length " + std::to_string(f.length) + " does not match its counts (" +
                                 std::to_string(size) + ")");
    r.need(at, size, "the result format block");
    // The three entry tables come first, then the four name tables, each starting where the one
    // before ends. For the counts 1, 2, 3 and 1 above the offsets are 178, 186, 202, 214, 246, 310
    // and 406, and the last 32-byte name ends at 438.
    const uint64_t familyTable = 178, charTable = familyTable + 8 * F, measTable = charTable + 8 * C,
                   familyNames = measTable + 4 * M, charNames = familyNames + 32 * F, measNames = charNames + 32 * C,
                   algNames = measNames + 32 * M;
    // Pairs of a header field and the table offset it has to hold, both relative to the block's
    // start. Since each offset must equal the computed one, the loops below can use the computed
    // values.
    const std::pair<uint64_t, uint64_t> offsets[] = {{22, familyTable}, {26, familyNames}, {40, charTable},
                                                     {44, charNames},   {58, measTable},   {62, measNames},
                                                     {174, algNames}};
    for (const auto& [field, expected] : offsets)
        if (r.u32(at + field) != expected)
            inconsistent(at + field, "a result format table offset is " + std::to_string(r.u32(at + field)) +
                                         ", expected " + std::to_string(expected));
    f.bytes.assign(r.b.begin() + static_cast<std::ptrdiff_t>(at), r.b.begin() + static_cast<std::ptrdiff_t>(at + size));
    auto counted = [&](uint64_t o) { return r.text(at + o, 32, "a result format name"); };
    for (uint64_t i = 0; i < F; ++i) {
        const uint64_t o = at + familyTable + 8 * i;
        f.familyTable.push_back({r.u16(o), r.u16(o + 2), r.u16(o + 4), r.u16(o + 6), counted(familyNames + 32 * i)});
    }
    for (uint64_t i = 0; i < C; ++i) {
        const uint64_t o = at + charTable + 8 * i;
        f.characteristicTable.push_back({r.u16(o), r.u8(o + 2), r.u8(o + 3), r.u8(o + 4), counted(charNames + 32 * i)});
    }
    for (uint64_t i = 0; i < M; ++i)
        f.measurementTable.push_back({r.u32(at + measTable + 4 * i), counted(measNames + 32 * i)});
    for (uint64_t i = 0; i < A; ++i) f.algorithmNames.push_back(counted(algNames + 32 * i));
    for (std::size_t i = 0; i < f.familyTable.size(); ++i) {
        const auto& fam = f.familyTable[i];
        // First indexes count from 1: with 4 characteristics, a first of 3 and a count of 2 give 3
        // - 1 + 2 = 4, which just fits. An empty family may hold any first index. decodeValues
        // indexes the characteristic table without a further check and depends on this one.
        if (fam.characteristicCount && (fam.firstCharacteristic < 1 || uint64_t{fam.firstCharacteristic} - 1 + fam.characteristicCount > C))
            inconsistent(at + familyTable + 8 * i, "a family's characteristics lie outside the characteristic table");
    }
    for (std::size_t i = 0; i < f.characteristicTable.size(); ++i) {
        const auto& ch = f.characteristicTable[i];
        // The same rule for measurements, on which decodeValues relies when it indexes the
        // measurement table.
        if (ch.measurementCount && (ch.firstMeasurement < 1 || uint64_t{ch.firstMeasurement} - 1 + ch.measurementCount > M))
            inconsistent(at + charTable + 8 * i, "a characteristic's measurements lie outside the measurement table");
    }
    return size;
}

// The section's size at its start: 0 when the next section starts there.
uint64_t readVersion(const Bytes& r, ResFileContents& c, uint64_t end) {
    const uint64_t at = c.header.vozVersionOffset;
    // `end` is the offset of whatever follows, so equality means there is no block and
    // versionBlock stays unset. A block with a length word of 0 is different: it gives an empty
    // vector and a size of 4.
    if (end == at) return 0;
    const uint32_t length = r.u32(at);
    r.need(at + 4, length, "the engine version block");
    c.versionBlock = std::vector<uint8_t>(r.b.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                          r.b.begin() + static_cast<std::ptrdiff_t>(at + 4 + length));
    return 4 + uint64_t{length};
}

// Fills in names and values as far as the format tables allow. An index that leads nowhere is not
// an inconsistency: the record keeps its raw bytes, and the fields not resolved stay empty.
void decodeValues(const FormatBlock& f, Record& rec) {
    if (!f.hasTables() || rec.familyIndex < 1 || rec.familyIndex > f.familyTable.size()) return;
    const auto& fam = f.familyTable[rec.familyIndex - 1];
    rec.familyName = fam.name;
    if (rec.characteristicIndex < 1 || rec.characteristicIndex > fam.characteristicCount) return;
    // Both indexes count from 1: a first characteristic of 3 and a record index of 2 give table
    // position 3 - 1 + 2 - 1 = 3. readFormat has checked that the family's range lies inside the
    // table.
    const auto& ch = f.characteristicTable[fam.firstCharacteristic - 1 + rec.characteristicIndex - 1];
    rec.characteristicName = ch.name;
    const std::size_t algorithm = std::size_t{fam.firstAlgorithm} + ch.algorithmPosition;  // both from 1
    // Taking 2 off the sum of two numbers counted from 1 gives the position from 0: first
    // algorithm 4 and position 2 give 6 - 2 = 4. The tests for at least 1 come first, so the
    // unsigned subtraction cannot wrap.
    if (fam.firstAlgorithm >= 1 && ch.algorithmPosition >= 1 && ch.algorithmPosition <= fam.algorithmCount &&
        algorithm - 2 < f.algorithmNames.size())
        rec.algorithmName = f.algorithmNames[algorithm - 2];
    // Leaves before the modulo below, which would divide by zero.
    if (ch.measurementCount == 0) return;
    // Values follow the characteristic's measurements, from its first one again for each further block.
    std::size_t pos = 0, sinceProgress = 0;
    // sinceProgress counts the measurements tried since the last value. Without it, a
    // characteristic whose kinds all write no bytes would loop forever, as pos would stay put.
    // With two measurements of kinds 2 and 0x84 a block takes 6 bytes, so 12 value bytes give four
    // values, the names repeating after the second.
    for (std::size_t k = 0; pos < rec.valueBytes.size() && sinceProgress <= ch.measurementCount; ++k) {
        const auto& m = f.measurementTable[ch.firstMeasurement - 1 + (k % ch.measurementCount)];
        ++sinceProgress;
        double number = 0.0;
        std::size_t used = 0;
        const uint32_t low = m.kind & 0xFF;
        // This list has to match the cases of decodeValue: a kind missing here is passed over
        // without using its bytes, and one that decodeValue does not know would end the loop as if
        // the record were cut.
        if (low != 1 && low != 2 && low != 4 && low != 0x42 && low != 0x84) continue;  // such kinds write no bytes
        if (!ResFileReader::decodeValue(rec.valueBytes.data() + pos, rec.valueBytes.size() - pos, m.kind, number, used))
            break;  // cut
        Value v;
        v.kind = m.kind;
        v.name = m.name;
        v.number = number;
        v.bytes.assign(rec.valueBytes.begin() + static_cast<std::ptrdiff_t>(pos),
                       rec.valueBytes.begin() + static_cast<std::ptrdiff_t>(pos + used));
        rec.values.push_back(std::move(v));
        pos += used;
        sinceProgress = 0;
    }
}

// Reads each index item and the records it points to, then checks that the records together cover
// the data exactly. It needs the order of the data and index offsets and the extent of the index
// checked beforehand, which readBody does.
void readJoints(const Bytes& r, ResFileContents& c) {
    const ResultSection& s = c.section;
    const uint64_t dataStart = s.dataOffset, dataEnd = s.indexOffset;
    std::vector<std::pair<uint64_t, uint64_t>> used;  // record ranges, to see that they tile the data
    for (int32_t j = 0; j < s.numItems; ++j) {
        const uint64_t item = s.indexOffset + 8 * static_cast<uint64_t>(j);
        const uint32_t word = r.u32(item);
        Joint joint;
        joint.sortedJointNumber = j;
        joint.offset = word & ~defectiveBit;
        joint.defective = (word & defectiveBit) != 0;
        joint.spcLength = r.u16(item + 4);
        joint.defectLength = r.u16(item + 6);
        const uint64_t total = uint64_t{joint.spcLength} + joint.defectLength;
        // An item without records must be zero throughout and adds no joint, so c.joints holds
        // just those with records, in ascending order of their number.
        if (total == 0) {
            if (word != 0) inconsistent(item, "the index item of joint " + std::to_string(j) + " has no records but is not zero");
            continue;
        }
        const uint64_t first = dataStart + joint.offset;
        // The first test keeps `dataEnd - first` from wrapping when the offset points behind the
        // data.
        if (first > dataEnd || total > dataEnd - first)
            inconsistent(item, "the records of joint " + std::to_string(j) + " lie outside the measurement data");
        used.emplace_back(first, first + total);
        bool degreeSeen = false;
        for (uint64_t pos = first; pos < first + total;) {
            Record rec;
            rec.offset = pos;
            // SPC records come first and defect records start at the boundary. With first 1000,
            // spcLength 7 and defectLength 6, a 7-byte record at 1000 is SPC and the one at 1007
            // is a defect record that has to end by 1013.
            rec.defect = pos >= first + joint.spcLength;
            const uint64_t sectionEnd = rec.defect ? first + total : first + joint.spcLength;
            // The head holds family, characteristic and length, plus the degree in a defect
            // record. The length byte counts the head as well.
            const uint64_t head = rec.defect ? 4 : 3;
            if (sectionEnd - pos < head) inconsistent(pos, "a record of joint " + std::to_string(j) + " is cut");
            rec.familyIndex = r.u8(pos);
            rec.characteristicIndex = r.u8(pos + 1);
            rec.length = r.u8(pos + 2);
            // The lower bound makes every pass advance and keeps the value range below from being
            // negative; the upper bound keeps an SPC record from running into the defect records.
            if (rec.length < head || rec.length > sectionEnd - pos)
                inconsistent(pos + 2, "record length " + std::to_string(rec.length) + " of joint " + std::to_string(j) +
                                          " does not fit its " + (rec.defect ? "defect" : "SPC") + " records");
            if (rec.defect) {
                rec.degree = r.u8(pos + 3);
                // A degree with bit 1 or bit 2 set counts here; a degree of 1 does not.
                degreeSeen = degreeSeen || (rec.degree & 6) != 0;
            }
            rec.valueBytes.assign(r.b.begin() + static_cast<std::ptrdiff_t>(pos + head),
                                  r.b.begin() + static_cast<std::ptrdiff_t>(pos + rec.length));
            decodeValues(c.format, rec);
            joint.records.push_back(std::move(rec));
            // `rec` has been moved from, so the length is taken from the stored record.
            pos += joint.records.back().length;
        }
        // The index bit must be set exactly when at least one defect record has such a degree.
        if (degreeSeen != joint.defective)
            inconsistent(item, "bit 31 of joint " + std::to_string(j) + " disagrees with the degrees of its defect records");
        c.joints.push_back(std::move(joint));
    }
    // Index order need not be data order, so the ranges are sorted before neighbours are compared.
    // If one ends at 1013 and the next starts at 1020, the gap is reported at 1013; if the next
    // starts at 1010, the overlap is reported at 1010.
    std::sort(used.begin(), used.end());
    uint64_t expected = dataStart;
    for (const auto& [from, to] : used) {
        if (from != expected)
            inconsistent(std::min(from, expected), from > expected ? "measurement data that no index item names"
                                                                   : "records of two joints overlap");
        expected = to;
    }
    // Catches bytes after the last range, and also data in a file whose index names no records at
    // all.
    if (expected != dataEnd) inconsistent(expected, "measurement data that no index item names");
}

std::vector<int32_t> readTable(const Bytes& r, uint64_t at, uint64_t end, const char* what) {
    // The order is tested first because the unsigned difference would wrap. Equal offsets give an
    // empty table, and a multiple of 4 lets the loop stop exactly at `end`.
    if (end < at || (end - at) % 4 != 0)
        inconsistent(at, std::string("the ") + what + " occurrence table is not a whole number of counts");
    std::vector<int32_t> t;
    for (uint64_t o = at; o < end; o += 4) t.push_back(r.i32(o));
    return t;
}

void readBody(const Bytes& r, ResFileContents& c) {
    const FileHeader& h = c.header;
    const ResultSection& s = c.section;
    // The sections in the order of their offsets, each starting where the one before it ends.
    if (s.formatDataOffset != bodyStart && h.vozVersionOffset != bodyStart)
        inconsistent(headerSize + 32, "neither the format block nor the version block starts at 818");
    if (s.dataOffset > s.indexOffset) inconsistent(headerSize + 40, "DataOffset lies after IndexOffset");
    // Read before the order of the blocks is settled, because its size is needed to place the
    // version block or the data.
    const uint64_t formatSize = readFormat(r, c);
    uint64_t pos = bodyStart;
    // The format and version blocks may come in either order. If a 438-byte format block is first,
    // the version block has to start at 818 + 438 = 1256; with 10 bytes of text it takes 14 bytes,
    // and the data has to start at 1270.
    if (s.formatDataOffset == bodyStart) {
        pos += formatSize;
        if (h.vozVersionOffset != pos) inconsistent(634, "VozVersionOffset does not follow the format block");
        pos += readVersion(r, c, s.dataOffset);
    } else {
        pos += readVersion(r, c, s.formatDataOffset);
        if (s.formatDataOffset != pos) inconsistent(headerSize + 32, "FormatDataOffset does not follow the version block");
        pos += formatSize;
    }
    if (s.dataOffset != pos) inconsistent(headerSize + 40, "DataOffset does not follow the format and version blocks");
    const uint64_t indexEnd = s.indexOffset + 8 * static_cast<uint64_t>(s.numItems);
    // Ties NumItems to the real file size before readJoints loops over that many items.
    r.need(s.indexOffset, 8 * static_cast<uint64_t>(s.numItems), "the index");
    readJoints(r, c);
    uint64_t tablesAt = indexEnd;
    // A nonzero offset here announces another block between index and tables. Its start is
    // checked, but its length is not read, so the family table's own offset is taken as its end.
    if (h.reserved536 != 0) {
        if (h.reserved536 != indexEnd) inconsistent(536, "the block at the reserved offset does not follow the index");
        tablesAt = h.familyOccurenceOffset;
    }
    if (h.familyOccurenceOffset != tablesAt) inconsistent(622, "FamilyOccurenceOffset does not follow the index");
    // Each table ends where the next one starts and the last one at the end of the file, so the
    // offsets must ascend and stay within it.
    if (h.algorithmOccurenceOffset < h.familyOccurenceOffset || h.characteristicOccurenceOffset < h.algorithmOccurenceOffset ||
        h.characteristicOccurenceOffset > r.b.size())
        inconsistent(626, "the occurrence tables are out of order");
    c.familyOccurences = readTable(r, h.familyOccurenceOffset, h.algorithmOccurenceOffset, "family");
    c.algorithmOccurences = readTable(r, h.algorithmOccurenceOffset, h.characteristicOccurenceOffset, "algorithm");
    c.characteristicOccurences = readTable(r, h.characteristicOccurenceOffset, r.b.size(), "characteristic");
    // The counts are compared when the format block has tables; without them there is nothing to
    // compare the table sizes with.
    if (c.format.hasTables() && c.familyOccurences.size() != static_cast<std::size_t>(c.format.families))
        inconsistent(h.familyOccurenceOffset, "the family occurrence table does not have the format block's families");
    if (c.format.hasTables() && c.algorithmOccurences.size() != static_cast<std::size_t>(c.format.algorithms))
        inconsistent(h.algorithmOccurenceOffset,
                     "the algorithm occurrence table does not have the format block's algorithms");
}

}  // namespace

// Decodes one value at `b`; the low byte of `kind` selects its width and type, and the higher bits
// are ignored. On success `used` is the number of bytes taken. With too few bytes or another kind
// it returns false, with `used` at 0 and `value` unchanged.
bool ResFileReader::decodeValue(const uint8_t* b, std::size_t available, uint32_t kind, double& value, std::size_t& used) {
    used = 0;
    switch (kind & 0xFF) {
        case 1:
            if (available < 1) return false;
            value = static_cast<int8_t>(b[0]);
            used = 1;
            return true;
        case 2:
        case 0x42:
            if (available < 2) return false;
            // The cast to 16 bits restores the sign: the bytes FE FF give 65534, which becomes -2.
            value = static_cast<int16_t>(b[0] | (b[1] << 8));
            used = 2;
            return true;
        case 4: {
            if (available < 4) return false;
            uint32_t u;
            std::memcpy(&u, b, 4);
            value = static_cast<int32_t>(u);
            used = 4;
            return true;
        }
        case 0x84: {
            if (available < 4) return false;
            float f;
            // Copied rather than read through a cast pointer, since a value can start at any
            // address within the record.
            std::memcpy(&f, b, 4);
            value = f;
            used = 4;
            return true;
        }
        default:
            return false;
    }
}

// The contents are declared outside the try block, so everything stored before an Inconsistency
// survives and is returned with it. A joint whose records fail is not among them, as it is added
// after its own checks.
ResFileContents ResFileReader::read(const std::vector<uint8_t>& bytes) {
    ResFileContents c;
    c.fileSize = bytes.size();
    const Bytes r{bytes};
    try {
        readHeader(r, c);
        readSection(r, c);
        readBody(r, c);
    } catch (const Inconsistency& i) {
        c.inconsistency = i;
    }
    return c;
}

std::vector<uint8_t> ResFileReader::readBytes(const std::filesystem::path& file) {
    std::error_code ec;
    // The overload with an error code does not throw, so a failed lookup ends in an InputError
    // like the other failures here.
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) throw InputError(file.string() + ": no such file");
    // Tested up front because on Linux fopen can open a folder for reading, and the failure would
    // come later, from fread.
    if (std::filesystem::is_directory(status)) throw InputError(file.string() + ": a folder, not a results file");
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) throw InputError(file.string() + ": cannot be opened: " + std::strerror(errno));
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    // fread returns 0 both at the end of the file and on an error, and ferror tells them apart.
    // errno is saved before fclose, which may change it.
    const bool failed = std::ferror(f) != 0;
    const int error = errno;
    std::fclose(f);
    if (failed) throw InputError(file.string() + ": cannot be read: " + std::strerror(error));
    if (bytes.empty()) throw InputError(file.string() + ": the file is empty");
    return bytes;
}

// Turns a file that cannot be read into contents with an inconsistency at offset 0, so callers
// handle it like a decoding failure; fileSize is 0 in that case.
ResFileContents ResFileReader::readFile(const std::filesystem::path& file) {
    try {
        return read(readBytes(file));
    } catch (const InputError& e) {
        ResFileContents c;
        c.inconsistency = Inconsistency{0, e.what()};
        return c;
    }
}

}  // namespace resdump
