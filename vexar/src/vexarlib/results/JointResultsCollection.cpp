#include "vexarlib/results/JointResultsCollection.h"

#include <algorithm>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

#include "vexarlib/alginterface/EngineAssert.h"
#include "vexarlib/results/JointResults.h"
#include "vexarlib/results/Result.h"
#include "vexarlib/results/ResultsWriter.h"

JointResultsCollection* JointResultsCollection::_pInstance = nullptr;

namespace {
const char* const source = "src\\vexarlib\\JointResultsCollection";
// Sorted joint numbers from 0 below this are also kept in the dense index.
constexpr int maxDenseJoint = 1 << 22;
// A thread publishes its results at the latest when it holds this many.
constexpr std::size_t maxPendingResults = 4096;

// The joint a thread added to last; most results of a joint arrive one after the other.
struct LastJoint {
    const JointResultsCollection* collection = nullptr;
    uint64_t generation = 0;
    int sortedJointNumber = 0;
    JointResults* joint = nullptr;
};
thread_local LastJoint lastJoint;

// The results a thread added and has not yet published.
struct PendingResult {
    int sortedJointNumber;
    int slice;
    Result* result;
    bool named;        // the first of its measurement this thread adds: `name` is its name
    std::string name;
};
struct PendingResults {
    JointResultsCollection* collection = nullptr;
    uint64_t generation = 0;  // of the collection when they were added
    std::vector<PendingResult> results;
    std::unordered_set<uint32_t> named;  // measurements whose name this thread has handed on
    // A thread that ends publishes what it still holds (the collection lives as long as the process).
    ~PendingResults() {
        if (collection) collection->publishPending();
    }
};
thread_local PendingResults pendingResults;
}  // namespace

JointResultsCollection::Hold::Hold(JointResultsCollection& c) : c_(c) {
    // Only a thread that has to wait counts itself among the waiting.
    if (!c_.lock_.TryLock()) {
        c_.waiting_.fetch_add(1, std::memory_order_relaxed);
        c_.lock_.Lock(-1);
        c_.waiting_.fetch_sub(1, std::memory_order_relaxed);
    }
    // What this thread added comes in first, so that it sees its own results.
    if (++c_.lockDepth_ == 1) c_.addPendingHeld();
}

JointResultsCollection::Hold::~Hold() {
    const bool outermost = --c_.lockDepth_ == 0;
    c_.lock_.Unlock();
    // The rest of the time slice goes to a thread waiting for the lock, as a zero-length sleep
    // gives it to the ready threads of the engine's priority; with none waiting it would only go
    // to other processes.
    if (outermost && c_.waiting_.load(std::memory_order_relaxed) > 0) std::this_thread::yield();
}

JointResultsCollection* JointResultsCollection::getInstance() {
    // Made once, on first use, and never destroyed while the engine runs.
    static JointResultsCollection* instance = _pInstance = new JointResultsCollection;
    return instance;
}

JointResultsCollection::~JointResultsCollection() {
    for (auto& [n, j] : jointsBySortedNumber_) delete j;
}

void JointResultsCollection::incrementBadJointCount() {
    Hold h(*this);
    badJointCount_.fetch_add(1);
}

void JointResultsCollection::decrementBadJointCount() {
    Hold h(*this);
    if (badJointCount_.load() > 0) badJointCount_.fetch_sub(1);
}

int JointResultsCollection::getResultCount() {
    Hold h(*this);
    int n = 0;
    for (const auto& [sj, j] : jointsBySortedNumber_) n += j->getResultCount();
    return n;
}

int JointResultsCollection::getProcessedJointCount() {
    Hold h(*this);
    return static_cast<int>(jointsBySortedNumber_.size());
}

JointResults* JointResultsCollection::joint(int sortedJointNumber) {
    if (sortedJointNumber >= 0 && static_cast<std::size_t>(sortedJointNumber) < denseJoints_.size())
        return denseJoints_[static_cast<std::size_t>(sortedJointNumber)];
    auto it = jointsBySortedNumber_.find(sortedJointNumber);
    return it == jointsBySortedNumber_.end() ? nullptr : it->second;
}

