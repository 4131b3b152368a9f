// Panel level and the markers: picks on both placements of the board and on a
// panel fiducial, the markers and their records, the store into the panel,
// the unload that leaves the document as it was, and the entry on panel groups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AlignmentWorld.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsFiducial.h"
#include "model/clsPackage.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colFiducials.h"
#include "model/colPackages.h"

namespace alignment {
namespace {

// U1's pads in the board's drawing.
std::pair<double, double> pad(const std::string& name) {
    return {20 + (name[1] - '0' - 2.5), 20 + ('B' - name[0] + 0.5)};
}

struct PanelWorld : AlignmentWorld {
    PanelWorld() {
        clearGroups();
        drawPanel();
    }
    int16_t panelGeom() { return static_cast<int16_t>(project().intCurrentPanelGeometryNumber); }
    Form& openAtPanelLevel() {
        Form& f = open();
        EXPECT_TRUE(f.optAlignPanel.user().click());  // no points: no question
        EXPECT_TRUE(f.optAlignPanel.value());
        return f;
    }
    void click(std::pair<double, double> at) { clickAt(at.first, at.second); }
    std::vector<std::string> markerKeys(colFiducials& records) {
        std::vector<std::string> keys;
        for (const auto& f : records)
            if (f->strReferenceName.rfind("Group", 0) == 0) keys.push_back(f->strReferenceName);
        return keys;
    }
};

TEST(AlignmentPanel, PicksOnBothPlacementsAndAPanelFiducialAreStoredIntoThePanel) {
    PanelWorld w;
    const int panelEntities = AlignmentWorld::entities(w.panelGeom());
    const int boardEntities = AlignmentWorld::entities(2);
    Form& f = w.openAtPanelLevel();

    // Group 1: A1 of U1 on the mirrored B2.
    w.click(AlignmentWorld::onB2(pad("A1").first, pad("A1").second));
    ASSERT_EQ(f.fgAlignmentGroup1.rows(), 2) << ShellSandbox::look();
    EXPECT_EQ(f.fgAlignmentGroup1.text(1, 0), "U1");
    EXPECT_EQ(f.fgAlignmentGroup1.text(1, 16), "B2");
    EXPECT_EQ(f.fgAlignmentGroup1.text(1, 15), "B");
    ASSERT_EQ(AlignmentWorld::insertsNamed(w.panelGeom(), "DummyPin_Group1_U1_A1"), 1);
    ASSERT_EQ(f.markers().size(), 1u);
    const Form::Marker m = f.markers().front();
    int32_t flags = 0;
    EXPECT_EQ(vxeditor::instance().getEntityClassWord(w.panelGeom(), m.dataPosition, flags), 0);
    EXPECT_EQ(flags, 0x4000000);
    ASSERT_TRUE(w.panel().colFiducials()->Exists("Group1"));
    EXPECT_EQ(w.panel().colFiducials()->Item("Group1")->lngDataPosition, m.dataPosition);
    EXPECT_EQ(f.fgAlignmentGroup1.text(1, 12), std::to_string(m.dataPosition));
    EXPECT_EQ(f.lblFovGroup1.caption(), "FOV:400");

    // A group holds one point at panel level.
    w.ui().answerMessage(ui::MsgResult::Ok,
                         "Group 1 already has a pad assigned to it.\n\nPanel based allignment only allows one pad per "
                         "group.");
    w.click(AlignmentWorld::onB2(pad("B2").first, pad("B2").second));
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 2);

    // Group 2: the same pad on B1 is another point.
    EXPECT_TRUE(f.optAlignmentGroup2.user().click());
    w.click(AlignmentWorld::onB1(pad("A1").first, pad("A1").second));
    ASSERT_EQ(f.fgAlignmentGroup2.rows(), 2) << ShellSandbox::look();
    EXPECT_EQ(f.fgAlignmentGroup2.text(1, 16), "B1");
    EXPECT_NE(f.fgAlignmentGroup2.text(1, 13), f.fgAlignmentGroup1.text(1, 13));
    EXPECT_TRUE(w.panel().colFiducials()->Exists("Group2"));

    EXPECT_TRUE(f.optAlignmentGroup3.user().click());
    w.click(AlignmentWorld::onB1(pad("D4").first, pad("D4").second));
    ASSERT_EQ(f.fgAlignmentGroup3.rows(), 2);
    ASSERT_TRUE(f.cmdFinish.enabled());

