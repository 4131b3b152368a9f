#pragma once
// The steps' world with the Select Alignment Points step registered, the
// board's block in the viewer, and the step opened as the user opens it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StepsFixture.h"
#include "app/mdlMainViewerConstants.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/clsPanel.h"
#include "model/clsBoardInstance.h"
#include "model/colBoardInstances.h"
#include "model/colFiducials.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmProjSummary.h"
#include "steps/selectalignmentpoints/frmStepSelectAlignmentPoints.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocument.h"
#include "vxeditor/vxeditorInstance.h"

namespace alignment {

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

    // U1 and R1 of the board drawn in its block with its sixteen pads, and the board's
    // file shown, so that its pads can be picked.
    void drawU1() {
        vxeditor::VxControl& vx = vxeditor::instance();
        int16_t pad = 0, lp = 0, layer = 0;
        int32_t pos = 0, file = 0;
        // A pad layer, which the step's views show.
        EXPECT_EQ(vx.addLayer("PADS", layer), 0);
        for (const std::string& key : mdlMain::g_dictLayerConstants.Keys()) {
            if (mdlMain::g_dictLayerConstants.Item(key) == "PAD ALL") {
                EXPECT_EQ(vx.setLayerType(layer, static_cast<int16_t>(std::stoi(key))), 0);
            }
        }
        EXPECT_EQ(vx.addGeometry("PAD40X30", 0, 0, pad), 0);
        EXPECT_EQ(vx.addRectangle(pad, -0.2, 0.2, -0.15, 0.15, layer, 0, true, pos), 0);
        EXPECT_EQ(vx.addGeometry("BGA16_LP", 0, 3, lp), 0);
        for (char r : std::string("ABCD"))
            for (int c = 1; c <= 4; ++c)
                EXPECT_EQ(vx.addInsert(lp, pad, std::string(1, r) + std::to_string(c), 2, (c - 2.5), ('B' - r + 0.5),
                                       0, 0, layer, pos),
                          0);
        EXPECT_EQ(vx.addInsert(2, lp, "U1", 3, 20, 20, 0, 0, layer, pos), 0);
        // R1: a chip with its pads "1" and "2" at -0.75 and 0.75.
        int16_t chip = 0;
        EXPECT_EQ(vx.addGeometry("CHIP0603", 0, 3, chip), 0);
        EXPECT_EQ(vx.addInsert(chip, pad, "1", 2, -0.75, 0, 0, 0, layer, pos), 0);
        EXPECT_EQ(vx.addInsert(chip, pad, "2", 2, 0.75, 0, 0, 0, layer, pos), 0);
        EXPECT_EQ(vx.addInsert(2, chip, "R1", 3, 20, 60, 0, 0, layer, pos), 0);
        EXPECT_EQ(vx.addFile("MAIN", true, 0, 0, 1, 0, false, 1, 2, file), 0);
        board().lngFilePosition = file;
        // F1, a fiducial of the board (diameter 2) at (80, 70).
        EXPECT_EQ(vx.addGeometry("FIDPAD", 0, 0, fiducialPad), 0);
        EXPECT_EQ(vx.addRectangle(fiducialPad, -1, 1, -1, 1, layer, 0, true, pos), 0);
        EXPECT_EQ(vx.addInsert(2, fiducialPad, "F1", 7, 80, 70, 0, 0, layer, pos), 0);
        board().colFiducials()->Add("F1", 0, 80, 70, 2, pos, 2, "F1");
        padLayer = layer;
    }
    // The board placed twice in the panel's block: B1 at the origin and B2
    // mirrored at (200, 0), with the panel fiducial PF1 (diameter 2) at
    // (150, 75); the panel's file is the one shown at panel level.
    void drawPanel() {
        drawU1();
        vxeditor::VxControl& vx = vxeditor::instance();
        const auto geom = static_cast<int16_t>(project().intCurrentPanelGeometryNumber);
        int32_t b1 = 0, b2 = 0, pf = 0, file = 0;
        EXPECT_EQ(vx.addInsert(geom, 2, "B1", 6, 0, 0, 0, 0, padLayer, b1), 0);
        EXPECT_EQ(vx.addInsert(geom, 2, "B2", 6, 200, 0, 0, 1, padLayer, b2), 0);
        EXPECT_EQ(vx.addInsert(geom, fiducialPad, "PF1", 7, 150, 75, 0, 0, padLayer, pf), 0);
        EXPECT_EQ(vx.addFile("PANEL1", false, 0, 0, 1, 0, false, 1, geom, file), 0);
        panel().lngFilePosition = file;
        panel().colBoardInstances()->Item("B1")->lngBoardId = b1;
        panel().colBoardInstances()->Item("B2")->lngBoardId = b2;
        panel().colFiducials()->Add("PF1", 0, 150, 75, geom, pf, 2, "PF1");
    }
    // The drawing point of a board point on the panel: on B1, or on the mirrored B2.
    static std::pair<double, double> onB1(double x, double y) { return {x, y}; }
    static std::pair<double, double> onB2(double x, double y) { return {200 - x, y}; }
    // The entities named `name` in a block.
    static int insertsNamed(int16_t geom, const std::string& name) {
        int n = 0;
        if (const auto* g = vxeditor::instance().document().geometry(geom))
            for (const auto& e : g->entities)
                if (e && e->name == name) ++n;
        return n;
    }
    static int entities(int16_t geom) {
        int n = 0;
        if (const auto* g = vxeditor::instance().document().geometry(geom))
            for (const auto& e : g->entities) n += e ? 1 : 0;
        return n;
    }
    int16_t fiducialPad = 0;
    int16_t padLayer = 0;
    // A click in the view on the drawing point (x, y) of the board.
    static void clickAt(double x, double y) {
        vxeditor::VxControl& vx = vxeditor::instance();
        vx.viewResized(800, 600);
        vx.document().display.viewport.fit(vxeditor::VxBox{0, 220, 0, 80}, 5);
        double px = 0, py = 0;
        vx.document().display.viewport.toScreen(x, y, px, py);
        vx.viewMouseDown(1, 0, px, py);
        vx.viewMouseUp(1, 0, px, py);
    }
    // The mouse moved over the view to that point, no button down.
    static void moveTo(double x, double y) {
        vxeditor::VxControl& vx = vxeditor::instance();
        double px = 0, py = 0;
        vx.document().display.viewport.toScreen(x, y, px, py);
        vx.viewMouseMove(0, 0, px, py);
    }
    // The FOV of one package pin of a component's package.
    void setPinFov(const std::string& component, const std::string& pin, int32_t fov) {
        const auto& c = *board().colComponents()->Item(component);
        project().colPackages()->Item(c.strPackageName)->colPins()->Item(pin)->intFOV = fov;
    }
    // No stored groups on the board or the panel.
    void clearGroups() {
        for (auto* groups : {board().colAlignmentGroups().get(), panel().colAlignmentGroups().get()})
            while (groups->Count() > 0) groups->Remove(1);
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

}  // namespace alignment
