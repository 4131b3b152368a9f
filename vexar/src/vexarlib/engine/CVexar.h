/*
 * Declares the engine class that loads a board, takes it through an inspection or surface map run,
 * and runs single image primitives for the host. A run is bracketed by running_: finishStart sets
 * it once the view processors and the results thread have their start words, and either form of
 * EndInspectionProcessing clears it. Loads, view lists and configuration changes are refused in
 * between, so the board data and view list stay in place under the working threads. The flags
 * abort_, clientPrimCall_ and processType_ are atomic and the two view sets have a mutex, while
 * running_ and the copied request fields are plain members without a lock.
 */
#pragma once
// The engine object that the machine's host drives: construction, Init, Ready,
// LoadBoardCAD or LoadTestViewList, StartInspection, EndInspection or
// AbortInspection, the result queries and DeInit. It owns every long-lived
// engine resource and runs one results thread and two view processors, each
// waiting on its own mailbox (1 start, 2 are you idle - answered 100, -1 exit;
// the results thread answers 101 when a board is done). Host calls return 0
// for success and small codes for refusal (see Status). The algorithm
// families reach the object through getVOZInstance; the parts below the
// engine see it as their EngineServices.

#include <atomic>
#include <condition_variable>
#include <cstdarg>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "vexarlib/base/EngineServices.h"
#include "vexarlib/records/LOAD_BRDCAD_INFO.h"
#include "vexarlib/records/MSCMD_END_REPLY.h"
#include "vexarlib/records/RESNAP_INFO.h"
#include "vexarlib/records/RETEST_INFO.h"
#include "vexarlib/records/TDateTime.h"
#include "vexarlib/records/TIMING_INFO.h"
#include "vexarlib/records/VOZ_CFGCHANGE.h"
#include "vexarlib/records/VOZ_INSPECT.h"
#include "vexarlib/records/VOZ_SRFCMAP.h"
#include "vexarlib/records/VOZ_SRFCMAP_RSLT.h"
#include "vexarlib/records/t_AlgFamTbl.h"
#include "vexarlib/records/t_FBRec.h"

class CxObj;
class CxHeap;
class CxLMailBox;
class CxCriticalSection;
class CMSProcState;
class CImgBufCtrl;
class CLocalImgBufs;
class CImgMgr;
class CMachine;
class CViewer;
class CIASCAD;
class CIASRslts;
class CIASRsltsCons;
class ReTestHandler;
class CIASViewCtrl;
class CIASViewProc;
class CIASPlrImg;

class CVexar final : public EngineServices {
public:
    // Refusal codes of the engine itself. Several calls also pass on a number from a lower layer,
    // for example ProcessPrimitive the status of the image routine and LoadTestViewList that of
    // the view controller, so a value such as 3 or 9 from those calls need not carry the meaning
    // given here.
    struct Status {
        static constexpr uint32_t ok = 0;
        static constexpr uint32_t noBoard = 1;
        static constexpr uint32_t wrongType = 2;
        static constexpr uint32_t framework = 3;
        static constexpr uint32_t notReady = 7;
        static constexpr uint32_t running = 8;
        static constexpr uint32_t notRunning = 9;
        static constexpr uint32_t endFailed = 10;
        static constexpr uint32_t badIndex = 20;
    };
    // Sizes the arrays of processors, image managers and claims, and with one more entry for the
    // results thread the array of workers. The end of a run and the second start word address
    // processors 0 and 1 by number, so a change here needs changes there too.
    static constexpr int32_t processorCount = 2;
    // Slots of the process-state table.
    static constexpr int32_t resultsSlot = 4;
    static constexpr int32_t firstProcessorSlot = 7;
    // Waits of the end of a run.
    static constexpr int32_t endAnswerMs = 10000;
    // Ten minutes, for a normal end that must let the rest of the board finish. An abort waits for
    // the same answer with endAnswerMs, ten seconds.
    static constexpr int32_t endResultsMs = 600000;
    // Also limits how long a failed start waits for the processors that had already been started.
    static constexpr int32_t joinMs = 10000;

    CVexar();
    virtual ~CVexar();
    CVexar(const CVexar&) = delete;
    CVexar& operator=(const CVexar&) = delete;

