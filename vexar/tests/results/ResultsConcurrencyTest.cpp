// Two threads add results and maps and run the ready post-processing
// commands while a third queries the collection: every count and order holds.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include <boost/shared_ptr.hpp>

#include "ResultsFixture.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/results/PostProcessorCommand.h"
#include "vexarlib/results/PostProcessorDispatcher.h"

namespace {

using restest::collection;
using restest::Legacy;
using restest::result;

// These counts fix the totals checked at the end: 40 components of 4 pins make 160 joints, and 8
// results for each make 1280.
constexpr int components = 40;
constexpr int pins = 4;
constexpr int perJoint = 8;  // 4 SPC, then 4 defect results

// Guards ranWithResults, because both writer threads call runReadyAlgorithms and so either may run
// a command.
std::mutex ranMutex;
std::map<int, int> ranWithResults;  // component -> SPC results it saw

// Looks its component up in the shared collection when it runs and adds the number of SPC results
// found there to ranWithResults. A run before the component is complete would therefore leave a
// count below 16.
class CountingCommand : public PostProcessorCommand {
public:
    explicit CountingCommand(int component) : PostProcessorCommand("BGA_OPEN", std::to_string(component), 0), c_(component) {}
    void execute() override {
        std::vector<int> pinNumbers;
        collection().getPinNumbersForComponent(c_, pinNumbers);
        int seen = 0;
        for (int pin : pinNumbers) {
            std::vector<Result*> r;
            collection().getSpcResults(c_, pin, r);
            seen += static_cast<int>(r.size());
        }
        std::lock_guard<std::mutex> lock(ranMutex);
        // Adding instead of assigning makes a repeated run visible: two runs on a complete
        // component would leave 32, not 16.
        ranWithResults[c_] += seen;
    }

private:
    int c_;
};

// Fills one half of the components. The step of 2 from a start of 0 or 1 gives one thread the even
// and the other the odd components, so no joint is written by both.
void inspect(int first, int view) {
    for (int c = first; c < components; c += 2) {
        for (int p = 1; p <= pins; ++p) {
            // Joint numbers are dense and unique: component 3, pin 2 gives 3 * 4 + 2 - 1 = 13.
            const int joint = c * pins + p - 1;
            collection().mapSortedJointNumberToComponentAndPinNumber(joint, c, p);
            collection().mapSortedJointNumberToViewRelativePinNumber(joint, p - 1);
            collection().mapSortedJointNumberToViewNumber(joint, view);
            collection().mapComponentNumberToViewNumber(c, view);
            collection().setNumberOfPinsForComponent(c, pins);
            // An equal command is registered for each of the 4 pins, yet the final check expects
            // 16 results seen, not 64, so the four registrations have to end in a single run.
            PostProcessorDispatcher::getInstance()->registerCommand(
                boost::shared_ptr<PostProcessorCommand>(new CountingCommand(c)));
            for (int k = 0; k < perJoint; ++k) {
                const bool defect = k >= 4;
                // On every seventh joint all four defect results fail, which must still count as
                // one bad joint.
                const bool fails = defect && joint % 7 == 0;
                collection().addResult(joint, -1, defect ? "D" + std::to_string(k) : "S" + std::to_string(k),
                                       result(defect ? DEFECT_RESULT : SPC_RESULT, static_cast<float>(k),
                                              Legacy{1, 1, 1, 0x84, 0, static_cast<uint8_t>(k)}, !fails));
            }
            // Counted only after all 8 results of this pin are in. Moved before the loop, the
            // fourth pin's count could complete the component while its SPC results were still
            // absent.
            incrementComponentToPinsWithSpcCompleteMap(c);
            PostProcessorDispatcher::getInstance()->runReadyAlgorithms();
        }
    }
}

TEST(ResultsConcurrencyTest, TwoWritersAQueryAndCommands) {
    enginetest::EngineHarness h;
    ASSERT_EQ(h.engine().Init(), 0u);
    collection().clear();
    PostProcessorDispatcher::getInstance()->clearCommands();
    ranWithResults.clear();
    std::atomic<bool> done{false};
    std::atomic<int> queries{0};
    std::thread reader([&] {
        std::vector<int> joints, slices, pinNumbers;
        std::vector<Result*> results;
        while (!done.load()) {
            collection().getAvailableSortedJointNumbers(joints);
            for (std::size_t i = 0; i < joints.size(); i += 17) {
                collection().getResults(joints[i], results);
                // The values are added as 0 to 7, so even a half-filled joint must read in rising
                // order. Starting at 1 lets empty and single-entry lists pass.
                for (std::size_t k = 1; k < results.size(); ++k)
                    if (results[k - 1]->getValue() > results[k]->getValue()) ADD_FAILURE() << "order of joint " << joints[i];
                collection().getAvailableSlicesForJoint(joints[i], slices);
            }
            collection().getPinNumbersForComponent(3, pinNumbers);
            (void)collection().getResultCount();
            ++queries;
        }
    });
    std::thread a(inspect, 0, 1), b(inspect, 1, 2);
    a.join();
    b.join();
    // Set after both writers are joined, so the reader keeps querying while they write. It is
    // joined too before the checks below read the collection.
    done = true;
    reader.join();

    const int joints = components * pins;
    EXPECT_GT(queries.load(), 0);
    EXPECT_EQ(collection().getProcessedJointCount(), joints);
    EXPECT_EQ(collection().getResultCount(), joints * perJoint);
    int bad = 0;
    // Counts 0, 7 and so on up to 154, which is 23 joints.
    for (int j = 0; j < joints; ++j) bad += j % 7 == 0;
    EXPECT_EQ(collection().getBadJointCount(), bad);
    std::vector<int> views;
    collection().getContainingViewsForComponent(5, views);
    // Component 5 is odd and so belongs to the writer of view 2. It was mapped once for each pin
    // but must be listed once.
    EXPECT_EQ(views, (std::vector<int>{2}));
    for (int j = 0; j < joints; ++j) {
        std::vector<Result*> spc, defects;
        collection().getSpcResults(j, spc);
        collection().getDefectResults(j, defects);
        ASSERT_EQ(spc.size(), 4u);
        ASSERT_EQ(defects.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(spc[k]->getValue(), k);
            EXPECT_EQ(defects[k]->getValue(), 4 + k);
        }
    }
    // Every command ran once, when its component was complete.
    ASSERT_EQ(ranWithResults.size(), static_cast<std::size_t>(components));
    for (const auto& [c, seen] : ranWithResults) EXPECT_EQ(seen, pins * 4) << "component " << c;
    EXPECT_TRUE(PostProcessorDispatcher::getInstance()->registeredCommands().empty());
    // The collection is a shared instance, so it is emptied for whatever uses it next.
    collection().clear();
}

}  // namespace
