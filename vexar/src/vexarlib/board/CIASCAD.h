#pragma once
// The board data of the engine: one object per loaded board, replaced at every
// board load (CVexar::LoadBoardCAD). loadBoard reads the board's runtime files
// (panel and board records, the tables of views, view Z offsets,
// subviews, joints, slice heights, slice algorithms, algorithm list and
// family versions, the algorithm configuration, solder thickness set-up,
// thresholds, diagnostic switches, learned data, pin neighbours and report-CAD
// names) and checks every table against the board record's counts and the
// indexes its records use; the C accessors (CadAccessors.h) then address the
// records in place. A failed load throws its text; the caller discards the
// object. A new object is empty (board -1, not loaded). Tables can also be
// given as bytes (setTable) by a test.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtimefiles/BoardRecord.h"
#include "runtimefiles/PanelRecord.h"
#include "vexarlib/records/LOAD_BRDCAD_INFO.h"
#include "vexarlib/calibration/SolderCalInfo.h"
#include "vexarlib/calibration/SolderGainRecord.h"
#include "vexarlib/records/ThresholdMessageRecord.h"
#include "vexarlib/records/t_AlgCfgRecord.h"

class EngineServices;
struct t_ThreshTable;
class CxGlbMem;
class CxObj;
class NeighborManager;
class PinNeighborRecord;
class ThickCalDict;

class CIASCAD {
public:
    // Data flags.
    static constexpr uint32_t useLearnedJoint = 0x1;
    static constexpr uint32_t useLearnedSubtype = 0x2;
    static constexpr uint32_t learnSubtype = 0x4;
    static constexpr uint32_t learnJoint = 0x8;
    // Bits of the diagnostic mask: bit 0 the measurement flag, which keeps the
    // second view processor idle; the learning switches.
    static constexpr uint32_t measurementFlag = 0x1;
    static constexpr uint32_t learnJointMask = 0x20000;
    static constexpr uint32_t learnSubtypeMask = 0x40000;
    // Longest panel and board names of a load request.
    static constexpr std::size_t maxNameLength = 127;
    // Entries of a thickness table and its file size.
    static constexpr int32_t thicknessTableValues = 769;
    static constexpr int32_t thicknessTableBytes = thicknessTableValues * 4;
    // Longest line of the thresholds and cross-reference files.
    static constexpr std::size_t maxLineLength = 255;

    using FrameGrabberRecord = std::array<int16_t, 11>;
    struct Table {
        const uint8_t* data = nullptr;
        std::size_t size = 0;
    };
    struct CrossReferenceEntry {
        int32_t solderIndex = 0;
        int32_t cameraSetting = 0;
        int32_t fovIndex = 0;
        float fovMils = 0.0f;
        std::string tableName;  // calibration-object mode only
    };
    struct LearnedSubtypeKey {
        int32_t family;
        int32_t index;
        int32_t length;
    };
    // Renames a file over another; the learned data go through it (tests make it fail).
    using RenameFunction = bool (*)(const std::string& from, const std::string& to);

    explicit CIASCAD(EngineServices* engine);
    virtual ~CIASCAD();
    CIASCAD(const CIASCAD&) = delete;
    CIASCAD& operator=(const CIASCAD&) = delete;

    int32_t loadBoard(const LOAD_BRDCAD_INFO& request);
    // The checks loadBoard makes of a compiled board's own files, for a reader
    // outside the engine: board `number`'s record of BOARD.RTF (the panel
    // folder above `boardFolder`), the tables of views, subviews, joints, slice
    // heights, slice algorithms and algorithms and the report-CAD names, all
    // read from `boardFolder`. No family is started and nothing is written. A
    // refusal throws as loadBoard does, its reasons in the log. The region
    // checks take frameWidth and frameHeight as they are set.
    void readBoardFiles(const std::string& boardFolder, int32_t number);

    std::string panelName;
    std::string boardName;
    int32_t boardNumber = -1;
    bool loaded = false;
    uint32_t dataFlags = 0;
    uint32_t diagMask = 0;
    // Set by the first warning of checkNeighborsFile; cleared at board load and inspection start.
    std::atomic<bool> neighborsWarningShown{false};
    int32_t jointRecordCount = 0;
    int32_t totalSortedJointCount = 0;
    BoardRecord boardRecord{};
    PanelRecord panelRecord{};
    int32_t learnedJointRecordSize = 0;
    int32_t familyVersionCount = 0;
    int32_t crossReferenceCount = 0;
    // FOV size table, index 1 first.
    std::vector<float> fovMils;
    // The machine's frame, which the joints' regions must lie within one frame of (set by the engine).
    static constexpr int32_t defaultFrameSize = 512;
    int32_t frameWidth = defaultFrameSize;
    int32_t frameHeight = defaultFrameSize;

