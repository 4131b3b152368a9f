// Edit Components on the CAD-imported project: board MIX (R1, C1, U1, R2 on
// the bottom, TP1 without subtype pins) placed as MIX-1 and mirrored as MIX-2,
// with its alignment and thickness references and the panel's three groups;
// every check of the view reads the imported document's inserts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "CadProjectWorld.h"
#include "compat/Numbers.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoards.h"
#include "model/clsSubtypePin.h"
#include "model/colComponents.h"
#include "model/colPanels.h"
#include "model/colSubtypePins.h"
#include "app/ShellForms.h"
#include "shell/main/frmDialogRequestStringValue.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "steps/editcomps/frmBoardOptEditComps.h"
#include "steps/editcomps/frmDialogEditCompsMove.h"
#include "steps/editcomps/frmDialogEditCompsOffset.h"
#include "steps/optionmenus/OptionMenuForm.h"
#include "steps/optionmenus/frmBoardOptControl.h"
#include "ui/ScriptedUi.h"
#include "ui/Tool.h"
#include "vxeditor/VxControl.h"

namespace {

using F = frmBoardOptEditComps;
using Strings = std::vector<std::string>;

// Drives the form the way a user would, from the control panel through the option menu to the grid
// and its dialogs, and compares three things afterwards: the model, the inserts read back from the
// viewer, and the reference groups. The fixture owns one project world, and a test calls make()
// before open(), because the helpers reach the board and the form through that world and the
// shell. Edits stay pending in the form until Finish writes them to the model, so the model checks
// come after the Finish click.
const std::string kAlignmentText =
    "One or more pins currently used as Alignment Points\r\n"
    "have been removed by performing the selected action.\r\n"
    "You will have to re-visit the Alignment Points step.\r\n\r\n";
// When one edit hits both kinds of reference, the two texts arrive joined in a single message,
// alignment first. The "delete U1" case relies on that order.
const std::string kThicknessText =
    "One or more pins currently used as Board Thickness points\r\n"
    "have been removed by performing the selected action.\r\n"
    "You will have to re-visit the Board Thickness Points step.\r\n\r\n";

// The members are public because the edit functions in the case tables receive the fixture as
// EditCompsCad& and call select, rename and form on it. A test derived from the fixture could not
// reach protected members through such a reference.
class EditCompsCad : public ::testing::Test {
public:
    // The work sits in make() so that a table test can start each case from a new project, not
    // just each test.
    void SetUp() override { make(); }
    // A fresh world (the last one gone first).
    void make() {
        // Assigning straight from make_unique would build the new world while the old one still
        // existed. The reset makes sure the old one is destroyed first.
        w.reset();
        w = std::make_unique<steps_test::CadProjectWorld>();
        ASSERT_TRUE(w->newProject("CADPROJ", steps_test::CadParts::Extra));
        w->addPackages();
        w->useFovRules();
        w->addReferences();
        // Registration has to precede open(), which asks ShellForms for the menu and the step by
        // name.
        OptionMenuForm::registerMenus();
        F::registerStep();
    }

