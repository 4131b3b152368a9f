/*
 * Keeps the state of one board result behind a mutex, so that the board steps and a query may run
 * on different threads. beginBoard withdraws the result and endBoard releases it; in between, and
 * before the first board end, getBoardTestResult returns false.
 */
#include "vexarlib/CIASRsltsCons.h"

CIASRsltsCons::CIASRsltsCons(CVexar* engine, CxLMailBox* mailbox) : engine_(engine), mailbox_(mailbox) {}

int32_t CIASRsltsCons::beginBoard(std::string&) {
    std::lock_guard<std::mutex> lock(mutex_);
    resultAvailable_ = false;
    processedJoints_ = badJoints_ = 0;
    resultsFile_.clear();
    return 0;
}

int32_t CIASRsltsCons::writeViewResults(int32_t view, std::string&) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A view reported twice is held once. beginBoard does not empty this set; clearViewSet does.
    views_.insert(view);
    return 0;
}

int32_t CIASRsltsCons::endBoard(std::string&) {
    std::lock_guard<std::mutex> lock(mutex_);
    resultAvailable_ = true;
    return 0;
}

void CIASRsltsCons::clearJointCounts() {
    std::lock_guard<std::mutex> lock(mutex_);
    processedJoints_ = badJoints_ = 0;
}

void CIASRsltsCons::clearViewSet() {
    std::lock_guard<std::mutex> lock(mutex_);
    views_.clear();
}

bool CIASRsltsCons::getBoardTestResult(int32_t& processedJoints, int32_t& badJoints, std::string& resultsFile,
                                       int32_t& spare) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The outputs keep their old values when there is no result.
    if (!resultAvailable_) return false;
    processedJoints = processedJoints_;
    badJoints = badJoints_;
    resultsFile = resultsFile_;
    spare = 0;
    return true;
}
