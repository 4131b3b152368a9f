// Building a new project from CAD data (the VX and NDF routes of Start New
// Project), its own layers and geometries, and File/New.

#include <memory>
#include <string>

#include "app/clsPlexora.h"
#include "app/colProcesses.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainEnvironment.h"
#include "shell/main/mdlMainNoProject.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/DateTime.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colInspectionFamilies.h"
#include "model/mdlMainNewProject.h"
#include "model/mdlModelRefs.h"
#include "project/mdlSaveLoadCadPasses.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "lifecycle/mdlSaveLoadDefaults.h"
#include "lifecycle/mdlSaveLoadNames.h"
#include "lifecycle/mdlSaveLoadProjectData.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "lifecycle/frmStepStartNewProject.h"
#include "lifecycle/mdlSaveLoadSaveFiles.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlSaveLoad {
namespace {

using mdlModel::objectRef;

// The sixteen own layers in creation order: the seven top/bottom pairs (top
// first), then the two layers without side.
struct OwnLayer {
    const char* name;
    int16_t type;
    // Pointer to the project member that takes the layer's number. createOwnLayersAndGeometries
    // writes through it and hideOwnLayers reads through it, so one row ties the name, the type and
    // the stored number together.
    int32_t clsProject::*field;
};
// The order is part of the contract: the pairing loop joins rows 0 to 13 by index, each even row
// with the one after it, so a top layer must stand directly before its bottom layer. A layer
// without a side belongs at the end. A new pair also needs the loop's bound 14 raised, and any new
// row shifts the progress values that follow the sixteen layers.
constexpr OwnLayer kOwnLayers[] = {
    {"PackagePinTop", 6, &clsProject::intPackagePinTopLayerNumber},
    {"PackagePinBottom", 7, &clsProject::intPackagePinBottomLayerNumber},
    {"PackagePinOutlineTop", 6, &clsProject::intPackagePinOutlineTopLayerNumber},
    {"PackagePinOutlineBottom", 7, &clsProject::intPackagePinOutlineBottomLayerNumber},
    {"PadPitchTop", 6, &clsProject::intPadPitchTopLayerNumber},
    {"PadPitchBottom", 7, &clsProject::intPadPitchBottomLayerNumber},
    {"InspectionZoneTop", 6, &clsProject::intInspectionZoneTopLayerNumber},
    {"InspectionZoneBottom", 7, &clsProject::intInspectionZoneBottomLayerNumber},
    {"SurfaceMapGridTop", 25, &clsProject::intSurfaceMapGridTopLayerNumber},
    {"SurfaceMapGridBottom", 26, &clsProject::intSurfaceMapGridBottomLayerNumber},
    {"SurfaceMapPointTop", 25, &clsProject::intSurfaceMapPointTopLayerNumber},
    {"SurfaceMapPointBottom", 26, &clsProject::intSurfaceMapPointBottomLayerNumber},
    {"SurfaceMapMeshTop", 25, &clsProject::intSurfaceMapMeshTopLayerNumber},
    {"SurfaceMapMeshBottom", 26, &clsProject::intSurfaceMapMeshBottomLayerNumber},
    {"FOV:Groups", 0, &clsProject::intFOVGroupsLayerNumber},
    {"BoardThicknessFOV", 0, &clsProject::intBoardThicknessFOVLayerNumber},
};

frmPlexoraProgressBar& progress() { return frmPlexoraProgressBar::instance(); }

// Used in the phases that have only a text and no measurable progress, so the bar is hidden;
// loadNewProject shows it again once it starts counting. The events are pumped so that the text is
// painted before the next long call blocks the window.
void showMessage(const std::string& text) {
    progress().lblMessage.setCaption(text);
    progress().ProgressBar.setVisible(false);
    ui::pumpEvents();
}

// The value counts on the range 0 to 34 that loadNewProject sets before the first call.
void barAt(int value) { progress().ProgressBar.setValue(static_cast<float>(value)); }

// A failed build: the progress window goes, the user is told (when there is
// something to say), and the program is without a project.
bool failBuild(const std::string& text, ui::MsgIcon icon = ui::MsgIcon::None, const std::string& title = {}) {
    // The progress window is unloaded before the box opens, so the two are not on screen together.
    // The result is false in every case, which lets loadNewProject end with a single return
    // statement; an empty text ends the build without a box from here.
    ShellForms::unload(frmPlexoraProgressBar::kName);
    if (!text.empty()) ui::services().messageBox(text, ui::MsgButtons::Ok, icon, title);
    mdlMain::resetNoProjectUI();
    ui::services().setMousePointer(ui::MousePointer::Default);
    return false;
}

// Starts from the application settings and adds what belongs to this project alone. The name
// serves as folder and as file name: "A12" gives the projects root followed by /A12/A12.VX. That
// path is only recorded here; the CAD data is read from the file chosen in the dialog.
std::shared_ptr<clsProject> projectFromDefaults(const std::string& name, const std::string& format) {
    mdlMain::ProjectValues v = projectValuesFromSettings();
    v.strName = name;
    v.strOriginalCADFormat = format;
    v.strVXFile = mdlMain::g_strPanelsRoot + "/" + name + "/" + name + ".VX";
    return mdlMain::newProjectFromValues(v);
}

// One own layer: created, typed, switched off.
int32_t ownLayer(vxeditor::VxControl& vx, const char* name, int16_t type) {
    int16_t layer = 0;
    // The viewer hands the new number back through the second argument, so the type and the off
    // state can only be set after this call.
    vx.addLayer(name, layer);  // 142
    vx.setLayerType(layer, type);  // 175
    vx.setLayerOn(layer, 0);       // 225
    return layer;
}

// The program's own layers and geometries (bar values 2 to 26), their numbers kept in the project.
void createOwnLayersAndGeometries(clsProject& p, vxeditor::VxControl& vx) {
    // One variable receives the number of every geometry and aperture made below. Each call
    // overwrites it, so a number that is needed later has to be copied out before the next call.
    int16_t geom = 0;
    barAt(2);
    vx.addGeometry("K7R Tracewise", -1, 0, geom);  // 143
    p.intEmptyGeometryNumber = geom;
    // The sixteen layers take the values 3 to 18, and the pairing goes on with 19.
    int bar = 3;
    for (const OwnLayer& l : kOwnLayers) {
        barAt(bar++);
        p.*l.field = ownLayer(vx, l.name, l.type);
    }
    barAt(19);
    // Runs with i = 0, 2 ... 12 and so makes seven pairs; the last joins SurfaceMapMeshTop with
    // SurfaceMapMeshBottom, and the two rows without a side are never reached. It has to follow
    // the loop above, which fills the numbers read here.
    for (std::size_t i = 0; i + 1 < 14; i += 2)
        vx.pairLayers(static_cast<int16_t>(p.*kOwnLayers[i].field), static_cast<int16_t>(p.*kOwnLayers[i + 1].field));  // 184
    barAt(20);
    vx.setLayerColour(static_cast<int16_t>(p.intInspectionZoneTopLayerNumber), 0, 128, 0);     // 43
    vx.setLayerColour(static_cast<int16_t>(p.intInspectionZoneBottomLayerNumber), 128, 0, 0);  // 43
    int16_t width = 0;
    barAt(21);
    // The width index returned here is overwritten by the next aperture; only the geometry number
    // is kept.
    vx.addAperture("SurfaceMapPoint", 1, mdlFormatData::milsToPageUnits(50), 0.0, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 999,
                   width, geom);  // 182
    p.intSurfaceMapPointGeometryNumber = geom;
    barAt(22);
    vx.addAperture("K7R Tracewise", 1, mdlFormatData::milsToPageUnits(5), 0.0, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 999, width,
                   geom);  // 182; the 5-mil aperture's geometry is not kept
    // The index of the 5-mil aperture. Besides being stored, it is the width with which both
    // polylines of the marker are drawn below.
    p.intWidthIndex = width;
    barAt(23);
    vx.addGeometry("PinOrientationMarker", -1, 0, geom);  // 143
    p.intPinOrientationMarkerGeometryNumber = geom;

    // A copy under its own name, since geom is a shared output variable and every drawing call
    // below needs this geometry.
    const int16_t marker = geom;
    int32_t entity = 0, polyline = 0;
    barAt(24);
    vx.addGraphic(marker, static_cast<int16_t>(p.intPackagePinOutlineTopLayerNumber), entity);  // 145
    // Captures by reference, so a point goes to the polyline that addPolyline returned last. Each
    // addPolyline must therefore come before its own points. Coordinates are given in mils and
    // converted here.
    auto point = [&](double x, double y) {
        vx.addVertex(marker, entity, polyline, mdlFormatData::milsToPageUnits(x), mdlFormatData::milsToPageUnits(y),
                     0.0);  // 147
    };
    barAt(25);
    // The marker is an arrow along negative x: this polyline is the shaft from the origin to (-10,
    // 0), the next one the head with its base at x = -10, 20 mils wide, and its tip at (-20, 0).
    vx.addPolyline(marker, entity, width, true, polyline);  // 146
    point(0, 0);
    point(-10, 0);
    barAt(26);
    vx.addPolyline(marker, entity, width, true, polyline);  // 146
    point(-10, 10);
    point(-10, -10);
    point(-20, 0);
}

}  // namespace

