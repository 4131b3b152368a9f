/*
 * Draws synthetic X-ray boards with planted solder defects, has the inspection engine judge them
 * and turns its rejections into outcome lines. runWorker sets up a host and one engine, then for
 * each of its boards writes the frames, runs an inspection, reads the result file and passes the
 * rejecting classes to scoreBoard. The drawing hands no positions to the scoring: boardSlices and
 * scoreBoard each rebuild BallPlacement and BoardRandom from the board's seed and must get the
 * same numbers. The order of the random draws therefore matters as much as their formulas.
 */
#include "BenchRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>

#include "HostEnvironment.h"
#include "HostRuntimeFolder.h"
#include "HostServers.h"
#include "ResFileReader.h"
#include "XrayImaging.h"
#include "machipc/ImgMgrServer.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/engine/CVexar.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/records/LOAD_BRDCAD_INFO.h"
#include "vexarlib/records/MSCMD_END_REPLY.h"
#include "vexarlib/records/VOZ_INSPECT.h"

namespace fs = std::filesystem;

namespace detectbench {
namespace {

constexpr int32_t balls = ballsPerSide * ballsPerSide;

// A good joint per slice (pad slice, mid-ball, upper): diameter as a share of
// the ball and thickness in mils.
constexpr float sliceDiameter[3] = {0.9f, 1.0f, 0.85f};
constexpr float sliceThickness[3] = {10.0f, 10.0f, 9.0f};

// The set keeps the names sorted and unique, so equal sets give equal text. The dash keeps the
// field from vanishing in a line that is split at blanks.
std::string joined(const std::set<std::string>& classes) {
    if (classes.empty()) return "-";
    std::string out;
    for (const std::string& c : classes) out += (out.empty() ? "" : ",") + c;
    return out;
}

// The random numbers of a board beyond its plan: per view and slice, the registration offset.
struct BoardRandom {
    // Eight entries are set aside for a view whatever its slice count, so slice 1 of view 2 is at
    // index 17. A ninth slice would read the next view's offsets.
    std::vector<float> dx, dy;  // per view x 8 + slice
    explicit BoardRandom(const BoardPlan& b, std::size_t views) {
        // The constant starts this stream elsewhere than the ones BallPlacement and boardImaging
        // seed from the same board; with the plain seed the offsets would follow the same numbers
        // as the background and texture.
        std::mt19937_64 r(b.seed ^ 0x5bd1e995u);
        std::uniform_real_distribution<float> u(0.0f, 1.0f);
        for (std::size_t k = 0; k < views * 8; ++k) {
            // Up to 1 pixel in any direction.
            const float radius = std::sqrt(u(r)), angle = 6.2831853f * u(r);
            dx.push_back(radius * std::cos(angle));
            dy.push_back(radius * std::sin(angle));
        }
    }
};

// A domed ball as three concentric discs: its rim 0.8 of its centre's
// thickness, the area's mean thickness the slice's.
void addDomedBall(xraysynth::Slice& slice, float x, float y, float d, float t) {
    constexpr float rim = 0.8f, middle = 0.92f;
    // The three discs cover 1, 4/9 and 1/9 of the area, which gives a mean of about 0.862 of the
    // centre's thickness. For t = 10 the centre c is about 11.6: the discs add 9.28, 1.39 and
    // 0.93, and their mean over the ball is 10 again.
    const float mean = rim + (middle - rim) * 4.0f / 9.0f + (1.0f - middle) / 9.0f;
    const float c = t / mean;
    slice.discs.push_back({x, y, d, c * rim});
    slice.discs.push_back({x, y, d * 2.0f / 3.0f, c * (middle - rim)});
    slice.discs.push_back({x, y, d / 3.0f, c * (1.0f - middle)});
}

// How far a planted shift moves its ball at slice k (0 the pad slice), in
// pixels, in the component's own axes: 0 degrees towards the next column.
// The ball moves off its pad; at the pad slice the joint's foot, wetted to
// the pad, moves half as far.
std::pair<float, float> shiftStep(const BoardLayout& layout, const Planted& p, const Cell& cell, int32_t k) {
    const auto c = static_cast<std::size_t>(p.component);
    const float a = p.direction * 3.14159265f / 180.0f;
    // Dividing by these lengths leaves only the directions of the column and row steps, so the
    // size of a shift does not depend on the pitch or on how the component is turned. Neither step
    // may have zero length.
    const float cl = std::hypot(layout.columnX[c], layout.columnY[c]);
    const float rl = std::hypot(layout.rowX[c], layout.rowY[c]);
    // The size of a shift is in mils. At 0.5 mils per pixel a shift of 6 moves the ball 12 pixels,
    // and 6 pixels at the pad slice.
    const float step = cell.size / layout.milsPerPixel * (k == 0 ? 0.5f : 1.0f);
    return {step * (std::cos(a) * layout.columnX[c] / cl + std::sin(a) * layout.rowX[c] / rl),
            step * (std::cos(a) * layout.columnY[c] / cl + std::sin(a) * layout.rowY[c] / rl)};
}

}  // namespace

// Names are matched by their start, so "ORB2 Insuff Diam" gives "Insufficient", while an unlisted
// "Foo, Bar" gives "Foo__Bar". scoreBoard looks for requiredClass among these results, so the
// spelling of both has to agree.
std::string characteristicClass(const std::string& name) {
    const std::string n = name.rfind("ORB2 ", 0) == 0 ? name.substr(5) : name;
    for (const char* c : {"Voiding", "Short", "Excess", "Open", "Shape", "SPC"})
        if (n.rfind(c, 0) == 0) return c;
    if (n.rfind("Insuff", 0) == 0) return "Insufficient";
    if (n.rfind("Misalign", 0) == 0) return "Misalignment";
    // Blanks and commas would break the outcome lines.
    std::string other = n;
    for (char& ch : other)
        if (ch == ' ' || ch == ',') ch = '_';
    return other;
}

// Results are stored under the layout's joint index, but the numbers are drawn component by
// component and ball by ball. One added or moved draw changes all the balls after it.
BallPlacement::BallPlacement(const Plan& plan, const BoardPlan& board, const BoardLayout& layout) {
    const Quality& q = plan.qualities.at(static_cast<std::size_t>(board.quality));
    const float mpp = layout.milsPerPixel;
    std::mt19937_64 r(board.seed ^ 0x27d4eb2fu);
    std::normal_distribution<float> normal(0.0f, 1.0f);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    x.resize(layout.joints.size());
    y.resize(layout.joints.size());
    diameter.resize(layout.joints.size());
    thickness.resize(layout.joints.size());
    for (std::size_t c = 0; c < layout.balls.size(); ++c) {
        // The component turned about its centre, its balls each off their pads
        // within the placement tolerance, each ball's size its own.
        float cx = 0.0f, cy = 0.0f;
        for (int32_t i : layout.balls[c]) {
            cx += layout.joints[static_cast<std::size_t>(i)].x;
            cy += layout.joints[static_cast<std::size_t>(i)].y;
        }
        // The floor of 1 avoids dividing by zero for a component without balls; its loop below
        // then does nothing.
        cx /= static_cast<float>(std::max<std::size_t>(1, layout.balls[c].size()));
        cy /= static_cast<float>(std::max<std::size_t>(1, layout.balls[c].size()));
        // The size of the turn is drawn first and its sign after it, so turns smaller than the
        // least rotation do not occur. With limits of 1 and 3 degrees, a draw of 0.5 gives 2
        // degrees, one way or the other.
        const float turn = q.leastRotationDegrees + (q.rotationDegrees - q.leastRotationDegrees) * u(r);
        const float a = (u(r) < 0.5f ? -turn : turn) * 3.14159265f / 180.0f;
        for (int32_t i : layout.balls[c]) {
            const auto k = static_cast<std::size_t>(i);
            const BoardJoint& j = layout.joints[k];
            // The square root spreads the balls evenly over the tolerance disc; a plain uniform
            // radius would crowd them near its centre.
            const float radius = placementMils / mpp * std::sqrt(u(r)), angle = 6.2831853f * u(r);
            // The pad's offset from the centre is turned first and the ball's own displacement
            // added after it. The turn moves outer balls most: at 1 degree a ball 100 pixels from
            // the centre moves about 1.75 pixels.
            x[k] = cx + std::cos(a) * (j.x - cx) - std::sin(a) * (j.y - cy) + radius * std::cos(angle);
            y[k] = cy + std::sin(a) * (j.x - cx) + std::cos(a) * (j.y - cy) + radius * std::sin(angle);
            // The clamp cuts the tails of the normal distribution, so natural variation stays
            // within 10 percent and is not drawn as a defect of size.
            diameter[k] = std::clamp(1.0f + 0.04f * normal(r), 0.9f, 1.1f);
            thickness[k] = std::clamp(1.0f + 0.04f * normal(r), 0.9f, 1.1f);
        }
    }
}

xraysynth::DrawingCalibration viewCurve() {
    // Not the calibration squares' curve: the engine's fit of those maps these.
    xraysynth::DrawingCalibration c;
    c.gain = 1.05f;
    c.offset = -2.0f;
    c.white = 228.0f;
    c.attenuation = 0.058f;
    return c;
}

// runWorker calls this once per board, so all views and slices of a board share one background and
// texture; only the noise seed differs from frame to frame.
xraysynth::Imaging boardImaging(const Plan& plan, const BoardPlan& board) {
    const Quality& q = plan.qualities.at(static_cast<std::size_t>(board.quality));
    xraysynth::Imaging im;
    im.calibration = viewCurve();
    im.blurSigma = q.blurSigma;
    im.noiseFloor = q.noiseFloor;
    im.noisePerGray = q.noisePerGray;
    std::mt19937_64 r(board.seed);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    im.background = 50.0f + 25.0f * u(r);
    im.gradientX = 40.0f * (u(r) - 0.5f);
    im.gradientY = 40.0f * (u(r) - 0.5f);
    for (int k = 0; k < 4; ++k) {
        // Weave and traces: periods of 8 to 120 pixels, a few gray levels.
        xraysynth::TextureWave w;
        w.amplitude = 1.0f + 3.0f * u(r);
        // Wave numbers are in radians per pixel, 2 pi over the period, so the shortest period of 8
        // pixels gives about 0.785.
        w.kx = 6.2831853f / (8.0f + 112.0f * u(r));
        w.ky = 6.2831853f / (8.0f + 112.0f * u(r));
        w.px = 6.2831853f * u(r);
        w.py = 6.2831853f * u(r);
        im.texture.push_back(w);
    }
    return im;
}

std::vector<xraysynth::Slice> boardSlices(const Plan& plan, const BoardPlan& board, const BoardLayout& layout,
                                          int32_t view) {
    const float mpp = layout.milsPerPixel;
    const float ball = ballMils / mpp;
    const int32_t slices = layout.slices.at(static_cast<std::size_t>(view));
    const BoardRandom random(board, layout.slices.size());
    const BallPlacement placed(plan, board, layout);
    // Maps a joint index to its planted defect, null for a good joint. The pointers refer into
    // board.planted, and a second defect on the same ball would replace the first.
    std::vector<const Planted*> on(layout.joints.size(), nullptr);
    for (const Planted& p : board.planted) {
        const auto& c = layout.balls.at(static_cast<std::size_t>(p.component));
        on[static_cast<std::size_t>(c[static_cast<std::size_t>(p.ball)])] = &p;
    }
    std::vector<xraysynth::Slice> out(static_cast<std::size_t>(slices));
    for (int32_t s = 0; s < slices; ++s) {
        // Slices from the third upwards share the upper slice's nominal diameter and thickness.
        // The registration offset still uses s, so each slice is displaced on its own.
        const int32_t k = std::min(s, 2);
        xraysynth::Slice& slice = out[static_cast<std::size_t>(s)];
        const float ox = random.dx[static_cast<std::size_t>(view * 8 + s)];
        const float oy = random.dy[static_cast<std::size_t>(view * 8 + s)];
        for (std::size_t i = 0; i < layout.joints.size(); ++i) {
            const BoardJoint& j = layout.joints[i];
            if (j.view != view) continue;
            float x = placed.x[i] + ox, y = placed.y[i] + oy;
            float d = ball * sliceDiameter[k] * placed.diameter[i], t = sliceThickness[k] * placed.thickness[i];
            const Planted* p = on[i];
            if (!p) {
                addDomedBall(slice, x, y, d, t);
                continue;
            }
            const Cell& cell = plan.cells.at(static_cast<std::size_t>(p->cell));
            const std::size_t c = static_cast<std::size_t>(j.component);
            switch (cell.kind) {
            // This continues the joint loop, not the switch, so a missing ball leaves nothing at
            // all in the slice.
            case Kind::Missing: continue;
            case Kind::Insufficient:
            case Kind::Excess: {
                // The size is a percentage of the solder volume. Volume goes with diameter squared
                // times thickness, so scaling both by the cube root gives the wanted share: at 50
                // the factor is about 0.794, and its cube is 0.5.
                const float f = std::cbrt(cell.size / 100.0f);
                d *= f;
                t *= f;
                break;
            }
            case Kind::Shift: {
                const auto [sx, sy] = shiftStep(layout, *p, cell, k);
                x += sx;
                y += sy;
                break;
            }
            case Kind::Open: {
                // Not wetted: the pad's paste alone at the pad slice, the ball
                // uncollapsed above it (narrower at mid-ball, wider higher up).
                const float sev = cell.size / 100.0f;
                if (k == 0) {
                    // Set afresh instead of scaled, so the ball's own diameter factor does not
                    // apply to the bare paste. At full severity the paste is as wide as the ball
                    // and half as thick as the joint's foot.
                    d = ball * (sliceDiameter[0] + 0.1f * sev);
                    t *= 1.0f - 0.5f * sev;
                } else if (k == 1) {
                    d *= 1.0f - 0.25f * sev;
                } else {
                    d *= 1.0f + 0.15f * sev;
                }
                break;
            }
            case Kind::HeadInPillow: {
                // The ball rests on the paste without joining it: a waist at mid-ball.
                const float sev = cell.size / 100.0f;
                if (k == 0) t *= 1.0f - 0.3f * sev;
                // At full severity the mid-ball slice keeps 0.6 of its diameter and 0.7 of its
                // thickness; the slices above it stay those of a good ball.
                if (k == 1) {
                    d *= 1.0f - 0.4f * sev;
                    t *= 1.0f - 0.3f * sev;
                }
                break;
            }
            default: break;
            }
            addDomedBall(slice, x, y, d, t);
            // Drawn after the ball because a void is a disc of negative thickness that takes
            // solder away from it. The pad slice shows none.
            if (cell.kind == Kind::Void && k >= 1) {
                const float share = k == 1 ? 1.0f : 0.7f, loss = k == 1 ? 1.0f : 0.5f;
                const float vd = d * cell.size / 100.0f * share;
                // Half of the free margin, so the void stays inside the ball's outline. For a ball
                // of 20 pixels and a void of 8, room is 3, and the void's far edge lies at most 7
                // pixels from the centre, inside the radius of 10.
                const float room = std::max(0.0f, (d - vd) * 0.5f) * 0.5f;
                float ux = p->dx, uy = p->dy;
                const float len = std::hypot(ux, uy);
                // Longer directions are cut to length 1 to keep that bound; shorter ones stay as
                // they are and leave the void nearer the centre.
                if (len > 1.0f) ux /= len, uy /= len;
                slice.discs.push_back({x + ux * room, y + uy * room, vd, -t * cell.size2 / 100.0f * loss});
            }
            if (cell.kind == Kind::Bridge) {
                // p->other counts balls within the component and has to be translated to a joint
                // index. A bridge must name a second ball, as -1 would index out of range here.
                const auto o = static_cast<std::size_t>(layout.balls[c][static_cast<std::size_t>(p->other)]);
                const float bt = sliceThickness[k] * cell.size2 / 100.0f * (k == 1 ? 1.0f : 0.5f);
                slice.bands.push_back({x, y, placed.x[o] + ox, placed.y[o] + oy, cell.size / mpp, bt});
            }
        }
    }
    return out;
}

// Counts a planted defect as found when the class its kind requires is among the rejections, then
// sorts the remaining joints by how far they were drawn off their pads. Lines come out in a fixed
// order: one D per planted defect, then B, then T.
BoardScore scoreBoard(const Plan& plan, const BoardPlan& board, const BoardLayout& layout,
                      const std::map<int32_t, std::set<std::string>>& rejected) {
    BoardScore score;
    const std::set<std::string> none;
    // Looks up by sorted joint number, not by layout index. A joint without rejections gets the
    // shared empty set, so the returned reference stays valid for the whole function.
    auto at = [&](int32_t sorted) -> const std::set<std::string>& {
        auto it = rejected.find(sorted);
        return it == rejected.end() ? none : it->second;
    };
    // How far the drawing put a ball off its pad at the upper slice (the turn,
    // its placement, the slice's registration and a planted shift), in mils.
    const BallPlacement placed(plan, board, layout);
    const BoardRandom random(board, layout.slices.size());
    auto offPad = [&](std::size_t i, const Planted* shift) {
        const BoardJoint& j = layout.joints[i];
        // The slice index is limited as in boardSlices, so shiftStep returns the very step that
        // was drawn. A view with one slice is measured at its pad slice, where a shift counts
        // half.
        const int32_t upper = std::max(0, layout.slices[static_cast<std::size_t>(j.view)] - 1);
        const auto k = static_cast<std::size_t>(j.view * 8 + upper);
        float dx = placed.x[i] + random.dx[k] - j.x, dy = placed.y[i] + random.dy[k] - j.y;
        if (shift) {
            const auto [sx, sy] = shiftStep(layout, *shift, plan.cells.at(static_cast<std::size_t>(shift->cell)),
                                            std::min(upper, 2));
            dx += sx;
            dy += sy;
        }
        return std::hypot(dx, dy) * layout.milsPerPixel;
    };
    std::vector<int32_t> state(layout.joints.size(), 0);  // 0 far, 1 near, 2 planted
    for (const Planted& p : board.planted) {
        const Cell& cell = plan.cells.at(static_cast<std::size_t>(p.cell));
        const auto& c = layout.balls.at(static_cast<std::size_t>(p.component));
        // A bridge has two balls and the engine may reject either one, so the classes of both are
        // merged and one is enough for a find.
        std::vector<int32_t> mine{p.ball};
        if (p.other >= 0) mine.push_back(p.other);
        std::set<std::string> classes;
        for (int32_t b : mine) {
            const BoardJoint& j = layout.joints[static_cast<std::size_t>(c[static_cast<std::size_t>(b)])];
            classes.insert(at(j.sorted).begin(), at(j.sorted).end());
        }
        const bool found = classes.count(requiredClass(cell.kind)) > 0;
        const auto ball = static_cast<std::size_t>(c[static_cast<std::size_t>(p.ball)]);
        char mils[32];
        std::snprintf(mils, sizeof mils, "%.2f", offPad(ball, cell.kind == Kind::Shift ? &p : nullptr));
        score.lines.push_back("D " + std::to_string(board.index) + " " + std::to_string(board.quality) + " " +
                              std::to_string(p.cell) + " " + (found ? "1" : "0") + " " + joined(classes) + " " + mils);
        for (int32_t b : mine)
            for (int32_t n = 0; n < balls; ++n) {
                const int32_t dr = std::abs(n / ballsPerSide - b / ballsPerSide);
                const int32_t dc = std::abs(n % ballsPerSide - b % ballsPerSide);
                // The maximum keeps a planted ball from being lowered to near by the next defect's
                // neighbourhood. Rows and columns are compared separately, so the last ball of a
                // row and the first of the next are not neighbours.
                int32_t& s = state[static_cast<std::size_t>(c[static_cast<std::size_t>(n)])];
                if (dr == 0 && dc == 0)
                    s = 2;
                else if (dr <= 1 && dc <= 1)
                    s = std::max(s, 1);
            }
    }
    // Each ball the drawing put off its pad by 0.7 of the distance from CAD or
    // more is no clean joint; up to the distance it lies inside it, beyond it
    // it is a shift to find. Each band is counted in the board's turn line.
    TurnCounts turn;
    for (std::size_t i = 0; i < layout.joints.size(); ++i) {
        if (state[i] != 0) continue;
        // With the limit of 5 mils, a ball 3 mils off its pad has a ratio of 0.6 and is clean, one
        // 4 mils off (0.8) lies inside, and one 6 mils off (1.2) falls in the first band beyond.
        const float ratio = offPad(i, nullptr) / placementLimitMils;
        const std::set<std::string>& r = at(layout.joints[i].sorted);
        const bool misaligned = r.count(requiredClass(Kind::Shift)) > 0;
        if (ratio < cleanTurnRatio) {
            ++turn.clean;
            turn.calls += r.empty() ? 0 : 1;
            turn.misaligned += misaligned ? 1 : 0;
            continue;
        }
        // A fourth state that takes the ball out of the far count below, so a call on a ball drawn
        // well off its pad is not held against the engine as a false call.
        state[i] = 3;
        if (ratio <= 1.0f) {
            ++turn.inside;
            turn.insideCalls += r.empty() ? 0 : 1;
            turn.insideMisaligned += misaligned ? 1 : 0;
            continue;
        }
        const std::size_t bin = ratio < 1.25f ? 0 : ratio < 1.75f ? 1 : 2;
        ++turn.beyond[bin];
        turn.found[bin] += misaligned ? 1 : 0;
    }
    // Only clean balls still have state 0 here, so far and farCalls equal turn.clean and
    // turn.calls; the B and T lines of a board must agree in these.
    int32_t far = 0, farCalls = 0, near = 0, nearCalls = 0;
    std::set<std::string> farClasses, nearClasses;
    for (std::size_t i = 0; i < layout.joints.size(); ++i) {
        const std::set<std::string>& r = at(layout.joints[i].sorted);
        if (state[i] == 0) {
            ++far;
            if (!r.empty()) ++farCalls, farClasses.insert(r.begin(), r.end());
        } else if (state[i] == 1) {
            ++near;
            if (!r.empty()) ++nearCalls, nearClasses.insert(r.begin(), r.end());
        }
    }
    score.lines.push_back("B " + std::to_string(board.index) + " " + std::to_string(board.quality) + " " +
                          std::to_string(board.planted.size()) + " " + std::to_string(far) + " " +
                          std::to_string(farCalls) + " " + std::to_string(near) + " " + std::to_string(nearCalls) +
                          " " + joined(farClasses) + " " + joined(nearClasses));
    std::string t = "T " + std::to_string(board.index) + " " + std::to_string(board.quality) + " " +
                    std::to_string(turn.clean) + " " + std::to_string(turn.calls) + " " + std::to_string(turn.misaligned) +
                    " " + std::to_string(turn.inside) + " " + std::to_string(turn.insideCalls) + " " +
                    std::to_string(turn.insideMisaligned);
    for (std::size_t b = 0; b < 3; ++b) t += " " + std::to_string(turn.beyond[b]) + " " + std::to_string(turn.found[b]);
    score.lines.push_back(t);
    return score;
}

// Returns 0 when all its boards were scored, 4 when the outcome file cannot be opened, and 3 when
// the engine fails to start or load or a board throws. The first failing board ends the run of
// this worker.
int runWorker(const Plan& plan, const RunFolders& folders, const CompiledBoard& compiled, int32_t part, int32_t of,
              const fs::path& outcomes) {
    const fs::path images = folders.work / "images";
    std::error_code ec;
    fs::create_directories(images, ec);
    // Opening truncates the file, so workers running side by side each need an outcome path of
    // their own.
    std::ofstream out(outcomes, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cerr << "detectbench: " << outcomes.string() << ": cannot be written\n";
        return 4;
    }
    const BoardShape& shape = boardShapes().at(static_cast<std::size_t>(compiled.shape));
    // The query, the server options and the drawn frames all take their size from this one shape
    // and must stay equal.
    const int32_t width = shape.frameWidth, height = shape.frameHeight;
    const std::string query = "[IMGMGR]\nsysFrameWidth=" + std::to_string(width) +
                              "\nsysFrameHeight=" + std::to_string(height) + "\n";
    vexarhost::HostEnvironment env(folders.work / "host", {}, query, {{"RTFROOT", fs::absolute(folders.rtf).string()}},
                                   fs::absolute(folders.release));
    vexarhost::ServerOptions options;
    options.frameWidth = width;
    options.frameHeight = height;
    vexarhost::HostServers servers(images, options);
    int status = 0;
    {
        // The engine is declared after the environment and the servers, and in a block of its own,
        // so it is gone before they are and before the host folder is removed.
        CVexar engine;
        if (engine.Init() != 0) {
            std::cerr << "detectbench: worker " << part << ": the engine did not start\n";
            return 3;
        }
        LOAD_BRDCAD_INFO request{};
        request.boardNumber = std::max(1, vexarhost::compiledBoardNumber(folders.rtf, compiled.program, compiled.key));
        // The request starts zeroed and the copy stops one short of the field's size, so a name
        // that is too long is cut but still terminated.
        std::strncpy(request.boardName, compiled.key.c_str(), sizeof request.boardName - 1);
        std::strncpy(request.panelName, compiled.program.c_str(), sizeof request.panelName - 1);
        if (engine.LoadBoardCAD(&request) != 0 || !engine.getCAD() || !engine.getCAD()->loaded) {
            std::cerr << "detectbench: worker " << part << ": the engine could not load " << compiled.program << " "
                      << compiled.key << "\n";
            engine.DeInit();
            return 3;
        }
        try {
            const BoardLayout layout = layoutOf(*engine.getCAD(), shape);
            const int32_t views = static_cast<int32_t>(layout.slices.size());
            for (const BoardPlan& board : plan.boards) {
                // Shares the boards out by index: with of = 4, part 1 takes boards 1, 5, 9 and so
                // on, as far as their quality uses the compiled shape. No two parts take the same
                // board.
                if (board.index % of != part ||
                    plan.qualities.at(static_cast<std::size_t>(board.quality)).board != compiled.shape)
                    continue;
                const xraysynth::Imaging imaging = boardImaging(plan, board);
                for (int32_t v = 0; v < views; ++v) {
                    const std::vector<xraysynth::Slice> slices = boardSlices(plan, board, layout, v);
                    for (std::size_t s = 0; s < slices.size(); ++s) {
                        const std::vector<float> map = xraysynth::thicknessMap(slices[s], width, height);
                        // Each frame of a board gets its own noise seed, as v * 8 + s does not
                        // repeat while s stays below 8. Seed 10, view 2, slice 1 gives 1327.
                        const std::vector<float> frame = xraysynth::renderImaging(
                            map, width, height, imaging, board.seed * 131 + static_cast<uint64_t>(v * 8) + s);
                        std::string error;
                        if (!xraysynth::writeFrame(images, v, static_cast<int32_t>(s), width, height, frame, error))
                            throw std::runtime_error(error);
                    }
                }
                // Frames are written by view and slice into one folder, with nothing that names
                // the board, so the server must forget the last board's images before the engine
                // loads its views.
                servers.images()->forgetImages();
                if (engine.LoadTestViewList(1, nullptr, views) != 0) throw std::runtime_error("LoadTestViewList failed");
                VOZ_INSPECT start{};
                start.processorsToStart = 1;
                start.selectorA = start.selectorB = start.selectorA23 = start.selectorB23 = -1;
                if (engine.StartInspection(&start) != 0) throw std::runtime_error("StartInspection failed");
                MSCMD_END_REPLY reply{};
                if (engine.EndInspection(&reply) != 0) throw std::runtime_error("EndInspection failed");
                const fs::path file = enginepaths::resolveExisting(reply.inspect.resultsFile);
                const resdump::ResFileContents results = resdump::ResFileReader::readFile(file);
                if (!results.consistent())
                    throw std::runtime_error(file.string() + ": " + results.inconsistency->text);
                std::map<int32_t, std::set<std::string>> rejected;
                for (const auto& j : results.joints) {
                    for (const auto& r : j.records)
                        if (r.defect) rejected[j.sortedJointNumber].insert(characteristicClass(r.characteristicName));
                    // A joint marked defective without a defective record still counts as a call,
                    // under a class name of its own.
                    if (j.defective && rejected[j.sortedJointNumber].empty())
                        rejected[j.sortedJointNumber].insert("defective");
                    // The lookups above create empty entries, which are dropped so that the map
                    // holds rejected joints only.
                    if (rejected[j.sortedJointNumber].empty()) rejected.erase(j.sortedJointNumber);
                }
                fs::remove(file, ec);
                for (const std::string& l : scoreBoard(plan, board, layout, rejected).lines) out << l << "\n";
                // Flushed after each board, so the lines of finished boards survive if the engine
                // brings the process down on a later one.
                out.flush();
            }
        } catch (const std::exception& e) {
            std::cerr << "detectbench: worker " << part << ": " << e.what() << "\n";
            status = 3;
        }
        engine.DeInit();
    }
    fs::remove_all(folders.work / "host", ec);
    return status;
}

}  // namespace detectbench
