// The fields-of-view step on the CAD-imported project: MIX placed twice on the
// panel (MIX-1, MIX-2 mirrored) beside TOPS and BOTS, the board OFF on no
// panel with its thickness group and finished steps, machine M830 of series
// Fell, three decimals and the rule set 0 to 16, 16.1 to 22, 22.1 to "Max".
#include <algorithm>
#include <memory>

#include "CadProjectWorld.h"
#include "FovWorld.h"
#include "model/clsAlignmentGroup.h"
#include "model/colAlignmentGroups.h"

namespace fov_test {
namespace {

class FovCad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.newProject("CADPROJ", steps_test::CadParts::Extra));
        w.addPackages();
        w.useFovRules();
        w.addReferences();
        Form::registerStep();
        OptionMenuForm::registerMenus();
    }
    Form& open() { return openFromPanelMenu(w.box); }

    steps_test::CadProjectWorld w;
};

TEST_F(FovCad, OpensWithTheImportedPanelsPackagesAndDrawing) {
    Form& f = open();
    ASSERT_TRUE(FovWorld::isOpen());
    EXPECT_EQ(FovWorld::rows(f.fgPitchSettings, 4),
              (Strings{"From|To|Field Of View|Snap|Resolution", "0.000|16.05|400|10|1024",
                       "16.051|22.05|650|10|1024", "22.051|50.000|800|10|1024"}));  // the gaps split
    // Counts: MIX's parts twice (two instances), TOPS's and BOTS's once; SPARE, used on OFF only, has no row.
    EXPECT_EQ(FovWorld::rows(f.fgPackages, 5),
              (Strings{"Package|Pin Count|Pitch|FOV/Resolution|Exception|", "CHIP12|2|12.000|400/1024||5",
                       "SO8|8|20.000|650/1024||2", "CHIP50|2|50.000|650/512|X|3"}));
    EXPECT_EQ(FovWorld::fovEditors(), 1);
    Strings copies = FovWorld::inserts(f.intFovGeometry);
    std::sort(copies.begin(), copies.end());
    EXPECT_EQ(copies, (Strings{"CHIP12", "CHIP50", "SO8"}));
}

// A bound edited, Apply (CHIP50's exception lost, then put on group 2's
// combination) and Finish: the rule set, the pins (SPARE's, on no instance,
// left alone), the thickness states of the panel's boards only, the alignment
// groups' FOVs; then a save and an open.
TEST_F(FovCad, FinishAfterABoundEditThenSaveAndOpen) {
    for (const auto& pin : *gProject->colPackages()->Item("SPARE")->colPins()) pin->intFOV = 260;
    Form& f = open();
    editCell(f.fgPitchSettings, 1, 1, "12.5");
    w.ui().answerMessage(ui::MsgResult::Yes, kLostExceptionQuestion);
    ASSERT_TRUE(f.cmdApply.user().click());
    EXPECT_EQ(FovWorld::rows(f.fgPackages, 4)[3], "CHIP50|2|50.000|800/1024|");
    editCell(f.fgPackages, rowOf(f.fgPackages, "CHIP50"), 3, "650/1024");
    EXPECT_EQ(FovWorld::rows(f.fgPackages, 4)[3], "CHIP50|2|50.000|650/1024|X");
    ASSERT_TRUE(f.cmdFinish.user().click());
    ASSERT_FALSE(FovWorld::isOpen());
    const Strings rules = ruleTexts();
    EXPECT_EQ(rules,
              (Strings{"0|12.5|400|10|1024|", "12.501|22.05|650|10|1024|", "22.051|50|800|10|1024|", "0"}));
    const Strings chip12 = {"400/1024", "400/1024"}, so8(8, "650/1024"), spare = {"260/1024", "260/1024"};
    const Strings chip50 = {"650/1024 X", "650/1024 X"};
    const auto pins = [&](const std::string& p) {
        Strings out;
        for (const auto& pin : *gProject->colPackages()->Item(p)->colPins())
            out.push_back(std::to_string(pin->intFOV) + "/" + std::to_string(pin->intResolution) +
                          (pin->blnFOVException ? " X" : ""));
        return out;
    };
    EXPECT_EQ(pins("CHIP12"), chip12);
    EXPECT_EQ(pins("SO8"), so8);
    EXPECT_EQ(pins("SPARE"), spare);
    EXPECT_EQ(pins("CHIP50"), chip50);
    EXPECT_EQ(w.board("MIX").intStateBoardThickness, 4);  // on the panel, with a group
    EXPECT_EQ(w.board("OFF").intStateBoardThickness, 3);  // on no panel
    EXPECT_EQ(w.board("TOPS").intStateBoardThickness, 0);
    EXPECT_EQ(w.board("MIX").colAlignmentGroups()->Item(1)->dblFOV, 400);
    EXPECT_EQ(w.board("MIX").colAlignmentGroups()->Item(2)->dblFOV, 650);
    EXPECT_EQ(w.board("MIX").intStateSelectAlignmentPoints, 3);
    EXPECT_EQ(w.project().intStateOptSetFOV, 3);

    ASSERT_TRUE(w.saveAndReopen());
    // The file keeps the ends of the pitch scale as the bound words.
    EXPECT_EQ(ruleTexts(),
              (Strings{"Min|12.5|400|10|1024|", "12.501|22.05|650|10|1024|", "22.051|Max|800|10|1024|", "0"}));
    EXPECT_EQ(pins("CHIP12"), chip12);
    EXPECT_EQ(pins("SO8"), so8);
    EXPECT_EQ(pins("SPARE"), spare);
    EXPECT_EQ(pins("CHIP50"), chip50);
}

}  // namespace
}  // namespace fov_test
