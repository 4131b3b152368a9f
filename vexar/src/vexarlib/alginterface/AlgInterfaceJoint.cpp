/*
 * Answers questions about the current joint and steps that joint along its subview. The accessors
 * read straight from the JointContext passed in and the records it points to, so those pointers
 * must be set first. SetJointNum and SetNextJoint keep jointNumber, cadIndex, cadRecord, location
 * and absoluteJoint in step, and fall back to no joint, numbered -1, past the end or during a
 * message that does not permit walking. The functions at the end take a processor number instead
 * and get their context from the dispatcher.
 */
#include <cstdint>
#include <cstdio>

#include "vexarlib/alginterface/DispatcherEntries.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/EngineAssert.h"

namespace {

// The module name the name accessors' assertion reports.
constexpr const char* accessorModule = "src\\vexarlib\\algdisp";

bool walkAllowed(const JointContext* c) { return c->message == 16 || c->message == 18 || c->message == 19; }

// The number -1 and the null pointers mark "no joint"; SetNextJoint takes a negative number as the
// cue to start at joint 0. absoluteJoint keeps its old value.
void clearJoint(JointContext* c) {
    c->cadRecord = nullptr;
    c->location = nullptr;
    c->jointNumber = -1;
    c->cadIndex = -1;
}

// The message is reported before the joint is cleared, and snprintf cuts it to 127 characters if
// the function name is long.
void refuse(JointContext* c, const char* function) {
    char text[128];
    std::snprintf(text, sizeof text, "Error - illegal algorithm call of %s during entry %d\n", function,
                  static_cast<int>(c->message));
    AlgWarning(c, text);
    clearJoint(c);
}

// A joint may own several consecutive CAD records. 40 joints with 80 records give 2 records each;
// the division drops a remainder, and a result below 1 becomes 1 so that a walk still advances.
int32_t recordsPerJoint(const JointContext* c) {
    const int32_t joints = c->subview ? c->subview->jointCount : 0;
    if (joints <= 0) return 1;
    const int32_t k = c->subview->jointRecordCount / joints;
    return k < 1 ? 1 : k;
}

const JointContext* processorContext(int32_t processor) { return dispatcher::jointContext(processor); }

}  // namespace

