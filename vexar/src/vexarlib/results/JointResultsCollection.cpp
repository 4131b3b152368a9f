/*
 * Keeps the results of a board's joints and answers queries by sorted joint number or by component
 * and pin. Results pass through two stages: addResult appends to a list owned by the calling
 * thread, and the outermost Hold of that thread moves the list into the shared pages through
 * addPendingHeld and addRunHeld. Public methods open a Hold and then work through helpers that
 * expect the lock to be held already. Mappings should precede a joint's first results, since the
 * component-and-pin lookup of results is filled at that moment. A generation number, raised by
 * clear, tells results of the current board from those added before it.
 */
#include "vexarlib/results/JointResultsCollection.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

#include "vexarlib/alginterface/EngineAssert.h"
#include "vexarlib/results/JointResults.h"
#include "vexarlib/results/Result.h"
#include "vexarlib/results/ResultsWriter.h"
#include "vexarlib/results/SliceResults.h"

// Null until the first call of getInstance sets it.
JointResultsCollection* JointResultsCollection::_pInstance = nullptr;

namespace {
const char* const source = "src\\vexarlib\\JointResultsCollection";
// A thread publishes its results at the latest when it holds this many.
constexpr std::size_t maxPendingResults = 4096;

// The results a thread added and has not yet published, in the order added.
struct PendingResults {
    // Describes the result at the same position in `values`. The two vectors are swapped, filled
    // and cleared together, so one index serves both.
    struct Entry {
        int sortedJointNumber;
        int slice;
        int name;  // the first of its measurement this thread adds: its name in `names`, else -1
    };
    // Null until this thread adds its first result, which is how the destructor knows that there
    // is nothing to publish.
    JointResultsCollection* collection = nullptr;
    uint64_t generation = 0;  // of the collection when they were added
    std::vector<Entry> entries;
    std::vector<Result> values;  // one per entry
    std::vector<std::string> names;
    // Holds packed keys. It outlives a publish, so later lists of the same generation do not copy
    // the same name again; addResult empties it when the generation or the collection changes.
    std::unordered_set<uint32_t> named;  // measurements whose name this thread has handed on
    // A thread that ends publishes what it still holds (the collection lives as long as the process).
    ~PendingResults() {
        if (collection) collection->publishPending();
    }
};
// Touched by its own thread alone, which is why addResult can append without the lock.
thread_local PendingResults pendingResults;
}  // namespace

// The lock is re-entrant, so a method that holds it may call another that opens a Hold. Only the
// step from depth 0 to 1 takes in pending results; nested holds leave the list alone, so the
// collection does not change under a caller in the middle of a walk.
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
    // Read before Unlock, because lockDepth_ belongs to whichever thread owns the lock and another
    // one may change it right after.
    const bool outermost = --c_.lockDepth_ == 0;
    c_.lock_.Unlock();
    // The rest of the time slice goes to a thread waiting for the lock, as a zero-length sleep
    // gives it to the ready threads of the engine's priority; with none waiting it would only go
    // to other processes.
    if (outermost && c_.waiting_.load(std::memory_order_relaxed) > 0) std::this_thread::yield();
}

// The initializer of a function-local static runs once even when several threads make the first
// call together; the others wait for it to finish.
JointResultsCollection* JointResultsCollection::getInstance() {
    // Made once, on first use, and never destroyed while the engine runs.
    static JointResultsCollection* instance = _pInstance = new JointResultsCollection;
    return instance;
}

JointResultsCollection::~JointResultsCollection() = default;

void JointResultsCollection::incrementBadJointCount() {
    Hold h(*this);
    badJointCount_.fetch_add(1);
}

void JointResultsCollection::decrementBadJointCount() {
    Hold h(*this);
    // The test and the subtraction need the lock as one step: with a count of 1, two threads that
    // both passed the test would otherwise leave -1. The counter is atomic for the sake of
    // getBadJointCount, which reads it without the lock.
    if (badJointCount_.load() > 0) badJointCount_.fetch_sub(1);
}

// Joints marked not inspected are included here, unlike in getProcessedJointCount.
int JointResultsCollection::getResultCount() {
    Hold h(*this);
    int n = 0;
    forEachJointHeld([&n](int, const JointResults& j) { n += j.getResultCount(); });
    return n;
}

