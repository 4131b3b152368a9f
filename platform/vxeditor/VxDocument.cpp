/*
 * Holds the drawing data in slots whose index is the number given out, so deleting marks a slot
 * and later numbers never shift. Entities belong to their geometry, while byPosition_ and the name
 * and link indexes hold only pointers or positions into them. Those indexes are built lazily: a
 * load raises stale flags, the next use rebuilds, and const lookups may therefore write to mutable
 * members. Adding or removing entities here ends in changed(number), which climbs from a geometry
 * to those placing it and drops their cached extents. Left-over index entries are tolerated and
 * checked against the live entity when used.
 */
#include "vxeditor/VxDocument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace vxeditor {

// Slot 0 of geometries stays null so that a geometry's number is its index and 0 can mean none.
// Layer 0 is a real layer, which deleteLayer falls back on for entities it keeps.
VxDocument::VxDocument() {
    geometries.push_back(nullptr);
    auto zero = std::make_shared<VxLayer>();
    zero->number = 0;
    zero->name = "0";
    layers.push_back(zero);
}

VxGeometry* VxDocument::geometry(int32_t number) const {
    if (number < 1 || number >= nextGeometry()) return nullptr;
    VxGeometry* g = geometries[static_cast<std::size_t>(number)].get();
    return (g && !g->deleted) ? g : nullptr;
}

// The range is tested first, so a null from geometry() can then only mean a given number that is
// no longer live.
int16_t VxDocument::geometryStatus(int32_t number) const {
    if (number < 1 || number >= nextGeometry()) return -8;
    return geometry(number) ? 0 : -7;
}

VxLayer* VxDocument::layer(int32_t number) const {
    if (number < 0 || number >= nextLayer()) return nullptr;
    VxLayer* l = layers[static_cast<std::size_t>(number)].get();
    return (l && !l->deleted) ? l : nullptr;
}

int16_t VxDocument::layerStatus(int32_t number) const {
    if (number < 0 || number >= nextLayer()) return -8;
    return layer(number) ? 0 : -7;
}

VxEntity* VxDocument::entity(int32_t position) const { return byPosition_.find(position); }

VxFile* VxDocument::file(int32_t position) const {
    for (const auto& f : files)
        if (f->position == position) return f.get();
    return nullptr;
}

const VxKeyword* VxDocument::keyword(int32_t index) const {
    if (index < 1 || index > static_cast<int32_t>(keywords.size())) return nullptr;
    return keywords[static_cast<std::size_t>(index - 1)].get();
}

int16_t VxDocument::keywordIndex(std::string_view kw) const {
    if (keywordsByText_.size() != keywords.size()) {
        keywordsByText_.clear();
        // try_emplace keeps the first index of a text, the same one the walk below would find.
        for (const auto& k : keywords) keywordsByText_.try_emplace(k->keyword, k->index);
    }
    // A hit is checked against the list; a miss or a stale entry walks it.
    if (auto it = keywordsByText_.find(kw); it != keywordsByText_.end()) {
        const VxKeyword* k = keyword(it->second);
        if (k && k->keyword == kw) return it->second;
    }
    for (const auto& k : keywords)
        if (k->keyword == kw) return k->index;
    return 0;
}

VxGeometry* VxDocument::addGeometry(std::string name, int16_t type, int16_t kind, int16_t fileNumber) {
    // Numbers are stored as int16_t, so 32767 is the last one given. Deleted slots count too, as
    // they are never reused.
    if (nextGeometry() > MaxNumber) return nullptr;
    auto g = std::make_shared<VxGeometry>();
    g->number = static_cast<int16_t>(nextGeometry());
    g->name = std::move(name);
    g->type = type;
    g->kind = kind;
    g->fileNumber = fileNumber;
    geometries.push_back(g);
    changed(g->number);  // inserts naming the number now find it
    return g.get();
}

VxLayer* VxDocument::addLayer(std::string name) {
    if (nextLayer() > MaxNumber) return nullptr;
    auto l = std::make_shared<VxLayer>();
    l->number = static_cast<int16_t>(nextLayer());
    l->name = std::move(name);
    layers.push_back(l);
    return l.get();
}

int16_t VxDocument::registerKeyword(std::string kw, int16_t valueType) {
    // A known text keeps its index and its first value type; the valueType passed here is then
    // ignored.
    if (int16_t known = keywordIndex(kw)) return known;
    if (nextKeyword() > MaxNumber) return 0;
    auto k = std::make_shared<VxKeyword>();
    k->index = static_cast<int16_t>(nextKeyword());
    k->keyword = std::move(kw);
    k->valueType = valueType;
    keywords.push_back(k);
    return k->index;
}

