#pragma once
// An engine whose family 3 is the test program's own copy of ORB2 (through
// the stand-in library), a board of one view and subview of ORB2 joints with
// a chosen number of slices, a joint context on it, and helpers to fill the
// SPC store, set thresholds and read back results and machine texts.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "../EngineHarness.h"
#include "Orb2Family.h"
#include "SpcStore.h"
#include "support/JointContextBuilder.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/results/JointResultsCollection.h"
#include "vexarlib/results/Result.h"

namespace orb2test {

inline std::filesystem::path shimLibrary() { return twtest::binaryDir() / "orb2" / "Orb2Shim.so"; }

inline enginetest::HarnessOptions shimOptions() {
    enginetest::HarnessOptions o;
    o.plugins = {{"ORB2.so", shimLibrary()}};
    return o;
}

struct Options {
    int32_t joints = 4;
    int32_t slices = 1;
    std::vector<int32_t> zones;  // slice zone of each slice record (default 0)
};

inline RuntimeBoard orb2Board(const Options& o) {
    RuntimeBoard b = algtest::JointContextBuilder::board(o.joints);
    auto& v = b.views[0];
    v.sliceHeights.clear();
    auto& sv = v.subviews[0];
    sv.slices.clear();
    for (int32_t s = 0; s < o.slices; ++s) {
        v.sliceHeights.push_back(25400 * 5 * s);
        const int32_t zone = s < static_cast<int32_t>(o.zones.size()) ? o.zones[s] : 0;
        sv.slices.push_back(RuntimeBoard::SliceAlgorithms{zone, s, {{3, 2}, {3, 3}, {3, 5}, {3, 6}, {3, 7}, {3, 8}}});
    }
    return b;
}

class Orb2Unit : public ::testing::Test {
protected:
    explicit Orb2Unit(Options o = {}) : options_(o), board_(orb2Board(o)), b_(board_) {}

    void SetUp() override {
        ASSERT_EQ(h_.engine().Init(), 0u);
        ASSERT_EQ(h_.engine().Ready(), 0u);
        ASSERT_NE(algdisp::family(3), nullptr);
        loadBoard();
        if (HasFatalFailure()) return;
        collection().clear();
        b_.algorithm(3, orb2::algOpen).message(16).build();
        ASSERT_TRUE(orb2::SpcAllocStore(&b_.context()));
        h_.machine()->clear();
    }
    void TearDown() override {
        for (int a = 1; a <= 9; ++a) {
            if (t_ThreshTable* t = orb2::thresholds(a); t && t->values == values_[a].data()) {
                t->values = nullptr;
                t->highestRow = 0;
            }
            orb2::descriptor(a)->flags = 0;
        }
        orb2::SpcForgetStores();
        collection().clear();
    }

    // Puts the board into the engine; a fixture that needs the loaded runtime
    // files (neighbours, report CAD) loads them instead.
    virtual void loadBoard() { h_.install(board_); }

    JointContext& c() { return b_.context(); }
    static JointResultsCollection& collection() { return *JointResultsCollection::getInstance(); }

    // Joint j becomes the current joint of slice s, as message 17 sees it.
    JointContext& at(int32_t j, int32_t s, int32_t algorithm) {
        b_.algorithm(3, static_cast<uint8_t>(algorithm)).message(16);
        b_.subview(0, s);
        EXPECT_EQ(SetJointNum(&c(), j), j);
        c().message = 17;
        return c();
    }

    // A threshold of the subtype-0 row (the table's own values from now on).
    void setThreshold(int32_t algorithm, uint32_t row, float value) {
        t_ThreshTable* t = orb2::thresholds(algorithm);
        auto& v = values_[algorithm];
        if (t->values && (v.empty() || t->values != v.data())) {
            // The engine's own values (a loaded board): row 0 of them.
            t->values[row].value = value;
            return;
        }
        if (v.empty() || t->values != v.data()) {
            v.assign(t->count, t_ThreshValue{0.0f, 1});
            for (uint32_t i = 0; i < t->count; ++i) v[i].value = t->record(i)->defaultValue;
            t->values = v.data();
            t->highestRow = 0;
        }
        v[row].value = value;
    }

    // Diagnostic bits of an algorithm; the file-mode bit also puts the board into diagnostic mode.
    void diagnostics(int32_t algorithm, uint32_t bits) {
        orb2::descriptor(algorithm)->flags |= bits;
        if (bits & 0x1) h_.engine().getCAD()->diagMask |= CIASCAD::measurementFlag;
    }

    struct Slice {
        float diameter = 30.0f;
        float thickness = 10.0f;
        float average = 30.0f;
        float circularity = 0.2f;
        float flattening = 0.1f;
        int32_t zone = 0;
        float centreX = 0.0f, centreY = 0.0f;
    };
    // The store of joint j (view-relative), slice s.
    void store(int32_t j, int32_t s, const Slice& v) {
        b_.subview(0, s);
        orb2::SetSpcDiameter(&c(), 0, j, s, v.diameter);
        orb2::SetSpcThickness(&c(), 0, j, s, v.thickness);
        orb2::SetSpcCircularity(&c(), 0, j, s, v.circularity);
        orb2::SetSpcFlattening(&c(), 0, j, s, v.flattening);
        orb2::t_SpcLocation loc{v.centreX - 5, v.centreX + 5, v.centreY - 5, v.centreY + 5, v.centreX, v.centreY};
        orb2::SetSpcLocation(&c(), 0, j, s, &loc);
        orb2::SetSpcSubviewDiameter(&c(), 0, s, v.average);
        orb2::SetSpcSliceZone(&c(), 0, s, v.zone);
        orb2::SetSpcSliceNumber(&c(), 0, s, s + 1);
        orb2::SetSpcViewSliceNumber(&c(), 0, s, s + 1);
    }

    using R = std::tuple<int, std::string, float>;
    // (slice, measurement name, value) of a sorted joint's results, in order.
    std::vector<R> results(int sorted) {
        std::vector<R> out;
        std::vector<int> slices;
        collection().getAvailableSlicesForJoint(sorted, slices);
        for (int s : slices) {
            std::vector<Result*> r;
            collection().getAllResultsForSlice(sorted, s, r);
            for (Result* x : r) out.emplace_back(s, x->getName() ? x->getName() : "?", x->getValue());
        }
        return out;
    }
    // Names of the characteristics' first measurements, as a quick view.
    std::string machineText() {
        std::string out;
        for (const auto& e : h_.machine()->events())
            if (e.kind == MachineEvent::Kind::PutString) out += e.text;
        return out;
    }

    Options options_;
    enginetest::EngineHarness h_{shimOptions()};
    RuntimeBoard board_;
    algtest::JointContextBuilder b_;
    std::vector<t_ThreshValue> values_[10];
};

}  // namespace orb2test
