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
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sysframe/CxCriticalSection.h"

class JointResults;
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
    int getProcessedJointCount();

    // Filling.
    void addResult(int sortedJointNumber, int slice, std::string_view name, Result* result);  // lock-free
    // The calling thread's results added since it last held the lock, into the collection.
    void publishPending();
    void mapSortedJointNumberToComponentAndPinNumber(int sortedJointNumber, int component, int pin);
    void mapSortedJointNumberToViewRelativePinNumber(int sortedJointNumber, int viewRelativePin);
    void mapSortedJointNumberToViewNumber(int sortedJointNumber, int view);
    void mapComponentNumberToViewNumber(int component, int view);
    void setNumberOfPinsForComponent(int component, int pins);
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

    // Each joint that has results, ascending, under the lock (the results file walks them).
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

    JointResultsCollection() = default;
    virtual ~JointResultsCollection();

    void mapComponentAndPin(int sortedJointNumber, int component, int pin);
    void mapJointHeld(const JointMapping& m);
    // One result into the collection; the lock is held.
    void addHeld(int sortedJointNumber, int slice, const std::string* name, Result* result);
    void addPendingHeld();
    JointResults* joint(int sortedJointNumber);
    JointResults* joint(int component, int pin);
    void initializeTable(Table& table, int n);
    void filterByType(JointResults* joint, int type, std::vector<Result*>& results);
    void filterSliceByType(int sortedJointNumber, int slice, int type, std::vector<Result*>& results);

    static JointResultsCollection* _pInstance;

    CxCriticalSection lock_;
    int lockDepth_ = 0;  // holds of the owning thread
    std::atomic<int> waiting_{0};  // threads waiting for the lock
    std::atomic<uint64_t> generation_{1};  // changes at every clear (read lock-free by addResult)

    std::map<int, JointResults*> jointsBySortedNumber_;
    // The same joints by sorted number from 0 (a board numbers its joints densely), null where none.
    std::vector<JointResults*> denseJoints_;
    std::map<std::pair<int, int>, JointResults*> jointsByComponentPin_;
    std::map<int, std::pair<int, int>> componentPinOfJoint_;
    std::map<std::pair<int, int>, std::set<int>> jointsOfComponentPin_;
    std::map<int, int> viewRelativePinOfJoint_;
    std::map<int, int> viewOfJoint_;
    std::map<int, std::set<int>> viewsOfComponent_;
    std::map<int, int> pinsOfComponent_;
    MeasNameLookupTable measNames_;
    std::atomic<int> badJointCount_{0};
    Table families_, algorithms_, characs_;
    ResultsWriter* writer_ = nullptr;
};
