/*
 * Runs the coverage report command from the choice of a file to the bytes on disk, with the user's
 * answers scripted in advance. The fixture starts the shell with an open project, and each test
 * queues its answers before calling generateCoverageReport, since the dialogs take them during the
 * call. The recorded dialog calls and messages are then checked together with the file and the
 * remembered folder in g_clsPlexora->strReportPath. That folder links one call to the next,
 * because it decides where the following dialog opens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ShellTestSupport.h"
#include "TestSupport.h"
#include "app/clsPlexora.h"
#include "compat/Environment.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "shell/main/mdlGenerateCoverageReportDialog.h"

namespace fs = std::filesystem;
using mdlGenerateCoverageReport::generateCoverageReport;

namespace {

const char* const kQuestionEnd = " already exists, would you like to overwrite it?";

class CoverageDialog : public ::testing::Test {
protected:
    CoverageDialog() {
        EXPECT_EQ(box_.start(), 0);
        box_.openProject();
    }
    ui::ScriptedUi& ui() { return box_.ui(); }
    // Argument 2 of the recorded call is the folder the dialog opens in; the result is empty if no
    // dialog was shown.
    std::string initDirOfLastDialog() {
        const auto calls = ui().calls("fileSave");
        return calls.empty() ? std::string() : calls.back().args[2];
    }

    ShellSandbox box_;
    twtest::TempDir reports_;
};

TEST_F(CoverageDialog, CancelWritesNothingAndKeepsTheReportFolder) {
    // The folder "gone" is never created, so the dialog has to open in the home folder instead.
    // That fallback must not replace the remembered path when the user cancels.
    g_clsPlexora->strReportPath = (reports_ / "gone").string();
    ui().answerFileSave({true, ""}, "Save As");
    EXPECT_FALSE(generateCoverageReport());
    EXPECT_EQ(initDirOfLastDialog(), compat::homeFolder());
    const auto call = ui().calls("fileSave").back();
    EXPECT_EQ(call.args[1], "Text Documents (*.txt)|*.txt");
    EXPECT_EQ(call.args[4], "");
    EXPECT_EQ(g_clsPlexora->strReportPath, (reports_ / "gone").string());
    EXPECT_TRUE(fs::is_empty(reports_.path()));
}

TEST_F(CoverageDialog, ANewFileIsWrittenAndAnExistingOneOnlyAfterYes) {
    g_clsPlexora->strReportPath = reports_.str();
    const fs::path report = reports_ / "coverage.txt";
    ui().answerFileSave({false, report.string()}, "Save As");
    EXPECT_TRUE(generateCoverageReport());
    EXPECT_EQ(initDirOfLastDialog(), reports_.str());
    const std::string first = twtest::readFileBytes(report);
    EXPECT_NE(first.find("Statistics for: "), std::string::npos);

    // No: nothing written, but the folder is remembered.
    twtest::TempDir other;
    const fs::path existing = other / "old.txt";
    twtest::writeFileBytes(existing, "older report");
    ui().answerFileSave({false, existing.string()}, "Save As");
    ui().answerMessage(ui::MsgResult::No, "Coverage Report: " + existing.string() + kQuestionEnd, "K7R Tracewise");
    EXPECT_FALSE(generateCoverageReport());
    EXPECT_EQ(ui().messages().back().buttons, ui::MsgButtons::YesNo);
    // The second button, No, is the default, so pressing Enter by habit does not overwrite a
    // report.
    EXPECT_EQ(ui().messages().back().defaultButton, ui::MsgDefault::Second);
    EXPECT_EQ(twtest::readFileBytes(existing), "older report");
    EXPECT_EQ(g_clsPlexora->strReportPath, other.str());

    ui().answerFileSave({false, existing.string()}, "Save As");
    ui().answerMessage(ui::MsgResult::Yes, "Coverage Report: " + existing.string() + kQuestionEnd);
    EXPECT_TRUE(generateCoverageReport());
    // The report again; only its time line may have moved on to the next second.
    const auto afterHeader = [](const std::string& text) { return text.substr(text.find("\r\n\r\n")); };
    EXPECT_EQ(afterHeader(twtest::readFileBytes(existing)), afterHeader(first));
}

TEST_F(CoverageDialog, AFailedWriteShowsTheMessageAndKeepsTheOlderReport) {
    const fs::path existing = reports_ / "old.txt";
    twtest::writeFileBytes(existing, "older report");
    // The name cannot be written in the file's code page, which makes the write fail after the
    // user has already agreed to overwrite.
    gProject->colBoards()->Item(1)->strName = "\u03A9";  // no character of the file's code page
    ui().answerFileSave({false, existing.string()}, "Save As");
    ui().answerMessage(ui::MsgResult::Yes);
    ui().answerMessage(ui::MsgResult::Ok, "There was an error generating the coverage report.", "K7R Tracewise");
    EXPECT_FALSE(generateCoverageReport());
    // The older text must still be whole, so the existing file may not be emptied before the new
    // content is known to be writable.
    EXPECT_EQ(twtest::readFileBytes(existing), "older report");
}

TEST_F(CoverageDialog, WithoutAProjectTheToolDoesNothing) {
    gProject.reset();
    EXPECT_FALSE(generateCoverageReport());
    // The return value alone would look like a cancel; the empty call list shows that no dialog
    // was opened.
    EXPECT_TRUE(ui().calls("fileSave").empty());
}

}  // namespace
