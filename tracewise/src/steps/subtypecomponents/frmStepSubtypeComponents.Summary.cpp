// The side pane: the one component or zone selected in the tree, described.
#include <exception>
#include <string>

#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/mdlModelRefs.h"
#include "shell/main/frmProjSummary.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"

namespace K = mdlSubtypeKeys;
using mdlModel::objectRef;
using NodePtr = ui::Tree::NodePtr;

// Describes a node only when exactly one is selected and it is a component or zone; otherwise the
// value column is blanked and the labels stay.
void frmStepSubtypeComponents::refreshSummaryInfo() {
    try {
        auto* side = dynamic_cast<frmProjSummary*>(frmProjSummary::sidePanel(kSidePanel));
        if (!side || !side->fgSummary) return;
        ui::Grid& g = *side->fgSummary;
        // The layout is done once: later calls find 7 rows by 2 columns and go straight to the
        // values.
        if (g.rows() != 7 || g.cols() != 2) {
            g.setFixedRows(0);
            g.setFixedCols(0);
            g.setRows(7);
            g.setCols(2);
            g.setColWidth(0, 1200);
            g.setColWidth(1, 960);
            const char* labels[] = {"RefDes", "Package", "Surface", "Family", "Subtype", "Total Pins", "Pins in Subtype"};
            for (int r = 0; r < 7; ++r) g.setText(r, 0, labels[r]);
        }
        ui::Tree::SelectedNodes& sel = SSTree1.selectedNodes();
        const NodePtr n = sel.count() == 1 ? sel.item(1) : nullptr;
        // A tested component stands at level 3, below family and subtype; an untested one stands
        // at level 2, directly under its No Test or No Load root.
        const bool placed = n && (n->level() == 3 || (n->level() == 2 && K::isUntestedMark(n->root()->text())));
        if (!placed) {
            for (int r = 0; r < 7; ++r) g.setText(r, 1, "");
            return;
        }
        // Read from the twin because its children are the pins, which row 6 counts.
        const NodePtr H = twin(n);
        g.setText(0, 1, H->text());
        g.setText(1, 1, H->value());
        g.setText(2, 1, H->tag());
        g.setText(3, 1, H->root()->text());
        g.setText(4, 1, H->parent()->text());
        g.setText(6, 1, std::to_string(H->children()));
        std::string total;
        // A zone has one leaf in place of pins, so its total needs no package lookup.
        if (H->child() && H->child()->tag() == "InspectionZone") {
            total = "1";
        } else {
            // A negative count leaves the total blank.
            const int32_t pins = packagePinCount(H->text());
            if (pins >= 0) total = std::to_string(pins);
        }
        g.setText(5, 1, total);
        g.autoSize(1);
    } catch (const std::exception& e) {
        logError("refreshSummaryInfo", e);
    }
}
