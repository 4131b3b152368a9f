/*
 * Builds small boards, splits their components into package and land-pattern portions, and
 * compares the outcome as text. prepareExport fills the split table in mdlNDFWrite::exportState(),
 * and the two writers turn that table into landpat.ndf and package.ndf, so the steps run in this
 * order. The first test checks the table and the record names in both files. The second splits one
 * project twice with a changed pin in between and expects what a first split of the changed
 * project gives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NdfFixture.h"
#include "TestSupport.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPanels.h"
#include "model/colSubtypePins.h"
#include "ndf/colSplitBoards.h"
#include "ndf/colSplitLandPatterns.h"
#include "ndf/colSplitPackageInfos.h"
#include "ndf/colSplitPackages.h"
#include "ndf/colSplitRefNames.h"
#include "ndf/mdlNDFWriteState.h"

namespace {

using Pin = NdfFixture::PartPin;

// The split table as one line per pin group: board, package, pin list ("*" when
// used whole), "~" and its turn off whole degrees when it has one, then each
// land pattern as name#index with its components as
// reference@rotation(family/subtype).
std::string tableText() {
    // Needs a split table in place: call it after a prepareExport that succeeded and before
    // g_colSplitBoards is reset.
    std::string out;
    for (const auto& b : *mdlNDFWrite::exportState().g_colSplitBoards) {
        out += "board " + std::to_string(b->intGeometrynumber) + ":";
        for (const auto& p : *b->colSplitPackages()) {
            for (const auto& info : *p->colSplitPackageInfos()) {
                out += " " + p->strPackage + "[" + info->strPinList + (info->blnOriginalPackage ? "*" : "") + "]";
                // A turn that comes from a single-precision rotation shows its true value here:
                // 0.4f prints as 0.400000005960464, not 0.4.
                if (info->dblPartTurn != 0) out += "~" + compat::generalNumberText(info->dblPartTurn);
                for (const auto& lp : *info->colSplitLandPatterns()) {
                    out += " " + lp->strName + "#" + std::to_string(lp->lngIndex);
                    for (const auto& r : *lp->colSplitRefNames())
                        out += " " + r->strName + "@" + std::to_string(static_cast<int>(r->sglOrthoganolRotation)) +
                               "(" + r->strFamily + "/" + r->strSubtype + ")";
                }
                // Ends a pin group, not a board: a board without groups comes out as just "board
                // 2:".
                out += ";";
            }
        }
        out += "\n";
    }
    return out;
}

// The first field of every "@" record of a written file, each once, in order.
std::string recordIds(const std::string& bytes) {
    std::string out;
    std::vector<std::string> seen;
    size_t at = 0;
    // Records are found by the line break before their "@", so one on the first line would not
    // count. The step of 3 passes CR, LF and "@".
    while ((at = bytes.find("\r\n@", at)) != std::string::npos) {
        at += 3;
        const std::string id = bytes.substr(at, bytes.find(' ', at) - at);
        // The result tells which names were written and in what order they first appeared, not how
        // many records each has.
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        out += (out.empty() ? "" : " ") + id;
    }
    return out;
}

struct Case {
    const char* name;
    std::function<void(NdfFixture&, clsBoard&)> build;
    const char* table;
    const char* footprints;  // landpat.ndf; the placeholder is due for a board side without tested pins
    const char* packages;    // package.ndf
};

// Names and numbers run alike from 1, and all pins share one family and subtype, so samePins(4)
// stays in one group, 1,2,3,4.
std::vector<Pin> samePins(int n, const std::string& subtype = "S1") {
    std::vector<Pin> pins;
    for (int i = 1; i <= n; ++i) pins.push_back({std::to_string(i), i, "GULLWING", subtype});
    return pins;
}

}  // namespace

TEST(NdfSplitPasses, SmallComponentsThroughTheTableAndTheFiles) {
    // How record names follow from the table: a group that uses the package whole and without a
    // turn keeps the plain name, the others add their place among the package's groups. A
    // land-pattern record also adds _R and its index when that is above 0. So P[3,4] P#2, the
    // third group, is P_3 in package.ndf and P_3_R2 in landpat.ndf.
    const std::vector<Case> cases = {
        {"whole package", [](NdfFixture& fx, clsBoard& b) { fx.addPart(b, "U1", 11, "P", "P", "T", samePins(4)); },
         "board 1: P[1,2,3,4*] P#0 U1@0(GULLWING/S1);\n", "P CORVANE_FAKE_FIDUCIAL_LP", "P CORVANE_FAKE_FIDUCIAL_PKG"},
        {"S1/S2 portions in the order of their first pin",
         [](NdfFixture& fx, clsBoard& b) {
             fx.addPart(b, "U1", 11, "P", "P", "T", samePins(4));
             fx.addPart(b, "U2", 11, "P", "P", "T",
                        {{"1", 1, "GULLWING", "S1"},
                         {"2", 2, "GULLWING", "S1"},
                         {"3", 3, "GULLWING", "S2"},
                         {"4", 4, "GULLWING", "S2"}});
         },
         "board 1: P[1,2,3,4*] P#0 U1@0(GULLWING/S1); P[1,2] P#1 U2@0(GULLWING/S1); P[3,4] P#2 U2@0(GULLWING/S2);\n",
         "P P_2_R1 P_3_R2 CORVANE_FAKE_FIDUCIAL_LP", "P P_2 P_3 CORVANE_FAKE_FIDUCIAL_PKG"},
        {"pins ordered 1, 3, 2",
         [](NdfFixture& fx, clsBoard& b) {
             // Pin 2 joins pin 1 although pin 3 stands between them: groups form by family and
             // subtype, not by neighbours.
             fx.addPart(b, "U1", 11, "P", "P", "T",
                        {{"1", 1, "CHIP", "A"}, {"3", 3, "CHIP", "B"}, {"2", 2, "CHIP", "A"}});
         },
         "board 1: P[1,2] P#0 U1@0(CHIP/A); P[3] P#1 U1@0(CHIP/B);\n", "P_1 P_2_R1 CORVANE_FAKE_FIDUCIAL_LP",
         "P_1 P_2 CORVANE_FAKE_FIDUCIAL_PKG"},
        {"pads off the grid: 45 alone, 89.6 grouped, -120 gives -30",
         [](NdfFixture& fx, clsBoard& b) {
             // A pad counts by what is left beyond a multiple of 90: 45 stays 45, 89.6 passes for
             // 90 and joins pin 1 at 0, -120 leaves -30. All four pins are CHIP/A, so rotation
             // alone makes the three groups.
             fx.addPart(b, "U1", 11, "P", "P", "T",
                        {{"1", 1, "CHIP", "A"},
                         {"2", 2, "CHIP", "A", 'T', 45},
                         {"3", 3, "CHIP", "A", 'T', 89.6f},
                         {"4", 4, "CHIP", "A", 'T', -120}});
         },
         "board 1: P[1,3] P#0 U1@0(CHIP/A); P[2] P#1 U1@45(CHIP/A); P[4] P#2 U1@-30(CHIP/A);\n",
         "P_1 P_2_R1 P_3_R2 CORVANE_FAKE_FIDUCIAL_LP", "P_1 P_2 P_3 CORVANE_FAKE_FIDUCIAL_PKG"},
        {"one pin at 30 degrees",
         [](NdfFixture& fx, clsBoard& b) {
             fx.addPart(b, "TP1", 11, "TP", "TP", "T", {{"1", 1, "PAD", "R", 'T', 30}});
         },
         "board 1: TP[1*] TP#0 TP1@30(PAD/R);\n", "TP CORVANE_FAKE_FIDUCIAL_LP", "TP CORVANE_FAKE_FIDUCIAL_PKG"},
        {"parts at a fraction of a degree beside one at whole degrees: a whole portion per turn, named as the "
         "part, its IDs numbered",
         [](NdfFixture& fx, clsBoard& b) {
             // On the top the turn is the excess over the whole degree with its sign changed: 30.5
             // gives -0.5, 30 gives none. The pin list is the same for all four parts, so the
             // land-pattern index stays 0.
             fx.addPart(b, "U1", 11, "P", "P", "T", samePins(4)).sglRotation = 30;
             fx.addPart(b, "U2", 11, "P", "P", "T", samePins(4)).sglRotation = 30.5f;
             std::vector<Pin> bottom = samePins(4);
             // With tested pins on both sides, neither expected list has the placeholder.
             for (Pin& pin : bottom) pin.side = 'B';
             // Seen mirrored: turned the other way, so 29.5 on the bottom shares U2's portion.
             fx.addPart(b, "U3", 11, "P", "P", "B", bottom).sglRotation = 30.5f;
             // 29.5 is half a degree short of 30, and the bottom keeps the sign: -0.5, as for U2.
             // U3 gives 0.5 and needs its own group.
             fx.addPart(b, "U4", 11, "P", "P", "B", bottom).sglRotation = 29.5f;
         },
         "board 1: P[1,2,3,4*] P#0 U1@0(GULLWING/S1); P[1,2,3,4*]~-0.5 P#0 U2@0(GULLWING/S1) U4@0(GULLWING/S1); "
         "P[1,2,3,4*]~0.5 P#0 U3@0(GULLWING/S1);\n",
         "P P_2 P_3", "P P_2 P_3"},
        {"a part at a fraction of a degree alone on its board, the same at whole degrees on another",
         [](NdfFixture& fx, clsBoard& b) {
             // A turned portion may not take the plain name even when it comes first: U1 becomes
             // P_1 and leaves P to U2, which sits at whole degrees on the second board.
             fx.addPart(b, "U1", 11, "P", "P", "T", samePins(2)).sglRotation = 0.4f;
             clsBoard& other = fx.addBoard(2, "B2", 2, 2);
             fx.addInstance(*fx.project().colPanels()->Item(1), "B2-1", 2, 3, 0);
             fx.addPart(other, "U2", 21, "P", "P", "T", samePins(2));
         },
         "board 1: P[1,2*]~-0.400000005960464 P#0 U1@0(GULLWING/S1);\nboard 2: P[1,2*] P#0 U2@0(GULLWING/S1);\n",
         "P_1 P CORVANE_FAKE_FIDUCIAL_LP", "P_1 P CORVANE_FAKE_FIDUCIAL_PKG"},
        {"a No Test pin apart from a tested one of the same parts",
         [](NdfFixture& fx, clsBoard& b) {
             // The No Test pin's subtype text holds RES, STD, the reference and the pin number.
             // The table shows it as RES/STD, just like pin 1, yet it must keep a group of its
             // own.
             fx.addPart(b, "R9", 11, "R", "R", "T",
                        {{"1", 1, "RES", "STD"}, {"2", 2, "No Test", "NO TESTRES|STD|R9|2"}});
         },
         "board 1: R[1] R#0 R9@0(RES/STD); R[2] R#1 R9@0(RES/STD);\n", "R_1 R_2_R1 CORVANE_FAKE_FIDUCIAL_LP",
         "R_1 R_2 CORVANE_FAKE_FIDUCIAL_PKG"},
        {"pins on both sides take the component's surface",
         [](NdfFixture& fx, clsBoard& b) {
             // J1 is on top, so pin 2, which is on both sides, counts as T like pin 1 and the
             // package stays whole.
             fx.addPart(b, "J1", 11, "J", "J", "T", {{"1", 1, "PTH", "D", 'T'}, {"2", 2, "PTH", "D", '2'}});
             // On the bottom pin 2 counts as B while pin 1 is still T, so the same pins split in
             // two.
             fx.addPart(b, "J2", 12, "K", "J", "B", {{"1", 1, "PTH", "D", 'T'}, {"2", 2, "PTH", "D", '2'}});
         },
         "board 1: J[1,2*] J#0 J1@0(PTH/D); J[1] K#0 J2@0(PTH/D); J[2] K#1 J2@0(PTH/D);\n", "", "J J_2 J_3"},
        {"a family and subtype that join alike stay apart",
         [](NdfFixture& fx, clsBoard& b) {
             // Both pairs join to CAP1A, so a grouping key that merely strings family and subtype
             // together would merge the two pins.
             fx.addPart(b, "C1", 11, "C", "C", "T", {{"1", 1, "CAP", "1A"}, {"2", 2, "CAP1", "A"}});
         },
         "board 1: C[1] C#0 C1@0(CAP/1A); C[2] C#1 C1@0(CAP1/A);\n", "C_1 C_2_R1 CORVANE_FAKE_FIDUCIAL_LP",
         "C_1 C_2 CORVANE_FAKE_FIDUCIAL_PKG"},
        {"the same land-pattern name on two boards with two pin lists",
         [](NdfFixture& fx, clsBoard& b) {
             // LP names the land pattern and P the package. Only the pin lists differ, which gives
             // LP the indexes 0 and 1 and leaves P one name.
             fx.addPart(b, "U1", 11, "LP", "P", "T", samePins(2));
             clsBoard& other = fx.addBoard(2, "B2", 2, 2);
             fx.addInstance(*fx.project().colPanels()->Item(1), "B2-1", 2, 3, 0);
             fx.addPart(other, "U2", 21, "LP", "P", "T", samePins(3));
         },
         "board 1: P[1,2*] LP#0 U1@0(GULLWING/S1);\nboard 2: P[1,2,3*] LP#1 U2@0(GULLWING/S1);\n",
         "LP LP_R1 CORVANE_FAKE_FIDUCIAL_LP", "P CORVANE_FAKE_FIDUCIAL_PKG"},
        {"SO8 portions and variants on two boards",
         [](NdfFixture& fx, clsBoard& b) {
             fx.addPart(b, "U1", 11, "SO8", "SO8", "T", samePins(8));
             std::vector<Pin> split = samePins(8);
             // Index 4 is pin 5, so U2 splits into pins 1 to 4 and 5 to 8.
             for (int i = 4; i < 8; ++i) split[i].subtype = "S2";
             fx.addPart(b, "U2", 11, "SO8", "SO8", "T", split);
             clsBoard& other = fx.addBoard(2, "B2", 2, 2);
             fx.addInstance(*fx.project().colPanels()->Item(1), "B2-1", 2, 3, 0);
             // The pin list 1,2,3,4 already has index 1 from U2's first portion, so U3 shares it
             // across boards. U3 uses its package whole and gets no portion number: SO8_R1 beside
             // SO8_2_R1.
             fx.addPart(other, "U3", 21, "SO8", "SO8", "T", samePins(4));
         },
         "board 1: SO8[1,2,3,4,5,6,7,8*] SO8#0 U1@0(GULLWING/S1); SO8[1,2,3,4] SO8#1 U2@0(GULLWING/S1); "
         "SO8[5,6,7,8] SO8#2 U2@0(GULLWING/S2);\nboard 2: SO8[1,2,3,4*] SO8#1 U3@0(GULLWING/S1);\n",
         "SO8 SO8_2_R1 SO8_3_R2 SO8_R1 CORVANE_FAKE_FIDUCIAL_LP", "SO8 SO8_2 SO8_3 CORVANE_FAKE_FIDUCIAL_PKG"},
        {"two instances of one board, a board without packages, no subtype pins",
         [](NdfFixture& fx, clsBoard& b) {
             // A second instance must not give board 1 a second line in the table.
             fx.addInstance(*fx.project().colPanels()->Item(1), "B1-2", 1, 5, 0);
             fx.addPart(b, "U0", 11, "P", "P", "T", {});
             fx.addPart(b, "U1", 11, "P", "P", "T", samePins(1));
             fx.addPart(b, "U2", 12, "Q", "Q", "T", {});
             clsBoard& other = fx.addBoard(2, "B2", 2, 2);
             fx.addInstance(*fx.project().colPanels()->Item(1), "B2-1", 2, 3, 0);
             // The empty package name here and the family NO PACKAGE below both keep a part out of
             // the table, so board 2 has a line with nothing on it.
             fx.addPart(other, "U3", 21, "P", "", "T", samePins(1));
             fx.addPart(other, "U4", 21, "P", "P", "T", samePins(1)).strFamily = "NO PACKAGE";
         },
         "board 1: P[1*] P#0 U1@0(GULLWING/S1);\nboard 2:\n", "P CORVANE_FAKE_FIDUCIAL_LP",
         "P CORVANE_FAKE_FIDUCIAL_PKG"},
    };
    for (const Case& c : cases) {
        NdfFixture fx;
        fx.writeRules("");
        clsBoard& board = fx.addOneBoardPanel();
        c.build(fx, board);
        // ASSERT ends the whole test because the steps below need the table; a failed EXPECT lets
        // the remaining cases run.
        ASSERT_TRUE(fx.prepareExport()) << c.name;
        EXPECT_EQ(tableText(), c.table) << c.name;
        ASSERT_TRUE(mdlNDFWrite::writeLandPatNdf(fx.panelFolder()) && mdlNDFWrite::writePackageNdf(fx.panelFolder()))
            << c.name;
        EXPECT_EQ(recordIds(twtest::readFileBytes(fx.panelFolder() / "landpat.ndf")), c.footprints) << c.name;
        EXPECT_EQ(recordIds(twtest::readFileBytes(fx.panelFolder() / "package.ndf")), c.packages) << c.name;
    }
}

namespace {

// Each pin group's copies of the subtype pins, one line per group.
std::string copiesText() {
    // Covers the fields that the changes below touch, so a stale copy shows up as a difference in
    // the text.
    std::string out;
    for (const auto& b : *mdlNDFWrite::exportState().g_colSplitBoards)
        for (const auto& p : *b->colSplitPackages())
            for (const auto& info : *p->colSplitPackageInfos()) {
                out += p->strPackage + "[" + info->strPinList + "]";
                for (const auto& c : *info->colSubtypePins())
                    out += " " + c->strName + ":" + std::to_string(c->lngNumber) + " " + c->strFamily + "/" +
                           c->strSubtype + " " + std::to_string(c->intContrast) + "," +
                           std::to_string(c->intIntegrations) + " " + std::to_string(c->dblAbsXLoc) + "," +
                           std::to_string(c->dblAbsYLoc) + " " + c->strSurface + (c->blnTop ? "T" : "") +
                           (c->blnBottom ? "B" : "");
                out += "\n";
            }
    return out;
}

}  // namespace

// A split after an earlier one takes over the earlier copies of a group only
// where they hold the same pins: changed pins are copied anew.
TEST(NdfSplitPasses, ASplitAfterAnEarlierOneCopiesWhatChanged) {
    // Apart from "nothing", each entry alters one field, so a comparison of pins that overlooked
    // it would keep a stale copy. "A" against "a" must count as a change too.
    const std::vector<std::pair<const char*, std::function<void(clsSubtypePin&)>>> changes = {
        {"nothing", [](clsSubtypePin&) {}},
        {"contrast", [](clsSubtypePin& p) { p.intContrast = 7; }},
        {"integrations", [](clsSubtypePin& p) { p.intIntegrations = 3; }},
        {"location", [](clsSubtypePin& p) { p.dblAbsYLoc += 0.5; }},
        {"surface", [](clsSubtypePin& p) { p.strSurface = "X"; }},
        {"both sides", [](clsSubtypePin& p) { p.blnBottom = true; }},
        {"name's case", [](clsSubtypePin& p) { p.strName = "a"; }},
    };
    const auto build = [](NdfFixture& fx) {
        clsBoard& board = fx.addOneBoardPanel();
        fx.addPart(board, "U1", 11, "P", "P", "T", {{"A", 1, "CHIP", "S"}, {"B", 2, "CHIP", "S"}});
        // Pin B has another subtype here, so U2 splits while U1 stays whole: pin A ends up in two
        // of the three groups.
        fx.addPart(board, "U2", 11, "P", "P", "T", {{"A", 1, "CHIP", "S"}, {"B", 2, "CHIP", "T"}});
        return &board;
    };
    for (const auto& [name, change] : changes) {
        NdfFixture fx;
        fx.writeRules("");
        clsBoard* board = build(fx);
        // Leaves copies of the unchanged pins in the export state. The change is then made on the
        // components' own pins, and the second split has to notice that the copies no longer
        // match.
        ASSERT_TRUE(fx.prepareExport()) << name;
        // U1 gives the copies of the whole package, U2 those of its two portions.
        for (const char* ref : {"U1", "U2"}) change(*board->colComponents()->Item(ref)->colSubtypePins()->Item(1));
        ASSERT_TRUE(fx.prepareExport()) << name;
        const std::string again = copiesText();

        // The same change split first: copies made from the pins.
        mdlNDFWrite::exportState().g_colSplitBoards.reset();
        NdfFixture fresh;
        fresh.writeRules("");
        board = build(fresh);
        for (const char* ref : {"U1", "U2"}) change(*board->colComponents()->Item(ref)->colSubtypePins()->Item(1));
        ASSERT_TRUE(fresh.prepareExport()) << name;
        EXPECT_EQ(again, copiesText()) << name;
    }
}
