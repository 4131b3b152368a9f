// Set Inspection Zones on the CAD-imported board B: what Finish stores and
// draws, and Cancel after a mix of changes putting model and viewer back.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "CadProjectWorld.h"
#include "WholeProjectFile.h"
#include "ZonesWorld.h"
#include "compat/Numbers.h"
#include "model/clsBoard.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsInspectionZone.h"
#include "model/clsProject.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "steps/inspectionzones/frmBoardOptSetInspectionZones.h"
#include "steps/optionmenus/OptionMenuForm.h"
#include "steps/optionmenus/frmBoardOptControl.h"
#include "vxeditor/VxControl.h"

namespace {

using Form = frmBoardOptSetInspectionZones;
using Strings = std::vector<std::string>;

// The snapshots are compared as strings, so their doubles all go through this one formatting.
std::string num(double v) { return compat::regionalNumberText(v); }

// Works on a whole imported project and judges changes by two text snapshots: model() for the
// records and drawn() for the viewer. Comparing complete lists catches a lost, extra or misplaced
// record that checks of single fields would miss.
class ZonesImportedBoard : public ::testing::Test {
protected:
    steps_test::CadProjectWorld w;

    void SetUp() override {
        // The menus and the step are registered before open() asks ShellForms for them by name.
        OptionMenuForm::registerMenus();
        Form::registerStep();
        ASSERT_TRUE(w.newBoardBProject());
    }
    clsBoard& board() { return w.board("B"); }
    // Opens the form by the user's path, from the control panel through the optional processes
    // menu. The reference holds only while the form is loaded, so call this again after Finish.
    Form& open() {
        frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
        // The button and its frame are enabled by hand, so the test does not depend on how far the
        // project's workflow has come.
        cp.cmdBoardOptionalProcesses.setEnabled(true);
        cp.fraBoardProcesses.setEnabled(true);
        auto& menu = ShellForms::get<frmBoardOptControl>(frmBoardOptControl::kName);
        // The menu may still be up from an earlier open() in the same test, and then it is not
        // clicked again.
        if (!menu.visible()) { EXPECT_TRUE(cp.cmdBoardOptionalProcesses.user().click()); }
        EXPECT_TRUE(menu.cmdSetInspectionZones.user().click());
        return ShellForms::get<Form>(Form::kName);
    }
    // Call this before the click that opens the dialog. Sizes are length, width, diameter and hole
    // in that order, so {"", "", "60", "30"} is a round package of 60 with a hole of 30.
    void answer(const std::string& family, std::vector<std::string> sizes) {
        zones_test::ZonesWorld::answerDialog(w.ui(), family, -1, std::move(sizes));
    }
    // Families, packages and zones in order with every field the user sees or the export writes.
    Strings model() {
        // Geometry numbers are left out on purpose: Cancel draws the packages again under new
        // ones, which would make equal models compare as different.
        Strings out;
        for (const auto& f : *board().colInspectionFamilies()) {
            out.push_back(f->strName + " " + std::to_string(f->lngCount));
            for (const auto& p : *f->colInspectionPackages()) {
                out.push_back("  " + p->strName + " " + p->strShape + " " + num(p->dblLength) + " " +
                              num(p->dblWidth()) + " " + num(p->dblDiameter()) + " " + num(p->dblHoleSize) + " " +
                              std::to_string(p->lngCount));
                // Zones follow their package's line, so a zone that changes its package shows up
                // by its place in the list too.
                for (const auto& z : *p->colInspectionZones())
                    out.push_back("    " + z->strName + " " + z->strSurface + " " + num(z->dblXLocation) + " " +
                                  num(z->dblYLocation) + " " + std::to_string(z->intRotation) + " " + z->strSubtype +
                                  " " + std::to_string(z->intContrast) + " " + std::to_string(z->intIntegrations));
            }
        }
        return out;
    }
    // Each package's block with its pad shape, and the zone inserts of the
    // board (type 12), each with name, place, turn, layer, side code and class.
    Strings drawn() {
        vxeditor::VxControl& vx = w.viewer();
        const auto inserts = [&](int16_t geom) {
            Strings out;
            std::vector<int32_t> positions;
            vx.listInsertsOfType(geom, 12, positions);
            for (int32_t pos : positions) {
                std::string name;
                int16_t inserted = 0, mirror = 0, type = 0, kind = 0, cls = 0, layer = 0;
                float x = 0, y = 0, scale = 0, rotation = 0;
                int32_t classWord = 0;
                // Besides the placement this gives the number of the inserted block, which the
                // aperture query below needs.
                vx.getInsert(geom, pos, inserted, x, y, scale, rotation, mirror, type, name);
                vx.getEntityHeader(geom, pos, kind, cls, layer);
                vx.getEntityClassWord(geom, pos, classWord);
                std::string line = name + " " + num(x) + " " + num(y) + " " + num(rotation) + " L" +
                                   std::to_string(layer) + " S" + std::to_string(mirror) + " T" +
                                   std::to_string(type) + " C" + std::to_string(classWord);
                std::string aperture;
                int16_t shape = 0, count = 0, width = 0;
                double a = 0, b = 0, c = 0, d = 0, xo = 0, yo = 0, rot = 0;
                // A result of 0 means the inserted block has an aperture, and its shape and sizes
                // are appended. Package lines end that way; zone lines insert a package block and
                // stop at the class word.
                if (vx.getAperture(inserted, aperture, shape, a, b, c, d, count, xo, yo, rot, width) == 0)
                    line += " " + aperture + " kind " + std::to_string(shape) + " " + num(a) + " " + num(b);
                out.push_back(line);
            }
            return out;
        };
        Strings out;
        for (const auto& f : *board().colInspectionFamilies())
            for (const auto& p : *f->colInspectionPackages())
                for (const std::string& line : inserts(static_cast<int16_t>(p->intGeometrynumber)))
                    out.push_back(p->strName + ": " + line);
        Strings zones = inserts(static_cast<int16_t>(board().intGeometrynumber));
        // Drawing zones again can change the order of their inserts, so the board's lines are
        // sorted. Package lines keep the model's order.
        std::sort(zones.begin(), zones.end());
        out.insert(out.end(), zones.begin(), zones.end());
        return out;
    }
    // Layer numbers come from the project, so the expected lines hold whatever numbers it
    // assigned.
    int topLayer() { return static_cast<int>(w.project().intInspectionZoneTopLayerNumber); }
    int bottomLayer() { return static_cast<int>(w.project().intInspectionZoneBottomLayerNumber); }
    // Searches below the header row and gives the first match, or -1 when the name is not listed.
    static int rowOf(const ui::Grid& g, const std::string& first) {
        for (int r = 1; r < g.rows(); ++r)
            if (g.text(r, 0) == first) return r;
        return -1;
    }
};

TEST_F(ZonesImportedBoard, CancelAfterAMixPutsModelAndDocumentBack) {
    // Stored: IZ_GULLWING_1 (50 x 20) with a bottom zone, IZ_PTH_1 (60, hole 30) with a top zone.
    Form* f = &open();
    answer("GULLWING", {"50", "20"});
    ASSERT_TRUE(f->cmdCreate.user().click());
    answer("PTH", {"", "", "60", "30"});
    ASSERT_TRUE(f->cmdCreate.user().click());
    ASSERT_TRUE(f->cmdAddZone.user().click());
    // The package created last is the current one, so this zone goes to IZ_PTH_1. The GULLWING row
    // is clicked before the second zone for the same reason.
    f->handleXYPointSelection(100, 200);
    ASSERT_TRUE(f->cboSurface.user().pick(1));
    ASSERT_TRUE(f->fgInspectionPackage.user().click(rowOf(f->fgInspectionPackage, "IZ_GULLWING_1"), 0));
    ASSERT_TRUE(f->cmdAddZone.user().click());
    f->handleXYPointSelection(300, 250);
    ASSERT_TRUE(f->cmdFinish.user().click());
    ASSERT_FALSE(ShellForms::loaded(Form::kName));
    // Taken after Finish, because the stored state is what a later Cancel must restore.
    const Strings stored = model(), shown = drawn();
    const std::string top = " L" + std::to_string(topLayer()), bottom = " L" + std::to_string(bottomLayer());
    // The bottom zone shows the bottom layer and side code S3, while both package inserts stay on
    // the top layer with S0, whatever side their zones are on.
    EXPECT_EQ(shown, (Strings{"IZ_GULLWING_1: Pack_IZ_GULLWING_1 0 0 0" + top +
                                  " S0 T12 C67108864 A_IZ_GULLWING_1_50_20 kind 3 50 20",
                              "IZ_PTH_1: Pack_IZ_PTH_1 0 0 0" + top + " S0 T12 C67108864 A_IZ_PTH_1_60_30 kind 7 60 30",
                              "IZ_GULLWING_1_1 300 250 0" + bottom + " S3 T12 C67108864",
                              "IZ_PTH_1_1 100 200 0" + top + " S0 T12 C67108864"}));

    // A move, a turn and a rename applied, an edit into another family, a new
    // package with a zone deleted again; then Cancel.
    steps_test::addSecondBoardType(w.project());
    // Captured after the second board type is added and before the form opens, so that the added
    // type belongs to the baseline and every later change counts as a difference.
    const steps_test::WholeProjectFile saved;
    f = &open();
    ui::Grid& zones = f->fgInspectionZone;
    ASSERT_TRUE(f->cboSurface.user().pick(1));
    f->handleSelectedItem("Other Insert", "IZ_GULLWING_1_1");
    ASSERT_EQ(f->strSelectedZone(), "IZ_GULLWING_1_1");
    // The button only starts the move of the selected zone; the next point completes it.
    ASSERT_TRUE(f->cmdMoveZone.user().click());
    f->handleXYPointSelection(700, 300);
    ASSERT_TRUE(f->cboSurface.user().pick(0));
    // The row is found by name, so the test does not rely on the grid's order, and the assert
    // keeps a -1 from reaching typeIntoCell.
    const int pthRow = rowOf(zones, "IZ_PTH_1_1");
    ASSERT_GT(pthRow, 0);
    zones_test::typeIntoCell(zones, pthRow, 2, "90");
    zones_test::typeIntoCell(zones, pthRow, 0, "IZ_RENAMED");
    // Applied edits are already in the model, so Cancel has to undo stored changes and not merely
    // drop pending rows.
    ASSERT_TRUE(f->cmdApply.user().click());
    ASSERT_TRUE(f->fgInspectionPackage.user().click(rowOf(f->fgInspectionPackage, "IZ_GULLWING_1"), 0));
    answer("ORB2", {"", "", "30"});
    ASSERT_TRUE(f->cmdEdit.user().click());
    answer("ORB2", {"", "", "40"});
    ASSERT_TRUE(f->cmdCreate.user().click());
    ASSERT_TRUE(f->cmdAddZone.user().click());
    f->handleXYPointSelection(500, 500);
    // A new zone lands in the last row; its generated name is read from there, as it depends on
    // the packages made before.
    const std::string added = zones.text(zones.rows() - 1, 0);
    f->handleSelectedItem("Other Insert", added);
    ASSERT_EQ(f->strSelectedZone(), added);
    ASSERT_TRUE(f->cmdDeleteZone.user().click());
    // Without these two checks the test would also pass if none of the steps above had changed
    // anything.
    ASSERT_NE(model(), stored);
    ASSERT_NE(drawn(), shown);

    // Cancel asks for confirmation inside the click, so the answer is queued first.
    w.ui().answerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(f->cmdCancel.user().click());
    // The whole project is compared, with two differences allowed. The second pattern covers only
    // the number that follows a package's name, so other changes to a package still count.
    EXPECT_TRUE(saved.unchanged({steps_test::shownFormAllowance(),
                                  {"the reset draws the snapshot's packages again under new geometry numbers",
                                   R"re((<InspectionPackage name="[^"]*") geometry_number="\d+")re"}}));
    EXPECT_FALSE(ShellForms::loaded(Form::kName));
    EXPECT_EQ(model(), stored);
    EXPECT_EQ(drawn(), shown);
    EXPECT_TRUE(w.ui().failures().empty());
}

TEST_F(ZonesImportedBoard, PointsNotFiniteAndNamesOfNoZoneChangeNothing) {
    Form& f = open();
    answer("GULLWING", {"50", "20"});
    ASSERT_TRUE(f.cmdCreate.user().click());
    ASSERT_TRUE(f.cmdAddZone.user().click());
    f.handleXYPointSelection(100, 200);
    // One good zone is in place by now, so the rounds below can try a bad point on Move as well as
    // on Add.
    const Strings before = model(), shown = drawn();
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const std::string outside =
        "The Inspection Zone region must be within the valid outline of the board.  Please select a new region.";
    struct Point {
        double x, y;
    };
    // Comparisons with NaN are false, so a test for x below the minimum or above the maximum would
    // let it through; infinities and a finite point beyond the outline complete the set.
    for (const Point p : {Point{nan, 10}, Point{10, inf}, Point{-inf, -inf}, Point{3000.5, 10}}) {
        SCOPED_TRACE(std::to_string(p.x) + " " + std::to_string(p.y));
        // Cleared in each round so that the count of one message below belongs to this point
        // alone.
        w.ui().clearRecords();
        ASSERT_TRUE(f.cmdAddZone.user().click());
        f.handleXYPointSelection(p.x, p.y);
        ASSERT_EQ(w.ui().messages().size(), 1u);
        EXPECT_EQ(w.ui().messages()[0].text, outside);
        // A refused point also ends the mode, so the user has to press Add again before the next
        // try.
        EXPECT_FALSE(f.blnAddZoneMode());
        // Move works on the selected zone, so the existing one is selected again first.
        f.handleSelectedItem("Other Insert", "IZ_GULLWING_1_1");
        ASSERT_TRUE(f.cmdMoveZone.user().click());
        f.handleXYPointSelection(p.x, p.y);
        EXPECT_FALSE(f.blnMoveZoneMode());
        EXPECT_EQ(model(), before);
        EXPECT_EQ(drawn(), shown);
    }
    // Picks naming no zone of the grid clear the selection.
    for (const auto& [keyword, value] : std::vector<std::pair<std::string, std::string>>{
             {"Other Insert", "IZ_GULLWING_1_9"}, {"Other Insert", ""}, {"Comp/Pin", "U2/3"}, {"Component", "U2"}}) {
        // Each round first selects a real zone; otherwise an already empty selection would pass
        // the check.
        f.handleSelectedItem("Other Insert", "IZ_GULLWING_1_1");
        f.handleSelectedItem(keyword, value);
        EXPECT_EQ(f.strSelectedZone(), "") << keyword << " " << value;
        EXPECT_FALSE(f.cmdDeleteZone.enabled()) << keyword << " " << value;
    }
    EXPECT_EQ(model(), before);
    // The zone was never finished, so Cancel with its confirmation closes the form before the test
    // ends.
    w.ui().answerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(f.cmdCancel.user().click());
}

}  // namespace
