/*
 * Turns a static table into side panels: sidePanel looks a name up, registers a factory for its
 * row, and lets ShellForms build the form. The constructor reads the row's content to choose a
 * grid, a label or nothing, and its rule to decide how that control follows the pane. The table is
 * built once and never changes afterwards, so pointers to its rows stay valid for the factories
 * and for callers of row.
 */
#include "shell/main/frmProjSummary.h"

#include "app/ShellForms.h"
#include "ui/Layout.h"

namespace L = ui::layout;

namespace {

using Content = frmProjSummary::Content;
using Rule = frmProjSummary::Rule;

frmProjSummary::Row make(const char* name, Content content, int l, int t, int w, int h, Rule rule, int summary) {
    frmProjSummary::Row r;
    r.name = name;
    r.content = content;
    r.left = l;
    r.top = t;
    r.width = w;
    r.height = h;
    r.rule = rule;
    r.summaryHeight = summary;
    return r;
}
// Has no control, yet the rule still counts: with anything but Rule::None the constructor scales
// the empty canvas with the pane.
frmProjSummary::Row nothing(const char* name, Rule rule = Rule::Label) {
    return make(name, Content::Nothing, 0, 0, 0, 0, rule, 0);
}
// 1455 is only the designed height; Rule::Label makes the constructor fix the label at 255.
frmProjSummary::Row label(const char* name) { return make(name, Content::Label, 0, 0, 3735, 1455, Rule::Label, 0); }
frmProjSummary::Row grid(const char* name, int l, int t, int w, int h, Rule rule, int summary = 0) {
    return make(name, Content::Grid, l, t, w, h, rule, summary);
}

}  // namespace

const std::vector<frmProjSummary::Row>& frmProjSummary::rows() {
    static const std::vector<Row> table = [] {
        std::vector<Row> r = {
            label("frmProjSummaryStepSetProjectOptions"),
            grid("frmProjSummaryStepPanelization", 60, 0, 2415, 1740, Rule::GridWithoutHeight),
            grid("frmProjSummaryStepAssignPackages", 60, 300, 2415, 1215, Rule::Grid, 1215),
            grid("frmProjSummaryStepSubtypeComponents", 120, 60, 2235, 1695, Rule::Grid, 1700),
            grid("frmProjSummaryStepSelectAlignmentPoints", 120, 330, 2265, 990, Rule::Grid, 990),
            nothing("frmProjSummaryStepSelectSurfaceMapPoints"),
            nothing("frmProjSummaryStepExportCompileData"),
            nothing("frmProjSummaryStepUpdatePackageLibrary"),
            nothing("frmProjSummaryStepLandPatternEditor"),
            nothing("frmProjSummaryBoardOptControl"),
            label("frmProjSummaryBoardOptEditCameraFile"),
            nothing("frmProjSummaryBoardOptSetInspectionZones"),
            nothing("frmProjSummaryBoardOptSetBoardThicknessPoint"),
            grid("frmProjSummaryBoardOptComponentTestStatus", 60, 60, 2415, 1215, Rule::Label),  // six rows fit
            nothing("frmProjSummaryBoardOptEditComps", Rule::None),
            nothing("frmProjSummaryPanelOptControl"),
            nothing("frmProjSummaryPanelOptAlgsliceEditor"),
            nothing("frmProjSummaryPanelOptExplodePanel"),
            // wide enough for its three columns: its pane is disabled, so the grid cannot be scrolled
            grid("frmProjSummaryPanelOptSetFOV", 60, 420, 3600, 975, Rule::None),
        };
        // These indexes follow the order above: 1 is frmProjSummaryStepPanelization and 14 is
        // frmProjSummaryBoardOptEditComps. A row inserted ahead of them moves both settings to the
        // wrong panels unless the numbers move too.
        r[1].enabled = true;
        r[14].caption = "Edit Components";
        return r;
    }();
    return table;
}

const frmProjSummary::Row* frmProjSummary::row(std::string_view name) {
    for (const Row& r : rows())
        if (r.name == name) return &r;
    // Null tells sidePanel that the name is not a table panel, so it registers nothing.
    return nullptr;
}

ui::Form* frmProjSummary::sidePanel(std::string_view name) {
    // A form already registered under the name wins over the table, and the same test keeps a
    // table panel from being registered twice.
    if (!ShellForms::isRegistered(name)) {
        const Row* r = row(name);
        if (!r) return nullptr;
        // The lambda keeps the bare row pointer, which is fine because the table is static; the
        // form then copies the row into row_.
        ShellForms::registerForm(r->name, [r] { return std::make_unique<frmProjSummary>(*r); });
    }
    return &ShellForms::get(name);
}

frmProjSummary::frmProjSummary(const Row& r) : Form(r.name), row_(r) {
    ui::LayoutNode content = L::canvas({});
    if (r.content == Content::Label) {
        lblTemp = std::make_unique<ui::Label>(*this, "lblTemp");
        lblTemp->setFont(ui::Font{"MS Sans Serif", 12, false});
        ui::LayoutNode p = L::place(*lblTemp, r.left, r.top, r.width, r.height);
        if (r.rule == Rule::Label) p.fixedHeight(255);
        content = L::canvas({p});
    } else if (r.content == Content::Grid) {
        fgSummary = std::make_unique<ui::Grid>(*this, "fgSummary");
        ui::LayoutNode p = L::place(*fgSummary, r.left, r.top, r.width, r.height);
        // The status grid of frmProjSummaryBoardOptComponentTestStatus carries Rule::Label, so
        // neither of these lines applies to it and it gets no fixed height.
        if (r.rule == Rule::Grid) p.fixedHeight(r.summaryHeight).noStretch();
        if (r.rule == Rule::GridWithoutHeight) p.noStretch();
        content = L::canvas({p});
    }
    // With Rule::None the control keeps its designed place and size whatever the pane does.
    if (r.rule != Rule::None) content.scaleWithPane();
    ui::WindowDecl window;
    window.kind = ui::WindowKind::Dialog;
    window.designedWidth = 2505;
    window.designedHeight = 1800;
    window.border = ui::FormBorder::None;
    window.controlBox = false;
    window.minButton = false;
    window.maxButton = false;
    window.showInTaskbar = false;
    arrange(window, std::move(content));
}

void frmProjSummary::Form_Load() {
    // Most panels only display.
    setEnabled(row_.enabled);
    if (!row_.caption.empty()) setCaption(row_.caption);
}