    // Host calls.
    uint32_t Init();
    uint32_t Ready();
    void CheckReady();
    uint32_t DeInit();
    uint32_t LoadBoardCAD(const LOAD_BRDCAD_INFO* request);
    // Needs a request that is not null, and throws std::runtime_error when the board file cannot
    // be opened or its time cannot be read. LoadBoardCAD catches this and answers noBoard.
    uint32_t NewerBoardCadTime(const LOAD_BRDCAD_INFO* request, int32_t force, int32_t record);
    uint32_t LoadTestViewList(uint32_t processType, const uint8_t* flags, int32_t count);
    uint32_t StartInspection(const VOZ_INSPECT* request);
    uint32_t StartInspection(const VOZ_SRFCMAP* request);
    uint32_t EndInspection(MSCMD_END_REPLY* reply);
    // Leaves the engine ready for another start when it succeeds. On failure running_ stays set,
    // so a new start is still refused.
    uint32_t AbortInspection(MSCMD_END_REPLY* reply) override;
    uint32_t EndInspectionProcessing(VOZ_INSPECT_DONE_REPLY* reply);
    uint32_t EndInspectionProcessing(VOZ_SRFCMAP_DONE_REPLY* reply);
    uint32_t GetSrfcMapResults(int32_t firstView, VOZ_SRFCMAP_RSLT* results, int32_t count, int32_t* outCount);
    uint32_t GetFovFromViewindex(int32_t view, int32_t* fovMils);
    uint32_t CfgChange(int32_t kind, const VOZ_CFGCHANGE* change);
    uint32_t getDefectiveViewList(int32_t reTestNumber, RETEST_INFO* info, int32_t firstView);
    uint32_t mergeResultFiles(int32_t unused, const char* path);
    uint32_t getNumberOfDefects(int32_t* count);
    uint32_t makeViewDeltaZs(int32_t* count);
    uint32_t getViewsToResnap(RESNAP_INFO* info);
    // The request is not const because primitives 5 and 6 write their region block back into it,
    // and primitive 6 may also change its method word.
    uint32_t ProcessPrimitive(int32_t primitive, uint8_t* request, int32_t requestLength, uint8_t* result,
                              int32_t resultLength, int32_t* resultSize);
    int32_t SendReply(int32_t word, int32_t timeoutMs);
    int32_t GetReply(int32_t* word, int32_t timeoutMs);

