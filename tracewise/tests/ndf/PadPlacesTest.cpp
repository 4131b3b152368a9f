// Pads through the whole road: parts added to the export demo's board CPU,
// exported and compiled; every compiled pad of instance CPU-1 (at 0.5, 0.5
// inches, not turned), or of the board's instances copied onto the master
// board, lies where the CAD data puts it. A bottom part's pads are its land
// pattern's mirrored in X, then turned with the part; side B's views stand in
// the panel as seen from below.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BoardCompiler.h"
#include "FixtureProgram.h"
#include "NdfFixture.h"
#include "app/mdlMainEnvironment.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAttributes.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colLandPatterns.h"
#include "model/colPanels.h"
#include "model/clsPanel.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "runtimefiles/JointListRecord.h"
#include "runtimefiles/RuntimePanel.h"

namespace {

struct Point {
    double x = 0, y = 0;
};

constexpr double kPi = 3.14159265358979323846;

// One pad of a part: its place and rotation in the land pattern (inches,
// degrees) and the copper layers of its pin, 'O' the part's own, 'X' the
// opposite one, '2' both.
struct PartPad {
    double x, y;
    float rotation;
    char layers;
};

struct Part {
    std::string reference;
    double x, y;
    float rotation;
    std::string surface;
    std::vector<PartPad> pads;
};

// The part on board CPU, marked for test, pins GULLWING S1, with the land
// pattern `geometry` and its package (pins where the pads lie), made for the
// first part of the geometry.
void addPart(NdfFixture& fx, int32_t geometry, const Part& part) {
    clsBoard& cpu = *fx.project().colBoards()->Item("1");
    const std::string name = "LP" + std::to_string(geometry);
    const bool first = !cpu.colLandPatterns()->Exists(std::to_string(geometry));
    clsLandPattern* lp = first ? &fx.addLandPattern(cpu, geometry, name) : nullptr;
    clsPackage* package = first ? &fx.addPackage(name) : nullptr;
    clsComponent& c = fx.addComponent(cpu, part.reference, name, name, static_cast<float>(part.x),
                                      static_cast<float>(part.y), part.rotation, part.surface);
    c.intGeometrynumber = geometry;
    c.colAttributes()->Add("k7r_test_status", "Tested", "k7r_test_status");
    int32_t n = 0;
    for (const PartPad& pad : part.pads) {
        const std::string pin = std::to_string(++n);
        if (first) {
            fx.addPad(*lp, pin, static_cast<float>(pad.x), static_cast<float>(pad.y), "Rectangle", 0.02f, 0.04f,
                      pad.rotation);
            fx.addPin(*package, pin, n, pad.x, pad.y, "Rectangle", 0.02, 0.04, 0.05);
        }
        const bool own = pad.layers != 'X', opposite = pad.layers != 'O';
        const bool top = part.surface == "T" ? own : opposite;
        const bool bottom = part.surface == "T" ? opposite : own;
        fx.addSubtypePin(c, pin, n, "GULLWING", "S1", top, bottom);
    }
}

// Where the CAD data puts pad `index` of the part on the panel, in mils, on
// the board instance: the board point mirrored in X when the instance lies
// upside down, turned by its rotation, moved to its place.
Point cadPlace(const Part& part, size_t index, const clsBoardInstance& instance) {
    const PartPad& pad = part.pads[index];
    const double mx = part.surface == "T" ? pad.x : -pad.x;
    const double a = part.rotation * kPi / 180;
    double x = part.x + std::cos(a) * mx - std::sin(a) * pad.y;
    const double y = part.y + std::sin(a) * mx + std::cos(a) * pad.y;
    if (instance.intMirror != 0) x = -x;
    const double r = instance.sglRotation * kPi / 180;
    return {1000 * (instance.sglX + std::cos(r) * x - std::sin(r) * y),
            1000 * (instance.sglY + std::sin(r) * x + std::cos(r) * y)};
}

// Where a joint's pad lies, and its package pin to the nearest pixel (the size
// of a pixel with it), on the panel seen from the top.
struct CompiledPad {
    Point pad, pin;
    double pixel = 0;
};
// Per board instance (its place in the panel, from 1), per compiled component
// name without its portion number, per pin number.
using CompiledPlaces = std::map<int32_t, std::map<std::string, std::map<int32_t, CompiledPad>>>;

// The program exported and compiled: the pads of the first board (CPU-1), or
// with `asSingleBoard` those of every instance copied onto the master board
// (named with "_BD" and the instance's place).
CompiledPlaces exportAndCompile(NdfFixture& fx, bool asSingleBoard = false) {
    makeFixtureCompilable(fx);
    std::string folder = mdlMain::g_strNdfRoot;
    EXPECT_TRUE(mdlNDFWrite::exportNdfs(folder, asSingleBoard));
    const std::string name = mdlNDFWrite::panelFolderProject(folder);
    const boardcomp::NdfProgram program = boardcomp::readNdfProgram(mdlMain::g_strNdfRoot, name);
    const boardcomp::CompileSettings settings;
    std::ostringstream out;
    const RuntimePanel panel = boardcomp::compileProgram(program, settings, out);
    CompiledPlaces places;
    const RuntimeBoard& board = panel.boards.at(0);
    const RuntimeBoard::ReportCad& names = board.reportCad.value();
    for (const RuntimeBoard::View& view : board.views) {
        const double mpp = board.fovMils.at(static_cast<size_t>(view.fovIndex - 1)) / settings.frameWidth;
        const bool sideA = (view.flags & 0x10) != 0;  // the view's side flag
        for (const RuntimeBoard::Subview& sv : view.subviews)
            for (const RuntimeBoard::Joint& j : sv.joints) {
                const RuntimeBoard::JointRecord& r = j.records[0];
                JointListRecord fraction{};
                fraction.lookahead = r.lookahead;
                // A region's centre pixel and its fraction of a pixel, in the view image (y downward).
                const auto onPanel = [&](const RuntimeBoard::Region& region, double fracX, double fracY) {
                    const double x =
                        view.centreX / 25400.0 + (region[1] + fracX - (settings.frameWidth - 1) / 2.0) * mpp;
                    const double y =
                        view.centreY / 25400.0 - (region[2] + fracY - (settings.frameHeight - 1) / 2.0) * mpp;
                    return sideA ? Point{x, y} : Point{program.panelWidth - x, y};
                };
                const std::string component = names.componentNames.at(static_cast<size_t>(
                    names.components.at(static_cast<size_t>(j.componentNumber)).componentNameIndex - 1));
                const size_t end = component.find('_');
                int32_t instance = 1;
                if (asSingleBoard && component.compare(end, 3, "_BD") == 0)
                    instance = std::stoi(component.substr(end + 3));
                places[instance][component.substr(0, end)][j.pinNumber] = {
                    onPanel(r.first, fraction.centreFractionX(), fraction.centreFractionY()), onPanel(r.second, 0, 0),
                    mpp};
            }
    }
    return places;
}

// Every pad of every part on the named board instances against the compiled places.
void expectEveryPadInPlace(NdfFixture& fx, const std::vector<Part>& parts, const CompiledPlaces& places,
                           const std::vector<std::string>& instances = {"CPU-1"}) {
    const colBoardInstances& panelInstances = *fx.project().colPanels()->Item(1)->colBoardInstances();
    for (const std::string& name : instances) {
        SCOPED_TRACE(name);
        int32_t n = 1;
        while (panelInstances.Item(n)->strReferenceName != name) ++n;
        const clsBoardInstance& instance = *panelInstances.Item(n);
        const auto onInstance = places.find(n);
        ASSERT_NE(onInstance, places.end()) << "nothing compiled";
        for (const Part& part : parts) {
            const auto compiled = onInstance->second.find(part.reference);
            ASSERT_NE(compiled, onInstance->second.end()) << part.reference << " was not compiled";
            for (size_t i = 0; i < part.pads.size(); ++i) {
                const Point cad = cadPlace(part, i, instance);
                const auto pad = compiled->second.find(static_cast<int32_t>(i) + 1);
                ASSERT_NE(pad, compiled->second.end()) << part.reference << " pin " << i + 1;
                const CompiledPad& c = pad->second;
                const auto where = [&] {
                    std::ostringstream text;
                    text << part.reference << " (" << part.surface << ", " << part.rotation << " degrees) pin "
                         << i + 1 << " at " << part.pads[i].rotation << " degrees, layer " << part.pads[i].layers;
                    return text.str();
                };
                EXPECT_NEAR(c.pad.x, cad.x, 0.001) << where();
                EXPECT_NEAR(c.pad.y, cad.y, 0.001) << where();
                // The package pins lie where the pads do.
                EXPECT_NEAR(c.pin.x, cad.x, c.pixel / 2 + 0.001) << where() << ", package pin";
                EXPECT_NEAR(c.pin.y, cad.y, c.pixel / 2 + 0.001) << where() << ", package pin";
            }
        }
    }
}

// A two-pad part whose second pad is turned by each angle, at 0 and 90
// degrees, on top and bottom: a pad off the 90-degree grid becomes a portion
// of its own, turned by the remainder.
TEST(PadPlaces, PadsTurnedInTheirLandPatternLandAtTheirCadPlace) {
    NdfFixture fx;
    fx.buildExportDemo();
    std::vector<Part> parts;
    int32_t geometry = 200;
    for (const float angle : {0.0f, 30.0f, 45.0f, 89.6f, 90.0f, -120.0f})
        for (const float rotation : {0.0f, 90.0f})
            for (const char* surface : {"T", "B"}) {
                const size_t n = parts.size();
                parts.push_back({"Q" + std::to_string(n + 1), 0.3 + 0.6 * static_cast<double>(n % 6),
                                 0.3 + 0.6 * static_cast<double>(n / 6), rotation, surface,
                                 {{-0.06, 0.02, 0, 'O'}, {0.08, -0.03, angle, 'O'}}});
                addPart(fx, ++geometry, parts.back());
            }
    expectEveryPadInPlace(fx, parts, exportAndCompile(fx));
}

// Pins on each copper layer as seen from the part, placed on top and on the
// bottom at 0 and 90 degrees: an edge-mount connector with a pad on its own
// layer, one on the opposite layer and one on both, and one whose
// opposite-layer pad is turned by 30 degrees. The placements of a connector
// share its land pattern and package, and so its footprints.
TEST(PadPlaces, AConnectorOnBothCopperLayersKeepsEveryPadAtItsCadPlace) {
    NdfFixture fx;
    fx.buildExportDemo();
    const std::vector<std::vector<PartPad>> layouts = {
        {{-0.1, 0.02, 0, 'O'}, {0.05, -0.03, 0, 'X'}, {0.15, 0.04, 0, '2'}},
        {{-0.1, 0.02, 0, 'O'}, {0.05, -0.03, 30, 'X'}},
    };
    std::vector<Part> parts;
    int32_t geometry = 200;
    for (const auto& pads : layouts) {
        ++geometry;
        for (const float rotation : {0.0f, 90.0f})
            for (const char* surface : {"T", "B"}) {
                const size_t n = parts.size();
                parts.push_back({"E" + std::to_string(n + 1), 0.3 + 0.3 * static_cast<double>(n), 2.6, rotation,
                                 surface, pads});
                addPart(fx, geometry, parts.back());
            }
    }
    expectEveryPadInPlace(fx, parts, exportAndCompile(fx));
}

// Parts whose pins all lie on the copper layer opposite the one they are
// placed on ('X'), placed on top and on the bottom at 0 and 30 degrees, beside
// the same parts with their pins on their own layer ('O'): one land pattern
// and package for all, a second with a pad turned 30 degrees. Exported as
// panel, and as one board, where a third instance of the board lies upside
// down (its one-sided parts seen from their other side).
TEST(PadPlaces, PinsOnlyOnTheFarLayerKeepEveryPadAtItsCadPlaceBesideAFlippedInstance) {
    NdfFixture fx;
    fx.buildExportDemo();
    clsPanel& panel = *fx.project().colPanels()->Item(1);
    panel.colBoardInstances()->Item("IO-1")->sglX = 4;  // upside down, its board from 1 to 4 inches
    fx.addInstance(panel, "CPU-3", 1, 9.5f, 4.5f, 0, 1);
    std::vector<Part> parts;
    int32_t geometry = 200;
    for (const bool turnedPad : {false, true}) {
        ++geometry;
        for (const char layer : {'X', 'O'})
            for (const char* surface : {"B", "T"})
                for (const float rotation : {0.0f, 30.0f}) {
                    std::vector<PartPad> pads = {{-0.06, 0.02, 0, layer}, {0.08, -0.03, 0, layer}};
                    if (turnedPad) pads[1].rotation = 30;
                    else pads.push_back({0.02, 0.05, 0, layer});
                    const size_t n = parts.size();
                    parts.push_back({"F" + std::to_string(n + 1), 0.3 + 0.6 * static_cast<double>(n % 6),
                                     0.3 + 0.6 * static_cast<double>(n / 6), rotation, surface, pads});
                    addPart(fx, geometry, parts.back());
                }
    }
    {
        SCOPED_TRACE("as panel");
        expectEveryPadInPlace(fx, parts, exportAndCompile(fx));
    }
    SCOPED_TRACE("as one board");
    expectEveryPadInPlace(fx, parts, exportAndCompile(fx, true), {"CPU-1", "CPU-2", "CPU-3"});
}

}  // namespace
