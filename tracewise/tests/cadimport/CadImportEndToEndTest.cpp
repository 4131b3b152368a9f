// The new-project road over the checked-in panel of two boards and the sample
// board: what the model holds, what the clean-up leaves in the document, and
// that a second import of the cleaned document gives the same model.
#include <algorithm>
#include <set>

#include "CadImportTestSupport.h"
#include "app/mdlCalculateExtentsInserts.h"
#include "fixtures/ModelDump.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsComponent.h"
#include "model/clsFiducial.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/clsPadStack.h"
#include "model/clsPanel.h"
#include "model/colAttributes.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colFiducials.h"
#include "model/colLandPatterns.h"
#include "model/colPadStacks.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "project/mdlSaveLoadCadPasses.h"
#include "vxeditor/VxFileWriter.h"
#include "vxgen/vxgenBoards.h"

namespace {

// Flattens a whole project to one text, so two models can be compared as strings and a mismatch
// points at the differing part.
std::string dumpOf(const clsProject& p) { return ModelDump().project(p).text; }

class CadImportEndToEnd : public CadImportTest {};

}  // namespace

// The other tests import these checked-in files, so a change in a builder or in the writer shows
// here as a text difference before it blurs the results further down. Adding a fixture takes one
// more pair of file name and build function.
TEST_F(CadImportEndToEnd, CommittedFixturesAreWhatTheBuilderWrites) {
    for (const auto& [name, build] :
         {std::pair<const char*, void (*)(vxeditor::VxControl&)>{"panel-two-boards.vx", buildPanelTwoBoards},
          {"chips-inch.vx", buildChipsInch}}) {
        SCOPED_TRACE(name);
        // Built in a control of its own rather than in the fixture's vx, so nothing from the
        // previous name can end up in the text that is compared.
        vxeditor::VxControl fresh;
        build(fresh);
        EXPECT_TRUE(twtest::matchesGolden(cadFixturePath(name), vxeditor::VxFileWriter::text(fresh.document())));
    }
}

