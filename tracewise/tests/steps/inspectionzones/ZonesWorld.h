#pragma once
// The steps' world with Set Inspection Zones registered: the board's geometry
// in the viewer with an outline of 0..2000 x 0..1500 mils, the two zone
// layers, the four inspection families of a new project, and the process
// opened from the board menu as the user opens it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StepsFixture.h"
#include "model/clsBoard.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "steps/inspectionzones/frmBoardOptSetInspectionZones.h"
#include "steps/inspectionzones/frmDialogInspectionZone.h"
#include "steps/optionmenus/OptionMenuForm.h"
#include "steps/optionmenus/frmBoardOptControl.h"
#include "ui/Grid.h"
#include "ui/Keys.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace zones_test {

using Form = frmBoardOptSetInspectionZones;
using Dialog = frmDialogInspectionZone;

// Types the text into the grid's cell as the user does and leaves it with Return.
inline void typeIntoCell(ui::Grid& g, int r, int c, const std::string& text) {
    ASSERT_TRUE(g.user().click(r, c));
    if (!g.editing()) {
        ASSERT_TRUE(g.user().doubleClick(r, c));
    }
    if (!g.editing()) g.editCell();
    ASSERT_TRUE(g.editing());
    if (g.editorHasList() && g.editorPickOnly()) {
        int i = 0;
        while (i < g.comboCount() && g.comboItem(i) != text) ++i;
        ASSERT_TRUE(g.user().pick(i)) << text;
        // The pick commits; refused, the user leaves the editor with Esc.
        if (g.editing()) g.cancelEditing();
        return;
    }
    ASSERT_TRUE(g.user().replaceEditText(text));
    g.user().key(ui::keys::Return);
}

class ZonesWorld : public steps_test::StepsWorld {
public:
    ZonesWorld() {
        OptionMenuForm::registerMenus();
        Form::registerStep();
        vxeditor::VxControl& vx = vxeditor::instance();
        clsBoard& b = current();
        int16_t geom = 0;
        while (!vx.document().geometry(static_cast<int16_t>(b.intGeometrynumber)) &&
               vx.document().nextGeometry() <= b.intGeometrynumber)
            EXPECT_EQ(vx.addGeometry("BOARD", 0, 1, geom), 0);
        int16_t outline = 0, top = 0, bottom = 0;
        int32_t pos = 0;
        EXPECT_EQ(vx.addLayer("OUTLINE", outline), 0);
        EXPECT_EQ(vx.addRectangle(static_cast<int16_t>(b.intGeometrynumber), 0, 2000, 0, 1500, outline, 0, false, pos),
                  0);
        EXPECT_EQ(vx.addLayer("IZ_TOP", top), 0);
        EXPECT_EQ(vx.addLayer("IZ_BOTTOM", bottom), 0);
        project().intInspectionZoneTopLayerNumber = top;
        project().intInspectionZoneBottomLayerNumber = bottom;
        project().intUnitsOfMeasurement = 1;
        project().intDecimalPlaces = 2;
        if (!b.colInspectionFamilies()) b.colInspectionFamilies(std::make_shared<colInspectionFamilies>());
        for (const char* f : {"ORB2", "GULLWING", "Connector", "PTH"})
            if (!b.colInspectionFamilies()->Exists(f)) b.colInspectionFamilies()->Add(f, f);
        b.intTopContrast = 4;
        b.intTopIntegrations = 2;
        b.intBottomContrast = 6;
        b.intBottomIntegrations = 3;
        frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
        cp.cmdBoardOptionalProcesses.setEnabled(true);
        cp.fraBoardProcesses.setEnabled(true);
    }

    clsBoard& current() { return *project().colBoards()->Item(project().strCurrentBoard); }
    clsInspectionFamily& family(const std::string& name) { return *current().colInspectionFamilies()->Item(name); }
    clsInspectionPackage& package(const std::string& family, const std::string& name) {
        return *this->family(family).colInspectionPackages()->Item(name);
    }

    Form& open() {
        auto& menu = ShellForms::get<frmBoardOptControl>(frmBoardOptControl::kName);
        if (!menu.visible()) { EXPECT_TRUE(frmPlexoraControlPanel::instance().cmdBoardOptionalProcesses.user().click()); }
        EXPECT_TRUE(menu.cmdSetInspectionZones.user().click());
        return ShellForms::get<Form>(Form::kName);
    }

    // The package dialog's next opening answered: family, shape (0 Rectangle,
    // 1 Round, -1 as the family sets it) and the four size texts; OK or Cancel.
    void answerDialog(std::string familyName, int shape, std::vector<std::string> sizes, bool ok = true) {
        answerDialog(ui(), std::move(familyName), shape, std::move(sizes), ok);
    }
    static void answerDialog(ui::ScriptedUi& ui, std::string familyName, int shape, std::vector<std::string> sizes,
                             bool ok = true) {
        ui.onModal(Dialog::kName, [familyName, shape, sizes, ok](ui::Form& f) {
            auto& d = dynamic_cast<Dialog&>(f);
            for (int i = 0; i < d.cboFamily.listCount(); ++i) {
                if (d.cboFamily.list(i) == familyName) { EXPECT_TRUE(d.cboFamily.user().pick(i)); }
            }
            if (shape == 0) { EXPECT_TRUE(d.optShape0.user().click()); }
            if (shape == 1) { EXPECT_TRUE(d.optShape1.user().click()); }
            ui::Text* fields[] = {&d.txtLength, &d.txtWidth, &d.txtDiameter, &d.txtHoleSize};
            for (size_t i = 0; i < sizes.size() && i < 4; ++i) {
                if (fields[i]->enabled()) { EXPECT_TRUE(fields[i]->user().replaceText(sizes[i])); }
            }
            EXPECT_TRUE((ok ? d.cmdOK : d.cmdCancel).user().click());
        });
    }

    // Picks the point (page units) as the viewer reports a picked point.
    void pick(Form& form, double x, double y) { form.handleXYPointSelection(x, y); }
};

}  // namespace zones_test
