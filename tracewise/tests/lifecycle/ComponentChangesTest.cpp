// The component changes of the viewing tool, taken over at open: moves in the
// CAD data and the model, test statuses after the project file, the project
// marked changed and the file deleted by the next good save; a bad file
// changes nothing and stays.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <utility>

#include "LifecycleTestSupport.h"
#include "TestSupport.h"
#include "app/clsPlexora.h"
#include "app/mdlCalculateExtentsInserts.h"
#include "cadfixtures/CadFixtureBuilder.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/colBoardInstances.h"
#include "model/colPanels.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "lifecycle/mdlSaveLoadProjectData.h"

namespace fs = std::filesystem;

namespace {

// Matches the name exactly, case included. It throws instead of returning null, so a missing board
// fails the test with its name. The reference points into the project currently loaded, so the
// tests copy out the values they need before opening again.
const clsBoard& boardNamed(const std::string& name) {
    for (const auto& b : *gProject->colBoards())
        if (b->strName == name) return *b;
    throw std::runtime_error("no board " + name);
}

const clsComponent& component(const std::string& board, const std::string& refDes) {
    return *boardNamed(board).colComponents()->Item(refDes);
}

std::string status(const std::string& board, const std::string& refDes) {
    const auto& attributes = *component(board, refDes).colAttributes();
    return attributes.Exists("k7r_test_status") ? attributes.Item("k7r_test_status")->strValue() : "<none>";
}

// Every component's place: board, reference -> x, y.
std::map<std::string, std::pair<float, float>> positions() {
    // The key joins board and reference, so the same reference on two boards gives two entries.
    // Comparing two such maps with == compares the floats exactly, with no tolerance.
    std::map<std::string, std::pair<float, float>> out;
    for (const auto& b : *gProject->colBoards())
        for (const auto& c : *b->colComponents()) out[b->strName + "|" + c->strReferenceName] = {c->sglX, c->sglY};
    return out;
}

// Order matters in each test: saved() creates the project and sets the path in changes, write()
// then fills that file, and open() loads the project again so that the file is read. gtest builds
// a new fixture object, and with it a new sandbox, for each test.
class ComponentChanges : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros leave the function with a plain return.
    void saved(const std::string& name, const fs::path& vx = LifecycleSandbox::sampleVx()) {
        ASSERT_TRUE(box.newProject(name, vx));
        ASSERT_TRUE(box.save());
        changes = box.ndfFolder(name) / "ComponentChanges.xml";
        fs::create_directories(changes.parent_path());
    }
    void write(const std::string& body) { twtest::writeFileBytes(changes, "<Project>\r\n<Measurement/>\r\n" + body + "</Project>\r\n"); }
    // The result tells whether the project opened, not whether the changes were accepted: it is
    // expected to be true for refused and malformed change files too.
    bool open(const std::string& name) { return mdlSaveLoad::OpenTracewiseProject(box.projectFolder(name).string()); }

    LifecycleSandbox box;
    fs::path changes;
};