int JointResultsCollection::getProcessedJointCount() {
    Hold h(*this);
    // Starts from all joints with results and takes off the marked ones whose results all passed.
    // With 10 joints that have results and 3 marks, one on a joint with a failure and one on a
    // joint without results, only the third is taken off, which gives 9. A joint without results
    // was not in the count, so it must not be subtracted.
    int n = jointsWithResults_;
    for (int j : notInspected_)
        if (const JointResults* r = joint(j); r && r->allPassed()) --n;
    return n;
}

// The mark may come before any mapping or result of the joint, as factsFor makes the entry. The
// flag keeps a joint from entering notInspected_ twice, which would make getProcessedJointCount
// subtract it twice.
void JointResultsCollection::markNotInspected(int sortedJointNumber, std::string_view cause) {
    Hold h(*this);
    JointFacts& f = factsFor(sortedJointNumber);
    if (f.notInspected) return;
    f.notInspected = true;
    notInspected_.push_back(sortedJointNumber);
    causes_.emplace(sortedJointNumber, cause);
}

std::map<int, std::string> JointResultsCollection::getNotInspectedCauses() {
    Hold h(*this);
    std::map<int, std::string> out;
    for (int j : notInspected_) {
        const JointResults* r = joint(j);
        // A joint marked without any results is still reported; only one whose results did not all
        // pass drops out.
        if (r && !r->allPassed()) continue;
        const auto c = causes_.find(j);
        out.emplace(j, c == causes_.end() ? std::string() : c->second);
    }
    return out;
}

// Looks up without creating, so queries for unknown numbers do not grow the store. The upper bits
// choose the page and the lower 12 the element: joint 5000 is in page 1 (5000 >> 12) at element
// 904 (5000 - 4096).
JointResultsCollection::JointFacts* JointResultsCollection::facts(int sortedJointNumber) {
    if (sortedJointNumber >= 0 && sortedJointNumber < maxDenseJoint) {
        const auto page = static_cast<std::size_t>(sortedJointNumber) >> pageBits;
        if (page >= pages_.size() || !pages_[page]) return nullptr;
        return &pages_[page][static_cast<std::size_t>(sortedJointNumber) & ((std::size_t{1} << pageBits) - 1)];
    }
    auto it = outside_.find(sortedJointNumber);
    return it == outside_.end() ? nullptr : &it->second;
}

JointResultsCollection::JointFacts& JointResultsCollection::factsFor(int sortedJointNumber) {
    if (sortedJointNumber >= 0 && sortedJointNumber < maxDenseJoint) {
        const auto page = static_cast<std::size_t>(sortedJointNumber) >> pageBits;
        // Growing the vector moves only the page pointers. The JointFacts stay where they are, so
        // references obtained earlier remain valid until clear.
        if (page >= pages_.size()) pages_.resize(page + 1);
        if (!pages_[page]) pages_[page] = std::make_unique<JointFacts[]>(std::size_t{1} << pageBits);
        return pages_[page][static_cast<std::size_t>(sortedJointNumber) & ((std::size_t{1} << pageBits) - 1)];
    }
    return outside_[sortedJointNumber];
}

const JointResultsCollection::Component* JointResultsCollection::component(int component) const {
    auto it = components_.find(component);
    return it == components_.end() ? nullptr : &it->second;
}

JointResults* JointResultsCollection::joint(int sortedJointNumber) {
    JointFacts* f = facts(sortedJointNumber);
    // An entry may exist because of a mapping or a mark alone. It counts as absent here until it
    // has results.
    return f && !f->results.empty() ? &f->results : nullptr;
}

// Searches withResults and not `mapped`, so a pin whose joint is mapped but has no results gives
// null.
JointResults* JointResultsCollection::joint(int component, int pin) {
    const Component* c = this->component(component);
    if (!c) return nullptr;
    auto it = std::lower_bound(c->withResults.begin(), c->withResults.end(), pin,
                               [](const std::pair<int32_t, int32_t>& e, int p) { return e.first < p; });
    return it != c->withResults.end() && it->first == pin ? joint(it->second) : nullptr;
}

