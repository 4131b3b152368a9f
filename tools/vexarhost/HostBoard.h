#pragma once
// Puts a board into the engine and its images into a folder: the in-memory
// runtime tables of a RuntimeBoard become the engine's board data (the board
// file loader is not built yet), and every view and slice gets a PGM image.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "runtimefiles/RuntimeBoard.h"

class CVexar;

namespace vexarhost {

// "v<view>_s<slice>.pgm", the image manager's file of a view's slice.
std::string imageName(int32_t view, int32_t slice);

// Also writes the board's report CAD file where the engine reads it.
void installBoard(CVexar& engine, const RuntimeBoard& board, const std::string& panel, const std::string& boardName,
                  int32_t boardNumber);

// One flat image per view and slice of the board, grey `value(view, slice)`.
void writeBoardImages(const std::filesystem::path& folder, const RuntimeBoard& board, int32_t width, int32_t height,
                      const std::function<float(int32_t view, int32_t slice)>& value);

// A board of `views` views with `slices` slices each; every view has two
// subviews (at 0 and at `secondAngle` degrees) running algorithms 1 and 2 of
// `family` on each slice; joints alternate between one record and two records
// with flags 0x08 and 0x10, side by side along x (4 pixels apart, from 10).
// The most joints per subview whose regions makeTestBoard lays inside a frame of
// width x height pixels; 0 when the frame takes none.
int32_t testBoardJointsFitting(int32_t frameWidth, int32_t frameHeight);

RuntimeBoard makeTestBoard(int32_t views, int32_t slices, int32_t jointsPerSubview, int32_t secondAngle = 45,
                           uint8_t family = 1, float fovMils = 1000.0f);

}  // namespace vexarhost