TEST_F(ComponentChanges, MovesAndStatusesAreTakenOverAndTheNextSaveDeletesTheFile) {
    saved("CC");
    // Copied as plain floats before the open, to serve as the starting point for the expected
    // moves.
    const float u1 = component("SAMPLE_BOARD", "U1").sglX, u4y = component("SAMPLE_BOARD", "U4").sglY;
    const float u4x = component("SAMPLE_BOARD", "U4").sglX;
    // U4 gets a revised place as well as the board's offset, and its expected x contains no trace
    // of the 10: a revised place is absolute. The values of OriginalPlacement do not enter the
    // expected result either. "TRUE" checks that case is ignored, and "maybe" is a status that is
    // neither true nor false.
    write("<Board name=\"SAMPLE_BOARD_A1\" side=\"TOP\">\r\n"
          " <Offset xOffset=\"10\" yOffset=\"0\"/>\r\n"
          " <Component refDes=\"U4\"><OriginalPlacement xLoc=\"1\" yLoc=\"2\"/>"
          "<RevisedPlacement xLoc=\"100.5\" yLoc=\"800\"/></Component>\r\n"
          " <TestStatus refDes=\"R1\" tested=\"false\"/>\r\n"
          " <TestStatus refDes=\"R2\" tested=\"TRUE\"/>\r\n"
          " <TestStatus refDes=\"R3\" tested=\"maybe\"/>\r\n"
          "</Board>\r\n");
    ASSERT_TRUE(open("CC"));
    EXPECT_TRUE(g_clsPlexora->blnSave);
    // Top inserts shift against the offset; the bottom one is placed mirrored at the board's right edge.
    EXPECT_FLOAT_EQ(component("SAMPLE_BOARD", "U1").sglX, u1 - 10);
    // The expected x is worked out from the extents of the board's own block, so the test does not
    // depend on the sample's size. With a right edge at 1000, for example, U4 would land at 1000 -
    // 100.5 = 899.5.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    ASSERT_TRUE(mdlCalculateExtents::getGeometryExtents(
        static_cast<int16_t>(boardNamed("SAMPLE_BOARD").intGeometrynumber), 16, minX, minY, maxX, maxY));
    EXPECT_FLOAT_EQ(component("SAMPLE_BOARD", "U4").sglX, static_cast<float>(maxX - 100.5));
    // Guards the check above: if U4 had already stood at the mirrored place, a component that
    // never moved would pass.
    EXPECT_NE(component("SAMPLE_BOARD", "U4").sglX, u4x);
    EXPECT_FLOAT_EQ(component("SAMPLE_BOARD", "U4").sglY, 800);
    (void)u4y;
    EXPECT_EQ(status("SAMPLE_BOARD", "R1"), "No Test");
    EXPECT_EQ(status("SAMPLE_BOARD", "R2"), "Tested");
    // R1 and R2 count; R3 with "maybe" is passed over without spoiling the rest of the file.
    EXPECT_EQ(mdlSaveLoad::g_dictTestStatusChanges.Count(), 2);
    // Opening alone must not remove the file, since the changes are so far held in memory and
    // would be lost if the project were closed unsaved.
    EXPECT_TRUE(fs::exists(changes));
    ASSERT_TRUE(box.save());
    EXPECT_FALSE(fs::exists(changes));
    // Reopened, the moves are in the saved CAD data.
    ASSERT_TRUE(open("CC"));
    // Still one shift of 10, not 20: with the file gone, the second open has nothing to apply,
    // which is also why the project is not marked changed.
    EXPECT_FLOAT_EQ(component("SAMPLE_BOARD", "U1").sglX, u1 - 10);
    EXPECT_FALSE(g_clsPlexora->blnSave);
}

