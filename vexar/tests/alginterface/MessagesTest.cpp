// Algorithm messages as the machine display and the engine log receive them,
// the diagnostic bit names and queries, and the unconditional text, pause and
// operator input.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../EngineHarness.h"
#include "support/MachineTexts.h"
#include "support/JointContextBuilder.h"
#include "sysframe/CxLog.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

using algtest::JointContextBuilder;

class Messages : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine has to be initialised and ready before use. The display and the log are
        // cleared last, so that texts from the start-up do not count in a test.
        ASSERT_EQ(h.engine().Init(), 0u);
        ASSERT_EQ(h.engine().Ready(), 0u);
        b.algorithm(3, 2).message(16).build();  // ORB2_SPC: no such family is loaded
        h.machine()->clear();
        CxLog::clear();
    }
    // An ASSERT can leave a test in the middle of an abort, so the flag is put back here and not
    // only in the test.
    void TearDown() override { h.engine().setAbortInProgress(false); }
    JointContext& c() { return b.context(); }
    // Texts the machine display received, in order.
    std::vector<std::string> shown() { return algtest::shownTexts(*h.machine()); }
    std::size_t prompts() { return algtest::promptCount(*h.machine()); }
    // Critical texts of the engine log, in order.
    static std::vector<std::string> critical() {
        std::vector<std::string> out;
        // Both the error mark and the level 0x10001 are required, so other entries of the engine
        // log do not disturb the counts.
        for (const CxLogEntry& e : CxLog::entries())
            if (e.error && e.level == 0x10001) out.push_back(e.text);
        return out;
    }

    enginetest::EngineHarness h;
    JointContextBuilder b;
};

// Warnings go to the machine display and errors to the engine log. A context adds the head;
// without one the text stands alone.
TEST_F(Messages, ComposedTextsWithAndWithoutAContext) {
    const std::string head = "** Message from algorithm ORB2_SPC in View: 0, Joint: 3 \n";
    ASSERT_EQ(SetJointNum(&c(), 3), 3);
    AlgWarning(&c(), "Pad 100% off");
    AlgWarning(&c(), "ends in a line end\n");
    AlgWarning(nullptr, "no context");
    // The text is not used as a format: "%s%d" comes out unchanged, where formatting it would read
    // arguments that were never passed.
    AlgWarning(nullptr, "%s%d");
    EXPECT_EQ(shown(), (std::vector<std::string>{head + "Pad 100% off\n", head + "ends in a line end\n", "no context\n",
                                                 "%s%d\n"}));
    AlgError(&c(), "bad %s");
    // Even an empty text gets its line end.
    AlgError(nullptr, "");
    SetJointNum(&c(), -1);
    // A line end is added only when the text lacks one, and those already there are kept, so both
    // of these remain.
    AlgError(&c(), "none\n\n");
    EXPECT_EQ(critical(), (std::vector<std::string>{head + "bad %s\n", "\n",
                                                    "** Message from algorithm ORB2_SPC in View: 0, Joint: -1 \nnone\n\n"}));
}

TEST_F(Messages, LongTextsAreCutAndEndInOneLineEnd) {
    // Head and text share 255 characters for an error. The final line end takes the last of them,
    // so index 253 is still an 'e' and index 254 is the line end.
    AlgError(&c(), std::string(400, 'e').c_str());
    AlgWarning(nullptr, std::string(400, 'w').c_str());
    // 318 characters and a line end just fit, so this text passes unchanged, while the 400
    // characters before it are cut to the same length.
    AlgWarning(nullptr, (std::string(318, 'x') + "\n").c_str());
    const std::vector<std::string> errors = critical(), warnings = shown();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].size(), 255u);
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the text.
    EXPECT_EQ(errors[0].rfind("** Message from algorithm ORB2_SPC in View: 0, Joint: -1 \neee", 0), 0u);
    EXPECT_EQ(errors[0].back(), '\n');
    EXPECT_EQ(errors[0][253], 'e');
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], std::string(318, 'w') + "\n");
    EXPECT_EQ(warnings[1], std::string(318, 'x') + "\n");
}

