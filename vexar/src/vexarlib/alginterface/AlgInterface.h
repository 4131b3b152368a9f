#pragma once
// The plain-function interface of the engine that family plug-ins call (and
// the engine itself): joint accessors and units, thresholds, learning and
// result writing, messages and diagnostic bits, engine services, joint
// regions, solder thickness, automatic diagnostic output, images and scratch
// frames, overlay drawing, family and algorithm names, and regions. Records
// are native structs (t_*.h, JointContext.h).

#include <cstdint>

#include "machipc/t_ColorLine.h"
#include "machipc/t_ColorPoint.h"
#include "machipc/t_PixelPoint.h"
#include "vexarlib/alginterface/AlgArrays.h"
#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/alginterface/JointContext.h"
#include "vexarlib/records/t_AlgFamHeader.h"
#include "vexarlib/records/t_BorderRegion.h"
#include "vexarlib/records/t_CenterRegion.h"
#include "vexarlib/records/t_CharacRecord.h"
#include "vexarlib/records/t_FBRec.h"
#include "vexarlib/records/t_LearnedValue.h"

class CVexar;
class CViewer;
class CImgBufCtrl;

extern "C" {

// Joint accessors: the view, subview, slice and current joint of a context.
// Those reading the CAD or location record need a current joint.
int32_t ViewNum(const JointContext* context);
int32_t ViewRelSliceNum(const JointContext* context);
int32_t SliceNum(const JointContext* context);
int32_t SliceZone(const JointContext* context);
int32_t NumSlices(const JointContext* context);
int32_t NumSlicesInView(const JointContext* context);
int32_t NumSubviewsInView(const JointContext* context);
int32_t NumJointsInView(const JointContext* context);
int32_t NumJointsInSubview(const JointContext* context);
int32_t ViewRelSubviewNum(const JointContext* context);
int32_t JointType(const JointContext* context);
int32_t JointSubtype(const JointContext* context);
int32_t JointNum(const JointContext* context);
int32_t AbsoluteJointNum(const JointContext* context);
int32_t ViewRelJNum(const JointContext* context);
int32_t SortedJointNum(const JointContext* context);
int32_t ComponentNum(const JointContext* context);
int32_t PinNum(const JointContext* context);
// The report-CAD names of the current joint ("" when unknown); a null context ends the process.
const char* ComponentName(const JointContext* context);
const char* PackageName(const JointContext* context);
const char* PinName(const JointContext* context);
uint16_t JointFlags(const JointContext* context);
int32_t PinOneIsWholeDevice(const JointContext* context);
// 3 both end-pin marks (0x0100, 0x0200), 1 only 0x0100, 2 only 0x0200, else 0.
int32_t EndPinStatus(const JointContext* context);
int32_t JointIsLocated(const JointContext* context);
int32_t JointIsDefective(const JointContext* context);
int16_t FOVIndex(const JointContext* context);
int16_t SolderIndex(const JointContext* context);
double ZMicronsPadRel(const JointContext* context);
float PixelsToMils(const JointContext* context, float pixels);
float MilsToPixels(const JointContext* context, float mils);
float IPDPixels(const JointContext* context);
float IPDMils(const JointContext* context);
float PitchMils(const JointContext* context);
float PitchPixels(const JointContext* context);
// The walk over the joints of a subview (messages 16, 18 and 19 only).
int32_t SetJointNum(JointContext* context, int32_t n);
int32_t SetNextJoint(JointContext* context);
int32_t MilsToNanos(double mils);
double NanosToMils(double nanometres);
// Image size and side of a view processor's context (0 for an index other than 0 or 1).
int32_t FBXSize(int32_t processor);
int32_t FBYSize(int32_t processor);
int32_t FBMaxX(int32_t processor);
int32_t FBMaxY(int32_t processor);
int32_t TopSideComponent(int32_t processor);

// Thresholds, learning and learned data.
float FloatThreshValue(const t_ThreshTable* table, int32_t subtype, int32_t index);
int32_t LongThreshValue(const t_ThreshTable* table, int32_t subtype, int32_t index);
void LearnValue(int32_t* status, const float* values, int32_t count, t_LearnedValue* records);
float VarianceValue(double sum, double sumOfSquares, int32_t n);
void* AlgGetLearnedJointData(const JointContext* context);
void* AlgGetLearnedInactiveJointData(const JointContext* context, int32_t offset);
void* AlgGetLearnedSubtypeData(const JointContext* context);

// Characteristics and measurements (the characteristic writer, CIASRslts).
// A header opens a block for the calling view processor's current view
// (0, or -1 when a block is already open); the post-processor form names
// the view. Measurements and the end go to the calling processor's block.
int32_t WriteAlgCharacHeader(const JointContext* context, int32_t decision, const t_CharacRecord* characteristic);
int32_t WriteAlgCharacHeaderManualSlice(const JointContext* context, int32_t decision,
                                        const t_CharacRecord* characteristic);
int32_t WriteInactivePinAlgCharacHeader(const JointContext* context, int32_t decision,
                                        const t_CharacRecord* characteristic, int32_t pinOffset);
int32_t WriteCharacteristicHeader(int32_t viewRelJoint, int32_t sortedJoint, int32_t defectDegree,
                                  const t_CharacRecord* characteristic);
int32_t writeCharacteristicHeaderForPostProcessorAlgorithm(int32_t view, int32_t viewRelJoint, int32_t sortedJoint,
                                                           int32_t defectDegree, const t_CharacRecord* characteristic);
int32_t WriteMeasurement(float value);
int32_t WriteCharacteristicEnd();
void IncAlgOcc(const t_AlgDescriptor* descriptor, int32_t count);

// Algorithm messages: with a context they name family, algorithm, view and
// joint; errors go to the engine log as critical, warnings to the machine.
void AlgError(const JointContext* context, const char* text);
void AlgWarning(const JointContext* context, const char* text);
void AlgPrimError(const JointContext* context, const char* text, int32_t status);
void AlgPrimWarning(const JointContext* context, const char* text, int32_t status);
// The current joint could not be measured: the text goes out as AlgError's, and
// the joint counts as not inspected unless a defect is found on it.
void AlgJointNotMeasured(const JointContext* context, const char* text);
int32_t algorithmAbort();

// Diagnostic bits of an algorithm descriptor's flag word and their names.
uint32_t GetDiagBitmaskFromName(const char* name);
int32_t AnyDiag(const t_AlgDescriptor* descriptor);
int32_t DiagFileMode(const t_AlgDescriptor* descriptor);
int32_t DiagSetupMode(const t_AlgDescriptor* descriptor);
int32_t DrawRejectCursors(const t_AlgDescriptor* descriptor);
int32_t DrawDecisionCursors(const t_AlgDescriptor* descriptor);
int32_t DrawAllCursors(const t_AlgDescriptor* descriptor);
int32_t DrawPlots(const t_AlgDescriptor* descriptor);
int32_t WriteText(const t_AlgDescriptor* descriptor);
int32_t PauseOnReject(const t_AlgDescriptor* descriptor);
int32_t PauseOnJoints(const t_AlgDescriptor* descriptor);
int32_t WritingLearnedJointData(const t_AlgDescriptor* descriptor);
int32_t WritingLearnedSubtypeData(const t_AlgDescriptor* descriptor);

// Diagnostic text and operator input (nothing while an abort is in progress).
int32_t AlgWriteText(const char* text);
void AlgPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int32_t AlgPause();
// Reads up to 80 characters typed by the operator into an 81-byte buffer.
void AlgReadStr(char* buffer);

// Engine services: instance, memory, display and log, process state, time, aborts.
CVexar* getVOZInstance();
void* SYS_malloc(uint32_t size);
void* SYS_calloc(uint32_t count, uint32_t size);
int32_t SYS_free(void* block);
uint32_t SYS_AvailMem();
uint32_t SYS_memcpy(void* destination, const void* source, uint32_t length);
int32_t SYS_copyBytes(const void* source, void* destination, uint32_t length);
void SYS_memset(void* destination, int32_t value, uint32_t length);
int32_t SYS_SendString(int32_t ignored, const char* text);
// Copies at most length - 1 characters of the operator's answer and terminates (length 0: waits only).
int32_t SYS_GetString(int32_t ignored, char* buffer, int32_t length);
void SYS_SendDiagMsg(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SYS_CriticalError(const char* text);
void SYS_WarningError(const char* text);
void SYS_ReportDiagMsg(int32_t flag, const char* text);
int32_t SYS_SendShortMsg();
void SendUIAlgDiagDetail(int32_t family, int32_t algorithm, int32_t view, int32_t sortedJoint, int32_t value);
int32_t GetDiagFlag();
uint32_t GetInspectionInfo(int32_t* kind, int32_t* selectorA, int32_t* selectorB, uint32_t* flags);
int32_t SYS_ProcId();
void SYS_DiagStateCurAlg(int32_t processor, int32_t family, int32_t algorithm);
void SYS_DiagStateGetCurAlg(int32_t processor, int32_t* family, int32_t* algorithm, int32_t* view);
void SYS_DiagStartTime(int32_t timer);
// Seconds since the timer's start.
double SYS_DiagDeltaTime(int32_t timer);
int32_t SYS_Abort();
int32_t SYS_AbortInProgress();
int32_t PrimitiveCalledFromMaster();

// Board names, retests and defect-image collection.
const char* getPinName(int32_t sortedJoint);
const char* getComponentName(int32_t component);
const char* getPackageName(int32_t component);
// One more pin of the component has its SPC results complete.
void incrementComponentToPinsWithSpcCompleteMap(int32_t component);
// The view is to be taken again at the next retest.
void addViewToRetestList(int32_t view);
void addViewToNeededImagesList(int32_t view);

// CAD and located regions of the current joint, in image pixels.
t_CenterRegion PadCAD_C(const JointContext* context);
t_BorderRegion PadCAD_B(const JointContext* context);
// The CAD pad's centre to a fraction of a pixel (PadCAD_C's centre is the pixel nearest it).
void PadCADCentre(const JointContext* context, float* x, float* y);
t_CenterRegion PinCAD_C(const JointContext* context);
t_BorderRegion PinCAD_B(const JointContext* context);
t_CenterRegion HoleCAD_C(const JointContext* context);
t_BorderRegion HoleCAD_B(const JointContext* context);
t_CenterRegion NextPadCAD_C(const JointContext* context);
t_BorderRegion NextPadCAD_B(const JointContext* context);
t_CenterRegion PadLoc_C(const JointContext* context);
t_BorderRegion PadLoc_B(const JointContext* context);
t_CenterRegion PadLocOrig_C(const JointContext* context);
t_CenterRegion PadLocRinger_C(const JointContext* context);
t_CenterRegion PinLoc_C(const JointContext* context);
t_BorderRegion PinLoc_B(const JointContext* context);
t_CenterRegion HoleLoc_C(const JointContext* context);
t_BorderRegion HoleLoc_B(const JointContext* context);
t_CenterRegion NextPadLoc_C(const JointContext* context);
t_BorderRegion NextPadLoc_B(const JointContext* context);
t_CenterRegion NextPinLoc_C(const JointContext* context);
t_BorderRegion NextPinLoc_B(const JointContext* context);
void SetPadLocMultiPos_C(JointContext* context, const t_CenterRegion* located, int32_t slot);
void SetPadLocMultiPos_B(JointContext* context, const t_BorderRegion* located, int32_t slot);
void SetPadLoc_C(JointContext* context, const t_CenterRegion* located);
void SetPadLoc_B(JointContext* context, const t_BorderRegion* located);
void SetPinLoc_C(JointContext* context, const t_CenterRegion* located);
// The pad and pin of pin `index` of the component (from pin 1; result 0), or the current joint's (result 1).
int32_t CADLookahead_C(const JointContext* context, const t_FBRec* frame, int32_t angle, int32_t index,
                       t_CenterRegion* pad, t_CenterRegion* pin, int32_t* value);
// The zone bit (1 << (zone - 1)) of a point around the located pad; zone 9 is the pad.
int32_t CalculatedExclusionZone(const JointContext* context, int32_t x, int32_t y, int32_t ignored);
int32_t ExcludedZone(const JointContext* context, int32_t x, int32_t y, int32_t ignored);

// Solder thickness (mils) and delta gray through the view's solder source:
// its calibration, or else its legacy table (769 floats: the background-gray
// factor of gray g at g + 1, the thickness of gray ratio r at 257 + r, the
// gray ratio of t tenths of a mil at 513 + t). The legacy arithmetic is also
// given on a table alone; inputs outside the sections are held at their ends.
float SolderThicknessMils(const JointContext* context, float grayBase, float deltaGray);
float DeltaGrayThicknessMils(const JointContext* context, float grayBase, float thicknessMils);
float legacySolderThicknessMils(const float* table, float grayBase, float deltaGray);
float legacyDeltaGrayMils(const float* table, float grayBase, float thicknessMils);

// Automatic diagnostic output: each acts only when its diagnostic bit is set.
int32_t AutoWriteText(const t_AlgDescriptor* descriptor, const char* text);
int32_t AutoPrintf(const t_AlgDescriptor* descriptor, const char* format, ...) __attribute__((format(printf, 2, 3)));
int32_t AutoDrawRegion_B(const t_AlgDescriptor* descriptor, const t_FBRec* frame, const t_BorderRegion* region,
                         int32_t colour, int32_t angle);
int32_t AutoDrawRegion_C(const t_AlgDescriptor* descriptor, const t_FBRec* frame, const t_CenterRegion* region,
                         int32_t colour, int32_t angle);
int32_t AutoDrawLine(const t_AlgDescriptor* descriptor, const t_FBRec* frame, const t_PixelPoint* from,
                     const t_PixelPoint* to, int32_t colour, int32_t angle);
void AutoDrawArrayPlot(const t_AlgDescriptor* descriptor, const float* values, int32_t first, int32_t last,
                       float low, float high, int32_t colour, int32_t pause, const char* caption, int32_t layout);
void AutoDrawMultiColorArrayPlot(const t_AlgDescriptor* descriptor, const float* values, int32_t first, int32_t last,
                                 float low, float high, const int32_t* colours, int32_t pause, const char* caption,
                                 int32_t layout);
void AutoDrawPartialRing(const t_AlgDescriptor* descriptor, const t_FBRec* frame, int32_t cx, int32_t cy,
                         int32_t innerRadius, int32_t outerRadius, int32_t startAngle, int32_t endAngle, int32_t colour,
                         int32_t angle);
int32_t AutoDrawDecisionNoPause_B(const t_AlgDescriptor* descriptor, const t_FBRec* frame,
                                  const t_BorderRegion* region, int32_t angle, int32_t decision);
int32_t AutoDrawDecisionNoPause_C(const t_AlgDescriptor* descriptor, const t_FBRec* frame,
                                  const t_CenterRegion* region, int32_t angle, int32_t decision);
int32_t AutoDrawDecisionAndPause_B(const t_AlgDescriptor* descriptor, const t_FBRec* frame,
                                   const t_BorderRegion* region, int32_t angle, int32_t decision);
int32_t AutoDrawDecisionAndPause_C(const t_AlgDescriptor* descriptor, const t_FBRec* frame,
                                   const t_CenterRegion* region, int32_t angle, int32_t decision);
int32_t AutoDrawDecisionNoPausePartialRing(const t_AlgDescriptor* descriptor, const t_FBRec* frame, int32_t cx,
                                           int32_t cy, int32_t innerRadius, int32_t outerRadius,
                                           int32_t startAngle, int32_t endAngle, int32_t angle, int32_t decision);
int32_t AutoPause(const t_AlgDescriptor* descriptor, int32_t decision);
void AutoWriteDecisionText(const t_AlgDescriptor* descriptor, const char* name, float value, int32_t below,
                           float limit, int32_t decision, const char* text);
void AutoWriteDecisionTextMarBan(const t_AlgDescriptor* descriptor, const char* name, float value, int32_t below,
                                 float limit, float marginalBand, int32_t decision, const char* text);

// Images and scratch frames.
t_FBRec* WaitForImage(int32_t view, int32_t slice);
int32_t ReleaseImage(int32_t view, int32_t slice);
t_FBRec* AllocateFrameBuffer(int32_t width, int32_t height);
int32_t FreeFrameBuffer(t_FBRec* frame);
// The frame record of image buffer `index` of the image-buffer control, or null.
t_FBRec* GetFBAddr(int32_t index);

// A pause for the host's messages between steps of drawing or reading; it has no effect.
void DelayForMessage();
// Overlay drawing in image coordinates: each returns the viewer's result (-1
// without a viewer), 0 while an abort is in progress.
void FGSetDrawTargets(CViewer* viewer, CImgBufCtrl* imageControl);
// Shows the frame in the display buffer; -1 for a null frame.
int32_t FGDisplayFB(t_FBRec* frame);
int32_t FGDrawPoint(const t_PixelPoint* point, int32_t colour);
int32_t FGDrawLine(const t_PixelPoint* from, const t_PixelPoint* to, int32_t colour);
int32_t FGDrawPointGroup(int32_t count, const t_ColorPoint* points);
int32_t FGDrawLineGroup(int32_t count, const t_ColorLine* lines);
// Mode 1 fills the region, 0 outlines it.
int32_t FGDrawRegion_B(const t_BorderRegion* region, int32_t colour, int32_t mode);
int32_t FGDrawRegion_C(const t_CenterRegion* region, int32_t colour, int32_t mode);
// At most 257 characters of the text are drawn.
int32_t FGDrawTextAt(const t_PixelPoint* point, const char* text, int32_t colour);
int32_t ClearGraphics();
int32_t CopyRectToFrameGrabber();

// Overlay drawing in the caller's orientation: positions and regions are
// turned into the image of the frame by the angle first.
int32_t DrawPoint(const t_FBRec* frame, const t_PixelPoint* point, int32_t colour, int32_t angle);
int32_t DrawLine(const t_FBRec* frame, const t_PixelPoint* from, const t_PixelPoint* to, int32_t colour,
                 int32_t angle);
int32_t DrawPointGroup(const t_FBRec* frame, int32_t count, const t_ColorPoint* points, int32_t angle);
int32_t DrawLineGroup(const t_FBRec* frame, int32_t count, const t_ColorLine* lines, int32_t angle);
int32_t DrawRegion_B(const t_FBRec* frame, const t_BorderRegion* region, int32_t colour, int32_t mode, int32_t angle);
int32_t DrawRegion_C(const t_FBRec* frame, const t_CenterRegion* region, int32_t colour, int32_t mode, int32_t angle);
// The part of the ring between the radii from the start to the end angle
// (degrees; an end above 360 goes on from 0).
void DrawPartialRing(const t_FBRec* frame, int32_t colour, int32_t angle, int32_t cx, int32_t cy, int32_t inner,
                     int32_t outer, int32_t start, int32_t end);
// values[first .. last] as vertical lines in a box on the calling processor's
// frame, shown until the operator answers (pause) or for 75 ms, then removed.
void DrawArrayPlot(const float* values, int32_t first, int32_t last, float low, float high, int32_t colour,
                   int32_t pause, const char* caption, int32_t layout);
// The same with colours[first .. last] for the values' lines.
void DrawMultiColorArrayPlot(const float* values, int32_t first, int32_t last, float low, float high,
                             const int32_t* colours, int32_t pause, const char* caption, int32_t layout);
// 1 when the turned region's centre row is at most height / 2 - 15, else 0.
int32_t AutoDecideScreenLoc_B(const t_FBRec* frame, const t_BorderRegion* region, int32_t angle);
int32_t AutoDecideScreenLoc_C(const t_FBRec* frame, const t_CenterRegion* region, int32_t angle);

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
// At an angle that is not a multiple of 90 only the centre moves, to the pixel nearest its turned place.
void RotateRegion_C(const t_FBRec* frame, const t_CenterRegion* in, int32_t angle, t_CenterRegion* out);
// Where a turn puts a point, to a fraction of a pixel: about the frame's centre as RotateRegion_C turns a
// centre, or at a multiple of 90 as RotatePixelPoint turns the pixel it lies in.
void TurnPoint(const t_FBRec* frame, float x, float y, int32_t angle, float* xOut, float* yOut);
// A pixel turned as the one-pixel region it is, so it lands on a pixel.
void RotatePixelPoint(const t_FBRec* frame, const t_PixelPoint* in, int32_t angle, t_PixelPoint* out);
int32_t RotatePixelPointGroup(const t_FBRec* frame, const t_PixelPoint* in, int32_t count, int32_t angle,
                              t_PixelPoint* out);
void RotatePixelCoords(const t_FBRec* frame, int32_t x, int32_t y, int32_t angle, int16_t* xOut, int16_t* yOut);
// 0 A within B in x, 1 A contains B, 2 disjoint (touching included), 3 staggered, 4 crossed.
int32_t GetOverlapState(const t_BorderRegion* a, const t_BorderRegion* b);
// Clipping into the frame: 0 inside (unchanged), 1 clipped, 2 nothing inside (unchanged).
int32_t TruncateRoiIntoFrame_B(const t_FBRec* frame, int32_t angle, t_BorderRegion* region, int32_t margin);
int32_t TruncateRoiIntoFrame(const t_FBRec* frame, int32_t angle, t_CenterRegion* region, int32_t margin);
int32_t ShrinkRoiIntoFrame(const t_FBRec* frame, int32_t angle, t_CenterRegion* region, int32_t margin);
// Half-widths of a digital circle at vertical offsets 0 .. radius; null outside 0 .. 512.
const uint16_t* CircleTable(int32_t radius);

// Primitive status texts (codes 0 .. 15) and the copy routine of the locks:
// destination[first .. last] from source[from], source[from +- 1], ... (forward
// when to >= from).
const char* GetPrimErrorString(int32_t code);
void CopyPrimBuffer(int32_t from, int32_t to, const float* source, int32_t first, int32_t last, int32_t* destination);

// Defect images: 1 while the collection is on, else 0; and the image save of
// the calling view processor's current view.
int32_t SYS_PLRImageCollectionMode();
void SYS_WritePLRImageCollection();

// Profile tables: the first-quadrant outline of a digital circle of radius r
// (r + 1 entries, t[0] = r; a negative r does nothing) and the clearing of a
// profile's 1024 bins and its 4096-byte scratch area.
void CircleOctantPoints(uint16_t* table, int32_t radius);
void ClearProfileBins(float* bins, void* scratch);

}  // extern "C"
