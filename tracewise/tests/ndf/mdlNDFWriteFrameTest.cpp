/*
 * Checks the frame around each written NDF file: an optional header copied from a template, the
 * lines a writer callback prints, and an optional checksum trailer. The printed lines feed a
 * running checksum shared through mdlCheckSum, and the release root and debug flag are globals
 * too, so the fixture sets the root up and clears both afterwards. A failing writer must leave the
 * folder as it was and its error readable through lastWriterError. The last tests cover the
 * progress step and the recording feedback double.
 */
#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "crcctrl/crc32.h"
#include "app/mdlMainEnvironment.h"
#include "ndfcheck/NdfOutputFile.h"
#include "ndf/RecordingNdfFeedback.h"
#include "ndfcheck/mdlCheckSum.h"
#include "ndf/mdlNDFWriteFrame.h"
#include "ndfcheck/mdlPackageChecksum.h"

namespace fs = std::filesystem;

namespace {

// Builds the expected trailer value independently of the running checksum, from the counted bytes
// in one piece.
std::string crcText(std::string_view bytes) { return crcctrl::checksumText(crcctrl::crc32(bytes)); }

// A release root with config/ndfHeaders and a panel folder beside it.
class NdfWriteFrame : public ::testing::Test {
protected:
    NdfWriteFrame() {
        mdlMain::g_strRelRoot = root_.str();
        fs::create_directories(root_ / "config" / "ndfHeaders");
        fs::create_directories(panel());
    }
    // Both globals outlive the fixture; a debug flag left on would make later failing writers
    // throw instead of returning false.
    ~NdfWriteFrame() override {
        mdlMain::g_blnDebug = false;
        mdlMain::g_strRelRoot.clear();
    }

    void writeTemplate(const std::string& name, const std::string& bytes) {
        twtest::writeFileBytes(root_.path() / "config" / "ndfHeaders" / name, bytes);
    }
    fs::path panel() const { return root_ / "panel"; }

    // Serves as a writer callback that succeeds. It prints through mdlCheckSum so that both lines
    // enter the running checksum.
    static void twoLines(NdfOutputFile& f) {
        mdlCheckSum::printLine(f, ".UNIT: mils");
        mdlCheckSum::printLine(f, "@A 1");
    }

    twtest::TempDir root_;
};

}  // namespace

TEST_F(NdfWriteFrame, HeaderTemplateCommentAndEmptyLinesAreCopiedTrimmed) {
    // Any bytes are read as Windows-1252; a lone CR ends a line too.
    writeTemplate("panelNdf.header",
                  "   # Panel header  \r\n\r\n    \r\nnot a comment\n#.CHECKSUM note\r\n#\xE9\x80\x9F bytes\r\n"
                  "x\r#after CR\r\n #");
    // The template is asked for in capitals although it was written as "panelNdf.header", so the
    // lookup must ignore case.
    ASSERT_TRUE(mdlNDFWrite::writeNdfFile(panel(), {"panel.ndf", "PANELNDF.HEADER"}, twoLines));
    // Line ends are not counted, and neither is the "#.CHECKSUM note" line, although it is copied
    // to the file. The single "#" before ".UNIT" is the template's last line, " #", after
    // trimming.
    const std::string counted = "# Panel header#\xE9\x80\x9F bytes#after CR#.UNIT: mils@A 1";
    EXPECT_EQ(twtest::readFileBytes(panel() / "panel.ndf"),
              "# Panel header\r\n\r\n\r\n#.CHECKSUM note\r\n#\xE9\x80\x9F bytes\r\n#after CR\r\n#\r\n"
              ".UNIT: mils\r\n@A 1\r\n\r\n.CHECKSUM: " +
                  crcText(counted) + "\r\n");
    EXPECT_TRUE(mdlPackage::verifyFileChecksum((panel() / "panel.ndf").string()));
    // A byte Windows-1252 leaves undefined would make a file the readers refuse: the write fails naming it.
    writeTemplate("panelNdf.header", "#\xE9\x81\x9D bytes\r\n");
    // The first write succeeded, so its file has to go; otherwise the existence check below would
    // find that one.
    fs::remove(panel() / "panel.ndf");
    EXPECT_FALSE(mdlNDFWrite::writeNdfFile(panel(), {"panel.ndf", "PANELNDF.HEADER"}, twoLines));
    ASSERT_TRUE(mdlNDFWrite::lastWriterError());
    EXPECT_NE(mdlNDFWrite::lastWriterError()->description.find("U+0081 has no form in Windows-1252"), std::string::npos)
        << mdlNDFWrite::lastWriterError()->description;
    EXPECT_FALSE(fs::exists(panel() / "panel.ndf"));
}

