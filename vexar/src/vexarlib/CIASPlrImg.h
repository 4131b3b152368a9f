#pragma once
// The defect-image collector of the engine, made at Init. Not built yet: a
// board test starts successfully and collection stays off.

#include <cstdint>

class CVexar;

class CIASPlrImg {
public:
    explicit CIASPlrImg(CVexar* engine) : engine_(engine) {}
    virtual ~CIASPlrImg() = default;

    bool StartBoardTest() { return true; }
    void WriteImageCollection() {}
    int32_t numDefJointsCapture = 0;

private:
    CVexar* engine_;
};
