// New project: the VX route from Select File to OK, the own layers and
// geometries in the page unit of the CAD data, the defaults of a new project,
// and the failures that end in the state without a project.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "LifecycleTestSupport.h"
#include "TestSupport.h"
#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "cadfixtures/CadFixtureBuilder.h"
#include "model/clsBoard.h"
#include "model/clsInspectionFamily.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colInspectionFamilies.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "lifecycle/frmStepStartNewProject.h"
#include "ui/Forms.h"
#include "ui/Tool.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;

namespace {

// The sandbox is declared first because vx refers to the viewer it owns.
class NewProject : public ::testing::Test {
protected:
    LifecycleSandbox box;
    vxeditor::VxControl& vx = box.viewer();
};

// Plays the user's part through the real controls, then checks what OK has left in the project,
// the settings, the forms and the toolbar.
TEST_F(NewProject, TheVxRouteFromSelectFileToOk) {
    // The handler is registered before the button is clicked because the form is modal: the click
    // further down returns only after this handler has worked the form and closed it with OK.
    box.ui().onModal(frmStepStartNewProject::kName, [&](ui::Form& f) {
        auto& d = static_cast<frmStepStartNewProject&>(f);
        EXPECT_EQ(g_clsPlexora->strActiveForm, "frmStepStartNewProject");
        EXPECT_TRUE(d.optVIRDEX.value());
        EXPECT_FALSE(d.cmdOK.enabled());
        // The answer to the file dialog has to be waiting before Select File is clicked, since the
        // dialog opens within that click.
        box.ui().answerFileOpen({false, LifecycleSandbox::sampleVx().string()});
        ASSERT_TRUE(d.cmdSelectFile.user().click());
        EXPECT_EQ(d.txtFile.text(), LifecycleSandbox::sampleVx().string());
        // The project name is suggested from the file name without its extension, and only with a
        // file chosen does OK become available.
        EXPECT_EQ(d.txtName.text(), "sample");
        EXPECT_TRUE(d.cmdOK.enabled());
        EXPECT_TRUE(d.cmdOK.defaultButton());
        // The option alone changes nothing: OK takes the route of the chosen file.
        d.optNDF.user().click();
        d.cmdOK.user().click();
    });
    ASSERT_TRUE(frmPlexoraControlPanel::instance().cmdStartNewProject.user().click());

    ASSERT_NE(gProject, nullptr);
    const clsProject& p = *gProject;
    EXPECT_EQ(p.strName, "sample");
    EXPECT_EQ(p.strOriginalCADFormat, "Tavrin Works VIRDEX (.VX)");
    // The project points at sample.VX in its own folder under PANELS, while strVXPath, checked
    // below, remembers the folder the user picked the file from.
    EXPECT_EQ(p.strVXFile, (box.panels() / "sample/sample.VX").string());
    EXPECT_EQ(p.intStateStartNewProject, 3);
    EXPECT_EQ(p.intStateSetProjectOptions, 1);
    EXPECT_EQ(p.strCurrentState, "frmPlexoraControlPanel_BR_TB");
    EXPECT_TRUE(g_clsPlexora->blnProjectOpen);
    EXPECT_TRUE(g_clsPlexora->blnNewProject);
    EXPECT_TRUE(g_clsPlexora->blnSave);
    EXPECT_EQ(g_clsPlexora->strActiveForm, "frmPlexoraControlPanel");
    EXPECT_EQ(g_clsPlexora->strVXPath, LifecycleSandbox::sampleVx().parent_path().string());
    // Neither the step's form nor the progress bar may still be loaded once the route is done.
    EXPECT_EQ(ShellForms::loaded(frmStepStartNewProject::kName), nullptr);
    EXPECT_EQ(ShellForms::loaded(frmPlexoraProgressBar::kName), nullptr);
    EXPECT_TRUE(frmPlexoraGraphicPanel::instance().VXEditor.visible());
    EXPECT_FALSE(frmPlexoraGraphicPanel::instance().imgLoading.visible());
    ui::Toolbar& toolBar = mdiPlexora::instance().toolBar;
    EXPECT_TRUE(toolBar.tools().item("ID_SaveProject").enabled());
    EXPECT_TRUE(toolBar.tools().item("ID_SaveProjectAs").enabled());
    EXPECT_EQ(toolBar.tools().item("ID_Origin").state(), 1);
    // Asserted, because the next line reads the first board.
    ASSERT_EQ(p.colBoards()->Count(), 1);
    // The current board is stored as its geometry number in text form, not as a name or a
    // position.
    EXPECT_EQ(p.strCurrentBoard, std::to_string(p.colBoards()->Item(1)->intGeometrynumber));
    // An answer left over would mean that a dialog the test prepared for was not shown.
    EXPECT_EQ(box.ui().pendingAnswers(), std::vector<std::string>{});
    // the focus goes on to the next step: Enter on Start New Project would ask
    // to discard the project just made
    EXPECT_EQ(ui::Forms::focused(), &frmPlexoraControlPanel::instance().cmdSetProjectOptions);
}

// A pointer to member names the project's field that holds the layer number, so one table serves
// for a project made later.
struct OwnLayer {
    const char* name;
    int16_t type;
    int32_t clsProject::*field;
};
// The order matters. The first 14 entries are seven pairs, top before bottom, and the pair check
// finds the partner from the index: 0 goes with 1, 1 with 0, 2 with 3. The last two layers have no
// partner and must stay at the end.
const OwnLayer kOwnLayers[] = {
    {"PackagePinTop", 6, &clsProject::intPackagePinTopLayerNumber},
    {"PackagePinBottom", 7, &clsProject::intPackagePinBottomLayerNumber},
    {"PackagePinOutlineTop", 6, &clsProject::intPackagePinOutlineTopLayerNumber},
    {"PackagePinOutlineBottom", 7, &clsProject::intPackagePinOutlineBottomLayerNumber},
    {"PadPitchTop", 6, &clsProject::intPadPitchTopLayerNumber},
    {"PadPitchBottom", 7, &clsProject::intPadPitchBottomLayerNumber},
    {"InspectionZoneTop", 6, &clsProject::intInspectionZoneTopLayerNumber},
    {"InspectionZoneBottom", 7, &clsProject::intInspectionZoneBottomLayerNumber},
    {"SurfaceMapGridTop", 25, &clsProject::intSurfaceMapGridTopLayerNumber},
    {"SurfaceMapGridBottom", 26, &clsProject::intSurfaceMapGridBottomLayerNumber},
    {"SurfaceMapPointTop", 25, &clsProject::intSurfaceMapPointTopLayerNumber},
    {"SurfaceMapPointBottom", 26, &clsProject::intSurfaceMapPointBottomLayerNumber},
    {"SurfaceMapMeshTop", 25, &clsProject::intSurfaceMapMeshTopLayerNumber},
    {"SurfaceMapMeshBottom", 26, &clsProject::intSurfaceMapMeshBottomLayerNumber},
    {"FOV:Groups", 0, &clsProject::intFOVGroupsLayerNumber},
    {"BoardThicknessFOV", 0, &clsProject::intBoardThicknessFOVLayerNumber},
};

TEST_F(NewProject, TheOwnLayersAndGeometriesAreInTheDocumentAndTheProject) {
    // The builder alone: the finish of the step colours layers by their type afterwards.
    mdiPlexora::instance().CommonDialog.fileName = LifecycleSandbox::sampleVx().string();
    // Calls the loader directly instead of going through the form, with the file name already set
    // in the dialog.
    ASSERT_TRUE(mdlSaveLoad::loadNewProject("S1", "Tavrin Works VIRDEX (.VX)"));
    const clsProject& p = *gProject;
    const vxeditor::VxDocument& doc = vx.document();
    // Each layer is reached by the number kept in the project and then compared by name, so the
    // check covers both that the layer exists and that the project points at the right one.
    for (std::size_t i = 0; i < std::size(kOwnLayers); ++i) {
        const OwnLayer& l = kOwnLayers[i];
        SCOPED_TRACE(l.name);
        const vxeditor::VxLayer* layer = doc.layer(p.*l.field);
        // The null check is fatal because the next lines read through the pointer.
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->name, l.name);
        EXPECT_EQ(layer->type, l.type);
        EXPECT_FALSE(layer->on);
        // The seven pairs, top first.
        if (i < 14) { EXPECT_EQ(layer->pair, p.*kOwnLayers[i % 2 == 0 ? i + 1 : i - 1].field); }
    }
    // Returns the three parts as a vector so that one comparison covers them and a failure prints
    // them all.
    const auto colour = [&](int32_t n) {
        const vxeditor::VxColour& c = doc.layer(n)->colour;
        return std::vector<int>{c.red, c.green, c.blue};
    };
    EXPECT_EQ(colour(p.intInspectionZoneTopLayerNumber), (std::vector<int>{0, 128, 0}));
    EXPECT_EQ(colour(p.intInspectionZoneBottomLayerNumber), (std::vector<int>{128, 0, 0}));
    EXPECT_EQ(doc.geometry(p.intEmptyGeometryNumber)->name, "K7R Tracewise");
    EXPECT_EQ(doc.geometry(p.intSurfaceMapPointGeometryNumber)->name, "SurfaceMapPoint");
    EXPECT_EQ(doc.geometry(p.intPinOrientationMarkerGeometryNumber)->name, "PinOrientationMarker");
    EXPECT_GT(p.intWidthIndex, 0);
}

