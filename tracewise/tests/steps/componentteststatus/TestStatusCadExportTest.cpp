// The form on the CAD-imported project: its load on the real import and the
// Subtype Components step's own trees, and statuses set through the form
// reaching componen.ndf after this Finish, that step's Finish and the export.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "CadProjectWorld.h"
#include "StepsFixture.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Text.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAttributes.h"
#include "model/colComponents.h"
#include "model/colSubtypePins.h"
#include "app/ShellForms.h"
#include "shell/main/ShellGlobals.h"
#include "shell/main/frmProjSummary.h"
#include "steps/componentteststatus/frmBoardOptComponentTestStatus.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/Grid.h"
#include "ui/Keys.h"
#include "ui/Tree.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using F = frmBoardOptComponentTestStatus;
using V = std::vector<std::string>;

namespace {

// MIX with packages: the BGA U2 "Tested", the SO8 U1 "Sampled" with sampling
// on at 25 %, U3 (SO8, pins 1-4 and 5-8 in two subtypes) whose two part
// nodes are moved under "NO TEST" in the step's trees, U4 (SO8) with pins 7
// and 8 "NO TEST", C1 "Maybe", TP1 without a package.
class TestStatusCad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.newProject("CADSTAT", steps_test::CadParts::Status));
        w.addPackages(
            {.boards = {"MIX"},
             .familyOf = [](const std::string& lp) { return lp == "SO8" ? "Gullwing" : lp == "BGA9" ? "ORB2" : "Res"; },
             .subtypeOf = [](const clsComponent& c, const clsPin& pin) -> std::pair<std::string, std::string> {
                 if (c.strReferenceName == "U3") return {"", pin.lngNumber <= 4 ? "SOA" : "SOB"};
                 if (c.strReferenceName == "U4" && pin.lngNumber >= 7)
                     return {"No Test", "NO TESTGullwing|SO8|U4|" + pin.strName};
                 return {};
             }});
        w.project().blnSampling = true;
        w.project().intSamplingPercentage = 25;
        setStatus("U1", "Sampled");
        setStatus("C1", "Maybe");
        if (!ShellForms::isRegistered(frmStepSubtypeComponents::kName)) frmStepSubtypeComponents::registerStep();
        step = &frmStepSubtypeComponents::instance();
        step->open();
        if (ui::Control* c = step->focusButton()) c->setFocus();
        // Both part nodes of U3 moved under "NO TEST" by the step's own move.
        for (const char* key : {"GULLWING|SOA<A>|U3", "GULLWING|SOB<A>|U3"}) {
            ASSERT_TRUE(step->SSTree1.nodes().exists(key)) << key;
            step->SSTree1.user().press(step->SSTree1.nodes().item(key), ui::mouseButton::Left, 0);
            g_strLastToolId = "No Test";
            ASSERT_TRUE(step->moveCompAndPin(true)) << key;
        }
        g_strLastToolId.clear();
        vxeditor::instance().setLogging(true);
        vxeditor::instance().clearCallLog();
    }
    F& open() {
        if (!ShellForms::isRegistered(F::kName)) F::registerStep();
        step->cmdSetCompTestStatus.user().click();
        auto* f = dynamic_cast<F*>(ShellForms::loaded(F::kName));
        if (!f) throw std::logic_error("the form did not open");
        return *f;
    }
    clsComponent& component(const std::string& ref) { return *w.board("MIX").colComponents()->Item(ref); }
    void setStatus(const std::string& ref, const std::string& value) {
        component(ref).colAttributes()->Item("k7r_test_status")->strValue(value);
    }
    std::string status(const std::string& ref) { return component(ref).colAttributes()->Item("k7r_test_status")->strValue(); }
    static int row(F& f, const std::string& ref) { return f.fgCompTestStatus().findRow(ref, 1, F::colRefDes); }
    static std::string cell(F& f, const std::string& ref, int col) { return f.fgCompTestStatus().text(row(f, ref), col); }

    steps_test::CadProjectWorld w;
    frmStepSubtypeComponents* step = nullptr;
};