extern "C" {

int32_t ViewNum(const JointContext* c) { return c->viewNumber; }
int32_t ViewRelSliceNum(const JointContext* c) { return c->viewRelSlice; }
int32_t SliceNum(const JointContext* c) { return c->slice->sliceNumber; }
int32_t SliceZone(const JointContext* c) { return c->slice->sliceZone; }
int32_t NumSlices(const JointContext* c) { return c->subview->sliceCount; }
int32_t NumSlicesInView(const JointContext* c) { return c->view->sliceCount; }
int32_t NumSubviewsInView(const JointContext* c) { return c->view->subviewCount; }
int32_t NumJointsInView(const JointContext* c) { return c->view->jointCount; }
int32_t NumJointsInSubview(const JointContext* c) { return c->subview->jointCount; }
int32_t ViewRelSubviewNum(const JointContext* c) { return c->viewRelSubview; }
int32_t JointType(const JointContext* c) { return c->subview->jointType; }
int32_t JointSubtype(const JointContext* c) { return c->subview->subtype; }
int32_t JointNum(const JointContext* c) { return c->jointNumber; }
int32_t AbsoluteJointNum(const JointContext* c) { return c->absoluteJoint; }
// cadIndex counts CAD records, not joints, so with 2 records per joint, joint 3 in a subview
// starting at 10 gives 6 + 10 = 16.
int32_t ViewRelJNum(const JointContext* c) { return c->cadIndex + c->subview->viewRelFirstJoint; }
// This and the other cadRecord readers need a current joint, because clearJoint sets the pointer
// to null.
int32_t SortedJointNum(const JointContext* c) { return c->cadRecord->sortedJointNumber; }
int32_t ComponentNum(const JointContext* c) { return c->cadRecord->componentNumber; }
int32_t PinNum(const JointContext* c) { return c->cadRecord->pinNumber; }

const char* ComponentName(const JointContext* c) {
    if (!c) {
        engineFatalAssert("DataPtr", accessorModule, __LINE__);
        return "";
    }
    // Component and package names are looked up by component number, whereas PinName uses the
    // sorted joint number as its key.
    return getComponentName(ComponentNum(c));
}

const char* PackageName(const JointContext* c) {
    if (!c) {
        engineFatalAssert("DataPtr", accessorModule, __LINE__);
        return "";
    }
    return getPackageName(ComponentNum(c));
}

const char* PinName(const JointContext* c) {
    if (!c) {
        engineFatalAssert("DataPtr", accessorModule, __LINE__);
        return "";
    }
    return getPinName(SortedJointNum(c));
}

uint16_t JointFlags(const JointContext* c) { return c->cadRecord->flags; }
// Bit 3 is the same 0x0008 that the region accessors test before they hand out a next pad or next
// pin.
int32_t PinOneIsWholeDevice(const JointContext* c) { return (c->cadRecord->flags >> 3) & 1; }

// Packs two flags into one value: 0x0100 gives 1, 0x0200 gives 2, and both together give 3.
int32_t EndPinStatus(const JointContext* c) {
    const uint16_t f = c->cadRecord->flags;
    return ((f & 0x0100) ? 1 : 0) | ((f & 0x0200) ? 2 : 0);
}

int32_t JointIsLocated(const JointContext* c) { return c->location->located; }
int32_t JointIsDefective(const JointContext* c) { return c->location->defective; }
int16_t FOVIndex(const JointContext* c) { return c->view->fovIndex; }
int16_t SolderIndex(const JointContext* c) { return c->view->solderIndex; }
// The value is read through a pointer at the time of the call, so it follows later changes; a
// stored 2500 returns 2.5.
double ZMicronsPadRel(const JointContext* c) { return *c->z * 0.001; }
float PixelsToMils(const JointContext* c, float pixels) { return pixels * c->milsPerPixel; }

// A null context or a zero scale gives 0 instead of a division by zero. At 0.5 mils per pixel, 10
// mils become 20 pixels.
float MilsToPixels(const JointContext* c, float mils) {
    return (c && c->milsPerPixel != 0.0f) ? mils / c->milsPerPixel : 0.0f;
}

// The inter-pad distance is stored in pixels and the pitch in mils, so each has one direct reader
// and one that converts through milsPerPixel.
float IPDPixels(const JointContext* c) { return static_cast<float>(c->cadRecord->interPadDistance); }
float IPDMils(const JointContext* c) { return PixelsToMils(c, IPDPixels(c)); }
float PitchMils(const JointContext* c) { return c->cadRecord->pitchMils; }
float PitchPixels(const JointContext* c) { return MilsToPixels(c, PitchMils(c)); }

int32_t SetJointNum(JointContext* c, int32_t n) {
    if (!c) return -1;
    if (!walkAllowed(c)) {
        refuse(c, "SetJointNum");
        return -1;
    }
    const int32_t joints = c->subview ? c->subview->jointCount : 0;
    // With no subview joints is 0, so any n is out of range. This exit clears the joint without a
    // warning, and SetNextJoint uses it with -1 to end a walk.
    if (n < 0 || n > joints - 1) {
        clearJoint(c);
        return -1;
    }
    // CAD records and absolute numbers advance k per joint, but there is one location per joint.
    // With k = 2, joint 3 has cadIndex 6 and location 3.
    const int32_t k = recordsPerJoint(c);
    c->jointNumber = n;
    c->cadIndex = n * k;
    c->cadRecord = c->firstCadRecord + n * k;
    c->location = c->firstLocation ? c->firstLocation + n : nullptr;
    c->absoluteJoint = c->firstAbsoluteJoint + n * k;
    return n;
}

// Loop on this until it returns -1. The joint is then cleared, so one more call would begin again
// at joint 0.
int32_t SetNextJoint(JointContext* c) {
    if (!c) return -1;
    if (!walkAllowed(c)) {
        refuse(c, "SetNextJoint");
        return -1;
    }
    // Message 19 walks the joints without sending diagnostic banners.
    const bool banners = c->message != 19;
    if (c->jointNumber < 0) {
        int32_t r = SetJointNum(c, 0);
        if (banners) dispatcher::sendAlgDiagBanner(c);
        return r;
    }
    const int32_t joints = c->subview ? c->subview->jointCount : 0;
    // A null subview also ends the walk here, as joints is then 0, so the lines below can read
    // c->subview.
    if (c->jointNumber >= joints - 1) return SetJointNum(c, -1);
    // One banner goes out while the old joint is still current and another after the move, so the
    // order around the increments matters.
    if (banners) dispatcher::sendAlgDiagBanner(c);
    const int32_t k = (c->subview->jointRecordCount == joints) ? 1 : recordsPerJoint(c);
    c->cadRecord += k;
    c->cadIndex += k;
    c->absoluteJoint += k;
    if (c->location) ++c->location;
    ++c->jointNumber;
    if (banners) dispatcher::sendAlgDiagBanner(c);
    return c->jointNumber;
}

// One mil is 25400 nanometres. Adding or subtracting 0.5 before the truncating cast rounds halves
// away from zero, so 1.5 mils give 38100 and -1.5 give -38100.
int32_t MilsToNanos(double mils) {
    const double nm = mils * 25400.0;
    const double rounded = nm >= 0.0 ? nm + 0.5 : nm - 0.5;
    // Lengths beyond the int32 range saturate instead of wrapping.
    if (!(rounded > -2147483648.0)) return rounded != rounded ? 0 : INT32_MIN;
    // The range tests come before the cast because converting an out-of-range double to int32_t is
    // undefined. NaN fails the negated comparison above and returns 0.
    if (rounded >= 2147483648.0) return INT32_MAX;
    return static_cast<int32_t>(rounded);
}

double NanosToMils(double nanometres) { return nanometres * 0.00003937007874015748; }

int32_t FBXSize(int32_t processor) {
    const JointContext* c = processorContext(processor);
    return c ? c->imageWidth : 0;
}

int32_t FBYSize(int32_t processor) {
    const JointContext* c = processorContext(processor);
    return c ? c->imageHeight : 0;
}

// The highest valid column, one less than the width: 1024 gives 1023. Without a context the answer
// is 0, the same as for a frame one pixel wide.
int32_t FBMaxX(int32_t processor) {
    const JointContext* c = processorContext(processor);
    return c ? c->imageWidth - 1 : 0;
}

int32_t FBMaxY(int32_t processor) {
    const JointContext* c = processorContext(processor);
    return c ? c->imageHeight - 1 : 0;
}

int32_t TopSideComponent(int32_t processor) {
    const JointContext* c = processorContext(processor);
    return c && c->view ? (c->view->flags >> 4) & 1 : 0;
}

}  // extern "C"
