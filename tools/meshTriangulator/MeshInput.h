#pragma once
// The reader of the triangulation program's input: the points file the step
// form writes (SurfaceMap.ndf) and the surfmap.ndf of an NDF folder. Points
// come from "@" and ".TOP_SIDE_REFERENCE:" lines in the unit of the last
// ".UNIT:" line; ".MINIMUM_MESH_ANGLE:" gives the angle for thin border triangles.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Triangulation.h"

namespace meshTriangulator {

inline constexpr double kDefaultMinimumAngle = 15;
inline constexpr int64_t kLimitMils = 100'000;

// One distinct map point: its X and Y texts as read and its position in thousandths of a mil.
struct MapPoint {
    std::string xText;
    std::string yText;
    Point at;
    bool operator==(const MapPoint&) const = default;
};

struct MeshInput {
    std::vector<MapPoint> points;  // the first point of each position, in input order
    double minimumAngle = kDefaultMinimumAngle;
};

// A file that cannot be read or a line that cannot be used; the text names the file and the line.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `text` is the file's decoded text; `fileName` goes into the messages.
MeshInput parseInput(std::string_view text, const std::string& fileName);
MeshInput readInput(const std::filesystem::path& file);

// The positions alone, for the triangulation.
std::vector<Point> positions(const MeshInput& input);

}  // namespace meshTriangulator
