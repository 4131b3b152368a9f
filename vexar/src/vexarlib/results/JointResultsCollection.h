#pragma once
// The process-wide store of every result of the board test in progress
// (getInstance). The joint loop maps each joint (sorted joint number ->
// component and pin, view-relative pin, view; component -> views, pin
// count), the characteristic writer adds results, post-processing commands
// query them, and at the end of the board the attached ResultsWriter writes
// them (saveResults). It also keeps the three legacy occurrence tables and the
// measurement-name table of the results file.
//
// Every operation not marked lock-free holds the collection's one re-entrant
// lock and, when another thread waits for it, yields the rest of its time
// slice when it lets go of it. addResult does not: a thread's results wait in
// a list of its own and go into the collection, in the order added, under one
// hold when the thread publishes them (publishPending: the view control before
// a view counts as processed, the SPC-complete map before its pins count,
// addResult itself every 4096 results) or takes the lock for anything else.
// The lock
// comes after the post-processing dispatcher's lock, never before it.
// Vectors that receive an answer are cleared first unless stated otherwise.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "compat/KeyedHash.h"
#include "sysframe/CxCriticalSection.h"
#include "vexarlib/results/JointResults.h"

class Result;
class ResultsWriter;

class JointResultsCollection {
public:
    // (legacy cumulative characteristic index, legacy measurement number) -> name.
    using MeasNameLookupTable = std::map<std::pair<uint16_t, uint8_t>, std::string>;
    using OccurenceCount = std::atomic<int32_t>;
    // What mapJoint records of one joint.
    struct JointMapping {
        int sortedJointNumber, component, pin, viewRelativePin, componentPins, view;
    };

    static JointResultsCollection* getInstance();

    // Counts.
    // Lock-free, unless the calling thread has results to publish first.
    int getBadJointCount() {
        publishPending();
        return badJointCount_.load();
    }
    void incrementBadJointCount();
    void decrementBadJointCount();  // never below 0
    int getResultCount();
    // Joints with results, those marked not inspected aside.
    int getProcessedJointCount();

    // Filling.
    void addResult(int sortedJointNumber, int slice, std::string_view name, const Result& result);  // lock-free
    // Takes ownership: the result is copied in and freed; a null result keeps a place that counts
    // and makes its slice, but is never answered nor written.
    void addResult(int sortedJointNumber, int slice, std::string_view name, Result* result);  // lock-free
    // The calling thread's results added since it last held the lock, into the collection.
    void publishPending();
    void mapSortedJointNumberToComponentAndPinNumber(int sortedJointNumber, int component, int pin);
    void mapSortedJointNumberToViewRelativePinNumber(int sortedJointNumber, int viewRelativePin);
    void mapSortedJointNumberToViewNumber(int sortedJointNumber, int view);
    void mapComponentNumberToViewNumber(int component, int view);
    void setNumberOfPinsForComponent(int component, int pins);
    // The joint's measurement failed: unless a defect is found on it, it counts
    // as not inspected, neither processed nor written. The first mark's cause is kept.
    void markNotInspected(int sortedJointNumber, std::string_view cause = {});
    // The joints the marks leave out (no defect found on them), with their causes.
    std::map<int, std::string> getNotInspectedCauses();
    // The five maps above for one joint of a view, under one hold.
    void mapJoint(int sortedJointNumber, int component, int pin, int viewRelativePin, int componentPins, int view);
    // mapJoint for each joint in order, under one hold.
    void mapJoints(const std::vector<JointMapping>& joints);

    // Joint queries.
    void getAvailableSortedJointNumbers(std::vector<int>& joints);
    void getAvailableSlicesForJoint(int sortedJointNumber, std::vector<int>& slices);
    void getAvailableSlicesForJoint(int component, int pin, std::vector<int>& slices);
    // Both left unchanged when the joint is not mapped.
    void getComponentAndPinFromSortedJointNumber(int sortedJointNumber, int& component, int& pin);
    // The smallest sorted joint mapped to the pair, else -1.
    void getSortedJointNumberFromComponentAndPin(int component, int pin, int& sortedJointNumber);
    void getViewRelativePinNumberFromSortedJointNumber(int sortedJointNumber, int& viewRelativePin);
    void getViewNumberFromSortedJointNumber(int sortedJointNumber, int& view);
    void getPinNumbersForComponent(int component, std::vector<int>& pins);
    // Appends to what the vector holds.
    void getContainingViewsForComponent(int component, std::vector<int>& views);
    int getTotalNumberOfPinsForComponent(int component);

    // Result queries (null when the joint, slice or name has no entry).
    Result* getResultForSlice(int component, int pin, int slice, const std::string& name);
    Result* getResultForSlice(int sortedJointNumber, int slice, const std::string& name);
    void getAvailableResultNamesForSlice(int component, int pin, int slice, std::vector<std::string>& names);
    void getAvailableResultNamesForSlice(int sortedJointNumber, int slice, std::vector<std::string>& names);
    void getAllResultsForSlice(int sortedJointNumber, int slice, std::vector<Result*>& results);
    void getResults(int sortedJointNumber, std::vector<Result*>& results);
    void getResults(int component, int pin, std::vector<Result*>& results);
    void getSpcResults(int sortedJointNumber, std::vector<Result*>& results);
    void getSpcResults(int component, int pin, std::vector<Result*>& results);
    void getSpcResultsForSlice(int sortedJointNumber, int slice, std::vector<Result*>& results);
    void getDefectResults(int sortedJointNumber, std::vector<Result*>& results);
    void getDefectResults(int component, int pin, std::vector<Result*>& results);
    void getDefectResultsForSlice(int sortedJointNumber, int slice, std::vector<Result*>& results);