// The two apertures and the marker's points in the page unit of the CAD data.
TEST_F(NewProject, SizesFollowThePageUnit) {
    // The sizes are fixed in mils and scaled to the unit. In unit 2 a mil is 0.0254, so 50 mils
    // are 1.27 and 5 mils 0.127; in unit 3 a mil is 1.016, which gives 50.8 and 5.08.
    struct Case {
        int unit;
        double ball, width, mil;  // 50 mils, 5 mils, 1 mil
    } cases[] = {{1, 50, 5, 1},
                 {2, 1.27, 0.127, 0.0254},
                 {0, 0.05, 0.005, 0.001},
                 {3, 50.8, 5.08, 1.016},
                 {4, 127000, 12700, 2540}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        // Each case has its own project name and its own copy of the sample, since all five run in
        // the same sandbox.
        ASSERT_TRUE(box.newProject("U" + std::to_string(c.unit), box.sampleInUnit(c.unit)));
        const clsProject& p = *gProject;
        std::string name;
        int16_t shape = 0, count = 0, widthIndex = 0;
        double a = 0, b = 0, cc = 0, d = 0, xo = 0, yo = 0, rot = 0;
        // The project stores the aperture under its geometry number, and getAperture takes that
        // number as a 16-bit value.
        ASSERT_EQ(vx.getAperture(static_cast<int16_t>(p.intSurfaceMapPointGeometryNumber), name, shape, a, b, cc, d,
                                 count, xo, yo, rot, widthIndex),
                  0);
        EXPECT_EQ(shape, 1);
        // The tolerance is relative for large sizes and absolute below 1: for 127000 it is about
        // 1.3e-7, for 0.05 it stays 1e-12.
        EXPECT_NEAR(a, c.ball, 1e-12 * std::max(1.0, c.ball));
        const int16_t marker = static_cast<int16_t>(p.intPinOrientationMarkerGeometryNumber);
        std::vector<int32_t> entities;
        ASSERT_EQ(vx.listEntities(marker, entities), 0);
        ASSERT_EQ(entities.size(), 1u);
        std::vector<int32_t> polylines;
        ASSERT_EQ(vx.listPolylines(marker, entities[0], polylines), 0);
        ASSERT_EQ(polylines.size(), 2u);
        // The marker in mils: a line from the origin to (-10, 0), and a triangle with its tip at
        // (-20, 0). The third point of the line only fills the array; pointCount says how many are
        // compared.
        const double expected[2][3][2] = {{{0, 0}, {-10, 0}, {0, 0}}, {{-10, 10}, {-10, -10}, {-20, 0}}};
        const std::size_t pointCount[2] = {2, 3};
        for (int k = 0; k < 2; ++k) {
            int16_t width = 0;
            bool closed = false, filled = false, reserved = false;
            std::vector<int32_t> vertices;
            ASSERT_EQ(vx.getPolyline(marker, entities[0], polylines[k], width, closed, filled, reserved, vertices), 0);
            // Both polylines must use the project's own width entry, the one whose size is checked
            // after the loop.
            EXPECT_EQ(width, p.intWidthIndex);
            EXPECT_TRUE(closed);
            ASSERT_EQ(vertices.size(), pointCount[k]);
            for (std::size_t v = 0; v < vertices.size(); ++v) {
                float x = 0, y = 0, bulge = 0;
                vx.getVertex(marker, entities[0], polylines[k], vertices[v], x, y, bulge);
                // Vertices are stored as float, so they need a wider tolerance than the apertures.
                // In millimetres the line's second point lies at -10 x 0.0254 = -0.254.
                EXPECT_NEAR(x, expected[k][v][0] * c.mil, 1e-6);
                EXPECT_NEAR(y, expected[k][v][1] * c.mil, 1e-6);
            }
        }
        // The 5-mil width: the aperture of the width entry.
        const int16_t widthAperture = vx.document().widths.at(static_cast<std::size_t>(p.intWidthIndex - 1));
        // Width indexes count from 1 and the widths list from 0, which is why the entry was
        // fetched at index - 1. That entry names an aperture, and the aperture holds the size.
        ASSERT_EQ(vx.getAperture(widthAperture, name, shape, a, b, cc, d, count, xo, yo, rot, widthIndex), 0);
        EXPECT_EQ(name, "K7R Tracewise");
        EXPECT_NEAR(a, c.width, 1e-12 * std::max(1.0, c.width));
    }
}