TEST_F(NdfWriteFrame, TemplateResults) {
    writeTemplate("dropped.header", "only\r\ndata lines\r\n");
    // A template that is absent and one without a line worth copying both give false, and neither
    // adds anything to the output.
    struct {
        const char* templateName;
        bool result;
    } cases[] = {{"missing.header", false}, {"dropped.header", false}};
    for (const auto& c : cases) {
        {
            NdfOutputFile file(panel() / "t.ndf");
            // copyNdfHeader is called here without writeNdfFile around it, so the test itself
            // starts the shared checksum afresh.
            mdlCheckSum::resetChecksum();
            EXPECT_EQ(mdlNDFWrite::copyNdfHeader(file, c.templateName), c.result) << c.templateName;
            mdlCheckSum::printLine(file, "own");
            // The content is read back only after the commit and after the inner block has
            // destroyed the file object.
            file.commit();
        }
        EXPECT_EQ(twtest::readFileBytes(panel() / "t.ndf"), "own\r\n") << c.templateName;
    }
    // With no release root set, the header copy reports false rather than throwing.
    mdlMain::g_strRelRoot.clear();
    NdfOutputFile file(panel() / "t.ndf");
    EXPECT_FALSE(mdlNDFWrite::copyNdfHeader(file, "dropped.header"));
}

