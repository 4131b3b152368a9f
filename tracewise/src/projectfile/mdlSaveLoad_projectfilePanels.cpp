/*
 * Writes the Panels section of the project file, one element for each panel with its board
 * instances, alignment groups and algorithm slice families inside. writePanels walks the panels
 * and hands the last two blocks to writeAlignmentGroups, which boards use as well, and to the
 * local writeAlgSliceFamilies, which nests families, subtypes, slices and algorithm names. Tags,
 * attribute names and leading blanks are fixed in the literals, so the order of the calls is the
 * layout of the file. An empty collection still gets its opening and closing lines.
 */
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlgSliceAlgNames.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colAlignmentGroups.h"
#include "model/colBoardInstances.h"
#include "model/colPanels.h"
#include "model/mdlModelRefs.h"
#include "projectfile/XmlLineWriter.h"
#include "projectfile/mdlSaveLoad_projectfileSections.h"

namespace mdlSaveLoad::projectfile {
namespace {

using mdlModel::objectRef;

// The slice lines keep one leading blank at every depth.
void writeAlgSliceFamilies(XmlLineWriter& w, const colAlgSliceFamilies& families) {
    // The outer pair has three blanks like the panel's other blocks; the one-blank rule holds for
    // the lines between the pair.
    w.line("   <AlgSliceFamilies>");
    for (const auto& f : families) {
        w.open(" <AlgSliceFamily")
            .text(" name=", f->strName)
            .text(" keyword=", f->strKeyword)
            .integer32(" max_slices=", f->lngMaxSlices)
            .end(" >");
        w.line(" <AlgSliceSubtypes>");
        for (const auto& s : objectRef(f->colAlgSliceSubtypes(), "colAlgSliceSubtypes")) {
            w.open(" <AlgSliceSubtype")
                .text(" name=", s->strName)
                .text(" keyword=", s->strKeyword)
                .integer32(" pad_slice=", s->lngPadSlice)
                .flag(" exclusive_pin_view=", s->bPinsExcViews)
                .flag(" single_pin_view=", s->bPinsSingleView)
                .end(" >");
            w.line(" <AlgSliceSlices>");
            for (const auto& slice : objectRef(s->colAlgSliceSlices(), "colAlgSliceSlices")) {
                w.open(" <AlgSliceSlice").text(" name=", slice->strName).text(" keyword=", slice->strKeyword).end(" >");
                w.line(" <AlgSliceAlgNames>");
                for (const auto& a : objectRef(slice->colAlgSliceAlgNames(), "colAlgSliceAlgNames")) {
                    // The innermost element closes itself, so unlike the three levels above it
                    // there is no closing line to keep in step.
                    w.open(" <AlgSliceAlgName")
                        .text(" name=", a->strName)
                        .text(" keyword=", a->strKeyword)
                        .text(" value=", a->strValue)
                        .end(" />");
                }
                w.line(" </AlgSliceAlgNames>");
                w.line(" </AlgSliceSlice>");
            }
            w.line(" </AlgSliceSlices>");
            w.line(" </AlgSliceSubtype>");
        }
        w.line(" </AlgSliceSubtypes>");
        w.line(" </AlgSliceFamily>");
    }
    w.line("   </AlgSliceFamilies>");
}

}  // namespace

void writePanels(XmlLineWriter& w, const clsProject& p) {
    w.line(" <Panels>");
    for (const auto& panel : objectRef(p.colPanels(), "colPanels")) {
        // The two IPD attributes are of different kinds: IPD_DirtyFlipped goes out as text,
        // IPD_DirtyAlignment as a flag.
        w.open("  <Panel")
            .integer16(" geometry_number=", panel->intGeometrynumber)
            .integer32(" array_count=", panel->lngArrayCount)
            .decimal(" splitYpos=", panel->dblYSplit)
            .flag(" surfacemap_before_aligning=", panel->blnSurfaceMapBeforeAligning)
            .text(" IPD_DirtyFlipped=", panel->IPD_DirtyFlipped)
            .integer16(" ndf_panel_rotation=", panel->intNDFRotation)
            .flag(" ndfdualpanel=", panel->blnNDFDualPanel)
            .flag(" IPD_DirtyAlignment=", panel->IPD_DirtyAlignment)
            .end(" >");
        w.line("   <BoardInstances>");
        for (const auto& i : objectRef(panel->colBoardInstances(), "colBoardInstances")) {
            // These lines start without a leading blank, unlike the block's own tags; indenting
            // them would change the bytes of the saved file.
            w.open("<BoardInstance")
                .text(" name=", i->strReferenceName)
                .text(" pip_sensor=", i->strPipSensor)
                .text(" rtf_hash_directories=", i->strRTFHashDirectories)
                .flag(" tested=", i->blnTested)
                .end("/>");
        }
        w.line("   </BoardInstances>");
        // objectRef runs before the called writer does, so an absent collection stops the save
        // before that block's opening tag, but after the panel's earlier lines were handed to the
        // writer.
        writeAlignmentGroups(w, objectRef(panel->colAlignmentGroups(), "colAlignmentGroups"));
        writeAlgSliceFamilies(w, objectRef(panel->colAlgSliceFamilies(), "colAlgSliceFamilies"));
        w.line("  </Panel>");
    }
    w.line(" </Panels>");
}

}  // namespace mdlSaveLoad::projectfile
