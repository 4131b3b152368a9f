#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "EditorWorld.h"
#include "model/clsPad.h"
#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colPads.h"
#include "shell/main/frmDialogRequestStringValue.h"
#include "ui/ScriptedUi.h"

using namespace lpe_test;

namespace {

std::vector<int> selected(const ui::Grid& g) { return g.selectedRows(); }

std::vector<std::string> selectedNames(const ui::Grid& g) {
    std::vector<std::string> out;
    for (int r : g.selectedRows()) out.push_back(g.text(r, E::colPadName));
    return out;
}

vxeditor::VxColour colourOf(EditorWorld& x, const E& e, int row) {
    const auto* entity = x.vx().document().entity(std::stoi(e.vsgLandPattern.text(row, E::colDataPos)));
    return entity && entity->colour ? *entity->colour : vxeditor::VxColour{-1, -1, -1};
}

// Answers the pad-number dialog with each text in turn; an empty text presses Cancel.
struct NumberDialog {
    std::deque<std::string> answers;
    int shown = 0;
    void install(EditorWorld& x) {
        x.w.ui().onModal(frmDialogRequestStringValue::kName, [this](ui::Form& f) {
            auto& d = static_cast<frmDialogRequestStringValue&>(f);
            ++shown;
            EXPECT_EQ(d.caption(), "Unique Pad Number Undetermined");
            const std::string a = answers.empty() ? std::string() : answers.front();
            if (!answers.empty()) answers.pop_front();
            if (a.empty()) {
                d.cmdCancel.user().click();
                return;
            }
            d.txtInput.setText(a);
            d.cmdOK.user().click();
        });
    }
};

}  // namespace

TEST(LandPatternEditorGraphic, WindowsFromEveryCornerSelectTheSamePadsEdgesInside) {
    EditorWorld x;
    x.w.project().intDecimalPlaces = 2;
    E& e = x.open();
    ui::Grid& g = e.vsgLandPattern;
    // SO8: pads 1 to 4 at x -110, y 75 to -75, each 80 x 24 (x -150 to -70).
    struct Window {
        float x1, y1, x2, y2;
    };
    for (const Window& w : {Window{-150, -87, -70, 87}, Window{-70, 87, -150, -87}, Window{-150, 87, -70, -87},
                            Window{-70, -87, -150, 87}}) {
        e.UnselectePads();
        e.handleWindowSelection(w.x1, w.y1, w.x2, w.y2, 1, 0, 0, 0, false);
        EXPECT_EQ(selectedNames(g), (std::vector<std::string>{"1", "2", "3", "4"}));
    }
    // One display step short on either edge leaves the outer pads out.
    e.UnselectePads();
    e.handleWindowSelection(-150, -86.99f, -70, 86.99f, 1, 0, 0, 0, false);
    EXPECT_EQ(selectedNames(g), (std::vector<std::string>{"2", "3"}));
    // The window adds: 2 and 3 stay; pad 1 turned by 90 in the grid lies across the window.
    EXPECT_TRUE(EditorWorld::edit(g, 1, E::colRotation, "90"));
    e.UnselectePads();
    g.setRowSelected(2, true);
    e.handleWindowSelection(-150, -87, -70, 87, 1, 0, 0, 0, false);
    EXPECT_EQ(selectedNames(g), (std::vector<std::string>{"2", "3", "4"}));
    // A name edited but not applied has no working pad: the window passes it by.
    e.UnselectePads();
    g.setText(3, E::colPadName, "X3");
    e.handleWindowSelection(-150, -87, -70, 87, 1, 0, 0, 0, false);
    EXPECT_EQ(selectedNames(g), (std::vector<std::string>{"2", "4"}));
    g.setText(3, E::colPadName, "3");
    e.UnselectePads();
    g.setRowSelected(2, true);
    e.handleWindowSelection(-150, -87, -70, 87, 1, 0, 0, 0, false);
    // The selected pads in "Marked", the others grey.
    EXPECT_EQ(colourOf(x, e, 2), (vxeditor::VxColour{128, 128, 255}));
    EXPECT_EQ(colourOf(x, e, 5), (vxeditor::VxColour{95, 95, 95}));
}

