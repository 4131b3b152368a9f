/*
 * Adds up the outcome lines of a run into one Figures table and turns that table into CSV files,
 * SVG plots, a text summary and a list of broken limits. readOutcomes fills the table; writeReport
 * and checkLimits only read it and need the same plan it was filled with, because qualities and
 * cells are matched by index alone. The axis function maps a cell to one number on its kind's
 * scale, and the search for the size that reaches a rate works on the cells sorted by that number.
 * Cells with nothing planted are kept out of those searches and of the plots, since their rate of
 * 0 was not measured.
 */
#include "BenchReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "compat/TextFile.h"

namespace fs = std::filesystem;

namespace detectbench {
namespace {

// Two separators in a row give an empty part, so a doubled space changes the word count by which
// readOutcomes recognises a line. A separator at the very end adds no part, and an empty text
// gives none.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) out.push_back(part);
    return out;
}

void save(const fs::path& file, const std::string& text) {
    // The text is complete in memory before the writer is opened, and commit comes last, so it is
    // not reached if writing throws.
    compat::AtomicFileWriter w(file);
    w.writeBytes(text);
    w.commit();
}

std::string fixed(double v, int digits) {
    char text[64];
    // snprintf cuts a text longer than the buffer instead of overrunning it. Values are rounded,
    // so a rate of 99.6 % printed with no digits reads 100.
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

// The kind's axis value of a cell, or NaN for a cell off its main series.
double axis(const Cell& c) {
    // The value grows with the severity of the defect, which the searches from the largest value
    // downwards rely on. Callers must test for NaN before sorting, because NaN has no place in an
    // order.
    switch (c.kind) {
    case Kind::Void:
    // Only cells at the full second size belong to the main series. The exact comparison works
    // because 100 has an exact float value.
    case Kind::Bridge: return c.size2 == 100.0f ? c.size : std::nan("");
    case Kind::Missing: return 0.0;
    // The cell holds the volume that is left: 70 becomes a shortfall of 30, while an excess cell
    // of 130 becomes 30 over.
    case Kind::Insufficient: return 100.0 - c.size;
    case Kind::Excess: return c.size - 100.0;
    default: return c.size;
    }
}

struct Series {
    std::string name;
    std::vector<std::pair<double, double>> points;
};

// plot picks from these by index modulo 6, so that number must change with the length of this
// list.
const char* const colours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"};

// A line plot of rates (0 to 1) over sizes.
std::string plot(const std::string& title, const std::string& xLabel, const std::vector<Series>& series,
                 const std::string& yLabel = "detection rate", double yMax = 1.0) {
    const double left = 70, right = 560, top = 40, bottom = 330;
    // The range starts inverted, so the first point sets both ends.
    double x0 = 1e300, x1 = -1e300;
    for (const Series& s : series)
        for (const auto& p : s.points) x0 = std::min(x0, p.first), x1 = std::max(x1, p.first);
    // With a single distinct x the span would be zero and X would divide by it. Points at 5 alone
    // get the range 4 to 6 and land in the middle.
    if (!(x1 > x0)) x0 -= 1, x1 += 1;
    auto X = [&](double x) { return left + (x - x0) / (x1 - x0) * (right - left); };
    // SVG counts y downwards, hence the subtraction: with yMax 1, a rate of 0 lies at 330, 0.5 at
    // 185 and 1 at 40.
    auto Y = [&](double y) { return bottom - y / yMax * (bottom - top); };
    std::ostringstream o;
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" height=\"380\" font-family=\"sans-serif\" "
         "font-size=\"12\">\n<rect width=\"720\" height=\"380\" fill=\"white\"/>\n";
    o << "<text x=\"" << (left + right) / 2 << "\" y=\"22\" text-anchor=\"middle\" font-size=\"14\">" << title
      << "</text>\n";
    // Six grid lines from 0 to yMax. Scales of 10 and more are labelled in whole numbers, smaller
    // ones with one decimal, as 0.2 steps need it.
    for (int k = 0; k <= 5; ++k) {
        const double y = yMax * k / 5.0;
        o << "<line x1=\"" << left << "\" y1=\"" << Y(y) << "\" x2=\"" << right << "\" y2=\"" << Y(y)
          << "\" stroke=\"#ddd\"/>\n<text x=\"" << left - 6 << "\" y=\"" << Y(y) + 4 << "\" text-anchor=\"end\">"
          << fixed(y, yMax >= 10 ? 0 : 1) << "</text>\n";
    }
    // Seven evenly spaced labels over the range; they need not fall on measured sizes.
    for (int k = 0; k <= 6; ++k) {
        const double x = x0 + (x1 - x0) * k / 6.0;
        o << "<text x=\"" << X(x) << "\" y=\"" << bottom + 16 << "\" text-anchor=\"middle\">" << fixed(x, 1)
          << "</text>\n";
    }
    o << "<line x1=\"" << left << "\" y1=\"" << bottom << "\" x2=\"" << right << "\" y2=\"" << bottom
      << "\" stroke=\"black\"/>\n<line x1=\"" << left << "\" y1=\"" << top << "\" x2=\"" << left << "\" y2=\""
      << bottom << "\" stroke=\"black\"/>\n";
    o << "<text x=\"" << (left + right) / 2 << "\" y=\"" << bottom + 36 << "\" text-anchor=\"middle\">" << xLabel
      << "</text>\n<text x=\"18\" y=\"" << (top + bottom) / 2 << "\" text-anchor=\"middle\" transform=\"rotate(-90 18 "
      << (top + bottom) / 2 << ")\">" << yLabel << "</text>\n";
    for (std::size_t i = 0; i < series.size(); ++i) {
        const char* colour = colours[i % 6];
        // The line joins the points in the order given, so the caller must have sorted them by x.
        o << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\" points=\"";
        for (const auto& p : series[i].points) o << X(p.first) << "," << Y(p.second) << " ";
        o << "\"/>\n";
        // The circles mark what was measured, and they keep a series of a single point visible,
        // where the line has no length.
        for (const auto& p : series[i].points)
            o << "<circle cx=\"" << X(p.first) << "\" cy=\"" << Y(p.second) << "\" r=\"3\" fill=\"" << colour
              << "\"/>\n";
        // Legend entries stand to the right of the plot area, 16 units apart, in the order of the
        // series.
        o << "<text x=\"" << right + 14 << "\" y=\"" << top + 16 * i + 4 << "\" fill=\"" << colour << "\">"
          << series[i].name << "</text>\n";
    }
    o << "</svg>\n";
    return o.str();
}


// The cell of the kind's main series found most often (the largest size of equal rates), or -1.
int32_t bestCell(const Plan& plan, const std::vector<Detection>& cells, Kind kind) {
    int32_t best = -1;
    for (std::size_t i = 0; i < plan.cells.size(); ++i) {
        // A cell with nothing planted has a rate of 0 by definition, not by measurement, and must
        // not be chosen.
        if (plan.cells[i].kind != kind || std::isnan(axis(plan.cells[i])) || cells[i].planted == 0) continue;
        // On equal rates the later cell in the plan wins, because the comparison includes
        // equality.
        if (best < 0 || cells[i].rate() >= cells[static_cast<std::size_t>(best)].rate()) best = static_cast<int32_t>(i);
    }
    return best;
}

}  // namespace

int32_t shiftCellNearest(const Plan& plan, double mils) {
    int32_t best = -1;
    for (std::size_t c = 0; c < plan.cells.size(); ++c) {
        if (plan.cells[c].kind != Kind::Shift) continue;
        // The strict comparison keeps the earlier cell on a tie: 4 mils between cells of 3 and 5
        // goes to whichever the plan lists first.
        if (best < 0 || std::fabs(plan.cells[c].size - mils) <
                            std::fabs(plan.cells[static_cast<std::size_t>(best)].size - mils))
            best = static_cast<int32_t>(c);
    }
    return best;
}

// Everything is summed, so the order of the files and of their lines has no effect on the counts.
// The first bad line ends the reading with an exception, and no partial figures are returned.
Figures readOutcomes(const Plan& plan, const std::vector<fs::path>& files) {
    Figures f;
    const std::size_t q = plan.qualities.size();
    // Every quality and cell gets its entry up front, so that the report can index all of them
    // even when no line mentions them.
    f.detection.assign(q, std::vector<Detection>(plan.cells.size()));
    f.clean.assign(q, FalseCalls{});
    f.defective.assign(q, FalseCalls{});
    f.turn.assign(q, TurnScore{});
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error(file.string() + ": cannot be read");
        std::size_t number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            const std::vector<std::string> w = split(line, ' ');
            // Throws a runtime_error, which the logic_error handler below does not catch, so a
            // call from inside the try block leaves with its message intact.
            auto bad = [&] { throw std::runtime_error(file.string() + ", line " + std::to_string(number) + ": \"" + line + "\""); };
            try {
                // The first word and the exact number of words together decide the kind of line: 7
                // for D, 10 for B, 15 for T. The second word is not read.
                if (w.size() == 7 && w[0] == "D") {
                    const std::size_t quality = std::stoul(w[2]);
                    std::size_t cell = std::stoul(w[3]);
                    const double mils = std::stod(w[6]);
                    // Written as a negated comparison so that NaN, which stod accepts as text, is
                    // refused together with negative distances. The index checks must come before
                    // the cell is looked up below.
                    if (quality >= q || cell >= plan.cells.size() || !(mils >= 0.0)) bad();
                    // With turned components a ball planted 5 mils off may end up 7.8 off, and
                    // then counts for the shift cell nearest 7.8. The search cannot return -1
                    // here, since the cell just tested is itself a shift cell.
                    if (plan.cells[cell].kind == Kind::Shift && plan.qualities[quality].rotationDegrees > 0.0f)
                        cell = static_cast<std::size_t>(shiftCellNearest(plan, mils));
                    Detection& d = f.detection[quality][cell];
                    ++d.planted;
                    // Only the exact word 1 counts as found; any other word leaves the joint
                    // planted but missed.
                    d.found += w[4] == "1" ? 1 : 0;
                    // A dash stands for an empty list, and without this test it would be counted
                    // as a class of its own.
                    if (w[5] != "-")
                        for (const std::string& c : split(w[5], ',')) ++d.classes[c];
                } else if (w.size() == 10 && w[0] == "B") {
                    const std::size_t quality = std::stoul(w[2]);
                    if (quality >= q) bad();
                    // Zero in the fourth word means a board without defects; any other number puts
                    // the board with the defective ones.
                    FalseCalls& c = std::stoi(w[3]) == 0 ? f.clean[quality] : f.defective[quality];
                    // One B line is one board, while the joints and calls on it are added as
                    // totals. The class counts below therefore count boards, not calls: a class
                    // named once in a line adds one however many joints it was called on.
                    ++c.boards;
                    c.joints += std::stoll(w[4]);
                    c.calls += std::stoll(w[5]);
                    c.nearJoints += std::stoll(w[6]);
                    c.nearCalls += std::stoll(w[7]);
                    if (w[8] != "-")
                        for (const std::string& k : split(w[8], ',')) ++c.classes[k];
                    if (w[9] != "-")
                        for (const std::string& k : split(w[9], ',')) ++c.nearClasses[k];
                } else if (w.size() == 15 && w[0] == "T") {
                    const std::size_t quality = std::stoul(w[2]);
                    if (quality >= q) bad();
                    TurnScore& t = f.turn[quality];
                    t.clean += std::stoll(w[3]);
                    t.calls += std::stoll(w[4]);
                    t.misaligned += std::stoll(w[5]);
                    t.inside += std::stoll(w[6]);
                    t.insideCalls += std::stoll(w[7]);
                    t.insideMisaligned += std::stoll(w[8]);
                    // The last six words are three pairs, total then found: words 9 and 10 for the
                    // nearest band, 11 and 12 for the next, 13 and 14 for the farthest.
                    for (std::size_t b = 0; b < 3; ++b) {
                        t.beyond[b] += std::stoll(w[9 + 2 * b]);
                        t.found[b] += std::stoll(w[10 + 2 * b]);
                    }
                } else {
                    bad();
                }
            } catch (const std::logic_error&) {
                // stoul, stoi, stoll and stod report text that is no number, or one out of range,
                // with exceptions derived from logic_error; here they become the same message as
                // any other bad line.
                bad();
            }
        }
    }
    return f;
}

