// The accessors of a joint context: every field the table names, the unit
// conversions, the per-processor frame sizes and side, and the report-CAD
// names of the current joint.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../EngineHarness.h"
#include "runtimefiles/RuntimeFiles.h"
#include "support/JointContextBuilder.h"
#include "utilkit/UtilkitHook.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/board/ReportCadFileReader.h"

namespace {

using algtest::JointContextBuilder;

// Fills only the first slice record of the joint. The x value of its region follows the pin, so
// pin 2 gives 10 + 10 * 2 = 30 and pin -1 gives 0. The cast is required because the sum is an int,
// and brace initialisation refuses to narrow it.
RuntimeBoard::Joint joint(int32_t sorted, int16_t component, int16_t pin, uint16_t flags, uint16_t ipd, float pitch) {
    RuntimeBoard::Joint j;
    j.sortedJointNumber = sorted;
    j.componentNumber = component;
    j.pinNumber = pin;
    j.componentPinCount = 3;
    j.records[0].flags = flags;
    j.records[0].interPadDistance = ipd;
    j.records[0].pitchMils = pitch;
    j.records[0].first = {0, static_cast<int16_t>(10 + 10 * pin), 20, 6, 6};
    return j;
}

// View 0: solder index 3, FOV index 2, two slices; subview 0 of 2 joints,
// subview 1 (type -3, subtype -2) of 3 joints of component -5.
RuntimeBoard accessorBoard() {
    RuntimeBoard b;
    b.fovMils = {64.0f, 128.0f};
    RuntimeBoard::View v;
    v.solderIndex = 3;
    v.fovIndex = 2;
    v.flags = 0x10;
    // The second height reads back as -12.7 through ZMicronsPadRel, a division by 1000.
    v.sliceHeights = {0, -12700};
    RuntimeBoard::Subview first;
    first.joints = {joint(0, 1, 1, 0, 1, 5.0f), joint(1, 1, 2, 0, 1, 5.0f)};
    first.slices = {{0, 1, {{1, 1}}}, {1, 2, {{1, 1}}}};
    RuntimeBoard::Subview second;
    second.jointType = -3;
    second.subtype = -2;
    // The sorted numbers 2, 7 and 8 leave a gap, so a sorted number cannot pass for a position.
    // The flags differ per joint: 0x0100 and 0x0200 each carry one end-pin mark, while 0x0308
    // carries both plus the 0x0008 bit.
    second.joints = {joint(2, -5, -1, 0x0100, 3, 8.0f), joint(7, -5, 2, 0x0308, 7, 12.5f), joint(8, -5, 3, 0x0200, 2, 1.0f)};
    second.slices = {{0, 1, {{1, 1}}}, {4, 7, {{1, 1}, {1, 2}}}};
    v.subviews = {first, second};
    b.views = {v};
    return b;
}

TEST(Accessors, ReadTheContextAndItsRecords) {
    JointContextBuilder b(accessorBoard());
    // A scale of 0.5 makes multiplying and dividing give different results, so a conversion in the
    // wrong direction fails: 3 pixels are 1.5 mils, but 3 mils are 6 pixels.
    b.image(640, 480).milsPerPixel(0.5f).message(16).build();
    JointContext& c = b.subview(1, 1);
    // The joint must be current before the table is read, since most rows depend on it; a failure
    // here ends the test.
    ASSERT_EQ(SetJointNum(&c, 1), 1);
    // Entry 1 belongs to the current joint. The defective mark is -1 to show that the stored value
    // comes back unchanged and is not reduced to 0 or 1.
    b.locations()[1].located = 1;
    b.locations()[1].defective = -1;

    struct Case {
        const char* name;
        std::function<double()> read;
        double expected;
    };
    // The lambdas run only in the loop below, so they see the context as it stands then. The
    // second subview follows two joints of the first, hence the view-relative number 2 + 1 = 3.
    // The pad distance of 7 pixels gives 7 * 0.5 = 3.5 mils, and the pitch of 12.5 mils gives 12.5
    // / 0.5 = 25 pixels.
    const std::vector<Case> table = {
        {"ViewNum", [&] { return ViewNum(&c); }, 0},
        {"ViewRelSliceNum", [&] { return ViewRelSliceNum(&c); }, 1},
        {"SliceNum", [&] { return SliceNum(&c); }, 7},
        {"SliceZone", [&] { return SliceZone(&c); }, 4},
        {"NumSlices", [&] { return NumSlices(&c); }, 2},
        {"NumSlicesInView", [&] { return NumSlicesInView(&c); }, 2},
        {"NumSubviewsInView", [&] { return NumSubviewsInView(&c); }, 2},
        {"NumJointsInView", [&] { return NumJointsInView(&c); }, 5},
        {"NumJointsInSubview", [&] { return NumJointsInSubview(&c); }, 3},
        {"ViewRelSubviewNum", [&] { return ViewRelSubviewNum(&c); }, 1},
        {"JointType", [&] { return JointType(&c); }, -3},
        {"JointSubtype", [&] { return JointSubtype(&c); }, -2},
        {"JointNum", [&] { return JointNum(&c); }, 1},
        {"AbsoluteJointNum", [&] { return AbsoluteJointNum(&c); }, 3},
        {"ViewRelJNum", [&] { return ViewRelJNum(&c); }, 3},
        {"SortedJointNum", [&] { return SortedJointNum(&c); }, 7},
        {"ComponentNum", [&] { return ComponentNum(&c); }, -5},
        {"PinNum", [&] { return PinNum(&c); }, 2},
        {"JointFlags", [&] { return JointFlags(&c); }, 0x0308},
        {"PinOneIsWholeDevice", [&] { return PinOneIsWholeDevice(&c); }, 1},
        {"EndPinStatus", [&] { return EndPinStatus(&c); }, 3},
        {"JointIsLocated", [&] { return JointIsLocated(&c); }, 1},
        {"JointIsDefective", [&] { return JointIsDefective(&c); }, -1},
        {"FOVIndex", [&] { return FOVIndex(&c); }, 2},
        {"SolderIndex", [&] { return SolderIndex(&c); }, 3},
        {"ZMicronsPadRel", [&] { return ZMicronsPadRel(&c); }, -12.7},
        {"PixelsToMils", [&] { return PixelsToMils(&c, 3.0f); }, 1.5},
        {"MilsToPixels", [&] { return MilsToPixels(&c, 3.0f); }, 6.0},
        {"IPDPixels", [&] { return IPDPixels(&c); }, 7.0},
        {"IPDMils", [&] { return IPDMils(&c); }, 3.5},
        {"PitchMils", [&] { return PitchMils(&c); }, 12.5},
        {"PitchPixels", [&] { return PitchPixels(&c); }, 25.0},
    };
    // Integers and floating results share one double comparison; the tolerance is needed for
    // values such as -12.7 that have no exact binary form.
    for (const Case& k : table) EXPECT_NEAR(k.read(), k.expected, 1e-9) << k.name;

    // Pin -1 sign-extends; the end-pin marks alone give 1 and 2.
    ASSERT_EQ(SetJointNum(&c, 0), 0);
    EXPECT_EQ(PinNum(&c), -1);
    EXPECT_EQ(EndPinStatus(&c), 1);
    // Flags 0x0100 lack the 0x0008 bit that made joint 1 report 1.
    EXPECT_EQ(PinOneIsWholeDevice(&c), 0);
    ASSERT_EQ(SetJointNum(&c, 2), 2);
    EXPECT_EQ(EndPinStatus(&c), 2);
}

TEST(Accessors, ConvertUnitsWithoutAContext) {
    const struct {
        double mils;
        int32_t nanos;
    } table[] = {{-1.5, -38100}, {0.00001, 0}, {1.0, 25400}, {0.00002, 1}, {-0.00002, -1}, {1e9, INT32_MAX},
                 {-1e9, INT32_MIN}};
    // One mil is 25400 units, rounded to the nearest whole one on both sides of zero: 0.00001
    // gives 0.254 and so 0, while -0.00002 gives -0.508 and so -1. At 1e9 mils the product leaves
    // the int32 range and the result stays at the limit.
    for (const auto& k : table) EXPECT_EQ(MilsToNanos(k.mils), k.nanos) << k.mils;
    EXPECT_NEAR(NanosToMils(25400), 1.0, 1e-15);
}

TEST(Accessors, FrameSizesAndSideArePerProcessor) {
    // Both builders live until the end of the test, so each processor has its own frame and view
    // while the table is read.
    JointContextBuilder zero, one;
    zero.processor(0).image(640, 480).viewFlags(0x10).build();
    one.processor(1).image(512, 256).viewFlags(0x0F).build();
    const struct {
        int32_t processor, x, y, maxX, maxY, top;
    } table[] = {{0, 640, 480, 639, 479, 1}, {1, 512, 256, 511, 255, 0}, {2, 0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0, 0}};
    // View flags 0x10 give top side 1 and 0x0F gives 0, so that single bit decides. Processors 2
    // and -1 have no frame and read as 0 throughout; their largest coordinate is 0 too, not 0 - 1.
    for (const auto& k : table) {
        SCOPED_TRACE(k.processor);
        EXPECT_EQ(FBXSize(k.processor), k.x);
        EXPECT_EQ(FBYSize(k.processor), k.y);
        EXPECT_EQ(FBMaxX(k.processor), k.maxX);
        EXPECT_EQ(FBMaxY(k.processor), k.maxY);
        EXPECT_EQ(TopSideComponent(k.processor), k.top);
    }
}

// Catches the fatal end of the process: records the exit and returns.
class ExitCatcher : public UtilkitHook {
public:
    ExitCatcher() { UtilkitHook::setHook(this); }
    // Resets the hook to null, not to an earlier one, so two catchers must not be nested.
    ~ExitCatcher() override { UtilkitHook::setHook(nullptr); }
    void messageBox(const std::string& message, const std::string& title) override { boxes.push_back(title + ": " + message); }
    // Control goes back to the caller, so code after the fatal path still runs and must return
    // something usable.
    void exitProcess(int code) override { exits.push_back(code); }
    std::vector<std::string> boxes;
    std::vector<int> exits;
};

TEST(Accessors, NamesComeFromTheReportCadMaps) {
    enginetest::EngineHarness h;
    ASSERT_EQ(h.engine().Init(), 0u);
    RuntimeBoard board = accessorBoard();
    // The first list is indexed by component number and holds component and package name; the
    // second is indexed by sorted joint number, so index 7 is "PIN7".
    board.reportCad = RuntimeBoard::ReportCad::fromNames({{"U0", "P0"}, {"U1", "QFP"}},
                                                         {"A", "B", "C", "D", "E", "F", "G", "PIN7", "I"});
    h.install(board);
    const std::vector<uint8_t> bytes = runtimefiles::reportCadFile(*board.reportCad);
    twtest::writeFileBytes(h.work() / "RPTCAD.RTF", std::string(bytes.begin(), bytes.end()));
    // Read without the board's joint list, which a load would refuse for its component -5: the
    // maps the reader fills are then the board's.
    CIASCAD names(nullptr);
    ReportCadFileReader reader;
    // The reader needs its target before read(), which fills the maps of that instance.
    reader.setCadInstance(&names);
    reader.read((h.work() / "RPTCAD.RTF").string());
    // The map getters return references, so these assignments replace the engine's own maps. They
    // must come before the lookups below.
    h.engine().getCAD()->getComponentNameMap() = names.getComponentNameMap();
    h.engine().getCAD()->getPackageNameMap() = names.getPackageNameMap();
    h.engine().getCAD()->getPinNameMap() = names.getPinNameMap();

    JointContextBuilder b(board);
    JointContext& c = b.message(16).build();
    ASSERT_EQ(SetJointNum(&c, 1), 1);  // component 1, sorted joint 1
    EXPECT_STREQ(ComponentName(&c), "U1");
    EXPECT_STREQ(PackageName(&c), "QFP");
    EXPECT_STREQ(PinName(&c), "B");
    // The context reference c stays in use while the builder moves it to the second subview, so
    // the joint has to be selected again.
    b.subview(1);
    ASSERT_EQ(SetJointNum(&c, 1), 1);  // component -5 has no name; sorted joint 7 has
    EXPECT_STREQ(ComponentName(&c), "");
    EXPECT_STREQ(PackageName(&c), "");
    EXPECT_STREQ(PinName(&c), "PIN7");
    // Only nine pin names exist, so 99 lies past the end and yields an empty string.
    EXPECT_STREQ(getPinName(99), "");
    EXPECT_STREQ(getComponentName(0), "U0");
    EXPECT_STREQ(getPackageName(0), "P0");
}

TEST(Accessors, ANullContextIsFatalForTheNames) {
    for (auto name : {ComponentName, PackageName, PinName}) {
        // A new catcher per function starts with empty lists, so the counts below belong to one
        // call.
        ExitCatcher hook;
        testing::internal::CaptureStdout();
        EXPECT_STREQ(name(nullptr), "");
        const std::string out = testing::internal::GetCapturedStdout();
        // The searched text stops just before the line number, so moving the assertion within its
        // source does not break the test.
        EXPECT_NE(out.find("ERROR: Assertion \"DataPtr\" failed in file src\\vexarlib\\algdisp on line "), std::string::npos);
        EXPECT_NE(out.find("unitTesting = "), std::string::npos);
        EXPECT_EQ(hook.exits, std::vector<int>{1});
        ASSERT_EQ(hook.boxes.size(), 1u);
        // rfind with position 0 is a prefix test; the recorded box is the title, a colon and then
        // the message.
        EXPECT_EQ(hook.boxes[0].rfind("Fatal Error - contact K7R support: ERROR: Assertion", 0), 0u);
    }
}

}  // namespace
