#pragma once
// The steps' world with the CAD view holding board "2" as geometry 2 and its
// land patterns under their model geometry numbers, each component placed as
// an insert of its land pattern (its data position in the model). Added to the
// board: R2 and R10 (chips with subtype pins) and J1 (no subtype pins). The
// board menu and the Edit Components form registered.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "StepsFixture.h"
#include "app/clsPlexora.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colSubtypePins.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmDialogRequestStringValue.h"
#include "steps/editcomps/frmBoardOptEditComps.h"
#include "steps/editcomps/frmDialogEditCompsCreate.h"
#include "steps/editcomps/frmDialogEditCompsMove.h"
#include "ui/ScriptedUi.h"
#include "steps/optionmenus/OptionMenuForm.h"
#include "steps/optionmenus/frmBoardOptControl.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxEntity.h"
#include "vxeditor/VxLayer.h"
#include "vxeditor/VxDocument.h"
#include "vxeditor/vxeditorInstance.h"

namespace editcomps_test {

class EditCompsWorld : public steps_test::StepsWorld {
public:
    EditCompsWorld() {
        OptionMenuForm::registerMenus();
        frmBoardOptEditComps::registerStep();
        clsBoard& b = board();
        auto chip = [&](const std::string& name, float x, float y, bool pins) {
            auto c = b.colComponents()->Add(name, 0, 0, "", x, y, 0, "T", true, name);
            const clsComponent& r1 = *b.colComponents()->Item("R1");
            c->intGeometrynumber = r1.intGeometrynumber;
            c->strLandPatternName = r1.strLandPatternName;
            c->strPackageName = r1.strPackageName;
            c->strFamily = r1.strFamily;
            if (pins)
                for (const auto& p : *r1.colSubtypePins())
                    c->colSubtypePins()->Add(p->strName, p->lngNumber, p->strFamily, "Default", -1, -1, x, y, "T",
                                             p->strName)->blnTop = true;
        };
        chip("R10", 600, 300, true);
        chip("R2", 700, 300, true);
        chip("J1", 800, 300, false);

        vxeditor::VxControl& vx = viewer();
        int16_t g = 0;
        while (vx.document().nextGeometry() < b.intGeometrynumber) vx.addGeometry("FILL", 0, 0, g);
        EXPECT_EQ(vx.addGeometry("BOARD2", 0, 1, g), 0);
        EXPECT_EQ(g, b.intGeometrynumber);
        for (const auto& lp : *b.colLandPatterns()) {
            while (vx.document().nextGeometry() < lp->intGeometrynumber) vx.addGeometry("FILL", 0, 0, g);
            EXPECT_EQ(vx.addGeometry(lp->strName, 0, 2, g), 0);
            EXPECT_EQ(g, lp->intGeometrynumber);
            int32_t pos = 0;
            vx.addRectangle(g, -5, 5, -2, 2, 0, 0, false, pos);
        }
        for (const auto& c : *b.colComponents()) {
            int32_t pos = 0;
            EXPECT_EQ(vx.addInsert(static_cast<int16_t>(b.intGeometrynumber), static_cast<int16_t>(c->intGeometrynumber),
                                   c->strReferenceName, 3, c->sglX, c->sglY, c->sglRotation, 0, -1, pos),
                      0)
                << c->strReferenceName;
            c->lngDataPosition = pos;
        }
        clsProject& p = project();
        for (int32_t* layer : {&p.intInspectionZoneTopLayerNumber, &p.intInspectionZoneBottomLayerNumber,
                               &p.intSurfaceMapGridTopLayerNumber, &p.intSurfaceMapMeshTopLayerNumber,
                               &p.intSurfaceMapPointTopLayerNumber, &p.intSurfaceMapGridBottomLayerNumber,
                               &p.intSurfaceMapMeshBottomLayerNumber, &p.intSurfaceMapPointBottomLayerNumber}) {
            int16_t l = 0;
            vx.addLayer("L" + std::to_string(vx.document().nextLayer()), l);
            *layer = l;
        }
        frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
        cp.cmdBoardOptionalProcesses.setEnabled(true);
        cp.fraBoardProcesses.setEnabled(true);
        g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
    }