namespace {

// (size, rate) of the kind's measured cells, by size.
std::vector<std::pair<double, double>> sweptRates(const Plan& plan, const std::vector<Detection>& cells, Kind kind) {
    std::vector<std::pair<double, double>> points;
    for (std::size_t i = 0; i < plan.cells.size(); ++i) {
        const double x = axis(plan.cells[i]);
        if (plan.cells[i].kind == kind && !std::isnan(x) && cells[i].planted > 0) points.emplace_back(x, cells[i].rate());
    }
    // The plan's order will not do: a shortfall is 100 minus the cell's size, so ascending sizes
    // there come out descending here.
    std::sort(points.begin(), points.end());
    return points;
}

}  // namespace

double sizeReaching(const Plan& plan, const std::vector<Detection>& cells, Kind kind, double rate) {
    const std::vector<std::pair<double, double>> points = sweptRates(plan, cells, kind);
    if (points.empty()) return -1.0;
    // Walks down from the largest size for as long as the rate holds, so a lone good cell below a
    // dip does not count. With rates 0.95, 0.7, 0.92 and 1 at 10, 15, 20 and 25 and a wanted rate
    // of 0.9, the walk stops at 20, not at 10.
    std::size_t first = points.size();
    while (first > 0 && points[first - 1].second >= rate) --first;
    // Even the largest size misses the rate.
    if (first == points.size()) return -1.0;
    // Every measured size reaches the rate, so there is no smaller cell to interpolate from and
    // the smallest size is returned.
    if (first == 0) return points[0].first;
    const auto& a = points[first - 1];
    const auto& b = points[first];
    // The walk stopped because a lies under the rate while b reaches it, so the divisor is above
    // zero. In the example, 15 + 0.2 / 0.22 * 5 gives about 19.5.
    return a.first + (rate - a.second) / (b.second - a.second) * (b.first - a.first);
}

