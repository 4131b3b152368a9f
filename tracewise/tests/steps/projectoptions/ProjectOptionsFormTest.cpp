// The form as it opens and as the user edits it: the series table, the
// dual-panel width, the panel thickness box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OptionsWorld.h"
#include "app/clsPlexora.h"
#include "compat/LocaleSymbols.h"
#include "model/clsPanel.h"

namespace options_test {
namespace {

using Strings = std::vector<std::string>;

// One row: what the project held at the load, the series picked on the way, the series under test,
// and what the form must show after that pick.
struct SeriesCase {
    const char* series;
    const char* before;  // picked first
    const char* storedSeries;
    int storedSpeed;
    Strings models;
    int max;
    // The stored speed counts only if the picked series is the stored one and the speed fits its
    // maximum. Tarn with a stored 5 gives 5, with a stored 15 it gives 1 as its maximum is 10, and
    // CragW on a project stored as Fell starts at 2.
    int speed;
    bool trailingEnabled;
    bool dualEnabled;
    int dualValue;
    const char* dualTip;
};

class SeriesTable : public ::testing::TestWithParam<SeriesCase> {};

// Picks another series and a model first, so the pick under test is a real change with a selection
// to lose. Picking the series already shown would keep the model.
TEST_P(SeriesTable, PickingTheSeriesSetsModelsSpeedAndSwitches) {
    const SeriesCase& c = GetParam();
    steps_test::ProjectShape shape;
    // Narrow enough for Dual Panel Load, so a disabled check box is the series' doing and not the
    // width's.
    shape.panelXMils = 6000;
    shape.series = c.storedSeries;
    OptionsWorld w(shape);
    w.project().intStageSpeed = c.storedSpeed;
    // Both options are stored as on. A 0 found afterwards therefore shows that the series switched
    // the option off, and a 1 that it was kept.
    w.project().intMiddleRailOption = 1;
    w.project().intTrailingEdgeDetection = 1;
    frmStepSetProjectOptions& f = w.open();
    OptionsWorld::pick(f.cboMachineSeries, c.before);
    OptionsWorld::pick(f.cboModel, OptionsWorld::entries(f.cboModel).back());
    OptionsWorld::pick(f.cboMachineSeries, c.series);
    EXPECT_EQ(OptionsWorld::entries(f.cboModel), c.models);
    EXPECT_EQ(f.cboModel.listIndex(), -1);
    EXPECT_TRUE(f.cboModel.enabled());
    EXPECT_EQ(f.SldStageSpeed.min(), 1);
    EXPECT_EQ(f.SldStageSpeed.max(), c.max);
    EXPECT_EQ(f.SldStageSpeed.value(), c.speed);
    EXPECT_EQ(f.lblStageSpeedDisplay.caption(), std::to_string(c.speed));
    EXPECT_EQ(f.chkTrailingEdgeDetection.enabled(), c.trailingEnabled);
    // The value is compared just where the series disables the option; the rows say nothing about
    // it elsewhere.
    if (!c.trailingEnabled) {
        EXPECT_EQ(f.chkTrailingEdgeDetection.value(), 0);
    }
    EXPECT_EQ(f.chkMiddleRailOption.enabled(), c.dualEnabled);
    EXPECT_EQ(f.chkMiddleRailOption.value(), c.dualValue);
    EXPECT_EQ(f.chkMiddleRailOption.toolTipText(), c.dualTip);
}

const Strings kAll{"M810", "M830", "M840"};
const Strings kNo810{"M830", "M840"};

// Tarn, TarnL and Fell offer three models, Crag and CragW leave out M810. Trailing edge detection
// is disabled for Tarn alone. Dual Panel Load is enabled for Fell and Crag. The running index in
// the name keeps rows with the same pair of series apart.
INSTANTIATE_TEST_SUITE_P(
    EverySeries, SeriesTable,
    ::testing::Values(
        SeriesCase{"Tarn", "CragW", "Fell", 5, kAll, 10, 1, false, false, 0, ""},
        SeriesCase{"Tarn", "Fell", "Tarn", 5, kAll, 10, 5, false, false, 0, ""},
        SeriesCase{"Tarn", "Fell", "Tarn", 15, kAll, 10, 1, false, false, 0, ""},
        SeriesCase{"TarnL", "Tarn", "Fell", 5, kAll, 10, 1, true, false, 0, ""},
        SeriesCase{"Fell", "Tarn", "Fell", 15, kAll, 20, 15, true, true, 1, ""},
        SeriesCase{"Crag", "CragW", "Fell", 5, kNo810, 20, 1, true, true, 1,
                   "The chosen series does not allow for this option."},
        SeriesCase{"CragW", "Tarn", "Fell", 5, kNo810, 20, 2, true, false, 0,
                   "The chosen series does not allow for this option."},
        SeriesCase{"CragW", "Tarn", "CragW", 20, kNo810, 20, 20, true, false, 0,
                   "The chosen series does not allow for this option."}),
    [](const auto& info) { return std::string(info.param.series) + "After" + info.param.before + std::to_string(info.index); });

// Picking the series already shown does not rebuild the model list, so M840 survives. Dual Panel
// Load is read from the project again, where it is 0, and the tick just made is lost.
TEST(SeriesSelection, TheSameSeriesAgainKeepsTheModelsAndRereadsDualPanelLoad) {
    steps_test::ProjectShape shape;
    shape.panelXMils = 6000;
    OptionsWorld w(shape);
    w.project().intMiddleRailOption = 0;
    frmStepSetProjectOptions& f = w.open();
    EXPECT_EQ(f.cboModel.text(), "M830");
    OptionsWorld::pick(f.cboModel, "M840");
    EXPECT_TRUE(f.chkMiddleRailOption.user().click());
    EXPECT_EQ(f.chkMiddleRailOption.value(), 1);
    OptionsWorld::pick(f.cboMachineSeries, "Fell");
    EXPECT_EQ(f.cboModel.text(), "M840");
    EXPECT_EQ(OptionsWorld::entries(f.cboModel), kAll);
    EXPECT_EQ(f.chkMiddleRailOption.value(), 0);
}

// The limit of 8000 is itself allowed, and 8000.001 is too wide. Being too wide disables the box
// but leaves its stored 1 in place, unlike a series that does not take the option, which clears
// it.
TEST(SeriesSelection, DualPanelLoadFollowsThePanelWidth) {
    for (double width : {8000.0, 8000.001}) {
        SCOPED_TRACE(width);
        steps_test::ProjectShape shape;
        shape.panelXMils = width;
        OptionsWorld w(shape);
        w.project().intMiddleRailOption = 1;
        frmStepSetProjectOptions& f = w.open();
        const bool allowed = width <= 8000;
        EXPECT_EQ(f.chkMiddleRailOption.enabled(), allowed);
        EXPECT_EQ(f.chkMiddleRailOption.value(), 1);
        EXPECT_EQ(f.chkMiddleRailOption.toolTipText(), allowed ? "" : "Panel width is too large for this option.");
    }
}

// Fell has three models to offer, yet with no model in the project the list stays empty after the
// load.
TEST(FormLoad, ASeriesWithoutModelOpensWithAnEmptyModelList) {
    OptionsWorld w;
    w.project().strModel.clear();
    frmStepSetProjectOptions& f = w.open();
    EXPECT_EQ(f.cboMachineSeries.text(), "Fell");
    EXPECT_EQ(f.cboModel.listCount(), 0);
    EXPECT_EQ(f.cboModel.text(), "");
}

TEST(FormLoad, AnUnknownSeriesLeavesTheModelListDisabled) {
    OptionsWorld w;
    w.project().strMachineSeries = "Spruce";
    frmStepSetProjectOptions& f = w.open();
    EXPECT_EQ(f.cboMachineSeries.listIndex(), -1);
    EXPECT_FALSE(f.cboModel.enabled());
}

// The load itself writes the replacement table to the project, before any Finish or Close. The
// default is set to the second entry of the list, so a form that simply took the first entry would
// fail.
TEST(FormLoad, ShowsTheProjectAndAnUnknownSolderTableBecomesTheDefault) {
    OptionsWorld w;
    clsProject& p = w.project();
    p.strSolderThicknessTable = "Gone";
    g_clsPlexora->strSolderThicknessTable = "Lead Free";
    p.strCustomer = "Kessler AG";
    p.intDefectAnalyzer = 1;
    frmStepSetProjectOptions& f = w.open();
    EXPECT_EQ(p.strSolderThicknessTable, "Lead Free");
    EXPECT_EQ(f.cboSolderThickessTable.text(), "Lead Free");
    EXPECT_EQ(OptionsWorld::entries(f.cboSolderThickessTable), (Strings{"Backwards Compatible", "Lead Free"}));
    EXPECT_EQ(f.txtPanelThickness.text(), "62.00");
    EXPECT_EQ(f.txtCustomer.text(), "Kessler AG");
    EXPECT_EQ(f.chkDefectAnalyzer.value(), 1);
    EXPECT_EQ(f.lblThreshold.caption(), "Default");
    EXPECT_EQ(f.lblThreshold.toolTipText(), w.defaultThresholds().string());
    EXPECT_EQ(g_clsPlexora->strActiveForm, frmStepSetProjectOptions::kName);
    EXPECT_TRUE(f.cmdClose.hasFocus());
}

// ---- the thickness box

struct Typing {
    const char* decimal;
    const char* typed;
    // "=" stands for the text the box held before the typing, which is what a refused entry must
    // leave.
    const char* shown;
    const char* box;  // expected message, "" none
    int selStart;
    int selLength;
};

class ThicknessTyping : public ::testing::TestWithParam<Typing> {};

// A refused text is replaced by the last accepted one, selected whole: "62.5" gives start 0 and
// length 4. An accepted text leaves the caret behind it with nothing selected.
TEST_P(ThicknessTyping, TheBoxKeepsOnlyWhatItAccepts) {
    const Typing& t = GetParam();
    compat::LocaleSymbols symbols = compat::LocaleSymbols::englishUS();
    symbols.decimal = t.decimal;
    // Kept different from the decimal symbol, so that a comma or a point has one meaning per case.
    symbols.group = std::string(t.decimal) == "," ? "." : ",";
    // In force before the form loads and until the test ends.
    compat::ScopedLocaleSymbols scoped(symbols);
    OptionsWorld w;
    frmStepSetProjectOptions& f = w.open();
    const std::string last = std::string("62") + t.decimal + "5";
    f.txtPanelThickness.setText(last);
    w.ui().clearRecords();
    EXPECT_TRUE(f.txtPanelThickness.user().replaceText(t.typed));
    const std::string shown = std::string(t.shown) == "=" ? last : t.shown;
    EXPECT_EQ(f.txtPanelThickness.text(), shown);
    const auto boxes = w.boxTexts();
    if (std::string(t.box).empty()) {
        EXPECT_TRUE(boxes.empty()) << boxes.front();
    } else {
        ASSERT_EQ(boxes.size(), 1u);
        // Compares the beginning of the message, so further text after it is allowed.
        EXPECT_EQ(boxes[0].rfind(t.box, 0), 0u) << boxes[0];
    }
    EXPECT_EQ(f.txtPanelThickness.selStart(), t.selStart);
    EXPECT_EQ(f.txtPanelThickness.selLength(), t.selLength);
}

constexpr const char* kNotNumeric = "Panel thickness must be a numeric value.";
constexpr const char* kDecimals = "The maximum number of decimal places that may be entered is 2.";

// A lone decimal symbol is completed to "0." while ".5" stays as typed. "inf", "nan" and "0x10"
// are refused although C's number parsing would read them, and "1e400" is too large for a double.
// "5,5" passes with the comma as the group symbol. An empty box is accepted here; Finish is what
// refuses it.
INSTANTIATE_TEST_SUITE_P(
    BothSymbols, ThicknessTyping,
    ::testing::Values(Typing{".", "6x", "=", kNotNumeric, 0, 4}, Typing{",", "6x", "=", kNotNumeric, 0, 4},
                      Typing{".", ".", "0.", "", 2, 0}, Typing{",", ",", "0,", "", 2, 0},
                      Typing{".", "1.234", "=", kDecimals, 0, 4}, Typing{",", "1,234", "=", kDecimals, 0, 4},
                      Typing{".", ".5", ".5", "", 2, 0}, Typing{".", "-", "=", kNotNumeric, 0, 4},
                      Typing{".", "inf", "=", kNotNumeric, 0, 4}, Typing{".", "nan", "=", kNotNumeric, 0, 4},
                      Typing{".", "0x10", "=", kNotNumeric, 0, 4}, Typing{".", "1e400", "=", kNotNumeric, 0, 4},
                      Typing{".", "1e3", "1e3", "", 3, 0}, Typing{".", "5,5", "5,5", "", 3, 0},
                      Typing{".", "", "", "", 0, 0}));

}  // namespace
}  // namespace options_test
