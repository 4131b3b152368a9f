/*
 * Drives a toolbar, its popup tools and a form's popup menu, with the user's popup choices queued
 * in advance. MainForm registers the tools and menus, the fixture shows it, and clicks reach the
 * tests through toolClick or a menu item's click. The tests pin down the order of events, state
 * changes, menu positions and error numbers.
 */
#include <gtest/gtest.h>

#include "compat/Error.h"
#include "ui/Form.h"
#include "ui/Layout.h"
#include "ui/Menu.h"
#include "ui/Toolbar.h"
#include "ui/testing/EventLog.h"
#include "ui/testing/ScopedScriptedUi.h"

namespace {

using Strings = std::vector<std::string>;

// The main window's toolbar as the subtype and alignment steps use it.
class MainForm : public ui::Form {
public:
    ui::Toolbar SSActiveToolBars{*this, "SSActiveToolBars"};
    ui::Menu mnuPopUpMenu{*this, "mnuPopUpMenu"};
    std::string g_strLastToolId;

    MainForm() : Form("mdiPlexora") {
        auto& tools = SSActiveToolBars.tools();
        tools.add("ID_Import", ui::ToolType::Button, "Import");
        tools.add("ID_Sampling", ui::ToolType::StateButton, "Sampling");
        auto& bySide = tools.add("ID_mnuPopupSubtypeBySide", ui::ToolType::Popup, "SubtypeBySide");
        bySide.menu().add("ID_SubtypeRename", ui::ToolType::Button);
        bySide.menu().add("ID_btnSubtypeState", ui::ToolType::StateButton);
        // Adding an entry to a popup's menu also registered it as a tool, so it can be found here
        // by id. The caption set on the tool is the one the menu entry shows.
        tools.item("ID_SubtypeRename").setCaption("Rename Subtype");
        SSActiveToolBars.addBar("Main", {"ID_Import", "ID_Sampling"});
        mnuPopUpMenu.addItem("mnuMove", "Move");
        mnuPopUpMenu.addItem("mnuSep", "-");
        mnuPopUpMenu.addItem("mnuDelete", "Delete");
        SSActiveToolBars.toolClick.on([this](ui::Tool& tool) { g_strLastToolId = tool.id(); });
        arrange(ui::WindowDecl{ui::WindowKind::MainWindow}, ui::layout::item(SSActiveToolBars));
    }
};

class ToolbarTest : public ::testing::Test {
protected:
    void SetUp() override { main.show(); }

    // The subtype step's popup: added at run time, shown, torn down again.
    std::string subtypePopup(const Strings& entries) {
        auto& tools = bar.tools();
        tools.add("ID_Subtype", ui::ToolType::Popup);
        // Menu positions count from 1; 0 is refused with error 9.
        int position = 1;
        for (auto& e : entries) {
            // Separators skip this step: their id may occur several times in entries, and a second
            // tool with the same id would raise error 457.
            if (e != "separator") tools.add(e, ui::ToolType::Button, e);
            tools.item("ID_Subtype").menu().add(e, e == "separator" ? ui::ToolType::Separator : ui::ToolType::Button,
                                                position++);
        }
        std::string chosen = bar.showPopup("ID_Subtype");
        // The ids must be free again before the next call. "Zoom Out" is used by both popups of
        // the first test and would otherwise be a duplicate.
        for (auto& e : entries)
            if (e != "separator") tools.remove(e);
        tools.remove("ID_Subtype");
        return chosen;
    }

    // Declared before main, so the scripted services exist while the form is built and are
    // destroyed after it.
    ui::test::ScopedScriptedUi ui;
    MainForm main;
    ui::Toolbar& bar = main.SSActiveToolBars;
};

}  // namespace

TEST_F(ToolbarTest, PopupReturnsAfterTheChosenEntrysClick) {
    Strings order;
    bar.toolClick.on([&](ui::Tool& t) {
        main.g_strLastToolId = t.id();
        order.push_back("ToolClick " + t.id());
    });
    // Queued first, since showPopup asks for the choice and returns only when the click has been
    // handled.
    ui->answerPopup("B");
    std::string chosen = subtypePopup({"B", "C", "separator", "No Test", "separator", "Zoom Out"});
    order.push_back("returned " + chosen);
    EXPECT_EQ(order, (Strings{"ToolClick B", "returned B"}));
    EXPECT_EQ(main.g_strLastToolId, "B");
    auto shown = ui->calls("popup");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].args, (Strings{"ID_Subtype", "B", "C", "-", "No Test", "-", "Zoom Out"}));
    EXPECT_FALSE(bar.tools().exists("B"));

    ui->answerPopup("");  // closed without a choice: the popup tool itself is reported
    order.clear();
    chosen = subtypePopup({"A", "Zoom Out"});
    order.push_back("returned " + chosen);
    EXPECT_EQ(order, (Strings{"ToolClick ID_Subtype", "returned "}));
    EXPECT_EQ(main.g_strLastToolId, "ID_Subtype");
}

