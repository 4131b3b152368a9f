#pragma once
// The image primitives of the algorithm interface, exported under their plain
// names. Every region primitive has a bounds-form entry (_B, t_PrimBorderData,
// whose regions it clips in place) and a centre-form entry (_C,
// t_PrimCenterData), both over one worker on the call frame, returning a
// primitive status (0 success; GetPrimErrorString gives the texts). Regions,
// points and angles are in the caller's orientation; found positions come back
// turned into it.

#include <cstdint>

#include "vexarlib/records/t_AlgDescriptor.h"
#include "vexarlib/records/t_AreaData.h"
#include "vexarlib/records/t_BigPixelListData.h"
#include "vexarlib/records/t_BlobData.h"
#include "vexarlib/records/t_BorderRegion.h"
#include "vexarlib/records/t_CenterRegion.h"
#include "vexarlib/records/t_ContourData.h"
#include "vexarlib/records/t_EdgeProfData.h"
#include "vexarlib/records/t_ExtremeData.h"
#include "vexarlib/records/t_FBRec.h"
#include "vexarlib/records/t_GrayRangeData.h"
#include "vexarlib/records/t_Histogram4096Data.h"
#include "vexarlib/records/t_HistogramData.h"
#include "vexarlib/records/t_LaserLocData.h"
#include "vexarlib/records/t_LocateViewData.h"
#include "vexarlib/records/t_LocateViewResult.h"
#include "vexarlib/records/t_MeanData.h"
#include "vexarlib/records/t_PixelListData.h"
#include "vexarlib/records/t_PrimBorderData.h"
#include "vexarlib/records/t_PrimCenterData.h"
#include "vexarlib/records/t_PrimRegionSet.h"
#include "vexarlib/records/t_ProfileData.h"
#include "vexarlib/records/t_SpokeData.h"
#include "vexarlib/records/t_SpokeEdges.h"
#include "vexarlib/records/t_SpokeRequest.h"
#include "vexarlib/records/t_VarianceData.h"
#include "vexarlib/records/t_VoidData.h"

struct JointContext;

