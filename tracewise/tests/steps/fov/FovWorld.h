#pragma once
// The steps' world with the fields-of-view step registered and each package
// given a geometry of its own in the viewer document (a rectangle of its
// width and height), opened from the panel option menu as the user opens it.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "StepsFixture.h"
#include "model/clsPackage.h"
#include "model/mdlMainFovRules.h"
#include "model/clsPanel.h"
#include "model/clsBoard.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/clsComponent.h"
#include "model/colComponents.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/mdiPlexora.h"
#include "steps/fov/frmPanelOptSetFOV.h"
#include "steps/optionmenus/OptionMenuForm.h"
#include "steps/optionmenus/frmPanelOptControl.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocument.h"
#include "vxeditor/vxeditorInstance.h"

namespace fov_test {

using Form = frmPanelOptSetFOV;
using Strings = std::vector<std::string>;

// Opens the step from the panel option menu as the user does (the menu first when it is not shown).
inline Form& openFromPanelMenu(ShellSandbox& box) {
    box.parkFocus();
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    auto* shown = dynamic_cast<frmPanelOptControl*>(ShellForms::loaded(frmPanelOptControl::kName));
    if (!shown || !shown->visible()) {
        cp.cmdPanelLevelOptionalProcesses.setEnabled(true);
        EXPECT_TRUE(cp.cmdPanelLevelOptionalProcesses.user().click()) << ShellSandbox::look();
    }
    auto& menu = dynamic_cast<frmPanelOptControl&>(ShellForms::get(frmPanelOptControl::kName));
    menu.cmdSetFOV.setEnabled(true);
    EXPECT_TRUE(menu.cmdSetFOV.user().click()) << ShellSandbox::look();
    auto* f = dynamic_cast<Form*>(ShellForms::loaded(Form::kName));
    EXPECT_NE(f, nullptr);
    return *f;
}

class FovWorld : public steps_test::StepsWorld {
public:
    explicit FovWorld(const steps_test::ProjectShape& shape = {}) : StepsWorld(shape) {
        Form::registerStep();
        OptionMenuForm::registerMenus();
        vxeditor::VxControl& vx = vxeditor::instance();
        const std::map<std::string, std::pair<double, double>> sizes = {
            {"BGA16", {4, 4}}, {"QFP32", {6, 6}}, {"R0603", {2, 1}}, {"C0603", {2, 1}}};
        for (const auto& package : *project().colPackages()) {
            int16_t geom = 0;
            int32_t pos = 0;
            const auto it = sizes.find(package->strName);
            const auto [w, h] = it == sizes.end() ? std::pair<double, double>{1, 1} : it->second;
            EXPECT_EQ(vx.addGeometry(package->strName + "_GEOM", 0, 3, geom), 0);
            EXPECT_EQ(vx.addRectangle(geom, -w / 2, w / 2, -h / 2, h / 2, 0, 0, false, pos), 0);
            package->intGeometrynumber = geom;
        }
        project().intStateOptSetFOV = 1;
    }

    Form& open() { return openFromPanelMenu(box); }
    // A package used by one new component of the board, with a geometry of its own
    // and `pins` pins of that pitch (page units).
    void addPlacedPackage(const std::string& name, int pins, double pitch) {
        int16_t geom = 0;
        int32_t pos = 0;
        vxeditor::VxControl& vx = vxeditor::instance();
        EXPECT_EQ(vx.addGeometry(name + "_GEOM", 0, 3, geom), 0);
        EXPECT_EQ(vx.addRectangle(geom, -1, 1, -1, 1, 0, 0, false, pos), 0);
        auto package = project().colPackages()->Add(name, geom, true, "ORB2", 0, 0, 0, "", "", 0, 0, name);
        for (int k = 1; k <= pins; ++k)
            package->colPins()->Add(std::to_string(k), k, "Rectangle", 1, 1, 0, k * pitch, 0, 0, 0, pitch, "ORB2",
                                    "S1", true, k * pitch, 0, "Rectangle", 1, 1, 650, 512, std::to_string(k));
        board().colComponents()->Add("X_" + name, 0, 0, "", 0, 0, 0, "T", true, "X_" + name)->strPackageName = name;
    }
    static bool isOpen() { return ShellForms::loaded(Form::kName) != nullptr; }

