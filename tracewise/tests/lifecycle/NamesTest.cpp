// The correction of illegal names: the replacement routine and its lists, the
// pass over the CAD data in the viewer, and the pass over a project rebuilt
// from a panel program with every reference that follows a new name.

#include <gtest/gtest.h>

#include <memory>

#include "TestSupport.h"
#include "app/ScopedViewer.h"
#include "app/mdlRegional.h"
#include "cadfixtures/CadFixtureBuilder.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsBoardThicknessPin.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPackageLibrary.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardInstances.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/colPanels.h"
#include "model/mdlMainNewProject.h"
#include "lifecycle/mdlSaveLoadNames.h"
#include "ui/testing/ScopedScriptedUi.h"

namespace {

using mdlSaveLoad::ReplaceIllegalCharacters;

// The routine changes its argument in place, so the name is taken by value and handed back; the
// result that tells whether anything changed is dropped here.
std::string replaced(std::string name, const std::string& list) {
    ReplaceIllegalCharacters(name, list, "_", "0");
    return name;
}

// The CAD list and the model list with dash give the same results, while the plain model list lets
// a dash stand: R-1.5 becomes R_1_5 with the first two and R-1_5 with the last. Control characters
// such as tab, 0x01 and 0x7f count as illegal in all three.
TEST(Names, TheReplacementRoutineAndItsLists) {
    // One literal is split after \x01 because the B that follows is a hexadecimal digit and would
    // otherwise be read as part of the escape.
    struct Case {
        const char* name;
        std::string cad, withoutDash;
    } cases[] = {
        {"R-1.5", "R_1_5", "R-1_5"},        {"R10", "R10", "R10"},         {"A\tB", "A_B", "A_B"},
        {"A\x01" "B\x7f", "A_B_", "A_B_"},  {"a|b;c", "a_b_c", "a_b_c"},   {"SO 8 1", "SO_8_1", "SO_8_1"},
        {"x@#'`\"<>/\\:,", "x___________", "x___________"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(replaced(c.name, mdlSaveLoad::cadNameList()), c.cad) << c.name;
        EXPECT_EQ(replaced(c.name, mdlSaveLoad::modelNameList()), c.withoutDash) << c.name;
        EXPECT_EQ(replaced(c.name, mdlSaveLoad::modelNameListWithDash()), c.cad) << c.name;
    }
    // The routine reports false when it finds nothing to replace, and true in the cases further
    // down where it does.
    std::string unchanged = "R10";
    EXPECT_FALSE(ReplaceIllegalCharacters(unchanged, mdlSaveLoad::cadNameList(), "_", "0"));
    // A locale's own decimal symbol joins the lists.
    const std::string saved = mdlRegional::g_strRegionalDecimal;
    // The lists are fetched again after this change and must pick up the new symbol. It is a
    // middle dot, two bytes in UTF-8, yet it has to give one underscore and not two. The setting
    // is global, so it is put back before the next check.
    mdlRegional::g_strRegionalDecimal = "\xC2\xB7";
    EXPECT_EQ(replaced("A\xC2\xB7" "B", mdlSaveLoad::modelNameList()), "A_B");
    mdlRegional::g_strRegionalDecimal = saved;
    // Replacements of other lengths than one.
    for (const auto& [replacement, expected] : {std::pair<std::string, std::string>{"__", "R__1__5"}, {"", "R15"}}) {
        // A fresh copy for each round, because the routine edits it. The dash and the dot are each
        // replaced: two underscores make the name longer, R__1__5, and an empty replacement makes
        // it shorter, R15, so the search must carry on at the right place after either.
        std::string name = "R-1.5";
        EXPECT_TRUE(ReplaceIllegalCharacters(name, mdlSaveLoad::cadNameList(), replacement, "0"));
        EXPECT_EQ(name, expected) << '"' << replacement << '"';
    }
}

// The correction passes take no arguments and work on the open viewer and gProject. The fixture
// therefore gives each test its own viewer and restores the project that was current before.
class NamePasses : public ::testing::Test {
protected:
    NamePasses() : saved_(gProject) {}
    ~NamePasses() override { gProject = saved_; }

    struct Case {
        std::string given, expected;
    };
    // The names given to inserts on one board, one pass run, each name read back.
    void expectInsertNames(const std::vector<Case>& cases) {
        // Builds straight into the open viewer's document, which is the one the pass will correct.
        CadFixtureBuilder b(viewer.vx);
        const int16_t outline = b.layer("OUTLINE", 28, 255, 255, 0);
        const int16_t padTop = b.layer("PAD_TOP", 6, 255, 0, 0);
        const int16_t chip = b.chip("CAP", b.padStack("PS", b.aperture("R20", 1, 20, 0), padTop), 30);
        const int16_t board = b.block("BOARD", 1, 0, 0, 100, 100, outline);
        std::vector<int32_t> positions;
        // Inserts are remembered by position because their names are what the pass changes. The
        // order of the cases is the order on the board, and that decides which of two equal names
        // keeps its spelling.
        for (const Case& c : cases) positions.push_back(b.insert(board, chip, c.given, 3, 10, 10));
        // One pass over all the cases together, so a name expected later in the list may depend on
        // those before it.
        mdlSaveLoad::correctIllegalNamesInProject();
        for (std::size_t i = 0; i < cases.size(); ++i) {
            int16_t inserted = 0, mirror = 0, type = 0;
            float x = 0, y = 0, scale = 0, rotation = 0;
            std::string name;
            // getInsert fills in everything about the insert; only the name matters here.
            viewer.vx.getInsert(board, positions[i], inserted, x, y, scale, rotation, mirror, type, name);
            EXPECT_EQ(name, cases[i].expected) << cases[i].given;
        }
    }

    ui::test::ScopedScriptedUi ui;
    ScopedViewer viewer;
    std::shared_ptr<clsProject> saved_;
};

// BOARD-A and BOARD.A both turn into BOARD_A, so the second gets the suffix _2. Board1 and BOARD1
// contain nothing illegal but differ only in case, so the later one is renamed as well. Insert
// names are kept apart across boards, not just within one: R1 on the second board becomes R1_2,
// while R.2 becomes a plain R_2 because nobody holds that name.
TEST_F(NamePasses, TheCadPassMakesFileInsertAndGeometryNamesUnique) {
    CadFixtureBuilder b(viewer.vx);
    const int16_t outline = b.layer("OUTLINE", 28, 255, 255, 0);
    const int16_t padTop = b.layer("PAD_TOP", 6, 255, 0, 0);
    const int16_t chip = b.chip("CAP 0603", b.padStack("PS", b.aperture("R20", 1, 20, 0), padTop), 30);
    const int16_t a = b.block("BOARD-A", 1, 0, 0, 100, 100, outline);
    const int16_t dot = b.block("BOARD.A", 1, 0, 0, 100, 100, outline);
    const int16_t upper = b.block("Board1", 1, 0, 0, 100, 100, outline);
    const int16_t plain = b.block("BOARD1", 1, 0, 0, 100, 100, outline);
    const int32_t r1a = b.insert(a, chip, "R1", 3, 10, 10);
    const int32_t r1b = b.insert(dot, chip, "R1", 3, 10, 10);
    const int32_t r2 = b.insert(dot, chip, "R.2", 3, 20, 10);
    mdlSaveLoad::correctIllegalNamesInProject();

    // The name of a board's file is kept apart from the name of its geometry; filePosition leads
    // from the one to the other.
    auto fileName = [&](int16_t geometry) { return viewer.vx.document().file(b.filePosition(geometry))->name; };
    auto insertName = [&](int16_t geometry, int32_t position) {
        int16_t inserted = 0, mirror = 0, type = 0;
        float x = 0, y = 0, scale = 0, rotation = 0;
        std::string name;
        viewer.vx.getInsert(geometry, position, inserted, x, y, scale, rotation, mirror, type, name);
        return name;
    };
    EXPECT_EQ(fileName(a), "BOARD_A");
    EXPECT_EQ(fileName(dot), "BOARD_A_2");
    EXPECT_EQ(fileName(upper), "Board1");
    EXPECT_EQ(fileName(plain), "BOARD1_2");
    EXPECT_EQ(insertName(a, r1a), "R1");
    EXPECT_EQ(insertName(dot, r1b), "R1_2");
    EXPECT_EQ(insertName(dot, r2), "R_2");
    EXPECT_EQ(viewer.vx.document().geometry(chip)->name, "CAP_0603");
    // The geometry carries the same suffix as its file entry, so the two names still belong
    // together after the correction.
    EXPECT_EQ(viewer.vx.document().geometry(dot)->name, "BOARD_A_2");
}

// Many inserts on one board: every second name repeats an earlier one in
// another case (letters outside ASCII too), and a corrected name meets a name
// the board already holds and the suffix another one took.
TEST_F(NamePasses, TheCadPassKeepsManyNamesApartWithoutRegardToCase) {
    // The pairs run r0, R0, r1, R1 and so on. The first of a pair keeps its name, and the second
    // gets _2 in its own spelling, so R7 becomes R7_2 and not r7_2.
    std::vector<Case> cases;
    for (int k = 0; k < 300; ++k) {
        cases.push_back({"r" + std::to_string(k), "r" + std::to_string(k)});
        cases.push_back({"R" + std::to_string(k), "R" + std::to_string(k) + "_2"});
    }
    // The suffix counts up until a name is free. Q.1 turns into Q_1, which is taken, as is Q_1_2,
    // so it ends as Q_1_3. Then q.1 finds all three taken when case is ignored and gets q_1_4.
    const std::vector<Case> more = {
        {"\xC3\xA4x", "\xC3\xA4x"},          // äx
        {"\xC3\x84X", "\xC3\x84X_2"},        // ÄX: the same name in capitals
        {"Q_1", "Q_1"},
        {"Q_1_2", "Q_1_2"},
        {"Q.1", "Q_1_3"},  // Q_1 and Q_1_2 are taken
        {"q.1", "q_1_4"},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    expectInsertNames(cases);
}

// Names of every length up to three words: each one met again in capitals,
// and one with a character to correct at each place, word edges included.
TEST_F(NamePasses, TheCadPassReadsNamesOfEveryLengthWhole) {
    // For length 3 the cases are abc, which stays, ABC, which becomes ABC_2, and abz, which stays
    // although only its last byte differs. Then x.bc, xa.c and xab. each get an underscore for the
    // dot. A comparison that skipped the tail of a name would mix up abc and abz.
    std::vector<Case> cases;
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    for (std::size_t length = 1; length <= 24; ++length) {
        const std::string name = letters.substr(0, length);
        std::string capitals = name;
        for (char& c : capitals) c = static_cast<char>(c - 'a' + 'A');
        std::string changedLast = name;
        changedLast.back() = 'z';  // the same but for the last byte
        cases.push_back({name, name});
        cases.push_back({capitals, capitals + "_2"});
        if (length > 1) cases.push_back({changedLast, changedLast});
        for (std::size_t at = 0; at < length; ++at) {
            // The leading x keeps the dotted names apart from the plain ones, which start with a.
            // It takes index 0, hence at + 1; the last round puts the dot on the final character.
            std::string dotted = "x" + name, expected = dotted;
            dotted[at + 1] = '.';
            expected[at + 1] = '_';
            cases.push_back({dotted, expected});
        }
    }
    // The names of all 24 lengths go onto one board together, so a name could also clash with a
    // shorter or longer one.
    expectInsertNames(cases);
}

// A project as the NDF import leaves it, with names the panel program's files cannot carry.
class ModelPass : public NamePasses {
protected:
    // The names are chosen so that corrections collide and references have to be followed.
    // Packages, land patterns, components, thickness groups and alignment points refer to one
    // another by name, so a rename that missed one of them would leave a reference to nothing.
    ModelPass() {
        mdlMain::ProjectValues v;
        v.strName = "NDF";
        v.strSolderThicknessTable = "Table 1.0";
        gProject = mdlMain::newProjectFromValues(v);
        // The flag starts as true, so a test can see the pass take it back.
        gProject->blnAcceptIllegalIdentifiers = true;
        auto& packages = *gProject->colPackages();
        packages.Add("SO-8.1", 11, true, "Gullwing", 0, 0, 0, "", "", 0, 0, "SO-8.1");
        packages.Add("SO 8 1", 12, true, "Gullwing", 0, 0, 0, "", "", 0, 0, "SO 8 1");
        one = gProject->colBoards()->Add(1, 1, "BOARD-1", 1, 1, 100, 100, "1");
        two = gProject->colBoards()->Add(2, 2, "BOARD 2", 1, 1, 100, 100, "2");
        // Both boards get the same land pattern and library entry, which shows that the pass does
        // not stop after the first board.
        for (const auto& board : {one, two}) {
            auto lp = board->colLandPatterns()->Add(5, "CAP 0603", true, "5");
            lp->colPackageLibraries()->Add("SO 8 1", "CAP 0603", "Gullwing", "SO 8 1");
        }
        auto& components = *one->colComponents();
        // Board one already has a C_1, so its C.1 cannot take that name. Board two, filled further
        // down, holds only a C.1, which can.
        components.Add("C_1", 5, 100, "CAP 0603", 0, 0, 0, "T", true, "C_1");
        auto c1 = components.Add("C.1", 5, 101, "CAP 0603", 0, 0, 0, "T", true, "C.1");
        c1->strPackageName = "SO 8 1";
        auto thickness = std::make_shared<clsBoardThicknessPoints>();
        // The group and its pin name the component separately, so both have to follow a rename.
        auto group = thickness->colBoardThicknessGroups()->Add("C.1", "1", 10, 0, 1, "");
        group->colBoardThicknessPins()->Add("C.1", "1", 0, 0, 0, 0, 0, 0, 1, "");
        one->clsBoardThicknessPoints(thickness);
        two->colComponents()->Add("C.1", 5, 200, "CAP 0603", 0, 0, 0, "T", true, "C.1");
        // Panel groups: a point on an instance of each board.
        auto panel = gProject->colPanels()->Add(9, 50, "PANEL 1", 1, 8, 300, 300, "9");
        // The third argument ties the instance to its board: I1 to board 1 and I2 to board 2.
        // Through it, two points that both say C.1 mean different components.
        panel->colBoardInstances()->Add("I1", 301, 1, 0, 0, 0, 0, "I1");
        panel->colBoardInstances()->Add("I2", 302, 2, 0, 0, 0, 0, "I2");
        auto points = std::make_shared<colAlignmentPoints>();
        for (const char* instance : {"I1", "I2"})
            points->Add("", 5, 0, 0, 0, "1", "C.1", 0, 0, 0, 0, 0, 0, false, 1, instance, 0, "");
        // Both points sit in one panel group, so the new name must be looked up point by point and
        // not once for the group.
        panel->colAlignmentGroups()->Add(points, 0, 0, 0, 0, 9, "Group1");
    }
    // Positions in the collection count from 1. Keys are compared apart from names because a
    // renamed item must also be found under its new name.
    std::vector<std::string> keys(const auto& collection) {
        std::vector<std::string> out;
        for (int32_t i = 1; i <= collection.Count(); ++i) out.push_back(collection.KeyAt(i));
        return out;
    }

    std::shared_ptr<clsBoard> one, two;
};

TEST_F(ModelPass, NamesAndEveryReferenceFollow) {
    // The result is false although many names change, so it must not be read as telling whether
    // anything was corrected.
    EXPECT_FALSE(mdlSaveLoad::correctIllegalNamesInModel());
    // A package name may keep its dash, so SO-8.1 becomes SO-8_1 and does not collide with SO_8_1.
    // The order is checked too: the package that was added second now comes first.
    EXPECT_EQ(keys(*gProject->colPackages()), (std::vector<std::string>{"SO_8_1", "SO-8_1"}));
    EXPECT_EQ(gProject->colPanels()->Item(1)->strName, "PANEL_1");
    EXPECT_EQ(one->strName, "BOARD_1");
    EXPECT_EQ(two->strName, "BOARD_2");
    EXPECT_EQ(one->colLandPatterns()->Item(1)->strName, "CAP_0603");
    EXPECT_EQ(two->colLandPatterns()->Item(1)->strName, "CAP_0603");
    const auto& library = *one->colLandPatterns()->Item(1)->colPackageLibraries();
    EXPECT_EQ(library.Item(1)->strPackageName, "SO_8_1");
    EXPECT_EQ(library.Item(1)->strLandPatternName, "CAP_0603");
    // On board one C.1 would become C_1, which is taken, so it gets C_1_1. This pass starts its
    // suffixes at 1, where the pass over the CAD data starts at 2.
    EXPECT_EQ(keys(*one->colComponents()), (std::vector<std::string>{"C_1", "C_1_1"}));
    const auto& renamed = *one->colComponents()->Item("C_1_1");
    EXPECT_EQ(renamed.strPackageName, "SO_8_1");
    EXPECT_EQ(renamed.strLandPatternName, "CAP_0603");
    const auto& group = *one->clsBoardThicknessPoints()->colBoardThicknessGroups()->Item(1);
    EXPECT_EQ(group.strComponent, "C_1_1");
    EXPECT_EQ(const_cast<clsBoardThicknessPointGroup&>(group).colBoardThicknessPins()->Item(1)->strComponent, "C_1_1");
    // Board one has no groups of its own: the panel's point on its instance follows, the other board's does not.
    const auto& points = *gProject->colPanels()->Item(1)->colAlignmentGroups()->Item(1)->colAlignmentPoints();
    // The first point belongs to the instance of board one and follows to C_1_1. The second
    // belongs to board two, where the same old name became C_1.
    EXPECT_EQ(points.Item(1)->strComponent, "C_1_1");
    EXPECT_EQ(points.Item(2)->strComponent, "C_1");
    EXPECT_EQ(keys(*two->colComponents()), std::vector<std::string>{"C_1"});
    EXPECT_EQ(gProject->strSolderThicknessTable, "Table_1_0");
    EXPECT_FALSE(gProject->blnAcceptIllegalIdentifiers);
}

// Replaces the fixture's project with one that has nothing to correct. The flag must be cleared
// here too, so that step may not depend on a name having changed.
TEST_F(ModelPass, AProjectWithCleanNamesStillRunsTheIdentifierCheckAgain) {
    mdlMain::ProjectValues v;
    v.strName = "CLEAN";
    gProject = mdlMain::newProjectFromValues(v);
    gProject->blnAcceptIllegalIdentifiers = true;
    EXPECT_FALSE(mdlSaveLoad::correctIllegalNamesInModel());
    EXPECT_FALSE(gProject->blnAcceptIllegalIdentifiers);
}

}  // namespace
