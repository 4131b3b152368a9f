#pragma once
// The defect-image collector of the engine, made at Init. Not built yet: a
// board test starts successfully and collection stays off.

#include <cstdint>
#include <string>

class CVexar;

class CIASPlrImg {
public:
    explicit CIASPlrImg(CVexar* engine) : engine_(engine) {}
    virtual ~CIASPlrImg() = default;

    bool StartBoardTest() { return true; }
    void WriteImageCollection() {}
    void SetResultsFileName(const std::string&) {}
    void CountDefect(int32_t, int32_t) {}
    void WriteViewDefectInfo(int32_t) {}
    void FinishBoardTest() {}
    int32_t numDefJointsCapture = 0;

private:
    CVexar* engine_;
};