TEST_F(ComponentChanges, OneBadElementChangesNothingAndTheFileStays) {
    saved("CC");
    const float u1 = component("SAMPLE_BOARD", "U1").sglX;
    // The first case puts a valid offset and a valid status ahead of the bad offset, so it shows
    // that entries already read are not kept when a later one fails. 1e999 is too large for a
    // double and counts as no number. Its line is 6: two wrapper lines, then Board, Offset,
    // TestStatus and the bad Offset.
    struct Case {
        const char* what;
        const char* body;
        const char* cause;
    } cases[] = {
        {"a value that is no number",
         "<Board name=\"SAMPLE_BOARD_A1\" side=\"TOP\">\r\n<Offset xOffset=\"10\" yOffset=\"0\"/>\r\n"
         "<TestStatus refDes=\"R1\" tested=\"false\"/>\r\n<Offset xOffset=\"1e999\" yOffset=\"0\"/>\r\n</Board>\r\n",
         "line 6, element Offset"},
        {"a missing attribute", "<Board name=\"SAMPLE_BOARD_A1\">\r\n</Board>\r\n", "line 3, element Board"},
        {"a board name without _", "<Board name=\"SAMPLEBOARD\" side=\"TOP\">\r\n</Board>\r\n", "line 3, element Board"},
        {"a board the CAD data lacks",
         "<Board name=\"SAMPLE_BOARD_A1\" side=\"TOP\"><Offset xOffset=\"10\" yOffset=\"0\"/></Board>\r\n"
         "<Board name=\"OTHER_A1\" side=\"TOP\"/>\r\n",
         "line 4, element Board"},
        {"a second status",
         "<Board name=\"SAMPLE_BOARD_A1\" side=\"TOP\">\r\n<TestStatus refDes=\"R1\" tested=\"false\"/>\r\n"
         "<TestStatus refDes=\"R1\" tested=\"true\"/>\r\n</Board>\r\n",
         "line 5, element TestStatus"},
    };
    // The cases share one project. This works because none of them may change anything, so u1 and
    // the status "Tested" hold for every round.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.body);
        ASSERT_TRUE(open("CC"));
        const auto texts = box.boxTexts();
        // back() on an empty list is undefined, so the test stops here if no message was shown.
        ASSERT_FALSE(texts.empty());
        // rfind with position 0 can match at the start alone, so a result of 0 means that the text
        // begins with this sentence.
        EXPECT_EQ(texts.back().rfind("Tracewise could not correctly interpret changes made in Lookproof.", 0), 0u);
        EXPECT_NE(texts.back().find(changes.string() + ", " + c.cause), std::string::npos) << texts.back();
        EXPECT_EQ(box.ui().messages().back().title, "Error in ComponentChanges.xml");
        EXPECT_FLOAT_EQ(component("SAMPLE_BOARD", "U1").sglX, u1);
        EXPECT_EQ(status("SAMPLE_BOARD", "R1"), "Tested");
        EXPECT_FALSE(g_clsPlexora->blnSave);
        ASSERT_TRUE(box.save());
        // A successful save deletes the file when its changes were taken over; here none were, so
        // it has to survive for the user to correct.
        EXPECT_TRUE(fs::exists(changes));
    }
}

TEST_F(ComponentChanges, ASingleBoardPanelIsRefused) {
    saved("CC");
    const float u1 = component("SAMPLE_BOARD", "U1").sglX;
    // The first board entry is valid by itself and would move U1 by 10. The brdMaster entry after
    // it makes the whole file be refused, so U1 must stay where it was.
    write("<Board name=\"SAMPLE_BOARD_A1\" side=\"TOP\"><Offset xOffset=\"10\" yOffset=\"0\"/></Board>\r\n"
          "<Board name=\"brdMaster_1\" side=\"TOP\"/>\r\n");
    ASSERT_TRUE(open("CC"));
    EXPECT_EQ(box.boxTexts().back().rfind(
                  "Tracewise has detected that this 'Test As Single Board' panel has been changed using Lookproof.", 0),
              0u);
    EXPECT_FLOAT_EQ(component("SAMPLE_BOARD", "U1").sglX, u1);
    EXPECT_FALSE(g_clsPlexora->blnSave);
}

