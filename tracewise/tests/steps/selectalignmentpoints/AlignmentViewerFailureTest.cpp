// Each viewer member the step calls made to fail in turn, over a board-level
// and a panel-level visit: no crash, the grids and boxes agree with the view,
// no orphan marker, box or record, and the model is either what the grids
// showed at Finish or what it held at entry.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AlignmentWorld.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsFiducial.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colFiducials.h"
#include "vxeditor/VxCallRecord.h"

namespace alignment {
namespace {

using vxeditor::VxMember;

std::pair<double, double> pad(const std::string& name) {
    return {20 + (name[1] - '0' - 2.5), 20 + ('B' - name[0] + 0.5)};
}

// Components of each group, as the model holds them.
std::string picture(const colAlignmentGroups& groups) {
    std::ostringstream out;
    for (const auto& g : groups) {
        out << "[";
        if (g->colAlignmentPoints())
            for (const auto& p : *g->colAlignmentPoints()) out << p->strComponent << "/" << p->lngPinNumber << ";";
        out << "]";
    }
    return out.str();
}

// The same of the grids (hidden rows of a single-pin component left out).
std::string picture(Form& f) {
    std::ostringstream out;
    for (int g = 1; g <= 3; ++g) {
        ui::Grid& grid = g == 1 ? f.fgAlignmentGroup1 : g == 2 ? f.fgAlignmentGroup2 : f.fgAlignmentGroup3;
        if (grid.rows() < 2) continue;
        out << "[";
        for (int r = 1; r < grid.rows(); ++r)
            if (!grid.rowHidden(r))  // a fiducial's empty pin number is stored as 0
                out << grid.text(r, 0) << "/" << (grid.text(r, 1).empty() ? "0" : grid.text(r, 1)) << ";";
        out << "]";
    }
    return out.str();
}

int markerRecords(colFiducials& records) {
    int n = 0;
    for (const auto& r : records) n += r->strReferenceName.rfind("Group", 0) == 0 ? 1 : 0;
    return n;
}

int dummyPins(int16_t geom) {
    int n = 0;
    if (const auto* g = vxeditor::instance().document().geometry(geom))
        for (const auto& e : g->entities) n += e && e->name.rfind("DummyPin_", 0) == 0 ? 1 : 0;
    return n;
}

const char* const kDifferentFovs =
    "The Alignment Groups have been assigned different FOVs.\n\nHigher throughput will be achieved if the same FOV is "
    "used for all Groups.\n\nContinue anyway?";

struct Visit {
    std::string name;
    // Draws the world before the step opens.
    std::function<void(AlignmentWorld&)> setUp;
    // What the user does with the form open; ends before Finish.
    std::function<void(AlignmentWorld&, Form&)> act;
    bool panel;
};

// The grids, boxes and markers agree with the view while the form is open.
void expectConsistent(AlignmentWorld& w, Form& f, int boardGraphics, int panelGraphics, bool deletes) {
    const auto geom = static_cast<int16_t>(w.project().intCurrentPanelGeometryNumber);
    EXPECT_EQ(markerRecords(*w.board().colFiducials()) + markerRecords(*w.panel().colFiducials()),
              static_cast<int>(f.markers().size()));
    if (!deletes) return;  // what the viewer would not delete stays in it
    int boxes = 0;
    for (int g = 1; g <= 3; ++g) boxes += f.boxOf(g) && f.boxOf(g)->drawn ? 1 : 0;
    EXPECT_EQ(AlignmentWorld::rectangles(2) - boardGraphics + AlignmentWorld::rectangles(geom) - panelGraphics, boxes)
        << "a box in the view that no group records, or the other way round";
    EXPECT_EQ(dummyPins(2) + dummyPins(geom), static_cast<int>(f.markers().size()));
}

// Runs one visit with `failing` failing from the entry to the end; returns the
// members the viewer was called with.
std::set<VxMember> runVisit(const Visit& visit, std::optional<VxMember> failing) {
    AlignmentWorld w;
    w.ui().setFailureHandler([](const std::string&) {});  // a question nobody queued answers its default
    w.clearGroups();
    visit.setUp(w);
    const auto geom = static_cast<int16_t>(w.project().intCurrentPanelGeometryNumber);
    const int boardEntities = AlignmentWorld::entities(2), panelEntities = AlignmentWorld::entities(geom);
    const int boardGraphics = AlignmentWorld::rectangles(2), panelGraphics = AlignmentWorld::rectangles(geom);
    const std::string boardAtEntry = picture(*w.board().colAlignmentGroups());
    const std::string panelAtEntry = picture(*w.panel().colAlignmentGroups());

    vxeditor::VxControl& vx = vxeditor::instance();
    vx.clearCallLog();
    vx.setLogging(true);
    if (failing) vx.failMember(*failing, -1);
    Form& f = w.open();
    visit.act(w, f);
    const bool deletes = failing != VxMember::DeleteEntity;
    expectConsistent(w, f, boardGraphics, panelGraphics, deletes);
    const std::string shown = picture(f);
    const bool finished = f.cmdFinish.enabled();
    bool differ = false;
    for (int g = 2; g <= 3; ++g) differ = differ || (f.boxOf(g) && f.boxOf(1) && f.boxOf(g)->FOV != f.boxOf(1)->FOV);
    if (finished && differ) w.ui().answerMessage(ui::MsgResult::Yes, kDifferentFovs);
    if (finished)
        EXPECT_TRUE(f.cmdFinish.user().click());
    else
        EXPECT_TRUE(f.cmdClose.user().click());
    if (AlignmentWorld::isOpen()) ShellForms::unload(Form::kName);
    vx.clearFailures();
    std::set<VxMember> called;
    for (const auto& c : vx.callLog()) called.insert(c.member);
    vx.setLogging(false);

    // Everything the step put into the view and the model's records is gone.
    if (deletes) {
        EXPECT_EQ(AlignmentWorld::entities(2), boardEntities);
        EXPECT_EQ(AlignmentWorld::entities(geom), panelEntities);
        EXPECT_EQ(dummyPins(2) + dummyPins(geom), 0);
    }
    EXPECT_EQ(markerRecords(*w.board().colFiducials()) +
                  markerRecords(*w.panel().colFiducials()),
              0);
    // The model holds the grids as shown, or what it held at entry: never a mixture.
    const std::string board = picture(*w.board().colAlignmentGroups());
    const std::string panel = picture(*w.panel().colAlignmentGroups());
    const std::string stored = visit.panel ? panel : board;
    if (stored != shown || (finished && stored.empty())) {
        EXPECT_EQ(board, boardAtEntry) << "shown " << shown;
        EXPECT_EQ(panel, panelAtEntry) << "shown " << shown;
    }
    if (!failing) { EXPECT_TRUE(finished) << "the visit without a failure reaches Finish"; }
    return called;
}

std::vector<Visit> visits() {
    return {
        {"board",
         [](AlignmentWorld& w) {
             w.drawU1();
             w.addGroup("D4", 16, 21.5, 17.5);  // a stored group: the entry loads it and draws its box
         },
         [](AlignmentWorld&, Form& f) {
             EXPECT_TRUE(f.optAlignmentGroup2.user().click());
             AlignmentWorld::clickAt(pad("C3").first, pad("C3").second);
             EXPECT_TRUE(f.optAlignmentGroup3.user().click());
             AlignmentWorld::clickAt(pad("A1").first, pad("A1").second);
             AlignmentWorld::clickAt(pad("B1").first, pad("B1").second);
             // The second pad of group 3 deleted again.
             if (f.fgAlignmentGroup3.rows() == 3) {
                 EXPECT_TRUE(f.fgAlignmentGroup3.user().click(2, 0));
                 EXPECT_TRUE(f.cmdDeleteRows.user().click());
             }
         },
         false},
        {"panel",
         [](AlignmentWorld& w) { w.drawPanel(); },
         [](AlignmentWorld&, Form& f) {
             EXPECT_TRUE(f.optAlignPanel.user().click());
             AlignmentWorld::clickAt(AlignmentWorld::onB2(pad("A1").first, pad("A1").second).first, pad("A1").second);
             EXPECT_TRUE(f.optAlignmentGroup2.user().click());
             AlignmentWorld::clickAt(pad("A1").first, pad("A1").second);  // on B1
             // Deleted and picked again: its marker and record go and come back.
             if (f.fgAlignmentGroup2.rows() == 2) {
                 EXPECT_TRUE(f.fgAlignmentGroup2.user().click(1, 0));
                 EXPECT_TRUE(f.cmdDeleteRows.user().click());
             }
             AlignmentWorld::clickAt(pad("D4").first, pad("D4").second);
             EXPECT_TRUE(f.optAlignmentGroup3.user().click());
             f.optFiducials.setValue(true);
             AlignmentWorld::clickAt(150, 75);  // the panel fiducial PF1
         },
         true},
    };
}

// Unloaded while open (the main window closing), the step takes its boxes out of the drawing.
TEST(AlignmentViewerFailures, AnUnloadWithoutFinishLeavesNoBox) {
    AlignmentWorld w;
    w.addGroup("D4", 16, 21.5, 17.5);
    const int graphics = AlignmentWorld::rectangles(2);
    Form& f = w.open();
    ASSERT_NE(f.boxOf(1), nullptr);
    EXPECT_GT(AlignmentWorld::rectangles(2), graphics);
    ShellForms::unload(Form::kName);
    EXPECT_EQ(AlignmentWorld::rectangles(2), graphics);
}

TEST(AlignmentViewerFailures, EachMemberTheStepCallsFailsInTurnWithoutLeavingAMixture) {
    for (const Visit& visit : visits()) {
        std::set<VxMember> called;
        {
            SCOPED_TRACE(visit.name + " without a failure");
            called = runVisit(visit, std::nullopt);
        }
        // The members whose failure earlier tests showed, and those that draw.
        for (VxMember m : {VxMember::DeleteEntity, VxMember::AddRectangle, VxMember::SetEntityColour})
            EXPECT_TRUE(called.count(m)) << visit.name << " calls " << static_cast<int>(m);
        if (visit.panel) { EXPECT_TRUE(called.count(VxMember::AddInsert)); }
        for (VxMember m : called) {
            SCOPED_TRACE(visit.name + " with member " + std::to_string(static_cast<int>(m)) + " failing");
            runVisit(visit, m);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace alignment