    // Engine services.
    void StartTime(uint32_t index) override;
    uint32_t DeltaTime(uint32_t index) const override;
    int32_t getViewProcIdx() const override;
    void CriticalError(const char* text) override;
    // The format attribute counts the hidden object pointer as argument 1, so the format string is
    // argument 2 here and argument 3 in the overload that takes a code first. Adding a parameter
    // before the format means raising both numbers.
    void fmtCriticalError(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void fmtCriticalError(int32_t code, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void DisplayString(const char* text) override;
    void WarningError(const char* text) { DisplayString(text); }
    void fmtDisplayString(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void SendUIViewIsProcessed(int32_t view);
    void SendUIAlgDiagDetail(int32_t family, int32_t algorithm, int32_t view, int32_t joint, int32_t value) override;
    void GetString(char* buffer) override;
    void addDelayedDefectView(int32_t view) override;
    void addPlrSavedView(int32_t view) override;
    std::set<int32_t> getViewsWithDelayedDefects() const override;
    // Takes the processor object, while the override waitForImage further down differs by the case
    // of its first letter and takes the processor's index. The same holds for ReleaseImage and
    // releaseImage.
    uint32_t WaitForImage(CIASViewProc* processor, int32_t view, int32_t slice, t_FBRec** header, int32_t* bufferIndex);
    uint32_t ReleaseImage(CIASViewProc* processor, int32_t view, int32_t slice);
    int32_t GetLaserLoc(t_FBRec* image, int32_t slice, VOZ_SRFCMAP_RSLT* result);
    // The laser-locate set-up GetLaserLoc uses for a slice.
    const uint8_t* laserLocSetup(int32_t slice) const;
    t_FBRec* GetMasterPrimCallFBAddr(int32_t index);
    ViewProcessorState* processorState(int32_t index) const override;
    uint32_t waitForImage(int32_t processor, int32_t view, int32_t slice, t_FBRec** header,
                          int32_t* bufferIndex) override;
    uint32_t releaseImage(int32_t processor, int32_t view, int32_t slice) override;

    // Accessors.
    CxObj* getCxObj() const override { return cxObj_; }
    // The pointer is good until the next LoadBoardCAD that replaces the board data object, so it
    // must not be kept across loads.
    CIASCAD* getCAD() const override { return cad_.get(); }
    CxHeap* getHeap() const override { return heap_.get(); }
    // Returns the same heap as getHeap; results have no heap of their own.
    CxHeap* getRsltsHeap() const { return heap_.get(); }
    CIASRslts* getRslts() const override { return rslts_.get(); }
    CIASRslts* replaceRslts(CIASRslts* rslts) override;
    CIASRsltsCons* getRsltsCons() const override { return cons_.get(); }
    ReTestHandler* getReTestHandler() const override { return retest_.get(); }
    CIASViewCtrl* getViewCtrl() const { return viewCtrl_.get(); }
    CIASPlrImg* getPlrImg() const override { return plrImg_.get(); }
    t_AlgFamTbl* getAlgFamTbl() const override { return famTbl_; }
    const char* getReleaseId() const override { return releaseId_; }
    bool AbortInProgress() const override { return abort_.load(); }
    // Holds the abort flag as the abort entry sets it, for tests of what algorithms do during an abort.
    void setAbortInProgress(bool on) { abort_ = on; }
    uint32_t getProcessType() const { return processType_.load(); }
    CImgBufCtrl* getImgCtrl() const override { return imgCtrl_.get(); }
    CLocalImgBufs* getLocImgCtrl() const override { return localBufs_.get(); }
    CMSProcState* getProcState() const override { return procState_.get(); }
    bool CadLoaded() const { return cadLoaded_; }
    bool GetClientPrimCall() const override { return clientPrimCall_.load(); }
    const char* GetOperatorId() const override { return operatorId_; }
    // The start request's program name (its text at 296) and consolidation word (its word at 292).
    const char* getProgramName() const override { return requestText2_; }
    int32_t getConsolidationWord() const override { return consolidationWord_; }
    uint32_t getMachineStatFlags() const override { return machineStatusFlags_; }
    bool getReTestOfFailingPins() const { return reTestOfFailingPins_; }
    void setReTestOfFailingPins(bool on) override { reTestOfFailingPins_ = on; }
    int64_t getBoardCADTime() const { return boardFileTime_; }
    void setBoardCADTime(int64_t t) { boardFileTime_ = t; }
    void SetInspectStartTime(uint32_t t) { inspectStart_ = t; }
    void SetInspectEndTime(uint32_t t) { inspectEnd_ = t; }
    TDateTime getTestStartTime() const override { return testStart_; }
    void setTestStartTime(const TDateTime& t) { testStart_ = t; }
    TDateTime getTestEndTime() const override { return testEnd_; }
    void setTestEndTime(const TDateTime& t) override { testEnd_ = t; }
    int32_t getAlignmentTimeInMilliSeconds() const override;
    int32_t getSurfaceMapTimeInMilliSeconds() const override;
    void setTimingInformation(const TIMING_INFO& info);
    CIASViewProc* getViewProc(int32_t index) const;
    CImgMgr* getImgMgrIpc(int32_t index) const;
    CMachine* getMachine() const { return machine_.get(); }
    CViewer* getViewer() const { return viewer_.get(); }
    CxLMailBox* getReplyMailBox() const { return reply_.get(); }
    CxLMailBox* getRsltsMailBox() const { return rsltsMailbox_.get(); }
    bool isRunning() const { return running_; }
    bool initialised() const { return initialised_; }
    int32_t inspectionKind() const override { return inspectionKind_; }
    // Selectors for GetInspectionInfo: the first pair for kinds 2 and 3, else the second.
    void inspectionSelectors(int32_t& a, int32_t& b) const override;
    uint32_t boardDiagMask() const override;
    const char* boardName(BoardName kind, int32_t key) const override;
    // Threads that did not end at DeInit (their objects are kept).
    int32_t strandedThreads() const { return stranded_; }

    // Bodies of the threads and of one view.
    void ViewProcessThread();
    void RsltsConsThread();
    void ProcessView(CIASViewProc* processor, int32_t view);

private:
    // A new, empty board data object over the machine's frame.
    std::unique_ptr<CIASCAD> newBoardData();
    // One thread of the engine and the mark it sets when its body ends.
    struct Worker {
        // std::thread::join has no time limit, so the done mark, its mutex and its condition
        // variable make a limited wait for the end of the body possible.
        std::thread thread;
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
    };

    // The first test of the host calls that need the engine. They answer Status::framework when it
    // is false.
    bool usable() const { return initialised_; }
    void setSlot(int32_t slot, int32_t state, int32_t view = 0, int32_t slice = 0, int32_t family = 0,
                 int32_t algorithm = 0);
    int32_t slotOfCaller() const;
    template <class F>
    void withMachineState(F&& call);
    void drainReply();
    // A false result makes the start fail with Status::framework; the caller then leaves the
    // stopping of any processor already started to finishStart.
    bool postStart(int32_t processor, int32_t timeoutMs);
    bool waitProcessorsIdle(int32_t timeoutMs);
    void noteIdleChange();
    // The common tail of EndInspection and AbortInspection, which differ in how long they wait for
    // the results thread and in the text reported on failure.
    uint32_t endRun(MSCMD_END_REPLY* reply, int32_t resultsWaitMs, const char* failureText);
    uint32_t startPrologue();
    uint32_t finishStart(uint32_t status);
    uint32_t startThreads();
    void stopThreads();
    void joinWorker(Worker& w, const char* name);
    static bool workerEnded(Worker& w);
    // True when there is a board data object and its load completed. cad_ alone does not tell,
    // since an unload or a failed load leaves an empty object there.
    bool boardLoaded() const;

    // Plain pointers, unlike the owning members around them. startPrologue skips null entries, but
    // the end of a run uses both entries untested.
    CIASViewProc* viewProc_[processorCount] = {nullptr, nullptr};
    std::mutex claimMutex_;
    bool processorClaimed_[processorCount] = {false, false};

    std::unique_ptr<CMSProcState> procState_;
    uint32_t machineStatusFlags_ = 0;
    // Holds the request's consolidationWord. The similarly named consolidationWord_ further down,
    // which getConsolidationWord returns, is filled from the request's consolidationWord2.
    int32_t requestWord2_ = 0;
    char operatorId_[256] = {};
    char requestText2_[256] = {};
    int32_t processorsToStart_ = 0;
    int32_t inspectionKind_ = 0;
    // Filled at the start in the order selectorA23, selectorB23, selectorA, selectorB.
    int32_t selectors_[4] = {};
    // Entry 0 is the set-up for slice 1 and entry 1 the one for every other slice. Each has the
    // layout of a primitive request: regions at byte 4 and three parameters at bytes 32, 36 and
    // 40.
    uint8_t laserSetups_[2][512] = {};
    std::unique_ptr<CIASRslts> rslts_;
    CxObj* cxObj_ = nullptr;
    std::atomic<uint32_t> timers_[16] = {};
    // The run time given to the host is inspectEnd_ - inspectStart_ in unsigned arithmetic, which
    // stays right if the clock wraps once: a start of 0xFFFFFFF0 and an end of 0x10 give 0x20.
    uint32_t inspectStart_ = 0;
    uint32_t inspectEnd_ = 0;
    char releaseId_[256] = "VEXAR 0.0";
    t_AlgFamTbl* famTbl_ = nullptr;
    std::unique_ptr<CxLMailBox> reply_;
    std::unique_ptr<CxLMailBox> rsltsMailbox_;
    std::unique_ptr<CxHeap> heap_;
    std::unique_ptr<CImgMgr> procImgMgr_[processorCount];
    // Used for ResetImgCtrl(2) on an abort or a failed start, separately from the managers in
    // procImgMgr_, of which the first does ResetImgCtrl(0) before a run.
    std::unique_ptr<CImgMgr> resetImgMgr_;
    std::unique_ptr<CMachine> machine_;
    std::unique_ptr<CViewer> viewer_;
    std::unique_ptr<CIASRsltsCons> cons_;
    std::unique_ptr<ReTestHandler> retest_;
    std::unique_ptr<CImgBufCtrl> imgCtrl_;
    std::unique_ptr<CLocalImgBufs> localBufs_;
    std::unique_ptr<CIASCAD> cad_;
    int32_t frameWidth_ = 0, frameHeight_ = 0;  // the machine's frame, from Init
    std::unique_ptr<CIASViewCtrl> viewCtrl_;
    std::unique_ptr<CIASPlrImg> plrImg_;
    int32_t consolidationWord_ = 0;
    // Raised by the host's thread and read through AbortInProgress elsewhere. It must stay set
    // until the end processing is over, because that code chooses its abort path by it.
    std::atomic<bool> abort_{false};
    std::atomic<bool> clientPrimCall_{false};
    bool running_ = false;
    bool reTestOfFailingPins_ = false;
    bool cadLoaded_ = false;
    std::atomic<uint32_t> processType_{0};
    // Nanoseconds since the epoch, comparable with the file times that NewerBoardCadTime reads.
    int64_t boardFileTime_ = 0;
    // The request of the last load that succeeded, exactly as the host gave it. LoadBoardCAD
    // compares a new request with it to see whether the board is the same.
    LOAD_BRDCAD_INFO lastLoad_{};
    std::set<int32_t> plrSavedViews_;
    std::set<int32_t> delayedDefectViews_;
    // Guards both view sets together, since getViewsToResnap needs a consistent pair. It is
    // mutable so that const readers can lock it.
    mutable std::mutex viewSetMutex_;
    int32_t alignmentMs_ = 0;
    int32_t surfaceMapMs_ = 0;
    TDateTime testStart_{};
    TDateTime testEnd_{};
    std::unique_ptr<CxCriticalSection> timingLock_;

    // Thread bookkeeping.
    bool initialised_ = false;
    bool initFailed_ = false;
    bool deInitDone_ = false;
    int32_t stranded_ = 0;
    // Two view processors and the results thread. They are held by pointer because a Worker
    // contains a mutex and so can be neither moved nor copied.
    std::unique_ptr<Worker> workers_[processorCount + 1];
    std::mutex idleMutex_;
    std::condition_variable idleChanged_;
    std::mutex startupMutex_;
    std::condition_variable startupChanged_;
    int32_t threadsStarted_ = 0;
};

// Orders two strings given by pointer: true when the first is less than the second.
bool string_pless(const std::string* a, const std::string* b);

extern "C" CVexar* getVOZInstance();
