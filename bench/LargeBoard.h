#pragma once
// The large board of the benchmarks: one board of 5,000 components with
// 100,000 pins (200 BGAs of 256 pins, 400 QFPs of 100 pins, 4,400 two-pin
// chips), built through the model's Add members, with its land patterns and
// pads and the project's packages and pins. parts() gives the same names and
// places to a baseline that builds plain structs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class clsProject;

namespace LargeBoard {

struct Kind {
    std::string package;
    std::string family;
    std::string landPattern;
    int32_t geometry;
    double pitch;
    std::vector<std::string> pins;  // pin names; pin numbers run from 1
};

struct Part {
    std::string referenceName;
    const Kind* kind;
    float x;
    float y;
};

constexpr int32_t componentCount = 5000;
constexpr int32_t pinCount = 100000;

const std::vector<Kind>& kinds();
std::vector<Part> parts();
// A project whose colBoards holds the large board under "1".
std::shared_ptr<clsProject> makeLargeProject();

// The subtype benchmarks' spreading: the pins of the large board (in `project`)
// over 8 families and 2,000 family-subtype pairs ("Sub0" ... "Sub249" in each
// family, pin i of component c taking pair (7c + i) mod 2,000), and 500
// inspection zones in the board's inspection families, package "IZ" (half of
// them naming a pin's subtype in another case, half subtypes of their own).
constexpr int32_t spreadFamilyCount = 8;
constexpr int32_t spreadPairCount = 2000;
constexpr int32_t spreadZoneCount = 500;
const std::vector<std::string>& spreadFamilies();
void spreadSubtypes(clsProject& project);

}  // namespace LargeBoard