mdlMain::ProjectValues projectValuesFromSettings() {
    // Leaves the name, the CAD format and the VX path unset: projectFromDefaults adds them for a
    // new project, while the open takes the values as they are for its empty project. The panel
    // thickness is passed on unconverted, and loadNewProject later replaces it by the value in
    // page units.
    const clsPlexora& s = objectRef(g_clsPlexora, "g_clsPlexora");
    mdlMain::ProjectValues v;
    v.strMachineSeries = s.strMachineSeries;
    v.strModel = s.strModel;
    v.strSolderThicknessTable = s.strSolderThicknessTable;
    v.dblPanelThickness = s.dblPanelThickness;
    v.intTrailingEdgeDetection = s.intTrailingEdgeDetection;
    v.intMiddleRailOption = s.intMiddleRailOption;
    v.intDefectAnalyzer = s.intDefectAnalyzer;
    v.intHeedscanOn = s.intHeedscanOn;
    v.intStageSpeed = s.intStageSpeed;
    v.dtmLastAccessed = compat::DateTime::now();
    v.intUnitsOfMeasurement = s.intUnitsOfMeasurement;
    v.intDecimalPlaces = s.intDecimalPlaces;
    v.strDefaultProjectSaveDirectory = s.strDefaultProjectSaveDirectory;
    v.blnWorkByPinName = s.blnWorkByPinName;
    v.strDefaultThresholdFile = s.strDefaultThresholdFile;
    return v;
}

