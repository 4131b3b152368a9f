/*
 * Turns a list of ball grids into a matching runtime folder and set of drawn images, runs the
 * engine on them and reads its results file back. A test first sets the public fields, then calls
 * writeImages() and load(), then run(), and last results(), whose map value() and defects()
 * search. board(), panel() and writeImages() each read the fields at the moment they are called,
 * so a field changed after load() does not reach the folder already written. Tests use this on
 * purpose: they move a component, draw it, move it back and load, which leaves the balls displaced
 * from their CAD places.
 */
#pragma once
// The ORB2 end-to-end harness: a board of one 512 x 512 view at 650 mils with
// an 8 x 8 BGA at 0 degrees and a 6 x 6 at 90 degrees (40-mil pitch, 20-mil
// balls), three slices (pad slice, mid-ball, upper), images drawn by the
// synthetic renderer with planted defects, and the real engine running
// ORB2.so loaded by name from a temporary release root.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../EngineHarness.h"
#include "ResFileReader.h"
#include "XrayImaging.h"
#include "XraySynth.h"
#include "runtimefiles/RuntimeFolderWriter.h"
#include "runtimefiles/RuntimePanel.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/results/JointResultsCollection.h"
#include "vexarlib/records/LOAD_BRDCAD_INFO.h"
#include "vexarlib/records/MSCMD_END_REPLY.h"
#include "vexarlib/results/Result.h"

namespace orb2test {

// The path is relative to the test binaries' directory, so the plug-in must be built there before
// a harness is constructed.
inline std::filesystem::path orb2Library() { return twtest::binaryDir() / "orb2" / "ORB2.so"; }

// One ball grid, used for both the board records and the drawing. The component number is also the
// key under which writeImages() looks up defects, and U1 is component 0. The angle goes into the
// board's subview alone; the drawing stays unturned.
struct Bga {
    int16_t component;
    int32_t rows, columns;
    float centreX, centreY;  // image pixels
    int32_t angle;
    int32_t view = 0;
    float ballMils = 20.0f;
    float pitchMils = 40.0f;
};

class Orb2Harness {
public:
    static constexpr int32_t size = 512;
    static constexpr float fovMils = 650.0f;
    // 650 / 512 is about 1.27 mils a pixel, so a 20-mil ball is 15.75 pixels wide and a 40-mil
    // pitch 31.5 pixels.
    static constexpr float milsPerPixel = fovMils / size;
    // The pitch and ball constants repeat the defaults of Bga. pitchPixels() and ballPixels() use
    // the constants, so they do not follow a component that sets its own sizes.
    static constexpr float pitchMils = 40.0f;
    static constexpr float ballMils = 20.0f;
    static constexpr float thicknessMils = 10.0f;
    static constexpr float background = 60.0f;

    // The two grids share view 0 without touching: at 31.5 pixels a pitch, the first one's ball
    // centres end near x = 260 and the second one's begin near x = 301.
    std::vector<Bga> components{{0, 8, 8, 150.0f, 256.0f, 0}, {1, 6, 6, 380.0f, 256.0f, 90}};
    std::vector<int32_t> sliceZ{0, 317500, 635000};  // nm: 0, 12.5 and 25 mils above the pad
    std::vector<std::string> thresholds;             // THRSHLDS.RTF lines
    std::map<std::string, std::vector<DiagSwitchRecord>> diagSwitches;
    std::optional<RuntimeBoard::LearnedJoint> learnedJoint;  // LRN_JNT.RTF of the board
    float noiseSigma = 1.0f;
    float blurSigma = 0.0f;  // pixels, a Gaussian point-spread blur before the noise
    std::map<int32_t, std::vector<xraysynth::Band>> bands;  // more solder on view 0 by slice, image pixels

    Orb2Harness() {
        // The frame size given to the servers must equal the size writeImages() passes to
        // writeFrame(), so both come from the same constant.
        enginetest::HarnessOptions o;
        o.servers.frameWidth = size;
        o.servers.frameHeight = size;
        o.plugins = {{"ORB2.so", orb2Library()}};
        h = std::make_unique<enginetest::EngineHarness>(o);
    }

