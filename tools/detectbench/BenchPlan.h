#pragma once
// The sweep: defect kinds over their sizes (cells), the image qualities, and
// every board of a run with its planted defects, made from one seed so that
// every worker process makes the same plan.

#include <cstdint>
#include <string>
#include <vector>

namespace detectbench {

enum class Kind { Void, Bridge, Missing, Insufficient, Excess, Shift, Open, HeadInPillow };
constexpr int32_t kindCount = 8;

// "void", "bridge", ... as the table and the plots name them.
const char* kindName(Kind kind);
// The characteristic class a defect of the kind must be rejected by.
const char* requiredClass(Kind kind);
// The size the kind is swept over, with its unit, for the table's header.
const char* sizeName(Kind kind);

// One defect size. Void: size = diameter (% of the ball), size2 = thickness
// loss (%); bridge: size = width (mils), size2 = thickness (% of the ball's);
// insufficient, excess: size = ball volume (% of nominal); shift: size =
// distance (mils); open, head in pillow: size = severity (%); missing: none.
struct Cell {
    Kind kind = Kind::Missing;
    float size = 0.0f;
    float size2 = 0.0f;
    bool marginal = false;  // a threshold plus or minus 10 %
};

struct Quality {
    std::string name;
    float blurSigma = 0.0f;
    float noiseFloor = 0.0f;
    float noisePerGray = 0.0f;
    // Components turned either way by a turn between the two (none when the largest is 0).
    float rotationDegrees = 0.0f;
    float leastRotationDegrees = 0.0f;
    // Boards without defects only.
    bool cleanOnly = false;
    // The board drawn (in boardShapes()); boards without defects, where not
    // the plan's (0); the kinds planted, where not every kind.
    int32_t board = 0;
    int32_t cleanBoards = 0;
    std::vector<Kind> kinds{};
};

// A defect on one ball of one component (ball = row x 6 + column).
struct Planted {
    int32_t cell = 0;
    int32_t component = 0;
    int32_t ball = 0;
    int32_t other = -1;         // the second ball of a bridge
    float direction = 0.0f;     // shift: degrees in the component's own axes
    float dx = 0.0f, dy = 0.0f;  // void: offset from the ball centre, fraction of the room left
};

struct BoardPlan {
    int32_t index = 0;
    int32_t quality = 0;
    uint64_t seed = 0;
    std::vector<Planted> planted;  // empty: a clean board
};

struct Plan {
    std::vector<Cell> cells;
    std::vector<Quality> qualities;
    std::vector<BoardPlan> boards;
};

struct PlanOptions {
    bool reduced = false;
    // The threshold search's sweep: the full run's cells on typical images, fewer of each.
    bool search = false;
    uint64_t seed = 1;
    int32_t components = 8;  // per board
};

Plan makePlan(const PlanOptions& options);

// "void d40 l100", "shift 4.5", ... for the CSV and the check file.
std::string cellLabel(const Cell& cell);

}  // namespace detectbench
