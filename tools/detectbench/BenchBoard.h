#pragma once
// The benchmark's boards: eight 6 x 6 ORB2 ball-grid arrays (40-mil pitch,
// 20-mil balls) in two 2 x 2 groups with the demo's slices and thresholds, at
// 800 mils over 512 pixels: at 0, 30 and 45 degrees in square frames, one view
// a group; and, for the reduced run, at 90 and 270 degrees in frames of 512 x
// 224 and at 30 and 45 degrees in frames of 512 x 256. Written as a panel program and compiled by the board compiler
// in calibration-object mode, so the engine measures through the calibration
// made from drawn calibration images; and the joints' places in the view
// images, read back from the engine's load.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class CIASCAD;

namespace detectbench {

constexpr float ballMils = 20.0f;
constexpr float pitchMils = 40.0f;
constexpr float fovMils = 800.0f;
constexpr int32_t ballsPerSide = 6;
constexpr int32_t frameSize = 512;
constexpr const char* calibrationName = "BENCHCAL";

// A board: its program name, its frame, the rotation of each of its
// components in board order, and the components' distance inside a group in mils.
struct BoardShape {
    std::string program;
    int32_t frameWidth = frameSize, frameHeight = frameSize;
    std::vector<int32_t> rotations;
    double spacing = 320.0;
};

// [0] the square board, [1] the board of quarter-turned components in frames of unequal sides, [2] the board
// of components at 30 and 45 degrees filling views of unequal sides to their corners.
const std::vector<BoardShape>& boardShapes();

// The "@" lines of a thresholds file; throws std::runtime_error naming the
// file when it cannot be read or holds none.
std::vector<std::string> thresholdLines(const std::filesystem::path& file);

struct CompiledBoard {
    std::string program;
    std::string key;  // the instance's board name
    int32_t boardNumber = 1;
    int32_t shape = 0;  // in boardShapes()
};

// Writes the panel program of boardShapes()[shape] below ndfRoot, compiles it
// into rtfRoot for its frame with the demo's threshold lines (a thresholds
// file of "@" lines) and returns the instance.
CompiledBoard compileBoard(const std::filesystem::path& ndfRoot, const std::filesystem::path& rtfRoot,
                           const std::filesystem::path& thresholdsFile, int32_t shape);

struct BoardJoint {
    int32_t sorted = 0;
    int32_t view = 0;
    int32_t component = 0;
    int32_t ball = 0;  // pin number - 1
    float x = 0.0f, y = 0.0f;  // the pad centre in the view image
};

struct BoardLayout {
    int32_t frameWidth = frameSize, frameHeight = frameSize;
    std::vector<BoardJoint> joints;
    std::vector<int32_t> slices;  // per view
    float milsPerPixel = 0.0f;
    // Per component: joint index of each ball, and its column and row steps in pixels.
    std::vector<std::vector<int32_t>> balls;
    std::vector<float> columnX, columnY, rowX, rowY;
};

// From the engine's geometry of the loaded board of that shape; throws
// std::runtime_error when a component's balls are not all there.
BoardLayout layoutOf(const CIASCAD& cad, const BoardShape& shape);

}  // namespace detectbench
