// The step opened from the control panel on stored board groups: the rows,
// boxes and summary it loads, the Finish rule, Finish, Close and Cancel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StepsFixture.h"
#include "app/clsPlexora.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsBoard.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "shell/main/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmProjSummary.h"
#include "steps/selectalignmentpoints/frmStepSelectAlignmentPoints.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocument.h"
#include "vxeditor/vxeditorInstance.h"

namespace alignment {
namespace {

using Form = frmStepSelectAlignmentPoints;
using Strings = std::vector<std::string>;

class AlignmentWorld : public steps_test::StepsWorld {
public:
    // The board's block (geometry 2) in the viewer, for the boxes.
    AlignmentWorld() {
        Form::registerStep();
        vxeditor::VxControl& vx = vxeditor::instance();
        int16_t geom = 0;
        while (!vx.document().geometry(2) && vx.document().nextGeometry() <= 2)
            EXPECT_EQ(vx.addGeometry("MAIN", 0, 1, geom), 0);
        EXPECT_NE(project().intCurrentPanelGeometryNumber, 2);
    }
    ~AlignmentWorld() { ShellForms::unload(Form::kName); }

    // A group of one pad of U1 (BGA, pitch 1.0) at an exact centre.
    void addGroup(const std::string& pin, int32_t number, double x, double y) {
        auto points = std::make_shared<colAlignmentPoints>();
        points->Add("3001", 2, 8100, y, x, pin, "U1", 1.0, x - 0.2, x + 0.2, y + 0.15, y - 0.15, 0, false, number, "",
                    0, {});
        board().colAlignmentGroups()->Add(points, x, y, 400, 0, 2, {});
    }
    Form& open() {
        box.parkFocus();
        frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
        EXPECT_TRUE(cp.cmdSelectAlignmentPoints.user().click()) << ShellSandbox::look();
        auto* f = dynamic_cast<Form*>(ShellForms::loaded(Form::kName));
        EXPECT_NE(f, nullptr);
        return *f;
    }
    static bool isOpen() { return ShellForms::loaded(Form::kName) != nullptr; }
    static Strings summary() {
        Strings out;
        auto* side = dynamic_cast<frmProjSummary*>(frmProjSummary::sidePanel(Form::kSidePanel));
        if (!side || !side->fgSummary) return out;
        for (int r = 0; r < side->fgSummary->rows(); ++r)
            out.push_back(side->fgSummary->text(r, 0) + "|" + side->fgSummary->text(r, 1) + "|" +
                          side->fgSummary->text(r, 2));
        return out;
    }
    static int rectangles(int16_t geom) {
        int n = 0;
        if (const auto* g = vxeditor::instance().document().geometry(geom))
            for (const auto& e : g->entities)
                if (e && e->kind == vxeditor::vxKind::Graphic) ++n;
        return n;
    }
};

TEST(AlignmentStep, OneStoredGroupLoadsButFinishWaitsForThree) {
    AlignmentWorld w;
    w.board().intStateSelectAlignmentPoints = 1;
    Form& f = w.open();
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 2);
    EXPECT_EQ(f.fgAlignmentGroup1.text(1, 0), "U1");
    EXPECT_EQ(f.fgAlignmentGroup1.text(1, 1), "1");  // by pin number
    EXPECT_EQ(f.lblFovGroup1.caption(), "FOV:400");
    EXPECT_EQ(AlignmentWorld::summary(), (Strings{"Group|Pins|FOV", "1|1|400", "2|0|", "3|0|"}));
    EXPECT_FALSE(f.cmdFinish.enabled());
    EXPECT_FALSE(f.actionFinishStep());
    EXPECT_TRUE(AlignmentWorld::isOpen());
    ASSERT_NE(f.boxOf(1), nullptr);
    EXPECT_EQ(f.boxOf(1)->FOV, 200);
    EXPECT_TRUE(f.optPins.value());
    EXPECT_FALSE(f.optPins.enabled());  // board level
}

TEST(AlignmentStep, FinishStoresTheExactCentresAndFinishesTheStep) {
    AlignmentWorld w;
    w.addGroup("C3", 11, 20.5 + 0.123456, 18.5 - 0.000789);
    w.addGroup("D4", 16, 21.5, 17.5 + 1e-7);
    w.board().intStateSelectAlignmentPoints = 1;
    w.board().intStateSelectSurfaceMapPoints = 0;
    Form& f = w.open();
    ASSERT_TRUE(f.cmdFinish.enabled());
    const int boxes = AlignmentWorld::rectangles(2);
    EXPECT_GE(boxes, 3);
    EXPECT_TRUE(f.cmdFinish.user().click());
    EXPECT_FALSE(AlignmentWorld::isOpen());
    const auto& groups = *w.board().colAlignmentGroups();
    ASSERT_EQ(groups.Count(), 3);
    for (const char* key : {"0", "1", "2"}) EXPECT_TRUE(groups.Exists(key)) << key;
    const auto& second = *groups.Item("1")->colAlignmentPoints()->Item(1);
    EXPECT_EQ(second.dblXLoc, 20.5 + 0.123456);
    EXPECT_EQ(second.dblYLoc, 18.5 - 0.000789);
    EXPECT_EQ(second.strPin, "C3");
    EXPECT_EQ(second.lngPinNumber, 11);
    EXPECT_EQ(groups.Item("2")->colAlignmentPoints()->Item(1)->dblYLoc, 17.5 + 1e-7);
    EXPECT_EQ(groups.Item("0")->dblFOV, 400);
    EXPECT_EQ(w.board().intStateSelectAlignmentPoints, 3);
    EXPECT_EQ(w.board().intStateSelectSurfaceMapPoints, 1);
    EXPECT_EQ(AlignmentWorld::rectangles(2), boxes - 3);
    const Strings log = steps_test::StepsWorld::logTexts(Form::kLogName);
    EXPECT_NE(std::find(log.begin(), log.end(), "Start Alignment Points Finish"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "End Alignment Points Finish"), log.end());
}

TEST(AlignmentStep, DeletingEveryRowThenCloseStoresTheEmptyState) {
    AlignmentWorld w;
    w.board().intStateSelectAlignmentPoints = 1;
    Form& f = w.open();
    EXPECT_TRUE(f.fgAlignmentGroup1.user().click(1, 0));
    EXPECT_TRUE(f.cmdDeleteRows.user().click());
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 1);
    EXPECT_EQ(f.lblFovGroup1.caption(), "FOV:");
    EXPECT_EQ(f.boxOf(1), nullptr);
    EXPECT_EQ(AlignmentWorld::summary()[1], "1|0|");
    EXPECT_TRUE(f.cmdClose.user().click());
    EXPECT_EQ(w.board().colAlignmentGroups()->Count(), 0);
    EXPECT_EQ(w.board().intStateSelectAlignmentPoints, 2);
}

TEST(AlignmentStep, CancelPutsTheEntryGroupsBack) {
    AlignmentWorld w;
    w.board().intStateSelectAlignmentPoints = 1;
    Form& f = w.open();
    EXPECT_TRUE(f.fgAlignmentGroup1.user().click(1, 0));
    EXPECT_TRUE(f.fgAlignmentGroup1.user().key(46));
    w.ui().answerMessage(ui::MsgResult::Ok, "Any changes made since entering this process will be lost.");
    EXPECT_TRUE(f.cmdCancel.user().click());
    EXPECT_FALSE(AlignmentWorld::isOpen());
    ASSERT_EQ(w.board().colAlignmentGroups()->Count(), 1);
    EXPECT_EQ(w.board().colAlignmentGroups()->Item(1)->colAlignmentPoints()->Item(1)->strPin, "A1");
    EXPECT_EQ(w.board().intStateSelectAlignmentPoints, 1);
}

}  // namespace
}  // namespace alignment
