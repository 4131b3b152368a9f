/*
 * Saves the open project as XML and turns a failure into a filled result instead of an exception.
 * writeProjectFile checks that a project is open, sets up the file and line writers, and hands
 * them to writeLines, which writes the root and project tags, calls the section writers in a fixed
 * order and commits at the end. Each section writer appends to the same XmlLineWriter, so the
 * order of the calls is the order of the file. The line writer also keeps the position that is
 * reported when a section throws.
 */
#include <exception>

#include "app/clsPlexora.h"
#include "compat/Error.h"
#include "compat/TextFile.h"
#include "model/clsProject.h"
#include "projectfile/XmlLineWriter.h"
#include "projectfile/mdlSaveLoad.h"
#include "projectfile/mdlSaveLoad_projectfileSections.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlSaveLoad {
namespace projectfile {

// Writes the opening Project tag with all its attributes and leaves the element open; writeLines
// closes it after the last section. The page unit comes in as a parameter because it is the
// viewer's value, not a field of the project.
void writeProjectElement(XmlLineWriter& w, const clsProject& p, int16_t pageUnit) {
    // Each lead-in brings its own leading blank and equals sign, and the typed call adds the
    // value. XML names are case sensitive, so spellings such as state_export_compile_Data and
    // IPD_DirtyOrigModel are part of the file format and can't be tidied here alone. Some
    // attributes are named differently from their fields: state_opt_algorithms, for one, holds
    // intStateOptAlgsliceEditor.
    w.open("<Project")
        .text(" name=", p.strName)
        .integer16(" ocx_measuring_units=", pageUnit)
        .text(" machine_series=", p.strMachineSeries)
        .text(" model=", p.strModel)
        .text(" solder_thickness_table=", p.strSolderThicknessTable)
        .decimal(" panel_thickness=", p.dblPanelThickness)
        .integer16(" trailing_edge_detection=", p.intTrailingEdgeDetection)
        .integer16(" middle_rail_option=", p.intMiddleRailOption)
        .integer16(" defect_analyzer=", p.intDefectAnalyzer)
        .integer16(" heed_scan_on=", p.intHeedscanOn)
        .integer16(" stage_speed=", p.intStageSpeed)
        .text(" description=", p.strDescription)
        .text(" programmer_name=", p.strProgrammerName)
        .text(" customer=", p.strCustomer)
        .text(" customer_contact=", p.strCustomerContact)
        .text(" customer_phone=", p.strCustomerPhone)
        .text(" original_cad_format=", p.strOriginalCADFormat)
        .date(" last_accessed=", p.dtmLastAccessed)
        .text(" accessed_by=", p.strAccessedBy)
        .text(" vx_file=", p.strVXFile)
        .flag(" origin_on=", p.blnOriginOn)
        .integer16(" current_panel_geometry_number=", p.intCurrentPanelGeometryNumber)
        .integer16(" units_of_measurement=", p.intUnitsOfMeasurement)
        .integer16(" decimal_places=", p.intDecimalPlaces)
        .text(" default_project_save_directory=", p.strDefaultProjectSaveDirectory)
        .text(" current_board=", p.strCurrentBoard)
        .integer16(" empty_geometry_number=", p.intEmptyGeometryNumber)
        .integer16(" width_index=", p.intWidthIndex)
        .integer16(" pin_orientation_marker_geometry_number=", p.intPinOrientationMarkerGeometryNumber)
        .integer16(" package_pin_top_layer_number=", p.intPackagePinTopLayerNumber)
        .integer16(" package_pin_bottom_layer_number=", p.intPackagePinBottomLayerNumber)
        .integer16(" package_pin_outline_top_layer_number=", p.intPackagePinOutlineTopLayerNumber)
        .integer16(" package_pin_outline_bottom_layer_number=", p.intPackagePinOutlineBottomLayerNumber)
        .integer16(" pad_pitch_top_layer_number=", p.intPadPitchTopLayerNumber)
        .integer16(" pad_pitch_bottom_layer_number=", p.intPadPitchBottomLayerNumber)
        .integer16(" inspection_zone_top_layer_number=", p.intInspectionZoneTopLayerNumber)
        .integer16(" inspection_zone_bottom_layer_number=", p.intInspectionZoneBottomLayerNumber)
        .integer16(" surface_map_grid_top_layer_number=", p.intSurfaceMapGridTopLayerNumber)
        .integer16(" surface_map_grid_bottom_layer_number=", p.intSurfaceMapGridBottomLayerNumber)
        .integer16(" surface_map_point_top_layer_number=", p.intSurfaceMapPointTopLayerNumber)
        .integer16(" surface_map_point_bottom_layer_number=", p.intSurfaceMapPointBottomLayerNumber)
        .integer16(" surface_map_mesh_top_layer_number=", p.intSurfaceMapMeshTopLayerNumber)
        .integer16(" surface_map_mesh_bottom_layer_number=", p.intSurfaceMapMeshBottomLayerNumber)
        .integer16(" fov_groups_layer_number=", p.intFOVGroupsLayerNumber)
        .integer16(" board_thickness_fov_layer_number=", p.intBoardThicknessFOVLayerNumber)
        .integer16(" surface_map_point_geometry_number=", p.intSurfaceMapPointGeometryNumber)
        .flag(" work_by_pin_name=", p.blnWorkByPinName)
        .text(" last_panel_export=", p.strLastPanelExport)
        .text(" current_state=", p.strCurrentState)
        .flag(" sampling=", p.blnSampling)
        .integer16(" sampling_percentage=", p.intSamplingPercentage)
        .integer16(" state_start_new_project=", p.intStateStartNewProject)
        .integer16(" state_set_project_options=", p.intStateSetProjectOptions)
        .integer16(" state_panelization=", p.intStatePanelization)
        .integer16(" state_export_compile_Data=", p.intStateExportCompileData)
        .text(" default_threshold_file=", p.strDefaultThresholdFile)
        .text(" ndf_panel_name=", p.strNDFPanelName)
        .text(" ndf_split_panel_name=", p.strNDFSplitPanelName)
        .integer16(" state_opt_set_fov=", p.intStateOptSetFOV)
        .integer16(" state_opt_algorithms=", p.intStateOptAlgsliceEditor)
        .integer16(" state_opt_explode_panel=", p.intStateOptExplodePanel)
        .integer16(" state_panel_opt_precesses=", p.intStatePanelOptionalProcesses)
        .flag(" boards_treated_as_one=", p.blnBoardsTreatedAsOne)
        .text(" IPD_DirtyOrigThreshFile=", p.IPD_DirtyOrigThreshFile)
        .text(" IPD_DirtyOrigModel=", p.IPD_DirtyOrigModel)
        .text(" IPD_DirtyOrigSeries=", p.IPD_DirtyOrigSeries)
        .flag(" containsdividedboard=", p.blnContainsDividedBoard)
        .end(" >");
}

}  // namespace projectfile

