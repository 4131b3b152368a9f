/*
 * Checks how the list of pins that are not tested or not loaded affects the alignment, board
 * thickness and camera data of the board. For the table of cases, run builds a new world, applies
 * the case's preparation, opens the step, sets the pin list and calls
 * determineInterProcessDependencies. It returns the counts and states as plain values, which are
 * compared field by field. The preparation has to come before the step opens and the pin list
 * after it. A separate test follows the camera settings of one component down to its pins.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SubtypeStepFixture.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colSubtypePins.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"

using steps_test::SubtypeWorld;
using Pins = std::vector<std::pair<std::string, std::string>>;

namespace {

// Filled by position, so the order of the fields matters: {true, 0, 4, 0, 4, 3} means something
// changed, no alignment points with state 4, no thickness groups with state 4, and camera state 3.
struct Outcome {
    bool result;
    int alignmentPoints, alignmentState, thicknessGroups, thicknessState, cameraState;
};

Outcome run(const Pins& pins, const std::function<void(SubtypeWorld&)>& prepare = {}) {
    SubtypeWorld w;
    clsBoard& b = w.board();
    b.intStateOptEditCameraFile = 3;
    // Collections count from 1. Every component starts on the board camera, so a camera exception
    // exists only where a case sets one up.
    for (int32_t i = 1; i <= b.colComponents()->Count(); ++i) b.colComponents()->Item(i)->blnUseBoardCamera = true;
    // An empty function tests false, so cases without a preparation pass {} and run on the plain
    // fixture.
    if (prepare) prepare(w);
    frmStepSubtypeComponents& f = w.openStep();
    // The list is set directly instead of moving pins in the tree, so it may name any pin a case
    // needs.
    f.dictNoTestNoLoadPins = pins;
    const bool r = f.determineInterProcessDependencies();
    return {r, b.colAlignmentGroups()->Item(1)->colAlignmentPoints()->Count(), b.intStateSelectAlignmentPoints,
            b.clsBoardThicknessPoints()->colBoardThicknessGroups()->Count(), b.intStateBoardThickness,
            b.intStateOptEditCameraFile};
}

}  // namespace

TEST(SubtypeDependencies, LaterStepsLoseTheUntestedPins) {
    struct Case {
        const char* what;
        Pins pins;
        std::function<void(SubtypeWorld&)> prepare;
        Outcome expected;
    };
    // State 3 turns to 4 when the step's data changes, while 2 and 4 stay as they are. For U1 A1
    // the one point and the one thickness group both go, so 1, 3 becomes 0, 4 twice. A FOV of 123
    // is left alone with an empty list, but with U1 B2 it is corrected: the point stays, yet the
    // state becomes 4 and the result true.
    const std::vector<Case> cases = {
        {"nothing untested: nothing changes, not even a wrong FOV", {},
         [](SubtypeWorld& w) { w.board().colAlignmentGroups()->Item(1)->dblFOV = 123; }, {false, 1, 3, 1, 3, 3}},
        {"the alignment and thickness pin", {{"U1", "A1"}}, {}, {true, 0, 4, 0, 4, 3}},
        {"another pin of U1", {{"U1", "B2"}}, {}, {false, 1, 3, 1, 3, 3}},
        {"an unfinished alignment step keeps its state", {{"U1", "A1"}},
         [](SubtypeWorld& w) { w.board().intStateSelectAlignmentPoints = 2; }, {true, 0, 2, 0, 4, 3}},
        {"a wrong FOV is corrected and counts", {{"U1", "B2"}},
         [](SubtypeWorld& w) { w.board().colAlignmentGroups()->Item(1)->dblFOV = 123; }, {true, 1, 4, 1, 3, 3}},
        {"a camera exception", {{"R1", "1"}},
         [](SubtypeWorld& w) { w.board().colComponents()->Item("R1")->blnThisCameraForAllPins = true; },
         {true, 1, 3, 1, 3, 4}},
        {"a pin name with a blank", {{"U1", "A 1"}},
         [](SubtypeWorld& w) {
             // Only the alignment point is renamed, so the point is lost while the thickness group
             // keeps its count of 1 and state 3.
             w.board().colAlignmentGroups()->Item(1)->colAlignmentPoints()->Item(1)->strPin = "A 1";
         },
         {true, 0, 4, 1, 3, 3}},
        {"a state already invalid stays", {{"U1", "A1"}},
         [](SubtypeWorld& w) { w.board().intStateBoardThickness = 4; }, {true, 0, 4, 0, 4, 3}},
    };
    for (const Case& c : cases) {
        const Outcome o = run(c.pins, c.prepare);
        const Outcome& e = c.expected;
        EXPECT_EQ(o.result, e.result) << c.what;
        EXPECT_EQ(o.alignmentPoints, e.alignmentPoints) << c.what;
        EXPECT_EQ(o.alignmentState, e.alignmentState) << c.what;
        EXPECT_EQ(o.thicknessGroups, e.thicknessGroups) << c.what;
        EXPECT_EQ(o.thicknessState, e.thicknessState) << c.what;
        EXPECT_EQ(o.cameraState, e.cameraState) << c.what;
    }
}

// With both pins of R1 listed, the component returns to the board camera and each pin's contrast
// goes from 5 to -1. The component's own contrast of 7 is not reset.
TEST(SubtypeDependencies, CameraExceptionGoesForTheWholeComponent) {
    SubtypeWorld w;
    clsComponent& r1 = *w.board().colComponents()->Item("R1");
    r1.blnUseBoardCamera = false;
    r1.intContrast = 7;
    for (int32_t i = 1; i <= r1.colSubtypePins()->Count(); ++i) r1.colSubtypePins()->Item(i)->intContrast = 5;
    frmStepSubtypeComponents& f = w.openStep();
    f.dictNoTestNoLoadPins = {{"R1", "1"}, {"R1", "2"}};
    f.determineInterProcessDependencies();
    EXPECT_TRUE(r1.blnUseBoardCamera);
    EXPECT_FALSE(r1.blnThisCameraForAllPins);
    EXPECT_EQ(r1.intContrast, 7);
    for (int32_t i = 1; i <= r1.colSubtypePins()->Count(); ++i) EXPECT_EQ(r1.colSubtypePins()->Item(i)->intContrast, -1);
}
