// The two view processors' SPC measurement stores.

#include "SpcStore.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "Orb2Common.h"
#include "Orb2Family.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace orb2 {
namespace {

// Keeps SPC measurements in two stores, one per view processor, each with a joint-slice table, a
// subview-slice table and a flag byte per joint. SpcAllocStore builds the tables for the processor
// it runs on. The getters and setters then take a processor number p and reach their record
// through joint() or subview(), which check the indices against the counts kept beside the tables.
// Before allocation and after a release those counts are zero and the pointers null, so reads give
// zero and writes are dropped.
struct Store {
    t_SpcJointSlice* joints = nullptr;
    t_SpcSubviewSlice* subviews = nullptr;
    // The flag is inverted so that zero-filled memory means measured; a null pointer makes every
    // joint count as measured.
    uint8_t* notMeasured = nullptr;  // per joint, beside the joint-slice table
    int32_t jointCount = 0;     // joints of the view the tables were made for
    int32_t subviewCount = 0;   // subviews of that view
    int32_t jointSlices = 0;    // slices of the joint-slice table
    int32_t subviewSlices = 0;  // slices of the subview-slice table
};

Store stores[2];

// Processor id 1 takes the second store and any other id the first, the same mapping as for p
// below, so the index stays within the array.
Store& own() { return stores[SYS_ProcId() == 1 ? 1 : 0]; }

// Numbers come from runtime files: out of range, writes go to a scratch
// record and reads see zero.
t_SpcJointSlice scratchJoint[2];
t_SpcSubviewSlice scratchSubview[2];

// The reference points into the table or to the scratch record, so it must not be kept across a
// release.
t_SpcJointSlice& joint(int32_t p, int32_t j, int32_t slice) {
    const int32_t i = p == 1 ? 1 : 0;
    Store& s = stores[i];
    if (!s.joints || j < 0 || j >= s.jointCount || slice < 0 || slice >= s.jointSlices) {
        // Clearing on each miss keeps an earlier stray write from being read back as a
        // measurement.
        scratchJoint[i] = t_SpcJointSlice{};
        return scratchJoint[i];
    }
    // Joints of one slice lie side by side: with 200 joints, slice 2 and joint 5 give entry 2 *
    // 200 + 5 = 405. The casts come first so that the product is formed in size_t, not in 32 bits.
    return s.joints[static_cast<std::size_t>(slice) * static_cast<std::size_t>(s.jointCount) +
                    static_cast<std::size_t>(j)];
}

// The subview comes from the context, not from an argument, so c must stand on the subview whose
// record is wanted.
t_SpcSubviewSlice& subview(const JointContext* c, int32_t p, int32_t slice) {
    const int32_t i = p == 1 ? 1 : 0;
    Store& s = stores[i];
    const int32_t sv = ViewRelSubviewNum(c);
    if (!s.subviews || sv < 0 || sv >= s.subviewCount || slice < 0 || slice >= s.subviewSlices) {
        scratchSubview[i] = t_SpcSubviewSlice{};
        return scratchSubview[i];
    }
    return s.subviews[static_cast<std::size_t>(slice) * static_cast<std::size_t>(s.subviewCount) +
                      static_cast<std::size_t>(sv)];
}

void release(Store& s) {
    if (s.joints) SYS_free(s.joints);
    if (s.subviews) SYS_free(s.subviews);
    if (s.notMeasured) SYS_free(s.notMeasured);
    // Resetting pointers and counts together makes a second release do nothing and lets
    // SpcAllocStore build new tables.
    s = Store{};
}

}  // namespace

// Each use defines a getter and setter pair for one float of the joint record; Diameter gives
// GetSpcDiameter and SetSpcDiameter. The context is unused, as p, j and slice pick the record.
#define ORB2_JOINT_FIELD(NAME, FIELD)                                                                      \
    float GetSpc##NAME(const JointContext*, int32_t p, int32_t j, int32_t slice) {                         \
        return joint(p, j, slice).FIELD;                                                                   \
    }                                                                                                      \
    void SetSpc##NAME(const JointContext*, int32_t p, int32_t j, int32_t slice, float v) {                 \
        joint(p, j, slice).FIELD = v;                                                                      \
    }

ORB2_JOINT_FIELD(Diameter, diameter)
ORB2_JOINT_FIELD(Thickness, thickness)
ORB2_JOINT_FIELD(DiameterH, diameterH)
ORB2_JOINT_FIELD(DiameterV, diameterV)
ORB2_JOINT_FIELD(Circularity, circularity)
ORB2_JOINT_FIELD(Flattening, flattening)
ORB2_JOINT_FIELD(FlatteningAngle, flatteningAngle)

void GetSpcLocation(const JointContext*, int32_t p, int32_t j, int32_t slice, t_SpcLocation* out) {
    const t_SpcJointSlice& r = joint(p, j, slice);
    *out = {r.leftEdge, r.rightEdge, r.topEdge, r.bottomEdge, r.centreX, r.centreY};
}

void SetSpcLocation(const JointContext*, int32_t p, int32_t j, int32_t slice, const t_SpcLocation* in) {
    t_SpcJointSlice& r = joint(p, j, slice);
    r.leftEdge = in->leftEdge;
    r.rightEdge = in->rightEdge;
    r.topEdge = in->topEdge;
    r.bottomEdge = in->bottomEdge;
    r.centreX = in->centreX;
    r.centreY = in->centreY;
}

