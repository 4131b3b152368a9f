// The main toolbar without a project, and the general routine behind it.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>

#include "ViewStateWorld.h"
#include "compat/Error.h"
#include "shell/viewstates/mdlGraphicState.h"

namespace {

// The fixture starts every test with no current project and a toolbar in a known mixed state, so a
// test can tell a tool that was set from one that was left alone. TearDown puts the world's
// project back into the global before w is destroyed.
class NoProjectToolbar : public ::testing::Test {
protected:
    void SetUp() override {
        gProject.reset();
        for (int i = 1; i <= w.bar.tools().count(); ++i) {
            w.bar.tools().at(i).setState(1);
            // Positions count from 1, so tool 1 starts disabled, tool 2 enabled, tool 3 disabled.
            // With both values present, a routine that skips a tool shows up whichever way the
            // tool should have gone.
            w.bar.tools().at(i).setEnabled(i % 2 == 0);
        }
    }
    void TearDown() override { gProject = w.project; }

    std::set<std::string> enabledTools() {
        std::set<std::string> ids;
        for (int i = 1; i <= w.bar.tools().count(); ++i)
            if (w.bar.tools().at(i).enabled()) ids.insert(w.bar.tools().at(i).id());
        return ids;
    }
    ui::Tool& tool(const std::string& id) { return w.bar.tools().item(id); }

    ViewStateWorld w;
};

}  // namespace

TEST_F(NoProjectToolbar, EnablesTheEightStartingToolsAndTheRecentProjects) {
    mdlGraphicState::setNoProjectToolbar();
    std::set<std::string> expected = {"ID_Import", "ID_OpenProject", "ID_Exit", "ID_ApplicationDefaults", "ID_Help",
                                      "ID_K7RHelp", "ID_ListEnvironmentVariables", "ID_About"};
    // The recent-project tools join the eight fixed ones, and the comparison is between whole
    // sets: a tool wrongly left enabled fails as surely as one wrongly left disabled.
    expected.insert(w.recentTools.begin(), w.recentTools.end());
    EXPECT_EQ(enabledTools(), expected);
    // SetUp put every tool in state 1, so a 0 here can only come from the call.
    for (const char* pin : {"ID_BottomPinNumbers", "ID_TopPinNumbers"}) EXPECT_EQ(tool(pin).state(), 0) << pin;
    EXPECT_EQ(tool("ID_SelByWin").state(), 1);  // disabled, not released
    EXPECT_EQ(tool("ID_ViewSurfaceTop").state(), 1);
    EXPECT_TRUE(w.bar.updating());
}

TEST_F(NoProjectToolbar, AnEmptyRecentListChangesNoRecentTool) {
    w.settings->colToolBarProjectList(std::make_shared<compat::Collection>());
    // Records which recent tools the alternating start pattern left enabled. Later checks compare
    // with this record rather than with a fixed value, because untouched means enabled for some
    // and disabled for others.
    std::set<std::string> before;
    for (const auto& r : w.recentTools)
        if (tool(r).enabled()) before.insert(r);
    mdlGraphicState::setNoProjectToolbar();
    for (const auto& r : w.recentTools) EXPECT_EQ(tool(r).enabled(), before.count(r) == 1) << r;

    // Nor does a missing list or settings object.
    w.settings->colToolBarProjectList(nullptr);
    mdlGraphicState::setNoProjectToolbar();
    // The global is emptied for one call and put back before the remaining checks, since the
    // settings object is shared with whatever runs next.
    auto settings = std::exchange(g_clsPlexora, nullptr);
    mdlGraphicState::setNoProjectToolbar();
    g_clsPlexora = settings;
    for (const auto& r : w.recentTools) EXPECT_EQ(tool(r).enabled(), before.count(r) == 1) << r;
}

TEST_F(NoProjectToolbar, SideToolsFollowTheFlagsOnlyWithAProjectPastDefinePanelsFirstState) {
    const char* const sides[] = {"ID_ViewFromBottom", "ID_ViewFromTop", "ID_ViewSurfaceBottom", "ID_ViewSurfaceBoth",
                                 "ID_ViewSurfaceTop"};
    // Every flag asks for enabled, so a side tool that ends up disabled was held back by the
    // project condition and not by its flag.
    std::array<bool, mdlGraphicState::ToolbarItemCount> all{};
    all.fill(true);
    struct Case {
        bool project;
        int32_t panelization;
        bool enabled;
    } cases[] = {{false, 1, false}, {true, 0, false}, {true, 1, true}, {true, 3, true}};
    for (const auto& c : cases) {
        gProject = c.project ? w.project : nullptr;
        // Written through w.project, which stays valid in the case where gProject is null.
        w.project->intStatePanelization = c.panelization;
        mdlGraphicState::applyToolbarEnables(all);
        for (const char* s : sides) EXPECT_EQ(tool(s).enabled(), c.enabled) << s << " " << c.panelization;
        EXPECT_TRUE(tool("ID_SaveProject").enabled());
        EXPECT_EQ(tool("ID_TopPinNumbers").state(), 1);  // enabled: kept
    }
}

TEST_F(NoProjectToolbar, AToolTheToolbarLacksStillEndsTheBatch) {
    // A second world whose toolbar lacks ID_About. The project is cleared only after it is built,
    // so the call below runs without one whatever the construction did.
    ViewStateWorld other({"ID_About"});
    gProject.reset();
    // Caught by hand instead of with EXPECT_THROW, because the error's number and text are
    // examined too. ADD_FAILURE reports the case where nothing is thrown.
    try {
        mdlGraphicState::setNoProjectToolbar();
        ADD_FAILURE() << "no error";
    } catch (const compat::Error& e) {
        EXPECT_EQ(e.number, 5);
        EXPECT_NE(e.description.find("ID_About"), std::string::npos);
    }
    // The same value as after a successful call: the error path must also leave the toolbar
    // updating.
    EXPECT_TRUE(other.bar.updating());
    gProject = other.project;
}
