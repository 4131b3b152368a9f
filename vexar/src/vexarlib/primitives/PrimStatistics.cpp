#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/primitives/PrimEntry.h"
#include "vexarlib/primitives/PrimNumbers.h"

namespace {

int32_t average(t_FBRec* frame, const t_PrimRegionSet& set, t_MeanData* result) {
    *result = t_MeanData{};
    if (const int32_t s = CheckRegionSet(frame, &set)) return s;
    double total = 0.0;
    const int32_t n = ScanRows(
        frame, &set,
        [](const t_ScanSegment& s, double* sum) {
            *sum += prim::sumFloats(s.pixels, 1, s.length);
            return s.length;
        },
        &total);
    if (n == 0) return 3;
    float mean = static_cast<float>(total / n);
    if (mean < 0) mean = 0;
    int32_t sum = prim::truncToInt32(total);
    if (sum < 0) sum = 0;
    result->sum = sum;
    result->count = n;
    if (std::isnan(mean)) return 1;
    result->mean = mean;
    return 0;
}

int32_t variance(t_FBRec* frame, const t_PrimRegionSet& set, t_VarianceData* result) {
    *result = t_VarianceData{};
    if (const int32_t s = CheckRegionSet(frame, &set)) return s;
    double sums[2] = {0.0, 0.0};
    const int32_t n = ScanRows(
        frame, &set,
        [](const t_ScanSegment& s, double* acc) {
            for (int32_t i = 0; i < s.length; ++i) {
                const double v = s.pixels[i];
                acc[1] += v * v;
                acc[0] += v;
            }
            return s.length;
        },
        sums);
    if (n == 0) return 3;
    result->count = n;
    result->sum = sums[0];
    result->squares = sums[1];
    // One pixel has no spread; the formula would divide 0 by 0.
    result->variance = n < 2 ? 0.0 : (n * sums[1] - sums[0] * sums[0]) / (static_cast<double>(n) * (n - 1));
    result->mean = static_cast<float>(sums[0] / n);
    return 0;
}

// A pixel's bin: its value times scale, clamped as a float before it is
// converted. The maximum gives its second operand for a value that is not a
// number, so that and the negatives count in bin 0, all from bins - 1 on in
// the last.
#ifdef __SSE2__
template <int32_t bins>
struct BinRule {
    explicit BinRule(float scale)
        : zero(_mm_setzero_ps()), top(_mm_set1_ps(static_cast<float>(bins - 1))), times(_mm_set1_ps(scale)) {}
    // Four pixels' bins at a time, the same operations lane by lane.
    __m128i four(const float* p) const {
        return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_loadu_ps(p), times), zero), top));
    }
    int32_t one(float v) const {
        return _mm_cvttss_si32(_mm_min_ss(_mm_max_ss(_mm_mul_ss(_mm_set_ss(v), times), zero), top));
    }
    __m128 zero, top, times;
};
#else
template <int32_t bins>
struct BinRule {
    explicit BinRule(float scale) : scale(scale) {}
    int32_t one(float p) const {
        const float v = p * scale;
        return v >= 0.0f ? (v < static_cast<float>(bins) ? static_cast<int32_t>(v) : bins - 1) : 0;
    }
    float scale;
};
#endif

// Counts each pixel by adding one to its bin's float.
template <int32_t bins>
int32_t countInBins(t_FBRec* frame, const t_PrimRegionSet& set, float scale, float* counts) {
    struct Counting {
        BinRule<bins> rule;
        float* counts;
    } k{BinRule<bins>(scale), counts};
    return ScanRows(
        frame, &set,
        [](const t_ScanSegment& s, Counting* k) {
            int32_t i = 0;
#ifdef __SSE2__
            for (; i + 4 <= s.length; i += 4) {
                alignas(16) int32_t b[4];
                _mm_store_si128(reinterpret_cast<__m128i*>(b), k->rule.four(s.pixels + i));
                k->counts[b[0]] += 1.0f;
                k->counts[b[1]] += 1.0f;
                k->counts[b[2]] += 1.0f;
                k->counts[b[3]] += 1.0f;
            }
#endif
            for (; i < s.length; ++i) k->counts[k->rule.one(s.pixels[i])] += 1.0f;
            return s.length;
        },
        &k);
}

