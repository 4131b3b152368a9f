/*
 * Turns the text of a points file into distinct positions in whole thousandths of a mil and a
 * minimum mesh angle. One pass splits the text into lines and the lines into fields, and the first
 * character of a line decides whether it is a comment, a point or a keyword. The unit, the line
 * number and the positions already seen carry over from line to line, so a unit line changes only
 * the points after it. The first line that cannot be used ends the read with an InputError.
 */
#include "MeshInput.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "compat/TextFile.h"

namespace meshTriangulator {
namespace {

// Thousandths of a mil per unit of the ".UNIT:" line.
struct Unit {
    const char* name;
    double thousandths;
};
constexpr Unit kUnits[] = {{"MILS", 1000.0}, {"INCHES", 1'000'000.0}, {"MILLIMETERS", 1'000'000.0 / 25.4}};

// A value as a message shows it: control characters as <U+000D>, long texts cut.
std::string shown(std::string_view text) {
    // The cut counts characters before control characters are spelled out, so the shown text can
    // be longer than 40.
    constexpr size_t kShownMax = 40;
    return "\"" + compat::visibleText(text.substr(0, kShownMax)) + (text.size() > kShownMax ? "..." : "") + "\"";
}

// The fields are views into the line and live only as long as the file's text. Blanks in a row
// give no empty field, so f[0][0] exists whenever the list is not empty.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t') {
            ++at;
            continue;
        }
        const size_t end = line.find_first_of(" \t", at);
        const size_t stop = end == std::string_view::npos ? line.size() : end;
        out.push_back(line.substr(at, stop - at));
        at = stop;
    }
    return out;
}

class Reader {
public:
    explicit Reader(const std::string& fileName) : fileName_(fileName) {}

    MeshInput read(std::string_view text) {
        size_t at = 0;
        while (at <= text.size()) {
            size_t end = text.find('\n', at);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(at, end - at);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++lineNumber_;
            readLine(line);
            at = end + 1;
        }
        // Moves the result out, so a Reader is good for one text.
        return std::move(input_);
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw InputError("Line " + std::to_string(lineNumber_) + " of " + fileName_ + ": " + what + ".");
    }

    void readLine(std::string_view line) {
        std::vector<std::string_view> f = fields(line);
        if (f.empty() || f[0][0] == '#') return;
        if (f[0][0] == '@') {
            // "@1 2" and "@ 1 2" mean the same: a field left empty by the cut is dropped.
            f[0].remove_prefix(1);
            if (f[0].empty()) f.erase(f.begin());
            point(f);
            return;
        }
        if (f[0][0] != '.') fail("the line is no comment, keyword or point");
        // The keyword ends with its colon; a value may follow without a blank.
        const size_t colon = f[0].find(':');
        // ".UNIT:MILS" splits into ".UNIT:" and "MILS". A keyword without its colon equals none of
        // the names below and is ignored.
        const std::string_view keyword = f[0].substr(0, colon == std::string_view::npos ? f[0].size() : colon + 1);
        f[0].remove_prefix(keyword.size());
        if (f[0].empty()) f.erase(f.begin());
        if (compat::equalsIgnoreCase(keyword, ".UNIT:"))
            unit(f);
        else if (compat::equalsIgnoreCase(keyword, ".MINIMUM_MESH_ANGLE:"))
            angle(f);
        else if (compat::equalsIgnoreCase(keyword, ".TOP_SIDE_REFERENCE:"))
            point(f);
        // Other keywords (the checksum trailer among them) say nothing about the mesh.
    }

    void unit(const std::vector<std::string_view>& values) {
        if (values.size() != 1) fail("the unit line needs one unit (MILS, INCHES or MILLIMETERS)");
        for (const Unit& u : kUnits)
            if (compat::equalsIgnoreCase(values[0], u.name)) {
                thousandths_ = u.thousandths;
                return;
            }
        fail("the unit " + shown(values[0]) + " is not MILS, INCHES or MILLIMETERS");
    }

    void angle(const std::vector<std::string_view>& values) {
        if (angleRead_) return;  // the first angle line counts
        double v = 0;
        if (values.size() != 1 || !compat::tryParseEnglishNumber(values[0], v) || !std::isfinite(v))
            fail("the minimum mesh angle " + shown(values.empty() ? std::string_view() : values[0]) +
                 " is not a number");
        if (v != 0 && (v < 1 || v > 60))
            fail("the minimum mesh angle " + shown(values[0]) + " is outside 1 to 60 degrees");
        angleRead_ = true;
        // An angle of 0 passes the range check and selects the default of 15 degrees.
        input_.minimumAngle = v == 0 ? kDefaultMinimumAngle : v;
    }

    int64_t coordinate(std::string_view text, const char* axis) const {
        double v = 0;
        if (!compat::tryParseEnglishNumber(text, v) || !std::isfinite(v))
            fail(std::string("the ") + axis + " value " + shown(text) + " is not a number");
        const double t = v * thousandths_;
        // Written as a negated "within" so that an infinite product fails too. It must stay ahead
        // of the cast below, which is undefined for a double outside the int64_t range.
        if (!(std::fabs(t) <= static_cast<double>(kLimitMils) * 1000.0))
            fail(std::string("the ") + axis + " value " + shown(text) + " lies beyond " + std::to_string(kLimitMils) +
                 " mils");
        // With INCHES, 1.5 becomes 1,500,000.
        return static_cast<int64_t>(std::nearbyint(t));
    }

    void point(const std::vector<std::string_view>& values) {
        if (values.size() < 2) fail("a point needs X and Y");
        MapPoint p{
            std::string(values[0]), std::string(values[1]), {coordinate(values[0], "X"), coordinate(values[1], "Y")}};
        // Delta Z is checked but not kept; fields after it are ignored.
        if (values.size() > 2) {
            // Delta Z is written with the regional decimal symbol by the step form.
            std::string dz(values[2]);
            for (char& c : dz)
                if (c == ',') c = '.';
            double v = 0;
            if (!compat::tryParseEnglishNumber(dz, v) || !std::isfinite(v))
                fail("the delta Z " + shown(values[2]) + " is not a number");
        }
        // Duplicates are judged on the rounded position, not the text: 0.0001 and 0.0002 mils both
        // round to 0, so the later point is dropped.
        if (seen_.insert({p.at.x, p.at.y}).second) input_.points.push_back(std::move(p));
    }

    // A reference: the caller's string must outlive the Reader.
    const std::string& fileName_;
    MeshInput input_;
    int lineNumber_ = 0;
    // Points ahead of any unit line count as mils.
    double thousandths_ = kUnits[0].thousandths;
    bool angleRead_ = false;
    std::set<std::pair<int64_t, int64_t>> seen_;
};

}  // namespace

MeshInput parseInput(std::string_view text, const std::string& fileName) { return Reader(fileName).read(text); }

MeshInput readInput(const std::filesystem::path& file) {
    std::string text;
    try {
        text = compat::readTextFile(file);
    } catch (const compat::Error& e) {
        // Callers need to catch only InputError, for an unreadable file as for a bad line.
        throw InputError("Cannot read the input file " + file.string() + ": " + e.description);
    }
    return parseInput(text, file.string());
}

// Keeps the order of input.points, so a triangle's indices into this list also find the points'
// texts.
std::vector<Point> positions(const MeshInput& input) {
    std::vector<Point> out;
    out.reserve(input.points.size());
    for (const MapPoint& p : input.points) out.push_back(p.at);
    return out;
}

}  // namespace meshTriangulator