JointResults* JointResultsCollection::joint(int component, int pin) {
    auto it = jointsByComponentPin_.find({component, pin});
    return it == jointsByComponentPin_.end() ? nullptr : it->second;
}

void JointResultsCollection::addResult(int sortedJointNumber, int slice, std::string_view name, Result* result) {
    PendingResults& p = pendingResults;
    const uint64_t generation = generation_.load(std::memory_order_relaxed);
    if (p.collection != this || p.generation != generation) {
        if (p.collection && !p.results.empty()) p.collection->publishPending();
        p.collection = this;
        p.generation = generation;
        p.named.clear();
    }
    // Only the first name of a measurement is kept, so only that one is copied.
    const bool named =
        result && p.named.insert(uint32_t{result->getLegacyCumulativeCharacteristicIndex()} << 8 |
                                 result->getLegacyMeasurementNumber())
                      .second;
    p.results.push_back({sortedJointNumber, slice, result, named, named ? std::string(name) : std::string()});
    if (p.results.size() >= maxPendingResults) publishPending();
}

void JointResultsCollection::publishPending() {
    const PendingResults& p = pendingResults;
    if (p.collection == this && !p.results.empty()) Hold h(*this);
}

void JointResultsCollection::addPendingHeld() {
    PendingResults& p = pendingResults;
    if (p.collection != this || p.results.empty()) return;
    // Taken out first: adding may take the lock again (the bad-joint count).
    std::vector<PendingResult> results;
    results.swap(p.results);
    // Results made before a clear go as the clear would have taken them.
    const bool current = p.generation == generation_.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < results.size(); ++i) {
        const PendingResult& r = results[i];
        if (!current) {
            delete r.result;
            continue;
        }
        addHeld(r.sortedJointNumber, r.slice, r.named ? &r.name : nullptr, r.result);
        // A slice's list sized once for the run of its results that follows, not grown result by result.
        if (i > 0 && results[i - 1].sortedJointNumber == r.sortedJointNumber && results[i - 1].slice == r.slice)
            continue;
        std::size_t run = 0;
        while (i + 1 + run < results.size() && results[i + 1 + run].sortedJointNumber == r.sortedJointNumber &&
               results[i + 1 + run].slice == r.slice)
            ++run;
        if (run > 0) lastJoint.joint->reserveMore(r.slice, run);
    }
    results.clear();
    if (p.results.empty()) p.results.swap(results);  // keeps the capacity
}

void JointResultsCollection::addHeld(int sortedJointNumber, int slice, const std::string* name, Result* result) {
    JointResults* j = nullptr;
    LastJoint& last = lastJoint;
    if (last.collection == this && last.generation == generation_.load(std::memory_order_relaxed) &&
        last.sortedJointNumber == sortedJointNumber) {
        j = last.joint;
    } else {
        j = joint(sortedJointNumber);
        if (!j) {
            j = new JointResults;
            jointsBySortedNumber_.emplace(sortedJointNumber, j);
            if (sortedJointNumber >= 0 && sortedJointNumber < maxDenseJoint) {
                const auto at = static_cast<std::size_t>(sortedJointNumber);
                if (at >= denseJoints_.size())
                    denseJoints_.resize(std::min<std::size_t>(std::max(at + 1, 2 * denseJoints_.size()), maxDenseJoint));
                denseJoints_[at] = j;
            }
            auto mapped = componentPinOfJoint_.find(sortedJointNumber);
            if (mapped != componentPinOfJoint_.end()) jointsByComponentPin_[mapped->second] = j;
        }
        last = LastJoint{this, generation_.load(std::memory_order_relaxed), sortedJointNumber, j};
    }
    j->addResult(slice, result);
    // The first name of a measurement stays.
    if (result && name)
        measNames_.try_emplace(std::make_pair(result->getLegacyCumulativeCharacteristicIndex(),
                                              result->getLegacyMeasurementNumber()),
                               *name);
}

void JointResultsCollection::mapSortedJointNumberToComponentAndPinNumber(int sortedJointNumber, int component, int pin) {
    Hold h(*this);
    mapComponentAndPin(sortedJointNumber, component, pin);
}

