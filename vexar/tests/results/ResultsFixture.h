#pragma once
// Fixtures of the results tests: results made by hand with their legacy
// numbers, a small board put straight into an engine, golden bytes, and the
// fixture panel of the end-to-end runs (two views: a 9-ball BGA and two
// chips; images drawn as bright pads on a darker board with chosen pads
// planted dark) written by the runtime folder writer.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../EngineHarness.h"
#include "ResFileReader.h"
#include "TestSupport.h"
#include "machipc/PgmFile.h"
#include "runtimefiles/RuntimeFolderWriter.h"
#include "runtimefiles/RuntimePanel.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/engine/CVexar.h"
#include "vexarlib/records/LOAD_BRDCAD_INFO.h"
#include "vexarlib/results/JointResultsCollection.h"
#include "vexarlib/results/Result.h"

namespace restest {

inline JointResultsCollection& collection() { return *JointResultsCollection::getInstance(); }

struct Legacy {
    uint8_t family = 1;
    uint8_t characteristic = 1;
    uint16_t cumulative = 1;
    uint8_t flags = 0x84;
    uint8_t degree = 0;
    uint8_t measurement = 0;
};

inline Result* result(ResultType type, float value, Legacy l = {}, bool pass = true) {
    auto* r = new Result(type, value, pass);
    r->setLegacyFamilyIndex(l.family);
    r->setLegacyCharacteristicIndex(l.characteristic);
    r->setLegacyCumulativeCharacteristicIndex(l.cumulative);
    r->setLegacyFlags(l.flags);
    r->setLegacyDefectDegree(l.degree);
    r->setLegacyMeasurementNumber(l.measurement);
    return r;
}

// A board of `joints` joints (sorted 0 to joints - 1) in one view, component 0.
inline RuntimeBoard smallBoard(int32_t joints) {
    RuntimeBoard b;
    b.fovMils = {400.0f};
    RuntimeBoard::View v;
    RuntimeBoard::Subview sv;
    for (int32_t j = 0; j < joints; ++j) {
        RuntimeBoard::Joint joint;
        joint.sortedJointNumber = j;
        joint.pinNumber = static_cast<int16_t>(j + 1);
        joint.componentPinCount = static_cast<uint16_t>(joints);
        joint.records[0].first = {0, static_cast<int16_t>(10 + 6 * j), 10, 4, 4};
        sv.joints.push_back(joint);
    }
    sv.slices = {RuntimeBoard::SliceAlgorithms{0, 1, {{1, 1}, {1, 2}}}};
    v.subviews.push_back(sv);
    b.views.push_back(v);
    return b;
}

// Compares bytes with a golden file kept with the tests (TW_UPDATE_GOLDEN=1 writes it).
inline ::testing::AssertionResult sameAsGolden(const std::filesystem::path& golden, const std::string& actual) {
    const std::filesystem::path p = twtest::sourceDir() / golden;
    if (const char* u = std::getenv("TW_UPDATE_GOLDEN"); u && std::string(u) == "1") {
        twtest::writeFileBytes(p, actual);
        return ::testing::AssertionSuccess();
    }
    if (!std::filesystem::exists(p)) return ::testing::AssertionFailure() << "golden file missing: " << p;
    const std::string expected = twtest::readFileBytes(p);
    const std::size_t n = std::min(expected.size(), actual.size());
    for (std::size_t i = 0; i < n; ++i)
        if (expected[i] != actual[i])
            return ::testing::AssertionFailure() << "first difference at byte " << i << " of " << p;
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure() << "sizes " << expected.size() << " and " << actual.size() << " of " << p;
    return ::testing::AssertionSuccess();
}

inline std::vector<uint8_t> bytesOf(const std::filesystem::path& p) {
    const std::string s = twtest::readFileBytes(p);
    return std::vector<uint8_t>(s.begin(), s.end());
}

inline resdump::ResFileContents decode(const std::filesystem::path& p) { return resdump::ResFileReader::read(bytesOf(p)); }

// The records of a decoded joint as (defect, characteristic index) pairs, in file order.
inline std::vector<std::pair<bool, int>> recordKinds(const resdump::Joint& j) {
    std::vector<std::pair<bool, int>> out;
    for (const auto& r : j.records) out.emplace_back(r.defect, r.characteristicIndex);
    return out;
}

// The end-to-end panel: board 1 "BOARD1" of "PANEL1" with view 0 (the BGA U1,
// joints 0 to 8 on a 3 x 3 grid) and view 1 (the chips C1 and R1, joints 9 to
// 12), two slices each: slice 0 runs Check, slice 1 Probe.
struct EndToEnd {
    static constexpr int32_t joints = 13;
    static constexpr float boardGray = 60.0f;
    static constexpr float padGray = 200.0f;
    static constexpr float plantedGray = 5.0f;  // below Probe's MIN_GRAY of 10

