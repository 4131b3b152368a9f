/*
 * Draws images of solder steps on five backgrounds, measures each step against the bare board
 * beside it, fits a ThickCal to the 30 resulting points and writes it to the given file. The
 * points travel in four parallel arrays that must grow together. Afterwards the fit is asked for
 * thicknesses at grays computed straight from the drawing's calibration, and those readings are
 * returned.
 */
#include "BenchCalibration.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "compat/TextFile.h"
#include "utilkit/UtilkitHook.h"
#include "vexarlib/calibration/ThickCal.h"

namespace detectbench {
namespace {

// The fit's plots wait for the operator: answered at once.
struct Answered : UtilkitHook {
    // Hooks itself in for as long as the object lives. The destructor sets the hook to null and
    // does not restore an earlier one, so these objects must not be nested.
    Answered() { UtilkitHook::setHook(this); }
    ~Answered() override { UtilkitHook::setHook(nullptr); }
    void messageBox(const std::string&, const std::string&) override {}
};

// 256 / 64 gives 4 x 4 squares. Square 0 stays bare, so there is room for at most 15 thicknesses.
constexpr int32_t side = 256;
constexpr int32_t step = 64;  // a square of one thickness
const std::vector<float> thicknesses{1.0f, 3.0f, 6.0f, 10.0f, 15.0f, 21.0f};
const std::vector<float> backgrounds{20.0f, 45.0f, 70.0f, 100.0f, 130.0f};

// Mean and deviation of the square of half a step at (cx, cy).
void measure(const std::vector<float>& frame, int32_t cx, int32_t cy, float& mean, float& sigma) {
    double s = 0, s2 = 0;
    int32_t n = 0;
    // The window covers 32 x 32 pixels in the middle of a 64-pixel square, which leaves 16 pixels
    // on each side for blurred borders to die out.
    for (int32_t y = cy - step / 4; y < cy + step / 4; ++y)
        for (int32_t x = cx - step / 4; x < cx + step / 4; ++x) {
            const double v = frame[static_cast<std::size_t>(y) * side + static_cast<std::size_t>(x)];
            s += v;
            s2 += v * v;
            ++n;
        }
    mean = static_cast<float>(s / n);
    // On an even square rounding can push the variance slightly below zero, and the root would
    // then be NaN.
    sigma = static_cast<float>(std::sqrt(std::max(0.0, s2 / n - (s / n) * (s / n))));
}

}  // namespace

std::vector<CalibrationCheck> calibrate(const xraysynth::Imaging& drawing, const std::filesystem::path& file) {
    // A copy, so the caller's drawing keeps its gradient and texture. Both are removed here
    // because they would change the gray between the bare square and a step for reasons other than
    // thickness.
    xraysynth::Imaging im = drawing;
    im.gradientX = im.gradientY = 0.0f;
    im.texture.clear();
    std::vector<float> pointBackground, pointDelta, pointSigma;
    std::vector<uint32_t> index;
    // A fixed start makes each run draw the same images, and the increment gives each background
    // its own seed.
    uint64_t seed = 7;
    for (float b : backgrounds) {
        // One frame per background: the bare board in the first square, then a square per thickness.
        im.background = b;
        std::vector<float> map(static_cast<std::size_t>(side) * side, 0.0f);
        for (std::size_t k = 0; k < thicknesses.size(); ++k) {
            // q starts at 1 to skip the bare square: q = 3 begins at (192, 0), q = 4 wraps to (0,
            // 64) and q = 6 is at (128, 64).
            const int32_t q = static_cast<int32_t>(k) + 1, x0 = (q % 4) * step, y0 = (q / 4) * step;
            for (int32_t y = y0; y < y0 + step; ++y)
                for (int32_t x = x0; x < x0 + step; ++x)
                    map[static_cast<std::size_t>(y) * side + static_cast<std::size_t>(x)] = thicknesses[k];
        }
        const std::vector<float> frame = xraysynth::renderImaging(map, side, side, im, seed++);
        float ground = 0, groundSigma = 0;
        measure(frame, step / 2, step / 2, ground, groundSigma);
        for (std::size_t k = 0; k < thicknesses.size(); ++k) {
            const int32_t q = static_cast<int32_t>(k) + 1;
            float mean = 0, sigma = 0;
            measure(frame, (q % 4) * step + step / 2, (q / 4) * step + step / 2, mean, sigma);
            pointBackground.push_back(ground);
            pointDelta.push_back(mean - ground);
            // The floor keeps a nearly noise-free square from passing a deviation of zero to the
            // fit.
            pointSigma.push_back(std::max(sigma, 0.5f));
            index.push_back(static_cast<uint32_t>(k));
        }
    }
    std::vector<CalibrationCheck> checks;
    try {
        // Has to exist before the fit starts, since the fit may raise message boxes.
        Answered answered;
        ThickCal cal(static_cast<uint32_t>(thicknesses.size()), thicknesses.data(),
                     static_cast<uint32_t>(pointBackground.size()), pointBackground.data(), pointDelta.data(),
                     pointSigma.data(), index.data());
        // Set before the object is streamed, so that the bytes are in binary form. They are
        // collected in memory first, so the file writer is not created if streaming throws.
        cal.binaryIOMode = true;
        std::ostringstream bytes;
        bytes << cal;
        compat::AtomicFileWriter w(file);
        w.writeBytes(bytes.str());
        w.commit();
        // How it reads thicknesses between and beyond the steps, on the board's grays.
        for (float b : {40.0f, 60.0f, 90.0f})
            for (float t : {2.0f, 5.0f, 8.0f, 10.0f, 12.0f, 18.0f}) {
                // Uses the original drawing's curve, free of noise and blur, on backgrounds that
                // were not among those fitted.
                const float ground = drawing.calibration.gray(b, 0.0f);
                const float solder = drawing.calibration.gray(b, t);
                checks.push_back({b, t, cal.thickness(ground, solder - ground)});
            }
    } catch (const char* text) {
        // A thrown C string is no std::exception, so it needs a handler of its own to reach the
        // caller as a std::runtime_error.
        throw std::runtime_error(file.string() + ": the calibration fit failed: " + text);
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    return checks;
}

}  // namespace detectbench