    clsBoard& mix() { return w->board("MIX"); }
    // Goes the user's way: the control panel button shows the option menu, whose button opens the
    // step. The casts are to references, so a form of the wrong type throws std::bad_cast here
    // instead of failing later.
    F& open() {
        frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
        // The test enables the button and its frame itself, so the clicks do not depend on how far
        // the board's other steps have got.
        cp.cmdBoardOptionalProcesses.setEnabled(true);
        cp.fraBoardProcesses.setEnabled(true);
        auto& menu = dynamic_cast<frmBoardOptControl&>(ShellForms::get(frmBoardOptControl::kName));
        // The menu can still be showing from an earlier open() in the same test; the panel button
        // is clicked only when it is not.
        if (!menu.visible()) { EXPECT_TRUE(cp.cmdBoardOptionalProcesses.user().click()); }
        EXPECT_TRUE(menu.cmdEditComps.user().click());
        return dynamic_cast<F&>(ShellForms::get(F::kName));
    }
    F& form() { return dynamic_cast<F&>(ShellForms::get(F::kName)); }
    // Searches from row 1, below the heading, for the name the grid shows now. After rename("R1",
    // "R9") the row is found as R9, although the model still says R1.
    int rowOf(const std::string& name) { return form().fgComps.findRow(name, 1, F::colRefDes, false, true); }
    // The first click passes 0 and starts a new selection, the later ones pass 2 and add to it.
    // Calling it with one name therefore also drops whatever was selected before.
    void select(std::initializer_list<const char*> names) {
        bool first = true;
        for (const char* n : names) {
            form().fgComps.user().click(rowOf(n), 0, first ? 0 : 2);
            first = false;
        }
    }
    void rename(const char* from, const char* to) {
        select({from});
        // The answer is registered before the click, because the dialog is modal and the click
        // does not return until it has closed.
        w->ui().onModal(frmDialogRequestStringValue::kName, [to](ui::Form& f) {
            auto& d = static_cast<frmDialogRequestStringValue&>(f);
            d.txtInput.setText(to);
            d.cmdOK.user().click();
        });
        form().cmdRenameComp.user().click();
    }
    // Each model component of MIX against its insert read back through op 59:
    // name, place, rotation, and the side (mirror code 1 or 3 on the bottom).
    void expectViewAgreesWithModel() {
        clsBoard& b = mix();
        for (const auto& c : *b.colComponents()) {
            int16_t inserted = 0, mirror = 0, type = 0;
            float x = 0, y = 0, scale = 0, rotation = 0;
            std::string name;
            // A failed read ends the helper at that component, since the values compared below
            // would be nothing but the zeros set above.
            ASSERT_EQ(w->viewer().getInsert(static_cast<int16_t>(b.intGeometrynumber), c->lngDataPosition,
                                               inserted, x, y, scale, rotation, mirror, type, name),
                      0)
                << c->strReferenceName;
            EXPECT_EQ(name, c->strReferenceName);
            // Place and rotation are compared exactly, without a tolerance: the insert must hold
            // the same float as the model.
            EXPECT_EQ(x, c->sglX) << c->strReferenceName;
            EXPECT_EQ(y, c->sglY) << c->strReferenceName;
            EXPECT_EQ(rotation, c->sglRotation) << c->strReferenceName;
            // rfind with position 0 is a starts-with test, so "B" gives true and "T" or an empty
            // text gives false. Both sides of the comparison are booleans, which lets codes 1 and
            // 3 count alike.
            EXPECT_EQ(mirror == 1 || mirror == 3, c->strSurface.rfind("B", 0) == 0) << c->strReferenceName;
        }
    }
    // "name x y rotation side" of MIX's components.
    Strings placements() {
        Strings out;
        for (const auto& c : *mix().colComponents())
            out.push_back(c->strReferenceName + " " + std::to_string(c->sglX) + " " + std::to_string(c->sglY) + " " +
                          std::to_string(c->sglRotation) + " " + c->strSurface);
        // Sorted, so that a changed order in the collection, after a rename or a reload for
        // instance, does not count as a difference.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Each alignment group's points as "component@board,...".
    static Strings groups(const colAlignmentGroups& g) {
        // Nothing is sorted here: the order of the groups and of the points within them is part of
        // the expectation. A board's own point has an empty board id and reads "R1@", a panel
        // point reads "R3@TOPS_1".
        Strings out;
        for (const auto& group : g) {
            std::string line;
            for (const auto& p : *group->colAlignmentPoints())
                line += (line.empty() ? "" : ",") + p->strComponent + "@" + p->strBoardId;
            out.push_back(line);
        }
        return out;
    }
    // Panels are keyed by their geometry number written as text, hence the to_string.
    clsPanel& panel() {
        clsProject& p = w->project();
        return *p.colPanels()->Item(std::to_string(p.intCurrentPanelGeometryNumber));
    }

    std::unique_ptr<steps_test::CadProjectWorld> w;
};

TEST_F(EditCompsCad, LoadsTheImportedComponentsWithSubtypePins) {
    F& f = open();
    Strings rows;
    for (int r = 1; r < f.fgComps.rows(); ++r)
        rows.push_back(f.fgComps.text(r, F::colRefDes) + " " + f.fgComps.text(r, F::colCurSurface));
    EXPECT_EQ(rows, (Strings{"C1 T", "R1 T", "R2 B", "U1 T"}));  // TP1 has no subtype pins
    EXPECT_FALSE(f.blnPanelAlignment);
}

// A window over the whole board while the top is viewed: the bottom R2 is taken only as a through-hole part.
TEST_F(EditCompsCad, AWindowOnTheTopViewTakesAThroughHolePartOfTheBottom) {
    for (const char* family : {"", "PTH"}) {
        // The family is set before the form opens, so loading and window selection both work with
        // the same value.
        mix().colComponents()->Item("R2")->strFamily = family;
        F& f = open();
        auto& tools = mdiPlexora::instance().toolBar.tools();
        tools.item("ID_ViewSurfaceTop").setState(1);
        tools.item("ID_ViewSurfaceBottom").setState(0);
        // The window encloses all the board's components, which lie between 1000 and 3500 in x and
        // 500 and 2400 in y. Only side and family can therefore keep a row out.
        f.handleWindowSelection(-100, -100, 4100, 3100, 1, 0, 0, 0, false);
        Strings selected;
        for (int r : f.fgComps.selectedRows()) selected.push_back(f.fgComps.text(r, F::colRefDes));
        EXPECT_EQ(selected, std::string(family).empty() ? (Strings{"C1", "R1", "U1"})
                                                        : (Strings{"C1", "R1", "R2", "U1"}))
            << family;
        // Rename needs exactly one selected row, and here three or four are selected.
        EXPECT_EQ(f.cmdRenameComp.enabled(), false);
        // The toolbar belongs to the shared main window, so the state is put back before the next
        // pass. Nothing is pending, so Cancel closes without a question and the next open() loads
        // again.
        tools.item("ID_ViewSurfaceTop").setState(0);
        f.cmdCancel.user().click();
        ASSERT_FALSE(f.isLoaded()) << family;
    }
}

// Finish's reference fix-ups on the imported board: the warning shown at the
// edit, the board's groups and thickness group, and with three panel groups
// the points of this board's instances only.
TEST_F(EditCompsCad, FinishFixesTheReferencesOfTheImportedBoard) {
    struct Case {
        const char* what;
        bool panelGroups;
        std::function<void(EditCompsCad&)> edit;
        std::string warning;  // "" for none
        Strings boardGroups, panelGroups_;
        std::string thicknessGroup;  // "" for none
        int alignmentState;
    };
    // The returned function keeps its own copy of the pointer, which stays valid after del returns
    // because the names are string literals.
    const auto del = [](const char* name) {
        return [name](EditCompsCad& t) {
            t.select({name});
            t.form().cmdDelete.user().click();
        };
    };
    // The board starts with the groups "R1@,C1@" and "U1@" and with U1 as thickness component.
    // Deleting C1 shortens the first group; deleting U1 empties the second, which disappears along
    // with the thickness group. A rename keeps the points and state 3. In the last case the
    // board's groups still name the deleted R1, because with panel groups it is the panel's points
    // that are adjusted.
    const Case cases[] = {
        {"delete C1", false, del("C1"), kAlignmentText, {"R1@", "U1@"}, {}, "U1", 4},
        {"rename U1", false, [](EditCompsCad& t) { t.rename("U1", "U9"); }, "", {"R1@,C1@", "U9@"}, {}, "U9", 3},
        {"delete U1", false, del("U1"), kAlignmentText + kThicknessText, {"R1@,C1@"}, {}, "", 4},
        {"delete R1, panel groups", true, del("R1"), kAlignmentText, {"R1@,C1@", "U1@"},
         {"R3@TOPS_1", "U1@MIX_1"}, "U1", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Finish has changed the model in the previous case, so the expected groups hold only for
        // a rebuilt project.
        make();
        if (c.panelGroups) {
            w->addPanelGroups();
            // Starts TOPS at 3, so that the 4 expected after Finish shows a real change on a board
            // that was not edited itself.
            w->board("TOPS").intStateSelectAlignmentPoints = 3;
        }
        F& f = open();
        EXPECT_EQ(f.blnPanelAlignment, c.panelGroups);
        // Drops messages from opening, so that the list below holds just what the edit caused.
        w->ui().clearRecords();
        c.edit(*this);
        Strings shown;
        for (const auto& m : w->ui().messages()) shown.push_back(m.text);
        EXPECT_EQ(shown, c.warning.empty() ? Strings{} : Strings{c.warning});
        ASSERT_TRUE(f.cmdFinish.user().click());
        ASSERT_FALSE(f.isLoaded());
        EXPECT_EQ(mix().intStateOptEditComps, 3);
        EXPECT_EQ(groups(*mix().colAlignmentGroups()), c.boardGroups);
        if (c.panelGroups) {
            EXPECT_EQ(groups(*panel().colAlignmentGroups()), c.panelGroups_);
            EXPECT_EQ(w->board("TOPS").intStateSelectAlignmentPoints, 4);  // the panel's points changed
        }
        const auto& thickness = *mix().clsBoardThicknessPoints()->colBoardThicknessGroups();
        // Item counts from 1, and the count is tested first so that an empty collection yields ""
        // without asking for an item.
        EXPECT_EQ(thickness.Count() ? thickness.Item(1)->strComponent : "", c.thicknessGroup);
        EXPECT_EQ(mix().intStateSelectAlignmentPoints, c.alignmentState);
        EXPECT_EQ(mix().intStateBoardThickness, 3);  // 650 stays a rule FOV of the board
        expectViewAgreesWithModel();
    }
}

// Combines a rename, a move with a turn, a change of side and a delete in one Finish, then checks
// that the file brings back the same board.
TEST_F(EditCompsCad, SaveAndOpenAfterFinishGiveTheSameComponentsAndAnAgreeingDocument) {
    F& f = open();
    rename("R1", "R9");
    select({"U1"});
    f.cmdMove.user().click();
    frmDialogEditCompsMove& m = frmDialogEditCompsMove::instance();
    m.txtNewX.setText("2600.5");
    // Y is left alone, so U1 goes to 2600.5 in x and keeps 1500 in y.
    m.txtNewRotation.setText("90");
    m.cmdOK.user().click();
    select({"R2"});
    f.cmdMove.user().click();
    // Index 0 is the top, so R2, imported on the bottom, ends with "T".
    m.cboNewSide.setListIndex(0);
    m.cmdOK.user().click();
    select({"C1"});
    // C1 is an alignment point, so its deletion brings up the warning; the answer has to be queued
    // before the click.
    w->ui().answerMessage(ui::MsgResult::Ok);
    f.cmdDelete.user().click();
    ASSERT_TRUE(f.cmdFinish.user().click());
    ASSERT_FALSE(f.isLoaded());
    const Strings edited = placements();
    // TP1 has no row in the grid but remains a component of the board, so it is expected here as
    // well.
    EXPECT_EQ(edited, (Strings{"R2 3000.000000 2000.000000 0.000000 T", "R9 1000.000000 1000.000000 0.000000 T",
                               "TP1 3500.000000 500.000000 0.000000 T", "U1 2600.500000 1500.000000 90.000000 T"}));
    expectViewAgreesWithModel();

    ASSERT_TRUE(w->saveAndReopen());
    // placements() fetches the board anew, so after reopening it reads the loaded project and not
    // the old objects.
    EXPECT_EQ(placements(), edited);
    expectViewAgreesWithModel();
}

// Finish carries the subtype pins' board positions with the move: R1 (CHIP12,
// pin 1 at its origin 1000, 1000 and pin 2 12 mils right of it) and C1 (1500, 2400).
TEST_F(EditCompsCad, FinishMovesTheSubtypePinsWithTheirComponent) {
    struct Case {
        const char* what;
        const char* x;
        const char* y;
        const char* rotation;
        int side;  // 0 top, 1 bottom
        Strings r1;  // "name x y" of R1's pins after Finish
    };
    // Pin 2 starts 12 to the right of the origin. A turn by 90 puts it 12 above, giving 1012 in y;
    // the bottom mirrors it to the left, giving 988 in x. With both, the mirror acts first: (12,
    // 0) becomes (-12, 0), then (0, -12), hence 1800 - 12 = 1788. The other order would give 1812.
    const Case cases[] = {
        {"offset", "1500", "1800", "0", 0, {"1 1500 1800", "2 1512 1800"}},
        {"turned 90", "1000", "1000", "90", 0, {"1 1000 1000", "2 1000 1012"}},
        {"to the bottom", "1000", "1000", "0", 1, {"1 1000 1000", "2 988 1000"}},
        {"all three", "1500", "1800", "90", 1, {"1 1500 1800", "2 1500 1788"}},
    };
    const auto pins = [](const clsComponent& c) {
        Strings out;
        // Rounding to six decimals removes the noise a rotation leaves in doubles, so that the
        // text reads 1000 and not a value just beside it.
        for (const auto& p : *c.colSubtypePins())
            out.push_back(p->strName + " " + compat::generalNumberText(std::round(p->dblAbsXLoc * 1e6) / 1e6) + " " +
                          compat::generalNumberText(std::round(p->dblAbsYLoc * 1e6) / 1e6));
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make();
        F& f = open();
        select({"R1"});
        f.cmdMove.user().click();
        frmDialogEditCompsMove& m = frmDialogEditCompsMove::instance();
        m.txtNewX.setText(c.x);
        m.txtNewY.setText(c.y);
        m.txtNewRotation.setText(c.rotation);
        m.cboNewSide.setListIndex(c.side);
        m.cmdOK.user().click();
        EXPECT_EQ(pins(*mix().colComponents()->Item("R1")), (Strings{"1 1000 1000", "2 1012 1000"}));  // pending
        ASSERT_TRUE(f.cmdFinish.user().click());
        EXPECT_EQ(pins(*mix().colComponents()->Item("R1")), c.r1);
        // C1 was not selected, so its pins must stay where they were.
        EXPECT_EQ(pins(*mix().colComponents()->Item("C1")), (Strings{"1 1500 2400", "2 1512 2400"}));
    }

    make();
    F& f = open();
    // With two rows selected, Move asks for an offset in a modal dialog instead of showing the
    // move dialog. Each pin shifts by (10, -5): R1's pin 2 goes from 1012, 1000 to 1022, 995.
    select({"R1", "C1"});
    w->ui().onModal(frmDialogEditCompsOffset::kName, [](ui::Form& d) {
        auto& o = static_cast<frmDialogEditCompsOffset&>(d);
        o.txtOffsetX.setText("10");
        o.txtOffsetY.setText("-5");
        o.cmdOK.user().click();
    });
    f.cmdMove.user().click();
    ASSERT_TRUE(f.cmdFinish.user().click());
    EXPECT_EQ(pins(*mix().colComponents()->Item("R1")), (Strings{"1 1010 995", "2 1022 995"}));
    EXPECT_EQ(pins(*mix().colComponents()->Item("C1")), (Strings{"1 1510 2395", "2 1522 2395"}));
}

}  // namespace
