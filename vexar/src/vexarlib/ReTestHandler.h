#pragma once
// The retest handler of the engine, made by the results thread. Not built yet:
// it keeps no retest views and answers every query with nothing to retest.

#include <cstdint>
#include <string>
#include <vector>

class CVexar;

class ReTestHandler {
public:
    explicit ReTestHandler(CVexar* engine) : engine_(engine) {}
    virtual ~ReTestHandler() = default;

    void reset() {}
    void beginInspection() {}
    void compactRetestViews() {}
    void addRetestView(int32_t) {}
    std::vector<int32_t> getRetestViews() const { return {}; }
    void setReTestNumber(int32_t) {}
    // Whether the view is listed for the retest number, and its offset.
    bool getViewDeltaZ(int32_t, int32_t, int32_t& offset) const {
        offset = 0;
        return false;
    }
    // 0 with the number of retests, or an error code with its message.
    int32_t makeViewDeltaZs(std::string& message, int32_t& count) {
        message.clear();
        count = 0;
        return 0;
    }
    int32_t mergeResultFiles(const std::string&, std::string& message) {
        message.clear();
        return 0;
    }
    int32_t numberOfDefects() const { return 0; }

private:
    CVexar* engine_;
};
