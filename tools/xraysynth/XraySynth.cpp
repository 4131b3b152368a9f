#include "XraySynth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "compat/TextFile.h"
#include "machipc/PgmFile.h"
#include "vexarlib/AlgInterface.h"

namespace xraysynth {
namespace {

constexpr float edgeHalf = 0.7072f;  // half a pixel's diagonal, a little more
constexpr int sub = 4;               // samples per pixel side on an edge

template <class Inside>
float coverage(float px, float py, Inside&& inside) {
    int hits = 0;
    for (int j = 0; j < sub; ++j)
        for (int i = 0; i < sub; ++i)
            if (inside(px - 0.5f + (static_cast<float>(i) + 0.5f) / sub, py - 0.5f + (static_cast<float>(j) + 0.5f) / sub))
                ++hits;
    return static_cast<float>(hits) / (sub * sub);
}

struct Box {
    int32_t x0, y0, x1, y1;
};

Box clip(float xmin, float ymin, float xmax, float ymax, int32_t width, int32_t height) {
    return {std::max(0, static_cast<int32_t>(std::floor(xmin))), std::max(0, static_cast<int32_t>(std::floor(ymin))),
            std::min(width - 1, static_cast<int32_t>(std::ceil(xmax))),
            std::min(height - 1, static_cast<int32_t>(std::ceil(ymax)))};
}

void addDisc(std::vector<float>& map, int32_t width, int32_t height, const Disc& d) {
    const float r = d.diameter * 0.5f;
    if (r <= 0.0f) return;
    const Box b = clip(d.x - r - 1, d.y - r - 1, d.x + r + 1, d.y + r + 1, width, height);
    for (int32_t y = b.y0; y <= b.y1; ++y)
        for (int32_t x = b.x0; x <= b.x1; ++x) {
            const float dx = static_cast<float>(x) - d.x, dy = static_cast<float>(y) - d.y;
            const float dist = std::sqrt(dx * dx + dy * dy);
            float f;
            if (dist <= r - edgeHalf)
                f = 1.0f;
            else if (dist >= r + edgeHalf)
                continue;
            else
                f = coverage(static_cast<float>(x), static_cast<float>(y), [&](float sx, float sy) {
                    return (sx - d.x) * (sx - d.x) + (sy - d.y) * (sy - d.y) <= r * r;
                });
            map[static_cast<std::size_t>(y) * width + x] += f * d.thicknessMils;
        }
}

float segmentDistance(float px, float py, const Band& b) {
    const float vx = b.x2 - b.x1, vy = b.y2 - b.y1;
    const float len2 = vx * vx + vy * vy;
    float t = len2 > 0.0f ? ((px - b.x1) * vx + (py - b.y1) * vy) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float qx = b.x1 + t * vx - px, qy = b.y1 + t * vy - py;
    return std::sqrt(qx * qx + qy * qy);
}

void addBand(std::vector<float>& map, int32_t width, int32_t height, const Band& band) {
    const float h = band.width * 0.5f;
    if (h <= 0.0f) return;
    const Box b = clip(std::min(band.x1, band.x2) - h - 1, std::min(band.y1, band.y2) - h - 1,
                       std::max(band.x1, band.x2) + h + 1, std::max(band.y1, band.y2) + h + 1, width, height);
    for (int32_t y = b.y0; y <= b.y1; ++y)
        for (int32_t x = b.x0; x <= b.x1; ++x) {
            const float dist = segmentDistance(static_cast<float>(x), static_cast<float>(y), band);
            float f;
            if (dist <= h - edgeHalf)
                f = 1.0f;
            else if (dist >= h + edgeHalf)
                continue;
            else
                f = coverage(static_cast<float>(x), static_cast<float>(y),
                             [&](float sx, float sy) { return segmentDistance(sx, sy, band) <= h; });
            map[static_cast<std::size_t>(y) * width + x] += f * band.thicknessMils;
        }
}

void addRect(std::vector<float>& map, int32_t width, int32_t height, const Rect& r) {
    const float x0 = r.x - r.width * 0.5f, x1 = r.x + r.width * 0.5f;
    const float y0 = r.y - r.height * 0.5f, y1 = r.y + r.height * 0.5f;
    if (x1 <= x0 || y1 <= y0) return;
    const Box b = clip(x0 - 1, y0 - 1, x1 + 1, y1 + 1, width, height);
    for (int32_t y = b.y0; y <= b.y1; ++y) {
        const float fy = std::max(0.0f, std::min(y1, static_cast<float>(y) + 0.5f) - std::max(y0, static_cast<float>(y) - 0.5f));
        if (fy <= 0.0f) continue;
        for (int32_t x = b.x0; x <= b.x1; ++x) {
            const float fx =
                std::max(0.0f, std::min(x1, static_cast<float>(x) + 0.5f) - std::max(x0, static_cast<float>(x) - 0.5f));
            if (fx > 0.0f) map[static_cast<std::size_t>(y) * width + x] += fx * fy * r.thicknessMils;
        }
    }
}

// 4096 seeded standard normal values, drawn by a fast generator per pixel.
struct Noise {
    std::vector<float> table;
    uint32_t state;
    explicit Noise(uint32_t seed) : table(4096), state(seed ? seed : 0x9E3779B9u) {
        std::mt19937 gen(seed);
        std::normal_distribution<float> normal(0.0f, 1.0f);
        for (float& v : table) v = normal(gen);
    }
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return table[state >> 20];
    }
};

void put32(unsigned char* out, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

}  // namespace

std::vector<float> linearLegacyTable(float grayPerMil) {
    std::vector<float> t(769, 0.0f);
    for (int g = 1; g <= 257; ++g) t[g] = 1.0f;
    for (int r = 0; r <= 255; ++r) t[257 + r] = static_cast<float>(r) / grayPerMil;
    for (int k = 0; k <= 255; ++k) t[513 + k] = grayPerMil * static_cast<float>(k) / 10.0f;
    return t;
}

std::vector<float> thicknessMap(const Slice& slice, int32_t width, int32_t height) {
    std::vector<float> map(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)),
                           0.0f);
    if (map.empty()) return map;
    for (const Rect& r : slice.rects) addRect(map, width, height, r);
    for (const Band& b : slice.bands) addBand(map, width, height, b);
    for (const Disc& d : slice.discs) addDisc(map, width, height, d);
    for (float& v : map) v = std::max(v, 0.0f);
    return map;
}