    static float pitchPixels() { return pitchMils / milsPerPixel; }
    static float ballPixels() { return ballMils / milsPerPixel; }

    // Converts a grid from mils to the renderer's pixels. Both the joint records and the images
    // take their ball centres from this, which keeps CAD and drawing in agreement.
    xraysynth::BgaComponent synth(const Bga& b) const {
        xraysynth::BgaComponent c;
        c.centreX = b.centreX;
        c.centreY = b.centreY;
        c.rows = b.rows;
        c.columns = b.columns;
        c.pitch = b.pitchMils / milsPerPixel;
        c.ballDiameter = b.ballMils / milsPerPixel;
        c.thicknessMils = thicknessMils;
        c.angle = 0;
        return c;
    }

    // The board: one subview per component, the slice plan Locator, SPC, Short
    // and Voiding on every slice and the other tests on the last.
    RuntimeBoard board() const {
        RuntimeBoard b;
        b.name = "BOARD1";
        b.fovMils = {fovMils};
        int32_t views = 1;
        // The highest view index plus one, not the number of components: a lone component on view
        // 2 gives three views, two of them without subviews. writeImages() and run() count in the
        // same way and must stay in step.
        for (const Bga& g : components) views = std::max(views, g.view + 1);
        std::vector<RuntimeBoard::View> vs(static_cast<std::size_t>(views));
        for (int32_t k = 0; k < views; ++k) {
            vs[static_cast<std::size_t>(k)].sliceHeights = sliceZ;
            vs[static_cast<std::size_t>(k)].centreX = 700000 * k;
        }
        // Sorted numbers run on across the components in list order, so the default board has 0 to
        // 63 on the first grid and 64 to 99 on the second. Tests address joints by these numbers.
        int32_t sorted = 0;
        std::vector<std::pair<std::string, std::string>> names;
        std::vector<std::string> pins;
        for (const Bga& g : components) {
            RuntimeBoard::Subview sv;
            sv.angle = g.angle;
            sv.jointType = 3;
            sv.subtype = 0;
            const xraysynth::BgaComponent c = synth(g);
            // Regions are whole pixels and at least one wide: 15.75 becomes 16, and a ball under
            // half a pixel still gets 1.
            const auto ball = static_cast<int16_t>(std::max(1L, std::lround(c.ballDiameter)));
            for (int32_t k = 0; k < g.rows * g.columns; ++k) {
                float x = 0, y = 0;
                c.ballCentre(k, x, y);
                t_CenterRegion image{1, static_cast<int16_t>(std::lround(x)), static_cast<int16_t>(std::lround(y)), ball,
                                     ball};
                // The engine turns a subview's regions by minus its angle and the
                // primitives turn them back: the records hold image positions.
                const t_CenterRegion& own = image;
                RuntimeBoard::Joint j;
                j.sortedJointNumber = sorted++;
                j.componentNumber = g.component;
                j.pinNumber = static_cast<int16_t>(k + 1);
                j.componentPinCount = static_cast<uint16_t>(g.rows * g.columns);
                j.records[0].pitchMils = g.pitchMils;
                // The gap between neighbouring balls in pixels, cut to a whole number: (40 - 20) /
                // 1.27 = 15.75 gives 15. Balls as wide as their pitch or wider still get 1.
                j.records[0].interPadDistance =
                    static_cast<uint16_t>(std::max(1, static_cast<int>((g.pitchMils - g.ballMils) / milsPerPixel)));
                j.records[0].first = {own.shape, own.cx, own.cy, own.w, own.h};
                // Keeps what rounding the centre took away. A ball at x = 39.75 has its region at
                // 40 and a remainder of -0.25, so its distance from CAD can be judged to less than
                // a pixel.
                j.records[0].lookahead = JointListRecord::centreFractionWord(x - own.cx, y - own.cy);
                j.records[0].second = j.records[0].first;
                sv.joints.push_back(j);
                // Row letter and column number from 1: ball 9 of an eight-column grid is B2. The
                // names of all components go into one list in sorted order, so this push must stay
                // paired with the joint's.
                pins.push_back(std::string(1, static_cast<char>('A' + k / g.columns)) + std::to_string(k % g.columns + 1));
            }
            const RuntimeBoard::AlgorithmList every{{3, 1}, {3, 2}, {3, 4}, {3, 9}};
            // The last slice takes the common tests plus the remaining five. With a single slice,
            // that slice is also the last and runs them all.
            RuntimeBoard::AlgorithmList last = every;
            for (uint8_t a : {3, 5, 6, 7, 8}) last.emplace_back(3, a);
            for (std::size_t s = 0; s < sliceZ.size(); ++s)
                sv.slices.push_back(RuntimeBoard::SliceAlgorithms{s == 0 ? 1 : 0, static_cast<int32_t>(s),
                                                                  s + 1 == sliceZ.size() ? last : every});
            vs[static_cast<std::size_t>(g.view)].subviews.push_back(sv);
            names.emplace_back("U" + std::to_string(g.component + 1), "BGA" + std::to_string(g.rows * g.columns));
        }
        b.views = vs;
        b.learnedJoint = learnedJoint;
        b.reportCad = RuntimeBoard::ReportCad::fromNames(names, pins);
        return b;
    }