TEST_F(ComponentChanges, TheBoardKeyMustEqualTheBlockName) {
    // A separate control builds the drawing, which is written to disk and then used as the source
    // of the new project.
    vxeditor::VxControl other;
    CadFixtureBuilder b(other);
    const int16_t padTop = b.layer("PAD_TOP", 6, 255, 0, 0);
    const int16_t outline = b.layer("OUTLINE", 28, 255, 255, 0);
    const int16_t chip = b.chip("CHIP", b.padStack("PS", b.aperture("R20", 1, 20, 0), padTop), 30);
    // Insert names are made unique over all boards of a new project: one each.
    b.insert(b.block("Board1", 1, 0, 0, 1000, 800, outline), chip, "C12", 3, 200, 300);
    b.insert(b.block("BOARD10", 1, 0, 0, 1000, 800, outline), chip, "C13", 3, 200, 300);
    const fs::path vx = box.root() / "two.VX";
    writeCadFixture(other, vx);
    saved("TWO", vx);
    // Without regard to case, Board1 is the beginning of BOARD10, so a prefix match would pick the
    // wrong board. The status for C12 stands under BOARD10, which has no such component, and must
    // not reach the C12 on Board1. The lower-case side is accepted like "TOP".
    write("<Board name=\"BOARD10_A1\" side=\"top\"><Offset xOffset=\"10\" yOffset=\"0\"/>"
          "<TestStatus refDes=\"C13\" tested=\"false\"/><TestStatus refDes=\"C12\" tested=\"false\"/></Board>\r\n");
    ASSERT_TRUE(open("TWO"));
    // 200 - 10 = 190.
    EXPECT_FLOAT_EQ(component("BOARD10", "C13").sglX, 190);
    EXPECT_FLOAT_EQ(component("Board1", "C12").sglX, 200);
    EXPECT_EQ(status("BOARD10", "C13"), "No Test");
    EXPECT_EQ(status("Board1", "C12"), "Tested");
    // A board key matches its block without regard to case.
    write("<Board name=\"BOARD1_A1\" side=\"TOP\"><Offset xOffset=\"10\" yOffset=\"0\"/></Board>\r\n");
    ASSERT_TRUE(open("TWO"));
    EXPECT_FLOAT_EQ(component("Board1", "C12").sglX, 190);
    // C13 is back at 200 because the project was not saved after the first open, so its move was
    // never written to the project files.
    EXPECT_FLOAT_EQ(component("BOARD10", "C13").sglX, 200);
}

TEST_F(ComponentChanges, AFileThatIsNoXmlIsToldAndTheOpenGoesOn) {
    saved("CC");
    // The text breaks off inside a tag, so the parser fails before any entry can be read.
    twtest::writeFileBytes(changes, "<Project><Board name=\"A_1\"");
    ASSERT_TRUE(open("CC"));
    EXPECT_EQ(box.boxTexts().back().rfind(" * * * Error * * * ", 0), 0u) << box.boxTexts().back();
    EXPECT_FALSE(g_clsPlexora->blnSave);
}

