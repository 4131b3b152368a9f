/*
 * Builds the engine's parts, connects them to the machine, image manager and viewer objects, and
 * takes them down again. Init creates the buffers, mailboxes, board data and threads; Ready then
 * makes the connections and has both view processors and the results mailbox answer through the
 * shared reply mailbox. Messages to the machine object go through withMachineState, which shows
 * the call in the calling processor's state slot. The view sets and the timing values are each
 * guarded by a lock of their own. DeInit stops the threads before the destructor frees what they
 * use.
 */
#include "vexarlib/engine/CVexar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framestore/CImgBufCtrl.h"
#include "framestore/CLocalImgBufs.h"
#include "framestore/CMSProcState.h"
#include "machipc/CImgMgr.h"
#include "machipc/CMachine.h"
#include "machipc/CViewer.h"
#include "sysframe/CxClassQuery.h"
#include "sysframe/CxCriticalSection.h"
#include "sysframe/CxHeap.h"
#include "sysframe/CxLMailBox.h"
#include "sysframe/CxObj.h"
#include "sysframe/CxObjAPI.h"
#include "sysframe/CxTime.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/images/CIASPlrImg.h"
#include "vexarlib/results/CIASRslts.h"
#include "vexarlib/results/CIASRsltsCons.h"
#include "vexarlib/engine/CIASViewCtrl.h"
#include "vexarlib/engine/CIASViewProc.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/engine/EngineInstance.h"
#include "vexarlib/results/ReTestHandler.h"
#include "vexarlib/calibration/ThickCalAnsi.h"

namespace {
constexpr uint32_t defaultHeapSize = 64u * 1024u * 1024u;
constexpr int32_t localBufferCount = 8;
constexpr int32_t imageOpenAttempts = 40;
constexpr uint32_t imageOpenPauseMs = 250;
// A report formatted into the engine's 1024-byte bound.
std::string formatReport(const char* format, va_list args) {
    // Longer reports are cut to 1023 characters plus the terminating zero. A null format or a
    // formatting error gives an empty text.
    char text[1024];
    if (std::vsnprintf(text, sizeof text, format ? format : "", args) < 0) text[0] = '\0';
    return text;
}

}  // namespace

CVexar::CVexar() : timingLock_(std::make_unique<CxCriticalSection>()) { initThickCalAnsiInterface(0); }

// DeInit runs first so that the threads are asked to stop while the objects they use still exist.
// The draw targets are cleared next, because they point at the viewer and the image buffer control
// freed below.
CVexar::~CVexar() {
    DeInit();
    FGSetDrawTargets(nullptr, nullptr);
    // Releasing gives up ownership without deleting, so the resets and deletes further down find
    // null for these members and do nothing.
    if (stranded_ > 0) {
        // A thread that did not end may still use these; they are left to it.
        for (auto& p : viewProc_) p = nullptr;
        (void)viewCtrl_.release();
        (void)cons_.release();
        (void)retest_.release();
        (void)reply_.release();
        (void)rsltsMailbox_.release();
        for (auto& m : procImgMgr_) (void)m.release();
        (void)machine_.release();
        (void)procState_.release();
        (void)imgCtrl_.release();
        (void)localBufs_.release();
        (void)cad_.release();
        (void)rslts_.release();
        (void)plrImg_.release();
        for (auto& w : workers_) (void)w.release();
    }
    imgCtrl_.reset();
    localBufs_.reset();
    cad_.reset();
    rslts_.reset();
    viewer_.reset();
    machine_.reset();
    for (auto& m : procImgMgr_) m.reset();
    procState_.reset();
    resetImgMgr_.reset();
    viewCtrl_.reset();
    plrImg_.reset();
    for (auto& p : viewProc_) {
        delete p;
        p = nullptr;
    }
    cons_.reset();
    retest_.reset();
    reply_.reset();
    rsltsMailbox_.reset();
    heap_.reset();
    // Unregisters only itself; another engine registered in the meantime stays in place.
    if (getVOZInstance() == this) setVOZInstance(nullptr);
    std::lock_guard<std::mutex> lock(viewSetMutex_);
    plrSavedViews_.clear();
    delayedDefectViews_.clear();
    terminateThickCalAnsiInterface(0);
}

