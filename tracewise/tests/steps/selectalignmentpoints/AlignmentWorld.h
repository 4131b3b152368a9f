#pragma once
// The steps' world with the Select Alignment Points step registered, the
// board's block in the viewer, and the step opened as the user opens it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StepsFixture.h"
#include "model/clsBoard.h"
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

}  // namespace alignment
