/*
 * Supplies the derived parts of the panel model: threshold lines, whole-mil FOV sizes and
 * calibration tables. A stored table wins over a made one, and both lookups need the size from
 * roundedFovMils as their key.
 */
#include "runtimefiles/RuntimePanel.h"

#include "runtimefiles/RuntimeFiles.h"

std::string RuntimePanel::thresholdLine(const std::string& family, const std::string& algorithm, int32_t subtype,
                                        const std::string& thresholdName, float value, const std::string& text1,
                                        const std::string& text2, const std::string& state) {
    // The line has no end of its own; thresholdsFile adds it.
    return "@" + family + "_" + algorithm + " " + std::to_string(subtype) + " " + thresholdName + " " +
           runtimefiles::floatText(value) + " \"" + text1 + "\" \"" + text2 + "\" \"" + state + "\"";
}

// 19.4 gives 19 and 19.5 gives 20. In float the sum could itself round up to the next whole
// number, hence the double.
int32_t RuntimePanel::roundedFovMils(float mils) { return static_cast<int32_t>(static_cast<double>(mils) + 0.5); }

std::vector<float> RuntimePanel::thicknessTable(int32_t fovMils, int32_t cameraSetting) const {
    if (auto it = thicknessTables.find({fovMils, cameraSetting}); it != thicknessTables.end()) return it->second;
    std::vector<float> values(thicknessTableValues);
    // Entry 100 for camera setting 2 is 1.0 + 0.002 = 1.002.
    for (int32_t i = 0; i < thicknessTableValues; ++i)
        values[static_cast<std::size_t>(i)] = 0.01f * static_cast<float>(i) + 0.001f * static_cast<float>(cameraSetting);
    return values;
}

RuntimePanel::FrameGrabberTable RuntimePanel::frameGrabberTable(int32_t fovMils) const {
    if (auto it = frameGrabberTables.find(fovMils); it != frameGrabberTables.end()) return it->second;
    FrameGrabberTable t{};
    // Row 7 begins 7, 0, 0, 100, 550; its other six values are zero.
    for (int16_t g = 0; g < 8; ++g) t[static_cast<std::size_t>(g)] = {g, 0, 0, 100, static_cast<int16_t>(200 + 50 * g)};
    return t;
}