// Passes on the frame size that Init read. Before that both dimensions fail the test, and the
// board data keeps the size it was constructed with.
std::unique_ptr<CIASCAD> CVexar::newBoardData() {
    auto cad = std::make_unique<CIASCAD>(this);
    if (frameWidth_ > 0 && frameHeight_ > 0) {
        cad->frameWidth = frameWidth_;
        cad->frameHeight = frameHeight_;
    }
    return cad;
}

uint32_t CVexar::Init() {
    // One attempt per object: a second call, or a call after a failure, returns the framework
    // status without touching anything.
    if (initialised_ || initFailed_) return Status::framework;
    auto fail = [this] {
        initFailed_ = true;
        return Status::framework;
    };
    famTbl_ = GetAlgFamTblPtr();
    setCadContext(0, "", 0, 0);

    cxObj_ = CxObjAPI::GetCurrentCxObj();
    long heapSize = 0;
    // A configured size of 0 or less falls back to the 64 MB default.
    CxClassQuery(cxObj_->className().c_str(), cxObj_->instanceName().c_str(), "").GetVal("dwHeapSize", heapSize);
    heap_ = std::make_unique<CxHeap>();
    if (heap_->Create(heapSize > 0 ? static_cast<uint32_t>(heapSize) : defaultHeapSize, 1) != 0) return fail();

    long width = 0, height = 0;
    CxClassQuery imgmgr("IMGMGR", "", "");
    imgmgr.GetVal("sysFrameWidth", width);
    imgmgr.GetVal("sysFrameHeight", height);
    // One bad dimension replaces both: 1024 by 0 becomes the default size in width and height.
    if (width <= 0 || height <= 0) width = height = CIASCAD::defaultFrameSize;
    frameWidth_ = static_cast<int32_t>(width);
    frameHeight_ = static_cast<int32_t>(height);

    localBufs_ = std::make_unique<CLocalImgBufs>();
    localBufs_->Create(localBufferCount, static_cast<int32_t>(width), static_cast<int32_t>(height));
    imgCtrl_ = std::make_unique<CImgBufCtrl>();
    // Tries up to 40 times with pauses of 250 ms, about 10 seconds in all, for the image buffers
    // to become available. A successful try is closed again; the Open after the loop is the one
    // that is kept.
    for (int32_t attempt = 0; attempt < imageOpenAttempts; ++attempt) {
        if (imgCtrl_->Open(0) == 0) {
            imgCtrl_->Close();
            break;
        }
        CxSleep(imageOpenPauseMs);
    }
    if (imgCtrl_->Open(0) != 0) return fail();

    procState_ = std::make_unique<CMSProcState>();
    if (procState_->Create() != 0 || procState_->Open() != 0) return fail();
    // Zero in these slots is the state CheckReady expects of the results thread and both
    // processors.
    setSlot(resultsSlot, 0);
    for (int32_t i = 0; i < processorCount; ++i) setSlot(firstProcessorSlot + i, 0);

    if (imgCtrl_->OpenBuf(-6, 0, 0) != 0 || imgCtrl_->OpenBuf(-4, 1, 2) != 0) return fail();

    resetImgMgr_ = std::make_unique<CImgMgr>("IMGMGR");
    if (!resetImgMgr_->CheckConnection()) CriticalError("Unable to connect to IMGMGR object.");

    reply_ = std::make_unique<CxLMailBox>(32, -1, 0, "REPLY");
    rsltsMailbox_ = std::make_unique<CxLMailBox>(32, -1, 0, "RSLTSCONS");
    // From here on getVOZInstance returns this engine, although Init is still running. A later
    // failure in Init leaves it registered until the destructor runs.
    setVOZInstance(this);

    viewer_ = std::make_unique<CViewer>("VIEWER");
    FGSetDrawTargets(viewer_.get(), imgCtrl_.get());
    // A missing viewer doesn't fail Init. The draw target is cleared before the object is freed,
    // so it never points at a deleted viewer, and Ready makes a new one.
    if (viewer_->Connect(0) != 0) {
        FGSetDrawTargets(nullptr, imgCtrl_.get());
        viewer_.reset();
    }

    // Must follow the frame size query above, since newBoardData copies that size.
    cad_ = newBoardData();
    if (ProcessADMsg(0, nullptr) < 0) return fail();
    cad_->readDiagBitFiles();

    rslts_ = std::make_unique<CIASRslts>(this, 1);
    // A description file left unwritten fails Init: programs outside the engine read them.
    if (!rslts_->descriptionsWritten()) return fail();
    viewCtrl_ = std::make_unique<CIASViewCtrl>(this);
    plrImg_ = std::make_unique<CIASPlrImg>(this);

    // The threads start last, when the objects built above are in place. initialised_ is set only
    // after that, and DeInit relies on it to know that there is something to stop.
    if (startThreads() != Status::ok) return fail();
    initialised_ = true;
    return Status::ok;
}