    RuntimePanel panel() const {
        RuntimePanel p;
        p.name = "PANEL1";
        p.boards = {board()};
        // The same table draws the images in writeImages(), so a thickness measured by the engine
        // can be compared with thicknessMils. Changing one without the other would shift the
        // measured values.
        p.thicknessTables[{static_cast<int32_t>(fovMils), 0}] = xraysynth::linearLegacyTable();
        // An empty list leaves the panel's own default thresholds in place.
        if (!thresholds.empty()) p.thresholds = thresholds;
        p.diagSwitches = diagSwitches;
        // Neighbours: every pin of a package with the pins within 1.5 pitches,
        // enough from three on.
        RuntimePanel::Neighbors n;
        for (const Bga& g : components) {
            const std::string package = "BGA" + std::to_string(g.rows * g.columns);
            n.components.push_back({1, g.component, "U" + std::to_string(g.component + 1), package});
            for (int32_t k = 0; k < g.rows * g.columns; ++k) {
                RuntimePanel::NeighborRecord r;
                r.packageName = package;
                r.pinNumber = k + 1;
                r.pinName = std::to_string(k + 1);
                r.x = g.pitchMils * static_cast<double>(k % g.columns);
                r.y = g.pitchMils * static_cast<double>(k / g.columns);
                for (int32_t q = 0; q < g.rows * g.columns; ++q) {
                    const double dx = g.pitchMils * (q % g.columns) - r.x, dy = g.pitchMils * (q / g.columns) - r.y;
                    // The limit of 1.5 pitches takes in diagonal neighbours (1.41 pitches, 56.6 of
                    // 60 mils) but not the second ball along a row (80 mils). A corner ball of a
                    // full grid thus has three neighbours, an edge ball five and an inner one
                    // eight.
                    if (q != k && std::sqrt(dx * dx + dy * dy) <= 1.5 * g.pitchMils) r.neighbors.push_back(q + 1);
                }
                // Corner balls just qualify with three. In a single row a ball has at most two, so
                // none qualifies there.
                r.sufficientNeighbors = r.neighbors.size() >= 3;
                n.records.push_back(r);
            }
        }
        p.neighbors = n;
        return p;
    }

    // Built anew on each call from the same roots, so boardFile() looks in the folder that load()
    // wrote.
    RuntimeFolderWriter writer() const {
        RuntimeFolderWriter::Roots roots;
        roots.rtf = h->work() / "rtf";
        roots.cad = h->work() / "cad";
        roots.rel = h->rel();
        roots.voz = h->rel() / "voz";
        return RuntimeFolderWriter(roots);
    }