    // One of "VIEWLIST.RTF", "VIEW_DZ.RTF", "SUBVIEWS.RTF", "JOINTLST.RTF",
    // "SLICE_ZS.RTF", "SLICEALG.RTF", "ALGOLIST.RTF", "ALGO_VER.RTF" (case-insensitive).
    // Returns false for another name.
    bool setTable(const std::string& fileName, std::vector<uint8_t> bytes);
    const Table& viewList() const { return viewList_; }
    const Table& viewDz() const { return viewDz_; }
    const Table& subviews() const { return subviews_; }
    const Table& joints() const { return joints_; }
    const Table& sliceHeights() const { return sliceHeights_; }
    const Table& sliceAlgs() const { return sliceAlgs_; }
    const Table& algoList() const { return algoList_; }
    const Table& familyVersions() const { return familyVersions_; }
    int32_t viewCount() const { return static_cast<int32_t>(viewList_.size / 64); }
    const std::vector<int32_t>& algorithmConfiguration() const { return configuration_; }
    // The record of dispatcher messages 2, 7, 10 and 30 over the configuration copy.
    t_AlgCfgRecord configurationRecord();

    bool measurementMode() const { return (diagMask & measurementFlag) != 0; }

    // Thresholds file and diagnostic switch files.
    // 0 with the record filled, or the engine error 16, 17, 18 or 19.
    static int32_t parseThresholdLine(const std::string& line, ThresholdMessageRecord& record);
    // What is wrong with a line's value ("subtype S, threshold T: the value ... is not a finite
    // number" or "... is outside MIN to MAX" of the loaded family's threshold), or "".
    static std::string thresholdValueProblem(const std::string& line);
    // What is wrong with the form of a line, whatever family it names ("\"tunned\" is not ...",
    // "missing"), with the field it is in ("state", "value"; empty for the line as a whole), or "".
    // The value's own number is judged by thresholdValueProblem.
    static std::string thresholdLineProblem(const std::string& line, std::string& field);
    // "is outside MIN to MAX" when the table holds the named threshold and the value lies beyond its
    // bounds, else "". The engine's load and the board compiler judge values by this one rule.
    static std::string thresholdBoundProblem(const t_ThreshTable* table, const std::string& name, float value);
    void readThresholdFile(uint32_t& flags);
    // Returns the bits of the diagnostic mask that changed.
    uint32_t readDiagBitFiles();
    int32_t sendDiagCommand(int32_t family, int32_t algorithm, uint32_t bits, uint32_t mask);

    // FOV cross reference and solder thickness set-up.
    int32_t readFovCrossReference();
    void readFovFrameGrabberTables();
    void loadSolderThicknessTables();
    const std::vector<CrossReferenceEntry>& crossReference() const { return crossReference_; }
    // The 8 records of an FOV index (from 1), or null.
    const FrameGrabberRecord* frameGrabberRecords(int32_t fovIndex) const;
    // The calibration information of a solder thickness index; null outside the array.
    const SolderCalInfo* solderCalInfo(int32_t index) const;
    // Gain and offset from records 0 and g of an FOV; false when record 0's values 3 and 4 are equal.
    static bool thicknessGain(const FrameGrabberRecord& r0, const FrameGrabberRecord& rg, float& gain,
                              float& offset);

    // Learned joint and subtype data.
    void prepareLearnedJointData(int32_t size);
    void refreshLearnedJointData();
    void readLearnedSubtypeData();
    void sendLearnedSubtypeMode();
    int32_t writeLearnedSubtypeRecord(int32_t family, int32_t index, const void* data, int32_t length);
    int32_t finishLearnedSubtypeData(int32_t code);
    void finishLearnedJointData();
    void openLearnedJointMap(const std::string& path, int32_t size, uint32_t flag);
    // Record i of the learned joint file in use, or null.
    void* learnedJointRecord(int32_t i) const;
    const std::vector<LearnedSubtypeKey>& writtenLearnedSubtypeKeys() const { return writtenKeys_; }
    static void setRenameFunction(RenameFunction rename);

