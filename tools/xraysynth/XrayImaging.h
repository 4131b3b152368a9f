#pragma once
// An imaging model unlike the engine's: a thickness map turned into gray by a
// drawing calibration of its own (a saturating curve towards a white level,
// then a gain and an offset on the whole image), over a board background with
// a gradient and a texture, blurred by a Gaussian point-spread function and
// given noise whose variance grows with the gray. Beside render(), which
// draws through the engine's legacy table; neither changes the other.

#include <cstdint>
#include <vector>

namespace xraysynth {

// gray = offset + gain x (b + (white - b) x (1 - exp(-attenuation x t))), for
// background b and t mils of solder.
struct DrawingCalibration {
    float gain = 1.08f;
    float offset = -4.0f;
    float white = 235.0f;
    float attenuation = 0.055f;  // per mil

    float gray(float background, float thicknessMils) const;
};

// One term of the board texture: amplitude x sin(kx x + px) x sin(ky y + py).
struct TextureWave {
    float amplitude = 0.0f;
    float kx = 0.0f, px = 0.0f;
    float ky = 0.0f, py = 0.0f;
};

struct Imaging {
    DrawingCalibration calibration;
    float background = 60.0f;  // board gray at the frame centre, before the calibration's gain
    float gradientX = 0.0f;    // gray change across the frame's width
    float gradientY = 0.0f;
    std::vector<TextureWave> texture;
    float blurSigma = 0.0f;    // pixels; 0 draws no blur
    float noiseFloor = 0.0f;   // noise sigma at gray 0
    float noisePerGray = 0.0f;  // noise variance added per gray level
};

// The board gray without solder, before the calibration.
std::vector<float> backgroundField(int32_t width, int32_t height, const Imaging& imaging);

// A separable Gaussian of `sigma` pixels over the frame, edges repeated.
void gaussianBlur(std::vector<float>& pixels, int32_t width, int32_t height, float sigma);

// The frame of a thickness map (row by row, mils): calibration, blur, then
// seeded noise, in 0..255.
std::vector<float> renderImaging(const std::vector<float>& thicknessMils, int32_t width, int32_t height,
                                 const Imaging& imaging, uint64_t seed);

}  // namespace xraysynth
