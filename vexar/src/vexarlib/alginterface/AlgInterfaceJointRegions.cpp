/*
 * Reads and moves the pad, pin, hole and neighbouring regions of the current joint, and sorts
 * points around the located pad into nine zones. The location record holds CAD regions beside
 * located ones; readers return copies, and the _B forms convert them to corner bounds. Slots that
 * depend on a joint flag pass through checked, which reports a misuse and substitutes another
 * region. Moving the pad carries the pin along and, on flagged joints, the hole and next pad. The
 * context must have a current joint with cadRecord and location set.
 */
#include <algorithm>

#include "vexarlib/alginterface/AlgInterface.h"

namespace {

constexpr uint16_t nextPadFlag = 0x0008;
constexpr uint16_t throughHoleFlag = 0x0010;
// Joints with one or more of these bits have their hole and next pad moved along with the pad in
// SetPadLocMultiPos_C.
constexpr uint16_t movesWithPadFlags = 0x0008 | 0x0010 | 0x0040;

t_BorderRegion bounds(const t_CenterRegion& r) {
    t_BorderRegion b;
    ConvertRegion_CtoB(&r, &b);
    return b;
}

// A location slot that needs a joint flag, with the slot, report and text used without it.
struct FlaggedSlot {
    uint16_t flag;
    t_CenterRegion t_LocationRecord::*slot;
    t_CenterRegion t_LocationRecord::*fallBack;
    const char* text;
    bool critical;
};

// Returns a reference into the current location record, so callers copy or convert it at once. If
// the reporting call returns, the caller still gets the fallback region and not an error value.
const t_CenterRegion& checked(const JointContext* c, const FlaggedSlot& s) {
    const t_LocationRecord& l = *c->location;
    if (c->cadRecord->flags & s.flag) return l.*(s.slot);
    if (s.critical)
        AlgError(c, s.text);
    else
        AlgWarning(c, s.text);
    return l.*(s.fallBack);
}

using L = t_LocationRecord;
constexpr FlaggedSlot holeCad{throughHoleFlag, &L::holeCad, &L::pinCad,
                              "Error - illegal call of HoleCad for non-Thruhole device\n", false};
// The centre form falls back to the pad and reports through AlgError, while the bounds form below
// falls back to the pin with a warning, so the two entries cannot be merged.
constexpr FlaggedSlot nextPadCadC{nextPadFlag, &L::nextPadCad, &L::padCad,
                                  "Error - illegal call of NextPad for non-pinonewholedevice\n", true};
constexpr FlaggedSlot nextPadCadB{nextPadFlag, &L::nextPadCad, &L::pinCad,
                                  "Error - illegal call of NextPad for non-PinOneWholeDevice\n", false};
constexpr FlaggedSlot holeLocC{throughHoleFlag, &L::holeLoc, &L::pinLoc,
                               "Error - illegal call of HoleCad for non-Thruhole device\n", false};
constexpr FlaggedSlot holeLocB{throughHoleFlag, &L::holeLoc, &L::pinLoc,
                               "Error - illegal call of HoleLoc for non-Thruhole device\n", false};
// Here too the centre form falls back to the pad location and the bounds form to the pin location.
constexpr FlaggedSlot nextPadLocC{nextPadFlag, &L::nextPadLoc, &L::padLoc,
                                  "Error - illegal call of NextPadLoc for non-pinonewholedevice\n", false};
constexpr FlaggedSlot nextPadLocB{nextPadFlag, &L::nextPadLoc, &L::pinLoc,
                                  "Error - illegal call of NextPadLoc for non-PinOneWholeDevice\n", false};
constexpr FlaggedSlot nextPinLocC{nextPadFlag, &L::nextPinLoc, &L::pinLoc,
                                  "Error - illegal call of NextPinLoc for non-pinonewholedevice\n", false};
constexpr FlaggedSlot nextPinLocB{nextPadFlag, &L::nextPinLoc, &L::pinLoc,
                                  "Error - illegal call of NextPadLoc for non-PinOneWholeDevice\n", false};

// Only the centre changes; shape, width and height stay as they were. The coordinates are narrowed
// to 16 bits without clamping.
void moveCentre(t_CenterRegion& r, int32_t x, int32_t y) {
    r.cx = static_cast<int16_t>(x);
    r.cy = static_cast<int16_t>(y);
}

// The five values are shape, centre x, centre y, width and height, in the member order of
// t_CenterRegion.
t_CenterRegion turned(const t_FBRec* frame, const int16_t (&r)[5], int32_t angle) {
    const t_CenterRegion in{r[0], r[1], r[2], r[3], r[4]};
    t_CenterRegion out;
    RotateRegion_C(frame, &in, angle, &out);
    return out;
}

// Zones run from 1 to 9, so zone 1 is bit value 1 and zone 9 is 256, matching the layout
// ExcludedZone tests against exclusionMask.
int32_t zoneBit(int32_t zone) { return 1 << (zone - 1); }

// Zones of a point around a round pad by its direction from the centre.
int32_t roundZone(int32_t dx, int32_t dy, const t_CenterRegion& pad) {
    const double radius = pad.h * 0.5;
    if (static_cast<double>(dx) * dx + static_cast<double>(dy) * dy <= radius * radius) return 9;
    // Straight above or below is settled first, because the slope below divides by dx.
    if (dx == 0) return dy > 0 ? 7 : 3;
    // The limits are the tangents of 67.5 and 22.5 degrees with both signs, which part the
    // directions into eight sectors.
    static constexpr float limits[4] = {-2.41421f, -0.41421f, 0.41421f, 2.41421f};
    // This is an integer division, so only the whole part of the slope meets the limits. For dx =
    // 10 and dy = 10, q is 1, the loop stops at i = 3 and the zone is 6; with dx = -10, q is -1, i
    // is 1 and the zone is 8.
    const int32_t q = dy / dx;
    int32_t i = 0;
    while (i < 4 && !(static_cast<float>(q) < limits[i])) ++i;
    static constexpr int32_t left[5] = {7, 8, 1, 2, 3}, right[5] = {3, 4, 5, 6, 7};
    return dx < 0 ? left[i] : right[i];
}

// Zones of a point around any other pad by the half-sizes it lies out; a pad
// under 2 pixels wide or high counts as 1 pixel to each side.
int32_t boxZone(int32_t x, int32_t y, const t_CenterRegion& pad) {
    const int32_t halfW = std::max(pad.w >> 1, 1), halfH = std::max(pad.h >> 1, 1);
    // Division truncates towards zero, so a point less than one half-size from the centre gives 0.
    // For a pad 20 wide, an offset of 9 gives 0, 10 gives 1, and 35 is clamped from 3 to 1.
    const int32_t qx = std::clamp((x - pad.cx) / halfW, -1, 1), qy = std::clamp((y - pad.cy) / halfH, -1, 1);
    // The numbering agrees with roundZone: with y growing downwards, qx = -1 and qy = -1 is upper
    // left, zone 8.
    static constexpr int32_t zones[3][3] = {{8, 1, 2}, {7, 9, 3}, {6, 5, 4}};  // [qx + 1][qy + 1]
    return zones[qx + 1][qy + 1];
}

}  // namespace

