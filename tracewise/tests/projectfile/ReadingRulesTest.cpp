// The reading rules of the project file, as tables of cases over the model the
// CAD import builds.

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

#include <gtest/gtest.h>

#include "ElementBuilder.h"
#include "ProjectFileFixture.h"
#include "app/TestLocales.h"
#include "app/clsColor.h"
#include "app/clsPlexora.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "app/mdlMainEnvironment.h"
#include "compat/DateTime.h"
#include "compat/LocaleSymbols.h"
#include "compat/testing/TestSupport.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsExclusionZone.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsInspectionZone.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/clsThreshAlg.h"
#include "model/clsThreshSubtype.h"
#include "model/clsThreshTuned.h"
#include "model/clsThreshold.h"
#include "model/clsAlgSliceFamily.h"
#include "model/clsAlgSliceSlice.h"
#include "model/clsAlgSliceSubtype.h"
#include "model/colAlgSliceAlgNames.h"
#include "model/colAlgSliceSlices.h"
#include "model/clsSurfaceMap.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colBoardInstances.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colExclusionPins.h"
#include "model/colExclusionZones.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypePins.h"
#include "model/colSubtypes.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "projectfile/clsXMLProject.h"

namespace pftest {
namespace {

// Checks how the project file reader changes a model that the CAD data has already filled. A test
// strings elements together with leaf(), passes them to read(), then compares the model p with its
// earlier state and looks through the failures the returned reader lists. The elements follow one
// another without nesting, so a child belongs to the parent read before it and parents must come
// first. Tables of cases either reuse p with a marker value set beforehand or put a fresh model in
// p. The members are built in declared order, because viewer and p both need doc.
struct ProjectFileReadingRules : ::testing::Test {
    FixtureDocument doc = makeFixtureDocument();
    ScopedViewer viewer{doc.control};
    std::shared_ptr<clsProject> p = makeCadModel(doc);

    // fileOf makes a whole file of the elements, and readBytes reads it into whatever model p
    // holds at that moment. The reader that comes back is needed for its failures; tests that look
    // at the model alone drop it.
    std::shared_ptr<clsXMLProject> read(const std::string& body) { return readBytes(fileOf(body), p); }
    // Geometry number 3 is the key of the fixture's one board. The lookup runs again at every
    // call, so it follows p when a test puts a new model there.
    std::shared_ptr<clsBoard> board() const { return p->colBoards()->Item("3"); }
    std::shared_ptr<clsComponent> component(const char* refdes) const { return board()->colComponents()->Item(refdes); }
};

// Compares element and item exactly, capitals included, and stops at the first match. It says
// nothing about how many failures there are, so a test that needs the number has to look at
// failures() itself.
bool failed(const clsXMLProject& h, std::string_view element, std::string_view item) {
    for (const auto& f : h.failures())
        if (f.strElement == element && f.strItem == item) return true;
    return false;
}

TEST_F(ProjectFileReadingRules, AMissingStrictAttributeKeepsItsValueAndTheOthersAreRead) {
    // One attribute is taken out of an otherwise whole Board element. The expectations on the
    // integrations and the processing state show that the gap does not end the reading of that
    // element.
    const auto h = read(leaf("Board", without(boardAttrs(), "top_camera_contrast")));
    EXPECT_EQ(board()->intTopContrast, 1);  // as the CAD data built it
    EXPECT_EQ(board()->intTopIntegrations, 8);
    EXPECT_EQ(board()->intStateBoardOptProcs, 2);
    // ASSERT rather than EXPECT, because the expectations below index the first entry and an empty
    // list would make that undefined behaviour.
    ASSERT_EQ(h->failures().size(), 1u);
    EXPECT_EQ(h->failures()[0].strElement, "Board");
    EXPECT_EQ(h->failures()[0].strItem, "top_camera_contrast");
    EXPECT_EQ(h->failures()[0].lngLine, 2);
    // The message is compared whole, so changing a single letter of the reader's text fails here.
    EXPECT_EQ(h->readErrorMessage(), "Error reading XML. The XML tag: Board does not contain all attibutes.");
}

TEST_F(ProjectFileReadingRules, TolerantAttributesTakeTheirDefaultsWithoutAFailure) {
    // The default for an absent flag is true, so the instance is first set to false. Without this
    // the last expectation could pass on a value the reader never wrote.
    p->colPanels()->Item("5")->colBoardInstances()->Item("B1")->blnTested = false;
    auto izp = with(inspectionPackageAttrs("IZP1"), "name", "IZP1");
    // The order of the elements matters: the board comes before the groups, families and zones
    // that belong to it, and the zones also borrow their camera values from it. The family and the
    // package likewise come before the zones, and the panel before its instance.
    const auto h = read(leaf("Project", {{"name", "P"}}) +  // the other project attributes fail
                        leaf("Board", without(boardAttrs(), "state_opt_edit_components")) +
                        leaf("AlignmentGroup", alignmentGroupAttrs()) +
                        leaf("AlignmentPoint", without(without(alignmentPointAttrs(), "boardname"), "abspadrotation")) +
                        leaf("InspectionFamily", {{"name", "ORB2"}, {"count", "1"}}) + leaf("InspectionPackage", izp) +
                        leaf("InspectionZone", without(without(inspectionZoneAttrs("ZT", "T"), "contrast"), "integration")) +
                        leaf("InspectionZone", with(with(inspectionZoneAttrs("ZB", "B"), "contrast", ""), "integration", "")) +
                        leaf("Package", without(packageAttrs("PK"), "single_pin")) +
                        leaf("Pin", without(pinAttrs("1"), "fovexception")) +
                        leaf("Panel", {{"geometry_number", "5"}, {"array_count", "2"}, {"splitYpos", "-1"},
                                       {"surfacemap_before_aligning", "0"}}) +
                        leaf("BoardInstance", {{"name", "B1"}, {"pip_sensor", "LEFT"}}));
    // The Project element has just its name here, so its strict attributes are expected to fail. A
    // failure of any other element means that an attribute meant to be tolerant was treated as
    // strict.
    for (const auto& f : h->failures())
        EXPECT_TRUE(f.strElement == "Project") << f.strElement << " " << f.strItem << ": " << f.strDescription;
    EXPECT_EQ(p->IPD_DirtyOrigModel, "");
    EXPECT_EQ(p->IPD_DirtyOrigSeries, "");
    EXPECT_EQ(p->IPD_DirtyOrigThreshFile, "");
    EXPECT_FALSE(p->blnContainsDividedBoard);
    EXPECT_EQ(board()->intStateOptEditComps, 0);
    const auto point = board()->colAlignmentGroups()->Item(1)->colAlignmentPoints()->Item(1);
    EXPECT_EQ(point->strBoardName, "");
    EXPECT_EQ(point->sglAbsPadRotation, 0);
    // ZT lacks contrast and integration while ZB has both as empty text, and the two forms count
    // alike as not given. The zones then take the Board element's values: 7 and 8 for surface T, 9
    // and 10 for surface B.
    const auto zones = board()->colInspectionFamilies()->Item("ORB2")->colInspectionPackages()->Item("IZP1")->colInspectionZones();
    EXPECT_EQ(zones->Item("ZT")->intContrast, 7);  // the board's top camera
    EXPECT_EQ(zones->Item("ZT")->intIntegrations, 8);
    EXPECT_EQ(zones->Item("ZB")->intContrast, 9);  // any other side: the bottom camera
    EXPECT_EQ(zones->Item("ZB")->intIntegrations, 10);
    const auto package = p->colPackages()->Item("PK");
    EXPECT_FALSE(package->blnSinglePin);
    EXPECT_FALSE(package->colPins()->Item("1")->blnFOVException);
    const auto panel = p->colPanels()->Item("5");
    EXPECT_EQ(panel->IPD_DirtyFlipped, "");
    EXPECT_FALSE(panel->IPD_DirtyAlignment);
    EXPECT_FALSE(panel->blnNDFDualPanel);
    EXPECT_EQ(panel->colBoardInstances()->Item("B1")->strRTFHashDirectories, "");
    EXPECT_TRUE(panel->colBoardInstances()->Item("B1")->blnTested);  // a file without the flag tests every instance
}

TEST_F(ProjectFileReadingRules, StateOfEditComponentsThatIsNoNumberIsZero) {
    // Text that does not convert ends in the same 0 as the absent attribute in the test above, so
    // this state does not keep its earlier value the way a strict attribute does.
    read(leaf("Board", with(boardAttrs(), "state_opt_edit_components", "x")));
    EXPECT_EQ(board()->intStateOptEditComps, 0);
}

TEST_F(ProjectFileReadingRules, FlagTexts) {
    // In these rows 0, F, false in either case and the empty text read as false. Other texts read
    // as true, even "yes" and -1, so a flag does not fail for being an unfamiliar word.
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"1", true},  {"-1", true}, {"True", true},   {"yes", true}, {"0", false},
                 {"F", false}, {"false", false}, {"", false}, {"FALSE", false}};
    for (const auto& c : cases) {
        // The model is shared by the rows, so the flag is set to the opposite of the expected
        // value first. A reader that left it alone would then fail the row.
        component("C1")->blnLocked = !c.value;
        // The Board element is needed in front even though the flag is the component's: it chooses
        // the board in which C1 is looked up.
        read(leaf("Board", boardAttrs()) + leaf("Component", with(componentAttrs("C1"), "locked", c.text)));
        EXPECT_EQ(component("C1")->blnLocked, c.value) << '"' << c.text << '"';
    }
}

