// Fuzz target of the triangulation program's reader and mesher: any text is
// read as a points file; what reads is meshed, the mesh checked (every triangle
// counter-clockwise, every corner a read point, the lines written) and thinned.
// Every refusal must be an InputError; nothing else may escape.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "MeshInput.h"
#include "MeshTriangulator.h"
#include "Triangulation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    meshTriangulator::MeshInput input;
    try {
        input = meshTriangulator::parseInput(text, "fuzz.ndf");
    } catch (const meshTriangulator::InputError&) {
        return 0;
    }
    const std::vector<meshTriangulator::Point> points = meshTriangulator::positions(input);
    std::vector<meshTriangulator::Triangle> triangles = meshTriangulator::delaunay(points);
    const int count = static_cast<int>(points.size());
    for (const auto& t : triangles) {
        if (t.a < 0 || t.b < 0 || t.c < 0 || t.a >= count || t.b >= count || t.c >= count) __builtin_trap();
        if (meshTriangulator::orientation(points[t.a], points[t.b], points[t.c]) <= 0) __builtin_trap();
    }
    meshTriangulator::removeBorderSlivers(points, triangles, input.minimumAngle);
    (void)meshTriangulator::pointIdLines(input);
    (void)meshTriangulator::meshLines(triangles);
    return 0;
}
