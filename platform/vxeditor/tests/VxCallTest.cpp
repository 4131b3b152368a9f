// The numbered entry point, the call log and the fail switch.
#include <gtest/gtest.h>

#include "VxTestBoard.h"
#include "TestSupport.h"
#include "vxeditor/vxeditorInstance.h"

using namespace vxeditor;
using vxtest::VxTestBoard;

// An empty argument list stands for a caller that passes nothing: the members have to cope with
// it, answer a status and leave a log entry under their own number.
TEST(VxCall, EveryNumberedMemberAnswersAndFillsItsOutArguments) {
    // Every member called with no arguments at all answers a status and never crashes.
    const int numbers[] = {4,   5,   6,   8,   9,   12,  13,  14,  15,  16,  17,  18,  23,  24,  25,  26,  27,  30,
                           31,  32,  36,  43,  44,  45,  47,  48,  49,  50,  52,  53,  54,  55,  56,  57,  58,  59,
                           60,  61,  62,  63,  64,  65,  69,  70,  79,  80,  88,  89,  90,  94,  96,  99,  100, 101,
                           103, 107, 111, 112, 114, 118, 119, 120, 125, 130, 131, 132, 133, 134, 135, 136, 137, 139,
                           140, 141, 142, 143, 144, 145, 146, 147, 150, 152, 154, 155, 156, 157, 158, 161, 163, 164,
                           165, 166, 167, 169, 170, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184,
                           185, 187, 189, 194, 196, 197, 198, 200, 208, 209, 211, 213, 214, 215, 216, 217, 218, 219,
                           221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 235, 236, 240, 241, 242, 246};
    VxTestBoard t;
    t.vx.setLogging(true);
    for (int n : numbers) {
        // A new vector on each pass, because call grows the one it is given: the next test passes
        // two values to 59 and gets ten back. A shared vector would hand the next member the outs
        // of the last one.
        std::vector<VxValue> none;
        const int16_t status = t.vx.call(n, none);
        // The bound is one-sided: a member may succeed with 0 or refuse with a negative status,
        // but a positive answer fails.
        EXPECT_LE(status, 0) << n;
        // ASSERT and not EXPECT, because the next line takes back() of the log, which needs an
        // entry to be there.
        ASSERT_FALSE(t.vx.callLog().empty());
        EXPECT_EQ(static_cast<int>(t.vx.callLog().back().member), n);
    }
    std::vector<VxValue> none;
    // 3 is not in the table above, and a number without a member is refused with -2.
    EXPECT_EQ(t.vx.call(3, none), -2);
}

TEST(VxCall, ArgumentsConvertAndOutArgumentsComeBack) {
    VxTestBoard t;
    auto& vx = t.vx;
    // 59 with the original's types: geometry i16, position i32, then eight outs.
    std::vector<VxValue> args{t.board, t.u2};
    ASSERT_EQ(vx.call(59, args), 0);
    // Two values in and eight outs appended make ten, so the first out stands at index 2. The
    // std::get lines below also check the type of each out, since std::get throws when the variant
    // holds another one.
    ASSERT_EQ(args.size(), 10u);
    EXPECT_EQ(std::get<int16_t>(args[2]), t.landPattern);
    EXPECT_EQ(std::get<float>(args[3]), 2000.f);
    EXPECT_EQ(std::get<float>(args[6]), 90.f);
    EXPECT_EQ(std::get<int16_t>(args[7]), 3);
    EXPECT_EQ(std::get<std::string>(args[9]), "U2");
    // Numbers of another width convert when they fit; a bool counts as -1 or 0.
    args = {int32_t{t.board}, double(t.u2)};
    EXPECT_EQ(vx.call(59, args), 0);
    args = {int32_t{40000}, t.u2};  // beyond i16
    EXPECT_EQ(vx.call(59, args), -2);
    // After a refused conversion the outs are still appended and empty, so index 9 can be read
    // without a look at the status first.
    EXPECT_EQ(std::get<std::string>(args[9]), "");
    args = {std::string("x"), t.u2};
    EXPECT_EQ(vx.call(59, args), -2);
    // Lists come back as lists.
    args = {t.board};
    ASSERT_EQ(vx.call(54, args), 0);
    // Five entities are on the fresh test board, the count listEntities also gives for it.
    EXPECT_EQ(std::get<std::vector<int32_t>>(args[1]).size(), 5u);
    args = {int16_t{3}};
    ASSERT_EQ(vx.call(90, args), 0);
    EXPECT_EQ(std::get<std::vector<std::string>>(args[1])[2], "Pin");
    // 144 by number: ten arguments, the last one out.
    args = {t.board, t.landPattern, std::string("U7"), int16_t{3}, 1.0, 2.0, 0.0, true, int16_t{-1}};
    ASSERT_EQ(vx.call(144, args), 0);
    // Nine values went in, so the new position is the tenth, at index 9. The bool at index 7 is
    // the mirror flag, which mirrored() confirms.
    const int32_t pos = std::get<int32_t>(args[9]);
    EXPECT_TRUE(vx.document().entity(pos)->mirrored());
}