// Connection objects are made on the first call and reused later, while the connections themselves
// are checked at every call.
uint32_t CVexar::Ready() {
    if (!usable()) return Status::notReady;
    for (int32_t i = 0; i < processorCount; ++i) {
        if (!procImgMgr_[i]) procImgMgr_[i] = std::make_unique<CImgMgr>("IMGMGR");
        if (!procImgMgr_[i]->CheckConnection()) CriticalError("Unable to connect to IMGMGR object.");
    }
    if (!machine_) machine_ = std::make_unique<CMachine>("MACHINE");
    if (!machine_->CheckConnection()) CriticalError("Unable to connect to Machine object.");
    if (!viewer_) viewer_ = std::make_unique<CViewer>("VIEWER");
    if (viewer_->CheckConnection())
        FGSetDrawTargets(viewer_.get(), imgCtrl_.get());
    else
        CriticalError("Unable to connect to Viewer object.");
    // A word left from an earlier exchange would be taken as the answer of the first thread asked.
    drainReply();
    CxLMailBox* boxes[] = {&viewProc_[0]->mailbox(), &viewProc_[1]->mailbox(), rsltsMailbox_.get()};
    // The threads are asked one at a time because they share one reply mailbox. Each gets word 2
    // and must answer 100 within 100 ms; the first that doesn't ends the check with notReady.
    for (CxLMailBox* box : boxes) {
        int32_t word = 0;
        if (!box->Post(2, 100) || !reply_->Receive(word, 100) || word != 100) {
            CriticalError("The VOZ local threads are not ready");
            return Status::notReady;
        }
    }
    return Status::ok;
}

// Reports every slot that isn't 0, so two busy threads give two reports. Before Init has made the
// process state there is nothing to check.
void CVexar::CheckReady() {
    if (!procState_) return;
    for (int32_t slot : {resultsSlot, firstProcessorSlot, firstProcessorSlot + 1})
        if (procState_->getState(slot) != 0)
            cxObj_->Report(0x10001, 1, "%s", "Machine/Image process threads not ready aborting.");
}

// A running inspection is aborted before the threads are stopped. deInitDone_ turns the
// destructor's call into a no-op when the owner has already called this.
uint32_t CVexar::DeInit() {
    if (!initialised_ || deInitDone_) return Status::ok;
    if (running_) {
        MSCMD_END_REPLY reply{};
        AbortInspection(&reply);
        running_ = false;
    }
    stopThreads();
    deInitDone_ = true;
    return Status::ok;
}

void CVexar::setSlot(int32_t slot, int32_t state, int32_t view, int32_t slice, int32_t family, int32_t algorithm) {
    if (procState_) procState_->setProcState(slot, state, view, slice, family, algorithm);
}

int32_t CVexar::slotOfCaller() const { return firstProcessorSlot + getViewProcIdx(); }

