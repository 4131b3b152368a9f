/*
 * Runs the engine's worker threads: one results thread and processorCount view processors, driven
 * by integer words in mailboxes. Word 1 starts a run, word 2 is answered with 100 on reply_, and
 * -1 ends the loop. The processors draw view numbers from viewCtrl_ and mark them processed there;
 * the results thread draws finished views from the same controller, writes them, and posts 101 to
 * reply_ at the end of the run. A failed image wait sets abort_. The threads fill viewProc_, cons_
 * and retest_ themselves, so startThreads has to return before postStart is used.
 */
#include <string>

#include "framestore/CImgBufCtrl.h"
#include "framestore/CMSProcState.h"
#include "machipc/CImgMgr.h"
#include "machipc/CMachine.h"
#include "sysframe/CxLMailBox.h"
#include "sysframe/CxObj.h"
#include "sysframe/CxObjAPI.h"
#include "sysframe/CxThread.h"
#include "sysframe/CxTime.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/results/CIASRslts.h"
#include "vexarlib/results/CIASRsltsCons.h"
#include "vexarlib/engine/CIASViewCtrl.h"
#include "vexarlib/engine/CIASViewProc.h"
#include "vexarlib/engine/CVexar.h"
#include "vexarlib/results/PostProcessorDispatcher.h"
#include "vexarlib/results/ReTestHandler.h"
#include "vexarlib/records/t_ViewMsg.h"

namespace {
// Set by ViewProcessThread for its own thread and null in others, which is how getViewProcIdx
// recognises a processor.
thread_local CIASViewProc* callingViewProc = nullptr;
constexpr uint32_t imageNotFound = 0xFFF1FFFFu;
}  // namespace

// A caller that is not a view processor, or that belongs to another engine, also gets 0, so 0 does
// not prove that the caller is processor 0.
int32_t CVexar::getViewProcIdx() const {
    CIASViewProc* vp = callingViewProc;
    return vp && vp->engine() == this ? vp->index() : 0;
}

// Returns after all processorCount + 1 threads have checked in, so the objects they create for
// themselves exist by then.
uint32_t CVexar::startThreads() {
    auto launch = [this](std::unique_ptr<Worker>& slot, void (CVexar::*body)()) {
        slot = std::make_unique<Worker>();
        Worker* w = slot.get();
        w->thread = std::thread([this, w, body] {
            // Sets done when the body returns. joinWorker needs this flag because
            // std::thread::join has no time limit.
            struct MarkDone {
                Worker* w;
                ~MarkDone() {
                    std::lock_guard<std::mutex> lock(w->mutex);
                    w->done = true;
                    w->changed.notify_all();
                }
            } mark{w};
            (this->*body)();
        });
    };
    // The results thread has to stay in slot 0 and the processors from slot 1 on, since
    // stopThreads addresses them by these positions.
    launch(workers_[0], &CVexar::RsltsConsThread);
    for (int32_t i = 0; i < processorCount; ++i) launch(workers_[1 + i], &CVexar::ViewProcessThread);
    std::unique_lock<std::mutex> lock(startupMutex_);
    startupChanged_.wait(lock, [&] { return threadsStarted_ == processorCount + 1; });
    return Status::ok;
}

// Waits at most joinMs for the thread. One that does not end is detached, because join would block
// without limit, and counted in stranded_ because it may still use the engine's objects.
void CVexar::joinWorker(Worker& w, const char* name) {
    std::unique_lock<std::mutex> lock(w.mutex);
    const bool ended = w.changed.wait_for(lock, CxWaitDuration(joinMs), [&] { return w.done; });
    lock.unlock();
    if (ended) {
        w.thread.join();
        return;
    }
    CxWaitTimedOut(joinMs);
    w.thread.detach();
    ++stranded_;
    CriticalError((std::string("The ") + name + " thread did not end; its objects are kept.").c_str());
}

bool CVexar::workerEnded(Worker& w) {
    std::lock_guard<std::mutex> lock(w.mutex);
    return w.done;
}

void CVexar::stopThreads() {
    if (workers_[0]) {
        // A thread that has already ended no longer reads its mailbox, so nothing is posted to it.
        if (!workerEnded(*workers_[0])) rsltsMailbox_->Post(-1, joinMs);
        joinWorker(*workers_[0], "results");
    }
    // A worker's thread claims its processor index itself: post to both, then join both.
    for (CIASViewProc* vp : viewProc_)
        if (vp) vp->mailbox().Post(-1, joinMs);
    for (int32_t i = 0; i < processorCount; ++i)
        if (workers_[1 + i]) joinWorker(*workers_[1 + i], "view processor");
}

void CVexar::noteIdleChange() {
    // The busy flags are atomic, but the mutex is still needed: without it a change could fall
    // between a waiter's test and its sleep, and the wake-up would be lost.
    std::lock_guard<std::mutex> lock(idleMutex_);
    idleChanged_.notify_all();
}

