// Creating components: the create dialog's name rules, the new insert and record, the row, and the move that follows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditCompsWorld.h"
#include "WholeProjectFile.h"
#include "model/clsAttribute.h"
#include "model/colAttributes.h"
#include "model/mdlBoardProcessesAttributes.h"
#include "shell/main/frmDialogRequestStringValue.h"
#include "steps/editcomps/frmDialogEditCompsCreate.h"
#include "steps/editcomps/frmDialogEditCompsMove.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxMember.h"

namespace {

using F = frmBoardOptEditComps;
using D = frmDialogEditCompsCreate;

// Types names into the create dialog, then follows the new component through the grid, the CAD
// document and the model. An accepted creation adds the insert and the row at once and opens the
// move dialog, which has to be closed before the next step; the model receives the component only
// at Finish, and Cancel takes insert and row away again. The create() helper returns what the
// dialog objected to as "message|name now in the box", and an empty list means the name was
// accepted straight away.
const std::string kIllegal = "The reference designator name entered contained one or more illegal characters.\r\n"
                             "These illegal characters have been replaced with legal ones.\r\n\r\n"
                             "Please review the requested name and try again.";
const std::string kExists = "The reference designator name entered already exists on this board.\r\n"
                            "A unique name has been created based on the name entered.\r\n\r\n"
                            "Please review the requested name and try again.";
const std::string kInvalid = "The reference designator name entered is invalid.\r\n\r\n"
                             "Please review the requested name and try again.";
const std::string kNoPattern = "Please select a land pattern to create.";

// Adds nothing to the shared fixture; the class is there because TEST_F takes the suite name from
// it.
class EditCompsCreate : public editcomps_test::EditCompsTest {};

// All cases run in one opening of the form, so each has to leave the grid as it found it. Both
// "r1" and "R1" expect the proposal R1_1, which would already be taken if the earlier row had
// stayed.
TEST_F(EditCompsCreate, NameRules) {
    world.open();
    struct Case {
        std::string typed;
        int pattern;
        std::vector<std::string> seen;
    };
    // Outer blanks are dropped, letters become capitals and illegal characters become underscores:
    // " r 1 " gives R_1. Only blanks leave an empty name, which is invalid. With pattern 0 the
    // name is judged first, and the missing pattern is reported on the next try. "<DELETED>" is
    // the text that deleted rows show, so its brackets must not get through.
    const std::vector<Case> cases = {
        {" r 1 ", 1, {kIllegal + "|R_1"}},
        {"A-1.5", 1, {kIllegal + "|A_1_5"}},
        {"r1", 1, {kExists + "|R1_1"}},
        {"j1", 1, {kExists + "|J1_1"}},  // a component without subtype pins holds it
        {"   ", 1, {kInvalid + "|"}},
        {"R1", 0, {kExists + "|R1_1", kNoPattern + "|R1_1"}},
        {"<DELETED>", 1, {kIllegal + "|_DELETED_"}},
    };
    for (const Case& c : cases) {
        const auto seen = create(c.typed, c.pattern);
        // Guards the indexing below, which would otherwise run past the end when fewer messages
        // came than expected.
        ASSERT_GE(seen.size(), c.seen.size()) << c.typed;
        for (size_t i = 0; i < c.seen.size(); ++i) EXPECT_EQ(seen[i], c.seen[i]) << c.typed << " " << i;
        // Each accepted creation opened the move dialog: cancel it, which removes the new row again.
        if (auto* m = dynamic_cast<frmDialogEditCompsMove*>(ShellForms::loaded(frmDialogEditCompsMove::kName)))
            m->cmdCancel.user().click();
        // The heading plus the six components that have rows.
        EXPECT_EQ(grid().rows(), 7) << c.typed;
        EXPECT_EQ(form().intEditState, 0) << c.typed;
    }
}

TEST_F(EditCompsCreate, NewInsertRecordAndRowThenFinish) {
    world.open();
    const int rowsBefore = grid().rows();
    const auto seen = create("n1", 1, 1);
    EXPECT_TRUE(seen.empty());
    ASSERT_EQ(grid().rows(), rowsBefore + 1);
    // The new row is appended at the end, not sorted in among the others.
    const int r = grid().rows() - 1;
    auto c = form().rowComponent(r);
    ASSERT_TRUE(c);
    EXPECT_EQ(grid().text(r, F::colRefDes), "N1");
    EXPECT_EQ(grid().text(r, F::colPackage), "<NO PACKAGE>");
    // The digit for a created component in the change record; the modified flag beside it is set
    // too.
    EXPECT_EQ(grid().text(r, F::colDetailedFlag), "1000");
    EXPECT_EQ(grid().text(r, F::colCompModified), "1");
    EXPECT_EQ(grid().text(r, F::colCurSurface), "T");
    EXPECT_EQ(grid().text(r, F::colCurRotation), "0");
    EXPECT_EQ(grid().selectedRows(), (std::vector<int>{r}));
    auto* e = world.insert(c->lngDataPosition);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name, "N1");
    EXPECT_EQ(e->insertType, 3);
    EXPECT_EQ(e->mirror, 0);
    EXPECT_EQ(e->inserted, c->intGeometrynumber);
    // A new component starts at half the board's extent. The extent is a double and the
    // component's place a float, so the cast is needed for an exact comparison.
    EXPECT_EQ(c->sglX, static_cast<float>(world.board().dblXExtent / 2));
    EXPECT_EQ(e->x, c->sglX);
    // Counts the matches over the whole collection, because the lookup by key below would not
    // reveal a second entry.
    int tested = 0;
    for (const auto& a : *c->colAttributes()) tested += a->strKeyword == "k7r_test_status";
    EXPECT_EQ(tested, 1);
    EXPECT_EQ(c->colAttributes()->Item("k7r_test_status")->strValue(), "Tested");
    // Until Finish the component is known to the row and the document, not to the model.
    EXPECT_FALSE(world.has("N1"));