void JointResultsCollection::mapComponentAndPin(int sortedJointNumber, int component, int pin) {
    auto it = componentPinOfJoint_.find(sortedJointNumber);
    if (it != componentPinOfJoint_.end()) {
        if (it->second == std::make_pair(component, pin)) return;
        auto old = jointsOfComponentPin_.find(it->second);
        if (old != jointsOfComponentPin_.end()) {
            old->second.erase(sortedJointNumber);
            if (old->second.empty()) jointsOfComponentPin_.erase(old);
        }
        it->second = {component, pin};
    } else {
        componentPinOfJoint_.emplace(sortedJointNumber, std::make_pair(component, pin));
    }
    jointsOfComponentPin_[{component, pin}].insert(sortedJointNumber);
}

void JointResultsCollection::mapSortedJointNumberToViewRelativePinNumber(int sortedJointNumber, int viewRelativePin) {
    Hold h(*this);
    viewRelativePinOfJoint_[sortedJointNumber] = viewRelativePin;
}

void JointResultsCollection::mapSortedJointNumberToViewNumber(int sortedJointNumber, int view) {
    Hold h(*this);
    viewOfJoint_[sortedJointNumber] = view;
}

void JointResultsCollection::mapComponentNumberToViewNumber(int component, int view) {
    Hold h(*this);
    viewsOfComponent_[component].insert(view);
}

void JointResultsCollection::setNumberOfPinsForComponent(int component, int pins) {
    Hold h(*this);
    pinsOfComponent_[component] = pins;
}

void JointResultsCollection::mapJoint(int sortedJointNumber, int component, int pin, int viewRelativePin,
                                      int componentPins, int view) {
    Hold h(*this);
    mapJointHeld({sortedJointNumber, component, pin, viewRelativePin, componentPins, view});
}

void JointResultsCollection::mapJoints(const std::vector<JointMapping>& joints) {
    if (joints.empty()) return;
    Hold h(*this);
    for (const JointMapping& m : joints) mapJointHeld(m);
}

void JointResultsCollection::mapJointHeld(const JointMapping& m) {
    mapComponentAndPin(m.sortedJointNumber, m.component, m.pin);
    viewRelativePinOfJoint_[m.sortedJointNumber] = m.viewRelativePin;
    pinsOfComponent_[m.component] = m.componentPins;
    viewsOfComponent_[m.component].insert(m.view);
    viewOfJoint_[m.sortedJointNumber] = m.view;
}

void JointResultsCollection::getAvailableSortedJointNumbers(std::vector<int>& joints) {
    Hold h(*this);
    joints.clear();
    joints.reserve(jointsBySortedNumber_.size());
    for (const auto& [sj, j] : jointsBySortedNumber_) joints.push_back(sj);
}

void JointResultsCollection::getAvailableSlicesForJoint(int sortedJointNumber, std::vector<int>& slices) {
    Hold h(*this);
    slices.clear();
    if (JointResults* j = joint(sortedJointNumber)) j->getAvailableSlices(slices);
}

void JointResultsCollection::getAvailableSlicesForJoint(int component, int pin, std::vector<int>& slices) {
    Hold h(*this);
    slices.clear();
    if (JointResults* j = joint(component, pin)) j->getAvailableSlices(slices);
}

void JointResultsCollection::getComponentAndPinFromSortedJointNumber(int sortedJointNumber, int& component, int& pin) {
    Hold h(*this);
    auto it = componentPinOfJoint_.find(sortedJointNumber);
    if (it == componentPinOfJoint_.end()) return;
    component = it->second.first;
    pin = it->second.second;
}

void JointResultsCollection::getSortedJointNumberFromComponentAndPin(int component, int pin, int& sortedJointNumber) {
    Hold h(*this);
    auto it = jointsOfComponentPin_.find({component, pin});
    sortedJointNumber = it == jointsOfComponentPin_.end() || it->second.empty() ? -1 : *it->second.begin();
}

void JointResultsCollection::getViewRelativePinNumberFromSortedJointNumber(int sortedJointNumber, int& viewRelativePin) {
    Hold h(*this);
    auto it = viewRelativePinOfJoint_.find(sortedJointNumber);
    viewRelativePin = it == viewRelativePinOfJoint_.end() ? -1 : it->second;
}

