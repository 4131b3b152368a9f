// The automatic diagnostic output: each Auto function against the viewer and
// machine recorders with its diagnostic bit on and off, the decision cursors
// and pauses, and the two decision-text layouts.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../EngineHarness.h"
#include "support/MachineTexts.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

// Fixture that starts an engine for each test and reads back what the Auto functions sent to the
// viewer and machine recorders. Tests call clear() between steps, because the recorders accumulate
// and the checks compare whole lists.
class AutoOutput : public ::testing::Test {
protected:
    void SetUp() override {
        // Init must succeed before Ready is called; either failure stops the test before a
        // recorder is used.
        ASSERT_EQ(h.engine().Init(), 0u);
        ASSERT_EQ(h.engine().Ready(), 0u);
        frame.width = 640;
        frame.height = 480;
        clear();
    }
    void clear() {
        h.viewer()->clear();
        h.machine()->clear();
        // Twenty empty replies are scripted anew after each clear, so every step starts with the
        // same supply for its prompts.
        h.machine()->script(std::vector<std::string>(20, ""));
    }
    std::vector<std::string> drawn() { return h.viewer()->calls(); }
    std::vector<std::string> shown() { return algtest::shownTexts(*h.machine()); }
    std::size_t pauses() { return algtest::promptCount(*h.machine()); }
    static t_AlgDescriptor descriptor(uint32_t flags) {
        // Value initialisation zeroes every other field, so the flags alone steer the function
        // under test.
        t_AlgDescriptor d{};
        d.flags = flags;
        return d;
    }

    enginetest::EngineHarness h;
    t_FBRec frame{};
};

TEST_F(AutoOutput, DecisionCursorsAndPausesByDecisionAndBit) {
    // The centre form covers the same area: 20 plus or minus half of 20 is 10 to 30, and 30 plus
    // or minus 10 is 20 to 40. Both forms can therefore share one expected drawing.
    const t_BorderRegion box{0, 10, 20, 30, 40};
    const t_CenterRegion centre{0, 20, 30, 20, 20};  // the same box
    const std::string drawing = "DrawRegion_B 0 10 20 30 40 ";
    struct Case {
        int32_t decision;
        uint32_t flags;
        int32_t result;       // of the cursor functions
        const char* colour;   // of the drawn cursor, null: nothing drawn
        bool paused;
    };
    // Each decision has a cursor bit and a pause bit: 0x008 and 0x400 for 1, 0x002 and 0x100 for
    // 2, 0x004 and 0x200 for 4. A drawn cursor returns 0; an undrawn one returns its colour, so
    // decision 2 with 0x100 returns 4 and pauses. The third row of each decision sets other bits
    // but neither of its own. Decisions 3 and 0 return negative codes and do nothing, even with
    // all sixteen bits set.
    const Case table[] = {
        {1, 0x008, 0, "1", false},   {1, 0x400, 1, nullptr, true},  {1, 0x0F6, 1, nullptr, false},
        {2, 0x002, 0, "4", false},   {2, 0x100, 4, nullptr, true},  {2, 0x0FD, 4, nullptr, false},
        {4, 0x004, 0, "10", false},  {4, 0x200, 10, nullptr, true}, {4, 0x10A, 10, nullptr, false},
        {2, 0x102, 0, "4", true},    {3, 0xFFFF, -1, nullptr, false}, {0, 0xFFFF, -4, nullptr, false},
    };
    for (const Case& k : table) {
        SCOPED_TRACE(std::to_string(k.decision) + " with " + std::to_string(k.flags));
        const t_AlgDescriptor d = descriptor(k.flags);
        const std::vector<std::string> cursor =
            k.colour ? std::vector<std::string>{drawing + k.colour + " 0"} : std::vector<std::string>{};
        std::vector<std::function<int32_t()>> noPause = {
            [&] { return AutoDrawDecisionNoPause_B(&d, &frame, &box, 0, k.decision); },
            [&] { return AutoDrawDecisionNoPause_C(&d, &frame, &centre, 0, k.decision); }};
        for (auto& f : noPause) {
            clear();
            EXPECT_EQ(f(), k.result);
            EXPECT_EQ(drawn(), cursor);
            // No pause may occur here even in rows whose pause bit is set.
            EXPECT_EQ(pauses(), 0u);
        }
        std::vector<std::function<int32_t()>> withPause = {
            [&] { return AutoDrawDecisionAndPause_B(&d, &frame, &box, 0, k.decision); },
            [&] { return AutoDrawDecisionAndPause_C(&d, &frame, &centre, 0, k.decision); }};
        for (auto& f : withPause) {
            clear();
            // The result reports the cursor only; pausing does not change it.
            EXPECT_EQ(f(), k.result);
            EXPECT_EQ(drawn(), cursor);
            EXPECT_EQ(pauses(), k.paused ? 1u : 0u);
        }
        clear();
        // AutoPause returns 0 for every row, including the decisions that the cursor functions
        // answer with a negative code.
        EXPECT_EQ(AutoPause(&d, k.decision), 0);
        EXPECT_EQ(pauses(), k.paused ? 1u : 0u);
        EXPECT_TRUE(drawn().empty());
        clear();
        // The ring follows the same bits and results, but it is drawn as a line group, so only the
        // start of the recorded call is compared.
        EXPECT_EQ(AutoDrawDecisionNoPausePartialRing(&d, &frame, 100, 100, 5, 10, 0, 90, 0, k.decision),
                  k.colour ? 0 : k.result);
        EXPECT_EQ(drawn().empty(), k.colour == nullptr);
        if (k.colour && !drawn().empty()) { EXPECT_EQ(drawn()[0].rfind("DrawLineGroup", 0), 0u) << drawn()[0]; }
    }
}

