// The project factory, the project collection and the project's own lookups.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "app/AssertRecorder.h"
#include "fixtures/SmallProject.h"
#include "app/colProcesses.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsProject.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colPanels.h"
#include "model/colProjects.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colThreshInitial.h"
#include "model/colThreshTuned.h"
#include "model/colViews.h"
#include "model/mdlMainNewProject.h"

namespace {

// Every factory value distinct, so a value landing in the wrong member shows.
mdlMain::ProjectValues distinctValues() {
    // Each number is the member's place in the list, from strName 1 to strNDFSplitPanelName 43, so
    // a failed row tells which value arrived instead. The date has 17 as its day for place 17, and
    // the Booleans in places 20 and 30 are true because they cannot carry a number.
    mdlMain::ProjectValues v;
    v.strName = "N1"; v.strMachineSeries = "S2"; v.strModel = "M3"; v.strSolderThicknessTable = "T4";
    v.dblPanelThickness = 5.5; v.intTrailingEdgeDetection = 6; v.intMiddleRailOption = 7; v.intDefectAnalyzer = 8;
    v.intHeedscanOn = 9; v.intStageSpeed = 10; v.strDescription = "D11"; v.strProgrammerName = "P12";
    v.strCustomer = "C13"; v.strCustomerContact = "CC14"; v.strCustomerPhone = "CP15"; v.strOriginalCADFormat = "F16";
    v.dtmLastAccessed = compat::DateTime{2017, 1, 17, 17, 17, 17}; v.strAccessedBy = "A18"; v.strVXFile = "V19";
    v.blnOriginOn = true; v.intCurrentPanelGeometryNumber = 21; v.intUnitsOfMeasurement = 22; v.intDecimalPlaces = 23;
    v.strDefaultProjectSaveDirectory = "S24"; v.strCurrentBoard = "B25"; v.intEmptyGeometryNumber = 26;
    v.intWidthIndex = 27; v.intPinOrientationMarkerGeometryNumber = 28; v.intSurfaceMapPointGeometryNumber = 29;
    v.blnWorkByPinName = true; v.strDefaultThresholdFile = "T31"; v.strLastPanelExport = "L32"; v.strCurrentState = "C33";
    v.intStateStartNewProject = 34; v.intStateSetProjectOptions = 35; v.intStatePanelization = 36;
    v.intStateExportCompileData = 37; v.intStatePanelOptionalProcesses = 38; v.intStateOptSetFOV = 39;
    v.intStateOptAlgsliceEditor = 40; v.intStateOptExplodePanel = 41; v.strNDFPanelName = "N42";
    v.strNDFSplitPanelName = "N43";
    return v;
}

// Values are compared as text, so strings, numbers and Booleans share one table. A mismatch does
// not stop the loop in expectRows, so one run lists every member that is wrong. A member added to
// the factory needs a value in distinctValues and a row here.
TEST(Project, FactoryStoresEveryValueInItsMember) {
    auto p = mdlMain::newProjectFromValues(distinctValues());
    expectRows({
        {"strName", p->strName, "N1"}, {"strMachineSeries", p->strMachineSeries, "S2"}, {"strModel", p->strModel, "M3"},
        {"strSolderThicknessTable", p->strSolderThicknessTable, "T4"}, {"dblPanelThickness", v(p->dblPanelThickness), "5.5"},
        {"intTrailingEdgeDetection", v(p->intTrailingEdgeDetection), "6"}, {"intMiddleRailOption", v(p->intMiddleRailOption), "7"},
        {"intDefectAnalyzer", v(p->intDefectAnalyzer), "8"}, {"intHeedscanOn", v(p->intHeedscanOn), "9"},
        {"intStageSpeed", v(p->intStageSpeed), "10"}, {"strDescription", p->strDescription, "D11"},
        {"strProgrammerName", p->strProgrammerName, "P12"}, {"strCustomer", p->strCustomer, "C13"},
        {"strCustomerContact", p->strCustomerContact, "CC14"}, {"strCustomerPhone", p->strCustomerPhone, "CP15"},
        {"strOriginalCADFormat", p->strOriginalCADFormat, "F16"}, {"dtmLastAccessed day", v(p->dtmLastAccessed.day), "17"},
        {"strAccessedBy", p->strAccessedBy, "A18"}, {"strVXFile", p->strVXFile, "V19"}, {"blnOriginOn", v(p->blnOriginOn), "True"},
        {"intCurrentPanelGeometryNumber", v(p->intCurrentPanelGeometryNumber), "21"},
        {"intUnitsOfMeasurement", v(p->intUnitsOfMeasurement), "22"}, {"intDecimalPlaces", v(p->intDecimalPlaces), "23"},
        {"strDefaultProjectSaveDirectory", p->strDefaultProjectSaveDirectory, "S24"}, {"strCurrentBoard", p->strCurrentBoard, "B25"},
        {"intEmptyGeometryNumber", v(p->intEmptyGeometryNumber), "26"}, {"intWidthIndex", v(p->intWidthIndex), "27"},
        {"intPinOrientationMarkerGeometryNumber", v(p->intPinOrientationMarkerGeometryNumber), "28"},
        {"intSurfaceMapPointGeometryNumber", v(p->intSurfaceMapPointGeometryNumber), "29"},
        {"blnWorkByPinName", v(p->blnWorkByPinName), "True"}, {"strDefaultThresholdFile", p->strDefaultThresholdFile, "T31"},
        {"strLastPanelExport", p->strLastPanelExport, "L32"}, {"strCurrentState", p->strCurrentState, "C33"},
        {"intStateStartNewProject", v(p->intStateStartNewProject), "34"},
        {"intStateSetProjectOptions", v(p->intStateSetProjectOptions), "35"},
        {"intStatePanelization", v(p->intStatePanelization), "36"},
        {"intStateExportCompileData", v(p->intStateExportCompileData), "37"},
        {"intStatePanelOptionalProcesses", v(p->intStatePanelOptionalProcesses), "38"},
        {"intStateOptSetFOV", v(p->intStateOptSetFOV), "39"}, {"intStateOptAlgsliceEditor", v(p->intStateOptAlgsliceEditor), "40"},
        {"intStateOptExplodePanel", v(p->intStateOptExplodePanel), "41"}, {"strNDFPanelName", p->strNDFPanelName, "N42"},
        {"strNDFSplitPanelName", p->strNDFSplitPanelName, "N43"},
    });
}

TEST(Project, FactorySetsTheFixedValuesAndNewEmptyObjects) {
    mdlMain::ProjectValues values;
    // Only the series is given; the other inputs keep their defaults. With the series filled in,
    // the empty "IPD_Dirty" row also shows that it is not copied into IPD_DirtyOrigSeries.
    values.strMachineSeries = "Tarn";
    auto p = mdlMain::newProjectFromValues(values);
    // Some rows fold several members into one: three strings are joined, and the 16 layer numbers
    // and the 8 step states are each added up to an expected 0. A failure there names the group,
    // not the member. For child collections, "empty" means that the object exists and counts 0; a
    // null pointer would read "absent".
    expectRows({
        {"intSamplingPercentage", v(p->intSamplingPercentage), "100"},
        {"blnSampling", v(p->blnSampling), "False"},
        {"blnBoardsTreatedAsOne", v(p->blnBoardsTreatedAsOne), "False"},
        {"blnContainsDividedBoard", v(p->blnContainsDividedBoard), "False"},
        {"blnAcceptIllegalIdentifiers", v(p->blnAcceptIllegalIdentifiers), "False"},
        {"IPD_Dirty", p->IPD_DirtyOrigModel + p->IPD_DirtyOrigSeries + p->IPD_DirtyOrigThreshFile, ""},
        {"intSurfaceMapAlignmentViews", v(p->intSurfaceMapAlignmentViews), "0"},
        {"layer numbers",
         v(p->intPackagePinTopLayerNumber + p->intPackagePinBottomLayerNumber + p->intPackagePinOutlineTopLayerNumber +
           p->intPackagePinOutlineBottomLayerNumber + p->intPadPitchTopLayerNumber + p->intPadPitchBottomLayerNumber +
           p->intInspectionZoneTopLayerNumber + p->intInspectionZoneBottomLayerNumber +
           p->intSurfaceMapGridTopLayerNumber + p->intSurfaceMapGridBottomLayerNumber +
           p->intSurfaceMapPointTopLayerNumber + p->intSurfaceMapPointBottomLayerNumber +
           p->intSurfaceMapMeshBottomLayerNumber + p->intSurfaceMapMeshTopLayerNumber + p->intFOVGroupsLayerNumber +
           p->intBoardThicknessFOVLayerNumber),
         "0"},
        {"step states",
         v(p->intStateStartNewProject + p->intStateSetProjectOptions + p->intStatePanelization +
           p->intStateExportCompileData + p->intStatePanelOptionalProcesses + p->intStateOptSetFOV +
           p->intStateOptAlgsliceEditor + p->intStateOptExplodePanel),
         "0"},
        {"colBoards", childState(p->colBoards()), "empty"},
        {"colPanels", childState(p->colPanels()), "empty"},
        {"colProcesses", childState(p->colProcesses()), "empty"},
        {"colPackages", childState(p->colPackages()), "empty"},
        {"colThresholdsInitial", childState(p->colThresholdsInitial()), "empty"},
        {"colThresholdsTuned", childState(p->colThresholdsTuned()), "empty"},
        {"colSubtypeNameNumbers", childState(p->colSubtypeNameNumbers()), "empty"},
        {"colSolderThicknessTables", childState(p->colSolderThicknessTables()), "empty"},
        {"colFOVRules", childState(p->colFOVRules()), "empty"},
        {"colViews", childState(p->colViews()), "empty"},
        {"dictXout", childState(p->dictXout()), "empty"},
    });
    // Two empty collections look alike in the table above, so their addresses are compared to show
    // that the factory did not hand out one object twice. The cast to a plain pointer makes the
    // comparison independent of their types.
    EXPECT_NE(static_cast<const void*>(p->colSolderThicknessTables().get()),
              static_cast<const void*>(p->colFOVRules().get()));
}

TEST(Project, TwoProjectsShareNothingAndSettersReplace) {
    // Both projects stay alive through the comparisons, so equal addresses could only mean a
    // shared object, not memory that was freed and used again.
    auto a = mdlMain::newProjectFromValues({});
    auto b = mdlMain::newProjectFromValues({});
    EXPECT_NE(a->colBoards(), b->colBoards());
    EXPECT_NE(a->colPanels(), b->colPanels());
    EXPECT_NE(a->colProcesses(), b->colProcesses());
    EXPECT_NE(a->colPackages(), b->colPackages());
    EXPECT_NE(a->colThresholdsInitial(), b->colThresholdsInitial());
    EXPECT_NE(a->colThresholdsTuned(), b->colThresholdsTuned());
    EXPECT_NE(a->colSubtypeNameNumbers(), b->colSubtypeNameNumbers());
    EXPECT_NE(a->colSolderThicknessTables(), b->colSolderThicknessTables());
    EXPECT_NE(a->colFOVRules(), b->colFOVRules());
    EXPECT_NE(a->colViews(), b->colViews());
    EXPECT_NE(a->dictXout(), b->dictXout());

    // A weak pointer watches the old collection without keeping it alive. That it has expired
    // after the setter shows that the project was its last owner; a shared pointer here would make
    // that check fail.
    std::weak_ptr<colPackages> old = a->colPackages();
    auto replacement = std::make_shared<colPackages>();
    a->colPackages(replacement);
    EXPECT_EQ(a->colPackages(), replacement);
    EXPECT_TRUE(old.expired());
}

TEST(Project, SolderThicknessTablesRefuseADuplicateName) {
    auto p = mdlMain::newProjectFromValues({});
    p->colSolderThicknessTables()->Add(compat::Variant("Lead Free"), "Lead Free");
    // The key differs from the first one only in case, which is enough to collide. The refused
    // element must not be left in the collection, hence the count of 1.
    const compat::Error e = errorOf([&] { p->colSolderThicknessTables()->Add(compat::Variant("lead free"), "lead free"); });
    EXPECT_EQ(e.number, compat::err::DuplicateKey);
    EXPECT_EQ(p->colSolderThicknessTables()->Count(), 1);
}

TEST(Project, ProjectCollectionAddsCompleteProjects) {
    colProjects projects;
    // Added with an empty key, so the project can be reached by position, counted from 1, but not
    // by its name: Exists("N1") is false although strName is "N1".
    auto p = projects.Add(distinctValues(), {});
    EXPECT_EQ(projects.Count(), 1);
    EXPECT_EQ(projects.Item(1), p);
    EXPECT_FALSE(projects.Exists("N1"));
    EXPECT_EQ(p->intSamplingPercentage, 100);
    EXPECT_EQ(p->strNDFSplitPanelName, "N43");
    // Adding children shows that a project made by the collection comes with working child
    // collections, as one made directly by the factory does.
    p->colPanels()->Add(1, 0, "P", 0, 8, 10, 10, "1");
    p->colBoards()->Add(2, 0, "B", 0, 1, 10, 10, "2");
    EXPECT_EQ(p->colBoards()->Item("2")->strName, "B");

    projects.Add({}, "K");
    // "k" collides with "K" because project keys ignore case. The final count of 2 is the project
    // without a key plus the one under "K".
    const compat::Error e = errorOf([&] { projects.Add({}, "k"); });
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE407.  ", 0), 0u);
    EXPECT_EQ(e.source.rfind("colProjects:Add ", 0), 0u);
    EXPECT_EQ(projects.Count(), 2);
}

// In these cases the prefix runs from the start up to the first character that is neither a letter
// nor an underscore. "R_A-3" stops at the hyphen and gives "R_A", "U1A" stops at the digit and
// drops the later letter, and "1A" gives an empty prefix. "Ü5" shows that a letter outside ASCII
// counts and comes back whole.
TEST(Project, RefDesPrefix) {
    const std::pair<const char*, const char*> cases[] = {
        {"R12", "R"}, {"", ""}, {"TP 1", "TP"}, {"U", "U"}, {"1A", ""}, {"U1A", "U"}, {"R_A-3", "R_A"},
        {"JP", "JP"}, {"Ü5", "Ü"}, {"C.1", "C"},
    };
    for (const auto& [designator, prefix] : cases) EXPECT_EQ(clsProject::GetRefDesPrefix(designator), prefix) << designator;
}

TEST(Project, GetPackageOfAMissingNameGivesNone) {
    auto project = makeSmallProject();
    // The project's own lookup ignores case and gives the very object that the collection holds. A
    // missing or empty name gives null rather than an error, so callers have to test the result.
    EXPECT_EQ(project->getPackage("qfp32"), project->colPackages()->Item("QFP32"));
    EXPECT_EQ(project->getPackage("GONE"), nullptr);
    EXPECT_EQ(project->getPackage(""), nullptr);

    auto u2 = project->colBoards()->Item("2")->colComponents()->Item("U2");
    // The component finds its package through the global gProject, not through the project that
    // contains it. This line therefore needs gProject to be empty, and raises although the project
    // here does have the package.
    EXPECT_EQ(errorOf([&] { u2->getPackage(); }).number, compat::err::ObjectNotSet);
    gProject = project;
    EXPECT_EQ(u2->getPackage(), project->colPackages()->Item("QFP32"));
    // With gProject set, a package that is gone gives null, unlike the missing project above,
    // which raises.
    project->colPackages()->Remove("QFP32");
    EXPECT_EQ(u2->getPackage(), nullptr);
    // gProject outlives the test. Left set, it would keep this project reachable for later tests
    // and break the check above for an unset project if the tests were repeated in one process.
    gProject.reset();
}

TEST(Project, BoardThicknessPointsAndComponentsOverAllBoards) {
    auto project = makeSmallProject();
    // A further board whose only component is Q7, so that finding "q7" needs a search that goes
    // past the boards of the fixture and ignores case.
    auto second = project->colBoards()->Add(3, 0, "SECOND", 0, 1, 10, 10, "3");
    second->colComponents()->Add("Q7", 1, 0, "LP", 0, 0, 0, "T", true, "Q7");
    EXPECT_TRUE(project->hasBoardThicknessPoints());
    EXPECT_TRUE(project->doesComponentExist("q7"));
    EXPECT_TRUE(project->doesComponentExist("U1"));
    EXPECT_FALSE(project->doesComponentExist("X1"));

    project->deleteBoardThicknessPoints();
    EXPECT_FALSE(project->hasBoardThicknessPoints());
    // Deleting the points does not leave the board without its clsBoardThicknessPoints object: it
    // can still be read, and its intFOV is 650.
    EXPECT_EQ(project->colBoards()->Item("2")->clsBoardThicknessPoints()->intFOV, 650);

    // Created only now, just before the one lookup that is expected to assert. An empty name
    // answers false like an unknown one, but also reports the place once.
    AssertRecorder asserts;
    EXPECT_FALSE(project->doesComponentExist(""));
    // ASSERT rather than EXPECT, because places[0] below must not be read when nothing was
    // recorded.
    ASSERT_EQ(asserts.places.size(), 1u);
    EXPECT_EQ(asserts.places[0], "clsProject.doesComponentExist()");
}

}  // namespace
