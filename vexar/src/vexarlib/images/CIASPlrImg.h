#pragma once
// The engine's defect-image collector (PLR image collection), made at Init.
// Its settings come from PLRIMG.CFG in the calibration folder; while it is on
// for a board test it saves the slice images of views with enough defective
// joints as TIF files, with the view's records ("V%07d.PLR", "J%07d.PLR"),
// into one folder per board test below resPath, and at the board end lists
// the defective joints in DEFLIST.PLR. Any failure while writing turns it off
// for the rest of the test; the inspection goes on.
//
// The view processors count defects and keep images; the results thread
// writes the per-view records and the board end; the host thread starts the
// board test. The lock guards the board test name, the folder state, the
// count of captured views and the defect list; counters are atomic, since
// delayed defects are counted from another thread than the view's own. A view
// processor that finds no board test name yet waits for it up to 5 s.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class EngineServices;

class CIASPlrImg {
public:
    // One item of DEFLIST.PLR (16 bytes, little-endian).
    struct DefectItem {
        int32_t view;
        int32_t joint;        // within the view, from 0
        int32_t sortedJoint;  // the joint record's +4
        int32_t defects;
    };
    static constexpr uint32_t dueBit = 0x80000000u;

    explicit CIASPlrImg(EngineServices* engine);
    virtual ~CIASPlrImg();
    CIASPlrImg(const CIASPlrImg&) = delete;
    CIASPlrImg& operator=(const CIASPlrImg&) = delete;

    // At the start of a run; false makes the start fail.
    bool StartBoardTest();
    // The results file path names this test's image folder.
    void SetResultsFileName(const std::string& path);
    // One failing pass/fail characteristic of joint j of the view (-1: the
    // calling view processor's current view).
    void CountDefect(int32_t joint, int32_t view);
    // On the calling view processor, for its current view, while its images are held.
    void WriteImageCollection();
    // From the results writer after each processed view.
    void WriteViewDefectInfo(int32_t view);
    // From the results writer at the end of the board.
    void FinishBoardTest();

    void MarkViewForDefectInfo(int32_t view);
    void WriteDelayedDefectViews();
    void ReadFamilyFilter(const char* profileFile);
    // The image folder, "\" and the file name.
    void MakePath(const char* fileName, std::string& out) const;

    // Above 0: collection on.
    std::atomic<int32_t> numDefJointsCapture{0};
    int32_t maxNumViewsToCapture = 50;
    int32_t filterOnJointTypes = 0;
    int64_t minReqDiskSpace = 20000000;
    bool familySelected[128] = {};
    std::string resPath;

    // Test access.
    std::string boardTestName() const;
    std::string imageDirectory() const;
    int32_t viewsCaptured() const;
    uint32_t defectCounter(int32_t record) const;
    std::vector<DefectItem> defectList() const;

private:
    void report(uint32_t level, int32_t code, const char* text) const;
    bool on() const { return numDefJointsCapture.load() > 0; }
    void turnOff() { numDefJointsCapture.store(0); }
    // The counter of a joint record, or null outside the board's records.
    std::atomic<uint32_t>* counter(int64_t record) const;
    // The view's first joint record (view record +24), or -1.
    int64_t firstJointRecord(int32_t view) const;
    // Makes the image folder when needed; false (collection off, reported) on failure. Under the lock.
    bool makeDirectoryLocked();
    std::string imageDirectoryLocked() const;
    void sizeCounters(std::size_t records);
    // Writes a record file anew; 0, the file error or 112 for a short write.
    static int32_t writeRecordFile(const std::string& enginePath, const void* data, std::size_t length);

    static constexpr int32_t nameWaitMs = 5000;

    EngineServices* engine_;
    mutable std::mutex lock_;
    std::condition_variable nameSet_;
    std::string boardTestName_;
    std::string rememberedDirectory_;
    bool directoryMade_ = false;
    int32_t viewsCaptured_ = 0;
    int32_t inspectionType_ = 0;
    std::unique_ptr<std::atomic<uint32_t>[]> defectCounters_;
    std::size_t counterCount_ = 0;
    std::size_t counterCapacity_ = 0;
    std::vector<DefectItem> defectList_;
};
