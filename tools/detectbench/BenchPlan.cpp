/*
 * Turns a seed and a run mode into the full list of boards to draw. The mode fixes the cells and
 * the image qualities; then, quality by quality, each cell is repeated, the defects are shuffled
 * and dealt out one to a component, and boards without defects are added at the end. One generator
 * supplies all the random values, so the order of the draws is part of the result: an added or
 * removed draw changes everything after it.
 */
#include "BenchPlan.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace detectbench {

// The switch has no default, so compilers that warn about unhandled enumerators can point out a
// new kind; the return after it serves values outside the enum.
const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Void: return "void";
    case Kind::Bridge: return "bridge";
    case Kind::Missing: return "missing";
    case Kind::Insufficient: return "insufficient";
    case Kind::Excess: return "excess";
    case Kind::Shift: return "shift";
    case Kind::Open: return "open";
    case Kind::HeadInPillow: return "headinpillow";
    }
    return "?";
}

// Missing shares its class with insufficient, and open with head in pillow, so the class alone
// does not tell which kind was planted.
const char* requiredClass(Kind kind) {
    switch (kind) {
    case Kind::Void: return "Voiding";
    case Kind::Bridge: return "Short";
    case Kind::Missing:
    case Kind::Insufficient: return "Insufficient";
    case Kind::Excess: return "Excess";
    case Kind::Shift: return "Misalignment";
    case Kind::Open:
    case Kind::HeadInPillow: return "Open";
    }
    return "?";
}

const char* sizeName(Kind kind) {
    switch (kind) {
    case Kind::Void: return "void diameter (% of the ball)";
    case Kind::Bridge: return "bridge width (mils)";
    case Kind::Missing: return "-";
    case Kind::Insufficient: return "volume shortfall (% of nominal)";
    case Kind::Excess: return "volume excess (% of nominal)";
    case Kind::Shift: return "shift (mils)";
    case Kind::Open:
    case Kind::HeadInPillow: return "severity (%)";
    }
    return "?";
}

// %g drops trailing zeros, giving "void d13.5 l100", "bridge w4.5 t50" or "excess 150". The second
// size appears for voids and bridges only.
std::string cellLabel(const Cell& c) {
    char text[96];
    switch (c.kind) {
    case Kind::Void: std::snprintf(text, sizeof text, "void d%g l%g", c.size, c.size2); break;
    case Kind::Bridge: std::snprintf(text, sizeof text, "bridge w%g t%g", c.size, c.size2); break;
    case Kind::Missing: std::snprintf(text, sizeof text, "missing"); break;
    default: std::snprintf(text, sizeof text, "%s %g", kindName(c.kind), c.size); break;
    }
    return text;
}