namespace {

// The body of a save: every line in the file's order, then the file put in place.
void writeLines(XmlLineWriter& w, const clsProject& p) {
    vxeditor::VxControl& viewer = vxeditor::instance();
    // Starts at 0, so the attribute has a defined value even when the viewer sets none.
    int16_t pageUnit = 0;
    viewer.getPageUnit(pageUnit);  // only the unit is kept, not the status

    // Version "2.0" belongs to the one series spelt exactly so.
    w.line(p.strMachineSeries == "CragW" ? "<TRACE_WISE version=\"2.0\">" : "<TRACE_WISE version=\"1.0\">");
    projectfile::writeProjectElement(w, p, pageUnit);
    // The only section that needs the viewer: while it writes components it also passes their test
    // status on. A save that fails later doesn't take those calls back.
    projectfile::writeBoards(w, p, viewer);
    projectfile::writePanels(w, p);
    projectfile::writeProcesses(w, p);
    projectfile::writePackages(w, p);
    projectfile::writeSubtypesAndThresholds(w, p);
    projectfile::writeSolderThicknessTables(w, p);
    projectfile::writeFOVRules(w, p);
    // Closes the element that writeProjectElement left open, so every section has to be written
    // above this line.
    w.line("</Project>");
    w.line("</TRACE_WISE>");
    // Must stay last. If anything above throws, commit is never reached and the old file remains
    // in place.
    w.commit();
}

}  // namespace

bool writeProjectFile(const std::string& path, ProjectFileWriteResult& result) {
    // Cleared first, so a result object reused after a failed save carries no old error into this
    // one.
    result = ProjectFileWriteResult{};
    result.strPath = path;
    try {
        // Tested before the file writer exists, so a save without a project never starts a
        // temporary file. The throw lands in the handler below and comes back as an ordinary
        // failed result.
        if (!gProject)
            throw compat::Error(compat::err::ObjectNotSet, "mdlSaveLoad:writeProjectFile", "No project is open.");
        // The temporary beside the old file goes when the writer is left without commit.
        compat::AtomicFileWriter file(path);
        // Built on file, so it must be declared after it; locals are destroyed in reverse order,
        // and the line writer goes first.
        XmlLineWriter w(file);
        // The inner try is needed because w no longer exists once the outer handlers run. The line
        // number and last line are read here while w is alive, then the same exception goes on to
        // the handlers that record its number and cause.
        try {
            writeLines(w, *gProject);
        } catch (...) {
            result.lngLineNumber = w.lineNumber();
            result.strLastLine = w.lastLine();
            throw;
        }
    } catch (const compat::Error& e) {
        // This handler stands ahead of the one for std::exception, so that the error's own number
        // is kept. Other standard exceptions carry no such number and get Internal.
        result.lngErrorNumber = e.number;
        result.strCause = e.description;
        return false;
    } catch (const std::exception& e) {
        result.lngErrorNumber = compat::err::Internal;
        result.strCause = e.what();
        return false;
    }
    // Reached only when commit has returned, so a failed save leaves blnSave as it was. Without a
    // g_clsPlexora object the save still counts as successful.
    if (g_clsPlexora) g_clsPlexora->blnSave = false;
    return true;
}

}  // namespace mdlSaveLoad
