#pragma once
// The engine's retests. The handler collects the views whose joints reported
// defects, reads the retest configuration ("defectanalyzer.cfg": surface
// mode with a z step, whose per-view offsets come from the view surface, or
// MANUAL with numbered offsets; DIAG keeps the previous results file), tells
// the host which views to take again at which offset for each retest number,
// and merges the results file of a retest into the results file before it.
// Made by the results thread. The retest view list and the offset lookups
// hold its lock; configuration, filters and merge run between inspections.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sysframe/CxCriticalSection.h"
#include "vexarlib/results/TResultSection.h"
#include "vexarlib/results/TTestResultHeader.h"
#include "vexarlib/results/ViewSurface.h"

class EngineServices;

class ReTestHandler {
public:
    static constexpr int32_t configurationError = 20;
    static constexpr int32_t memoryFailure = -100;
    static constexpr double maxZOffsetMils = 12.0;
    static constexpr double unitsPerMil = 25400.0;
    using RenameFunction = bool (*)(const std::filesystem::path& from, const std::filesystem::path& to);

    explicit ReTestHandler(EngineServices* pBase);
    virtual ~ReTestHandler();
    ReTestHandler(const ReTestHandler&) = delete;
    ReTestHandler& operator=(const ReTestHandler&) = delete;

    void reset();
    // Start of every inspection, on the host thread before the threads get their start words.
    void beginInspection();
    void addRetestView(int32_t view);
    void compactRetestViews();
    // Compacts the list and returns a copy.
    std::vector<int32_t> getRetestViews();
    void setReTestNumber(int32_t n);
    // Whether the view is listed for the retest number, and its offset.
    bool getViewDeltaZ(int32_t reTestNumber, int32_t view, int32_t& offset);
    // 0 with the number of retests, or an error code with its message (the handler is then reset).
    int32_t makeViewDeltaZs(std::string& message, int32_t& count);
    // Merges the last inspection's results file into the file at the path; 0, or a code with its message.
    int32_t mergeResultFiles(const std::string& oldPath, std::string& message);
    bool checkTestResultHeader() const;
    int32_t numberOfDefects() const { return numberOfDefects_; }

    // Whether a joint's stored records (SPC records, then defect records) fail a filtered measurement.
    bool hasRetestFailure(const uint8_t* records, uint32_t spcLength, uint32_t defectLength) const;
    void buildRetestFilters();

    EngineServices* getBase() const { return pBase; }
    bool surfaceMode() const { return surfaceMode_; }
    bool keepPreviousResults() const { return keepPreviousResults_; }
    int32_t zStep() const { return zStep_; }
    int32_t numberOfReTests() const { return _numberOfReTests; }
    int32_t currentReTestNumber() const { return currentReTestNumber_; }
    const std::vector<int32_t>& fixedZOffsets() const { return fixedZOffsets_; }
    const std::vector<int32_t>& wholeRetestNumbers() const { return wholeRetestNumbers_; }
    // (first, last) legacy characteristic ranges of a legacy family index.
    std::vector<std::pair<int32_t, int32_t>> characteristicRanges(int32_t legacyFamily) const;
    const ViewSurface& viewSurface() const { return *surface_; }
    std::string configurationFile() const;

    static void setRenameFunction(RenameFunction rename);
    // Closes the descriptors of files whose names are gone on the releasing thread (the closing
    // frees them); the previous release is waited for first.
    void releaseLater(std::vector<int> descriptors);

private:
    void readConfiguration(const std::string& path);
    void applyConfigurationLine(const std::string& path, const std::string& line);
    bool previousRetestAtOffset() const;
    int32_t merge(std::string& message);
    void closeAndDelete(bool deleteNewFile);

    EngineServices* pBase;
    CxCriticalSection lock_;
    std::unique_ptr<ViewSurface> surface_;
    std::vector<int32_t> retestViews_;
    int32_t retestViewAdditions_ = 0;
    std::vector<int32_t> fixedZOffsets_;
    std::vector<int32_t> filterFamilies_{23, 3, 12, 30, 24};
    std::vector<int32_t> filterAlgorithms_{21, 4, 10};
    std::vector<std::pair<int32_t, int32_t>> filterPairs_{{15, 3}, {9, 3}};
    std::vector<int32_t> wholeRetestNumbers_;
    std::vector<std::vector<std::pair<int32_t, int32_t>>> characteristicRanges_;  // by legacy family index
    int32_t numberOfDefects_ = 0;
    bool surfaceMode_ = true;
    bool keepPreviousResults_ = false;
    int32_t _numberOfReTests = 0;
    int32_t currentReTestNumber_ = 0;
    int32_t zStep_ = -1;
    bool zStepRead_ = false;
    int32_t lastManualNumber_ = 0;
    int32_t _numResultIndex = 0;

    // The merge.
    TTestResultHeader oldHeader_{};
    TTestResultHeader newHeader_{};
    TResultSection _resultSection{};
    TResultSection newSection_{};
    std::string _oldResultFile;
    std::string _newResultFile;
    std::string mergeFile_;
    std::filesystem::path mergePath_;
    std::thread releaser_;
};