std::vector<float> render(const Slice& slice, const Frame& frame, const std::vector<float>& legacyTable) {
    std::vector<float> pixels = thicknessMap(slice, frame.width, frame.height);
    const bool table = legacyTable.size() >= 769;
    Noise noise(frame.seed);
    for (float& p : pixels) {
        float gray = frame.background;
        if (p > 0.0f && table) gray += legacyDeltaGrayMils(legacyTable.data(), frame.background, p);
        if (frame.noiseSigma > 0.0f) gray += frame.noiseSigma * noise.next();
        p = std::clamp(gray, 0.0f, 255.0f);
    }
    return pixels;
}

void BgaComponent::ballCentre(int32_t k, float& x, float& y) const {
    const int32_t row = columns > 0 ? k / columns : 0, column = columns > 0 ? k % columns : 0;
    const float u = (static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * pitch;
    const float v = (static_cast<float>(row) - static_cast<float>(rows - 1) * 0.5f) * pitch;
    const double a = static_cast<double>(angle) * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
    x = centreX + u * c - v * s;
    y = centreY + u * s + v * c;
}

void addComponent(Slice& slice, const BgaComponent& component, const Defects& defects) {
    const int32_t count = std::max(component.rows, 0) * std::max(component.columns, 0);
    std::vector<Disc> balls(static_cast<std::size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
        Disc& d = balls[static_cast<std::size_t>(k)];
        component.ballCentre(k, d.x, d.y);
        d.x += component.shiftX;
        d.y += component.shiftY;
        d.diameter = component.ballDiameter;
        d.thicknessMils = component.thicknessMils;
    }
    auto valid = [count](int32_t k) { return k >= 0 && k < count; };
    for (const auto& m : defects.misplaced)
        if (valid(m.ball)) {
            balls[static_cast<std::size_t>(m.ball)].x += m.dx;
            balls[static_cast<std::size_t>(m.ball)].y += m.dy;
        }
    for (const auto& r : defects.resized)
        if (valid(r.ball)) balls[static_cast<std::size_t>(r.ball)].diameter = r.diameter;
    for (const auto& b : defects.bridges)
        if (valid(b.ball) && valid(b.other)) {
            const Disc& p = balls[static_cast<std::size_t>(b.ball)];
            const Disc& q = balls[static_cast<std::size_t>(b.other)];
            slice.bands.push_back({p.x, p.y, q.x, q.y, b.width, b.thicknessMils});
        }
    std::vector<bool> gone(static_cast<std::size_t>(count), false);
    for (int32_t k : defects.missing)
        if (valid(k)) gone[static_cast<std::size_t>(k)] = true;
    for (int32_t k = 0; k < count; ++k)
        if (!gone[static_cast<std::size_t>(k)]) slice.discs.push_back(balls[static_cast<std::size_t>(k)]);
    for (const auto& v : defects.voids)
        if (valid(v.ball) && !gone[static_cast<std::size_t>(v.ball)]) {
            const Disc& b = balls[static_cast<std::size_t>(v.ball)];
            slice.discs.push_back({b.x + v.dx, b.y + v.dy, v.diameter, -v.thicknessLossMils});
        }
}

bool writeFrame(const std::filesystem::path& folder, int32_t view, int32_t slice, int32_t width, int32_t height,
                const std::vector<float>& pixels, std::string& error) {
    const std::filesystem::path file = folder / ("v" + std::to_string(view) + "_s" + std::to_string(slice) + ".pgm");
    if (PgmFile::write(file, width, height, pixels)) return true;
    error = "cannot write " + file.string();
    return false;
}

bool writeLegacyTable(const std::filesystem::path& file, const std::vector<float>& table, std::string& error) {
    if (table.size() != 769) {
        error = file.string() + ": a legacy table holds 769 values, not " + std::to_string(table.size());
        return false;
    }
    std::string bytes(769 * 4, '\0');
    for (std::size_t i = 0; i < 769; ++i) put32(reinterpret_cast<unsigned char*>(&bytes[4 * i]), table[i]);
    try {
        compat::AtomicFileWriter w(file);
        w.writeBytes(bytes);
        w.commit();
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace xraysynth
