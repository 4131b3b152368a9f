// The step on a project made by importing a CAD document (CadProjectWorld):
// pads picked on the imported board, stored, saved and opened again; and
// Cancel at panel level after picks on two board types.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AlignmentWorld.h"
#include "CadProjectWorld.h"
#include "WholeProjectFile.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsBoard.h"
#include "model/clsFiducial.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoards.h"
#include "model/colFiducials.h"
#include "model/colPanels.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmProjSummary.h"
#include "steps/selectalignmentpoints/frmStepSelectAlignmentPoints.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocument.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

using Form = frmStepSelectAlignmentPoints;
using Strings = std::vector<std::string>;
using Point = std::pair<double, double>;

// Pad centres of the imported boards, in their blocks (mils).
constexpr Point kR1Pad1{970, 1000};   // R1 (0603) on MIX
constexpr Point kU1Pad1{2390, 1575};  // U1 (SO8) on MIX
constexpr Point kU1Pad5{2610, 1425};
constexpr Point kR3Pad1{570, 600};  // R3 on TOPS

// A local object of this type carries a whole test. The destructor's body runs before the member
// world is destroyed, so the form is unloaded while its project still exists.
struct CadAlignmentWorld {
    CadAlignmentWorld() {
        Form::registerStep();
        EXPECT_TRUE(world.newProject());
        // The 400 comes back in the summary's FOV column, and half of it, 200, in the boxes of the
        // form.
        world.addPackages({.fovMils = 400});
    }
    ~CadAlignmentWorld() { ShellForms::unload(Form::kName); }

