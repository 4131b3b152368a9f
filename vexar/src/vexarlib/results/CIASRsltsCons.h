#pragma once
// The results consolidation, made by the results thread with that thread's
// mailbox. For every board the thread calls its board start (which names the
// results file after the start time and the machine id), its per-view step
// once per processed view and its board end, which copies the report-CAD
// file into the results root, writes the results file and clears the joint
// results collection. The host reads the board result (getBoardTestResult).
// It also keeps the map of pins with complete SPC results per component that
// the post-processing dispatcher reads.

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "compat/WorkHold.h"
#include "vexarlib/results/SpcCompletePinMap.h"
#include "vexarlib/records/TDateTime.h"

class EngineServices;
class CxLMailBox;

class CIASRsltsCons {
public:
    static constexpr int32_t reportCadCopyFailed = -104;
    static constexpr std::size_t reportCadHeaderBytes = 304;

    CIASRsltsCons(EngineServices* engine, CxLMailBox* mailbox);

    // The results file of a board test: the results root, the hashed start
    // time ("%m/%d/%y %H:%M:%S") followed by the machine id, and ".RE$". A
    // test whose name is taken (a test started in the same second) takes the
    // next free sequence number n, whose name hashes the time text, a blank and n.
    static std::string resultsFileName(const TDateTime& start, const std::string& machineId, int32_t sequence = 0);
    virtual ~CIASRsltsCons();

    CxLMailBox* mailbox() const { return mailbox_; }

    int32_t beginBoard(std::string& error);
    int32_t writeViewResults(int32_t view, std::string& error);
    // 0; the report-CAD copy's code with its text; or a results file failure's code with its text.
    int32_t endBoard(std::string& error);
    void clearJointCounts();
    // False while no board result is available; the file name is empty when none was written.
    bool getBoardTestResult(int32_t& processedJoints, int32_t& badJoints, std::string& resultsFile, int32_t& spare);
    // The joints of the last board's results file, ascending, and the cause of
    // each joint left out as not measured; both empty when no file was written.
    void getBoardJoints(std::vector<int32_t>& written, std::map<int32_t, std::string>& notMeasured) const;
    std::array<int32_t, 3> getReportCadProgramId() const;
    std::string getReportCadCopyName() const;
    SpcCompletePinMap& getComponentToPinsWithSpcCompleteMap() { return spcComplete_; }

    // Copies the loaded board's report-CAD file into the results root unless
    // the newest copy has the same program identity. 0 or -104 (error text set).
    int32_t copyReportCadFile();
    // The path the board start chose for the results file.
    std::string resultsFilePath() const;

    // The error record: code 0 clears the text and gives 0; otherwise the code is kept with the text.
    int32_t setError(int32_t code, int32_t systemError, const std::string& text);
    std::string errorText() const;

private:
    void releaseClaim();

    EngineServices* engine_;
    CxLMailBox* mailbox_;
    std::atomic<int32_t> processedJoints_{0};
    std::atomic<int32_t> badJoints_{0};
    std::atomic<bool> resultAvailable_{false};
    mutable std::mutex mutex_;  // the texts and the program identity
    std::string resultsFile_;   // the board's results file path
    std::string writtenFile_;   // the same once it was written, else empty
    std::vector<int32_t> writtenJoints_;             // the joints of the written file
    std::map<int32_t, std::string> notMeasured_;     // the joints left out as not measured, their causes
    std::string claim_;         // the hidden file that holds the name from board start to board end
    compat::WorkHold claimHold_;  // held on the claim while the board test lives
    std::array<int32_t, 3> reportCadProgramId_{};
    std::string reportCadCopyName_;
    SpcCompletePinMap spcComplete_;
    int32_t errorCode_ = 0;
    int32_t errorSystemError_ = 0;
    std::string errorText_;
};
