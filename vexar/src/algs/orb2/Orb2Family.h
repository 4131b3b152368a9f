#pragma once
// The ORB2 family's header, its nine algorithm descriptors, their tables and
// entry points. Everything is static data of the plug-in; the engine reads it
// in place through GetFamilyHeaderAddr and writes only its own words.

#include <cstdint>

#include "vexarlib/alginterface/JointContext.h"
#include "vexarlib/records/t_AlgDescriptor.h"
#include "vexarlib/records/t_AlgFamHeader.h"
#include "vexarlib/records/t_CharacRecord.h"
#include "vexarlib/records/t_CharacTable.h"
#include "vexarlib/records/t_ContourData.h"
#include "vexarlib/records/t_FBRec.h"
#include "vexarlib/records/t_ThreshTable.h"

extern "C" __attribute__((visibility("default"))) t_AlgFamHeader* GetFamilyHeaderAddr();

namespace orb2 {

constexpr int32_t algLocator = 1;
constexpr int32_t algSpc = 2;
constexpr int32_t algOpen = 3;
constexpr int32_t algShort = 4;
constexpr int32_t algInsufficient = 5;
constexpr int32_t algExcess = 6;
constexpr int32_t algMisalignment = 7;
constexpr int32_t algShape = 8;
constexpr int32_t algVoiding = 9;

constexpr uint32_t learnedJointSize = 2440;
constexpr uint32_t learnedSubtypeSize = 568;

// The descriptor of an algorithm number (1 to 9), or null.
t_AlgDescriptor* descriptor(int32_t algorithm);

// Static tables, reached by the algorithms through their descriptors; the
// plain table forms view the same storage.
t_ThreshTable* thresholds(int32_t algorithm);
t_CharacTable* characteristics(int32_t algorithm);
const t_CharacRecord* characteristic(int32_t algorithm, uint32_t index);

// The templates that Locator and Short copy at message 0, as the bytes to
// copy, and the sizes of their copies (header and records).
const void* templateLocatorThresholds();
const void* templateShortThresholds();
const void* templateShortCharacteristic(uint32_t index);
std::size_t templateLocatorThresholdsSize();
std::size_t templateShortThresholdsSize();
std::size_t templateShortCharacteristicSize(uint32_t index);

// Threshold rows of the SPC table read by the tests.
namespace spc {
constexpr uint32_t ballDiam1 = 0;
constexpr uint32_t ballThick1 = 5;
constexpr uint32_t ballHeight = 10;
constexpr uint32_t diamSearchDist = 11;
constexpr uint32_t gridType = 12;
constexpr uint32_t thicknessMethod = 13;
constexpr uint32_t edgeThickness1 = 14;
constexpr uint32_t diamSearchFrac1 = 19;
constexpr uint32_t flatteningMethod = 24;
constexpr uint32_t flatteningDirect = 25;
constexpr uint32_t diameterMethod = 26;
constexpr uint32_t backgroundMethod = 27;
}  // namespace spc

// Entry points (joint context, image, view rotation, message) -> 0.
int32_t LocatorEntry(JointContext* context, t_FBRec* image, int32_t angle, uint32_t message);
int32_t SpcEntry(JointContext* context, t_FBRec* image, int32_t angle, uint32_t message);
int32_t OpenEntry(JointContext* context, t_FBRec* image, int32_t angle, uint32_t message);
int32_t ShortEntry(JointContext* context, t_FBRec* image, int32_t angle, uint32_t message);
int32_t InsufficientEntry(JointContext* context, t_FBRec* image, int32_t angle, uint32_t message);
int32_t ExcessEntry(JointContext* context, t_FBRec* image, int32_t angle, uint32_t message);
int32_t MisalignmentEntry(JointContext* context, t_FBRec* image, int32_t angle, uint32_t message);
int32_t ShapeEntry(JointContext* context, t_FBRec* image, int32_t angle, uint32_t message);
int32_t VoidingEntry(JointContext* context, t_FBRec* image, int32_t angle, uint32_t message);

// Message 0 of the template locator and the template short: the template
// table (and, for the short, its two characteristic records in form 1) over
// the descriptor's own.
void TemplateLocatorInit(t_AlgDescriptor* descriptor);
void TemplateShortInit(t_AlgDescriptor* descriptor, int32_t form);

// The height class 0 to 6 of a slice Z (mils) against BALL_HEIGHT; the
// context's zone 1 (pad slice) wins.
int32_t spcSliceZone(int32_t contextZone, float zMils, float ballHeight);

struct t_LearnedSubtypeRecord;
// Folds the joint's diameters and thicknesses of up to five slices into the record.
void SpcLearn(const JointContext* context, t_LearnedSubtypeRecord* record);

// SPC's subview pass over the joints of the current subview and slice.
void SpcMeasureSubview(JointContext* context, t_FBRec* image, int32_t angle);

// The contour of the current joint over the scratch frame's background:
// circularity, flattening and its angle, and (DIAMETER_METHOD 1) the diameter.
void SpcContour(JointContext* context, t_FBRec* image, t_FBRec* scratch, int32_t angle, float background);

// The contour points nearest in direction about the centroid to a, a + 180,
// a + 90 and a + 270 degrees (the flattening's axes); the later point wins a tie.
void SpcAxisPoints(const t_ContourData* contour, float a, const int16_t centroid[2], t_PixelPoint* p0,
                   t_PixelPoint* p180, t_PixelPoint* p90, t_PixelPoint* p270);

// The Locator's snap back of a subview's joints, given the summed lock offsets.
void TemplateLocatorSnapBack(JointContext* context, const t_AlgDescriptor* d, t_FBRec* image, int32_t angle,
                             int32_t sumX, int32_t sumY);
// Voiding's two candidate modes and the cluster stage, for the current slice.
void VoidingFast(JointContext* context, t_FBRec* image, int32_t angle);
void VoidingAccurate(JointContext* context, t_FBRec* image, int32_t angle);

}  // namespace orb2
