// Result records and the joint results collection: the orders, lookups,
// counts and tables of the results, without an engine.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <iterator>
#include <mutex>
#include <thread>

#include "ResultsFixture.h"
#include "sysframe/CxLog.h"
#include "vexarlib/results/JointResults.h"
#include "vexarlib/results/ResultBlocks.h"
#include "vexarlib/results/SliceResults.h"
#include "vexarlib/results/SpcCompletePinMap.h"

namespace {

using restest::collection;
using restest::Legacy;
using restest::result;

// Puts results and mappings into the shared collection by hand and reads them back through its
// lookups, lists, counts and walks; one test uses a JointResults alone and another the record
// memory beneath the results. Results enter through addResult and stay pending with the adding
// thread until they are published, which the threaded test follows step by step. Pin queries rely
// on the mapping calls, and these have to come before the results of the joint. The collection
// outlives each test, so the fixture empties it before and after and gives the three occurrence
// tables known sizes.
class ResultRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CxLog::clear();
        collection().clear();
        // Three different sizes, so that a mix-up between the tables would show when they are read
        // back.
        collection().initializeLegacyFamilyOccurenceTable(2);
        collection().initializeLegacyAlgorithmOccurenceTable(3);
        collection().initializeLegacyCharacteristicOccurenceTable(4);
    }
    void TearDown() override { collection().clear(); }
};

TEST_F(ResultRecordsTest, TypeBitsAndNames) {
    Result none(static_cast<ResultType>(3), 1.0f, true);
    EXPECT_EQ(none.getType(), SPC_RESULT);  // no type bits: reported, taken as SPC
    EXPECT_TRUE(CxLog::contains("ERROR: Assertion \"false\" failed in file src\\vexarlib\\Result"));
    EXPECT_EQ(Result(DEFECT_RESULT, 1.0f, false).getType(), DEFECT_RESULT);

    // Without this the assertion logged above would satisfy the next check of the log.
    CxLog::clear();
    Result unnamed(SPC_RESULT, 1.0f, true);
    // No name was registered under index 9. A result gets its name from the collection's table by
    // index and measurement number, so here there is none to return.
    unnamed.setLegacyCumulativeCharacteristicIndex(9);
    EXPECT_EQ(unnamed.getName(), nullptr);
    EXPECT_TRUE(CxLog::contains("Assertion \"false\""));

    // Two names for one (cumulative index, measurement number): the first wins for both.
    collection().addResult(0, -1, "First", result(SPC_RESULT, 1.0f, Legacy{1, 1, 2, 0x84, 0, 1}));
    // The key (2, 1) already belongs to "First", so this name is dropped, while the result itself
    // is kept and answers to "First".
    collection().addResult(1, -1, "Second", result(SPC_RESULT, 2.0f, Legacy{1, 1, 2, 0x84, 0, 1}));
    EXPECT_STREQ(collection().getResultForSlice(1, -1, "First")->getName(), "First");
    EXPECT_EQ(collection().getResultForSlice(1, -1, "Second"), nullptr);
    EXPECT_EQ(collection().getResultForSlice(1, -1, "first"), nullptr);  // names compare with case
    EXPECT_EQ(collection().getMeasNameLookupTable().size(), 1u);
}

TEST_F(ResultRecordsTest, SlicesAscendAndResultsKeepTheirOrder) {
    JointResults j;
    // Each value equals its slice, so the list of values below shows the order of the slices
    // directly.
    for (int slice : {3, -1, 0, -1}) j.addResult(slice, result(SPC_RESULT, static_cast<float>(slice)));
    std::vector<int> slices;
    j.getAvailableSlices(slices);
    EXPECT_EQ(slices, (std::vector<int>{-1, 0, 3}));
    std::vector<Result*> all;
    j.getAllResults(all);
    std::vector<float> values;
    for (Result* r : all) values.push_back(r->getValue());
    EXPECT_EQ(values, (std::vector<float>{-1, -1, 0, 3}));
    EXPECT_EQ(j.getResultCount(), 4);
    EXPECT_EQ(j.getResultForSlice(7, "x"), nullptr);
    // The vector still holds the four results from above, so finding it empty shows that the call
    // clears its output even for an unknown slice.
    j.getAllResultsForSlice(7, all);
    EXPECT_TRUE(all.empty());
    std::vector<std::string> names{"stale"};
    j.getAvailableResultNamesForSlice(7, names);
    EXPECT_TRUE(names.empty());
}

