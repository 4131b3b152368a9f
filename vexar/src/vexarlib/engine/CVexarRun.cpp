/*
 * Carries the host through a run: loading a board, setting the view list, starting, ending or
 * aborting, and asking for results. Both starts check the request, prepare shared state in
 * startPrologue, post start words to the view processors and leave the results thread to
 * finishStart. Both ends go through endRun, which collects the answers of the threads before
 * EndInspectionProcessing fills the reply and clears running_. A start needs LoadTestViewList
 * first, with process type 1 for an inspection, which also needs a board, or 3 for a surface map.
 * The later queries read from the view controller, the retest handler and the two view sets.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "compat/Text.h"
#include "framestore/CMSProcState.h"
#include "machipc/CImgMgr.h"
#include "sysframe/CxHeap.h"
#include "sysframe/CxLMailBox.h"
#include "sysframe/CxObj.h"
#include "sysframe/CxObjAPI.h"
#include "sysframe/CxTime.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/images/CIASPlrImg.h"
#include "vexarlib/results/CIASRsltsCons.h"
#include "vexarlib/engine/CIASViewCtrl.h"
#include "vexarlib/engine/CIASViewProc.h"
#include "vexarlib/engine/CVexar.h"
#include "vexarlib/board/CadAccessors.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/results/JointResultsCollection.h"
#include "vexarlib/dispatch/PanelAlignmentMatrix.h"
#include "vexarlib/results/PostProcessorDispatcher.h"
#include "vexarlib/dispatch/RailAdjust.h"
#include "vexarlib/results/ReTestHandler.h"

namespace {

// True when the text field holds its terminating zero; otherwise reported, naming the field.
bool terminatedField(CxObj* log, const char* field, std::size_t size, const char* record, const char* name) {
    // strnlen returns the full size when it finds no zero, so an 8-byte field may hold at most 7
    // characters. The start copies such fields whole and they are then read as C strings, which
    // would run past the end without the zero.
    if (strnlen(field, size) < size) return true;
    log->ReportError(1, 1, "%s: the %s is not terminated within its %d bytes.\n", record, name, static_cast<int>(size));
    return false;
}

// Last-write time of a file, in nanoseconds; false when it cannot be read.
bool lastWriteTime(const std::string& enginePath, int64_t& time) {
    struct stat st {};
    if (::stat(enginepaths::openPath(enginePath).c_str(), &st) != 0) return false;
    // Seconds and nanoseconds join in one number so that two writes within a second still compare:
    // 2 s and 5 ns give 2000000005.
    time = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

// The run time and the counters of both processors, with their sums, into a done reply.
template <class Reply>
void fillRunCounters(Reply& reply, CIASViewProc* const (&processors)[CVexar::processorCount], uint32_t runTime) {
    // The totals below are added to, not set, so the reply must be freshly cleared. Both
    // processors are read, including one that got no start word in this run.
    reply.runTime = runTime;
    for (int32_t i = 0; i < CVexar::processorCount; ++i) {
        const CIASViewProc* vp = processors[i];
        reply.viewsProcessedBy[i] = static_cast<int32_t>(vp->viewsProcessed);
        reply.imagesWaitedBy[i] = static_cast<int32_t>(vp->imagesWaited);
        reply.processingTimeOf[i] = vp->processingTime;
        reply.imageWaitTimeOf[i] = vp->imageWaitTime;
        reply.viewsProcessed += reply.viewsProcessedBy[i];
        // Compiled only for reply types that have a total of waited images; the other type still
        // gets its count for each processor.
        if constexpr (requires { reply.imagesWaited; }) reply.imagesWaited += reply.imagesWaitedBy[i];
        reply.processingTime += vp->processingTime;
        reply.imageWaitTime += vp->imageWaitTime;
    }
}

}  // namespace

bool CVexar::boardLoaded() const { return cad_ && cad_->loaded; }

// Loads, reloads, keeps or unloads the board. A null request or an empty board or panel name
// unloads and counts as success. An unchanged board is kept without reading it again, and any
// failure while loading leaves an empty board data object, so the next request loads from the
// start.
uint32_t CVexar::LoadBoardCAD(const LOAD_BRDCAD_INFO* request) {
    if (!usable()) return Status::framework;
    if (running_) return Status::running;
    if (request && (!terminatedField(cxObj_, request->boardName, sizeof request->boardName, "LOAD_BRDCAD_INFO", "board name") ||
                    !terminatedField(cxObj_, request->panelName, sizeof request->panelName, "LOAD_BRDCAD_INFO", "panel name")))
        return Status::noBoard;
    // Takes effect for a request with empty names too, but not for a null one.
    if (request) setCadContext(request->cadFlags, request->panelName, request->cadMajor, request->cadMinor);
    if (!request || request->panelName[0] == '\0' || request->boardName[0] == '\0') {
        cad_ = newBoardData();
        return Status::ok;
    }
    try {
        // The loader works on a copy; the request is stored as the host gave it.
        LOAD_BRDCAD_INFO copy = *request;
        // No board is held, so there is nothing to compare. NewerBoardCadTime is called here to
        // record the file time, and its result is not needed.
        if (!boardLoaded()) {
            cad_ = newBoardData();
            NewerBoardCadTime(request, 1, 1);
            cad_->loadBoard(copy);
            lastLoad_ = *request;
            return Status::ok;
        }
        // The panel, version and flags must agree, and then either the board number or the board
        // name. If number 3 named "A" is loaded, a request for number 4 named "a" is the same
        // board, because the name comparison ignores case.
        const bool sameBoard = request->cadFlags == lastLoad_.cadFlags && request->cadMajor == lastLoad_.cadMajor &&
                               request->cadMinor == lastLoad_.cadMinor &&
                               compat::equalsIgnoreCase(request->panelName, cad_->panelName) &&
                               (request->boardNumber == lastLoad_.boardNumber ||
                                compat::equalsIgnoreCase(request->boardName, lastLoad_.boardName));
        if (sameBoard) {
            // Zero means that the files are no newer than the loaded data, so only the board
            // number is brought up to date. For any other result the call has already stored the
            // new time, which is why the reload below does not record it again.
            if (NewerBoardCadTime(request, 0, 0) == 0) {
                if (request->boardNumber != cad_->boardNumber) cad_->boardNumber = request->boardNumber;
                return Status::ok;
            }
            cad_ = newBoardData();
            cad_->loadBoard(copy);
            lastLoad_ = *request;
            return Status::ok;
        }
        cad_ = newBoardData();
        NewerBoardCadTime(request, 1, 1);
        cad_->loadBoard(copy);
        lastLoad_ = *request;
        return Status::ok;
    } catch (const std::exception& e) {
        cxObj_->ReportError(1, 1, "Board load failed: %s\n", e.what());
    } catch (...) {
        cxObj_->ReportError(1, 1, "%s", "Board load failed\n");
    }
    // The load may have stopped half way, so its object is dropped for an empty one.
    cad_ = newBoardData();
    return Status::noBoard;
}

// Returns 1 when the board must be read and 0 when the loaded data is current. With no board
// loaded, or with record set, it stores the board file's time and returns 1 without looking at the
// thresholds file.
uint32_t CVexar::NewerBoardCadTime(const LOAD_BRDCAD_INFO* request, int32_t force, int32_t record) {
    const std::string boardFile = getBoardFile(request->panelName);
    std::FILE* f = std::fopen(enginepaths::openPath(boardFile).c_str(), "rb");
    if (!f) {
        cxObj_->ReportError(1, 1, "Unable to open board file : %s\n", enginepaths::shownPath(boardFile).c_str());
        throw std::runtime_error("Unable to Open Board File");
    }
    int64_t time = 0;
    if (!lastWriteTime(boardFile, time)) {
        cxObj_->ReportError(1, 1, "Unable to test board file time: %s\n", enginepaths::shownPath(boardFile).c_str());
        std::fclose(f);
        throw std::runtime_error("Unable to Test Board File Time");
    }
    // Closed before anything else can return. The file was opened only to prove that it can be
    // read.
    std::fclose(f);
    if (!boardLoaded() || record) {
        boardFileTime_ = time;
        return 1;
    }
    int64_t thresholds = 0;
    // The later of the two files counts, and a thresholds file that cannot be read is ignored.
    // With a stored time of 100, a board file of 90 and thresholds of 120, the time becomes 120,
    // is stored, and the result is 1.
    if (lastWriteTime(getPanelThresholdsFile(request->panelName), thresholds)) time = std::max(time, thresholds);
    if (boardFileTime_ >= time && !force) return 0;
    boardFileTime_ = time;
    return 1;
}

uint32_t CVexar::LoadTestViewList(uint32_t processType, const uint8_t* flags, int32_t count) {
    if (!usable()) return Status::framework;
    if (running_) return Status::running;
    if (count < 0) return Status::badIndex;
    // The count is held against the board only for process type 1 and only if a board is loaded
    // already. StartInspection compares again, since the board can be loaded or replaced after the
    // list is set.
    if (processType == 1 && boardLoaded() && count > cad_->viewCount()) return Status::badIndex;
    if (!viewCtrl_) viewCtrl_ = std::make_unique<CIASViewCtrl>(this);
    processType_ = processType;
    // The process type is stored before this call, so it has changed even if the controller
    // returns an error.
    return static_cast<uint32_t>(viewCtrl_->setViewList(count, flags));
}

// Prepares what both kinds of run share. A failed image reset is reported and returned, but the
// remaining steps still run; the caller then posts no start word and finishStart ends the attempt
// with that status.
uint32_t CVexar::startPrologue() {
    uint32_t status = Status::ok;
    if (procImgMgr_[0]) {
        const int32_t reset = procImgMgr_[0]->ResetImgCtrl(0);
        if (reset != 0) {
            fmtCriticalError("Error=0x%08X, while readying IMGMGR.", static_cast<unsigned>(reset));
            status = static_cast<uint32_t>(reset);
        }
    }
    // endRun takes the answers in the order they arrive, so a word left from an earlier run would
    // be mistaken for one of this run.
    drainReply();
    for (CIASViewProc* vp : viewProc_)
        if (vp) vp->clearCounters();
    // The retest run starts here, before any start word: a processor may report a
    // defective view before the results thread takes its own start word.
    if (retest_) retest_->beginInspection();
    return status;
}

// Starts the inspection of the loaded board. The checks down to Ready come before any request
// field is stored, so a refusal there leaves the values of the previous run. Later steps can still
// fail with noBoard, but no start word has been posted by then, so returning is enough.
uint32_t CVexar::StartInspection(const VOZ_INSPECT* request) {
    if (!usable()) return Status::framework;
    if (!request) return Status::badIndex;
    if (running_) return Status::running;
    if (processType_.load() != 1) return Status::wrongType;
    if (!boardLoaded()) return Status::noBoard;
    if (!viewCtrl_ || viewCtrl_->viewCount() == 0 || viewCtrl_->viewCount() > cad_->viewCount())
        return Status::wrongType;
    if (!terminatedField(cxObj_, request->operatorId, sizeof request->operatorId, "VOZ_INSPECT", "operator identifier") ||
        !terminatedField(cxObj_, request->programName, sizeof request->programName, "VOZ_INSPECT", "text at offset 296"))
        return Status::noBoard;
    if (request->processorsToStart < 0) return Status::badIndex;
    if (const uint32_t r = Ready(); r != Status::ok) return r;

    processorsToStart_ = request->processorsToStart;
    requestWord2_ = request->consolidationWord;
    inspectionKind_ = request->inspectionKind;
    selectors_[0] = request->selectorA23;
    selectors_[1] = request->selectorB23;
    selectors_[2] = request->selectorA;
    selectors_[3] = request->selectorB;
    machineStatusFlags_ = request->machineStatusFlags;
    std::memcpy(operatorId_, request->operatorId, sizeof operatorId_);
    consolidationWord_ = request->consolidationWord2;
    std::memcpy(requestText2_, request->programName, sizeof requestText2_);
    // Lets the warning about neighbors appear again in this run.
    cad_->neighborsWarningShown = false;

    PanelAlignmentMatrix::instance().readPanelAlignmentMatrix(cad_->panelName, cad_->boardNumber);
    RailAdjust::instance().readRailAdjust();
    // These collections outlive a run, so what the previous board left in them must go before a
    // processor can add to them.
    JointResultsCollection::getInstance()->clear();
    PostProcessorDispatcher::getInstance()->clearCommands();
    cons_->getComponentToPinsWithSpcCompleteMap().clear();
    // Kind 5 keeps both view sets of the run before, so views noted then still count in
    // getViewsToResnap.
    if (inspectionKind_ != 5) {
        std::lock_guard<std::mutex> lock(viewSetMutex_);
        plrSavedViews_.clear();
        delayedDefectViews_.clear();
    }
    uint32_t status = startPrologue();
    if (!plrImg_->StartBoardTest()) return Status::noBoard;
    try {
        cad_->refreshLearnedJointData();
        cad_->sendLearnedSubtypeMode();
    } catch (const std::exception& e) {
        cxObj_->ReportError(0x10001, 0, "Learned data could not be prepared: %s", e.what());
        return Status::noBoard;
    } catch (...) {
        cxObj_->ReportError(0x10001, 0, "%s", "Learned data could not be prepared");
        return Status::noBoard;
    }
    inspectStart_ = CxGetTime();
    testStart_ = TDateTime::now();
    cxObj_->Report(4, 0, "Start of Board Test, Panel:%s Board#:%d, Available memory=0x%08X", cad_->panelName.c_str(),
                   static_cast<int>(cad_->boardNumber), static_cast<unsigned>(heap_->availMax()));
    ProcessADMsg(8, nullptr);
    // Processor 0 runs in every inspection. Processor 1 joins when at least two are asked for and
    // the board is not in measurement mode, so a request of 0 or 1 gives one processor.
    if (status == Status::ok) {
        if (!postStart(0, 500))
            status = Status::framework;
        else if (!cad_->measurementMode() && processorsToStart_ >= 2 && !postStart(1, 500))
            status = Status::framework;
    }
    return finishStart(status);
}

// Starts a surface map run. It needs a view list but no board, and whether the second processor
// joins depends on the request alone.
uint32_t CVexar::StartInspection(const VOZ_SRFCMAP* request) {
    if (!usable()) return Status::framework;
    if (!request) return Status::badIndex;
    if (running_) return Status::running;
    if (processType_.load() != 3) return Status::wrongType;
    if (request->processorsToStart < 0) return Status::badIndex;
    processorsToStart_ = request->processorsToStart;
    // Copied before the threads get their start words, since GetLaserLoc reads the set-ups for
    // each image. They are already replaced if the view list or Ready then refuses the start.
    std::memcpy(laserSetups_[0], request->setupSlice1, sizeof laserSetups_[0]);
    std::memcpy(laserSetups_[1], request->setupOther, sizeof laserSetups_[1]);
    if (!viewCtrl_ || viewCtrl_->viewCount() == 0) return Status::wrongType;
    if (const uint32_t r = Ready(); r != Status::ok) return r;
    setSlot(firstProcessorSlot, 0, -1);
    uint32_t status = startPrologue();
    inspectStart_ = CxGetTime();
    testStart_ = TDateTime::now();
    if (status == Status::ok) {
        if (!postStart(0, 500))
            status = Status::framework;
        else if (processorsToStart_ >= 2 && !postStart(1, 500))
            status = Status::framework;
    }
    return finishStart(status);
}

// Gives the results thread its start word last, after the processors have theirs. running_ is set
// only if everything succeeded; otherwise EndInspection and AbortInspection answer notRunning, so
// the clean-up has to be done here.
uint32_t CVexar::finishStart(uint32_t status) {
    if (status != Status::ok) fmtCriticalError(static_cast<int32_t>(status), "%s", "Unable to start View processor(s)");
    if (status == Status::ok && !rsltsMailbox_->Post(1, -1)) {
        status = Status::framework;
        fmtCriticalError(static_cast<int32_t>(status), "%s", "Unable to start View processor(s)");
    }
    if (status == Status::ok) {
        running_ = true;
        return Status::ok;
    }
    // The results thread got no start word: the processors that did are
    // stopped and waited for, so no thread keeps working on this list.
    abort_ = true;
    viewCtrl_->markViewProcessed(-1);
    if (resetImgMgr_) resetImgMgr_->ResetImgCtrl(2);
    if (!waitProcessorsIdle(joinMs)) CriticalError("The view processors did not stop after a failed start.");
    // Lowered only after the wait, since a processor still at work would otherwise miss the
    // request to stop.
    abort_ = false;
    return status;
}

// Waits for the results thread's 101, then asks each processor in turn whether it is idle, and
// only then processes the end. A failure lowers abort_ but leaves running_ set.
uint32_t CVexar::endRun(MSCMD_END_REPLY* reply, int32_t resultsWaitMs, const char* failureText) {
    MSCMD_END_REPLY local{};
    // A host that wants no reply still gets full end processing, into a local record.
    MSCMD_END_REPLY* out = reply ? reply : &local;
    auto fail = [&](bool report) {
        if (report) CriticalError(failureText);
        abort_ = false;
        return Status::endFailed;
    };
    int32_t word = 0;
    if (!reply_->Receive(word, resultsWaitMs)) return fail(true);
    if (word != 101) return fail(false);
    // The processors are asked one after the other because both answer with the same 100 in the
    // same mailbox, which does not tell who sent it. Processor 1 is asked even if it had no part
    // in the run.
    if (!viewProc_[0]->mailbox().Post(2, endAnswerMs) || !reply_->Receive(word, endAnswerMs) || word != 100)
        return fail(false);
    if (!viewProc_[1]->mailbox().Post(2, endAnswerMs)) return fail(false);
    if (!reply_->Receive(word, endAnswerMs) || word != 100) return fail(true);
    const uint32_t r =
        processType_.load() == 1 ? EndInspectionProcessing(&out->inspect) : EndInspectionProcessing(&out->srfcMap);
    // Lowered after the end processing, which reads it to reset the retest data and to pick the
    // closing code.
    abort_ = false;
    return r;
}

uint32_t CVexar::EndInspection(MSCMD_END_REPLY* reply) {
    if (!usable()) return Status::framework;
    if (!running_) return Status::notRunning;
    return endRun(reply, endResultsMs, "End of the inspection failed the VOZ needs to be restarted.");
}

uint32_t CVexar::AbortInspection(MSCMD_END_REPLY* reply) {
    if (!usable()) return Status::framework;
    if (!running_) return Status::notRunning;
    // Raised before the calls below, so that a thread they set going again already finds it.
    abort_ = true;
    viewCtrl_->markViewProcessed(-1);
    // Gives the threads time to notice the flag before the joint counts are cleared. It does not
    // prove that they have stopped; endRun waits for that.
    CxSleep(100);
    cons_->clearJointCounts();
    if (resetImgMgr_) resetImgMgr_->ResetImgCtrl(2);
    return endRun(reply, endAnswerMs, "Abort of the inspection failed the VOZ needs to be restarted.");
}

// Closes the learned data, fetches the board result and fills the reply. It waits for no thread
// itself, so the threads must be done with the board before it is called, as endRun ensures.
uint32_t CVexar::EndInspectionProcessing(VOZ_INSPECT_DONE_REPLY* reply) {
    if (!usable()) return Status::framework;
    if (!running_) return Status::notRunning;
    if (AbortInProgress()) retest_->reset();
    // Passes 11 for an aborted run and 10 for one that ended normally.
    cad_->finishLearnedSubtypeData(AbortInProgress() ? 11 : 10);
    cad_->finishLearnedJointData();
    int32_t processed = 0, bad = 0, spare = 0;
    std::string file;
    if (reply) *reply = VOZ_INSPECT_DONE_REPLY{};
    // No board result, or no results file written: the end failed. The reply
    // still carries what the processors did, with no file and no joint counts.
    if (!cons_->getBoardTestResult(processed, bad, file, spare) || file.empty()) {
        if (reply) fillRunCounters(*reply, viewProc_, inspectEnd_ - inspectStart_);
        running_ = false;
        return Status::endFailed;
    }
    if (reply) {
        // The copy stops one byte short of the field, so the zero of the cleared reply still ends
        // a path that is too long and gets cut.
        std::strncpy(reply->resultsFile, file.c_str(), sizeof reply->resultsFile - 1);
        reply->defectiveJoints = bad;
        reply->processedJoints = processed;
        fillRunCounters(*reply, viewProc_, inspectEnd_ - inspectStart_);
    }
    running_ = false;
    return Status::ok;
}

uint32_t CVexar::EndInspectionProcessing(VOZ_SRFCMAP_DONE_REPLY* reply) {
    if (!usable()) return Status::framework;
    if (!running_) return Status::notRunning;
    if (reply) {
        // The reply is cleared as a whole, so this one field is saved and put back as the caller
        // had it.
        const int32_t unused = reply->unused4;
        *reply = VOZ_SRFCMAP_DONE_REPLY{};
        reply->unused4 = unused;
        fillRunCounters(*reply, viewProc_, inspectEnd_ - inspectStart_);
    }
    running_ = false;
    return Status::ok;
}

// Copies results for a range of views, all of them or none. On a refusal neither the array nor
// outCount is touched.
uint32_t CVexar::GetSrfcMapResults(int32_t firstView, VOZ_SRFCMAP_RSLT* results, int32_t count, int32_t* outCount) {
    if (!usable()) return Status::framework;
    if (!results || count <= 0 || firstView < 0 || !viewCtrl_) return Status::badIndex;
    // Worked out in 64 bits: a first view of 2147483647 and a count of 2 give 2147483648, which
    // would overflow 32 bits and get past the comparison with the view count.
    const int64_t last = int64_t{firstView} + count - 1;
    if (last >= viewCtrl_->viewCount() || !viewCtrl_->getSrfcMapRslt(firstView) ||
        !viewCtrl_->getSrfcMapRslt(static_cast<int32_t>(last)))
        return Status::badIndex;
    for (int32_t i = 0; i < count; ++i) results[i] = *viewCtrl_->getSrfcMapRslt(firstView + i);
    if (outCount) *outCount = count;
    return Status::ok;
}

uint32_t CVexar::GetFovFromViewindex(int32_t view, int32_t* fovMils) {
    if (!usable()) return Status::framework;
    // boardLoaded comes first, because the view count is read through cad_.
    if (!boardLoaded() || view < 0 || view >= cad_->viewCount() || !fovMils) return Status::badIndex;
    *fovMils = static_cast<int32_t>(GetFovMils(GetViewPtr(view)->fovIndex));
    return Status::ok;
}

// Kind 0 sets up the environment and CAD context again, and kind 1 reads the diagnostic bit files
// again for a loaded board. Other kinds, and kind 1 without a board, succeed without doing
// anything. The change record is not read.
uint32_t CVexar::CfgChange(int32_t kind, const VOZ_CFGCHANGE*) {
    if (!usable()) return Status::framework;
    if (running_) return Status::running;
    if (kind == 0) {
        CxObjAPI::InitCxObjEnvironment();
        setCadRoot("");
        setCadContext(0, nullptr, 0, 0);
    } else if (kind == 1 && boardLoaded()) {
        try {
            const uint32_t before = cad_->dataFlags;
            cad_->readDiagBitFiles();
            // Exclusive or keeps the bits that differ: 0101 before and 0110 after give 0011.
            // Learned data is thus prepared again only for a mode that was switched on or off.
            const uint32_t changed = before ^ cad_->dataFlags;
            if (changed & CIASCAD::learnJoint) cad_->refreshLearnedJointData();
            if (changed & CIASCAD::learnSubtype) cad_->sendLearnedSubtypeMode();
        } catch (const std::exception& e) {
            cxObj_->ReportError(0x10001, 0, "Configuration change failed: %s", e.what());
            return Status::noBoard;
        } catch (...) {
            cxObj_->ReportError(0x10001, 0, "%s", "Configuration change failed");
            return Status::noBoard;
        }
    }
    return Status::ok;
}

// Marks the defective views in a window of 256 that starts at firstView; the host asks again with
// a higher start for further views. An empty list of views resets the retest handler and still
// succeeds.
uint32_t CVexar::getDefectiveViewList(int32_t reTestNumber, RETEST_INFO* info, int32_t firstView) {
    if (!usable()) return Status::framework;
    if (!info || firstView < 0) return Status::badIndex;
    const std::vector<int32_t> views = retest_->getRetestViews();
    retest_->setReTestNumber(reTestNumber);
    // The marks are the characters '0' and '1', not the numbers, so the field is filled with '0'
    // while the values are zeroed.
    std::memset(info->defective, '0', sizeof info->defective);
    std::memset(info->values, 0, sizeof info->values);
    if (views.empty()) {
        retest_->reset();
        return Status::ok;
    }
    for (int32_t v : views) {
        // With firstView 256 the views 256 to 511 pass and land at indexes 0 to 255, which keeps
        // both writes below within 256 entries.
        if (v < firstView || v > firstView + 255) continue;
        int32_t offset = 0;
        // A view without an offset for this retest number keeps its '0', although it is in the
        // retest list.
        if (retest_->getViewDeltaZ(reTestNumber, v, offset)) {
            info->defective[v - firstView] = '1';
            info->values[v - firstView] = offset;
        }
    }
    return Status::ok;
}

uint32_t CVexar::mergeResultFiles(int32_t, const char* path) {
    if (!usable()) return Status::framework;
    std::string message;
    // A null path is passed on as an empty one. The handler's own code is returned to the host,
    // and its message is reported when that code is not 0.
    const int32_t r = retest_->mergeResultFiles(path ? path : "", message);
    if (r != 0) cxObj_->ReportError(0x10001, 0, "%s", message.c_str());
    return static_cast<uint32_t>(r);
}

uint32_t CVexar::getNumberOfDefects(int32_t* count) {
    if (!usable()) return Status::framework;
    if (count) *count = retest_->numberOfDefects();
    return Status::ok;
}

uint32_t CVexar::makeViewDeltaZs(int32_t* count) {
    if (!usable()) return Status::framework;
    std::string message;
    int32_t n = 0;
    const int32_t r = retest_->makeViewDeltaZs(message, n);
    if (r != 0) {
        cxObj_->ReportError(2, 1, "%s", message.c_str());
        // Any number counted before the failure is dropped, so the host sees 0 together with the
        // error code.
        n = 0;
    }
    if (count) *count = n;
    return static_cast<uint32_t>(r);
}

// Lists the views with delayed defects that are not among the saved ones. With delayed views 3, 7
// and 9 and view 7 saved, the host gets 3 and 9 and a count of 2.
uint32_t CVexar::getViewsToResnap(RESNAP_INFO* info) {
    if (!usable()) return Status::framework;
    if (!info) return Status::badIndex;
    *info = RESNAP_INFO{};
    std::lock_guard<std::mutex> lock(viewSetMutex_);
    for (int32_t v : delayedDefectViews_) {
        if (plrSavedViews_.count(v)) continue;
        // Tested after the saved views are skipped, so they use up no place. The set is in
        // ascending order, so if more than 500 views qualify the lowest 500 are given.
        if (info->count >= 500) break;
        info->views[info->count++] = static_cast<uint16_t>(v);
    }
    return Status::ok;
}
