/*
 * Carries out the dispatcher's numbered messages, either by changing the family and descriptor
 * tables in the shared state or by passing the message on to every loaded algorithm. Configuration
 * messages build on each other: 2 creates the threshold values, 7 reads them to mark which entries
 * use learned data, and 30 allocates subtype records from those marks. Message 12 frees what 2 and
 * 30 allocated. Failures come back as negative numbers, except for threshold changes, which have
 * small positive codes.
 */
#include <algorithm>
#include <cstring>
#include <new>

#include "compat/Text.h"
#include "sysframe/CxObj.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/dispatch/AlgDispatcherState.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/DispatcherEntries.h"
#include "vexarlib/board/CadAccessors.h"
#include "vexarlib/base/EngineLog.h"
#include "vexarlib/records/ThresholdMessageRecord.h"
#include "vexarlib/records/t_AlgCfgRecord.h"
#include "vexarlib/records/t_DiagBitsMsg.h"
#include "vexarlib/records/t_LearnedSubtypeCopyMsg.h"
#include "vexarlib/records/t_ViewMsg.h"

class CIASRslts;
extern "C" CIASRslts* DumpVOZFiles(int32_t force);

namespace algdisp {
namespace {

struct Entry {
    int32_t family;
    int32_t algorithm;
    int32_t level;
    // Points into the caller's record, so a flag set through it is still there for later messages
    // that use the same record.
    uint8_t* flags;
};

// The descriptor of an entry, or null; numbers beyond their table are reported once.
t_AlgDescriptor* entryDescriptor(int32_t f, int32_t a) {
    // A family that is absent but within 127 gives null without a report, and so does an empty
    // slot.
    t_AlgFamHeader* h = family(f);
    if (!h) {
        if (f > 127) reportOutside(f, a);
        return nullptr;
    }
    if (a < 0 || a >= slotCount(h)) {
        reportOutside(f, a);
        return nullptr;
    }
    return h->descriptors[a];
}

template <class F>
void forEachEntry(const t_AlgCfgRecord* rec, F&& fn) {
    if (!rec || !rec->entries || rec->count <= 0) return;
    for (int32_t i = 0; i < rec->count; ++i) {
        // Each entry is four bytes: family, algorithm, level and flags. Entry 2 therefore starts
        // at byte 8.
        uint8_t* e = rec->entries + 4 * i;
        fn(Entry{e[0], e[1], e[2], &e[3]});
    }
}

// Gives each configured algorithm a value table filled with defaults. Returns the largest learned
// joint size needed, 0 if none is, or -5 when memory runs out.
int32_t buildValueTables(const t_AlgCfgRecord* rec) {
    int32_t largest = 0;
    bool outOfMemory = false;
    forEachEntry(rec, [&](const Entry& e) {
        // After a failed allocation the remaining entries are passed over.
        if (outOfMemory) return;
        t_AlgDescriptor* d = entryDescriptor(e.family, e.algorithm);
        if (!d) return;
        if (t_ThreshTable* t = d->threshTable) {
            freeValues(t);
            // Rows run from level 0 to e.level inclusive. Level 2 with 5 thresholds needs 15
            // values, and threshold 3 of level 1 sits at 1 * 5 + 3 = 8.
            const std::size_t n = static_cast<std::size_t>(e.level + 1) * t->count;
            t_ThreshValue* values = new (std::nothrow) t_ThreshValue[n ? n : 1];
            if (!values) {
                outOfMemory = true;
                return;
            }
            t->highestRow = static_cast<uint32_t>(e.level);
            t->values = values;
            for (uint32_t level = 0; level <= t->highestRow; ++level)
                for (uint32_t i = 0; i < t->count; ++i)
                    values[level * t->count + i] = t_ThreshValue{t->record(i)->defaultValue, 1};
        }
        if ((*e.flags & t_AlgCfgRecord::learnedJoint) || (d->flags & t_AlgDescriptor::flagWriteLearnedJoint))
            largest = std::max(largest, static_cast<int32_t>(family(e.family)->learnedJointSize));
    });
    return outOfMemory ? -5 : largest;
}

// Sets the learned-data flags of an entry when the matching threshold is nonzero on any level. It
// reads the values, so the tables must be built first; an algorithm without them gets no marks.
int32_t markLearnedUse(const t_AlgCfgRecord* rec) {
    int32_t largest = 0;
    forEachEntry(rec, [&](const Entry& e) {
        t_AlgDescriptor* d = entryDescriptor(e.family, e.algorithm);
        if (!d) return;
        // An algorithm that writes learned joints needs the space even if no threshold asks for
        // it.
        bool joint = (d->flags & t_AlgDescriptor::flagWriteLearnedJoint) != 0;
        if (const t_ThreshTable* t = d->threshTable; t && t->values) {
            for (uint32_t level = 0; level <= t->highestRow; ++level)
                for (uint32_t i = 0; i < t->count; ++i) {
                    const t_ThreshRecord* r = t->record(i);
                    if (!r->name || t->values[level * t->count + i].value == 0.0f) continue;
                    if (compat::equalsIgnoreCase(r->name, "USE_LEARNED_SUBTYPE")) *e.flags |= t_AlgCfgRecord::learnedSubtype;
                    if (compat::equalsIgnoreCase(r->name, "USE_LEARNED_JOINT")) {
                        *e.flags |= t_AlgCfgRecord::learnedJoint;
                        joint = true;
                    }
                }
        }
        if (joint) largest = std::max(largest, static_cast<int32_t>(family(e.family)->learnedJointSize));
    });
    return largest;
}

// Allocates one block per family, large enough for the highest level among the entries that count.
// Entries at levels 0 and 3 give four records.
int32_t allocateLearnedSubtypeData(const t_AlgCfgRecord* rec) {
    int32_t levels[128];
    // -1 marks a family that needs nothing, since 0 is a valid level.
    for (int32_t& l : levels) l = -1;
    forEachEntry(rec, [&](const Entry& e) {
        t_AlgDescriptor* d = entryDescriptor(e.family, e.algorithm);
        if (!d) return;
        t_AlgFamHeader* h = family(e.family);
        bool counts = (d->flags & t_AlgDescriptor::flagWriteLearnedSubtype) ||
                      (!h->learnedSubtypeData && h->learnedSubtypeSize > 0 && (*e.flags & t_AlgCfgRecord::learnedSubtype));
        if (counts) levels[e.family] = std::max(levels[e.family], e.level);
    });
    for (int32_t f = 1; f < 128; ++f) {
        t_AlgFamHeader* h = family(f);
        // A block that already exists is kept along with its contents.
        if (levels[f] < 0 || !h || h->learnedSubtypeData) continue;
        const std::size_t size = static_cast<std::size_t>(levels[f] + 1) * h->learnedSubtypeSize;
        // The trailing parentheses zero the block. writeLearnedSubtypeData relies on this: a
        // record whose first integer is still 0 is not written.
        uint8_t* data = new (std::nothrow) uint8_t[size ? size : 1]();
        if (!data) return -5;
        h->learnedSubtypeData = data;
        // The highest valid record index; the copy and write steps use it as their bound.
        state().learnedSubtypeLevel[f] = levels[f];
    }
    return 0;
}

void writeLearnedSubtypeData(const t_AlgCfgRecord* rec) {
    int32_t levels[128];
    for (int32_t& l : levels) l = -1;
    forEachEntry(rec, [&](const Entry& e) {
        if (e.family < 128) levels[e.family] = std::max(levels[e.family], e.level);
    });
    bool written[128] = {};
    forEachEntry(rec, [&](const Entry& e) {
        t_AlgDescriptor* d = entryDescriptor(e.family, e.algorithm);
        // The block belongs to the family, so it is written once even if several of its algorithms
        // write learned subtypes.
        if (!d || written[e.family]) return;
        t_AlgFamHeader* h = family(e.family);
        if (!(d->flags & t_AlgDescriptor::flagWriteLearnedSubtype) || !h->learnedSubtypeData) return;
        written[e.family] = true;
        // Stops at the lower of the configured and the allocated level, so the loop stays inside
        // the block.
        const int32_t last = std::min(levels[e.family], state().learnedSubtypeLevel[e.family]);
        auto* data = static_cast<uint8_t*>(h->learnedSubtypeData);
        for (int32_t level = 0; level <= last; ++level) {
            uint8_t* record = data + static_cast<std::size_t>(level) * h->learnedSubtypeSize;
            // Copied out as bytes because the record is untyped storage. A record shorter than 4
            // bytes leaves first at 0 and is not written.
            int32_t first = 0;
            if (h->learnedSubtypeSize >= 4) std::memcpy(&first, record, 4);
            if (first > 0)
                WriteLearnedSTDataRec(e.family, level, record, static_cast<int32_t>(h->learnedSubtypeSize));
        }
    });
}

// Overwrites one record in place. The index must lie within the allocated levels and the length
// must equal the family's record size exactly; otherwise -1 is returned and nothing changes.
int32_t copyLearnedSubtypeRecord(const t_LearnedSubtypeCopyMsg* m) {
    if (!m || !m->source) return -1;
    t_AlgFamHeader* h = family(m->family);
    if (!h || !h->learnedSubtypeData) return -1;
    const int32_t level = state().learnedSubtypeLevel[m->family];
    if (m->index < 0 || m->index > level || m->length != static_cast<int32_t>(h->learnedSubtypeSize)) return -1;
    std::memcpy(static_cast<uint8_t*>(h->learnedSubtypeData) + static_cast<std::size_t>(m->index) * h->learnedSubtypeSize,
                m->source, h->learnedSubtypeSize);
    return 0;
}

// strnlen returns size when no terminator is found, so a field that is full to its end fails. The
// string comparisons in setThreshold depend on this check.
bool terminated(const char* field, std::size_t size) { return strnlen(field, size) < size; }

// Returns 0 when set, 1 for an unknown algorithm or a value out of range, 2 for a bad level, 3 for
// an unusable record or unknown name, and 4 when no values have been built.
int32_t setThreshold(const ThresholdMessageRecord* m) {
    if (!m || !terminated(m->name, sizeof m->name) || !terminated(m->state, sizeof m->state)) return 3;
    const bool initial = compat::equalsIgnoreCase(m->state, "initial");
    if (m->family <= 0 || m->algorithm <= 0) return 1;
    t_AlgDescriptor* d = entryDescriptor(m->family, m->algorithm);
    if (!d || !d->threshTable) return 1;
    t_ThreshTable* t = d->threshTable;
    // The initial state changes the default itself and every level already built, so tables built
    // later start from the new number too. Any other state changes a single level.
    if (initial) {
        for (uint32_t i = 0; i < t->count; ++i) {
            t_ThreshRecord* r = t->record(i);
            if (!r->name || !compat::equalsIgnoreCase(r->name, m->name)) continue;
            r->defaultValue = m->value;
            if (t->values)
                for (uint32_t level = 0; level <= t->highestRow; ++level)
                    t->values[level * t->count + i] = t_ThreshValue{m->value, static_cast<uint32_t>(m->flag)};
            return 0;
        }
        return 3;
    }
    if (!t->values) return 4;
    if (t->count == 0) return 3;
    for (uint32_t i = 0; i < t->count; ++i) {
        const t_ThreshRecord* r = t->record(i);
        if (!r->name || std::strcmp(r->name, m->name) != 0) continue;
        if (m->level < 0 || static_cast<uint32_t>(m->level) > t->highestRow) return 2;
        t_ThreshValue& v = t->values[static_cast<uint32_t>(m->level) * t->count + i];
        // The old value stays in force; only its state is changed.
        if (m->value < r->minimum || m->value > r->maximum) {
            v.state = 1;
            return 1;
        }
        v = t_ThreshValue{m->value, static_cast<uint32_t>(m->flag)};
        return 0;
    }
    return 3;
}

// Replaces just the flag bits under the mask. With mask 6, bits 2 and flags 5 the result is 2 | 1
// = 3. A family or algorithm below 1 stands for all of them.
void setDiagnosticBits(const t_DiagBitsMsg* m) {
    if (!m) return;
    for (int32_t f = 1; f < 128; ++f) {
        if (m->family >= 1 && f != m->family) continue;
        t_AlgFamHeader* h = family(f);
        if (!h) continue;
        for (int32_t a = 1; a < slotCount(h); ++a) {
            if (m->algorithm >= 1 && a != m->algorithm) continue;
            if (t_AlgDescriptor* d = h->descriptors[a]) d->flags = (m->bits & m->mask) | (d->flags & ~m->mask);
        }
    }
    // The loops never reach numbers beyond the tables, so those are reported separately.
    if (m->family > 127) reportOutside(m->family, m->algorithm);
    else if (m->family >= 1 && m->algorithm >= 1) {
        t_AlgFamHeader* h = family(m->family);
        if (h && m->algorithm >= slotCount(h)) reportOutside(m->family, m->algorithm);
    }
}

void freeLearnedData() {
    for (int32_t f = 1; f < 128; ++f) {
        t_AlgFamHeader* h = family(f);
        if (!h) continue;
        for (int32_t a = 1; a < slotCount(h); ++a)
            if (t_AlgDescriptor* d = h->descriptors[a]; d && d->threshTable) freeValues(d->threshTable);
        delete[] static_cast<uint8_t*>(h->learnedSubtypeData);
        // Null lets message 30 allocate again, and the level of -1 records that no subtype record
        // exists.
        h->learnedSubtypeData = nullptr;
        state().learnedSubtypeLevel[f] = -1;
    }
}

}  // namespace

// Entries are called with no context and no image, so an algorithm must look at the message before
// it uses either.
void broadcast(uint32_t message) {
    for (int32_t f = 1; f < 128; ++f) {
        t_AlgFamHeader* h = family(f);
        if (!h) continue;
        for (int32_t a = 1; a < slotCount(h); ++a)
            if (t_AlgDescriptor* d = h->descriptors[a]; d && d->entry) d->entry(nullptr, nullptr, 0, message);
    }
}

Selection selection() { return state().selection; }

}  // namespace algdisp

