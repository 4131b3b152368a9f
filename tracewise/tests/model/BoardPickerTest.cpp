// The component attribute table, the board picker, the picked board in the CAD
// viewer and the test-status colours.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "SetupBuilders.h"
#include "SetupTestSupport.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "compat/LocaleSymbols.h"
#include "fixtures/SmallProject.h"
#include "model/clsPanel.h"
#include "model/colAttributes.h"
#include "model/colBoardInstances.h"
#include "model/colPanels.h"
#include "model/mdlBoardProcessesAttributes.h"
#include "shell/mdlBoardProcessesPicker.h"
#include "ui/Combo.h"
#include "ui/Form.h"
#include "ui/Layout.h"
#include "vxeditor/VxControl.h"

namespace {

using namespace mdlBoardProcesses;

// A minimal host for the one combo that the picker functions work on. The base Form is built
// before cboPickBoard, so the combo can register with *this, and the constructor body then lays
// out a combo that already exists.
class PickerForm : public ui::Form {
public:
    ui::Combo cboPickBoard{*this, "cboPickBoard"};
    PickerForm() : Form("frmTestPicker") { arrange({}, ui::layout::column({ui::layout::item(cboPickBoard)})); }
};

class BoardProcesses : public ::testing::Test {
protected:
    // The viewer records its calls only to the log that calls() reads back, so logging is switched
    // on before a test body runs.
    BoardProcesses() : symbols_(compat::LocaleSymbols::englishUS()), project_(makeSmallProject()) {
        viewer_.setLogging(true);
    }

    // Looks the board up by its key "2" on each call. The small project starts with "2" as its
    // current board, so changes made through this reference are what buildComponentAttributeTable
    // works on.
    clsBoard& board() { return *project_->colBoards()->Item("2"); }
    // The viewer calls as "member(arguments)".
    std::vector<std::string> calls() const {
        // Each entry is the member's number followed by its arguments, so member 165 without
        // arguments reads "165()".
        std::vector<std::string> v;
        for (const auto& c : viewer_.callLog())
            v.push_back(std::to_string(static_cast<int>(c.member)) + "(" + c.arguments + ")");
        return v;
    }