bool loadNewProject(const std::string& strProjectName, const std::string& strCADFormat) {
    clsPlexora& settings = objectRef(g_clsPlexora, "g_clsPlexora");
    mdiPlexora& main = mdiPlexora::instance();
    frmPlexoraProgressBar& bar = progress();
    bar.setCaption("K7R Tracewise File Load");
    bar.show(ui::Modeless, &main);
    showMessage("Initial data load.");
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    ui::pumpEvents();

    // The previous project is given up here, before the CAD file has been read. A later failure
    // cannot return to it, which is why each refusal below goes through failBuild.
    gProject = projectFromDefaults(strProjectName, strCADFormat);
    forgetProjectFile();
    clsProject& project = *gProject;
    // The project gets a copy, so the defaults added next go into its own processes and not into
    // the collection of the settings.
    project.colProcesses(objectRef(settings.colProcesses(), "colProcesses").CopySelf());
    project.colProcesses()->addMissingDefaults();
    ui::Tool& sampling = main.toolBar.tools().item("ID_Sampling");
    sampling.setState(0);
    sampling.setEnabled(false);
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    cp.setControlPanelDefaults();
    if (cp.cmdStartNewProject.visible()) cp.cmdStartNewProject.setFocus();
    mdlMain::updateMainCaption();

    vxeditor::VxControl& vx = vxeditor::instance();
    vx.setDrawing(false);  // 31
    std::string loadError;
    // The file comes from the main window's file dialog, so the caller must have put the path
    // there; strProjectName only names the project.
    if (!project.LoadVXFile(main.CommonDialog.fileName, &loadError))
        return failBuild("The file being loaded is not a valid VX file." +
                         (loadError.empty() ? std::string() : "\r\n\r\n" + loadError));
    // The setting is in mils. This replaces the unconverted value that the project took over from
    // the settings.
    project.dblPanelThickness = mdlFormatData::milsToPageUnits(settings.dblPanelThickness);

    // Two results end the build: -1 with the message about missing geometry, -2 without a message
    // from here. Any other value goes on.
    const int16_t clean = cleanCadData(strCADFormat);
    if (clean == -1)
        return failBuild(std::string("The selected VX file cannot be loaded into ") + "Tracewise" +
                             " because it is missing basic geometry information.\n\nYou should review the file in "
                             "VIRDEX before attempting to load this file again.",
                         ui::MsgIcon::Critical);
    if (clean == -2) return failBuild({});
    // Told with the names the file gives, before any is corrected.
    if (!project.CheckRepeatedPadNames()) return failBuild({});

    showMessage("Replacing illegal characters in package, land pattern, board, panel, and reference designator names.");
    // Only the VX route corrects its names here. It has to happen before GetFiles, so that what
    // the project takes from the viewer there already carries the corrected names.
    if (strCADFormat == frmStepStartNewProject::kFormatVx) correctIllegalNamesInProject();
    showMessage("Generate pin locations.");
    vx.generatePinLocations();  // 214

    if (!project.GetFiles()) return failBuild({});
    for (const auto& board : objectRef(project.colBoards(), "colBoards")) {
        if (strCADFormat == frmStepStartNewProject::kFormatNdf) board->blnSubtypeBySurface = false;
        project.GetLandPatternsPadDefaultPitchOrientationFamily(*board);
    }
    auto tables = std::make_shared<compat::Collection>();
    // The project gets its own collection, which stays empty when the settings hold none. The name
    // is item and key at once, and a name that occurs twice is added only the first time, as a key
    // can be used only once.
    if (const auto& names = settings.colSolderThicknessTables())
        for (const compat::Variant& name : *names) {
            const std::string text = name.toString();
            if (!tables->Exists(text)) tables->Add(compat::Variant(text), text);
        }
    project.colSolderThicknessTables(tables);

    bar.lblMessage.setCaption("Adding layer and geometry information.");
    bar.ProgressBar.setMin(0);
    // Matches the last barAt(34) below; steps and maximum have to change together.
    bar.ProgressBar.setMax(34);
    bar.ProgressBar.setValue(0);
    bar.ProgressBar.setVisible(true);
    ui::pumpEvents();
    const colBoards& boards = objectRef(project.colBoards(), "colBoards");
    // A board is refused only when both extents are zero, and one such board refuses the whole
    // file. A file without boards passes this loop, hence the count test before the current board
    // is set.
    for (const auto& board : boards)
        if (board->dblXExtent == 0 && board->dblYExtent == 0)
            return failBuild("No board outline was defined within the selected file.\r\nPlease fix the problem in "
                             "VIRDEX and try again.",
                             ui::MsgIcon::Critical, "Cannot open VX file.");

    barAt(1);
    // Set only after the last check that can refuse the file, as nothing below returns through
    // failBuild.
    settings.blnNewProject = true;
    settings.blnProjectOpen = true;
    createOwnLayersAndGeometries(project, vx);
    barAt(27);
    // Item counts from 1. The current board is kept as the text of its geometry number, so
    // geometry 12 becomes "12".
    if (boards.Count() > 0) project.strCurrentBoard = std::to_string(boards.Item(1)->intGeometrynumber);
    barAt(28);
    barAt(30);
    for (const auto& board : boards) {
        auto& families = objectRef(board->colInspectionFamilies(), "colInspectionFamilies");
        for (const char* family : {"GULLWING", "Connector", "PTH", "ORB2"}) families.Add(family, family);
    }
    barAt(32);
    setDefaultFOVRules();
    barAt(34);
    project.TellStackTurnedPads();
    return true;
}