Plan makePlan(const PlanOptions& o) {
    Plan plan;
    // The order of the calls fixes the cell indices that Planted::cell refers to. The marginal
    // flags compare with the very float literals the loops list, so the equality holds exactly
    // even for 10.8f.
    auto add = [&](Kind k, float size, float size2 = 0.0f, bool marginal = false) {
        plan.cells.push_back({k, size, size2, marginal});
    };
    // The reduced plan with eight components a board has 32 boards: 10 + 4 typical, 2 rotated, and
    // 6 + 2 each for quarter and corners.
    if (o.reduced) {
        // The turned components on boards without defects: their balls are
        // scored by how far the drawing put them off their pads. The board of
        // quarter-turned components in frames of unequal sides, with typical
        // images, the kinds found on the others and two boards without defects;
        // the board of components at 30 and 45 degrees in the corners of views of
        // unequal sides the same.
        plan.qualities = {{"typical", 1.2f, 1.5f, 0.05f},
                          {"rotated", 1.2f, 1.5f, 0.05f, 3.0f, 1.0f, true},
                          {"quarter", 1.2f, 1.5f, 0.05f, 0.0f, 0.0f, false, 1, 2,
                           {Kind::Void, Kind::Bridge, Kind::Missing, Kind::Shift}},
                          {"corners", 1.2f, 1.5f, 0.05f, 0.0f, 0.0f, false, 2, 2,
                           {Kind::Void, Kind::Bridge, Kind::Missing, Kind::Shift}}};
        add(Kind::Void, 40, 100);
        add(Kind::Void, 60, 100);
        add(Kind::Bridge, 8, 100);
        add(Kind::Missing, 0);
        add(Kind::Insufficient, 50);
        add(Kind::Excess, 150);
        add(Kind::Shift, 0);
        add(Kind::Shift, 15);
        add(Kind::Open, 100);
        add(Kind::HeadInPillow, 100);
    } else {
        // "typical" has to stay second, because the search mode picks it by index below.
        plan.qualities = {{"clean", 0.7f, 1.0f, 0.02f},
                          {"typical", 1.2f, 1.5f, 0.05f},
                          {"poor", 2.0f, 2.5f, 0.12f},
                          {"rotated", 1.2f, 1.5f, 0.05f, 3.0f, 1.0f}};
        // The void diameter limit (3 mils of a 20-mil ball, 15 %) plus and minus 10 %.
        for (float d : {10.0f, 13.5f, 16.5f, 20.0f, 30.0f, 40.0f, 50.0f, 60.0f})
            for (float loss : {20.0f, 40.0f, 60.0f, 80.0f, 100.0f}) add(Kind::Void, d, loss, d == 13.5f || d == 16.5f);
        // 0.5, 1 and 1.5 times the limits (2 times is swept above).
        for (float d : {7.5f, 15.0f, 22.5f}) add(Kind::Void, d, 100.0f);
        for (float w : {1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 4.5f, 6.0f, 8.0f})
            for (float t : {25.0f, 50.0f, 100.0f}) add(Kind::Bridge, w, t);
        add(Kind::Missing, 0);
        for (float v : {50.0f, 60.0f, 70.0f, 80.0f, 90.0f}) add(Kind::Insufficient, v);
        for (float v : {110.0f, 120.0f, 130.0f, 140.0f, 150.0f}) add(Kind::Excess, v);
        // The demo's 5-mil distance from CAD plus and minus 10 %; the 6-mil
        // distance between the pad and mid-ball slices (half the shift) too.
        for (float d : {0.0f, 1.0f, 2.0f, 2.5f, 3.0f, 4.0f, 4.5f, 5.0f, 5.5f, 6.0f, 7.5f, 8.0f, 10.0f, 10.8f, 12.0f, 13.2f,
                        15.0f})
            add(Kind::Shift, d, 0.0f, d == 4.5f || d == 5.5f || d == 10.8f || d == 13.2f);
        for (float s : {20.0f, 40.0f, 60.0f, 80.0f, 100.0f}) add(Kind::Open, s);
        for (float s : {20.0f, 40.0f, 60.0f, 80.0f, 100.0f}) add(Kind::HeadInPillow, s);
    }
    // When both flags are set, reduced wins and the search has no effect.
    if (o.search && !o.reduced) plan.qualities = {plan.qualities[1]};
    // In the full run 88 cells x 60 and 17 shift cells x 64 make 6368 defects per quality, which
    // is 796 boards of eight, plus 60 without defects.
    const int32_t repeats = o.reduced ? 8 : o.search ? 24 : 60;
    const int32_t shiftRepeats = o.reduced ? 8 : o.search ? 24 : 64;  // full: 8 in each of the eight directions
    const int32_t cleanBoards = o.reduced ? 4 : o.search ? 30 : 60;   // per quality
    const int32_t turnedBoards = 2;  // of the reduced run, two boards a worker with the others

    // std::shuffle and the distributions may differ between standard libraries, so worker
    // processes get equal plans from one seed when they are built with the same one.
    std::mt19937_64 random(o.seed);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
    int32_t index = 0;
    for (int32_t q = 0; q < static_cast<int32_t>(plan.qualities.size()); ++q) {
        std::vector<Planted> defects;
        // For a quality with cleanOnly set the loop does not run, so no defects are made and only
        // the clean boards below remain.
        for (int32_t c = 0; c < static_cast<int32_t>(plan.cells.size()) && !plan.qualities[q].cleanOnly; ++c) {
            const Cell& cell = plan.cells[static_cast<std::size_t>(c)];
            const std::vector<Kind>& kinds = plan.qualities[q].kinds;
            if (!kinds.empty() && std::find(kinds.begin(), kinds.end(), cell.kind) == kinds.end()) continue;
            const int32_t n = cell.kind == Kind::Shift ? shiftRepeats : repeats;
            for (int32_t r = 0; r < n; ++r) {
                Planted p;
                p.cell = c;
                // 36 is the 6 x 6 balls of a component.
                p.ball = static_cast<int32_t>(random() % 36);
                if (cell.kind == Kind::Bridge) {
                    // An orthogonal neighbour on the component.
                    const int32_t row = p.ball / 6, column = p.ball % 6;
                    // The row and column tests stop a neighbour from wrapping: ball 5 ends its
                    // row, so ball 6 is not next to it. A corner has two neighbours and an inner
                    // ball four, so the list is never empty and the modulo is defined.
                    std::vector<int32_t> next;
                    if (column > 0) next.push_back(p.ball - 1);
                    if (column < 5) next.push_back(p.ball + 1);
                    if (row > 0) next.push_back(p.ball - 6);
                    if (row < 5) next.push_back(p.ball + 6);
                    p.other = next[random() % next.size()];
                }
                // Repeats go round the eight directions in turn; the shift counts 8, 24 and 64 are
                // multiples of 8, so each direction comes up equally often.
                p.direction = 45.0f * static_cast<float>(r % 8);
                // Drawn for each defect whatever its kind. Two separate statements fix which of
                // the two values is drawn first.
                p.dx = uniform(-1.0f, 1.0f);
                p.dy = uniform(-1.0f, 1.0f);
                defects.push_back(p);
            }
        }
        // Without the shuffle, repeats of one cell would fill whole boards and each shift
        // direction would stay tied to one component.
        std::shuffle(defects.begin(), defects.end(), random);
        // Deals the defects out in runs of o.components, the last board taking what is left: 20
        // defects give boards of 8, 8 and 4. o.components has to be above 0, as it is the loop's
        // step.
        for (std::size_t first = 0; first < defects.size(); first += static_cast<std::size_t>(o.components)) {
            BoardPlan b;
            b.index = index++;
            b.quality = q;
            // Each board carries its own seed, so it does not depend on which boards were drawn
            // before it.
            b.seed = random();
            for (std::size_t k = first; k < std::min(defects.size(), first + static_cast<std::size_t>(o.components)); ++k) {
                Planted p = defects[k];
                // The component is the place in the run, so a component has at most one defect.
                p.component = static_cast<int32_t>(k - first);
                b.planted.push_back(p);
            }
            plan.boards.push_back(b);
        }
        // A clean-only quality comes first, then a quality's own count, then the run's default.
        const int32_t clean = plan.qualities[q].cleanOnly          ? turnedBoards
                              : plan.qualities[q].cleanBoards > 0 ? plan.qualities[q].cleanBoards
                                                                  : cleanBoards;
        for (int32_t k = 0; k < clean; ++k) {
            BoardPlan b;
            // The index runs on across qualities and matches the board's position in plan.boards.
            b.index = index++;
            b.quality = q;
            b.seed = random();
            plan.boards.push_back(b);
        }
    }
    return plan;
}

}  // namespace detectbench