// Follows one import from the project fields down to single pads. Where a value lives in both
// places, the model is read first and then the document entity that the model's stored position
// points to, so a stale position fails as well as a wrong value.
TEST_F(CadImportEndToEnd, PanelOfTwoBoardsBecomesTheModel) {
    // Set to 1 beforehand so that the 0 expected after the import proves a reset and not just a
    // starting value.
    project->intHeedscanOn = 1;
    // importFile stores the clean-up result only once the load has succeeded. A 99 left here would
    // mean the clean-up was never reached.
    int16_t cleaned = 99;
    ASSERT_TRUE(importFile(cadFixturePath("panel-two-boards.vx").string(), &cleaned));
    EXPECT_EQ(cleaned, 0);
    EXPECT_TRUE(ui->messages().empty());
    // Geometry numbers are looked up after the import, because the model's collections are keyed
    // by them and the clean-up may add geometries. An unknown name fails the test and gives 0.
    const int16_t cpu = geometryNamed("CPU"), io = geometryNamed("IO"), panelGeometry = geometryNamed("k7r panel");

    // Boards and panel keyed by geometry number; CPU moved to the origin.
    const colBoards& boards = *project->colBoards();
    ASSERT_EQ(boards.Count(), 2);
    // A text argument to Item is a key, here the geometry number written as text; a plain integer,
    // as used for the fiducials below, is a position counted from 1.
    const auto& cpuBoard = *boards.Item(std::to_string(cpu));
    EXPECT_EQ(cpuBoard.strName, "CPU");
    EXPECT_EQ(boards.Item(std::to_string(io))->strName, "IO");
    EXPECT_DOUBLE_EQ(cpuBoard.dblXExtent, 2000);
    EXPECT_DOUBLE_EQ(cpuBoard.dblYExtent, 1500);
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    // The lower corner at 0,0 together with the extents of 2000 by 1500 above fixes the outline
    // completely, so the upper corner is fetched but needs no check of its own.
    ASSERT_TRUE(mdlCalculateExtents::getGeometryExtents(cpu, 16, minX, minY, maxX, maxY));
    EXPECT_DOUBLE_EQ(minX, 0);
    EXPECT_DOUBLE_EQ(minY, 0);
    ASSERT_EQ(project->colPanels()->Count(), 1);
    const auto& panel = *project->colPanels()->Item(std::to_string(panelGeometry));
    // The model's panel name equals the default project name of newProject, while the geometry in
    // the document is still found as "k7r panel". The two names must not be mixed up when looking
    // a panel up.
    EXPECT_EQ(panel.strName, "PanelTest");
    {
        std::string name;
        int16_t fileNumber = 0, mirrored = 0, reserved = 0, shown = 0, type = 0, geometry = 0;
        float x = 0, y = 0, scale = 0, rotation = 0;
        // Reads the file entry back through the position kept in the panel, which shows that the
        // position still leads to the right entry after the clean-up has changed the document.
        ASSERT_EQ(vx.getFile(panel.lngFilePosition, name, fileNumber, mirrored, reserved, shown, x, y, scale, rotation,
                             type, geometry),
                  0);
        EXPECT_EQ(name, "PanelTest");
    }
    EXPECT_EQ(project->intStageSpeed, 1);
    EXPECT_EQ(project->intHeedscanOn, 0);
    EXPECT_EQ(project->intCurrentPanelGeometryNumber, panelGeometry);

    // Instances and panel fiducials, the unnamed one named in model and document.
    const colBoardInstances& instances = *panel.colBoardInstances();
    // Three instances over two boards: CPU is placed twice and IO once, so both CPU instances must
    // carry the same geometry number and differ in their placement.
    ASSERT_EQ(instances.Count(), 3);
    EXPECT_EQ(instances.Item("CPU-1")->intGeometrynumber, cpu);
    EXPECT_FLOAT_EQ(instances.Item("CPU-2")->sglRotation, 90);
    EXPECT_EQ(instances.Item("IO-1")->intMirror, 1);
    EXPECT_EQ(instances.Item("IO-1")->intGeometrynumber, io);
    const colFiducials& panelFiducials = *panel.colFiducials();
    ASSERT_EQ(panelFiducials.Count(), 2);
    EXPECT_EQ(panelFiducials.Item(1)->strReferenceName, "PFID1");
    // Fetched by position because its name is the very thing under test. Looking it up as
    // "Fiducial0" would presuppose the result.
    const auto& generated = *panelFiducials.Item(2);
    EXPECT_EQ(generated.strReferenceName, "Fiducial0");
    EXPECT_EQ(insertName(panelGeometry, generated.lngDataPosition), "Fiducial0");
    EXPECT_DOUBLE_EQ(generated.dblDiameter, 40);
    EXPECT_DOUBLE_EQ(cpuBoard.colFiducials()->Item("FID1")->dblDiameter, 40);

    // Components with their attributes; C3_PKG gone from model and document.
    const colComponents& components = *cpuBoard.colComponents();
    // Compared as an ordered list, so a lost, extra or reordered component fails, and the missing
    // C3_PKG is covered on the model side. The loop over the inserts further down covers the
    // document side.
    std::vector<std::string> names;
    for (const auto& c : components) names.push_back(c->strReferenceName);
    EXPECT_EQ(names, (std::vector<std::string>{"U1", "U2", "C1", "C2", "J1"}));
    for (const auto& c : components) {
        SCOPED_TRACE(c->strReferenceName);
        EXPECT_EQ(c->colAttributes()->Item("k7r_test_status")->strValue(), "Tested");
        EXPECT_EQ(attributeOf(cpu, c->lngDataPosition, "k7r_test_status"), "Tested");
        EXPECT_EQ(c->strSurface, "T");
    }
    for (const int32_t p : insertsOfType(cpu, 3)) EXPECT_NE(insertName(cpu, p), "C3_PKG");
    EXPECT_FLOAT_EQ(components.Item("C2")->sglRotation, 90);

    // Land patterns: every type-5 geometry, with pads, numbers and SMD written back.
    const colLandPatterns& landPatterns = *cpuBoard.colLandPatterns();
    EXPECT_EQ(landPatterns.Count(), 7);
    const auto& bga = *landPatterns.Item(std::to_string(geometryNamed("BGA9")));
    ASSERT_EQ(bga.colPads()->Count(), 9);
    EXPECT_EQ(bga.strDefaultFamily, "ORB2");
    // Pad numbers must run without gaps from 1 in collection order: the first pad expects 1 and
    // the ninth 9. The same counter, as text, is expected in the pad's PINNR attribute.
    int32_t expectedNumber = 0;
    for (const auto& pad : *bga.colPads()) {
        SCOPED_TRACE(pad->strName);
        EXPECT_EQ(pad->lngNumber, ++expectedNumber);
        EXPECT_TRUE(pad->blnSMD);
        EXPECT_EQ(attributeOf(bga.intGeometrynumber, pad->lngDataPosition, "PINNR"), std::to_string(expectedNumber));
        EXPECT_EQ(attributeOf(bga.intGeometrynumber, pad->lngDataPosition, "SMD"), "");
        EXPECT_TRUE(pad->colAttributes()->Exists("SMD"));
        EXPECT_EQ(pad->strShape, "Round");
        EXPECT_FLOAT_EQ(pad->sglXSize, 20);
    }
    const auto& conn = *landPatterns.Item(std::to_string(geometryNamed("CONN4")));
    EXPECT_EQ(conn.strDefaultFamily, "PTH");
    // The through-hole counterpart of the BGA pads: drilled, present on both sides and without the
    // SMD mark in model or document.
    for (const auto& pad : *conn.colPads()) {
        EXPECT_FALSE(pad->blnSMD);
        EXPECT_FLOAT_EQ(pad->sglDrillSize, 35);
        EXPECT_TRUE(pad->blnTop && pad->blnBottom);
        EXPECT_EQ(attributeOf(conn.intGeometrynumber, pad->lngDataPosition, "SMD"), "<none>");
    }
    EXPECT_EQ(landPatterns.Item(std::to_string(geometryNamed("SO8")))->strDefaultFamily, "FPGullwing");
    EXPECT_EQ(landPatterns.Item(std::to_string(geometryNamed("0603")))->strDefaultFamily, "Gullwing");
    const colPadStacks& padStacks = *cpuBoard.colPadStacks();
    // Pad stacks are checked apart from the pads because they are separate model objects. The 20
    // size of PS_BALL20 and the 35 drill of PS_TH60 match what the BGA9 and CONN4 pads report
    // above.
    const auto& ball = *padStacks.Item(std::to_string(geometryNamed("PS_BALL20")));
    EXPECT_EQ(ball.strShape, "Round");
    EXPECT_DOUBLE_EQ(ball.dblXSize, 20);
    EXPECT_TRUE(ball.blnTop);
    EXPECT_FALSE(ball.blnBottom);
    EXPECT_DOUBLE_EQ(padStacks.Item(std::to_string(geometryNamed("PS_TH60")))->dblDrillSize, 35);

    // IO's 0603 is its own copy.
    const auto& ioBoard = *boards.Item(std::to_string(io));
    // A land pattern used by both boards is split, and the copy is named after the original plus
    // its own geometry number: a copy with number 21 would be "0603_21". The CPU side keeps the
    // original, as the C1 check shows.
    const auto& c5 = *ioBoard.colComponents()->Item("C5");
    EXPECT_NE(c5.intGeometrynumber, geometryNamed("0603"));
    EXPECT_EQ(c5.strLandPatternName, "0603_" + std::to_string(c5.intGeometrynumber));
    EXPECT_EQ(components.Item("C1")->intGeometrynumber, geometryNamed("0603"));
}