    // Pin neighbours.
    bool checkNeighbors();
    const PinNeighborRecord* pinNeighborRecord(int32_t component, int32_t pin) const;
    const NeighborManager* neighborManager() const { return neighbors_.get(); }

    // Report-CAD names.
    const std::map<int32_t, std::string>& getComponentNameMap() const { return componentNames_; }
    const std::map<int32_t, std::string>& getPackageNameMap() const { return packageNames_; }
    const std::map<int32_t, std::string>& getPinNameMap() const { return pinNames_; }
    std::map<int32_t, std::string>& getComponentNameMap() { return componentNames_; }
    std::map<int32_t, std::string>& getPackageNameMap() { return packageNames_; }
    std::map<int32_t, std::string>& getPinNameMap() { return pinNames_; }
    void setHasPinNames(bool on) { hasPinNames_ = on; }
    bool hasPinNames() const { return hasPinNames_; }

    EngineServices* engine() const { return engine_; }

private:
    using Map = std::unique_ptr<CxGlbMem>;

    CxObj* log() const;
    [[noreturn]] void fail(const char* reportFormat, const std::string& path, const char* thrown,
                           const std::string& detail = {});
    // Loading steps.
    // A file of the panel's or of the board's load folder: the engine's, or below
    // the folder readBoardFiles was given.
    std::string panelFile(std::string_view name) const;
    std::string boardFile(std::string_view name) const;
    void checkRequest(const LOAD_BRDCAD_INFO& request);
    void refuseLinkedFolders();
    void readPanelRecord();
    void readBoardRecord();
    void checkBoardName(const LOAD_BRDCAD_INFO& request);
    Map mapTable(const std::string& file, const char* reportFormat, const char* thrown, Table& table);
    // The whole file into memory the board data own; false when it cannot be read.
    bool readTableBytes(const std::string& file, Table& table);
    void readTable(const std::string& file, const char* reportFormat, const char* thrown, Table& table);
    // "Board N of <BOARD.RTF path> gives", before the board record's counts in messages.
    std::string boardRecordSource() const;
    // Refuses the load when a field of the board record lies outside [low, high].
    void checkBoardField(const char* field, int64_t value, int64_t low, int64_t high, const char* bound);
    void checkViewList();
    void readLinkedTables();
    void prepareViewDz();
    void mapFamilyVersions();
    void checkTables();
    void checkViewSolderIndexes();
    void copyConfiguration();
    void startBoardType();
    void loadNeighbors();
    void readReportCad();
    // Parts of the solder set-up.
    void readCrossReferenceLine(const std::string& path, const std::string& line, std::size_t lineNumber,
                                bool calibrationMode);
    void setUpCalibrationObjects();
    void setUpThicknessTables();
    SolderCalInfo& solderElement(int32_t index);
    // Parts of the learned data.
    void buildLearnedJointFile(std::FILE* old, uint32_t oldSize, int32_t newSize);
    int32_t appendOldLearnedSubtypeRecords();

    EngineServices* engine_;
    std::string filesFolder_;  // readBoardFiles' board folder; empty for a load
    std::string secondBoardName_;
    std::FILE* panelFile_ = nullptr;
    Table viewList_, viewDz_, subviews_, joints_, sliceHeights_, sliceAlgs_, algoList_, familyVersions_;
    Map configurationMap_, learnedJointMap_;
    // The tables' bytes, by file (read at load) or by table name (setTable).
    std::map<std::string, std::vector<uint8_t>> owned_;
    std::vector<int32_t> configuration_;

    std::vector<CrossReferenceEntry> crossReference_;
    std::vector<FrameGrabberRecord> frameGrabber_;  // 8 per FOV
    std::vector<float> thicknessTables_;            // one table per cross-reference entry
    std::vector<SolderGainRecord> gainRecords_;     // one per cross-reference entry
    std::vector<SolderCalInfo> solderCalInfo_;      // by solder thickness index
    std::unique_ptr<ThickCalDict> thicknessCalibrations_;

    std::FILE* learnedSubtypeOut_ = nullptr;
    std::vector<LearnedSubtypeKey> writtenKeys_;
    int32_t lastEndCode_ = 0;

    std::unique_ptr<NeighborManager> neighbors_;
    std::map<int32_t, std::string> componentNames_, packageNames_, pinNames_;
    bool hasPinNames_ = false;
};
