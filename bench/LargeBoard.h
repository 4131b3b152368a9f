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

}  // namespace LargeBoard
