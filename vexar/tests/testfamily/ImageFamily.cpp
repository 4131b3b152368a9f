// The test family "Image" (family 1): two algorithms with threshold tables
// (a float threshold, USE_LEARNED_JOINT, USE_LEARNED_SUBTYPE) and learned
// record sizes; every message is recorded with its context and image.
//
// Results, per joint of message 17, from the mean grey inside the joint's pad
// box: "Probe" writes the SPC characteristic "Gray Level" (its first value
// "Slice Number" the slice's number, then values of the kinds 0x84, 0x10084,
// 2, 4, 0x42 and 0x201), in diagnostic file mode also the diagnostic
// "Gray Profile"; on the view's last slice it counts the pin as SPC-complete
// and registers one "BGA_OPEN" command for the component (ImageOpenCommand).
// "Check" writes the SPC
// "Background" and the pass/fail "Pad Gray", with degree 2 when the mean is
// below Probe's MIN_GRAY threshold of the joint's subtype.
// With TESTFAMILY_NOT_MEASURED=<n> in the environment, Probe marks each joint
// from sorted joint n on not measured and logs a critical error on joint n - 1,
// which it measures.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include <boost/shared_ptr.hpp>

#include "ImageOpenCommand.h"
#include "TestFamilyRecorder.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/results/PostProcessorDispatcher.h"
#include "vexarlib/records/t_AlgFamHeader.h"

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

t_CharacRecordOf<7> grayLevel{"Gray Level", 0x05, 7, 0, 0, 0, 0, 0, 0,
                               {{"Slice Number", 0x1},
                                {"Mean", 0x84},
                                {"Mean Mils", 0x10084},
                                {"Pad Width", 0x2},
                                {"Pad Area", 0x4},
                                {"Contrast", 0x42},
                                {"Ratio", 0x201}}};
t_CharacRecordOf<2> componentOpens{"Component Opens", 0x01, 2, 0, 0, 0, 0, 0, 0, {{"Pins", 0x2}, {"Mean Of Means", 0x84}}};
t_CharacRecordOf<1> grayProfile{"Gray Profile", 0x16, 1, 0, 0, 0, 0, 0, 0, {{"Max", 0x84}}};
t_CharacTableOf<3> probeCharacteristics{3,
                                        {reinterpret_cast<t_CharacRecord*>(&grayLevel),
                                         reinterpret_cast<t_CharacRecord*>(&componentOpens),
                                         reinterpret_cast<t_CharacRecord*>(&grayProfile)}};
t_CharacRecordOf<1> background{"Background", 0x01, 1, 0, 0, 0, 0, 0, 0, {{"Board Gray", 0x84}}};
t_CharacRecordOf<1> padGray{"Pad Gray", 0x06, 1, 0, 0, 0, 0, 0, 0, {{"Mean Gray", 0x84}}};
t_CharacTableOf<2> checkCharacteristics{2,
                                        {reinterpret_cast<t_CharacRecord*>(&background),
                                         reinterpret_cast<t_CharacRecord*>(&padGray)}};

const t_CharacRecord* record(const void* r) { return reinterpret_cast<const t_CharacRecord*>(r); }

// Mean grey of the image inside a box (centre form), clipped to the image; -1 when nothing is inside.
float meanInside(const t_FBRec* image, const t_CenterRegion& box) {
    if (!image || !image->pixels) return -1.0f;
    const int32_t x0 = std::max(0, box.cx - box.w / 2), x1 = std::min(image->width - 1, box.cx + box.w / 2);
    const int32_t y0 = std::max(0, box.cy - box.h / 2), y1 = std::min(image->height - 1, box.cy + box.h / 2);
    double sum = 0.0;
    int64_t n = 0;
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x, ++n) sum += image->pixels[static_cast<std::size_t>(y) * image->width + x];
    return n > 0 ? static_cast<float>(sum / static_cast<double>(n)) : -1.0f;
}

// Probe's MIN_GRAY of the joint's subtype (the default before values are set).
float minimumGray(const JointContext* c) {
    const t_ThreshTable* t = reinterpret_cast<const t_ThreshTable*>(&thresholds1);
    if (!t->values) return t->records[0].defaultValue;
    const uint32_t row = std::min<uint32_t>(c->subview ? static_cast<uint32_t>(std::max<int16_t>(c->subview->subtype, 0)) : 0,
                                            t->highestRow);
    return t->values[row * t->count].value;
}

