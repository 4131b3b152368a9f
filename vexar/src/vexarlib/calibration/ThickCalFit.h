#pragma once
// The bounded damped least-squares fit (Levenberg-Marquardt) of the solder
// thickness calibrations: a model with exact partial derivatives, a choice of
// free parameters and a lower and upper bound per parameter. Each step solves
// the damped normal equations by Gauss-Jordan elimination with full pivoting
// (a singular system is a failed step) and clamps the trial parameters to
// their bounds. The fit stops when a step lowers chi-square by 0.001 or less,
// after 20 steps in a row that leave it unchanged, or after 1000 steps. Each
// fit keeps its own work storage.

#include <functional>
#include <vector>

namespace thickcalfit {

struct Point {
    double x, y, sigma;
};

// The model at data entry i: returns y and fills dy/dp for every parameter.
using Model = std::function<double(std::size_t i, double x, const std::vector<double>& p, std::vector<double>& dydp)>;

struct Bounds {
    std::vector<double> lower, upper;
};

// Fits p in place; returns chi-square, or NaN (p unchanged) when no step was
// accepted from start values that do not fit exactly or chi-square is not finite.
double fit(const std::vector<Point>& data, const Model& model, std::vector<double>& p, const std::vector<bool>& free,
           const Bounds& bounds);

// Solves a x = b in place (a n x n row-major, b n values) by Gauss-Jordan
// elimination with full pivoting; a is replaced by its inverse. False when singular.
bool gaussJordan(std::vector<double>& a, std::vector<double>& b, std::size_t n);

}  // namespace thickcalfit
