// The board cache of an NDF load: side names without regard to case, one load's
// names only, and the checks on a name added twice or never added.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Assert.h"
#include "model/clsBoard.h"
#include "ndf/NdfLoadContext.h"

namespace {

// Checks the board cache behind the free functions of mdlNDFLoad, and the starting values of
// NdfLoadContext. The cache outlives a single test, so both cache tests call resetBoardCache()
// before they add boards. The first lookup here comes ahead of that reset and expects nothing, and
// ChecksNameTheLookup leaves B1_A1 behind, so in a shared process this test has to run before it.
TEST(BoardCache, SideNamesFindTheirBoardUntilTheNextLoad) {
    EXPECT_FALSE(mdlNDFLoad::boardExists("B1_A1"));  // before the first load
    mdlNDFLoad::resetBoardCache();
    auto board = std::make_shared<clsBoard>();
    mdlNDFLoad::addBoard("b1_a1", board);
    mdlNDFLoad::addBoard("B1_B1", board);
    EXPECT_TRUE(mdlNDFLoad::boardExists("B1_A1"));
    EXPECT_TRUE(mdlNDFLoad::boardExists("b1_A1"));
    EXPECT_EQ(mdlNDFLoad::getBoard("b1_b1"), board);

    // Starts a second load: without it B1_A1 would still be found below.
    mdlNDFLoad::resetBoardCache();
    auto second = std::make_shared<clsBoard>();
    mdlNDFLoad::addBoard("B2_A2", second);
    EXPECT_FALSE(mdlNDFLoad::boardExists("B1_A1"));
    EXPECT_EQ(mdlNDFLoad::getBoard("B2_A2"), second);
}

TEST(BoardCache, ChecksNameTheLookup) {
    std::vector<std::string> failures;
    // The handler writes into the local `failures`, so the previous one must be back in place
    // before this test returns.
    auto previous = Assert::setFailureHandler([&](std::string_view where) { failures.emplace_back(where); });
    mdlNDFLoad::resetBoardCache();
    auto board = std::make_shared<clsBoard>();
    mdlNDFLoad::addBoard("B1_A1", board);
    // The same name in another case, with another board: the first board stays, as the next line
    // shows.
    mdlNDFLoad::addBoard("b1_a1", std::make_shared<clsBoard>());
    EXPECT_EQ(mdlNDFLoad::getBoard("B1_A1"), board);
    EXPECT_EQ(mdlNDFLoad::getBoard("NOWHERE"), nullptr);
    Assert::setFailureHandler(std::move(previous));
    // Two reports in all, for the name added twice and for NOWHERE, and both carry the name of
    // getBoard.
    EXPECT_EQ(failures, (std::vector<std::string>{"mdlNdfLoad.getBoard()", "mdlNdfLoad.getBoard()"}));
}

TEST(NdfLoadContext, StartsAsALoadExpects) {
    const NdfLoadContext context;
    EXPECT_EQ(context.intUnit, 1);
    EXPECT_EQ(context.dblPanelXExtent, 0.0);
    EXPECT_EQ(context.intBoardInstanceCounter, 1);
    EXPECT_TRUE(context.fiducials.empty() && context.sideNames.empty() && context.boardNameMapping.empty());
}

}  // namespace
