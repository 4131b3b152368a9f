#pragma once
// What the parts below the engine (board data, results, defect images, the
// dispatcher and the algorithm interface) ask of the running engine. CVexar
// implements it and hands itself to the parts it makes; the plain functions
// the plug-ins call, which no caller can hand it to, reach the registered one
// through engineServices().

#include <cstdint>
#include <set>

#include "vexarlib/records/MSCMD_END_REPLY.h"
#include "vexarlib/records/TDateTime.h"
#include "vexarlib/records/t_AlgFamTbl.h"
#include "vexarlib/records/t_FBRec.h"

class CxObj;
class CxHeap;
class CMSProcState;
class CImgBufCtrl;
class CLocalImgBufs;
class CIASCAD;
class CIASRslts;
class CIASRsltsCons;
class ReTestHandler;
class CIASPlrImg;
struct ViewProcessorState;

class EngineServices {
public:
    // The status of an engine call when there is no engine.
    static constexpr uint32_t frameworkStatus = 3;

    // The engine's long-lived parts (null until made).
    virtual CxObj* getCxObj() const = 0;
    virtual CIASCAD* getCAD() const = 0;
    virtual CxHeap* getHeap() const = 0;
    virtual CIASRslts* getRslts() const = 0;
    virtual CIASRslts* replaceRslts(CIASRslts* rslts) = 0;
    virtual CIASRsltsCons* getRsltsCons() const = 0;
    virtual ReTestHandler* getReTestHandler() const = 0;
    virtual CIASPlrImg* getPlrImg() const = 0;
    virtual t_AlgFamTbl* getAlgFamTbl() const = 0;
    virtual CImgBufCtrl* getImgCtrl() const = 0;
    virtual CLocalImgBufs* getLocImgCtrl() const = 0;
    virtual CMSProcState* getProcState() const = 0;

    // The run and its request.
    virtual const char* getReleaseId() const = 0;
    virtual bool AbortInProgress() const = 0;
    virtual uint32_t AbortInspection(MSCMD_END_REPLY* reply) = 0;
    virtual bool GetClientPrimCall() const = 0;
    virtual const char* GetOperatorId() const = 0;
    virtual const char* getProgramName() const = 0;
    virtual int32_t getConsolidationWord() const = 0;
    virtual uint32_t getMachineStatFlags() const = 0;
    virtual void setReTestOfFailingPins(bool on) = 0;
    virtual TDateTime getTestStartTime() const = 0;
    virtual TDateTime getTestEndTime() const = 0;
    virtual void setTestEndTime(const TDateTime& t) = 0;
    virtual int32_t getAlignmentTimeInMilliSeconds() const = 0;
    virtual int32_t getSurfaceMapTimeInMilliSeconds() const = 0;
    virtual int32_t inspectionKind() const = 0;
    virtual void inspectionSelectors(int32_t& a, int32_t& b) const = 0;

    // The loaded board's diagnostic mask (0 without board data) and its
    // report-CAD names: a pin's by sorted joint number, a component's and its
    // package's by component number ("" when unknown).
    enum class BoardName { pin, component, package };
    virtual uint32_t boardDiagMask() const = 0;
    virtual const char* boardName(BoardName kind, int32_t key) const = 0;

    // Timers, messages and the views of defect images.
    virtual void StartTime(uint32_t index) = 0;
    virtual uint32_t DeltaTime(uint32_t index) const = 0;
    virtual void CriticalError(const char* text) = 0;
    virtual void DisplayString(const char* text) = 0;
    virtual void SendUIAlgDiagDetail(int32_t family, int32_t algorithm, int32_t view, int32_t joint, int32_t value) = 0;
    virtual void GetString(char* buffer) = 0;
    virtual void addDelayedDefectView(int32_t view) = 0;
    virtual void addPlrSavedView(int32_t view) = 0;
    virtual std::set<int32_t> getViewsWithDelayedDefects() const = 0;

    // The view processors: the caller's index, a processor's state (null
    // outside the processors) and its images.
    virtual int32_t getViewProcIdx() const = 0;
    virtual ViewProcessorState* processorState(int32_t index) const = 0;
    virtual uint32_t waitForImage(int32_t processor, int32_t view, int32_t slice, t_FBRec** header,
                                  int32_t* bufferIndex) = 0;
    virtual uint32_t releaseImage(int32_t processor, int32_t view, int32_t slice) = 0;

protected:
    EngineServices() = default;
    EngineServices(const EngineServices&) = default;
    EngineServices& operator=(const EngineServices&) = default;
    ~EngineServices() = default;
};

// The engine registered for the plug-ins' plain functions, or null.
EngineServices* engineServices();
void setEngineServices(EngineServices* engine);
