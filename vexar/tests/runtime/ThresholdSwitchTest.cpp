// The thresholds file's lines and the diagnostic switch files.

#include <gtest/gtest.h>

#include <cstring>

#include "RuntimeFixture.h"
#include "runtimefiles/RuntimeFiles.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/base/EngineErrorTexts.h"

namespace {

// One row of the parser table: a label printed when the row fails, the line handed to
// parseThresholdLine, and the return code expected for it, where 0 means the line was accepted.
struct LineCase {
    const char* name;
    std::string line;
    int32_t code;
};

class ThresholdSwitchTest : public rttest::RuntimeFolderTest {};

TEST_F(ThresholdSwitchTest, ParsesThresholdLinesIntoTheRecord) {
    ThresholdMessageRecord r{};
    // ASSERT_EQ ends the test when the parse fails, so the field checks below never judge a record
    // that was not filled.
    ASSERT_EQ(CIASCAD::parseThresholdLine("@ORB2_Open 3 SENS_A 2.5 \"a\" \"b\" \"tuned\"", r), 0);
    EXPECT_EQ(r.one, 1);
    EXPECT_EQ(r.flag, 4);
    EXPECT_EQ(r.family, 3);
    EXPECT_EQ(r.algorithm, 3);
    EXPECT_EQ(r.level, 3);
    // Exact comparison is sound here because 2.5 has an exact binary float form.
    EXPECT_EQ(r.value, 2.5f);
    EXPECT_STREQ(r.name, "SENS_A");
    EXPECT_STREQ(r.text1, "a");
    EXPECT_STREQ(r.text2, "b");
    EXPECT_STREQ(r.state, "tuned");
    // The record is reused on purpose: it still holds algorithm 3 from the first line, so the 0
    // expected below must have been written by this parse. The quoted state also shows that a
    // space inside quotes does not split the text.
    ASSERT_EQ(CIASCAD::parseThresholdLine("@ORB2_Unheard 0 X 1 \"\" \"\" \"Not Tuned\"", r), 0);
    EXPECT_EQ(r.algorithm, 0);  // an unknown algorithm goes on with number 0
    EXPECT_STREQ(r.state, "Not Tuned");

    // Supplies the three quoted texts, so a row that uses it varies in the words before them.
    const std::string tail = " \"a\" \"b\" \"tuned\"";
    // Several rows sit on either side of a limit. A name of 19 characters passes and one of 20
    // gives 19. The plain line is 39 characters long, so 216 spaces bring it to the accepted 255
    // and 217 to the refused 256. 99999999999 does not fit an int32_t, and 1e50 is beyond the
    // largest float, about 3.4e38. An unknown family is an error (17), unlike the unknown
    // algorithm above.
    const LineCase cases[] = {
        {"no underscore", "@ORB2Open 3 SENS_A 2.5" + tail, 16},
        {"retuned", "@ORB2_Open 3 SENS_A 2.5 \"a\" \"b\" \"retuned\"", 16},
        {"two quoted texts", "@ORB2_Open 3 SENS_A 2.5 \"a\" \"b\"", 16},
        {"three words", "@ORB2_Open 3 SENS_A" + tail, 16},
        {"subtype not a number", "@ORB2_Open 3x SENS_A 2.5" + tail, 16},
        {"subtype too large", "@ORB2_Open 99999999999 SENS_A 2.5" + tail, 16},
        {"value too large", "@ORB2_Open 3 SENS_A 1e50" + tail, 16},
        {"unknown family", "@Nothing_Open 3 SENS_A 2.5" + tail, 17},
        {"20-character name", "@ORB2_Open 3 " + std::string(20, 'N') + " 2.5" + tail, 19},
        {"19-character name", "@ORB2_Open 3 " + std::string(19, 'N') + " 2.5" + tail, 0},
        {"40-character name", "@ORB2_Open 3 " + std::string(40, 'N') + " 2.5" + tail, 19},
        {"80-character family word", "@ORB2_" + std::string(75, 'O') + " 3 SENS_A 2.5" + tail, 16},
        {"255 characters", "@ORB2_Open 3 SENS_A 2.5 \"a\" \"b\" \"tuned\"" + std::string(255 - 39, ' '), 0},
        {"256 characters", "@ORB2_Open 3 SENS_A 2.5 \"a\" \"b\" \"tuned\"" + std::string(256 - 39, ' '), 16},
    };
    for (const LineCase& c : cases) {
        // A fresh record for each row keeps values of an earlier line from leaking into the next
        // parse.
        ThresholdMessageRecord record{};
        EXPECT_EQ(CIASCAD::parseThresholdLine(c.line, record), c.code) << c.name;
    }
    EXPECT_STREQ(vozErrorName(16), "IASERR_INVALID_THRESHOLD_LINE");
    EXPECT_STREQ(vozErrorName(20), "IASERR Not found");
    EXPECT_STREQ(algDispatcherResultText(7), "Alg Dipatcher message not found");
}

TEST_F(ThresholdSwitchTest, ThresholdFileSendsValidLinesAndReportsTheOthers) {
    RuntimePanel panel = rttest::fixturePanel();
    // One file mixes lines with different fates: a tuned value that is applied, an unknown
    // threshold name, a line marked not tuned, two learning switches with values 0 and 1, and an
    // unknown family. The load as a whole must still succeed.
    panel.thresholds = std::vector<std::string>{
        "not a threshold line",
        RuntimePanel::thresholdLine("Image", "Probe", 0, "MIN_GRAY", 50.0f, "", "", "tuned"),
        RuntimePanel::thresholdLine("Image", "Probe", 0, "NO_SUCH", 50.0f, "", "", "tuned"),
        RuntimePanel::thresholdLine("Image", "Probe", 0, "MIN_GRAY", 60.0f, "", "", "not tuned"),
        RuntimePanel::thresholdLine("Image", "Probe", 0, "USE_LEARNED_JOINT", 0.0f, "", "", "tuned"),
        RuntimePanel::thresholdLine("Image", "Check", 0, "USE_LEARNED_SUBTYPE", 1.0f, "", "", "tuned"),
        "@Unheard_Probe 0 MIN_GRAY 1 \"\" \"\" \"tuned\"",
    };
    write(panel);
    CIASCAD cad(nullptr);
    ASSERT_EQ(load(cad), "");
    // 50 and not 60: the later MIN_GRAY line is marked "not tuned", so it must not overwrite the
    // tuned value.
    EXPECT_EQ(algdisp::descriptor(1, 1)->threshTable->values[0].value, 50.0f);
    // Compares the whole flag word, so USE_LEARNED_JOINT with value 0 must leave its own bit
    // clear.
    EXPECT_EQ(cad.dataFlags, CIASCAD::useLearnedSubtype);
    EXPECT_EQ(CxLog::count("Informational: Threshold line contains an error: IASERR_INVALID_FAMILY\n"), 1u);
    // The expected text stops right after "50", so the check does not depend on how the rest of
    // the line is printed.
    EXPECT_TRUE(CxLog::contains("Error type: Alg Dispatcher failed to find this threshold tag in the\n currently linked "
                                "algorithm family DLL\n Line:\n @Image_Probe 0 NO_SUCH 50"));
    // The line that is not tuned is skipped silently, without being logged as an error.
    EXPECT_FALSE(CxLog::contains("MIN_GRAY 60"));
    // Two lines failed, one for its family and one for its threshold name, yet the summary appears
    // once per load.
    EXPECT_EQ(CxLog::count("Informational: Threshold errors were detected, check the log for specifics.\n"), 1u);
    // The missing learned file is only reported: the switch stays set in dataFlags, as checked
    // above.
    EXPECT_TRUE(CxLog::contains("however no previous learned subtype data file exists.\n"));

    panel.thresholds.reset();
    restore({});
    write(panel);
    CIASCAD withoutFile(nullptr);
    // Drops the messages of the first load, so the text found below must come from this one.
    CxLog::clear();
    ASSERT_EQ(load(withoutFile), "");
    EXPECT_TRUE(CxLog::contains("Informational: Threshold file does not exist.\n"));
    EXPECT_EQ(withoutFile.dataFlags, 0u);
}

TEST_F(ThresholdSwitchTest, AValueNotAFiniteNumberInItsRangeRefusesTheBoard) {
    const std::string tail = " \"\" \"\" \"tuned\"";
    // 1e308 is finite as a double but overflows a float, so it is expected to be reported as not
    // finite. The last row has the state "initial", which shows that the range check is not
    // limited to tuned lines.
    const struct {
        std::string line;
        const char* problem;
    } cases[] = {
        {"@Image_Probe 0 MIN_GRAY nan" + tail, "subtype 0, threshold MIN_GRAY: the value \"nan\" is not a finite number"},
        {"@Image_Probe 2 MIN_GRAY abc" + tail, "subtype 2, threshold MIN_GRAY: the value \"abc\" is not a finite number"},
        {"@Image_Check 0 MAX_GRAY 1e308" + tail,
         "subtype 0, threshold MAX_GRAY: the value \"1e308\" is not a finite number"},
        {"@Image_Probe 0 MIN_GRAY 500" + tail, "subtype 0, threshold MIN_GRAY: the value \"500\" is outside 0 to 100"},
        {"@Image_Probe 0 MIN_GRAY -1 \"\" \"\" \"initial\"",
         "subtype 0, threshold MIN_GRAY: the value \"-1\" is outside 0 to 100"},
    };
    RuntimePanel panel = rttest::fixturePanel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        panel.thresholds = std::vector<std::string>{"# thresholds", c.line};
        write(panel);
        CxLog::clear();
        // A new object for each case means that loaded cannot be left over from an earlier load.
        CIASCAD cad(nullptr);
        EXPECT_EQ(load(cad), "Invalid Threshold Value");
        EXPECT_FALSE(cad.loaded);
        const std::string reported = enginepaths::shownPath(getRtfThresholdsFile("PANEL1")) + ": line 2: " + c.problem + ".\n";
        EXPECT_TRUE(CxLog::contains(reported)) << reported;
    }
    // The bounds themselves are values of the range.
    panel.thresholds = std::vector<std::string>{"@Image_Probe 0 MIN_GRAY 100" + tail, "@Image_Probe 0 MIN_GRAY 0" + tail};
    write(panel);
    CIASCAD cad(nullptr);
    EXPECT_EQ(load(cad), "");
}

