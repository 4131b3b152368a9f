/*
 * Serialises the neighbour records followed by the component list, with the position of that list
 * stored near the start so a reader can jump to it.
 */
#include <algorithm>

#include "runtimefiles/RuntimeFiles.h"

namespace runtimefiles {
namespace {

// A length, the characters and a NUL.
void appendName(Bytes& out, const std::string& name) {
    // The check comes before anything of this name is appended. The stored length leaves out the
    // NUL: "U7" takes 4 + 2 + 1 bytes.
    requireFits(name, 255, "neighbours file name");
    appendBytes(out, static_cast<int32_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
}

}  // namespace

Bytes neighborsFile(const RuntimePanel::Neighbors& neighbors) {
    Bytes out;
    appendBytes(out, neighbors.version);
    appendBytes(out, int32_t{0});
    for (const auto& r : neighbors.records) {
        out.push_back(r.sufficientNeighbors ? 1 : 0);
        appendName(out, r.packageName);
        appendName(out, r.pinName);
        appendBytes(out, r.pinNumber);
        appendBytes(out, r.x);
        appendBytes(out, r.y);
        for (int32_t n : r.neighbors) appendBytes(out, n);
        // No count is stored, so -1 marks the end of the neighbour list, also of an empty one.
        appendBytes(out, int32_t{-1});
    }
    // The records vary in length, so the component list's position is known only now and replaces
    // the zero written at byte 4.
    const auto end = static_cast<int32_t>(out.size());
    std::copy_n(reinterpret_cast<const uint8_t*>(&end), 4, out.begin() + 4);
    for (const auto& c : neighbors.components) {
        appendBytes(out, c.board);
        appendBytes(out, c.component);
        appendName(out, c.componentName);
        appendName(out, c.packageName);
    }
    return out;
}

}  // namespace runtimefiles
