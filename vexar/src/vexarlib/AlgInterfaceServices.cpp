/*
 * Connects the C interface of the algorithms with the one engine registered through
 * setVOZInstance. The calls fetch the engine pointer anew and fall back to a neutral result, such
 * as null, 0 or -1, when none is set. Image calls act for the view processor that getViewProcIdx
 * names. Error texts still go out without an engine, through the current CxObj.
 */
#include <atomic>

#include "framestore/CLocalImgBufs.h"
#include "framestore/CMSProcState.h"
#include "sysframe/CxObj.h"
#include "sysframe/CxObjAPI.h"
#include "vexarlib/AlgInterface.h"
#include "vexarlib/CIASCAD.h"
#include "vexarlib/CIASViewProc.h"
#include "vexarlib/CVexar.h"
#include "vexarlib/EngineInstance.h"
#include "vexarlib/EngineLog.h"

namespace {
std::atomic<CVexar*> instance{nullptr};

CIASViewProc* callingProcessor(CVexar* engine) { return engine ? engine->getViewProc(engine->getViewProcIdx()) : nullptr; }
}  // namespace

// The pointer is stored, not owned: it must be replaced or set to null before the engine is
// destroyed.
void setVOZInstance(CVexar* engine) { instance.store(engine); }

CxObj* engineCxObj() {
    CVexar* e = instance.load();
    CxObj* obj = e ? e->getCxObj() : nullptr;
    return obj ? obj : CxObjAPI::GetCurrentCxObj();
}

extern "C" {

CVexar* getVOZInstance() { return instance.load(); }

// The text is passed as an argument of "%s", so a percent sign in it is not taken as a format.
void SYS_CriticalError(const char* text) { engineCxObj()->ReportError(0x10001, 0, "%s", text ? text : ""); }

void SYS_WarningError(const char* text) {
    if (CVexar* e = getVOZInstance())
        e->DisplayString(text ? text : "");
    else
        engineCxObj()->Report(2, 0, "%s", text ? text : "");
}

void SYS_DiagStateCurAlg(int32_t processor, int32_t family, int32_t algorithm) {
    CVexar* e = getVOZInstance();
    CIASViewProc* vp = e ? e->getViewProc(processor) : nullptr;
    if (!vp) return;
    vp->currentFamily = family;
    vp->currentAlgorithm = algorithm;
    if (e->getProcState()) e->getProcState()->setProcState(7 + processor, 80, vp->currentView, 0, family, algorithm);
}

int32_t SYS_ProcId() {
    CVexar* e = getVOZInstance();
    return e ? e->getViewProcIdx() : 0;
}

// Each output pointer may be null. Without an engine the values are 0, -1, -1 and 0; without CAD
// only the flags stay 0. The flags are also the return value.
uint32_t GetInspectionInfo(int32_t* kind, int32_t* selectorA, int32_t* selectorB, uint32_t* flags) {
    CVexar* e = getVOZInstance();
    int32_t k = 0, a = -1, b = -1;
    uint32_t f = 0;
    if (e) {
        k = e->inspectionKind();
        e->inspectionSelectors(a, b);
        if (e->getCAD()) f = e->getCAD()->diagMask;
    }
    if (kind) *kind = k;
    if (selectorA) *selectorA = a;
    if (selectorB) *selectorB = b;
    if (flags) *flags = f;
    return f;
}

int32_t PrimitiveCalledFromMaster() {
    CVexar* e = getVOZInstance();
    return e && e->GetClientPrimCall() ? 1 : 0;
}

t_FBRec* WaitForImage(int32_t view, int32_t slice) {
    CVexar* e = getVOZInstance();
    CIASViewProc* vp = callingProcessor(e);
    if (!vp) return nullptr;
    t_FBRec* header = nullptr;
    int32_t index = -1;
    return e->WaitForImage(vp, view, slice, &header, &index) == 0 ? header : nullptr;
}

int32_t ReleaseImage(int32_t view, int32_t slice) {
    CVexar* e = getVOZInstance();
    CIASViewProc* vp = callingProcessor(e);
    return vp ? static_cast<int32_t>(e->ReleaseImage(vp, view, slice)) : -1;
}

// Takes a frame from the engine's local pool, to be handed back with FreeFrameBuffer. Null without
// a report means there is no pool; null with a critical error means the pool gave none.
t_FBRec* AllocateFrameBuffer(int32_t width, int32_t height) {
    CVexar* e = getVOZInstance();
    CLocalImgBufs* pool = e ? e->getLocImgCtrl() : nullptr;
    if (!pool) return nullptr;
    t_FBRec* frame = pool->Alloc(width, height);
    if (!frame) SYS_CriticalError("Attempt to allocate too many scratch frame buffers.");
    return frame;
}

int32_t FreeFrameBuffer(t_FBRec* frame) {
    CVexar* e = getVOZInstance();
    CLocalImgBufs* pool = e ? e->getLocImgCtrl() : nullptr;
    return pool ? pool->Free(frame) : -1;
}

}  // extern "C"
