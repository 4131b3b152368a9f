#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "vexarlib/alginterface/AlgArrays.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

// Room for a full profile of 1024 bins plus the widest window around it.
constexpr int64_t workLength = 2048;

bool fits(const char* routine, const char* what, int32_t value, int32_t first, int32_t last) {
    const int64_t h = value / 2, n = int64_t{last} - first + 1;
    if (n < 1) return false;
    if (h + n + h + 1 <= workLength) return true;
    char text[160];
    std::snprintf(text, sizeof text, "%s: %s %d over bins %d .. %d does not fit the working buffer of %d elements.\n",
                  routine, what, value, first, last, static_cast<int>(workLength));
    SYS_WarningError(text);
    return false;
}

// h copies of the first value, the values, h + 1 copies of the last.
void extendByEdges(const float* values, int32_t first, int32_t last, int32_t h, float* work) {
    const int32_t n = last - first + 1;
    for (int32_t k = 0; k < h; ++k) work[k] = values[first];
    for (int32_t k = 0; k < n; ++k) work[h + k] = values[first + k];
    for (int32_t k = 0; k <= h; ++k) work[h + n + k] = values[last];
}

// True when every value is 0 or of magnitude in [2^-15, 2^10): each is then a
// whole multiple of 2^-38 below 2^10, so any sum of up to 32 of them is exact
// in double, and so is every step of the extended-precision running sum.
bool summableExactly(const float* work, int32_t count) {
    // On the bit patterns of the magnitudes, so that the test has no branches.
    constexpr uint32_t low = 0x38000000u, high = 0x44800000u;  // 2^-15, 2^10
    uint32_t outside = 0;
    for (int32_t k = 0; k < count; ++k) {
        uint32_t bits;
        std::memcpy(&bits, &work[k], sizeof bits);
        bits &= 0x7fffffffu;
        outside |= static_cast<uint32_t>(bits - low >= high - low) & static_cast<uint32_t>(bits != 0);
    }
    return outside == 0;
}

// Each window's sum in double, then scaled in extended precision (or, for a
// power of two, in double, where that product is exact too). Narrow
// windows are summed on their own (inlined, so that each common width gets a
// loop of its own); wider ones follow from the one before by adding the
// difference of the value that enters and the one that leaves, one addition
// a window. Every one of these sums and differences is exact.
[[gnu::always_inline]] inline void averageEachWindow(const float* work, int32_t n, int32_t width, float reciprocal,
                                                     float* out) {
    double windows[workLength];
    if (width <= 5) {
        for (int32_t k = 0; k < n; ++k) {
            double window = 0.0;
            for (int32_t j = 0; j < width; ++j) window += work[k + j];
            windows[k] = window;
        }
    } else {
        double window = 0.0;
        for (int32_t j = 0; j < width; ++j) window += work[j];
        windows[0] = window;
        for (int32_t k = 1; k < n; ++k) {
            window += static_cast<double>(work[k + width - 1]) - static_cast<double>(work[k - 1]);
            windows[k] = window;
        }
    }
    if ((width & (width - 1)) == 0) {
        // A power of two: the product is exact in double as well.
        const double r = reciprocal;
        for (int32_t k = 0; k < n; ++k) out[k] = static_cast<float>(windows[k] * r);
        return;
    }
    const long double r = reciprocal;
    for (int32_t k = 0; k < n; ++k) out[k] = static_cast<float>(windows[k] * r);
}

// The moving average of the working sequence back into values[first..last]:
// one running sum in extended precision, times the single-precision reciprocal.
// Where that sum is exact, each window is summed on its own instead: the same
// sums (a zero always +0), without one long chain of additions.
void averageWindows(const float* work, int32_t width, float* values, int32_t first, int32_t last) {
    const int32_t n = last - first + 1;
    const float reciprocal = 1.0f / static_cast<float>(width);
    if (width <= 32 && summableExactly(work, n + width - 1)) {
        float* out = values + first;
        switch (width) {
            case 2: averageEachWindow(work, n, 2, reciprocal, out); break;
            case 3: averageEachWindow(work, n, 3, reciprocal, out); break;
            case 4: averageEachWindow(work, n, 4, reciprocal, out); break;
            case 5: averageEachWindow(work, n, 5, reciprocal, out); break;
            default: averageEachWindow(work, n, width, reciprocal, out); break;
        }
        return;
    }
    long double sum = 0.0L;
    for (int32_t k = 0; k < width; ++k) sum += work[k];
    values[first] = static_cast<float>(sum * reciprocal);
    for (int32_t k = 1; k < n; ++k) {
        sum += work[k + width - 1];
        sum -= work[k - 1];
        values[first + k] = static_cast<float>(sum * reciprocal);
    }
}

}  // namespace