Reach reaching(const Plan& plan, const std::vector<Detection>& cells, Kind kind, double rate) {
    const std::vector<std::pair<double, double>> points = sweptRates(plan, cells, kind);
    Reach r;
    // A default Reach is Above with size 0, which would read as "above 0.0"; writeReport prints a
    // dash instead because it asks bestCell first.
    if (points.empty()) return r;
    std::size_t first = points.size();
    while (first > 0 && points[first - 1].second >= rate) --first;
    if (first == points.size()) {
        // The bound stays at its default, Above: the rate lies somewhere past the largest size
        // measured.
        r.size = points.back().first;
        return r;
    }
    r.size = points[first].first;
    if (first == 0) {
        // Missing has no sizes, its cells all lie at 0, so "below 0.0" would make no sense;
        // Interpolated makes reachText print the bare number.
        r.bound = kind == Kind::Missing ? Reach::Bound::Interpolated : Reach::Bound::Below;
        return r;
    }
    const auto& a = points[first - 1];
    const auto& b = points[first];
    // r.size already holds the size of b, so the text becomes "below" that size.
    if (a.second <= 0.0 && b.second >= 1.0) {
        r.bound = Reach::Bound::Below;  // a step from nothing to everything says nothing between
        return r;
    }
    r.bound = Reach::Bound::Interpolated;
    // At least one of the two rates lies strictly between 0 and 1 here. With 0.5 at 6 and 1 at 8,
    // a wanted rate of 0.9 gives 6 + 0.4 / 0.5 * 2 = 7.6.
    r.size = a.first + (rate - a.second) / (b.second - a.second) * (b.first - a.first);
    return r;
}