    vxeditor::VxControl& viewer() { return box.viewer(); }
    vxeditor::VxLayer& layer(int32_t number) { return *viewer().document().layer(number); }
    clsComponent& comp(const std::string& name) { return *board().colComponents()->Item(name); }
    bool has(const std::string& name) { return board().colComponents()->Exists(name); }
    // The insert at that data position of the board.
    vxeditor::VxEntity* insert(int32_t pos) { return viewer().document().entity(pos); }

    frmBoardOptControl& menu() { return dynamic_cast<frmBoardOptControl&>(ShellForms::get(frmBoardOptControl::kName)); }
    frmBoardOptEditComps& form() {
        return dynamic_cast<frmBoardOptEditComps&>(ShellForms::get(frmBoardOptEditComps::kName));
    }
    frmBoardOptEditComps& open() {
        if (!menu().visible()) frmPlexoraControlPanel::instance().cmdBoardOptionalProcesses.user().click();
        menu().cmdEditComps.user().click();
        return form();
    }
};

// Every model component of the board has its insert in the CAD document at its
// name, place, rotation and side (mirror code 3 on the bottom).
inline void expectViewAgreesWithModel(const clsBoard& b) {
    for (const auto& c : *b.colComponents()) {
        const auto* e = vxeditor::instance().document().entity(c->lngDataPosition);
        ASSERT_NE(e, nullptr) << c->strReferenceName;
        EXPECT_EQ(e->name, c->strReferenceName);
        EXPECT_EQ(e->x, c->sglX) << c->strReferenceName;
        EXPECT_EQ(e->y, c->sglY) << c->strReferenceName;
        EXPECT_EQ(e->rotation, c->sglRotation) << c->strReferenceName;
        EXPECT_EQ(e->mirror, c->strSurface == "B" ? 3 : 0) << c->strReferenceName;
    }
}

// The tests' base: the world, the form and the grid as a person uses them.
class EditCompsTest : public ::testing::Test {
protected:
    frmBoardOptEditComps& form() { return world.form(); }
    ui::Grid& grid() { return form().fgComps; }
    int rowOf(const std::string& name) {
        return grid().findRow(name, 1, frmBoardOptEditComps::colRefDes, false, true);
    }
    // Clicks the rows, the first alone and the others with Ctrl.
    void select(std::initializer_list<const char*> refs) {
        bool first = true;
        for (const char* r : refs) {
            grid().user().click(rowOf(r), 0, first ? 0 : 2);
            first = false;
        }
    }
    // Renames the selected row answering the dialog with each text in turn; the second labels shown.
    std::vector<std::string> rename(std::vector<std::string> answers) {
        std::vector<std::string> labels;
        size_t i = 0;
        world.ui().onModal(frmDialogRequestStringValue::kName, [&](ui::Form& f) {
            auto& d = static_cast<frmDialogRequestStringValue&>(f);
            labels.push_back(d.lblTwo.caption() + "|" + d.txtInput.text());
            if (i < answers.size()) {
                d.txtInput.setText(answers[i++]);
                d.cmdOK.user().click();
            } else {
                d.cmdCancel.user().click();
            }
        });
        form().cmdRenameComp.user().click();
        return labels;
    }
    // Opens Create, picks the land pattern (index in the list, 0 the prompt), types the name and presses OK;
    // the dialog's messages and corrected names in turn, until it closes or `tries` OKs were made.
    std::vector<std::string> create(const std::string& typed, int pattern, int tries = 2) {
        std::vector<std::string> seen;
        world.ui().onModal(frmDialogEditCompsCreate::kName, [&, typed, pattern, tries](ui::Form& f) {
            auto& d = static_cast<frmDialogEditCompsCreate&>(f);
            d.cboLandPattern.setListIndex(pattern);
            d.txtCompName.setText(typed);
            for (int i = 0; i < tries && d.isLoaded(); ++i) {
                const size_t before = world.ui().calls().size();
                d.cmdOK.user().click();
                for (size_t k = before; k < world.ui().calls().size(); ++k)
                    if (world.ui().calls()[k].kind == "messageBox")
                        seen.push_back(world.ui().calls()[k].args.at(0) + "|" + d.txtCompName.text());
            }
            if (d.isLoaded()) d.cmdCancel.user().click();
        });
        form().cmdCreate.user().click();
        return seen;
    }

    frmDialogEditCompsMove& openMove(const char* refDes) {
        select({refDes});
        form().cmdMove.user().click();
        return frmDialogEditCompsMove::instance();
    }

    EditCompsWorld world;
};

}  // namespace editcomps_test
