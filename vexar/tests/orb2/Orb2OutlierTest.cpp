// The open-outlier command on a loaded board of ten pins of one component
// with a neighbours file, SPC results written directly per pin and slice.

#include <cmath>
#include <cstring>
#include <map>

#include "BGAOpenOutlierClassificationCommand.h"
#include "vexarlib/board/NeighborManager.h"
#include "Orb2Common.h"
#include "Orb2UnitFixture.h"
#include "runtimefiles/RuntimeFolderWriter.h"
#include "runtimefiles/RuntimePanel.h"
#include "vexarlib/records/LOAD_BRDCAD_INFO.h"

namespace {

using namespace orb2;
using orb2test::Options;

// Runs the open-outlier command on a board that is written to disk and then loaded through the
// engine. A test fills slices with diameters(), switches slices on with enable(), asks for output
// with diagnostics(), calls run(), and reads the outcome through diag(), rejects() or
// machineText(). Pins count from 1 while joints count from 0, so the helpers convert with pin - 1.
// The slice given to diameters() counts from 0, but enable(), diag() and rejects() count from 1:
// diameters(1, ...) fills what enable(2) turns on.
constexpr uint32_t diagFileMode = 0x1;
constexpr uint32_t writeText = 0x80;
// First of a run of rows, one per slice. The sensitivity rows start five further on, so enable()
// can take slices 1 to 5; slice 6 would land on row 20.
constexpr uint32_t enableRow = 15;       // ENBL_OPN_OTLR_1
constexpr uint32_t sensitivityRow = 20;  // OTLR_SENS_1

// Pins 1 to 3 have the others of 1 to 4 as neighbours, pins 4 to 9 have 1 to
// 3, pin 10 has too few.
class Outlier : public orb2test::Orb2Unit {
protected:
    Outlier() : Orb2Unit(Options{10, 3, {}}) {}

    void loadBoard() override {
        RuntimePanel p;
        p.name = "PANEL1";
        board_.name = "BOARD1";
        // Names are text, never formats; pin 10's has 127 characters, the longest a board carries.
        std::vector<std::string> pins;
        for (int32_t pin = 1; pin <= 9; ++pin) pins.push_back(std::to_string(pin));
        pins.push_back(longPin());
        board_.reportCad = RuntimeBoard::ReportCad::fromNames({{"U%s%n", "PKG10"}}, pins);
        // The board is copied here, so its name and CAD must be set before this line.
        p.boards = {board_};
        RuntimePanel::Neighbors n;
        n.components.push_back({1, 0, "U%s%n", "PKG10"});
        for (int32_t pin = 1; pin <= 10; ++pin) {
            RuntimePanel::NeighborRecord r;
            r.packageName = "PKG10";
            r.pinNumber = pin;
            r.pinName = std::to_string(pin);
            // Pin 2 gets 1, 3 and 4; pin 7 gets 1, 2 and 3. Pins 5 to 10 are nobody's neighbour,
            // so a test can change their diameters without moving another pin's expected value.
            for (int32_t q = 1; q <= (pin <= 3 ? 4 : 3); ++q)
                if (q != pin) r.neighbors.push_back(q);
            // Pin 10 also lists three neighbours; this flag alone marks it as having too few.
            r.sufficientNeighbors = pin != 10;
            n.records.push_back(r);
        }
        p.neighbors = n;
        RuntimeFolderWriter::Roots roots;
        roots.rtf = h_.work() / "rtf";
        roots.cad = h_.work() / "cad";
        roots.rel = h_.rel();
        roots.voz = h_.rel() / "voz";
        // The files must be on disk before LoadBoardCAD below, whose request names the same panel
        // and board.
        RuntimeFolderWriter(roots).write(p);
        LOAD_BRDCAD_INFO request{};
        request.boardNumber = 1;
        std::strcpy(request.boardName, "BOARD1");
        std::strcpy(request.panelName, "PANEL1");
        ASSERT_EQ(h_.engine().LoadBoardCAD(&request), 0u);
        ASSERT_TRUE(checkNeighborsFile());
    }

    // Six characters of format specifiers plus 121 letters make the 127.
    static std::string longPin() { return "%s%d%n" + std::string(121, 'P'); }