void JointResultsCollection::getViewNumberFromSortedJointNumber(int sortedJointNumber, int& view) {
    Hold h(*this);
    auto it = viewOfJoint_.find(sortedJointNumber);
    view = it == viewOfJoint_.end() ? -1 : it->second;
}

void JointResultsCollection::getPinNumbersForComponent(int component, std::vector<int>& pins) {
    Hold h(*this);
    pins.clear();
    for (auto it = jointsByComponentPin_.lower_bound({component, INT32_MIN});
         it != jointsByComponentPin_.end() && it->first.first == component; ++it)
        pins.push_back(it->first.second);
}

void JointResultsCollection::getContainingViewsForComponent(int component, std::vector<int>& views) {
    Hold h(*this);
    auto it = viewsOfComponent_.find(component);
    if (it != viewsOfComponent_.end()) views.insert(views.end(), it->second.begin(), it->second.end());
}

int JointResultsCollection::getTotalNumberOfPinsForComponent(int component) {
    Hold h(*this);
    auto it = pinsOfComponent_.find(component);
    return it == pinsOfComponent_.end() ? 0 : it->second;
}

Result* JointResultsCollection::getResultForSlice(int component, int pin, int slice, const std::string& name) {
    Hold h(*this);
    JointResults* j = joint(component, pin);
    return j ? j->getResultForSlice(slice, name) : nullptr;
}

Result* JointResultsCollection::getResultForSlice(int sortedJointNumber, int slice, const std::string& name) {
    Hold h(*this);
    JointResults* j = joint(sortedJointNumber);
    return j ? j->getResultForSlice(slice, name) : nullptr;
}

void JointResultsCollection::getAvailableResultNamesForSlice(int component, int pin, int slice,
                                                             std::vector<std::string>& names) {
    Hold h(*this);
    names.clear();
    if (JointResults* j = joint(component, pin)) j->getAvailableResultNamesForSlice(slice, names);
}

void JointResultsCollection::getAvailableResultNamesForSlice(int sortedJointNumber, int slice,
                                                             std::vector<std::string>& names) {
    Hold h(*this);
    names.clear();
    if (JointResults* j = joint(sortedJointNumber)) j->getAvailableResultNamesForSlice(slice, names);
}

void JointResultsCollection::getAllResultsForSlice(int sortedJointNumber, int slice, std::vector<Result*>& results) {
    Hold h(*this);
    results.clear();
    if (JointResults* j = joint(sortedJointNumber)) j->getAllResultsForSlice(slice, results);
}

void JointResultsCollection::getResults(int sortedJointNumber, std::vector<Result*>& results) {
    Hold h(*this);
    results.clear();
    if (JointResults* j = joint(sortedJointNumber)) j->getAllResults(results);
}

void JointResultsCollection::getResults(int component, int pin, std::vector<Result*>& results) {
    Hold h(*this);
    results.clear();
    if (JointResults* j = joint(component, pin)) j->getAllResults(results);
}

void JointResultsCollection::filterByType(JointResults* j, int type, std::vector<Result*>& results) {
    results.clear();
    if (!j) return;
    j->getAllResults(results);
    std::erase_if(results, [type](const Result* r) { return r->getType() != type; });
}

void JointResultsCollection::filterSliceByType(int sortedJointNumber, int slice, int type,
                                               std::vector<Result*>& results) {
    results.clear();
    if (JointResults* j = joint(sortedJointNumber)) j->getAllResultsForSlice(slice, results);
    std::erase_if(results, [type](const Result* r) { return r->getType() != type; });
}

void JointResultsCollection::getSpcResults(int sortedJointNumber, std::vector<Result*>& results) {
    Hold h(*this);
    filterByType(joint(sortedJointNumber), SPC_RESULT, results);
}

void JointResultsCollection::getSpcResults(int component, int pin, std::vector<Result*>& results) {
    Hold h(*this);
    filterByType(joint(component, pin), SPC_RESULT, results);
}

void JointResultsCollection::getSpcResultsForSlice(int sortedJointNumber, int slice, std::vector<Result*>& results) {
    Hold h(*this);
    filterSliceByType(sortedJointNumber, slice, SPC_RESULT, results);
}