std::string reachText(const Reach& reach) {
    switch (reach.bound) {
        case Reach::Bound::Interpolated:
            return fixed(reach.size, 1);
        case Reach::Bound::Below:
            return "below " + fixed(reach.size, 1);
        case Reach::Bound::Above:
            // Leaves the switch for the return below, which also gives the function a result after
            // the last case.
            break;
    }
    return "above " + fixed(reach.size, 1);
}

std::string writeReport(const Plan& plan, const Figures& f, const fs::path& folder, const std::string& preface) {
    // Creates the folder itself as well as its plots folder, and must come before the first save
    // into either.
    fs::create_directories(folder / "plots");
    // detection.csv
    std::ostringstream csv;
    csv << "kind,quality,size,size2,marginal,planted,found,rate,rejecting classes\n";
    for (std::size_t q = 0; q < plan.qualities.size(); ++q)
        for (std::size_t c = 0; c < plan.cells.size(); ++c) {
            const Cell& cell = plan.cells[c];
            const Detection& d = f.detection[q][c];
            std::string classes;
            // The classes share one CSV column as name:count pairs separated by spaces, in the
            // alphabetical order of the map.
            for (const auto& [name, n] : d.classes) classes += (classes.empty() ? "" : " ") + name + ":" + std::to_string(n);
            // Cells with nothing planted are written too, with a rate of 0.0000; the planted
            // column tells them from cells where everything was missed.
            csv << kindName(cell.kind) << "," << plan.qualities[q].name << "," << cell.size << "," << cell.size2 << ","
                << (cell.marginal ? 1 : 0) << "," << d.planted << "," << d.found << "," << fixed(d.rate(), 4) << ","
                << classes << "\n";
        }
    save(folder / "detection.csv", csv.str());
    // falsecalls.csv
    std::ostringstream fc;
    fc << "quality,boards,kind of board,far joints,far calls,per million,near joints,near calls,near per million,"
          "classes\n";
    for (std::size_t q = 0; q < plan.qualities.size(); ++q)
        for (int k = 0; k < 2; ++k) {
            // Each quality gives two rows, the boards without defects first. The classes column
            // covers the far joints only.
            const FalseCalls& c = k == 0 ? f.clean[q] : f.defective[q];
            std::string classes;
            for (const auto& [name, n] : c.classes) classes += (classes.empty() ? "" : " ") + name + ":" + std::to_string(n);
            fc << plan.qualities[q].name << "," << c.boards << "," << (k == 0 ? "no defect" : "with defects") << ","
               << c.joints << "," << c.calls << "," << fixed(c.perMillion(), 1) << "," << c.nearJoints << ","
               << c.nearCalls << "," << fixed(c.nearPerMillion(), 1) << "," << classes << "\n";
        }
    save(folder / "falsecalls.csv", fc.str());

    // Plots: each kind's main series per quality; voids by loss and bridges by thickness per quality.
    for (int32_t k = 0; k < kindCount; ++k) {
        const Kind kind = static_cast<Kind>(k);
        // All its cells lie at 0 on the axis, so there is no curve to draw.
        if (kind == Kind::Missing) continue;
        std::vector<Series> series;
        for (std::size_t q = 0; q < plan.qualities.size(); ++q) {
            Series s{plan.qualities[q].name, {}};
            for (std::size_t c = 0; c < plan.cells.size(); ++c) {
                const double x = axis(plan.cells[c]);
                if (plan.cells[c].kind == kind && !std::isnan(x) && f.detection[q][c].planted > 0)
                    s.points.emplace_back(x, f.detection[q][c].rate());
            }
            std::sort(s.points.begin(), s.points.end());
            // Added even when it has no points, so that a quality keeps its colour and legend
            // place in the plots of all kinds.
            series.push_back(s);
        }
        std::string title = std::string(kindName(kind)) + ": found by " + requiredClass(kind);
        if (kind == Kind::Void) title += " (full loss)";
        if (kind == Kind::Bridge) title += " (full thickness)";
        save(folder / "plots" / (std::string("detect_") + kindName(kind) + ".svg"), plot(title, sizeName(kind), series));
        if (kind != Kind::Void && kind != Kind::Bridge) continue;
        for (std::size_t q = 0; q < plan.qualities.size(); ++q) {
            // One line per second size, in ascending order because the map is sorted by it. Cells
            // of every second size take part here, so axis, which would turn most of them into
            // NaN, is not used.
            std::map<float, Series> bySecond;
            for (std::size_t c = 0; c < plan.cells.size(); ++c) {
                const Cell& cell = plan.cells[c];
                if (cell.kind != kind || f.detection[q][c].planted == 0) continue;
                Series& s = bySecond[cell.size2];
                s.name = (kind == Kind::Void ? "loss " : "thickness ") + fixed(cell.size2, 0) + " %";
                s.points.emplace_back(cell.size, f.detection[q][c].rate());
            }
            std::vector<Series> lines;
            for (auto& [second, s] : bySecond) {
                std::sort(s.points.begin(), s.points.end());
                lines.push_back(s);
            }
            save(folder / "plots" / (std::string("detect_") + kindName(kind) + "_" + plan.qualities[q].name + ".svg"),
                 plot(std::string(kindName(kind)) + " (" + plan.qualities[q].name + " images)", sizeName(kind), lines));
        }
    }
    {
        std::vector<Series> series{{"no defect", {}}, {"far, with defects", {}}, {"near a defect", {}}};
        // The scale never falls below this, so yMax stays above zero even when there was no false
        // call at all.
        double top = 10.0;
        for (std::size_t q = 0; q < plan.qualities.size(); ++q) {
            // The x value is the index of the quality; the axis text built below tells which name
            // belongs to which number.
            series[0].points.emplace_back(static_cast<double>(q), f.clean[q].perMillion());
            series[1].points.emplace_back(static_cast<double>(q), f.defective[q].perMillion());
            series[2].points.emplace_back(static_cast<double>(q), f.defective[q].nearPerMillion());
            top = std::max({top, f.clean[q].perMillion(), f.defective[q].perMillion(), f.defective[q].nearPerMillion()});
        }
        std::string axisText = "image quality:";
        for (std::size_t q = 0; q < plan.qualities.size(); ++q) {
            axisText.append(1, ' ').append(std::to_string(q)).append(1, ' ').append(plan.qualities[q].name);
        }
        // A tenth of headroom, rounded up to a whole number: a highest value of 45 gives a scale
        // up to 50.
        save(folder / "plots" / "falsecalls.svg",
             plot("false calls per million joints", axisText, series, "per million joints", std::ceil(top * 1.1)));
    }

    // The summary.
    std::ostringstream s;
    s << preface;
    s << "\nsizes at which detection reaches 90 % and 99 %";
    for (const Quality& q : plan.qualities) s << " | " << q.name;
    s << "\n";
    for (int32_t k = 0; k < kindCount; ++k) {
        const Kind kind = static_cast<Kind>(k);
        s << "  " << kindName(kind) << " (" << sizeName(kind) << ", " << requiredClass(kind) << ")";
        for (std::size_t q = 0; q < plan.qualities.size(); ++q) {
            const Reach a = reaching(plan, f.detection[q], kind, 0.9), b = reaching(plan, f.detection[q], kind, 0.99);
            // Tells a kind that was not planted from one that was planted and not found; reaching
            // alone gives Above for both.
            const int32_t measured = bestCell(plan, f.detection[q], kind);
            if (measured < 0) {
                s << " | -";  // none planted (boards without defects only)
            } else if (kind == Kind::Missing) {
                s << " | " << fixed(100 * f.detection[q][static_cast<std::size_t>(measured)].rate(), 0) << " % found";
            } else {
                s << " | " << reachText(a) + " / " + reachText(b);
                // When 90 % is out of reach the limit says little, so the best cell is added with
                // its rate and size, as in "(best 82 % at 60.0)".
                if (a.bound == Reach::Bound::Above)
                    s << " (best " << fixed(100 * f.detection[q][static_cast<std::size_t>(measured)].rate(), 0)
                      << " % at " << fixed(axis(plan.cells[static_cast<std::size_t>(measured)]), 1) << ")";
            }
        }
        s << "\n";
    }
    s << "detection per cell (planted, found)";
    for (const Quality& q : plan.qualities) s << " | " << q.name;
    s << "\n";
    for (const Quality& q : plan.qualities)
        if (q.rotationDegrees > 0.0f)
            s << "  (" << q.name << ": a shift counted at the size nearest how far the drawing put its ball off its pad)\n";
    // Lists every cell of the plan, also those off the main series, which the table above leaves
    // out.
    for (std::size_t c = 0; c < plan.cells.size(); ++c) {
        s << "  " << cellLabel(plan.cells[c]) << (plan.cells[c].marginal ? " (marginal)" : "");
        for (std::size_t q = 0; q < plan.qualities.size(); ++q)
            s << " | " << f.detection[q][c].found << "/" << f.detection[q][c].planted;
        s << "\n";
    }
    s << "found at 0.5, 1, 1.5 and 2 x the reject size";
    for (const Quality& q : plan.qualities) s << " | " << q.name;
    s << "\n";
    // The sizes are on the scale of axis: for voids the four multiples are 7.5, 15, 22.5 and 30.
    for (const auto& [kind, reject] : {std::pair{Kind::Void, 15.0}, std::pair{Kind::Bridge, 3.0}, std::pair{Kind::Shift, 5.0}}) {
        s << "  " << kindName(kind) << " (" << sizeName(kind) << ", reject " << fixed(reject, 0) << ")";
        for (std::size_t q = 0; q < plan.qualities.size(); ++q) {
            s << " |";
            for (double m : {0.5, 1.0, 1.5, 2.0}) {
                int32_t at = -1;
                // Only a cell measured at that very size counts, nothing is interpolated. Cells
                // off the main series drop out without a test of their own, since a comparison
                // with NaN is false.
                for (std::size_t c = 0; c < plan.cells.size(); ++c)
                    if (plan.cells[c].kind == kind && std::fabs(axis(plan.cells[c]) - m * reject) < 1e-3 &&
                        f.detection[q][c].planted > 0)
                        at = static_cast<int32_t>(c);
                s << " " << (at < 0 ? std::string("-") : fixed(100 * f.detection[q][static_cast<std::size_t>(at)].rate(), 0));
            }
        }
        s << "\n";
    }
    s << "false calls per million joints (calls / joints)\n";
    for (std::size_t q = 0; q < plan.qualities.size(); ++q) {
        const FalseCalls &c = f.clean[q], &d = f.defective[q];
        s << "  " << plan.qualities[q].name << ": no-defect boards " << fixed(c.perMillion(), 0) << " (" << c.calls
          << " / " << c.joints << " on " << c.boards << " boards); far joints of defect boards "
          << fixed(d.perMillion(), 0) << " (" << d.calls << " / " << d.joints << "); neighbours "
          << fixed(d.nearPerMillion(), 0) << " (" << d.nearCalls << " / " << d.nearJoints << ")";
        // A copy, because the far calls of both kinds of board are added together here and the
        // figures must stay as they are.
        std::map<std::string, int32_t> classes = c.classes;
        for (const auto& [name, n] : d.classes) classes[name] += n;
        if (!classes.empty()) {
            s << "; boards with far calls by";
            for (const auto& [name, n] : classes) s << " " << name << " " << n;
        }
        if (!d.nearClasses.empty()) {
            s << "; boards with neighbour calls by";
            for (const auto& [name, n] : d.nearClasses) s << " " << name << " " << n;
        }
        s << "\n";
    }
    s << "balls by how far the drawing put them off their pads (turn, placement, registration), neither planted "
         "nor near a defect\n";
    // The second condition lets figures without turn scores through; they simply give no lines.
    for (std::size_t q = 0; q < plan.qualities.size() && q < f.turn.size(); ++q) {
        const TurnScore& t = f.turn[q];
        // A dash marks a band without balls, to keep it apart from one where balls were present
        // and the rate was 0.
        s << "  " << plan.qualities[q].name << ": under 0.7 x the distance from CAD " << fixed(t.perMillion(), 0)
          << " calls per million (" << t.calls << " / " << t.clean << ", Misalignment " << t.misaligned
          << "); 0.7 to 1 x " << (t.inside ? fixed(t.insidePerMillion(), 0) : std::string("-"))
          << " calls per million (" << t.insideCalls << " / " << t.inside << ", Misalignment " << t.insideMisaligned
          << "); found beyond it at 1-1.25, 1.25-1.75, over 1.75 x:";
        for (std::size_t b = 0; b < 3; ++b)
            s << " " << (t.beyond[b] ? fixed(100 * t.foundRate(b), 0) + " %" : std::string("-")) << " (" << t.found[b]
              << " / " << t.beyond[b] << ")";
        s << "\n";
    }
    save(folder / "summary.txt", s.str());
    return s.str();
}