TEST_F(NdfWriteFrame, FailedWriterLeavesNoFileAndTheOlderOneWhole) {
    // Each failing case below runs against this same file, so its bytes must survive all of them,
    // not just the first.
    twtest::writeFileBytes(panel() / "THRSHLDS.NDF", "older\r\n");
    // The three ways a writer can fail: a compat::Error after a line was already printed, a line
    // holding U+221A, which Windows-1252 cannot express, and a plain standard exception. All must
    // end in a false result with the original text kept in the stored error.
    struct {
        const char* what;
        std::function<void(NdfOutputFile&)> body;
        const char* inMessage;
    } cases[] = {
        {"error half-way",
         [](NdfOutputFile& f) {
             mdlCheckSum::printLine(f, "@first");
             throw compat::Error(5, "writer", "pin 9 is missing from land pattern SO8");
         },
         "pin 9 is missing"},
        {"text outside Windows-1252",
         [](NdfOutputFile& f) {
             mdlCheckSum::printLine(f, "@first");
             mdlCheckSum::printLine(f, "@C1 \xE2\x88\x9A");
         },
         "@C1 \xE2\x88\x9A"},
        {"other exception", [](NdfOutputFile&) { throw std::runtime_error("bad state"); }, "bad state"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(mdlNDFWrite::writeNdfFile(panel(), {"THRSHLDS.NDF", ""}, c.body)) << c.what;
        // The error is kept outside the call, so it must be read before the next writeNdfFile,
        // which replaces or clears it.
        ASSERT_TRUE(mdlNDFWrite::lastWriterError().has_value()) << c.what;
        EXPECT_NE(mdlNDFWrite::lastWriterError()->description.find(c.inMessage), std::string::npos)
            << mdlNDFWrite::lastWriterError()->description;
        EXPECT_EQ(twtest::readFileBytes(panel() / "THRSHLDS.NDF"), "older\r\n") << c.what;
        EXPECT_FALSE(fs::exists(panel() / "landpat.ndf")) << c.what;
    }
    // The unmappable text names the file.
    ASSERT_FALSE(mdlNDFWrite::writeNdfFile(panel(), {"landpat.ndf", ""}, cases[1].body));
    EXPECT_NE(mdlNDFWrite::lastWriterError()->description.find("landpat.ndf"), std::string::npos);
    // Nothing but the older file is left in the folder: no temporary files.
    int entries = 0;
    // Each regular file adds 1, as the bool converts to int. The expected 1 is THRSHLDS.NDF, so
    // the failed landpat.ndf left nothing either.
    for (auto& e : fs::directory_iterator(panel())) entries += e.is_regular_file();
    EXPECT_EQ(entries, 1);

    // A writer that succeeds replaces the older file and clears the error.
    EXPECT_TRUE(mdlNDFWrite::writeNdfFile(panel(), {"THRSHLDS.NDF", ""}, twoLines));
    EXPECT_FALSE(mdlNDFWrite::lastWriterError().has_value());
    EXPECT_TRUE(mdlPackage::verifyFileChecksum((panel() / "THRSHLDS.NDF").string()));
}

TEST_F(NdfWriteFrame, DebugModeLetsTheErrorThroughUnlessTheFrameTrapsAlways) {
    // With debug on, the frame passes the writer's error to the caller instead of turning it into
    // false; the partial file must still not appear.
    mdlMain::g_blnDebug = true;
    const auto failing = [](NdfOutputFile&) { throw compat::Error(5, "writer", "no land pattern"); };
    const compat::Error e = twtest::catchError([&] { mdlNDFWrite::writeNdfFile(panel(), {"package.ndf", ""}, failing); });
    // The error goes on, naming the file.
    EXPECT_EQ(e.description, "no land pattern (package.ndf)");
    EXPECT_FALSE(fs::exists(panel() / "package.ndf"));
    // The third value leaves out the trailer and the fourth makes the frame trap errors even in
    // debug mode, so this call returns false where the one above throws.
    EXPECT_FALSE(mdlNDFWrite::writeNdfFile(panel(), {"xout.ndf", "", false, true}, failing));
}

TEST_F(NdfWriteFrame, FileWithoutTrailerResetsTheChecksumAfterIt) {
    // Leaving out the trailer also leaves out the empty line before it: the file ends right after
    // "@A 1".
    ASSERT_TRUE(mdlNDFWrite::writeNdfFile(panel(), {"xout.ndf", "", false}, twoLines));
    EXPECT_EQ(twtest::readFileBytes(panel() / "xout.ndf"), ".UNIT: mils\r\n@A 1\r\n");
    // Two lines were counted but no trailer used them up. Without the reset they would leak into
    // the checksum of the next file.
    EXPECT_EQ(mdlCheckSum::computeChecksum(), "00000000");
}

TEST(NdfStepProgress, AdvancesWhileVisibleAndEnabledAndWrapsToZero) {
    // Reaching the maximum exactly is kept, as 99 + 1 = 100; passing it restarts at 0 and drops
    // the excess, as 5 + 8 = 13 over 12 gives 0, not 1. A hidden or disabled bar keeps its value.
    struct {
        bool visible, enabled;
        float value, max;
        int16_t step;
        float after;
    } cases[] = {
        {true, true, 99, 100, 1, 100}, {true, true, 100, 100, 1, 0}, {true, true, 0, 12, 12, 12},
        {true, true, 5, 12, 8, 0},     {false, true, 5, 100, 1, 5},  {true, false, 5, 100, 1, 5},
    };
    for (const auto& c : cases) {
        RecordingNdfFeedback ui;
        ui.setProgressMax(c.max);
        ui.setProgressValue(c.value);
        ui.setProgressVisible(c.visible);
        ui.setProgressEnabled(c.enabled);
        mdlNDFWrite::stepProgress(ui, c.step);
        EXPECT_EQ(ui.progressValue(), c.after) << c.value << "+" << c.step << " of " << c.max;
    }
}

TEST(NdfFeedback, RecordingAnswersFromItsQueueThenWithTheFirstButton) {
    RecordingNdfFeedback ui;
    // Only one answer is queued, so it serves the first question. The next ones fall back to the
    // first button, which is Yes for a yes/no box and Ok for an Ok box.
    ui.queueAnswer(NdfFeedback::Answer::No);
    EXPECT_FALSE(ui.askYesNo("Do you want to continue?", NdfFeedback::Icon::Information, "K7R Tracewise"));
    EXPECT_TRUE(ui.askYesNo("Again?", NdfFeedback::Icon::Question, ""));
    EXPECT_EQ(ui.messageBox("Done", NdfFeedback::Buttons::Ok, NdfFeedback::Icon::None, ""), NdfFeedback::Answer::Ok);
    // Every box is recorded, whether its answer came from the queue or from the default.
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.boxes[0].title, "K7R Tracewise");
    EXPECT_EQ(ui.boxes[0].buttons, NdfFeedback::Buttons::YesNo);
    ui.setProgressLabel("Writing NDFs...");
    ui.pumpEvents();
    // Calls are logged in order, so the pump comes last, after the label was set.
    EXPECT_EQ(ui.calls.back(), "pump");
    EXPECT_EQ(ui.label, "Writing NDFs...");
}