// Counts each pixel as a whole number, the four lanes each in a table of its
// own, so that pixels of one gray close together do not wait on each other's
// count; the tables are summed into the bins and held at 2^24 at the end.
template <int32_t bins>
int32_t countInTallies(t_FBRec* frame, const t_PrimRegionSet& set, float scale, float* counts) {
    // Past the bins, room for the lanes a run's last four pixels count again.
    constexpr int32_t spare = bins, width = bins + 4;
    alignas(16) int32_t tally[4][width] = {};
    struct Counting {
        BinRule<bins> rule;
        int32_t (*tally)[width];
    } k{BinRule<bins>(scale), tally};
    const int32_t n = ScanRows(
        frame, &set,
        [](const t_ScanSegment& s, Counting* k) {
            int32_t i = 0;
#ifdef __SSE2__
            // Bins fit 16 bits: read out of the register, not through memory.
            auto count = [k](__m128i b) {
                ++k->tally[0][_mm_extract_epi16(b, 0)];
                ++k->tally[1][_mm_extract_epi16(b, 2)];
                ++k->tally[2][_mm_extract_epi16(b, 4)];
                ++k->tally[3][_mm_extract_epi16(b, 6)];
            };
            for (; i + 4 <= s.length; i += 4) count(k->rule.four(s.pixels + i));
            if (i < s.length && s.length >= 4) {
                // The last four pixels once more, those counted already sent to the spare bin.
                const __m128i again = _mm_cmplt_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(i + 4 - s.length));
                const __m128i b = k->rule.four(s.pixels + s.length - 4);
                count(_mm_or_si128(_mm_and_si128(again, _mm_set1_epi32(spare)), _mm_andnot_si128(again, b)));
                return s.length;
            }
#endif
            for (int32_t lane = 0; i < s.length; ++i, ++lane) ++k->tally[lane][k->rule.one(s.pixels[i])];
            return s.length;
        },
        &k);
    constexpr int32_t held = 1 << 24;
    int32_t b = 0;
#ifdef __SSE2__
    static_assert(bins % 4 == 0);
    const __m128i top = _mm_set1_epi32(held);
    auto at = [&](int32_t t) { return _mm_load_si128(reinterpret_cast<const __m128i*>(&tally[t][b])); };
    for (; b < bins; b += 4) {
        const __m128i c = _mm_add_epi32(_mm_add_epi32(_mm_add_epi32(at(0), at(1)), at(2)), at(3));
        const __m128i over = _mm_cmpgt_epi32(c, top);
        _mm_storeu_ps(counts + b, _mm_cvtepi32_ps(_mm_or_si128(_mm_and_si128(over, top), _mm_andnot_si128(over, c))));
    }
#endif
    for (; b < bins; ++b) {
        const int32_t c = tally[0][b] + tally[1][b] + tally[2][b] + tally[3][b];
        counts[b] = static_cast<float>(c < held ? c : held);
    }
    return n;
}

// The lowest and the highest bin holding a count, of bins that hold one:
// every pixel counted leaves its bin above 0, every other bin is 0. Four bins
// are looked at a time.
template <int32_t bins>
int32_t firstCounted(const float* counts) {
#ifdef __SSE2__
    static_assert(bins % 4 == 0);
    for (int32_t i = 0; i < bins; i += 4)
        if (const int mask = _mm_movemask_ps(_mm_cmpneq_ps(_mm_loadu_ps(counts + i), _mm_setzero_ps())))
            return i + __builtin_ctz(static_cast<unsigned>(mask));
    return bins - 1;
#else
    int32_t i = 0;
    while (i < bins - 1 && counts[i] == 0.0f) ++i;
    return i;
#endif
}

template <int32_t bins>
int32_t lastCounted(const float* counts) {
#ifdef __SSE2__
    for (int32_t i = bins - 4; i >= 0; i -= 4)
        if (const int mask = _mm_movemask_ps(_mm_cmpneq_ps(_mm_loadu_ps(counts + i), _mm_setzero_ps())))
            return i + 31 - __builtin_clz(static_cast<unsigned>(mask));
    return 0;
#else
    int32_t i = bins - 1;
    while (i > 0 && counts[i] == 0.0f) --i;
    return i;
#endif
}

