/*
 * Lays out the binary tables as the raw memory of their records, one function for each kind of
 * file. Lists are written in the caller's order with no count or terminator, so a record is found
 * by its place and an empty list gives an empty file. Only the two learned tables put a header
 * before their data.
 */
#include <algorithm>
#include <cstring>

#include "runtimefiles/BoardRecord.h"
#include "runtimefiles/LearnedJointHeader.h"
#include "runtimefiles/LearnedSubtypeHeader.h"
#include "runtimefiles/PanelRecord.h"
#include "runtimefiles/RuntimeFiles.h"
#include "runtimefiles/ViewDzEntry.h"

namespace runtimefiles {
namespace {

// The reference to an array keeps sizeof field at 80, where a pointer would give its own size. A
// name may have 79 characters, so at least one zero always follows it.
void copyName(char (&field)[80], const std::string& name) {
    requireFits(name, sizeof field - 1, "board name");
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name.data(), name.size());
}

}  // namespace

Bytes panelFile(const RuntimePanel& panel) {
    PanelRecord r{};
    // The program name lies over the start of the record's unused bytes; without one they stay as
    // initialised.
    if (!panel.programName.empty()) {
        requireFits(panel.programName, 79, "program name");
        std::memcpy(r.unused0, panel.programName.data(), panel.programName.size());
    }
    if (panel.calibrationObjectMode) r.flags |= PanelRecord::calibrationObjectMode;
    Bytes out;
    appendBytes(out, r);
    return out;
}

// The counts are taken from the board at the time of the call, so a board changed before its own
// tables are written would no longer match its record.
Bytes boardRecord(const RuntimeBoard& board) {
    BoardRecord r{};
    copyName(r.firstName, board.name);
    copyName(r.secondName, board.secondBoardName());
    r.viewCount = static_cast<int32_t>(board.views.size());
    r.jointRecordCount = board.jointRecordCount();
    r.totalSortedJointCount = board.sortedJointCount();
    r.configurationCount = static_cast<int32_t>(board.algoConfiguration().size());
    r.fovCount = static_cast<int32_t>(board.fovMils.size());
    r.crossReferenceCapacity = board.capacity();
    Bytes out;
    appendBytes(out, r);
    return out;
}

// A record does not hold its board number: the second record is board 2, so the order of
// panel.boards matters.
Bytes boardFile(const RuntimePanel& panel) {
    Bytes out;
    for (const RuntimeBoard& b : panel.boards) {
        const Bytes r = boardRecord(b);
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

Bytes algoVerFile(const std::vector<AlgoVerRecord>& records) {
    Bytes out;
    for (const AlgoVerRecord& r : records) appendBytes(out, r);
    return out;
}

// Nothing in an entry names its view, so a view cannot be left out without moving the later ones.
Bytes viewDzFile(const std::vector<int32_t>& offsets) {
    Bytes out;
    for (int32_t z : offsets) appendBytes(out, ViewDzEntry{z});
    return out;
}

Bytes algoCfgFile(const std::vector<AlgoCfgEntry>& entries) {
    Bytes out;
    for (const AlgoCfgEntry& e : entries) appendBytes(out, e);
    return out;
}

Bytes learnedJointFile(const RuntimeBoard::LearnedJoint& learned) {
    // The header, then the records, each copied into place.
    Bytes out(sizeof(LearnedJointHeader) + learned.records.size());
    const LearnedJointHeader header{learned.recordSize};
    std::memcpy(out.data(), &header, sizeof header);
    // The data() of an empty vector may be null, which memcpy must not be given even for zero
    // bytes; the file is then the header alone.
    if (!learned.records.empty())
        std::memcpy(out.data() + sizeof header, learned.records.data(), learned.records.size());
    return out;
}

// Records differ in length, so a reader gets to the next one by stepping over the header and then
// h.length bytes.
Bytes learnedSubtypeFile(const std::vector<RuntimeBoard::LearnedSubtypeRecord>& records) {
    Bytes out;
    for (const auto& r : records) {
        LearnedSubtypeHeader h{};
        h.family = r.family;
        h.index = r.index;
        h.length = static_cast<int16_t>(r.data.size());
        appendBytes(out, h);
        out.insert(out.end(), r.data.begin(), r.data.end());
    }
    return out;
}

// Four bytes a value: the 769 values of a made table give 3076 bytes.
Bytes thicknessTableFile(const std::vector<float>& values) {
    Bytes out;
    for (float v : values) appendBytes(out, v);
    return out;
}

Bytes diagSwitchFile(const std::vector<DiagSwitchRecord>& records) {
    Bytes out;
    for (const DiagSwitchRecord& r : records) appendBytes(out, r);
    return out;
}

}  // namespace runtimefiles
