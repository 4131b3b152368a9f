/*
 * Hands each view of a board first to a view processor and then, once it is marked processed, to
 * the results side. Two cursors walk the same flag list under one mutex, so processors may finish
 * out of order while results still come out in list order. setViewList must come first, because it
 * sizes the lists and rewinds both cursors.
 */
#include "vexarlib/engine/CIASViewCtrl.h"

#include "vexarlib/engine/CVexar.h"
#include "vexarlib/results/CIASRsltsCons.h"
#include "vexarlib/results/JointResultsCollection.h"
#include "vexarlib/results/SpcCompletePinMap.h"

CIASViewCtrl::CIASViewCtrl(CVexar* engine) : engine_(engine) {}

int32_t CIASViewCtrl::setViewList(int32_t count, const uint8_t* flags) {
    std::lock_guard<std::mutex> lock(mutex_);
    viewCount_ = count > 0 ? count : 0;
    flags_.assign(static_cast<std::size_t>(viewCount_), toTest);
    if (flags)
        for (int32_t v = 0; v < viewCount_; ++v) flags_[static_cast<std::size_t>(v)] = flags[v];
    srfcMap_.clear();
    if (engine_->getProcessType() != 1) srfcMap_.assign(static_cast<std::size_t>(viewCount_), VOZ_SRFCMAP_RSLT{});
    processorCursor_ = 0;
    resultsCursor_ = 0;
    eventSet_ = false;
    return 0;
}

// The pointer goes into the vector that setViewList clears, so it must not be kept across a new
// view list.
VOZ_SRFCMAP_RSLT* CIASViewCtrl::getSrfcMapRslt(int32_t view) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (view < 0 || view >= static_cast<int32_t>(srfcMap_.size()) || engine_->getProcessType() != 3) return nullptr;
    return &srfcMap_[static_cast<std::size_t>(view)];
}

void CIASViewCtrl::markViewProcessed(int32_t view) {
    // Every result and pin count of the view is in before the view counts as processed.
    if (CIASRsltsCons* cons = engine_->getRsltsCons())
        cons->getComponentToPinsWithSpcCompleteMap().publishPending();
    else
        JointResultsCollection::getInstance()->publishPending();
    std::lock_guard<std::mutex> lock(mutex_);
    // A tested view goes from 0x01 to 0x81. During an abort the bit stays clear, but the event is
    // still raised so that a waiting nextResultsView wakes and returns -2.
    if (view >= 0 && view < viewCount_ && !engine_->AbortInProgress()) flags_[static_cast<std::size_t>(view)] |= processed;
    eventSet_ = true;
    processedEvent_.notify_all();
}

int32_t CIASViewCtrl::nextProcessorView() {
    if (engine_->AbortInProgress()) return -2;
    std::lock_guard<std::mutex> lock(mutex_);
    while (processorCursor_ < viewCount_ && !(flags_[static_cast<std::size_t>(processorCursor_)] & toTest))
        ++processorCursor_;
    if (processorCursor_ >= viewCount_) return -1;
    return processorCursor_++;
}

int32_t CIASViewCtrl::nextResultsView() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (resultsCursor_ < viewCount_ && !(flags_[static_cast<std::size_t>(resultsCursor_)] & toTest)) ++resultsCursor_;
    if (resultsCursor_ >= viewCount_) return -1;
    while (!(flags_[static_cast<std::size_t>(resultsCursor_)] & processed)) {
        if (engine_->AbortInProgress()) return -2;
        // The event doesn't say which view finished: if view 5 ends while view 3 is awaited, the
        // loop finds view 3 unmarked and waits again. An event raised before the wait stays set in
        // eventSet_, so it isn't lost.
        processedEvent_.wait(lock, [&] { return eventSet_; });
        eventSet_ = false;
    }
    return resultsCursor_++;
}

uint8_t CIASViewCtrl::flags(int32_t view) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return view >= 0 && view < viewCount_ ? flags_[static_cast<std::size_t>(view)] : 0;
}
