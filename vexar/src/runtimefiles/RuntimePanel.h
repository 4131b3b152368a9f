#pragma once
// An in-memory panel model from which a runtime folder is written
// (RuntimeFolderWriter): the panel's boards (board number = position + 1),
// its calibration mode, family versions, thresholds file and neighbours file,
// the engine's diagnostic switch files, and the calibration files its boards
// name (thickness tables and frame-grabber tables). Optional files are left
// out when not given.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtimefiles/AlgoVerRecord.h"
#include "runtimefiles/DiagSwitchRecord.h"
#include "runtimefiles/RuntimeBoard.h"

class RuntimePanel {
public:
    static constexpr int32_t thicknessTableValues = 769;
    using FrameGrabberTable = std::array<std::array<int16_t, 11>, 8>;

    struct NeighborRecord {
        bool sufficientNeighbors = false;
        std::string packageName;
        std::string pinName;
        int32_t pinNumber = 0;
        double x = 0.0;
        double y = 0.0;
        std::vector<int32_t> neighbors;  // written as given, then -1
    };
    struct NeighborComponent {
        int32_t board = 1;
        int32_t component = 0;
        std::string componentName;
        std::string packageName;
    };
    struct Neighbors {
        float version = 1.1f;
        std::vector<NeighborRecord> records;
        std::vector<NeighborComponent> components;
    };

    std::string name = "PANEL1";
    std::string programName;  // bytes 0 to 79 of PANEL.RTF when given (a compiled panel program)
    bool calibrationObjectMode = false;
    std::vector<RuntimeBoard> boards;
    std::optional<std::vector<AlgoVerRecord>> algoVer;
    std::optional<std::vector<std::string>> thresholds;  // lines of THRSHLDS.RTF
    std::optional<Neighbors> neighbors;
    // File name in the engine data folder ("DIAGBITS.MRF", ...) -> its records.
    std::map<std::string, std::vector<DiagSwitchRecord>> diagSwitches;
    // (FOV size in whole mils, camera setting) -> 769 values; a cross-reference
    // line without one gets a made table (thicknessTable).
    std::map<std::pair<int32_t, int32_t>, std::vector<float>> thicknessTables;
    // FOV size in whole mils -> the 8 records of its frame-grabber file; made when absent.
    std::map<int32_t, FrameGrabberTable> frameGrabberTables;

    // "@<family>_<algorithm> <subtype> <name> <value> "<text1>" "<text2>" "<state>"".
    static std::string thresholdLine(const std::string& family, const std::string& algorithm, int32_t subtype,
                                     const std::string& thresholdName, float value, const std::string& text1,
                                     const std::string& text2, const std::string& state);
    // The FOV size of a cross-reference line as the file names carry it (mils + 0.5, truncated).
    static int32_t roundedFovMils(float mils);
    std::vector<float> thicknessTable(int32_t fovMils, int32_t cameraSetting) const;
    FrameGrabberTable frameGrabberTable(int32_t fovMils) const;
};
