// Apply: the package rows re-derived from the pitch grid.
#include "app/mdlMainMessageBox.h"
#include "steps/fov/FovText.h"
#include "steps/fov/frmPanelOptSetFOV.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

// Applies the edited pitch ranges to the package rows. It closes the gaps between ranges, collects
// the FOV/resolution combinations that remain, and asks before going on if an exception row uses
// one that is gone. It then walks the rows again: plain rows take the group of their pitch,
// exception rows keep their own group where it still exists. Rows left without a group are counted
// in intNoFOVCount, which decides whether Finish is enabled.
void frmPanelOptSetFOV::cmdApply_Click() {
    closeGridPitchGaps();
    std::vector<std::string> list;
    for (int g = 1; g <= 3 && g < fgPitchSettings.rows(); ++g)
        if (fovtext::isNumber(fgPitchSettings.text(g, 0)) && fovtext::isNumber(fgPitchSettings.text(g, 1)))
            list.push_back(groupCombination(g));
    // With no numeric range the list holds one blank entry, so an exception row whose combination
    // is blank still counts as listed and raises no question.
    if (list.empty()) list.emplace_back();
    auto listed = [&list](const std::string& t) {
        for (const std::string& e : list)
            if (e == t) return true;
        return false;
    };

    ui::Grid& grid = fgPackages;
    for (int r = 1; r < grid.rows(); ++r) {
        grid.setRowSelected(r, false);
        int16_t fov = 0, resolution = 0;
        const bool stored = getPackageException(grid.text(r, 0), fovtext::number(grid.text(r, 2)), fov, resolution);
        if ((grid.text(r, 4) == "X" || stored) && !listed(grid.text(r, 3))) {
            const ui::MsgResult answer = mdlMain::showMessageBox(
                "One or more exceptions are assigned to an FOV Resolution combination\r\n"
                "that will no longer exist upon applying the current pitch settings.\r\n\r\n"
                "Continuing will reset the exception packages to their new defaults.\r\n\r\n"
                "Do you want to continue?",
                ui::MsgButtons::YesNo, ui::MsgIcon::Question);
            // A refusal leaves before any package text, colour or combo list is changed; the pitch
            // gaps are closed by then and the rows visited so far deselected.
            if (answer != ui::MsgResult::Yes) return;
            break;
        }
    }
    std::string joined;
    for (size_t i = 0; i < list.size(); ++i) joined += (i ? "|" : "") + list[i];
    grid.setColComboList(3, joined);

    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.setDrawing(false);
    setPackageGridEnabled(true);
    intNoFOVCount = 0;
    for (int r = 1; r < grid.rows(); ++r) {
        const double pitch = fovtext::number(grid.text(r, 2));
        int16_t fov = 0, resolution = 0;
        const bool stored = getPackageException(grid.text(r, 0), pitch, fov, resolution);
        if (grid.text(r, 4) != "X" && !stored) {
            const int16_t g = getPitchGroup(pitch);
            if (g >= 1) {
                grid.setText(r, 3, groupCombination(g));
                grid.setText(r, 4, "");
                colourInsert(r, "Group" + std::to_string(g));
            } else {
                grid.setText(r, 4, "X");
                colourInsert(r, "No Group");
            }
            continue;
        }
        int16_t h = grid.text(r, 3).empty() ? getPitchGroup(pitch) : getCombinationGroup(grid.text(r, 3));
        // The row's combination matches no group any more, so it falls back to the group of its
        // pitch. h then equals p below, and the row loses its "X".
        if (h < 1) {
            h = getPitchGroup(pitch);
            if (h >= 1) grid.setText(r, 3, groupCombination(h));
        }
        if (h < 1) {
            grid.setText(r, 3, "");
            grid.setCellBackColor(r, 0, r, grid.cols() - 1, kYellow);
            ++intNoFOVCount;
            cmdFinish.setEnabled(false);
            colourInsert(r, "No Group");
            continue;
        }
        const int16_t p = getPitchGroup(pitch);
        if (h == p) {
            grid.setText(r, 4, "");
            // No longer an exception: the colour of its group, as the grid shows it.
            colourInsert(r, "Group" + std::to_string(h));
        } else {
            grid.setText(r, 4, "X");
            // A stored exception shows its own values again, for example 20 and 512 as "20/512".
            if (stored) grid.setText(r, 3, std::to_string(fov) + "/" + std::to_string(resolution));
        }
    }
    vx.setDrawing(true);
    vx.redraw();
    updateGroupSummary();
    if (intNoFOVCount == 0) cmdFinish.setEnabled(true);
    ui::services().setMousePointer(ui::MousePointer::Default);
}