    // The SPC block of every pin (pin = joint + 1) in slice s.
    void diameters(int32_t s, const std::vector<float>& d) {
        // What the joint loop maps for every joint it runs.
        collection().setNumberOfPinsForComponent(0, options_.joints);
        collection().mapComponentNumberToViewNumber(0, 0);
        // The component was given options_.joints pins whatever the length of d. Passing nine
        // diameters therefore leaves pin 10 unmapped, which is how a test makes a partial
        // inspection.
        for (int32_t j = 0; j < static_cast<int32_t>(d.size()); ++j) {
            collection().mapSortedJointNumberToComponentAndPinNumber(j, 0, j + 1);
            collection().mapSortedJointNumberToViewNumber(j, 0);
            collection().mapSortedJointNumberToViewRelativePinNumber(j, j);
        }
        // The second value comes back as "Slice Zone" and the third is the diameter. The fifth,
        // 12.7 in slice 0, comes back as "Z Mils".
        for (int32_t j = 0; j < static_cast<int32_t>(d.size()); ++j)
            writeBlock(&at(j, s, algSpc), algSpc, 0, accept, true,
                       {static_cast<float>(s + 1), 2.0f, d[static_cast<std::size_t>(j)], 10.0f, 12.7f + s, 20.0f,
                        0.1f, 0.1f});
    }
    // Slice 2 sets rows 16 and 21. The sensitivity is the k of the limit, and rows of other slices
    // stay as they were.
    void enable(int32_t slice, float sensitivity = 3.0f) {
        setThreshold(algOpen, enableRow + static_cast<uint32_t>(slice) - 1, 1.0f);
        setThreshold(algOpen, sensitivityRow + static_cast<uint32_t>(slice) - 1, sensitivity);
    }
    void run() { BGAOpenOutlierClassificationCommand("0", 0).execute(); }