    EXPECT_TRUE(f.cmdFinish.user().click());
    EXPECT_FALSE(AlignmentWorld::isOpen());
    EXPECT_EQ(w.board().colAlignmentGroups()->Count(), 0);
    const auto& groups = *w.panel().colAlignmentGroups();
    ASSERT_EQ(groups.Count(), 3);
    const auto& first = *groups.Item(1)->colAlignmentPoints()->Item(1);
    EXPECT_EQ(first.strBoardName, "B2");
    EXPECT_EQ(first.dblXLoc, AlignmentWorld::onB2(pad("A1").first, 0).first);
    EXPECT_EQ(groups.Item(1)->dblFOV, 400);
    // No marker, no record left; no CAD insert deleted.
    EXPECT_TRUE(w.markerKeys(*w.panel().colFiducials()).empty());
    EXPECT_EQ(AlignmentWorld::entities(w.panelGeom()), panelEntities);
    EXPECT_EQ(AlignmentWorld::entities(2), boardEntities);
    EXPECT_EQ(AlignmentWorld::insertsNamed(w.panelGeom(), "DummyPin_Group1_U1_A1"), 0);
}

TEST(AlignmentPanel, APanelFiducialGetsAMarkerAndDeletionTakesItBack) {
    PanelWorld w;
    Form& f = w.open();
    EXPECT_TRUE(f.optAlignPanel.user().click());
    f.optFiducials.setValue(true);  // the program sets the hidden selection type
    w.click({150, 75});
    ASSERT_EQ(f.fgAlignmentGroup1.rows(), 2) << ShellSandbox::look();
    EXPECT_EQ(f.fgAlignmentGroup1.text(1, 0), "PF1");
    EXPECT_EQ(f.fgAlignmentGroup1.text(1, 10), "True");
    EXPECT_TRUE(w.panel().colFiducials()->Exists("Group1"));
    EXPECT_EQ(AlignmentWorld::insertsNamed(w.panelGeom(), "DummyPin_Group1_PF1_"), 1);
    // Picked again (the fiducial or its marker): already in group 1, nothing added.
    EXPECT_TRUE(f.optAlignmentGroup2.user().click());
    w.ui().answerMessage(ui::MsgResult::Ok, "The selected pin already exists in Group 1");
    w.click({150, 75});
    EXPECT_EQ(f.fgAlignmentGroup2.rows(), 1);
    EXPECT_TRUE(f.optAlignmentGroup1.user().click());
    EXPECT_TRUE(f.fgAlignmentGroup1.user().click(1, 0));
    EXPECT_TRUE(f.cmdDeleteRows.user().click());
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 1);
    EXPECT_FALSE(w.panel().colFiducials()->Exists("Group1"));
    EXPECT_EQ(AlignmentWorld::insertsNamed(w.panelGeom(), "DummyPin_Group1_PF1_"), 0);
    EXPECT_EQ(AlignmentWorld::insertsNamed(w.panelGeom(), "PF1"), 1);  // the CAD insert stays
    EXPECT_EQ(f.lblFovGroup1.caption(), "FOV:850");  // kept at panel level
    EXPECT_FALSE(f.cmdFinish.enabled());
}

TEST(AlignmentPanel, ASinglePinComponentMarksEachPinUnderItsOwnRecord) {
    PanelWorld w;
    auto& packages = *w.project().colPackages();
    packages.Item(w.board().colComponents()->Item("R1")->strPackageName)->blnSinglePin = true;
    Form& f = w.openAtPanelLevel();
    w.click(AlignmentWorld::onB1(20.75, 60));
    ASSERT_EQ(f.fgAlignmentGroup1.rows(), 3) << ShellSandbox::look();
    EXPECT_EQ(f.fgAllPinComps.rows(), 3);
    EXPECT_TRUE(w.panel().colFiducials()->Exists("Group1"));
    EXPECT_TRUE(w.panel().colFiducials()->Exists("Group1_0"));
    EXPECT_EQ(f.markers().size(), 2u);
    ShellForms::unload(Form::kName);
    EXPECT_TRUE(w.markerKeys(*w.panel().colFiducials()).empty());
    EXPECT_EQ(AlignmentWorld::insertsNamed(w.panelGeom(), "DummyPin_Group1_R1_1"), 0);
}

