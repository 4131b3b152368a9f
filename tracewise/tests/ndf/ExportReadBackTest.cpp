// The demo project exported, then read back into itself after it was given
// the form its converted CAD data would have (boards named by their side
// pairs, instances keyed Board_1.., the fields the reader sets cleared): what
// the NDF files carry comes back.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NdfFixture.h"
#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsExclusionZone.h"
#include "model/clsExlusionPin.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colAttributes.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/colExclusionPins.h"
#include "model/colExclusionZones.h"
#include "model/colPanels.h"
#include "model/colSubtypePins.h"
#include "project/mdlNDFLoadImport.h"
#include "ndfcheck/mdlNDFLoadLines.h"
#include "ndf/mdlNDFWriteDriver.h"

namespace {

namespace fs = std::filesystem;

// What the files carry of one board that this test can give back, as text
// lines: the board's camera, each component's test status and SM flag with its
// pin names, the exclusion zones. (Family and subtype come from the converted
// packages, which this test does not make.)
std::vector<std::string> boardFacts(const clsBoard& b) {
    std::vector<std::string> out;
    out.push_back("camera " + std::to_string(b.intTopContrast) + "x" + std::to_string(b.intTopIntegrations) + " " +
                  std::to_string(b.intBottomContrast) + "x" + std::to_string(b.intBottomIntegrations));
    for (const auto& c : *b.colComponents()) {
        const std::string status = c->colAttributes()->Exists("k7r_test_status")
                                       ? c->colAttributes()->Item("k7r_test_status")->strValue()
                                       : "";
        std::string line = c->strReferenceName + " " + status + (c->blnSMD ? " SM" : " TH");
        for (const auto& p : *c->colSubtypePins()) line += " " + p->strName;
        out.push_back(line);
    }
    for (const auto& z : *b.colExclusionZones()) {
        std::string pins;
        for (const auto& p : *z->colExclusionPins()) pins += " " + p->strPin;
        out.push_back("zone " + z->strReferenceName + " " + z->strZone + " " + z->strSurface + pins);
    }
    return out;
}

// The board's alignment groups (component/pin of each point) and thickness groups.
std::string groupFacts(const clsBoard& b) {
    std::string out;
    for (const auto& g : *b.colAlignmentGroups()) {
        out += "group";
        for (const auto& pt : *g->colAlignmentPoints()) out += " " + pt->strComponent + "/" + pt->strPin;
        out += "; ";
    }
    if (b.clsBoardThicknessPoints())
        for (const auto& g : *b.clsBoardThicknessPoints()->colBoardThicknessGroups())
            out += "thickness " + g->strComponent + " " + g->strPins + "; ";
    return out;
}

TEST(ExportReadBack, WhatTheFilesCarryComesBack) {
    NdfFixture fx;
    auto savedSettings = g_clsPlexora;
    g_clsPlexora = std::make_shared<clsPlexora>();
    fs::create_directories(fs::path(FileUtilk7r::getErrorLogPath()).parent_path());
    fx.buildExportDemo();
    std::string folder = mdlMain::g_strNdfRoot;
    ASSERT_TRUE(mdlNDFWrite::exportNdfs(folder, false));
    clsProject& p = fx.project();

    std::map<std::string, std::vector<std::string>> before;
    std::map<std::string, std::string> groupsBefore;
    for (const auto& b : *p.colBoards()) {
        before[std::to_string(b->intGeometrynumber)] = boardFacts(*b);
        groupsBefore[std::to_string(b->intGeometrynumber)] = groupFacts(*b);
    }
    const std::string description = p.strDescription, series = p.strMachineSeries;

    // The converted form.
    std::map<std::string, std::string> sides;
    for (const std::string& line : mdlNDFLoad::readNormalizedLines(fs::path(folder) / "project.tracewise", false))
        if (line.starts_with(".BoardNameMapping: ")) {
            const std::string rest = line.substr(19);
            sides[rest.substr(0, rest.find(' '))] = rest.substr(rest.find(' ') + 1);
        }
    std::map<std::string, std::string> names;
    for (const auto& b : *p.colBoards()) {
        names[std::to_string(b->intGeometrynumber)] = b->strName;
        ASSERT_TRUE(sides.count(b->strName)) << b->strName;
        b->strName = sides[b->strName];
        b->intTopContrast = b->intTopIntegrations = b->intBottomContrast = b->intBottomIntegrations = 0;
        b->colExclusionZones(std::make_shared<colExclusionZones>());
        b->colAlignmentGroups(std::make_shared<colAlignmentGroups>());
        b->clsBoardThicknessPoints(nullptr);
        for (const auto& c : *b->colComponents()) {
            c->colAttributes(std::make_shared<colAttributes>());
            c->blnSMD = !c->blnSMD;
        }
        // The converter numbers each land pattern's pads in their order, as pins.ndf numbers the pins.
        for (const auto& lp : *b->colLandPatterns()) {
            int32_t number = 0;
            for (const auto& pad : *lp->colPads()) pad->lngNumber = ++number;
        }
    }
    // Split components and inspection zones come back as the files' components.
    for (const fs::path& side : mdlNDFLoad::programEntries(folder, true)) {
        const std::vector<std::string> id = mdlNDFLoad::readNormalizedLines(side / "DIR_ID.DAT", true);
        for (const auto& b : *p.colBoards()) {
            if (id.empty() || b->strName.find(id.front()) == std::string::npos) continue;
            const clsComponent& any = *b->colComponents()->Item(1);
            for (const std::string& line : mdlNDFLoad::readNormalizedLines(side / "componen.ndf", true)) {
                if (!line.starts_with("@")) continue;
                const std::string ref = line.substr(1, line.find(' ') - 1);
                if (!b->colComponents()->Exists(ref))
                    b->colComponents()->Add(ref, any.intGeometrynumber, 0, any.strLandPatternName, 0, 0, 0, "T", true,
                                            ref);
            }
        }
    }
    clsPanel& panel = *p.colPanels()->Item(std::to_string(p.intCurrentPanelGeometryNumber));
    auto instances = std::make_shared<colBoardInstances>();
    int n = 0;
    for (const auto& i : *panel.colBoardInstances()) {
        const std::string key = "Board_" + std::to_string(++n);
        instances->Add(key, i->lngBoardId, i->intGeometrynumber, i->sglX, i->sglY, i->sglRotation, i->intMirror, key);
    }
    panel.colBoardInstances(instances);
    p.strDescription.clear();
    p.strMachineSeries.clear();

    ASSERT_TRUE(mdlNDFLoad::readNdfDirectories(p.strName, folder, fx.feedback, mdlNDFLoad::NdfLoadServices{}))
        << (fx.feedback.boxes.empty() ? "" : fx.feedback.boxes.back().text);
    // The export writes the description on one line.
    EXPECT_EQ(description, "Demo board\r\n.Name: injected");
    EXPECT_EQ(p.strDescription, "Demo board .Name: injected");
    EXPECT_EQ(p.strMachineSeries, series);
    // Split parts (U2, R9), inspection zones and the fake fiducial come back as
    // the files' components, the identifier rule's pin name A01 replaces A1 (in the
    // groups and zones too, which the files name as pins.ndf does; the zone of the
    // split U2 on its portion U2_2), J1's through-hole flag is the file's; the zone
    // on "Top" is not exported.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"1",
         {"camera 3x2 5x1", "U1 Tested SM A2 A3 B1 B2 B3 C1 C2 C3 A01", "U2  TH 1 2 3 4 5 6 7 8",
          "C1 Sampled SM 1 2", "C2 Tested SM 1 2", "J1 Tested TH 1 2 3 4", "TP1 Tested SM 1", "R9  TH 1 2",
          "U2_1 Tested SM", "U2_2 Tested SM", "R9_1 Tested SM", "R9_2 No Test SM", "Z1 Tested SM", "Z2 Tested TH",
          "zone U1 X1 T A01 A2", "zone U2_2 X2 B 5"}},
        {"2",
         {"camera 1x1 1x1", "U5 Tested SM A2 A3 B1 B2 B3 C1 C2 C3 A01", "U6 Tested SM 1 2 3 4 5 6 7 8",
          "CORVANE_FAKE_FIDUCIAL_2 Tested SM"}}};
    for (const auto& b : *p.colBoards()) {
        const std::string key = std::to_string(b->intGeometrynumber);
        EXPECT_EQ(b->strName, names[key]);
        // Groups come back side by side; the split U2's point and pins lie on U2_1, whose converted
        // package this test does not make.
        if (key == "1") {
            EXPECT_EQ(groupsBefore[key], "group U1/A1; group C2/1; group U2/5 J1/1; thickness U2 1,2; ");
            EXPECT_EQ(groupFacts(*b), "group U1/A01; group J1/1; group C2/1; thickness U2_1 ; ");
        } else {
            EXPECT_EQ(groupFacts(*b), groupsBefore[key]);
        }
        EXPECT_EQ(boardFacts(*b), expected.at(key)) << "was:\n" << [&] {
            std::string t;
            for (const std::string& l : before[key]) t += l + "\n";
            return t;
        }();
    }
    g_clsPlexora = savedSettings;
}

}  // namespace