// A slice whose results arrive in many publishes, between those of other slices: a result handed
// out stays where it is and reads the same, each slice keeps the order of arrival, and a null
// result counts and makes its slice but is never answered.
TEST_F(ResultRecordsTest, ResultsStayWhereTheyArePutWhileTheirSliceGrows) {
    auto& c = collection();
    c.addResult(4, 1, "V", result(SPC_RESULT, 0.0f));
    // Kept while thousands of results are added to the same slice, to check that the growth moves
    // nothing.
    const Result* first = c.getResultForSlice(4, 1, "V");
    ASSERT_NE(first, nullptr);
    constexpr int more = 10000;
    for (int i = 1; i <= more; ++i) {
        c.addResult(4, 1, "V", result(SPC_RESULT, static_cast<float>(i)));
        // Every seventh step adds to another slice, to 3 when i is odd and to -1 when it is even,
        // which makes 1428 results in all.
        if (i % 7 == 0) c.addResult(4, i % 2 ? 3 : -1, "W", result(DEFECT_RESULT, static_cast<float>(-i)));
        // Publishing now and then lets the slice grow over many publishes and not in a single one.
        if (i % 1000 == 0) c.publishPending();
    }
    c.addResult(4, 5, "N", nullptr);
    EXPECT_EQ(first, c.getResultForSlice(4, 1, "V"));
    EXPECT_EQ(first->getValue(), 0.0f);

    std::vector<Result*> r;
    c.getAllResultsForSlice(4, 1, r);
    ASSERT_EQ(r.size(), static_cast<std::size_t>(more + 1));
    for (int i = 0; i <= more; ++i) ASSERT_EQ(r[static_cast<std::size_t>(i)]->getValue(), static_cast<float>(i)) << i;
    std::vector<int> slices;
    c.getAvailableSlicesForJoint(4, slices);
    // Slice 5 appears although its one result is null.
    EXPECT_EQ(slices, (std::vector<int>{-1, 1, 3, 5}));
    c.getAllResultsForSlice(4, 3, r);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.front()->getValue(), -7.0f);
    // The last odd multiple of 7 up to 10000: 10000 / 14 is 714, times 14 is 9996, less 7 is 9989.
    EXPECT_EQ(r.back()->getValue(), -static_cast<float>(more / 14 * 14 - 7));

    c.getAllResultsForSlice(4, 5, r);
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(c.getResultForSlice(4, 5, "N"), nullptr);
    std::vector<std::string> names{"stale"};
    c.getAvailableResultNamesForSlice(4, 5, names);
    EXPECT_TRUE(names.empty());
    c.getResults(4, r);
    // The list leaves the null out, 10001 + 1428 = 11429, while the count below includes it and
    // gives 11430.
    EXPECT_EQ(r.size(), static_cast<std::size_t>(more + 1 + more / 7));
    EXPECT_EQ(c.getResultCount(), more + 1 + more / 7 + 1);
}