int16_t VxDocument::addWidth(int16_t aperture) {
    if (nextWidth() > MaxNumber) return 0;
    widths.push_back(aperture);
    return static_cast<int16_t>(widths.size());
}

VxEntity* VxDocument::addEntity(VxGeometry& holder, int16_t kind) {
    // A position left by deleteEntity with becomesPending is taken up again, so a replacement
    // keeps the old one's position. With pending 12 and 12 free, the new entity gets 12 and
    // nextPosition stays put. If 12 has been taken meanwhile, a fresh position is used.
    int32_t pos = holder.pending;
    if (pos == 0 || byPosition_.contains(pos)) {
        if (nextPosition == std::numeric_limits<int32_t>::max()) return nullptr;
        pos = nextPosition++;
    }
    holder.pending = 0;
    auto e = std::make_shared<VxEntity>();
    e->position = pos;
    e->kind = kind;
    placeEntity(holder, e);
    // Comes after placing, so that an insert's link is already recorded when the walk starts.
    changed(holder.number);
    return e.get();
}

// Leaves the extents caches alone; addEntity marks the holder itself, and another caller has to do
// the same. The indexes are filled first because the last line moves `e` away.
void VxDocument::placeEntity(VxGeometry& holder, std::shared_ptr<VxEntity> e) {
    byPosition_.assign(e->position, e.get());
    if (e->isInsert()) {
        indexInsertName(*e);
        linked(*e, holder.number, e->inserted);
        if (e->colour) noteColouredInsert(*e);
    }
    holder.append(std::move(e));
}

bool VxDocument::placeNewEntity(VxGeometry& holder, std::shared_ptr<VxEntity> e) {
    if (!indexNewEntity(*e)) return false;
    holder.append(std::move(e));
    return true;
}

// The index keeps a bare pointer, so the caller must hold the entity and append it to its geometry
// afterwards.
bool VxDocument::indexNewEntity(VxEntity& e) {
    if (!byPosition_.insert(e.position, &e)) return false;
    if (e.isInsert()) {
        // Raising the flags replaces keeping both indexes up to date insert by insert during a
        // load.
        insertNamesStale_ = placersStale_ = true;
        if (e.colour) noteColouredInsert(e);
    }
    return true;
}

VxFile* VxDocument::addFile(std::string name, int16_t fileNumber, int16_t geom) {
    if (nextFile == std::numeric_limits<int32_t>::max()) return nullptr;
    auto f = std::make_shared<VxFile>();
    f->position = nextFile++;
    f->name = std::move(name);
    f->fileNumber = fileNumber;
    f->geometry = geom;
    files.push_back(f);
    return f.get();
}

void VxDocument::buildInsertNames() const {
    insertNamesStale_ = false;
    insertsByName_.clear();
    for (std::size_t i = 1; i < geometries.size(); ++i) {
        const auto& g = geometries[i];
        if (!g || g->deleted) continue;
        g->eachEntity([&](const VxEntity& e) {
            if (e.isInsert()) insertsByName_[e.name].positions.push_back(e.position);
        });
    }
}

// Drops what no longer holds: a position whose entity is gone, is no insert or
// has another name, `leaving`, and all but the last of a position given twice.
void VxDocument::tidyInsertNames(const std::string& name, NamedInserts& list, int32_t leaving) const {
    std::vector<int32_t> kept;
    // The count of stale entries is only an estimate, so it is capped to keep the unsigned
    // subtraction from wrapping.
    kept.reserve(list.positions.size() - std::min(list.stale, list.positions.size()));
    for (const int32_t pos : list.positions) {
        const VxEntity* e = pos == leaving ? nullptr : entity(pos);
        if (e && e->isInsert() && e->name == name) kept.push_back(pos);
    }
    // A position given again (taken by a new insert, or a name taken back) counts where it was given last.
    std::vector<int32_t> sorted = kept;
    // Duplicates are looked for in a sorted copy because `kept` must stay in the order the names
    // were taken. The set below is then built only when there is a duplicate.
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        std::vector<int32_t> last;
        std::unordered_set<int32_t, compat::KeyedHash> seen;  // positions from the file
        // Walking backwards meets the last mention first: {5, 9, 5} gives 5, 9, and turning that
        // round leaves {9, 5}.
        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
            if (seen.insert(*it).second) last.push_back(*it);
        kept.assign(last.rbegin(), last.rend());
    }
    list.positions = std::move(kept);
    list.stale = 0;
}

