/*
 * Saves toolbar and splitter layouts to files in a temporary folder, loads them back and compares
 * the exact text, the resulting bars, menu and panes, and the problems reported. One form class
 * declares the layout that the tests start from. A load either refuses the whole file or takes the
 * lines it can read and lists the damaged ones, and a save to a folder that does not exist must
 * raise an error.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "compat/Error.h"
#include "ui/Form.h"
#include "ui/Layout.h"
#include "ui/Splitter.h"
#include "ui/Toolbar.h"

namespace {

using Strings = std::vector<std::string>;

// Declares the layout the tests compare against: two bars, and a File menu with two entries. The
// controls are members, so they exist before the constructor body fills and arranges them.
class MainForm : public ui::Form {
public:
    ui::Toolbar SSActiveToolBars{*this, "SSActiveToolBars"};
    ui::Splitter SSSplitter{*this, "SSSplitter"};
    MainForm() : Form("mdiPlexora") {
        auto& tools = SSActiveToolBars.tools();
        tools.add("ID_OpenProject", ui::ToolType::Button, "Open");
        tools.add("ID_Exit", ui::ToolType::Button, "Exit");
        auto& file = tools.add("ID_mnuFile", ui::ToolType::Popup, "File");
        // The menu names tools by id, so they are added to the tool list first, where they also
        // get their captions.
        file.menu().add("ID_OpenProject", ui::ToolType::Button);
        file.menu().add("ID_Exit", ui::ToolType::Button);
        // The order of these calls is the order number in the saved file: "Menu Bar" is 0 and
        // "Main" is 1.
        SSActiveToolBars.addBar("Menu Bar", {"ID_mnuFile"});
        SSActiveToolBars.addBar("Main", {"ID_OpenProject"});
        arrange(ui::WindowDecl{ui::WindowKind::MainWindow},
                ui::layout::column({ui::layout::item(SSActiveToolBars), ui::layout::splitter(SSSplitter)}));
    }
    Strings fileMenu() {
        Strings ids;
        auto& m = SSActiveToolBars.tools().item("ID_mnuFile").menu();
        // Menu entries count from 1, so the last one is at count().
        for (int i = 1; i <= m.count(); ++i) ids.push_back(m.at(i).id());
        return ids;
    }
};

}  // namespace

TEST(LayoutFiles, ToolbarLayoutRoundTrip) {
    twtest::TempDir dir;
    auto path = dir / "toolBar.Atb";
    {
        MainForm main;
        main.load();
        auto& menu = main.SSActiveToolBars.tools().item("ID_mnuFile").menu();
        // What follows the separator is saved as "recent" lines. The two declared entries and the
        // separator itself get no line in the file.
        menu.add("separator", ui::ToolType::Separator);
        menu.add("ProjA", ui::ToolType::Button);
        menu.add("ProjB", ui::ToolType::Button);
        auto& bar = main.SSActiveToolBars.bar("Main");
        bar.visible = false;
        bar.position = ui::BarPosition::Left;
        main.SSActiveToolBars.saveLayout(path);
    }
    EXPECT_TRUE(twtest::sameText("version 1\n"
                                 "bar Menu Bar visible 1 position top order 0\n"
                                 "bar Main visible 0 position left order 1\n"
                                 "recent ProjA\n"
                                 "recent ProjB\n",
                                 twtest::readFileBytes(path)));
    // The save must leave no temporary file beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(dir / "toolBar.Atb.tmp"));
    // A second form starts with the declared layout, so whatever differs from it came out of the
    // file. Loading puts the separator back although the file does not mention it.
    MainForm again;
    EXPECT_TRUE(again.SSActiveToolBars.loadLayout(path));
    EXPECT_EQ(again.fileMenu(), (Strings{"ID_OpenProject", "ID_Exit", "separator", "ProjA", "ProjB"}));
    EXPECT_FALSE(again.SSActiveToolBars.bar("Main").visible);
    EXPECT_EQ(again.SSActiveToolBars.bar("Main").position, ui::BarPosition::Left);
}

TEST(LayoutFiles, MissingOrDamagedFilesLeaveTheDeclaredLayout) {
    twtest::TempDir dir;
    MainForm main;
    // A file that does not exist is an ordinary case: the load returns false but reports no
    // problem.
    EXPECT_FALSE(main.SSActiveToolBars.loadLayout(dir / "none.Atb"));
    EXPECT_TRUE(main.SSActiveToolBars.layoutProblems().empty());
    EXPECT_EQ(main.fileMenu(), (Strings{"ID_OpenProject", "ID_Exit"}));

    // With the wrong version nothing is taken over, not even the readable "recent" line: ProjA is
    // absent from the menu checked further down.
    twtest::writeFileBytes(dir / "v2.Atb", "version 2\nrecent ProjA\n");
    EXPECT_FALSE(main.SSActiveToolBars.loadLayout(dir / "v2.Atb"));
    ASSERT_EQ(main.SSActiveToolBars.layoutProblems().size(), 1u);
    EXPECT_NE(main.SSActiveToolBars.layoutProblems()[0].find("line 1: expected \"version 1\""), std::string::npos);

    // A damaged line costs only itself. "visible 7" is reported with its line number, the unknown
    // third line is passed over without a report, and ProjC still arrives. Windows line ends are
    // accepted. The problem list holds this load's entry alone, not the one from the version 2
    // file.
    twtest::writeFileBytes(dir / "bad.Atb",
                           "version 1\r\nbar Main visible 7 position top order 0\r\nfuture line\r\nrecent ProjC\r\n");
    EXPECT_TRUE(main.SSActiveToolBars.loadLayout(dir / "bad.Atb"));
    EXPECT_EQ(main.SSActiveToolBars.layoutProblems(),
              (Strings{(dir / "bad.Atb").string() + ": line 2: not a bar placement"}));
    EXPECT_EQ(main.fileMenu(), (Strings{"ID_OpenProject", "ID_Exit", "separator", "ProjC"}));

    // Panes run from 0 to 3, so pane 9 is one problem and the height "x" is the other. The unknown
    // line is not counted, and the good line for pane 1 still applies.
    twtest::writeFileBytes(dir / "splitter.slf", "version 1\npane 1 height 4500 width 9000\npane 9 height 1 width 1\n"
                                                 "pane 2 height x width 1\nunknown 3\n");
    EXPECT_TRUE(main.SSSplitter.loadLayout(dir / "splitter.slf"));
    EXPECT_EQ(main.SSSplitter.pane(1).height(), 4500);
    EXPECT_EQ(main.SSSplitter.pane(1).width(), 9000);
    EXPECT_EQ(main.SSSplitter.layoutProblems().size(), 2u);
}

TEST(LayoutFiles, SplitterLayoutIsWrittenThroughATemporaryFile) {
    twtest::TempDir dir;
    MainForm main;
    // Only this height is set; the sizes left alone are written as 0, and every pane gets its
    // line.
    main.SSSplitter.pane(1).setHeight(6000);
    main.SSSplitter.saveLayout(dir / "splitter.slf");
    EXPECT_TRUE(twtest::sameText("version 1\npane 0 height 0 width 0\npane 1 height 6000 width 0\n"
                                 "pane 2 height 0 width 0\npane 3 height 0 width 0\n",
                                 twtest::readFileBytes(dir / "splitter.slf")));
    try {
        // The missing folder must surface as error 75 with the path in its text, so that the
        // caller can tell which file failed.
        main.SSSplitter.saveLayout(dir / "no folder" / "splitter.slf");
        // Reached only if the save did not throw; without it a silent failure would pass the test.
        ADD_FAILURE() << "no error";
    } catch (const compat::Error& e) {
        EXPECT_EQ(e.number, 75);
        EXPECT_NE(e.description.find("no folder"), std::string::npos);
    }
}