extern "C" {

t_CenterRegion PadCAD_C(const JointContext* c) { return c->location->padCad; }

void PadCADCentre(const JointContext* c, float* x, float* y) {
    const t_CenterRegion& pad = c->location->padCad;
    // Prefers the separate float centre, found by the index of the current location, since the
    // region itself holds whole pixels. Without that table the integer centre is used.
    if (c->firstPadCentre && c->firstLocation) {
        const PadCentre& p = c->firstPadCentre[c->location - c->firstLocation];
        *x = p.x;
        *y = p.y;
        return;
    }
    *x = static_cast<float>(pad.cx);
    *y = static_cast<float>(pad.cy);
}
t_BorderRegion PadCAD_B(const JointContext* c) { return bounds(c->location->padCad); }
t_CenterRegion PinCAD_C(const JointContext* c) { return c->location->pinCad; }
t_BorderRegion PinCAD_B(const JointContext* c) { return bounds(c->location->pinCad); }

t_CenterRegion HoleCAD_C(const JointContext* c) { return checked(c, holeCad); }
t_BorderRegion HoleCAD_B(const JointContext* c) { return bounds(checked(c, holeCad)); }
t_CenterRegion NextPadCAD_C(const JointContext* c) { return checked(c, nextPadCadC); }
t_BorderRegion NextPadCAD_B(const JointContext* c) { return bounds(checked(c, nextPadCadB)); }
t_CenterRegion PadLoc_C(const JointContext* c) { return c->location->padLoc; }
t_BorderRegion PadLoc_B(const JointContext* c) { return bounds(c->location->padLoc); }
t_CenterRegion PadLocOrig_C(const JointContext* c) { return c->location->padLocOrig; }
t_CenterRegion PadLocRinger_C(const JointContext* c) { return c->location->padLocRinger; }
t_CenterRegion PinLoc_C(const JointContext* c) { return c->location->pinLoc; }
t_BorderRegion PinLoc_B(const JointContext* c) { return bounds(c->location->pinLoc); }
t_CenterRegion HoleLoc_C(const JointContext* c) { return checked(c, holeLocC); }
t_BorderRegion HoleLoc_B(const JointContext* c) { return bounds(checked(c, holeLocB)); }
t_CenterRegion NextPadLoc_C(const JointContext* c) { return checked(c, nextPadLocC); }
t_BorderRegion NextPadLoc_B(const JointContext* c) { return bounds(checked(c, nextPadLocB)); }
t_CenterRegion NextPinLoc_C(const JointContext* c) { return checked(c, nextPinLocC); }
t_BorderRegion NextPinLoc_B(const JointContext* c) { return bounds(checked(c, nextPinLocB)); }

// Stores a located pad centre in one of three slots: 0 is padLoc, 1 padLocOrig and 2 padLocRinger.
// Sizes in the located region are ignored.
void SetPadLocMultiPos_C(JointContext* c, const t_CenterRegion* located, int32_t slot) {
    t_LocationRecord& l = *c->location;
    if (slot < 0 || slot > 2) {
        // A wrong slot number is reported, but the call goes on and writes padLoc.
        AlgWarning(c, "Error - illegal call of SetPadLoc: wrong type\n");
        slot = 0;
    }
    t_CenterRegion& target = slot == 0 ? l.padLoc : slot == 1 ? l.padLocOrig : l.padLocRinger;
    // The shift is measured against the CAD pad. If the pad is at 100 in CAD and located at 104, a
    // pin at 110 in CAD moves to 114.
    const int32_t dx = located->cx - l.padCad.cx, dy = located->cy - l.padCad.cy;
    moveCentre(target, located->cx, located->cy);
    moveCentre(l.pinLoc, l.pinCad.cx + dx, l.pinCad.cy + dy);
    l.located = 1;
    if (c->cadRecord->flags & movesWithPadFlags) {
        // Takes the pin centre just written, so the pinLoc move has to come first.
        moveCentre(l.holeLoc, l.pinLoc.cx, l.pinLoc.cy);
        // From the CAD position, so writing several slots does not add the shift up.
        moveCentre(l.nextPadLoc, l.nextPadCad.cx + dx, l.nextPadCad.cy + dy);
    }
}

void SetPadLocMultiPos_B(JointContext* c, const t_BorderRegion* located, int32_t slot) {
    t_CenterRegion centre;
    ConvertRegion_BtoC(located, &centre);
    SetPadLocMultiPos_C(c, &centre, slot);
}

void SetPadLoc_C(JointContext* c, const t_CenterRegion* located) {
    // All three slots receive the same centre. The pin is recomputed from CAD each time, so the
    // repeats leave it in the same place.
    for (int32_t slot = 0; slot < 3; ++slot) SetPadLocMultiPos_C(c, located, slot);
}

void SetPadLoc_B(JointContext* c, const t_BorderRegion* located) {
    for (int32_t slot = 0; slot < 3; ++slot) SetPadLocMultiPos_B(c, located, slot);
}

// Moves the pin alone: the located mark, the pad and the hole keep their values, and a later
// SetPadLoc call overwrites this position.
void SetPinLoc_C(JointContext* c, const t_CenterRegion* located) { moveCentre(c->location->pinLoc, located->cx, located->cy); }

// Gives the turned regions and lookahead value of a record further along the same component.
// Returns 0 when index was applied, and 1 when the current record was used instead.
int32_t CADLookahead_C(const JointContext* c, const t_FBRec* frame, int32_t angle, int32_t index, t_CenterRegion* pad,
                       t_CenterRegion* pin, int32_t* value) {
    // A subview angle that is not a multiple of 90 overrides the caller's angle. Below, the
    // remainder by 360 is taken before negating, so 450 becomes -90, a turn RotateRegion_B
    // accepts.
    const int32_t a = c->subview->angle % 90 != 0 ? c->subview->angle : angle;
    const JointListRecord* target = c->cadRecord;
    int32_t result = 1;
    // Stepping is allowed only from pin 1, where index counts from the component's first record,
    // and it must stay below the component's pin count.
    if (target->pinNumber == 1 && index >= 0 && index < target->componentPinCount) {
        target += index;
        result = 0;
    }
    *pad = turned(frame, target->firstRegion, -(a % 360));
    *pin = turned(frame, target->secondRegion, -(a % 360));
    *value = target->lookahead;
    return result;
}

int32_t CalculatedExclusionZone(const JointContext* c, int32_t x, int32_t y, int32_t) {
    const t_CenterRegion& pad = c->location->padLoc;
    // Shape 1 counts as round only when width equals height, shape 0 uses the box rule, and other
    // shapes are round. The round rule wants y upwards, hence the swapped subtraction in the call.
    const bool round = (pad.shape == 1 && pad.w == pad.h) || (pad.shape != 0 && pad.shape != 1);
    return zoneBit(round ? roundZone(x - pad.cx, pad.cy - y, pad) : boxZone(x, y, pad));
}

int32_t ExcludedZone(const JointContext* c, int32_t x, int32_t y, int32_t ignored) {
    return (CalculatedExclusionZone(c, x, y, ignored) & c->cadRecord->exclusionMask) ? 1 : 0;
}

}  // extern "C"
