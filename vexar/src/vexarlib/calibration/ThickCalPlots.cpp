// The four plots of a solder thickness calibration from measurements. Each
// waits for the operator ("Press OK to continue...") before it returns.

#include <algorithm>
#include <cmath>
#include <vector>

#include "utilkit/UtilkitHook.h"
#include "vexarlib/calibration/CalPlot.h"
#include "vexarlib/calibration/ThickCal.h"

namespace {

const char* const thicknessLabel = "Thickness (0.001\")";

// The top of a thickness axis: tmax truncated, rounded down to a multiple of 5, plus 5.
float axisTop(float tmax) {
    // Truncating 12.7 gives 12, then 10, then a top of 15; an exact 15 gives 20, so the top stays
    // above the value. Values outside the range, NaN included, count as 0 and give 5, which keeps
    // the conversion to an integer defined.
    const int32_t t = tmax > 0.0f && tmax < 1.0e6f ? static_cast<int32_t>(tmax) : 0;
    return static_cast<float>(t / 5 * 5 + 5);
}

void waitForOperator() { displayMessageBoxWithOKButton("Press OK to continue...", "Thickness Table"); }

std::vector<float> grayAxis() {
    std::vector<float> g(256);
    for (int32_t i = 0; i < 256; ++i) g[i] = static_cast<float>(i);
    return g;
}

}  // namespace

// One CalPlot serves all plots of a calibration: made at the first one, then erased and rescaled.
// The pointer is null until then, so each plot method calls this before it draws.
void ThickCal::preparePlot(float xMin, float xMax, float yMin, float yMax) {
    if (plot) {
        plot->reconnect();
        plot->erase();
        plot->setScale(xMin, xMax, yMin, yMax);
    } else {
        plot = new CalPlot(xMin, xMax, yMin, yMax);
    }
}

void ThickCal::plotGraphs() {
    // Past this check there is at least one thickness, which the search for the largest one in
    // plotMeasuredThickness relies on.
    if (thicknessCount == 0 || !hasTable()) return;
    if (foregroundOnly()) {
        plotForegroundTable();
        return;
    }
    plotBackgroundCurves();
    plotThicknessCurve();
    plotMeasuredThickness();
}

void ThickCal::plotBackgroundCurves() {
    preparePlot(0.0f, 255.0f, 0.0f, 255.0f);
    plot->title("Background versus Delta Gray");
    plot->xaxis("Background", 50.0f, 10.0f);
    plot->yaxis("Delta Gray", 50.0f, 10.0f);
    plot->drawPoints(pointBackground.data(), pointDelta.data(), static_cast<int32_t>(pointCount), 1, 1);
    // The curves up to P, at most across the plot's 256 grays.
    const float p = P();
    // A P of 180.6 draws x from 0 to 179. A NaN fails the first comparison and draws nothing, and
    // the cap at 256 keeps the loop inside ys.
    const int32_t count = !(p > 0.0f) ? 0 : p >= 256.0f ? 256 : static_cast<int32_t>(p);
    std::vector<float> xs = grayAxis(), ys(256);
    for (uint32_t k = 0; k < thicknessCount; ++k) {
        for (int32_t x = 0; x < count; ++x) ys[x] = static_cast<float>(backgroundCurve(k, x));
        plot->drawLines(xs.data(), ys.data(), count);
    }
    waitForOperator();
}

void ThickCal::plotThicknessCurve() {
    // Entry 0 of the fit is unused, so the shift by one pairs v_1 with the first thickness.
    plotInverseCurve(&ThickCal::thicknessForCorrectedDelta, "Thickness versus Corrected Delta Gray",
                     "Corrected Delta Gray", backgroundFit.data() + 1);
}

void ThickCal::plotMeasuredThickness() {
    preparePlot(0.0f, 255.0f, 0.0f, axisTop(*std::max_element(thicknesses.begin(), thicknesses.end())));
    plot->title("Measured Thickness for Calibration Points");
    plot->xaxis("Background", 50.0f, 10.0f);
    plot->yaxis(thicknessLabel, 5.0f, 1.0f);
    std::vector<float> xs, ys;
    for (uint32_t k = 0; k < thicknessCount; ++k) {
        // The level line is the known thickness and the points are what the finished table answers
        // for the same measurements. A point of a 5 mil sample drawn at 5.2 shows an error of 0.2
        // mil.
        const float lineX[2] = {0.0f, 255.0f}, lineY[2] = {thicknesses[k], thicknesses[k]};
        plot->drawLines(lineX, lineY, 2);
        xs.clear();
        ys.clear();
        for (uint32_t i = 0; i < pointCount; ++i)
            if (pointThicknessIndex[i] == k) {
                xs.push_back(pointBackground[i]);
                ys.push_back(thickness(pointBackground[i], pointDelta[i]));
            }
        plot->drawPoints(xs.data(), ys.data(), static_cast<int32_t>(xs.size()), 2, k % 2 == 1 ? 1 : 0);
    }
    waitForOperator();
}

void ThickCal::plotForegroundTable() {
    // In a foreground-only calibration the delta array supplies the foreground grays, so it serves
    // as the x values here.
    plotInverseCurve(&ThickCal::thicknessForForeground, "Foreground-Only Thickness Table", "Foreground Gray",
                     pointDelta.data());
}

void ThickCal::plotInverseCurve(float (ThickCal::*inverse)(float) const, const char* title, const char* xLabel,
                                const float* grays) {
    std::vector<float> xs = grayAxis(), ts(256);
    // The curve is computed before the plot is prepared, because its largest value sets the top of
    // the thickness axis.
    for (int32_t g = 0; g < 256; ++g) ts[g] = (this->*inverse)(static_cast<float>(g));
    preparePlot(0.0f, 255.0f, 0.0f, axisTop(*std::max_element(ts.begin(), ts.end())));
    plot->title(title);
    plot->xaxis(xLabel, 50.0f, 10.0f);
    plot->yaxis(thicknessLabel, 5.0f, 0.5f);
    plot->drawPoints(grays, thicknesses.data(), static_cast<int32_t>(thicknessCount), 2, 1);
    plot->drawLines(xs.data(), ts.data(), 256);
    waitForOperator();
}