TEST_F(ProjectFileReadingRules, IntegersAreCheckedAgainstTheirField) {
    // stage_speed is a 16-bit field, so the rows stand right at its ends: 32767 and -32768 are
    // read, 32768 is one too many. The rest show that the whole text must be a plain integer; a
    // fraction, a hexadecimal form, an empty text and a leading space are refused rather than
    // partly read.
    const struct {
        const char* stageSpeed;
        bool read;
    } cases[] = {{"32767", true}, {"-32768", true}, {"32768", false}, {"40000", false}, {"1.5", false},
                 {"0x10", false}, {"", false},      {" 3", false}};
    for (const auto& c : cases) {
        // 9 is a marker that none of the rows uses. If the field still holds 9 after the read, the
        // reader left it alone, and the failure list must then name stage_speed.
        p->intStageSpeed = 9;
        const auto h = read(leaf("Project", {{"stage_speed", c.stageSpeed}}));
        EXPECT_EQ(p->intStageSpeed != 9, c.read) << c.stageSpeed;
        EXPECT_EQ(failed(*h, "Project", "stage_speed"), !c.read) << c.stageSpeed;
    }
    // A 32-bit field takes what a 16-bit one refuses.
    read(leaf("Board", boardAttrs()) + leaf("Component", componentAttrs("C1")) +
         leaf("SubtypePin", with(subtypePinAttrs("1"), "number", "40000")));
    // 40000 is the same number the 16-bit stage_speed refused above; here it goes into an
    // int32_t-sized field and arrives unchanged.
    EXPECT_EQ(component("C1")->colSubtypePins()->Item("1")->lngNumber, 40000);
}

TEST_F(ProjectFileReadingRules, DecimalsAreTheEnglishFormOnly) {
    // The C library's number parser would take nan, inf and 0x10, but the reader must not. 1e400
    // is too large for a double. The rows with a comma are refused whatever they might mean
    // elsewhere, unlike delta_z, which has a test of its own further down.
    const struct {
        const char* text;
        bool read;
    } cases[] = {{"62.5", true}, {"1E-05", true}, {"-0.25", true}, {"", false},    {"nan", false},
                 {"inf", false}, {"1e400", false}, {"0x10", false}, {"1,5", false}, {"1.000,5", false}};
    for (const auto& c : cases) {
        // 7 is not among the values of the rows, so finding it afterwards proves that a refused
        // text left the field alone.
        p->colPanels()->Item("5")->dblYSplit = 7;
        const auto h = read(leaf("Panel", {{"geometry_number", "5"}, {"splitYpos", c.text}}));
        // std::stod runs for the rows that are read and for no others. The conditional matters,
        // because stod throws on an empty text and on 1e400.
        EXPECT_EQ(p->colPanels()->Item("5")->dblYSplit, c.read ? std::stod(c.text) : 7) << c.text;
        EXPECT_EQ(failed(*h, "Panel", "splitYpos"), !c.read) << c.text;
    }
}