// Histogram bins of bins entries by the bin rule above. A bin counts by
// adding ones to its float, which is exact up to 2^24 and stays there beyond
// (2^24 + 1 rounds back to it), the same as a whole count held at 2^24. The
// first and last bins holding a count are the lowest and highest bins
// counted. The 256 bins of a region of many pixels are counted in tallies,
// whose clearing and summing a region of few pixels does not repay.
template <int32_t bins>
int32_t histogram(t_FBRec* frame, const t_PrimRegionSet& set, float scale, int32_t* head, float* counts) {
    head[0] = head[1] = head[2] = 0;
    std::memset(counts, 0, sizeof(float) * bins);
    if (const int32_t s = CheckRegionSet(frame, &set)) return s;
    int32_t n = 0;
    if constexpr (bins <= 256) {
        // About the pixels counted: the box, less the hole of a ring.
        auto area = [](const t_BorderRegion& b) { return int64_t{b.x2 - b.x1} * (b.y2 - b.y1); };
        int64_t pixels = area(set.box.border);
        if (set.count == 2) pixels -= std::min(area(set.region1.border), area(set.region2.border));
        n = pixels >= 1024 ? countInTallies<bins>(frame, set, scale, counts)
                           : countInBins<bins>(frame, set, scale, counts);
    } else {
        n = countInBins<bins>(frame, set, scale, counts);
    }
    head[2] = n;
    if (n == 0) return 3;
    head[0] = firstCounted<bins>(counts);
    head[1] = lastCounted<bins>(counts);
    return 0;
}

int32_t histogram256(t_FBRec* frame, const t_PrimRegionSet& set, t_HistogramData* r) {
    return histogram<256>(frame, set, 1.0f, &r->first, r->bins);
}

int32_t histogram4096(t_FBRec* frame, const t_PrimRegionSet& set, t_Histogram4096Data* r) {
    return histogram<4096>(frame, set, 16.0f, &r->first, r->bins);
}

int32_t findBin(int32_t first, int32_t last, int32_t count, const float* bins, int32_t size, float f, float* bin) {
    if (f > 1.0f) {
        *bin = static_cast<float>(last);
        return 9;
    }
    if (f < 0.0f) {
        *bin = static_cast<float>(first);
        return 9;
    }
    const float target = static_cast<float>(count) * f;
    float c = 0.0f;
    // Only the record's own bins are read, whatever its first and last say.
    for (int32_t i = first < 0 ? 0 : first; i <= last && i < size; ++i) {
        c = std::trunc(c + bins[i]);
        if (c > target) {
            const float p = i == first ? 0.0f : std::trunc(c - bins[i]);
            *bin = c == p ? static_cast<float>(i - 1) : static_cast<float>(i - 1) + (target - p) / (c - p);
            return 0;
        }
    }
    *bin = static_cast<float>(last) + 1.0f;
    return 9;
}

int32_t pixelArea(t_FBRec* frame, const t_PrimRegionSet& set, int32_t level, t_AreaData* result) {
    *result = t_AreaData{};
    if (const int32_t s = CheckRegionSet(frame, &set)) return s;
    const float l = static_cast<float>(level);
    int32_t above = 0;
    const int32_t n = ScanRows(
        frame, &set,
        [l](const t_ScanSegment& s, int32_t* a) {
            int32_t k = 0;
            for (int32_t i = 0; i < s.length; ++i) k += s.pixels[i] > l;
            *a += k;
            return s.length;
        },
        &above);
    result->above = above;
    result->scanned = n;
    return n == 0 ? 3 : 0;
}

int32_t centralMoment(t_FBRec* frame, const t_PrimRegionSet& set, double p, double q, double* accumulator) {
    if (const int32_t s = CheckRegionSet(frame, &set, 1)) return s;
    const t_CenterRegion& c = set.region1.center;
    struct Moment {
        double cx, cy, hw, hh, p, q;
        double* acc;
    } m{static_cast<double>(c.cx), static_cast<double>(c.cy), c.w * 0.5, c.h * 0.5, p, q, accumulator};
    const int32_t n = ScanRows(
        frame, &set,
        [](const t_ScanSegment& s, Moment* m) {
            const double fy = std::pow((s.y - m->cy) / m->hh, m->q);
            for (int32_t i = 0; i < s.length; ++i) {
                const double fx = std::pow((s.x + i - m->cx) / m->hw, m->p);
                *m->acc += fx * fy * s.pixels[i] * 0.00392156862745098;
            }
            return s.length;
        },
        &m);
    return n == 0 ? 3 : 0;
}

int32_t fill(t_FBRec* frame, const t_PrimRegionSet& set, float value) {
    if (const int32_t s = CheckRegionSet(frame, &set)) return s;
    const int32_t n = ScanRows(
        frame, &set,
        [](const t_ScanSegment& s, float v) {
            for (int32_t i = 0; i < s.length; ++i) s.pixels[i] = v;
            return s.length;
        },
        value);
    return n == 0 ? 3 : 0;
}

}  // namespace

