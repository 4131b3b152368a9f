#pragma once
// The triangulation program of the surface-map step: reads the map points,
// meshes them and writes the point numbers, the triangles and a log. See README.md.

#include <string>
#include <vector>

#include "MeshInput.h"
#include "Triangulation.h"

namespace meshTriangulator {

// Exit statuses of the program.
inline constexpr int kDone = 0;
inline constexpr int kNoMesh = 1;  // too few points, or a point in no triangle thick enough
inline constexpr int kBadArguments = 2;
inline constexpr int kBadInput = 3;
inline constexpr int kWriteFailed = 4;

struct Outcome {
    int status = kDone;
    std::string message;  // the "ERROR: ..." line of a failure, also written to the log
};

// MapPointID.ndf: "X Y ID" per point, the ID its line position from 1.
std::vector<std::string> pointIdLines(const MeshInput& input);
// TriangelMesh.ndf: the corners' IDs, counter-clockwise from the smallest, lines in order.
std::vector<std::string> meshLines(const std::vector<Triangle>& triangles);

// arguments: input, MapPointID.ndf, TriangelMesh.ndf and LogFile.ndf paths, board
// rotation, panel rotation, X extent, Y extent (whole numbers, the extents in mils), side.
Outcome run(const std::vector<std::string>& arguments);

}  // namespace meshTriangulator