// Values the forms and the export would never give are left out, named in the
// failure; those within the bounds are read (the fixture is in mils).
TEST_F(ProjectFileReadingRules, ImpossibleLengthsCountsShapesAndFamiliesAreLeftOutNamingTheirValue) {
    // Looked up anew at each call, because the loop below puts a new model in p for every row. A
    // pointer kept from before the loop would go on showing the old model's land pattern.
    const auto landPattern = [&] { return board()->colLandPatterns()->Item("12"); };
    const auto pad = [&] { return landPattern()->colPads()->Item("1"); };
    // Pointers to members, keyed by the attribute's name in the file. They serve twice: the probe
    // finds the field for an attribute through them, and the loop sets and checks all of these
    // fields without naming each. A pad number added to the rows must be added here too, or the
    // probe takes it for a text and at() throws.
    const std::map<std::string, double clsPad::*> padNumbers = {
        {"default_pin_pitch", &clsPad::dblDefaultPinPitch},
        {"x_relative_to_land_pattern_centroid", &clsPad::dblXRelativeToLandPatternCentroid},
        {"y_relative_to_land_pattern_centroid", &clsPad::dblYRelativeToLandPatternCentroid},
        {"home_pad_size_x", &clsPad::dblHomePadSizeX},
        {"home_pad_size_y", &clsPad::dblHomePadSizeY},
        {"closest_pad_size_x", &clsPad::dblClosestPadSizeX},
        {"closest_pad_size_y", &clsPad::dblClosestPadSizeY},
        {"closest_pad_pitch_x", &clsPad::dblClosestPadPitchX},
        {"closest_pad_pitch_y", &clsPad::dblClosestPadPitchY},
    };
    const std::map<std::string, std::string clsPad::*> padTexts = {
        {"default_pin_shape", &clsPad::strDefaultPinShape},
        {"closest_pad_shape", &clsPad::strClosestPadShape},
        {"default_family", &clsPad::strDefaultFamily},
    };
    // These two are set after the package has been created, so a bad value costs the package that
    // one number. The other package attributes go into the creating step itself, single_pin_pitch
    // apart, and a bad one there costs the whole package.
    const std::map<std::string, double clsPackage::*> packageSteps = {
        {"pitch_pad_length", &clsPackage::dblPitchPadLength},
        {"pitch_pad_width", &clsPackage::dblPitchPadWidth},
    };
    // Elements that hang on a board need this one in front of them, since the board read last is
    // the one they go to.
    const std::string board3 = leaf("Board", boardAttrs());
    const auto surfaceMap = [](const std::string& name) {
        return leaf("SurfaceMap", {{"name", name}, {"grid_spacing", "250"}, {"minimum_angle", "20"},
                                   {"placement_algorithm", "B"}});
    };
    const auto inspectionPackage = [&](const std::string& name) {
        return board3 + leaf("InspectionFamily", {{"name", "ORB2"}, {"count", "1"}}) +
               leaf("InspectionPackage", inspectionPackageAttrs(name));
    };
    // What each element's file is, which step fails for a value outside, and
    // whether the model took the value (or the entry it belongs to).
    struct Probe {
        // key is a name made up for the row, such as K1. Probes whose element adds a named entry
        // use it for that entry; those that change an object the CAD model already has, such as
        // pad 1 or panel 5, ignore it.
        std::function<std::string(const std::string& attribute, const std::string& value, const std::string& key)> file;
        // Gives the item under which the failure is listed. An attribute read on its own fails
        // under its own name; one that is handed to a creating step fails under the name of the
        // step, such as "add pin", and the message then has to tell which value was wrong.
        std::function<std::string(const std::string& attribute)> item;
        // For a value read on its own this compares the field. For a value that goes into a
        // creating step it asks whether the entry exists, because a refused value leaves out the
        // entire entry.
        std::function<bool(const std::string& attribute, const std::string& value, const std::string& key)> took;
    };
    using S = const std::string&;
    const auto same = [](const std::string& attribute) { return attribute; };
    // The expected number comes from the same decimal text as the one in the file, so the probes
    // compare doubles with == and use no tolerance.
    const auto number = [](const std::string& value) { return std::stod(value); };
    const std::map<std::string, Probe> probes = {
        {"Project",
         {[](S at, S v, S) { return leaf("Project", {{at, v}}); }, same,
          [&](S, S v, S) { return p->dblPanelThickness == number(v); }}},
        {"Pad",
         {[&](S at, S v, S) {
              // The land pattern is given the family PTH because reading it writes that field. PTH
              // is also what the loop sets beforehand and expects after a refused pad value; a
              // different family here would fail that later check although the pad was handled
              // correctly.
              return board3 + leaf("LandPattern", {{"geometry_number", "12"}, {"default_family", "PTH"}}) +
                     leaf("Pad", {{"name", "1"}, {at, v}});
          },
          same,
          [&](S at, S v, S) {
              // The attribute's name decides the comparison: a name found in padNumbers is
              // compared as a number, any other as text through padTexts. Text is compared as
              // written, so "ROUND" has to arrive in capitals.
              return padNumbers.count(at) ? (*pad()).*padNumbers.at(at) == number(v) : (*pad()).*padTexts.at(at) == v;
          }}},
        {"LandPattern",
         {[&](S at, S v, S) { return board3 + leaf("LandPattern", {{"geometry_number", "12"}, {at, v}}); },
          same, [&](S, S v, S) { return landPattern()->strDefaultFamily == v; }}},
        {"InspectionFamily",
         {[&](S at, S v, S) {
              return board3 + leaf("InspectionFamily", with({{"name", "ORB2"}, {"count", "3"}}, at, v));
          },
          same,
          [&](S at, S v, S) {
              const auto& families = *board()->colInspectionFamilies();
              // A bad count costs the family its count but not its place: ORB2 is fetched without
              // asking whether it exists. A bad name leaves no family of that name, so existence
              // is the whole check there.
              return at == "count" ? families.Item("ORB2")->lngCount == std::stoi(v) : families.Exists(v);
          }}},
        {"Package",
         {[](S at, S v, S key) { return leaf("Package", with(packageAttrs(key), at, v)); },
          [&](S at) { return packageSteps.count(at) || at == "single_pin_pitch" ? at : std::string("add package"); },
          [&](S at, S v, S key) {
              // A value refused by the creating step leaves no package under the key. Asking first
              // also keeps the lines below from fetching a package that is not there.
              if (!p->colPackages()->Exists(key)) return false;
              const clsPackage& k = *p->colPackages()->Item(key);
              if (at == "single_pin_pitch") return k.dblSinglePinPitch() == number(v);
              // For attributes of the creating step, existence is already the proof. The pad pitch
              // steps run later, so their field must be compared: with pitch_pad_length 1e39 the
              // package is there, yet the number was not taken.
              return !packageSteps.count(at) || k.*packageSteps.at(at) == number(v);
          }}},
        {"Pin",
         {[](S at, S v, S key) {
              return leaf("Package", packageAttrs(key)) + leaf("Pin", with(pinAttrs("1"), at, v));
          },
          [](S at) { return at == "ndf_orientation" ? at : std::string("add pin"); },
          [&](S at, S v, S key) {
              const auto& pins = *p->colPackages()->Item(key)->colPins();
              // The orientation is set on a pin that has already been added, so pin 1 is there
              // even when the value is refused, and the number has to be compared.
              if (at == "ndf_orientation") return pins.Item("1")->dblNDFOrientation() == number(v);
              return pins.Exists("1");
          }}},
        {"FOV_LineItem",
         {[](S at, S v, S) {
              // A line item needs both elements in front of it: FOV_Rules makes the rule set, and
              // FOV_Groups makes the collection inside it that the line items are added to.
              return leaf("FOV_Rules") + leaf("FOV_Groups") +
                     leaf("FOV_LineItem", with({{"From", "Min"}, {"To", "0.5"}, {"FOV", "20"}, {"Snap", "5"},
                                                {"Resolution", "512"}},
                                               at, v));
          },
          same,
          [&](S at, S v, S) {
              const auto group = p->colFOVRules()->Item(1).toDictionary()->Item("FOV_Groups").toCollection()->Item(1)
                                     .toDictionary();
              // A refused number leaves its key out of the group's dictionary instead of storing a
              // 0. That is why Exists is asked before the value is fetched.
              return group->Exists(at) && group->Item(at).toInteger() == std::stoi(v);
          }}},
        {"Component",
         {[&](S at, S v, S) { return board3 + leaf("Component", with(componentAttrs("C1"), at, v)); }, same,
          [&](S, S v, S) { return component("C1")->strFamily == v; }}},
        {"SubtypePin",
         {[&](S at, S v, S key) {
              // The component is read with the family PTH, since reading it overwrites the field.
              // The loop expects PTH on C1 after a refused row, and the family that componentAttrs
              // would give need not be that one.
              return board3 + leaf("Component", with(componentAttrs("C1"), "family", "PTH")) +
                     leaf("SubtypePin", with(subtypePinAttrs(key), at, v));
          },
          [](S at) { return at == "family" ? at : std::string("add subtype pin"); },
          [&](S, S, S key) { return component("C1")->colSubtypePins()->Exists(key); }}},
        {"AlignmentGroup",
         {[&](S at, S v, S) { return board3 + leaf("AlignmentGroup", with(alignmentGroupAttrs(), at, v)); },
          [](S) { return std::string("add group"); },
          [&](S, S, S) { return board()->colAlignmentGroups()->Count() == 1; }}},
        {"AlignmentPoint",
         {[&](S at, S v, S) {
              return board3 + leaf("AlignmentGroup", alignmentGroupAttrs()) +
                     leaf("AlignmentPoint", with(alignmentPointAttrs(), at, v));
          },
          [](S) { return std::string("add point"); },
          [&](S, S, S) { return board()->colAlignmentGroups()->Item(1)->colAlignmentPoints()->Count() == 1; }}},
        {"SurfaceMap",
         {[&](S at, S v, S key) {
              // The map is named after the row's key and is complete apart from the probed value,
              // so a failure of "add map" comes from that value alone.
              return board3 + leaf("SurfaceMap", with({{"name", key}, {"grid_spacing", "250"}, {"minimum_angle", "20"},
                                                       {"placement_algorithm", "B"}},
                                                      at, v));
          },
          [](S) { return std::string("add map"); },
          [&](S, S, S key) { return board()->colSurfaceMaps()->Exists(key); }}},
        {"SurfaceMapPoint",
         {[&](S at, S v, S key) {
              return board3 + surfaceMap(key) +
                     leaf("SurfaceMapPoint", with({{"name", "01"}, {"geometry_number", "3"}, {"x_location", "1"},
                                                   {"y_location", "2"}, {"zone", "A1"}, {"type", "Laser"},
                                                   {"delta_z", "0"}, {"point_number", "1"}},
                                                  at, v));
          },
          [](S) { return std::string("add point"); },
          [&](S, S, S key) { return board()->colSurfaceMaps()->Item(key)->colSurfaceMapPoints()->Count() == 1; }}},
        {"InspectionPackage",
         {[&](S at, S v, S key) {
              return board3 + leaf("InspectionFamily", {{"name", "ORB2"}, {"count", "1"}}) +
                     leaf("InspectionPackage", with(inspectionPackageAttrs(key), at, v));
          },
          [](S at) { return at == "count" ? at : std::string("add package"); },
          [&](S at, S v, S key) {
              const auto& packages = *board()->colInspectionFamilies()->Item("ORB2")->colInspectionPackages();
              // A refused count may leave the package in place, so its number is compared as well.
              // For the other attributes the package's existence is enough.
              return packages.Exists(key) && (at != "count" || packages.Item(key)->lngCount == std::stoi(v));
          }}},
        {"InspectionZone",
         {[&](S at, S v, S key) {
              return inspectionPackage(key) + leaf("InspectionZone", with(inspectionZoneAttrs("Z1"), at, v));
          },
          [](S) { return std::string("add zone"); },
          [&](S, S, S key) {
              return board()->colInspectionFamilies()->Item("ORB2")->colInspectionPackages()->Item(key)
                  ->colInspectionZones()->Exists("Z1");
          }}},
        {"BoardThicknessPin",
         {[&](S at, S v, S) {
              // Three levels have to be in place before the pin: the board, its thickness point
              // settings and the group for U1 A1. Just the last element carries the probed value.
              return board3 + leaf("BoardThicknessPoint", {{"fov", "20"}, {"technique", "Laser"}}) +
                     leaf("BoardThicknessPointGroup", {{"component", "U1"}, {"pin", "A1"}, {"pitch", "1.27"},
                                                       {"delta_z", "0"}, {"camera_settings", "3"}}) +
                     leaf("BoardThicknessPin", with({{"component", "U1"}, {"pin", "A1"}, {"x_loc", "1"}, {"y_loc", "2"},
                                                     {"x_min", "0"}, {"y_min", "1"}, {"x_max", "2"}, {"y_max", "3"},
                                                     {"pin_number", "1"}},
                                                    at, v));
          },
          [](S) { return std::string("add pin"); },
          [&](S, S, S) {
              return board()->clsBoardThicknessPoints()->colBoardThicknessGroups()->Item(1)->colBoardThicknessPins()
                         ->Count() == 1;
          }}},
        {"Panel",
         {[](S at, S v, S) { return leaf("Panel", {{"geometry_number", "5"}, {at, v}}); }, same,
          [&](S, S v, S) { return p->colPanels()->Item("5")->dblYSplit == number(v); }}},
        {"SubtypeFamily",
         {[](S at, S v, S) { return leaf("SubtypesDefined") + leaf("SubtypeFamily", {{at, v}}); }, same,
          [&](S, S v, S) { return p->colSubtypeNameNumbers()->Exists(v); }}},
        {"Subtype",
         {[](S at, S v, S) {
              return leaf("SubtypesDefined") + leaf("SubtypeFamily", {{"familyname", "CHIP"}}) +
                     leaf("Subtype", {{"subtypename", "CAP0603"}, {at, v}});
          },
          same,
          [&](S, S, S) { return p->colSubtypeNameNumbers()->Item("CHIP")->colSubtypes()->Exists("CAP0603"); }}},
    };
    // Sizes, pitches and counts start at 0, while positions, centroids, offsets and delta_z may be
    // negative. For lengths, 10000000 is read and 1e9 refused, so the limit lies between them.
    // pad_rotation is held to the range of a Single instead: the fifteen-digit text
    // 3.40282346638529E+38 passes, and 3.4028234663853E+38, slightly larger, does not. Shapes and
    // families must be known names, and capitals do not matter: "ROUND" is read, "Roun@d" and
    // "GRB2" are not.
    const struct Case {
        const char* element;
        const char* attribute;
        const char* value;
        bool read;
    } cases[] = {
        {"Project", "panel_thickness", "62", true},
        {"Project", "panel_thickness", "0", true},
        {"Project", "panel_thickness", "10000000", true},
        {"Project", "panel_thickness", "1e39", false},
        {"Project", "panel_thickness", "-5", false},
        {"Project", "panel_thickness", "99999999999", false},
        {"Pad", "default_pin_pitch", "50", true},
        {"Pad", "default_pin_pitch", "1e39", false},
        {"Pad", "default_pin_pitch", "-0.5", false},
        {"Pad", "x_relative_to_land_pattern_centroid", "-1.5", true},
        {"Pad", "x_relative_to_land_pattern_centroid", "-10000000", true},
        {"Pad", "x_relative_to_land_pattern_centroid", "1e39", false},
        {"Pad", "x_relative_to_land_pattern_centroid", "-99999999999", false},
        {"Pad", "y_relative_to_land_pattern_centroid", "2147483648", false},
        {"Pad", "home_pad_size_x", "30", true},
        {"Pad", "home_pad_size_x", "1e9", false},
        {"Pad", "home_pad_size_x", "-1", false},
        {"Pad", "home_pad_size_y", "-1", false},
        {"Pad", "closest_pad_size_x", "-1", false},
        {"Pad", "closest_pad_size_y", "0", true},
        {"Pad", "closest_pad_pitch_x", "1E-05", true},
        {"Pad", "closest_pad_pitch_x", "1e39", false},
        {"Pad", "closest_pad_pitch_y", "2147483648", false},
        {"Pad", "default_pin_shape", "Oblong", true},
        {"Pad", "default_pin_shape", "Roun@d", false},
        {"Pad", "default_pin_shape", "ROUND", true},
        {"Pad", "closest_pad_shape", "Round", true},
        {"Pad", "closest_pad_shape", "", true},  // a land pattern of one pad
        {"Pad", "closest_pad_shape", "Rectangla", false},
        {"Pad", "default_family", "ORB2", true},
        {"Pad", "default_family", "NO PACKAGE", true},
        {"Pad", "default_family", "", true},
        {"Pad", "default_family", "GRB2", false},
        {"LandPattern", "default_family", "Gullwing", true},
        {"LandPattern", "default_family", "GRB2", false},
        {"InspectionFamily", "count", "3", true},
        {"InspectionFamily", "count", "-1", false},
        {"InspectionFamily", "name", "Gullwing", true},
        {"InspectionFamily", "name", "GRB2", false},
        {"InspectionFamily", "name", "\u6F22\u5B57", false},
        {"Package", "body_length", "1.6", true},
        {"Package", "body_length", "-1", false},
        {"Package", "centroid", "-0.8", true},
        {"Package", "centroid", "1e39", false},
        {"Package", "x_centroid", "-1e39", false},
        {"Package", "y_centroid", "2147483648", false},
        {"Package", "pitch_pad_length", "0.6", true},
        {"Package", "pitch_pad_length", "1e39", false},
        {"Package", "pitch_pad_width", "-1", false},
        {"Package", "single_pin_pitch", "1.5", true},
        {"Package", "single_pin_pitch", "-1", false},
        {"Package", "family", "Chip", true},
        {"Package", "family", "GRB2", false},
        {"Pin", "shape", "Rectangle", true},
        {"Pin", "shape", "Roun@d", false},
        {"Pin", "length", "1e39", false},
        {"Pin", "width", "-1", false},
        {"Pin", "offset", "-0.25", true},
        {"Pin", "offset", "-1e39", false},
        {"Pin", "x_location", "-1e39", false},
        {"Pin", "y_location", "2147483648", false},
        {"Pin", "pad_x_location", "1e39", false},
        {"Pin", "pad_y_location", "-1e39", false},
        {"Pin", "pad_x_size", "-1", false},
        {"Pin", "pad_y_size", "1e39", false},
        {"Pin", "pitch", "2147483648", false},
        {"Pin", "ndf_orientation", "270", true},
        {"Pin", "ndf_orientation", "-3600", true},
        {"Pin", "ndf_orientation", "3600.5", false},  // the NDF import reads -3600 to 3600
        {"Pin", "ndf_orientation", "1E+39", false},
        {"FOV_LineItem", "FOV", "1", true},
        {"FOV_LineItem", "FOV", "32767", true},
        {"FOV_LineItem", "FOV", "0", false},  // fov_data.ndf takes 1 to 32767
        {"FOV_LineItem", "FOV", "-1", false},
        {"FOV_LineItem", "Snap", "0", true},
        {"Pin", "pad_rotation", "-120", true},
        {"Pin", "pad_rotation", "1e39", false},
        {"Pin", "pad_rotation", "-3.40282346638529E+38", true},  // the largest Single as written
        {"Pin", "pad_rotation", "3.4028234663853E+38", false},
        {"Pin", "family", "NO TEST", true},
        {"Pin", "family", "GRB2", false},
        {"Pin", "pad_shape", "Round", true},
        {"Pin", "pad_shape", "Roun@d", false},
        {"Pin", "number", "-1", false},
        {"Pin", "resolution", "-1", false},
        {"Component", "family", "Gullwing", true},
        {"Component", "family", "No Load", true},
        {"Component", "family", "GRB2", false},
        {"SubtypePin", "family", "Res", true},
        {"SubtypePin", "family", "\u6F22\u5B57", false},
        {"SubtypePin", "number", "-1", false},
        {"SubtypePin", "abs_x_loc", "-2999.25", true},
        {"SubtypePin", "abs_x_loc", "1e39", false},
        {"SubtypePin", "abs_y_loc", "-1e39", false},
        {"AlignmentGroup", "x_loc", "1e39", false},
        {"AlignmentGroup", "fov", "-1", false},
        {"AlignmentGroup", "fov", "500", true},
        {"AlignmentPoint", "x_loc", "-999.5", true},
        {"AlignmentPoint", "x_loc", "1e39", false},
        {"AlignmentPoint", "y_loc", "-1e39", false},
        {"AlignmentPoint", "x_max", "2147483648e10", false},
        {"AlignmentPoint", "pitch", "-1", false},
        {"AlignmentPoint", "pin_number", "0", true},  // a fiducial
        {"AlignmentPoint", "pin_number", "-1", false},
        {"SurfaceMap", "grid_spacing", "1e39", false},
        {"SurfaceMap", "grid_spacing", "-1", false},
        {"SurfaceMapPoint", "x_location", "1e39", false},
        {"SurfaceMapPoint", "y_location", "-1e39", false},
        {"SurfaceMapPoint", "delta_z", "-2.5", true},
        {"SurfaceMapPoint", "delta_z", "1e39", false},
        {"InspectionPackage", "length", "1e39", false},
        {"InspectionPackage", "hole_size", "-1", false},
        {"InspectionPackage", "count", "-1", false},
        {"InspectionZone", "x_location", "-1e39", false},
        {"BoardThicknessPin", "x_loc", "1e39", false},
        {"BoardThicknessPin", "pin_number", "-1", false},
        {"Panel", "splitYpos", "-1", true},  // not split
        {"Panel", "splitYpos", "1e39", false},
        {"Panel", "splitYpos", "-1e39", false},
        {"Panel", "splitYpos", "2147483648", false},
        {"SubtypeFamily", "familyname", "CHIP", true},
        {"SubtypeFamily", "familyname", "GRB2", false},
        {"Subtype", "subtypenum", "3", true},
        {"Subtype", "subtypenum", "nan", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The rows share one loop body, so a failed expectation would not say which row it came
        // from. The trace adds for example "Pad home_pad_size_x=-1" to the message.
        SCOPED_TRACE(std::string(c.element) + " " + c.attribute + "=" + c.value);
        // A new model for each row, because several probes count entries or ask whether one
        // exists, and an entry added by an earlier row would answer for a later one.
        p = makeCadModel(doc);
        // From here to the split position, fields get markers that no row expected to be read
        // uses: 7 for numbers, Square for shapes and pad families, PTH for the other families.
        // After a read row the marker must be gone; after a refused one it must still be there.
        p->dblPanelThickness = 7;
        for (const auto& [name, field] : padNumbers) (*pad()).*field = 7;
        for (const auto& [name, field] : padTexts) (*pad()).*field = "Square";
        landPattern()->strDefaultFamily = "PTH";
        component("C1")->strFamily = "PTH";
        p->colPanels()->Item("5")->dblYSplit = 7;
        // The counter goes up before it is used, so the first row has the key K1, the second K2.
        const std::string key = "K" + std::to_string(++n), attribute = c.attribute, value = c.value;
        // at() throws when an element has no probe, so a row for a new element needs its entry in
        // the map above and cannot be passed over silently.
        const Probe& probe = probes.at(c.element);
        const auto h = read(probe.file(attribute, value, key));
        const std::string item = probe.item(attribute);
        // Looks for the probed item alone. Many probe files give an element few attributes, and
        // the missing ones may add failures of their own that have no bearing on the row.
        EXPECT_EQ(failed(*h, c.element, item), !c.read);
        for (const auto& f : h->failures()) {
            if (!c.read && f.strItem == item) {
                // The quotes are part of the search. For the value -1 the description must contain
                // "-1" in quotes, so a message that merely holds these characters inside a longer
                // number does not pass.
                EXPECT_NE(f.strDescription.find('"' + value + '"'), std::string::npos) << f.strDescription;
            }
        }
        // Together with the check of the failure list this covers both mistakes: a value reported
        // as refused but stored anyway, and one that was dropped without a report.
        EXPECT_EQ(probe.took(attribute, value, key), c.read);
        // A row that was read has changed its field on purpose, so the marker checks below apply
        // to refused rows alone.
        if (c.read) continue;
        // What was there stays.
        EXPECT_EQ(p->dblPanelThickness, 7);
        // All pad numbers are checked, not just the probed one, so a refused value must not spill
        // over into a neighbouring field either.
        for (const auto& [name, field] : padNumbers) EXPECT_EQ((*pad()).*field, 7);
        for (const auto& [name, field] : padTexts) EXPECT_EQ((*pad()).*field, "Square");
        EXPECT_EQ(landPattern()->strDefaultFamily, "PTH");
        EXPECT_EQ(component("C1")->strFamily, "PTH");
        EXPECT_EQ(p->colPanels()->Item("5")->dblYSplit, 7);
    }
}

// The board shown first is a board of the project; another is left out naming
// it, and the first board is shown.
TEST_F(ProjectFileReadingRules, ACurrentBoardThatIsNoBoardIsLeftOutNamingIt) {
    // The columns are the file's value, what the model held before, and what it must hold
    // afterwards. In the last row both the file's -1 and the model's 77 name no board, so keeping
    // the old value would not do and the result is 3. An empty text is treated like an unknown
    // number.
    const struct {
        const char* value;
        const char* before;
        const char* after;
    } cases[] = {{"3", "", "3"}, {"999", "", "3"}, {"999", "3", "3"}, {"", "3", "3"}, {"-1", "77", "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " over \"" + c.before + "\"");
        p = makeCadModel(doc);
        p->strCurrentBoard = c.before;
        const auto h = read(leaf("Project", {{"current_board", c.value}}));
        // Hides the fixture's board() inside the loop. 3 is the one geometry number in the model,
        // so it is the one value that must not fail.
        const bool board = std::string(c.value) == "3";
        EXPECT_EQ(failed(*h, "Project", "current_board"), !board);
        for (const auto& f : h->failures()) {
            // The Project element has no other attributes here, and their absence brings failures
            // too, so the text is checked for this item alone.
            if (f.strItem == "current_board") {
                EXPECT_EQ(f.strDescription, "The board \"" + std::string(c.value) +
                                                "\" is none of the project's boards, geometry numbers 3");
            }
        }
        EXPECT_EQ(p->strCurrentBoard, c.after);
    }
}

TEST_F(ProjectFileReadingRules, LastAccessedIsReadMonthFirstInEveryLocale) {
    // An empty or unreadable date becomes the current moment, so the clock is held at 1 June 2020,
    // 8:30, to give the two fallback rows a fixed result.
    compat::DateTime::setClock([] { return compat::DateTime{2020, 6, 1, 8, 30, 0}; });
    const struct {
        const char* text;
        compat::DateTime moment;
    } cases[] = {
        {"3.05.2004 21:07:03", {2004, 3, 5, 21, 7, 3}},
        {"12/31/2003 12:00:00 AM", {2003, 12, 31, 0, 0, 0}},
        {"3/05/2004 9:07:03 PM", {2004, 3, 5, 21, 7, 3}},
        {"", {2020, 6, 1, 8, 30, 0}},
        {"yesterday", {2020, 6, 1, 8, 30, 0}},
    };
    // The same texts run under three locales. "3.05.2004" has to be the fifth of March even where
    // the day comes first, and the points as separators do not change that.
    for (const auto& locale : {compat::LocaleSymbols::englishUS(), commaLocale(), dayFirstLocale()}) {
        compat::ScopedLocaleSymbols scoped(locale);
        for (const auto& c : cases) {
            read(leaf("Project", {{"last_accessed", c.text}}));
            EXPECT_EQ(compat::englishDateTimeText(p->dtmLastAccessed), compat::englishDateTimeText(c.moment))
                << c.text << " under " << locale.shortDatePattern;
        }
    }
    // The clock is shared by the whole test program. Left in place, the fixed moment would be seen
    // by whatever test runs next.
    compat::DateTime::setClock({});
    // Absent: the date of the open procedure stays.
    p->dtmLastAccessed = compat::DateTime{2001, 1, 2, 3, 4, 5};
    read(leaf("Project", {{"name", "P"}}));
    // Absent and empty differ for this attribute: an empty text gives the current moment, while a
    // missing one leaves the model's date untouched.
    EXPECT_EQ(p->dtmLastAccessed, (compat::DateTime{2001, 1, 2, 3, 4, 5}));
}

TEST_F(ProjectFileReadingRules, DefaultThresholdFileFallsBackToTheInstallationThenTheSettings) {
    // Both the settings object and the home directory are globals, so their old values are kept
    // and put back after the loop. The loop uses EXPECT for this reason too: an ASSERT would
    // return from the test and skip the restoring.
    auto previousPlexora = g_clsPlexora;
    g_clsPlexora = std::make_shared<clsPlexora>();
    g_clsPlexora->strDefaultThresholdFile = "/settings/default.thresholds";
    const std::string previousHome = mdlMain::g_strHomeDir;
    const struct {
        // The fallback replaces the last folder of the home directory: /opt/qvr/home leads to
        // /opt/qvr/thresholds/BRISK.thresholds. "nohome" has no folder above it to build on, so
        // the file from the settings is used.
        const char* home;
        const char* attribute;  // null: absent
        const char* result;
    } cases[] = {
        {"/opt/qvr/home", "/mine.thresholds", "/mine.thresholds"},
        {"/opt/qvr/home", nullptr, "/opt/qvr/thresholds/BRISK.thresholds"},
        {"/opt/qvr/home", "", "/opt/qvr/thresholds/BRISK.thresholds"},
        {"nohome", nullptr, "/settings/default.thresholds"},
    };
    for (const auto& c : cases) {
        mdlMain::g_strHomeDir = c.home;
        Attrs a = {{"name", "P"}};
        // A null pointer leaves the attribute out of the element, and an empty string puts it in
        // without a value. The second and third rows show that both fall back alike.
        if (c.attribute) a.emplace_back("default_threshold_file", c.attribute);
        read(leaf("Project", a));
        EXPECT_EQ(p->strDefaultThresholdFile, c.result) << c.home;
    }
    mdlMain::g_strHomeDir = previousHome;
    g_clsPlexora = previousPlexora;
}

TEST_F(ProjectFileReadingRules, AnEmptySubtypeOnASubtypedBoardTakesThePackageInBothForms) {
    // With state 3 or 4 an empty or blank subtype is filled with the component's package name, and
    // the state ends at 4. In the form with bars just the empty second part is filled: "NO
    // TESTCHIP||C1|1" becomes "NO TESTCHIP|CAP0603|C1|1". State 1 fills nothing, and a subtype
    // that is given stays and leaves state 3 as it was.
    const struct {
        const char* state;
        const char* family;
        const char* subtype;
        const char* result;
        int32_t stateAfter;
    } cases[] = {
        {"3", "CHIP", "", "CAP0603", 4},
        {"4", "CHIP", "  ", "CAP0603", 4},
        {"3", "NO TEST", "NO TESTCHIP||C1|1", "NO TESTCHIP|CAP0603|C1|1", 4},
        {"3", "No Load", "NO LOADCHIP||C1|1", "NO LOADCHIP|CAP0603|C1|1", 4},
        {"1", "CHIP", "", "", 1},
        {"3", "CHIP", "CAP0603", "CAP0603", 3},
    };
    for (const auto& c : cases) {
        p = makeCadModel(doc);
        // The order carries the data: the board sets the state that decides whether to fill, the
        // component brings the package name, and the pin read last uses both.
        read(leaf("Board", with(boardAttrs(), "state_subtype_components", c.state)) +
             leaf("Component", componentAttrs("C1")) + leaf("SubtypePin", subtypePinAttrs("1", c.family, c.subtype)));
        EXPECT_EQ(component("C1")->colSubtypePins()->Item("1")->strSubtype, c.result) << c.family << " " << c.subtype;
        // Filling a pin reaches back to its board, so the state can differ from the one the Board
        // element gave.
        EXPECT_EQ(board()->intStateSubtypeComponents, c.stateAfter) << c.family << " " << c.subtype;
    }
}

TEST_F(ProjectFileReadingRules, OnlyBGAInCapitalsBecomesORB2) {
    for (const char* name : {"BGA", "bga", "Bga", "ORB2"}) {
        // The families are counted below, so one left over from the previous name would spoil the
        // row.
        p = makeCadModel(doc);
        read(leaf("Board", boardAttrs()) + leaf("InspectionFamily", {{"name", name}, {"count", "3"}}));
        const auto families = board()->colInspectionFamilies();
        ASSERT_EQ(families->Count(), 1);
        // The conversion looks at capitals although lookups by key elsewhere do not: "bga" and
        // "Bga" stay as they are written. The count comes along unchanged, renamed or not.
        EXPECT_EQ(families->Item(1)->strName, std::string(name) == "BGA" ? "ORB2" : name);
        EXPECT_EQ(families->Item(1)->lngCount, 3);
    }
}

TEST_F(ProjectFileReadingRules, InspectionPackagePitchFollowsItsShape) {
    // The rows differ in the shape alone, so the three pitches show that dblPitch() is chosen by
    // shape: 50 for a rectangle, 25 for a circle, and 0 for a shape that is neither.
    const struct {
        const char* shape;
        double pitch;
    } cases[] = {{"Rectangle", 50}, {"Circle", 25}, {"Oval", 0}};
    for (const auto& c : cases) {
        p = makeCadModel(doc);
        read(leaf("Board", boardAttrs()) + leaf("InspectionFamily", {{"name", "ORB2"}, {"count", "1"}}) +
             leaf("InspectionPackage", inspectionPackageAttrs("IZP1", c.shape)));
        const auto package = board()->colInspectionFamilies()->Item("ORB2")->colInspectionPackages()->Item("IZP1");
        EXPECT_EQ(package->dblPitch(), c.pitch) << c.shape;
        // The package's data position has to be the one the fixture document names for packages,
        // whatever its shape.
        EXPECT_EQ(package->lngDataPosition, doc.packInsert);
    }
}

TEST_F(ProjectFileReadingRules, PackageLibraryMatchesAreMadeOncePerPackage) {
    // An entry for CAP0603 is there before the read. C1 names the same package in small letters,
    // which must count as the same and add nothing; C2 brings a new package, and U1 has none.
    board()->colLandPatterns()->Item("12")->colPackageLibraries()->Add("CAP0603", "CHIP0603", "CHIP", "CAP0603");
    read(leaf("Board", boardAttrs()) + leaf("Component", with(componentAttrs("C1"), "package_name", "cap0603")) +
         leaf("Component", with(componentAttrs("C2"), "package_name", "R0603")) +
         leaf("Component", with(componentAttrs("U1"), "package_name", "")));
    const auto libraries = board()->colLandPatterns()->Item("12")->colPackageLibraries();
    // Two entries: the one added above and the one for C2. A lookup that minded capitals would
    // give three. ASSERT, since the second entry is fetched next.
    ASSERT_EQ(libraries->Count(), 2);
    EXPECT_EQ(libraries->Item(2)->strPackageName, "R0603");
    EXPECT_EQ(libraries->Item(2)->strLandPatternName, "CHIP0603");
    // An empty package name makes no library entry, so this land pattern's collection stays empty.
    EXPECT_EQ(board()->colLandPatterns()->Item("10")->colPackageLibraries()->Count(), 0);
    EXPECT_EQ(component("U1")->strPackageName, "");
}

TEST_F(ProjectFileReadingRules, AComponentWithoutFamilyLockedOrPackageClearsThem) {
    // The component gets old values first, so that a cleared field can be told from one that was
    // never set.
    component("C1")->strFamily = "OLD";
    component("C1")->blnLocked = true;
    component("C1")->strPackageName = "OLD";
    component("C1")->intContrast = 9;
    read(leaf("Board", boardAttrs()) +
         leaf("Component", without(without(without(without(componentAttrs("C1"), "family"), "locked"), "package_name"),
                                   "camera_contrast")));
    EXPECT_EQ(component("C1")->strFamily, "");
    EXPECT_FALSE(component("C1")->blnLocked);
    EXPECT_EQ(component("C1")->strPackageName, "");
    // The contrast is absent from the element just as the other three are, but it follows the
    // strict rule and keeps the 9 set above.
    EXPECT_EQ(component("C1")->intContrast, 9);
}

TEST_F(ProjectFileReadingRules, DeltaZTakesEitherDecimalSymbol) {
    // Both texts are tried under both locales, which makes four reads. 0,5 must give 0.5 under an
    // English locale and 0.5 must give 0.5 under a comma locale, so the result may not hang on the
    // symbol set for the system.
    for (const auto& locale : {compat::LocaleSymbols::englishUS(), commaLocale()}) {
        compat::ScopedLocaleSymbols scoped(locale);
        for (const char* text : {"0,5", "0.5"}) {
            p = makeCadModel(doc);
            read(leaf("Board", boardAttrs()) + leaf("BoardThicknessPoint", {{"fov", "20"}, {"technique", "Laser"}}) +
                 leaf("BoardThicknessPointGroup", {{"component", "U1"}, {"pin", "A1"}, {"pitch", "1.27"},
                                                   {"delta_z", text}, {"camera_settings", "3"}}));
            const auto groups = board()->clsBoardThicknessPoints()->colBoardThicknessGroups();
            // Stops here if the group was refused, since the next line fetches it by its key. The
            // key Group1 is not in the file; it is given when the group is added.
            ASSERT_EQ(groups->Count(), 1) << text;
            EXPECT_EQ(groups->Item("Group1")->dblDeltaZ, 0.5) << text << " under " << locale.decimal;
        }
    }
}

// A parent that lacks its key, or that was not found or created, takes its children with it.
TEST_F(ProjectFileReadingRules, ChildrenOfAMissingParentAreDroppedNotGivenToAnEarlierOne) {
    const struct {
        const char* name;
        std::string body;
        // Must return 0 when the stray child was dropped. It takes the test itself rather than a
        // model, because the loop replaces p before each read and the function has to look into
        // the new one. Where a plain count is not enough, the function folds its condition into a
        // number that is 0 when things are right.
        std::function<int(const ProjectFileReadingRules&)> childrenOfEarlierParent;
    } cases[] = {
        {"board without geometry number",
         leaf("Board", boardAttrs()) + leaf("Board", without(boardAttrs(), "geometry_number")) +
             leaf("Component", componentAttrs("C1")) + leaf("SubtypePin", subtypePinAttrs("9")),
         [](const ProjectFileReadingRules& t) { return t.component("C1")->colSubtypePins()->Count(); }},
        {"component without reference name",
         leaf("Board", boardAttrs()) + leaf("Component", componentAttrs("C1")) +
             leaf("Component", without(componentAttrs("C2"), "reference_name")) + leaf("SubtypePin", subtypePinAttrs("9")),
         [](const ProjectFileReadingRules& t) { return t.component("C1")->colSubtypePins()->Count(); }},
        {"exclusion zone not added",
         leaf("Board", boardAttrs()) + leaf("ExclusionZone", {{"reference_name", "U2"}, {"zone", "Z"}, {"surface", "T"}}) +
             leaf("ExclusionZone", {{"reference_name", "U2"}, {"zone", "Z2"}}) + leaf("ExclusionPin", {{"pin", "9"}}),
         [](const ProjectFileReadingRules& t) { return t.board()->colExclusionZones()->Item(1)->colExclusionPins()->Count(); }},
        {"alignment group not added",
         leaf("Board", boardAttrs()) + leaf("AlignmentGroup", alignmentGroupAttrs()) +
             leaf("AlignmentGroup", without(alignmentGroupAttrs(), "fov")) + leaf("AlignmentPoint", alignmentPointAttrs()),
         [](const ProjectFileReadingRules& t) { return t.board()->colAlignmentGroups()->Item(1)->colAlignmentPoints()->Count(); }},
        {"inspection family without name",
         leaf("Board", boardAttrs()) + leaf("InspectionFamily", {{"name", "ORB2"}, {"count", "1"}}) +
             leaf("InspectionFamily", {{"count", "1"}}) + leaf("InspectionPackage", inspectionPackageAttrs("IZP9")),
         [](const ProjectFileReadingRules& t) {
             return t.board()->colInspectionFamilies()->Item("ORB2")->colInspectionPackages()->Count();
         }},
        {"slice family without keyword",
         leaf("Panel", {{"geometry_number", "5"}}) +
             leaf("AlgSliceFamily", {{"name", "ORB2"}, {"keyword", "ORB2"}, {"max_slices", "3"}}) +
             leaf("AlgSliceFamily", {{"name", "X"}, {"max_slices", "3"}}) +
             leaf("AlgSliceSubtype", {{"name", "ALL"}, {"keyword", "ALL"}, {"pad_slice", "1"},
                                      {"exclusive_pin_view", "0"}, {"single_pin_view", "0"}}),
         [](const ProjectFileReadingRules& t) {
             // The second family lacks its keyword and is not added. Its subtype ALL must not turn
             // up under ORB2, the family read before it.
             return t.p->colPanels()->Item("5")->colAlgSliceFamilies()->Item("ORB2")->colAlgSliceSubtypes()->Count();
         }},
        {"slice family of a keyword already there",
         leaf("Panel", {{"geometry_number", "5"}}) +
             leaf("AlgSliceFamily", {{"name", "ORB2"}, {"keyword", "ORB2"}, {"max_slices", "3"}}) +
             leaf("AlgSliceFamily", {{"name", "again"}, {"keyword", "orb2"}, {"max_slices", "3"}}) +
             leaf("AlgSliceSubtype", {{"name", "ALL"}, {"keyword", "ALL"}, {"pad_slice", "1"},
                                      {"exclusive_pin_view", "0"}, {"single_pin_view", "0"}}),
         [](const ProjectFileReadingRules& t) {
             // The keywords ORB2 and orb2 are the same key, so the second family is refused. Its
             // subtype is dropped, not merged into the family that already has the keyword.
             return t.p->colPanels()->Item("5")->colAlgSliceFamilies()->Item("ORB2")->colAlgSliceSubtypes()->Count();
         }},
        {"process without name",
         leaf("Process", {{"name", "LayerColorSettings"}}) + leaf("Process", {}) +
             leaf("Color", {{"property", "Pad Top"}, {"hexcolor", "77"}}),
         [](const ProjectFileReadingRules& t) {
             // A comparison in place of a count: it turns into 1 if the stray colour reached the
             // earlier process and into 0 otherwise. The value 77 in the element serves as the
             // marker.
             return t.p->colProcesses()->Item("LayerColorSettings")->colColors()->Item("Pad Top")->lngHexColor() == 77;
         }},
        {"package without name",
         leaf("Package", packageAttrs("PK")) + leaf("Package", without(packageAttrs("PK2"), "name")) + leaf("Pin", pinAttrs("9")),
         [](const ProjectFileReadingRules& t) { return t.p->colPackages()->Item("PK")->colPins()->Count(); }},
        {"second package of a name",
         leaf("Package", packageAttrs("PK")) + leaf("Package", with(packageAttrs("pk"), "family", "OTHER")) +
             leaf("Pin", pinAttrs("9")),
         [](const ProjectFileReadingRules& t) {
             // Three checks in one number. One package, no pins and the family CHIP give 1 + 0 + 0
             // - 1 = 0. A second package or a stray pin adds 1, and a family overwritten with
             // OTHER adds 100.
             return t.p->colPackages()->Count() + static_cast<int>(t.p->colPackages()->Item("PK")->colPins()->Count()) +
                    (t.p->colPackages()->Item("PK")->strFamily == "CHIP" ? 0 : 100) - 1;
         }},
    };
    for (const auto& c : cases) {
        p = makeCadModel(doc);
        const auto h = read(c.body);
        EXPECT_EQ(c.childrenOfEarlierParent(*this), 0) << c.name;
        // Dropping the children is not enough; the element that could not be used has to be
        // reported as well.
        EXPECT_FALSE(h->failures().empty()) << c.name;
    }
}

TEST_F(ProjectFileReadingRules, LaterStepsActOnlyOnTheObjectTheElementAdded) {
    // The second SubtypePin and the second Pin repeat the name 1 with opposite values, so the
    // adding step refuses them. The steps that would set sides, orientation and the exception flag
    // afterwards must not fall back on the pin that already has the name.
    read(leaf("Board", boardAttrs()) + leaf("Component", componentAttrs("C1")) +
         leaf("SubtypePin", subtypePinAttrs("1")) +
         leaf("SubtypePin", with(with(subtypePinAttrs("1"), "top", "0"), "bottom", "1")) +
         leaf("Package", packageAttrs("PK")) + leaf("Pin", pinAttrs("1")) +
         leaf("Pin", with(with(pinAttrs("1"), "ndf_orientation", "180"), "fovexception", "0")));
    const auto pin = component("C1")->colSubtypePins()->Item("1");
    EXPECT_TRUE(pin->blnTop);
    EXPECT_FALSE(pin->blnBottom);
    const auto packagePin = p->colPackages()->Item("PK")->colPins()->Item("1");
    // 90 comes from the first Pin element; the repeated one asked for 180. The OCX orientation of
    // 270 belongs to the same first value.
    EXPECT_EQ(packagePin->dblNDFOrientation(), 90);
    EXPECT_EQ(packagePin->dblOCXOrientation(), 270);
    EXPECT_TRUE(packagePin->blnFOVException);
}

TEST_F(ProjectFileReadingRules, SameNameMergesStayAsTheyWere) {
    // Here a repeated name is no dead end: the children that follow a second Top or a second ORB2
    // go to the object that is already there. This differs from packages and slice families, where
    // a repeated key drops them.
    read(leaf("Board", boardAttrs()) +
         leaf("SurfaceMap", {{"name", "Top"}, {"grid_spacing", "250"}, {"minimum_angle", "20"}, {"placement_algorithm", "A"}}) +
         leaf("SurfaceMapPoint", {{"name", "01"}, {"geometry_number", "3"}, {"x_location", "1"}, {"y_location", "2"},
                                  {"zone", "A1"}, {"type", "Laser"}, {"delta_z", "0"}, {"point_number", "1"}}) +
         leaf("SurfaceMap", {{"name", "Top"}, {"grid_spacing", "999"}, {"minimum_angle", "20"}, {"placement_algorithm", "B"}}) +
         leaf("SurfaceMapPoint", {{"name", "02"}, {"geometry_number", "3"}, {"x_location", "1"}, {"y_location", "2"},
                                  {"zone", "A2"}, {"type", "Laser"}, {"delta_z", "0"}, {"point_number", "2"}}) +
         leaf("InspectionFamily", {{"name", "ORB2"}, {"count", "1"}}) +
         leaf("InspectionPackage", inspectionPackageAttrs("IZP1")) +
         leaf("InspectionFamily", {{"name", "ORB2"}, {"count", "5"}}) +
         leaf("InspectionPackage", with(inspectionPackageAttrs("IZP1"), "count", "7")) +
         leaf("InspectionZone", inspectionZoneAttrs("IZ1")));
    const auto map = board()->colSurfaceMaps()->Item("Top");
    EXPECT_EQ(board()->colSurfaceMaps()->Count(), 1);
    // The repeated map does not change the first one's spacing to 999, yet its point is added, so
    // the map ends with two points.
    EXPECT_EQ(map->dblGridSpacing, 250);
    EXPECT_EQ(map->colSurfaceMapPoints()->Count(), 2);
    const auto family = board()->colInspectionFamilies()->Item("ORB2");
    // Families and packages take the later count, 5 instead of 1 and 7 for the package, whereas
    // the surface map kept its first values.
    EXPECT_EQ(family->lngCount, 5);
    const auto package = family->colInspectionPackages()->Item("IZP1");
    EXPECT_EQ(package->lngCount, 7);
    // The zone went into the merged package and has the data position the fixture document names
    // for zones.
    EXPECT_EQ(package->colInspectionZones()->Item("IZ1")->lngDataPosition, doc.zoneInsert);
}

TEST_F(ProjectFileReadingRules, ThresholdsAndSubtypes) {
    // The order of the elements is part of the test. The first TunedSubtypeMap stands before any
    // TunedFamily and has no owner, and the second SubtypeFamily repeats CHIP in small letters so
    // that R0603 must join the first one.
    read(leaf("SubtypesDefined") + leaf("SubtypeFamily", {{"familyname", "CHIP"}}) +
         leaf("Subtype", {{"subtypename", "CAP0603"}, {"subtypenum", "1"}}) +
         leaf("Subtype", {{"subtypename", "12"}}) + leaf("Subtype", {{"subtypename", "word"}}) +
         leaf("Subtype", {{"subtypename", "cap0603"}, {"subtypenum", "5"}}) +
         leaf("SubtypeFamily", {{"familyname", "chip"}}) + leaf("Subtype", {{"subtypename", "R0603"}, {"subtypenum", "2"}}) +
         leaf("ThresholdTuned") + leaf("TunedSubtypeMap", {{"subtype", "x"}, {"tunedsubtype", "y"}}) +
         leaf("TunedFamily", {{"name", "ORB2"}}) + leaf("TunedSubtypeMap", {{"subtype", "cap0603"}, {"tunedsubtype", "Cap"}}) +
         leaf("TunedAlgorithm", {{"name", "SHORT"}}) + leaf("TunedSubtype", {{"name", "S1"}, {"number", "1"}}) +
         leaf("TunedThreshAttribs", {{"name", "T1"}, {"value", "0,5"}, {"comments", "c"}}) +
         leaf("TunedThreshAttribs", {{"name", "T2"}, {"comments", "c"}}) +
         leaf("TunedAlgorithm", {{"name", "OPEN"}}) + leaf("TunedSubtype", {{"name", "S1"}, {"number", "x"}}) +
         leaf("TunedSubtype", {{"name", "S2"}, {"number", "40000"}}));
    const auto subtypes = p->colSubtypeNameNumbers()->Item("CHIP")->colSubtypes();
    // The three are CAP0603, 12 and R0603. "word" has no number and its name is none either, and
    // the second cap0603 repeats a name already there, so its number 5 is not taken.
    ASSERT_EQ(subtypes->Count(), 3);
    EXPECT_EQ(subtypes->Item("CAP0603")->intSubtypeNumber, 1);
    // Without a subtypenum the name itself serves as the number, provided that it is one.
    EXPECT_EQ(subtypes->Item("12")->intSubtypeNumber, 12);
    EXPECT_EQ(subtypes->Item("R0603")->intSubtypeNumber, 2);
    const auto family = p->colThresholdsTuned()->Item("ORB2");
    // One entry, because the map line before the first TunedFamily was dropped. The entry is found
    // under CAP0603 although the file writes it in small letters.
    EXPECT_EQ(family->dictSubtypeMap()->Count(), 1);
    EXPECT_EQ(family->dictSubtypeMap()->Item("CAP0603"), "Cap");
    EXPECT_EQ(family->dictSubtypeList()->Item("S1"), 2);  // counted also where its number is no number
    EXPECT_EQ(family->dictSubtypeList()->Item("S2"), 1);
    const auto s1 = family->colThreshAlgs()->Item("SHORT")->colThreshSubtypes()->Item("S1");
    EXPECT_EQ(s1->colThresholds()->Item("T1")->strThreshValue, "0,5");  // never converted
    EXPECT_EQ(s1->colThresholds()->Item("T2")->strThreshValue, "");      // not the value before it
    // Neither subtype of OPEN is added: x is no number, and 40000 lies outside 16 bits. They still
    // count in the family's list above, so that list can name subtypes that no algorithm holds.
    EXPECT_EQ(family->colThreshAlgs()->Item("OPEN")->colThreshSubtypes()->Count(), 0);
}

TEST_F(ProjectFileReadingRules, ColourNumbersAndUnknownColours) {
    // The process is found although its name is written in small letters. NoSuchForm is not found,
    // and the colour after it must not land on the process before it.
    const auto h = read(leaf("Process", {{"name", "layercolorsettings"}}) +
                        leaf("Color", {{"property", "Pad Top"}, {"hexcolor", "255"}}) +
                        leaf("Color", {{"property", "Unknown"}, {"hexcolor", "1"}}) +
                        leaf("Process", {{"name", "NoSuchForm"}}) + leaf("Color", {{"property", "Pad Top"}, {"hexcolor", "2"}}));
    const auto colour = p->colProcesses()->Item("LayerColorSettings")->colColors()->Item("Pad Top");
    EXPECT_EQ(colour->lngHexColor(), 255);
    // The red part is the lowest byte of the number, so 255 is pure red, not pure blue as it would
    // be in the order used on web pages.
    EXPECT_EQ(colour->intRed(), 255);
    EXPECT_EQ(colour->intGreen(), 0);
    EXPECT_EQ(colour->intBlue(), 0);
    // The unknown colour is reported and not added, so the process keeps the two colours it had.
    EXPECT_EQ(p->colProcesses()->Item("LayerColorSettings")->colColors()->Count(), 2);
    EXPECT_TRUE(failed(*h, "Color", "hexcolor"));
    // A colour without a usable process is listed under the item "process", which tells it apart
    // from a colour whose property is unknown.
    EXPECT_TRUE(failed(*h, "Color", "process"));
}

TEST_F(ProjectFileReadingRules, FieldOfViewGroupsKeepWhatConvertsAndStillSave) {
    // One item fails for each way a number can be missing: FOV has a text that does not convert,
    // and Resolution is absent from the second line item. "--" is no number for FOV, but it is a
    // normal entry for To, which is kept as text.
    const auto h = read(leaf("FOV_Rules") + leaf("FOV_Attrib", {{"key", "UseAdd"}, {"val", "True"}}) +
                        leaf("FOV_Attrib", {{"key", "NewFOV"}, {"val", "0.5"}}) + leaf("FOV_Groups") +
                        leaf("FOV_LineItem", {{"From", "Min"}, {"To", "0.5"}, {"FOV", "--"}, {"Snap", "5"}, {"Resolution", "512"}}) +
                        leaf("FOV_LineItem", {{"From", "0.5"}, {"To", "--"}, {"FOV", "40"}, {"Snap", "10"}}) +
                        leaf("FOV_Rules") + leaf("FOV_Attrib", {{"key", "UseAdd"}, {"val", "F"}}));
    EXPECT_TRUE(failed(*h, "FOV_LineItem", "FOV"));
    EXPECT_TRUE(failed(*h, "FOV_LineItem", "Resolution"));
    // The second FOV_Rules is refused because the rule set exists already, but the attribute after
    // it still finds that first set. This parent does not take its children with it.
    EXPECT_TRUE(failed(*h, "FOV_Rules", "add rule set"));
    ASSERT_EQ(p->colFOVRules()->Count(), 1);
    const auto rules = p->colFOVRules()->Item("FOVRULES").toDictionary();
    // The flag "F" is stored as a 16-bit 0. Comparing whole Variants checks the type along with
    // the value.
    EXPECT_EQ(rules->Item("UseAdd"), compat::Variant(int16_t{0}));  // the second rule set changed the first
    EXPECT_EQ(rules->Item("NewFOV").toString(), "0.5");
    const auto groups = rules->Item("FOV_Groups").toCollection();
    ASSERT_EQ(groups->Count(), 2);
    // The groups are keyed by their place, so the second has the key "2" even though the first one
    // is incomplete.
    EXPECT_EQ(groups->KeyAt(2), "2");
    EXPECT_FALSE(groups->Item(1).toDictionary()->Exists("FOV"));
    EXPECT_EQ(groups->Item(2).toDictionary()->Item("To").toString(), "--");
    // What was left out is written empty.
    twtest::TempDir dir;
    // Writing the same model again shows that a group with a missing key does not stop the save.
    // The checks look for whole lines, so the order of the attributes counts too.
    const auto lines = linesOf(writeToBytes(p, (dir / "fov.k7r").string()));
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        R"(<FOV_LineItem From="Min" To="0.5" FOV="" Snap="5" Resolution="512"/>)"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), R"(<FOV_LineItem From="0.5" To="--" FOV="40" Snap="10" Resolution=""/>)"),
              lines.end());
}

