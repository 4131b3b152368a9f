// What each Add gives the new element beyond its arguments.

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlignmentGroups.h"
#include "model/colAttributes.h"
#include "model/colBoardInstances.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colExclusionPins.h"
#include "model/colExclusionZones.h"
#include "model/colFiducials.h"
#include "model/colInspectionFamilies.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/colPadStacks.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "model/colSurfaceMaps.h"

namespace {

// Each row holds a label, the actual value as text and the expected text. A field added to the
// class with a starting value that matters needs a row here, since nothing else in the test would
// notice it.
TEST(CreationDefaults, Board) {
    colBoards boards;
    // The values differ from one another, so two numbers stored in each other's fields would show
    // up. The last argument is the key, here the geometry number as text.
    auto b = boards.Add(7, 99, "MAIN", 3, 1, 100.5, 80.25, "7");
    // The ten step states are added up so that one row covers them: a single state starting at 1
    // would make the sum 1. The last two rows ask different questions. The thickness points object
    // is there from the start, yet hasBoardThicknessPoints still answers False, even though the
    // row before it has just fetched the object, because a braced list is evaluated from left to
    // right.
    expectRows({
        {"intGeometrynumber", v(b->intGeometrynumber), "7"},
        {"lngFilePosition", v(b->lngFilePosition), "99"},
        {"strName", b->strName, "MAIN"},
        {"intFileNumber", v(b->intFileNumber), "3"},
        {"intType", v(b->intType), "1"},
        {"dblXExtent", v(b->dblXExtent), "100.5"},
        {"dblYExtent", v(b->dblYExtent), "80.25"},
        {"intTopContrast", v(b->intTopContrast), "1"},
        {"intTopIntegrations", v(b->intTopIntegrations), "1"},
        {"intBottomContrast", v(b->intBottomContrast), "1"},
        {"intBottomIntegrations", v(b->intBottomIntegrations), "1"},
        {"blnSubtypeBySurface", v(b->blnSubtypeBySurface), "True"},
        {"blnCompletedSubtypeBySide", v(b->blnCompletedSubtypeBySide), "False"},
        {"blnSurfaceMapBeforeAligning", v(b->blnSurfaceMapBeforeAligning), "False"},
        {"step states",
         v(b->intStateAssignPackages + b->intStateSubtypeComponents + b->intStateSelectAlignmentPoints +
           b->intStateSelectSurfaceMapPoints + b->intStateBoardOptProcs + b->intStateOptEditComps +
           b->intStateOptEditCameraFile + b->intStateOptCompTestStat + b->intStateBoardThickness +
           b->intStateOptSetInspection),
         "0"},
        {"colComponents", childState(b->colComponents()), "empty"},
        {"colLandPatterns", childState(b->colLandPatterns()), "empty"},
        {"colFiducials", childState(b->colFiducials()), "empty"},
        {"colAlignmentGroups", childState(b->colAlignmentGroups()), "empty"},
        {"colInspectionFamilies", childState(b->colInspectionFamilies()), "empty"},
        {"colSurfaceMaps", childState(b->colSurfaceMaps()), "empty"},
        {"colPadStacks", childState(b->colPadStacks()), "empty"},
        {"colExclusionZones", childState(b->colExclusionZones()), "empty"},
        {"clsBoardThicknessPoints", v(b->clsBoardThicknessPoints() != nullptr), "True"},
        {"hasBoardThicknessPoints", v(b->hasBoardThicknessPoints()), "False"},
    });
}

// A panel shares several fields with a board but starts with its own child collections, which must
// exist and be empty so that callers can add to them at once.
TEST(CreationDefaults, Panel) {
    colPanels panels;
    // The two extents, 250 and 100, differ so that a swap of X and Y would be seen.
    auto p = panels.Add(1, 12, "PANEL1", 4, 8, 250, 100, "1");
    // dblYSplit starts at -1 while the other numbers not passed to Add start at 0, so an untouched
    // panel is told by -1 and not by zero. IPD_DirtyFlipped is a text and starts empty, although
    // its neighbour IPD_DirtyAlignment is a Boolean and starts False.
    expectRows({
        {"intGeometrynumber", v(p->intGeometrynumber), "1"},
        {"lngFilePosition", v(p->lngFilePosition), "12"},
        {"strName", p->strName, "PANEL1"},
        {"intFileNumber", v(p->intFileNumber), "4"},
        {"intType", v(p->intType), "8"},
        {"dblXExtent", v(p->dblXExtent), "250"},
        {"dblYExtent", v(p->dblYExtent), "100"},
        {"dblYSplit", v(p->dblYSplit), "-1"},
        {"lngSplitDataPosition", v(p->lngSplitDataPosition), "0"},
        {"lngArrayCount", v(p->lngArrayCount), "0"},
        {"intNDFRotation", v(p->intNDFRotation), "0"},
        {"IPD_DirtyFlipped", p->IPD_DirtyFlipped, ""},
        {"IPD_DirtyAlignment", v(p->IPD_DirtyAlignment), "False"},
        {"blnNDFDualPanel", v(p->blnNDFDualPanel), "False"},
        {"blnSurfaceMapBeforeAligning", v(p->blnSurfaceMapBeforeAligning), "False"},
        {"colBoardInstances", childState(p->colBoardInstances()), "empty"},
        {"colFiducials", childState(p->colFiducials()), "empty"},
        {"colAlignmentGroups", childState(p->colAlignmentGroups()), "empty"},
        {"colAlgSliceFamilies", childState(p->colAlgSliceFamilies()), "empty"},
    });
}

// Add fills in the placement of the component. The package side, meaning family, package name and
// package data position, stays blank until something else sets it.
TEST(CreationDefaults, Component) {
    colComponents components;
    // 1.5 and 2.5 have exact binary forms, so the float fields print as the same short texts that
    // the rows expect.
    auto c = components.Add("U1", 10, 77, "BGA16_LP", 1.5f, 2.5f, 90, "B", true, "U1");
    // lngAttributeArrayIndex must start at -1 and not 0, because 0 is the heading row of the table
    // that buildComponentAttributeTable builds. A component that is not yet in the table is
    // thereby told from one that is. Contrast and integrations start at 1, the same values a new
    // board has for its top and bottom.
    expectRows({
        {"strReferenceName", c->strReferenceName, "U1"},
        {"intGeometrynumber", v(c->intGeometrynumber), "10"},
        {"lngDataPosition", v(c->lngDataPosition), "77"},
        {"strLandPatternName", c->strLandPatternName, "BGA16_LP"},
        {"sglX", v(c->sglX), "1.5"},
        {"sglY", v(c->sglY), "2.5"},
        {"sglRotation", v(c->sglRotation), "90"},
        {"strSurface", c->strSurface, "B"},
        {"blnSMD", v(c->blnSMD), "True"},
        {"blnUseBoardCamera", v(c->blnUseBoardCamera), "True"},
        {"blnThisCameraForAllPins", v(c->blnThisCameraForAllPins), "False"},
        {"intContrast", v(c->intContrast), "1"},
        {"intIntegrations", v(c->intIntegrations), "1"},
        {"lngAttributeArrayIndex", v(c->lngAttributeArrayIndex), "-1"},
        {"lngPackageDataPosition", v(c->lngPackageDataPosition), "0"},
        {"strFamily", c->strFamily, ""},
        {"strPackageName", c->strPackageName, ""},
        {"blnLocked", v(c->blnLocked), "False"},
        {"colAttributes", childState(c->colAttributes()), "empty"},
        {"colSubtypePins", childState(c->colSubtypePins()), "empty"},
    });
}

// Covers a parent and its child together, which also shows what a pad does not take over from its
// land pattern.
TEST(CreationDefaults, LandPatternAndPad) {
    colLandPatterns landPatterns;
    auto l = landPatterns.Add(12, "CHIP0603", true, "12");
    // The pad goes straight into l->colPads(), which works only because Add has already given the
    // land pattern its own collection.
    auto pad = l->colPads()->Add("1", 100, 45, 1.25f, -0.5f, "Rectangle", 0.4f, 0.3f, 0.1f, "1");
    // The land pattern is SMD but the new pad's blnSMD is False: the flag is not handed down. The
    // sizes 0.4 and 0.3 passed to Add do not reach dblHomePadSizeX and dblHomePadSizeY, which stay
    // 0. The drill size is compared with v(0.1f) and not with a typed text because 0.1 has no
    // exact float form, so both sides must go through the same conversion.
    expectRows({
        {"land pattern intGeometrynumber", v(l->intGeometrynumber), "12"},
        {"land pattern strName", l->strName, "CHIP0603"},
        {"land pattern blnSMD", v(l->blnSMD), "True"},
        {"land pattern strDefaultFamily", l->strDefaultFamily, ""},
        {"land pattern centroid", v(l->dblXCentroid) + "," + v(l->dblYCentroid), "0,0"},
        {"land pattern colPackageLibraries", childState(l->colPackageLibraries()), "empty"},
        {"pad strName", pad->strName, "1"},
        {"pad intGeometrynumber", v(pad->intGeometrynumber), "100"},
        {"pad sglRotation", v(pad->sglRotation), "45"},
        {"pad location", v(pad->sglXLocation) + "," + v(pad->sglYLocation), "1.25,-0.5"},
        {"pad strShape", pad->strShape, "Rectangle"},
        {"pad sglDrillSize", v(pad->sglDrillSize), v(0.1f)},
        {"pad blnTop", v(pad->blnTop), "False"},
        {"pad blnBottom", v(pad->blnBottom), "False"},
        {"pad lngNumber", v(pad->lngNumber), "0"},
        {"pad lngDataPosition", v(pad->lngDataPosition), "0"},
        {"pad blnSMD", v(pad->blnSMD), "False"},
        {"pad strInsertedSurface", pad->strInsertedSurface, ""},
        {"pad dblHomePadSizeX", v(pad->dblHomePadSizeX), "0"},
        {"pad dblHomePadSizeY", v(pad->dblHomePadSizeY), "0"},
        {"pad strDefaultFamily", pad->strDefaultFamily, ""},
        {"pad colAttributes", childState(pad->colAttributes()), "empty"},
    });
}

// The longest argument lists of the model are checked here. Many neighbouring arguments are
// numbers, so the compiler would accept them in the wrong order and only these rows would tell.
TEST(CreationDefaults, PackageAndPin) {
    colPackages packages;
    // The 2 and the 7.5 land in two separate fields, intBodyLength and dblBodyLength, whose names
    // differ only in their prefix.
    auto p = packages.Add("QFP32", 111, true, "Gullwing", 2, 7.5, 0.25, "Lib", "New Package", 1, 2, "QFP32");
    // Orientation 90, pad rotation 15 and pitch 0.5 follow one another in the call, and the rows
    // check each of them by its own value.
    auto pin = p->colPins()->Add("1", 1, "Rectangle", 0.3, 0.2, 0.05, -4.5, 1.75, 90, 15, 0.5, "Gullwing", "Sub", true,
                                 -4.4, 1.7, "Rect", 0.4, 0.3, 650, 2, "1");
    // These rows are read after the pin was added. colPins therefore shows the count "1" instead
    // of "empty", while blnSinglePin is still False: having one pin does not set the flag.
    // dblSinglePinPitch, dblOCXOrientation and dblNDFOrientation are read through calls and not as
    // plain fields.
    expectRows({
        {"package strFamily", p->strFamily, "Gullwing"},
        {"package intBodyLength", v(p->intBodyLength), "2"},
        {"package dblBodyLength", v(p->dblBodyLength), "7.5"},
        {"package strStatus", p->strStatus, "New Package"},
        {"package blnSinglePin", v(p->blnSinglePin), "False"},
        {"package dblPitchPadLength", v(p->dblPitchPadLength), "0"},
        {"package dblPitchPadWidth", v(p->dblPitchPadWidth), "0"},
        {"package dblSinglePinPitch", v(p->dblSinglePinPitch()), "0"},
        {"package colPins", childState(p->colPins()), "1"},
        {"pin intOrientation", v(pin->intOrientation), "90"},
        {"pin dblPadRotation", v(pin->dblPadRotation), "15"},
        {"pin dblPitch", v(pin->dblPitch), "0.5"},
        {"pin strSubtype", pin->strSubtype, "Sub"},
        {"pin dblPadXLocation", v(pin->dblPadXLocation), v(-4.4)},
        {"pin intFOV", v(pin->intFOV), "650"},
        {"pin intResolution", v(pin->intResolution), "2"},
        {"pin blnFOVException", v(pin->blnFOVException), "False"},
        {"pin dblOCXOrientation", v(pin->dblOCXOrientation()), "0"},
        {"pin dblNDFOrientation", v(pin->dblNDFOrientation()), "0"},
    });
}

// Both element types keep values that look like flags or numbers of another field, and the rows
// pin down that Add stores them without deriving anything from them.
TEST(CreationDefaults, SubtypePinAndBoardInstance) {
    colSubtypePins pins;
    // The two -1 values are passed on purpose: they must be stored as given and not replaced by
    // the 1 that a new component starts with.
    auto s = pins.Add("A1", 1, "ORB2", "Default", -1, -1, 10.5, 20.5, "T", "A1");
    colBoardInstances instances;
    // 3001 is the board id and 2 the geometry number. They are separate fields, and the board
    // picker lists boards by the second.
    auto i = instances.Add("B1", 3001, 2, 10, 20, 90, 3, "B1");
    // The surface is "T", yet blnTop stays False, so code that needs the flag has to set it
    // itself. Exists("a1") finds the pin stored under "A1", which means that two keys differing
    // only in case count as the same key.
    expectRows({
        {"subtype pin intContrast", v(s->intContrast), "-1"},
        {"subtype pin dblAbsYLoc", v(s->dblAbsYLoc), "20.5"},
        {"subtype pin strSurface", s->strSurface, "T"},
        {"subtype pin blnTop", v(s->blnTop), "False"},
        {"subtype pin blnBottom", v(s->blnBottom), "False"},
        {"subtype pin Exists other case", v(pins.Exists("a1")), "True"},
        {"instance lngBoardId", v(i->lngBoardId), "3001"},
        {"instance intGeometrynumber", v(i->intGeometrynumber), "2"},
        {"instance sglRotation", v(i->sglRotation), "90"},
        {"instance intMirror", v(i->intMirror), "3"},
        {"instance strPipSensor", i->strPipSensor, ""},
        {"instance strRTFHashDirectories", i->strRTFHashDirectories, ""},
    });
}

// Three small types whose Add does little more than store its arguments share one test.
TEST(CreationDefaults, PackageLibraryFiducialAndExclusionZone) {
    colPackageLibraries libraries;
    auto e = libraries.Add("QFP32", "QFP32_LP", "Gullwing", "QFP32");
    colFiducials fiducials;
    // The mirror value 1, the data position 5000 and the diameter 1.25 are told apart by size, so
    // a shifted argument would appear in the rows.
    auto f = fiducials.Add("FID1", 1, 2.5f, 3.5f, 200, 5000, 1.25, "FID1");
    colExclusionZones zones;
    // The zone is given no text key here, unlike the elements above.
    auto z = zones.Add("U2", "7", "B", {});
    // Exists("U2") answers False although the zone was added for U2: the reference name is a plain
    // field and cannot be used to find the zone.
    expectRows({
        {"entry strPackageName", e->strPackageName, "QFP32"},
        {"entry strLandPatternName", e->strLandPatternName, "QFP32_LP"},
        {"entry strFamily", e->strFamily, "Gullwing"},
        {"fiducial intMirror", v(f->intMirror), "1"},
        {"fiducial sglY", v(f->sglY), "3.5"},
        {"fiducial lngDataPosition", v(f->lngDataPosition), "5000"},
        {"fiducial dblDiameter", v(f->dblDiameter), "1.25"},
        {"zone strZone", z->strZone, "7"},
        {"zone strSurface", z->strSurface, "B"},
        {"zone colExclusionPins", childState(z->colExclusionPins()), "empty"},
        {"zone Exists by reference name", v(zones.Exists("U2")), "False"},
    });
}

// An integer passed to Item is a position and a text is a key. With geometry numbers as keys the
// two are easy to mix up, and the wrong one can still return an element.
TEST(CreationDefaults, LandPatternKeysAreGeometryTexts) {
    colLandPatterns landPatterns;
    // Positions 1 to 15 get the keys "101" to "115", so no key equals a position yet.
    for (int32_t g = 1; g <= 15; ++g) landPatterns.Add(g + 100, "LP" + std::to_string(g), true, std::to_string(g + 100));
    // The sixteenth element has the key "12", which now competes with position 12.
    landPatterns.Add(12, "TWELVE", true, "12");
    EXPECT_EQ(landPatterns.Item("12")->strName, "TWELVE");
    // Position 12 is the element added twelfth, with geometry number 112 and the name LP12,
    // whereas the text "12" above finds TWELVE.
    EXPECT_EQ(landPatterns.Item(12)->strName, "LP12");
    EXPECT_TRUE(landPatterns.Exists("12"));
    // There are sixteen elements, but no key "16": a text is not tried as a position.
    EXPECT_FALSE(landPatterns.Exists("16"));
}

}  // namespace
