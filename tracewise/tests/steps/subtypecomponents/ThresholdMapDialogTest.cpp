/*
 * Runs the dialog that maps a board's subtypes to library threshold subtypes, opened from the step
 * form's button, and checks when its edits reach the project. The dialog is modal, so each test
 * registers a handler first and then clicks the button; the handler edits and closes the dialog
 * before the click returns. Values are read back from the project's tuned thresholds, both while
 * the dialog is open and after it has closed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SubtypeStepFixture.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/clsThreshTuned.h"
#include "model/colThreshTuned.h"
#include "steps/subtypecomponents/frmDialogThresholdSubtypeMap.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/ScriptedUi.h"

using steps_test::SubtypeWorld;

namespace {

class ThresholdMapTest : public ::testing::Test {
protected:
    ThresholdMapTest() {
        w.board().blnSubtypeBySurface = false;
        // The step is opened first, as that registers the board's subtypes in the tuned map; the
        // library names and mappings are then laid over it.
        step = &w.openStep();
        // Gullwing has library subtypes; its map also holds another board's subtype.
        clsThreshTuned& g = *w.project().colThresholdsTuned()->Item("GULLWING");
        g.dictSubtypeList()->Set("LibB", 1);
        g.dictSubtypeList()->Set("liba", 2);
        g.dictSubtypeMap()->Set("OTHERBOARD", "LibB");
        g.dictSubtypeMap()->Set("QFPLONG", "LibB");
    }
    clsThreshTuned& gull() { return *w.project().colThresholdsTuned()->Item("GULLWING"); }
    SubtypeWorld w;
    frmStepSubtypeComponents* step = nullptr;
};

}  // namespace

TEST_F(ThresholdMapTest, EditsReachTheProjectByApplyOnly) {
    w.ui().onModal(frmDialogThresholdSubtypeMap::kName, [&](ui::Form& f) {
        auto& d = static_cast<frmDialogThresholdSubtypeMap&>(f);
        ASSERT_EQ(d.cboFamily.listCount(), 1);
        EXPECT_EQ(d.strCurrentFamily, "Gullwing");
        auto& g = d.fgSubtypeMapping;
        // The default choice comes first, then the library names sorted without regard to case, so
        // "liba" precedes "LibB" although it was added later.
        EXPECT_EQ(g.colComboList(1), "Use Default|liba|LibB");
        // One heading row and three subtypes of this board; OTHERBOARD is in the map but gets no
        // row.
        ASSERT_EQ(g.rows(), 4);  // QFPLONG, QFPSHORT, QFP32 as the map holds them
        EXPECT_EQ(g.text(1, 0), "QFPLONG");
        EXPECT_EQ(g.text(1, 1), "LibB");
        EXPECT_EQ(g.text(2, 1), "Use Default");
        EXPECT_FALSE(d.cmdApply.enabled());
        // Column 0 is not edited; choosing a value in column 1 enables Apply.
        bool cancel = false;
        g.beforeEdit.raise(1, 0, cancel);
        EXPECT_TRUE(cancel);
        cancel = false;
        g.beforeEdit.raise(2, 1, cancel);
        EXPECT_FALSE(cancel);
        // The edit is played in two steps, the text and then the afterEdit event, after which
        // Apply is enabled.
        g.setText(2, 1, "liba");
        g.afterEdit.raise(2, 1);
        EXPECT_TRUE(d.cmdApply.enabled());
        d.cmdApply.user().click();
        EXPECT_FALSE(d.cmdCancel.enabled());
        EXPECT_EQ(gull().dictSubtypeMap()->Item("QFPSHORT"), "liba");
        // Another board's mapping survives; later edits wait for the next Apply.
        EXPECT_EQ(gull().dictSubtypeMap()->Item("OTHERBOARD"), "LibB");
        g.setText(1, 1, "Use Default");
        // Storing takes the grid's edit into the dialog only, so the project still says LibB.
        d.storeForTest();
        EXPECT_EQ(gull().dictSubtypeMap()->Item("QFPLONG"), "LibB");
        // Apply left Cancel disabled, so it is enabled by hand to close the dialog with the second
        // edit pending.
        d.cmdCancel.setEnabled(true);
        d.cmdCancel.user().click();
    });
    step->cmdSubtypeMap.user().click();
    // Cancelling drops the pending QFPLONG edit but does not undo the QFPSHORT value already
    // applied.
    EXPECT_EQ(gull().dictSubtypeMap()->Item("QFPLONG"), "LibB");
    EXPECT_EQ(gull().dictSubtypeMap()->Item("QFPSHORT"), "liba");
}

TEST_F(ThresholdMapTest, WithoutLibraryThresholdsOnlyImportAndCancel) {
    // Gullwing was the one family offered, so emptying its library list leaves the dialog with
    // nothing to map to.
    gull().dictSubtypeList()->RemoveAll();
    w.ui().onModal(frmDialogThresholdSubtypeMap::kName, [&](ui::Form& f) {
        auto& d = static_cast<frmDialogThresholdSubtypeMap&>(f);
        EXPECT_FALSE(d.cboFamily.enabled());
        EXPECT_FALSE(d.cmdOK.enabled());
        EXPECT_FALSE(d.cmdApply.enabled());
        EXPECT_TRUE(d.cmdImportData.enabled());
        d.cmdCancel.user().click();
    });
    step->cmdSubtypeMap.user().click();
    ASSERT_EQ(w.ui().messages().size(), 1u);
    EXPECT_EQ(w.ui().messages()[0].text,
              "The package libraries used do not contain any thresholds for the families in this project.");
}