// Timer numbers run from 0 to 15. Others are ignored here, and DeltaTime returns 0 for them.
void CVexar::StartTime(uint32_t index) {
    if (index < 16) timers_[index] = CxGetTime();
}

uint32_t CVexar::DeltaTime(uint32_t index) const { return index < 16 ? CxDeltaTime(timers_[index].load()) : 0; }

// Marks the caller's slot with -1 before reporting. The text is passed as an argument of "%s", so
// a percent sign in it isn't read as a format.
void CVexar::CriticalError(const char* text) {
    if (procState_) procState_->setStatus(slotOfCaller(), -1);
    (cxObj_ ? cxObj_ : CxObjAPI::GetCurrentCxObj())->ReportError(0x10001, 0, "%s", text ? text : "");
}

void CVexar::fmtCriticalError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = formatReport(format, args);
    va_end(args);
    CriticalError(text.c_str());
}

// Unlike the overload without a code, this one puts the given code in both the slot status and the
// report.
void CVexar::fmtCriticalError(int32_t code, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = formatReport(format, args);
    va_end(args);
    if (procState_) procState_->setStatus(slotOfCaller(), code);
    (cxObj_ ? cxObj_ : CxObjAPI::GetCurrentCxObj())->ReportError(0x10001, code, "%s", text.c_str());
}

// Shows state 82 in the caller's slot during the call and then puts the earlier state back, so a
// slot in state 5 goes 5, 82, 5. Until Ready has made machine_ the call is skipped and the message
// is dropped.
template <class F>
void CVexar::withMachineState(F&& call) {
    const int32_t slot = slotOfCaller();
    ProcStateSlot previous{};
    if (procState_) {
        previous = procState_->get(slot);
        procState_->setState(slot, 82);
    }
    if (machine_) call(*machine_);
    if (procState_) procState_->setState(slot, previous.state);
}

void CVexar::DisplayString(const char* text) {
    const char* t = text ? text : "";
    // The length includes the terminating zero: "OK" is sent as 3 bytes.
    withMachineState([&](CMachine& m) { m.EventPutString(t, static_cast<int32_t>(std::strlen(t) + 1)); });
}

void CVexar::fmtDisplayString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = formatReport(format, args);
    va_end(args);
    DisplayString(text.c_str());
}

void CVexar::SendUIViewIsProcessed(int32_t view) {
    withMachineState([&](CMachine& m) {
        int32_t reply = 0;
        m.EventViewIsProcessed(view, reply);
    });
}

void CVexar::SendUIAlgDiagDetail(int32_t family, int32_t algorithm, int32_t view, int32_t joint, int32_t value) {
    if (AbortInProgress()) return;
    // The record's field order differs from the parameter order: view and value come first, joint
    // last.
    withMachineState([&](CMachine& m) { m.EventAlgDiagDetail(UI_IASALGDETAIL{view, value, family, algorithm, joint}); });
}

// The buffer must hold 128 characters. It is emptied first, so the caller gets an empty string
// when there is no machine object to ask.
void CVexar::GetString(char* buffer) {
    if (buffer) buffer[0] = '\0';
    withMachineState([&](CMachine& m) {
        int32_t reply = 0;
        m.EventGetString(buffer, 128, reply);
    });
}

// Does nothing unless the capture of defect joints is switched on by a count above 0. A view added
// twice is kept once.
void CVexar::addDelayedDefectView(int32_t view) {
    if (!plrImg_ || plrImg_->numDefJointsCapture <= 0) return;
    std::lock_guard<std::mutex> lock(viewSetMutex_);
    delayedDefectViews_.insert(view);
}

void CVexar::addPlrSavedView(int32_t view) {
    std::lock_guard<std::mutex> lock(viewSetMutex_);
    plrSavedViews_.insert(view);
}

// Returns a copy made under the lock, so the caller can walk it while processors go on adding
// views.
std::set<int32_t> CVexar::getViewsWithDelayedDefects() const {
    std::lock_guard<std::mutex> lock(viewSetMutex_);
    return delayedDefectViews_;
}

