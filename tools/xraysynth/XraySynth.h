#pragma once
// A synthetic X-ray renderer for test boards: per slice, solder shapes (balls
// as discs, pads as rectangles, bridges as bands, voids as discs of less
// solder inside a ball) make a thickness map with area-weighted edges, which
// the view's legacy thickness table turns into gray above a background gray
// (solder absorbs, so it shows brighter); seeded Gaussian noise is added. The legacy table rule is the one the
// engine measures with, so drawing and measuring agree.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace xraysynth {

// A disc of solder; a negative thickness takes solder away (a void).
struct Disc {
    float x = 0.0f;  // centre, pixels (pixel centres at whole numbers)
    float y = 0.0f;
    float diameter = 0.0f;
    float thicknessMils = 0.0f;
};

// A band of solder of `width` pixels between two points (a bridge).
struct Band {
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    float width = 0.0f;
    float thicknessMils = 0.0f;
};

// An axis-aligned rectangle of solder (a pad of another family's joint).
struct Rect {
    float x = 0.0f;  // centre
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float thicknessMils = 0.0f;
};

struct Slice {
    std::vector<Disc> discs;
    std::vector<Band> bands;
    std::vector<Rect> rects;
};

struct Frame {
    int32_t width = 0;
    int32_t height = 0;
    float background = 60.0f;  // gray without solder
    float noiseSigma = 0.0f;    // gray levels
    uint32_t seed = 1;
};

// The legacy table of 769 floats this renderer documents: at any background,
// each mil of solder brightens by `grayPerMil` gray levels (factor section 1,
// thickness section r / grayPerMil, gray ratio section grayPerMil x t / 10).
std::vector<float> linearLegacyTable(float grayPerMil = 6.0f);

// Thickness in mils per pixel, row by row.
std::vector<float> thicknessMap(const Slice& slice, int32_t width, int32_t height);
// Gray per pixel: background plus the table's delta gray of the thickness, plus noise, in 0..255.
std::vector<float> render(const Slice& slice, const Frame& frame, const std::vector<float>& legacyTable);

// A ball-grid array: rows x columns of balls at a pitch, turned by `angle`
// degrees about its centre; defects are planted on the balls it lists.
struct BgaComponent {
    float centreX = 0.0f;
    float centreY = 0.0f;
    int32_t rows = 1;
    int32_t columns = 1;
    float pitch = 10.0f;         // pixels
    float ballDiameter = 5.0f;   // pixels
    float thicknessMils = 10.0f;
    int32_t angle = 0;           // degrees
    float shiftX = 0.0f;         // the whole component moved (pixels)
    float shiftY = 0.0f;

    // Ball k = row x columns + column: its centre before the shift.
    void ballCentre(int32_t k, float& x, float& y) const;
};

struct Defects {
    struct Void {
        int32_t ball = 0;
        float diameter = 0.0f;       // pixels
        float thicknessLossMils = 0.0f;
        float dx = 0.0f, dy = 0.0f;  // offset from the ball centre
    };
    struct Bridge {
        int32_t ball = 0;
        int32_t other = 0;
        float width = 0.0f;  // pixels
        float thicknessMils = 0.0f;
    };
    struct Moved {
        int32_t ball = 0;
        float dx = 0.0f, dy = 0.0f;
    };
    struct Resized {
        int32_t ball = 0;
        float diameter = 0.0f;
    };
    std::vector<Void> voids;
    std::vector<Bridge> bridges;
    std::vector<int32_t> missing;
    std::vector<Moved> misplaced;
    std::vector<Resized> resized;
};

// Adds the component's balls (with its defects) to a slice.
void addComponent(Slice& slice, const BgaComponent& component, const Defects& defects = {});

// "v<view>_s<slice>.pgm" in the folder, 8 bits, as the image server reads it.
bool writeFrame(const std::filesystem::path& folder, int32_t view, int32_t slice, int32_t width, int32_t height,
                const std::vector<float>& pixels, std::string& error);
// A legacy table file of 769 little-endian floats (3076 bytes), written atomically.
bool writeLegacyTable(const std::filesystem::path& file, const std::vector<float>& table, std::string& error);

}  // namespace xraysynth