extern "C" {

void MakeSmooth(float* values, int32_t first, int32_t last, int32_t width) {
    if (width < 2 || !fits("MakeSmooth", "width", width, first, last)) return;
    float work[workLength];
    extendByEdges(values, first, last, width / 2, work);
    averageWindows(work, width, values, first, last);
}

void MakeSmooth_Ring(float* values, int32_t first, int32_t last, int32_t width) {
    if (width < 2 || !fits("MakeSmooth_Ring", "width", width, first, last)) return;
    const int32_t h = width / 2, n = last - first + 1;
    // Ahead of the first value the last h, after the last value the h + 1
    // that follow the first; positions wrap round the range for wide windows.
    auto ring = [&](int64_t offset) { return values[first + static_cast<int32_t>(((offset % n) + n) % n)]; };
    float work[workLength];
    for (int32_t k = 0; k < h; ++k) work[k] = ring(int64_t{n} - h + k);
    for (int32_t k = 0; k < n; ++k) work[h + k] = values[first + k];
    for (int32_t k = 0; k <= h; ++k) work[h + n + k] = ring(int64_t{1} + k);
    averageWindows(work, width, values, first, last);
}

void MakeDerivs(float* values, int32_t first, int32_t last, int32_t step) {
    if (step < 1 || !fits("MakeDerivs", "step", step, first, last)) return;
    float work[workLength];
    extendByEdges(values, first, last, step / 2, work);
    for (int32_t k = 0; k <= last - first; ++k) values[first + k] = work[k + step] - work[k];
}

void MakeDerivsInMils(const float* input, int32_t first, int32_t last, int32_t step, JointContext* context,
                      float* output) {
    if (last < first) return;
    for (int32_t i = first; i <= last; ++i) output[i] = input[i];
    int32_t s = step < last - first ? step : last - first;
    if (s < 1) s = 1;
    MakeDerivs(output, first, last, s);
    auto mils = [context](int32_t pixels) {
        const float m = PixelsToMils(context, static_cast<float>(pixels));
        return m > 0.0f ? m : 1.0f;
    };
    if (s == 1) {
        // The forward difference leaves 0 at the end: the last step stands in.
        if (last > first) output[last] = output[last - 1];
        const float m = mils(1);
        for (int32_t i = first; i <= last; ++i) output[i] /= m;
        return;
    }
    const int32_t h = s / 2, r = s % 2;
    const int32_t tail = last - r - h + 1;
    const float full = mils(s);
    for (int32_t i = first; i <= last; ++i) {
        int32_t spans = s;
        if (i - first < h)
            spans = s - h + (i - first);
        else if (i >= tail)
            spans = s - 1 - (i - tail);
        output[i] /= spans == s ? full : mils(spans);
    }
}

void FindMinMaxDataBin(const float* values, int32_t first, int32_t last, int32_t* minIndex, int32_t* maxIndex) {
    int32_t lo = first, hi = first;
    for (int32_t i = first + 1; i <= last; ++i) {
        if (values[i] < values[lo]) lo = i;
        if (values[i] > values[hi]) hi = i;
    }
    if (minIndex) *minIndex = lo;
    if (maxIndex) *maxIndex = hi;
}

int32_t FindMinDataBin(const float* values, int32_t first, int32_t last) {
    int32_t lo = first;
    for (int32_t i = first + 1; i <= last; ++i)
        if (values[i] < values[lo]) lo = i;
    return lo;
}

int32_t FindMaxDataBin(const float* values, int32_t first, int32_t last) {
    int32_t hi = first;
    for (int32_t i = first + 1; i <= last; ++i)
        if (values[i] > values[hi]) hi = i;
    return hi;
}

int32_t FindFirstLocalExtrema(const float* values, int32_t first, int32_t last, int16_t direction) {
    auto peak = [&](int32_t i) {
        const float m = std::fabs(values[i]);
        return m > std::fabs(values[i - 1]) && m > std::fabs(values[i + 1]);
    };
    if (direction == 1) {
        for (int32_t i = last - 1; i >= first + 1; --i)
            if (peak(i)) return i;
    } else {
        for (int32_t i = first + 1; i <= last - 1; ++i)
            if (peak(i)) return i;
    }
    return -1;
}

int32_t SubPixelProfileSearch(const float* values, int32_t start, int32_t low, int32_t high, int32_t direction,
                              int32_t sense, float level, float* position) {
    if (start < low) start = low;
    if (start > high) start = high;
    auto matches = [&](float v) { return sense == 0 ? v >= level : sense == 1 ? v <= level : false; };
    int32_t step = 0;
    if (direction == 0)
        step = 1;
    else if (direction == 1)
        step = -1;
    else {
        *position = static_cast<float>(low);
        return 0;
    }
    int32_t i = start;
    while (i >= low && i <= high && !matches(values[i])) i += step;
    if (i < low || i > high) {
        *position = static_cast<float>(step > 0 ? high : low);
        return 15;
    }
    if (i == start) {
        *position = static_cast<float>(start);
        return 0;
    }
    const int32_t p = i - step;
    float pos;
    if (values[p] == values[i])
        pos = static_cast<float>(p);
    else
        pos = static_cast<float>(i) +
              (level - values[i]) / (values[p] - values[i]) * static_cast<float>(p - i);
    const float whole = std::trunc(pos);
    if (whole >= static_cast<float>(low) && whole <= static_cast<float>(high)) {
        *position = pos;
        return 0;
    }
    *position = static_cast<float>(whole > static_cast<float>(high) ? high : low);
    return 15;
}

int16_t CalculateQuadratic(float x1, float y1, float x2, float y2, float x3, float y3, float* a, float* b, float* c) {
    auto distinct = [](float u, float v) { return u < v || u > v; };
    if (!distinct(x1, x2) || !distinct(x1, x3) || !distinct(x2, x3)) {
        *a = *b = *c = 0.0f;
        return 0;
    }
    const float d1 = (x1 - x2) * (x1 - x3), d2 = (x2 - x1) * (x2 - x3), d3 = (x3 - x1) * (x3 - x2);
    *a = y1 / d1 + y2 / d2 + y3 / d3;
    *b = -(y1 * (x2 + x3) / d1 + y2 * (x1 + x3) / d2 + y3 * (x1 + x2) / d3);
    *c = y1 * x2 * x3 / d1 + y2 * x1 * x3 / d2 + y3 * x1 * x2 / d3;
    return 1;
}

}  // extern "C"