// The BGA U2 has a ball named C1, as the chip C1 is: colouring C1 or U2
// through Subtype Components' selection and Component Test Status changes no
// pin insert.
TEST_F(TestStatusCad, ColouringAComponentChangesNoPinOfItsName) {
    const auto& doc = vxeditor::instance().document();
    const auto colouredPins = [&] {
        V out;
        for (const auto& g : doc.geometries)
            if (g)
                for (const auto& e : g->entities)
                    if (e && e->isInsert() && e->insertType == 2 && e->colour) out.push_back(g->name + ":" + e->name);
        return out;
    };
    const auto colourOf = [&](const std::string& ref) {
        const auto* e = doc.entity(component(ref).lngDataPosition);
        return e && e->colour ? e->colour->red * 65536 + e->colour->green * 256 + e->colour->blue : -1;
    };
    ASSERT_NE(doc.entity(component("U2").lngDataPosition), nullptr);
    EXPECT_EQ(colouredPins(), V{});
    // Subtype Components: the chip C1's node, then U2's.
    for (const std::string ref : {"C1", "U2"}) {
        ui::Tree::NodePtr picked;
        auto& nodes = step->SSTree1.nodes();
        for (int i = 1; i <= nodes.count() && !picked; ++i)
            if (nodes.item(i)->text() == ref) picked = nodes.item(i);
        ASSERT_TRUE(picked) << ref;
        step->SSTree1.user().press(picked, ui::mouseButton::Left, 0);
        EXPECT_EQ(colourOf(ref), 255 * 65536 + 255 * 256 + 255) << ref;
        EXPECT_EQ(colouredPins(), V{}) << ref;
    }
    // Component Test Status: every row in its status colour, then C1 and U2 set by their cells.
    F& f = open();
    EXPECT_EQ(colouredPins(), V{});
    ui::Grid& g = f.fgCompTestStatus();
    for (const std::string ref : {"C1", "U2"}) {
        g.user().click(row(f, ref), 1);
        g.user().click(row(f, ref), F::colStatus);
        ASSERT_TRUE(g.editing()) << ref;
        g.user().pick(1);  // "No Test"
        EXPECT_EQ(cell(f, ref, F::colStatus), "No Test");
        EXPECT_EQ(colouredPins(), V{}) << ref;
    }
    f.cmdCancel.user().click();
}

TEST_F(TestStatusCad, LoadOnTheImportedBoardAndItsBuiltTrees) {
    F& f = open();
    ui::Grid& g = f.fgCompTestStatus();
    V refs;
    for (int r = 1; r < g.rows(); ++r) refs.push_back(g.text(r, F::colRefDes));
    EXPECT_EQ(refs, (V{"C1", "R1", "R2", "U1", "U2", "U3", "U4"}));  // TP1 has no package
    EXPECT_EQ(cell(f, "U3", F::colStatus), "No Test");
    EXPECT_EQ(status("U3"), "Tested");  // until Finish
    EXPECT_EQ(cell(f, "U1", F::colStatus), "Sampled");
    EXPECT_EQ(cell(f, "C1", F::colStatus), "Maybe");
    EXPECT_EQ(cell(f, "U4", F::colStatus), "Tested");
    EXPECT_EQ(cell(f, "U4", F::colTreeKeys), "\tGULLWING|SO8<A>|U4\tNO TESTGULLWING|SO8<A>|U4\t");
    EXPECT_EQ(cell(f, "U3", F::colTreeKeys), "\tNO TESTGULLWING|SOA<A>|U3\tNO TESTGULLWING|SOB<A>|U3\t");
    EXPECT_EQ(cell(f, "R2", F::colSurface), "B");
    EXPECT_EQ(cell(f, "U2", F::colPackage), "BGA9");
    // Every listed insert is shown and ends in its status colour; TP1 is left alone.
    std::map<std::string, std::string> colour, shown;
    for (const auto& c : vxeditor::instance().callLog()) {
        if (c.member == vxeditor::VxMember::HighlightInserts) {
            const size_t comma = c.arguments.find(',');
            colour[c.arguments.substr(1, comma - 2)] = c.arguments.substr(comma + 8);
        } else if (c.member == vxeditor::VxMember::SetEntityShown) {
            const size_t comma = c.arguments.find(", ");
            shown[c.arguments.substr(comma + 2, c.arguments.find(',', comma + 2) - comma - 2)] =
                c.arguments.substr(c.arguments.rfind(' ') + 1);
        }
    }
    const std::string tested = "95, 95, 95";
    EXPECT_EQ(colour, (std::map<std::string, std::string>{{"C1", tested}, {"R1", tested}, {"R2", tested},
                                                           {"U1", "255, 128, 0"}, {"U2", tested},
                                                           {"U3", "255, 0, 255"}, {"U4", tested}}));
    for (const std::string& ref : refs)
        EXPECT_EQ(shown[std::to_string(component(ref).lngDataPosition)], "True") << ref;
    auto* side = dynamic_cast<frmProjSummary*>(frmProjSummary::sidePanel(F::kSidePanel));
    V summary;
    for (int r = 0; r < 6; ++r) summary.push_back(side->fgSummary->text(r, 1));
    EXPECT_EQ(summary, (V{"7", "7", "4", "1", "0", "1"}));
    EXPECT_EQ(f.UpDown().value(), 25);
    f.cmdCancel.user().click();
    EXPECT_EQ(status("U3"), "Tested");
    EXPECT_EQ(status("U1"), "Sampled");
}