extern "C" {

// Region statistics (one region, or the ring or band between two).
int32_t Average_B(t_FBRec* frame, t_PrimBorderData* regions, t_MeanData* result);
int32_t Average_C(t_FBRec* frame, const t_PrimCenterData* regions, t_MeanData* result);
int32_t Variance_B(t_FBRec* frame, t_PrimBorderData* regions, t_VarianceData* result);
int32_t Variance_C(t_FBRec* frame, const t_PrimCenterData* regions, t_VarianceData* result);
int32_t Histogram_B(t_FBRec* frame, t_PrimBorderData* regions, t_HistogramData* result);
int32_t Histogram_C(t_FBRec* frame, const t_PrimCenterData* regions, t_HistogramData* result);
int32_t Histogram4096_B(t_FBRec* frame, t_PrimBorderData* regions, t_Histogram4096Data* result);
int32_t Histogram4096_C(t_FBRec* frame, const t_PrimCenterData* regions, t_Histogram4096Data* result);
// The bin below which fraction of the histogram's pixels lie, interpolated.
int32_t FindHistogramBin(const t_HistogramData* histogram, float fraction, float* bin);
int32_t FindHistogram4096Bin(const t_Histogram4096Data* histogram, float fraction, float* bin);
int32_t PixelArea_B(t_FBRec* frame, t_PrimBorderData* regions, int32_t level, t_AreaData* result);
int32_t PixelArea_C(t_FBRec* frame, const t_PrimCenterData* regions, int32_t level, t_AreaData* result);
// Adds the (p, q) moment of region 1 about its centre, gray / 255, to *accumulator.
int32_t centralMoment_C(t_FBRec* frame, const t_PrimCenterData* regions, double p, double q, double* accumulator);
int32_t FillRegion_B(t_FBRec* frame, t_PrimBorderData* regions, float value);
int32_t FillRegion_C(t_FBRec* frame, const t_PrimCenterData* regions, float value);
// Image n of a series into the per-pixel sums (width x height each); the
// result is the root mean of the per-pixel variances.
int32_t NoiseStats(t_FBRec* frame, float* sums, float* squares, int32_t n, float* result);

// Extremes (3 x 3 means, gray range, pixels beyond a level).
int32_t Min3x3_B(t_FBRec* frame, t_PrimBorderData* regions, t_ExtremeData* result);
int32_t Min3x3_C(t_FBRec* frame, const t_PrimCenterData* regions, t_ExtremeData* result);
int32_t Max3x3_B(t_FBRec* frame, t_PrimBorderData* regions, t_ExtremeData* result);
int32_t Max3x3_C(t_FBRec* frame, const t_PrimCenterData* regions, t_ExtremeData* result);
int32_t MinMaxGray_B(t_FBRec* frame, t_PrimBorderData* regions, t_GrayRangeData* result);
int32_t MinMaxGray_C(t_FBRec* frame, const t_PrimCenterData* regions, t_GrayRangeData* result);
int32_t MinMaxPixel_B(t_FBRec* frame, t_PrimBorderData* regions, float level, int32_t above, t_PixelListData* list);
int32_t MinMaxPixel_C(t_FBRec* frame, const t_PrimCenterData* regions, float level, int32_t above,
                      t_PixelListData* list);
int32_t BigMinMaxPixel_B(t_FBRec* frame, t_PrimBorderData* regions, float level, int32_t above,
                         t_BigPixelListData* list);
int32_t BigMinMaxPixel_C(t_FBRec* frame, const t_PrimCenterData* regions, float level, int32_t above,
                         t_BigPixelListData* list);

// Single pixels in the caller's orientation (0, or 1 outside the frame), and
// the gray-band overlays.
int32_t GetPixel(t_FBRec* frame, int32_t x, int32_t y, int32_t angle, float* value);
int32_t GetPixel3x3(t_FBRec* frame, int32_t x, int32_t y, int32_t angle, float* mean);
int32_t PutPixel(t_FBRec* frame, int32_t x, int32_t y, int32_t angle, float value);
int32_t DrawPixelsAboveGray(t_FBRec* frame, int32_t angle, int32_t ignored, const t_BorderRegion* region,
                            int32_t colourLow, int32_t colourHigh, int32_t level, int32_t split, int32_t* count,
                            int32_t pause);
int32_t DrawPixelsAboveGray_C(t_FBRec* frame, int32_t angle, int32_t ignored, const t_CenterRegion* region,
                              int32_t colourLow, int32_t colourHigh, int32_t level, int32_t split, int32_t* count,
                              int32_t pause);
void DrawPixelsBetweenGrays(t_FBRec* frame, int32_t angle, const t_BorderRegion* region, int32_t colour,
                            int32_t low, int32_t high, int32_t* count);

// Bilinear backgrounds written into the region, clamped into low .. high.
int32_t BilinearInterpCorners_B(t_FBRec* frame, t_PrimBorderData* regions, float a, float b, float c, float d,
                                float low, float high);
int32_t BilinearInterpCorners_C(t_FBRec* frame, const t_PrimCenterData* regions, float a, float b, float c,
                                float d, float low, float high);
int32_t BilinearInterpMidpoints_B(t_FBRec* frame, t_PrimBorderData* regions, float a, float b, float c, float d,
                                  float low, float high);
int32_t BilinearInterpMidpoints_C(t_FBRec* frame, const t_PrimCenterData* regions, float a, float b, float c,
                                  float d, float low, float high);

// Template locks: profile[0] and profile[1] the first and last position,
// the contrast of position k (float) in profile[2 + k].
int32_t RegionLock_B(t_FBRec* frame, t_PrimBorderData* regions, int32_t direction, int32_t polarity, int32_t range,
                     int32_t* profile);
int32_t RegionLock_C(t_FBRec* frame, const t_PrimCenterData* regions, int32_t direction, int32_t polarity,
                     int32_t range, int32_t* profile);
int32_t DorvLock_B(t_FBRec* frame, t_PrimBorderData* regions, int32_t direction, int32_t polarity, int32_t range,
                   int32_t* profile);
int32_t DorvLock_C(t_FBRec* frame, const t_PrimCenterData* regions, int32_t direction, int32_t polarity,
                   int32_t range, int32_t* profile);

// Sharpness of a rectangle by one of the methods 1 to 6.
int32_t GetSharp_B(t_FBRec* frame, t_PrimBorderData* regions, float level, int32_t method, int32_t span,
                   float* sharpness);
int32_t GetSharp_C(t_FBRec* frame, const t_PrimCenterData* regions, float level, int32_t method, int32_t span,
                   float* sharpness);

// Region profiles and the background profiles beside a pad.
int32_t Profile_B(t_FBRec* frame, t_PrimBorderData* regions, int32_t direction, t_ProfileData* result);
int32_t Profile_C(t_FBRec* frame, const t_PrimCenterData* regions, int32_t direction, t_ProfileData* result);
int32_t GetRegionArea(const t_PrimRegionPair* region);
double GetRegionSum(t_FBRec* frame, const t_PrimRegionPair* region);
void GetBackgroundProfile(JointContext* context, t_FBRec* frame, int32_t angle, const t_AlgDescriptor* diag,
                          float heightFactor, float offsetFactor, float maxDifferenceMils, float widthFactor,
                          t_ProfileData* result);
void GetShiftedBackgroundProfile(JointContext* context, t_FBRec* frame, int32_t angle, const t_AlgDescriptor* diag,
                                 float heightFactor, float offsetFactor, float maxDifferenceMils, float widthFactor,
                                 float shiftFactor, t_ProfileData* result);
void GetDualBackgroundProfiles(JointContext* context, t_FBRec* frame, int32_t angle, const t_AlgDescriptor* diag,
                               const t_CenterRegion* region, float heightFactor, float offsetFactor,
                               t_ProfileData* negative, t_ProfileData* positive);
void GetThicknessProfile(JointContext* context, t_FBRec* frame, const t_ProfileData* background,
                         t_ProfileData* thickness, const t_PrimCenterData* regions);
void ConvertPixelsToDeltaGray(JointContext* context, t_FBRec* source, int32_t angle, int32_t unused,
                              const t_CenterRegion* region, float offsetFactor, t_FBRec* destination,
                              const t_ProfileData* negative, const t_ProfileData* positive);

// Circle, ring and edge profiles.
int32_t CircleProfile_B(t_FBRec* frame, t_PrimBorderData* regions, int32_t direction, int32_t mode,
                        t_ProfileData* result);
int32_t CircleProfile_C(t_FBRec* frame, const t_PrimCenterData* regions, int32_t direction, int32_t mode,
                        t_ProfileData* result);
int32_t RingProfile_C(t_FBRec* frame, const t_PrimCenterData* regions, t_ProfileData* result);
int32_t EdgeProf_B(t_FBRec* frame, t_PrimBorderData* regions, int32_t direction, t_EdgeProfData* result);
int32_t EdgeProf_C(t_FBRec* frame, const t_PrimCenterData* regions, int32_t direction, t_EdgeProfData* result);

// Blob contours: region 1 the rectangular search region, region 2's centre
// the start point; pixels at or above threshold belong to the blob.
int32_t Contour_B(t_FBRec* frame, t_PrimBorderData* regions, float threshold, t_ContourData* contour);
int32_t Contour_C(t_FBRec* frame, const t_PrimCenterData* regions, float threshold, t_ContourData* contour);
int32_t SmoothContour(uint32_t width, t_ContourData* contour);
void ContourResults(JointContext* context, const t_ContourData* contour, float* radius, float* area,
                    float* meanDeviation, float* centreDistance, t_CenterRegion* circle);
void ExContourResults(JointContext* context, const t_ContourData* contour, float* radius, float* area,
                      float* meanDeviation, float* centreDistance, t_CenterRegion* circle, int16_t* centroid,
                      int32_t* farthestPoint, float* farthestDistance);

// Spokes through a square region, their edges, and circles through three points.
int32_t Spoke_B(t_FBRec* frame, t_PrimBorderData* regions, int32_t spokeWidth, t_SpokeData* result);
int32_t Spoke_C(t_FBRec* frame, const t_PrimCenterData* regions, int32_t spokeWidth, t_SpokeData* result);
void GetSpokeEdges_C(JointContext* context, t_FBRec* frame, const t_SpokeRequest* request, t_SpokeEdges* edges);
void GetCoordsOfProfileBin_C(int32_t line, int32_t bin, const t_CenterRegion* region, int32_t* x, int32_t* y);
int16_t CalculateCenterFloat(float x1, float y1, float x2, float y2, float x3, float y3, float* cx, float* cy,
                             float* diameter);
int16_t CalculateCenter(float x1, float y1, float x2, float y2, float x3, float y3, int32_t* cx, int32_t* cy,
                        int32_t* diameter);
int16_t CalculateCenterNew(float x1, float y1, float x2, float y2, float x3, float y3, float* cx, float* cy,
                           float* diameter);

// Filters from source into destination over region 1 (border bands zeroed).
int32_t Smooth2x2_B(t_FBRec* source, t_FBRec* destination, t_PrimBorderData* regions);
int32_t Smooth2x2_C(t_FBRec* source, t_FBRec* destination, const t_PrimCenterData* regions);
int32_t RGrad_B(t_FBRec* source, t_FBRec* destination, int32_t size, t_PrimBorderData* regions);
int32_t RGrad_C(t_FBRec* source, t_FBRec* destination, int32_t size, const t_PrimCenterData* regions);
int32_t Edge_B(t_FBRec* source, t_FBRec* destination, int32_t distance, int32_t acrossY, t_PrimBorderData* regions,
               int32_t side);
int32_t Edge_C(t_FBRec* source, t_FBRec* destination, int32_t distance, int32_t acrossY,
               const t_PrimCenterData* regions, int32_t side);
int32_t Sobel_B(t_FBRec* source, t_FBRec* destination, t_PrimBorderData* regions, int32_t kernelSize);
int32_t Sobel_C(t_FBRec* source, t_FBRec* destination, const t_PrimCenterData* regions, int32_t kernelSize);
int32_t Fast_Sobel_B(t_FBRec* source, t_FBRec* destination, t_PrimBorderData* regions, int32_t kernelSize);
int32_t Fast_Sobel_C(t_FBRec* source, t_FBRec* destination, const t_PrimCenterData* regions, int32_t kernelSize);

// Erosion, dilation and blob labelling, in place.
int32_t Erosion_B(t_FBRec* frame, float threshold, t_PrimBorderData* regions);
int32_t Erosion_C(t_FBRec* frame, float threshold, const t_PrimCenterData* regions);
int32_t Dilation_B(t_FBRec* frame, float threshold, t_PrimBorderData* regions);
int32_t Dilation_C(t_FBRec* frame, float threshold, const t_PrimCenterData* regions);
int32_t LabelImage_B(t_FBRec* frame, t_BlobData* blobs, t_PrimBorderData* regions, int32_t* count);
int32_t LabelImage_C(t_FBRec* frame, t_BlobData* blobs, const t_PrimCenterData* regions, int32_t* count);

// Voids of a joint region and the stages that find them.
int32_t LocateVoids(JointContext* context, const t_AlgDescriptor* diag, t_FBRec* frame, int32_t angle,
                    int32_t acrossY, int32_t side, const t_CenterRegion* region, int32_t* voidCount,
                    t_VoidData* voids, float minDiameterMils, float maxDiameterMils, float minEdgeMils);
float VoidGetBackground(const t_AlgDescriptor* diag, JointContext* context, t_FBRec* frame, int32_t angle,
                        const t_CenterRegion* region);
void VoidSpatialProcessing(const t_AlgDescriptor* diag, t_FBRec* edges, int32_t angle, const t_BorderRegion* bounds,
                           float threshold, t_PrimBorderData* regions);
void VoidSendSpokes(const t_AlgDescriptor* diag, JointContext* context, t_FBRec* frame, int32_t angle,
                    const t_CenterRegion* region, float minEdgeMils, float background, t_BlobData* blob,
                    int32_t* diameter, int16_t* isVoid);
int16_t VoidCheckOverlap(const int32_t* voidCount, const t_VoidData* voids, int32_t x, int32_t y);

// Delta-gray and solder-thickness images into output (frames of one size).
int32_t DeltaGray_B(JointContext* context, t_PrimBorderData* regions, t_FBRec* background, t_FBRec* joint,
                    t_FBRec* output);
int32_t DeltaGray_C(JointContext* context, const t_PrimCenterData* regions, t_FBRec* background, t_FBRec* joint,
                    t_FBRec* output);
int32_t SolderThickness_B(JointContext* context, t_PrimBorderData* regions, t_FBRec* background, t_FBRec* joint,
                          t_FBRec* output, float scale, float lower, float upper);
int32_t SolderThickness_C(JointContext* context, const t_PrimCenterData* regions, t_FBRec* background,
                          t_FBRec* joint, t_FBRec* output, float scale, float lower, float upper);
int32_t ConstBkgndSolderThickness_B(JointContext* context, t_PrimBorderData* regions, float background,
                                    t_FBRec* joint, t_FBRec* output, float scale, float lower, float upper);
int32_t ConstBkgndSolderThickness_C(JointContext* context, const t_PrimCenterData* regions, float background,
                                    t_FBRec* joint, t_FBRec* output, float scale, float lower, float upper);

// View location for the host.
int32_t locateView(const t_LocateViewData* request, t_LocateViewResult* result);

// Laser mark across the columns of a rectangle (angle 0).
int32_t LaserLoc_B(t_FBRec* frame, t_PrimBorderData* regions, float fraction, int32_t mode, int32_t smoothWidth,
                   t_LaserLocData* result);
int32_t LaserLoc_C(t_FBRec* frame, const t_PrimCenterData* regions, float fraction, int32_t mode,
                   int32_t smoothWidth, t_LaserLocData* result);

// Frame operations and counted text fields.
int32_t CopyFB_B(t_FBRec* source, t_PrimBorderData* regions, t_FBRec* destination);
int32_t CopyFB_C(t_FBRec* source, const t_PrimCenterData* regions, t_FBRec* destination);
void RotateFrameBuffer_B(t_FBRec* source, t_PrimBorderData* regions, float angle, t_FBRec* destination);
int32_t scaleRegion_C(t_FBRec* source, const t_PrimCenterData* sourceRegions, t_FBRec* destination,
                      const t_PrimCenterData* destinationRegions);
// n + 2 bytes: the length (at most n), n text bytes padded with 0, a final 0.
char* MakeCountedString(char* field, const char* text, uint32_t n);

}  // extern "C"