// Spells out the steps of importFile instead of calling it, because the document has to be saved
// in the middle of them.
TEST_F(CadImportEndToEnd, CleanedDocumentHoldsOnlyWhatTheSystemUsesAndReimportsTheSame) {
    const std::shared_ptr<clsProject> first = project;
    ASSERT_TRUE(first->LoadVXFile(cadFixturePath("panel-two-boards.vx").string()));
    ASSERT_EQ(mdlSaveLoad::cleanCadData(first->strOriginalCADFormat), 0);
    // Must stay directly behind the clean-up. Saved any later, the file would also carry what the
    // pin locations and the block walk do to the document.
    const std::string cleanedPath = writeDocument("cleaned.vx");
    vx.generatePinLocations();
    ASSERT_TRUE(first->GetFiles());
    // Brings the first model to the same state importFile reaches; without this step the two dumps
    // at the end would not be comparable.
    for (const auto& board : *first->colBoards()) first->GetLandPatternsPadDefaultPitchOrientationFamily(*board);

    // The saved document read back.
    ASSERT_EQ(vx.loadFile(cleanedPath, false), 0);
    const int16_t cpu = geometryNamed("CPU"), io = geometryNamed("IO");
    // The two list calls below expect the code -9 for a graphic class and a layer type with
    // nothing left. insertsOfType does not pass its code on, so here the empty list itself is the
    // check.
    EXPECT_TRUE(insertsOfType(cpu, 1).empty());
    std::vector<int32_t> etch;
    EXPECT_EQ(vx.listEntitiesOfClass(cpu, 6, etch), -9);
    std::vector<int16_t> soldermask;
    EXPECT_EQ(vx.listLayersOfType(13, soldermask), -9);
    const int16_t original = geometryNamed("0603");
    // Stays 0 when no insert is called C5, and the assertion after the loop then stops the test
    // before 0 is used as a geometry number.
    int16_t copy = 0;
    for (const int32_t p : insertsOfType(io, 3))
        if (insertName(io, p) == "C5") {
            int16_t inserted = 0, mirror = 0, type = 0;
            float x, y, scale, rotation;
            std::string name;
            vx.getInsert(io, p, inserted, x, y, scale, rotation, mirror, type, name);
            copy = inserted;
        }
    ASSERT_NE(copy, 0);
    EXPECT_NE(copy, original);
    EXPECT_EQ(geometryNamed("0603_" + std::to_string(copy)), copy);
    // The other half of the split: only the IO insert may be redirected to the copy, while C1 and
    // C2 on CPU must still point at the original geometry.
    for (const int32_t p : insertsOfType(cpu, 3)) {
        int16_t inserted = 0, mirror = 0, type = 0;
        float x, y, scale, rotation;
        std::string name;
        vx.getInsert(cpu, p, inserted, x, y, scale, rotation, mirror, type, name);
        if (name == "C1" || name == "C2") { EXPECT_EQ(inserted, original); }
    }
    std::vector<int32_t> offsetStack;
    ASSERT_EQ(vx.listEntities(geometryNamed("PS_OFF30"), offsetStack), 0);
    // The size is asserted before the first element is read, and a second entity would also mean
    // that the pad stack still holds something besides its pad.
    ASSERT_EQ(offsetStack.size(), 1u);
    {
        int16_t inserted = 0, mirror = 0, type = 0;
        float x, y, scale, rotation;
        std::string name;
        vx.getInsert(0, offsetStack[0], inserted, x, y, scale, rotation, mirror, type, name);
        std::string aperture;
        int16_t shape = 0, count = 0, width = 0;
        double a, bb, c, d, xo, yo, r;
        // For this entity the inserted number names an aperture, not a geometry. A shift could sit
        // in the aperture's own offset or in the insert's position, so both are required to be 0.
        ASSERT_EQ(vx.getAperture(inserted, aperture, shape, a, bb, c, d, count, xo, yo, r, width), 0);
        EXPECT_EQ(aperture, "OFF30_NoOffset");
        EXPECT_EQ(xo, 0);
        EXPECT_EQ(yo, 0);
        EXPECT_FLOAT_EQ(x, 0);
        EXPECT_FLOAT_EQ(y, 0);
    }
    // The double pad must be reduced to a single entity, and the layer name shows that the one on
    // the top pad layer is the survivor.
    std::vector<int32_t> doubleStack;
    ASSERT_EQ(vx.listEntities(geometryNamed("PS_DBL40"), doubleStack), 0);
    ASSERT_EQ(doubleStack.size(), 1u);
    int16_t kind = 0, graphicClass = 0, layer = 0;
    vx.getEntityHeader(0, doubleStack[0], kind, graphicClass, layer);
    std::string layerName;
    vx.getLayerName(layer, layerName);
    EXPECT_EQ(layerName, "PAD_TOP");

    // A second import of the cleaned file gives the same model.
    const auto second = newProject();
    ASSERT_TRUE(importFile(second, cleanedPath));
    EXPECT_TRUE(twtest::sameText(dumpOf(*first), dumpOf(*second)));
}