TEST_F(NewProject, HideOwnLayersSwitchesExactlyTheSixteenOff) {
    ASSERT_TRUE(box.newProject("S1"));
    // A new project already has its own layers off. Everything is switched on first so that the
    // call alone accounts for the layers that are off afterwards.
    for (const auto& layer : vx.document().layers)
        if (layer && !layer->deleted) vx.setLayerOn(layer->number, 1);
    mdlSaveLoad::hideOwnLayers();
    std::vector<int32_t> own;
    // shared_ptr has no ->* operator, so the pointer to member is applied to the raw pointer.
    for (const OwnLayer& l : kOwnLayers) own.push_back(gProject.get()->*l.field);
    for (const auto& layer : vx.document().layers) {
        // The list may hold empty slots and deleted layers, which have no state to compare.
        if (!layer || layer->deleted) continue;
        const bool isOwn = std::find(own.begin(), own.end(), layer->number) != own.end();
        // Checks both directions: the project's own layers must be off, and the layers of the CAD
        // data must not have been touched.
        EXPECT_EQ(layer->on, !isOwn) << layer->name;
    }
}

// The family names are compared as an ordered list, spelling and case included, so adding,
// dropping or reordering a default family breaks this test.
TEST_F(NewProject, EveryBoardHasTheFourFamiliesAndTheProjectTheDefaultFovRules) {
    ASSERT_TRUE(box.newProject("S1"));
    for (const auto& board : *gProject->colBoards()) {
        std::vector<std::string> names;
        for (const auto& f : *board->colInspectionFamilies()) names.push_back(f->strName);
        EXPECT_EQ(names, (std::vector<std::string>{"GULLWING", "Connector", "PTH", "ORB2"}));
        EXPECT_TRUE(board->blnSubtypeBySurface);
    }
    // Asserted before the item is read, since the lines below take the entry for granted.
    ASSERT_TRUE(gProject->colFOVRules()->Exists("FOVRULES"));
    const auto rules = gProject->colFOVRules()->Item("FOVRULES").toDictionary();
    EXPECT_EQ(rules->Item("FOV_Groups").toCollection()->Count(), 3);
}