// A line of the wrong form would be left out and its subtype inspected with the defaults.
TEST_F(ThresholdSwitchTest, ALineOfTheWrongFormRefusesTheBoardNamingLineAndField) {
    // Empty quotes count as a text that is present; the first two rows below fail because the
    // quotes themselves are absent.
    const std::string tail = " \"\" \"\" \"tuned\"";
    // The problem is a std::string here because one row builds its text at run time, and a pointer
    // into that temporary would dangle. When several fields are absent, the first one is named:
    // "@" alone reports family_algorithm. In the last row 28 characters precede the 280 x's and 12
    // follow them, which gives the 320 in the message.
    const struct {
        std::string line;
        std::string problem;
    } cases[] = {
        {"@Image_Probe 0 MIN_GRAY 50", "field first text: missing (a text in double quotes)"},
        {"@Image_Probe 0 MIN_GRAY 50 \"\" \"\"", "field state: missing (a text in double quotes)"},
        {"@Image_Probe 0 MIN_GRAY 50 \"\" \"\" \"tunned\"",
         "field state: \"tunned\" is not \"initial\", \"tuned\" or \"not tuned\""},
        {"@Image_Probe 0 MIN_GRAY", "field value: missing"},
        {"@Image_Probe", "field subtype: missing"},
        {"@", "field family_algorithm: missing"},
        {"@ImageProbe 0 MIN_GRAY 50" + tail, "field family_algorithm: \"ImageProbe\" has no \"_\""},
        {"@Image_Probe zero MIN_GRAY 50" + tail, "field subtype: \"zero\" is not a whole number"},
        {"@Image_Probe 0 " + std::string(20, 'N') + " 50" + tail,
         "field threshold: \"" + std::string(20, 'N') + "\" has more than 19 characters"},
        {"@Image_Probe 0 MIN_GRAY 50 \"" + std::string(280, 'x') + "\" \"\" \"tuned\"",
         "the line has 320 characters, more than 255"},
    };
    RuntimePanel panel = rttest::fixturePanel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        panel.thresholds = std::vector<std::string>{"# thresholds", RuntimePanel::thresholdLine("Image", "Probe", 0,
                                                                                              "MIN_GRAY", 50.0f, "", "", "tuned"),
                                                    c.line};
        write(panel);
        CxLog::clear();
        CIASCAD cad(nullptr);
        EXPECT_EQ(load(cad), "Invalid Threshold Line");
        EXPECT_FALSE(cad.loaded);
        const std::string reported = enginepaths::shownPath(getRtfThresholdsFile("PANEL1")) + ": line 3: " + c.problem + ".\n";
        EXPECT_TRUE(CxLog::contains(reported)) << reported;
    }
}