// An empty result means that every limit held. Problems with the limits file itself are returned
// as failures too, so a misspelt limit cannot pass unnoticed.
std::vector<std::string> checkLimits(const Plan& plan, const Figures& f, const fs::path& limits) {
    std::ifstream in(limits, std::ios::binary);
    if (!in) return {limits.string() + ": cannot be read"};
    std::vector<std::string> failures;
    std::size_t number = 0;
    // Of each board (boardShapes()): false calls on the boards without defects
    // and without turned components. A limit line names a board other than the
    // square one by its prefix.
    const char* const prefixes[] = {"", "quarter ", "corners "};
    const char* const boardNames[] = {"", "quarter-turned components", "components turned off the quarter grid"};
    constexpr std::size_t boardCount = std::size(prefixes);
    int64_t joints[boardCount] = {}, calls[boardCount] = {};
    bool drawn[boardCount] = {};
    TurnScore turned;
    bool anyTurned = false;
    for (std::size_t q = 0; q < plan.qualities.size(); ++q) {
        const auto board = static_cast<std::size_t>(plan.qualities[q].board);
        if (board < boardCount) drawn[board] = true;
        // A quality feeds one side only: without rotation its clean boards count towards the false
        // calls of their board, with rotation its balls count towards the turned totals.
        if (plan.qualities[q].rotationDegrees <= 0.0f) {
            if (board < boardCount) joints[board] += f.clean[q].joints, calls[board] += f.clean[q].calls;
            continue;
        }
        anyTurned = true;
        const TurnScore& t = f.turn[q];
        turned.misaligned += t.misaligned;
        for (std::size_t b = 0; b < 3; ++b) turned.beyond[b] += t.beyond[b], turned.found[b] += t.found[b];
    }
    // Same order as the bands of TurnScore, because the position found here is used as the index
    // there.
    const char* const bands[] = {"1-1.25", "1.25-1.75", "over-1.75"};
    for (std::string line; std::getline(in, line);) {
        ++number;
        // The file is read in binary mode, so lines ending in CR LF keep the CR, and a blank line
        // would not be seen as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = limits.string() + ", line " + std::to_string(number);
        std::size_t board = 0;
        // Searching backwards from position 0 tests only the start of the line. The loop begins at
        // 1 because the empty prefix of the square board matches every line.
        for (std::size_t b = 1; b < boardCount; ++b)
            if (line.rfind(prefixes[b], 0) == 0) board = b;
        const std::string prefix = prefixes[board];
        // With the prefix gone, the same branches serve every board: "quarter falsecalls 50" goes
        // on as "falsecalls 50" with the counts of its own board.
        line = line.substr(prefix.size());
        // Reported as a failure of its own, since counts of zero would otherwise be held against
        // the limit.
        if (board != 0 && !drawn[board]) {
            failures.push_back(where + ": the sweep has no board of " + boardNames[board]);
            continue;
        }
        // The limit is what follows the last space, so a cell label may contain spaces. Without
        // any space, last + 1 wraps to 0 and the whole line is tried as a number.
        const std::size_t last = line.rfind(' ');
        const double perMillion =
            joints[board] ? 1e6 * static_cast<double>(calls[board]) / static_cast<double>(joints[board]) : 0.0;
        double limit = 0;
        try {
            limit = std::stod(line.substr(last + 1));
        } catch (const std::logic_error&) {
            failures.push_back(where + ": no limit in \"" + line + "\"");
            continue;
        }
        if (line.rfind("falsecalls ", 0) == 0) {
            // A value equal to the limit passes, here and in the checks below.
            if (perMillion > limit)
                failures.push_back(prefix + "false calls " + fixed(perMillion, 0) + " per million joints, above " +
                                   fixed(limit, 0));
        } else if (line.rfind("detect ", 0) == 0 && last > 7) {
            // The word detect and its space take 7 characters, and last > 7 guarantees that the
            // label between them and the limit is not empty.
            const std::string label = line.substr(7, last - 7);
            bool known = false;
            for (std::size_t c = 0; c < plan.cells.size(); ++c) {
                if (cellLabel(plan.cells[c]) != label) continue;
                known = true;
                // The counts are added before dividing, so a quality weighs by its planted joints:
                // 9 of 10 and 50 of 100 give 59 of 110, about 0.54, not the mean of 0.70.
                int32_t planted = 0, found = 0;
                for (std::size_t q = 0; q < f.detection.size(); ++q)
                    if (static_cast<std::size_t>(plan.qualities[q].board) == board)
                        planted += f.detection[q][c].planted, found += f.detection[q][c].found;
                // A known cell with nothing planted has a rate of 0 and so fails any limit above
                // 0.
                const double rate = planted ? static_cast<double>(found) / planted : 0.0;
                if (rate < limit)
                    failures.push_back(prefix + label + ": found " + std::to_string(found) + " of " +
                                       std::to_string(planted) + ", below " + fixed(100 * limit, 0) + " %");
            }
            if (!known) failures.push_back(where + ": \"" + label + "\" is no cell of the reduced sweep");
        } else if (board != 0) {
            // The turned limits below exist without a prefix only, so a prefixed line ends here;
            // the prefix is put back for the message.
            failures.push_back(where + ": \"" + prefix + line + "\" is no limit");
        } else if (line.rfind("turned ", 0) == 0 && !anyTurned) {
            // Must come before the two turned limits: with no turned quality the misalignment
            // count is 0 and would meet any limit of 0 or more.
            failures.push_back(where + ": the sweep has no turned components");
        } else if (line.rfind("turned misaligned ", 0) == 0 && last == 17) {
            // The leading words end with the space at index 17, so last == 17 means that exactly
            // one word, the limit, follows them.
            if (static_cast<double>(turned.misaligned) > limit)
                failures.push_back("turned: Misalignment on " + std::to_string(turned.misaligned) +
                                   " balls under 0.7 x the distance from CAD, above " + fixed(limit, 0));
        } else if (line.rfind("turned found ", 0) == 0 && last > 13) {
            const std::string band = line.substr(13, last - 13);
            const auto b = static_cast<std::size_t>(std::find(std::begin(bands), std::end(bands), band) - bands);
            // find gives the end of the list for an unknown band, which is index 3. This has to be
            // tested first, as foundRate would read past its three entries.
            if (b == 3) {
                failures.push_back(where + ": \"" + band + "\" is no band (1-1.25, 1.25-1.75, over-1.75)");
            } else if (turned.foundRate(b) < limit) {
                failures.push_back("turned " + band + " x the distance from CAD: found " +
                                   std::to_string(turned.found[b]) + " of " + std::to_string(turned.beyond[b]) +
                                   ", below " + fixed(100 * limit, 0) + " %");
            }
        } else {
            failures.push_back(where + ": \"" + line + "\" is no limit");
        }
    }
    return failures;
}

}  // namespace detectbench