TEST(LandPatternEditorGraphic, PicksToggleWithCtrlAndOddValuesSelectNothing) {
    EditorWorld x;
    E& e = x.open();
    ui::Grid& g = e.vsgLandPattern;
    e.handleSelectedItem("PIN", "SO8/5", false);
    EXPECT_EQ(selectedNames(g), (std::vector<std::string>{"5"}));
    EXPECT_TRUE(e.cmdEditGroup.enabled());
    EXPECT_EQ(colourOf(x, e, 5), (vxeditor::VxColour{128, 128, 255}));
    e.handleSelectedItem("PIN", "SO8/1", true);
    EXPECT_EQ(selectedNames(g), (std::vector<std::string>{"1", "5"}));
    e.handleSelectedItem("PIN", "SO8/5", true);
    EXPECT_EQ(selectedNames(g), (std::vector<std::string>{"1"}));
    EXPECT_EQ(colourOf(x, e, 5), (vxeditor::VxColour{95, 95, 95}));
    // A plain pick of the selected row leaves it the only one.
    e.handleSelectedItem("PIN", "SO8/2", true);
    e.handleSelectedItem("PIN", "SO8/1", false);
    EXPECT_EQ(selectedNames(g), (std::vector<std::string>{"1"}));
    for (const char* value : {"5", "SO8/x/5", "SO8/9"}) {
        e.handleSelectedItem("PIN", "SO8/2", false);
        e.handleSelectedItem("PIN", value, false);
        EXPECT_TRUE(selected(g).empty()) << value;
        EXPECT_FALSE(e.cmdEditGroup.enabled()) << value;
    }
}

TEST(LandPatternEditorGraphic, AddPadProposalsAndTheNumberDialog) {
    EditorWorld x;
    E& e = x.open();
    ui::Grid& g = e.vsgLandPattern;
    const int p3 = rowOf(e.vsgPadStack, E::colStackName, "P3");
    e.vsgPadStack.user().click(p3, 0);
    NumberDialog dialog;
    dialog.install(x);
    auto numbers = [&](const std::vector<std::pair<std::string, std::string>>& rows) {
        for (int r = 1; r < g.rows(); ++r) {
            const auto& [name, number] = rows[std::min<size_t>(r - 1, rows.size() - 1)];
            g.setText(r, E::colPadName, r - 1 < static_cast<int>(rows.size()) ? name : "Z" + std::to_string(r));
            g.setText(r, E::colPadNo, r - 1 < static_cast<int>(rows.size()) ? number : "0");
        }
    };
    // Names 1, 2, 10: 11 without a dialog. Names A1, A2 numbered 1, 2: 3.
    numbers({{"1", "1"}, {"2", "2"}, {"10", "10"}});
    e.cmdAdd.user().click();
    EXPECT_TRUE(x.vx().document().display.pointPicking);
    e.handleAddWindowSelection(0, 0);
    EXPECT_EQ(g.text(g.rows() - 1, E::colPadName), "11");
    EXPECT_FALSE(x.vx().document().display.pointPicking);
    g.removeItem(g.rows() - 1);
    numbers({{"A1", "1"}, {"A2", "2"}});
    e.cmdAdd.user().click();
    e.handleAddWindowSelection(0, 0);
    EXPECT_EQ(g.text(g.rows() - 1, E::colPadName), "3");
    EXPECT_EQ(dialog.shown, 0);
    g.removeItem(g.rows() - 1);
    // 32766: the proposal 32767 is refused; the three messages, then a good answer.
    numbers({{"A1", "32766"}, {"5", "6"}});
    dialog.answers = {"5", "0", "6", "40"};
    x.w.ui().clearRecords();
    e.cmdAdd.user().click();
    e.handleAddWindowSelection(0, 0);
    EXPECT_EQ(dialog.shown, 4);
    std::vector<std::string> texts;
    for (const auto& m : x.w.ui().messages()) texts.push_back(m.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Entered value of 5 does not make for a unique pad name.",
                                               "Value must be a whole number between 1 and 32767.",
                                               "Entered value of 6 is not a unique pad number."}));
    EXPECT_EQ(g.text(g.rows() - 1, E::colPadName), "40");
    const clsPad& added = *e.colNewPads->Item("40");
    EXPECT_TRUE(added.blnSMD);
    EXPECT_TRUE(added.blnTop);
    EXPECT_FALSE(added.blnBottom);
    EXPECT_EQ(added.colAttributes()->Count(), 1);
    EXPECT_TRUE(e.blnLandPatternEdited);
    // Cancel of the dialog adds nothing; point input stays on.
    numbers({{"A1", "A"}});
    const int rows = g.rows();
    dialog.answers = {""};
    e.cmdAdd.user().click();
    e.handleAddWindowSelection(0, 0);
    EXPECT_EQ(g.rows(), rows);
    EXPECT_TRUE(x.vx().document().display.pointPicking);
}

