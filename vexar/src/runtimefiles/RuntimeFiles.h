#pragma once
// The bytes of every runtime file, made from the board and panel models:
// the loader's layouts, little-endian, text files with CR LF line ends.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runtimefiles/DiagSwitchRecord.h"
#include "runtimefiles/RuntimeBoard.h"
#include "runtimefiles/RuntimePanel.h"

namespace runtimefiles {

using Bytes = std::vector<uint8_t>;

// Panel files.
Bytes panelFile(const RuntimePanel& panel);  // PANEL.RTF
Bytes boardFile(const RuntimePanel& panel);  // BOARD.RTF, one record per board
Bytes boardRecord(const RuntimeBoard& board);
Bytes algoVerFile(const std::vector<AlgoVerRecord>& records);
std::string thresholdsFile(const std::vector<std::string>& lines);
Bytes neighborsFile(const RuntimePanel::Neighbors& neighbors);  // Neighbors.rtf

// Board files.
Bytes viewDzFile(const std::vector<int32_t>& offsets);
Bytes algoCfgFile(const std::vector<AlgoCfgEntry>& entries);
std::string fovXrefFile(const std::vector<RuntimeBoard::CrossReferenceLine>& lines, bool calibrationObjectMode);
Bytes reportCadFile(const RuntimeBoard::ReportCad& names);  // RPTCAD.RTF
Bytes learnedJointFile(const RuntimeBoard::LearnedJoint& learned);
Bytes learnedSubtypeFile(const std::vector<RuntimeBoard::LearnedSubtypeRecord>& records);

// Calibration and engine data files.
Bytes thicknessTableFile(const std::vector<float>& values);  // TT<fov>_<camera>.DAT
std::string frameGrabberFile(const RuntimePanel::FrameGrabberTable& table);  // NFG<fov>.DAT
Bytes diagSwitchFile(const std::vector<DiagSwitchRecord>& records);

// A float as the shortest text that reads back as the same value.
std::string floatText(float value);

// A name the file cannot hold whole is refused (compat::Error naming it), never cut.
void requireFits(const std::string& name, std::size_t maxLength, const char* what);

// Appends the bytes of a record or number as they lie in memory (little-endian).
template <class T>
void appendBytes(Bytes& out, const T& value) {
    const std::size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

}  // namespace runtimefiles
