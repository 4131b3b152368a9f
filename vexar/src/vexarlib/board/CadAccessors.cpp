/*
 * Gives C callers typed pointers straight into the board tables, without copying a record. The
 * CIASCAD object is fetched anew through the engine services on each call, and the pointer
 * functions answer null while there is none. Lookups build on each other: a view record holds the
 * first index of its subviews and slice heights, a subview that of its joints and slice
 * algorithms, and a slice algorithm record leads to the algorithm list.
 */
#include "vexarlib/board/CadAccessors.h"

#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/base/EngineServices.h"

namespace {
CIASCAD* cad() {
    EngineServices* e = engineServices();
    return e ? e->getCAD() : nullptr;
}
template <class T>
const T* at(const CIASCAD::Table& t, int64_t index) {
    // The size of T is the stride, so it must equal the record size in the table: index 3 of a
    // 40-byte record lies 120 bytes in. The product is formed in 64 bits.
    return reinterpret_cast<const T*>(t.data + index * static_cast<int64_t>(sizeof(T)));
}
}  // namespace

extern "C" {

const ViewListRecord* GetViewPtr(int32_t view) {
    CIASCAD* c = cad();
    return c && c->viewList().data ? at<ViewListRecord>(c->viewList(), view) : nullptr;
}

const int32_t* GetViewDzPtr(int32_t view) {
    CIASCAD* c = cad();
    return c && c->viewDz().data ? at<int32_t>(c->viewDz(), view) : nullptr;
}

const SubviewRecord* GetSubviewPtr(int32_t view, int32_t k) {
    CIASCAD* c = cad();
    const ViewListRecord* v = GetViewPtr(view);
    // Widened before k is added, so the sum cannot overflow 32 bits: first subview 10 and k = 2
    // address record 12.
    return c && v && c->subviews().data ? at<SubviewRecord>(c->subviews(), int64_t{v->firstSubview} + k) : nullptr;
}

const JointListRecord* GetJointPtr(void*, const SubviewRecord* subview, int32_t k) {
    CIASCAD* c = cad();
    return c && subview && c->joints().data
               ? at<JointListRecord>(c->joints(), int64_t{subview->firstJointRecord} + k)
               : nullptr;
}

const int32_t* GetSliceHeightsPtr(int32_t view, int32_t k) {
    CIASCAD* c = cad();
    const ViewListRecord* v = GetViewPtr(view);
    return c && v && c->sliceHeights().data ? at<int32_t>(c->sliceHeights(), int64_t{v->firstSliceHeight} + k)
                                            : nullptr;
}

const SliceAlgRecord* GetSliceAlgsPtr(const SubviewRecord* subview, int32_t k) {
    CIASCAD* c = cad();
    return c && subview && c->sliceAlgs().data
               ? at<SliceAlgRecord>(c->sliceAlgs(), int64_t{subview->firstSliceAlg} + k)
               : nullptr;
}

const AlgoListEntry* GetAlgorithmPtr(const SliceAlgRecord* sliceAlgs) {
    CIASCAD* c = cad();
    return c && sliceAlgs && c->algoList().data ? at<AlgoListEntry>(c->algoList(), sliceAlgs->firstAlgorithm)
                                                : nullptr;
}

const void* GetFamilyVerPtr(int32_t index) {
    CIASCAD* c = cad();
    // The records are 40 bytes long, and the division drops an incomplete one at the end: a table
    // of 100 bytes has the indexes 0 and 1.
    if (!c || !c->familyVersions().data || index < 0 ||
        static_cast<std::size_t>(index) >= c->familyVersions().size / 40)
        return nullptr;
    return c->familyVersions().data + static_cast<std::size_t>(index) * 40;
}

const char* getPanelName() {
    CIASCAD* c = cad();
    return c ? c->panelName.c_str() : "";
}

float GetFovMils(int32_t fovIndex) {
    CIASCAD* c = cad();
    // FOV indexes start at 1, so index 1 reads element 0 and the index equal to the table size is
    // still valid.
    if (!c || fovIndex < 1 || static_cast<std::size_t>(fovIndex) > c->fovMils.size()) return 0.0f;
    return c->fovMils[static_cast<std::size_t>(fovIndex - 1)];
}

const void* GetSolderCalInfo(int32_t index) {
    CIASCAD* c = cad();
    return c ? c->solderCalInfo(index) : nullptr;
}

void* GetLearnedJointData(void*, const SubviewRecord* subview, int32_t k) {
    CIASCAD* c = cad();
    return c && subview ? c->learnedJointRecord(subview->firstJointRecord + k) : nullptr;
}

int32_t WriteLearnedSTDataRec(int32_t key1, int32_t key2, const void* data, int32_t length) {
    if (CIASCAD* c = cad()) c->writeLearnedSubtypeRecord(key1, key2, data, length);
    return 0;
}

}  // extern "C"
