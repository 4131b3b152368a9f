// The six colour grids of the settings dialogs: rows as the tables give them,
// the clicks that open the colour dialog and those that do not, and what the
// store writes back.

#include <gtest/gtest.h>

#include <string>

#include "SettingsWorld.h"
#include "app/clsColor.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"

namespace settings_test {
namespace {

// Takes the set as an argument, so the same lookup serves the live settings and a changed copy.
int32_t colour(const colProcesses& set, const char* table, const std::string& name) {
    return set.Item(table)->colColors()->Item(name)->lngHexColor();
}

// The header is row 0, hence the minus one. The 23 layer rows are 16 colours and the 7 rows with
// an empty name that set the groups apart.
TEST(ColourGrids, ShowEveryTableRowWithItsColourAndTheLayerGroupsApart) {
    AppWorld w;
    auto& g = w.open().colourGrids;
    const colProcesses& set = *w.settings().colProcesses();
    EXPECT_EQ(g.fgLayerColorSettings.rows() - 1, 23);
    EXPECT_EQ(g.fgProcessButtonStates.rows() - 1, 3);
    EXPECT_EQ(g.fgComponentTestStatus.rows() - 1, 5);
    EXPECT_EQ(g.fgLayerColorSettings.text(0, 0), "Color");
    EXPECT_EQ(g.fgLayerColorSettings.text(0, 1), "Property");
    for (int r : {1, 5, 8, 12, 14, 17, 21}) EXPECT_EQ(g.fgLayerColorSettings.text(r, 1), "") << r;
    EXPECT_EQ(g.fgLayerColorSettings.text(6, 1), "Pad Inner");
    EXPECT_EQ(g.fgLayerColorSettings.cellBackColor(6, 0),
              static_cast<ui::Colour>(colour(set, "LayerColorSettings", "Pad Inner")));
    // Finished has a colour in the table but gets no row in the grid, so the user cannot change it
    // here.
    for (int r = 1; r < g.fgProcessButtonStates.rows(); ++r)
        EXPECT_NE(g.fgProcessButtonStates.text(r, 1), "Finished");
}

TEST(ColourGrids, OnlyAColourCellOpensTheDialogWhichStartsFromItsLastColour) {
    AppWorld w;
    auto& g = w.open().colourGrids;
    ui::Tabs& tabs = static_cast<frmSettingsApplicationDefaults&>(*ShellForms::loaded(frmSettingsApplicationDefaults::kName)).tabDefaulSettings;
    ui::Grid& layers = g.fgLayerColorSettings;
    EXPECT_TRUE(tabs.user().clickTab(3));
    // Row 5 is one of the empty rows and column 1 holds the names. Both clicks go through, yet
    // neither may ask for a colour.
    EXPECT_TRUE(layers.user().click(5, 0));
    EXPECT_TRUE(layers.user().click(6, 1));
    EXPECT_TRUE(w.ui().calls("chooseColour").empty());

    // The first answer picks a colour, and the second, nullopt, is the dialog cancelled, which
    // must leave the cell as it was.
    w.ui().answerColour(ui::rgb(200, 100, 50)).answerColour(std::nullopt);
    EXPECT_TRUE(layers.user().click(6, 0));
    EXPECT_EQ(layers.cellBackColor(6, 0), ui::rgb(200, 100, 50));
    EXPECT_EQ(layers.row(), -1);
    const ui::Colour before = g.fgFOVColors.cellBackColor(1, 0);
    EXPECT_TRUE(tabs.user().clickTab(7));
    EXPECT_TRUE(g.fgFOVColors.user().click(1, 0));
    EXPECT_EQ(g.fgFOVColors.cellBackColor(1, 0), before);
    const auto calls = w.ui().calls("chooseColour");
    ASSERT_EQ(calls.size(), 2u);
    // The second click was on another grid, yet the dialog is offered the colour picked last and
    // not that cell's own.
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{std::to_string(ui::rgb(200, 100, 50)), "1"}));
}

TEST(ColourGrids, StoreWritesTheShownColoursAndLeavesFinishedAndMissingTablesAlone) {
    AppWorld w;
    auto& f = w.open();
    auto& g = f.colourGrids;
    // Works on a copy, so the changed colour and the removed table reach the grids only through
    // fill().
    auto copy = w.settings().colProcesses()->CopySelf();
    const int32_t finished = colour(*copy, "frmPlexoraControlPanel", "Finished");
    copy->Item("FOVColor")->colColors()->Item("Group1")->lngHexColor(7);
    copy->Remove("GraphicPanelSelectColor");
    g.fill(*copy);
    // A table that is missing leaves just the header row.
    EXPECT_EQ(g.fgGraphicPanelSelectColors.rows(), 1);
    EXPECT_EQ(g.fgFOVColors.cellBackColor(2, 0), 7u);

    w.ui().answerColour(ui::rgb(1, 2, 3)).answerColour(ui::rgb(4, 5, 6));
    EXPECT_TRUE(f.tabDefaulSettings.user().clickTab(5));
    EXPECT_TRUE(g.fgProcessButtonStates.user().click(3, 0));
    EXPECT_TRUE(f.tabDefaulSettings.user().clickTab(3));
    EXPECT_TRUE(g.fgLayerColorSettings.user().click(2, 0));
    // The names are read from the clicked rows, so the checks follow whatever the grid shows
    // there.
    const std::string state = g.fgProcessButtonStates.text(3, 1);
    const std::string layer = g.fgLayerColorSettings.text(2, 1);
    g.store(*copy);
    EXPECT_EQ(colour(*copy, "frmPlexoraControlPanel", state), ui::rgb(1, 2, 3));
    EXPECT_EQ(colour(*copy, "LayerColorSettings", layer), ui::rgb(4, 5, 6));
    // Finished has no row to be stored from, so it must keep its colour.
    EXPECT_EQ(colour(*copy, "frmPlexoraControlPanel", "Finished"), finished);
    EXPECT_EQ(colour(*copy, "FOVColor", "Group1"), 7);
    EXPECT_FALSE(copy->Exists("GraphicPanelSelectColor"));
    // Still 16: the empty rows of the grid must not be stored as colours.
    EXPECT_EQ(copy->Item("LayerColorSettings")->colColors()->Count(), 16);
}

}  // namespace
}  // namespace settings_test