void JointResultsCollection::getDefectResults(int sortedJointNumber, std::vector<Result*>& results) {
    Hold h(*this);
    filterByType(joint(sortedJointNumber), DEFECT_RESULT, results);
}

void JointResultsCollection::getDefectResults(int component, int pin, std::vector<Result*>& results) {
    Hold h(*this);
    filterByType(joint(component, pin), DEFECT_RESULT, results);
}

void JointResultsCollection::getDefectResultsForSlice(int sortedJointNumber, int slice, std::vector<Result*>& results) {
    Hold h(*this);
    filterSliceByType(sortedJointNumber, slice, DEFECT_RESULT, results);
}

void JointResultsCollection::initializeTable(Table& table, int n) {
    Hold h(*this);
    const int size = n > 0 ? n : 0;
    std::shared_ptr<OccurenceCount[]> fresh(new OccurenceCount[static_cast<std::size_t>(size > 0 ? size : 1)]);
    for (int i = 0; i < size; ++i) fresh[static_cast<std::size_t>(i)].store(0);
    if (table.owner) table.retired.push_back(table.owner);
    table.owner = fresh;
    table.size.store(0);
    table.data.store(fresh.get());
    table.size.store(size);
}

void JointResultsCollection::initializeLegacyFamilyOccurenceTable(int n) { initializeTable(families_, n); }
void JointResultsCollection::initializeLegacyAlgorithmOccurenceTable(int n) { initializeTable(algorithms_, n); }
void JointResultsCollection::initializeLegacyCharacteristicOccurenceTable(int n) { initializeTable(characs_, n); }

bool JointResultsCollection::addOccurence(OccurenceCount* table, int size, int index, int32_t count) {
    if (!table || index < 1 || index > size) return false;
    table[index - 1].fetch_add(count, std::memory_order_relaxed);
    return true;
}

const char* JointResultsCollection::findMeasName(uint16_t cumulativeCharacteristicIndex, uint8_t measurementNumber) {
    Hold h(*this);
    auto it = measNames_.find({cumulativeCharacteristicIndex, measurementNumber});
    return it == measNames_.end() ? nullptr : it->second.c_str();
}

void JointResultsCollection::attachResultsWriter(ResultsWriter* writer) {
    Hold h(*this);
    writer_ = writer;
}

void JointResultsCollection::detachResultsWriter() {
    Hold h(*this);
    writer_ = nullptr;
}

void JointResultsCollection::saveResults() {
    Hold h(*this);
    if (!writer_) {
        engineAssertReport("_pResultsWriter != NULL", source, __LINE__);
        return;
    }
    writer_->write(this);
}

void JointResultsCollection::clear() {
    Hold h(*this);
    badJointCount_.store(0);
    for (auto& [sj, j] : jointsBySortedNumber_) delete j;
    jointsBySortedNumber_.clear();
    std::fill(denseJoints_.begin(), denseJoints_.end(), nullptr);
    jointsByComponentPin_.clear();
    componentPinOfJoint_.clear();
    jointsOfComponentPin_.clear();
    viewRelativePinOfJoint_.clear();
    viewOfJoint_.clear();
    viewsOfComponent_.clear();
    pinsOfComponent_.clear();
    measNames_.clear();
    generation_.fetch_add(1, std::memory_order_relaxed);
    for (Table* t : {&families_, &algorithms_, &characs_}) {
        OccurenceCount* data = t->data.load();
        const int size = t->size.load();
        for (int i = 0; i < size; ++i) data[i].store(0);
    }
}

void JointResultsCollection::forEachJointResults(
    const std::function<void(int sortedJointNumber, const JointResults& results)>& visit) {
    Hold h(*this);
    // Below 0 and beyond the dense index from the map, in between from the dense index.
    const auto dense = static_cast<int>(denseJoints_.size());
    auto it = jointsBySortedNumber_.begin();
    for (; it != jointsBySortedNumber_.end() && it->first < 0; ++it) visit(it->first, *it->second);
    for (int n = 0; n < dense; ++n)
        if (const JointResults* j = denseJoints_[static_cast<std::size_t>(n)]) visit(n, *j);
    for (it = jointsBySortedNumber_.lower_bound(dense); it != jointsBySortedNumber_.end(); ++it) visit(it->first, *it->second);
}
