// The test family "Image" (family 1): two algorithms with threshold tables
// (a float threshold, USE_LEARNED_JOINT, USE_LEARNED_SUBTYPE) and learned
// record sizes; every message is recorded with its context and image.

#include <chrono>

#include "TestFamilyRecorder.h"
#include "vexarlib/AlgInterface.h"
#include "vexarlib/t_AlgFamHeader.h"

namespace {

TestFamilyRecorder recorder;

constexpr t_ThreshRecord threshold(const char* name, uint32_t type, float def, float min, float max, uint32_t number) {
    return t_ThreshRecord{"help",  name, type, def,  min, max, number, type == 1 ? 1u : 0u, 0, name,
                          "",      "",   "",   "",   0,   0,   "",     ""};
}

t_ThreshTableOf<3> thresholds1{3, 0, nullptr,
                               {threshold("MIN_GRAY", 0, 10.0f, 0.0f, 100.0f, 0),
                                threshold("USE_LEARNED_JOINT", 1, 0.0f, 0.0f, 1.0f, 1),
                                threshold("USE_LEARNED_SUBTYPE", 1, 0.0f, 0.0f, 1.0f, 2)}};
t_ThreshTableOf<3> thresholds2{3, 0, nullptr,
                               {threshold("MAX_GRAY", 0, 200.0f, 0.0f, 255.0f, 0),
                                threshold("USE_LEARNED_JOINT", 1, 0.0f, 0.0f, 1.0f, 1),
                                threshold("USE_LEARNED_SUBTYPE", 1, 0.0f, 0.0f, 1.0f, 2)}};

t_CharacRecordOf<1> characteristic{"Gray Level", 0x05, 1, 0, 0, 0, 0, 0, 0, {{"Mean", 0x84}}};
t_CharacTableOf<1> characteristics{1, {reinterpret_cast<t_CharacRecord*>(&characteristic)}};

void spin(int32_t micros) {
    if (micros <= 0) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(micros);
    while (std::chrono::steady_clock::now() < until) {
    }
}

int32_t entry(int32_t algorithm, JointContext* c, t_FBRec* image, int32_t angle, uint32_t message) {
    if (message == 17) spin(recorder.workPerJointMicros.load());
    if (recorder.recording.load()) {
        TestFamilyCall call;
        call.message = message;
        call.algorithm = algorithm;
        call.processor = SYS_ProcId();
        call.angle = angle;
        call.image = image;
        if (image) {
            call.imageWidth = image->width;
            call.imageHeight = image->height;
            call.imageFlags = image->flags;
            call.firstPixel = image->pixels ? image->pixels[0] : 0.0f;
        }
        if (c) {
            call.hasContext = true;
            call.viewNumber = c->viewNumber;
            call.viewRelSlice = c->viewRelSlice;
            call.viewRelSubview = c->viewRelSubview;
            call.jointNumber = c->jointNumber;
            call.cadIndex = c->cadIndex;
            call.sortedJoint = c->cadRecord ? c->cadRecord->sortedJointNumber : -1;
            call.absoluteJoint = c->absoluteJoint;
            call.contextFamily = c->family;
            call.contextAlgorithm = c->algorithm;
            call.contextMessage = c->message;
            call.contextProcessor = c->processor;
            call.subviewAngle = c->subview ? c->subview->angle : 0;
            call.milsPerPixel = c->milsPerPixel;
            if (c->location) {
                call.hasLocation = true;
                call.location = *c->location;
            }
        }
        recorder.record(call);
    }
    if (message == 16 && algorithm == 1 && c && recorder.walkDuringFirstPass.load()) {
        while (SetNextJoint(c) >= 0) {
        }
    }
    return 0;
}

int32_t probe(JointContext* c, t_FBRec* image, int32_t angle, uint32_t message) {
    return entry(1, c, image, angle, message);
}
int32_t check(JointContext* c, t_FBRec* image, int32_t angle, uint32_t message) {
    return entry(2, c, image, angle, message);
}

t_AlgDescriptor probeDescriptor{"Probe", "$Revision:   1.2  $", 0, reinterpret_cast<t_CharacTable*>(&characteristics),
                                reinterpret_cast<t_ThreshTable*>(&thresholds1), probe, 0, 0, {0, 0}};
t_AlgDescriptor checkDescriptor{"Check", "$Revision$", 0, nullptr, reinterpret_cast<t_ThreshTable*>(&thresholds2), check,
                                0, 0, {0, 0}};

t_AlgFamHeader header = [] {
    t_AlgFamHeader h{};
    h.slotCount = 128;
    h.name = "Image";
    h.release = "T100";
    h.learnedJointSize = 16;
    h.learnedSubtypeSize = 8;
    h.descriptors[1] = &probeDescriptor;
    h.descriptors[2] = &checkDescriptor;
    return h;
}();

}  // namespace

extern "C" __attribute__((visibility("default"))) t_AlgFamHeader* GetFamilyHeaderAddr() { return &header; }
extern "C" __attribute__((visibility("default"))) TestFamilyRecorder* TestFamilyRecorderAddr() { return &recorder; }
