// The compiled demo program as the engine loads it: both instances with
// LoadBoardCAD, their counts as compiled, every joint's regions inside the
// frame and the BGA's first pad where the view puts it, also on the instance
// turned by 90 degrees.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

#include "BoardCompTestSupport.h"
#include "BoardCompiler.h"
#include "EngineHarness.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/board/CadAccessors.h"
#include "runtimefiles/RuntimeFolderWriter.h"
#include "sysframe/CxLog.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/alginterface/JointContext.h"
#include "vexarlib/records/LOAD_BRDCAD_INFO.h"

namespace {

// Writes small board programs as text files, compiles them into runtime files and has a real
// engine load the result, then compares what was loaded with positions worked out here from the
// program's own numbers. The tests share one sequence: build a harness with the compiler's frame
// size, call Init, edit the demo program, compile it, and only then ask for an instance by its key
// and number. Once a load succeeds, the views, subviews and joints are read through accessors that
// take no board, so they speak for the board loaded last. The later tests also run the engine's
// geometry build on each subview and carry pads from component to board to panel to pixel for
// comparison.
LOAD_BRDCAD_INFO request(const std::string& panel, const std::string& board, int32_t number) {
    LOAD_BRDCAD_INFO r{};
    r.boardNumber = number;
    // The record starts zeroed and at most size minus one characters are copied, so both names
    // stay terminated; a longer name is cut without notice and would then ask for a different key.
    std::strncpy(r.boardName, board.c_str(), sizeof r.boardName - 1);
    std::strncpy(r.panelName, panel.c_str(), sizeof r.panelName - 1);
    return r;
}

// Compiles the program below the harness's work folder, with the thickness
// tables that calibration (not the compiler) writes.
void compileForEngine(enginetest::EngineHarness& h, const NdfProgramBuilder& program) {
    // The program goes through disk: it is written as files and read back from the same folder, so
    // the reader is exercised too, and the write has to come first.
    program.write(h.work() / "ndf");
    std::ostringstream out;
    const RuntimePanel panel =
        boardcomp::compileProgram(boardcomp::readNdfProgram((h.work() / "ndf").string(), program.name), {}, out);
    boardcomp::writeRuntimePanel(panel, (h.work() / "rtf").string());
    RuntimeFolderWriter::Roots roots;
    // The calibration files go below the harness's rel root, while the compiled panel goes to the
    // work folder's rtf. They are made from the same panel object, so both describe the same
    // program.
    roots.rel = h.rel();
    RuntimeFolderWriter(roots).writeCalibrationFiles(panel);
}

// Loads both instances one after the other on a single engine, so the second load also shows that
// nothing of the first board remains in the counts or the geometry.
TEST(BoardCompEngineLoad, BothInstancesLoadWithTheirCompiledCounts) {
    const boardcomp::CompileSettings compiled;  // the compiler's frame is the machine's
    enginetest::EngineHarness h(enginetest::withFrame(compiled.frameWidth, compiled.frameHeight));
    ASSERT_EQ(h.engine().Init(), 0u);
    const NdfProgramBuilder program = NdfProgramBuilder::demo();
    compileForEngine(h, program);

    // The position in this list gives the board number: keys[0] is asked for as board 1 and
    // keys[1] as board 2.
    const std::vector<std::string> keys = {"BRD_A1,000,TOP,BRD_B1,000,2000,0", "BRD_A1,090,TOP,BRD_B1,270,-4000,4000"};
    for (int32_t n = 1; n <= 2; ++n) {
        SCOPED_TRACE(keys[n - 1]);
        const LOAD_BRDCAD_INFO r = request(program.name, keys[n - 1], n);
        ASSERT_EQ(h.engine().LoadBoardCAD(&r), 0u);
        CIASCAD* cad = h.engine().getCAD();
        ASSERT_TRUE(cad->loaded);
        // The demo's joints are U1 4, C1 1 (its two pads make one joint), J1 2, U3 4 and U5 4,
        // which gives 15.
        EXPECT_EQ(cad->totalSortedJointCount, 15);
        bool sawBga = false;
        for (int32_t v = 0; v < cad->viewCount(); ++v) {
            const ViewListRecord* view = GetViewPtr(v);
            ASSERT_NE(view, nullptr);
            // The index counts from 1; the later tests subtract 1 before they look up the field of
            // view in fovMils.
            EXPECT_GE(view->fovIndex, 1);
            EXPECT_LE(view->fovIndex, 2);
            for (int32_t k = 0; k < view->subviewCount; ++k) {
                const SubviewRecord* sv = GetSubviewPtr(v, k);
                for (int32_t j = 0; j < sv->jointRecordCount; ++j) {
                    const JointListRecord* rec = GetJointPtr(nullptr, sv, j);
                    // In a stored region, element 0 is the shape and elements 1 and 2 are the
                    // centre's x and y in pixels. Only the centre has to lie in the frame here;
                    // the extent is not checked.
                    for (const auto* region : {&rec->firstRegion, &rec->secondRegion}) {
                        EXPECT_GE((*region)[1], 0);
                        EXPECT_LT((*region)[1], 512);
                        EXPECT_GE((*region)[2], 0);
                        EXPECT_LT((*region)[2], 512);
                    }
                }
                // Only the BGA's subviews go on to the position check, which relies on the first
                // record of such a subview being pad A1.
                if (sv->jointType != 3) continue;
                // U1 pad A1 at (975, 1025) on the board: (1475, 1525) on the panel for the instance at
                // (500, 500), (5500 - 1025, 500 + 975) for the one turned 90 at (5500, 500); 400 mils over 512 pixels.
                sawBga = true;
                const double panelX = n == 1 ? 1475.0 : 4475.0, panelY = n == 1 ? 1525.0 : 1475.0;
                EXPECT_EQ(sv->angle, n == 1 ? 0 : 90);
                // The scale is written out for a 400-mil field over 512 pixels, 0.78125 mils per
                // pixel, so this check holds only while the demo's BGA is seen with that field.
                const double mpp = 400.0 / 512.0;
                // 255.5 is the middle of pixels 0 to 511, and dividing the view centre by 25400
                // brings it to mils. A pad 10 mils right of the view centre lands 12.8 pixels to
                // the right, at 268.3. For y the offset is subtracted, because panel y grows
                // upwards and image rows grow downwards.
                const double x = 255.5 + (panelX - view->centreX / 25400.0) / mpp;
                const double y = 255.5 - (panelY - view->centreY / 25400.0) / mpp;
                const JointListRecord* a1 = GetJointPtr(nullptr, sv, 0);
                EXPECT_LE(std::fabs(a1->firstRegion[1] - x), 1.0);
                EXPECT_LE(std::fabs(a1->firstRegion[2] - y), 1.0);
                EXPECT_EQ(a1->firstRegion[0], 1);  // pad shape C
            }
        }
        // Without this, a board that had lost its BGA subview would skip the position checks and
        // still pass.
        EXPECT_TRUE(sawBga);
    }
}

// An instance whose panel.ndf record is not under test compiles to a board of
// nothing to inspect: its load says so, naming the test flag, rather than
// calling the board file broken.
TEST(BoardCompEngineLoad, AnInstanceNotUnderTestIsRefusedAsNotTested) {
    const boardcomp::CompileSettings compiled;
    enginetest::EngineHarness h(enginetest::withFrame(compiled.frameWidth, compiled.frameHeight));
    ASSERT_EQ(h.engine().Init(), 0u);
    NdfProgramBuilder program = NdfProgramBuilder::demo();
    // The replacement is asserted because the test means nothing without it: with the flag still
    // TRUE the instance would be an ordinary tested one. Only the flag differs between the two
    // texts.
    ASSERT_TRUE(program.replaceLine("panel.ndf", "@BRD_A1 TOP TRUE 5500 500 90 BRD_B1 4500 4500 270 ",
                                    "@BRD_A1 TOP FALSE 5500 500 90 BRD_B1 4500 4500 270 "));
    compileForEngine(h, program);
    // Cleared after compiling and just before the load, so that the messages looked for below can
    // only come from this load.
    CxLog::clear();
    const LOAD_BRDCAD_INFO r = request(program.name, "BRD_A1,090,TOP,BRD_B1,270,-4000,4000", 2);
    EXPECT_NE(h.engine().LoadBoardCAD(&r), 0u);
    EXPECT_TRUE(CxLog::contains("Board 2 (BRD_A1,090,TOP,BRD_B1,270,-4000,4000) has no views: the instance is not "
                                "tested (its test flag in the panel program is FALSE, or none of its components is "
                                "marked for test).\n"));
    EXPECT_TRUE(CxLog::contains("Board load failed: Board Not Tested"));
    EXPECT_FALSE(CxLog::contains("Error in Board File"));
    // The tested instance beside it loads.
    const LOAD_BRDCAD_INFO first = request(program.name, "BRD_A1,000,TOP,BRD_B1,000,2000,0", 1);
    // This runs on the same engine right after the refusal, so it also shows that a refused board
    // does not keep the engine from loading the next one.
    EXPECT_EQ(h.engine().LoadBoardCAD(&first), 0u);
}

// A pitch longer than a frame (the connector's 2000 mils are some 1700 pixels
// of its 600-mil FOV) gives an inter-pad distance of one frame, which loads.
TEST(BoardCompEngineLoad, AnInterPadDistanceLongerThanAFrameIsOneFrame) {
    const boardcomp::CompileSettings compiled;
    enginetest::EngineHarness h(enginetest::withFrame(compiled.frameWidth, compiled.frameHeight));
    ASSERT_EQ(h.engine().Init(), 0u);
    NdfProgramBuilder program = NdfProgramBuilder::demo();
    // Both pin records of the package carry the pitch, so both are changed. The pins themselves
    // stay 100 mils apart; only the stated pitch becomes 2000.
    for (const char* pin : {"1 0 0", "2 100 0"})
        ASSERT_TRUE(program.replaceLine("package.ndf", std::string("@CONN 100 PLASTIC PTH ") + pin + " C 60 60 0",
                                        std::string("@CONN 2000 PLASTIC PTH ") + pin + " C 60 60 0"));
    compileForEngine(h, program);
    const LOAD_BRDCAD_INFO r = request(program.name, "BRD_A1,000,TOP,BRD_B1,000,2000,0", 1);
    ASSERT_EQ(h.engine().LoadBoardCAD(&r), 0u);
    // Starts at 0, so a board without any joints fails the comparison at the end instead of
    // passing unnoticed.
    int32_t longest = 0;
    for (int32_t v = 0; v < h.engine().getCAD()->viewCount(); ++v)
        for (int32_t k = 0; k < GetViewPtr(v)->subviewCount; ++k) {
            const SubviewRecord* sv = GetSubviewPtr(v, k);
            for (int32_t j = 0; j < sv->jointRecordCount; ++j)
                longest = std::max<int32_t>(longest, GetJointPtr(nullptr, sv, j)->interPadDistance);
        }
    // The equality works in both directions: some joint must reach the limit of one frame, and no
    // joint of any component may exceed it. 2000 mils at 600 mils over 512 pixels would be about
    // 1707 pixels.
    EXPECT_EQ(longest, std::max(compiled.frameWidth, compiled.frameHeight));
}

// The demo program's pads as the files give them (mils): a component's
// placement on its side, and per pin name the pad's centre and size, with the
// hole of a through-hole pin.
struct DemoPad {
    // The position is relative to the component's origin before the component is turned, and dx
    // and dy are the size in that same unturned frame. A hole of 0 means the pad has none, and the
    // geometry test then skips its hole checks.
    double x, y, dx, dy, hole;
};
struct DemoComponent {
    // Selects which origin and rotation of an instance apply, since the two sides of one instance
    // are placed separately on the panel.
    bool sideA;
    // Placement on the component's own board: the pads are first turned by the rotation about the
    // component's origin, then moved by x and y.
    double x, y, rotation;
    std::map<std::string, DemoPad> pads;
};

// These numbers repeat what the program files say and must be changed together with them. U4
// belongs to the lines that the geometry test adds, so its entry has to match those lines. The map
// is static because a reference to it is handed out.
const std::map<std::string, DemoComponent>& demoComponents() {
    const std::map<std::string, DemoPad> so4 = {{"1", {-50, 25, 40, 15, 0}},
                                                {"2", {-50, -25, 40, 15, 0}},
                                                {"3", {50, -25, 40, 15, 0}},
                                                {"4", {50, 25, 40, 15, 0}}};
    static const std::map<std::string, DemoComponent> components = {
        {"U1", {true, 1000, 1000, 0,
                {{"A1", {-25, 25, 20, 20, 0}}, {"A2", {25, 25, 20, 20, 0}}, {"B1", {-25, -25, 20, 20, 0}},
                 {"B2", {25, -25, 20, 20, 0}}}}},
        {"C1", {true, 500, 1500, 90, {{"1", {-30, 0, 30, 35, 0}}, {"2", {30, 0, 30, 35, 0}}}}},
        {"J1", {true, 2000, 500, 0, {{"1", {0, 0, 60, 60, 30}}, {"2", {100, 0, 60, 60, 30}}}}},
        {"U3", {true, 1500, 1500, 45, so4}},
        {"U4", {true, 2500, 1500, 270, so4}},
        {"U5", {false, 800, 800, 180, so4}},
    };
    return components;
}

struct Point {
    double x, y;
};

// Turns counterclockwise about the origin with y upwards. By 90 degrees, (975, 1025) becomes
// (-1025, 975).
Point turned(Point p, double degrees) {
    const double a = degrees * M_PI / 180.0;
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// The engine's geometry of a loaded subview, without offsets, with each CAD pad's fine centre.
struct SubviewGeometry {
    // Both vectors hold one entry per joint, in the same order, so index j means the same joint in
    // each.
    std::vector<t_LocationRecord> regions;
    std::vector<PadCentre> centres;
};
// Fills by hand only the context fields set below and leaves the rest zero. The board that holds
// the subview must still be loaded, since the records are reached through the accessor.
SubviewGeometry geometryOf(const SubviewRecord& sv, float fov, int32_t width, int32_t height) {
    JointContext c{};
    c.fovWidthMils = fov;
    c.milsPerPixel = fov / static_cast<float>(width);
    c.imageWidth = width;
    c.imageHeight = height;
    c.firstCadRecord = GetJointPtr(nullptr, &sv, 0);
    // Sized by joints, not by records: a joint that is stored as two records still gives one
    // location.
    SubviewGeometry g{std::vector<t_LocationRecord>(static_cast<size_t>(sv.jointCount)),
                      std::vector<PadCentre>(static_cast<size_t>(sv.jointCount))};
    algdisp::BuildSubviewGeometry(c, sv, g.regions.data(), width, height, 0, 0, 0.0, g.centres.data());
    return g;
}

// Where the pad's centre lies in the image the algorithms get: the view image
// (addressed through the subview angle) at a cardinal angle, else the view
// image turned by the engine's own frame rotation, found as the centre of a
// spot drawn at the pad.
Point inAlgorithmImage(Point viewPixel, int32_t angle, int32_t width, int32_t height) {
    // At a cardinal angle the pixel stays in the view's frame. The caller turns the region back to
    // the view instead, so both sides of the comparison are in one frame.
    if (angle % 90 == 0) return viewPixel;
    std::vector<float> viewPixels(static_cast<size_t>(width * height), 0.0f), turnedPixels(viewPixels.size(), 0.0f);
    t_FBRec view{}, turnedView{};
    // The frame records only point at the pixels, so the two vectors must outlive the rotation and
    // must not be resized after this.
    view.pixels = viewPixels.data();
    turnedView.pixels = turnedPixels.data();
    view.width = turnedView.width = width;
    view.height = turnedView.height = height;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (std::hypot(x - viewPixel.x, y - viewPixel.y) <= 3.0) viewPixels[y * width + x] = 1.0f;
    // The border limits are inclusive, hence width - 1 and height - 1 to cover the whole image.
    t_PrimBorderData whole{0, 1, t_BorderRegion{0, 0, 0, static_cast<int16_t>(width - 1), static_cast<int16_t>(height - 1)},
                           t_BorderRegion{}};
    RotateFrameBuffer_B(&view, &whole, static_cast<float>(angle), &turnedView);
    double sum = 0, sx = 0, sy = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // Each pixel counts by its brightness, so edge pixels that the rotation has only
            // partly filled pull the centre by their share.
            const float v = turnedPixels[y * width + x];
            sum += v, sx += v * x, sy += v * y;
        }
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the view pixel is returned below, which avoids a division by zero.
    EXPECT_GT(sum, 0.0) << "the spot left the turned view";
    return sum > 0 ? Point{sx / sum, sy / sum} : viewPixel;
}

// Components at 0, 90, 180, 270 and 45 degrees (135 on the turned instance):
// the engine's geometry build puts every pad, next pad and hole within one
// pixel of where it lies in the image the algorithms get, in the component's
// own orientation and size.
TEST(BoardCompEngineLoad, TheEnginesGeometryLaysEveryRegionOnItsPadAtEveryAngle) {
    const boardcomp::CompileSettings compiled;  // the compiler's frame is the machine's
    enginetest::EngineHarness h(enginetest::withFrame(compiled.frameWidth, compiled.frameHeight));
    ASSERT_EQ(h.engine().Init(), 0u);
    NdfProgramBuilder program = NdfProgramBuilder::demo();
    // The added part brings in 270 degrees on the first instance. Its placement, component and pin
    // records are all added before compiling, using the SO4 package that the program already has.
    program.addLine("BRD_A1/board.ndf", "@U4 2500 1500 270 SO4");
    program.addLine("BRD_A1/componen.ndf", "@U4 TRUE SO4 SM 0");
    for (const char* pin : {"@U4 1 \"1\"", "@U4 2 \"2\"", "@U4 3 \"3\"", "@U4 4 \"4\""})
        program.addLine("BRD_A1/pins.ndf", pin);
    compileForEngine(h, program);

    // Where each side's origin lies on the panel and how far that side is turned. A board position
    // is turned by the side's rotation first and then moved by its origin.
    struct Instance {
        std::string key;
        Point sideA, sideB;
        double rotationA, rotationB;
    };
    const std::vector<Instance> instances = {
        {"BRD_A1,000,TOP,BRD_B1,000,2000,0", {500, 500}, {3500, 500}, 0, 0},
        {"BRD_A1,090,TOP,BRD_B1,270,-4000,4000", {5500, 500}, {4500, 4500}, 90, 270},
    };
    // The frame size is fixed here, while the harness takes its size from the compile settings, so
    // the test depends on those settings being 512 by 512.
    const int32_t width = 512, height = 512;
    t_FBRec frame{};
    frame.width = width;
    frame.height = height;
    // Counts joints, not subviews, over both instances; so do the two counters below. The count of
    // checked joints starts afresh for each instance.
    std::map<int32_t, int32_t> anglesSeen;
    int32_t holes = 0, nextPads = 0;
    for (size_t n = 0; n < instances.size(); ++n) {
        const Instance& in = instances[n];
        SCOPED_TRACE(in.key);
        const LOAD_BRDCAD_INFO r = request(program.name, in.key, static_cast<int32_t>(n + 1));
        ASSERT_EQ(h.engine().LoadBoardCAD(&r), 0u);
        CIASCAD* cad = h.engine().getCAD();
        ASSERT_TRUE(cad->loaded);
        int32_t checkedJoints = 0;
        for (int32_t v = 0; v < cad->viewCount(); ++v) {
            const ViewListRecord* view = GetViewPtr(v);
            ASSERT_NE(view, nullptr);
            const float fov = cad->fovMils.at(static_cast<size_t>(view->fovIndex - 1));
            const double mpp = fov / width;
            for (int32_t k = 0; k < view->subviewCount; ++k) {
                const SubviewRecord* sv = GetSubviewPtr(v, k);
                ASSERT_NE(sv, nullptr);
                const std::vector<t_LocationRecord> geometry = geometryOf(*sv, fov, width, height).regions;
                // A joint takes one or two records, and its first one is at j times this number.
                // With 4 joints and 8 records it is 2, so joint 3 starts at record 6.
                const int32_t perJoint = sv->jointRecordCount / sv->jointCount;
                for (int32_t j = 0; j < sv->jointCount; ++j) {
                    const JointListRecord* rec = GetJointPtr(nullptr, sv, j * perJoint);
                    const std::string component = cad->getComponentNameMap().at(rec->componentNumber);
                    const std::string pin = cad->getPinNameMap().at(rec->sortedJointNumber);
                    SCOPED_TRACE(component + " pin " + pin + " at " + std::to_string(sv->angle));
                    const DemoComponent& dc = demoComponents().at(component);
                    const Point origin = dc.sideA ? in.sideA : in.sideB;
                    const double rotation = dc.sideA ? in.rotationA : in.rotationB;
                    // The subview angle is the component's rotation plus that of its side, brought
                    // below 360. On the turned instance U4 gives 270 + 90 = 360, so 0, and U5 on
                    // side B gives 180 + 270 = 450, so 90.
                    EXPECT_EQ(sv->angle, static_cast<int32_t>(std::lround(dc.rotation + rotation)) % 360);
                    ++anglesSeen[sv->angle];
                    // A region on the pad (or hole) of `pinName`, of the given size in the component's frame.
                    // The CAD pad's centre turns back as a pixel does, the other regions as bounds.
                    auto expectOn = [&](const t_CenterRegion& region, const std::string& pinName, double dx, double dy,
                                        const char* what, bool pixelCentre = false) {
                        SCOPED_TRACE(what);
                        const DemoPad& pad = dc.pads.at(pinName);
                        // Follows the pad from component to board to panel. For U5 pin 1 on the
                        // first instance, (-50, 25) turned by 180 is (50, -25), which lies at
                        // (850, 775) on the board and, with side B's origin at (3500, 500), at
                        // (4350, 1275) on the panel.
                        const Point onBoard = turned({pad.x, pad.y}, dc.rotation);
                        const Point p = turned({dc.x + onBoard.x, dc.y + onBoard.y}, rotation);
                        const Point panel{origin.x + p.x, origin.y + p.y};
                        const Point pixel{(width - 1) / 2.0 + (panel.x - view->centreX / 25400.0) / mpp,
                                          (height - 1) / 2.0 - (panel.y - view->centreY / 25400.0) / mpp};
                        // At other than cardinal angles the wanted place moves into the turned
                        // image and the region is compared as it stands; at cardinal angles the
                        // region moves and the wanted place stays.
                        const Point want = inAlgorithmImage(pixel, sv->angle, width, height);
                        t_CenterRegion seen = region;
                        if (sv->angle % 90 == 0) RotateRegion_C(&frame, &region, sv->angle, &seen);
                        if (sv->angle % 90 == 0 && pixelCentre) {
                            float x = 0, y = 0;
                            TurnPoint(&frame, region.cx, region.cy, sv->angle, &x, &y);
                            seen.cx = static_cast<int16_t>(std::lround(x)), seen.cy = static_cast<int16_t>(std::lround(y));
                        }
                        EXPECT_LE(std::fabs(seen.cx - want.x), 1.0) << seen.cx << " against " << want.x;
                        EXPECT_LE(std::fabs(seen.cy - want.y), 1.0) << seen.cy << " against " << want.y;
                        // The size is taken from the region before it is turned back, because dx
                        // and dy are given in the component's own frame.
                        EXPECT_LE(std::fabs(region.w - dx / mpp), 1.0) << region.w;
                        EXPECT_LE(std::fabs(region.h - dy / mpp), 1.0) << region.h;
                    };
                    // A joint's second record carries only geometry.
                    if (perJoint == 2) { EXPECT_EQ(GetJointPtr(nullptr, sv, j * perJoint + 1)->flags, 0); }
                    const t_LocationRecord& loc = geometry[static_cast<size_t>(j)];
                    const DemoPad& own = dc.pads.at(pin);
                    expectOn(loc.padCad, pin, own.dx, own.dy, "pad", true);
                    EXPECT_EQ(loc.padCad.shape, component == "U1" || component == "J1" ? 1 : 0);  // shape C
                    if (own.hole > 0) {
                        // Asserted before the hole is looked at, since the hole region is only
                        // expected to be filled for joints that carry this flag.
                        ASSERT_EQ(rec->flags & JointListRecord::flagThroughHole, JointListRecord::flagThroughHole);
                        expectOn(loc.holeCad, pin, own.hole, own.hole, "hole");
                        // For a through-hole joint the next-pad region is the pad around the
                        // joint's own hole, so it is checked against the same pin. For C1 below,
                        // the same field holds the pad of the other pin.
                        expectOn(loc.nextPadCad, pin, own.dx, own.dy, "pad around the hole");
                        EXPECT_EQ(loc.holeCad.shape, 1);
                        ++holes;
                    }
                    if (component == "C1") {
                        ASSERT_EQ(rec->flags & JointListRecord::flagNextPad, JointListRecord::flagNextPad);
                        // C1's two pads form one joint, listed under pin 1; pin 2 appears only as
                        // its next pad.
                        EXPECT_EQ(pin, "1");
                        const DemoPad& next = dc.pads.at("2");
                        expectOn(loc.nextPadCad, "2", next.dx, next.dy, "next pad");
                        expectOn(loc.spare, "2", 35, 30, "next pin");  // package pin 2: 35 x 30 at the pad
                        ++nextPads;
                    }
                    ++checkedJoints;
                }
            }
        }
        // U1 4, C1 1, J1 2, U3 4, U4 4 and U5 4 joints.
        EXPECT_EQ(checkedJoints, 19);
    }
    // Looking up an angle that never occurred yields 0, so a missing angle fails here. These
    // checks keep the comparisons above from passing for lack of subviews at some angle.
    for (int32_t angle : {0, 45, 90, 135, 180, 270}) EXPECT_GT(anglesSeen[angle], 0) << angle;
    // J1 has two holes and C1 one next pad per instance, and there are two instances.
    EXPECT_EQ(holes, 4);
    EXPECT_EQ(nextPads, 2);
}

}  // namespace