float GetSpcSubviewDiameter(const JointContext* c, int32_t p, int32_t slice) {
    return subview(c, p, slice).subviewDiameter;
}
void SetSpcSubviewDiameter(const JointContext* c, int32_t p, int32_t slice, float v) {
    subview(c, p, slice).subviewDiameter = v;
}
float GetSpcSliceZ(const JointContext* c, int32_t p, int32_t slice) { return subview(c, p, slice).sliceZ; }
void SetSpcSliceZ(const JointContext* c, int32_t p, int32_t slice, float v) { subview(c, p, slice).sliceZ = v; }
int32_t GetSpcSliceZone1(const JointContext* c, int32_t p, int32_t slice) { return subview(c, p, slice).sliceZone1; }
int32_t GetSpcSliceZone2(const JointContext* c, int32_t p, int32_t slice) { return subview(c, p, slice).sliceZone2; }
// One call sets both zones to the same value, though they are read back separately.
void SetSpcSliceZone(const JointContext* c, int32_t p, int32_t slice, int32_t zone) {
    t_SpcSubviewSlice& r = subview(c, p, slice);
    r.sliceZone1 = zone;
    r.sliceZone2 = zone;
}
int32_t GetSpcViewSliceNumber(const JointContext* c, int32_t p, int32_t slice) {
    return subview(c, p, slice).viewSliceNumber;
}
void SetSpcViewSliceNumber(const JointContext* c, int32_t p, int32_t slice, int32_t v) {
    subview(c, p, slice).viewSliceNumber = v;
}
int32_t GetSpcSliceNumber(const JointContext* c, int32_t p, int32_t slice) {
    return subview(c, p, slice).sliceNumber;
}
void SetSpcSliceNumber(const JointContext* c, int32_t p, int32_t slice, int32_t v) {
    subview(c, p, slice).sliceNumber = v;
}

// A joint outside the table, or a store without flags, counts as measured; only a flag set by
// SetSpcNotMeasured gives false.
bool SpcMeasured(const JointContext*, int32_t p, int32_t j) {
    const Store& s = stores[p == 1 ? 1 : 0];
    return !s.notMeasured || j < 0 || j >= s.jointCount || !s.notMeasured[j];
}

void SetSpcNotMeasured(const JointContext*, int32_t p, int32_t j) {
    const Store& s = stores[p == 1 ? 1 : 0];
    // The const reference protects the pointer, not the bytes behind it. The flag stays set until
    // the store is released.
    if (s.notMeasured && j >= 0 && j < s.jointCount) s.notMeasured[j] = 1;
}

// Either table is enough here, while SpcAllocStore returns true only with both.
bool SpcStoreReady(const JointContext*) {
    const Store& s = own();
    return s.joints != nullptr || s.subviews != nullptr;
}

bool SpcJointMeasured(const JointContext* c) {
    return SpcStoreReady(c) && SpcMeasured(c, SYS_ProcId(), ViewRelJNum(c));
}

// The nominal value is read from the thresholds of the joint's subtype, at ballDiam1 plus the
// slice's row, and not from the store.
float SpcNominalDiameter(const JointContext* c, int32_t, int32_t slice) {
    return FloatThreshValue(thresholds(algSpc), JointSubtype(c),
                            static_cast<int32_t>(spc::ballDiam1) + sliceRow(slice));
}

float SpcNominalThickness(const JointContext* c, int32_t, int32_t slice) {
    return FloatThreshValue(thresholds(algSpc), JointSubtype(c),
                            static_cast<int32_t>(spc::ballThick1) + sliceRow(slice));
}

namespace {

// A table of slices by items, or null with an error when its size does not fit an allocation.
template <class T>
T* allocTable(const JointContext* c, int64_t slices, int64_t items, const char* what) {
    const int64_t count = slices * items;  // both below 2^31: no overflow in 64 bits
    // Dividing the limit keeps count * sizeof(T) within 32 bits: for a 40-byte record, at most
    // 107374182 entries pass.
    if (count > static_cast<int64_t>(std::numeric_limits<uint32_t>::max() / sizeof(T))) {
        char text[200];
        std::snprintf(text, sizeof text, "SPC store of view %d: %lld slices by %lld %s do not fit in memory.\n",
                      static_cast<int>(ViewNum(c)), static_cast<long long>(slices), static_cast<long long>(items), what);
        AlgError(c, text);
        return nullptr;
    }
    return static_cast<T*>(SYS_calloc(static_cast<uint32_t>(count), sizeof(T)));
}

}  // namespace

// A table that exists is kept with its old counts, so a view of another size needs SpcFreeStore
// first. After a partial failure a further call tries only the missing table.
bool SpcAllocStore(const JointContext* c) {
    Store& s = own();
    // A negative count would slip under the size limit and turn into a huge unsigned one in the
    // cast, so it is raised to 0.
    const int32_t slices = std::max(NumSlicesInView(c), 0);
    if (!s.joints) {
        const int32_t joints = std::max(NumJointsInView(c), 0);
        s.joints = allocTable<t_SpcJointSlice>(c, slices, joints, "joints");
        // The counts follow the pointer, so a failed allocation leaves an empty range.
        s.jointCount = s.joints ? joints : 0;
        s.jointSlices = s.joints ? slices : 0;
        // One slice of one-byte items gives a flag per joint. Its failure does not change the
        // result of this function.
        s.notMeasured = s.joints ? allocTable<uint8_t>(c, 1, joints, "joints") : nullptr;
    }
    if (!s.subviews) {
        const int32_t subviews = std::max(NumSubviewsInView(c), 0);
        s.subviews = allocTable<t_SpcSubviewSlice>(c, slices, subviews, "subviews");
        s.subviewCount = s.subviews ? subviews : 0;
        s.subviewSlices = s.subviews ? slices : 0;
    }
    return s.joints && s.subviews;
}

void SpcFreeStore() { release(own()); }

// Unlike SpcFreeStore this empties both stores, whichever processor calls it, so neither may be in
// use.
void SpcForgetStores() {
    release(stores[0]);
    release(stores[1]);
}

}  // namespace orb2
