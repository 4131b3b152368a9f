// The tool dispatcher of the main window: every click on a tool, a menu entry or
// an entry of a step's pop-up menu.

#include <string>

#include "app/clsPlexora.h"
#include "model/mdlLayerTypeColors.h"
#include "app/mdlMainMessageBox.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "model/clsProject.h"
#include "shell/main/mdlGenerateCoverageReportDialog.h"
#include "shell/main/AlignmentStepCommands.h"
#include "shell/main/AssignPackagesCommands.h"
#include "shell/main/PanelizationStepCommands.h"
#include "shell/main/ProjectCommands.h"
#include "shell/main/ShellFormLookup.h"
#include "shell/main/ShellGlobals.h"
#include "shell/main/SubtypeStepCommands.h"
#include "shell/main/TestStatusFormControls.h"
#include "shell/main/ViewStateCalls.h"
#include "shell/main/ZoomScreenCommand.h"
#include "shell/main/frmDialogAbout.h"
#include "shell/main/frmDialogEnvironDetails.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "shell/main/frmPlexoraInstantHelp.h"
#include "shell/main/frmProjSummaryMeasureMode.h"
#include "shell/main/mdiPlexora.h"
#include "shell/main/mdlToolbarDesignTable.h"
#include "shell/mdlBoardProcessesPicker.h"
#include "ui/Grid.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

// Without a settings object the name is empty, and the static string keeps the returned reference
// valid. Callers hold a live reference to strActiveForm, not a copy, so a handler that changes the
// active form also changes what they read afterwards.
const std::string& activeForm() {
    static const std::string none;
    return g_clsPlexora ? g_clsPlexora->strActiveForm : none;
}

// Only state 1 counts as pressed; any other value reads as off.
bool checked(const ui::Tool& tool) { return tool.state() == 1; }

// A settings dialog, modal over the main window, when its form is built.
void showSettingsDialog(const char* name, mdiPlexora& owner) {
    // The registry is asked first, so a name without a registered form ends in a message and never
    // reaches the lookup below.
    if (!ShellForms::isRegistered(name)) {
        mdlMain::showMessageBox(std::string("The dialog ") + name + " is not available yet.", ui::MsgButtons::Ok,
                                ui::MsgIcon::Information);
        return;
    }
    ShellForms::get(name).show(ui::Modal, &owner);
}

// The component named in the current row of the test-status grid, or "" when
// that form is not the active one.
std::string testStatusComponent() {
    // Two guards are needed: the form must be the active one, and loadedFormAs can still give null
    // for it. In both cases the caller gets an empty name.
    if (activeForm() != "frmBoardOptComponentTestStatus") return {};
    auto* form = loadedFormAs<TestStatusFormControls>("frmBoardOptComponentTestStatus");
    if (!form) return {};
    ui::Grid& grid = form->fgCompTestStatus();
    return grid.text(grid.row(), 1);
}

}  // namespace

// Gives "BR" or "PN" for the view calls, judged by the active form. Exact names are tested first,
// because names such as "frmStepPanelization" do not start with "frmPanel" and would miss the
// prefix test. "frmPanelOptSetFOV" matches those first eight characters and gives "PN". An empty
// name or any form not covered falls to "BR".
std::string mdiPlexora::viewLevel() {
    const std::string& form = activeForm();
    if (form == "frmStepSetProjectOptions") return "BR";
    if (form == "frmStepPanelization" || form == "frmStepPanelizationAddBoards" || form == "frmStepExportCompileData")
        return "PN";
    if (form == "frmStepSelectAlignmentPoints") {
        // This form works at either level, so its board option decides. When the form cannot be
        // reached the answer is "PN".
        auto* alignment = loadedFormAs<AlignmentStepCommands>(form);
        return alignment && alignment->optAlignBoardSelected() ? "BR" : "PN";
    }
    if (form.compare(0, 8, "frmPanel") == 0) return "PN";
    return "BR";
}