    auto& m = frmDialogEditCompsMove::instance();
    ASSERT_TRUE(m.visible());
    m.cmdOK.user().click();  // confirmed even unchanged, since it was just created
    EXPECT_EQ(grid().text(r, F::colDetailedFlag), "1000");
    // Set to 3 so that the 4 expected after Finish is a visible change: the new component has no
    // package yet.
    world.board().intStateAssignPackages = 3;
    form().cmdFinish.user().click();
    ASSERT_TRUE(world.has("N1"));
    // The insert made at creation is the one the model ends up with; Finish does not add another.
    EXPECT_EQ(world.comp("N1").lngDataPosition, c->lngDataPosition);
    EXPECT_EQ(world.board().intStateAssignPackages, 4);
}

TEST_F(EditCompsCreate, AFailedInsertCreatesNothing) {
    world.open();
    // Makes the viewer's insert call return an error. The dialog's input and the answer to the
    // message are both prepared before the click, since the whole creation runs inside it.
    world.viewer().failMember(vxeditor::VxMember::AddInsert, -2);
    world.ui().onModal(D::kName, [&](ui::Form& f) {
        auto& d = static_cast<D&>(f);
        d.cboLandPattern.setListIndex(1);
        d.txtCompName.setText("N2");
        d.cmdOK.user().click();
    });
    world.ui().answerMessage(ui::MsgResult::Ok, std::string("The component could not be created in the CAD view."),
                             std::string("K7R Tracewise"));
    form().cmdCreate.user().click();
    EXPECT_EQ(grid().rows(), 7);
    EXPECT_EQ(form().intEditState, 0);
    // The move dialog normally follows a creation, so it must not be loaded after a failed one.
    EXPECT_EQ(frmDialogEditCompsMove::instance().isLoaded(), false);
}

// The board's inserts in the document as the form left or found them.
struct InsertState {
    int32_t position;
    std::string name;
    double x, y, rotation;
    int16_t mirror, inserted;
    bool shown;
    // Compares every field exactly, so two lists are equal only if no insert has moved, turned,
    // changed its name or been hidden.
    bool operator==(const InsertState&) const = default;
};

// Copies the values out, so a list taken before the edits does not change with the document. Empty
// entity slots and entities that are not inserts are skipped.
std::vector<InsertState> boardInserts(editcomps_test::EditCompsWorld& w) {
    std::vector<InsertState> out;
    for (const auto& e : w.viewer().document().geometry(w.board().intGeometrynumber)->entities)
        if (e && e->isInsert())
            out.push_back({e->position, e->name, e->x, e->y, e->rotation, e->mirror, e->inserted, e->shown});
    return out;
}

// Left in collection order on purpose of the comparison: a Cancel that reordered the components
// would show up as well.
std::vector<std::string> modelNames(editcomps_test::EditCompsWorld& w) {
    std::vector<std::string> out;
    for (const auto& c : *w.board().colComponents())
        out.push_back(c->strReferenceName + "@" + std::to_string(c->sglX) + "," + std::to_string(c->sglY) + "," +
                      std::to_string(c->sglRotation) + c->strSurface);
    return out;
}