// Samples the progress window at each pump of the scripted user interface. A text is recorded only
// if a pump happens while it is showing, so a caption replaced too early is missing from the list
// and fails the comparison.
TEST_F(CadImportEndToEnd, ProgressShowsEveryTextWithItsRangeAndAPumpAfterEachChange) {
    struct Seen {
        std::string text;
        float max;
    };
    std::vector<Seen> seen;
    // Declared as std::function because the callback names itself: it has to register again from
    // within its own body, which a lambda held in auto could not do.
    std::function<void()> record = [&] {
        // Pumps in a row under the same text share one entry. "Get board." still appears twice
        // below, since other texts come between its two uses.
        const std::string& text = progress().lblMessage.caption();
        // The range as it stands at the last pump under the text.
        if (seen.empty() || seen.back().text != text) seen.push_back({text, 0});
        seen.back().max = progress().ProgressBar.max();
        // A registration serves one pump, so without this line the recording would end after the
        // first.
        ui->atNextPump(record);
    };
    ui->atNextPump(record);
    ASSERT_TRUE(importFile(cadFixturePath("panel-two-boards.vx").string()));
    std::vector<std::string> texts;
    for (const Seen& s : seen) texts.push_back(s.text);
    // Order and repetition both count. The caption "Initial data load." that importFile sets
    // itself is not expected, since no pump comes before the load replaces it.
    const std::vector<std::string> expected = {
        "Loading graphic data.",
        "Building Geometry List",
        "Delete Inserts\nGeometries to Process: 9",
        "Delete Graphic Classes\nGeometries to Process: 9",
        "Delete Layers\nLayers to Process: 9",
        "Fixing Pad Offsets\nPad Stacks to Process: 7",
        "Fixing Land Patterns\nLand Patterns to Process: 5",
        "Fixing Double Pads\nPad Stacks to Process: 7",
        "Looking for shared Land Patterns",
        "Making copies of shared Land Patterns",
        "Making copies of shared Pad Stacks",
        "Update Lane Patterns to use new Pad Stacks",
        "Update Inserts to use new Land Patterns",
        "Get board.",
        "Collecting components, land patterns, and pad stacks for board: CPU...",
        "Collecting fiducials for board: CPU...",
        "Get board.",
        "Collecting components, land patterns, and pad stacks for board: IO...",
        "Get panel.",
        "Collecting board instances for panel: PanelTest...",
        "Collecting fiducials for panel: PanelTest...",
        "Calculating default pin pitch and orientation values for Board: CPU...",
        "Calculating default pin pitch and orientation values for Board: IO...",
    };
    EXPECT_EQ(texts, expected);
    // Gives the range of the first entry with this text, or -1, which matches none of the expected
    // ranges, when it was never shown. The texts asked for below each occur once in the list.
    const auto maxOf = [&](const std::string& text) {
        const auto it = std::find_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.text == text; });
        return it == seen.end() ? -1.0f : it->max;
    };
    EXPECT_FLOAT_EQ(maxOf("Loading graphic data."), 100);
    EXPECT_FLOAT_EQ(maxOf("Delete Inserts\nGeometries to Process: 9"), 9);
    EXPECT_FLOAT_EQ(maxOf("Delete Layers\nLayers to Process: 9"), 9);
    // The range need not equal the count in the text: here it is 8 for 7 pad stacks, whereas the
    // delete steps above have 9 for 9.
    EXPECT_FLOAT_EQ(maxOf("Fixing Pad Offsets\nPad Stacks to Process: 7"), 8);
    EXPECT_FLOAT_EQ(maxOf("Making copies of shared Land Patterns"), 5);
    // 6 component inserts, then the land-pattern sweep's 7 geometries.
    EXPECT_FLOAT_EQ(maxOf("Collecting components, land patterns, and pad stacks for board: CPU..."), 6);
    EXPECT_FLOAT_EQ(maxOf("Collecting fiducials for board: CPU..."), 1);
    EXPECT_FLOAT_EQ(maxOf("Collecting board instances for panel: PanelTest..."), 3);
    EXPECT_FLOAT_EQ(maxOf("Collecting fiducials for panel: PanelTest..."), 2);
    EXPECT_FLOAT_EQ(maxOf("Calculating default pin pitch and orientation values for Board: CPU..."), 8);
    // After the import the bar keeps the range of the last step, the analysis of board IO.
    EXPECT_FLOAT_EQ(progress().ProgressBar.max(), 8);
}

// First proves that the generator still produces the checked-in example byte for byte, then
// imports the checked-in file itself and not the copy in the temporary folder.
TEST_F(CadImportEndToEnd, SampleBoardImportsWithoutAMessage) {
    vxgenBoards::sample(vx);
    const std::string path = writeDocument("sample.VX");
    EXPECT_TRUE(twtest::sameText(twtest::readFileBytes(twtest::sourceDir() / "examples/boards/sample.VX"),
                                 twtest::readFileBytes(path)));
    ASSERT_TRUE(importFile((twtest::sourceDir() / "examples/boards/sample.VX").string()));
    EXPECT_TRUE(ui->messages().empty());
    EXPECT_EQ(project->colBoards()->Count(), 1);
    EXPECT_EQ(project->colPanels()->Count(), 1);
    const auto& board = *project->colBoards()->Item(1);
    // A loose lower bound, so the sample may gain components without touching this test; the
    // fiducial count is exact.
    EXPECT_GT(board.colComponents()->Count(), 10);
    EXPECT_EQ(board.colFiducials()->Count(), 3);
}