    static RuntimeBoard::Joint joint(int32_t sorted, int16_t component, int16_t pin, uint16_t pins, int16_t x, int16_t y) {
        RuntimeBoard::Joint j;
        j.sortedJointNumber = sorted;
        j.componentNumber = component;
        j.pinNumber = pin;
        j.componentPinCount = pins;
        j.records[0].first = {0, x, y, 6, 6};
        j.records[0].second = {1, x, static_cast<int16_t>(y + 3), 3, 3};
        return j;
    }
    static RuntimeBoard::Subview subview(std::vector<RuntimeBoard::Joint> joints) {
        RuntimeBoard::Subview s;
        s.joints.assign(joints.begin(), joints.end());
        s.slices = {RuntimeBoard::SliceAlgorithms{0, 0, {{1, 2}}}, RuntimeBoard::SliceAlgorithms{1, 1, {{1, 1}}}};
        return s;
    }
    static RuntimePanel panel(std::array<int32_t, 3> identity = {11, 22, 33}) {
        RuntimeBoard b;
        b.name = "BOARD1";
        b.fovMils = {400.0f};
        RuntimeBoard::View v0, v1;
        v0.sliceHeights = v1.sliceHeights = {0, 25400};
        std::vector<RuntimeBoard::Joint> bga;
        for (int32_t k = 0; k < 9; ++k)
            bga.push_back(joint(k, 0, static_cast<int16_t>(k + 1), 9, static_cast<int16_t>(12 + 14 * (k % 3)),
                                static_cast<int16_t>(10 + 12 * (k / 3))));
        v0.subviews = {subview(bga)};
        v1.centreX = 400000;
        v1.subviews = {subview({joint(9, 1, 1, 2, 12, 20), joint(10, 1, 2, 2, 24, 20)}),
                       subview({joint(11, 2, 1, 2, 40, 20), joint(12, 2, 2, 2, 52, 20)})};
        b.views = {v0, v1};
        std::vector<std::string> pins;
        for (const char* p : {"A1", "A2", "A3", "B1", "B2", "B3", "C1", "C2", "C3", "1", "2", "1", "2"}) pins.push_back(p);
        b.reportCad = RuntimeBoard::ReportCad::fromNames({{"U1", "BGA9"}, {"C1", "CHIP0603"}, {"R1", "CHIP0603"}}, pins);
        b.reportCad->identity = identity;
        RuntimePanel p;
        p.name = "PANEL1";
        p.boards = {b};
        return p;
    }
    // The pad box of a joint as the images draw it.
    static void padBox(const RuntimeBoard& b, int32_t sorted, int32_t& view, int32_t& cx, int32_t& cy) {
        for (std::size_t v = 0; v < b.views.size(); ++v)
            for (const auto& sv : b.views[v].subviews)
                for (const auto& j : sv.joints)
                    if (j.sortedJointNumber == sorted) {
                        view = static_cast<int32_t>(v);
                        cx = j.records[0].first[1];
                        cy = j.records[0].first[2];
                    }
    }
    // Every view's slices: the board grey, pads bright, the planted joints dark.
    static void writeImages(const std::filesystem::path& folder, const RuntimeBoard& b, int32_t width, int32_t height,
                            const std::set<int32_t>& planted) {
        std::filesystem::create_directories(folder);
        for (std::size_t v = 0; v < b.views.size(); ++v) {
            std::vector<float> pixels(static_cast<std::size_t>(width * height), boardGray);
            for (const auto& sv : b.views[v].subviews)
                for (const auto& j : sv.joints) {
                    const auto& r = j.records[0].first;
                    const float g = planted.count(j.sortedJointNumber) ? plantedGray : padGray;
                    for (int32_t y = r[2] - r[4] / 2; y <= r[2] + r[4] / 2; ++y)
                        for (int32_t x = r[1] - r[3] / 2; x <= r[1] + r[3] / 2; ++x)
                            if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<std::size_t>(y * width + x)] = g;
                }
            for (std::size_t s = 0; s < b.views[v].sliceHeights.size(); ++s)
                ASSERT_TRUE(PgmFile::write(folder / ("v" + std::to_string(v) + "_s" + std::to_string(s) + ".pgm"), width,
                                           height, pixels));
        }
    }
};

inline void writeMachineId(const std::filesystem::path& rel, const std::string& id) {
    std::filesystem::create_directories(rel / "config");
    twtest::writeFileBytes(rel / "config" / "machine.cfg", "MachineId=" + id + "\r\n");
}

// The runtime folder writer of the end-to-end runs, over the harness's folders.
inline RuntimeFolderWriter endToEndWriter(const enginetest::EngineHarness& h) {
    RuntimeFolderWriter::Roots roots;
    roots.rtf = h.work() / "rtf";
    roots.cad = h.work() / "cad";
    roots.rel = h.rel();
    roots.voz = h.rel() / "voz";
    return RuntimeFolderWriter(roots);
}

// Machine id "M1", the end-to-end panel written as runtime files, Init and the load of its board.
inline void loadEndToEnd(enginetest::EngineHarness& h, const RuntimeFolderWriter& writer) {
    writeMachineId(h.rel(), "M1");
    writer.write(EndToEnd::panel());
    ASSERT_EQ(h.engine().Init(), 0u);
    LOAD_BRDCAD_INFO r{};
    r.boardNumber = 1;
    std::strcpy(r.boardName, "BOARD1");
    std::strcpy(r.panelName, "PANEL1");
    ASSERT_EQ(h.engine().LoadBoardCAD(&r), 0u);
    ASSERT_TRUE(h.engine().getCAD()->loaded);
}

}  // namespace restest