    // Every slice's image with the defects planted on their components.
    void writeImages(const std::map<int16_t, xraysynth::Defects>& defects = {},
                     const std::map<int32_t, std::map<int16_t, xraysynth::Defects>>& perSlice = {}) const {
        std::filesystem::create_directories(h->images());
        const auto table = xraysynth::linearLegacyTable();
        int32_t views = 1;
        for (const Bga& g : components) views = std::max(views, g.view + 1);
        for (int32_t view = 0; view < views; ++view)
        for (std::size_t s = 0; s < sliceZ.size(); ++s) {
            xraysynth::Slice slice;
            for (const Bga& g : components) {
                if (g.view != view) continue;
                xraysynth::Defects d;
                if (auto it = defects.find(g.component); it != defects.end()) d = it->second;
                // A slice's own entry replaces the component's general defects and is not added to
                // them; a test that wants both must repeat the general ones. Slice keys count from
                // 0 here, whereas value() counts from 1.
                if (auto ps = perSlice.find(static_cast<int32_t>(s)); ps != perSlice.end())
                    if (auto it = ps->second.find(g.component); it != ps->second.end()) d = it->second;
                xraysynth::addComponent(slice, synth(g), d);
            }
            if (auto it = bands.find(static_cast<int32_t>(s)); it != bands.end() && view == 0)
                slice.bands.insert(slice.bands.end(), it->second.begin(), it->second.end());
            xraysynth::Frame f;
            f.width = f.height = size;
            f.background = background;
            f.noiseSigma = noiseSigma;
            // The seed depends on the slice alone: slices differ in their noise, while a repeated
            // drawing uses the same seed.
            f.seed = 17 + static_cast<uint32_t>(s);
            std::vector<float> pixels = xraysynth::render(slice, f, table);
            if (blurSigma > 0.0f) blurBeforeNoise(pixels, slice, f, table);
            std::string error;
            // A failed ASSERT returns from this function but not from the calling test, which goes
            // on to its next statement.
            ASSERT_TRUE(xraysynth::writeFrame(h->images(), view, static_cast<int32_t>(s), size, size, pixels, error))
                << error;
        }
    }

    // The frame drawn without noise, blurred, and its noise (the difference of
    // the noisy and the quiet drawing) put back.
    void blurBeforeNoise(std::vector<float>& pixels, const xraysynth::Slice& slice, xraysynth::Frame f,
                         const std::vector<float>& table) const {
        // The frame settings were passed by value, so switching the noise off here leaves the
        // caller's unchanged. The seed and background stay as they were, which makes the
        // difference of the two drawings the noise alone.
        f.noiseSigma = 0.0f;
        std::vector<float> quiet = xraysynth::render(slice, f, table);
        std::vector<float> blurred = quiet;
        xraysynth::gaussianBlur(blurred, size, size, blurSigma);
        // With a quiet value of 100, a noisy one of 103 and a blurred one of 90, the pixel becomes
        // 93: the edge is softened and the noise of +3 keeps its full strength. Blurring the noisy
        // frame directly would smooth the noise too.
        for (std::size_t k = 0; k < pixels.size(); ++k)
            pixels[k] = std::clamp(blurred[k] + pixels[k] - quiet[k], 0.0f, 255.0f);
    }

    // Writes the runtime folder, starts the engine and loads the board.
    void load() {
        // The folder must exist before the engine starts and loads from it. The panel and board
        // names in the request below have to match those set in panel() and board().
        writer().write(panel());
        ASSERT_EQ(h->engine().Init(), 0u);
        LOAD_BRDCAD_INFO r{};
        r.boardNumber = 1;
        std::strcpy(r.boardName, "BOARD1");
        std::strcpy(r.panelName, "PANEL1");
        ASSERT_EQ(h->engine().LoadBoardCAD(&r), 0u);
        ASSERT_TRUE(h->engine().getCAD()->loaded);
    }