// Sorted joint numbers far apart, below 0 and beyond any board: found, and walked in ascending order.
TEST_F(ResultRecordsTest, JointsOfAnyNumberAreFoundAndWalkedInOrder) {
    // Includes neighbours of 1 << 22 and both ends of the int range, given out of order, so
    // neither a dense table from 0 nor the order of arrival would be enough.
    const std::vector<int> numbers{7, -3, (1 << 22) + 5, 0, 1 << 22, 3, INT32_MIN, INT32_MAX};
    // The second round runs after a clear, to show that the same numbers can be used again and
    // that nothing of the first remains.
    for (int round = 0; round < 2; ++round) {
        // The remainder is small enough for a float to hold exactly and differs for the eight
        // numbers, so a result found under the wrong joint would be noticed.
        for (int n : numbers) collection().addResult(n, -1, "V", result(SPC_RESULT, static_cast<float>(n % 1000)));
        for (int n : numbers) {
            SCOPED_TRACE(n);
            const Result* r = collection().getResultForSlice(n, -1, "V");
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->getValue(), static_cast<float>(n % 1000));
        }
        std::vector<int> walked;
        collection().forEachJointResults([&](int n, const JointResults&) { walked.push_back(n); });
        std::vector<int> sorted = numbers;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(walked, sorted);
        std::vector<int> available;
        collection().getAvailableSortedJointNumbers(available);
        EXPECT_EQ(available, sorted);
        collection().clear();
        EXPECT_EQ(collection().getResultForSlice(3, -1, "V"), nullptr);
        EXPECT_EQ(collection().getProcessedJointCount(), 0);
    }
}

// Records made on two threads and given back on a third keep their own memory: every piece
// holds what its maker wrote until it is given back.
TEST_F(ResultRecordsTest, RecordMemoryFromSeveralThreads) {
    struct Piece {
        uint8_t* p;
        std::size_t size;
        uint8_t mark;
    };
    // Lengths from one byte to several thousand, including 1024 and its neighbour, asked for in
    // turn.
    constexpr std::size_t sizes[] = {16, 1, 24, 40, 64, 1000, 1024, 1025, 5000};
    std::vector<Piece> pieces[2];
    auto make = [&](int t) {
        for (int i = 0; i < 20000; ++i) {
            const std::size_t size = sizes[static_cast<std::size_t>(i) % std::size(sizes)];
            // Thread 0 uses marks 0 to 96 and thread 1 uses 100 to 196. They fit in a byte and
            // never coincide, so a piece overwritten by the other thread shows a foreign mark.
            const auto mark = static_cast<uint8_t>(t * 100 + i % 97);
            auto* p = static_cast<uint8_t*>(resultblocks::allocate(size));
            std::memset(p, mark, size);
            // Each thread appends to its own list, and the lists are read only after both joins,
            // so no lock is needed.
            pieces[t].push_back({p, size, mark});
        }
    };
    std::thread a(make, 0), b(make, 1);
    a.join();
    b.join();
    std::thread giver([&] {
        for (auto& list : pieces)
            for (const Piece& piece : list) {
                // Checked just before the piece is given back: if two pieces overlapped, the later
                // write would have changed some bytes of the earlier. A failure here leaves the
                // lambda, not the test.
                ASSERT_EQ(std::count(piece.p, piece.p + piece.size, piece.mark), static_cast<std::ptrdiff_t>(piece.size));
                // The size must be passed again, as it was when the piece was allocated.
                resultblocks::deallocate(piece.p, piece.size);
            }
    });
    giver.join();

    // Results of a thread that has ended outlive it.
    Result* r = nullptr;
    std::thread([&] { r = result(SPC_RESULT, 4.5f); }).join();
    collection().addResult(0, -1, "V", r);
    EXPECT_EQ(collection().getResultForSlice(0, -1, "V")->getValue(), 4.5f);
}

