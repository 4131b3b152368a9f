/*
 * Checks how lengths move between mils, the unit of the drawing page and the display unit chosen
 * in a project or in the application settings, and how they become text. A test first stores unit
 * codes and decimal counts through the fixture, then calls a conversion, which reads those
 * settings at the time of the call. Bad units, overflow and program end are checked through return
 * values, thrown errors, scripted message boxes and the status of an end hook.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScopedEndHook.h"
#include "TestLocales.h"
#include "ViewerTestSupport.h"
#include "model/mdlFormatDataUnits.h"
#include "compat/Error.h"
#include "compat/LocaleSymbols.h"
#include "ui/testing/ScopedScriptedUi.h"

using namespace mdlFormatData;

namespace {

// Members are built from top to bottom and destroyed in reverse, so the English symbols are in
// force before the viewer and core exist and stay until both are gone.
class FormatDataUnits : public ::testing::Test {
protected:
    // The page unit lives in the viewer's document, not in the project. Codes 0 to 4 are valid, as
    // the table in the first test shows.
    void pageUnit(int16_t unit) { viewer.vx.document().unit = unit; }
    // Needs an existing project, so a test that resets gProject must call this first.
    void projectUnit(int32_t unit, int32_t decimals) {
        core.project->intUnitsOfMeasurement = unit;
        core.project->intDecimalPlaces = decimals;
    }
    void appUnit(int32_t unit, int32_t decimals) {
        core.settings->intUnitsOfMeasurement = unit;
        core.settings->intDecimalPlaces = decimals;
    }

    compat::ScopedLocaleSymbols english{compat::LocaleSymbols::englishUS()};
    ScopedViewer viewer;
    ScopedCore core;
    ScopedEndHook end;
    ui::test::ScopedScriptedUi ui;
};

}  // namespace

// Changing the page unit between calls, with no reload in between, shows that nothing is cached
// from an earlier unit.
TEST_F(FormatDataUnits, PageUnitIsAskedAtEveryCall) {
    struct Case {
        int16_t page;
        double milsToPage1000, pageToMils2;
    };
    // One inch is 1000 mils, so the middle column holds the number of page units in an inch. For
    // page unit 2, going back gives 2 / 0.0254 = 78.74 mils. Codes outside 0 to 4 give 0 in both
    // directions instead of an error.
    const Case cases[] = {
        {0, 1, 2000},
        {1, 1000, 2},
        {2, 25.4, 2 / 0.0254},
        {3, 1016, 2 / 1016.0 * 1000},  // 1/1016 inch
        {4, 2540000, 2 / 2540000.0 * 1000},
        {5, 0, 0},
        {-1, 0, 0},
    };
    for (const Case& c : cases) {
        pageUnit(c.page);
        EXPECT_EQ(milsToPageUnits(1000), c.milsToPage1000) << c.page;
        EXPECT_EQ(pageUnitsToMils(2), c.pageToMils2) << c.page;
    }
    pageUnit(2);
    EXPECT_EQ(pageUnitsToMils(25.4), 1000);
}

// Project unit 0 is the inch, so 2 inches on a millimetre page are 2 * 25.4 = 50.8.
TEST_F(FormatDataUnits, ProjectAndExplicitUnitsToPageUnits) {
    pageUnit(2);
    projectUnit(0, 3);
    EXPECT_EQ(projectUnitsToPageUnits(2), 50.8);
    EXPECT_EQ(unitsToPageUnits(1000, 1), 25.4);
    EXPECT_EQ(unitsToPageUnits(1000, 7), 0);
    // An explicit unit may be a page unit: 1016 units of 1/1016 inch are one inch, or 25.4 mm. The
    // same code 3 is refused as a project unit below.
    EXPECT_EQ(unitsToPageUnits(1016, 3), 25.4);
    projectUnit(9, 3);
    EXPECT_EQ(projectUnitsToPageUnits(2), 0);
    projectUnit(3, 3);  // a page unit, not a display unit
    EXPECT_EQ(projectUnitsToPageUnits(2), 0);
}

TEST_F(FormatDataUnits, ProjectUnitsToWholeMils) {
    struct Case {
        int32_t unit;
        double x;
        int32_t mils;
    };
    const Case cases[] = {
        {2, 1, 39},          // 39.37... rounded
        {0, 0.0025, 2},      // 2.5: halves to even
        {0, 0.0035, 4},
        {0, 40, 40000},      // beyond 16 bits
        {1, 123456.5, 123456},
        {5, 10, 0},
    };
    for (const Case& c : cases) {
        projectUnit(c.unit, 1);
        EXPECT_EQ(projectUnitsToMils(c.x), c.mils) << c.unit << " " << c.x;
    }
    // 3e6 inches are 3e9 mils, above the 32-bit limit of 2147483647, so an overflow error is
    // expected rather than a wrapped value.
    projectUnit(0, 1);
    try {
        projectUnitsToMils(3e6);
        FAIL() << "no overflow";
    } catch (const compat::Error& e) {
        EXPECT_EQ(e.number, compat::err::Overflow);
    }
}

TEST_F(FormatDataUnits, FormatPageUnitsInProjectUnits) {
    pageUnit(1);
    projectUnit(2, 3);
    EXPECT_EQ(formatPageUnitsProjectUnits(1000), "25.400");
    {
        // The decimal symbol comes from the locale in force at the call; the inner scope puts the
        // dot back for the checks that follow.
        compat::ScopedLocaleSymbols comma(commaLocale());
        EXPECT_EQ(formatPageUnitsProjectUnits(1000), "25,400");
    }
    projectUnit(0, 0);
    EXPECT_EQ(formatPageUnitsProjectUnits(2500), "2");  // 2.5, no decimal symbol
    // A project unit without a conversion gives empty text and no message, unlike an invalid page
    // unit, which ends the program.
    projectUnit(4, 2);
    EXPECT_EQ(formatPageUnitsProjectUnits(1000), "");
    EXPECT_TRUE(ui->messages().empty());
}

TEST_F(FormatDataUnits, EveryPageUnitFormatsWithoutEndingTheProgram) {
    projectUnit(1, 2);
    // Indexed by page unit: the same inch in five units, so each must format as 1000.00 mils.
    const double oneInch[] = {1, 1000, 25.4, 1016, 2540000};
    for (int16_t unit = 0; unit < 5; ++unit) {
        pageUnit(unit);
        // The status -1 means that the call came back without ending the program; an ending call
        // gives its own status, 0 in the next test.
        EXPECT_EQ(endStatusOf([&] { EXPECT_EQ(formatPageUnitsProjectUnits(oneInch[unit]), "1000.00"); }), -1)
            << unit;
    }
    EXPECT_TRUE(ui->messages().empty());
    EXPECT_FALSE(mdlMain::g_blnTerminating);
}

// Page unit 5 shows one message box, sets the terminating flag and ends with status 0.
TEST_F(FormatDataUnits, InvalidPageUnitEndsTheProgram) {
    pageUnit(5);
    projectUnit(1, 2);
    EXPECT_EQ(endStatusOf([] { formatPageUnitsProjectUnits(1); }), 0);
    const auto boxes = ui->messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "An invalid unit of measure was specified in the VIRDEX file.");
    EXPECT_EQ(boxes[0].icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(boxes[0].title, "K7R Tracewise");
    EXPECT_TRUE(mdlMain::g_blnTerminating);
}

// Application and project settings hold different units here, so a function reading the wrong one
// would fail: 1500 mils are 1.500 inch, 1000 mils are 25.40 mm.
TEST_F(FormatDataUnits, MilsInDisplayUnits) {
    appUnit(0, 3);
    projectUnit(2, 2);
    EXPECT_EQ(formatMilsAppUnits(1500), "1.500");
    EXPECT_EQ(formatMilsProjectUnits(1000), "25.40");
    appUnit(1, 1);
    EXPECT_EQ(formatMilsAppUnits(12.34), "12.3");
    appUnit(3, 1);
    projectUnit(-1, 1);
    EXPECT_EQ(formatMilsAppUnits(1500), "");
    EXPECT_EQ(formatMilsProjectUnits(1500), "");
}

// A count of -1 asks for the default: the project's 3 places while a project exists, otherwise the
// application's 1. An explicit 0 is a real count and gives "2".
TEST_F(FormatDataUnits, DecimalsDefaultToProjectThenApplication) {
    appUnit(1, 1);
    projectUnit(1, 3);
    EXPECT_EQ(formatDecimals(2.46, -1), "2.460");
    EXPECT_EQ(formatDecimals(2.46, 0), "2");
    EXPECT_EQ(formatDecimals(2.46, 2), "2.46");
    gProject.reset();
    EXPECT_EQ(formatDecimals(2.46, -1), "2.5");
    core.settings->intDecimalPlaces = -2;  // a negative count gives the general text
    EXPECT_EQ(formatDecimals(2.46, -1), "2.46");
}

// With no project open the text names the application's unit even though a project object exists;
// blnProjectOpen decides. Unit 6 has no name, so the label stands alone.
TEST_F(FormatDataUnits, DisplayUnitsText) {
    appUnit(1, 1);
    projectUnit(2, 1);
    core.settings->blnProjectOpen = false;
    showDisplayUnits();
    core.settings->blnProjectOpen = true;
    showDisplayUnits();
    projectUnit(6, 1);
    showDisplayUnits();
    ASSERT_EQ(core.statusTexts.size(), 3u);
    EXPECT_EQ(core.statusTexts[0], std::make_pair(int16_t{2}, std::string("Display Units: Mils")));
    EXPECT_EQ(core.statusTexts[1].second, "Display Units: Millimeters");
    EXPECT_EQ(core.statusTexts[2].second, "Display Units: ");
}

// The text is passed by reference and may be rewritten: surplus trailing zeros are cut before
// counting, so "1.250" becomes "1.25" and fits two places, while "1.255" is too long and stays as
// typed.
TEST_F(FormatDataUnits, ExceedsDecimalPlaces) {
    projectUnit(1, 2);
    struct Case {
        std::string text;
        bool show, exceeds;
        std::string after;
    };
    const Case cases[] = {
        {"1.25", true, false, "1.25"},
        {"1.255", false, true, "1.255"},
        {"1.250", true, false, "1.25"},
        {"abc", true, false, "abc"},
        {"7", true, false, "7"},
    };
    for (const Case& c : cases) {
        std::string s = c.text;
        EXPECT_EQ(exceedsDecimalPlaces(s, c.show), c.exceeds) << c.text;
        EXPECT_EQ(s, c.after) << c.text;
    }
    EXPECT_TRUE(ui->messages().empty());

    // The flag matters only for text that is too long; then it adds the message box.
    std::string s = "1.255";
    EXPECT_TRUE(exceedsDecimalPlaces(s, true));
    const auto boxes = ui->messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "The maximum number of decimal places that may be entered is 2.\r\n\r\n"
              "If you wish to have greater precision, go to Project Default Settings \r\n"
              "and increase the number of decimal places under Display Units.");
    EXPECT_EQ(boxes[0].icon, ui::MsgIcon::None);
    EXPECT_EQ(boxes[0].buttons, ui::MsgButtons::Ok);

    compat::ScopedLocaleSymbols comma(commaLocale());
    s = "1,250";
    EXPECT_FALSE(exceedsDecimalPlaces(s, false));
    EXPECT_EQ(s, "1,25");
}

// The scale mode is changed to measure the screen, so both starting modes, 3 and 1, must be found
// again afterwards.
TEST_F(FormatDataUnits, TwipsPerPixelRestoresTheScaleMode) {
    EXPECT_EQ(getTwipsPerPixel(), 15);
    EXPECT_EQ(core.scaleMode, 3);
    // A screen taller than 32767 twips.
    core.scaleMode = 1;
    // 60000 twips over 4000 pixels is still 15, though 60000 does not fit a signed 16-bit number.
    core.heightPixels = 4000;
    core.heightTwips = 60000;
    EXPECT_EQ(getTwipsPerPixel(), 15);
    EXPECT_EQ(core.scaleMode, 1);
    // A height of zero pixels leaves nothing to divide by and must raise an error.
    core.heightPixels = 0;
    EXPECT_THROW(getTwipsPerPixel(), compat::Error);
}