// Returns true once no processor has busy set, and false on timeout. Slots without a processor
// count as idle.
bool CVexar::waitProcessorsIdle(int32_t timeoutMs) {
    auto idle = [&] {
        for (CIASViewProc* vp : viewProc_)
            if (vp && vp->busy.load()) return false;
        return true;
    };
    std::unique_lock<std::mutex> lock(idleMutex_);
    if (idleChanged_.wait_for(lock, CxWaitDuration(static_cast<uint32_t>(timeoutMs)), idle)) return true;
    CxWaitTimedOut(static_cast<uint32_t>(timeoutMs));
    return false;
}

bool CVexar::postStart(int32_t processor, int32_t timeoutMs) {
    CIASViewProc* vp = viewProc_[processor];
    // Set before the post. In the other order a quick processor could finish and clear the flag
    // first, and it would then stay set with no work left. A failed post takes the flag back and
    // wakes waiters.
    vp->busy = true;
    if (vp->mailbox().Post(1, timeoutMs)) return true;
    vp->busy = false;
    noteIdleChange();
    return false;
}

void CVexar::ViewProcessThread() {
    int32_t index;
    {
        // The first thread to get here becomes processor 0 and the next processor 1, whatever the
        // order of launch.
        std::lock_guard<std::mutex> lock(claimMutex_);
        index = processorClaimed_[0] ? 1 : 0;
        processorClaimed_[index] = true;
    }
    auto* vp = new CIASViewProc(index, this);
    viewProc_[index] = vp;
    callingViewProc = vp;
    // WaitForImage uses the number after this one for its own timer, so processor 0 occupies 24
    // and 25, and processor 1 occupies 28 and 29.
    vp->setStatisticsTimer(index == 0 ? 24 : 28);
    int32_t priority = 0;
    CxThread::ConvSysPriority(22, 0, &priority);
    {
        // Checking in comes after the viewProc_ entry is stored; the mutex makes that entry
        // visible to the thread waiting in startThreads.
        std::lock_guard<std::mutex> lock(startupMutex_);
        ++threadsStarted_;
        startupChanged_.notify_all();
    }
    const int32_t slot = vp->procStateSlot();
    try {
        for (;;) {
            setSlot(slot, 0);
            int32_t word = 0;
            if (!vp->mailbox().Receive(word, -1)) continue;
            if (word == 1) {
                // Views are taken one by one until the controller returns a negative number, so
                // the split between processors follows their speed.
                const uint32_t start = CxGetTime();
                int32_t view;
                while ((view = viewCtrl_->nextProcessorView()) >= 0) ProcessView(vp, view);
                vp->processingTime += CxDeltaTime(start);
                // Cleared after the last ProcessView has returned, so an idle processor is one
                // that is outside every view.
                vp->busy = false;
                noteIdleChange();
            } else if (word == 2) {
                reply_->Post(100, -1);
            } else if (word == -1) {
                setSlot(slot, 255, -1);
                break;
            }
        }
    } catch (...) {
        CxObjAPI::CxBaseExceptionHandler();
        throw;
    }
}

void CVexar::RsltsConsThread() {
    // Created before the check-in below, so both objects exist when startThreads returns.
    cons_ = std::make_unique<CIASRsltsCons>(this, rsltsMailbox_.get());
    retest_ = std::make_unique<ReTestHandler>(this);
    int32_t priority = 0;
    CxThread::ConvSysPriority(16, 0, &priority);
    {
        std::lock_guard<std::mutex> lock(startupMutex_);
        ++threadsStarted_;
        startupChanged_.notify_all();
    }
    try {
        for (;;) {
            setSlot(resultsSlot, 0);
            int32_t word = 0;
            if (!rsltsMailbox_->Receive(word, -1)) continue;
            if (word == 1) {
                setSlot(resultsSlot, 1);
                // Read once, so the whole run is handled as one type. Results are written for type
                // 1 alone; other types still get the view events and the final reply.
                const uint32_t type = processType_.load();
                std::string error;
                if (type == 1 && cons_->beginBoard(error) != 0) fmtCriticalError("Failed to write results: %s", error.c_str());
                int32_t last = 0, view = -1;
                for (;;) {
                    setSlot(resultsSlot, 90, last);
                    // A negative number ends the loop; -2 is the abort case, which needs the wait
                    // for the processors below.
                    view = viewCtrl_->nextResultsView();
                    if (view < 0) break;
                    if (type == 1 && cons_->writeViewResults(view, error) != 0)
                        fmtCriticalError("Error in Write View Results: %s", error.c_str());
                    setSlot(resultsSlot, 82, view);
                    if (machine_) {
                        int32_t reply = 0;
                        machine_->EventViewIsProcessed(view, reply);
                    }
                    setSlot(resultsSlot, 90, view);
                    last = view;
                }
                // After an abort the processors may still be inside views: nothing is
                // saved or cleared until both have left them.
                if (view == -2 && !waitProcessorsIdle(joinMs))
                    CriticalError("The view processors did not leave their views after the abort.");
                if (type == 1) PostProcessorDispatcher::getInstance()->clearCommands();
                setSlot(resultsSlot, 1);
                if (type == 1) {
                    AlgWriteText("Generating results...\n");
                    if (cons_->endBoard(error) != 0) fmtCriticalError("Error in End Results Consolidation: %s", error.c_str());
                }
                // Stored before 101 is posted, so whoever receives the reply finds the end time in
                // place.
                SetInspectEndTime(CxGetTime());
                reply_->Post(101, -1);
            } else if (word == 2) {
                reply_->Post(100, -1);
            } else if (word == -1) {
                setSlot(resultsSlot, 255, -1);
                break;
            }
        }
    } catch (...) {
        CxObjAPI::CxBaseExceptionHandler();
        throw;
    }
}