    Form& open() {
        world.box.parkFocus();
        EXPECT_TRUE(frmPlexoraControlPanel::instance().cmdSelectAlignmentPoints.user().click()) << ShellSandbox::look();
        auto* f = dynamic_cast<Form*>(ShellForms::loaded(Form::kName));
        EXPECT_NE(f, nullptr);
        return *f;
    }
    void click(Point at) { world.clickAt(at.first, at.second); }
    clsPanel& panel() {
        clsProject& p = world.project();
        // The panels are looked up by their geometry number written as text, so the current panel
        // follows from the project's current geometry.
        return *p.colPanels()->Item(std::to_string(p.intCurrentPanelGeometryNumber));
    }
    // Gives the first three columns of every row, with the heading as row 0. The list is empty
    // when the side panel is not there or is of another type.
    static Strings summary() {
        Strings out;
        auto* side = dynamic_cast<frmProjSummary*>(frmProjSummary::sidePanel(Form::kSidePanel));
        if (side && side->fgSummary)
            for (int r = 0; r < side->fgSummary->rows(); ++r)
                out.push_back(side->fgSummary->text(r, 0) + "|" + side->fgSummary->text(r, 1) + "|" +
                              side->fgSummary->text(r, 2));
        return out;
    }
    // Each group's rows: component, pin, X and Y as shown.
    static Strings rows(Form& f) {
        Strings out;
        // Row 0 of a group grid is its heading, so reading starts at 1. For the same reason the
        // tests take rows() == 2 as one picked pin.
        for (int n = 1; n <= 3; ++n)
            for (int r = 1; r < f.groupGrid(n).rows(); ++r) {
                const ui::Grid& g = f.groupGrid(n);
                out.push_back(std::to_string(n) + ":" + g.text(r, 0) + "/" + g.text(r, 1) + "@" + g.text(r, 2) + "," +
                              g.text(r, 3));
            }
        return out;
    }
    // The stored points of a board or panel: component/pin at X, Y.
    static std::vector<std::pair<std::string, Point>> points(const colAlignmentGroups& groups) {
        // The coordinates stay doubles, so a comparison finds differences that the grid text with
        // its three decimals would hide.
        std::vector<std::pair<std::string, Point>> out;
        for (const auto& g : groups)
            for (const auto& pt : *g->colAlignmentPoints())
                out.push_back({pt->strComponent + "/" + pt->strPin, {pt->dblXLoc, pt->dblYLoc}});
        return out;
    }
    // Counts the entities whose name starts with the prefix. A geometry that does not exist counts
    // as 0, and empty entity slots are passed over.
    static int inserts(int16_t geom, const std::string& prefix) {
        int n = 0;
        if (const auto* g = vxeditor::instance().document().geometry(geom))
            for (const auto& e : g->entities)
                if (e && e->name.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    steps_test::CadProjectWorld world;
};

TEST(AlignmentCadProject, PadsPickedOnTheImportedBoardAreStoredExactlyAndComeBackAfterSaveAndOpen) {
    CadAlignmentWorld w;
    Form& f = w.open();
    w.click(kR1Pad1);
    ASSERT_EQ(f.fgAlignmentGroup1.rows(), 2) << ShellSandbox::look();
    // A pick goes to the group that is selected at that moment, so the group has to be changed
    // before the next click.
    EXPECT_TRUE(f.optAlignmentGroup2.user().click());
    w.click(kU1Pad1);
    EXPECT_TRUE(f.optAlignmentGroup3.user().click());
    w.click(kU1Pad5);
    const Strings picked = CadAlignmentWorld::rows(f);
    EXPECT_EQ(picked, (Strings{"1:R1/1@970.000,1000.000", "2:U1/1@2390.000,1575.000", "3:U1/5@2610.000,1425.000"}));
    const Strings summary = CadAlignmentWorld::summary();
    EXPECT_EQ(summary, (Strings{"Group|Pins|FOV", "1|1|400", "2|1|400", "3|1|400"}));
    ASSERT_TRUE(f.cmdFinish.enabled());
    EXPECT_TRUE(f.cmdFinish.user().click());
    ASSERT_EQ(ShellForms::loaded(Form::kName), nullptr);

    using Stored = std::vector<std::pair<std::string, Point>>;
    // Compared without tolerance: the stored points must be the pad centres themselves, not the
    // places as rounded for display.
    const Stored expected{{"R1/1", kR1Pad1}, {"U1/1", kU1Pad1}, {"U1/5", kU1Pad5}};
    EXPECT_EQ(CadAlignmentWorld::points(*w.world.board("MIX").colAlignmentGroups()), expected);
    EXPECT_EQ(w.world.board("MIX").intStateSelectAlignmentPoints, 3);

    w.world.ui().clearRecords();
    ASSERT_TRUE(w.world.saveAndReopen()) << ShellSandbox::look();
    // The board is fetched by name again after the reopening. A reference taken before it could
    // belong to the project that was closed.
    EXPECT_EQ(CadAlignmentWorld::points(*w.world.board("MIX").colAlignmentGroups()), expected);
    w.world.useBoard("MIX");
    Form& again = w.open();
    EXPECT_EQ(CadAlignmentWorld::rows(again), picked);
    EXPECT_EQ(CadAlignmentWorld::summary(), summary);
    for (int n = 1; n <= 3; ++n) {
        ASSERT_NE(again.boxOf(n), nullptr) << n;
        // Groups count from 1 and the vector from 0, so group 2 is compared with expected[1],
        // whose X is 2390.
        EXPECT_EQ(again.boxOf(n)->CntrX, expected[static_cast<size_t>(n - 1)].second.first) << n;
        EXPECT_EQ(again.boxOf(n)->FOV, 200) << n;
    }
    EXPECT_TRUE(again.cmdFinish.enabled());
}

// The current board MIX has no groups, the board TOPS has one: picks at panel
// level on MIX-1 and TOPS-1, then Cancel, leave TOPS's group, MIX empty, the
// panel without groups and the drawing without markers.
TEST(AlignmentCadProject, CancelAfterPanelPicksOnTwoBoardTypesPutsBackOnlyTheEntryBoard) {
    CadAlignmentWorld w;
    // TOPS gets its group directly in the model before the form opens. It is the board that is not
    // current, so its group must outlive a Cancel that started from MIX.
    clsBoard& tops = w.world.board("TOPS");
    auto stored = std::make_shared<colAlignmentPoints>();
    const auto [x, y] = kR3Pad1;
    // The pad's outline is 16 to each side in x and 18 in y, so for the centre (570, 600) it runs
    // from 554 to 586 and from 582 to 618. This call takes y before x, the group's Add below takes
    // x first.
    stored->Add("0", static_cast<int16_t>(tops.intGeometrynumber), 0, y, x, "1", "R3", 1.0, x - 16, x + 16, y + 18,
                y - 18, 0, false, 1, "", 0, {});
    tops.colAlignmentGroups()->Add(stored, x, y, 400, 0, static_cast<int16_t>(tops.intGeometrynumber), {});
    const auto topsBefore = CadAlignmentWorld::points(*tops.colAlignmentGroups());
    const auto panelGeom = static_cast<int16_t>(w.world.project().intCurrentPanelGeometryNumber);
    // Counted before the form opens, so markers left behind by Cancel would raise the number.
    const int panelEntities = alignment::AlignmentWorld::entities(panelGeom);

    // Taken after the group was added to TOPS, so that group is part of the state that Cancel has
    // to restore.
    const steps_test::WholeProjectFile saved;
    Form& f = w.open();
    EXPECT_TRUE(f.optAlignPanel.user().click());  // no points: no question
    ASSERT_TRUE(f.optAlignPanel.value());
    // Panel coordinates are the block's place plus the pad's place in it: MIX-1 lies at (100,
    // 100), so the click goes to (1070, 1100).
    w.click({100 + kR1Pad1.first, 100 + kR1Pad1.second});  // MIX-1
    ASSERT_EQ(f.fgAlignmentGroup1.rows(), 2) << ShellSandbox::look();
    EXPECT_EQ(f.fgAlignmentGroup1.text(1, 16), "MIX_1");  // the import's instance names
    // The last pick is on the other board type.
    EXPECT_TRUE(f.optAlignmentGroup2.user().click());
    // TOPS-1 lies at (100, 4000), which puts pad 1 of R3 at (670, 4600) on the panel.
    w.click({100 + kR3Pad1.first, 4000 + kR3Pad1.second});  // TOPS-1
    ASSERT_EQ(f.fgAlignmentGroup2.rows(), 2) << ShellSandbox::look();
    EXPECT_EQ(f.fgAlignmentGroup2.text(1, 16), "TOPS_1");
    // One marker for each of the two picks. Without this check, finding none after Cancel would
    // prove little.
    EXPECT_EQ(CadAlignmentWorld::inserts(panelGeom, "DummyPin_"), 2);
    ASSERT_TRUE(f.cmdCancel.enabled());

    // Cancel asks within the click, so the answer has to be waiting before it.
    w.world.ui().answerMessage(ui::MsgResult::Ok, "Any changes made since entering this process will be lost.");
    EXPECT_TRUE(f.cmdCancel.user().click());
    // Compares the project as a whole with the state before the form was opened. The one
    // difference let through is the one described by shownFormAllowance.
    EXPECT_TRUE(saved.unchanged({steps_test::shownFormAllowance()}));
    ASSERT_EQ(ShellForms::loaded(Form::kName), nullptr);
    EXPECT_EQ(CadAlignmentWorld::points(*tops.colAlignmentGroups()), topsBefore);
    EXPECT_EQ(w.world.board("MIX").colAlignmentGroups()->Count(), 0);
    EXPECT_EQ(w.panel().colAlignmentGroups()->Count(), 0);
    // Looks through every board, not just the two that were picked on, for fiducials whose name
    // starts with Group. The panel is checked in the same way below.
    for (const auto& b : *w.world.project().colBoards())
        for (const auto& fid : *b->colFiducials()) EXPECT_NE(fid->strReferenceName.rfind("Group", 0), 0u) << b->strName;
    for (const auto& fid : *w.panel().colFiducials()) EXPECT_NE(fid->strReferenceName.rfind("Group", 0), 0u);
    EXPECT_EQ(CadAlignmentWorld::inserts(panelGeom, "DummyPin_"), 0);
    // Counts entities of any name, so it also finds leftovers that do not start with DummyPin_.
    EXPECT_EQ(alignment::AlignmentWorld::entities(panelGeom), panelEntities);
}

}  // namespace