// Offers the click to the dispatchers in a fixed order and stops at the first one that claims the
// id. The view tools are handled here, between the step tools and the marking tools, and what
// nobody claims is tried as a recent project. The id is copied, so it can still be stored at the
// end after openRecentProjectTool has removed the clicked tool from its menu.
void mdiPlexora::toolBar_ToolClick(ui::Tool& tool) {
    const std::string id = tool.id();
    const std::string level = viewLevel();
    // A dispatcher's true means "this id is mine", not "the command succeeded": it also comes back
    // when a guard inside stopped the command. Returning false there would let the click run on to
    // the recent-project code.
    if (dispatchProgramTool(id) || dispatchViewerTool(tool) || dispatchStepTool(id)) return;
    if (id == "ID_ViewFromTop" || id == "ID_ViewFromBottom" || id == "ID_ViewSurfaceBoth" ||
        id == "ID_ViewSurfaceTop" || id == "ID_ViewSurfaceBottom") {
        auto& viewer = vxeditor::instance();
        // The first two tools turn the viewer itself and then press the matching surface tool; the
        // other three go through applyFormView. ID_ViewSurfaceTop on a panel form, for example,
        // calls it with level "PN" and side "T".
        if (id == "ID_ViewFromTop") {
            viewer.viewTop();  // 47
            toolBar.tools().item("ID_ViewSurfaceTop").setState(1);
        } else if (id == "ID_ViewFromBottom") {
            viewer.viewBottom();  // 48
            toolBar.tools().item("ID_ViewSurfaceBottom").setState(1);
        } else {
            const std::string side = id == "ID_ViewSurfaceBoth" ? "TB" : id == "ID_ViewSurfaceTop" ? "T" : "B";
            ViewStateCalls::applyFormView(activeForm(), level, side, false);
        }
        // Runs for each of the five view tools and after the view has changed, so
        // updateSurfaceMapLayers has the last word in this click on which surface-map layers show.
        mdlLayerTypeColors::ensureLayerColorSettings();
        updateSurfaceMapLayers();
        return;
    }
    if (dispatchMarkingTool(tool)) return;
    // An unclaimed id may also come from a step's pop-up menu, so the menu that was clicked is
    // passed along to tell the two apart.
    openRecentProjectTool(id, toolBar.clickedMenu() == mdlToolbarDesign::kFileMenu);
    // Only ids that no dispatcher claimed and that are not view tools get this far and are
    // remembered.
    g_strLastToolId = id;
}

// Handles the commands that concern the program and the project as a whole. The results of the
// save and report calls are dropped here, since the return value only tells whether the id was
// known.
bool mdiPlexora::dispatchProgramTool(const std::string& id) {
    if (id == "ID_Help") {
        frmPlexoraInstantHelp::instance().CallMainHelp(activeForm());
    } else if (id == "ID_K7RHelp") {
        frmPlexoraInstantHelp::instance().CallMainHelp("K7RMAINHELP");
    } else if (id == "ID_ListEnvironmentVariables") {
        frmDialogEnvironDetails::showDetails();
    } else if (id == "ID_About") {
        frmDialogAbout::instance().show(ui::Modal, this);
    } else if (id == "ID_OpenProject") {
        openProjectCommand();
    } else if (id == "ID_SaveProject") {
        ProjectCommands::current().saveProject();
    } else if (id == "ID_SaveProjectAs") {
        saveProjectAsCommand();
    } else if (id == "ID_GenerateReport") {
        mdlGenerateCoverageReport::generateCoverageReport();
    } else if (id == "ID_Import") {
        ProjectCommands::current().startNewProject();
    } else if (id == "ID_Exit") {
        // Returning true after the unload matters: the caller then leaves at once and does no
        // further work for this click.
        unload();
    } else if (id == "ID_ApplicationDefaults") {
        showSettingsDialog("frmSettingsApplicationDefaults", *this);
    } else if (id == "ID_ProjectDefaults") {
        showSettingsDialog("frmSettingsProjectDefaults", *this);
    } else {
        return false;
    }
    return true;
}

// Handles the tools that act on the viewer control. Check tools pass their new state on, and where
// the setting must outlast the click it is also kept in the project or in the settings.
bool mdiPlexora::dispatchViewerTool(ui::Tool& tool) {
    const std::string& id = tool.id();
    auto& viewer = vxeditor::instance();
    if (id == "ID_Sampling") {
        // Without a project there is nothing to sample.
        if (!gProject) return true;
        gProject->blnSampling = checked(tool);
        mdlMain::updateSamplingControls();
    } else if (id == "ID_ZoomIn") {
        viewer.zoomIn();  // 12
    } else if (id == "ID_ZoomOut") {
        viewer.zoomOut();  // 4
    } else if (id == "ID_ZoomWindow") {
        viewer.zoomWindow();  // 5
    } else if (id == "ID_ZoomExtent") {
        viewer.zoomExtents();  // 15
    } else if (id == "ID_Zoom1:1") {
        viewer.zoomOneToOne();  // 8
    } else if (id == "ID_WorldView") {
        clsPlexora& s = *g_clsPlexora;
        if (checked(tool)) {
            // The window is shown first and then moved to the rectangle kept in the settings,
            // which the hiding branch below stored there.
            viewer.showWorldView(true);  // 101
            s.blnWorldViewOn = true;
            viewer.setWorldViewPlacement(s.lngWorldViewLeft, s.lngWorldViewRight, s.lngWorldViewTop,
                                         s.lngWorldViewBottom);  // 131
        } else {
            // The placement is read while the window is still open, so that the next showing can
            // put it back where the user left it.
            viewer.getWorldViewPlacement(s.lngWorldViewLeft, s.lngWorldViewRight, s.lngWorldViewTop,
                                         s.lngWorldViewBottom);  // 130
            viewer.showWorldView(false);
            s.blnWorldViewOn = false;
        }
    } else if (id == "ID_PantoCenter") {
        viewer.panToCentre();  // 9
    } else if (id == "ID_Redraw") {
        viewer.redraw();  // 6
    } else if (id == "ID_Origin") {
        // The marker's state is kept in the project, so without one the click is consumed with no
        // effect.
        if (!gProject) return true;
        viewer.showOriginMarker(checked(tool));  // 107
        gProject->blnOriginOn = checked(tool);
    } else if (id == "ID_PanComponent") {
    } else if (id == "ID_PanToComponent" || id == "ID_ZoomToComponent") {
        // The component comes from the test-status grid, so with another form active the click
        // leaves the view alone.
        if (activeForm() == "frmBoardOptComponentTestStatus") {
            const std::string component = testStatusComponent();
            if (id == "ID_PanToComponent")
                viewer.panToInsert(component);  // 14
            else
                viewer.zoomToInsert(component);  // 112
        }
    } else if (id == "ID_TopPinNumbers" || id == "ID_BottomPinNumbers") {
        // Both tools are read whichever was clicked, because one call sets the two sides together.
        // With top pressed and bottom released it is showPadNames(true, false).
        viewer.showPadNames(toolBar.tools().item("ID_TopPinNumbers").state() == 1,
                            toolBar.tools().item("ID_BottomPinNumbers").state() == 1);  // 18
        viewer.redraw();                                                                // 6
    } else {
        return false;
    }
    return true;
}

