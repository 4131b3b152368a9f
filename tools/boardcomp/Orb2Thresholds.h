#pragma once
// The program's thresholds that decide how far from a ball's centre the ORB2
// algorithms read (orb2::readReach, kept beside them), per subtype as the
// engine's load sets them: the room the compiler plans each ball with.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Orb2Reach.h"

namespace boardcomp {

class Orb2Thresholds {
public:
    // The program's THRSHLDS.NDF lines, in their order.
    explicit Orb2Thresholds(const std::vector<std::string>& lines);

    // The reach thresholds of a subtype: the family's defaults, then each line
    // in order as the engine applies it ("initial" to every subtype, "tuned" to
    // its own, "not tuned" to none).
    const orb2::ReachThresholds& of(int32_t subtype);

private:
    struct Line {
        int32_t algorithm, level;
        bool initial;
        std::string name;
        float value;
    };
    std::vector<Line> lines_;
    std::map<int32_t, orb2::ReachThresholds> bySubtype_;
};

}  // namespace boardcomp