    compat::ScopedLocaleSymbols symbols_;
    LoggerSandbox sandbox_;
    ScopedProject project_;
    PickerForm form_;
    vxeditor::VxControl viewer_;
};

TEST_F(BoardProcesses, AttributeTableHasAColumnPerKeptKeywordInFirstSeenOrder) {
    auto components = std::make_shared<colComponents>();
    board().colComponents(components);
    // The keyword also serves as the key of the attribute, and the reference name as the key of
    // the component, which lets Item("C1") find it later.
    auto add = [&](const char* ref, std::vector<std::pair<const char*, const char*>> attributes) {
        auto c = components->Add(ref, 1, 0, "LP", 0, 0, 0, "T", true, ref);
        for (const auto& [k, value] : attributes) c->colAttributes()->Add(k, value, k);
    };
    // R1 fixes the column order: VALUE, then TOL. k7r_test_status and R2's REFNAME get no column,
    // and R1's empty SMD adds none beside the smd that R2 and C1 spell.
    add("R1", {{"k7r_test_status", "Tested"}, {"VALUE", "10k"}, {"TOL", "0.50"}, {"SMD", ""}});
    add("R2", {{"TOL", "1"}, {"REFNAME", "R2"}, {"VALUE", "22k"}, {"smd", "yes"}});
    add("C1", {{"smd", "no"}});
    buildComponentAttributeTable();
    // Row 0 holds the headings and the components follow in the order they were added. The number
    // text "0.50" comes out as "0.5", while "10k" stays as it is.
    const std::vector<std::vector<std::string>> expected = {
        {"x=refdes y=keyword", "VALUE", "TOL", "smd"},
        {"R1", "10k", "0.5", ""},
        {"R2", "22k", "1", "yes"},
        {"C1", "", "", "no"},
    };
    EXPECT_EQ(glblStrComponentAttributes, expected);
    EXPECT_EQ(glblStrRefDesPrefixes, std::vector<std::string>({"R", "C"}));
    // The index is the component's row in the table. With the headings in row 0, the third
    // component gets 3.
    EXPECT_EQ(components->Item("C1")->lngAttributeArrayIndex, 3);
}

TEST_F(BoardProcesses, AttributeTableOfABoardWithoutComponents) {
    board().colComponents(std::make_shared<colComponents>());
    buildComponentAttributeTable();
    EXPECT_EQ(glblStrComponentAttributes, std::vector<std::vector<std::string>>({{"x=refdes y=keyword"}}));
    EXPECT_TRUE(glblStrRefDesPrefixes.empty());
    // A current board that the project lacks raises an error, whereas a board without components
    // gives a table with headings only.
    project_->strCurrentBoard = "99";
    EXPECT_EQ(errorOf([] { buildComponentAttributeTable(); }).number, compat::err::InvalidArgument);
}

TEST_F(BoardProcesses, PickerListsEachBoardOfThePanelOnce) {
    auto other = setupTest::addBoard(*project_, 3, "SECOND");
    auto instances = project_->colPanels()->Item("1")->colBoardInstances();
    // B3 brings board 3 onto the panel, while B4 is a further instance of board 2, which is
    // already there, so two entries are expected and not one for each instance.
    instances->Add("B3", 3003, 3, 250, 10, 0, 0, "B3");
    instances->Add("B4", 3004, 2, 370, 10, 0, 0, "B4");
    fillBoardPicker(form_.cboPickBoard);
    ASSERT_EQ(form_.cboPickBoard.listCount(), 2);
    EXPECT_EQ(form_.cboPickBoard.list(0), "MAIN");
    // The item data carries the geometry number. selectPickedBoard has to turn it into the key
    // text, so 3 becomes "3" in strCurrentBoard.
    EXPECT_EQ(form_.cboPickBoard.itemData(0), 2);
    EXPECT_EQ(form_.cboPickBoard.list(1), "SECOND");
    EXPECT_EQ(form_.cboPickBoard.itemData(1), 3);
    EXPECT_EQ(form_.cboPickBoard.listIndex(), 0);

    form_.cboPickBoard.setListIndex(1);
    selectPickedBoard(form_.cboPickBoard, viewer_);
    EXPECT_EQ(project_->strCurrentBoard, "3");
    // The panel block hidden, board 2 hidden, board 3 shown and the view brought up to date.
    EXPECT_EQ(calls(), std::vector<std::string>({"119(1024, False)", "119(4096, False)", "119(4003, True)", "165()"}));
}

TEST_F(BoardProcesses, WithoutTheCurrentPanelThePickerStaysEmpty) {
    // The old entry shows that filling clears the combo even when no panel is found.
    form_.cboPickBoard.addItem("stale");
    project_->intCurrentPanelGeometryNumber = 7;
    fillBoardPicker(form_.cboPickBoard);
    EXPECT_EQ(form_.cboPickBoard.listCount(), 0);
    // With an empty combo the call returns quietly, sends nothing to the viewer and keeps the
    // current board.
    selectPickedBoard(form_.cboPickBoard, viewer_);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(project_->strCurrentBoard, "2");

    // Here the panel is found but holds no instances, which must leave the combo empty as well.
    project_->intCurrentPanelGeometryNumber = 1;
    project_->colPanels()->Item("1")->colBoardInstances(std::make_shared<colBoardInstances>());
    fillBoardPicker(form_.cboPickBoard);
    EXPECT_EQ(form_.cboPickBoard.listCount(), 0);
}

TEST_F(BoardProcesses, APickerWithEntriesButNoneSelectedRaises) {
    fillBoardPicker(form_.cboPickBoard);
    // Index -1 means that nothing is selected. Unlike the empty combo, this case raises.
    form_.cboPickBoard.setListIndex(-1);
    EXPECT_THROW(selectPickedBoard(form_.cboPickBoard, viewer_), std::exception);
}

TEST_F(BoardProcesses, TestStatusColoursDrawTheComponent) {
    const char* name = "frmBoardOptComponentTestStatus";
    auto& processes = *project_->colProcesses();
    // An existing process of this name is dropped first, so "No Test" is the one colour the new
    // process holds.
    if (processes.Exists(name)) processes.Remove(name);
    // The colour packs red in the low byte and blue in the third: 255 + 65536 * 255 is red 255,
    // green 0, blue 255, which are the three numbers the viewer call must end with.
    processes.Add(name, "", name)->colColors()->Add("No Test", 255 + 65536 * 255, "No Test");
    // The status is given in another case than the stored key and must still be found. An unknown
    // status raises InvalidArgument.
    setTestStatusColors(viewer_, "U2", "no test");
    EXPECT_EQ(calls(), std::vector<std::string>({"27(\"U2\", True, 255, 0, 255)"}));
    EXPECT_EQ(errorOf([&] { setTestStatusColors(viewer_, "U2", "Purple"); }).number, compat::err::InvalidArgument);
}

}  // namespace
