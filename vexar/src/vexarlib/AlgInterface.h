#pragma once
// The plain-function interface of the engine that family plug-ins call (and
// the engine itself): engine instance and reporting, the joint walk and units,
// images and scratch frames, overlay drawing, family and algorithm names, and
// regions. Records are native structs (t_*.h, JointContext.h).

#include <cstdint>

#include "vexarlib/AlgArrays.h"
#include "vexarlib/JointContext.h"
#include "vexarlib/t_AlgFamHeader.h"
#include "vexarlib/t_BorderRegion.h"
#include "vexarlib/t_CenterRegion.h"
#include "vexarlib/t_CharacRecord.h"
#include "vexarlib/t_FBRec.h"

class CVexar;
class CViewer;
class CImgBufCtrl;

extern "C" {

// Engine instance and reporting.
CVexar* getVOZInstance();
void SYS_CriticalError(const char* text);
void SYS_WarningError(const char* text);
void SYS_DiagStateCurAlg(int32_t processor, int32_t family, int32_t algorithm);
int32_t SYS_ProcId();
uint32_t GetInspectionInfo(int32_t* kind, int32_t* selectorA, int32_t* selectorB, uint32_t* flags);
int32_t PrimitiveCalledFromMaster();
void AlgWriteText(const char* text);
void AlgPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Joint walk and units.
int32_t SetJointNum(JointContext* context, int32_t n);
int32_t SetNextJoint(JointContext* context);
double NanosToMils(double nanometres);
float MilsToPixels(JointContext* context, float mils);
int32_t FBXSize(int32_t processor);

// Images and scratch frames.
t_FBRec* WaitForImage(int32_t view, int32_t slice);
int32_t ReleaseImage(int32_t view, int32_t slice);
t_FBRec* AllocateFrameBuffer(int32_t width, int32_t height);
int32_t FreeFrameBuffer(t_FBRec* frame);

// Overlay drawing.
void FGSetDrawTargets(CViewer* viewer, CImgBufCtrl* imageControl);
int32_t FGDisplayFB(t_FBRec* frame);
int32_t ClearGraphics();

// Characteristics and measurements (the characteristic writer, CIASRslts).
// A header opens a block for the calling view processor's current view
// (0, or -1 when a block is already open); the post-processor form names
// the view. Measurements and the end go to the calling processor's block.
int32_t WriteCharacteristicHeader(int32_t viewRelJoint, int32_t sortedJoint, int32_t defectDegree,
                                  const t_CharacRecord* characteristic);
int32_t writeCharacteristicHeaderForPostProcessorAlgorithm(int32_t view, int32_t viewRelJoint, int32_t sortedJoint,
                                                           int32_t defectDegree, const t_CharacRecord* characteristic);
int32_t WriteMeasurement(float value);
int32_t WriteCharacteristicEnd();
void IncAlgOcc(const t_AlgDescriptor* descriptor, int32_t count);
// One more pin of the component has its SPC results complete.
void incrementComponentToPinsWithSpcCompleteMap(int32_t component);
// The view is to be taken again at the next retest.
void addViewToRetestList(int32_t view);

// Family and algorithm names.
const char* InitAlgFamilyNames();
const char* InitAlgorithmNames();
const char* GetDefaultAlgFamilyName(int32_t family);
const char* GetAlgFamilyName(int32_t family);
int32_t GetAlgFamilyNumber(const char* name);
const char* GetAlgorithmName(int32_t family, int32_t algorithm);
int32_t GetAlgorithmNumber(int32_t family, const char* name);

// Regions.
void ConvertRegion_BtoC(const t_BorderRegion* in, t_CenterRegion* out);
void ConvertRegion_CtoB(const t_CenterRegion* in, t_BorderRegion* out);
void RotateRegion_B(const t_FBRec* frame, const t_BorderRegion* in, int32_t angle, t_BorderRegion* out);
void RotateRegion_C(const t_FBRec* frame, const t_CenterRegion* in, int32_t angle, t_CenterRegion* out);

// Image primitives run by the engine (status 0 on success).
int32_t RotateFrameBuffer_B(t_FBRec* image, const t_BorderRegion* region, int32_t angle, t_FBRec* out);
int32_t CopyFB_B(t_FBRec* image, const void* region, t_FBRec* out);
int32_t Smooth2x2_B(t_FBRec* image, const void* region);
int32_t Average_C(t_FBRec* image, const void* region, void* result);
int32_t Histogram_C(t_FBRec* image, const void* region, void* result);
int32_t Profile_C(t_FBRec* image, const void* region, int32_t parameter1, void* result);
int32_t RegionLock_C(t_FBRec* image, const void* region, int32_t parameter1, int32_t parameter2, int32_t parameter3,
                     void* result);
int32_t LaserLoc_B(t_FBRec* image, const void* region, int32_t parameter1, int32_t parameter2, int32_t parameter3,
                   void* result);
int32_t GetSharp_B(t_FBRec* image, const void* region, int32_t parameter1, int32_t parameter2, int32_t parameter3,
                   void* result);
int32_t locateView(const void* record, t_FBRec* image, void* result);

// Profile tables: the first-quadrant outline of a digital circle of radius r
// (r + 1 entries, t[0] = r; a negative r does nothing) and the clearing of a
// profile's 1024 bins and its 4096-byte scratch area.
void CircleOctantPoints(uint16_t* table, int32_t radius);
void ClearProfileBins(float* bins, void* scratch);

}  // extern "C"
