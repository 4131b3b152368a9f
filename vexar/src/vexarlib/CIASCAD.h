#pragma once
// The board data of the engine: one object per loaded board, replaced at every
// board load. It holds the board's names and number, its flags and the
// runtime tables (views, view Z offsets, subviews, joints, slice heights,
// slice algorithms, algorithm list, family versions) that the C accessors
// (CadAccessors.h) address in place. A new object is empty (board -1, not
// loaded). Tables are given as bytes (setTable) by the loader or a test.
//
// The file loader, the learned data, the diagnostic switch files, the
// neighbours and the report-CAD names are not built yet: loadBoard throws,
// the learned and diagnostic members do nothing and the name maps stay empty.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "vexarlib/LOAD_BRDCAD_INFO.h"

class CVexar;

class CIASCAD {
public:
    // Bit 0 of the diagnostic mask: the measurement flag, which keeps the second
    // view processor idle.
    static constexpr uint32_t measurementFlag = 0x1;

    struct Table {
        const uint8_t* data = nullptr;
        std::size_t size = 0;
    };

    explicit CIASCAD(CVexar* engine);
    virtual ~CIASCAD();
    CIASCAD(const CIASCAD&) = delete;
    CIASCAD& operator=(const CIASCAD&) = delete;

    int32_t loadBoard(const LOAD_BRDCAD_INFO& request);

    std::string panelName;
    std::string boardName;
    int32_t boardNumber = -1;
    bool loaded = false;
    uint32_t dataFlags = 0;
    uint32_t diagMask = 0;
    bool neighborsWarningShown = false;
    int32_t jointRecordCount = 0;
    int32_t totalSortedJointCount = 0;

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

    // FOV size table, index 1 first.
    std::vector<float> fovMils;

    bool measurementMode() const { return (diagMask & measurementFlag) != 0; }

    void readDiagBitFiles() {}
    void refreshLearnedJointData() {}
    void sendLearnedSubtypeMode() {}
    void finishLearnedSubtypeData(int32_t) {}
    void finishLearnedJointData() {}
    bool checkNeighbors() const { return false; }
    const std::map<int32_t, std::string>& getComponentNameMap() const { return componentNames_; }
    const std::map<int32_t, std::string>& getPackageNameMap() const { return packageNames_; }
    const std::map<int32_t, std::string>& getPinNameMap() const { return pinNames_; }
    void setHasPinNames(bool on) { hasPinNames_ = on; }

    CVexar* engine() const { return engine_; }

private:
    CVexar* engine_;
    Table viewList_, viewDz_, subviews_, joints_, sliceHeights_, sliceAlgs_, algoList_, familyVersions_;
    std::map<std::string, std::vector<uint8_t>> owned_;
    std::map<int32_t, std::string> componentNames_, packageNames_, pinNames_;
    bool hasPinNames_ = false;
};
