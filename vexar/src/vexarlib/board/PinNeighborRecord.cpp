/*
 * A new record starts with no neighbours, empty names, zero number and location, and not enough
 * neighbours for statistics.
 */
#include "vexarlib/board/PinNeighborRecord.h"

const int32_t PinNeighborRecord::NEIGHBOR_VECTOR_TERMINATOR = -1;

PinNeighborRecord::PinNeighborRecord() { init(); }

PinNeighborRecord::~PinNeighborRecord() = default;

void PinNeighborRecord::init() {
    neighborVector_.clear();
    packageName_.clear();
    pinName_.clear();
    pinNumber_ = 0;
    xLocation_ = 0.0;
    yLocation_ = 0.0;
    sufficientNeighbors_ = false;
}