void CVexar::ProcessView(CIASViewProc* vp, int32_t view) {
    // The per-view state is reset first, so nothing counted for the previous view carries over.
    vp->currentFamily = vp->currentAlgorithm = 0;
    vp->currentView = view;
    vp->numDefectiveJoints = 0;
    vp->plrFilterFlag = false;
    procState_->StartTimer(vp->statisticsTimer());
    setSlot(vp->procStateSlot(), 80, view);
    bool counted = true;
    if (processType_.load() == 1) {
        if (rslts_) rslts_->clearCharacteristicBlock(vp);
        t_ViewMsg msg{view, view};
        // A negative result keeps the view out of viewsProcessed, but it is marked processed all
        // the same. Both branches do this on failure too, so the results side is not left waiting
        // for the view.
        counted = ProcessADMsg(9, &msg) >= 0;
        viewCtrl_->markViewProcessed(view);
    } else {
        t_FBRec* header = nullptr;
        int32_t index = -1;
        WaitForImage(vp, view, -1, &header, &index);
        if (index < 0) {
            viewCtrl_->markViewProcessed(view);
            counted = false;
        } else {
            ImgBufEntry entry;
            imgCtrl_->GetEntry(index, entry);
            GetLaserLoc(header, entry.slice, viewCtrl_->getSrfcMapRslt(view));
            // Released after GetLaserLoc, because header was obtained from this buffer. The slice
            // comes from the buffer's entry, as the wait was made with slice -1.
            ReleaseImage(vp, view, entry.slice);
            viewCtrl_->markViewProcessed(view);
        }
    }
    if (counted) ++vp->viewsProcessed;
    procState_->StopTimer(vp->statisticsTimer());
    vp->currentView = -1;
}

// Returns 0 with the header and buffer index filled in, or a nonzero code with null and -1. Either
// output pointer may be null. Waiting time and image count are updated on failure as well.
uint32_t CVexar::WaitForImage(CIASViewProc* vp, int32_t view, int32_t slice, t_FBRec** header, int32_t* bufferIndex) {
    const int32_t timer = vp->statisticsTimer() + 1;
    procState_->StartTimer(timer);
    setSlot(vp->procStateSlot(), 81, view, slice);
    const uint32_t start = CxGetTime();
    int32_t index = -1;
    CImgMgr* manager = procImgMgr_[vp->index()].get();
    // Each processor waits through its own manager; a missing one is treated like a failed wait.
    const int32_t status =
        manager ? manager->WaitForImage(IMGMGR_IMAGE_WAIT{-1, view, slice}, index) : CxObjIpc::errNotConnected;
    if (status != 0)
        fmtCriticalError("Error=0x%08X, while waiting for image View=%d, Slice=%d.", static_cast<unsigned>(status),
                         static_cast<int>(view), static_cast<int>(slice));
    uint32_t result = 0;
    if (status == 0 && imgCtrl_->GetCImgPtr(index, 0)) {
        if (header) *header = imgCtrl_->InitCImgBufPrvHdr(index);
        if (bufferIndex) *bufferIndex = index;
    } else {
        // No image: the run becomes an abort and the view is left out; no other
        // buffer's image is handed out in its place.
        abort_ = true;
        if (header) *header = nullptr;
        if (bufferIndex) *bufferIndex = -1;
        result = status != 0 ? static_cast<uint32_t>(status) : imageNotFound;
    }
    vp->imageWaitTime += CxDeltaTime(start);
    ++vp->imagesWaited;
    procState_->StopTimer(timer);
    setSlot(vp->procStateSlot(), 80, view, slice);
    return result;
}

// Returns imageNotFound if no buffer holds this view and slice. During an abort a failed release
// is still returned but not reported.
uint32_t CVexar::ReleaseImage(CIASViewProc* vp, int32_t view, int32_t slice) {
    const int32_t index = imgCtrl_->FindBuf(view, slice, 1);
    if (index < 0) return imageNotFound;
    CImgMgr* manager = procImgMgr_[vp->index()].get();
    const int32_t status = manager ? manager->ReleaseBuf(index) : CxObjIpc::errNotConnected;
    if (status != 0 && !AbortInProgress())
        fmtCriticalError("Error=0x%08X, while freeing image for View=%d, Slice=%d.", static_cast<unsigned>(status),
                         static_cast<int>(view), static_cast<int>(slice));
    return static_cast<uint32_t>(status);
}
