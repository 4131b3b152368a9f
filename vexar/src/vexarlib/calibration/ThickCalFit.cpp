/*
 * Fits model parameters to measured points by repeated damped steps, each judged by its
 * chi-square. The fit keeps two states, the current one and a trial: it solves for a step from the
 * current curvature and gradient, evaluates the trial there and swaps the two when the trial is
 * better. Damping falls tenfold after a better step and rises tenfold after any other. The
 * caller's parameters are written only at the end, when the fit has succeeded.
 */
#include "vexarlib/calibration/ThickCalFit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace thickcalfit {

namespace {

constexpr double startLambda = 0.001;
// An absolute drop of chi-square, not a relative one: going from 12.5 to 12.4995 ends the fit, and
// that last step is still kept.
constexpr double smallestDrop = 0.001;
constexpr int32_t unchangedLimit = 20;
constexpr int32_t stepLimit = 1000;

struct State {
    std::vector<double> p, alpha, beta;
    double chi2 = 0;
};

// chi-square, curvature matrix and gradient over the free parameters.
void evaluate(const std::vector<Point>& data, const Model& model, const std::vector<std::size_t>& freeIndex,
              State& s, std::vector<double>& dydp) {
    // The matrix and gradient cover the free parameters only, while dydp covers all of them. With
    // parameters 1 and 3 free, j = 1 stands for parameter 3.
    const std::size_t m = freeIndex.size();
    s.alpha.assign(m * m, 0.0);
    s.beta.assign(m, 0.0);
    s.chi2 = 0.0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        std::fill(dydp.begin(), dydp.end(), 0.0);
        const double y = model(i, data[i].x, s.p, dydp);
        // Each point weighs 1 / sigma squared, so sigma must not be 0; a sigma of 2 gives a
        // quarter of the weight of a sigma of 1.
        const double w = 1.0 / (data[i].sigma * data[i].sigma);
        const double dy = data[i].y - y;
        for (std::size_t j = 0; j < m; ++j) {
            const double wt = dydp[freeIndex[j]] * w;
            for (std::size_t k = 0; k <= j; ++k) s.alpha[j * m + k] += wt * dydp[freeIndex[k]];
            s.beta[j] += dy * wt;
        }
        s.chi2 += dy * dy * w;
    }
    // Only the lower triangle was summed above; the matrix is symmetric, so the rest is mirrored.
    for (std::size_t j = 1; j < m; ++j)
        for (std::size_t k = 0; k < j; ++k) s.alpha[k * m + j] = s.alpha[j * m + k];
}

}  // namespace

bool gaussJordan(std::vector<double>& a, std::vector<double>& b, std::size_t n) {
    std::vector<std::size_t> indexRow(n), indexColumn(n);
    std::vector<int> pivoted(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        double biggest = 0.0;
        std::size_t row = 0, column = 0;
        for (std::size_t j = 0; j < n; ++j) {
            if (pivoted[j] == 1) continue;
            for (std::size_t k = 0; k < n; ++k) {
                if (pivoted[k] == 0) {
                    // With >= an all-zero remainder still picks an entry, and the pivot test below
                    // then reports the matrix as singular.
                    if (std::fabs(a[j * n + k]) >= biggest) {
                        biggest = std::fabs(a[j * n + k]);
                        row = j;
                        column = k;
                    }
                } else if (pivoted[k] > 1) {
                    return false;
                }
            }
        }
        ++pivoted[column];
        // Swapping rows brings the pivot onto the diagonal; b follows, so its values end up in the
        // order of the unknowns.
        if (row != column) {
            for (std::size_t l = 0; l < n; ++l) std::swap(a[row * n + l], a[column * n + l]);
            std::swap(b[row], b[column]);
        }
        indexRow[i] = row;
        indexColumn[i] = column;
        const double pivot = a[column * n + column];
        if (pivot == 0.0 || !std::isfinite(pivot)) return false;
        const double inverse = 1.0 / pivot;
        // Writing 1 before scaling builds the inverse in place: for a = 4 and b = 8, a becomes 1
        // and then 0.25, and b becomes 2.
        a[column * n + column] = 1.0;
        for (std::size_t l = 0; l < n; ++l) a[column * n + l] *= inverse;
        b[column] *= inverse;
        for (std::size_t ll = 0; ll < n; ++ll) {
            if (ll == column) continue;
            const double d = a[ll * n + column];
            a[ll * n + column] = 0.0;
            for (std::size_t l = 0; l < n; ++l) a[ll * n + l] -= a[column * n + l] * d;
            b[ll] -= b[column] * d;
        }
    }
    // Row swaps left the inverse with its columns exchanged; they are put back in reverse order.
    // The solution in b needs no such step.
    for (std::size_t l = n; l-- > 0;)
        if (indexRow[l] != indexColumn[l])
            for (std::size_t k = 0; k < n; ++k) std::swap(a[k * n + indexRow[l]], a[k * n + indexColumn[l]]);
    return true;
}

double fit(const std::vector<Point>& data, const Model& model, std::vector<double>& p, const std::vector<bool>& free,
           const Bounds& bounds) {
    std::vector<std::size_t> freeIndex;
    for (std::size_t k = 0; k < p.size(); ++k)
        if (k < free.size() && free[k]) freeIndex.push_back(k);
    const std::size_t m = freeIndex.size();
    std::vector<double> dydp(p.size());
    State current, trial;
    current.p = p;
    evaluate(data, model, freeIndex, current, dydp);
    if (m == 0) return current.chi2;
    double lambda = startLambda;
    std::vector<double> matrix, step;
    int32_t unchanged = 0;
    bool accepted = false;
    for (int32_t steps = 0; steps < stepLimit; ++steps) {
        const double before = current.chi2;
        // Worked on as copies, because the solver overwrites both and a refused step needs the
        // originals again with more damping.
        matrix = current.alpha;
        for (std::size_t j = 0; j < m; ++j) matrix[j * m + j] *= 1.0 + lambda;
        step = current.beta;
        bool better = false;
        if (gaussJordan(matrix, step, m)) {
            trial.p = current.p;
            for (std::size_t j = 0; j < m; ++j) trial.p[freeIndex[j]] += step[j];
            // The clamp runs over fixed parameters too, so the bounds need an entry for every
            // parameter.
            for (std::size_t k = 0; k < trial.p.size(); ++k) {
                double& v = trial.p[k];
                if (v < bounds.lower[k]) v = bounds.lower[k];
                if (v > bounds.upper[k]) v = bounds.upper[k];
            }
            evaluate(data, model, freeIndex, trial, dydp);
            // A trial whose chi-square is NaN compares false and is refused like a worse one.
            better = trial.chi2 < current.chi2;
        }
        if (better) {
            accepted = true;
            lambda *= 0.1;
            std::swap(current, trial);
        } else {
            lambda *= 10.0;
        }
        if (current.chi2 < before) {
            unchanged = 0;
            if (before - current.chi2 <= smallestDrop) break;
        } else if (++unchanged >= unchangedLimit) {
            break;
        }
    }
    // Start values that no step improved (other than an exact start) are no fit.
    if (!std::isfinite(current.chi2) || (!accepted && current.chi2 != 0.0)) return std::nan("");
    p = current.p;
    return current.chi2;
}

}  // namespace thickcalfit