TEST_F(AutoOutput, EachFunctionActsOnlyWithItsBit) {
    const t_BorderRegion box{1, 10, 20, 30, 40};
    const t_CenterRegion centre{1, 20, 30, 20, 20};
    const t_PixelPoint a{5, 6}, b{15, 6};
    const float values[3] = {1.0f, 2.0f, 3.0f};
    const int32_t colours[3] = {2, 3, 4};
    struct Case {
        const char* name;
        uint32_t bit;
        std::function<void(const t_AlgDescriptor*)> call;
        const char* firstCall;  // the first recorded viewer call starts with it
    };
    const Case table[] = {
        {"AutoDrawRegion_B", 0x10, [&](const t_AlgDescriptor* d) { AutoDrawRegion_B(d, &frame, &box, 7, 0); },
         "DrawRegion_B 1 10 20 30 40 7 0"},
        {"AutoDrawRegion_C", 0x10, [&](const t_AlgDescriptor* d) { AutoDrawRegion_C(d, &frame, &centre, 7, 0); },
         "DrawRegion_C 1 20 30 20 20 7 0"},
        {"AutoDrawLine", 0x10, [&](const t_AlgDescriptor* d) { AutoDrawLine(d, &frame, &a, &b, 7, 0); }, "DrawLineGroup"},
        {"AutoDrawArrayPlot", 0x20,
         [&](const t_AlgDescriptor* d) { AutoDrawArrayPlot(d, values, 0, 2, 0.0f, 4.0f, 5, 0, nullptr, 0); },
         "DrawRegion_B"},
        {"AutoDrawMultiColorArrayPlot", 0x20,
         [&](const t_AlgDescriptor* d) { AutoDrawMultiColorArrayPlot(d, values, 0, 2, 0.0f, 4.0f, colours, 0, "c", 0); },
         "DrawRegion_B"},
        {"AutoDrawPartialRing", 0x20,
         [&](const t_AlgDescriptor* d) { AutoDrawPartialRing(d, &frame, 100, 100, 5, 10, 0, 90, 6, 0); },
         "DrawLineGroup"},
    };
    for (const Case& k : table) {
        SCOPED_TRACE(k.name);
        // One descriptor has all sixteen bits except the tested one, the other has nothing else.
        // For 0x10 these are 0xFFEF and 0x0010, which shows that the bit is both needed and
        // enough.
        const t_AlgDescriptor off = descriptor(0xFFFF & ~k.bit), on = descriptor(k.bit);
        clear();
        k.call(&off);
        EXPECT_TRUE(drawn().empty());
        // There is no clear before this call: the first one drew nothing, so the first recorded
        // entry comes from this one.
        k.call(&on);
        ASSERT_FALSE(drawn().empty());
        EXPECT_EQ(drawn()[0].rfind(k.firstCall, 0), 0u) << drawn()[0];
    }

    // 0xFF7F is all sixteen bits without 0x80, the one that enables text.
    const t_AlgDescriptor text = descriptor(0x80), quiet = descriptor(0xFF7F);
    clear();
    EXPECT_EQ(AutoWriteText(&quiet, "no\n"), 0);
    AutoPrintf(&quiet, "no %d\n", 1);
    // AutoWriteText passes its string through as it is, so a lone percent sign survives, while
    // AutoPrintf formats and needs it doubled.
    EXPECT_EQ(AutoWriteText(&text, "yes 50%\n"), 0);
    AutoPrintf(&text, "%d%%\n", 7);
    // Of 600 characters 511 are shown; with the terminator that makes 512 bytes. Longer output is
    // cut, not split into a second text.
    AutoPrintf(&text, "%s", std::string(600, 'p').c_str());
    EXPECT_EQ(shown(), (std::vector<std::string>{"yes 50%\n", "7%\n", std::string(511, 'p')}));
    h.engine().setAbortInProgress(true);
    clear();
    AutoPrintf(&text, "during an abort\n");
    // These bits would normally draw a region, and for the reject draw a cursor and pause, so the
    // silence below comes from the abort alone.
    const t_AlgDescriptor misc = descriptor(0x10), reject = descriptor(0x102);
    AutoDrawRegion_B(&misc, &frame, &box, 7, 0);
    // During an abort the result is 0 although nothing is drawn, so 0 does not prove that a cursor
    // appeared.
    EXPECT_EQ(AutoDrawDecisionAndPause_B(&reject, &frame, &box, 0, 2), 0);
    EXPECT_TRUE(h.machine()->events().empty());
    EXPECT_TRUE(drawn().empty());
    // The checks above are EXPECTs, which do not return on failure, so the flag is reset even
    // then.
    h.engine().setAbortInProgress(false);
}