// The file starts like a valid one, with header and unit, and breaks off inside a layer line, so
// the failure comes in the middle of reading. The load must then leave no project, show the editor
// again and keep saving disabled.
TEST_F(NewProject, ADamagedVxFileEndsWithoutAProject) {
    const fs::path bad = box.root() / "bad.VX";
    twtest::writeFileBytes(bad, "VXTEXT 1\nUNIT 1\nLAYER x\n");
    EXPECT_FALSE(box.newProject("BAD", bad));
    EXPECT_EQ(gProject, nullptr);
    EXPECT_FALSE(g_clsPlexora->blnProjectOpen);
    const auto texts = box.boxTexts();
    ASSERT_FALSE(texts.empty());
    // Only the last box is looked at. rfind with start 0 returns 0 exactly when the text begins
    // with the sentence; the file name has to come somewhere in it.
    EXPECT_EQ(texts.back().rfind("The file being loaded is not a valid VX file.", 0), 0u) << texts.back();
    EXPECT_NE(texts.back().find("bad.VX"), std::string::npos) << texts.back();
    EXPECT_TRUE(frmPlexoraGraphicPanel::instance().VXEditor.visible());
    EXPECT_FALSE(mdiPlexora::instance().toolBar.tools().item("ID_SaveProject").enabled());
}

TEST_F(NewProject, ABoardWithoutOutlineEndsWithoutAProject) {
    // The file is built in a control of its own, so nothing of it reaches the application's viewer
    // except through the load.
    vxeditor::VxControl other;
    CadFixtureBuilder b(other);
    const int16_t outline = b.layer("BOARD_OUTLINE", 28, 255, 255, 0);
    // The layer has the outline type, but the block measures 0 by 0, and that counts as no
    // outline.
    b.block("FLAT", 1, 0, 0, 0, 0, outline);
    const fs::path file = box.root() / "flat.VX";
    writeCadFixture(other, file);
    EXPECT_FALSE(box.newProject("FLAT", file));
    EXPECT_EQ(gProject, nullptr);
    EXPECT_FALSE(g_clsPlexora->blnProjectOpen);
    // Comparing the whole list also shows that the user gets one box and not a second one for the
    // cancelled load.
    EXPECT_EQ(box.boxTexts(), std::vector<std::string>{"No board outline was defined within the selected file.\r\n"
                                                       "Please fix the problem in VIRDEX and try again."});
    EXPECT_EQ(box.ui().messages().back().title, "Cannot open VX file.");
}