TEST_F(ProjectFileReadingRules, UnknownAndMiscasedElementsArePassedOver) {
    // Element names are compared with their capitals, unlike many of the keys in this file.
    // "board" carries a full set of attributes, so a reader that took it for a Board would show up
    // in the contrast below. Unknown elements leave no failure behind.
    const auto h = read(leaf("board", boardAttrs()) + leaf("Gadget", {{"x", "1"}}) + leaf("Boards"));
    EXPECT_TRUE(h->failures().empty());
    // Still the value from the CAD data; the Board attributes would have made it 7.
    EXPECT_EQ(board()->intTopContrast, 1);
}

}  // namespace
}  // namespace pftest

namespace pftest {
namespace {

// A project saved with the slice keys an NDF import once left after taking out
// its empty slices (SLICE1, SLICE3, SLICE4; the pad slice by position, 2) reads
// back whole, keyed by position, each slice with its name and algorithms.
TEST_F(ProjectFileReadingRules, SliceKeysWithGapsReadBackByPosition) {
    twtest::TempDir dir;
    // A second model, apart from p: this one is saved, and p is the plain CAD model that the saved
    // bytes are read into.
    auto saved = makeFullProject(doc);
    auto slices = std::make_shared<colAlgSliceSlices>();
    // The keys skip SLICE2 on purpose. Each slice has its own name and a single algorithm, so that
    // a mix-up of slices while renumbering would be noticed.
    for (const auto& [key, name, algorithm] : {std::tuple{"SLICE1", "TOP+0", "SPC"}, std::tuple{"SLICE3", "TOP+10", "OPEN"},
                                               std::tuple{"SLICE4", "TOP+20", "EXCESS"}}) {
        auto names = std::make_shared<colAlgSliceAlgNames>();
        names->Add(algorithm, algorithm, algorithm, algorithm);
        // The key is passed twice, as the slice's keyword and as its key in the collection. The
        // loop at the end therefore checks that both have been renumbered.
        slices->Add(name, key, names, key);
    }
    // The 2 is the pad slice. It counts positions in the collection, so it means TOP+10, whose key
    // is SLICE3 at this point.
    saved->colPanels()->Item("5")->colAlgSliceFamilies()->Item("ORB2")->colAlgSliceSubtypes()->Add(
        "BGA64", "BGA64", 2, false, false, slices, "BGA64");
    const auto h = readBytes(writeToBytes(saved, (dir.path() / "gapped.k7r").string()), p);
    EXPECT_TRUE(h->failures().empty());
    const auto subtype =
        p->colPanels()->Item("5")->colAlgSliceFamilies()->Item("ORB2")->colAlgSliceSubtypes()->Item("BGA64");
    // Hides the fixture's read() for the rest of the test; the file has already been read by then.
    const auto& read = *subtype->colAlgSliceSlices();
    ASSERT_EQ(read.Count(), 3);
    const char* names[] = {"TOP+0", "TOP+10", "TOP+20"};
    const char* algorithms[] = {"SPC", "OPEN", "EXCESS"};
    for (int32_t i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        // The keys must be closed up: the slice saved as SLICE3 comes back as SLICE2 and SLICE4 as
        // SLICE3, while names and algorithms stay with their slices.
        EXPECT_EQ(read.KeyAt(i), "SLICE" + std::to_string(i));
        EXPECT_EQ(read.Item(i)->strKeyword, "SLICE" + std::to_string(i));
        EXPECT_EQ(read.Item(i)->strName, names[i - 1]);
        ASSERT_EQ(read.Item(i)->colAlgSliceAlgNames()->Count(), 1);
        EXPECT_TRUE(read.Item(i)->colAlgSliceAlgNames()->Exists(algorithms[i - 1]));
    }
    // The number is unchanged, and it still means TOP+10: position 2 now also has the key SLICE2.
    EXPECT_EQ(subtype->lngPadSlice, 2);
}

}  // namespace
}  // namespace pftest
