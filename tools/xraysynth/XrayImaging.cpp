/*
 * Turns a map of solder thickness into a gray image with the flaws of a real detector.
 * renderImaging leads: it builds the uneven background, converts each pixel's thickness to gray
 * over it, blurs, and then adds noise. Blurring before the noise matters, as the other order would
 * smooth the grain away. Images are float arrays stored row by row, and the noise depends only on
 * the seed, so equal input gives an equal image.
 */
#include "XrayImaging.h"

#include <algorithm>
#include <cmath>

namespace xraysynth {
namespace {

// One step of the SplitMix64 generator: state moves on by a fixed amount and the result is a
// scrambled copy of it. The unsigned overflow is intended.
uint64_t splitmix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// 65536 standard normal values at the midpoints of equal probability steps.
const std::vector<float>& normalTable() {
    static const std::vector<float> table = [] {
        std::vector<float> t(65536);
        for (std::size_t i = 0; i < t.size(); ++i) {
            // The half step keeps p off 0 and 1, where the inverse is infinite. The first entry
            // has p = 0.5 / 65536 and comes out near -4.3.
            const double p = (static_cast<double>(i) + 0.5) / static_cast<double>(t.size());
            // Inverse of the normal distribution by bisection on erfc.
            double lo = -9.0, hi = 9.0;
            for (int k = 0; k < 60; ++k) {
                const double mid = 0.5 * (lo + hi);
                if (0.5 * std::erfc(-mid / std::sqrt(2.0)) < p)
                    lo = mid;
                else
                    hi = mid;
            }
            t[i] = static_cast<float>(0.5 * (lo + hi));
        }
        return t;
    }();
    return table;
}

}  // namespace

// Gray rises from the background towards white as solder gets thicker, and negative thickness
// counts as none. With background 60, white 200 and an exponential of 0.5, g is 130 before gain
// and offset.
float DrawingCalibration::gray(float background, float thicknessMils) const {
    const float t = std::max(thicknessMils, 0.0f);
    const float g = background + (white - background) * (1.0f - std::exp(-attenuation * t));
    return offset + gain * g;
}

std::vector<float> backgroundField(int32_t width, int32_t height, const Imaging& im) {
    const std::size_t w = static_cast<std::size_t>(std::max(width, 0)), h = static_cast<std::size_t>(std::max(height, 0));
    std::vector<float> field(w * h, im.background);
    if (field.empty()) return field;
    std::vector<float> row(w), column(h);
    // The gradient is the full change from edge to edge, centred on zero: 10 gives -5 at the left
    // and 5 at the right. The lower limit of 1 avoids dividing by zero in an image one pixel wide.
    for (std::size_t x = 0; x < w; ++x)
        row[x] = im.gradientX * (static_cast<float>(x) / static_cast<float>(std::max<std::size_t>(w - 1, 1)) - 0.5f);
    for (std::size_t y = 0; y < h; ++y)
        column[y] = im.gradientY * (static_cast<float>(y) / static_cast<float>(std::max<std::size_t>(h - 1, 1)) - 0.5f);
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x) field[y * w + x] += row[x] + column[y];
    // Each wave is a product of a row part and a column part, so 512 by 512 pixels need 1,024
    // sines instead of 262,144. The amplitude goes into one part only, or it would count twice.
    std::vector<float> sx(w), sy(h);
    for (const TextureWave& t : im.texture) {
        for (std::size_t x = 0; x < w; ++x) sx[x] = t.amplitude * std::sin(t.kx * static_cast<float>(x) + t.px);
        for (std::size_t y = 0; y < h; ++y) sy[y] = std::sin(t.ky * static_cast<float>(y) + t.py);
        for (std::size_t y = 0; y < h; ++y)
            for (std::size_t x = 0; x < w; ++x) field[y * w + x] += sx[x] * sy[y];
    }
    return field;
}

void gaussianBlur(std::vector<float>& pixels, int32_t width, int32_t height, float sigma) {
    // Written as a negation so that a NaN sigma also leaves the image as it is.
    if (!(sigma > 0.0f) || width <= 0 || height <= 0) return;
    // The kernel reaches three sigma to each side, rounded up: sigma 1.2 gives r = 4 and nine
    // weights.
    const int32_t r = std::max(1, static_cast<int32_t>(std::ceil(3.0f * sigma)));
    std::vector<float> k(static_cast<std::size_t>(2 * r + 1));
    float sum = 0.0f;
    for (int32_t i = -r; i <= r; ++i)
        sum += k[static_cast<std::size_t>(i + r)] = std::exp(-0.5f * static_cast<float>(i * i) / (sigma * sigma));
    // Weights that add up to one keep the gray of a flat area unchanged.
    for (float& v : k) v /= sum;
    const std::size_t w = static_cast<std::size_t>(width);
    std::vector<float> line(static_cast<std::size_t>(std::max(width, height)) + 2 * static_cast<std::size_t>(r));
    // Blurs count lines in place; step leads to the next pixel on a line and stride to the next
    // line. Each line is first copied with its end pixels repeated r times, so the sums read no
    // pixel already overwritten and need no special case at the edges.
    auto pass = [&](int32_t count, int32_t length, std::size_t step, std::size_t stride) {
        for (int32_t c = 0; c < count; ++c) {
            float* p = pixels.data() + static_cast<std::size_t>(c) * stride;
            for (int32_t i = -r; i < length + r; ++i)
                line[static_cast<std::size_t>(i + r)] =
                    p[static_cast<std::size_t>(std::clamp(i, 0, length - 1)) * step];
            for (int32_t i = 0; i < length; ++i) {
                const float* l = line.data() + i;
                float v = 0.0f;
                for (int32_t j = 0; j <= 2 * r; ++j) v += k[static_cast<std::size_t>(j)] * l[j];
                p[static_cast<std::size_t>(i) * step] = v;
            }
        }
    };
    pass(height, width, 1, w);
    pass(width, height, w, 1);
}

std::vector<float> renderImaging(const std::vector<float>& thickness, int32_t width, int32_t height, const Imaging& im,
                                 uint64_t seed) {
    std::vector<float> gray = backgroundField(width, height, im);
    // An empty result tells the caller that thickness does not hold width times height values.
    if (gray.size() != thickness.size()) return {};
    for (std::size_t i = 0; i < gray.size(); ++i) gray[i] = im.calibration.gray(gray[i], thickness[i]);
    gaussianBlur(gray, width, height, im.blurSigma);
    const std::vector<float>& normal = normalTable();
    uint64_t state = seed;
    const float floor2 = im.noiseFloor * im.noiseFloor;
    // One 64-bit draw serves four pixels, 16 bits each, which matches the 65,536 table entries.
    // Ten pixels take three draws, the last used for two.
    for (std::size_t i = 0; i < gray.size(); i += 4) {
        const uint64_t bits = splitmix(state);
        for (std::size_t j = 0; j < 4 && i + j < gray.size(); ++j) {
            float& g = gray[i + j];
            // The variance grows with gray on top of a fixed floor: a floor of 1 and 0.03 per gray
            // give a sigma of 2 at gray 100.
            const float sigma = std::sqrt(floor2 + im.noisePerGray * std::max(g, 0.0f));
            g = std::clamp(g + sigma * normal[(bits >> (16 * j)) & 0xFFFF], 0.0f, 255.0f);
        }
    }
    return gray;
}

}  // namespace xraysynth
