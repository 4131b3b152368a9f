// Fuzz target of the primitive call frame: random region arguments (counts,
// shapes, angles, coordinates) prepared in either form on a small frame, then
// checked and scanned by rows, row pairs and columns. Every call gives a
// status of its set, and every run handed over lies inside the frame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/AlgInterfaceFrame.h"

namespace {

struct Input {
    const uint8_t* data;
    std::size_t size;
    template <typename T>
    T take() {
        T v{};
        const std::size_t n = size < sizeof v ? size : sizeof v;
        std::memcpy(&v, data, n);
        data += n;
        size -= n;
        return v;
    }
};

void require(bool condition) {
    if (!condition) std::abort();
}

// Reads and writes every pixel of the run, after checking it against the frame.
int32_t touchRun(const t_ScanSegment& s, bool column, float* sum) {
    const t_FBRec& f = *s.frame;
    const int32_t stride = column ? f.width : 1;
    require(s.length > 0 && s.x >= 0 && s.y >= 0);
    if (!column)
        require(s.x + s.length <= f.width && s.y < f.height);
    else
        require(s.y + s.length <= f.height && s.x < f.width);
    require(s.pixels == f.pixels + static_cast<std::ptrdiff_t>(s.y) * f.width + s.x);
    for (int32_t i = 0; i < s.length; ++i) {
        float& p = s.pixels[static_cast<std::ptrdiff_t>(i) * stride];
        *sum += p;
        p += 1.0f;
    }
    return s.length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Input in{data, size};
    const int32_t width = 1 + in.take<uint8_t>() % 64, height = 1 + in.take<uint8_t>() % 64;
    const uint8_t mode = in.take<uint8_t>();
    static const int32_t cardinal[] = {0, 90, 180, 270, -90, -180, -270, 360, 450};
    std::vector<float> pixels(static_cast<std::size_t>(width * height), 1.0f);
    t_FBRec frame{};
    frame.pixels = pixels.data();
    frame.width = width;
    frame.height = height;

    t_PrimBorderData b = in.take<t_PrimBorderData>();
    if (mode & 0x80) b.angle = cardinal[static_cast<uint32_t>(b.angle) % 9];
    if (mode & 0x40) b.count = 1 + (b.count & 1);
    t_PrimRegionSet set;
    int32_t prepared;
    if (mode & 1) {
        t_PrimCenterData c;
        std::memcpy(&c, &b, sizeof c);
        const t_PrimCenterData before = c;
        prepared = PrepareRegions_C(&frame, &c, &set);
        require(std::memcmp(&c, &before, sizeof c) == 0);
    } else {
        prepared = PrepareRegions_B(&frame, &b, &set);
    }
    require(prepared == 0 || prepared == 1 || prepared == 13);
    require(set.angle >= 0 && set.angle < 360);

    const int32_t checked = CheckRegionSet(&frame, &set);
    require(checked == 0 || checked == 1 || checked == 2 || checked == 9);
    float sum = 0.0f;
    const int32_t rows = ScanRows(&frame, &set, [](const t_ScanSegment& s, float* a) { return touchRun(s, false, a); },
                                  &sum);
    const int32_t rowPairs = ScanRows2(
        &frame, &set, [](const t_ScanSegment& s, float* a, int32_t) { return touchRun(s, false, a); }, &sum, 0);
    const int32_t columns = ScanColumns(
        &frame, &set, [](const t_ScanSegment& s, float* a, bool column) { return touchRun(s, column, a); }, &sum, true);
    require(rows == rowPairs);
    require(rows >= 0 && columns >= 0 && rows <= width * height && columns <= width * height);
    if (set.count == 2) require(columns == 0);
    return 0;
}