int32_t CVexar::getAlignmentTimeInMilliSeconds() const {
    CxLockGuard g(*timingLock_);
    return alignmentMs_;
}

int32_t CVexar::getSurfaceMapTimeInMilliSeconds() const {
    CxLockGuard g(*timingLock_);
    return surfaceMapMs_;
}

// Both times change under one lock. The getters lock separately, so two calls in a row may return
// values from different updates.
void CVexar::setTimingInformation(const TIMING_INFO& info) {
    CxLockGuard g(*timingLock_);
    alignmentMs_ = info.alignmentMs;
    surfaceMapMs_ = info.surfaceMapMs;
}

CIASViewProc* CVexar::getViewProc(int32_t index) const {
    return index >= 0 && index < processorCount ? viewProc_[index] : nullptr;
}

uint32_t CVexar::boardDiagMask() const { return cad_ ? cad_->diagMask : 0; }

// No board data and an unknown key both give an empty string. A found name points into the board's
// own table, so copy it if it must outlive that board data.
const char* CVexar::boardName(BoardName kind, int32_t key) const {
    if (!cad_) return "";
    const std::map<int32_t, std::string>& names = kind == BoardName::pin         ? cad_->getPinNameMap()
                                                  : kind == BoardName::component ? cad_->getComponentNameMap()
                                                                                 : cad_->getPackageNameMap();
    auto it = names.find(key);
    return it == names.end() ? "" : it->second.c_str();
}

ViewProcessorState* CVexar::processorState(int32_t index) const { return getViewProc(index); }

uint32_t CVexar::waitForImage(int32_t processor, int32_t view, int32_t slice, t_FBRec** header, int32_t* bufferIndex) {
    return WaitForImage(getViewProc(processor), view, slice, header, bufferIndex);
}

uint32_t CVexar::releaseImage(int32_t processor, int32_t view, int32_t slice) {
    return ReleaseImage(getViewProc(processor), view, slice);
}

CImgMgr* CVexar::getImgMgrIpc(int32_t index) const {
    return index >= 0 && index < processorCount ? procImgMgr_[index].get() : nullptr;
}

// Takes ownership of the new object and deletes the old one; pointers to the old results are
// invalid afterwards.
CIASRslts* CVexar::replaceRslts(CIASRslts* rslts) {
    rslts_.reset(rslts);
    return rslts_.get();
}

// Kinds 2 and 3 use selectors 0 and 1, and every other kind uses 2 and 3.
void CVexar::inspectionSelectors(int32_t& a, int32_t& b) const {
    const bool first = inspectionKind_ == 2 || inspectionKind_ == 3;
    a = selectors_[first ? 0 : 2];
    b = selectors_[first ? 1 : 3];
}

// The zero timeout means it takes only words already waiting and stops at the first empty read.
void CVexar::drainReply() {
    int32_t word = 0;
    while (reply_ && reply_->Receive(word, 0)) {
    }
}

int32_t CVexar::SendReply(int32_t word, int32_t timeoutMs) { return reply_ && reply_->Post(word, timeoutMs) ? 1 : 0; }

// Returns 0 on a timeout and leaves *word untouched. With a null pointer the word is still removed
// from the mailbox.
int32_t CVexar::GetReply(int32_t* word, int32_t timeoutMs) {
    int32_t w = 0;
    if (!reply_ || !reply_->Receive(w, timeoutMs)) return 0;
    if (word) *word = w;
    return 1;
}

// Orders pointers by the text they point to, not by address, so neither may be null.
bool string_pless(const std::string* a, const std::string* b) { return *a < *b; }

// The registered engine is only ever a CVexar.
void setVOZInstance(CVexar* engine) { setEngineServices(engine); }

// The cast keeps null as null, which is what the destructor registers.
extern "C" CVexar* getVOZInstance() { return static_cast<CVexar*>(engineServices()); }
