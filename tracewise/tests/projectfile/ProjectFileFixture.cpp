/*
 * Builds test projects by hand, and turns them into file bytes and back. A small drawing document
 * comes first, then the model a CAD import would give for it, and then a chain of setters fills
 * that model in place through lookups by key, so the CAD model has to exist before they run. The
 * same refdes, pad, package and geometry values recur in the tables, the document and the setters,
 * and a change to one has to be carried to the others. Writing goes through the global project,
 * which a scope object swaps in and puts back afterwards; reading fills a project the caller
 * passes.
 */
#include "ProjectFileFixture.h"

#include <gtest/gtest.h>

#include "app/clsColor.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "compat/Numbers.h"
#include "compat/TextFile.h"
#include "compat/Variant.h"
#include "fixtures/FovGroup.h"
#include "model/clsAlgSliceFamily.h"
#include "model/clsAlgSliceSlice.h"
#include "model/clsAlgSliceSubtype.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsExclusionZone.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypeNameNumber.h"
#include "model/clsSurfaceMap.h"
#include "model/clsThreshAlg.h"
#include "model/clsThreshInitial.h"
#include "model/clsThreshInitialAlg.h"
#include "model/clsThreshSubtype.h"
#include "model/clsThreshTuned.h"
#include "model/colAlgSliceAlgNames.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colAttributes.h"
#include "model/colBoardInstances.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colExclusionPins.h"
#include "model/colExclusionZones.h"
#include "model/colFiducials.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/colPadStacks.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypePins.h"
#include "model/colSubtypes.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshInitial.h"
#include "model/colThreshInitialAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "model/colXRayPoints.h"
#include "model/mdlMainNewProject.h"
#include "app/clsXMLErrorHandler.h"
#include "projectfile/clsXMLProject.h"
#include "projectfile/mdlSaveLoad.h"
#include "saxxml/SaxReader.h"
#include "vxeditor/vxeditorInstance.h"