    static Strings rows(ui::Grid& g, int lastCol) {
        Strings out;
        for (int r = 0; r < g.rows(); ++r) {
            std::string line;
            for (int c = 0; c <= lastCol; ++c) line += (c ? "|" : "") + g.text(r, c);
            out.push_back(line);
        }
        return out;
    }
    static Strings summary() {
        auto* side = dynamic_cast<frmProjSummary*>(frmProjSummary::sidePanel(Form::kSidePanel));
        if (!side || !side->fgSummary) return {};
        return rows(*side->fgSummary, 2);
    }
    static ui::Grid* summaryGrid() {
        auto* side = dynamic_cast<frmProjSummary*>(frmProjSummary::sidePanel(Form::kSidePanel));
        return side ? side->fgSummary.get() : nullptr;
    }
    // The geometries named "FOVEditor" in the document.
    static int fovEditors() {
        int n = 0;
        vxeditor::VxControl::ShortList list;
        vxeditor::instance().listGeometriesOfType(3, list);
        for (int16_t g : list) {
            std::string name;
            int16_t type = 0, kind = 0;
            vxeditor::instance().getGeometryHeader(g, name, type, kind);
            n += name == "FOVEditor";
        }
        return n;
    }
    // Names of the inserts of a geometry with their positions, "name x y".
    static Strings inserts(int16_t geom) {
        Strings out;
        if (const auto* g = vxeditor::instance().document().geometry(geom))
            for (const auto& e : g->entities)
                if (e && !e->name.empty()) out.push_back(e->name);
        return out;
    }
    // The pins' (FOV, resolution, exception) of a package.
    std::vector<std::string> pins(const std::string& package) {
        std::vector<std::string> out;
        for (const auto& pin : *project().colPackages()->Item(package)->colPins())
            out.push_back(std::to_string(pin->intFOV) + "/" + std::to_string(pin->intResolution) +
                          (pin->blnFOVException ? " X" : ""));
        return out;
    }
};

// The question of Apply when an exception's combination is gone.
inline constexpr const char* kLostExceptionQuestion =
    "One or more exceptions are assigned to an FOV Resolution combination\r\n"
    "that will no longer exist upon applying the current pitch settings.\r\n\r\n"
    "Continuing will reset the exception packages to their new defaults.\r\n\r\n"
    "Do you want to continue?";

// The project's rule set: each group as "From|To|FOV|Snap|Resolution|", then UseAdd.
inline Strings ruleTexts() {
    Strings out;
    const auto rules = gProject->colFOVRules()->Item(1).toDictionary();
    for (const auto& g : *rules->Item(mdlMain::kFovGroups).toCollection()) {
        const auto d = g.toDictionary();
        std::string line;
        for (auto key : {mdlMain::kFrom, mdlMain::kTo, mdlMain::kFov, mdlMain::kSnap, mdlMain::kResolution})
            line += d->Item(key).toString() + "|";
        out.push_back(line);
    }
    out.push_back(rules->Item(mdlMain::kUseAdd).toString());
    return out;
}

// The grid row whose column 0 shows that name, else -1.
inline int rowOf(ui::Grid& g, const std::string& name) {
    for (int r = 1; r < g.rows(); ++r)
        if (g.text(r, 0) == name) return r;
    return -1;
}

// Opens a pitch or package cell as a person does and types or picks a value.
inline void editCell(ui::Grid& g, int r, int c, const std::string& text) {
    g.setRowCol(r, c);
    g.user().click(r, c);
    if (!g.editing()) return;
    if (g.editorHasList()) {
        for (int i = 0; i < g.comboCount(); ++i)
            if (g.comboItem(i) == text) {
                g.user().pick(i);
                break;
            }
        // Refused: the user leaves the editor with Esc.
        if (g.editing()) g.cancelEditing();
        return;
    }
    g.user().replaceEditText("");
    g.user().type(text);
    g.user().key(13);
    if (g.editing()) g.cancelEditing();
}

}  // namespace fov_test
