// meshTriangulator: the triangulation program of the surface-map step.
//
//   meshTriangulator <input> <MapPointID.ndf> <TriangelMesh.ndf> <LogFile.ndf>
//                    <board rotation> <panel rotation> <X extent> <Y extent> <side>

#include <cstdio>
#include <string>
#include <vector>

#include "MeshTriangulator.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const meshTriangulator::Outcome outcome = meshTriangulator::run(arguments);
    if (!outcome.message.empty()) std::fprintf(stderr, "%s\n", outcome.message.c_str());
    return outcome.status;
}