TEST_F(AutoOutput, DecisionTextLayouts) {
    const t_AlgDescriptor d = descriptor(0x80);
    // The three lengths fall below, between and above the limits of the plain layout, which pads a
    // name to 34 characters and cuts it at 37.
    const std::string n30(30, 'a'), n35(35, 'b'), n40(40, 'c');
    struct Case {
        const std::string* name;
        bool marginalBand;
        int32_t below, decision;
        std::string first, second;
    };
    // After the name the value is right-aligned in eight columns, so the 30-character name gets 4
    // + 2 = 6 spaces. The band layout cuts names at 24 to make room for the extra number. A below
    // flag of 1 selects "Accept below", 0 "Accept above". Decision 2 has stars on both sides of
    // its text, decision 3 only in front.
    const Case table[] = {
        {&n30, false, 1, 1, "* " + n30 + "      -1.500 [Accept below  12.250] :\n", "ACCEPT fine\n"},
        {&n35, false, 0, 2, "* " + n35 + "  -1.500 [Accept above  12.250] :\n", "******** REJECT fine ********\n"},
        {&n40, false, 0, 4, "* " + n40.substr(0, 37) + "  -1.500 [Accept above  12.250] :\n", "MARGINAL fine\n"},
        {&n30, true, 1, 2, "* " + n30.substr(0, 24) + "  -1.500 [Accept below  12.250, MargBand  0.125]:\n",
         "******** REJECT fine ********\n"},
        {&n35, true, 0, 3, "* " + n35.substr(0, 24) + "  -1.500 [Accept above  12.250, MargBand  0.125]:\n",
         "******** REJECT fine\n"},
        {&n40, true, 0, 1, "* " + n40.substr(0, 24) + "  -1.500 [Accept above  12.250, MargBand  0.125]:\n",
         "ACCEPT fine\n"},
    };
    for (const Case& k : table) {
        SCOPED_TRACE(std::to_string(k.name->size()) + (k.marginalBand ? " with band" : ""));
        clear();
        if (k.marginalBand)
            AutoWriteDecisionTextMarBan(&d, k.name->c_str(), -1.5f, k.below, 12.25f, 0.125f, k.decision, "fine");
        else
            AutoWriteDecisionText(&d, k.name->c_str(), -1.5f, k.below, 12.25f, k.decision, "fine");
        // Each call gives exactly two texts, the measurement and then the verdict; comparing the
        // whole list also catches an extra one.
        EXPECT_EQ(shown(), (std::vector<std::string>{k.first, k.second}));
    }
    // Short names are padded to their fields; a "%" in the caller's text stays text.
    clear();
    // In the band layout "Void" is padded to 21 characters, 17 spaces, and 1.000 takes three more
    // in its eight columns, which gives the 20 expected.
    AutoWriteDecisionTextMarBan(&d, "Void", 1.0f, 1, 2.0f, 0.5f, 4, "100% %s");
    EXPECT_EQ(shown(), (std::vector<std::string>{"* Void" + std::string(20, ' ') + "1.000 [Accept below   2.000, MargBand  0.500]:\n",
                                                 "MARGINAL 100% %s\n"}));
    // Nothing without any diagnostic bit (file mode alone is none).
    const t_AlgDescriptor fileMode = descriptor(0x1);
    // Without this clear the two texts of the previous call would still be listed and the
    // emptiness check would fail.
    clear();
    AutoWriteDecisionText(&fileMode, "x", 1.0f, 0, 1.0f, 2, "t");
    EXPECT_TRUE(shown().empty());
}

}  // namespace