// Real CAD data repeats pad names (mounting tabs, switch pins, holes): every
// repeat is told at once, with the land pattern named as the file names it.
TEST_F(NewProject, RepeatedPadNamesAreAllToldWithTheFilesNames) {
    // `only`: the pads of the one land pattern "TAB", the others left out.
    const auto build = [&](const fs::path& file, int landPatterns, int bigRepeats = 0,
                           const std::vector<std::string>& only = {}) {
        // Each file comes from a new control, so no geometry of an earlier build gets into it.
        vxeditor::VxControl other;
        CadFixtureBuilder b(other);
        const int16_t outline = b.layer("BOARD_OUTLINE", 28, 255, 255, 0);
        const int16_t padLayer = b.layer("PAD_TOP", 6, 255, 0, 0);
        const int16_t stack = b.padStack("PS", b.aperture("R20", 1, 20, 0), padLayer);
        const int16_t board = b.block("B1", 1, 0, 0, 4000, 4000, outline);
        // Makes a land pattern with its pads 50 apart and places it once on the board, 30 to a
        // row: number 40 falls in column 10 of row 1, at (1300, 220).
        const auto landPattern = [&](const std::string& name, const std::vector<std::string>& pads, int at) {
            const int16_t lp = b.geometry(name, 5);
            for (std::size_t i = 0; i < pads.size(); ++i) b.insert(lp, stack, pads[i], 2, 50.0 * i, 0);
            b.insert(board, lp, "U" + std::to_string(at), 3, 100 + 120 * (at % 30), 100 + 120 * (at / 30));
        };
        // The pads in `only` come first in the choice; the three fixed land patterns are made only
        // when neither those pads nor a count is given.
        if (!only.empty()) {
            landPattern("TAB", only, 1);
        } else if (landPatterns == 0) {
            // MP comes three times, and a1 and A1 are the same pad when case is ignored. The colon
            // in the name is there to show that the message keeps the name from the file, not a
            // corrected one.
            landPattern("Conn:X", {"MP", "1", "MP", "a1", "A1", "MP"}, 1);
            landPattern("SW", {"1", "1", "2", "2"}, 2);
            landPattern("OK", {"1", "2"}, 3);
        }
        if (bigRepeats > 0) {
            std::vector<std::string> pads;
            // Each name goes in twice in a row, P0, P0, P1, P1, so the number of repeats is
            // bigRepeats.
            for (int i = 0; i < bigRepeats; ++i) pads.insert(pads.end(), 2, "P" + std::to_string(i));
            landPattern("BIG", pads, 40);
        }
        // These follow BIG on the board and repeat a single name each, which gives one line per
        // land pattern.
        for (int i = 0; i < landPatterns; ++i) landPattern("H:" + std::to_string(i), {"HOLE", "HOLE"}, i);
        writeCadFixture(other, file);
    };
    // The closing text is the same in all the boxes of this test; only the heading and the list in
    // front of it vary.
    const std::string advice =
        "Please fix the problem and try again.\r\n\r\n"
        "Project load is cancelled and no project will be loaded.\r\n\r\nNOTE:\r\n"
        "You may edit the input file using VIRDEX(tm) to ensure that\r\n"
        "pad names are unique (used only once) within land pattern definition.";

    const fs::path few = box.root() / "few.VX";
    build(few, 0);
    EXPECT_FALSE(box.newProject("FEW", few));
    EXPECT_EQ(gProject, nullptr);
    // The number in the heading counts repeated names, not pads: MP and a1 of Conn:X, 1 and 2 of
    // SW. They come in the order of their first pad, a1 in its first spelling, and the land
    // pattern OK is not mentioned.
    EXPECT_EQ(box.boxTexts(), std::vector<std::string>{"4 pad names are not unique to their land patterns:\r\n"
                                                       "Land pattern \"Conn:X\", pad \"MP\": 3 times\r\n"
                                                       "Land pattern \"Conn:X\", pad \"a1\": 2 times\r\n"
                                                       "Land pattern \"SW\", pad \"1\": 2 times\r\n"
                                                       "Land pattern \"SW\", pad \"2\": 2 times\r\n" +
                                                       advice});

    // The repeats of one land pattern are told as its own.
    struct OneLandPattern {
        std::vector<std::string> pads;
        std::string heading;
    };
    // The heading has its own wording for one name in one land pattern and for several names in
    // one. The plural "land patterns" belongs to lists that span more than one.
    const std::vector<OneLandPattern> oneLandPattern = {
        {{"MP", "1", "MP", "2", "MP"}, "A pad name is not unique to its land pattern:\r\n"
                                       "Land pattern \"TAB\", pad \"MP\": 3 times\r\n"},
        {{"MP", "MP", "MP", "1", "1"}, "2 pad names are not unique to their land pattern:\r\n"
                                       "Land pattern \"TAB\", pad \"MP\": 3 times\r\n"
                                       "Land pattern \"TAB\", pad \"1\": 2 times\r\n"},
    };
    for (const OneLandPattern& c : oneLandPattern) {
        // The recorded boxes add up over the test, so they are cleared before each load whose box
        // is compared alone.
        box.ui().clearRecords();
        const fs::path tab = box.root() / "tab.VX";
        build(tab, 0, 0, c.pads);
        EXPECT_FALSE(box.newProject("TAB", tab));
        EXPECT_EQ(box.boxTexts(), std::vector<std::string>{c.heading + advice});
    }

    box.ui().clearRecords();
    const fs::path many = box.root() / "many.VX";
    // With 25 land patterns of one repeat each, the box lists the first 20, H:0 to H:19, and
    // counts the other 5.
    build(many, 25);
    EXPECT_FALSE(box.newProject("MANY", many));
    const auto texts = box.boxTexts();
    ASSERT_EQ(texts.size(), 1u);
    const std::string logPath = FileUtilk7r::getErrorLogPath();
    EXPECT_NE(texts[0].find("Land pattern \"H:19\", pad \"HOLE\": 2 times\r\n... and 5 more; all 25 are listed in " +
                            logPath + ".\r\n"),
              std::string::npos)
        << texts[0];
    // The box must stop before H:20, while the error log has to name all 25.
    EXPECT_EQ(texts[0].find("\"H:20\""), std::string::npos);
    const std::string log = twtest::readFileBytes(logPath);
    for (int i = 0; i < 25; ++i)
        EXPECT_NE(log.find("Land pattern \"H:" + std::to_string(i) + "\", pad \"HOLE\": 2 times"), std::string::npos) << i;

    // One land pattern of 25 repeats before six of one each: the box shows
    // every land pattern, and the big one's first 14.
    box.ui().clearRecords();
    const fs::path big = box.root() / "big.VX";
    // 25 repeats in BIG and 6 single ones make 31, and the box holds 20 lines. Each of the six
    // small land patterns keeps its one line, which leaves 14 for BIG and 11 that are only
    // counted.
    build(big, 6, 25);
    EXPECT_FALSE(box.newProject("BIG", big));
    std::string expected = "31 pad names are not unique to their land patterns:\r\n";
    for (int i = 0; i < 14; ++i) expected += "Land pattern \"BIG\", pad \"P" + std::to_string(i) + "\": 2 times\r\n";
    for (int i = 0; i < 6; ++i) expected += "Land pattern \"H:" + std::to_string(i) + "\", pad \"HOLE\": 2 times\r\n";
    expected += "... and 11 more; all 31 are listed in " + logPath + ".\r\n" + advice;
    EXPECT_EQ(box.boxTexts(), std::vector<std::string>{expected});
}