// While the index is stale it is left alone: its next use builds it from the
// document as it then stands, so a rename after a load costs no rebuild.
void VxDocument::indexInsertName(const VxEntity& e) {
    if (insertNamesStale_) return;
    insertsByName_[e.name].positions.push_back(e.position);
}

// The position stays in its name's list until the list is next used (or half
// of it is left over), so that taking out many inserts of one name costs no
// walk of the list each.
void VxDocument::unindexInsertName(const VxEntity& e) {
    // Must run while the entity still has its old name, since that is the key of its list.
    if (insertNamesStale_) return;
    auto it = insertsByName_.find(e.name);
    if (it == insertsByName_.end()) return;
    NamedInserts& list = it->second;
    // With 100 positions listed, 66 departures are only counted and the 67th tidies the list. The
    // leaving position is passed along because its entity is still indexed under this name and
    // would otherwise be kept.
    if (++list.stale > list.positions.size() / 2 + 16) tidyInsertNames(e.name, list, e.position);
    if (list.positions.empty()) insertsByName_.erase(it);
}

// The order matters: the old name finds the list to leave, the new one the list to join. Taking
// the same name again lists the position twice, but the raised stale count gets that removed at
// the next use.
void VxDocument::renameInsert(VxEntity& insert, std::string name) {
    unindexInsertName(insert);
    insert.name = std::move(name);
    indexInsertName(insert);
}

// The reference points into the index, and renaming or deleting inserts can rewrite that list. A
// caller that does either while walking it needs a copy.
const std::vector<int32_t>& VxDocument::insertsNamed(const std::string& name) const {
    static const std::vector<int32_t> none;
    if (insertNamesStale_) buildInsertNames();
    auto it = insertsByName_.find(name);
    if (it == insertsByName_.end()) return none;
    // Positions start at 1, so 0 means that no entity is leaving.
    if (it->second.stale) tidyInsertNames(name, it->second, 0);
    return it->second.positions;
}

const std::vector<int16_t>& VxDocument::aperturesNamed(const std::string& name) const {
    static const std::vector<int16_t> none;
    if (apertureNamesStale_) {
        aperturesByName_.clear();
        // A rename starts the count over from 1, past the null slot. Otherwise only new slots are
        // read: with 10 slots covered and one added, the loop runs once.
        aperturesIndexed_ = 1;
        apertureNamesStale_ = false;
    }
    // Geometries are only ever added: those since the last use are taken in.
    for (; aperturesIndexed_ < geometries.size(); ++aperturesIndexed_) {
        const auto& g = geometries[aperturesIndexed_];
        if (g && g->kind == vxGeometryKind::Aperture) aperturesByName_[g->name].push_back(g->number);
    }
    auto it = aperturesByName_.find(name);
    return it == aperturesByName_.end() ? none : it->second;
}

void VxDocument::deleteEntity(VxEntity& e, bool becomesPending) {
    // Position and holder are copied now, as they are needed after the entity has been taken out
    // of its geometry.
    const int32_t pos = e.position;
    std::shared_ptr<VxEntity> keep;  // keeps the entity alive until the end
    const int16_t holderNumber = e.holder;
    if (e.isInsert()) unindexInsertName(e);
    byPosition_.erase(pos);
    // Without a live holder only the indexes and the display state are cleaned up. Links in
    // placers_ and insertsOf_ are left behind: the first costs some needless marking, the second
    // is checked by deleteGeometry.
    if (VxGeometry* g = geometry(e.holder)) {
        if (e.slot < g->entities.size()) keep = g->entities[e.slot];
        g->remove(e);
        if (becomesPending) g->pending = pos;
    }
    if (display.currentEntity == pos) display.currentEntity = 0;
    auto& m = display.marked;
    m.erase(std::remove(m.begin(), m.end(), pos), m.end());
    changed(holderNumber);
}

