/*
 * Writes the setup sections of a board: thickness points, alignment groups, surface maps and
 * inspection families. The functions share one pattern: a line opens the block, a loop writes each
 * element with its attributes, nested collections are written the same way one blank deeper, and
 * the closing lines follow in reverse order. They keep no state of their own and do not call each
 * other; the order of the sections is up to the caller. Collections inside the model objects are
 * fetched through objectRef, which raises an error for an absent one, while an empty one leaves
 * just its pair of tags.
 */
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "model/mdlModelRefs.h"
#include "projectfile/XmlLineWriter.h"
#include "projectfile/mdlSaveLoad_projectfileSections.h"

namespace mdlSaveLoad::projectfile {

using mdlModel::objectRef;

void writeBoardThickness(XmlLineWriter& w, const clsBoard& b) {
    // The points object is resolved before the first line goes out, so a board without one fails
    // with nothing of this section written. It is a single object, not a collection, hence one
    // BoardThicknessPoint element without a loop.
    auto& points = objectRef(b.clsBoardThicknessPoints(), "clsBoardThicknessPoints");
    w.open("   <BoardThicknessPoint").integer16(" fov= ", points.intFOV).text(" technique=", points.strTechnique).end(" >");
    w.line("    <BoardThicknessPointGroups>");
    for (const auto& g : objectRef(points.colBoardThicknessGroups(), "colBoardThicknessGroups")) {
        // delta_z is written as a regional decimal, with the user's decimal symbol, while pitch
        // beside it has a point: with a comma as the symbol, a half is 0,5 in delta_z and 0.5 in
        // pitch. A reader of this attribute therefore has to accept both symbols, as
        // mdlXMLValues::readRegionalDecimal does.
        w.open("     <BoardThicknessPointGroup")
            .text(" component=", g->strComponent)
            .text(" pin=", g->strPins)
            .decimal(" pitch=", g->dblPitch)
            .regionalDecimal(" delta_z=", g->dblDeltaZ)
            .integer16(" camera_settings=", g->intCameraSettings)
            .end(" >");
        w.line("      <BoardThicknessPins>");
        // A group has its own component and pin attributes and, apart from them, this list, in
        // which each pin names its component again and carries its location and its minimum and
        // maximum in x and y.
        for (const auto& p : objectRef(g->colBoardThicknessPins(), "colBoardThicknessPins")) {
            w.open("       <BoardThicknessPin")
                .text(" component=", p->strComponent)
                .text(" pin=", p->strPin)
                .decimal(" x_loc=", p->dblX)
                .decimal(" y_loc=", p->dblY)
                .decimal(" x_min=", p->dblXMin)
                .decimal(" y_min=", p->dblYMin)
                .decimal(" x_max=", p->dblXMax)
                .decimal(" y_max=", p->dblYMax)
                .integer32(" pin_number=", p->lngPinNumber)
                .end(" />");
        }
        w.line("      </BoardThicknessPins>");
        w.line("     </BoardThicknessPointGroup>");
    }
    w.line("    </BoardThicknessPointGroups>");
    w.line("   </BoardThicknessPoint>");
}

// The caller resolves the collection and passes a reference, which lets boards and panels share
// this writer. The indentation is fixed here and not passed in, so the block looks the same under
// either parent; a change made for one of them changes the other too.
void writeAlignmentGroups(XmlLineWriter& w, const colAlignmentGroups& groups) {
    w.line("   <AlignmentGroups>");
    for (const auto& g : groups) {
        w.open("    <AlignmentGroup")
            .decimal(" x_loc=", g->dblXLoc)
            .decimal(" y_loc=", g->dblYLoc)
            .decimal(" fov=", g->dblFOV)
            .decimal(" rect_data_position=", g->lngRectDataPosition)
            .integer16(" geometry_number=", g->intGeometrynumber)
            .end(" >");
        w.line("     <AlignmentPoints>");
        // The points are resolved for each group after its opening lines are out, so an absent
        // list is noticed in the middle of the block.
        for (const auto& p : objectRef(g->colAlignmentPoints(), "colAlignmentPoints")) {
            // The pad rotation is a Single and goes through single, which keeps 7 significant
            // digits; the decimal writer would have to spell out the digits of the widened double.
            w.open("      <AlignmentPoint")
                .text(" component=", p->strComponent)
                .text(" pin=", p->strPin)
                .decimal(" x_loc=", p->dblXLoc)
                .decimal(" y_loc=", p->dblYLoc)
                .integer16(" geometry_number=", p->intGeometrynumber)
                .decimal(" pitch=", p->dblPitch)
                .decimal(" x_min=", p->dblXMin)
                .decimal(" y_min=", p->dblYMin)
                .decimal(" x_max=", p->dblXMax)
                .decimal(" y_max=", p->dblYMax)
                .integer16(" mirror=", p->intMirror)
                .integer32(" data_position=", p->lngDataPosition)
                .flag(" fiducial=", p->blnFiducial)
                .text(" board_id=", p->strBoardId)
                .integer32(" pin_number=", p->lngPinNumber)
                .text(" boardname=", p->strBoardName)
                .single(" abspadrotation=", p->sglAbsPadRotation)
                .end(" />");
        }
        w.line("     </AlignmentPoints>");
        w.line("    </AlignmentGroup>");
    }
    w.line("   </AlignmentGroups>");
}

void writeSurfaceMaps(XmlLineWriter& w, const clsBoard& b) {
    w.line("   <SurfaceMaps>");
    // The SurfaceMaps tag is already written when the collection is checked, unlike in
    // writeBoardThickness, where the check comes first.
    for (const auto& m : objectRef(b.colSurfaceMaps(), "colSurfaceMaps")) {
        w.open("    <SurfaceMap")
            .text(" name=", m->strName)
            .decimal(" grid_spacing=", m->dblGridSpacing)
            .integer16(" minimum_angle=", m->intMinimumAngle)
            .text(" placement_algorithm=", m->strPlacementAlgorithm)
            .end(" >");
        w.line("     <SurfaceMapPoints>");
        for (const auto& p : objectRef(m->colSurfaceMapPoints(), "colSurfaceMapPoints")) {
            // Here delta_z is a plain decimal with a point, not a regional one as in the thickness
            // groups; the two attributes share a name but not a number format.
            w.open("      <SurfaceMapPoint")
                .text(" name=", p->strName)
                .integer16(" geometry_number=", p->intGeometrynumber)
                .decimal(" x_location=", p->dblXLocation)
                .decimal(" y_location=", p->dblYLocation)
                .text(" zone=", p->strZone)
                .text(" type=", p->strType)
                .decimal(" delta_z=", p->dblDeltaZ)
                .integer16(" point_number=", p->intPointNumber)
                .end(" />");
        }
        w.line("     </SurfaceMapPoints>");
        w.line("    </SurfaceMap>");
    }
    w.line("   </SurfaceMaps>");
}

void writeInspectionFamilies(XmlLineWriter& w, const clsBoard& b) {
    w.line("   <InspectionFamilies>");
    for (const auto& f : objectRef(b.colInspectionFamilies(), "colInspectionFamilies")) {
        // The BGA family is stored under the engine's family name.
        const bool bga = compat::upperCase(f->strName) == "BGA";
        // The swap touches just the written text; the family in the model keeps its name. Both
        // branches are views, so no string is copied, and the view of strName stays valid because
        // the family outlives the statement. Other names pass through unchanged.
        w.open("    <InspectionFamily")
            .text(" name=", bga ? std::string_view("ORB2") : std::string_view(f->strName))
            .integer32(" count=", f->lngCount)
            .end(" >");
        w.line("     <InspectionPackages>");
        for (const auto& p : objectRef(f->colInspectionPackages(), "colInspectionPackages")) {
            // Width and diameter come from member functions, length and hole size from plain
            // fields. The count here belongs to the package and is written apart from the family's
            // count; neither is derived from the number of child elements.
            w.open("      <InspectionPackage")
                .text(" name=", p->strName)
                .integer16(" geometry_number=", p->intGeometrynumber)
                .text(" shape=", p->strShape)
                .decimal(" length=", p->dblLength)
                .decimal(" width=", p->dblWidth())
                .decimal(" diameter=", p->dblDiameter())
                .decimal(" hole_size=", p->dblHoleSize)
                .integer32(" count=", p->lngCount)
                .end(" >");
            w.line("       <InspectionZones>");
            // Zones are the deepest level and close themselves; the package needs its own closing
            // line after them even when it has no zones.
            for (const auto& z : objectRef(p->colInspectionZones(), "colInspectionZones")) {
                w.open("        <InspectionZone")
                    .text(" name=", z->strName)
                    .text(" surface=", z->strSurface)
                    .decimal(" x_location=", z->dblXLocation)
                    .decimal(" y_location=", z->dblYLocation)
                    .integer16(" rotation=", z->intRotation)
                    .text(" subtype=", z->strSubtype)
                    .integer16(" contrast=", z->intContrast)
                    .integer16(" integration=", z->intIntegrations)
                    .end(" />");
            }
            w.line("       </InspectionZones>");
            w.line("      </InspectionPackage>");
        }
        w.line("     </InspectionPackages>");
        w.line("    </InspectionFamily>");
    }
    w.line("   </InspectionFamilies>");
}

}  // namespace mdlSaveLoad::projectfile
