#pragma once
// The C accessors over the engine's current board data (CIASCAD): records are
// addressed in place by fixed record sizes and the index fields of the
// runtime tables. Pointers stay valid until the next board load. The
// accessors do not check their indexes; callers pass indexes inside the
// counts the records give.

#include <cstdint>

#include "runtimefiles/AlgoListEntry.h"
#include "runtimefiles/JointListRecord.h"
#include "runtimefiles/SliceAlgRecord.h"
#include "runtimefiles/SubviewRecord.h"
#include "runtimefiles/ViewListRecord.h"

extern "C" {
const ViewListRecord* GetViewPtr(int32_t view);
const int32_t* GetViewDzPtr(int32_t view);
const SubviewRecord* GetSubviewPtr(int32_t view, int32_t k);
const JointListRecord* GetJointPtr(void* unused, const SubviewRecord* subview, int32_t k);
const int32_t* GetSliceHeightsPtr(int32_t view, int32_t k);
const SliceAlgRecord* GetSliceAlgsPtr(const SubviewRecord* subview, int32_t k);
const AlgoListEntry* GetAlgorithmPtr(const SliceAlgRecord* sliceAlgs);
const void* GetFamilyVerPtr(int32_t index);
const char* getPanelName();
// The FOV size in mils of an index from 1; 0.0 outside the table.
float GetFovMils(int32_t fovIndex);
// The solder calibration information (SolderCalInfo) of a solder thickness index; null outside the array.
const void* GetSolderCalInfo(int32_t index);
// The learned joint record of the subview's joint record k, or null when no learned data are in use.
void* GetLearnedJointData(void* unused, const SubviewRecord* subview, int32_t k);
int32_t WriteLearnedSTDataRec(int32_t key1, int32_t key2, const void* data, int32_t length);
}
