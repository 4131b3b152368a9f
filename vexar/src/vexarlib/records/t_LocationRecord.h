#pragma once
// The location record of one joint (124 bytes), made by the engine for each
// subview: the joint's CAD regions in image coordinates, its located regions
// and the located and defective flags.

#include <cstddef>
#include <cstdint>

#include "vexarlib/records/t_CenterRegion.h"

struct t_LocationRecord {
    t_CenterRegion padCad;
    t_CenterRegion pinCad;
    t_CenterRegion holeCad;
    t_CenterRegion nextPadCad;
    t_CenterRegion padLoc;
    t_CenterRegion padLocOrig;
    t_CenterRegion padLocRinger;
    t_CenterRegion pinLoc;
    t_CenterRegion holeLoc;
    t_CenterRegion nextPadLoc;
    t_CenterRegion nextPinLoc;
    t_CenterRegion spare;  // the fifth CAD region of a 0x08 joint
    int16_t located;
    int16_t defective;
};

static_assert(sizeof(t_LocationRecord) == 124);
static_assert(offsetof(t_LocationRecord, located) == 120);
