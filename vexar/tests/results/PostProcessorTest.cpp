// Post-processing commands: registration, readiness by the SPC-complete
// pins of a component, the rule that puts a component's voids before its
// opens, and the end of the process without an engine.

#include <gtest/gtest.h>

#include <thread>

#include <boost/shared_ptr.hpp>

#include "ResultsFixture.h"
#include "utilkit/UtilkitHook.h"
#include "vexarlib/results/CIASRsltsCons.h"
#include "vexarlib/results/PostProcessorCommand.h"
#include "vexarlib/results/PostProcessorDispatcher.h"

namespace {

// The commands append to this list as they run, so it records both which ones ran and in what
// order. It is shared by all tests here and emptied in SetUp.
std::vector<std::string> executed;

// Stands in for a real command: the component number becomes the test subject as text, and running
// it only leaves a trace in executed.
class TestCommand : public PostProcessorCommand {
public:
    TestCommand(const std::string& name, int component) : PostProcessorCommand(name, std::to_string(component), 7) {}
    void execute() override { executed.push_back(getName() + " " + getTestSubject()); }
};

// Every call makes a new object, so two commands with the same name and component are equal by
// content and not by pointer. The duplicate checks below depend on that.
boost::shared_ptr<PostProcessorCommand> command(const std::string& name, int component) {
    return boost::shared_ptr<PostProcessorCommand>(new TestCommand(name, component));
}

// Registers its own name and subject again, and a void of component 15.
class RegisteringCommand : public TestCommand {
public:
    RegisteringCommand() : TestCommand("BGA_OPEN", 12) {}
    void execute() override {
        TestCommand::execute();
        PostProcessorDispatcher::getInstance()->registerCommand(command("BGA_OPEN", 12));
        PostProcessorDispatcher::getInstance()->registerCommand(command("BGA_VOID", 15));
    }
};

// The dispatcher is a single shared instance and the results are shared too, so commands and pin
// totals left by one test would reach the next without the clearing in SetUp. Init must come
// first, because pins() goes through the engine.
class PostProcessorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(h.engine().Init(), 0u);
        dispatcher().clearCommands();
        restest::collection().clear();
        pins().clear();
        executed.clear();
    }
    // Touches the dispatcher and not the pins, which belong to the engine: one test has destroyed
    // its engine by the time this runs.
    void TearDown() override { dispatcher().clearCommands(); }
    static PostProcessorDispatcher& dispatcher() { return *PostProcessorDispatcher::getInstance(); }
    SpcCompletePinMap& pins() { return h.engine().getRsltsCons()->getComponentToPinsWithSpcCompleteMap(); }
    std::vector<std::string> registered() {
        std::vector<std::string> out;
        for (const auto& c : dispatcher().registeredCommands()) out.push_back(c->getName() + " " + c->getTestSubject());
        return out;
    }

    enginetest::EngineHarness h;
};

TEST_F(PostProcessorTest, ACommandOfANameAndSubjectIsRegisteredOnce) {
    dispatcher().registerCommand(command("BGA_OPEN", 12));
    dispatcher().registerCommand(command("BGA_OPEN", 12));
    dispatcher().registerCommand(command("BGA_OPEN", 13));
    dispatcher().registerCommand(command("BGA_VOID", 12));
    EXPECT_EQ(registered(), (std::vector<std::string>{"BGA_OPEN 12", "BGA_OPEN 13", "BGA_VOID 12"}));
    dispatcher().unregisterCommand(dispatcher().registeredCommands().front());
    EXPECT_EQ(registered().size(), 3u);  // unregistering changes nothing
    // The cast holds because command() made every object registered here. Copying by value checks
    // that the subtype survives the copy.
    const auto copy = *static_cast<TestCommand*>(dispatcher().registeredCommands().front().get());
    EXPECT_EQ(copy.getTestSubtype(), 7);
}

TEST_F(PostProcessorTest, CommandsRunOnceTheirComponentIsComplete) {
    auto& results = restest::collection();
    // A command is ready once the completed pins reach the component's total. Component 13 needs 2
    // and 14 needs 1, while 12 has no total, so 0 of 0 is enough.
    results.setNumberOfPinsForComponent(13, 2);
    results.setNumberOfPinsForComponent(14, 1);
    dispatcher().registerCommand(command("BGA_OPEN", 12));  // no pins set, none complete: ready at once
    dispatcher().registerCommand(command("BGA_OPEN", 13));
    dispatcher().registerCommand(command("BGA_OPEN", 14));
    pins().increment(13);
    // Component 13 stands at 1 of 2 and 14 at 0 of 1, so both stay registered. A command that ran
    // is taken off the list.
    dispatcher().runReadyAlgorithms();
    EXPECT_EQ(executed, (std::vector<std::string>{"BGA_OPEN 12"}));
    EXPECT_EQ(registered(), (std::vector<std::string>{"BGA_OPEN 13", "BGA_OPEN 14"}));
    // A pin counted twice: completed above the total still runs the command.
    pins().increment(14);
    pins().increment(14);
    pins().increment(13);
    dispatcher().runReadyAlgorithms();
    EXPECT_EQ(executed, (std::vector<std::string>{"BGA_OPEN 12", "BGA_OPEN 13", "BGA_OPEN 14"}));
    EXPECT_TRUE(registered().empty());
    // Component 12 was never incremented, yet it has an entry of 0 after the runs. Component 14
    // keeps its surplus count of 2.
    EXPECT_EQ(pins().snapshot(), (std::map<int, int>{{12, 0}, {13, 2}, {14, 2}}));
}