namespace pftest {
namespace {

using compat::Variant;

// EXPECT_EQ records a failure without stopping, so a builder that gets a non-zero status still
// runs to its end and later checks may fail as a consequence.
void ok(int16_t status) { EXPECT_EQ(status, 0); }

// One row drives both the insert in the drawing document and the component in the model, which
// keeps their names and positions in step.
struct Cad {
    const char* refdes;
    int32_t landPattern;
    const char* landPatternName;
    float x, y;
    const char* testStatus;  // "" none
};

// Row order matters: setComponentsAndPads pairs its package and family arrays with the components
// by position. C1 and C2 share land pattern 12, so four components give three land patterns.
const Cad kComponents[] = {
    {"U1", 10, "BGA4", 1000, 1000, "Tested"},
    {"U2", 11, "QFP4", 2000, 1000, ""},
    {"C1", 12, "CHIP0603", 3000, 500, "Tested"},
    {"C2", 12, "CHIP0603", 3100, 500, "No Test"},
};

// x and y are offsets from the component's centre, not board positions. U1 at 1000,1000 with pad
// A1 at -0.5,0.5 gives the pin position 999.5,1000.5 used in kSubtypePins.
struct CadPad {
    int32_t landPattern;
    const char* name;
    float x, y;
};

const CadPad kPads[] = {
    {10, "A1", -0.5f, 0.5f}, {10, "A2", 0.5f, 0.5f}, {11, "1", -2, 0},
    {11, "2", 2, 0},         {12, "1", -0.75f, 0},   {12, "2", 0.75f, 0},
};

// Takes no FixtureDocument, so values that refer to the document or to other setters are written
// out here and must be kept equal by hand.
void setProjectFields(clsProject& p) {
    p.strName = "Fixture";
    p.strMachineSeries = "CragW";
    p.strModel = "M840";
    // Names the second table that setSolderTablesAndFov adds; the ampersand has to be escaped in
    // XML in both places.
    p.strSolderThicknessTable = "Lead & Free";
    p.dblPanelThickness = 62.5;
    p.intTrailingEdgeDetection = 1;
    p.intMiddleRailOption = 2;
    p.intDefectAnalyzer = 1;
    p.intHeedscanOn = 1;
    p.intStageSpeed = 3;
    // An XML parser normalises a literal tab, CR or LF in an attribute to a space, and a literal
    // CR LF in element text to LF, so this text comes back unchanged only if such characters are
    // written as character references or otherwise encoded.
    p.strDescription = "First line\twith a tab\r\nsecond line";
    p.strProgrammerName = "\xC5\x81ucja";  // a letter Windows-1252 lacks
    // Holds the five characters that XML has predefined entities for.
    p.strCustomer = "A&B <C> \"D\" 'E'";
    p.strCustomerContact = "Zo\xC3\xAB";
    p.strCustomerPhone = "+44 1632 960000";
    p.strOriginalCADFormat = "Tavrin Works VIRDEX (.VX)";
    p.dtmLastAccessed = compat::DateTime{2004, 3, 5, 21, 7, 3};
    p.strAccessedBy = "tester";
    p.strVXFile = "C:\\Projects\\Fixture\\Fixture.VX";
    p.blnOriginOn = true;
    // The panel's geometry number, as strCurrentBoard below is the board's in text form.
    // makeFixtureDocument checks that the document really hands out 5 and 3.
    p.intCurrentPanelGeometryNumber = 5;
    p.intUnitsOfMeasurement = 1;
    p.intDecimalPlaces = 3;
    p.strDefaultProjectSaveDirectory = "C:\\Projects";
    p.strCurrentBoard = "3";
    p.intEmptyGeometryNumber = 40;
    p.intWidthIndex = 2;
    p.intPinOrientationMarkerGeometryNumber = 41;
    // The layer numbers run from 50 to 65 without a repeat, so two layer fields swapped in writing
    // or reading show up as a difference. A new layer field needs a number of its own to keep
    // this.
    p.intPackagePinTopLayerNumber = 50;
    p.intPackagePinBottomLayerNumber = 51;
    p.intPackagePinOutlineTopLayerNumber = 52;
    p.intPackagePinOutlineBottomLayerNumber = 53;
    p.intPadPitchTopLayerNumber = 54;
    p.intPadPitchBottomLayerNumber = 55;
    p.intInspectionZoneTopLayerNumber = 56;
    p.intInspectionZoneBottomLayerNumber = 57;
    p.intSurfaceMapGridTopLayerNumber = 58;
    p.intSurfaceMapGridBottomLayerNumber = 59;
    p.intSurfaceMapPointTopLayerNumber = 60;
    p.intSurfaceMapPointBottomLayerNumber = 61;
    p.intSurfaceMapMeshTopLayerNumber = 62;
    p.intSurfaceMapMeshBottomLayerNumber = 63;
    p.intFOVGroupsLayerNumber = 64;
    p.intBoardThicknessFOVLayerNumber = 65;
    p.intSurfaceMapPointGeometryNumber = 42;
    p.blnWorkByPinName = true;
    p.strLastPanelExport = "FIXTURE";
    p.strCurrentState = "frmPlexoraControlPanel_BR_T";
    p.blnSampling = true;
    p.intSamplingPercentage = 25;
    p.intStateStartNewProject = 3;
    p.intStateSetProjectOptions = 3;
    p.intStatePanelization = 3;
    p.intStateExportCompileData = 1;
    p.strDefaultThresholdFile = "C:\\thresholds\\BRISK.thresholds";
    p.strNDFPanelName = "FIXTURE";
    p.strNDFSplitPanelName = "FIXTURE_S";
    p.intStateOptSetFOV = 2;
    p.intStateOptAlgsliceEditor = 4;
    p.intStateOptExplodePanel = 0;
    p.intStatePanelOptionalProcesses = 1;
    p.blnBoardsTreatedAsOne = true;
    p.IPD_DirtyOrigThreshFile = "old.thresholds";
    p.IPD_DirtyOrigModel = "M820";
    p.IPD_DirtyOrigSeries = "Crag";
    p.blnContainsDividedBoard = true;
}

// Sets plain fields and needs nothing but the board itself.
void setBoardFields(clsBoard& b) {
    b.intStateAssignPackages = 3;
    b.intStateSubtypeComponents = 3;
    b.intStateSelectAlignmentPoints = 3;
    b.intStateSelectSurfaceMapPoints = 2;
    // Four different values, 7 to 10, so that top and bottom, or contrast and integrations, cannot
    // be exchanged unnoticed.
    b.intTopContrast = 7;
    b.intTopIntegrations = 8;
    b.intBottomContrast = 9;
    b.intBottomIntegrations = 10;
    b.blnSurfaceMapBeforeAligning = true;
    b.blnSubtypeBySurface = false;
    b.intStateOptEditCameraFile = 1;
    b.intStateOptEditComps = 2;
    b.intStateOptCompTestStat = 3;
    b.intStateBoardThickness = 4;
    b.intStateOptSetInspection = 1;
    b.intStateBoardOptProcs = 2;
    b.blnCompletedSubtypeBySide = true;
}

// The position is on the board, already shifted by the component's centre, unlike the offsets in
// CadPad.
struct Pin {
    const char* refdes;
    const char* name;
    int32_t number;
    const char* family;
    const char* subtype;
    int32_t contrast;
    double x, y;
    bool top, bottom;
};

// The top and bottom flags take all four combinations over U1 and U2. The untested pin's subtype
// is "NO TEST" followed by family, package, refdes and pin name joined by bars: CHIP, CAP0603, C2
// and 1. C2's pin 2 has no row, so that component has fewer subtype pins than its land pattern has
// pads.
const Pin kSubtypePins[] = {
    {"U1", "A1", 1, "BGA", "BGA4PKG", -1, 999.5, 1000.5, true, false},
    {"U1", "A2", 2, "BGA", "BGA4PKGCLONE2", 5, 1000.5, 1000.5, true, true},
    {"U2", "1", 1, "Gullwing", "QFP4PKG", -1, 1998, 1000, false, true},
    {"U2", "2", 2, "Gullwing", "QFP4PKG", -1, 2002, 1000, false, false},
    {"C1", "1", 1, "CHIP", "CAP0603", -1, 2999.25, 500, true, false},
    {"C1", "2", 2, "CHIP", "CAP0603", -1, 3000.75, 500, true, false},
    {"C2", "1", 1, "NO TEST", "NO TESTCHIP|CAP0603|C2|1", -1, 3099.25, 500, false, false},
};

// Needs the components and land patterns of makeCadModel. The two arrays are indexed by the
// component's place in the collection, so a row added to kComponents needs an entry in both, or
// the loop reads past their end.
void setComponentsAndPads(clsBoard& b) {
    auto& components = *b.colComponents();
    const char* packages[] = {"BGA4PKG", "QFP4PKG", "CAP0603", "CAP0603"};
    const char* families[] = {"BGA", "Gullwing", "CHIP", "CHIP"};
    int i = 0;
    for (const auto& c : components) {
        c->strFamily = families[i];
        c->strPackageName = packages[i];
        // With i from 0 to 3 the flags differ between components: U1 and C1 are locked, and U2
        // alone has its own camera for all pins instead of the board's. Contrast runs from 2 to 5
        // and integrations from 4 to 7.
        c->blnLocked = i % 2 == 0;
        c->blnUseBoardCamera = i != 1;
        c->blnThisCameraForAllPins = i == 1;
        c->intContrast = 2 + i;
        c->intIntegrations = 4 + i;
        ++i;
    }
    for (const Pin& s : kSubtypePins) {
        // The contrast value is passed for two neighbouring arguments, so this data cannot reveal
        // those two being exchanged.
        auto pin = components.Item(s.refdes)->colSubtypePins()->Add(s.name, s.number, s.family, s.subtype, s.contrast,
                                                                     s.contrast, s.x, s.y, "T", s.name);
        pin->blnTop = s.top;
        pin->blnBottom = s.bottom;
    }
    auto& lps = *b.colLandPatterns();
    lps.Item("10")->strDefaultFamily = "BGA";
    lps.Item("11")->strDefaultFamily = "Gullwing";
    // An empty family is a case of its own: the pad loop below copies it, so the pads of land
    // pattern 12 carry an empty default family too.
    lps.Item("12")->strDefaultFamily = "";
    // Counts pads across the land patterns and is not reset for each, so the six pads get the
    // numbers 1 to 6 and their derived values differ.
    int n = 0;
    for (const auto& lp : lps) {
        for (const auto& pad : *lp->colPads()) {
            ++n;
            // Gives 90, 180, 270, 0, 90, 180 for pads 1 to 6, so zero and the three other right
            // angles all occur.
            pad->intDefaultPinOrientation = 90 * (n % 4);
            pad->strDefaultPinShape = n % 2 ? "Round" : "Rectangle";
            pad->dblDefaultPinPitch = 0.1 + 0.2;  // written with the 17 digits it needs to read back
            pad->dblXRelativeToLandPatternCentroid = -1.5 * n;
            pad->dblYRelativeToLandPatternCentroid = 0.25 * n;
            pad->strXGroup = "X" + std::to_string(n);
            // Puts markup characters into one pad's group name, while the others share the plain
            // "Y".
            pad->strYGroup = n == 1 ? "<Y&1>" : "Y";
            pad->dblHomePadSizeX = 0.3;
            pad->dblClosestPadSizeX = 0.35;
            pad->dblHomePadSizeY = 0.4;
            pad->dblClosestPadSizeY = 0.45;
            pad->strClosestPadShape = "Round";
            pad->dblClosestPadPitchX = 1.27;
            // Small enough that common number formatting switches to exponent form, which the
            // reader then has to accept.
            pad->dblClosestPadPitchY = 1e-05;
            pad->strDefaultFamily = lp->strDefaultFamily;
        }
    }
    // Matches as the components' packages make them again, one per package.
    lps.Item("10")->colPackageLibraries()->Add("BGA4PKG", "BGA4", "BGA", "BGA4PKG");
    lps.Item("11")->colPackageLibraries()->Add("QFP4PKG", "QFP4", "Gullwing", "QFP4PKG");
    lps.Item("12")->colPackageLibraries()->Add("CAP0603", "CHIP0603", "CHIP", "CAP0603");
}

// Needs doc only for the geometry number of the inspection package. The pins and fiducial named
// here are those of the CAD model.
void setBoardSetup(clsBoard& b, const FixtureDocument& doc) {
    // The name has both kinds of quote and an ampersand, so it breaks an attribute written without
    // escaping, whichever quote encloses it.
    auto zone = b.colExclusionZones()->Add("U2", "Zone \"1\" & 'a'", "T", "");
    zone->colExclusionPins()->Add("1", "");
    zone->colExclusionPins()->Add("2", "");

    auto& thickness = *b.clsBoardThicknessPoints();
    thickness.intFOV = 20;
    thickness.strTechnique = "Laser";
    // The text "A1, A2" lists the same pins that are added to the group just below; the two have
    // to agree.
    auto g1 = thickness.colBoardThicknessGroups()->Add("U1", "A1, A2", 1.27, 0.5, 3, "Group1");
    // The box is given as low corner, then high corner: 999.5,1000.5 less and plus 0.2 gives
    // 999.3,1000.3 and 999.7,1000.7.
    g1->colBoardThicknessPins()->Add("U1", "A1", 999.5, 1000.5, 999.3, 1000.3, 999.7, 1000.7, 1, "");
    g1->colBoardThicknessPins()->Add("U1", "A2", 1000.5, 1000.5, 1000.3, 1000.3, 1000.7, 1000.7, 2, "");
    auto g2 = thickness.colBoardThicknessGroups()->Add("U2", "1", 0.65, -1.25, 4, "Group2");
    g2->colBoardThicknessPins()->Add("U2", "1", 1998, 1000, 1997.5, 999.5, 1998.5, 1000.5, 1, "");

    auto points1 = std::make_shared<colAlignmentPoints>();
    // Here the box edges come in another order than for thickness pins: low x, high x, high y, low
    // y.
    points1->Add("0", 3, 1201, 1000.5, 999.5, "A1", "U1", 1, 999.3, 999.7, 1000.7, 1000.3, 0, false, 1, "", 12.5f, "");
    b.colAlignmentGroups()->Add(points1, 1000, 1000, 500, 17, 3, "");
    auto points2 = std::make_shared<colAlignmentPoints>();
    // A point on a fiducial instead of a pin: the pin name is empty and FID1 stands in place of a
    // refdes. 0.1f has no exact binary form, unlike 12.5f above, so widening it to double without
    // care shows extra digits.
    points2->Add("0", 3, 1205, 500, 500, "", "FID1", 50, 480, 520, 520, 480, 0, true, 0, "", 0.1f, "");
    b.colAlignmentGroups()->Add(points2, 500, 500, 500, 18, 3, "");

    auto map = b.colSurfaceMaps()->Add("Top", 250, 20, "Center of Grid", "Top");
    map->colSurfaceMapPoints()->Add("01", 3, 250, 250, "A1", "Laser", 0, 1, "01");
    map->colSurfaceMapPoints()->Add("02", 3, 500, 250.5, "A2", "X-RAY", -0.125, 2, "02");
    // The key is the x and y of surface map point "02" joined by a comma, so it must follow if
    // that point moves.
    map->colXRayPoints()->Add("500,250.5", 0, 1, 20, 3, 1, 10, 20, 30, 40, "500,250.5");

    auto family = b.colInspectionFamilies()->Add("bga", "bga");
    family->lngCount = 1;
    // 999 here and the 998 and 997 of the zones are fixed numbers, not the insert positions kept
    // in doc.packInsert and doc.zoneInsert. Of the two zones, IZ1 has an insert of that name,
    // place and angle in the document; IZ2 has none.
    auto package = family->colInspectionPackages()->Add("IZP1", doc.packageGeometry, 999, "Rectangle", 30, 40, 0, 0,
                                                        "IZP1");
    package->lngCount = 2;
    package->colInspectionZones()->Add("IZ1", 998, "T", 1500, 1500, 90, "IZP1", 5, 6, "IZ1");
    package->colInspectionZones()->Add("IZ2", 997, "B", 1600, 1500, 0, "IZP1", 11, 12, "IZ2");
}

// Looks up the board instances B1 and B2, so makeCadModel must have added them.
void setPanel(clsPanel& p) {
    p.lngArrayCount = 2;
    p.dblYSplit = 2250.5;
    p.lngSplitDataPosition = 77;  // drawn again after opening
    p.blnSurfaceMapBeforeAligning = true;
    // A text, not a bool, although IPD_DirtyAlignment below is one.
    p.IPD_DirtyFlipped = "True";
    p.intNDFRotation = 90;
    p.blnNDFDualPanel = true;
    p.IPD_DirtyAlignment = true;
    auto b1 = p.colBoardInstances()->Item("B1");
    b1->strPipSensor = "LEFT";
    b1->strRTFHashDirectories = "FIXTURE\\B1_T";
    auto b2 = p.colBoardInstances()->Item("B2");
    b2->strPipSensor = "RIGHT";
    // An empty text and a false flag on B2 stand against the filled directory of B1, so a value
    // carried from one instance to the next would be seen.
    b2->strRTFHashDirectories = "";
    b2->blnTested = false;

    auto points = std::make_shared<colAlignmentPoints>();
    // The same point as in the board's first alignment group, but with the instance name "B1"
    // where that one has an empty text, and 45 where it has 12.5.
    points->Add("1", 3, 1201, 1000.5, 999.5, "A1", "U1", 1, 999.3, 999.7, 1000.7, 1000.3, 0, false, 1, "B1", 45, "");
    p.colAlignmentGroups()->Add(points, 1000, 1000, 750, 31, 5, "");

    auto subtypes = std::make_shared<colAlgSliceSubtypes>();
    // The collection is handed over while still empty and filled later through the same pointer.
    // This works because both sides share one object; a copy taken here would stay empty. The
    // slices below rely on the same thing.
    p.colAlgSliceFamilies()->Add("ORB2", "ORB2", 3, subtypes, "ORB2");
    auto slices = std::make_shared<colAlgSliceSlices>();
    subtypes->Add("ALL", "ALL", 1, true, false, slices, "ALL");
    auto names1 = std::make_shared<colAlgSliceAlgNames>();
    names1->Add("SHORT", "SHORT", "1", "SHORT");
    names1->Add("OPEN", "OPEN", "0", "OPEN");
    slices->Add("Top+0", "SLICE1", names1, "SLICE1");
    // Stays empty, so the second slice covers the case of a slice without algorithm names.
    auto names2 = std::make_shared<colAlgSliceAlgNames>();
    slices->Add("Bottom-12.5", "SLICE2", names2, "SLICE2");
}

// Changes colours that makeCadModel created with the values 1 to 4. A project read into a fresh
// CAD model therefore shows whether its colours came from the file. The values cover 255, 65280
// and 16711680, one full byte each, and a negative number.
void setColours(clsProject& p) {
    auto& processes = *p.colProcesses();
    processes.Item("frmPlexoraControlPanel")->colColors()->Item("Do Next")->lngHexColor(255);
    processes.Item("frmPlexoraControlPanel")->colColors()->Item("In Progress")->lngHexColor(65280);
    processes.Item("LayerColorSettings")->colColors()->Item("Pad Top")->lngHexColor(16711680);
    processes.Item("LayerColorSettings")->colColors()->Item("Pad Bottom")->lngHexColor(-1);
}

void setPackages(clsProject& p) {
    struct Package {
        const char* name;
        const char* family;
        const char* status;
        const char* source;
        int pins;
    };
    // The names must match those in kSubtypePins and the package libraries. The texts include
    // markup with quotes and an arrow written as UTF-8 bytes, which Windows-1252 has no code for.
    const Package packages[] = {
        {"BGA4PKG", "BGA", "Assigned", "Library", 2},
        {"QFP4PKG", "Gullwing", "New <edited> & \"checked\"", "Library 2", 2},
        {"CAP0603", "CHIP", "Assigned", "\xE2\x86\x92 imported", 2},
    };
    int g = 30;
    for (const Package& k : packages) {
        auto pkg = p.colPackages()->Add(k.name, g++, true, k.family, 1, 1.6, 0.8, k.source, k.status, 0.05, -0.05, k.name);
        // g has already been raised by the call above, so 33 means the third package: they get 30,
        // 31 and 32, and CAP0603 alone is marked single-pin.
        pkg->blnSinglePin = g == 33;
        pkg->dblPitchPadLength = 0.6;
        pkg->dblPitchPadWidth = 0.3;
        pkg->dblSinglePinPitch(1.5);  // before the pins: they keep their own pitches
        for (int i = 1; i <= k.pins; ++i) {
            // The name is wrapped in std::string because comparing two const char pointers would
            // compare addresses, not text. BGA4PKG gets pins A1 and A2, the others 1 and 2, as in
            // kPads.
            const std::string name = std::string(k.name) == "BGA4PKG" ? "A" + std::to_string(i) : std::to_string(i);
            auto pin = pkg->colPins()->Add(name, i, "Round", 0.3, 0.3, 0.01, -0.5 + i, 0.5, 90 * (i - 1), 45, 1.27,
                                           k.family, k.name, true, -0.5 + i, 0.5, "Round", 0.32, 0.32, 20, 512, name);
            pin->blnFOVException = i == 2;
        }
    }
    // Sets the value on a single pin, so the remaining pins cover the case where it was not set.
    p.colPackages()->Item("QFP4PKG")->colPins()->Item("1")->dblNDFOrientation(90);
}

// Fills the subtype numbers and two threshold trees: initial goes from family to algorithm to
// threshold, while tuned has a subtype level between algorithm and threshold.
void setSubtypesAndThresholds(clsProject& p) {
    auto bga = p.colSubtypeNameNumbers()->Add("BGA", "BGA");
    bga->colSubtypes()->Add("BGA4PKG", 1, "BGA4PKG");
    bga->colSubtypes()->Add("X&Y", 2, "X&Y");
    p.colSubtypeNameNumbers()->Add("CHIP", "CHIP")->colSubtypes()->Add("CAP0603", 1, "CAP0603");

    auto initial = p.colThresholdsInitial()->Add("ORB2", "ORB2");
    auto shortAlg = initial->colThreshInitialAlgs()->Add("SHORT", "SHORT");
    // Threshold values are texts, so a decimal comma here and a point in the next line must both
    // come back as written. The same holds for INITIAL and initial, which differ in case alone.
    shortAlg->colThresholds()->Add("Min Area", "0,5", "area <mm2> & more", "INITIAL", "Min Area");
    shortAlg->colThresholds()->Add("Max", "1.5", "", "initial", "Max");
    // An algorithm with no thresholds, so an empty inner collection is written and read as well.
    initial->colThreshInitialAlgs()->Add("OPEN", "OPEN");

    auto tuned = p.colThresholdsTuned()->Add("ORB2", "ORB2");
    tuned->dictSubtypeMap()->Set("BGA4PKG", "BGA4PKG");
    // A key with an empty value, which has to stay distinct from a missing key.
    tuned->dictSubtypeMap()->Set("CAP0603", "");
    // The loop below adds one BGA4PKG subtype to each of two algorithms, so 7 cannot be mistaken
    // for a count of them.
    tuned->dictSubtypeList()->Set("BGA4PKG", 7);  // counted again when read
    for (const char* alg : {"SHORT", "OPEN"}) {
        auto a = tuned->colThreshAlgs()->Add(alg, alg);
        auto s = a->colThreshSubtypes()->Add("BGA4PKG", 1, "BGA4PKG");
        s->colThresholds()->Add("Min Area", "0.7", "tuned 'x'", "NOT TUNED", "Min Area");
    }
}

// Builds nested variants: a dictionary that holds a number, a text and a collection of groups,
// itself stored as one item of the project's rules.
void setSolderTablesAndFov(clsProject& p) {
    p.colSolderThicknessTables()->Add(Variant("Standard"), "Standard");
    p.colSolderThicknessTables()->Add(Variant("Lead & Free"), "Lead & Free");

    auto rules = std::make_shared<compat::Dictionary>();
    rules->Set("UseAdd", Variant(int16_t{1}));
    rules->Set("NewFOV", Variant("600|800"));
    auto groups = std::make_shared<compat::Collection>();
    // Limits are given partly as numbers and partly as text. Group 1 goes from the number 0 to the
    // text for 0.5, group 2 from that text to "--", and group 3 from the text for 2 to the number
    // 9.5, so a reader of the limits meets both types on either side.
    const std::string half = compat::regionalNumberText(0.5), two = compat::regionalNumberText(2);
    groups->Add(Variant(fovGroup(Variant(0.0), Variant(half), 20, 5, 512)), "1");
    groups->Add(Variant(fovGroup(Variant(half), Variant("--"), 40, 10, 1024)), "2");
    groups->Add(Variant(fovGroup(Variant(two), Variant(9.5), 60, 15, 1024)), "3");
    rules->Set("FOV_Groups", Variant(groups));
    p.colFOVRules()->Add(Variant(rules), "FOVRULES");
}

}  // namespace

// Geometry numbers follow the order of the addGeometry calls: B1 is the third and PNL the fifth.
// Adding, removing or moving such a call shifts them and breaks the numbers written out in
// setProjectFields. Each call creates its own control, so tests do not share a document.
FixtureDocument makeFixtureDocument() {
    FixtureDocument d;
    auto& vx = *d.control;
    int16_t shape = 0, spare = 0;
    // Receives insert positions that are mostly not kept; each addInsert that uses it overwrites
    // the last.
    int32_t pos = 0;
    ok(vx.addGeometry("SHAPE", 1, 0, shape));
    ok(vx.addGeometry("IZP1", 1, 0, d.packageGeometry));
    ok(vx.addInsert(d.packageGeometry, shape, "Pack_IZP1", 0, 0, 0, 0, 0, -1, d.packInsert));
    ok(vx.addGeometry("B1", 1, 1, d.boardGeometry));
    for (const Cad& c : kComponents) ok(vx.addInsert(d.boardGeometry, shape, c.refdes, 3, c.x, c.y, 0, 0, -1, pos));
    // Another zone first: the zone is found by its name.
    ok(vx.addInsert(d.boardGeometry, d.packageGeometry, "IZ0", 0, 100, 100, 0, 0, -1, pos));
    // pos must still be that of IZ0, so no other insert may come between. Both zones get the same
    // class word, which leaves the name to tell them apart.
    ok(vx.setEntityClassWord(d.boardGeometry, pos, 0x4000000));
    ok(vx.addInsert(d.boardGeometry, d.packageGeometry, "IZ1", 0, 1500, 1500, 90, 0, -1, d.zoneInsert));
    ok(vx.setEntityClassWord(d.boardGeometry, d.zoneInsert, 0x4000000));
    // Takes the number between board and panel. Without it PNL would be the fourth geometry and
    // the check for 5 below would fail.
    ok(vx.addGeometry("SPARE", 1, 0, spare));
    ok(vx.addGeometry("PNL", 2, 8, d.panelGeometry));
    ok(vx.addInsert(d.panelGeometry, d.boardGeometry, "B1", 6, 0, 0, 0, 0, -1, pos));
    ok(vx.addInsert(d.panelGeometry, d.boardGeometry, "B2", 6, 9000, 0, 180, 0, -1, pos));
    EXPECT_EQ(d.boardGeometry, 3);
    EXPECT_EQ(d.panelGeometry, 5);
    return d;
}

// Mirrors the drawing document: names, positions and angles of components and board instances
// equal those of its inserts. The setters of makeFullProject look up what is created here by the
// keys used here.
std::shared_ptr<clsProject> makeCadModel(const FixtureDocument& doc) {
    auto p = mdlMain::newProjectFromValues(mdlMain::ProjectValues{});
    // The key is the geometry number as text, "3", while makeFullProject fetches the board by its
    // position, 1.
    auto b = p->colBoards()->Add(doc.boardGeometry, 1, "B1", 1, 1, 4000, 2000, std::to_string(doc.boardGeometry));
    int32_t dataPosition = 100;
    for (const Cad& c : kComponents) {
        // The number is raised before use, so the components get 101 to 104.
        auto comp = b->colComponents()->Add(c.refdes, c.landPattern, ++dataPosition, c.landPatternName, c.x, c.y, 0,
                                            "T", true, c.refdes);
        // An empty status adds no attribute at all, so U2 has only its REFNAME.
        if (*c.testStatus) comp->colAttributes()->Add("k7r_test_status", c.testStatus, "k7r_test_status");
        comp->colAttributes()->Add("REFNAME", c.refdes, "REFNAME");
        // C2 finds pattern 12 already added by C1; without the check the same key would be added
        // twice. The patterns must be complete before the pad loop below, which looks them up by
        // this key.
        if (!b->colLandPatterns()->Exists(std::to_string(c.landPattern)))
            b->colLandPatterns()->Add(c.landPattern, c.landPatternName, true, std::to_string(c.landPattern));
    }
    for (const CadPad& pad : kPads) {
        auto added = b->colLandPatterns()->Item(std::to_string(pad.landPattern))
                         ->colPads()
                         ->Add(pad.name, 20, 0, pad.x, pad.y, "Round", 0.3f, 0.3f, 0, pad.name);
        added->colAttributes()->Add("PINNR", pad.name, "PINNR");
    }
    b->colPadStacks()->Add(20, "PS20", "Round", 0.3, 0.3, 0, true, false, "20");
    b->colFiducials()->Add("FID1", 0, 500, 500, 21, 120, 40, "FID1");

    auto panel = p->colPanels()->Add(doc.panelGeometry, 2, "PNL", 2, 8, 9000, 4500, std::to_string(doc.panelGeometry));
    panel->colBoardInstances()->Add("B1", 201, doc.boardGeometry, 0, 0, 0, 0, "B1");
    panel->colBoardInstances()->Add("B2", 202, doc.boardGeometry, 9000, 0, 180, 0, "B2");

    auto control = p->colProcesses()->Add("frmPlexoraControlPanel", "", "frmPlexoraControlPanel");
    control->colColors()->Add("Do Next", 1, "Do Next");
    control->colColors()->Add("In Progress", 2, "In Progress");
    auto layers = p->colProcesses()->Add("LayerColorSettings", "", "LayerColorSettings");
    layers->colColors()->Add("Pad Top", 3, "Pad Top");
    layers->colColors()->Add("Pad Bottom", 4, "Pad Bottom");
    return p;
}

// The CAD model comes first because the setters change its objects as well as adding new ones.
// They work in place, so running one twice on a project would add its entries again.
std::shared_ptr<clsProject> makeFullProject(const FixtureDocument& doc) {
    auto p = makeCadModel(doc);
    setProjectFields(*p);
    auto b = p->colBoards()->Item(1);
    setBoardFields(*b);
    setComponentsAndPads(*b);
    setBoardSetup(*b, doc);
    setPanel(*p->colPanels()->Item(1));
    setColours(*p);
    setPackages(*p);
    setSubtypesAndThresholds(*p);
    setSolderTablesAndFov(*p);
    return p;
}

// The date is set to a fixed value with a zero time, so the written bytes do not depend on what a
// new project starts with or on when the test runs.
std::shared_ptr<clsProject> makeEmptyProject() {
    auto p = mdlMain::newProjectFromValues(mdlMain::ProjectValues{});
    p->dtmLastAccessed = compat::DateTime{2003, 12, 31, 0, 0, 0};
    return p;
}

// writeProjectFile is given a path but no project, so the project is made the global one for the
// length of this call. A failed write is reported with its cause, and the file at the path is read
// all the same.
std::string writeToBytes(const std::shared_ptr<clsProject>& project, const std::string& path) {
    ScopedProject scoped(project);
    ProjectFileWriteResult result;
    EXPECT_TRUE(mdlSaveLoad::writeProjectFile(path, result)) << result.strCause;
    return compat::readFileBytes(path);
}

// Fills into in place, so whatever it held before, such as a CAD model, is there for the handler
// to work on. The handler is shared with the reader and outlives it, which lets a caller query it
// after the parse.
std::shared_ptr<clsXMLProject> readBytes(std::string_view bytes, const std::shared_ptr<clsProject>& into,
                                         const std::string& name) {
    auto handler = std::make_shared<clsXMLProject>(into);
    saxxml::SaxReader reader;
    reader.setContentHandler(handler);
    reader.setErrorHandler(std::make_shared<clsXMLErrorHandler>());
    reader.parseText(bytes, name);
    return handler;
}

// Splits at CR LF pairs only; a lone CR or LF stays inside its line. "a\r\nb" and "a\r\nb\r\n"
// both give a and b, as a final line end adds no empty line, while an empty line in the middle is
// kept. Empty input gives no lines. The lines are copies and do not depend on the bytes passed in.
std::vector<std::string> linesOf(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < bytes.size()) {
        const size_t end = bytes.find("\r\n", from);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(from));
            break;
        }
        lines.emplace_back(bytes.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

// The old project is moved out in the initialiser, before the body installs the new one, so the
// old one stays alive while replaced. A null pointer leaves the program without a current project
// for the scope.
ScopedProject::ScopedProject(std::shared_ptr<clsProject> project) : previous_(std::move(gProject)) {
    gProject = std::move(project);
}

// Restores whatever was current at construction, so nested scopes must end in reverse order, as
// local variables do.
ScopedProject::~ScopedProject() { gProject = std::move(previous_); }

// setInstance installs the new control and returns the one it replaces, so a single call does both
// steps.
ScopedViewer::ScopedViewer(std::shared_ptr<vxeditor::VxControl> control)
    : previous_(vxeditor::setInstance(std::move(control))) {}

ScopedViewer::~ScopedViewer() { vxeditor::setInstance(std::move(previous_)); }

}  // namespace pftest