// A thread's results reach the other threads, in the order it added them, when it publishes
// them, counts a pin SPC-complete, holds the collection for anything else, or ends; its own
// queries see them at once.
TEST_F(ResultRecordsTest, AThreadsResultsReachTheOthersInTheirOrder) {
    // Lists a joint's values as the calling thread sees them: slices ascending, and within a slice
    // in order of arrival.
    auto values = [](int joint) {
        std::vector<Result*> results;
        collection().getResults(joint, results);
        std::vector<float> v;
        for (Result* r : results) v.push_back(r->getValue());
        return v;
    };
    SpcCompletePinMap spcComplete;
    // One entry for each way of publishing. The third maps a joint that has nothing to do with the
    // results, since taking hold of the collection is enough; the empty one leaves it to the end
    // of the thread.
    const std::vector<std::function<void()>> publishers = {
        [] { collection().publishPending(); },
        [&] {
            spcComplete.increment(3);
            spcComplete.publishPending();
        },
        [] { collection().mapSortedJointNumberToViewNumber(99, 1); },
        [] {},  // the thread ends
    };
    for (std::size_t i = 0; i < publishers.size(); ++i) {
        SCOPED_TRACE(i);
        collection().clear();
        const int joint = static_cast<int>(i) + 10;
        std::mutex m;
        std::condition_variable changed;
        int step = 0;
        auto await = [&](int s) {
            // The condition is tested under the lock and again after each wake, so neither an
            // early signal nor a spurious wake upsets the order of the steps.
            std::unique_lock<std::mutex> lock(m);
            changed.wait(lock, [&] { return step >= s; });
        };
        auto advance = [&] {
            {
                std::lock_guard<std::mutex> lock(m);
                ++step;
            }
            changed.notify_all();
        };
        std::thread adder([&] {
            // Added as 3, 1, 2 so that sorting by value would be noticed. The 7 is added last but
            // stands in slice -1, so it is listed first.
            for (float v : {3.0f, 1.0f, 2.0f}) collection().addResult(joint, 0, "A", result(SPC_RESULT, v));
            collection().addResult(joint, -1, "B", result(SPC_RESULT, 7.0f));
            advance();  // 1: added
            await(2);
            publishers[i]();
            EXPECT_EQ(values(joint), (std::vector<float>{7, 3, 1, 2}));  // its own view
        });
        // Holds the adder between adding and publishing until this thread lets it go on.
        await(1);
        advance();  // 2
        adder.join();
        EXPECT_EQ(values(joint), (std::vector<float>{7, 3, 1, 2}));
        EXPECT_EQ(collection().getResultCount(), 4);
    }
}

TEST_F(ResultRecordsTest, AJointCountsOnceAsBad) {
    collection().addResult(5, -1, "A", result(DEFECT_RESULT, 1.0f, Legacy{}, false));
    collection().addResult(5, -1, "A", result(DEFECT_RESULT, 2.0f, Legacy{}, false));
    // The last argument is true, so this defect counts joint 6 as processed but not as bad. Joint
    // 5 has two failing defects and still counts once.
    collection().addResult(6, -1, "A", result(DEFECT_RESULT, 3.0f, Legacy{}, true));
    EXPECT_EQ(collection().getBadJointCount(), 1);
    collection().decrementBadJointCount();
    collection().decrementBadJointCount();
    EXPECT_EQ(collection().getBadJointCount(), 0);  // never below 0
    EXPECT_EQ(collection().getProcessedJointCount(), 2);
    EXPECT_EQ(collection().getResultCount(), 3);
}

// A joint marked not inspected, before or after its results came, is neither
// processed nor walked, unless a defect was found on it; a clear forgets the marks.
TEST_F(ResultRecordsTest, AJointMarkedNotInspectedIsLeftOutUnlessDefective) {
    // Covers a mark before the results (4), after them (5), on a defective joint (6) and on a
    // joint without results (9).
    collection().markNotInspected(4);
    for (int j : {3, 4, 5, 6}) collection().addResult(j, 0, "A", result(SPC_RESULT, 1.0f));
    collection().addResult(6, 1, "D", result(DEFECT_RESULT, 2.0f, Legacy{}, false));
    collection().markNotInspected(5);
    collection().markNotInspected(6);
    // The second mark of joint 5 must not lower the processed count again.
    collection().markNotInspected(5);
    collection().markNotInspected(9);  // no results
    // Four joints have results. 4 and 5 drop out, 6 stays for its defect, and 9 was never counted,
    // which leaves 3 and 6.
    EXPECT_EQ(collection().getProcessedJointCount(), 2);
    EXPECT_EQ(collection().getBadJointCount(), 1);
    std::vector<int> walked;
    collection().forEachJointResults([&](int n, const JointResults&) { walked.push_back(n); });
    EXPECT_EQ(walked, (std::vector<int>{3, 6}));
    collection().clear();
    collection().addResult(4, 0, "A", result(SPC_RESULT, 1.0f));
    // Joint 4 counts again because the clear dropped its mark along with the results.
    EXPECT_EQ(collection().getProcessedJointCount(), 1);
}