TEST_F(EditCompsCreate, CancelAfterACreateRemovesItAndPutsEverythingBack) {
    steps_test::addSecondBoardType(world.project());
    const steps_test::WholeProjectFile saved;
    world.open();
    const auto inserts = boardInserts(world);
    const auto model = modelNames(world);
    std::vector<std::string> rows;
    for (int r = 1; r < grid().rows(); ++r) rows.push_back(grid().text(r, F::colRefDes) + "|" + grid().text(r, F::colCurX));
    // A marker that no real table would contain; if Cancel rebuilt the attribute table, it would
    // be gone.
    mdlBoardProcesses::glblStrComponentAttributes = {{"untouched"}};

    ASSERT_TRUE(create("N1", 1, 1).empty());
    // The position is kept now, because after Cancel there is no row left to ask for it.
    const int32_t n1Pos = form().rowComponent(grid().rows() - 1)->lngDataPosition;
    auto& created = frmDialogEditCompsMove::instance();
    created.txtNewX.setText("77");
    created.cmdOK.user().click();
    // Edits of existing rows around it: moved and turned, renamed, deleted.
    select({"C1"});
    form().cmdMove.user().click();
    auto& m = frmDialogEditCompsMove::instance();
    m.txtNewX.setText("45");
    m.cboNewSide.setListIndex(1);
    m.cmdOK.user().click();
    select({"R1"});
    world.ui().onModal(frmDialogRequestStringValue::kName, [&](ui::Form& f) {
        auto& d = static_cast<frmDialogRequestStringValue&>(f);
        d.txtInput.setText("R7");
        d.cmdOK.user().click();
    });
    form().cmdRenameComp.user().click();
    select({"R2"});
    form().cmdDelete.user().click();
    ASSERT_NE(world.insert(n1Pos), nullptr);
    // Shows that the edits did reach the document. Without this, equal lists after Cancel would
    // prove nothing.
    ASSERT_NE(boardInserts(world), inserts);

    world.ui().answerMessage(ui::MsgResult::Ok);  // lose the changes
    form().cmdCancel.user().click();
    // The project as a whole is compared with its state before opening, apart from the allowance
    // for the shown form.
    EXPECT_TRUE(saved.unchanged({steps_test::shownFormAllowance()}));
    ASSERT_FALSE(form().isLoaded());
    EXPECT_EQ(world.insert(n1Pos), nullptr);
    EXPECT_EQ(boardInserts(world), inserts);
    EXPECT_FALSE(world.has("N1"));
    EXPECT_EQ(modelNames(world), model);
    EXPECT_EQ(world.board().intStateOptEditComps, 0);
    EXPECT_EQ(mdlBoardProcesses::glblStrComponentAttributes, (std::vector<std::vector<std::string>>{{"untouched"}}));

    // Opening again loads the rows from the model, so this also catches leftovers the document
    // comparison cannot see.
    world.open();
    std::vector<std::string> again;
    for (int r = 1; r < grid().rows(); ++r) again.push_back(grid().text(r, F::colRefDes) + "|" + grid().text(r, F::colCurX));
    EXPECT_EQ(again, rows);
}

TEST_F(EditCompsCreate, FinishRebuildsTheAttributeTableOnlyWhenComponentsChanged) {
    using mdlBoardProcesses::glblStrComponentAttributes;
    // Stays in place through a Finish without changes and must be replaced by the Finish that
    // follows real ones.
    const std::vector<std::vector<std::string>> sentinel{{"untouched"}};
    glblStrComponentAttributes = sentinel;
    world.open();
    form().cmdFinish.user().click();  // nothing changed
    ASSERT_FALSE(form().isLoaded());
    EXPECT_EQ(glblStrComponentAttributes, sentinel);

    world.open();
    select({"C1"});
    rename({"C9"});
    ASSERT_TRUE(create("N1", 1, 1).empty());
    frmDialogEditCompsMove::instance().cmdOK.user().click();
    form().cmdFinish.user().click();
    ASSERT_FALSE(form().isLoaded());
    const auto& comps = *world.board().colComponents();
    // One row for each component plus the heading in row 0. The board's seven components and N1
    // make eight, so the table has nine rows.
    ASSERT_EQ(glblStrComponentAttributes.size(), static_cast<size_t>(comps.Count()) + 1);
    EXPECT_EQ(glblStrComponentAttributes[0][0], "x=refdes y=keyword");
    for (const auto& c : comps) {
        // Index 0 is the heading, so a component's index has to be above it. This also keeps a
        // negative value from turning into a huge one in the cast below.
        ASSERT_GT(c->lngAttributeArrayIndex, 0) << c->strReferenceName;
        EXPECT_EQ(glblStrComponentAttributes.at(static_cast<size_t>(c->lngAttributeArrayIndex))[0], c->strReferenceName);
    }
    EXPECT_EQ(glblStrComponentAttributes.at(static_cast<size_t>(world.comp("N1").lngAttributeArrayIndex))[0], "N1");
    // C1 was renamed to C9, so a row under the old name would mean that the table was built from
    // names before the commit.
    for (const auto& row : glblStrComponentAttributes) EXPECT_NE(row[0], "C1");
}

}  // namespace