void VxDocument::deleteGeometry(VxGeometry& g) {
    const int16_t number = g.number;
    // Collected before deleting, because deleteEntity changes the list that eachEntity walks.
    std::vector<VxEntity*> doomed;
    g.eachEntity([&](VxEntity& e) { doomed.push_back(&e); });
    for (VxEntity* e : doomed) deleteEntity(*e, false);
    doomed.clear();
    // Its inserts, from the index of the inserts that named it, in geometry and entity order.
    if (placersStale_) buildPlacers();
    if (auto it = insertsOf_.find(number); it != insertsOf_.end()) {
        // A listed insert may since have been deleted or pointed at another geometry, so each one
        // is checked again.
        for (const int32_t pos : it->second)
            if (VxEntity* e = entity(pos); e && e->isInsert() && e->inserted == number && geometry(e->holder))
                doomed.push_back(e);
        insertsOf_.erase(it);
    }
    std::sort(doomed.begin(), doomed.end(), [](const VxEntity* a, const VxEntity* b) {
        return a->holder != b->holder ? a->holder < b->holder : a->slot < b->slot;
    });
    // An insert pointed away and back is listed twice. The sort has put equal pointers side by
    // side, and a second deletion would use an entity already released.
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    for (VxEntity* e : doomed) deleteEntity(*e, false);
    files.erase(std::remove_if(files.begin(), files.end(), [&](const auto& f) { return f->geometry == number; }),
                files.end());
    // The entry is zeroed, not removed, so that width numbers hold: deleting geometry 4 turns {4,
    // 7, 4} into {0, 7, 0}, and width 2 is still 7.
    for (auto& w : widths)
        if (w == number) w = 0;
    if (display.currentGeometry == number) display.currentGeometry = 0;
    g.entities.clear();
    g.liveCount = 0;
    g.attributes.clear();
    g.pending = 0;
    // Set only after the entities are gone, since deleteEntity reaches the holder through
    // geometry(), which answers null for a deleted one.
    g.deleted = true;
    changed(number);
}

// Entities are either deleted with the layer or moved to layer 0, and the partner of a paired
// layer is unpaired so that it does not refer to a deleted number.
void VxDocument::deleteLayer(VxLayer& l, bool withEntities) {
    const int16_t number = l.number;
    std::vector<VxEntity*> onLayer;
    for (std::size_t i = 1; i < geometries.size(); ++i) {
        const auto& g = geometries[i];
        if (!g || g->deleted) continue;
        g->eachEntity([&](VxEntity& e) {
            if (e.layer == number) onLayer.push_back(&e);
        });
    }
    for (VxEntity* e : onLayer) {
        if (withEntities)
            deleteEntity(*e, false);
        else
            e->layer = 0;
    }
    if (VxLayer* p = layer(l.pair)) p->pair = -1;
    l.pair = -1;
    l.deleted = true;
}

void VxDocument::removeFile(int32_t position) {
    files.erase(std::remove_if(files.begin(), files.end(), [&](const auto& f) { return f->position == position; }),
                files.end());
}

// Walks down through inserts. If 5 inserts 8 and 8 inserts 12, places(5, 12) pops 5, then 8, and
// finds 12 there. Only inserts are followed, not the aperture link that noteLinks also records.
bool VxDocument::places(int16_t outer, int16_t inner) const {
    if (outer == inner) return true;
    // The geometries visited, not a table the size of the document: an insert's
    // check costs what it walks.
    std::vector<int16_t> stack{outer};
    std::unordered_set<int16_t> seen;
    while (!stack.empty()) {
        const int16_t g = stack.back();
        stack.pop_back();
        const VxGeometry* geo = geometry(g);
        // Expanding a geometry once also ends the walk when inserts form a loop.
        if (!geo || !seen.insert(g).second) continue;
        bool found = false;
        geo->eachEntity([&](const VxEntity& e) {
            if (!e.isInsert()) return;
            if (e.inserted == inner) found = true;
            stack.push_back(e.inserted);
        });
        if (found) return true;
    }
    return false;
}

void VxDocument::addPlacer(int32_t inner, int16_t holder) const {
    if (placersStale_) return;
    // A holder's inserts come together, so only a repeat of the last is skipped
    // (changed() visits each geometry once whatever the list repeats); repeats
    // are taken out whenever the list reaches a power of two.
    auto& list = placers_[inner];
    if (!list.empty() && list.back() == holder) return;
    list.push_back(holder);
    const std::size_t n = list.size();
    // A power of two has a single bit set, so 64 & 63 is 0. Sorting at 64, 128, 256 and so on
    // keeps the cost per added link small, while a list with few distinct holders shrinks back
    // each time.
    if (n >= 64 && (n & (n - 1)) == 0) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
}

void VxDocument::noteLinks(const VxGeometry& g) const {
    if (placersStale_) return;
    g.eachEntity([&](const VxEntity& e) {
        if (e.isInsert()) linked(e, g.number, e.inserted);
    });
    // For shape 6 the value `a` is used as a geometry number, so it has to be whole and in range
    // before the cast: 12.0 links to geometry 12, while 12.5 and NaN give no link.
    const double a = g.aperture.a;
    if (g.kind == vxGeometryKind::Aperture && g.aperture.shape == 6 && a >= 1 && a <= MaxNumber && a == std::floor(a))
        addPlacer(static_cast<int32_t>(a), g.number);
}

