#pragma once
// The runtime-folder fixtures of the board data tests, written by the
// library's writer: a panel of two boards (board 2 is the one loaded) with
// three views of 2, 3 and 2 slices, five subviews (one at 45 degrees), joints
// of one and two records (flags 0x08 and 0x10), a 9-ball BGA, a QFP and two
// chips, report-CAD names in the long form, a neighbours file, a thresholds
// file, a diagnostic switch file and thickness tables; and a test fixture
// with the host environment, the loaded test family and the writer's roots.

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../EngineHarness.h"
#include "runtimefiles/RuntimeFolderWriter.h"
#include "runtimefiles/RuntimePanel.h"
#include "sysframe/CxLog.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/base/EngineDirectories.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/records/LOAD_BRDCAD_INFO.h"
#include "vexarlib/records/t_DiagBitsMsg.h"

namespace rttest {

inline RuntimeBoard::JointRecord record(int16_t x, int16_t y, uint16_t flags = 0, float pitch = 20.0f) {
    RuntimeBoard::JointRecord r;
    r.pitchMils = pitch;
    r.interPadDistance = 4;
    r.exclusionMask = static_cast<uint16_t>(x & 3);
    r.flags = flags;
    r.first = {0, x, y, 6, 6};
    r.second = {1, x, static_cast<int16_t>(y + 3), 3, 3};
    return r;
}

// Joints of one component: `records` per joint, the first carrying `flags`.
inline std::vector<RuntimeBoard::Joint> joints(int16_t component, int32_t firstSorted, int16_t firstPin, int32_t count,
                                               uint16_t pins, int32_t records = 1, uint16_t flags = 0) {
    std::vector<RuntimeBoard::Joint> out;
    for (int32_t j = 0; j < count; ++j) {
        RuntimeBoard::Joint joint;
        joint.sortedJointNumber = firstSorted + j;
        joint.componentNumber = component;
        joint.pinNumber = static_cast<int16_t>(firstPin + j);
        joint.componentPinCount = pins;
        joint.records = {record(static_cast<int16_t>(8 + 4 * j), static_cast<int16_t>(12 + component), flags)};
        for (int32_t r = 1; r < records; ++r)
            joint.records.push_back(record(static_cast<int16_t>(10 + 4 * j), static_cast<int16_t>(30 + r)));
        out.push_back(joint);
    }
    return out;
}

inline RuntimeBoard::Subview subview(int32_t angle, int16_t subtype, std::vector<RuntimeBoard::Joint> js,
                                     int32_t slices) {
    RuntimeBoard::Subview s;
    s.angle = angle;
    s.jointType = static_cast<int16_t>(1 + subtype);
    s.subtype = subtype;
    s.joints.assign(js.begin(), js.end());
    for (int32_t i = 0; i < slices; ++i) {
        RuntimeBoard::SliceAlgorithms a;
        a.sliceZone = i;
        a.sliceNumber = i;
        if (i == 0)
            a.algorithms = {{1, 1}, {1, 2}};
        else
            a.algorithms = {{1, 2}};
        s.slices.push_back(a);
    }
    return s;
}

inline RuntimeBoard::View view(int32_t x, int16_t solder, int16_t fov, std::vector<int32_t> heights) {
    RuntimeBoard::View v;
    v.centreX = x;
    v.centreY = 2 * x + 5;
    v.solderIndex = solder;
    v.fovIndex = fov;
    v.viewHeight = 1000 + x;
    v.flags = 0x10;
    v.sliceHeights = std::move(heights);
    return v;
}

// Board 2 of the fixture panel.
inline RuntimeBoard fixtureBoard() {
    RuntimeBoard b;
    b.name = "BOARD2";
    b.fovMils = {400.0f, 650.0f};
    RuntimeBoard::View v0 = view(100000, 0, 1, {0, 25400});
    v0.subviews.push_back(subview(0, 0, joints(0, 0, 1, 9, 9), 2));                                // BGA U1
    v0.subviews.push_back(subview(45, 1, joints(1, 9, 1, 4, 8, 2, JointListRecord::flagNextPad), 2));  // QFP U2
    RuntimeBoard::View v1 = view(200000, 1, 2, {-12700, 0, 12700});
    v1.subviews.push_back(subview(0, 2, joints(2, 17, 1, 2, 2, 2, JointListRecord::flagThroughHole), 3));  // C1
    v1.subviews.push_back(subview(90, 2, joints(3, 19, 1, 2, 2), 3));                                      // R1
    RuntimeBoard::View v2 = view(300000, 0, 1, {0, 50800});
    v2.subviews.push_back(subview(180, 1, joints(1, 13, 5, 4, 8, 2, JointListRecord::flagNextPad), 2));  // QFP U2
    b.views = {v0, v1, v2};
    b.fovXref = {{0, 3, 1, 400.0f, ""}, {1, 5, 2, 650.0f, ""}};
    std::vector<std::string> pins;
    for (const char* p : {"A1", "A2", "A3", "B1", "B2", "B3", "C1", "C2", "C3"}) pins.push_back(p);
    for (int i = 1; i <= 8; ++i) pins.push_back(std::to_string(i));
    for (const char* p : {"1", "2", "1", "2"}) pins.push_back(p);
    b.reportCad = RuntimeBoard::ReportCad::fromNames(
        {{"U1", "BGA9"}, {"U2", "QFP8"}, {"C1", "CHIP0603"}, {"R1", "CHIP0603"}}, pins);
    b.reportCad->identity = {11, 22, 33};
    return b;
}

inline RuntimeBoard otherBoard() {
    RuntimeBoard b;
    b.name = "BOARD1";
    b.fovMils = {500.0f};
    RuntimeBoard::View v = view(5000, 0, 1, {0});
    v.subviews.push_back(subview(0, 0, joints(0, 0, 1, 2, 2), 1));
    b.views = {v};
    return b;
}

inline RuntimePanel fixturePanel() {
    RuntimePanel p;
    p.name = "PANEL1";
    p.boards = {otherBoard(), fixtureBoard()};
    p.algoVer = std::vector<AlgoVerRecord>{AlgoVerRecord{1, 100, "Image"}};
    p.thresholds = std::vector<std::string>{
        "# thresholds of PANEL1",
        RuntimePanel::thresholdLine("Image", "Check", 0, "MAX_GRAY", 190.0f, "", "", "initial"),
        RuntimePanel::thresholdLine("Image", "Probe", 0, "MIN_GRAY", 42.5f, "gray", "", "tuned"),
        RuntimePanel::thresholdLine("Image", "Check", 1, "MAX_GRAY", 180.0f, "", "", "TUNED"),
        RuntimePanel::thresholdLine("Image", "Check", 2, "MAX_GRAY", 170.0f, "", "", "not tuned"),
        RuntimePanel::thresholdLine("Image", "Probe", 0, "USE_LEARNED_JOINT", 1.0f, "", "", "tuned"),
    };
    RuntimePanel::Neighbors n;
    for (int32_t pin = 1; pin <= 9; ++pin) {
        RuntimePanel::NeighborRecord r;
        r.sufficientNeighbors = pin != 5;
        r.packageName = "BGA9";
        r.pinName = std::string(1, static_cast<char>('A' + (pin - 1) / 3)) + std::to_string((pin - 1) % 3 + 1);
        r.pinNumber = pin;
        r.x = 1.5 * pin;
        r.y = -0.25 * pin;
        r.neighbors = {pin > 1 ? pin - 1 : 0, pin < 9 ? pin + 1 : 0};
        n.records.push_back(r);
    }
    n.components = {{2, 0, "U1", "BGA9"}, {2, 1, "U2", "QFP8"}, {1, 0, "U9", "BGA9"}};
    p.neighbors = n;
    p.diagSwitches["DIAGBITS.MRF"] = {DiagSwitchRecord{1, 1, 0x100}};
    std::vector<float> tt(RuntimePanel::thicknessTableValues);
    for (std::size_t i = 0; i < tt.size(); ++i) tt[i] = 0.5f * static_cast<float>(i);
    p.thicknessTables[{400, 3}] = tt;
    return p;
}

// Writer roots over a host environment's folders.
inline RuntimeFolderWriter::Roots rootsOf(const std::filesystem::path& work, const std::filesystem::path& rel,
                                          int32_t flags = 0) {
    RuntimeFolderWriter::Roots r;
    r.rtf = work / "rtf";
    r.cad = work / "cad";
    r.rel = rel;
    r.voz = rel / "voz";
    r.cadFlags = flags;
    return r;
}

// The files of the folders a writer fills below a host environment, to put
// back between cases faster than writing them again.
using Snapshot = std::map<std::filesystem::path, std::string>;

inline std::vector<std::filesystem::path> writtenFolders(const std::filesystem::path& work,
                                                         const std::filesystem::path& rel) {
    return {work / "rtf", work / "cad", rel / "CALIB", rel / "voz"};
}

inline Snapshot snapshotOf(const std::filesystem::path& work, const std::filesystem::path& rel) {
    Snapshot s;
    for (const auto& folder : writtenFolders(work, rel)) {
        if (!std::filesystem::exists(folder)) continue;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
            if (e.is_regular_file()) s[e.path()] = twtest::readFileBytes(e.path());
    }
    return s;
}

inline void restoreOf(const Snapshot& s, const std::filesystem::path& work, const std::filesystem::path& rel) {
    std::vector<std::filesystem::path> extra;
    for (const auto& folder : writtenFolders(work, rel)) {
        if (!std::filesystem::exists(folder)) continue;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
            if (e.is_regular_file() && !s.count(e.path())) extra.push_back(e.path());
    }
    for (const auto& p : extra) std::filesystem::remove(p);
    for (const auto& [path, bytes] : s) twtest::writeFileBytes(path, bytes);
}

inline LOAD_BRDCAD_INFO request(const std::string& panel = "PANEL1", const std::string& board = "BOARD2",
                                int32_t number = 2, int32_t flags = 0) {
    LOAD_BRDCAD_INFO r{};
    r.cadFlags = flags;
    r.boardNumber = number;
    std::strncpy(r.boardName, board.c_str(), sizeof r.boardName - 1);
    std::strncpy(r.panelName, panel.c_str(), sizeof r.panelName - 1);
    return r;
}

// The host environment with the test family loaded by the dispatcher, and a
// writer aimed at its roots. Loads run on a board data object of their own.
class RuntimeFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        CxLog::clear();
        EngineDirectories{};
        setCadContext(0, nullptr, 0, 0);
        ASSERT_EQ(ProcessADMsg(0, nullptr), 0);
    }
    void TearDown() override {
        CIASCAD::setRenameFunction(nullptr);
        t_DiagBitsMsg clearAll{0, 0, 0, ~0u};  // switch bits stay with the loaded family otherwise
        ProcessADMsg(6, &clearAll);
        ProcessADMsg(12, nullptr);
    }

    RuntimeFolderWriter writer(int32_t flags = 0) const {
        return RuntimeFolderWriter(rootsOf(dir.path(), env.releaseRoot(), flags));
    }
    std::filesystem::path boardFolder(const std::string& board = "BOARD2") const {
        return writer().boardLoadDirectory("PANEL1", board);
    }
    std::filesystem::path panelFolder() const { return writer().panelLoadDirectory("PANEL1"); }
    void write(const RuntimePanel& panel, int32_t flags = 0) const { writer(flags).write(panel); }

    Snapshot snapshot() const { return snapshotOf(dir.path(), env.releaseRoot()); }
    void restore(const Snapshot& s) const { restoreOf(s, dir.path(), env.releaseRoot()); }

    // Loads on a new board data object; the thrown text, or "" when it loaded.
    std::string load(CIASCAD& cad, const LOAD_BRDCAD_INFO& r = request()) {
        try {
            cad.loadBoard(r);
            return "";
        } catch (const std::exception& e) {
            return e.what();
        }
    }

    twtest::TempDir dir;
    vexarhost::HostEnvironment env{dir.path(), {{"Image.so", enginetest::familyDir() / "Image.so"}}, ""};
};

}  // namespace rttest
