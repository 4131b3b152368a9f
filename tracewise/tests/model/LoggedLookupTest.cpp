// Name lookups whose name must exist go through the program's assertion path:
// outside the debug modes the program ends after the box; in a debug mode the
// user may go on, the lookup's own error is logged too, and the result is none.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/Assert.h"
#include "app/AssertLogHandler.h"
#include "app/ScopedDirectories.h"
#include "app/ScopedEndHook.h"
#include "fixtures/SmallProject.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "ui/testing/ScopedScriptedUi.h"

namespace {

// Runs name lookups with missing names against a small project and watches what the program's
// assertion handler does. The fixture sets up a temporary release tree, a scripted user interface
// and a hook for program end, then installs the handler. Answers must be queued before a lookup
// runs, because the boxes appear during the call. endStatusOf then tells the two paths apart: 1
// where the program ended, -1 where the lookup returned. This text is the question the debug path
// asks after an error box.
const char* kQuestion = "You are currently in debug mode.\r\nWould you like to log the error without exiting Tracewise?";

// The destructor body puts the former handler back before the members go, so the scripted
// interface and the end hook still exist at that point. Members are destroyed in reverse order,
// which leaves the temporary tree for last.
class LoggedLookupTest : public ::testing::Test {
protected:
    LoggedLookupTest() : project_(makeSmallProject()) {
        ScopedDirectories::makeReleaseTree(tree_.path());
        ScopedDirectories::useRoot(tree_.str());
        // These flags are global to the process, so each test sets them afresh and does not
        // inherit a debug mode from an earlier one.
        mdlMain::g_blnDebug = false;
        mdlMain::g_blnTerminating = false;
        // Setting an empty handler returns the one in force, which is kept for the destructor.
        // This has to come before the install, or the program's own handler would be restored.
        previousAssert_ = Assert::setFailureHandler({});
        Assert::installAssertHandler();
    }
    ~LoggedLookupTest() override { Assert::setFailureHandler(std::move(previousAssert_)); }

    std::string logText() const { return twtest::readFileBytes(tree_.str() + "/Rxx/log/tracewise.log"); }

    twtest::TempDir tree_;
    ScopedDirectories dirs_;
    ScopedEndHook end_;
    ui::test::ScopedScriptedUi ui_;
    Assert::FailureHandler previousAssert_;
    std::shared_ptr<clsProject> project_;
};

struct LookupCase {
    const char* place;
    std::function<bool(const clsProject&)> findsNone;  // looks a missing name up
};

// The place is searched for word for word in the box and the log. Objects on the way to the
// lookup, such as board 2 and component U1, must exist, since a miss there would fail under
// another place.
const LookupCase lookupCases[] = {
    {"clsBoard.getComponent()", [](const clsProject& p) { return p.colBoards()->Item("2")->getComponent("U99") == nullptr; }},
    {"clsComponent.getPinByPinName()",
     [](const clsProject& p) { return p.colBoards()->Item("2")->getComponent("U1")->getPinByPinName("Z9") == nullptr; }},
    {"clsPackage.getPinByPinName()",
     [](const clsProject& p) { return p.colPackages()->Item("BGA16")->getPinByPinName("Z9") == nullptr; }},
    {"clsLandPattern.getPadByPadName()",
     [](const clsProject& p) {
         return p.colBoards()->Item("2")->colLandPatterns()->Item("10")->getPadByPadName("Z9") == nullptr;
     }},
};

TEST_F(LoggedLookupTest, AMissingNameEndsTheProgramAfterTheBox) {
    for (const auto& c : lookupCases) {
        SCOPED_TRACE(c.place);
        ui_->clearRecords();
        // The rounds share one fixture, so the flag is lowered again before the next program end.
        mdlMain::g_blnTerminating = false;
        ui_->answerMessage(ui::MsgResult::Ok, std::nullopt, "Error Message");
        EXPECT_EQ(endStatusOf([&] { c.findsNone(*project_); }), 1);
        ASSERT_EQ(ui_->messages().size(), 1u);
        EXPECT_NE(ui_->messages()[0].text.find(std::string("Assert failure in ") + c.place), std::string::npos);
    }
}

TEST_F(LoggedLookupTest, InDebugTheScriptedYesGoesOnAndYieldsNone) {
    mdlMain::g_blnDebug = true;
    for (const auto& c : lookupCases) {
        SCOPED_TRACE(c.place);
        ui_->clearRecords();
        // The assertion, then the lookup's own error: a box and the question each.
        for (int i = 0; i < 2; ++i)
            ui_->answerMessage(ui::MsgResult::Ok, std::nullopt, "Error Message").answerMessage(ui::MsgResult::Yes, kQuestion);
        // Starts false, so it becomes true only if the lookup returned and gave no object.
        bool none = false;
        EXPECT_EQ(endStatusOf([&] { none = c.findsNone(*project_); }), -1);
        EXPECT_TRUE(none);
        // Two errors with a box and a question each make four messages.
        EXPECT_EQ(ui_->messages().size(), 4u);
        EXPECT_NE(logText().find(std::string("Error in ") + c.place + "\r\n"), std::string::npos);
    }
}

TEST_F(LoggedLookupTest, PresentNamesAskNothing) {
    auto board = project_->colBoards()->Item("2");
    EXPECT_EQ(board->getComponent("u1")->strReferenceName, "U1");
    EXPECT_EQ(board->getComponent("U1")->getPinByPinName("a1")->strName, "A1");
    EXPECT_EQ(board->colLandPatterns()->Item("11")->getPadByPadName("32")->lngNumber, 32);
    EXPECT_TRUE(ui_->messages().empty());
}

}  // namespace
