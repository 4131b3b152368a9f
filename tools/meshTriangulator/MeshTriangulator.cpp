/*
 * Runs the triangulation from nine text arguments: it deletes old results, checks the arguments,
 * reads the points, builds the mesh and writes a point ID file, a mesh file and a log. Each step
 * reports trouble by throwing a Failure, which Run's call operator turns into an Outcome with a
 * status and an error line, also written to the log while log_ holds a path. Triangles refer to
 * points by their index in the input, and both result files write that index plus one, so they
 * must be made from the same MeshInput.
 */
#include "MeshTriangulator.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <tuple>

#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "compat/TextFile.h"

namespace meshTriangulator {
namespace {

namespace fs = std::filesystem;

// Thrown and caught only inside Run. It does not derive from std::exception, so a handler for that
// type would miss it.
struct Failure {
    int status;
    std::string message;
};

// A plain integer: an optional minus sign and digits, within 32 bits.
std::optional<int32_t> wholeNumber(const std::string& text) {
    // from_chars takes no leading blank or plus sign, so " 5" and "+5" are refused. "12a" stops
    // before the end, and 3000000000 is out of range for 32 bits.
    int32_t v = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
    return v;
}

// Checks the form only: negative numbers and any size within 32 bits pass, and the value is not
// used further.
void rotation(const std::string& text, const char* what) {
    if (!wholeNumber(text))
        throw Failure{kBadArguments, std::string("The ") + what + " \"" + text + "\" is not a whole number."};
}

void extent(const std::string& text, const char* what) {
    const std::optional<int32_t> v = wholeNumber(text);
    if (!v || *v <= 0)
        throw Failure{kBadArguments, std::string("The ") + what + " \"" + text + "\" is not a whole number above 0."};
}

void side(const std::string& text) {
    if (!compat::equalsIgnoreCase(text, "TOP") && !compat::equalsIgnoreCase(text, "BOTTOM"))
        throw Failure{kBadArguments, "The side \"" + text + "\" is neither TOP nor BOTTOM."};
}

// The file a path names, for telling two paths of one file apart.
fs::path identity(const std::string& path) {
    // weakly_canonical also accepts a path whose last parts do not exist yet, which is the usual
    // case for a result file. If it fails, the path is only tidied as text, without following
    // links.
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::path(path).lexically_normal() : p;
}

class Run {
public:
    explicit Run(const std::vector<std::string>& arguments) : args_(arguments) {}

    Outcome operator()() {
        try {
            // Set before the count is checked, so that a run with four to eight arguments can
            // still log its error.
            if (args_.size() >= 4 && !args_[3].empty()) log_ = args_[3];
            if (args_.size() != 9)
                throw Failure{kBadArguments,
                              "Expected 9 arguments (input file, point ID file, mesh file, log file, board rotation, "
                              "panel rotation, X extent, Y extent, side), got " +
                                  std::to_string(args_.size()) + "."};
            // Comes before the other checks so that a run refused for, say, a bad side leaves no
            // old mesh behind that looks like its result.
            removeResults();
            checkPaths();
            rotation(args_[4], "board rotation");
            rotation(args_[5], "panel rotation");
            extent(args_[6], "X extent");
            extent(args_[7], "Y extent");
            side(args_[8]);
            const MeshInput input = read();
            const std::vector<Triangle> mesh = triangulate(input);
            writeResults(input, mesh);
            return {};
        } catch (const Failure& f) {
            const std::string line = "ERROR: " + f.message;
            if (log_) {
                try {
                    compat::writeTextFileAtomic(
                        *log_, [&](compat::AtomicFileWriter& w) { w.writeLine(line); }, compat::Unmappable::Question);
                } catch (const compat::Error&) {
                    // Standard error still carries the message.
                }
            }
            // The Outcome carries the line even when the log could not be written.
            return {f.status, line};
        }
    }

private:
    // The input and the three results are four different files.
    void checkPaths() {
        static const char* const kWhat[] = {"input file", "point ID file", "mesh file", "log file"};
        fs::path ids[4];
        for (int i = 0; i < 4; ++i) {
            if (args_[i].empty()) throw Failure{kBadArguments, std::string("The ") + kWhat[i] + " path is empty."};
            // Compared by identity, so "a.txt" and "sub/../a.txt" count as one file where sub is a
            // plain folder.
            ids[i] = identity(args_[i]);
        }
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j) {
                if (ids[i] != ids[j]) continue;
                // The error line would otherwise be written over the file that the log path
                // clashes with.
                if (j == 3) log_.reset();
                throw Failure{kBadArguments,
                              std::string("The ") + kWhat[j] + " " + args_[j] + " is also the " + kWhat[i] + "."};
            }
    }

    // Results of an earlier run never outlive a failed one; the input stays.
    void removeResults() {
        const fs::path input = identity(args_[0]);
        std::optional<Failure> failure;
        for (int i = 1; i <= 3; ++i) {
            const fs::path p = args_[i];
            // An empty path is left for checkPaths to report.
            if (p.empty() || identity(args_[i]) == input) continue;
            std::error_code ec;
            // The status is that of a link itself, not of its target: a link to a folder is not
            // refused as a folder, and remove takes away just the link.
            const fs::file_status st = fs::symlink_status(p, ec);
            std::optional<Failure> f;
            if (fs::is_directory(st))
                f = Failure{kWriteFailed, "The result file " + p.string() + " is a folder."};
            else if (fs::exists(st) && !fs::remove(p, ec) && ec)
                f = Failure{kWriteFailed, "Cannot delete the result file " + p.string() + ": " + ec.message() + "."};
            // A file that was not there is no failure, nor is one that vanished before the remove,
            // since ec then stays clear.
            if (!f) continue;
            if (i == 3) log_.reset();
            // Only the first failure is reported, but the loop goes on so that the remaining
            // results are still deleted.
            if (!failure) failure = f;
        }
        if (failure) throw *failure;
    }

