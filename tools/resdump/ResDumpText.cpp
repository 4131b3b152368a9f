/*
 * Turns decoded results file contents into plain text, either every field and record or a short
 * digest of the board test. The two public functions read the same const ResFileContents and build
 * their text in a local string stream, so no state is kept between calls. They share small
 * formatters for times, hexadecimal numbers and measured values, and both finish with the line on
 * consistency. Contents whose decoding stopped early can be printed too: fields that were not
 * reached show their default values.
 */
#include "ResDumpText.h"

#include <cstdio>
#include <sstream>

namespace resdump {
namespace {

// The fields are printed as stored, with no calendar check, so an unset time reads 0000-00-00
// 00:00:00. Six 16-bit fields of at most five digits, five separators and the terminator take 36
// characters, which fit the buffer.
std::string time(const DateTime& t) {
    char text[48];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

std::string hex(uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(v));
    return text;
}

std::string bytesText(const std::vector<uint8_t>& b) {
    std::string out;
    char two[4];
    for (uint8_t v : b) {
        std::snprintf(two, sizeof two, "%02X", v);
        // The space goes before each pair except the first, so no trailing space arises and an
        // empty vector gives an empty string.
        if (!out.empty()) out += ' ';
        out += two;
    }
    return out;
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

void inconsistency(std::ostringstream& o, const ResFileContents& c) {
    if (c.inconsistency)
        o << "INCONSISTENT at offset " << c.inconsistency->offset << ": " << c.inconsistency->text << "\n";
    else
        o << "consistent: " << c.fileSize << " bytes\n";
}

// Counts the records of one kind over the joints: defect records for true, SPC records for false.
// Each comparison adds 0 or 1.
std::size_t recordCount(const ResFileContents& c, bool defect) {
    std::size_t n = 0;
    for (const Joint& j : c.joints)
        for (const Record& r : j.records) n += r.defect == defect;
    return n;
}

// The sorted joints of the index without records, as "4, 6-10, 12"; their count in `count`.
std::string withoutRecords(const ResFileContents& c, std::size_t& count) {
    std::string out;
    count = 0;
    std::size_t next = 0;  // into c.joints, ascending
    // -1 means that no run is open; joint numbers start at 0, so it cannot be mistaken for one.
    int32_t runStart = -1;
    // Closes the open run at `last` and does nothing when none is open, so joints with records may
    // follow each other. With 13 items and records for joints 0-3, 5 and 11, joint 5 closes "4",
    // joint 11 closes "6-10" and the call after the loop adds "12"; count ends at 7.
    const auto endRun = [&](int32_t last) {
        if (runStart < 0) return;
        out += (out.empty() ? "" : ", ") + std::to_string(runStart);
        if (last > runStart) out += "-" + std::to_string(last);
        runStart = -1;
    };
    // Walks the item numbers and the ascending joints side by side, so `next` moves forward
    // without searching from the start for each item.
    for (int32_t j = 0; j < c.section.numItems; ++j) {
        while (next < c.joints.size() && c.joints[next].sortedJointNumber < j) ++next;
        const bool has = next < c.joints.size() && c.joints[next].sortedJointNumber == j;
        if (has) {
            endRun(j - 1);
            continue;
        }
        ++count;
        if (runStart < 0) runStart = j;
    }
    // A run that reaches the last item has no later joint to close it. With no items this call
    // finds no open run.
    endRun(c.section.numItems - 1);
    return out;
}

}  // namespace

std::string fullText(const ResFileContents& c) {
    std::ostringstream o;
    const FileHeader& h = c.header;
    const ResultSection& s = c.section;
    o << "file header\n";
    o << "  BoardName \"" << h.boardName << "\", BoardNumber " << h.boardNumber << "\n";
    o << "  PanelName \"" << h.panelName << "\"\n";
    // A field of 80 zero bytes prints as zero, while one with a zero length byte and other bytes
    // set prints as "", a difference the decoded text alone would lose.
    o << "  ProgramName \"" << h.programName << "\", ProgramNameCopy "
      << (h.programNameCopyZero ? std::string("zero") : "\"" + h.programNameCopy + "\"") << "\n";
    o << "  OperatorId \"" << h.operatorId << "\", MachineId \"" << h.machineId << "\"\n";
    o << "  TestStartTime " << time(h.testStart) << ", TestEndTime " << time(h.testEnd) << "\n";
    o << "  MachineStatusFlags " << hex(h.machineStatusFlags) << "\n";
    o << "  ReportCadCopyName \"" << h.reportCadCopyName << "\", ReportCadProgramId " << h.reportCadProgramId[0] << " "
      << h.reportCadProgramId[1] << " " << h.reportCadProgramId[2] << "\n";
    o << "  AlignmentTimeMs " << h.alignmentTimeMs << ", SurfaceMapTimeMs " << h.surfaceMapTimeMs << "\n";
    o << "  offsets: result section " << h.resultSectionOffset << ", version " << h.vozVersionOffset << ", family table "
      << h.familyOccurenceOffset << ", algorithm table " << h.algorithmOccurenceOffset << ", characteristic table "
      << h.characteristicOccurenceOffset << "\n";
    o << "result section \"" << s.name << "\"\n";
    o << "  NumProcessedJoints " << s.numProcessedJoints << ", NumBadJoints " << s.numBadJoints << ", NumItems "
      << s.numItems << "\n";
    o << "  offsets: format " << s.formatDataOffset << ", data " << s.dataOffset << ", index " << s.indexOffset << "\n";
    const FormatBlock& f = c.format;
    o << "format block: " << f.bytes.size() << " bytes, " << f.families << " families, " << f.algorithms
      << " algorithms, " << f.characteristics << " characteristics, " << f.measurements << " measurements\n";
    // Families are numbered from 1 here to match the family index that the records carry.
    for (std::size_t i = 0; i < f.familyTable.size(); ++i)
        o << "  family " << i + 1 << " \"" << f.familyTable[i].name << "\": characteristics from "
          << f.familyTable[i].firstCharacteristic << " (" << f.familyTable[i].characteristicCount << ")\n";
    if (c.versionBlock)
        o << "version block: " << c.versionBlock->size() << " bytes \""
          << std::string(c.versionBlock->begin(), c.versionBlock->end()) << "\"\n";
    else
        o << "version block: none\n";
    for (const Joint& j : c.joints) {
        o << "joint " << j.sortedJointNumber << ": offset " << j.offset << (j.defective ? ", defective" : "") << ", SPC "
          << j.spcLength << " bytes, defects " << j.defectLength << " bytes\n";
        for (const Record& r : j.records) {
            // The 8-bit fields are cast to int because a stream would print them as characters.
            o << "  " << (r.defect ? "defect" : "SPC") << " record at " << r.offset << ": family " << int(r.familyIndex)
              << ", characteristic " << int(r.characteristicIndex);
            // The names appear when the record's characteristic was found in the format tables; a
            // family name alone is not printed.
            if (!r.characteristicName.empty()) o << " \"" << r.familyName << " " << r.characteristicName << "\"";
            o << ", length " << int(r.length);
            if (r.defect) o << ", degree " << int(r.degree);
            o << "\n";
            // The raw bytes stand in when no value was decoded, for instance when the format block
            // has no tables or the record's indexes do not lead to an entry.
            if (r.values.empty()) {
                o << "    values: " << bytesText(r.valueBytes) << "\n";
            } else {
                for (const Value& v : r.values)
                    o << "    " << v.name << " = " << number(v.number) << " (kind " << hex(v.kind.value_or(0)) << ")\n";
            }
        }
    }
    auto table = [&](const char* name, const std::vector<int32_t>& t) {
        o << name << " occurrences:";
        for (int32_t v : t) o << " " << v;
        o << "\n";
    };
    table("family", c.familyOccurences);
    table("algorithm", c.algorithmOccurences);
    table("characteristic", c.characteristicOccurences);
    inconsistency(o, c);
    return o.str();
}

std::string summaryText(const ResFileContents& c) {
    std::ostringstream o;
    const FileHeader& h = c.header;
    std::size_t defective = 0;
    // Counts the joints marked by their own index item, which is printed beside the bad count from
    // the section header without comparing the two.
    for (const Joint& j : c.joints) defective += j.defective;
    o << "board \"" << h.boardName << "\" #" << h.boardNumber << " of panel \"" << h.panelName << "\", program \""
      << h.programName << "\", machine \"" << h.machineId << "\"\n";
    o << "tested " << time(h.testStart) << " to " << time(h.testEnd) << " by \"" << h.operatorId << "\"\n";
    o << "joints: " << c.section.numProcessedJoints << " processed, " << c.section.numBadJoints << " bad, "
      << c.joints.size() << " with records, " << defective << " marked defective\n";
    // The index holds an item for every sorted joint of the board: one without records was not inspected.
    if (c.consistent()) {
        // Restricted to consistent contents because decoding that stopped early leaves joints out
        // of the list, and they would be reported as not inspected.
        std::size_t count = 0;
        const std::string absent = withoutRecords(c, count);
        o << "joints without records (not inspected): ";
        if (count == 0)
            o << "none\n";
        else
            o << count << " of " << c.section.numItems << ": " << absent << "\n";
    }
    o << "records: " << recordCount(c, false) << " SPC, " << recordCount(c, true) << " defect\n";
    inconsistency(o, c);
    return o.str();
}

}  // namespace resdump