TEST_F(Messages, PrimitiveMessagesAppendTheStatusText) {
    ASSERT_EQ(SetJointNum(&c(), 0), 0);
    AlgPrimWarning(&c(), "Average_C: ", 3);
    EXPECT_EQ(shown(), std::vector<std::string>{"** Message from algorithm ORB2_SPC in View: 0, Joint: 0 \n"
                                                "Average_C: ERROR: Empty region contains no pixels.\n"});
    // 120 characters and the 7 of "ERROR: " make exactly 127; the rest of the status text is lost,
    // and the line end comes after the cut.
    AlgPrimError(nullptr, std::string(120, 'q').c_str(), 1);  // joined text cut at 127
    AlgPrimError(nullptr, "100% ", 0);
    EXPECT_EQ(critical(), (std::vector<std::string>{std::string(120, 'q') + "ERROR: \n", "100% No error occurred\n"}));
}

TEST_F(Messages, TextAndPromptsDoNothingDuringAnAbort) {
    EXPECT_EQ(AlgWriteText("one\n"), 0);
    AlgPrintf("%d%%\n", 50);
    // Formatted output is cut to 4095 characters, and no line end is added to it.
    AlgPrintf("%s", std::string(5000, 'p').c_str());
    // One empty answer is queued for the prompt that AlgPause sends.
    h.machine()->script({""});
    EXPECT_EQ(AlgPause(), 0);
    EXPECT_EQ(prompts(), 1u);
    const std::vector<std::string> texts = shown();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "one\n");
    EXPECT_EQ(texts[1], "50%\n");
    EXPECT_EQ(texts[2], std::string(4095, 'p'));

    h.machine()->clear();
    // From here on the calls must leave no event on the machine. AlgWriteText reports the abort
    // with 1, but AlgPause returns 0 in both cases, so its result does not tell whether it waited.
    h.engine().setAbortInProgress(true);
    EXPECT_EQ(AlgWriteText("two\n"), 1);
    AlgPrintf("three\n");
    EXPECT_EQ(AlgPause(), 0);
    // Filled beforehand to show that AlgReadStr leaves the buffer alone during an abort.
    char buffer[81] = "kept";
    AlgReadStr(buffer);
    SYS_SendDiagMsg("four %d\n", 4);
    EXPECT_STREQ(buffer, "kept");
    EXPECT_TRUE(h.machine()->events().empty());
}

TEST_F(Messages, OperatorInputIsCutToItsBufferAndTerminated) {
    // Each of the three reads takes one answer in order; the fourth stays unread, which the prompt
    // count at the end confirms.
    h.machine()->script({std::string(200, 'a'), "abcdef", "xyz", "ignored"});
    char line[100];
    // Filled with '#' so that a missing terminator would show in the comparison.
    std::memset(line, '#', sizeof line);
    AlgReadStr(line);
    // AlgReadStr gets no size: it can store 80 characters and a terminator, so its caller must
    // provide at least 81 bytes.
    EXPECT_EQ(std::string(line), std::string(80, 'a'));
    char small[6];
    std::memset(small, '#', sizeof small);
    // The size includes the terminator: 5 leaves room for four characters, and the sixth byte must
    // keep its '#'.
    SYS_GetString(0, small, 5);
    EXPECT_STREQ(small, "abcd");
    EXPECT_EQ(small[5], '#');
    char untouched[4] = "old";
    SYS_GetString(0, untouched, 0);  // waits for the answer, copies nothing
    EXPECT_STREQ(untouched, "old");
    EXPECT_EQ(prompts(), 3u);
}