TEST(AlignmentPanel, TheEntryLoadsPanelGroupsWhenTheBoardHasNone) {
    PanelWorld w;
    auto& groups = *w.panel().colAlignmentGroups();
    while (groups.Count() > 0) groups.Remove(1);
    // Four stored groups: three load, the one on a missing pad is named and skipped.
    const auto add = [&](const std::string& pin, int32_t number, std::pair<double, double> at, double fov) {
        auto points = std::make_shared<colAlignmentPoints>();
        points->Add(std::to_string(w.panel().colBoardInstances()->Item("B1")->lngBoardId), 2, 0, at.second, at.first,
                    pin, "U1", 1.0, at.first - 0.2, at.first + 0.2, at.second + 0.15, at.second - 0.15, 0, false,
                    number, "B1", 0, {});
        groups.Add(points, at.first, at.second, fov, 0, w.panelGeom(), {});
    };
    add("A1", 1, AlignmentWorld::onB1(pad("A1").first, pad("A1").second), 400);
    add("B2", 6, AlignmentWorld::onB2(pad("B2").first, pad("B2").second), 0);
    add("C3", 11, {5, 5}, 400);  // no pad there
    add("D4", 16, AlignmentWorld::onB1(pad("D4").first, pad("D4").second), 400);
    w.ui().answerMessage(ui::MsgResult::Ok, std::nullopt, "K7R Tracewise");
    Form& f = w.open();
    EXPECT_TRUE(f.optAlignPanel.value());
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 2);
    EXPECT_EQ(f.fgAlignmentGroup2.rows(), 2);
    EXPECT_EQ(f.fgAlignmentGroup3.rows(), 1);
    EXPECT_EQ(f.lblFovGroup2.caption(), "FOV:400");  // dblFOV 0: the FOV of the pitch
    EXPECT_EQ(f.markers().size(), 2u);
    EXPECT_TRUE(w.panel().colFiducials()->Exists("Group1"));
    EXPECT_TRUE(w.panel().colFiducials()->Exists("Group2"));
    const auto boxes = w.ui().messages();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().text.find("Group 3: U1 C3"), std::string::npos);
    // Cancel puts the panel's groups back as they were.
    w.ui().answerMessage(ui::MsgResult::Ok, "Any changes made since entering this process will be lost.");
    EXPECT_TRUE(f.cmdCancel.user().click());
    EXPECT_EQ(w.panel().colAlignmentGroups()->Count(), 4);
    EXPECT_TRUE(w.markerKeys(*w.panel().colFiducials()).empty());
    // The next visit (the form's variables outlive the unload) enters at panel level again.
    w.ui().answerMessage(ui::MsgResult::Ok, std::nullopt, "K7R Tracewise");
    Form& again = w.open();
    EXPECT_TRUE(again.optAlignPanel.value());
    EXPECT_EQ(again.fgAlignmentGroup2.rows(), 2);
    EXPECT_EQ(again.markers().size(), 2u);
}

TEST(AlignmentPanel, ABoardFiducialGetsAMarkerOnTheBoardAndUnloadRemovesIt) {
    PanelWorld w;
    // At board level the loader's fiducial point gets the marker a pick gives.
    auto points = std::make_shared<colAlignmentPoints>();
    points->Add("", 2, 0, 70, 80, "", "F1", 2.5, 79, 81, 71, 69, 0, true, 0, "", 0, {});
    w.board().colAlignmentGroups()->Add(points, 80, 70, 400, 0, 2, {});
    Form& g = w.open();
    ASSERT_EQ(g.fgAlignmentGroup1.rows(), 2) << ShellSandbox::look();
    EXPECT_EQ(g.fgAlignmentGroup1.text(1, 0), "F1");
    EXPECT_TRUE(w.board().colFiducials()->Exists("Group1"));
    EXPECT_EQ(AlignmentWorld::insertsNamed(2, "DummyPin_Group1_F1_"), 1);
    ShellForms::unload(Form::kName);
    EXPECT_FALSE(w.board().colFiducials()->Exists("Group1"));
    EXPECT_EQ(AlignmentWorld::insertsNamed(2, "DummyPin_Group1_F1_"), 0);
    EXPECT_EQ(AlignmentWorld::insertsNamed(2, "F1"), 1);
}

}  // namespace
}  // namespace alignment

namespace alignment {
namespace {

// Viewer members made to fail: no marker without a placed insert, and a
// deletion whose marker stays in the view keeps its record for the unload.
TEST(AlignmentPanel, ViewerFailuresLeaveNoOrphanMarkerOrRecord) {
    PanelWorld w;
    Form& f = w.openAtPanelLevel();
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.failMember(vxeditor::VxMember::AddInsert, -1);
    w.click(AlignmentWorld::onB1(pad("A1").first, pad("A1").second));
    vx.clearFailures();
    ASSERT_EQ(f.fgAlignmentGroup1.rows(), 2);
    EXPECT_TRUE(f.markers().empty());
    EXPECT_TRUE(w.markerKeys(*w.panel().colFiducials()).empty());

    EXPECT_TRUE(f.optAlignmentGroup2.user().click());
    w.click(AlignmentWorld::onB2(pad("A1").first, pad("A1").second));
    ASSERT_EQ(f.markers().size(), 1u);
    EXPECT_TRUE(f.fgAlignmentGroup2.user().click(1, 0));
    vx.failMember(vxeditor::VxMember::DeleteEntity, -1);
    EXPECT_TRUE(f.cmdDeleteRows.user().click());
    vx.clearFailures();
    EXPECT_EQ(f.fgAlignmentGroup2.rows(), 1);  // the row goes all the same
    ASSERT_EQ(f.markers().size(), 1u);
    EXPECT_TRUE(w.panel().colFiducials()->Exists("Group2"));
    ShellForms::unload(Form::kName);
    EXPECT_FALSE(w.panel().colFiducials()->Exists("Group2"));
    EXPECT_EQ(AlignmentWorld::insertsNamed(w.panelGeom(), "DummyPin_Group2_U1_A1"), 0);
}

}  // namespace
}  // namespace alignment
