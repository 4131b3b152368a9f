/*
 * Finds how far a group of pads is displaced from its expected place in a frame and measures the
 * gray of the weakest pad there. locateView checks the request, turns the pitch into pixels and
 * runs a Locator, whose steps hand their result on through shift_, each starting where the one
 * before ended. A coarse grid judged by brightness comes first, then climbs judged by contrast,
 * then, for the jump kinds, trials of whole or half pitches that weigh the pads against displaced
 * copies of them. A measuring failure ends the call with its status, while a trial position
 * outside the frame merely drops out of the search.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/primitives/PrimNumbers.h"

namespace {

// The order matters: run tests quadCorner to pgaStick as a range, and kindName uses the value as
// an index.
enum JumpKind { noJump = 0, quadCorner = 1, skiTracks = 2, pgaCorner = 3, pgaStick = 4, measureOnly = 5 };

// Marks a cell of the climb that has no value. It lies far below real contrast sums (six pads with
// gray from 0 to 255 give at least -1530), so a measured neighbour beats it, and it is stored
// unchanged, so the exact comparison works.
constexpr double notScored = -1000000.0;

// A pad (or a copy of one moved by a fixed offset) of the request.
struct Pad {
    int32_t orientation;
    t_CenterRegion pad, minimum;
    int32_t ox = 0, oy = 0;  // the copy's offset
};

// A displacement of the whole group in pixels, added to the pad centres.
struct Shift {
    int32_t dx = 0, dy = 0;
};

// A measurement: its value, or invalid (the region left the frame), or a
// failure that ends the call.
struct Score {
    // value counts only while valid is true. A failure also clears valid, so callers that skip
    // invalid positions must look at failure first.
    double value = 0.0;
    bool valid = true;
    int32_t failure = 0;
};

class Locator {
public:
    // The request is held by reference and must outlive the locator; the pads are copied, with an
    // offset of 0.
    Locator(const t_LocateViewData& request, int32_t pitch)
        : r_(request), frame_(request.frame), pitch_(pitch) {
        uint16_t flags;
        // Copied bytewise, since the message gives no promise of alignment for a 16-bit read.
        std::memcpy(&flags, request.message + 60, sizeof flags);
        dark_ = (flags >> 9) & 1;
        for (int32_t i = 0; i < request.padCount; ++i)
            pads_.push_back(Pad{request.pads[i].orientation, request.pads[i].pad, request.pads[i].minimum});
    }

    int32_t run(t_LocateViewResult* result);

private:
    // The measuring region of a pad at a shift: at least its minimum size.
    t_CenterRegion measuring(const Pad& p, const Shift& s, int32_t grow = 0) const {
        return t_CenterRegion{p.pad.shape, static_cast<int16_t>(p.pad.cx + p.ox + s.dx),
                              static_cast<int16_t>(p.pad.cy + p.oy + s.dy),
                              static_cast<int16_t>(std::max(p.pad.w, p.minimum.w) + grow),
                              static_cast<int16_t>(std::max(p.pad.h, p.minimum.h) + grow)};
    }

    // Mean gray of a region, or of the ring between two; inverted for dark pads.
    Score mean(const t_CenterRegion& a, const t_CenterRegion* b = nullptr) const {
        // With two regions the smaller one comes first, and the ring between them is measured.
        const t_PrimCenterData regions{0, b ? 2 : 1, a, b ? *b : t_CenterRegion{}};
        t_MeanData m{};
        Score s;
        const int32_t status = Average_C(frame_, &regions, &m);
        // Status 1 is the region leaving the frame, which a search may pass over; other nonzero
        // values go back to the caller of locateView.
        if (status == 1) {
            s.valid = false;
        } else if (status != 0) {
            s.valid = false;
            s.failure = status;
        } else {
            // After the inversion a good pad is the brighter one in both cases, so the searches
            // only ever maximise: a dark pad of 40 on 200 becomes 215 on 55, a contrast of +160.
            s.value = dark_ ? 255.0 - m.mean : m.mean;
        }
        return s;
    }

    // The pad against the ring around it, as wide as a quarter of its smaller side, at least 8.
    Score contrast(const Pad& p, const Shift& s) const {
        const t_CenterRegion inner = measuring(p, s);
        // An inner region of 40 by 24 gives 24 / 4 = 6, raised to 8, so the outer region is 48 by
        // 32.
        const int32_t t = std::max(std::min<int32_t>(inner.w, inner.h) / 4, 8);
        const t_CenterRegion outer = measuring(p, s, t);
        Score a = mean(inner);
        if (!a.valid) return a;
        const Score b = mean(inner, &outer);
        if (!b.valid) return b;
        a.value -= b.value;
        return a;
    }

    // Sum of the pads' mean grays. One pad outside the frame voids the whole position, because a
    // sum over fewer pads could not be compared with the others.
    Score brightness(const Shift& s) const {
        Score total;
        for (const Pad& p : pads_) {
            const Score m = mean(measuring(p, s));
            if (!m.valid) return m;
            total.value += m.value;
        }
        return total;
    }

    // The pads' contrasts at one shift, as their sum or as the weakest of them. The weakest is the
    // stricter test: a single pad that lands on background pulls it down, however good the others
    // are.
    Score contrasts(const std::vector<Pad>& pads, const Shift& s, bool minimum) const {
        Score total;
        total.value = minimum ? std::numeric_limits<double>::infinity() : 0.0;
        // Without pads the infinity would survive as the result.
        if (minimum && pads.empty()) total.value = 0.0;
        for (const Pad& p : pads) {
            const Score c = contrast(p, s);
            if (!c.valid) return c;
            total.value = minimum ? std::min(total.value, c.value) : total.value + c.value;
        }
        return total;
    }

    // Strongest contrast among the copies, 0 when there are none. failure is written only when a
    // copy is invalid, so the caller must set it to 0 beforehand.
    double largestContrast(const Shift& s, bool& valid, int32_t& failure) const {
        double best = -std::numeric_limits<double>::infinity();
        valid = true;
        for (const Pad& p : copies_) {
            const Score c = contrast(p, s);
            if (!c.valid) {
                valid = false;
                failure = c.failure;
                return 0.0;
            }
            best = std::max(best, c.value);
        }
        return copies_.empty() ? 0.0 : best;
    }

    // Draws at the current shift_, so a call shows the state of the search at that point. Squares
    // have half the smaller side.
    void draw(int32_t colour, bool squares, const std::vector<Pad>& pads) const {
        for (const Pad& p : pads) {
            t_CenterRegion m = measuring(p, shift_);
            if (squares) m.w = m.h = static_cast<int16_t>(std::min(m.w, m.h) / 2);
            DrawRegion_C(frame_, &m, colour, 0, 0);
        }
    }

    int32_t coarseSearch();
    int32_t hillClimb(int32_t step);
    int32_t jump(int32_t ax, int32_t ay, int32_t from, int32_t to, int32_t step, bool minimum);
    int32_t jumpSearch();
    int32_t finalMeasure(t_LocateViewResult* result);

    void copiesAlong(int32_t count, bool ownOrientation);
    void copiesAcrossOrientation(int32_t count);
    void copiesDiagonally(int32_t corner);

    const t_LocateViewData& r_;
    t_FBRec* frame_;
    int32_t pitch_;
    bool dark_ = false;
    std::vector<Pad> pads_, copies_;
    Shift shift_;
};

// Tries a square grid of shifts around the start and keeps the brightest. Without a valid position
// the shift stays as it was, and of equal positions the first one tried wins.
int32_t Locator::coarseSearch() {
    const Pad& p0 = pads_[0];
    // The pad's size at right angles to its orientation sets the grid step.
    int32_t across;
    switch (p0.orientation) {
        case 0:
        case 180: across = std::max(p0.pad.h, p0.minimum.h); break;
        case 90:
        case 270: across = std::max(p0.pad.w, p0.minimum.w); break;
        default:
            SYS_SendDiagMsg("%s", "INTERNAL ERROR: no joint orientation specified");
            across = std::max(p0.pad.w, p0.minimum.w);
            break;
    }
    // A third of the pad, so neighbouring trials overlap: for 30 pixels the step is 10, and n = 2
    // reaches 20 pixels each way in 25 trials, n = 4 reaches 40 in 81.
    const int32_t s = across / 3;
    // Two pads that point in opposite directions, with both angles brought into 0 to 359 first:
    // 270 + 180 = 450 becomes 90 and matches 90. Such a pair, like a single pad, gets the smaller
    // grid.
    const bool facing = pads_.size() == 2 && ((pads_[1].orientation + 180) % 360 + 360) % 360 ==
                                                 ((p0.orientation % 360) + 360) % 360;
    const int32_t n = pads_.size() > 2 || (pads_.size() == 2 && !facing) ? 4 : 2;
    double best = -std::numeric_limits<double>::infinity();
    Shift found = shift_;
    for (int32_t i = -n; i <= n; ++i)
        for (int32_t j = -n; j <= n; ++j) {
            const Shift at{shift_.dx + i * s, shift_.dy + j * s};
            const Score b = brightness(at);
            if (b.failure) return b.failure;
            if (b.valid && b.value > best) best = b.value, found = at;
        }
    shift_ = found;
    if (r_.verbose) draw(8, true, pads_);
    return 0;
}

// Moves to the best of the eight neighbours at distance step until none is strictly better than
// the centre, so it cannot wander on a plateau. The 21 rounds limit the travel to 84 pixels per
// axis at step 4 and 21 at step 1.
int32_t Locator::hillClimb(int32_t step) {
    double cells[3][3];
    for (auto& row : cells)
        for (double& c : row) c = notScored;
    for (int32_t round = 0; round < 21; ++round) {
        for (int32_t i = -1; i <= 1; ++i)
            for (int32_t j = -1; j <= 1; ++j) {
                // Cells carried over from the round before are not measured again. Cells outside
                // the frame keep the mark and are retried.
                if (cells[i + 1][j + 1] != notScored) continue;
                const Score c = contrasts(pads_, Shift{shift_.dx + i * step, shift_.dy + j * step}, false);
                if (c.failure) return c.failure;
                if (c.valid) cells[i + 1][j + 1] = c.value;
            }
        int32_t bi = 0, bj = 0;
        // If the centre itself is out of frame, its mark lets a valid neighbour win.
        double best = cells[1][1];
        for (int32_t i = -1; i <= 1; ++i)
            for (int32_t j = -1; j <= 1; ++j)
                if ((i != 0 || j != 0) && cells[i + 1][j + 1] > best) best = cells[i + 1][j + 1], bi = i, bj = j;
        if (bi == 0 && bj == 0) break;
        shift_.dx += bi * step;
        shift_.dy += bj * step;
        // Re-centres the scores on the new position. After a move by (1, 0) the new cell (0, 0)
        // takes the old (1, 0), six values are kept and three measured; a diagonal move keeps
        // four. The second array is needed because copying in place could overwrite cells still to
        // be read.
        double moved[3][3];
        for (int32_t i = -1; i <= 1; ++i)
            for (int32_t j = -1; j <= 1; ++j) {
                const int32_t si = i + bi, sj = j + bj;
                moved[i + 1][j + 1] = si >= -1 && si <= 1 && sj >= -1 && sj <= 1 ? cells[si + 1][sj + 1] : notScored;
            }
        std::memcpy(cells, moved, sizeof cells);
    }
    return 0;
}

// Tries the shifts k * step along (ax, ay) for k from..to and moves to the best score, the pads'
// contrast less that of copies_, which must be filled beforehand. A position scores high when the
// pads lie on pads and the copies on background: 80 - 70 = 10 loses to 75 - 0 = 75. With minimum
// set it is the weakest pad against the strongest copy, otherwise sum against sum.
int32_t Locator::jump(int32_t ax, int32_t ay, int32_t from, int32_t to, int32_t step, bool minimum) {
    double best = -std::numeric_limits<double>::infinity();
    int32_t bestK = 0;
    bool any = false;
    for (int32_t k = from; k <= to; ++k) {
        const Shift at{shift_.dx + k * step * ax, shift_.dy + k * step * ay};
        const Score s = contrasts(pads_, at, minimum);
        if (s.failure) return s.failure;
        if (!s.valid) continue;
        double copies = 0.0;
        if (minimum) {
            bool valid = true;
            int32_t failure = 0;
            copies = largestContrast(at, valid, failure);
            if (failure) return failure;
            // A copy outside the frame counts as background, so it does not rule out positions
            // near the edge.
            if (!valid) copies = 0.0;
        } else {
            const Score c = contrasts(copies_, at, false);
            if (c.failure) return c.failure;
            copies = c.valid ? c.value : 0.0;
        }
        // A copy darker than its ring must not add to the score.
        if (copies < 0.0) copies = 0.0;
        const double score = s.value - copies;
        // The first valid position is taken whatever its score; if none is valid, bestK stays 0
        // and nothing moves.
        if (!any || score > best) best = score, bestK = k, any = true;
    }
    shift_.dx += bestK * step * ax;
    shift_.dy += bestK * step * ay;
    return 0;
}

// Offsets of one pitch along an orientation and of half a pitch towards a corner.
void offsetAlong(int32_t orientation, int32_t distance, int32_t& ox, int32_t& oy) {
    // Orientations other than these four give no offset. North is -y, since rows count downwards.
    ox = oy = 0;
    switch (orientation) {
        case 0: ox = distance; break;
        case 90: oy = -distance; break;
        case 180: ox = -distance; break;
        case 270: oy = distance; break;
        default: break;
    }
}

// Signs of the steps towards a corner: 0 is (+x, +y), 1 is (+x, -y), 2 is (-x, +y) and 3 is (-x,
// -y).
void cornerAxes(int32_t corner, int32_t& ax, int32_t& ay) {
    ax = corner == 0 || corner == 1 ? 1 : -1;
    ay = corner == 0 || corner == 2 ? 1 : -1;
}

// The first pads moved one pitch along their own orientation or along the
// request's direction.
void Locator::copiesAlong(int32_t count, bool ownOrientation) {
    copies_.clear();
    for (int32_t i = 0; i < count; ++i) {
        Pad c = pads_[i];
        offsetAlong(ownOrientation ? c.orientation : r_.direction, pitch_, c.ox, c.oy);
        copies_.push_back(c);
    }
}

// Copies of the first count pads, moved one pitch at right angles to their orientation, towards
// the request's corner with the same signs as cornerAxes. count must not exceed the number of
// pads.
void Locator::copiesAcrossOrientation(int32_t count) {
    copies_.clear();
    const int32_t corner = r_.corner;
    for (int32_t i = 0; i < count; ++i) {
        Pad c = pads_[i];
        if (c.orientation == 0 || c.orientation == 180)
            c.oy = corner == 1 || corner == 3 ? -pitch_ : pitch_;
        else if (c.orientation == 90 || c.orientation == 270)
            c.ox = corner == 2 || corner == 3 ? -pitch_ : pitch_;
        copies_.push_back(c);
    }
}

void Locator::copiesDiagonally(int32_t corner) {
    copies_.clear();
    int32_t ax, ay;
    cornerAxes(corner, ax, ay);
    // Truncated just as the step of the diagonal jump is, so that at k = 0 the copies lie exactly
    // where the pads would lie at k = 1.
    const int32_t half = prim::truncToInt32(pitch_ * 0.5);
    for (const Pad& p : pads_) {
        Pad c = p;
        c.ox = ax * half;
        c.oy = ay * half;
        copies_.push_back(c);
    }
}

int32_t Locator::jumpSearch() {
    const int32_t count = static_cast<int32_t>(pads_.size());
    int32_t ax, ay, status = 0;
    // One axis after the other, from one pitch away from the corner to two towards it. The second
    // jump starts from the shift the first one left, so 4 + 4 trials do instead of 16.
    auto corners = [&](int32_t corner) -> int32_t {
        cornerAxes(corner, ax, ay);
        if (int32_t s = jump(ax, 0, -1, 2, pitch_, false)) return s;
        return jump(0, ay, -1, 2, pitch_, false);
    };
    // Stay, or move half a pitch towards the corner. With pitch 25 the step is 12; if the pads
    // score 60 here and the copies 55, staying gives 5, and moving wins if the next half step
    // shows only background.
    auto diagonal = [&](int32_t corner) -> int32_t {
        copiesDiagonally(corner);
        cornerAxes(corner, ax, ay);
        return jump(ax, ay, 0, 1, prim::truncToInt32(pitch_ * 0.5), false);
    };
    int32_t dirX = 0, dirY = 0;
    // A distance of 1 gives the direction as a unit step for jump.
    offsetAlong(r_.direction, 1, dirX, dirY);
    switch (r_.jumpKind) {
        case pgaCorner:
            copiesAlong(count, true);
            // Must precede diagonal, which replaces the copies.
            if ((status = corners(r_.corner))) return status;
            return diagonal(r_.corner);
        case quadCorner:
            copiesAcrossOrientation(std::min(count, 2));
            return corners(r_.corner);
        case skiTracks: {
            int32_t n = 0;
            if (r_.corner != 1) n = r_.pads[1].orientation != 0 ? 1 : (r_.corner == 2 ? 0 : 2);
            // Limited to the pads present, since copiesAlong indexes them directly. With no copies
            // the weakest pad's contrast alone decides.
            copiesAlong(std::min(n, count), false);
            if (r_.direction == -1) return 0;
            return jump(dirX, dirY, -2, 2, pitch_, true);
        }
        case pgaStick: {
            int32_t last = 0;
            for (int32_t i = 1; i < count; ++i) {
                const bool lined = r_.direction == 0 || r_.direction == 180 ? pads_[i].pad.cx == pads_[0].pad.cx
                                   : r_.direction == 90 || r_.direction == 270 ? pads_[i].pad.cy == pads_[0].pad.cy
                                                                               : false;
                if (lined) last = i;
            }
            copiesAlong(r_.direction == -1 ? 0 : last, false);
            if (r_.direction != -1 && (status = jump(dirX, dirY, -2, 2, pitch_, true))) return status;
            int32_t first = 0, second = 1;
            switch (r_.direction) {
                // The two corners on the side the direction points to: for 0 both have +x, for 90
                // both -y, for 180 both -x, for 270 both +y.
                case 0: first = 0, second = 1; break;
                case 90: first = 1, second = 3; break;
                case 180: first = 3, second = 2; break;
                case 270: first = 2, second = 0; break;
                default: SYS_SendDiagMsg("%s", "INTERNAL ERROR: no joint orientation specified"); break;
            }
            if ((status = diagonal(first))) return status;
            return diagonal(second);
        }
        default:
            return 0;
    }
}

// Reports the pad that stands out least from its surroundings, so the caller judges the group by
// its weakest member. For dark pads both grays are on the inverted scale.
int32_t Locator::finalMeasure(t_LocateViewResult* result) {
    double bestDifference = std::numeric_limits<double>::infinity();
    double padGray = 0, ringGray = 0;
    bool any = false;
    for (const Pad& p : pads_) {
        // The ring starts 4 beyond the pad's size and ends at 12, which keeps the blurred pad edge
        // out of the background.
        const t_CenterRegion inner = measuring(p, shift_, 4), outer = measuring(p, shift_, 12);
        const Score g = mean(measuring(p, shift_));
        const Score r = g.valid ? mean(inner, &outer) : g;
        if (!r.valid) {
            result->padGray = result->ringGray = 0;
            // Here a pad outside the frame is an error, status 1, unlike in the searches.
            return r.failure ? r.failure : 1;
        }
        if (!any || g.value - r.value < bestDifference) {
            bestDifference = g.value - r.value;
            padGray = g.value;
            ringGray = r.value;
            any = true;
        }
    }
    // Adding 0.5 before truncating rounds to the nearest: 127.6 becomes 128.
    result->padGray = prim::truncToInt32(padGray + 0.5);
    result->ringGray = prim::truncToInt32(ringGray + 0.5);
    return 0;
}

// Names are padded to equal length so that the printed columns line up.
const char* directionName(int32_t d) {
    switch (d) {
        case 0: return "EAST    ";
        case 90: return "NORTH   ";
        case 180: return "WEST    ";
        case 270: return "SOUTH   ";
        default: return "NO DIR. ";
    }
}

const char* kindName(int32_t k) {
    static const char* names[] = {"NO_JUMP    ", "QUAD_CORNER", "SKI_TRACKS ", "PGA_CORNER ", "PGA_STICK  "};
    return k >= 0 && k <= 4 ? names[k] : "";
}

// On a failure in the search the result is left untouched. If only the final measurement fails, dx
// and dy are already set and the grays are 0.
int32_t Locator::run(t_LocateViewResult* result) {
    int32_t status = 0;
    if (r_.jumpKind != measureOnly) {
        draw(4, false, pads_);
        // noJump goes without the coarse grid and relies on the climbs alone.
        if (r_.jumpKind != noJump && (status = coarseSearch())) return status;
        // Steps of 4 cover the distance, steps of 1 then settle the position to the pixel.
        if ((status = hillClimb(4)) || (status = hillClimb(1))) return status;
        if (r_.verbose) {
            draw(5, true, pads_);
            if (r_.jumpKind == pgaStick || r_.jumpKind == skiTracks)
                std::printf("%s%s\n", directionName(r_.direction), kindName(r_.jumpKind));
        }
        if (r_.jumpKind >= quadCorner && r_.jumpKind <= pgaStick) {
            if ((status = jumpSearch())) return status;
            if (r_.verbose) {
                draw(2, false, pads_);
                if ((status = hillClimb(1))) return status;
            }
        }
        draw(1, false, pads_);
        if (r_.verbose) draw(7, false, copies_);
    }
    result->dx = shift_.dx;
    result->dy = shift_.dy;
    return finalMeasure(result);
}

}  // namespace

extern "C" {

int32_t locateView(const t_LocateViewData* request, t_LocateViewResult* result) {
    if (!request || !result || !request->frame || !request->frame->pixels) return 9;
    // The pads beyond the six slots, and a pitch from a field of view of no size, do not exist.
    if (request->padCount < 1 || request->padCount > t_LocateViewData::maxPads) return 9;
    // Written as a negated comparison so that NaN is refused too.
    if (!(request->fovSize > 0.0) || !std::isfinite(request->fovSize)) return 9;
    // Scales the first pad's pitch to pixels: a width of 1024 over a field of 512 makes a pitch of
    // 10 into 20 pixels.
    const double pitch = request->frame->width / request->fovSize * request->pads[0].pitch;
    // The limit keeps the conversion to int32_t and the multiples of the pitch in jump from
    // overflowing.
    if (!std::isfinite(pitch) || std::fabs(pitch) > 1e6) return 9;
    Locator locator(*request, static_cast<int32_t>(pitch));
    return locator.run(result);
}

}  // extern "C"
