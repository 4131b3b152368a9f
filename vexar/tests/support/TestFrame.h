#pragma once
// A frame for primitive tests that owns its pixels: filled, ramps, steps,
// checkerboards, discs and rings drawn from their analytic outline, seeded
// noise, and a copy turned about the frame centre. frame() is the t_FBRec the
// primitives take; at(x, y) reads and writes one pixel.

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "vexarlib/records/t_FBRec.h"

namespace twtest {

class TestFrame {
public:
    TestFrame(int32_t width, int32_t height, float fill = 0.0f)
        : pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {
        header_.pixels = pixels_.data();
        header_.width = width;
        header_.height = height;
    }
    TestFrame(const TestFrame& other) : pixels_(other.pixels_), header_(other.header_) { header_.pixels = pixels_.data(); }
    TestFrame& operator=(const TestFrame& other) {
        pixels_ = other.pixels_;
        header_ = other.header_;
        header_.pixels = pixels_.data();
        return *this;
    }

    t_FBRec* frame() { return &header_; }
    int32_t width() const { return header_.width; }
    int32_t height() const { return header_.height; }
    float& at(int32_t x, int32_t y) { return pixels_[static_cast<std::size_t>(y) * header_.width + x]; }
    float at(int32_t x, int32_t y) const { return pixels_[static_cast<std::size_t>(y) * header_.width + x]; }
    const std::vector<float>& pixels() const { return pixels_; }

    // base + dx * x + dy * y.
    TestFrame& ramp(float base, float dx, float dy) {
        return each([&](int32_t x, int32_t y, float&) { return base + dx * static_cast<float>(x) + dy * static_cast<float>(y); });
    }
    // low left of column s, high from it on (vertical step); across rows when byRow.
    TestFrame& step(int32_t s, float low, float high, bool byRow = false) {
        return each([&](int32_t x, int32_t y, float&) { return (byRow ? y : x) < s ? low : high; });
    }
    TestFrame& checkerboard(float a, float b) {
        return each([&](int32_t x, int32_t y, float&) { return ((x + y) & 1) ? b : a; });
    }
    // Every pixel whose centre lies within diameter / 2 of (cx, cy).
    TestFrame& disc(double cx, double cy, double diameter, float value) { return ring(cx, cy, 0.0, diameter, value); }
    // Pixels with inner / 2 < distance <= outer / 2 (inner 0 includes the centre).
    TestFrame& ring(double cx, double cy, double inner, double outer, float value) {
        const double ri = inner / 2, ro = outer / 2;
        return each([&](int32_t x, int32_t y, float& v) {
            const double d = std::hypot(x - cx, y - cy);
            return (d <= ro && (inner <= 0 || d > ri)) ? value : v;
        });
    }
    // Uniform noise in [low, high) from a fixed seed.
    TestFrame& noise(uint32_t seed, float low, float high) {
        std::mt19937 random(seed);
        return each([&](int32_t, int32_t, float&) {
            return low + (high - low) * static_cast<float>(random() >> 8) * (1.0f / 16777216.0f);
        });
    }
    // The frame turned by a multiple of 90 degrees about its centre (square
    // frames for 90 and 270): pixel (x, y) moves to where the region turn puts it.
    TestFrame turned(int32_t angle) const {
        const int32_t a = ((angle % 360) + 360) % 360, W = width(), H = height();
        TestFrame out(a == 90 || a == 270 ? H : W, a == 90 || a == 270 ? W : H);
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x) {
                int32_t u = x, v = y;
                if (a == 90) u = y, v = W - 1 - x;
                if (a == 180) u = W - 1 - x, v = H - 1 - y;
                if (a == 270) u = H - 1 - y, v = x;
                out.at(u, v) = at(x, y);
            }
        return out;
    }

private:
    template <class F>
    TestFrame& each(F f) {
        for (int32_t y = 0; y < height(); ++y)
            for (int32_t x = 0; x < width(); ++x) at(x, y) = f(x, y, at(x, y));
        return *this;
    }

    std::vector<float> pixels_;
    t_FBRec header_;
};

}  // namespace twtest