// The caller must hold the lock. The visitor must not add or remove entries of outside_ or pages_
// during the walk.
template <class Visit>
void JointResultsCollection::forEachJointHeld(Visit&& visit) {
    // Below 0 and beyond the pages from the map, in between from the pages.
    auto it = outside_.begin();
    // The map is ordered and holds just the numbers outside the paged range, so its negative keys
    // come first. The iterator stops at the first key from maxDenseJoint up and resumes there
    // after the pages, which keeps the whole walk ascending.
    for (; it != outside_.end() && it->first < 0; ++it)
        if (!it->second.results.empty()) visit(it->first, it->second.results);
    for (std::size_t page = 0; page < pages_.size(); ++page) {
        if (!pages_[page]) continue;
        const JointFacts* f = pages_[page].get();
        for (std::size_t i = 0; i < (std::size_t{1} << pageBits); ++i)
            if (!f[i].results.empty()) visit(static_cast<int>((page << pageBits) + i), f[i].results);
    }
    for (; it != outside_.end(); ++it)
        if (!it->second.results.empty()) visit(it->first, it->second.results);
}

void JointResultsCollection::addResult(int sortedJointNumber, int slice, std::string_view name, Result* result) {
    // Owns the result from here on, so it is freed on return and also when adding throws. The call
    // below copies it into the thread's list.
    const std::unique_ptr<Result> owned(result);
    addResult(sortedJointNumber, slice, result ? name : std::string_view(),
              result ? *result : SliceResults::placeholder());
}

void JointResultsCollection::addResult(int sortedJointNumber, int slice, std::string_view name, const Result& result) {
    PendingResults& p = pendingResults;
    // The value is compared again under the lock in addPendingHeld, so a clear that happens
    // between this read and the publish is still noticed there.
    const uint64_t generation = generation_.load(std::memory_order_relaxed);
    if (p.collection != this || p.generation != generation) {
        // What is left from an earlier generation is dropped by this publish; what belongs to
        // another collection goes into that one. Either must happen before the list is relabelled
        // below, or old results would pass for new ones.
        if (p.collection && !p.entries.empty()) p.collection->publishPending();
        p.collection = this;
        p.generation = generation;
        // A clear also empties measNames_, so each name has to be handed on afresh.
        p.named.clear();
    }
    // Only the first name of a measurement is kept, so only that one is copied.
    int named = -1;
    // The key packs the characteristic index above the 8 bits of the measurement number: index 3
    // and number 5 give 3 * 256 + 5 = 773. The insert reports whether the key is new to this
    // thread; a placeholder has no measurement to name and keeps -1.
    if (!SliceResults::isPlaceholder(result) &&
        p.named.insert(uint32_t{result.getLegacyCumulativeCharacteristicIndex()} << 8 | result.getLegacyMeasurementNumber())
            .second) {
        named = static_cast<int>(p.names.size());
        p.names.emplace_back(name);
    }
    p.entries.push_back({sortedJointNumber, slice, named});
    p.values.push_back(result);
    if (p.entries.size() >= maxPendingResults) publishPending();
}

// Has no work of its own: the Hold's constructor takes the list in. When the calling thread
// already holds the lock, the list waits for its next outermost hold.
void JointResultsCollection::publishPending() {
    PendingResults& p = pendingResults;
    if (p.collection == this && !p.entries.empty()) Hold h(*this);
}

