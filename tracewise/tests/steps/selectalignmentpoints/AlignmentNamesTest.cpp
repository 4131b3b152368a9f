// Reference designators and pin names with "_", "/", "|", blanks and
// non-ASCII text: picked at board and panel level, refused a second time,
// marked, deleted and stored under their exact names.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "AlignmentWorld.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsSubtypePin.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colComponents.h"
#include "model/colFiducials.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"

namespace alignment {
namespace {

struct Names {
    std::string component;
    std::string pin;
};
// GoogleTest finds this through the namespace of Names, so it has to stay next to the type. The
// quotes make blanks in a name visible in a failure message.
void PrintTo(const Names& n, std::ostream* os) { *os << "'" << n.component << "' '" << n.pin << "'"; }

// The component at (60, 40) of the board, a two-pad part at pitch 1 (FOV 400):
// its pad `pin` at (59.5, 40) and pad "2" at (60.5, 40), in the model and the drawing.
struct NamesWorld : AlignmentWorld {
    // Builds the same part twice, in the model and in the drawing. Names and places must agree in
    // both: a click finds the pad in the drawing, and the form then looks up the component and pin
    // in the model.
    explicit NamesWorld(const Names& n) {
        clearGroups();
        drawPanel();
        auto package = project().colPackages()->Add("NAMED2", 0, true, "Res", 0, 0, 0, "PackageLibrary", "New Package",
                                                    0, 0, "NAMED2");
        auto comp = board().colComponents()->Add(n.component, 0, 0, "NAMED_LP", 60, 40, 0, "T", true, n.component);
        comp->strPackageName = "NAMED2";
        comp->strFamily = "Res";
        int32_t number = 1;
        // The offsets -0.5 and 0.5 are relative to the part. The package keeps them as they are,
        // the component adds its own place: 60 - 0.5 = 59.5 and 60 + 0.5 = 60.5.
        for (const auto& [pin, x] : {std::pair<std::string, double>{n.pin, -0.5}, {"2", 0.5}}) {
            package->colPins()->Add(pin, number, "Rectangle", 0.3, 0.2, 0, x, 0, 90, 0, 1.0, "Res", "", true, x, 0,
                                    "Rectangle", 0.4, 0.3, 0, 2, pin);
            comp->colSubtypePins()->Add(pin, number, "Res", "Default", -1, -1, 60 + x, 40, "T", pin)->blnTop = true;
            ++number;
        }
        vxeditor::VxControl& vx = vxeditor::instance();
        int16_t lp = 0, pad = 0;
        int32_t pos = 0;
        // The calls return 0 on success and hand back the new geometry's number through the last
        // argument. The pad has to exist before the part can insert it, and the part before the
        // board can.
        EXPECT_EQ(vx.addGeometry("NAMEDPAD", 0, 0, pad), 0);
        EXPECT_EQ(vx.addRectangle(pad, -0.2, 0.2, -0.15, 0.15, padLayer, 0, true, pos), 0);
        EXPECT_EQ(vx.addGeometry("NAMED_LP", 0, 3, lp), 0);
        EXPECT_EQ(vx.addInsert(lp, pad, n.pin, 2, -0.5, 0, 0, 0, padLayer, pos), 0);
        EXPECT_EQ(vx.addInsert(lp, pad, "2", 2, 0.5, 0, 0, 0, padLayer, pos), 0);
        // Puts the part into geometry 2, the board, under the component's name. The names of the
        // nested inserts are what a click reports, so they carry the names under test.
        EXPECT_EQ(vx.addInsert(2, lp, n.component, 3, 60, 40, 0, 0, padLayer, pos), 0);
        project().blnWorkByPinName = true;
    }
};

class NamedPads : public ::testing::TestWithParam<Names> {};

TEST_P(NamedPads, ArePickedRefusedAgainMarkedDeletedAndStoredByTheirExactNames) {
    const Names n = GetParam();
    NamesWorld w(n);
    w.board().intStateSelectAlignmentPoints = 1;
    const int16_t geom = static_cast<int16_t>(w.project().intCurrentPanelGeometryNumber);
    // Counted before any pick, so that the end of the test can show that the panel drawing is as
    // it was.
    const int panelEntities = AlignmentWorld::entities(geom);
    {
        // This reference ends with its block. Finish closes the form, and the second block opens
        // it again.
        Form& f = w.open();
        // Board level: the row names the component and the pin as they are.
        AlignmentWorld::clickAt(59.5, 40);
        ASSERT_EQ(f.fgAlignmentGroup1.rows(), 2) << ShellSandbox::look();
        EXPECT_EQ(f.fgAlignmentGroup1.text(1, 0), n.component);
        EXPECT_EQ(f.fgAlignmentGroup1.text(1, 1), n.pin);
        // The second click on the same pad must bring this message and leave the grid at one pin.
        // The comparison therefore has to recognise the name even when it contains a separator.
        w.ui().answerMessage(ui::MsgResult::Ok, "The selected pin already exists in Group 1");
        AlignmentWorld::clickAt(59.5, 40);
        EXPECT_EQ(f.fgAlignmentGroup1.rows(), 2);
        // Groups 2 and 3 get one pin each, because Finish is checked with all three groups filled.
        EXPECT_TRUE(f.optAlignmentGroup2.user().click());
        AlignmentWorld::clickAt(60.5, 40);
        EXPECT_TRUE(f.optAlignmentGroup3.user().click());
        AlignmentWorld::clickAt(18.5, 21.5);  // A1 of U1
        ASSERT_TRUE(f.cmdFinish.enabled()) << ShellSandbox::look();
        EXPECT_TRUE(f.cmdFinish.user().click());
        const auto& groups = *w.board().colAlignmentGroups();
        ASSERT_EQ(groups.Count(), 3);
        const auto& p = *groups.Item(1)->colAlignmentPoints()->Item(1);
        EXPECT_EQ(p.strComponent, n.component);
        EXPECT_EQ(p.strPin, n.pin);
        EXPECT_EQ(p.dblXLoc, 59.5);
    }
    {
        // Panel level: the pad on the mirrored B2 gets its marker and record; deletion takes both.
        w.ui().answerMessage(ui::MsgResult::Yes,
                             "All prior alignment point data will be lost from all board(s).\nThis action cannot be "
                             "undone by cancelling.\n\nAre you sure you want to continue?");
        Form& f = w.open();
        // The points stored by the first block are what brings up the question queued above.
        // Without them the change to panel level would not ask.
        EXPECT_TRUE(f.optAlignPanel.user().click());
        ASSERT_TRUE(f.optAlignPanel.value());
        // Mirroring moves just the x of the pad here, so y stays 40.
        AlignmentWorld::clickAt(AlignmentWorld::onB2(59.5, 40).first, 40);
        ASSERT_EQ(f.fgAlignmentGroup1.rows(), 2) << ShellSandbox::look();
        EXPECT_EQ(f.fgAlignmentGroup1.text(1, 0), n.component);
        EXPECT_EQ(f.fgAlignmentGroup1.text(1, 1), n.pin);
        // The parts are joined with underscores and nothing is escaped: U_1 and A_1 give
        // DummyPin_Group1_U_1_A_1. Such a name can't be split back into component and pin for
        // certain.
        EXPECT_EQ(AlignmentWorld::insertsNamed(geom, "DummyPin_Group1_" + n.component + "_" + n.pin), 1);
        ASSERT_EQ(f.markers().size(), 1u);
        EXPECT_TRUE(w.panel().colFiducials()->Exists("Group1"));
        // Deletion works on the selected row, so row 1, the first below the heading, is clicked
        // first.
        EXPECT_TRUE(f.fgAlignmentGroup1.user().click(1, 0));
        EXPECT_TRUE(f.cmdDeleteRows.user().click());
        EXPECT_EQ(f.fgAlignmentGroup1.rows(), 1);
        EXPECT_TRUE(f.markers().empty());
        EXPECT_FALSE(w.panel().colFiducials()->Exists("Group1"));
        // The marker's insert is gone from the drawing as well, not just from the form's list.
        EXPECT_EQ(AlignmentWorld::entities(geom), panelEntities);
    }
}

// A pad one block deeper in the component gives a value of three fields
// ("U7/S/1"): the pad checks run on the first two and nothing is added.
TEST(AlignmentNames, AValueOfThreeFieldsAddsNothing) {
    // The component U7 with a pin S really exists, so the first two fields of U7/S/1 name a valid
    // pin. The value is therefore refused for its third field and not for an unknown name.
    NamesWorld w(Names{"U7", "S"});
    vxeditor::VxControl& vx = vxeditor::instance();
    int16_t pad = 0, sub = 0, nest = 0;
    int32_t pos = 0;
    EXPECT_EQ(vx.addGeometry("NESTPAD", 0, 0, pad), 0);
    EXPECT_EQ(vx.addRectangle(pad, -0.2, 0.2, -0.15, 0.15, w.padLayer, 0, true, pos), 0);
    EXPECT_EQ(vx.addGeometry("NEST_SUB", 0, 0, sub), 0);
    EXPECT_EQ(vx.addInsert(sub, pad, "1", 2, 0, 0, 0, 0, w.padLayer, pos), 0);
    EXPECT_EQ(vx.addGeometry("NEST_LP", 0, 3, nest), 0);
    EXPECT_EQ(vx.addInsert(nest, sub, "S", 2, 0, 0, 0, 0, w.padLayer, pos), 0);
    // A second insert called U7, placed 10 above the real one so that the click hits the nested
    // pad alone. Pad 1 in S in U7 gives the three fields.
    EXPECT_EQ(vx.addInsert(2, nest, "U7", 3, 60, 50, 0, 0, w.padLayer, pos), 0);
    Form& f = w.open();
    AlignmentWorld::clickAt(60, 50);
    EXPECT_EQ(frmPlexoraGraphicPanel::instance().StatusBar.panelText(1), "Comp/Pin = U7/S/1");
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 1);
    // The pick is dropped without a message.
    EXPECT_TRUE(w.ui().messages().empty());
    AlignmentWorld::clickAt(59.5, 40);  // the same pin as a two-field value is taken
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 2);
}

// The characters tried are ones that the program itself puts between names, as in U7/S/1 or
// DummyPin_Group1, along with blanks and UTF-8 text. The last literals are split before the 1
// because a hex escape takes in all hex digits that follow it, so \xa41 would be read as a single
// escape. No name function is given: these names would not do as test names, so the cases are
// numbered.
INSTANTIATE_TEST_SUITE_P(Names, NamedPads,
                         ::testing::Values(Names{"U_1", "A_1"}, Names{"U/1", "A1"}, Names{"U9", "A/1"},
                                           Names{"U|1", "A|1"}, Names{"U 1", "A 1"},
                                           Names{"U\xc3\xa4" "1", "\xc3\x9f" "1"}));

}  // namespace
}  // namespace alignment
