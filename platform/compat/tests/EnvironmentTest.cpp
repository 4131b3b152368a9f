/*
 * Checks that overrides of environment variables stack by scope, hide the process's own values and
 * vanish when their scope ends, and that the home folder follows the same overrides. The first two
 * tests set a real variable through twtest::ScopedEnv and lay ScopedEnvironment objects over it,
 * so nested blocks and the order of destruction decide each answer.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "compat/Environment.h"

using compat::ScopedEnvironment;

TEST(Environment, ScopesAnswerInnermostFirstAndRestoreOnExit) {
    twtest::ScopedEnv real("TW_ENV_TEST_A", "process");
    EXPECT_EQ(compat::environmentVariable("TW_ENV_TEST_A"), "process");
    {
        ScopedEnvironment outer({{"TW_ENV_TEST_A", "outer"}, {"TW_ENV_TEST_B", "b"}});
        {
            // nullopt hides the name instead of letting the lookup fall through to "outer" or
            // "process".
            ScopedEnvironment inner("TW_ENV_TEST_A", std::nullopt);
            EXPECT_EQ(compat::findEnvironmentVariable("TW_ENV_TEST_A"), std::nullopt);
            EXPECT_EQ(compat::environmentVariable("TW_ENV_TEST_A"), "");
            EXPECT_EQ(compat::environmentVariable("TW_ENV_TEST_B"), "b");  // inherited from the outer scope
        }
        EXPECT_EQ(compat::environmentVariable("TW_ENV_TEST_A"), "outer");
    }
    EXPECT_EQ(compat::environmentVariable("TW_ENV_TEST_A"), "process");
}

TEST(Environment, IsolatedScopeUnsetsEverythingElse) {
    twtest::ScopedEnv real("TW_ENV_TEST_A", "process");
    ScopedEnvironment scope({{"TW_ENV_TEST_B", ""}}, ScopedEnvironment::Others::Unset);
    EXPECT_EQ(compat::findEnvironmentVariable("TW_ENV_TEST_A"), std::nullopt);
    // A variable set to the empty text still counts as set, unlike TEST_A above, which gives
    // nullopt.
    EXPECT_EQ(compat::findEnvironmentVariable("TW_ENV_TEST_B"), std::optional<std::string>(""));
    scope.set("TW_ENV_TEST_A", "later");
    EXPECT_EQ(compat::environmentVariable("TW_ENV_TEST_A"), "later");
}

TEST(Environment, OddNamesReadAsUnset) {
    EXPECT_EQ(compat::findEnvironmentVariable(""), std::nullopt);
    EXPECT_EQ(compat::findEnvironmentVariable("A=B"), std::nullopt);
}

TEST(Environment, HomeFolderFollowsHomeAndFallsBack) {
    {
        ScopedEnvironment scope("HOME", "/home/someone");
        EXPECT_EQ(compat::homeFolder(), "/home/someone");
    }
    // The fallback folder depends on the machine, so the test asks just for a non-empty answer.
    ScopedEnvironment scope("HOME", std::nullopt);
    EXPECT_FALSE(compat::homeFolder().empty());
}
