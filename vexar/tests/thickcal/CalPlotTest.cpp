// The calibration plot window from the calls the recording DRAWCAD server
// received, and the four plots of a calibration as SVG pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "ThickCalFixture.h"
#include "machipc/DrawCadServer.h"
#include "sysframe/CxClassQuery.h"
#include "sysframe/CxObjRegistry.h"
#include "vexarlib/calibration/CalPlot.h"
#include "vexarlib/calibration/ThickCal.h"

namespace {

using thickcaltest::KnownCurves;
using thickcaltest::PromptCounter;

// Makes a recording server reachable to the plot code through the registry for one scope. It has
// to exist before a CalPlot or a plotting ThickCal is constructed in a test that reads the calls.
struct Window {
    std::shared_ptr<DrawCadServer> server;
    explicit Window(int32_t maxX = 639, int32_t maxY = 479) : server(std::make_shared<DrawCadServer>(maxX, maxY)) {
        CxObjRegistry::registerServer(server);
    }
    ~Window() { CxObjRegistry::unregisterServer("DRAWCAD"); }
    // Empties the log as it returns it, so each expectation sees just the calls made since the
    // previous take().
    std::vector<std::string> take() {
        std::vector<std::string> c = server->calls();
        server->clear();
        return c;
    }
};

// rfind with position 0 can match only at the start of the string, which makes this a prefix test.
std::size_t countStarting(const std::vector<std::string>& calls, const std::string& head) {
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(head, 0) == 0; }));
}

TEST(CalPlot, WindowScaleAndErase) {
    Window w;
    CalPlot* plot = newCalPlot(0.0f, 255.0f, 0.0f, 255.0f);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->maxX, 639);
    EXPECT_EQ(plot->maxY, 479);
    // The plot area is 383 pixels each way: 511 - 128 and 421 - 38. Every mapped coordinate below
    // follows from these four edges, with y counted from the bottom edge upwards.
    EXPECT_EQ(plot->plotLeft, 128);
    EXPECT_EQ(plot->plotRight, 511);
    EXPECT_EQ(plot->plotTop, 38);
    EXPECT_EQ(plot->plotBottom, 421);
    // Construction already clears the window with colour 1 and then selects colour 11 for drawing.
    // Tests that look at later calls must drop these first.
    EXPECT_EQ(w.take(), (std::vector<std::string>{"GetMaxX", "GetMaxY", "SetColor 1", "SetFillStyle 1 1",
                                                   "Bar 0 0 639 479", "SetColor 11", "SetFillStyle 1 11"}));
    setBackgroundColor(plot, 4);
    EXPECT_TRUE(w.take().empty());  // kept for the next erase
    setForegroundColor(plot, 14);
    EXPECT_EQ(w.take(), (std::vector<std::string>{"SetColor 14"}));
    EXPECT_EQ(erase(plot), 0);
    // The erase fills with the stored background and then puts the foreground back for both lines
    // and fills, so drawing can go on without another colour call.
    EXPECT_EQ(w.take(), (std::vector<std::string>{"SetColor 4", "SetFillStyle 1 4", "Bar 0 0 639 479", "SetColor 14",
                                                   "SetFillStyle 1 14"}));
    // An empty range counts as a range of 1: no division by zero.
    setScale(plot, 5.0f, 5.0f, 2.0f, 2.0f);
    // The scale is pixels per unit, here 383 / 1.
    EXPECT_EQ(plot->xScale, 383.0f);
    EXPECT_EQ(plot->yScale, 383.0f);
    destroyCalPlot(plot);
    destroyCalPlot(nullptr);
}