    // A measurement of a pin's block among the command's results, NaN when absent.
    float diag(int32_t pin, int32_t slice, const std::string& name) {
        for (const auto& [s, n, v] : results(pin - 1))
            if (s == slice && n == name) return v;
        // Zero is a valid reading, so absence needs another value. NaN equals nothing, itself
        // included; callers have to test it with std::isnan.
        return std::nanf("");
    }
    // (slice, outlier value) of every "Open Outlier" of a pin.
    std::vector<std::pair<int, float>> rejects(int32_t pin) {
        std::vector<std::pair<int, float>> out;
        std::vector<int> slices;
        collection().getAvailableSlicesForJoint(pin - 1, slices);
        for (int s : slices) {
            std::vector<Result*> r;
            collection().getDefectResultsForSlice(pin - 1, s, r);
            // Only failing entries count. A pin that passes can still have an "Outlier Value" that
            // diag() finds.
            for (Result* x : r)
                if (!x->getPassStatus() && std::string(x->getName()) == "Outlier Value") out.emplace_back(s, x->getValue());
        }
        return out;
    }
};

// Pins 1 to 8 differ from their neighbours' median by 0 and pin 9 by 12 - 20 = -8. Both quartiles
// are 0, so there is no range to measure by and the outlier value is expected to be 0.
TEST_F(Outlier, ASmallBallAmongEqualOnesGivesNoRangeAndNoReject) {
    diameters(0, {20, 20, 20, 20, 20, 20, 20, 20, 12, 20});
    enable(1);
    diagnostics(algOpen, diagFileMode);
    run();
    for (int32_t pin = 1; pin <= 9; ++pin) {
        EXPECT_EQ(diag(pin, 1, "Expected Diameter"), 20.0f) << pin;
        EXPECT_EQ(diag(pin, 1, "Outlier Value"), 0.0f) << pin;
        EXPECT_TRUE(rejects(pin).empty()) << pin;
    }
    EXPECT_EQ(diag(9, 1, "Diam Diff from Expected"), -8.0f);
    EXPECT_EQ(diag(9, 1, "Z Mils"), 12.0f);  // cut to a whole number
    EXPECT_EQ(diag(9, 1, "Slice Zone"), 2.0f);
}

TEST_F(Outlier, TheLimitIsTheUpperQuartilePlusKRanges) {
    // Differences 0, 0, 0, 0, 1, 1, 1, 4, 9: first quartile 0, third 1, k 3, limit 4.
    diameters(0, {20, 20, 20, 20, 21, 21, 21, 24, 29, 90});
    enable(1);
    diagnostics(algOpen, diagFileMode | writeText);
    run();
    // The outlier value is the distance above the third quartile in ranges: (9 - 1) / 1 = 8 for
    // pin 9, over k = 3. Pin 8 gives (4 - 1) / 1 = 3, and only a value beyond the limit is
    // rejected. Pin 10's 90 takes no part in the quartiles.
    EXPECT_EQ(rejects(9), (std::vector<std::pair<int, float>>{{1, 8.0f}}));
    EXPECT_TRUE(rejects(8).empty());  // at the limit
    EXPECT_EQ(diag(8, 1, "Outlier Value"), 3.0f);
    EXPECT_EQ(diag(5, 1, "Outlier Value"), 0.0f);
    EXPECT_TRUE(rejects(10).empty());  // too few neighbours: never judged
    EXPECT_TRUE(std::isnan(diag(10, 1, "Outlier Value")));
    const std::string text = machineText();
    // The name must appear with its percent signs intact; the search covers its first 60
    // characters.
    EXPECT_NE(text.find("Pin: " + longPin().substr(0, 60)), std::string::npos);
    EXPECT_NE(text.find("has insufficient neighbors.\nOpen Outlier will not run on this pin."), std::string::npos);
    EXPECT_NE(text.find("Pin: 9"), std::string::npos);
}

TEST_F(Outlier, DiametersOutOfRangeCountAsZero) {
    diameters(0, {20, 20, -3, 1500, 20, 20, 20, 20, 20, 20});
    enable(1);
    diagnostics(algOpen, diagFileMode);
    run();
    EXPECT_EQ(diag(1, 1, "Expected Diameter"), 0.0f);  // median of 20, 0, 0
    EXPECT_EQ(diag(1, 1, "Diam Diff from Expected"), 20.0f);
    // Pin 3 itself counts as 0 against the median 20 of its neighbours 20, 20 and 0.
    EXPECT_EQ(diag(3, 1, "Diam Diff from Expected"), -20.0f);
    EXPECT_EQ(diag(4, 1, "Diam Diff from Expected"), -20.0f);
    EXPECT_EQ(diag(5, 1, "Expected Diameter"), 20.0f);  // median of 20, 20, 0
}

TEST_F(Outlier, OnlyTheEnabledSliceIsClassified) {
    // The two 21s give the differences a range of 1 and a limit of 4, so pin 9 with its difference
    // of 40 would be rejected if its slice were enabled. The enabled middle slice is uniform.
    const std::vector<float> big{20, 20, 20, 20, 20, 21, 20, 21, 60, 20};
    diameters(0, big);
    diameters(1, {20, 20, 20, 20, 20, 20, 20, 20, 20, 20});
    diameters(2, big);
    enable(2);
    diagnostics(algOpen, diagFileMode);
    run();
    for (int32_t pin = 1; pin <= 10; ++pin) EXPECT_TRUE(rejects(pin).empty()) << pin;
    EXPECT_FALSE(std::isnan(diag(9, 2, "Outlier Value")));
    EXPECT_TRUE(std::isnan(diag(9, 1, "Outlier Value")));
    EXPECT_TRUE(std::isnan(diag(9, 3, "Outlier Value")));
}

TEST_F(Outlier, NothingWithoutAnEnableOrWithAPartialComponent) {
    diameters(0, {20, 20, 20, 20, 20, 20, 20, 20, 90, 20});
    diagnostics(algOpen, diagFileMode | writeText);
    run();
    EXPECT_TRUE(std::isnan(diag(9, 1, "Outlier Value")));

    // Drops the ten-pin mapping of the first half, so the next call maps nine pins only. The
    // diagnostics setting is not repeated and still has to yield the text checked below.
    collection().clear();
    diameters(0, {20, 20, 20, 20, 20, 20, 20, 20, 90});  // pin 10 not inspected
    enable(1);
    run();
    EXPECT_TRUE(rejects(9).empty());
    // The component name has to come out literally, its %s and %n unexpanded.
    EXPECT_NE(machineText().find("Unable to run the Open Outlier algorithm for component U%s%n.\n"
                                 "Open Outlier does not support partial component inspections.\n"
                                 "Please execute an inspection which encompasses all pins on the component.\n"),
              std::string::npos);
}

}  // namespace
