#pragma once
// A solder thickness calibration: a triangular table of thickness (mils, at
// most 25.5) over background gray b (row, 0 to 255) and delta gray d (column,
// 0 to 255 - b), asked by bilinear interpolation (thickness) and inverted by
// bisection over a row (deltaGray). It is made from a table, from points of
// known thickness measured on several backgrounds (a background curve fit and
// a thickness curve fit), or from foreground grays of known thicknesses alone
// (one foreground curve fit); the fits are shown as plots and wait for the
// operator after each. Errors are thrown as texts (const char*).

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

class CalPlot;

class ThickCal {
public:
    static constexpr int32_t grays = 256;
    static constexpr int32_t tableCells = grays * (grays + 1) / 2;  // 32896
    static constexpr float maxThickness = 25.5f;

    // Empty: no table, no arrays (the target of a file read).
    ThickCal();
    // From a table: row b of `rows` holds 256 - b values.
    explicit ThickCal(const float* const rows[256]);
    // From calibration measurements: n thicknesses and m points.
    ThickCal(uint32_t n, const float* thicknesses, uint32_t m, const float* backgrounds, const float* deltas,
             const float* sigmas, const uint32_t* thicknessIndexes);
    // Foreground-only: one foreground gray per thickness (m = n).
    ThickCal(uint32_t n, const float* thicknesses, const float* foregrounds, const float* sigmas,
             const uint32_t* thicknessIndexes);
    ThickCal(const ThickCal& other);
    ThickCal& operator=(const ThickCal& other);
    ~ThickCal();

    // Both only read and may run on several threads at once; 0 without a table.
    float thickness(float background, float delta) const;
    float deltaGray(float background, float thickness) const;

    // Shows the plots of the calibration again; nothing for one made from a table.
    void plotGraphs();
    // Returns the previous mode (1 byte form, 0 text form).
    int32_t setBinaryIOMode(int32_t mode);

    bool hasTable() const { return table_ != nullptr; }
    bool foregroundOnly() const { return thicknessCount > 0 && pointCount == thicknessCount; }
    const float* row(int32_t background) const { return thicknessRows[background]; }

    friend bool operator==(const ThickCal& a, const ThickCal& b);
    friend bool operator<(const ThickCal& a, const ThickCal& b);
    friend std::ostream& operator<<(std::ostream& out, const ThickCal& cal);
    friend std::istream& operator>>(std::istream& in, ThickCal& cal);

    // The curves of a calibration from measurements (x a background gray, t a thickness).
    double backgroundCurve(uint32_t k, double x) const;
    double correctedDelta(double x, double y) const;
    double thicknessCurve(double t) const;
    double foregroundCurve(double t) const;
    float thicknessForCorrectedDelta(float v) const;
    float thicknessForForeground(float g) const;

    bool binaryIOMode = true;
    // The rows. A table changed through them after it was made keeps the
    // deltaGray guide made before: its answers stay the halving search's
    // while the changed rows still rise where the old ones rose.
    float* thicknessRows[256] = {};
    uint32_t thicknessCount = 0;
    std::vector<float> thicknesses;
    uint32_t pointCount = 0;
    std::vector<float> pointBackground;
    std::vector<float> pointDelta;
    std::vector<float> pointSigma;
    std::vector<uint32_t> pointThicknessIndex;
    float maxPointGray = 0.0f;
    float backgroundFitChiSquare = 9.9e37f;
    float thicknessFitChiSquare = 9.9e37f;
    std::vector<float> backgroundFit;  // [1..n] v_k, [n + 1] P, [n + 2] Q; entry 0 unused
    float thicknessFit[6] = {};        // [1..3] p1 to p3, [1..5] for foreground-only

private:
    void allocateTable();
    void allocateArrays(uint32_t n, uint32_t m);
    void release();
    void copyFrom(const ThickCal& other);
    void checkThicknesses(const float* given);
    float P() const { return backgroundFit[thicknessCount + 1]; }
    float Q() const { return backgroundFit[thicknessCount + 2]; }

    void fitBackgroundCurves();
    void fitThicknessCurve();
    void fitForegroundCurve();
    void buildThicknessTable();
    // The search guide of deltaGray, made again whenever the table is complete.
    void guideRows();
    int32_t lowestBackgroundPoint(uint32_t k) const;

    void preparePlot(float xMin, float xMax, float yMin, float yMax);
    void plotBackgroundCurves();
    void plotThicknessCurve();
    void plotMeasuredThickness();
    void plotForegroundTable();
    // A thickness curve over the 256 grays with the calibration's points (grays[i], thicknesses[i]).
    void plotInverseCurve(float (ThickCal::*inverse)(float) const, const char* title, const char* xLabel,
                          const float* grays);

    std::unique_ptr<float[]> table_;
    // Per row and tenth of a mil: the first of three cells where the search
    // most likely ends, or noGuide. Only a hint: every answer is checked.
    std::unique_ptr<uint8_t[]> guide_;
    CalPlot* plot = nullptr;
};