// Runs with the lock held, on the list of the calling thread. Results of a generation other than
// the current one are discarded along with their names.
void JointResultsCollection::addPendingHeld() {
    PendingResults& p = pendingResults;
    if (p.collection != this || p.entries.empty()) return;
    // Taken out first: adding may take the lock again (the bad-joint count).
    std::vector<PendingResults::Entry> entries;
    std::vector<Result> values;
    // Entry::name indexes this vector, so it has to leave the thread's list together with the
    // entries; the next list starts again at index 0.
    std::vector<std::string> names;
    entries.swap(p.entries);
    values.swap(p.values);
    names.swap(p.names);
    // Results made before a clear go as the clear would have taken them.
    if (p.generation == generation_.load(std::memory_order_relaxed)) {
        std::vector<int> slices;
        std::vector<Result> ofSlice;
        // Has no increment: the name loop at the bottom moves i on to `end`, the start of the next
        // joint's run. There try_emplace leaves an existing name as it is, so the first thread to
        // publish a measurement decides its name.
        for (std::size_t i = 0; i < entries.size();) {
            // The results of a joint that follow one another go in slice by slice, each slice's
            // in their order into room made for all of them at once.
            const int joint = entries[i].sortedJointNumber;
            std::size_t end = i + 1;
            bool oneSlice = true;
            for (; end < entries.size() && entries[end].sortedJointNumber == joint; ++end)
                oneSlice = oneSlice && entries[end].slice == entries[i].slice;
            if (oneSlice) {
                // The values of the run already lie side by side, so they are passed on without
                // regrouping.
                addRunHeld(joint, entries[i].slice, values.data() + i, end - i);
            } else {
                slices.clear();
                // Collects the distinct slices in order of first appearance. A run with slices 1,
                // 2, 1 gives {1, 2}, and the joint then receives its first and third results as
                // one batch and its second as another.
                for (std::size_t k = i; k < end; ++k)
                    if (std::find(slices.begin(), slices.end(), entries[k].slice) == slices.end())
                        slices.push_back(entries[k].slice);
                for (const int slice : slices) {
                    ofSlice.clear();
                    for (std::size_t k = i; k < end; ++k)
                        if (entries[k].slice == slice) ofSlice.push_back(values[k]);
                    addRunHeld(joint, slice, ofSlice.data(), ofSlice.size());
                }
            }
            // The first name of a measurement stays.
            for (; i < end; ++i)
                if (entries[i].name >= 0)
                    measNames_.try_emplace(std::make_pair(values[i].getLegacyCumulativeCharacteristicIndex(),
                                                          values[i].getLegacyMeasurementNumber()),
                                           std::move(names[static_cast<std::size_t>(entries[i].name)]));
        }
    }
    // Emptied before the swap below, so that the thread's list gets back buffers with capacity but
    // no elements. If something was added in the meantime, that list is kept and these buffers are
    // let go.
    entries.clear();
    values.clear();
    names.clear();
    // Keeps the capacity.
    if (p.entries.empty()) {
        p.entries.swap(entries);
        p.values.swap(values);
        p.names.swap(names);
    }
}

void JointResultsCollection::addRunHeld(int sortedJointNumber, int slice, const Result* results, std::size_t count) {
    JointFacts& f = factsFor(sortedJointNumber);
    // Must be tested before addResults below, as it is true only for the joint's first run. That
    // is what counts each joint once in jointsWithResults_.
    if (f.results.empty()) {
        ++jointsWithResults_;
        // The pin is entered here and not when it is mapped, so a joint mapped after its first
        // results is not found by the component-and-pin result queries. If joints 10 and 11 share
        // pin 3 and get their first results in that order, the entry ends as (3, 11).
        if (f.componentPinMapped) {
            auto& withResults = components_[f.component].withResults;
            auto it = std::lower_bound(withResults.begin(), withResults.end(), f.pin,
                                       [](const std::pair<int32_t, int32_t>& e, int p) { return e.first < p; });
            if (it != withResults.end() && it->first == f.pin)
                it->second = sortedJointNumber;
            else
                withResults.insert(it, {f.pin, sortedJointNumber});
        }
    }
    f.results.addResults(slice, results, count);
}

// The Hold first takes in what this thread has added, so results added before this call arrive
// while the joint still has its earlier mapping, or none.
void JointResultsCollection::mapSortedJointNumberToComponentAndPinNumber(int sortedJointNumber, int component, int pin) {
    Hold h(*this);
    mapComponentAndPin(sortedJointNumber, component, pin);
}

void JointResultsCollection::mapComponentAndPin(int sortedJointNumber, int component, int pin) {
    JointFacts& f = factsFor(sortedJointNumber);
    auto byPinAndJoint = [](const std::pair<int32_t, int32_t>& a, const std::pair<int32_t, int32_t>& b) { return a < b; };
    // A joint stands under one component and pin at a time in `mapped`, so a new pair first
    // removes the old entry. The same pair again changes nothing. withResults is left as it is.
    if (f.componentPinMapped) {
        if (f.component == component && f.pin == pin) return;
        auto& old = components_[f.component].mapped;
        const std::pair<int32_t, int32_t> entry{f.pin, sortedJointNumber};
        auto it = std::lower_bound(old.begin(), old.end(), entry, byPinAndJoint);
        if (it != old.end() && *it == entry) old.erase(it);
    }
    f.component = component;
    f.pin = pin;
    f.componentPinMapped = true;
    auto& mapped = components_[component].mapped;
    const std::pair<int32_t, int32_t> entry{pin, sortedJointNumber};
    // Mostly in ascending order: at the end.
    if (mapped.empty() || mapped.back() < entry) {
        mapped.push_back(entry);
        return;
    }
    auto it = std::lower_bound(mapped.begin(), mapped.end(), entry, byPinAndJoint);
    if (it == mapped.end() || *it != entry) mapped.insert(it, entry);
}

