/*
 * Runs the error log, the assertion handler, the step logs and the end of the program against a
 * temporary release tree. An error is formatted into a block and written to the log; if asked for,
 * a box shows it, and then the program ends unless debug mode is on and the user answers Yes. The
 * scripted user interface supplies the answers and keeps the boxes, and the end hook turns the end
 * of the program into a status that a test can compare. The debug and terminating flags are
 * global, so the fixture sets them before each of its tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScopedDirectories.h"
#include "ScopedEndHook.h"
#include "TestSupport.h"
#include "app/Assert.h"
#include "app/AssertLogHandler.h"
#include "app/FileUtilk7r.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlTimeReport.h"
#include "compat/DateTime.h"
#include "compat/LocaleSymbols.h"
#include "ui/testing/ScopedScriptedUi.h"

namespace fs = std::filesystem;

namespace {

const char* kQuestion = "You are currently in debug mode.\r\nWould you like to log the error without exiting Tracewise?";

// A release tree with its log folder, a fixed clock, English-US symbols, the
// scripted user interface and an end of the program that throws.
class ErrorLogTest : public ::testing::Test {
protected:
    ErrorLogTest() : symbols_(compat::LocaleSymbols::englishUS()) {
        // The tree must exist and be the root before anything is logged, since the log path is
        // built from it.
        ScopedDirectories::makeReleaseTree(tree_.path());
        ScopedDirectories::useRoot(tree_.str());
        mdlMain::g_blnDebug = false;
        mdlMain::g_blnTerminating = false;
        // 14:07:09 appears in the step logs as 2:07:09 PM; with a running clock neither those
        // texts nor the golden log could be compared.
        compat::DateTime::setClock([] { return compat::DateTime{2024, 3, 5, 14, 7, 9}; });
        // Setting a handler returns the one it replaces. That one is saved for the destructor
        // before the handler that writes to the log is installed.
        previousAssert_ = Assert::setFailureHandler({});
        Assert::installAssertHandler();
    }
    ~ErrorLogTest() override {
        // The handler and the clock belong to the whole program and would otherwise stay in force
        // for the tests that follow.
        Assert::setFailureHandler(std::move(previousAssert_));
        compat::DateTime::setClock({});
    }

    std::string logPath() const { return tree_.str() + "/Rxx/log/tracewise.log"; }
    // A log that was never written reads as empty, so tests for "nothing logged" need no file.
    std::string logText() const { return fs::exists(logPath()) ? twtest::readFileBytes(logPath()) : std::string(); }

    // logError with the callers' log name; returns the message as it comes back.
    std::string log(const std::string& message, bool show, bool exit, std::string* logName = nullptr) {
        // logError changes both the name and the message it is given, so it gets local copies and
        // the caller's text stays as it was.
        std::string name = "TracewiseErr.log";
        std::string text = message;
        FileUtilk7r::logError(name, text, false, "Subscript out of range", "9", "mdlMain", show, exit);
        if (logName) *logName = name;
        return text;
    }

    twtest::TempDir tree_;
    ScopedDirectories dirs_;
    compat::ScopedLocaleSymbols symbols_;
    ScopedEndHook end_;
    ui::test::ScopedScriptedUi ui_;
    Assert::FailureHandler previousAssert_;
};

std::string replaceAll(std::string s, const std::string& what, const std::string& with) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again: "aba" with "a" to "aa" becomes "aabaa". The searched text must
    // not be empty.
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

}  // namespace

TEST_F(ErrorLogTest, TwoErrorsAndAnAssertionMatchTheGoldenLog) {
    log("Error in mdlMain.getNextFov", false, false);
    log("Error in frmStepPanelization:cmdFinish_Click\r\n", false, false);
    // The assertion ends the program with status 1, as debug mode is off and nobody is asked.
    EXPECT_EQ(endStatusOf([] { Assert::check(false, "DirectoryUtilk7r.getPanelNdfDirectory()"); }), 1);
    EXPECT_TRUE(mdlMain::g_blnTerminating);
    // The one box belongs to the assertion; the two errors before it were logged without one.
    ASSERT_EQ(ui_->messages().size(), 1u);
    EXPECT_EQ(ui_->messages()[0].title, "Error Message");
    EXPECT_EQ(ui_->messages()[0].icon, ui::MsgIcon::Critical);
    // The temporary folder has a new name in each run, so its path is replaced by a fixed mark
    // before the comparison.
    EXPECT_TRUE(twtest::matchesGolden("tracewise/tests/app/golden/tracewise.log",
                                      replaceAll(logText(), logPath(), "@LOG@")));
}

TEST_F(ErrorLogTest, LogNameAndMessageComeBackFilled) {
    std::string name;
    const std::string message = log("Error in mdlMain.x", false, false, &name);
    // The name handed in was TracewiseErr.log, but it comes back as the full path of
    // tracewise.log.
    EXPECT_EQ(name, logPath());
    // The log holds just this one block. Its last two characters are the line end, which the
    // returned message has only once, before the "Error logged in" line.
    const std::string block = logText().substr(0, logText().size() - 2);
    EXPECT_EQ(message, block + "\r\nError logged in " + logPath());
    EXPECT_TRUE(ui_->messages().empty());  // a quiet record
}

TEST_F(ErrorLogTest, BoxAndEndByModeAndAnswer) {
    struct Case {
        const char* name;
        bool debug, show, exit;
        std::optional<ui::MsgResult> answer;  // to the debug question
        int status;                           // -1: the caller goes on
    };
    // The question needs both debug mode and a request to end; with either one missing, the
    // request alone decides. Only Yes to the question keeps the program running.
    const Case cases[] = {
        {"quiet record", false, false, false, std::nullopt, -1},
        {"box without end", false, true, false, std::nullopt, -1},
        {"end without a question", false, true, true, std::nullopt, 1},
        {"end without a box", false, false, true, std::nullopt, 1},
        {"debug: Yes goes on", true, true, true, ui::MsgResult::Yes, -1},
        {"debug: No ends", true, true, true, ui::MsgResult::No, 1},
        {"debug without end asks nothing", true, true, false, std::nullopt, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_->clearRecords();
        mdlMain::g_blnDebug = c.debug;
        // A row that ended the program leaves the flag set, which would spoil the check of the
        // next row.
        mdlMain::g_blnTerminating = false;
        if (c.answer) {
            // The error box comes first and takes an answer of its own.
            if (c.show) ui_->answerMessage(ui::MsgResult::Ok, std::nullopt, "Error Message");
            // Queued after the answer to the error box, in the order in which the two boxes
            // appear.
            ui_->answerMessage(*c.answer, kQuestion, "Tracewise Debug Mode Query");
        }
        std::string message;
        // When the program ends, the hook throws out of log and the message stays empty, so the
        // text is compared further down only for status -1.
        EXPECT_EQ(endStatusOf([&] { message = log("Error in mdlMain.x", c.show, c.exit); }), c.status);
        EXPECT_EQ(mdlMain::g_blnTerminating, c.status == 1);
        const auto boxes = ui_->messages();
        // One box for the error and one for the question: "debug: Yes goes on" gives two, "quiet
        // record" none.
        ASSERT_EQ(boxes.size(), (c.show ? 1u : 0u) + (c.answer ? 1u : 0u));
        if (c.show) {
            EXPECT_EQ(boxes[0].title, "Error Message");
            EXPECT_EQ(boxes[0].buttons, ui::MsgButtons::Ok);
            EXPECT_EQ(boxes[0].text.rfind("An internal software error has occurred.\r\n", 0), 0u);
            if (c.status == -1) {
                EXPECT_EQ(boxes[0].text + "\r\nError logged in " + logPath(), message);
            }
        }
        if (c.answer) {
            EXPECT_EQ(boxes.back().buttons, ui::MsgButtons::YesNo);
            EXPECT_EQ(boxes.back().icon, ui::MsgIcon::None);
        }
    }
}

TEST_F(ErrorLogTest, AssertionsInDebugMayGoOnAndTrueConditionsWriteNothing) {
    Assert::check(true, "x.y()");
    EXPECT_EQ(logText(), "");
    mdlMain::g_blnDebug = true;
    // Two boxes, two answers: Ok closes the error box, and Yes to the question lets the caller go
    // on, hence -1.
    ui_->answerMessage(ui::MsgResult::Ok).answerMessage(ui::MsgResult::Yes, kQuestion);
    EXPECT_EQ(endStatusOf([] { Assert::check(false, "StringTokenizer.getNextToken()"); }), -1);
    // An assertion has no error number or source of its own, so both lines read n/a.
    EXPECT_NE(logText().find("Assert failure in StringTokenizer.getNextToken()\r\n\r\nErr.Description: Assert Failure"
                             "\r\nErr.Number: n/a\r\nErr.Source: n/a\r\n"),
              std::string::npos);
}

TEST_F(ErrorLogTest, OverwriteReplacesTheLog) {
    log("first", false, false);
    std::string name, message = "second";
    FileUtilk7r::logError(name, message, true, "d", "1", "s", false, false);
    EXPECT_EQ(logText().find("first"), std::string::npos);
    EXPECT_NE(logText().find("second"), std::string::npos);
}

TEST_F(ErrorLogTest, AMissingLogFolderLosesTheBlockButTheBoxShowsAndTheProgramEnds) {
    fs::remove_all(tree_.path() / "Rxx" / "log");
    EXPECT_EQ(endStatusOf([&] { log("Error in mdlMain.x", true, true); }), 1);
    EXPECT_EQ(ui_->messages().size(), 1u);
    // The folder is not made again by the attempt to write.
    EXPECT_FALSE(fs::exists(tree_.path() / "Rxx" / "log"));
}

TEST_F(ErrorLogTest, TextsWithoutACodePageFormAreWrittenAsQuestionMarks) {
    log("Error in Ω é", false, false);
    // The log has one byte for each character: é is 0xE9 in the code page, while Ω has no place
    // there and becomes a question mark.
    EXPECT_NE(logText().find("Error in ? \xE9\r\n"), std::string::npos);
}

TEST_F(ErrorLogTest, ReportStepLogsAFailedStepAndGoesOnWhenAllowed) {
    // A step that does not throw gives True and leaves no trace in the log.
    EXPECT_TRUE(FileUtilk7r::reportStep("Error in mdlMain.a", [] {}));
    EXPECT_EQ(logText(), "");
    mdlMain::g_blnDebug = true;
    ui_->answerMessage(ui::MsgResult::Ok).answerMessage(ui::MsgResult::Yes, kQuestion);
    // False tells the caller that the step failed although the program goes on; the number, source
    // and text of the error reach the log unchanged.
    EXPECT_FALSE(FileUtilk7r::reportStep("Error in mdlMain.b", [] {
        throw compat::Error(compat::err::FileNotFound, "compat", "File not found: \"x\"");
    }));
    EXPECT_NE(logText().find("Error in mdlMain.b\r\nErr.Description: File not found: \"x\"\r\nErr.Number: 53\r\n"
                             "Err.Source: compat\r\n"),
              std::string::npos);
    mdlMain::g_blnDebug = false;
    // A standard exception carries no number, so it is logged as 51 with its what() text. Debug
    // mode is off again, so the program ends without a question.
    EXPECT_EQ(endStatusOf([] { FileUtilk7r::reportStep("Error in mdlMain.c", [] { throw std::runtime_error("boom"); }); }),
              1);
    EXPECT_NE(logText().find("Err.Description: boom\r\nErr.Number: 51\r\n"), std::string::npos);
}

TEST_F(ErrorLogTest, StepLogsGoToTheLogFolderOrTheGivenPath) {
    std::string name = "LogFOV.log";
    mdlTimeReport::writeTimeReport(name, "Start FOV\r\n", true);
    // A bare name is completed to a path in the log folder and handed back, so the next call goes
    // on with the full path.
    EXPECT_EQ(name, tree_.str() + "/Rxx/log/LogFOV.log");
    mdlTimeReport::writeTimeReport(name, "End FOV", false);
    // Each entry is the time, a tab, the text and a line end. The first text brought a line end of
    // its own, which leaves the empty line between the two.
    EXPECT_EQ(twtest::readFileBytes(name), "2:07:09 PM\tStart FOV\r\n\r\n2:07:09 PM\tEnd FOV\r\n");
    // Starting anew replaces the file.
    mdlTimeReport::writeTimeReport(name, "Start FOV", true);
    EXPECT_EQ(twtest::readFileBytes(name), "2:07:09 PM\tStart FOV\r\n");

    const std::string absolute = tree_.str() + "/elsewhere.log";
    std::string given = absolute;
    mdlTimeReport::writeTimeReport(given, "Start Export", false);
    // A full path is used as given and not moved to the log folder.
    EXPECT_EQ(given, absolute);
    EXPECT_EQ(twtest::readFileBytes(absolute), "2:07:09 PM\tStart Export\r\n");

    // A folder that does not exist loses the entry silently.
    std::string missing = tree_.str() + "/none/x.log";
    mdlTimeReport::writeTimeReport(missing, "lost", false);
    EXPECT_FALSE(fs::exists(missing));
}

TEST(exitApplication, ClosesWindowsInOrderThenEndsWithTheStatus) {
    ScopedDirectories dirs;
    ScopedEndHook end;
    std::vector<std::string> closed;
    mdlMain::registerWindowCloser([&] { closed.push_back("frmPlexoraControlPanel"); });
    mdlMain::registerWindowCloser([&] {
        closed.push_back("frmPlexoraGraphicPanel");
        // The failure of one window must not keep the next one from closing, so the third name is
        // still expected in the list.
        throw std::runtime_error("cannot close");
    });
    mdlMain::registerWindowCloser([&] {
        // The flag is already set while the windows close, so a closer can tell the end of the
        // program from a single window being closed.
        EXPECT_TRUE(mdlMain::g_blnTerminating);
        closed.push_back("mdiPlexora");
    });
    mdlMain::g_blnTerminating = false;
    EXPECT_EQ(endStatusOf([] { mdlMain::exitApplication(); }), 0);
    EXPECT_EQ(closed, (std::vector<std::string>{"frmPlexoraControlPanel", "frmPlexoraGraphicPanel", "mdiPlexora"}));
    // A status given by the caller is passed on; without one it is 0, as above.
    EXPECT_EQ(endStatusOf([] { mdlMain::exitApplication(1); }), 1);
}