TEST(DiagnosticBits, NamesGiveTheirBitsExactly) {
    // Group names are the union of their bits: 0x2, 0x4 and 0x8 make 0xE, and 0x10 more makes
    // 0x1E. ALL_DIAGS_ON covers the low 16 bits only, so the three names from 0x10000 up are
    // outside it. Names must match exactly; another case or a trailing blank gives 0.
    const struct {
        const char* name;
        uint32_t bits;
    } table[] = {{"DIAG_FILE_MODE", 0x1},
                 {"DRAW_REJECT_CURSORS", 0x2},
                 {"DRAW_MARGINAL_CURSORS", 0x4},
                 {"DRAW_ACCEPT_CURSORS", 0x8},
                 {"DRAW_MISC_REGION_CURSORS", 0x10},
                 {"DRAW_PLOTS", 0x20},
                 {"DRAW_DYNAMIC_PLOTS", 0x40},
                 {"WRITE_TEXT", 0x80},
                 {"PAUSE_ON_REJECT", 0x100},
                 {"PAUSE_ON_MARGINAL", 0x200},
                 {"PAUSE_ON_ACCEPT", 0x400},
                 {"DIAG_SETUP_MODE", 0x800},
                 {"DRAW_DECISION_CURSORS", 0xE},
                 {"DRAW_ALL_CURSORS", 0x1E},
                 {"PAUSE_ON_JOINTS", 0x700},
                 {"ALL_DIAGS_ON", 0xFFFF},
                 {"ALG_TURNED_OFF", 0x10000},
                 {"WRITING_LEARNED_JOINT_DATA", 0x20000},
                 {"WRITING_LEARNED_SUBTYPE_DATA", 0x40000},
                 {"draw_plots", 0},
                 {"DRAW_PLOTS ", 0},
                 {"", 0}};
    for (const auto& k : table) EXPECT_EQ(GetDiagBitmaskFromName(k.name), k.bits) << k.name;
    EXPECT_EQ(GetDiagBitmaskFromName(nullptr), 0u);
}

TEST(DiagnosticBits, QueriesReadTheDescriptorsFlagWord) {
    using Query = int32_t (*)(const t_AlgDescriptor*);
    const std::vector<std::pair<const char*, Query>> queries = {
        {"AnyDiag", AnyDiag},
        {"DiagFileMode", DiagFileMode},
        {"DiagSetupMode", DiagSetupMode},
        {"DrawRejectCursors", DrawRejectCursors},
        {"DrawDecisionCursors", DrawDecisionCursors},
        {"DrawAllCursors", DrawAllCursors},
        {"DrawPlots", DrawPlots},
        {"WriteText", WriteText},
        {"PauseOnReject", PauseOnReject},
        {"PauseOnJoints", PauseOnJoints},
        {"WritingLearnedJointData", WritingLearnedJointData},
        {"WritingLearnedSubtypeData", WritingLearnedSubtypeData}};
    // One row per flag word: the 12 query results in the order above.
    const struct {
        // AnyDiag ignores 0x1 and the bits from 0x10000 up, yet 0x8000 sets it although no other
        // query here reads that bit. A group query answers 1 when one of its bits is set: 0x2
        // alone is enough for DrawDecisionCursors and DrawAllCursors.
        uint32_t flags;
        std::vector<int32_t> results;
    } table[] = {{0x1, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                 {0x10000, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                 {0x800, {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                 {0x2, {1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
                 {0x4, {1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0}},
                 {0x10, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
                 {0xA0, {1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0}},
                 {0x100, {1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}},
                 {0x400, {1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
                 {0x8000, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                 {0x60000, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}}};
    for (const auto& row : table) {
        t_AlgDescriptor d{};
        d.flags = row.flags;
        // Results are matched to queries by position, so a new query needs a new column in every
        // row.
        for (std::size_t q = 0; q < queries.size(); ++q)
            EXPECT_EQ(queries[q].second(&d), row.results[q]) << queries[q].first << " of " << std::hex << row.flags;
    }
}

}  // namespace