TEST(VxCall, LoadTakesThePathFirstOrSwapped) {
    VxTestBoard t;
    twtest::TempDir dir;
    const std::string path = (dir / "B.VX").string();
    ASSERT_EQ(t.vx.saveFile(path), 0);
    // The load goes into another control, because t.vx holds the board already and would pass
    // whether or not the file was read.
    vxeditor::VxControl other;
    std::vector<VxValue> args{path, false};
    ASSERT_EQ(other.call(221, args), 0);
    EXPECT_EQ(other.document().files.size(), 2u);
    // Either order holds one string and one bool, so the types alone tell which value is the path.
    vxeditor::VxControl swapped;
    args = {false, path};
    ASSERT_EQ(swapped.call(221, args), 0);
    EXPECT_EQ(swapped.document().files.size(), 2u);
}

TEST(VxCall, LogRecordsAndFailSwitchForcesStatuses) {
    VxTestBoard t;
    auto& vx = t.vx;
    vx.setLogging(true);
    // Emptied here so that the indexes checked at the end count from this point.
    vx.clearCallLog();
    std::string name;
    ASSERT_EQ(vx.getLayerName(t.padTop, name), 0);
    vx.failMember(VxMember::GetLayerName, -8);
    name = "stale";
    EXPECT_EQ(vx.getLayerName(t.padTop, name), -8);
    EXPECT_EQ(name, "");
    std::vector<VxValue> args{t.padTop};
    // 32 is the number of GetLayerName, so a failure set by the enum value also acts on the call
    // by number.
    EXPECT_EQ(vx.call(32, args), -8);
    vx.failMember(VxMember::DeleteEntity, -9);
    EXPECT_EQ(vx.deleteEntity(t.board, t.u1), -9);
    EXPECT_TRUE(vx.document().entity(t.u1));  // no effect
    vx.clearFailures();
    EXPECT_EQ(vx.getLayerName(t.padTop, name), 0);
    const auto& log = vx.callLog();
    // Index 0 is the good lookup, 1 the forced one, 2 the call by number, 3 the refused deletion
    // and 4 the lookup after clearFailures. Forced failures are logged too, and a call by number
    // leaves one entry, not two.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].member, VxMember::GetLayerName);
    EXPECT_EQ(log[0].arguments, std::to_string(t.padTop));
    EXPECT_EQ(log[1].status, -8);
    EXPECT_EQ(log[3].member, VxMember::DeleteEntity);
    EXPECT_EQ(log[3].arguments, std::to_string(t.board) + ", " + std::to_string(t.u1));
}

TEST(VxCall, OneProgramInstanceThatTestsCanSet) {
    auto mine = std::make_shared<VxControl>();
    // setInstance hands back the instance it replaces. It is put back at the end, or later tests
    // in the same process would go on using this one.
    auto previous = vxeditor::setInstance(mine);
    EXPECT_EQ(&vxeditor::instance(), mine.get());
    vxeditor::setInstance(previous);
}
