#pragma once
// The engine's calibration, made as on the machine: calibration images of
// steps of known solder thickness on several backgrounds, drawn with the
// benchmark's imaging (never its drawing table), measured, and fitted by the
// engine's own solder thickness calibration; written where the board's
// cross reference names it.

#include <filesystem>
#include <string>
#include <vector>

#include "XrayImaging.h"

namespace detectbench {

struct CalibrationCheck {
    float background = 0.0f;  // drawn board gray
    float thicknessMils = 0.0f;
    float measuredMils = 0.0f;  // what the fitted calibration reads
};

// Fits the calibration, writes it to `file` (binary form) and returns how it
// reads the steps back. Throws std::runtime_error naming the file on a
// failed fit or write.
std::vector<CalibrationCheck> calibrate(const xraysynth::Imaging& imaging, const std::filesystem::path& file);

}  // namespace detectbench
