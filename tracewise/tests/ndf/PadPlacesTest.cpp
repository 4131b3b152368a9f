// Pads through the whole road: parts added to the export demo's board CPU,
// exported and compiled; every compiled pad of instance CPU-1 (at 0.5, 0.5
// inches, not turned), or of the board's instances copied onto the master
// board, lies where the CAD data puts it. A bottom part's pads are its land
// pattern's mirrored in X, then turned with the part; side B's views stand in
// the panel as seen from below.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BoardCompiler.h"
#include "CadPadParts.h"
#include "AssignPackagesFixture.h"
#include "FixtureProgram.h"
#include "LifecycleTestSupport.h"
#include "NdfFixture.h"
#include "NdfImportRoundTrip.h"
#include "app/mdlMainEnvironment.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsComponent.h"
#include "model/clsExclusionZone.h"
#include "model/colExclusionZones.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAttributes.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/clsPad.h"
#include "model/clsPanel.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "runtimefiles/JointListRecord.h"
#include "runtimefiles/RuntimePanel.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/Grid.h"
#include "ui/ScriptedUi.h"

namespace {

struct Point {
    double x = 0, y = 0;
};

constexpr double kPi = 3.14159265358979323846;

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

// Where the CAD data puts pad `index` of the part on its board, in inches.
Point cadBoardPlace(const Part& part, size_t index) {
    const PartPad& pad = part.pads[index];
    const double mx = part.surface == "T" ? pad.x : -pad.x;
    const double a = part.rotation * kPi / 180;
    return {part.x + std::cos(a) * mx - std::sin(a) * pad.y, part.y + std::sin(a) * mx + std::cos(a) * pad.y};
}

// Where the CAD data puts pad `index` of the part on the panel, in mils, on
// the board instance: the board point mirrored in X when the instance lies
// upside down, turned by its rotation, moved to its place.
Point cadPlace(const Part& part, size_t index, const clsBoardInstance& instance) {
    auto [x, y] = cadBoardPlace(part, index);
    if (instance.intMirror != 0) x = -x;
    const double r = instance.sglRotation * kPi / 180;
    return {1000 * (instance.sglX + std::cos(r) * x - std::sin(r) * y),
            1000 * (instance.sglY + std::sin(r) * x + std::cos(r) * y)};
}

// A compiled region's outline: its sizes in mils in the frame of its subview
// (the view image's sizes turned back at 90 and 270 degrees) and its shape word.
struct CompiledOutline {
    double dx = 0, dy = 0;
    int16_t shape = 0;
};

// Where a joint's pad lies, and its package pin to the nearest pixel (the size
// of a pixel with it), on the panel seen from the top; the outlines of both,
// the subview's angle and side.
struct CompiledPad {
    Point pad, pin;
    double pixel = 0;
    CompiledOutline padOutline, pinOutline;
    int32_t angle = 0;
    bool sideA = true;
};
// Per board instance (its place in the panel, from 1), per compiled component
// name without its portion number, per pin number.
using CompiledPlaces = std::map<int32_t, std::map<std::string, std::map<int32_t, CompiledPad>>>;

// The program exported into the panel folder `folder` compiled: the pads of
// the first board (CPU-1), or with `asSingleBoard` those of every instance
// copied onto the master board (named with "_BD" and the instance's place).
// The program as the compiler read it goes to `read` when given.
CompiledPlaces compileExported(const std::string& folder, bool asSingleBoard, boardcomp::NdfProgram* read) {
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
                const auto outline = [&](const RuntimeBoard::Region& region) {
                    const bool across = sv.angle % 180 == 90;
                    return CompiledOutline{(across ? region[4] : region[3]) * mpp,
                                           (across ? region[3] : region[4]) * mpp, region[0]};
                };
                const std::string component = names.componentNames.at(static_cast<size_t>(
                    names.components.at(static_cast<size_t>(j.componentNumber)).componentNameIndex - 1));
                const size_t end = component.find('_');
                int32_t instance = 1;
                if (asSingleBoard && component.compare(end, 3, "_BD") == 0)
                    instance = std::stoi(component.substr(end + 3));
                places[instance][component.substr(0, end)][j.pinNumber] = {
                    onPanel(r.first, fraction.centreFractionX(), fraction.centreFractionY()),
                    onPanel(r.second, 0, 0),
                    mpp,
                    outline(r.first),
                    outline(r.second),
                    sv.angle,
                    sideA};
            }
    }
    if (read) *read = program;
    return places;
}