namespace {

// 6 x 6 BGAs (40-mil pitch, 20-mil pads) at 0, 30 and 45 degrees, so on the
// instance turned by 90 at 90, 120 and 135: every compiled pad region lies
// within rounding of where its ball's grid puts it, in the view (the stored
// region) and in the frame the algorithms get (the geometry's CAD pad), and
// the geometry's centre to a fraction of a pixel is the place itself.
TEST(BoardCompEngineLoad, TurnedArraysKeepTheirPadsWithinRoundingOfTheirGrid) {
    const boardcomp::CompileSettings compiled;
    enginetest::EngineHarness h(enginetest::withFrame(compiled.frameWidth, compiled.frameHeight));
    ASSERT_EQ(h.engine().Init(), 0u);
    NdfProgramBuilder program = NdfProgramBuilder::demo();
    const double pitch = 40;
    // Balls run along the rows from the top left, with the row from the whole-number division k /
    // 6. Ball 0 is at (-100, 100), and ball 7, in column 1 of row 1, is at (-60, 60).
    auto ball = [&](int32_t k) { return Point{(k % 6 - 2.5) * pitch, (2.5 - k / 6) * pitch}; };
    // Letter for the row and number for the column, counted from 1: ball 7 is B2 and ball 35 is
    // F6.
    auto ballName = [](int32_t k) { return std::string(1, static_cast<char>('A' + k / 6)) + std::to_string(k % 6 + 1); };
    for (int32_t k = 0; k < 36; ++k) {
        const std::string where = std::to_string(ball(k).x) + " " + std::to_string(ball(k).y) + " C 20 20";
        program.addLine("landpat.ndf", "@BGA36 " + ballName(k) + " " + where);
        program.addLine("package.ndf", "@BGA36 40 PLASTIC ORB2 " + ballName(k) + " " + where + " 0");
    }
    program.addLine("fov_data.ndf", "@BGA36 600 8");
    // The placements are fractions of a mil, so ball centres fall between whole pixels and
    // rounding comes into play. The angles are whole numbers because they are cast to int when
    // written to the board file.
    const std::map<std::string, std::pair<Point, double>> arrays = {
        {"U6", {{400.3, 1000.7}, 30}}, {"U7", {{2600.1, 1100.4}, 45}}, {"U8", {{1500.6, 300.2}, 0}}};
    for (const auto& [name, place] : arrays) {
        program.addLine("BRD_A1/board.ndf", "@" + name + " " + std::to_string(place.first.x) + " " +
                                                std::to_string(place.first.y) + " " +
                                                std::to_string(static_cast<int>(place.second)) + " BGA36");
        // The pin records below number the balls k + 1 in the same order as ball() counts them.
        // The checks rely on this when they get k back from a joint's pin number.
        program.addLine("BRD_A1/componen.ndf", "@" + name + " TRUE BGA36 SM 0");
        for (int32_t k = 0; k < 36; ++k)
            program.addLine("BRD_A1/pins.ndf", "@" + name + " " + std::to_string(k + 1) + " \"" + ballName(k) + "\"");
    }
    compileForEngine(h, program);

    // Only side A's origin and rotation are needed here, as all three arrays are added to that
    // side's board.
    const std::vector<std::pair<std::string, std::pair<Point, double>>> instances = {
        {"BRD_A1,000,TOP,BRD_B1,000,2000,0", {{500, 500}, 0}},
        {"BRD_A1,090,TOP,BRD_B1,270,-4000,4000", {{5500, 500}, 90}},
    };
    const int32_t width = compiled.frameWidth, height = compiled.frameHeight;
    const double hx = (width - 1) / 2.0, hy = (height - 1) / 2.0;
    std::map<int32_t, int32_t> anglesSeen;
    for (size_t n = 0; n < instances.size(); ++n) {
        const auto& [key, instance] = instances[n];
        SCOPED_TRACE(key);
        const LOAD_BRDCAD_INFO r = request(program.name, key, static_cast<int32_t>(n + 1));
        ASSERT_EQ(h.engine().LoadBoardCAD(&r), 0u);
        CIASCAD* cad = h.engine().getCAD();
        ASSERT_TRUE(cad->loaded);
        for (int32_t v = 0; v < cad->viewCount(); ++v) {
            const ViewListRecord* view = GetViewPtr(v);
            const float fov = cad->fovMils.at(static_cast<size_t>(view->fovIndex - 1));
            const double mpp = fov / width;
            for (int32_t s = 0; s < view->subviewCount; ++s) {
                const SubviewRecord* sv = GetSubviewPtr(v, s);
                const SubviewGeometry built = geometryOf(*sv, fov, width, height);
                const std::vector<t_LocationRecord>& geometry = built.regions;
                const std::vector<PadCentre>& centres = built.centres;
                const int32_t perJoint = sv->jointRecordCount / sv->jointCount;
                for (int32_t j = 0; j < sv->jointCount; ++j) {
                    const JointListRecord* rec = GetJointPtr(nullptr, sv, j * perJoint);
                    const auto a = arrays.find(cad->getComponentNameMap().at(rec->componentNumber));
                    // Components of the demo itself are passed over before anything is counted, so
                    // the totals at the end are for the arrays alone.
                    if (a == arrays.end()) continue;
                    const int32_t k = rec->pinNumber - 1;
                    SCOPED_TRACE(a->first + " " + ballName(k) + " at " + std::to_string(sv->angle));
                    ++anglesSeen[sv->angle];
                    const Point onBoard = turned(ball(k), a->second.second);
                    const Point p = turned({a->second.first.x + onBoard.x, a->second.first.y + onBoard.y}, instance.second);
                    const Point pixel{hx + (instance.first.x + p.x - view->centreX / 25400.0) / mpp,
                                      hy - (instance.first.y + p.y - view->centreY / 25400.0) / mpp};
                    // Stored centres are whole pixels, so rounding to the nearest one can be off
                    // by half a pixel at most; a larger error would mean the position itself is
                    // wrong.
                    EXPECT_LE(std::fabs(rec->firstRegion[1] - pixel.x), 0.5) << "stored x";
                    EXPECT_LE(std::fabs(rec->firstRegion[2] - pixel.y), 0.5) << "stored y";
                    // The engine's rotated copy turns the view by the subview angle about the frame centre.
                    Point want = pixel;
                    if (sv->angle % 90 != 0) {
                        // Image y grows downwards, so this turn undoes the component's
                        // counterclockwise turn on the board. A ball straight along the
                        // component's x axis at 30 degrees lies at (cos 30, -sin 30) from the
                        // centre and comes out at (1, 0), so the array's rows run level in the
                        // turned image.
                        const double t = sv->angle * M_PI / 180.0, x = pixel.x - hx, y = pixel.y - hy;
                        want = {hx + x * std::cos(t) - y * std::sin(t), hy + x * std::sin(t) + y * std::cos(t)};
                    } else {
                        t_FBRec frame{};
                        frame.width = width;
                        frame.height = height;
                        float x = 0, y = 0, padX = 0, padY = 0;
                        const t_CenterRegion& pad = geometry[static_cast<size_t>(j)].padCad;
                        // At cardinal angles both the rounded pad centre and the fine centre are
                        // turned back into the view. The rounded one may be half a pixel off; the
                        // fine one, which has not been rounded to a pixel, must agree within 0.01.
                        TurnPoint(&frame, pad.cx, pad.cy, sv->angle, &padX, &padY);
                        TurnPoint(&frame, centres[static_cast<size_t>(j)].x, centres[static_cast<size_t>(j)].y,
                                  sv->angle, &x, &y);
                        EXPECT_LE(std::fabs(padX - pixel.x), 0.5) << "turned back x";
                        EXPECT_LE(std::fabs(padY - pixel.y), 0.5) << "turned back y";
                        EXPECT_NEAR(x, pixel.x, 0.01) << "fine place turned back";
                        EXPECT_NEAR(y, pixel.y, 0.01) << "fine place turned back";
                        // The checks below are for the turned image and must not run here, because
                        // the wanted place is still in view coordinates.
                        continue;
                    }
                    const t_CenterRegion& pad = geometry[static_cast<size_t>(j)].padCad;
                    EXPECT_LE(std::fabs(pad.cx - want.x), 0.5) << pad.cx << " against " << want.x;
                    EXPECT_LE(std::fabs(pad.cy - want.y), 0.5) << pad.cy << " against " << want.y;
                    EXPECT_NEAR(centres[static_cast<size_t>(j)].x, want.x, 0.01);
                    EXPECT_NEAR(centres[static_cast<size_t>(j)].y, want.y, 0.01);
                }
            }
        }
    }
    // Each array has its own angle on each instance, so each of the six angles belongs to exactly
    // 36 balls. A lower count means balls are missing, a higher one that some were compiled more
    // than once.
    for (int32_t angle : {0, 30, 45, 90, 120, 135}) EXPECT_EQ(anglesSeen[angle], 36) << angle;
}

}  // namespace