t_AlgFamTbl* GetAlgFamTblPtr() { return &algdisp::state().table; }

// The message number alone decides what record points to, so the caller must pass the matching
// type. Unknown numbers return -3, as does message 9 without a record.
int32_t ProcessADMsg(int32_t message, void* record) {
    using namespace algdisp;
    switch (message) {
        case 0: {
            // Names and an empty table come before loading, and the families must be loaded before
            // message 0 can reach them.
            InitAlgFamilyNames();
            InitAlgorithmNames();
            resetTable();
            bool tried = false;
            LoadAlgFamilyDlls(tried);
            broadcast(0);
            return 0;
        }
        case 1: {
            clearOutsideReports();
            LoadOverriddenAlgFamilies();
            bool tried = false;
            LoadAlgFamilyDlls(tried);
            // Message 0 is repeated only if a load was tried; message 1 follows in either case.
            if (tried) {
                broadcast(0);
                DumpVOZFiles(1);
            }
            broadcast(1);
            return 0;
        }
        case 2:
            return buildValueTables(static_cast<const t_AlgCfgRecord*>(record));
        case 3:
            return copyLearnedSubtypeRecord(static_cast<const t_LearnedSubtypeCopyMsg*>(record));
        case 5:
            return setThreshold(static_cast<const ThresholdMessageRecord*>(record));
        case 6:
            setDiagnosticBits(static_cast<const t_DiagBitsMsg*>(record));
            return 0;
        case 7:
            return markLearnedUse(static_cast<const t_AlgCfgRecord*>(record));
        case 8:
            // Only processor 0 refreshes the shared selection, while the broadcast goes out on
            // whichever processor was called.
            if (SYS_ProcId() == 0) {
                Selection s;
                GetInspectionInfo(&s.kind, &s.selectorA, &s.selectorB, &s.flags);
                state().selection = s;
            }
            broadcast(8);
            return 0;
        case 9: {
            const auto* m = static_cast<const t_ViewMsg*>(record);
            return m ? InspectView(m->view) : -3;
        }
        case 10:
            writeLearnedSubtypeData(static_cast<const t_AlgCfgRecord*>(record));
            broadcast(10);
            return 0;
        case 11:
            // Algorithms hear the same message 10 as in the case above, but no learned subtype
            // records are written.
            broadcast(10);
            return 0;
        case 12:
            // Freed before the broadcast, so algorithms that receive 12 find the values and
            // subtype blocks already gone.
            freeLearnedData();
            broadcast(12);
            return 0;
        case 13:
        case 14:
        case 15:
            broadcast(static_cast<uint32_t>(message));
            return 0;
        case 30:
            return allocateLearnedSubtypeData(static_cast<const t_AlgCfgRecord*>(record));
        default:
            return -3;
    }
}

namespace {
// The mask keeps the index within the 128 levels.
int32_t learnedSubtypeLevel(int32_t family) { return algdisp::state().learnedSubtypeLevel[family & 0x7F]; }

// The parts below reach the dispatcher through these.
[[maybe_unused]] const bool entriesGiven = [] {
    // Runs during static initialisation; the constant exists only so that its initialiser makes
    // this call.
    setDispatcherEntries({&ProcessADMsg, &algdisp::family, &algdisp::descriptor, &learnedSubtypeLevel,
                          &algdisp::jointContext, &algdisp::SendAlgDiagBanner});
    return true;
}();
}  // namespace