TEST_F(PostProcessorTest, CommandsRegisteredWhileCommandsRunWaitForTheNextRun) {
    dispatcher().registerCommand(boost::shared_ptr<PostProcessorCommand>(new RegisteringCommand));
    // The running command registers two others. The void of component 15 is new and has no pins to
    // wait for, but it still has to wait for the second run, so a run can't be prolonged by its
    // own commands.
    dispatcher().runReadyAlgorithms();
    EXPECT_EQ(executed, (std::vector<std::string>{"BGA_OPEN 12"}));
    EXPECT_EQ(registered(), (std::vector<std::string>{"BGA_VOID 15"}));  // the running one's twin is dropped
    dispatcher().runReadyAlgorithms();
    EXPECT_EQ(executed, (std::vector<std::string>{"BGA_OPEN 12", "BGA_VOID 15"}));
    // A command that ran may be registered again.
    dispatcher().registerCommand(command("BGA_OPEN", 12));
    dispatcher().registerCommand(command("BGA_VOID", 15));
    EXPECT_EQ(registered(), (std::vector<std::string>{"BGA_OPEN 12", "BGA_VOID 15"}));
}

TEST_F(PostProcessorTest, AnotherThreadsPinsCountOnceItPublishesThem) {
    restest::collection().setNumberOfPinsForComponent(13, 1);
    dispatcher().registerCommand(command("BGA_OPEN", 13));
    // join() has already ordered the two threads, so the pin is not missed through a race: an
    // increment stays with its thread until publishPending is called there.
    std::thread([&] { pins().increment(13); }).join();
    dispatcher().runReadyAlgorithms();
    EXPECT_TRUE(executed.empty());
    std::thread([&] {
        pins().increment(13);
        pins().publishPending();
    }).join();
    dispatcher().runReadyAlgorithms();
    EXPECT_EQ(executed, (std::vector<std::string>{"BGA_OPEN 13"}));
}

TEST_F(PostProcessorTest, VoidsRunBeforeTheOpensOfTheirComponent) {
    dispatcher().registerCommand(command("BGA_OPEN", 12));
    dispatcher().registerCommand(command("BGA_OPEN", 13));
    dispatcher().registerCommand(command("BGA_VOID", 12));
    // The open of component 12 was registered first but has a void pending, so it is put off until
    // after the others. The open of 13 has no void and keeps its place ahead of it.
    dispatcher().executeRegisteredCommands();
    EXPECT_EQ(executed, (std::vector<std::string>{"BGA_VOID 12", "BGA_OPEN 13", "BGA_OPEN 12"}));
    EXPECT_EQ(registered().size(), 3u);  // they stay registered
}

// Records the message box and the exit request instead of carrying them out, so the test can go on
// and inspect them. The exit code starts at -1 to tell no request from a request with some code.
class CatchingHook : public UtilkitHook {
public:
    void messageBox(const std::string& m, const std::string& t) override { box = t + ": " + m; }
    void exitProcess(int code) override { exitCode = code; }
    std::string box;
    int exitCode = -1;
};

TEST_F(PostProcessorTest, WithoutAnEngineTheProcessEnds) {
    h.destroyEngine();
    CatchingHook hook;
    // The hook must be in place before the run, or the fatal error would reach the real exit.
    UtilkitHook::setHook(&hook);
    dispatcher().registerCommand(command("BGA_OPEN", 12));
    testing::internal::CaptureStdout();
    // Because the hook returns, control comes back here after the fatal error. The waiting command
    // must still not have run, which the last check confirms.
    dispatcher().runReadyAlgorithms();
    const std::string out = testing::internal::GetCapturedStdout();
    // The hook is a local object, so it has to be unset before the test returns; otherwise a
    // dangling pointer would remain set.
    UtilkitHook::setHook(nullptr);
    EXPECT_EQ(hook.exitCode, 1);
    EXPECT_NE(out.find("ERROR: Assertion \"pVOZInstance != NULL\" failed in file src\\vexarlib\\PostProcessorDispatcher"),
              std::string::npos);
    EXPECT_NE(hook.box.find("Fatal Error - contact K7R support"), std::string::npos);
    EXPECT_TRUE(executed.empty());
}

}  // namespace
