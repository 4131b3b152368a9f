/*
 * Covers the two ways a failed check can go: with a recorder in place the failure is noted and the
 * caller goes on, and with the default handler an AssertFailure is thrown. The handler is shared
 * by the whole program, so a recorder must end with its test, or the later tests that expect the
 * throw would meet it instead.
 */
#include <gtest/gtest.h>

#include "AssertRecorder.h"
#include "app/Assert.h"
#include "app/AssertFailure.h"
#include "compat/Error.h"

TEST(Assert, TrueConditionReachesNoHandler) {
    AssertRecorder recorder;
    Assert::check(true, "mdlMain.getNextFov()");
    EXPECT_TRUE(recorder.places.empty());
}

TEST(Assert, RecordingHandlerGetsThePlaceAndTheCallerGoesOn) {
    AssertRecorder recorder;
    Assert::check(false, "DirectoryUtilk7r.getPanelNdfDirectory()");
    Assert::check(false, "StringTokenizer.getNextToken()");
    EXPECT_EQ(recorder.places,
              (std::vector<std::string>{"DirectoryUtilk7r.getPanelNdfDirectory()", "StringTokenizer.getNextToken()"}));
}

TEST(Assert, DefaultHandlerThrowsTheAssertFailure) {
    try {
        Assert::check(false, "clsLandPattern.addPad()");
        FAIL() << "no error raised";
    } catch (const AssertFailure& e) {
        EXPECT_EQ(e.number, compat::err::InvalidArgument);
        EXPECT_EQ(e.description, "Assert Failure");
        EXPECT_EQ(e.source, "n/a");
        EXPECT_EQ(e.message, "Assert failure in clsLandPattern.addPad()");
        EXPECT_EQ(e.where, "clsLandPattern.addPad()");
        EXPECT_STREQ(e.what(), "Assert failure in clsLandPattern.addPad()");
    }
    // Caught as compat::Error, the general type, so code that handles only that type receives a
    // failed assertion too.
    EXPECT_THROW(Assert::check(false, "x.y()"), compat::Error);
}

TEST(Assert, RemovingTheRecorderRestoresTheDefault) {
    { AssertRecorder recorder; }
    EXPECT_THROW(Assert::check(false, "x.y()"), AssertFailure);
}