// A pad stack may turn its aperture (the aperture's insert and the aperture
// itself) off the 90-degree grid, which the pad does not keep: the panel
// program gives it at the nearest quarter turn. The import tells every such
// pad in one box and in the error log; a stack turned by quarter turns, or a
// round pad, is not told. The turn is that of the aperture that gives the pad
// its shape, wherever it stands in the stack: a drill, or an aperture on a
// layer that is no pad layer, after it turns nothing, and a turned drill alone
// is no turn of the pad.
TEST_F(NewProject, PadsTheirPadStacksTurnOffTheQuarterTurnsAreTold) {
    // An entity after the stack's first aperture: 'B' the aperture again on
    // the bottom pad layer, 'D' a drill, 'P' the aperture on a paste layer.
    struct Then {
        // Picks both the thing inserted and its layer when the stack is built below.
        char kind;
        double insertRotation;
    };
    // The turn of a pad is the sum of insertRotation and apertureRotation: 30 and 15 count as 45.
    // The default values let the simple stacks be written with four values.
    struct Stack {
        const char* name;
        int16_t shape;  // 1 round, 2 square, 3 rectangle
        double insertRotation, apertureRotation;
        std::vector<Then> then = {};
        bool across = false;  // the pad's sizes as the import keeps them: 40 x 20, else 20 x 40
    };
    // An empty told means that no box may appear, and the log must then have no line about pad
    // stacks.
    struct Case {
        const char* file;
        std::vector<Stack> stacks;  // pad n + 1 of land pattern "LP" on stack n
        std::vector<std::string> told;
    };
    const std::string heading = "pads are turned inside their pad stacks by an angle off the 90-degree grid:\r\n";
    // In the first file 45, 30 + 15 and -30 are told, the last with its sign. 90 and 90 + 90 are
    // quarter turns, and the round pad looks the same at any angle. In after.VX pads 3 and 4 are
    // not told because only their drill or paste is turned, while pad 6 is told for its turned
    // aperture on the bottom pad layer.
    std::vector<Case> cases = {
        {"mixed.VX",
         {{"DIAMOND", 2, 45, 0}, {"QUARTER", 3, 0, 90, {}, true}, {"SPLIT", 3, 30, 15}, {"ROUND", 1, 45, 0},
          {"HALF", 2, 90, 90}, {"BACK", 3, 0, -30}},
         {"3 " + heading + "Land pattern \"LP\", pad \"1\": 45 degrees\r\n"
                           "Land pattern \"LP\", pad \"3\": 45 degrees\r\n"
                           "Land pattern \"LP\", pad \"6\": -30 degrees\r\n"
                           "The panel program gives each of them at the nearest quarter turn."}},
        {"one.VX",
         {{"QUARTER", 3, 0, 90, {}, true}, {"DIAMOND", 2, 0, 45}},
         {"A pad is turned inside its pad stack by an angle off the 90-degree grid:\r\n"
          "Land pattern \"LP\", pad \"2\": 45 degrees\r\n"
          "The panel program gives it at the nearest quarter turn."}},
        {"quarter.VX", {{"QUARTER", 3, 0, 90, {}, true}, {"ROUND", 1, 30, 0}}, {}},
        // A drilled pad whose apertures are inserted turned before the drill,
        // a surface-mount pad with an aperture on the paste layer after it,
        // and pads turned only by their drill or their paste.
        {"after.VX",
         {{"DRILLED", 3, 45, 0, {{'B', 45}, {'D', 0}}},
          {"PASTED", 3, 45, 0, {{'P', 0}}},
          {"TURNEDDRILL", 2, 0, 0, {{'B', 0}, {'D', 45}}},
          {"TURNEDPASTE", 3, 0, 0, {{'P', 30}}},
          {"SIXTY", 3, 60, 0, {{'B', 60}, {'D', 0}}, true},
          {"BOTTOMTURNS", 3, 0, 0, {{'B', 30}, {'D', 0}}}},
         {"4 " + heading + "Land pattern \"LP\", pad \"1\": 45 degrees\r\n"
                           "Land pattern \"LP\", pad \"2\": 45 degrees\r\n"
                           "Land pattern \"LP\", pad \"5\": 60 degrees\r\n"
                           "Land pattern \"LP\", pad \"6\": 30 degrees\r\n"
                           "The panel program gives each of them at the nearest quarter turn."}},
    };
    const std::string logPath = FileUtilk7r::getErrorLogPath();
    // More than the box holds: its first 20, the log all of them.
    Case many{"many.VX", std::vector<Stack>(22, Stack{"DIAMOND", 2, 0, 45}), {}};
    // 22 pads turned by 45 degrees: the box names 20 and counts 2 more. The text is put together
    // here because it contains the log path, which is known only at run time.
    std::string manyText = "22 " + heading;
    for (int i = 1; i <= 20; ++i) manyText += "Land pattern \"LP\", pad \"" + std::to_string(i) + "\": 45 degrees\r\n";
    many.told = {manyText + "... and 2 more; all 22 are listed in " + logPath +
                 ".\r\nThe panel program gives each of them at the nearest quarter turn."};
    cases.push_back(many);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        vxeditor::VxControl other;
        CadFixtureBuilder b(other);
        const int16_t outline = b.layer("BOARD_OUTLINE", 28, 255, 255, 0);
        const int16_t padLayer = b.layer("PAD_TOP", 6, 255, 0, 0);
        const int16_t bottomLayer = b.layer("PAD_BOTTOM", 7, 0, 0, 255);
        const int16_t pasteLayer = b.layer("PASTE_TOP", 15, 128, 128, 0);
        const int16_t drillLayer = b.layer("DRILL", 24, 128, 128, 128);
        const int16_t board = b.block("B1", 1, 0, 0, 4000, 4000, outline);
        const int16_t lp = b.geometry("LP", 5);
        for (std::size_t i = 0; i < c.stacks.size(); ++i) {
            const Stack& s = c.stacks[i];
            // The number in front keeps the names of apertures, stacks and drills distinct; the
            // last file uses DIAMOND 22 times.
            const std::string name = std::to_string(i + 1) + "_" + s.name;
            int16_t width = 0, aperture = 0;
            // A rectangle measures 20 by 40, the other shapes 20 by 20, so only a rectangle shows
            // a quarter turn in its sizes.
            b.check(other.addAperture("AP" + name, s.shape, 20, s.shape == 3 ? 40 : 20, 0, 0, 0, 0, 0,
                                      s.apertureRotation, 0, width, aperture));
            const int16_t stack = b.geometry("PS" + name, 4);
            // This insert on the top pad layer comes first in the stack; the entries of `then`
            // follow it in their order, which is what the cases about position rely on.
            b.insert(stack, aperture, "", 0, 0, 0, s.insertRotation, 0, padLayer);
            for (const Then& t : s.then) {
                // A drill gets a tool of its own. The other two kinds insert the same aperture
                // again, so they differ from the first insert only in layer and angle.
                const int16_t placed = t.kind == 'D' ? b.tool("D" + name, 10) : aperture;
                const int16_t layer = t.kind == 'D' ? drillLayer : t.kind == 'B' ? bottomLayer : pasteLayer;
                b.insert(stack, placed, "", 0, 0, 0, t.insertRotation, 0, layer);
            }
            // Pad n + 1 belongs to stack n, as the expected texts assume. The stack itself is
            // inserted without a rotation, so any turn that is told comes from inside it.
            b.insert(lp, stack, std::to_string(i + 1), 2, 60.0 * static_cast<double>(i), 0);
        }
        b.insert(board, lp, "U1", 3, 1000, 1000);
        const fs::path file = box.root() / c.file;
        writeCadFixture(other, file);
        box.ui().clearRecords();
        // The error log grows from case to case. Its length before the load marks where the lines
        // of this case begin.
        const std::string logBefore = fs::exists(logPath) ? twtest::readFileBytes(logPath) : std::string();
        // Turned pads give a warning and not a failure: unlike with repeated pad names, the
        // project has to load.
        ASSERT_TRUE(box.newProject(file.stem().string(), file));
        EXPECT_EQ(box.boxTexts(), c.told);
        // The export's pads: at the nearest quarter turn of pad and stack.
        const clsLandPattern& read = *gProject->colBoards()->Item(1)->colLandPatterns()->Item(std::to_string(lp));
        // The land pattern was looked up by the geometry number from the builder, which the import
        // keeps as its key, and the pads go by their names.
        for (std::size_t i = 0; i < c.stacks.size(); ++i) {
            const Stack& s = c.stacks[i];
            // Squares and round pads have equal sides, so their sizes could not show which way
            // they were turned.
            if (s.shape != 3) continue;
            const clsPad& pad = *read.colPads()->Item(std::to_string(i + 1));
            // The nearest quarter turn is worked into the sizes: 60 degrees goes to 90 and gives
            // 40 by 20, while 30, -30 and 45 stay at 20 by 40. The pad's own rotation is then 0,
            // because the turn must not count twice.
            EXPECT_EQ(pad.sglXSize, s.across ? 40 : 20) << s.name;
            EXPECT_EQ(pad.sglYSize, s.across ? 20 : 40) << s.name;
            EXPECT_EQ(pad.sglRotation, 0) << s.name;
        }
        const std::string logged = (fs::exists(logPath) ? twtest::readFileBytes(logPath) : std::string()).substr(
            logBefore.size());
        if (c.told.empty()) {
            EXPECT_EQ(logged.find("pad stack"), std::string::npos) << logged;
        } else {
            // The warning carries the place it comes from, so the log entry can be told from other
            // errors written during the load.
            EXPECT_NE(logged.find("Warning in clsProject:GetLandPattern"), std::string::npos) << logged;
            // The box's pads, and all of them when the box cannot hold them.
            for (std::size_t i = 0; i < c.stacks.size(); ++i) {
                const std::string line = "Land pattern \"LP\", pad \"" + std::to_string(i + 1) + "\": ";
                const bool inBox = c.told.front().find(line) != std::string::npos;
                // Up to 20 stacks, the log names exactly the pads in the box, so a pad that is not
                // told must be missing from both. With 22 stacks the log must name all of them,
                // including pads 21 and 22, which the box leaves out.
                EXPECT_EQ(logged.find(line) != std::string::npos, inBox || c.stacks.size() > 20) << line << logged;
            }
        }
    }
}

}  // namespace
