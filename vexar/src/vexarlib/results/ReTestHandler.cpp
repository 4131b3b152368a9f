/*
 * Keeps the state of the retests between inspections and answers questions about it. An inspection
 * starts with beginInspection, collects views through addRetestView, and hands them out compacted
 * through getRetestViews. getViewDeltaZ looks up offsets that were prepared earlier, either by the
 * view surface or as a fixed list. buildRetestFilters turns the family and algorithm filters into
 * legacy numbers, which hasRetestFailure then compares with stored record bytes during a merge.
 */
#include "vexarlib/results/ReTestHandler.h"

#include <algorithm>

#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/results/CIASRslts.h"
#include "vexarlib/base/EngineServices.h"
#include "vexarlib/alginterface/EngineAssert.h"
#include "vexarlib/records/t_AlgFamTbl.h"
#include "vexarlib/records/t_CharacTable.h"

namespace {
const char* const source = "src\\vexarlib\\ReTestHandler";
// One slot for each value of a byte, so hasRetestFailure can index by a record's family byte
// without a range check.
constexpr std::size_t legacyFamilySlots = 256;

bool contains(const std::vector<int32_t>& v, int32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }
}  // namespace

ReTestHandler::ReTestHandler(EngineServices* base) : pBase(base), surface_(std::make_unique<ViewSurface>(this)) {
    // A missing base is reported but construction goes on, which is why the other methods test
    // pBase before using it.
    if (!pBase) engineAssertReport("pBase", source, 56);
    characteristicRanges_.resize(legacyFamilySlots);
    reset();
}

// Returns the configuration to surface mode with no z step read. The collected views, the defect
// count and the filters are kept.
void ReTestHandler::reset() {
    fixedZOffsets_.clear();
    _numberOfReTests = 0;
    currentReTestNumber_ = 0;
    zStep_ = -1;
    zStepRead_ = false;
    lastManualNumber_ = 0;
    surfaceMode_ = true;
    keepPreviousResults_ = false;
    CxLockGuard guard(lock_);
    surface_->reset();
}

void ReTestHandler::beginInspection() {
    {
        CxLockGuard guard(lock_);
        retestViewAdditions_ = 0;
        retestViews_.clear();
    }
    numberOfDefects_ = 0;
    const CIASCAD* cad = pBase ? pBase->getCAD() : nullptr;
    // The joint count that both results files must match before merge accepts them; 0 without
    // board data.
    _numResultIndex = cad ? cad->totalSortedJointCount : 0;
    // Filters are built at retest number 1 and kept for the later numbers.
    if (currentReTestNumber_ == 1) buildRetestFilters();
}

void ReTestHandler::addRetestView(int32_t view) {
    CxLockGuard guard(lock_);
    retestViews_.push_back(view);
    ++retestViewAdditions_;
}

void ReTestHandler::compactRetestViews() {
    CxLockGuard guard(lock_);
    // Only neighbouring repeats are dropped and the order stays: 7, 7, 9, 7 becomes 7, 9, 7.
    retestViews_.erase(std::unique(retestViews_.begin(), retestViews_.end()), retestViews_.end());
    retestViewAdditions_ = static_cast<int32_t>(retestViews_.size());
}

std::vector<int32_t> ReTestHandler::getRetestViews() {
    CxLockGuard guard(lock_);
    // Takes lock_ a second time on the same thread, so the lock has to be re-entrant. Holding it
    // throughout keeps additions out between compacting and copying.
    compactRetestViews();
    return retestViews_;
}

void ReTestHandler::setReTestNumber(int32_t n) { currentReTestNumber_ = n; }

bool ReTestHandler::getViewDeltaZ(int32_t reTestNumber, int32_t view, int32_t& offset) {
    CxLockGuard guard(lock_);
    // Set before any test, so a refused lookup leaves 0 in the offset.
    offset = 0;
    if (reTestNumber < 1) return false;
    if (surfaceMode_) {
        if (surface_->getNumberOfDeltaZs(view) < reTestNumber) return false;
        offset = surface_->getDeltaZ(view, reTestNumber);
        return true;
    }
    if (reTestNumber > _numberOfReTests) {
        engineAssertReport("(reTestNumber <= _numberOfReTests)", source, 996);
        return false;
    }
    if (reTestNumber > static_cast<int32_t>(fixedZOffsets_.size())) return false;
    // Retest numbers start at 1 and the list at 0: with offsets 63500 and -63500, number 2 gives
    // -63500.
    offset = fixedZOffsets_[static_cast<std::size_t>(reTestNumber - 1)];
    return true;
}

