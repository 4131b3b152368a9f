#pragma once
// Builders of the thickness calibration tests: a triangular table from a
// function, noise-free calibration data made from known curves, and a
// message-box hook that answers the operator prompts at once.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "utilkit/UtilkitHook.h"

namespace thickcaltest {

// A thickness table T[b][d] = f(b, d) for d up to 255 - b, with its rows and
// the same values in a full 256 x 256 array.
class Table {
public:
    explicit Table(const std::function<float(int, int)>& f) : cells_(32896), full_(256 * 256, 0.0f) {
        float* row = cells_.data();
        for (int b = 0; b < 256; ++b) {
            rows_[b] = row;
            for (int d = 0; d < 256 - b; ++d) row[d] = full_[b * 256 + d] = f(b, d);
            row += 256 - b;
        }
    }
    const float* const* rows() const { return rows_; }
    const std::vector<float>& full() const { return full_; }
    float at(int b, int d) const { return full_[b * 256 + d]; }

private:
    std::vector<float> cells_;
    std::vector<float> full_;
    const float* rows_[256];
};

// Points on the background curves of known P, Q and v_k = the thickness curve
// of known p1 to p3 at each thickness; foreground grays on a known foreground curve.
struct KnownCurves {
    double P = 240.0, Q = 470.0, p1 = 150.0, p2 = 0.5, p3 = 0.05;
    double g1 = 230.0, g2 = 120.0, g3 = 0.3, g4 = 60.0, g5 = 0.05;
    std::vector<float> thicknesses{1.0f, 3.0f, 6.0f, 10.0f, 16.0f};
    std::vector<double> v;
    std::vector<float> backgrounds, deltas, sigmas;
    std::vector<uint32_t> indexes;
    std::vector<float> foregrounds, fgSigmas;
    std::vector<uint32_t> fgIndexes;

    KnownCurves() {
        for (uint32_t k = 0; k < thicknesses.size(); ++k) {
            const double t = thicknesses[k];
            const double vk = P - p1 * std::exp(-p2 * t) - (P - p1) * std::exp(-p3 * t);
            v.push_back(vk);
            for (double x : {0.0, 40.0, 80.0, 120.0, 160.0}) {
                const double B = (P * P + vk * vk - 2.0 * P * Q) / (2.0 * vk);
                backgrounds.push_back(static_cast<float>(x));
                deltas.push_back(static_cast<float>(B + std::sqrt(B * B - (P - Q) * (P - Q) + (x - Q) * (x - Q))));
                sigmas.push_back(1.0f);
                indexes.push_back(k);
            }
            foregrounds.push_back(static_cast<float>(g1 - g2 * std::exp(-g3 * t) - g4 * std::exp(-g5 * t)));
            fgSigmas.push_back(1.0f);
            fgIndexes.push_back(k);
        }
    }
    uint32_t n() const { return static_cast<uint32_t>(thicknesses.size()); }
    uint32_t m() const { return static_cast<uint32_t>(backgrounds.size()); }
};

// Answers every message box at once and counts them.
struct PromptCounter : UtilkitHook {
    int count = 0;
    std::string last;
    PromptCounter() { UtilkitHook::setHook(this); }
    ~PromptCounter() override { UtilkitHook::setHook(nullptr); }
    void messageBox(const std::string& message, const std::string& title) override {
        ++count;
        last = title + ": " + message;
    }
};

}  // namespace thickcaltest