extern "C" {

int32_t Average_B(t_FBRec* frame, t_PrimBorderData* regions, t_MeanData* result) {
    if (!result) return 9;
    return prim::runB(frame, regions, [&](const t_PrimRegionSet& s) { return average(frame, s, result); });
}

int32_t Average_C(t_FBRec* frame, const t_PrimCenterData* regions, t_MeanData* result) {
    if (!result) return 9;
    return prim::runC(frame, regions, [&](const t_PrimRegionSet& s) { return average(frame, s, result); });
}

int32_t Variance_B(t_FBRec* frame, t_PrimBorderData* regions, t_VarianceData* result) {
    if (!result) return 9;
    return prim::runB(frame, regions, [&](const t_PrimRegionSet& s) { return variance(frame, s, result); });
}

int32_t Variance_C(t_FBRec* frame, const t_PrimCenterData* regions, t_VarianceData* result) {
    if (!result) return 9;
    return prim::runC(frame, regions, [&](const t_PrimRegionSet& s) { return variance(frame, s, result); });
}

int32_t Histogram_B(t_FBRec* frame, t_PrimBorderData* regions, t_HistogramData* result) {
    if (!result) return 9;
    return prim::runB(frame, regions, [&](const t_PrimRegionSet& s) { return histogram256(frame, s, result); });
}

int32_t Histogram_C(t_FBRec* frame, const t_PrimCenterData* regions, t_HistogramData* result) {
    if (!result) return 9;
    return prim::runC(frame, regions, [&](const t_PrimRegionSet& s) { return histogram256(frame, s, result); });
}

int32_t Histogram4096_B(t_FBRec* frame, t_PrimBorderData* regions, t_Histogram4096Data* result) {
    if (!result) return 9;
    return prim::runB(frame, regions, [&](const t_PrimRegionSet& s) { return histogram4096(frame, s, result); });
}

int32_t Histogram4096_C(t_FBRec* frame, const t_PrimCenterData* regions, t_Histogram4096Data* result) {
    if (!result) return 9;
    return prim::runC(frame, regions, [&](const t_PrimRegionSet& s) { return histogram4096(frame, s, result); });
}

int32_t FindHistogramBin(const t_HistogramData* h, float fraction, float* bin) {
    if (!h || !bin) return 9;
    return findBin(h->first, h->last, h->count, h->bins, 256, fraction, bin);
}

int32_t FindHistogram4096Bin(const t_Histogram4096Data* h, float fraction, float* bin) {
    if (!h || !bin) return 9;
    return findBin(h->first, h->last, h->count, h->bins, 4096, fraction, bin);
}

int32_t PixelArea_B(t_FBRec* frame, t_PrimBorderData* regions, int32_t level, t_AreaData* result) {
    if (!result) return 9;
    return prim::runB(frame, regions, [&](const t_PrimRegionSet& s) { return pixelArea(frame, s, level, result); });
}

int32_t PixelArea_C(t_FBRec* frame, const t_PrimCenterData* regions, int32_t level, t_AreaData* result) {
    if (!result) return 9;
    return prim::runC(frame, regions, [&](const t_PrimRegionSet& s) { return pixelArea(frame, s, level, result); });
}

int32_t centralMoment_C(t_FBRec* frame, const t_PrimCenterData* regions, double p, double q, double* accumulator) {
    if (!accumulator) return 9;
    return prim::runC(frame, regions,
                      [&](const t_PrimRegionSet& s) { return centralMoment(frame, s, p, q, accumulator); });
}

int32_t FillRegion_B(t_FBRec* frame, t_PrimBorderData* regions, float value) {
    return prim::runB(frame, regions, [&](const t_PrimRegionSet& s) { return fill(frame, s, value); });
}

int32_t FillRegion_C(t_FBRec* frame, const t_PrimCenterData* regions, float value) {
    return prim::runC(frame, regions, [&](const t_PrimRegionSet& s) { return fill(frame, s, value); });
}

int32_t NoiseStats(t_FBRec* frame, float* sums, float* squares, int32_t n, float* result) {
    if (!prim::usableFrame(frame) || !sums || !squares || !result) return 9;
    const std::size_t count = static_cast<std::size_t>(frame->width) * static_cast<std::size_t>(frame->height);
    double total = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const float v = frame->pixels[i];
        sums[i] += v;
        squares[i] += v * v;
        if (n >= 2) {
            const double var = (static_cast<double>(n) * squares[i] - static_cast<double>(sums[i]) * sums[i]) /
                               (static_cast<double>(n) * (n - 1));
            if (var > 0) total += var;
        }
    }
    *result = static_cast<float>(std::sqrt(total / static_cast<double>(count)));
    return 0;
}

}  // extern "C"
