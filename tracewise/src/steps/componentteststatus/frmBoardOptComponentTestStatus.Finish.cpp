// Finish and Cancel, and the move of one component node under "NO TEST" or
// "NO LOAD".
#include <any>
#include <exception>
#include <string>
#include <vector>

#include "app/clsPlexora.h"
#include "compat/Error.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/mdlModelRefs.h"
#include "app/ShellForms.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "steps/componentteststatus/TestStatusRows.h"
#include "steps/componentteststatus/TestStatusRules.h"
#include "steps/componentteststatus/TestStatusTreeMoves.h"
#include "steps/componentteststatus/frmBoardOptComponentTestStatus.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/UiServices.h"

namespace cts = componentTestStatus;
using mdlModel::objectRef;
using F = frmBoardOptComponentTestStatus;

namespace {

// Looked up anew by the project's strCurrentBoard on each call, so it follows a change of the
// current board.
clsBoard& currentBoard() {
    const clsProject& p = objectRef(gProject, "gProject");
    return objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
}

}  // namespace

// The destination is not a parameter: it is read from g_strSubtypeToBe, which the caller must set
// first. Throws when the subtype step is not loaded, since its two trees are what gets changed.
bool F::moveComponent(std::string& keyList, const ui::Tree::NodePtr& node) {
    frmStepSubtypeComponents* s = subtypeStep();
    if (!s) throw compat::Error(compat::err::Internal, kName, "the Subtype Components step is not loaded");
    const clsProject& p = objectRef(gProject, "gProject");
    const clsBoard& board = currentBoard();
    // -1 can never equal a node's child count, so a missing component or package leaves the node
    // shown as partial. A package without a pin collection counts as 0 pins.
    const auto pins = [&](std::string_view refdes) -> int {
        const auto& comps = board.colComponents();
        if (!comps || !comps->Exists(refdes)) return -1;
        const auto& c = comps->Item(refdes);
        const auto& packages = p.colPackages();
        if (!packages || c->strPackageName.empty() || !packages->Exists(c->strPackageName)) return -1;
        const auto& package = packages->Item(c->strPackageName);
        return package->colPins() ? package->colPins()->Count() : 0;
    };
    const bool moved = cts::moveComponentNode(s->SSTree1, s->SSTree2, keyList, node, g_strSubtypeToBe, pins);
    // A merge removes nodes from both trees, so the node the step holds on to is dropped after any
    // move.
    if (moved) s->glblSSNodeX = nullptr;
    return moved;
}

// Copies the grid into rows, lets finishRows work on the copies, then writes only the key lists
// back. Without the subtype step none of the row work is done, attributes included, and just the
// sampling percentage is stored.
void F::storeProcess() {
    ui::Grid& g = fgCompTestStatusGrid;
    frmPlexoraProgressBar& bar = frmPlexoraProgressBar::instance();
    bar.show(ui::Modeless, &mdiPlexora::instance());
    bar.lblMessage.setVisible(true);
    bar.lblMessage.setEnabled(true);
    bar.lblMessage.setCaption("Updating tree nodes...");
    bar.setCaption("Subtype Components");
    bar.ProgressBar.setMin(0);
    bar.ProgressBar.setMax(static_cast<float>(g.rows()));
    bar.ProgressBar.setValue(0);
    ui::pumpEvents();

    std::vector<cts::FinishRow> rows;
    rows.reserve(g.rows());
    // Grid row 0 is skipped, so rows[i] belongs to grid row i + 1; the write-back below relies on
    // this.
    for (int r = 1; r < g.rows(); ++r) {
        // The pointer form of any_cast gives null instead of throwing when the row holds no
        // string, which then means no correction.
        const auto* correction = std::any_cast<std::string>(&g.rowData(r));
        rows.push_back({g.text(r, colRefDes), g.text(r, colStatus), correction ? *correction : std::string(),
                        g.text(r, colTreeKeys)});
    }
    frmStepSubtypeComponents* s = subtypeStep();
    if (s) {
        cts::FinishWork work;
        work.restore = [&](const ui::Tree::NodePtr& node) {
            ui::Tree::NodePtr n = node;
            s->restoreComponent(n);
        };
        work.move = [&](std::string& keyList, const ui::Tree::NodePtr& node, std::string_view destination) {
            // Must be set before the call, because moveComponent takes its destination from this
            // variable.
            g_strSubtypeToBe = std::string(destination);
            moveComponent(keyList, node);
        };
        // A missing component is only logged, so the remaining rows are still handled.
        work.vanished = [&](std::string_view refdes) {
            logError("cmdFinish_Click", compat::Error(compat::err::Internal, kName,
                                                      "the component " + std::string(refdes) +
                                                          " is no longer on the board; its row was skipped"),
                     false);
        };
        work.onRow = [&] {
            const float v = bar.ProgressBar.value();
            // Starts again from 0 when the bar is full, so the value never passes the maximum.
            bar.ProgressBar.setValue(v >= bar.ProgressBar.max() ? 0 : v + 1);
        };
        try {
            // During the run the variable holds the destination of the latest move; afterwards it
            // holds that of the last row. If an exception ends the run, it keeps the former.
            g_strSubtypeToBe = cts::finishRows(rows, currentBoard(), s->SSTree1, work);
        } catch (const std::exception& e) {
            logError("cmdFinish_Click", e, true);
        }
        // Also runs after a caught error: rows handled before it have already changed the tree,
        // and the grid must hold their new keys.
        for (std::size_t i = 0; i < rows.size(); ++i)
            g.setText(static_cast<int>(i) + 1, colTreeKeys, rows[i].treeKeys);
    }
    clsProject& p = objectRef(gProject, "gProject");
    // An empty caption (sampling never shown) keeps the stored percentage.
    if (!lblSamplingPercentageDisplayLabel.caption().empty())
        p.intSamplingPercentage = cts::percentageOfCaption(lblSamplingPercentageDisplayLabel.caption());
    ShellForms::unload(frmPlexoraProgressBar::kName);
}

void F::restoreProcess() {
    // The loop that follows clears index 0 each time, because the list of selected rows shrinks
    // with every row cleared.
    ui::Grid& g = fgCompTestStatusGrid;
    while (g.selectedCount() > 0) g.setRowSelected(g.selectedRow(0), false);
    // Called by hand once nothing is selected, so the form's mouse-up handling runs on the empty
    // selection.
    gridMouseUp(1, 0, 0, 0);
}
