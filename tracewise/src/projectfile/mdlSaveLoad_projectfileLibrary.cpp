/*
 * Writes two independent sections of the project file: the processes with their colours, and the
 * packages with their pins. Both walk a collection of the project and nest a second collection
 * inside each item, sending every line through the shared XmlLineWriter. Neither changes the
 * project, and an empty collection still leaves its opening and closing tags in the file.
 */
#include "app/clsColor.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "model/clsPackage.h"
#include "model/clsProject.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/mdlModelRefs.h"
#include "projectfile/XmlLineWriter.h"
#include "projectfile/mdlSaveLoad_projectfileSections.h"

namespace mdlSaveLoad::projectfile {

using mdlModel::objectRef;

// A process with three colours takes seven lines: its opening tag, the Colors tag, three colours
// and two closing tags.
void writeProcesses(XmlLineWriter& w, const clsProject& p) {
    w.line(" <Processes>");
    for (const auto& process : objectRef(p.colProcesses(), "colProcesses")) {
        w.open("  <Process").text(" name=", process->strProcess).end(">");
        w.line("   <Colors>");
        // Despite the attribute's name, the colour goes through integer32, the same call that
        // writes pin numbers, so a reader should expect that form.
        for (const auto& c : objectRef(process->colColors(), "colColors"))
            w.open("    <Color").text(" property=", c->strProperty).integer32(" hexcolor=", c->lngHexColor()).end("/>");
        w.line("   </Colors>");
        w.line("  </Process>");
    }
    w.line(" </Processes>");
}

// Writes each package's measurements as attributes and its pins as children. body_length_flag and
// body_length come from two separate fields, intBodyLength and dblBodyLength, which differ only in
// their prefix and are easily swapped.
void writePackages(XmlLineWriter& w, const clsProject& p) {
    w.line(" <Packages>");
    for (const auto& k : objectRef(p.colPackages(), "colPackages")) {
        // The tag ends with " >" and stays open for the pins. single_pin_pitch is obtained by a
        // call, while the other values are read straight from fields.
        w.open("  <Package")
            .text(" name=", k->strName)
            .integer16(" geometry_number=", k->intGeometrynumber)
            .flag(" smd=", k->blnSMD)
            .text(" family=", k->strFamily)
            .integer16(" body_length_flag=", k->intBodyLength)
            .decimal(" body_length=", k->dblBodyLength)
            .decimal(" centroid=", k->dblCentroid)
            .flag(" single_pin=", k->blnSinglePin)
            .text(" source_library=", k->strSourceLibrary)
            .text(" status=", k->strStatus)
            .decimal(" x_centroid=", k->dblXCentroid)
            .decimal(" y_centroid=", k->dblYCentroid)
            .decimal(" pitch_pad_length=", k->dblPitchPadLength)
            .decimal(" pitch_pad_width=", k->dblPitchPadWidth)
            .decimal(" single_pin_pitch=", k->dblSinglePinPitch())
            .end(" >");
        w.line("   <Pins>");
        // A pin carries two orientations: the 16-bit intOrientation and the decimal from
        // dblNDFOrientation(). Both are written under names of their own, so neither stands in for
        // the other. The pin's own position and size are likewise kept apart from those of its
        // pad, which have the pad_ prefix.
        for (const auto& n : objectRef(k->colPins(), "colPins")) {
            w.open("    <Pin")
                .text(" name=", n->strName)
                .integer32(" number=", n->lngNumber)
                .text(" shape=", n->strShape)
                .decimal(" length=", n->dblLength)
                .decimal(" width=", n->dblWidth)
                .decimal(" offset=", n->dblOffset)
                .decimal(" x_location=", n->dblXLocation)
                .decimal(" y_location=", n->dblYLocation)
                .integer16(" orientation=", n->intOrientation)
                .decimal(" ndf_orientation=", n->dblNDFOrientation())
                .decimal(" pad_rotation=", n->dblPadRotation)
                .decimal(" pitch=", n->dblPitch)
                .text(" family=", n->strFamily)
                .text(" subtype=", n->strSubtype)
                .flag(" smd=", n->blnSMD)
                .decimal(" pad_x_location=", n->dblPadXLocation)
                .decimal(" pad_y_location=", n->dblPadYLocation)
                .text(" pad_shape=", n->strPadShape)
                .decimal(" pad_x_size=", n->dblPadXSize)
                .decimal(" pad_y_size=", n->dblPadYSize)
                .integer16(" fov=", n->intFOV)
                .flag(" fovexception=", n->blnFOVException)
                .integer16(" resolution=", n->intResolution)
                .end(" />");
        }
        w.line("   </Pins>");
        w.line("  </Package>");
    }
    w.line(" </Packages>");
}

}  // namespace mdlSaveLoad::projectfile