void VxDocument::buildPlacers() const {
    placers_.clear();
    insertsOf_.clear();
    // Has to be cleared before the loop: noteLinks, addPlacer and linked do nothing while the flag
    // is up, and the index would stay empty.
    placersStale_ = false;
    for (const auto& g : geometries)
        if (g) noteLinks(*g);
}

// Climbs from the changed geometry to its holders through placers_. It reads the slots directly,
// so a geometry just marked deleted still passes the change on.
void VxDocument::changed(int32_t number) {
    if (placersStale_) buildPlacers();
    // A geometry is visited once a call: its mark holds this call's number (no
    // table the size of the document is cleared each call).
    if (visitMarks_.size() < geometries.size()) visitMarks_.resize(geometries.size(), 0);
    // When the counter wraps to 0 it would equal the marks of unvisited slots, so the marks are
    // wiped and counting restarts at 1.
    if (++visitCall_ == 0) {
        std::fill(visitMarks_.begin(), visitMarks_.end(), 0);
        visitCall_ = 1;
    }
    std::vector<int32_t> todo{number};
    while (!todo.empty()) {
        const int32_t n = todo.back();
        todo.pop_back();
        // An insert may name a number that has no slot; addGeometry calls here again once the slot
        // exists.
        if (n < 1 || static_cast<std::size_t>(n) >= geometries.size()) continue;
        uint32_t& mark = visitMarks_[static_cast<std::size_t>(n)];
        if (mark == visitCall_) continue;
        mark = visitCall_;
        // revision_ starts at 1 and only grows, so 0 never matches it.
        if (const auto& g = geometries[static_cast<std::size_t>(n)]) g->cachedRevision = g->boxesRevision = 0;
        if (auto it = placers_.find(n); it != placers_.end()) todo.insert(todo.end(), it->second.begin(), it->second.end());
    }
}

void VxDocument::noteColouredInsert(const VxEntity& e) {
    // While colours are untracked nothing needs listing, as the next clear walks every entity
    // anyway.
    if (coloursUntracked_ || !e.isInsert()) return;
    // A list that keeps growing without a clear is given up for one walk.
    if (colouredInserts_.size() >= 4 * (static_cast<std::size_t>(nextPosition) + 64)) {
        colouredInserts_.clear();
        coloursUntracked_ = true;
        return;
    }
    colouredInserts_.push_back(e.position);
}

void VxDocument::clearInsertColours() {
    if (coloursUntracked_) {
        for (const auto& g : geometries)
            if (g && !g->deleted)
                for (const auto& e : g->entities)
                    if (e && e->isInsert()) e->colour.reset();
    } else {
        for (const int32_t position : colouredInserts_)
            if (VxEntity* e = entity(position); e && e->isInsert()) e->colour.reset();
    }
    // No live insert has a colour now, so tracking can start from an empty list, even after a
    // load.
    colouredInserts_.clear();
    coloursUntracked_ = false;
}

// Leaves `other` emptied, fit only to be discarded. Moving the vectors does not move the entities,
// so the pointers in byPosition_ stay valid.
void VxDocument::takeDataFrom(VxDocument& other) {
    unit = other.unit;
    nextPosition = other.nextPosition;
    nextFile = other.nextFile;
    layers = std::move(other.layers);
    geometries = std::move(other.geometries);
    keywords = std::move(other.keywords);
    // A map of the old document with the same number of keywords would pass the size test in
    // keywordIndex, and the new texts would then be found only by the walk.
    keywordsByText_.clear();
    widths = std::move(other.widths);
    files = std::move(other.files);
    byPosition_ = std::move(other.byPosition_);
    insertsByName_ = std::move(other.insertsByName_);
    // The flag travels with the index it describes.
    insertNamesStale_ = other.insertNamesStale_;
    colouredInserts_.clear();
    coloursUntracked_ = true;  // the file's colours are not listed
    ++revision_;
    // These caches were stamped by the other document's counter, whose values could coincide with
    // this one's.
    for (const auto& g : geometries)
        if (g) g->cachedRevision = g->boxesRevision = 0;
    placers_.clear();
    insertsOf_.clear();
    // The links are rebuilt at the first changed(number). visitMarks_ can stay, because its marks
    // are from earlier calls and do not match the next one.
    placersStale_ = true;
    apertureNamesStale_ = true;
    display.clearForNewDocument();
}

}  // namespace vxeditor