TEST_F(TestStatusCad, StatusesSetThroughTheFormReachTheComponentFile) {
    F& f = open();
    ui::Grid& g = f.fgCompTestStatus();
    const auto apply = [&](const std::string& ref, const std::string& to) {
        g.user().click(row(f, ref), F::colRefDes);
        for (int i = 0; i < f.cboSetTo.listCount(); ++i)
            if (f.cboSetTo.list(i) == to) f.cboSetTo.user().pick(i);
        ASSERT_TRUE(f.cmdApplyToActive.user().click());
        EXPECT_EQ(cell(f, ref, F::colStatus), to);
    };
    apply("R1", "No Test");
    apply("R2", "No Load");
    apply("U2", "Sampled");
    ASSERT_TRUE(f.cmdFinish.user().click());
    EXPECT_EQ(status("R1"), "NO TEST");
    EXPECT_EQ(status("U3"), "NO TEST");
    ASSERT_EQ(ShellForms::loaded(F::kName), nullptr);
    try {
        ASSERT_TRUE(step->actionFinishStep());
    } catch (const ui::ScriptedUi::ProgramEnded&) {
        for (const auto& m : w.ui().messages()) ADD_FAILURE() << m.text;
        throw;
    }
    EXPECT_EQ(component("R1").colSubtypePins()->Item("1")->strFamily, "No Test");

    std::string folder = mdlMain::g_strNdfRoot;
    const bool exported = steps_test::StepsWorld::exportNdfs(folder);
    for (const auto& m : w.ui().messages())
        EXPECT_EQ(m.text.rfind("The output was successfully written", 0), 0u) << m.text;
    ASSERT_TRUE(exported) << folder;
    // The name and test flag of each component record; U3 and U4 are split by
    // subtype into portions, TP1 has no record.
    std::vector<std::string> records;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (compat::upperCase(e.path().filename().string()) != "COMPONEN.NDF") continue;
        std::ifstream in(e.path());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("@", 0) == 0 && line.find("CORVANE_FAKE") == std::string::npos)
                records.push_back(line.substr(1, line.find(' ', line.find(' ') + 1) - 1));
    }
    std::sort(records.begin(), records.end());
    EXPECT_EQ(records, (V{"C1 TRUE", "R1 FALSE", "R2 FALSE", "U1 PARTIAL", "U2 PARTIAL", "U3_2 FALSE", "U3_3 FALSE",
                          "U4_4 TRUE", "U4_5 FALSE"}));
}

// The statuses as entered stay as shown through this Finish, the step's
// Finish, a save and an open, whatever letter case each writer stores.
TEST_F(TestStatusCad, TheShownStatusesOutlastFinishesASaveAndAnOpen) {
    const auto shown = [this](F& f) {
        ui::Grid& g = f.fgCompTestStatus();
        V out;
        for (int r = 1; r < g.rows(); ++r) out.push_back(g.text(r, F::colRefDes) + " " + g.text(r, F::colStatus));
        return out;
    };
    F& f = open();
    ui::Grid& g = f.fgCompTestStatus();
    for (const auto& [ref, to] : {std::pair{"C1", "Tested"}, {"R1", "No Test"}, {"R2", "No Load"}, {"U2", "Sampled"}}) {
        g.user().click(row(f, ref), F::colRefDes);
        for (int i = 0; i < f.cboSetTo.listCount(); ++i)
            if (f.cboSetTo.list(i) == to) f.cboSetTo.user().pick(i);
        ASSERT_TRUE(f.cmdApplyToActive.user().click());
    }
    const V entered = shown(f);
    EXPECT_EQ(entered, (V{"C1 Tested", "R1 No Test", "R2 No Load", "U1 Sampled", "U2 Sampled", "U3 No Test",
                          "U4 Tested"}));
    ASSERT_TRUE(f.cmdFinish.user().click());
    ASSERT_EQ(status("R1"), "NO TEST");
    F& again = open();
    EXPECT_EQ(shown(again), entered) << "after this Finish";
    ASSERT_TRUE(again.cmdFinish.user().click());
    ASSERT_TRUE(step->actionFinishStep());
    ASSERT_TRUE(w.saveAndReopen());
    step = &frmStepSubtypeComponents::instance();
    step->open();
    EXPECT_EQ(shown(open()), entered) << "after a save and an open";
}

}  // namespace