TEST(CalPlot, AxesTicksLinesAndMarkers) {
    Window w;
    CalPlot plot(0.0f, 255.0f, 0.0f, 30.0f);
    // Drops the calls of the constructor, so that the title's calls stand alone.
    w.take();
    plot.title("T");
    EXPECT_EQ(w.take(), (std::vector<std::string>{"SetTextJustify 1 2", "SetTextStyle 0", "OutTextXY 319 5 T"}));

    plot.xaxis("Background", 50.0f, 10.0f);
    std::vector<std::string> x = w.take();
    // Numbered ticks run 50 to 250 in steps of 50, small ones 10 to 250 in steps of 10; both stop
    // before 255 because the next step would pass the end of the range.
    EXPECT_EQ(countStarting(x, "LineTo"), 1u + 5u + 25u);  // the axis, 5 numbered and 25 small ticks
    // Five tick numbers and the axis label.
    EXPECT_EQ(countStarting(x, "OutTextXY"), 6u);
    EXPECT_EQ(x[0], "MoveTo 128 421");
    EXPECT_EQ(x[1], "LineTo 511 421");
    EXPECT_EQ(x[4], "OutTextXY 319 469 Background");
    // 50 maps to 128 + 50 x 383 / 255 = 203.1: the tick and its number below it.
    EXPECT_EQ(x[5], "MoveTo 203 421");
    EXPECT_EQ(x[6], "LineTo 203 431");
    EXPECT_EQ(x[9], "OutTextXY 203 451 50");
    EXPECT_NE(std::find(x.begin(), x.end(), "OutTextXY 503 451 250"), x.end());
    // Being the last call, it also shows that the small ticks come after the numbered ones. They
    // are 5 pixels long against 10, and 250 gets both kinds.
    EXPECT_EQ(x.back(), "LineTo 503 426");  // the small tick at 250

    plot.yaxis("Thickness", 5.0f, 0.5f);
    std::vector<std::string> y = w.take();
    // The range of 30 holds 6 numbered steps of 5 and 60 small steps of 0.5.
    EXPECT_EQ(countStarting(y, "LineTo"), 1u + 6u + 60u);
    EXPECT_EQ(y[2], "SetTextJustify 1 2");
    EXPECT_EQ(y[3], "SetTextStyle 1");
    EXPECT_EQ(y[4], "OutTextXY 78 239 Thickness");
    EXPECT_EQ(y[5], "MoveTo 128 357");  // 5 maps to 421 - 5 x 383 / 30 = 357.2
    EXPECT_EQ(y[6], "LineTo 118 357");
    EXPECT_EQ(y[7], "SetTextJustify 0 0");
    EXPECT_EQ(y[9], "OutTextXY 98 347 5");

    const float xs[] = {0.0f, 255.0f, 100.0f}, ys[] = {0.0f, 30.0f, 15.0f};
    plot.drawLines(xs, ys, 1);
    EXPECT_TRUE(w.take().empty());  // one point draws nothing
    plot.drawLines(xs, ys, 3);
    // Three points make two segments, each with its own MoveTo. The last point, 100 and 15, lands
    // at 128 + 100 x 383 / 255 = 278.2 across and half way up the 383 pixels, at 230.
    EXPECT_EQ(w.take(), (std::vector<std::string>{"MoveTo 128 421", "LineTo 511 38", "MoveTo 511 38", "LineTo 278 230"}));
    plot.drawPoints(xs, ys, 1, 3, 0);
    // Here the count comes before the marker size: one full circle of radius 3 at the plot's lower
    // left corner.
    EXPECT_EQ(w.take(), (std::vector<std::string>{"Sector 128 421 0 360 3 3"}));
    plot.drawPoints(xs, ys, 0, 3, 1);
    EXPECT_TRUE(w.take().empty());

    // The C function takes the marker size before the count: 10 squares of size 2.
    float many[10] = {}, at[10] = {};
    for (int i = 0; i < 10; ++i) many[i] = 10.0f * i, at[i] = 15.0f;
    drawPoints(&plot, many, at, 2, 10, 1);
    const std::vector<std::string> squares = w.take();
    // The count tells the two integers apart: taken the other way round, 2 and 10 would give two
    // squares. It must hold before squares[0] is read.
    ASSERT_EQ(squares.size(), 10u);
    // The first point, 0 and 15, maps to 128 and 230, and the square reaches 2 pixels to each side
    // of it.
    EXPECT_EQ(squares[0], "Bar 126 232 130 228");
}

TEST(CalPlot, TheFourPlotsOfACalibrationAsPages) {
    twtest::TempDir dir;
    twtest::writeFileBytes(dir / "query.ini", "[DRAWCAD]\nsvgFolder=" + (dir / "pages").string() + "\n");
    // Names the folder in which the page files are looked for at the end. It is set before the
    // window creates its server.
    ASSERT_EQ(CxClassQuery::setConfigFile((dir / "query.ini").string()), 0);
    PromptCounter prompts;
    {
        Window w;
        const KnownCurves k;
        ThickCal measured(k.n(), k.thicknesses.data(), k.m(), k.backgrounds.data(), k.deltas.data(), k.sigmas.data(),
                          k.indexes.data());
        ThickCal foreground(k.n(), k.thicknesses.data(), k.foregrounds.data(), k.fgSigmas.data(), k.fgIndexes.data());
        // Constructing the calibrations draws the plots: three for the measured one and one for
        // the foreground-only one, with one prompt for each.
        EXPECT_EQ(prompts.count, 4);
        w.server->flushPages();
        const std::vector<std::string> pages = w.server->pages();
        // Stops the test on a wrong count, since the loop and the checks after it index pages 0 to
        // 3.
        ASSERT_EQ(pages.size(), 4u);
        const char* titles[] = {"Background versus Delta Gray", "Thickness versus Corrected Delta Gray",
                                "Measured Thickness for Calibration Points", "Foreground-Only Thickness Table"};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(titles[i]);
            // The closing tag and the leading bracket make the title match as a whole text
            // element, not as part of a longer text.
            EXPECT_NE(pages[i].find(std::string(">") + titles[i] + "</text>"), std::string::npos);
            EXPECT_EQ(pages[i].rfind("<svg", 0), 0u);
            EXPECT_NE(pages[i].find("fill=\"#0000aa\""), std::string::npos);  // the blue background
            EXPECT_NE(pages[i].find("<line"), std::string::npos);
        }
        EXPECT_NE(pages[0].find(">Delta Gray</text>"), std::string::npos);
        EXPECT_NE(pages[2].find("<ellipse"), std::string::npos);  // circles for the even thicknesses
        EXPECT_NE(pages[1].find("Thickness (0.001&quot;)"), std::string::npos);
        EXPECT_NE(pages[3].find(">Foreground Gray</text>"), std::string::npos);
    }
    // The configuration is reached through static calls and outlives this test's objects, so it is
    // dropped here for the tests that follow.
    CxClassQuery::clearConfig();
    for (const char* name : {"page0001.svg", "page0002.svg", "page0003.svg", "page0004.svg"})
        EXPECT_TRUE(std::filesystem::exists(dir / "pages" / name)) << name;
}

}  // namespace