// Passes a tool on to the step form that carries it out, through a small command interface, so the
// main window needs no knowledge of the form's class. If loadedFormAs finds no such form, the
// click is claimed but nothing runs.
bool mdiPlexora::dispatchStepTool(const std::string& id) {
    const std::string& form = activeForm();
    if (id == "ID_AssignPackagesMarkSelectedAsChecked") {
        // Here the form is looked up by its fixed name, without asking whether it is the active
        // one.
        if (auto* f = loadedFormAs<AssignPackagesCommands>("frmStepAssignPackages")) f->PopupMarkSelectedAsChecked();
    } else if (id == "ID_MarkItem" || id == "ID_UnmarkItem" || id == "ID_MarkedActive" || id == "ID_MarkedInactive") {
    } else if (id == "ID_Delete") {
        // One Delete tool serves two steps: the active form decides whether boards or alignment
        // data are meant, and on any other form nothing is deleted.
        if (form == "frmStepPanelization") {
            if (auto* f = loadedFormAs<PanelizationStepCommands>(form)) f->cmdDeleteBoards_Click();
        } else if (form == "frmStepSelectAlignmentPoints") {
            if (auto* f = loadedFormAs<AlignmentStepCommands>(form)) f->toolBarDelete();
        }
    } else if (id == "ID_Zoom") {
        // These three forms share the ZoomScreenCommand interface, so a further form needs both
        // that interface and its name in this test.
        if (form == "frmStepSelectAlignmentPoints" || form == "frmPanelOptSetFOV" ||
            form == "frmBoardOptSetBoardThicknessPoint")
            if (auto* f = loadedFormAs<ZoomScreenCommand>(form)) f->zoomScreen();
    } else if (id == "ID_Move") {
        if (form == "frmStepSelectAlignmentPoints")
            if (auto* f = loadedFormAs<AlignmentStepCommands>(form)) f->setMoveRectangleMode(true);
    } else if (id == "ID_ViewBoard") {
        // The board is whichever one the control panel's combo box holds at the time of the click.
        mdlBoardProcesses::selectPickedBoard(frmPlexoraControlPanel::instance().cboPickBoard, vxeditor::instance());
    } else if (id == "ID_ViewPanel") {
        vxeditor::instance().viewPanel();  // 45
    } else {
        return false;
    }
    return true;
}

// Comes last among the dispatchers, after the view tools. An id added to a toolbar or pop-up menu
// must be claimed here or earlier, or the click is treated as a possible recent project.
bool mdiPlexora::dispatchMarkingTool(ui::Tool& tool) {
    const std::string& id = tool.id();
    if (id == "ID_MarkByWindowCoordinates") {
        frmPlexoraGraphicPanel::instance().setMouseWindowUpdate();
    } else if (id == "ID_MarkByWindow" || id == "ID_MarkByWindowCross" || id == "ID_ClearAllMarked") {
    } else if (id == "ID_MeasureMode") {
        // The tool's state and the form's lifetime go together: pressing loads the measuring form
        // and releasing unloads it.
        if (checked(tool))
            frmProjSummaryMeasureMode::instance().load();
        else
            ShellForms::unload(frmProjSummaryMeasureMode::kName);
    } else if (id == "ID_SelByWin") {
        vxeditor::instance().setPointPicking(checked(tool));  // 94
    } else if (id == "ID_mnuFile") {
    } else if (id == "ID_btnSubtypeState") {
        // The tool's pressed state is handed over as the wanted subtype state; the form does the
        // change itself.
        if (auto* f = loadedFormAs<SubtypeStepCommands>("frmStepSubtypeComponents")) f->changeSubtypeToBe(checked(tool));
    } else if (id == "ID_SubtypeRename") {
        if (auto* f = loadedFormAs<SubtypeStepCommands>("frmStepSubtypeComponents")) f->renameSubtype();
    } else {
        return false;
    }
    return true;
}
