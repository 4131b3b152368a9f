#pragma once
// Drawing a compiled board instance: the engine loads the instance from its
// runtime folder and builds every subview's joint geometry, and each view's
// slices are drawn from that geometry (ORB2 joints as balls, other families'
// joints as their pad of solder) with the planted defects.
//
// Plant lines: `<component> <pin> void|bridge <pin2>|missing|shift <dx> <dy>`,
// dx and dy in mils along the image axes (x right, y down); "#" starts a
// comment. Frames go to `v<view>_s<slice>.pgm` in the out folder, with
// planted.txt, one line per plant: component, pin, defect, "joint" and the
// sorted joint number, "view" and the view, and for a bridge the second pin
// and its joint.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

class CIASCAD;

namespace xraysynth {

// A frame or planted.txt that could not be written.
struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Plant {
    enum class Kind { Void, Bridge, Missing, Shift };
    std::size_t line = 0;
    std::string component;
    std::string pin;
    Kind kind = Kind::Void;
    std::string pin2;
    float dxMils = 0.0f;
    float dyMils = 0.0f;
};

// Throws std::runtime_error naming the file and the line.
std::vector<Plant> readPlants(const std::filesystem::path& file);
std::vector<Plant> parsePlants(const std::string& text, const std::string& fileName);

struct SynthOptions {
    int32_t frameWidth = 512;
    int32_t frameHeight = 512;
    float ballThicknessMils = 10.0f;
    float background = 60.0f;
    float noiseSigma = 1.0f;
};

// Draws every view and slice of the loaded board into `out` and writes
// planted.txt. Throws std::runtime_error naming the plant line for a plant on
// an unknown component or pin, or one that leaves the frame.
void drawBoard(const CIASCAD& cad, const std::vector<Plant>& plants, const std::string& plantFile,
               const std::filesystem::path& out, const SynthOptions& options = {});

}  // namespace xraysynth