TEST_F(ResultRecordsTest, MappingsAndTheirQueries) {
    auto& c = collection();
    c.mapSortedJointNumberToComponentAndPinNumber(8, 3, 1);
    c.mapSortedJointNumberToComponentAndPinNumber(4, 3, 1);  // the pair mapped twice
    c.mapSortedJointNumberToComponentAndPinNumber(9, 3, 2);
    c.mapSortedJointNumberToComponentAndPinNumber(9, 3, 5);  // replaced
    int joint = 0;
    c.getSortedJointNumberFromComponentAndPin(3, 1, joint);
    // Of the two joints on the same pin the answer is 4, both the lower number and the one mapped
    // later.
    EXPECT_EQ(joint, 4);
    c.getSortedJointNumberFromComponentAndPin(3, 2, joint);
    // Moving joint 9 to pin 5 also frees pin 2, and a pair without a joint answers -1.
    EXPECT_EQ(joint, -1);
    c.getSortedJointNumberFromComponentAndPin(3, 5, joint);
    EXPECT_EQ(joint, 9);
    // An unmapped joint leaves both outputs as they were, unlike the lookup above, which writes
    // -1. The odd start values make that visible.
    int component = 77, pin = 88;
    c.getComponentAndPinFromSortedJointNumber(100, component, pin);
    EXPECT_EQ(component, 77);
    EXPECT_EQ(pin, 88);
    c.getComponentAndPinFromSortedJointNumber(9, component, pin);
    EXPECT_EQ(component, 3);
    EXPECT_EQ(pin, 5);

    c.addResult(9, -1, "A", result(SPC_RESULT, 1.0f));
    // A mapping made after the result does not reach back to it: the pin list and the component
    // and pin lookup miss it, while the lookup by joint number still finds it. Joints therefore
    // have to be mapped first.
    c.addResult(2, -1, "A", result(SPC_RESULT, 2.0f));  // before its mapping
    c.mapSortedJointNumberToComponentAndPinNumber(2, 3, 7);
    std::vector<int> pins{42};
    c.getPinNumbersForComponent(3, pins);
    EXPECT_EQ(pins, (std::vector<int>{5}));
    EXPECT_EQ(c.getResultForSlice(3, 7, -1, "A"), nullptr);
    EXPECT_NE(c.getResultForSlice(2, -1, "A"), nullptr);
    std::vector<int> slices;
    c.getAvailableSlicesForJoint(3, 5, slices);
    EXPECT_EQ(slices, (std::vector<int>{-1}));
    c.getAvailableSlicesForJoint(55, slices);
    EXPECT_TRUE(slices.empty());

    std::vector<int> views{99};
    c.mapComponentNumberToViewNumber(3, 4);
    c.mapComponentNumberToViewNumber(3, 1);
    c.mapComponentNumberToViewNumber(3, 4);
    c.getContainingViewsForComponent(3, views);
    EXPECT_EQ(views, (std::vector<int>{99, 1, 4}));  // appended, ascending, once each
    // Comes from the number set for the component, not from the pins mapped so far, so it is 0
    // here although several are mapped.
    EXPECT_EQ(c.getTotalNumberOfPinsForComponent(3), 0);
    c.setNumberOfPinsForComponent(3, 9);
    EXPECT_EQ(c.getTotalNumberOfPinsForComponent(3), 9);
    int value = 0;
    c.getViewNumberFromSortedJointNumber(9, value);
    // No view has been mapped yet, which is reported as -1.
    EXPECT_EQ(value, -1);
    c.mapSortedJointNumberToViewNumber(9, 6);
    c.mapSortedJointNumberToViewRelativePinNumber(9, 12);
    c.getViewNumberFromSortedJointNumber(9, value);
    EXPECT_EQ(value, 6);
    c.getViewRelativePinNumberFromSortedJointNumber(9, value);
    EXPECT_EQ(value, 12);
}