// The offsets are relative: a file applied a second time moves the components
// again. It goes as soon as the project files hold its changes, whatever
// follows, and a Save As keeps it only for a project in another NDF folder.
TEST_F(ComponentChanges, TheChangesAreAppliedOnceWhateverFollowsTheSave) {
    // saved is the result expected from the save call, and deleted tells whether the change file
    // should be gone afterwards. The two are independent: the first case fails and still deletes
    // the file.
    struct Case {
        const char* what;
        std::function<bool(const std::string& name)> save;
        bool saved;
        bool deleted;
    };
    const Case cases[] = {
        {"a save whose runtime copy fails",
         [&](const std::string& name) {
             // Makes the save fail late. The runtime folder has a file to copy, but a plain file
             // already stands in the project folder under the name the copy needs for its
             // directory. The project files are written by then, so the changes must not be
             // applied again.
             const auto panel = gProject->colPanels()->Item(1);
             gProject->intCurrentPanelGeometryNumber = panel->intGeometrynumber;
             for (const auto& instance : *panel->colBoardInstances())
                 instance->strRTFHashDirectories = "RTPANEL\\INST1";
             twtest::writeFileBytes(box.rtfRoot() / "RTPANEL" / "runtime.rtf", "runtime");
             twtest::writeFileBytes(box.projectFolder(name) / "RTPANEL", "a file where the copy goes");
             return box.save();
         },
         false, true},
        {"save as under its own name", [](const std::string& name) { return mdlSaveLoad::saveProjectAs(name); }, true,
         true},
        {"save as under a new name", [](const std::string& name) { return mdlSaveLoad::saveProjectAs(name + "X"); },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The distance from the start of the array is the index, giving CC0, CC1 and CC2, so each
        // case has a project of its own. c must be a reference for this to work.
        const std::string name = "CC" + std::to_string(&c - cases);
        saved(name);
        write("<Board name=\"SAMPLE_BOARD_A1\" side=\"TOP\"><Offset xOffset=\"10\" yOffset=\"-5\"/></Board>\r\n");
        ASSERT_TRUE(open(name));
        const auto first = positions();
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(c.save(name), c.saved);
        EXPECT_EQ(fs::exists(changes), !c.deleted);
        ASSERT_TRUE(open(name));
        // A second application would shift top components by another -10 in x and +5 in y.
        EXPECT_EQ(positions(), first);
    }
}

// A value that puts a component beyond what a board holds (what its NDF files
// take) refuses its entry alone, named with file, line and attribute; the rest
// is taken over and the project opens again.
TEST_F(ComponentChanges, OutOfRangeEntriesAreRefusedOneByOne) {
    saved("CC");
    const auto before = positions();
    // 4e38 is beyond the largest float, about 3.4e38, but 1e38 and -20000000 would fit in one and
    // are refused too, so the limit is tighter than the float range. The valid status for R1
    // stands between refused entries to show that reading goes on after a refusal.
    write("<Board name=\"SAMPLE_BOARD_A1\" side=\"TOP\">\r\n"
          " <Offset xOffset=\"1e300\" yOffset=\"0\"/>\r\n"
          " <Component refDes=\"U4\"><RevisedPlacement xLoc=\"100\" yLoc=\"1e300\"/></Component>\r\n"
          " <Component refDes=\"U1\"><RevisedPlacement xLoc=\"-1e300\" yLoc=\"5\"/></Component>\r\n"
          " <TestStatus refDes=\"R1\" tested=\"false\"/>\r\n"
          " <Offset xOffset=\"0\" yOffset=\"4e38\"/>\r\n"
          " <Component refDes=\"U4\"><RevisedPlacement xLoc=\"1e38\" yLoc=\"5\"/></Component>\r\n"
          " <Offset xOffset=\"-20000000\" yOffset=\"0\"/>\r\n"
          "</Board>\r\n");
    ASSERT_TRUE(open("CC"));
    ASSERT_FALSE(box.boxTexts().empty());
    // All six refusals are looked for in this one message, so they have to be collected and told
    // together.
    const std::string told = box.boxTexts().back();
    for (const std::string entry : {", line 4, element Offset, attribute xOffset: 1e+300",
                                    ", line 5, element RevisedPlacement, attribute yLoc: 1e+300",
                                    ", line 6, element RevisedPlacement, attribute xLoc: -1e+300",
                                    ", line 8, element Offset, attribute yOffset: 4e+38",
                                    ", line 9, element RevisedPlacement, attribute xLoc: 1e+38",
                                    ", line 10, element Offset, attribute xOffset: -20000000"})
        EXPECT_NE(told.find(changes.string() + entry), std::string::npos) << told;
    EXPECT_EQ(box.ui().messages().back().title, "Error in ComponentChanges.xml");
    EXPECT_EQ(positions(), before);
    EXPECT_EQ(status("SAMPLE_BOARD", "R1"), "No Test");
    // The status of R1 is the one entry taken over, and it is enough to mark the project changed.
    EXPECT_TRUE(g_clsPlexora->blnSave);
    ASSERT_TRUE(box.save());
    ASSERT_TRUE(open("CC"));
    EXPECT_EQ(positions(), before);

    // A file of refused entries alone changes nothing and stays.
    write("<Board name=\"SAMPLE_BOARD_A1\" side=\"TOP\"><Offset xOffset=\"1e300\" yOffset=\"0\"/></Board>\r\n");
    ASSERT_TRUE(open("CC"));
    EXPECT_NE(box.boxTexts().back().find(changes.string() + ", line 3, element Offset, attribute xOffset"),
              std::string::npos)
        << box.boxTexts().back();
    EXPECT_FALSE(g_clsPlexora->blnSave);
    ASSERT_TRUE(box.save());
    EXPECT_TRUE(fs::exists(changes));
}

}  // namespace
