/*
 * Names the processor's mailbox after its index, picks its statistics timer and zeroes its run
 * counters.
 */
#include "vexarlib/engine/CIASViewProc.h"

CIASViewProc::CIASViewProc(int32_t index, CVexar* engine)
    : index_(index),
      engine_(engine),
      statisticsTimer_(index == 0 ? 24 : 28),
      mailbox_(32, -1, 0, "VIEWPROC" + std::to_string(index)) {}

void CIASViewProc::clearCounters() {
    viewsProcessed = 0;
    imagesWaited = 0;
    processingTime = 0;
    imageWaitTime = 0;
}
