#pragma once
// One view processor of the engine: its index, its process-state slot (7 plus
// the index), its mailbox, the view, family and algorithm it works on (its
// ViewProcessorState), and the counters of the current run. Made by its thread.

#include <atomic>
#include <cstdint>
#include <string>

#include "sysframe/CxLMailBox.h"
#include "vexarlib/base/ViewProcessorState.h"

class CVexar;

class CIASViewProc : public ViewProcessorState {
public:
    CIASViewProc(int32_t index, CVexar* engine);

    int32_t index() const { return index_; }
    int32_t procStateSlot() const { return 7 + index_; }
    int32_t statisticsTimer() const { return statisticsTimer_; }
    void setStatisticsTimer(int32_t t) { statisticsTimer_ = t; }
    CVexar* engine() const { return engine_; }
    CxLMailBox& mailbox() { return mailbox_; }

    // Counters of the current run, cleared at every start. Atomic: an end of
    // the run that finds no board result yet reads them while the processor
    // still works.
    std::atomic<uint32_t> viewsProcessed{0};
    std::atomic<uint32_t> imagesWaited{0};
    std::atomic<uint32_t> processingTime{0};
    std::atomic<uint32_t> imageWaitTime{0};
    void clearCounters();

    // True from the moment a start word is posted to it until its view loop ends.
    std::atomic<bool> busy{false};

private:
    int32_t index_;
    CVexar* engine_;
    int32_t statisticsTimer_;
    CxLMailBox mailbox_;
};
