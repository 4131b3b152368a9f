/*
 * Gives algorithm code a C interface to memory, messages, timing, abort state, images and board
 * names. Most calls fetch the engine services afresh and forward to them; when there are none,
 * they return a neutral value or send the text to the engine log object. Images obtained through
 * WaitForImage are given back with ReleaseImage, and scratch frames from AllocateFrameBuffer with
 * FreeFrameBuffer. Diagnostic text and prompts are suppressed while an abort is in progress.
 */
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "framestore/CImgBufCtrl.h"
#include "framestore/CLocalImgBufs.h"
#include "framestore/CMSProcState.h"
#include "sysframe/CxObj.h"
#include "sysframe/CxHeap.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/BoundedFormat.h"
#include "vexarlib/base/EngineLog.h"
#include "vexarlib/base/EngineServices.h"
#include "vexarlib/base/ViewProcessorState.h"

namespace {
bool aborting() {
    EngineServices* e = engineServices();
    return e && e->AbortInProgress();
}

// A report-CAD name of the loaded board, "" when unknown.
const char* mappedName(EngineServices::BoardName kind, int32_t key) {
    EngineServices* e = engineServices();
    return e ? e->boardName(kind, key) : "";
}
}  // namespace

extern "C" {

// Memory is zero-filled, which SYS_calloc depends on. Size 0 asks for 1 byte, so a null result
// means the allocation failed. Release the block with SYS_free.
void* SYS_malloc(uint32_t size) { return std::calloc(1, size ? size : 1); }

void* SYS_calloc(uint32_t count, uint32_t size) {
    // The product must not wrap into a smaller block.
    if (size && count > std::numeric_limits<uint32_t>::max() / size) return nullptr;
    return SYS_malloc(count * size);
}

int32_t SYS_free(void* block) {
    if (block) std::free(block);
    return 0;
}

uint32_t SYS_AvailMem() {
    EngineServices* e = engineServices();
    return e && e->getHeap() ? e->getHeap()->availMax() : 0;
}

// Uses memmove, so source and destination may overlap. A zero length touches neither pointer.
uint32_t SYS_memcpy(void* destination, const void* source, uint32_t length) {
    if (length) std::memmove(destination, source, length);
    return length;
}

// The arguments run the other way round from SYS_memcpy, source first, and the result is 0 instead
// of the length.
int32_t SYS_copyBytes(const void* source, void* destination, uint32_t length) {
    if (length) std::memmove(destination, source, length);
    return 0;
}

void SYS_memset(void* destination, int32_t value, uint32_t length) {
    if (length) std::memset(destination, value & 0xFF, length);
}

int32_t SYS_SendString(int32_t, const char* text) {
    // Text is dropped during an abort, and 0 is returned whether or not it was shown.
    if (aborting()) return 0;
    if (EngineServices* e = engineServices())
        e->DisplayString(text ? text : "");
    else
        engineCxObj()->Report(4, 0, "%s", text ? text : "");
    return 0;
}

int32_t SYS_GetString(int32_t, char* buffer, int32_t length) {
    // During an abort the caller's buffer is left as it was, so it should hold a valid string
    // beforehand.
    if (aborting()) return 0;
    char answer[128] = {};
    if (EngineServices* e = engineServices()) e->GetString(answer);
    answer[sizeof answer - 1] = '\0';
    if (buffer && length > 0) {
        // One byte is kept for the terminator: a buffer of 5 receives "1234" from the answer
        // "12345678". Without engine services the answer is an empty string.
        const std::size_t n = std::min(std::strlen(answer), static_cast<std::size_t>(length - 1));
        std::memcpy(buffer, answer, n);
        buffer[n] = '\0';
    }
    return 0;
}

// Formats into 1024 bytes and sends through SYS_SendString, so it is dropped during an abort as
// well.
void SYS_SendDiagMsg(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    formatBounded(text, sizeof text, format, args);
    va_end(args);
    SYS_SendString(0, text);
}

// Writes to the log object directly, so unlike SYS_SendDiagMsg it still reports during an abort. A
// non-zero flag makes it an error.
void SYS_ReportDiagMsg(int32_t flag, const char* text) {
    if (flag)
        engineCxObj()->ReportError(4, 0, "%s", text ? text : "");
    else
        engineCxObj()->Report(4, 0, "%s", text ? text : "");
}

int32_t SYS_SendShortMsg() { return -1; }

void SendUIAlgDiagDetail(int32_t family, int32_t algorithm, int32_t view, int32_t sortedJoint, int32_t value) {
    if (EngineServices* e = engineServices()) e->SendUIAlgDiagDetail(family, algorithm, view, sortedJoint, value);
}

// Returns just the lowest bit of the board's diagnostic mask; GetInspectionInfo hands out the
// whole mask.
int32_t GetDiagFlag() {
    EngineServices* e = engineServices();
    return e ? static_cast<int32_t>(e->boardDiagMask() & 1u) : 0;
}

void SYS_CriticalError(const char* text) { engineCxObj()->ReportError(0x10001, 0, "%s", text ? text : ""); }

void SYS_WarningError(const char* text) {
    if (EngineServices* e = engineServices())
        e->DisplayString(text ? text : "");
    else
        engineCxObj()->Report(2, 0, "%s", text ? text : "");
}

// Records the running algorithm in the processor's state, where SYS_DiagStateGetCurAlg reads it,
// then publishes it if a process state object exists. Processor 1 is published under 7 + 1 = 8.
void SYS_DiagStateCurAlg(int32_t processor, int32_t family, int32_t algorithm) {
    EngineServices* e = engineServices();
    ViewProcessorState* vp = e ? e->processorState(processor) : nullptr;
    if (!vp) return;
    vp->currentFamily = family;
    vp->currentAlgorithm = algorithm;
    if (e->getProcState()) e->getProcState()->setProcState(7 + processor, 80, vp->currentView, 0, family, algorithm);
}

// Null outputs are skipped. For an unknown processor the family and algorithm are 0 and the view
// is -1, so the view tells that case from a real 0.
void SYS_DiagStateGetCurAlg(int32_t processor, int32_t* family, int32_t* algorithm, int32_t* view) {
    EngineServices* e = engineServices();
    const ViewProcessorState* vp = e ? e->processorState(processor) : nullptr;
    if (family) *family = vp ? vp->currentFamily : 0;
    if (algorithm) *algorithm = vp ? vp->currentAlgorithm : 0;
    if (view) *view = vp ? vp->currentView : -1;
}

void SYS_DiagStartTime(int32_t timer) {
    // Negative timers are rejected before the cast, which would turn -1 into 4294967295.
    if (EngineServices* e = engineServices(); e && timer >= 0) e->StartTime(static_cast<uint32_t>(timer));
}

double SYS_DiagDeltaTime(int32_t timer) {
    EngineServices* e = engineServices();
    return e && timer >= 0 ? e->DeltaTime(static_cast<uint32_t>(timer)) / 1000.0 : 0.0;
}

// Without engine services there is nothing to abort, and frameworkStatus is returned.
int32_t SYS_Abort() {
    EngineServices* e = engineServices();
    return static_cast<int32_t>(e ? e->AbortInspection(nullptr) : EngineServices::frameworkStatus);
}

int32_t SYS_AbortInProgress() { return aborting() ? 1 : 0; }

int32_t SYS_ProcId() {
    EngineServices* e = engineServices();
    return e ? e->getViewProcIdx() : 0;
}

// Outputs are optional, and the flags come back both as the result and through the pointer.
// Without engine services the selectors are -1 and the rest is 0.
uint32_t GetInspectionInfo(int32_t* kind, int32_t* selectorA, int32_t* selectorB, uint32_t* flags) {
    EngineServices* e = engineServices();
    int32_t k = 0, a = -1, b = -1;
    uint32_t f = 0;
    if (e) {
        k = e->inspectionKind();
        e->inspectionSelectors(a, b);
        f = e->boardDiagMask();
    }
    if (kind) *kind = k;
    if (selectorA) *selectorA = a;
    if (selectorB) *selectorB = b;
    if (flags) *flags = f;
    return f;
}

int32_t PrimitiveCalledFromMaster() {
    EngineServices* e = engineServices();
    return e && e->GetClientPrimCall() ? 1 : 0;
}

t_FBRec* WaitForImage(int32_t view, int32_t slice) {
    EngineServices* e = engineServices();
    const int32_t processor = e ? e->getViewProcIdx() : -1;
    // The calling process must have a view processor state; otherwise there is no wait and the
    // result is null.
    if (!e || !e->processorState(processor)) return nullptr;
    t_FBRec* header = nullptr;
    int32_t index = -1;
    // The header is passed on only when the wait reports 0, so a failed wait gives null even if
    // header was set.
    return e->waitForImage(processor, view, slice, &header, &index) == 0 ? header : nullptr;
}

// Uses the same processor lookup as WaitForImage, so release from the process that waited, with
// the same view and slice.
int32_t ReleaseImage(int32_t view, int32_t slice) {
    EngineServices* e = engineServices();
    const int32_t processor = e ? e->getViewProcIdx() : -1;
    return e && e->processorState(processor) ? static_cast<int32_t>(e->releaseImage(processor, view, slice)) : -1;
}

t_FBRec* AllocateFrameBuffer(int32_t width, int32_t height) {
    EngineServices* e = engineServices();
    CLocalImgBufs* pool = e ? e->getLocImgCtrl() : nullptr;
    if (!pool) return nullptr;
    t_FBRec* frame = pool->Alloc(width, height);
    // An exhausted pool is reported as a critical error, while an absent pool above gives null
    // without a report. Callers must handle null in both cases.
    if (!frame) SYS_CriticalError("Attempt to allocate too many scratch frame buffers.");
    return frame;
}

// Frames go back to the pool they came from, not to SYS_free; without a pool the result is -1.
int32_t FreeFrameBuffer(t_FBRec* frame) {
    EngineServices* e = engineServices();
    CLocalImgBufs* pool = e ? e->getLocImgCtrl() : nullptr;
    return pool ? pool->Free(frame) : -1;
}

t_FBRec* GetFBAddr(int32_t index) {
    EngineServices* e = engineServices();
    CImgBufCtrl* control = e ? e->getImgCtrl() : nullptr;
    return control ? control->InitCImgBufPrvHdr(index) : nullptr;
}

// Pins are looked up by sorted joint number, components and packages by component number. An empty
// string means that no engine services exist or the name is unknown.
const char* getPinName(int32_t sortedJoint) { return mappedName(EngineServices::BoardName::pin, sortedJoint); }
const char* getComponentName(int32_t component) { return mappedName(EngineServices::BoardName::component, component); }
const char* getPackageName(int32_t component) { return mappedName(EngineServices::BoardName::package, component); }

void addViewToNeededImagesList(int32_t view) {
    if (EngineServices* e = engineServices()) e->addDelayedDefectView(view);
}

}  // extern "C"