    // Legacy occurrence tables: one 32-bit count per legacy index (index i at
    // element i - 1), added to atomically. A table handed out stays valid
    // for the life of the process, also after it was replaced.
    void initializeLegacyFamilyOccurenceTable(int n);
    void initializeLegacyAlgorithmOccurenceTable(int n);
    void initializeLegacyCharacteristicOccurenceTable(int n);
    OccurenceCount* getLegacyFamilyOccurenceTable() const { return families_.data.load(); }          // lock-free
    OccurenceCount* getLegacyAlgorithmOccurenceTable() const { return algorithms_.data.load(); }     // lock-free
    OccurenceCount* getLegacyCharacteristicOccurenceTable() const { return characs_.data.load(); }  // lock-free
    int getNumLegacyFamilies() const { return families_.size.load(); }                                // lock-free
    int getNumLegacyAlgorithms() const { return algorithms_.size.load(); }                            // lock-free
    int getNumLegacyCharacteristics() const { return characs_.size.load(); }                          // lock-free
    // Adds to entry index - 1 of a table; false (nothing added) outside the table.
    static bool addOccurence(OccurenceCount* table, int size, int index, int32_t count);

    // The table itself (lock-free: for use while nothing adds results).
    MeasNameLookupTable& getMeasNameLookupTable() { return measNames_; }
    // The name of a key under the lock, or null.
    const char* findMeasName(uint16_t cumulativeCharacteristicIndex, uint8_t measurementNumber);

    // Writing and clearing.
    void attachResultsWriter(ResultsWriter* writer);
    void detachResultsWriter();
    // The writer's write under the lock; an exception passes on with the lock released.
    void saveResults();
    void clear();

    // Each joint that has results, ascending, under the lock (the results file walks them);
    // a joint marked not inspected only when a defect was found on it.
    void forEachJointResults(const std::function<void(int sortedJointNumber, const JointResults& results)>& visit);

private:
    struct Table {
        std::shared_ptr<OccurenceCount[]> owner;
        std::atomic<OccurenceCount*> data{nullptr};
        std::atomic<int> size{0};
        std::vector<std::shared_ptr<OccurenceCount[]>> retired;
    };
    // Holds the lock for a scope; yields when the outermost hold ends.
    class Hold {
    public:
        explicit Hold(JointResultsCollection& c);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        JointResultsCollection& c_;
    };
    // What the collection knows of one sorted joint number.
    struct JointFacts {
        JointResults results;
        int32_t component = 0, pin = 0;  // when componentPinMapped
        int32_t viewRelativePin = -1, view = -1;
        bool componentPinMapped = false;
        bool notInspected = false;
    };
    // What it knows of one component.
    struct Component {
        int32_t pins = 0;
        std::vector<int32_t> views;  // ascending, once each
        // (pin, sorted joint), ascending: every joint mapped to a pin of the component.
        std::vector<std::pair<int32_t, int32_t>> mapped;
        // (pin, sorted joint), ascending by pin, once each: the joint with results that the
        // component-and-pin queries answer (the last made of those mapped to the pin when made).
        std::vector<std::pair<int32_t, int32_t>> withResults;
    };

    JointResultsCollection() = default;
    virtual ~JointResultsCollection();

    void mapComponentAndPin(int sortedJointNumber, int component, int pin);
    void mapJointHeld(const JointMapping& m);
    // A run of results of one joint and slice into the collection; the lock is held.
    void addRunHeld(int sortedJointNumber, int slice, const Result* results, std::size_t count);
    void addPendingHeld();
    // The facts of a sorted joint number, null when it has none; factsFor makes them.
    JointFacts* facts(int sortedJointNumber);
    JointFacts& factsFor(int sortedJointNumber);
    const Component* component(int component) const;
    JointResults* joint(int sortedJointNumber);
    JointResults* joint(int component, int pin);
    // Each joint with results, ascending.
    template <class Visit>
    void forEachJointHeld(Visit&& visit);
    void initializeTable(Table& table, int n);
    void filterByType(JointResults* joint, int type, std::vector<Result*>& results);
    void filterSliceByType(int sortedJointNumber, int slice, int type, std::vector<Result*>& results);

    static JointResultsCollection* _pInstance;

    CxCriticalSection lock_;
    int lockDepth_ = 0;  // holds of the owning thread
    std::atomic<int> waiting_{0};  // threads waiting for the lock
    std::atomic<uint64_t> generation_{1};  // changes at every clear (read lock-free by addResult)

    // Sorted joint numbers from 0 below maxDenseJoint (a board numbers its joints densely) in pages
    // of 2^pageBits made when first written, the others in a map.
    static constexpr int maxDenseJoint = 1 << 22;
    static constexpr int pageBits = 12;
    std::vector<std::unique_ptr<JointFacts[]>> pages_;
    std::map<int, JointFacts> outside_;
    std::unordered_map<int, Component, compat::KeyedHash> components_;  // numbers from the program's files
    int jointsWithResults_ = 0;
    std::vector<int> notInspected_;  // the joints marked, once each
    std::map<int, std::string> causes_;  // the first cause of each joint marked
    MeasNameLookupTable measNames_;
    std::atomic<int> badJointCount_{0};
    Table families_, algorithms_, characs_;
    ResultsWriter* writer_ = nullptr;
};
