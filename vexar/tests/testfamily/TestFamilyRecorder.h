#pragma once
// What the test family (Image.so) saw: one entry per message it received, with
// the joint context and image it was given. The recorder lives in the plug-in;
// tests reach it through the export TestFamilyRecorderAddr. The family can
// also spend a set time on every joint (for benchmarks) and stop recording,
// and its "BGA_OPEN" commands note the components they ran for. A process
// that reads no record (vexarhost) sets TESTFAMILY_RECORDING=0 before the
// family loads, and nothing is recorded.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "vexarlib/alginterface/JointContext.h"
#include "vexarlib/records/t_FBRec.h"
#include "vexarlib/records/t_LocationRecord.h"

struct TestFamilyCall {
    uint32_t message = 0;
    int32_t algorithm = 0;      // which of the family's algorithms was entered
    int32_t processor = -1;     // SYS_ProcId of the call
    bool hasContext = false;
    int32_t viewNumber = -1;
    int32_t viewRelSlice = -1;
    int32_t viewRelSubview = -1;
    int32_t jointNumber = -1;
    int32_t cadIndex = -1;
    int32_t sortedJoint = -1;
    int32_t absoluteJoint = -1;
    int32_t contextFamily = -1;
    int32_t contextAlgorithm = -1;
    int32_t contextMessage = -1;
    int32_t contextProcessor = -1;
    int32_t subviewAngle = 0;
    int32_t angle = 0;          // the angle argument
    const t_FBRec* image = nullptr;
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    uint32_t imageFlags = 0;
    float firstPixel = 0.0f;
    float centrePixel = 0.0f;  // pixel (width / 2, height / 2)
    float milsPerPixel = 0.0f;
    bool hasLocation = false;
    t_LocationRecord location{};
};

class TestFamilyRecorder {
public:
    void record(const TestFamilyCall& call) {
        if (!recording.load()) return;
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(call);
    }
    std::vector<TestFamilyCall> calls() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.clear();
        executedCommands_.clear();
    }
    // Components whose "BGA_OPEN" command ran, in order.
    void commandExecuted(int32_t component) {
        std::lock_guard<std::mutex> lock(mutex_);
        executedCommands_.push_back(component);
    }
    std::vector<int32_t> executedCommands() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return executedCommands_;
    }

    std::atomic<bool> recording{!offByEnvironment()};
    std::atomic<int32_t> workPerJointMicros{0};
    // When cleared, the family writes no results.
    std::atomic<bool> writeResults{true};
    // When set, the first algorithm walks the subview's joints itself during 16.
    std::atomic<bool> walkDuringFirstPass{false};

private:
    static bool offByEnvironment() {
        const char* v = std::getenv("TESTFAMILY_RECORDING");
        return v && std::strcmp(v, "0") == 0;
    }

    mutable std::mutex mutex_;
    std::vector<TestFamilyCall> calls_;
    std::vector<int32_t> executedCommands_;
};

extern "C" TestFamilyRecorder* TestFamilyRecorderAddr();