void commandExecuted(int component) { recorder.commandExecuted(component); }

// The first sorted joint Probe does not measure, -1 for none.
int32_t firstNotMeasured() {
    const char* v = std::getenv("TESTFAMILY_NOT_MEASURED");
    return v && *v ? std::atoi(v) : -1;
}

void writeResults(int32_t algorithm, JointContext* c, t_FBRec* image) {
    if (!recorder.writeResults.load() || !c->cadRecord || !c->location) return;
    const JointListRecord& joint = *c->cadRecord;
    if (const int32_t n = firstNotMeasured(); algorithm == 1 && n >= 0) {
        const std::string sorted = std::to_string(joint.sortedJointNumber);
        if (joint.sortedJointNumber >= n) {
            AlgJointNotMeasured(c, ("Probe could not measure joint " + sorted + ".\n").c_str());
            return;
        }
        if (joint.sortedJointNumber == n - 1) AlgError(c, ("Probe measured joint " + sorted + " after a fault.\n").c_str());
    }
    const int32_t viewRelative = c->cadIndex + c->subview->viewRelFirstJoint;
    const t_CenterRegion& pad = c->location->padCad;
    const float mean = meanInside(image, pad);
    if (algorithm == 1) {
        if (WriteCharacteristicHeader(viewRelative, joint.sortedJointNumber, 0, record(&grayLevel)) != 0) return;
        WriteMeasurement(static_cast<float>(c->slice ? c->slice->sliceNumber : 0));
        WriteMeasurement(mean);
        WriteMeasurement(mean);
        WriteMeasurement(static_cast<float>(pad.w));
        WriteMeasurement(static_cast<float>(pad.w) * static_cast<float>(pad.h));
        WriteMeasurement(mean - 50.0f);
        WriteMeasurement(mean / 100.0f);
        WriteCharacteristicEnd();
        uint32_t flags = 0;
        GetInspectionInfo(nullptr, nullptr, nullptr, &flags);
        if (flags & 1) {
            WriteCharacteristicHeader(viewRelative, joint.sortedJointNumber, 0, record(&grayProfile));
            WriteMeasurement(mean);
            WriteCharacteristicEnd();
        }
        // A pin's SPC results are complete on the view's last slice.
        if (c->view && c->viewRelSlice == c->view->sliceCount - 1) {
            // Registered before the pin is counted: a command run once its component is complete is not registered again.
            PostProcessorDispatcher::getInstance()->registerCommand(boost::shared_ptr<PostProcessorCommand>(
                new ImageOpenCommand(joint.componentNumber, record(&componentOpens), commandExecuted)));
            incrementComponentToPinsWithSpcCompleteMap(joint.componentNumber);
        }
    } else {
        if (WriteCharacteristicHeader(viewRelative, joint.sortedJointNumber, 0, record(&background)) == 0) {
            WriteMeasurement(meanInside(image, t_CenterRegion{0, 2, 2, 3, 3}));
            WriteCharacteristicEnd();
        }
        const int32_t degree = mean < minimumGray(c) ? 2 : 0;
        if (WriteCharacteristicHeader(viewRelative, joint.sortedJointNumber, degree, record(&padGray)) == 0) {
            WriteMeasurement(mean);
            WriteCharacteristicEnd();
        }
    }
}

void spin(int32_t micros) {
    if (micros <= 0) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(micros);
    while (std::chrono::steady_clock::now() < until) {
    }
}

int32_t entry(int32_t algorithm, JointContext* c, t_FBRec* image, int32_t angle, uint32_t message) {
    if (message == 17) {
        spin(recorder.workPerJointMicros.load());
        if (c) writeResults(algorithm, c, image);
    }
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
            if (image->pixels)
                call.centrePixel = image->pixels[static_cast<std::size_t>(image->height / 2) * image->width + image->width / 2];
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

t_AlgDescriptor probeDescriptor{"Probe", "$Revision:   1.2  $", 0, reinterpret_cast<t_CharacTable*>(&probeCharacteristics),
                                reinterpret_cast<t_ThreshTable*>(&thresholds1), probe, 0, 0, {0, 0}};
t_AlgDescriptor checkDescriptor{"Check", "$Revision$", 0, reinterpret_cast<t_CharacTable*>(&checkCharacteristics),
                                reinterpret_cast<t_ThreshTable*>(&thresholds2), check,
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