// The fixture's project exported and compiled (compileExported); the panel
// folder written goes to `panelFolder` when given.
CompiledPlaces exportAndCompile(NdfFixture& fx, bool asSingleBoard = false, boardcomp::NdfProgram* read = nullptr,
                                std::string* panelFolder = nullptr) {
    makeFixtureCompilable(fx);
    std::string folder = mdlMain::g_strNdfRoot;
    EXPECT_TRUE(mdlNDFWrite::exportNdfs(folder, asSingleBoard));
    if (panelFolder) *panelFolder = folder;
    return compileExported(folder, asSingleBoard, read);
}

// Every pad of every part on the board instance, the n-th of its panel,
// against the compiled places.
void expectEveryPadOnInstance(const clsBoardInstance& instance, int32_t n, const std::vector<Part>& parts,
                              const CompiledPlaces& places) {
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

// Every pad of every part on the named board instances against the compiled places.
void expectEveryPadInPlace(NdfFixture& fx, const std::vector<Part>& parts, const CompiledPlaces& places,
                           const std::vector<std::string>& instances = {"CPU-1"}) {
    const colBoardInstances& panelInstances = *fx.project().colPanels()->Item(1)->colBoardInstances();
    for (const std::string& name : instances) {
        SCOPED_TRACE(name);
        int32_t n = 1;
        while (panelInstances.Item(n)->strReferenceName != name) ++n;
        expectEveryPadOnInstance(*panelInstances.Item(n), n, parts, places);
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
// bottom at 0, 90 and 44.6 degrees: an edge-mount connector with a pad on its own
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
        for (const float rotation : {0.0f, 90.0f, 44.6f})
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
// placed on ('X'), placed on top and on the bottom at 0, 30 and 22.5 degrees, beside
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
                for (const float rotation : {0.0f, 30.0f, 22.5f}) {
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

// The difference of two angles (degrees) brought into -period/2 to period/2.
double angleOff(double angle, double expected, double period) {
    double d = std::fmod(angle - expected, period);
    if (d > period / 2) d -= period;
    if (d < -period / 2) d += period;
    return d;
}

// What the CAD data gives one pad of a part on the panel (CPU-1, not turned),
// seen from the top: its long axis (degrees) and sizes (mils), and whether it
// is round.
struct CadShape {
    double longAxis;
    double longSide, shortSide;
    bool round;
    double period;  // of its long axis: 180, 90 for a square; 0: a circle has none
    double axisSlack;  // the program turns a pad by whole degrees
};

CadShape cadShape(const CadOutline& outline, double angle, const Part& part) {
    const double a = 1000 * outline.a;
    const double b = outline.code == 1 || outline.code == 2 ? a : 1000 * outline.b;
    // A bottom part's land pattern is mirrored in X before it is turned.
    const double axis = part.surface == "T" ? part.rotation + angle : part.rotation - angle;
    const bool round = outline.code == 1 || outline.code == 9;
    // A pad off the 90-degree grid, a portion of its own, lies at the whole
    // degree nearest its turn on the board; one on the grid at its part's
    // whole degrees.
    const auto offWhole = [](double degrees) { return std::fabs(degrees - std::nearbyint(degrees)); };
    const bool offGrid = outline.code != 1 && std::fmod(std::nearbyint(angle), 90.0) != 0;
    return {a >= b ? axis : axis + 90,
            std::max(a, b),
            std::min(a, b),
            round,
            outline.code == 1 ? 0.0 : a == b ? 90.0 : 180.0,
            (offGrid ? offWhole(axis) : offWhole(part.rotation) + offWhole(angle)) + 0.01};
}

// What the CAD data gives a pad's package pin: the pad's outline, not round
// when its row's pins are named "Oblong" (written Ob, compiled as no circle).
CadShape pinShape(CadShape pad, const CadRow& row) {
    if (row.pinShape == "Oblong") pad.round = false;
    return pad;
}

// An outline as written or compiled against the CAD data: sizes `dx` along
// the angle `along` (seen from the top) and `dy` across it.
void expectShape(const CadShape& cad, double along, double dx, double dy, bool round, double sizeSlack,
                 const std::string& where) {
    EXPECT_NEAR(std::max(dx, dy), cad.longSide, sizeSlack) << where << ": long side";
    EXPECT_NEAR(std::min(dx, dy), cad.shortSide, sizeSlack) << where << ": short side";
    EXPECT_EQ(round, cad.round) << where << ": shape";
    if (cad.period > 0) {
        EXPECT_NEAR(angleOff(dx >= dy ? along : along + 90, cad.longAxis, cad.period), 0, cad.axisSlack)
            << where << ": long axis at " << (dx >= dy ? along : along + 90) << " degrees, the CAD data's at "
            << cad.longAxis;
    }
}

// The program's records of CPU-1 (its board `boardWidth` wide) against the CAD
// data: each part's portions found by their place, a portion of all its pins
// by its name, every pad's place as board.ndf puts its footprint, long axis,
// sizes and shape in landpat.ndf or padgeom.ndf, its package pin's in
// package.ndf, and both in the compiled regions.
void expectEveryPadAndPinAlongTheCadData(const boardcomp::NdfProgram& program, const CompiledPlaces& places,
                                         const std::vector<CadRow>& rows, double boardWidth) {
    const boardcomp::PanelInstance& instance = program.instances.at(0);
    ASSERT_EQ(instance.r1, 0);
    ASSERT_EQ(instance.r2, 0);
    for (const CadRow& row : rows) {
        const Part& part = row.part;
        const std::vector<double>& angles = row.angles;
        std::vector<int> seen(angles.size(), 0);
        for (const bool sideA : {true, false}) {
            const boardcomp::BoardSide& side = program.sides.at(sideA ? instance.sideA : instance.sideB);
            const double x = 1000 * (sideA ? part.x : boardWidth - part.x);  // side B is seen from below
            for (const boardcomp::ComponentRecord& rec : side.components) {
                if (std::fabs(rec.x - x) > 0.01 || std::fabs(rec.y - 1000 * part.y) > 0.01) continue;
                const boardcomp::Footprint& footprint = program.footprints.at(rec.footprint);
                const boardcomp::Package& package = program.packages.at(rec.package);
                if (rec.pins.size() == angles.size()) {
                    EXPECT_EQ(rec.name, part.reference) << "the portion of all its pins";
                }
                // Where the record puts a point of its footprint or package on the board, seen from the top.
                const auto onBoard = [&](double px, double py) {
                    const double r = rec.rotation * kPi / 180;
                    const double x = rec.x + std::cos(r) * px - std::sin(r) * py;
                    return Point{sideA ? x : 1000 * boardWidth - x, rec.y + std::sin(r) * px + std::cos(r) * py};
                };
                for (const boardcomp::ComponentRecord::Pin& pin : rec.pins) {
                    const size_t i = static_cast<size_t>(std::stoi(pin.name)) - 1;
                    ++seen.at(i);
                    const CadShape cad = cadShape(*row.outline, angles[i], part);
                    const auto where = [&](const char* what) {
                        std::ostringstream text;
                        text << what << ": " << part.reference << " (" << row.outline->name
                             << (row.throughHole ? " through-hole, " : ", ") << part.surface << ", " << part.rotation
                             << " degrees) pin " << pin.name << " at " << angles[i] << " degrees, " << rec.name
                             << " at " << rec.rotation << " degrees on side " << (sideA ? "A" : "B");
                        return text.str();
                    };
                    // Seen from the top, side B's angles run the other way.
                    const double along = sideA ? rec.rotation : -rec.rotation;
                    const boardcomp::PadRecord* pad = footprint.pad(pin.name);
                    ASSERT_NE(pad, nullptr) << where("footprint");
                    EXPECT_EQ(pad->hasHole, row.throughHole) << where(row.throughHole ? "padgeom.ndf" : "landpat.ndf");
                    const Point cadPoint = cadBoardPlace(part, i);
                    const auto expectPlace = [&](double px, double py, const char* file) {
                        const Point at = onBoard(px, py);
                        EXPECT_NEAR(at.x, 1000 * cadPoint.x, 0.002) << where(file) << ": x";
                        EXPECT_NEAR(at.y, 1000 * cadPoint.y, 0.002) << where(file) << ": y";
                    };
                    expectPlace(pad->x, pad->y, row.throughHole ? "padgeom.ndf" : "landpat.ndf");
                    expectShape(cad, along, pad->dx, pad->dy, pad->shape == "C", 0.001,
                                where(row.throughHole ? "padgeom.ndf" : "landpat.ndf"));
                    const boardcomp::PackagePin* packagePin = package.pin(pin.name);
                    ASSERT_NE(packagePin, nullptr) << where("package.ndf");
                    expectPlace(packagePin->x, packagePin->y, "package.ndf");
                    expectShape(pinShape(cad, row), along, packagePin->dx, packagePin->dy, packagePin->shape == "C",
                                0.001, where("package.ndf"));
                    if (row.pinShape == "Oblong") {
                        EXPECT_EQ(packagePin->shape, "Ob") << where("package.ndf");
                    }
                }
            }
        }
        for (size_t i = 0; i < angles.size(); ++i)
            EXPECT_EQ(seen[i], 1) << part.reference << " pin " << i + 1 << ": records";

        const auto compiled = places.at(1).find(part.reference);
        ASSERT_NE(compiled, places.at(1).end()) << part.reference;
        for (size_t i = 0; i < angles.size(); ++i) {
            const CompiledPad& c = compiled->second.at(static_cast<int32_t>(i) + 1);
            const CadShape cad = cadShape(*row.outline, angles[i], part);
            std::ostringstream where;
            where << part.reference << " (" << row.outline->name << (row.throughHole ? " through-hole, " : ", ")
                  << part.surface << ", " << part.rotation << " degrees) pin " << i + 1 << " at " << angles[i]
                  << " degrees, subview at " << c.angle << " on side " << (c.sideA ? "A" : "B");
            const double along = c.sideA ? c.angle : -c.angle;
            expectShape(cad, along, c.padOutline.dx, c.padOutline.dy, c.padOutline.shape == 1, c.pixel / 2 + 0.001,
                        "compiled pad: " + where.str());
            expectShape(pinShape(cad, row), along, c.pinOutline.dx, c.pinOutline.dy, c.pinOutline.shape == 1,
                        c.pixel / 2 + 0.001, "compiled pin: " + where.str());
        }
    }
}

// Circles, oblongs (kept by the CAD import as round pads of two sizes),
// rectangles and squares at angles on and off the 90-degree grid, either
// sign, in surface-mount and through-hole land patterns read by the CAD
// import; the parts at 0 and 30 degrees, on top and bottom. Every pad keeps
// its place, long axis, sizes and shape against the CAD data in landpat.ndf
// or padgeom.ndf, its package pin in package.ndf, and both in the compiled
// regions.
TEST(PadPlaces, EveryPadKeepsItsLongAxisAndSizesAtEveryAngle) {
    NdfFixture fx;
    fx.buildExportDemo();
    // Turns of their own of 0, 30, 45, 54, 72 and 89 degrees either way among them, and
    // pads turned by 45 to the nearest degree from either side.
    const std::vector<double> angles = {0,   30,  45,  54,  72,  89,  90,  100, 135, 150,  180,  250,
                                        270, 306, 342, -45, -54, -72, -89, -90, -330, 44.6, -45.4};
    const CadOutline outlines[] = {
        {"CIRCLE", 1, 0.03, 0.03}, {"OBLONG", 9, 0.02, 0.04}, {"RECT", 3, 0.04, 0.02}, {"SQUARE", 2, 0.03, 0.03}};
    std::vector<CadLandPattern> landPatterns;
    for (const CadOutline& outline : outlines)
        for (const bool throughHole : {false, true}) landPatterns.push_back({&outline, throughHole, "", 0});
    addCadLandPatterns(fx, landPatterns, angles);
    const std::vector<CadRow> rows = placeCadParts(fx, landPatterns, angles);
    std::vector<Part> parts;
    for (const CadRow& row : rows) parts.push_back(row.part);
    boardcomp::NdfProgram program;
    const CompiledPlaces places = exportAndCompile(fx, false, &program);
    expectEveryPadInPlace(fx, parts, places);
    expectEveryPadAndPinAlongTheCadData(program, places, rows, fx.project().colBoards()->Item("1")->dblXExtent);
}

// Rectangles and oblongs (round pads of two sizes, written as C with both),
// surface-mount and drilled, whose portions are turned by 0, 30, 54, 72, 89
// and -72 degrees or lie a quarter turn off, their pins as the package editor
// and a library give them, and oblongs whose pins a package library names
// "Oblong" (written Ob): the program read back by the NDF import and exported
// again keeps every pad and pin along the CAD data in landpat.ndf,
// padgeom.ndf, package.ndf and the compiled regions, as the first export did.
TEST(PadPlaces, EveryPadAndPinKeepsItsLongAxisAndSizesThroughAnImportOfItsProgram) {
    LifecycleSandbox sandbox;
    NdfFixture fx;
    buildRoundTripDemo(fx);
    const std::vector<double> angles = {0, 30, 54, 72, 89, 90, -72};
    const CadOutline rectangle = {"RECT", 3, 0.04, 0.02}, oblong = {"OBLONG", 9, 0.02, 0.04};
    struct Row {
        const CadOutline* outline;
        const char* pinShape;  // empty: the pad's
    };
    std::vector<CadLandPattern> landPatterns;
    for (const Row& row : {Row{&rectangle, ""}, Row{&oblong, ""}, Row{&oblong, "Oblong"}})
        for (const bool throughHole : {false, true})
            landPatterns.push_back({row.outline, throughHole, "", 0, row.pinShape});
    addCadLandPatterns(fx, landPatterns, angles);
    const std::vector<CadRow> rows = placeCadParts(fx, landPatterns, angles);
    const double boardWidth = fx.project().colBoards()->Item("1")->dblXExtent;
    boardcomp::NdfProgram program;
    std::string folder;
    {
        SCOPED_TRACE("exported");
        const CompiledPlaces places = exportAndCompile(fx, false, &program, &folder);
        expectEveryPadAndPinAlongTheCadData(program, places, rows, boardWidth);
    }
    ASSERT_NE(importMovedProgram(sandbox, folder), nullptr);
    SCOPED_TRACE("imported and exported again");
    // The import read a program the compiler takes: nothing to make compilable.
    folder = mdlMain::g_strNdfRoot;
    EXPECT_TRUE(mdlNDFWrite::exportNdfs(folder, false));
    const CompiledPlaces places = compileExported(folder, false, &program);
    expectEveryPadAndPinAlongTheCadData(program, places, rows, boardWidth);
}

// The parts as the NDF import read them onto board CPU of `project`: every pad
// of the components made of a part (its name, or a portion's: "_" and a
// number) lies where the CAD data puts the part's pad, along it as board.ndf
// turns it; a component of all the part's pads stands at the part's place,
// at the whole degree nearest its rotation.
void expectImportedPadsAtTheirCadPlace(const clsProject& project, const std::vector<CadRow>& rows) {
    const clsBoard* cpu = nullptr;
    for (const auto& board : *project.colBoards())
        if (board->strName == "CPU") cpu = board.get();
    ASSERT_NE(cpu, nullptr);
    const double inches = project.intUnitsOfMeasurement == 1 ? 0.001 : 1;  // per page unit
    for (const CadRow& row : rows) {
        const Part& part = row.part;
        size_t seen = 0;
        for (const auto& c : *cpu->colComponents()) {
            const std::string& name = c->strReferenceName;
            if (name != part.reference && name.rfind(part.reference + "_", 0) != 0) continue;
            const clsLandPattern& lp = *cpu->colLandPatterns()->Item(std::to_string(c->intGeometrynumber));
            // The imported component as a part of its own.
            Part imported{name, c->sglX * inches, c->sglY * inches, c->sglRotation, c->strSurface, {}};
            const auto where = [&](const std::string& pad) {
                std::ostringstream text;
                text << "imported " << name << " (" << row.outline->name << ", " << part.surface << ", "
                     << part.rotation << " degrees) at " << imported.rotation << " degrees, pad " << pad;
                return text.str();
            };
            for (const auto& pad : *lp.colPads()) {
                const size_t i = std::stoul(pad->strName) - 1;
                ASSERT_LT(i, row.angles.size()) << where(pad->strName);
                imported.pads.push_back(
                    {pad->sglXLocation * inches, pad->sglYLocation * inches, pad->sglRotation, 'O'});
                const Point at = cadBoardPlace(imported, imported.pads.size() - 1), cad = cadBoardPlace(part, i);
                EXPECT_NEAR(1000 * at.x, 1000 * cad.x, 0.002) << where(pad->strName) << ": x";
                EXPECT_NEAR(1000 * at.y, 1000 * cad.y, 0.002) << where(pad->strName) << ": y";
                const double along = imported.surface == "T" ? imported.rotation + pad->sglRotation
                                                             : imported.rotation - pad->sglRotation;
                expectShape(cadShape(*row.outline, row.angles[i], part), along, 1000 * inches * pad->sglXSize,
                            1000 * inches * pad->sglYSize, row.outline->code == 1 || row.outline->code == 9, 0.001,
                            where(pad->strName));
                ++seen;
            }
            if (static_cast<size_t>(lp.colPads()->Count()) == row.angles.size()) {
                EXPECT_NEAR(1000 * imported.x, 1000 * part.x, 0.002) << where("-");
                EXPECT_NEAR(1000 * imported.y, 1000 * part.y, 0.002) << where("-");
                EXPECT_EQ(angleOff(imported.rotation, std::nearbyint(part.rotation), 360), 0) << where("-");
            }
        }
        EXPECT_EQ(seen, row.angles.size()) << part.reference << ": imported pads";
    }
}

// A BGA of 144 balls at a 1 mm pitch, a chip part and a row of drilled
// rectangles turned by 0, 90 and off the grid by fractions of a degree (44.5,
// 45.5, -44.6), each placed at fractions of a degree from 0.4 to 179.5 and at
// -22.5 degrees, on top and bottom, beside the same parts at 30 degrees.
// board.ndf places a part at whole degrees; its footprint and package pins
// carry the fraction: every pad and package pin keeps its place, sizes and
// long axis (to the nearest whole degree) in landpat.ndf, padgeom.ndf and
// package.ndf as board.ndf places them and in the compiled joints, exported
// as panel and as one board (copies turned by 90 degrees and upside down); a
// part whose pins stay together keeps its name, and those at 30 degrees keep
// their land patterns' own footprints and packages. Read back by the NDF
// import, every pad lies where the CAD data puts it, and an export of the
// import keeps all of it.
TEST(PadPlaces, APartAtAFractionOfADegreeKeepsEveryPadAtItsCadPlaceAndTurn) {
    LifecycleSandbox sandbox;
    NdfFixture fx;
    buildRoundTripDemo(fx);
    clsPanel& panel = *fx.project().colPanels()->Item(1);
    panel.colBoardInstances()->Item("IO-1")->sglX = 4;  // upside down, its board from 1 to 4 inches
    fx.addInstance(panel, "CPU-3", 1, 9.5f, 4.5f, 0, 1);
    const CadOutline ball = {"BALL", 1, 0.02, 0.02}, chip = {"CHIP", 3, 0.04, 0.06},
                     rectangle = {"RECT", 3, 0.04, 0.02};
    std::vector<CadLandPattern> landPatterns = {{&ball, false, "", 0, "", std::vector<double>(144, 0.0), 12, 0.03937},
                                                {&chip, false, "", 0, "", {0, 180}, 2, 0.12},
                                                {&rectangle, true, "", 0, "", {0, 90, 44.5, 45.5, -44.6}}};
    addCadLandPatterns(fx, landPatterns, {});
    const std::vector<float> rotations = {0.4f, 7.5f, 22.5f, 30.5f, 44.6f, 89.9f, 179.5f, -22.5f, 30};
    std::vector<CadRow> rows = placeCadParts(fx, {landPatterns[0]}, {}, {rotations, 0.35, 0.35, 0.55, 0.55, 7, "G"});
    for (CadRow& row :
         placeCadParts(fx, {landPatterns[1], landPatterns[2]}, {}, {rotations, 0.25, 2.0, 0.3, 0.3, 12, "S"}))
        rows.push_back(std::move(row));
    std::vector<Part> parts;
    for (const CadRow& row : rows) parts.push_back(row.part);
    const double boardWidth = fx.project().colBoards()->Item("1")->dblXExtent;
    {
        SCOPED_TRACE("as one board");
        expectEveryPadInPlace(fx, parts, exportAndCompile(fx, true), {"CPU-1", "CPU-2", "CPU-3"});
    }
    boardcomp::NdfProgram program;
    std::string folder;
    {
        SCOPED_TRACE("exported");
        const CompiledPlaces places = exportAndCompile(fx, false, &program, &folder);
        expectEveryPadInPlace(fx, parts, places);
        expectEveryPadAndPinAlongTheCadData(program, places, rows, boardWidth);
        // The surface-mount parts at 30 degrees: their land patterns' own footprints and packages.
        for (const CadRow& row : rows) {
            if (row.part.rotation != 30 || row.throughHole) continue;
            const std::string& name = row.outline == &ball ? landPatterns[0].name : landPatterns[1].name;
            const boardcomp::PanelInstance& instance = program.instances.at(0);
            const boardcomp::BoardSide& side =
                program.sides.at(row.part.surface == "T" ? instance.sideA : instance.sideB);
            const auto record =
                std::find_if(side.components.begin(), side.components.end(),
                             [&](const boardcomp::ComponentRecord& r) { return r.name == row.part.reference; });
            ASSERT_NE(record, side.components.end()) << row.part.reference;
            EXPECT_EQ(record->footprint, name) << row.part.reference;
            EXPECT_EQ(record->package, name) << row.part.reference;
        }
    }
    // The import places the panel's boards in its own units.
    const clsBoardInstance firstInstance = *panel.colBoardInstances()->Item(1);
    const std::shared_ptr<clsProject> project = importMovedProgram(sandbox, folder);
    ASSERT_NE(project, nullptr);
    {
        SCOPED_TRACE("imported");
        expectImportedPadsAtTheirCadPlace(*project, rows);
    }
    SCOPED_TRACE("imported and exported again");
    folder = mdlMain::g_strNdfRoot;
    EXPECT_TRUE(mdlNDFWrite::exportNdfs(folder, false));
    const CompiledPlaces places = compileExported(folder, false, &program);
    expectEveryPadOnInstance(firstInstance, 1, parts, places);
    expectEveryPadAndPinAlongTheCadData(program, places, rows, boardWidth);
}

}  // namespace

// Rectangles turned by 30, 54, 72 and -72 degrees in their land patterns,
// surface-mount and drilled, parts at 0 and 30 degrees on top and bottom,
// exported and read back by the NDF import: each pad's portion comes back as a
// land pattern of its own, its pad unturned there, its pin's orientation
// keeping the portion's turn. In Assign Packages' editor every pin of such a
// package is drawn on its pad and along it, its long side along the pad's
// (the sizes the pad's), as the import drew it, after an Apply to Selected
// Pins and after its Undo.
TEST(PadPlaces, AnImportedPinOfATurnedPortionIsDrawnOnAndAlongItsPad) {
    LifecycleSandbox sandbox;
    NdfFixture fx;
    buildRoundTripDemo(fx);
    const std::vector<double> angles = {30, 54, 72, -72};
    const CadOutline rectangle = {"RECT", 3, 0.04, 0.02};
    std::vector<CadLandPattern> landPatterns = {{&rectangle, false, "", 0}, {&rectangle, true, "", 0}};
    addCadLandPatterns(fx, landPatterns, angles);
    placeCadParts(fx, landPatterns, angles);
    std::string folder;
    exportAndCompile(fx, false, nullptr, &folder);
    const std::shared_ptr<clsProject> project = importMovedProgram(sandbox, folder);
    ASSERT_NE(project, nullptr);
    const clsBoard& board = *project->colBoards()->Item(1);
    // The program's boards with their packages, before their Assign Packages.
    ShellSandbox::setStates("P=33300000");
    for (const auto& b : *project->colBoards()) b->intStateAssignPackages = 1;
    frmStepAssignPackages& step = steps_test::openAssignPackagesOn(board);
    ui::Grid& rows = step.fgPrefix;
    // Each pin against its pad; `length` the pins' length (0: as the import gave it).
    const auto expectOnAndAlongPads = [&](int row, const clsPackage& package, double length) {
        const clsLandPattern& lp = *board.colLandPatterns()->Item(rows.text(row, frmStepAssignPackages::colGeoNum));
        ASSERT_EQ(package.colPins()->Count(), 1);
        for (const auto& pin : *package.colPins()) {
            SCOPED_TRACE(lp.strName + " pin " + pin->strName);
            const clsPad& pad = *lp.colPads()->Item(pin->strName);
            if (length == 0) {
                EXPECT_NEAR(std::max(pin->dblLength, pin->dblWidth), std::max(pad.sglXSize, pad.sglYSize), 1e-4);
                EXPECT_NEAR(std::min(pin->dblLength, pin->dblWidth), std::min(pad.sglXSize, pad.sglYSize), 1e-4);
            } else {
                EXPECT_NEAR(pin->dblLength, length, 1e-4);
            }
            const steps_test::DrawnPin drawn = steps_test::drawnPin(*project, package, pin->strName);
            EXPECT_NEAR(drawn.x, pad.sglXLocation, 1e-3);
            EXPECT_NEAR(drawn.y, pad.sglYLocation, 1e-3);
            EXPECT_NEAR(drawn.longSide, std::max(pin->dblLength, pin->dblWidth), 1e-4);
            EXPECT_NEAR(drawn.shortSide, std::min(pin->dblLength, pin->dblWidth), 1e-4);
            const double padAxis = std::fmod(pad.sglRotation + (pad.sglXSize >= pad.sglYSize ? 0.0 : 90.0) + 720.0, 180.0);
            EXPECT_NEAR(angleOff(drawn.longAxis, padAxis, 180), 0, 0.5)
                << "drawn at " << drawn.longAxis << ", the pad's long axis at " << padAxis << "; the pin's orientation "
                << pin->dblOCXOrientation();
        }
    };
    int shown = 0;
    for (int r = 1; r < rows.rows(); ++r) {
        if (rows.text(r, frmStepAssignPackages::colLandPattern).rfind("RECT_", 0) != 0) continue;
        rows.clearSelection();
        rows.user().click(r, frmStepAssignPackages::colLandPattern);
        const std::string name = rows.text(r, frmStepAssignPackages::colPackage);
        ASSERT_TRUE(project->colPackages()->Exists(name)) << name;
        const clsPackage& package = *project->colPackages()->Item(name);
        {
            SCOPED_TRACE("shown");
            expectOnAndAlongPads(r, package, 0);
        }
        ++shown;
        ASSERT_EQ(step.colSelectedPinColumns.Count(), 1);
        // The row unchecked to edit its package, the pins' length typed into the edit grid and applied.
        rows.user().click(r, frmStepAssignPackages::colChkd);
        ASSERT_FALSE(rows.checked(r, frmStepAssignPackages::colChkd));
        rows.user().click(r, frmStepAssignPackages::colLandPattern);
        ui::Grid& edit = step.fgPackageEdit;
        edit.setRow(0);
        edit.user().click(6, 0);
        ASSERT_TRUE(edit.editing());
        edit.user().replaceEditText("30");
        edit.user().key(13);
        ASSERT_TRUE(step.cmdApplyToSelectedPins.enabled());
        step.cmdApplyToSelectedPins.user().click();
        {
            SCOPED_TRACE("applied");
            expectOnAndAlongPads(r, package, 30);
        }
        step.cmdUndo.user().click();
        SCOPED_TRACE("undone");
        expectOnAndAlongPads(r, package, 0);
    }
    // Four portions of each land pattern, in the board's rows.
    EXPECT_EQ(shown, 8);
    EXPECT_TRUE(sandbox.ui().failures().empty());
}

namespace {

// Under the demo's rules, which write U1's pin A1 as "A01": the exclusion zones
// on U1's pins A1 and A2 (Z1) and on pin 5 of the split U2 (Z2, moved to U2's
// side; its portion U2_2 holds the pin) reach their joints in the compiled
// program of CPU-1.
TEST(PadPlaces, ExclusionZonesReachTheJointsOfRenamedPinsAndSplitPortions) {
    NdfFixture fx;
    fx.buildExportDemo();
    makeFixtureCompilable(fx);
    fx.project().colBoards()->Item("1")->colExclusionZones()->Item(2)->strSurface = "T";
    std::string folder = mdlMain::g_strNdfRoot;
    ASSERT_TRUE(mdlNDFWrite::exportNdfs(folder, false));
    const boardcomp::NdfProgram program =
        boardcomp::readNdfProgram(mdlMain::g_strNdfRoot, mdlNDFWrite::panelFolderProject(folder));
    std::ostringstream out;
    const RuntimePanel panel = boardcomp::compileProgram(program, boardcomp::CompileSettings{}, out);
    const RuntimeBoard& board = panel.boards.at(0);
    const RuntimeBoard::ReportCad& names = board.reportCad.value();
    std::map<std::string, uint16_t> masks;  // "component pin number" -> exclusion bits
    for (const RuntimeBoard::View& view : board.views)
        for (const RuntimeBoard::Subview& sv : view.subviews)
            for (const RuntimeBoard::Joint& j : sv.joints) {
                const std::string component = names.componentNames.at(static_cast<size_t>(
                    names.components.at(static_cast<size_t>(j.componentNumber)).componentNameIndex - 1));
                masks[component + " " + std::to_string(j.pinNumber)] |= j.records[0].exclusionMask;
            }
    const std::map<std::string, uint16_t> expected = {{"U1 1", 1}, {"U1 2", 1}, {"U1 3", 0}, {"U2_2 5", 2}, {"U2_2 6", 0}};
    for (const auto& [joint, mask] : expected) {
        ASSERT_TRUE(masks.count(joint)) << joint;
        EXPECT_EQ(masks.at(joint), mask) << joint;
    }
}

}  // namespace