namespace {
// Keeps the vector ascending without duplicates: adding 3 to {1, 4} gives {1, 3, 4}, and adding 4
// changes nothing.
void insertOnce(std::vector<int32_t>& sorted, int32_t value) {
    if (sorted.empty() || sorted.back() < value) {
        sorted.push_back(value);
        return;
    }
    auto it = std::lower_bound(sorted.begin(), sorted.end(), value);
    // The iterator can be dereferenced without an end check, since the last element is known to be
    // at least `value` here.
    if (*it != value) sorted.insert(it, value);
}
}  // namespace

void JointResultsCollection::mapSortedJointNumberToViewRelativePinNumber(int sortedJointNumber, int viewRelativePin) {
    Hold h(*this);
    factsFor(sortedJointNumber).viewRelativePin = viewRelativePin;
}

void JointResultsCollection::mapSortedJointNumberToViewNumber(int sortedJointNumber, int view) {
    Hold h(*this);
    factsFor(sortedJointNumber).view = view;
}

void JointResultsCollection::mapComponentNumberToViewNumber(int component, int view) {
    Hold h(*this);
    insertOnce(components_[component].views, view);
}

void JointResultsCollection::setNumberOfPinsForComponent(int component, int pins) {
    Hold h(*this);
    // Makes the component if it is new. A later call replaces the count, whereas views accumulate.
    components_[component].pins = pins;
}

void JointResultsCollection::mapJoint(int sortedJointNumber, int component, int pin, int viewRelativePin,
                                      int componentPins, int view) {
    Hold h(*this);
    mapJointHeld({sortedJointNumber, component, pin, viewRelativePin, componentPins, view});
}

void JointResultsCollection::mapJoints(const std::vector<JointMapping>& joints) {
    // Returns before the lock is taken, so an empty list does not publish the thread's pending
    // results either.
    if (joints.empty()) return;
    Hold h(*this);
    for (const JointMapping& m : joints) mapJointHeld(m);
}

// The lock is held by the caller. For joints of the same component the last pin count given stays,
// and each view is recorded once.
void JointResultsCollection::mapJointHeld(const JointMapping& m) {
    mapComponentAndPin(m.sortedJointNumber, m.component, m.pin);
    JointFacts& f = factsFor(m.sortedJointNumber);
    f.viewRelativePin = m.viewRelativePin;
    f.view = m.view;
    Component& c = components_[m.component];
    c.pins = m.componentPins;
    insertOnce(c.views, m.view);
}

void JointResultsCollection::getAvailableSortedJointNumbers(std::vector<int>& joints) {
    Hold h(*this);
    joints.clear();
    // jointsWithResults_ is the exact number of joints visited below. Those marked not inspected
    // are listed too.
    joints.reserve(static_cast<std::size_t>(jointsWithResults_));
    forEachJointHeld([&joints](int n, const JointResults&) { joints.push_back(n); });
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
    const JointFacts* f = facts(sortedJointNumber);
    if (!f || !f->componentPinMapped) return;
    component = f->component;
    pin = f->pin;
}

void JointResultsCollection::getSortedJointNumberFromComponentAndPin(int component, int pin, int& sortedJointNumber) {
    Hold h(*this);
    sortedJointNumber = -1;
    const Component* c = this->component(component);
    if (!c) return;
    // No joint number is below INT32_MIN, so the search lands on the first entry of the pin. With
    // (3, 10) and (3, 11) in the list, pin 3 answers 10. Joints need no results to be found this
    // way.
    auto it = std::lower_bound(c->mapped.begin(), c->mapped.end(), std::pair<int32_t, int32_t>{pin, INT32_MIN});
    if (it != c->mapped.end() && it->first == pin) sortedJointNumber = it->second;
}

void JointResultsCollection::getViewRelativePinNumberFromSortedJointNumber(int sortedJointNumber, int& viewRelativePin) {
    Hold h(*this);
    const JointFacts* f = facts(sortedJointNumber);
    // Gives -1 both for an unknown joint and for one that is known but was not given this number.
    viewRelativePin = f ? f->viewRelativePin : -1;
}

void JointResultsCollection::getViewNumberFromSortedJointNumber(int sortedJointNumber, int& view) {
    Hold h(*this);
    const JointFacts* f = facts(sortedJointNumber);
    view = f ? f->view : -1;
}

