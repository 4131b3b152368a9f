#pragma once
// The list of views of the current board and the hand-out of views: the view
// processors take the next view to test (nextProcessorView, under the list
// lock), the results thread takes the processed views in list order
// (nextResultsView), waiting on the processed event. Flags per view: bit 0 to
// test, bit 7 processed. For a surface-map run each view also has its
// surface-map result.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "vexarlib/records/VOZ_SRFCMAP_RSLT.h"

class CVexar;

class CIASViewCtrl {
public:
    static constexpr uint8_t toTest = 0x01;
    static constexpr uint8_t processed = 0x80;

    explicit CIASViewCtrl(CVexar* engine);

    // Copies the flags (all views to test when null); makes zeroed surface-map
    // results unless the engine's process type is 1. Both cursors to 0. Returns 0.
    int32_t setViewList(int32_t count, const uint8_t* flags);
    int32_t viewCount() const { return viewCount_; }
    VOZ_SRFCMAP_RSLT* getSrfcMapRslt(int32_t view);
    void markViewProcessed(int32_t view);
    // The next view to test; -1 at the end of the list, -2 during an abort.
    int32_t nextProcessorView();
    // The next processed view in list order; -1 at the end, -2 during an abort.
    int32_t nextResultsView();
    uint8_t flags(int32_t view) const;

private:
    CVexar* engine_;
    mutable std::mutex mutex_;  // the list lock; also guards the flags and the event
    std::condition_variable processedEvent_;
    bool eventSet_ = false;
    int32_t viewCount_ = 0;
    int32_t processorCursor_ = 0;
    int32_t resultsCursor_ = 0;
    std::vector<uint8_t> flags_;
    std::vector<VOZ_SRFCMAP_RSLT> srfcMap_;
};