    // A file of the board's load folder, empty when it does not exist.
    std::string boardFile(const char* name) const {
        const std::filesystem::path path = writer().boardLoadDirectory("PANEL1", "BOARD1") / name;
        return std::filesystem::exists(path) ? twtest::readFileBytes(path) : std::string();
    }

    uint32_t run(int32_t processors = 1) {
        h->imageServer()->forgetImages();
        int32_t views = 1;
        for (const Bga& g : components) views = std::max(views, g.view + 1);
        // The codes 99 and 98 tell a test which step failed before the inspection could end;
        // otherwise the engine's own code is returned, 0 for success. After either code, reply
        // holds no results of this run.
        if (h->engine().LoadTestViewList(1, nullptr, views) != 0) return 99;
        VOZ_INSPECT start = enginetest::EngineHarness::inspectRequest(processors, 0);
        if (h->engine().StartInspection(&start) != 0) return 98;
        reply = MSCMD_END_REPLY{};
        return h->engine().EndInspection(&reply);
    }

    // One characteristic block of a joint as the results file holds it.
    struct Block {
        bool defect = false;
        std::string name;  // without the family word
        std::map<std::string, double> values;
        // Blocks without a slice number report -1, so passing -1 to value() finds measurements
        // that belong to the whole joint, such as the ball's offset from CAD.
        double slice() const { return values.count("Slice Number") ? values.at("Slice Number") : -1.0; }
    };
    // The results file of the last run, by sorted joint.
    std::map<int32_t, std::vector<Block>> results() const {
        std::string file = reply.inspect.resultsFile;
        // The reply may hold the path with backslashes, which are not separators on Linux.
        for (char& ch : file)
            if (ch == '\\') ch = '/';
        const resdump::ResFileContents f = resdump::ResFileReader::readFile(file);
        EXPECT_TRUE(f.consistent()) << file;
        std::map<int32_t, std::vector<Block>> out;
        for (const auto& j : f.joints)
            for (const auto& r : j.records) {
                Block b;
                b.defect = r.defect;
                b.name = r.characteristicName.rfind("ORB2 ", 0) == 0 ? r.characteristicName.substr(5) : r.characteristicName;
                for (const auto& v : r.values) b.values[v.name] = v.number;
                // A joint enters the map with its first record. One without records has no key,
                // and tests use that to tell a ball that was not measured.
                out[j.sortedJointNumber].push_back(b);
            }
        return out;
    }
    // A measurement of a joint's block of a characteristic in a slice (1-based), or NaN.
    static double value(const std::map<int32_t, std::vector<Block>>& r, int32_t sorted, const std::string& characteristic,
                        int32_t slice, const std::string& name) {
        auto it = r.find(sorted);
        if (it == r.end()) return std::nan("");
        // Takes the first block that matches in name and slice and also holds the measurement. NaN
        // for a miss makes a comparison such as EXPECT_NEAR fail, where a 0 could pass for a real
        // value.
        for (const Block& b : it->second)
            if (b.name == characteristic && static_cast<int32_t>(b.slice()) == slice && b.values.count(name))
                return b.values.at(name);
        return std::nan("");
    }
    // The defect characteristics of a joint, in file order.
    static std::vector<std::string> defects(const std::map<int32_t, std::vector<Block>>& r, int32_t sorted) {
        // A characteristic rejected on three slices is listed three times. An empty list also
        // results for a joint absent from the file, so it does not prove that the joint was
        // measured.
        std::vector<std::string> out;
        if (auto it = r.find(sorted); it != r.end())
            for (const Block& b : it->second)
                if (b.defect) out.push_back(b.name);
        return out;
    }
    std::string machineText() const {
        std::string out;
        for (const auto& e : h->machine()->events())
            if (e.kind == MachineEvent::Kind::PutString) out += e.text;
        return out;
    }

    std::unique_ptr<enginetest::EngineHarness> h;
    // Filled by run(). results() takes the file's path from it, so it has to follow a completed
    // run.
    MSCMD_END_REPLY reply{};
};

}  // namespace orb2test