TEST_F(ResultRecordsTest, AJointMappedAtOnceAnswersAsMappedOneByOne) {
    // (sorted joint, component, pin, view-relative pin, component pins, view), in the order mapped.
    struct Mapping {
        int joint, component, pin, viewRelativePin, pins, view;
    };
    // Joint 9 moves from pin 2 to pin 5, component 3 gathers the views 2, 5 and 1, its pin count
    // changes from 9 to 10, and a negative joint number is included.
    const std::vector<Mapping> cases{{4, 3, 1, 0, 9, 2}, {8, 3, 1, 1, 9, 2}, {9, 3, 2, 2, 9, 5},
                                     {9, 3, 5, 7, 10, 1}, {-2, 6, 1, 3, 1, 5}};
    struct Answers {
        int firstOfPair, component, pin, viewRelativePin, view, pins;
        std::vector<int> views;
        // Lets the two lists of answers be compared as a whole.
        bool operator==(const Answers&) const = default;
    };
    auto answers = [](const Mapping& m) {
        auto& c = collection();
        // Begins with an empty view list, since getContainingViewsForComponent appends to what it
        // is given.
        Answers a{};
        c.getSortedJointNumberFromComponentAndPin(m.component, m.pin, a.firstOfPair);
        c.getComponentAndPinFromSortedJointNumber(m.joint, a.component, a.pin);
        c.getViewRelativePinNumberFromSortedJointNumber(m.joint, a.viewRelativePin);
        c.getViewNumberFromSortedJointNumber(m.joint, a.view);
        a.pins = c.getTotalNumberOfPinsForComponent(m.component);
        c.getContainingViewsForComponent(m.component, a.views);
        return a;
    };
    std::vector<Answers> oneByOne, atOnce;
    for (const Mapping& m : cases) {
        auto& c = collection();
        c.mapSortedJointNumberToComponentAndPinNumber(m.joint, m.component, m.pin);
        c.mapSortedJointNumberToViewRelativePinNumber(m.joint, m.viewRelativePin);
        c.setNumberOfPinsForComponent(m.component, m.pins);
        c.mapComponentNumberToViewNumber(m.component, m.view);
        c.mapSortedJointNumberToViewNumber(m.joint, m.view);
        // Taken after each mapping and not just at the end, so the steps in between have to agree
        // as well.
        oneByOne.push_back(answers(m));
    }
    // The second pass must start from nothing, or it would find the mappings of the first.
    collection().clear();
    for (const Mapping& m : cases) {
        collection().mapJoint(m.joint, m.component, m.pin, m.viewRelativePin, m.pins, m.view);
        atOnce.push_back(answers(m));
    }
    EXPECT_EQ(atOnce, oneByOne);
    // Component 3 also has view 5, but its views 2 and 1 must not appear under component 6.
    EXPECT_EQ(atOnce.back().views, (std::vector<int>{5}));
    EXPECT_EQ(atOnce[3].firstOfPair, 9);  // the joint remapped from pin 2 to pin 5
}

