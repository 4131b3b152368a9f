/*
 * Writes the Boards section, covering every board of the project and not just the current one. For
 * each board, writeBoards opens the tag through writeBoardLine, calls the part writers in file
 * order and then closes the tag. Each part puts a container element around its items, and the
 * container is written even when it has no items. The component part has a second output besides
 * the file: it hands a test status to the viewer along the way.
 */
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colExclusionPins.h"
#include "model/colExclusionZones.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "projectfile/XmlLineWriter.h"
#include "projectfile/mdlSaveLoad_projectfileSections.h"
#include "vxeditor/VxControl.h"

namespace mdlSaveLoad::projectfile {
namespace {

using mdlModel::objectRef;

// Serves both as the key looked up in a component's attributes and as the name given to the
// viewer, so the two can't drift apart.
constexpr const char* kTestStatus = "k7r_test_status";

// Leaves the Board element open for the nested parts; writeBoards writes the closing tag.
// Attribute names are fixed by the file format and don't always follow the fields:
// state_opt_set_exclusion holds intStateOptSetInspection, and top_camera_Integrations has a
// capital that its bottom counterpart lacks. XML treats such spellings as different names.
void writeBoardLine(XmlLineWriter& w, const clsBoard& b) {
    w.open("  <Board")
        .integer16(" geometry_number=", b.intGeometrynumber)
        .text(" board_name=", b.strName)
        .integer16(" state_assign_packages=", b.intStateAssignPackages)
        .integer16(" state_subtype_components=", b.intStateSubtypeComponents)
        .integer16(" state_select_alignment_points=", b.intStateSelectAlignmentPoints)
        .integer16(" state_select_surface_map_points=", b.intStateSelectSurfaceMapPoints)
        .integer16(" top_camera_contrast=", b.intTopContrast)
        .integer16(" top_camera_Integrations=", b.intTopIntegrations)
        .integer16(" bottom_camera_contrast=", b.intBottomContrast)
        .integer16(" bottom_camera_integrations=", b.intBottomIntegrations)
        .flag(" surfacemap_before_aligning=", b.blnSurfaceMapBeforeAligning)
        .flag(" view_subcomponents_bysurface=", b.blnSubtypeBySurface)
        .integer16(" state_opt_edit_camera=", b.intStateOptEditCameraFile)
        .integer16(" state_opt_edit_components=", b.intStateOptEditComps)
        .integer16(" state_opt_comptest_status=", b.intStateOptCompTestStat)
        .integer16(" state_opt_board_thickness=", b.intStateBoardThickness)
        .integer16(" state_opt_set_exclusion=", b.intStateOptSetInspection)
        .integer16(" state_opt_board_processes=", b.intStateBoardOptProcs)
        .flag(" completed_subtyping_side=", b.blnCompletedSubtypeBySide)
        .end(" >");
}

// The test status travels with the CAD data: the viewer's component insert gets it.
void handTestStatusToViewer(const clsComponent& c, vxeditor::VxControl& viewer) {
    const auto& attributes = objectRef(c.colAttributes(), "colAttributes");
    // Most of the save doesn't depend on this attribute, so a component without it is skipped
    // quietly, before Item is asked for a key that isn't there.
    if (!attributes.Exists(kTestStatus)) return;
    // The viewer finds the component by its reference name. The call adds no line to the file.
    viewer.setComponentAttribute(kTestStatus, attributes.Item(kTestStatus)->strValue(), 2, c.strReferenceName);
}

// Writes one block per component, with its subtype pins nested inside. A component with two pins
// takes six lines: its opening tag, the SubtypePins tag, two pins and two closing tags; one
// without pins takes four.
void writeComponents(XmlLineWriter& w, const clsBoard& b, vxeditor::VxControl& viewer) {
    w.line("   <Components>");
    for (const auto& c : objectRef(b.colComponents(), "colComponents")) {
        w.open("    <Component")
            .text(" reference_name=", c->strReferenceName)
            .text(" family=", c->strFamily)
            .flag(" locked=", c->blnLocked)
            .text(" package_name=", c->strPackageName)
            .flag(" use_board_camera=", c->blnUseBoardCamera)
            .flag(" this_camera_for_all_pins=", c->blnThisCameraForAllPins)
            .integer16(" camera_contrast=", c->intContrast)
            .integer16(" camera_integrations=", c->intIntegrations)
            .end(" >");
        // Called between two finished lines, so nothing is left half written if the viewer call
        // throws.
        handTestStatusToViewer(*c, viewer);
        w.line("     <SubtypePins>");
        // The pin number goes through integer32, as it may exceed the 32767 that a signed 16-bit
        // value can hold. The pin has no children, so its tag closes itself with "/>", unlike the
        // Component tag above.
        for (const auto& s : objectRef(c->colSubtypePins(), "colSubtypePins")) {
            w.open("      <SubtypePin")
                .text(" name=", s->strName)
                .integer32(" number=", s->lngNumber)
                .text(" family=", s->strFamily)
                .text(" subtype=", s->strSubtype)
                .integer16(" camera_contrast=", s->intContrast)
                .integer16(" camera_integrations=", s->intIntegrations)
                .decimal(" abs_x_loc=", s->dblAbsXLoc)
                .decimal(" abs_y_loc=", s->dblAbsYLoc)
                .text(" surface=", s->strSurface)
                .flag(" top=", s->blnTop)
                .flag(" bottom=", s->blnBottom)
                .end("/>");
        }
        w.line("     </SubtypePins>");
        w.line("    </Component>");
    }
    w.line("   </Components>");
}

// Each land pattern is written with its number and default family, followed by its pads. The pads
// appear in collection order, the same order by which colCancelLandPatterns matches its saved
// defaults.
void writeLandPatterns(XmlLineWriter& w, const clsBoard& b) {
    w.line("   <LandPatterns>");
    for (const auto& l : objectRef(b.colLandPatterns(), "colLandPatterns")) {
        w.open("    <LandPattern")
            .integer16(" geometry_number=", l->intGeometrynumber)
            .text(" default_family=", l->strDefaultFamily)
            .end(" >");
        w.line("     <Pads>");
        for (const auto& p : objectRef(l->colPads(), "colPads")) {
            // Everything about a pad is held in attributes of one self-closing element. The
            // default orientation, pitch and family among them are the values that
            // CancelLandPatterns can put back, so a save after a cancel writes the restored ones.
            w.open("      <Pad")
                .text(" name=", p->strName)
                .integer16(" default_pin_orientation=", p->intDefaultPinOrientation)
                .text(" default_pin_shape=", p->strDefaultPinShape)
                .decimal(" default_pin_pitch=", p->dblDefaultPinPitch)
                .decimal(" x_relative_to_land_pattern_centroid=", p->dblXRelativeToLandPatternCentroid)
                .decimal(" y_relative_to_land_pattern_centroid=", p->dblYRelativeToLandPatternCentroid)
                .text(" x_group=", p->strXGroup)
                .text(" y_group=", p->strYGroup)
                .decimal(" home_pad_size_x=", p->dblHomePadSizeX)
                .decimal(" closest_pad_size_x=", p->dblClosestPadSizeX)
                .decimal(" home_pad_size_y=", p->dblHomePadSizeY)
                .decimal(" closest_pad_size_y=", p->dblClosestPadSizeY)
                .text(" closest_pad_shape=", p->strClosestPadShape)
                .decimal(" closest_pad_pitch_x=", p->dblClosestPadPitchX)
                .decimal(" closest_pad_pitch_y=", p->dblClosestPadPitchY)
                .text(" default_family=", p->strDefaultFamily)
                .end(" />");
        }
        w.line("     </Pads>");
        w.line("    </LandPattern>");
    }
    w.line("   </LandPatterns>");
}

// Nests two levels: the zone's own data are attributes, while its pins are child elements, since a
// zone can have several. A zone with no pins still gets an empty ExclusionPins pair.
void writeExclusionZones(XmlLineWriter& w, const clsBoard& b) {
    w.line("   <ExclusionZones>");
    for (const auto& z : objectRef(b.colExclusionZones(), "colExclusionZones")) {
        w.open("    <ExclusionZone")
            .text(" reference_name=", z->strReferenceName)
            .text(" zone=", z->strZone)
            .text(" surface=", z->strSurface)
            .end(">");
        w.line("     <ExclusionPins>");
        for (const auto& p : objectRef(z->colExclusionPins(), "colExclusionPins"))
            w.open("      <ExclusionPin").text(" pin=", p->strPin).end("/>");
        w.line("     </ExclusionPins>");
        w.line("    </ExclusionZone>");
    }
    w.line("   </ExclusionZones>");
}

}  // namespace

// Writes a complete section even for a project with no boards, which gives just the opening and
// closing tags. Indentation grows by one blank per level, so a new part of a board should start
// with three.
void writeBoards(XmlLineWriter& w, const clsProject& p, vxeditor::VxControl& viewer) {
    w.line(" <Boards>");
    for (const auto& b : objectRef(p.colBoards(), "colBoards")) {
        // The parts below become children of this element, so they must all come before its
        // closing tag at the end of the loop.
        writeBoardLine(w, *b);
        writeComponents(w, *b, viewer);
        writeLandPatterns(w, *b);
        writeExclusionZones(w, *b);
        writeBoardThickness(w, *b);
        writeAlignmentGroups(w, objectRef(b->colAlignmentGroups(), "colAlignmentGroups"));
        writeSurfaceMaps(w, *b);
        writeInspectionFamilies(w, *b);
        w.line("  </Board>");
    }
    w.line(" </Boards>");
}

}  // namespace mdlSaveLoad::projectfile