TEST(LandPatternEditorGraphic, AFailedAttributeStepTakesTheRowAndTheInsertBack) {
    EditorWorld x;
    clsLandPattern& so8 = x.landPattern("SO8");
    E& e = x.open();
    ui::Grid& g = e.vsgLandPattern;
    e.vsgPadStack.user().click(rowOf(e.vsgPadStack, E::colStackName, "PS_TH60"), 0);
    e.cmdAdd.user().click();
    x.vx().failMember(vxeditor::VxMember::SetAttribute, -3);
    x.w.ui().clearRecords();
    e.handleAddWindowSelection(10, 10);
    x.vx().clearFailures();
    EXPECT_EQ(g.rows(), 9);
    EXPECT_EQ(e.colNewPads->Count(), 8);
    vxeditor::VxControl::IntList inserts;
    x.vx().listInsertsOfType(static_cast<int16_t>(so8.intGeometrynumber), 2, inserts);
    EXPECT_EQ(inserts.size(), 8u);
    ASSERT_EQ(x.w.ui().messages().size(), 1u);
    EXPECT_EQ(x.w.ui().messages()[0].title, "frmStepLandPatternEditor, handleAddWindowSelection");
    // A drilled stack on both sides: not SMD, both sides.
    e.cmdAdd.user().click();
    e.handleAddWindowSelection(10, 10);
    const clsPad& pad = *e.colNewPads->Item("9");
    EXPECT_FALSE(pad.blnSMD);
    EXPECT_TRUE(pad.blnTop && pad.blnBottom);
}

TEST(LandPatternEditorGraphic, DeleteGoesFromTheLastSelectedToTheFirst) {
    EditorWorld x;
    E& e = x.open();
    ui::Grid& g = e.vsgLandPattern;
    e.cmdDelete.user().click();  // nothing selected: nothing happens
    EXPECT_EQ(g.rows(), 9);
    g.user().click(2, 0);
    g.user().click(4, 0, 2);
    g.user().click(6, 0, 2);
    const std::vector<std::string> positions = {g.text(6, E::colDataPos), g.text(4, E::colDataPos),
                                                g.text(2, E::colDataPos)};
    x.vx().setLogging(true);
    x.vx().clearCallLog();
    e.cmdDelete.user().click();
    std::vector<std::string> deleted;
    for (const auto& c : x.vx().callLog())
        if (c.member == vxeditor::VxMember::DeleteEntity) deleted.push_back(c.arguments);
    ASSERT_EQ(deleted.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NE(deleted[i].find(positions[i]), std::string::npos) << deleted[i];
    std::vector<std::string> names;
    for (int r = 1; r < g.rows(); ++r) names.push_back(g.text(r, E::colPadName));
    EXPECT_EQ(names, (std::vector<std::string>{"1", "3", "5", "7", "8"}));
    EXPECT_FALSE(e.colNewPads->Exists("4"));
    EXPECT_FALSE(e.cmdEditGroup.enabled());
    EXPECT_TRUE(e.blnLandPatternEdited);
}