TEST_F(ResultRecordsTest, SpcAndDefectQueries) {
    auto& c = collection();
    // Mapped before the results are added, as the queries by component and pin need.
    c.mapSortedJointNumberToComponentAndPinNumber(1, 2, 3);
    c.addResult(1, 4, "S", result(SPC_RESULT, 1.0f));
    c.addResult(1, -1, "D", result(DEFECT_RESULT, 2.0f));
    // Measurement number 1 gives this result a key of its own, and so its own name next to "S".
    c.addResult(1, -1, "S2", result(SPC_RESULT, 3.0f, Legacy{1, 1, 1, 0x84, 0, 1}));
    std::vector<Result*> r;
    auto values = [&] {
        std::vector<float> v;
        for (Result* x : r) v.push_back(x->getValue());
        return v;
    };
    c.getSpcResults(1, r);
    // S was added first but lies in slice 4, so S2 from slice -1 comes before it.
    EXPECT_EQ(values(), (std::vector<float>{3.0f, 1.0f}));
    c.getSpcResults(2, 3, r);
    EXPECT_EQ(values(), (std::vector<float>{3.0f, 1.0f}));
    c.getDefectResults(2, 3, r);
    EXPECT_EQ(values(), (std::vector<float>{2.0f}));
    c.getSpcResultsForSlice(1, -1, r);
    EXPECT_EQ(values(), (std::vector<float>{3.0f}));
    c.getDefectResultsForSlice(1, 4, r);
    // Slice 4 has a result, but an SPC one, so the defect query finds nothing there.
    EXPECT_TRUE(r.empty());
    c.getResults(2, 3, r);
    EXPECT_EQ(r.size(), 3u);
    std::vector<std::string> names;
    c.getAvailableResultNamesForSlice(2, 3, -1, names);
    EXPECT_EQ(names, (std::vector<std::string>{"S", "S2"}));  // "D" has the key "S" registered first
}

TEST_F(ResultRecordsTest, ClearKeepsTheTableSizesAndEmptiesTheRest) {
    auto& c = collection();
    // Indexes start at 1: the 4 is the last of the four and lands in entry 3, while 5 and 0 are
    // refused with false.
    ASSERT_TRUE(JointResultsCollection::addOccurence(c.getLegacyCharacteristicOccurenceTable(),
                                                     c.getNumLegacyCharacteristics(), 4, 3));
    EXPECT_FALSE(JointResultsCollection::addOccurence(c.getLegacyCharacteristicOccurenceTable(),
                                                      c.getNumLegacyCharacteristics(), 5, 1));  // outside
    EXPECT_FALSE(JointResultsCollection::addOccurence(c.getLegacyCharacteristicOccurenceTable(),
                                                      c.getNumLegacyCharacteristics(), 0, 1));
    EXPECT_EQ(c.getLegacyCharacteristicOccurenceTable()[3].load(), 3);
    c.addResult(1, -1, "A", result(SPC_RESULT, 1.0f, Legacy{}, false));
    c.mapSortedJointNumberToComponentAndPinNumber(1, 1, 1);
    c.setNumberOfPinsForComponent(1, 4);
    c.clear();
    EXPECT_EQ(c.getNumLegacyFamilies(), 2);
    EXPECT_EQ(c.getNumLegacyAlgorithms(), 3);
    EXPECT_EQ(c.getNumLegacyCharacteristics(), 4);
    // The table keeps its length, but its counts go back to 0, including the 3 added above.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c.getLegacyCharacteristicOccurenceTable()[i].load(), 0);
    EXPECT_TRUE(c.getMeasNameLookupTable().empty());
    EXPECT_EQ(c.getBadJointCount(), 0);
    EXPECT_EQ(c.getProcessedJointCount(), 0);
    EXPECT_EQ(c.getTotalNumberOfPinsForComponent(1), 0);
    // Starts at 0, a valid joint number, so the -1 must have been written by the lookup.
    int joint = 0;
    c.getSortedJointNumberFromComponentAndPin(1, 1, joint);
    EXPECT_EQ(joint, -1);
}

// With no writer attached, saveResults logs the assertion and returns, so the caller gets no
// exception and finds the reason in the log.
TEST_F(ResultRecordsTest, SavingWithoutAWriterIsReported) {
    collection().saveResults();
    EXPECT_TRUE(CxLog::contains(
        "ERROR: Assertion \"_pResultsWriter != NULL\" failed in file src\\vexarlib\\JointResultsCollection"));
}

}  // namespace
