#include "XraySynth.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "compat/TextFile.h"
#include "machipc/PgmFile.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/calibration/LegacyThicknessTable.h"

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

// The largest q whose rounded square root is at most `a` (-1 when there is
// none): sqrt(q) <= a exactly when q <= squareBound(a), as the rounded
// square root never falls as q grows.
float squareBound(float a) {
    if (!(a >= 0.0f)) return -1.0f;
    const float up = std::numeric_limits<float>::infinity();
    float t = a * a;
    while (t > 0.0f && std::sqrt(t) > a) t = std::nextafter(t, 0.0f);
    while (t < up && std::sqrt(std::nextafter(t, up)) <= a) t = std::nextafter(t, up);
    return t;
}

// The share of a pixel's samples inside a disc of squared radius `r2`: as
// coverage() with each sample's squared offsets taken once per row and column.
float discCoverage(float px, float py, const Disc& d, float r2) {
    float ax[sub], ay[sub];
    for (int i = 0; i < sub; ++i) {
        const float sx = px - 0.5f + (static_cast<float>(i) + 0.5f) / sub - d.x;
        const float sy = py - 0.5f + (static_cast<float>(i) + 0.5f) / sub - d.y;
        ax[i] = sx * sx;
        ay[i] = sy * sy;
    }
    int hits = 0;
    for (int j = 0; j < sub; ++j)
        for (int i = 0; i < sub; ++i) hits += ax[i] + ay[j] <= r2 ? 1 : 0;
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

// The rows top .. bottom of a thickness map, map row 0 being frame row `top`.
struct Canvas {
    float* map;
    int32_t width;
    int32_t top, bottom;

    float& at(int32_t x, int32_t y) {
        return map[static_cast<std::size_t>(y - top) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// Per row, the columns any shape's box reached; outside them the map is 0.
struct Spans {
    std::vector<int32_t> first, last;  // first > last: untouched

    Spans(int32_t width, int32_t height)
        : first(static_cast<std::size_t>(height), width), last(static_cast<std::size_t>(height), -1) {}
    void touch(const Box& b) {
        for (int32_t y = b.y0; y <= b.y1; ++y) {
            first[static_cast<std::size_t>(y)] = std::min(first[static_cast<std::size_t>(y)], b.x0);
            last[static_cast<std::size_t>(y)] = std::max(last[static_cast<std::size_t>(y)], b.x1);
        }
    }
};

// The coverage of the pixels about a disc's centre, kept for the discs after
// it: float(x) - d.x rounds the exact difference (x - floor(d.x)) - fraction,
// so discs of one radius whose centres have the same fractions cover alike.
struct DiscStamp {
    float fx = 0.0f, fy = 0.0f, r = 0.0f;
    int32_t reach = 0;     // offsets -reach .. reach from the centre's floor
    std::vector<float> f;  // per offset, row by row; negative: not drawn
    float thicknessMils = 0.0f;
    std::vector<float> added;  // f x thicknessMils where drawn, else 0 (empty until needed)

    const float* of(float thickness) {
        if (added.empty() || !(thicknessMils == thickness)) {
            thicknessMils = thickness;
            added.resize(f.size());
            for (std::size_t i = 0; i < f.size(); ++i) added[i] = f[i] >= 0.0f ? f[i] * thickness : 0.0f;
        }
        return added.data();
    }
};

constexpr std::size_t stampsKept = 8;
constexpr float stampReachMax = 64.0f;

// x - floor(x) is exact for x >= 0 and x <= -1; in between it rounds.
bool exactFraction(float v) { return (v >= 0.0f && v < 1048576.0f) || (v <= -1.0f && v > -1048576.0f); }

// As the loop of addDisc(): 1 inside, negative where the pixel is left alone, else the samples' share.
float discWeight(float x, float y, const Disc& d, float r, float inner, float outer) {
    const float dx = x - d.x, dy = y - d.y;
    const float q = dx * dx + dy * dy;
    if (q <= inner) return 1.0f;
    if (!(q <= outer) && q == q) return -1.0f;
    return discCoverage(x, y, d, r * r);
}

// The box a shape draws in; false for a shape that draws nothing.
bool boxOf(const Disc& d, int32_t width, int32_t height, Box& b) {
    const float r = d.diameter * 0.5f;
    if (r <= 0.0f) return false;
    b = clip(d.x - r - 1, d.y - r - 1, d.x + r + 1, d.y + r + 1, width, height);
    return true;
}

// Each shape draws the rows of its box `b` that the canvas holds.
void addDisc(Canvas& c, const Disc& d, const Box& b, std::vector<DiscStamp>& stamps) {
    const float r = d.diameter * 0.5f;
    const int32_t y0 = std::max(b.y0, c.top), y1 = std::min(b.y1, c.bottom);
    if (b.x0 > b.x1 || y0 > y1) return;
    // dist <= r - edgeHalf and dist < r + edgeHalf, as bounds on the squared distance.
    auto bounds = [r](float& inner, float& outer) {
        inner = squareBound(r - edgeHalf);
        outer = squareBound(std::nextafter(r + edgeHalf, 0.0f));
    };
    DiscStamp* stamp = nullptr;
    float ix = 0.0f, iy = 0.0f;
    if (exactFraction(d.x) && exactFraction(d.y) && r < stampReachMax) {
        ix = std::floor(d.x);
        iy = std::floor(d.y);
        const float fx = d.x - ix, fy = d.y - iy;
        for (DiscStamp& s : stamps)
            if (s.fx == fx && s.fy == fy && s.r == r) stamp = &s;
        if (!stamp && stamps.size() < stampsKept) {
            DiscStamp& s = stamps.emplace_back();
            s.fx = fx;
            s.fy = fy;
            s.r = r;
            s.reach = static_cast<int32_t>(std::ceil(r)) + 3;
            const int32_t side = 2 * s.reach + 1;
            s.f.resize(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
            float inner, outer;
            bounds(inner, outer);
            const Disc at{fx, fy, d.diameter, d.thicknessMils};
            float* f = s.f.data();
            for (int32_t v = -s.reach; v <= s.reach; ++v)
                for (int32_t u = -s.reach; u <= s.reach; ++u)
                    *f++ = discWeight(static_cast<float>(u), static_cast<float>(v), at, r, inner, outer);
            stamp = &s;
        }
        const int32_t cx = static_cast<int32_t>(ix), cy = static_cast<int32_t>(iy);
        if (stamp && (b.x0 - cx < -stamp->reach || b.x1 - cx > stamp->reach || b.y0 - cy < -stamp->reach ||
                      b.y1 - cy > stamp->reach))
            stamp = nullptr;
    }
    if (stamp) {
        const int32_t cx = static_cast<int32_t>(ix), cy = static_cast<int32_t>(iy), side = 2 * stamp->reach + 1;
        const float* added = stamp->of(d.thicknessMils);
        for (int32_t y = y0; y <= y1; ++y) {
            const float* a = added + static_cast<std::size_t>(y - cy + stamp->reach) * static_cast<std::size_t>(side) +
                             static_cast<std::size_t>(b.x0 - cx + stamp->reach);
            float* out = &c.at(b.x0, y);
            // Adding 0 where the disc leaves a pixel alone keeps it: the map holds no -0.
            for (int32_t i = 0; i <= b.x1 - b.x0; ++i) out[i] += a[i];
        }
        return;
    }
    float inner, outer;
    bounds(inner, outer);
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = b.x0; x <= b.x1; ++x) {
            const float f = discWeight(static_cast<float>(x), static_cast<float>(y), d, r, inner, outer);
            if (f >= 0.0f) c.at(x, y) += f * d.thicknessMils;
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

bool boxOf(const Band& band, int32_t width, int32_t height, Box& b) {
    const float h = band.width * 0.5f;
    if (h <= 0.0f) return false;
    b = clip(std::min(band.x1, band.x2) - h - 1, std::min(band.y1, band.y2) - h - 1, std::max(band.x1, band.x2) + h + 1,
             std::max(band.y1, band.y2) + h + 1, width, height);
    return true;
}

void addBand(Canvas& c, const Band& band, const Box& b) {
    const float h = band.width * 0.5f;
    for (int32_t y = std::max(b.y0, c.top); y <= std::min(b.y1, c.bottom); ++y)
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
            c.at(x, y) += f * band.thicknessMils;
        }
}

bool boxOf(const Rect& r, int32_t width, int32_t height, Box& b) {
    const float x0 = r.x - r.width * 0.5f, x1 = r.x + r.width * 0.5f;
    const float y0 = r.y - r.height * 0.5f, y1 = r.y + r.height * 0.5f;
    if (x1 <= x0 || y1 <= y0) return false;
    b = clip(x0 - 1, y0 - 1, x1 + 1, y1 + 1, width, height);
    return true;
}

void addRect(Canvas& c, const Rect& r, const Box& b) {
    const float x0 = r.x - r.width * 0.5f, x1 = r.x + r.width * 0.5f;
    const float y0 = r.y - r.height * 0.5f, y1 = r.y + r.height * 0.5f;
    for (int32_t y = std::max(b.y0, c.top); y <= std::min(b.y1, c.bottom); ++y) {
        const float fy = std::max(0.0f, std::min(y1, static_cast<float>(y) + 0.5f) - std::max(y0, static_cast<float>(y) - 0.5f));
        if (fy <= 0.0f) continue;
        for (int32_t x = b.x0; x <= b.x1; ++x) {
            const float fx =
                std::max(0.0f, std::min(x1, static_cast<float>(x) + 0.5f) - std::max(x0, static_cast<float>(x) - 0.5f));
            if (fx > 0.0f) c.at(x, y) += fx * fy * r.thicknessMils;
        }
    }
}

// A slice's shapes in drawing order (pads, bridges, balls and voids) with their boxes.
struct Layout {
    enum Kind : uint8_t { rect, band, disc };
    struct Shape {
        Kind kind;
        uint32_t index;
        Box box;
    };
    std::vector<Shape> shapes;
    std::vector<DiscStamp> stamps;

    // The boxes reached are marked in `spans`.
    Layout(const Slice& slice, int32_t width, int32_t height, Spans& spans) {
        auto add = [&](Kind kind, std::size_t count, auto&& shape) {
            for (std::size_t i = 0; i < count; ++i) {
                Box b;
                if (!boxOf(shape(i), width, height, b)) continue;
                spans.touch(b);
                shapes.push_back({kind, static_cast<uint32_t>(i), b});
            }
        };
        add(rect, slice.rects.size(), [&](std::size_t i) -> const Rect& { return slice.rects[i]; });
        add(band, slice.bands.size(), [&](std::size_t i) -> const Band& { return slice.bands[i]; });
        add(disc, slice.discs.size(), [&](std::size_t i) -> const Disc& { return slice.discs[i]; });
    }
    // Adds one shape to a canvas zeroed on the spans of its rows.
    void draw(Canvas& c, const Slice& slice, const Shape& s) {
        switch (s.kind) {
            case rect: addRect(c, slice.rects[s.index], s.box); break;
            case band: addBand(c, slice.bands[s.index], s.box); break;
            case disc: addDisc(c, slice.discs[s.index], s.box, stamps); break;
        }
    }
};

// The whole map of a slice, negative sums (voids beyond the solder) left for the caller.
void drawAll(std::vector<float>& map, const Slice& slice, int32_t width, int32_t height, Spans& spans) {
    Layout layout(slice, width, height, spans);
    Canvas c{map.data(), width, 0, height - 1};
    for (const Layout::Shape& s : layout.shapes) layout.draw(c, slice, s);
}

// The xorshift step and its jumps: the step is linear over the 32 state bits,
// so k steps are a bit matrix, kept as the images of the 32 unit vectors.
uint32_t xorshift(uint32_t s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

struct Jump {
    uint32_t image[32];

    uint32_t apply(uint32_t s) const {
        uint32_t r = 0;
        for (int i = 0; i < 32; ++i) r ^= image[i] & (0u - ((s >> i) & 1u));
        return r;
    }
    // This jump after `first`.
    Jump after(const Jump& first) const {
        Jump j;
        for (int i = 0; i < 32; ++i) j.image[i] = apply(first.image[i]);
        return j;
    }
    static Jump steps(uint64_t k) {
        Jump result, power;
        for (int i = 0; i < 32; ++i) {
            result.image[i] = 1u << i;
            power.image[i] = xorshift(1u << i);
        }
        for (; k > 0; k >>= 1) {
            if (k & 1u) result = power.after(result);
            power = power.after(power);
        }
        return result;
    }
};

// A jump applied a byte of the state at a time.
struct ByteJump {
    uint32_t part[4][256];

    explicit ByteJump(const Jump& j) {
        for (int b = 0; b < 4; ++b) {
            part[b][0] = 0;
            for (uint32_t v = 1; v < 256; ++v)
                part[b][v] = part[b][v & (v - 1)] ^ j.image[8 * b + __builtin_ctz(v)];
        }
    }
    uint32_t apply(uint32_t s) const {
        return part[0][s & 0xFF] ^ part[1][(s >> 8) & 0xFF] ^ part[2][(s >> 16) & 0xFF] ^ part[3][s >> 24];
    }
};

// The jumps of a row's steps and of its left half's, kept for the width drawn last on the thread.
struct RowJumps {
    int32_t width;
    ByteJump row, half;

    explicit RowJumps(int32_t w)
        : width(w), row(Jump::steps(static_cast<uint64_t>(w))), half(Jump::steps(static_cast<uint64_t>(w / 2))) {}
};

const RowJumps& rowJumps(int32_t width) {
    thread_local std::unique_ptr<RowJumps> last;
    if (!last || last->width != width) last = std::make_unique<RowJumps>(width);
    return *last;
}

// Eight xorshift states stepped side by side, as two vectors of four.
constexpr int32_t lanes = 8;
typedef uint32_t Quad __attribute__((vector_size(4 * sizeof(uint32_t))));

Quad xorshift(Quad s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

// The eight table indices (below 4096) of two vectors of states, as 16 bits.
void putIndices(Quad low, Quad high, uint16_t* to) {
    low >>= 20;
    high >>= 20;
#if defined(__SSE2__)
    __m128i l, h;
    std::memcpy(&l, &low, sizeof l);
    std::memcpy(&h, &high, sizeof h);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_packs_epi32(l, h));
#else
    for (int i = 0; i < 4; ++i) {
        to[i] = static_cast<uint16_t>(low[i]);
        to[4 + i] = static_cast<uint16_t>(high[i]);
    }
#endif
}

// The background gray of one column's eight pixels, one row apart in `gray`.
void putGround(const uint16_t* k, const float* ground, float* gray, std::size_t stride) {
    for (int32_t l = 0; l < lanes; ++l) gray[static_cast<std::size_t>(l) * stride] = ground[k[l]];
}

// The table indices of eight rows of `count` pixels, column by column, and
// the rows' background gray (row by row, `count` apart): the rows' left
// halves from `start`, their right halves from `middle` alongside, as each
// step waits on the one before.
void drawLanes(const uint32_t* start, const uint32_t* middle, int32_t count, const float* ground, uint16_t* to,
               float* gray) {
    const int32_t half = count / 2;
    const std::size_t stride = static_cast<std::size_t>(count);
    Quad a, b, c, d;
    std::memcpy(&a, start, sizeof a);
    std::memcpy(&b, start + 4, sizeof b);
    std::memcpy(&c, middle, sizeof c);
    std::memcpy(&d, middle + 4, sizeof d);
    uint16_t* right = to + static_cast<std::size_t>(half) * lanes;
    float* grayRight = gray + half;
    for (int32_t x = 0; x < half; ++x, to += lanes, right += lanes) {
        a = xorshift(a);
        b = xorshift(b);
        c = xorshift(c);
        d = xorshift(d);
        putIndices(a, b, to);
        putIndices(c, d, right);
        putGround(to, ground, gray + x, stride);
        putGround(right, ground, grayRight + x, stride);
    }
    if (count % 2) {
        putIndices(xorshift(c), xorshift(d), right);
        putGround(right, ground, grayRight + half, stride);
    }
}

// std::mt19937 (the standard fixes its output), its 624 words twisted a
// block at a time in loops whose steps do not wait on each other.
class Twister {
public:
    typedef std::mt19937::result_type result_type;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }
    static constexpr uint32_t n = 624;

    explicit Twister(uint32_t seed) {
        word[0] = seed;
        for (uint32_t i = 1; i < n; ++i) word[i] = 1812433253u * (word[i - 1] ^ (word[i - 1] >> 30)) + i;
    }
    result_type operator()() {
        if (at == n) twist();
        return temper(word[at++]);
    }
    // The next 624 outputs; only at a block's start.
    const uint32_t* block() {
        twist();
        at = n;
        for (uint32_t i = 0; i < n; ++i) out[i] = temper(word[i]);
        return out;
    }

private:
    static constexpr uint32_t m = 397;
    uint32_t word[n], out[n];
    uint32_t at = n;

    static uint32_t temper(uint32_t y) {
        y ^= y >> 11;
        y ^= (y << 7) & 0x9D2C5680u;
        y ^= (y << 15) & 0xEFC60000u;
        y ^= y >> 18;
        return y;
    }
    static uint32_t step(uint32_t w, uint32_t next, uint32_t far) {
        const uint32_t y = (w & 0x80000000u) | (next & 0x7FFFFFFFu);
        return far ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908B0DFu);
    }
    void twist() {
        uint32_t i = 0;
        for (; i < n - m; ++i) word[i] = step(word[i], word[i + 1], word[i + m]);
        for (; i < n - 1; ++i) word[i] = step(word[i], word[i + 1], word[i + m - n]);
        word[n - 1] = step(word[n - 1], word[0], word[m - 1]);
        at = 0;
    }
};

// std::normal_distribution<float>(0, 1) over std::mt19937, value for value.
void drawNormal(uint32_t seed, std::vector<float>& table) {
    Twister gen(seed);
#if defined(__GLIBCXX__) && FLT_EVAL_METHOD == 0 && !defined(__FMA__)
    // As libstdc++ draws them: the polar method on generate_canonical's
    // floats, float(u) / 2^32 held below 1. Here a block of candidate pairs at
    // a time, so that the kept pairs' logarithms and roots overlap. 2u - 1 is
    // exact in double, so float arithmetic rounds it alike; with fused
    // multiply-adds x * x + y * y could round otherwise, hence the guard.
    constexpr uint32_t pairs = Twister::n / 2;
    float u[Twister::n], xs[pairs], ys[pairs], r2s[pairs];
    const float below1 = std::nextafter(1.0f, 0.0f);
    std::size_t done = 0;
    while (done < table.size()) {
        const uint32_t* w = gen.block();
        for (uint32_t i = 0; i < Twister::n; ++i)
            u[i] = 2.0f * std::min(static_cast<float>(w[i]) / 4294967296.0f, below1) - 1.0f;
        uint32_t kept = 0;
        for (uint32_t i = 0; i < pairs; ++i) {
            const float x = u[2 * i], y = u[2 * i + 1];
            const float r2 = x * x + y * y;
            xs[kept] = x;
            ys[kept] = y;
            r2s[kept] = r2;
            kept += r2 > 1.0f || r2 == 0.0f ? 0 : 1;
        }
        // Each pair gives y x mult, then x x mult, each times the deviation 1 plus the mean 0.
        for (uint32_t i = 0; i < kept && done < table.size(); ++i) {
            const float mult = std::sqrt(-2 * std::log(r2s[i]) / r2s[i]);
            table[done++] = ys[i] * mult * 1.0f + 0.0f;
            if (done < table.size()) table[done++] = xs[i] * mult * 1.0f + 0.0f;
        }
    }
#else
    std::normal_distribution<float> normal(0.0f, 1.0f);
    for (float& v : table) v = normal(gen);
#endif
}

// 4096 seeded standard normal values, drawn per pixel through the xorshift
// stream: pixel i takes the value at the stream's (i + 1)th state.
struct Noise {
    std::vector<float> table;
    uint32_t start;
    explicit Noise(uint32_t seed) : table(4096), start(seed ? seed : 0x9E3779B9u) { drawNormal(seed, table); }
};

// The legacy delta gray at one background: the table's factor for it worked out once.
struct DeltaGray {
    const float* table = nullptr;
    float factor = 0.0f;

    DeltaGray(const std::vector<float>& legacy, float background) {
        if (legacy.size() < 769) return;
        table = legacy.data();
        factor = legacytable::grayFactor(table, background);
    }
    float operator()(float thicknessMils) const { return legacytable::deltaGrayOfFactor(table, factor, thicknessMils); }
};

// As std::clamp to 0 .. 255 (not-a-number kept), without branches.
float clampGray(float gray) { return std::min(std::max(gray, 0.0f), 255.0f); }

// One row's solder pixels (a thickness above 0) in first .. last put over
// its background gray in `gray`, their noise by the table indices `k`
// (`lanes` apart). Runs of one thickness (a ball's inside) share their gray;
// four pixels at a time where the vector rules match the scalar ones.
void putSolder(const float* map, const uint16_t* k, int32_t first, int32_t last, const DeltaGray& delta,
               float background, const float* normal, float* gray) {
    float lastT = std::numeric_limits<float>::quiet_NaN(), lastGray = background;
    auto put = [&](int32_t x) {
        const float t = map[x];
        if (!(t > 0.0f)) return;
        if (t != lastT) {
            lastT = t;
            lastGray = background + delta(t);
        }
        gray[x] = clampGray(lastGray + normal[k[static_cast<std::size_t>(x) * lanes]]);
    };
    int32_t x = first;
#if defined(__SSE2__)
    // maxps(0, g) and minps(255, g) keep g where it is not a number, as clampGray() does.
    const __m128 zero = _mm_setzero_ps(), top = _mm_set1_ps(255.0f);
    for (; x + 4 <= last + 1; x += 4) {
        const __m128 t = _mm_loadu_ps(map + x);
        const __m128 solder = _mm_cmpgt_ps(t, zero);
        const int held = _mm_movemask_ps(solder);
        if (held == 0) continue;
        const uint16_t* at = k + static_cast<std::size_t>(x) * lanes;
        const __m128 noise =
            _mm_setr_ps(normal[at[0]], normal[at[lanes]], normal[at[2 * lanes]], normal[at[3 * lanes]]);
        if (held == 15 && _mm_movemask_ps(_mm_cmpeq_ps(t, _mm_set1_ps(lastT))) == 15) {
            _mm_storeu_ps(gray + x, _mm_min_ps(top, _mm_max_ps(zero, _mm_add_ps(_mm_set1_ps(lastGray), noise))));
            continue;
        }
#if !defined(__FMA__)  // fused multiply-adds could round the scalar rule otherwise
        const __m128 base =
            _mm_add_ps(_mm_set1_ps(background), legacytable::deltaGrayOfFactorFour(delta.table, delta.factor, t));
        const __m128 solderGray = _mm_min_ps(top, _mm_max_ps(zero, _mm_add_ps(base, noise)));
        const __m128 kept = _mm_loadu_ps(gray + x);
        _mm_storeu_ps(gray + x, _mm_or_ps(_mm_and_ps(solder, solderGray), _mm_andnot_ps(solder, kept)));
        if (held & 8) {
            lastT = map[x + 3];
            lastGray = _mm_cvtss_f32(_mm_shuffle_ps(base, base, _MM_SHUFFLE(3, 3, 3, 3)));
        }
#else
        for (unsigned bits = static_cast<unsigned>(held); bits; bits &= bits - 1) put(x + __builtin_ctz(bits));
#endif
    }
#endif
    for (; x <= last; ++x) put(x);
}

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
    Spans spans(width, height);
    drawAll(map, slice, width, height, spans);
    // Negative sums are held at 0.
    for (int32_t y = 0; y < height; ++y) {
        float* row = map.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int32_t x = spans.first[static_cast<std::size_t>(y)]; x <= spans.last[static_cast<std::size_t>(y)]; ++x)
            row[x] = std::max(row[x], 0.0f);
    }
    return map;
}

std::vector<float> render(const Slice& slice, const Frame& frame, const std::vector<float>& legacyTable) {
    const std::size_t n =
        static_cast<std::size_t>(std::max(frame.width, 0)) * static_cast<std::size_t>(std::max(frame.height, 0));
    if (n == 0) return {};
    const int32_t width = frame.width, height = frame.height;
    const DeltaGray delta(legacyTable, frame.background);
    const float background = frame.background, sigma = frame.noiseSigma;
    // Negative sums need no holding at 0: they are not above 0, so they show the background.
    if (!(sigma > 0.0f)) {
        std::vector<float> pixels(n, 0.0f);
        Spans spans(width, height);
        drawAll(pixels, slice, width, height, spans);
        for (float& p : pixels) p = clampGray(p > 0.0f && delta.table ? background + delta(p) : background);
        return pixels;
    }
    // Rows are drawn `lanes` at a time into a band of the map, each started by
    // a jump of one row's steps; their noise goes to a buffer, then each row's
    // gray is made as background, its solder pixels put over it, and appended
    // to the frame.
    Spans spans(width, height);
    Layout layout(slice, width, height, spans);
    const int32_t blocks = (height + lanes - 1) / lanes;
    std::vector<std::vector<uint32_t>> inBlock(static_cast<std::size_t>(blocks));
    for (std::size_t i = 0; i < layout.shapes.size(); ++i) {
        const Box& b = layout.shapes[i].box;
        for (int32_t k = b.y0 / lanes; k <= b.y1 / lanes; ++k) inBlock[static_cast<std::size_t>(k)].push_back(static_cast<uint32_t>(i));
    }
    const Noise noise(frame.seed);
    // The gray of a background pixel for each of the noise values.
    std::vector<float> scaled(noise.table.size()), plain(noise.table.size());
    for (std::size_t k = 0; k < scaled.size(); ++k) {
        scaled[k] = sigma * noise.table[k];
        plain[k] = clampGray(background + scaled[k]);
    }
    const float* normal = scaled.data();
    const float* ground = plain.data();
    const RowJumps& jumps = rowJumps(width);
    const ByteJump &row = jumps.row, &half = jumps.half;
    std::vector<uint16_t> drawn(static_cast<std::size_t>(lanes) * static_cast<std::size_t>(width));
    std::vector<float> band(static_cast<std::size_t>(lanes) * static_cast<std::size_t>(width), 0.0f);
    std::vector<float> gray(static_cast<std::size_t>(lanes) * static_cast<std::size_t>(width));
    std::vector<float> pixels;
    pixels.reserve(n);
    uint32_t next = noise.start;
    for (int32_t y0 = 0; y0 < height; y0 += lanes) {
        const int32_t rows = std::min(lanes, height - y0);
        auto span = [&](int32_t y, int32_t& first, int32_t& last) {
            first = std::min(spans.first[static_cast<std::size_t>(y)], width);
            last = std::max(spans.last[static_cast<std::size_t>(y)], first - 1);
        };
        for (int32_t l = 0; l < rows; ++l) {
            int32_t first, last;
            span(y0 + l, first, last);
            float* out = band.data() + static_cast<std::size_t>(l) * static_cast<std::size_t>(width);
            std::fill(out + first, out + last + 1, 0.0f);
        }
        Canvas c{band.data(), width, y0, y0 + rows - 1};
        for (uint32_t i : inBlock[static_cast<std::size_t>(y0 / lanes)]) layout.draw(c, slice, layout.shapes[i]);
        uint32_t start[lanes];
        start[0] = next;
        for (int32_t l = 1; l < lanes; ++l) start[l] = l < rows ? row.apply(start[l - 1]) : start[l - 1];
        next = row.apply(start[rows - 1]);
        uint32_t middle[lanes];
        for (int32_t l = 0; l < lanes; ++l) middle[l] = half.apply(start[l]);
        // Full blocks are drawn in place at the frame's end; the last rows, if fewer, by the buffer.
        float* to = gray.data();
        if (rows == lanes) {
            pixels.resize(pixels.size() + gray.size());
            to = pixels.data() + pixels.size() - gray.size();
        }
        drawLanes(start, middle, width, ground, drawn.data(), to);
        if (delta.table)
            for (int32_t l = 0; l < rows; ++l) {
                const float* map = band.data() + static_cast<std::size_t>(l) * static_cast<std::size_t>(width);
                float* out = to + static_cast<std::size_t>(l) * static_cast<std::size_t>(width);
                const uint16_t* k = drawn.data() + l;
                int32_t first, last;
                span(y0 + l, first, last);
                putSolder(map, k, first, last, delta, background, normal, out);
            }
        if (rows < lanes)
            pixels.insert(pixels.end(), gray.begin(), gray.begin() + static_cast<std::ptrdiff_t>(rows) * width);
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