void hideOwnLayers() {
    // Needs a project whose layer numbers are already filled in; the open calls it after the
    // project data is loaded.
    const clsProject& p = objectRef(gProject, "gProject");
    vxeditor::VxControl& vx = vxeditor::instance();
    for (const OwnLayer& l : kOwnLayers) vx.setLayerOn(static_cast<int16_t>(p.*l.field), 0);  // 225
}

void startNewProject() {
    clsPlexora& settings = objectRef(g_clsPlexora, "g_clsPlexora");
    if (settings.strActiveForm != frmPlexoraControlPanel::kName) {
        ui::services().messageBox("You must be in the Control Panel to start a new project.", ui::MsgButtons::Ok,
                                  ui::MsgIcon::Exclamation, "K7R Tracewise");
        return;
    }
    // Asks only when a project is open and has unsaved changes. Cancel is the default button, so a
    // hasty Enter loses nothing. Cancel, or Yes followed by a save that fails, leaves the project
    // as it is; No goes on and gives the changes up.
    if (settings.blnProjectOpen && settings.blnSave) {
        const ui::MsgResult answer = ui::services().messageBox(
            "You will lose all changes to Project: " + (gProject ? gProject->strName : std::string()) +
                ", would you like to save?",
            ui::MsgButtons::YesNoCancel, ui::MsgIcon::None, "K7R Tracewise", ui::MsgDefault::Third);
        if (answer == ui::MsgResult::Cancel) return;
        if (answer == ui::MsgResult::Yes && !saveProject()) return;
    }
    // Kept only for the comparison after the dialog and never dereferenced, because the dialog may
    // replace gProject and release the object.
    const clsProject* before = gProject.get();
    frmStepStartNewProject::instance().show(ui::Modal, &mdiPlexora::instance());
    // A project made: the focus goes on to the step to do next, as the panel's
    // redraw gives it, not back to Start New Project, whose Enter would ask to
    // discard the project just made.
    if (gProject && gProject.get() != before && settings.blnProjectOpen) mdlProcessControlPanel::refreshControlPanel();
}

}  // namespace mdlSaveLoad
