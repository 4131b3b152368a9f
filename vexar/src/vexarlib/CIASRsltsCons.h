#pragma once
// The results consolidation, made by the results thread with that thread's
// mailbox. For every board the thread calls its board start, its per-view step
// and its board end. Not built yet: every step succeeds and writes nothing;
// after a board end the board result is available with counts 0 and no file.

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>

class CVexar;
class CxLMailBox;

class CIASRsltsCons {
public:
    CIASRsltsCons(CVexar* engine, CxLMailBox* mailbox);
    virtual ~CIASRsltsCons() = default;

    CxLMailBox* mailbox() const { return mailbox_; }

    int32_t beginBoard(std::string& error);
    int32_t writeViewResults(int32_t view, std::string& error);
    int32_t endBoard(std::string& error);
    void clearJointCounts();
    void clearViewSet();
    // False while no board result is available.
    bool getBoardTestResult(int32_t& processedJoints, int32_t& badJoints, std::string& resultsFile, int32_t& spare);
    std::map<int32_t, int32_t>& getComponentToPinsWithSpcCompleteMap() { return spcComplete_; }

private:
    CVexar* engine_;
    CxLMailBox* mailbox_;
    std::mutex mutex_;
    bool resultAvailable_ = false;
    int32_t processedJoints_ = 0;
    int32_t badJoints_ = 0;
    std::string resultsFile_;
    std::set<int32_t> views_;
    std::map<int32_t, int32_t> spcComplete_;
};
