#pragma once
// The Assign Packages world with the second SO8 land pattern and the unused
// pad stack P3 (and, when asked, the land patterns of turned pads), the step opened on board A, and the land-pattern editor
// opened through the step's hand-off.

#include <stdexcept>
#include <string>

#include "AssignPackagesFixture.h"
#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/colLandPatterns.h"
#include "app/ShellForms.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "steps/landpatterneditor/frmStepLandPatternEditor.h"
#include "ui/Grid.h"
#include "ui/Keys.h"
#include "vxeditor/VxControl.h"

namespace lpe_test {

using E = frmStepLandPatternEditor;
using S = frmStepAssignPackages;

inline int rowOf(const ui::Grid& g, int col, const std::string& text) {
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        if (g.text(r, col) == text) return r;
    return -1;
}

struct EditorWorld {
    steps_test::AssignPackagesWorld w;
    S* step = nullptr;

    // `turnedPads`: with the world's land patterns of turned pads (SO8R, TURNS).
    explicit EditorWorld(bool turnedPads = false) : w(1, true, true, turnedPads) {
        frmStepLandPatternEditor::registerStep();
        step = &w.open();
    }
    ~EditorWorld() { ShellForms::unload(E::kName); }

    clsLandPattern& landPattern(const std::string& name) {
        for (const auto& lp : *w.board("A").colLandPatterns())
            if (lp->strName == name) return *lp;
        throw std::runtime_error("no land pattern " + name);
    }
    vxeditor::VxControl& vx() { return w.box.viewer(); }

    // Opens the editor on the land pattern through the Prefix row showing it.
    E& open(const std::string& lpName = "SO8") {
        ui::Grid& p = step->fgPrefix;
        p.user().click(rowOf(p, S::colLandPattern, lpName), S::colPrefix);
        step->cmdLandPatternEditor.setEnabled(true);
        step->cmdLandPatternEditor.user().click();
        auto* e = dynamic_cast<E*>(ShellForms::loaded(E::kName));
        if (!e) throw std::runtime_error("the editor did not open");
        return *e;
    }

    // Types a text into a cell through the grid's user face; false when refused (the edit is then dropped).
    static bool edit(ui::Grid& g, int r, int c, const std::string& text) {
        // The editor opens when the current cell changes: come from a neighbour.
        if (g.row() == r && g.col() == c) g.user().click(r, c == 0 ? 1 : 0);
        g.user().click(r, c);
        g.user().replaceEditText(text);
        g.user().key(ui::keys::Return);
        const bool accepted = !g.editing();
        if (!accepted) g.user().key(ui::keys::Escape);
        return accepted;
    }
};

}  // namespace lpe_test