void JointResultsCollection::getPinNumbersForComponent(int component, std::vector<int>& pins) {
    Hold h(*this);
    pins.clear();
    // Lists the pins that have results, ascending; the mapped ones without results do not appear.
    if (const Component* c = this->component(component))
        for (const auto& [pin, joint] : c->withResults) pins.push_back(pin);
}

void JointResultsCollection::getContainingViewsForComponent(int component, std::vector<int>& views) {
    Hold h(*this);
    if (const Component* c = this->component(component)) views.insert(views.end(), c->views.begin(), c->views.end());
}

int JointResultsCollection::getTotalNumberOfPinsForComponent(int component) {
    Hold h(*this);
    const Component* c = this->component(component);
    return c ? c->pins : 0;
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

// Expects the lock to be held, as it takes none itself. A null joint gives an empty answer, so
// callers can pass on the outcome of joint() unchecked. The order of the remaining results is
// kept.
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

// Replaces the table with one of n zeroed counts; counts of the previous one are not carried over.
void JointResultsCollection::initializeTable(Table& table, int n) {
    Hold h(*this);
    const int size = n > 0 ? n : 0;
    // Has at least one element, so the table's pointer is not null even when n is 0 or negative;
    // the published size is then 0.
    std::shared_ptr<OccurenceCount[]> fresh(new OccurenceCount[static_cast<std::size_t>(size > 0 ? size : 1)]);
    for (int i = 0; i < size; ++i) fresh[static_cast<std::size_t>(i)].store(0);
    // Lock-free callers may still hold the old pointer. Keeping its owner here prevents the array
    // from being freed under them.
    if (table.owner) table.retired.push_back(table.owner);
    table.owner = fresh;
    // The size reads 0 while the pointer changes, and addOccurence adds nothing when it is given a
    // size of 0.
    table.size.store(0);
    table.data.store(fresh.get());
    table.size.store(size);
}

void JointResultsCollection::initializeLegacyFamilyOccurenceTable(int n) { initializeTable(families_, n); }
void JointResultsCollection::initializeLegacyAlgorithmOccurenceTable(int n) { initializeTable(algorithms_, n); }
void JointResultsCollection::initializeLegacyCharacteristicOccurenceTable(int n) { initializeTable(characs_, n); }

bool JointResultsCollection::addOccurence(OccurenceCount* table, int size, int index, int32_t count) {
    // Legacy indices start at 1: index 5 goes to element 4, while 0 and size + 1 are refused.
    if (!table || index < 1 || index > size) return false;
    // Relaxed order is enough, because the sum does not depend on the order of the additions and
    // no other data is published through it.
    table[index - 1].fetch_add(count, std::memory_order_relaxed);
    return true;
}

// The pointer leads into the map's own string. Adding other names does not move it and a name is
// not replaced when it is added again, but clear() ends its life.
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
    // Called with the lock held. The writer can use the collection's queries on this thread, while
    // other threads wait until it is done.
    writer_->write(this);
}

void JointResultsCollection::clear() {
    // Takes in this thread's pending results first, so they are wiped with the rest.
    Hold h(*this);
    badJointCount_.store(0);
    pages_.clear();
    outside_.clear();
    components_.clear();
    jointsWithResults_ = 0;
    notInspected_.clear();
    causes_.clear();
    measNames_.clear();
    // Lists that other threads still hold carry the old number and are dropped when they publish.
    // Without this step, results of the cleared board would turn up in the next one.
    generation_.fetch_add(1, std::memory_order_relaxed);
    // The counts are zeroed in place, so pointers to the current tables stay in use across a
    // clear. The attached writer is kept as well.
    for (Table* t : {&families_, &algorithms_, &characs_}) {
        OccurenceCount* data = t->data.load();
        const int size = t->size.load();
        for (int i = 0; i < size; ++i) data[i].store(0);
    }
}

void JointResultsCollection::forEachJointResults(
    const std::function<void(int sortedJointNumber, const JointResults& results)>& visit) {
    Hold h(*this);
    // With no marks there is nothing to leave out, so the check for each joint is skipped.
    if (notInspected_.empty()) return forEachJointHeld(visit);
    forEachJointHeld([&](int sortedJointNumber, const JointResults& results) {
        // The facts are not null here, since the joint being visited comes from the same store.
        if (results.allPassed() && facts(sortedJointNumber)->notInspected) return;
        visit(sortedJointNumber, results);
    });
}
