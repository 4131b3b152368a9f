/*
 * Moves a joint context through the joints of its subview, keeping joint number, CAD record,
 * location and absolute joint in step. SetJointNum computes a position from the first entries;
 * SetNextJoint steps on from the current one and uses SetJointNum for the start and the end. Both
 * work only during the entries walkAllowed accepts; otherwise they warn and leave no joint
 * selected.
 */
#include <cstdio>

#include "vexarlib/AlgDispatcher.h"
#include "vexarlib/AlgInterface.h"

namespace {

bool walkAllowed(const JointContext* c) { return c->message == 16 || c->message == 18 || c->message == 19; }

void clearJoint(JointContext* c) {
    c->cadRecord = nullptr;
    c->location = nullptr;
    c->jointNumber = -1;
    c->cadIndex = -1;
}

void refuse(JointContext* c, const char* function) {
    char text[128];
    std::snprintf(text, sizeof text, "Error - illegal algorithm call of %s during entry %d\n", function,
                  static_cast<int>(c->message));
    SYS_WarningError(text);
    clearJoint(c);
}

// A joint may span several CAD records: 12 records for 4 joints give 3, so joint 2 starts at
// record 6. The result is at least 1, also without a subview.
int32_t recordsPerJoint(const JointContext* c) {
    const int32_t joints = c->subview ? c->subview->jointCount : 0;
    if (joints <= 0) return 1;
    const int32_t k = c->subview->jointRecordCount / joints;
    return k < 1 ? 1 : k;
}

}  // namespace

extern "C" {

int32_t SetJointNum(JointContext* c, int32_t n) {
    if (!c) return -1;
    if (!walkAllowed(c)) {
        refuse(c, "SetJointNum");
        return -1;
    }
    const int32_t joints = c->subview ? c->subview->jointCount : 0;
    if (n < 0 || n > joints - 1) {
        clearJoint(c);
        return -1;
    }
    const int32_t k = recordsPerJoint(c);
    c->jointNumber = n;
    c->cadIndex = n * k;
    c->cadRecord = c->firstCadRecord + n * k;
    c->location = c->firstLocation ? c->firstLocation + n : nullptr;
    c->absoluteJoint = c->firstAbsoluteJoint + n * k;
    return n;
}

int32_t SetNextJoint(JointContext* c) {
    if (!c) return -1;
    if (!walkAllowed(c)) {
        refuse(c, "SetNextJoint");
        return -1;
    }
    const bool banners = c->message != 19;
    if (c->jointNumber < 0) {
        int32_t r = SetJointNum(c, 0);
        if (banners) algdisp::SendAlgDiagBanner(c);
        return r;
    }
    const int32_t joints = c->subview ? c->subview->jointCount : 0;
    // After the last joint, the out-of-range -1 makes SetJointNum clear the selection and return
    // -1, so a loop ends here and a further call starts again at joint 0.
    if (c->jointNumber >= joints - 1) return SetJointNum(c, -1);
    if (banners) algdisp::SendAlgDiagBanner(c);
    // The subview is not null here: without one, joints is 0 and the test above has returned.
    const int32_t k = (c->subview->jointRecordCount == joints) ? 1 : recordsPerJoint(c);
    c->cadRecord += k;
    c->cadIndex += k;
    c->absoluteJoint += k;
    if (c->location) ++c->location;
    ++c->jointNumber;
    if (banners) algdisp::SendAlgDiagBanner(c);
    return c->jointNumber;
}

// One mil is 25400 nm, so 25400 gives 1.0.
double NanosToMils(double nanometres) { return nanometres * 0.00003937007874015748; }

float MilsToPixels(JointContext* c, float mils) { return (c && c->milsPerPixel != 0.0f) ? mils / c->milsPerPixel : 0.0f; }

int32_t FBXSize(int32_t processor) {
    const JointContext* c = algdisp::jointContext(processor);
    return c ? c->imageWidth : 0;
}

}  // extern "C"
