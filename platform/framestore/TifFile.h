#pragma once
// Baseline TIFF of an 8-bit grey image: little-endian, one uncompressed
// strip, BlackIsZero. The grey values of a float image are rounded to the
// nearest whole number and clamped to 0..255 (NaN gives 0).

#include <cstdint>
#include <string>
#include <vector>

namespace tiffile {

// The whole file of a width x height image (row-major, stride = width).
std::string grayTif(const float* pixels, int32_t width, int32_t height);
// Writes the file at the path; 0 on success, else the system's error code (a
// partly written file is removed).
int32_t writeGrayTif(const char* path, const float* pixels, int32_t width, int32_t height);
uint8_t toGray(float value);

// Reads back an uncompressed 8-bit grey TIFF of one or more strips (as
// written above), every offset and count checked against the bytes. False
// for anything else.
bool readGrayTif(const std::string& bytes, int32_t& width, int32_t& height, std::vector<uint8_t>& pixels);

}  // namespace tiffile
