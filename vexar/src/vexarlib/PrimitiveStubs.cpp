// The image primitives the engine runs itself or for its host. Not built yet:
// each returns status 1 and writes nothing.

#include "vexarlib/AlgInterface.h"

extern "C" {

int32_t RotateFrameBuffer_B(t_FBRec*, const t_BorderRegion*, int32_t, t_FBRec*) { return 1; }
int32_t CopyFB_B(t_FBRec*, const void*, t_FBRec*) { return 1; }
int32_t Smooth2x2_B(t_FBRec*, const void*) { return 1; }
int32_t Average_C(t_FBRec*, const void*, void*) { return 1; }
int32_t Histogram_C(t_FBRec*, const void*, void*) { return 1; }
int32_t Profile_C(t_FBRec*, const void*, int32_t, void*) { return 1; }
int32_t RegionLock_C(t_FBRec*, const void*, int32_t, int32_t, int32_t, void*) { return 1; }
int32_t LaserLoc_B(t_FBRec*, const void*, int32_t, int32_t, int32_t, void*) { return 1; }
int32_t GetSharp_B(t_FBRec*, const void*, int32_t, int32_t, int32_t, void*) { return 1; }
int32_t locateView(const void*, t_FBRec*, void*) { return 1; }

}  // extern "C"