TEST_F(ToolbarTest, StateButtonsToggleBeforeToolClick) {
    // Neither 0 nor 1, so a handler that never ran would be noticed.
    int stateSeen = -1;
    bar.toolClick.on([&](ui::Tool& t) { stateSeen = t.state(); });
    EXPECT_TRUE(bar.user().click("ID_Sampling"));
    EXPECT_EQ(stateSeen, 1);
    bar.tools().item("ID_btnSubtypeState").setState(1);  // code: nothing raised
    ui->answerPopup("ID_btnSubtypeState");
    // The state was set to 1 above, so choosing the entry toggles it to 0 before the handler reads
    // it.
    EXPECT_EQ(bar.showPopup("ID_mnuPopupSubtypeBySide"), "ID_btnSubtypeState");
    EXPECT_EQ(stateSeen, 0);
    bar.tools().item("ID_Import").setEnabled(false);
    EXPECT_FALSE(bar.user().click("ID_Import"));
    // ID_Sampling itself is still enabled; disabling the whole bar is enough to refuse its click.
    bar.setEnabled(false);
    EXPECT_FALSE(bar.user().click("ID_Sampling"));
}

TEST_F(ToolbarTest, MenuPositionsSeparatorsAndErrors) {
    auto& menu = bar.tools().item("ID_mnuPopupSubtypeBySide").menu();
    // Starting from Rename, State: inserting at 2 gives Rename, separator, State; the next add
    // without a position appends; inserting at 1 pushes everything down. Unlike tools, menu
    // separators may share an id.
    menu.add("separator", ui::ToolType::Separator, 2);
    menu.add("separator", ui::ToolType::Separator);
    menu.add("ID_First", ui::ToolType::Button, 1);
    Strings ids;
    for (int i = 1; i <= menu.count(); ++i) ids.push_back(menu.at(i).id());
    EXPECT_EQ(ids, (Strings{"ID_First", "ID_SubtypeRename", "separator", "ID_btnSubtypeState", "separator"}));
    EXPECT_EQ(menu.item("ID_SubtypeRename").caption(), "Rename Subtype");
    bar.tools().remove("ID_SubtypeRename");  // leaves every menu too
    EXPECT_FALSE(menu.exists("ID_SubtypeRename"));
    // Gives the number of the compat::Error raised, or 0 when the call succeeds, so a missing
    // error shows up as a mismatch.
    auto number = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const compat::Error& e) {
            return e.number;
        }
        return 0;
    };
    // 5 stands for an unknown id, 380 for a tool that is no popup, 9 for a position out of range
    // and 457 for an id already taken.
    EXPECT_EQ(number([&] { bar.tools().item("ID_Nothing"); }), 5);
    EXPECT_EQ(number([&] { bar.showPopup("ID_Nothing"); }), 5);
    EXPECT_EQ(number([&] { bar.showPopup("ID_Import"); }), 380);
    EXPECT_EQ(number([&] { menu.add("ID_X", ui::ToolType::Button, 0); }), 9);
    EXPECT_EQ(number([&] { bar.tools().add("ID_Import", ui::ToolType::Button); }), 457);
    EXPECT_EQ(number([&] { bar.tools().item("ID_Import").menu(); }), 380);
    EXPECT_EQ(number([&] { menu.remove("ID_Nothing"); }), 5);
}

TEST_F(ToolbarTest, FormPopupMenus) {
    int moves = 0;
    main.mnuPopUpMenu.item("mnuMove").click.on([&] { ++moves; });
    main.mnuPopUpMenu.item("mnuDelete").setEnabled(false);
    // Consumed in order: the first popup clicks mnuMove, the second closes without a choice and
    // leaves moves at 1.
    ui->answerPopup("mnuMove").answerPopup("");
    EXPECT_EQ(main.mnuPopUpMenu.popup(), "mnuMove");
    EXPECT_EQ(main.mnuPopUpMenu.popup(), "");
    EXPECT_EQ(moves, 1);
    // The disabled mnuDelete is still listed.
    EXPECT_EQ(ui->calls("popup")[0].args, (Strings{"mnuPopUpMenu", "mnuMove", "-", "mnuDelete"}));
}