// Walks the families and their algorithms from slot 1. A filtered family is recorded whole by its
// legacy number; an algorithm chosen by itself or as a pair adds a range of characteristics under
// that number.
void ReTestHandler::buildRetestFilters() {
    wholeRetestNumbers_.clear();
    for (auto& r : characteristicRanges_) r.clear();
    const t_AlgFamTbl* table = pBase ? pBase->getAlgFamTbl() : nullptr;
    if (!table) return;
    const CIASRslts* rslts = pBase->getRslts();
    const bool diagnostic = rslts && rslts->isDiagnosticMode();
    const int32_t familySlots = static_cast<int32_t>(std::min<uint32_t>(table->slotCount, 128));
    for (int32_t f = 1; f < familySlots; ++f) {
        const t_AlgFamHeader* h = table->families[f];
        if (!h) continue;
        const bool wholeFamily = contains(filterFamilies_, f);
        const int32_t algorithmSlots = h->slotsAsRead();
        for (int32_t a = 1; a < algorithmSlots; ++a) {
            // With the initial filters, family 23 takes part whole, algorithm 4 in whichever
            // family it occurs, and algorithm 3 only within families 15 and 9.
            const bool takesPart = wholeFamily || contains(filterAlgorithms_, a) ||
                                   std::find(filterPairs_.begin(), filterPairs_.end(), std::make_pair(f, a)) !=
                                       filterPairs_.end();
            const t_AlgDescriptor* d = h->descriptors[a];
            if (!takesPart || !d) continue;
            if (wholeFamily) {
                wholeRetestNumbers_.push_back(d->legacyFamily);
                continue;
            }
            std::vector<int32_t> collected;
            if (const t_CharacTable* characs = d->characTable)
                for (uint32_t i = 0; i < characs->count; ++i) {
                    const t_CharacRecord* r = characs->record(i);
                    if (!r) continue;
                    const int32_t index = diagnostic ? r->diagCharac : r->normalCharac;
                    if (index > 0) collected.push_back(index);
                }
            // The range spans the first to the last positive index in table order: 12, 0, 14, 15
            // gives (12, 15), which also covers 13.
            if (!collected.empty() && d->legacyFamily < characteristicRanges_.size())
                characteristicRanges_[d->legacyFamily].emplace_back(collected.front(), collected.back());
        }
    }
    // The list is only searched, so repeats that are not neighbours change no answer.
    wholeRetestNumbers_.erase(std::unique(wholeRetestNumbers_.begin(), wholeRetestNumbers_.end()),
                              wholeRetestNumbers_.end());
}

std::vector<std::pair<int32_t, int32_t>> ReTestHandler::characteristicRanges(int32_t legacyFamily) const {
    if (legacyFamily < 0 || legacyFamily >= static_cast<int32_t>(characteristicRanges_.size())) return {};
    return characteristicRanges_[static_cast<std::size_t>(legacyFamily)];
}

// Walks records laid out as family, characteristic, length and, in defect records, degree. The
// length counts the whole record, so it is also the step to the next one.
bool ReTestHandler::hasRetestFailure(const uint8_t* records, uint32_t spcLength, uint32_t defectLength) const {
    const uint32_t total = spcLength + defectLength;
    for (uint32_t pos = 0; records && pos + 3 <= total;) {
        const uint8_t family = records[pos], charac = records[pos + 1], length = records[pos + 2];
        // A zero length would keep the walk in place for ever, and a record reaching past the end
        // cannot be read whole.
        if (length == 0 || pos + length > total) break;
        // Only defect records carry a degree.
        if (pos >= spcLength && length >= 4 && (records[pos + 3] & 6)) {
            if (contains(wholeRetestNumbers_, family)) return true;
            for (const auto& [first, last] : characteristicRanges_[family])
                if (charac >= first && charac <= last) return true;
        }
        pos += length;
    }
    return false;
}

// Looks at the retest before the current one: at number 3 with fixed offsets, k is 1, the entry
// getViewDeltaZ uses for number 2. With a single configured retest its own offset decides,
// whatever the current number.
bool ReTestHandler::previousRetestAtOffset() const {
    if (surfaceMode_) return currentReTestNumber_ > 2;
    if (_numberOfReTests == 1) return !fixedZOffsets_.empty() && fixedZOffsets_[0] != 0;
    const int32_t k = currentReTestNumber_ - 2;
    return k >= 0 && k < static_cast<int32_t>(fixedZOffsets_.size()) && fixedZOffsets_[static_cast<std::size_t>(k)] != 0;
}
