#include <algorithm>

#include "runtimefiles/RuntimeFiles.h"

namespace runtimefiles {
namespace {

template <class T>
void append(Bytes& out, const T& value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

// A length, the characters and a NUL.
void appendName(Bytes& out, const std::string& name) {
    const std::size_t length = std::min<std::size_t>(name.size(), 255);
    append(out, static_cast<int32_t>(length));
    out.insert(out.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length));
    out.push_back(0);
}

}  // namespace

Bytes neighborsFile(const RuntimePanel::Neighbors& neighbors) {
    Bytes out;
    append(out, neighbors.version);
    append(out, int32_t{0});
    for (const auto& r : neighbors.records) {
        out.push_back(r.sufficientNeighbors ? 1 : 0);
        appendName(out, r.packageName);
        appendName(out, r.pinName);
        append(out, r.pinNumber);
        append(out, r.x);
        append(out, r.y);
        for (int32_t n : r.neighbors) append(out, n);
        append(out, int32_t{-1});
    }
    const auto end = static_cast<int32_t>(out.size());
    std::copy_n(reinterpret_cast<const uint8_t*>(&end), 4, out.begin() + 4);
    for (const auto& c : neighbors.components) {
        append(out, c.board);
        append(out, c.component);
        appendName(out, c.componentName);
        appendName(out, c.packageName);
    }
    return out;
}

}  // namespace runtimefiles