TEST_F(ThresholdSwitchTest, SwitchFilesSetTheMaskAndTheLearningFlags) {
    const auto voz = env.releaseRoot() / "voz";
    std::vector<uint8_t> meas = runtimefiles::diagSwitchFile({{1, 1, 0x0}, {1, 2, 0x80000000u}});
    // The two records take 24 bytes, 12 each, so the 6 added bytes are half a record and cannot be
    // read as a third.
    meas.resize(30, 0x7F);  // 6 bytes more: ignored
    twtest::writeFileBytes(voz / "MEASBITS.MRF", std::string(meas.begin(), meas.end()));
    const auto lrnj = runtimefiles::diagSwitchFile({{1, 1, 0x20000}});
    twtest::writeFileBytes(voz / "LRNJBIT.MRF", std::string(lrnj.begin(), lrnj.end()));
    CIASCAD cad(nullptr);
    // learnSubtype starts set although this test has written no LRNSTBIT.MRF yet, so the read must
    // clear it. useLearnedJoint must survive, because these files do not control it.
    cad.dataFlags = CIASCAD::useLearnedJoint | CIASCAD::learnSubtype;
    // The result is the set of mask bits that changed, not the mask itself. Here both agree,
    // because the expected mask, 0x1 | 0x20000, starts from 0.
    EXPECT_EQ(cad.readDiagBitFiles(), 0x20001u);
    EXPECT_EQ(cad.diagMask, 0x20001u);  // bit 0 from every record, never bit 31
    EXPECT_EQ(cad.dataFlags, CIASCAD::useLearnedJoint | CIASCAD::learnJoint);
    EXPECT_EQ(algdisp::descriptor(1, 2)->flags & 0x1u, 0x1u);  // the measurement record reached the family
    EXPECT_EQ(cad.readDiagBitFiles(), 0u);  // nothing changed

    const auto lrnst = runtimefiles::diagSwitchFile({{1, 2, 0x40000}});
    twtest::writeFileBytes(voz / "LRNSTBIT.MRF", std::string(lrnst.begin(), lrnst.end()));
    std::filesystem::remove(voz / "LRNJBIT.MRF");
    // The mask goes from 0x20001 to 0x40001. Bit 0 stays, so the changed bits are 0x20000 |
    // 0x40000 = 0x60000.
    EXPECT_EQ(cad.readDiagBitFiles(), 0x60000u);
    EXPECT_EQ(cad.dataFlags, CIASCAD::useLearnedJoint | CIASCAD::learnSubtype);
    // The switch whose file went is off in the family too, the others stay on.
    EXPECT_EQ(algdisp::descriptor(1, 1)->flags & 0x20000u, 0u);
    // 0x40001 joins the new subtype switch with bit 0, which still comes from the untouched
    // MEASBITS.MRF.
    EXPECT_EQ(algdisp::descriptor(1, 2)->flags & 0x40001u, 0x40001u);

    std::filesystem::remove(voz / "LRNSTBIT.MRF");
    std::filesystem::remove(voz / "MEASBITS.MRF");
    // With all three files gone the mask falls from 0x40001 to 0, so both remaining bits are
    // returned as changed.
    EXPECT_EQ(cad.readDiagBitFiles(), 0x40001u);
    // 0x7FFFF covers bits 0 to 18, which include the three switches used here; higher descriptor
    // bits are not judged.
    EXPECT_EQ(algdisp::descriptor(1, 2)->flags & 0x7FFFFu, 0u);
}

}  // namespace