    MeshInput read() const {
        try {
            return readInput(args_[0]);
        } catch (const InputError& e) {
            throw Failure{kBadInput, e.what()};
        }
    }

    std::vector<Triangle> triangulate(const MeshInput& input) const {
        const std::vector<Point> points = positions(input);
        std::vector<Triangle> mesh = delaunay(points);
        // Tested before the border removal so that too few usable points and too large an angle
        // get different messages, though both end with kNoMesh.
        if (mesh.empty()) throw Failure{kNoMesh, "Not enough points to triangulate."};
        // Changes the mesh in place, so both the emptiness and the coverage of the points have to
        // be checked after it.
        removeBorderSlivers(points, mesh, input.minimumAngle);
        const std::string angle = compat::generalNumberText(input.minimumAngle);
        if (mesh.empty()) throw Failure{kNoMesh, "No triangle meets the minimum mesh angle of " + angle + " degrees."};
        checkEveryPointMeshed(input, mesh, angle);
        return mesh;
    }

    // A point the border removal left in no triangle would have no surface: the run fails and names the points.
    static void checkEveryPointMeshed(const MeshInput& input, const std::vector<Triangle>& mesh,
                                      const std::string& angle) {
        std::vector<bool> meshed(input.points.size());
        for (const Triangle& t : mesh) meshed[t.a] = meshed[t.b] = meshed[t.c] = true;
        constexpr size_t kNamed = 10;
        std::vector<std::string> named;
        size_t left = 0;
        for (size_t i = 0; i < meshed.size(); ++i) {
            if (meshed[i]) continue;
            // Counts each point left over but names only the first ten: with 12 left, the message
            // lists 10 and ends with "and 2 more".
            if (++left <= kNamed) named.push_back(input.points[i].xText + " " + input.points[i].yText);
        }
        if (left == 0) return;
        std::string text = std::to_string(left) + " of " + std::to_string(input.points.size()) +
                           " points lie in no triangle that meets the minimum mesh angle of " + angle + " degrees: ";
        for (size_t i = 0; i < named.size(); ++i) text += (i ? ", " : "") + named[i];
        if (left > named.size()) text += " and " + std::to_string(left - named.size()) + " more";
        throw Failure{kNoMesh, text + ". Set a smaller minimum mesh angle."};
    }

    void writeResults(const MeshInput& input, const std::vector<Triangle>& mesh) {
        const std::string summary = "meshTriangulator: " + std::to_string(input.points.size()) + " points, " +
                                    std::to_string(mesh.size()) + " triangles, minimum angle " +
                                    compat::generalNumberText(input.minimumAngle);
        try {
            // Each file is written atomically, but the three together are not, which is why the
            // handler below deletes them all.
            compat::writeTextLinesAtomic(args_[1], pointIdLines(input));
            compat::writeTextLinesAtomic(args_[2], meshLines(mesh));
            compat::writeTextFileAtomic(
                args_[3], [&](compat::AtomicFileWriter& w) { w.writeLine(summary); }, compat::Unmappable::Question);
        } catch (const compat::Error& e) {
            // No half result: what was written goes again.
            std::error_code ec;
            // Errors of these removals are ignored so that the message keeps the cause of the
            // failed write. The caller writes the error log afterwards, so deleting the log here
            // does not lose it.
            fs::remove(args_[1], ec);
            fs::remove(args_[2], ec);
            fs::remove(args_[3], ec);
            throw Failure{kWriteFailed, "Cannot write the results: " + e.description};
        }
    }

    const std::vector<std::string>& args_;
    // Empty when no log path was given or the path turned out unusable; the error is then only in
    // the Outcome.
    std::optional<fs::path> log_;
};

}  // namespace

std::vector<std::string> pointIdLines(const MeshInput& input) {
    std::vector<std::string> lines;
    lines.reserve(input.points.size());
    // X and Y go out as they were read, in the file's own unit, not in thousandths of a mil.
    for (size_t i = 0; i < input.points.size(); ++i)
        lines.push_back(input.points[i].xText + " " + input.points[i].yText + " " + std::to_string(i + 1));
    return lines;
}

std::vector<std::string> meshLines(const std::vector<Triangle>& triangles) {
    std::vector<Triangle> ordered;
    ordered.reserve(triangles.size());
    // Taken by value, since the turning changes it. Indices 5, 2, 7 become 2, 7, 5 after one turn
    // and are written as "3 8 6"; swapping two of them instead would reverse the direction.
    for (Triangle t : triangles) {
        // Turned so that the smallest index comes first; the order stays counter-clockwise.
        while (t.a > t.b || t.a > t.c) t = {t.b, t.c, t.a};
        ordered.push_back(t);
    }
    // With the turning above, this makes the lines independent of the order in which the triangles
    // were produced.
    std::sort(ordered.begin(), ordered.end(),
              [](const Triangle& x, const Triangle& y) { return std::tie(x.a, x.b, x.c) < std::tie(y.a, y.b, y.c); });
    std::vector<std::string> lines;
    lines.reserve(ordered.size());
    for (const Triangle& t : ordered)
        lines.push_back(std::to_string(t.a + 1) + " " + std::to_string(t.b + 1) + " " + std::to_string(t.c + 1));
    return lines;
}

Outcome run(const std::vector<std::string>& arguments) { return Run(arguments)(); }

}  // namespace meshTriangulator
