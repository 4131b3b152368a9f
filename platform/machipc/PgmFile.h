#pragma once
// Binary PGM images ("P5"): 8-bit (maxval up to 255) or 16-bit big-endian
// (maxval 256 to 65535) grey values, read as floats as the file gives them
// (the reader scales by `maxval`). A header that is not P5,
// a maxval outside 1 to 65535 or pixels cut short is an error naming the file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct PgmFile {
    int32_t width = 0;
    int32_t height = 0;
    int32_t maxval = 255;
    std::vector<float> pixels;

    // False with `error` set when the file cannot be read or is malformed.
    static bool read(const std::filesystem::path& file, PgmFile& out, std::string& error);
    // Writes an 8-bit (maxval up to 255) or 16-bit (maxval 256 to 65535) file of the values, clamped;
    // another maxval is refused.
    static bool write(const std::filesystem::path& file, int32_t width, int32_t height, const std::vector<float>& pixels,
                      int32_t maxval = 255);
};
