/*
 * Keeps entities findable by position in two tables: a plain one for low positions and a hashed
 * one for the rest. A position lives in one table only, decided by the size of the plain table, so
 * when that table grows the entries it now covers move over. `count_` counts the entities of both
 * tables, `sparseCount_` the used slots of the hashed one.
 */
#include "vxeditor/VxPositionIndex.h"

#include <algorithm>

namespace vxeditor {

namespace {
// The plain table covers positions up to this many per entity (plus a start).
constexpr std::size_t DenseSpread = 4;
constexpr std::size_t DenseStart = 4096;
}  // namespace

// With 10 entities the limit is 4 * 11 + 4096 = 4140, so position 4139 fits and 4140 does not.
bool VxPositionIndex::fitsDense(int32_t position) const {
    return position >= 0 && static_cast<std::size_t>(position) < DenseSpread * (count_ + 1) + DenseStart;
}

VxEntity* VxPositionIndex::findSparse(int32_t position) const {
    // Also covers the table that has no slots yet, where the mask would wrap around. A negative
    // position must not get further, as it could match the Free mark.
    if (sparseCount_ == 0 || position < 0) return nullptr;
    const std::size_t mask = keys_.size() - 1;
    for (std::size_t i = home(position);; i = (i + 1) & mask) {
        const int32_t k = keys_[i];
        if (k == position) return values_[i];
        if (k == Free) return nullptr;
    }
}

// Finds or makes the place for a position. A new place holds null and the caller must fill it and
// raise `count_`. The pointer holds only until either table grows.
VxEntity** VxPositionIndex::slotOf(int32_t position) {
    if (position >= 0 && static_cast<std::size_t>(position) < dense_.size())
        return &dense_[static_cast<std::size_t>(position)];
    if (fitsDense(position)) {
        growDense(std::max(static_cast<std::size_t>(position) + 1, dense_.size() * 2));
        return &dense_[static_cast<std::size_t>(position)];
    }
    // Keeps the table at most half full, so each probe meets a free slot and ends: 16 slots take 8
    // keys, and the ninth doubles them.
    if ((sparseCount_ + 1) * 2 > keys_.size()) growSparse(keys_.empty() ? 16 : keys_.size() * 2);
    const std::size_t mask = keys_.size() - 1;
    for (std::size_t i = home(position);; i = (i + 1) & mask) {
        if (keys_[i] == position) return &values_[i];
        if (keys_[i] == Free) {
            keys_[i] = position;
            values_[i] = nullptr;
            ++sparseCount_;
            return &values_[i];
        }
    }
}

bool VxPositionIndex::insertElsewhere(int32_t position, VxEntity* e) {
    if (position < 0) return false;  // positions start at 1
    VxEntity** v = slotOf(position);
    if (*v) return false;
    *v = e;
    ++count_;
    return true;
}

void VxPositionIndex::assign(int32_t position, VxEntity* e) {
    if (position < 0) return;
    VxEntity** v = slotOf(position);
    if (!*v) ++count_;
    *v = e;
}

void VxPositionIndex::erase(int32_t position) {
    if (position >= 0 && static_cast<std::size_t>(position) < dense_.size()) {
        VxEntity*& v = dense_[static_cast<std::size_t>(position)];
        if (v) --count_;
        v = nullptr;
        return;
    }
    eraseSparse(position);
}

void VxPositionIndex::eraseSparse(int32_t position) {
    if (sparseCount_ == 0 || position < 0) return;
    const std::size_t mask = keys_.size() - 1;
    std::size_t i = home(position);
    while (keys_[i] != position) {
        if (keys_[i] == Free) return;
        i = (i + 1) & mask;
    }
    if (values_[i]) --count_;
    // Shift later members of the run back so that no probe chain is broken.
    for (std::size_t j = (i + 1) & mask; keys_[j] != Free; j = (j + 1) & mask) {
        const std::size_t h = home(keys_[j]);
        // An entry may stay if its home lies after the hole i and not after its own slot j,
        // counted around the end. With i = 14 and j = 1 of 16 slots, homes 15, 0 and 1 stay, while
        // home 14 moves back into the hole.
        const bool stays = i <= j ? (i < h && h <= j) : (i < h || h <= j);
        if (stays) continue;
        keys_[i] = keys_[j];
        values_[i] = values_[j];
        i = j;
    }
    keys_[i] = Free;
    values_[i] = nullptr;
    --sparseCount_;
}

void VxPositionIndex::reserve(std::size_t entities, std::size_t positions) {
    // The same limit as in `fitsDense`: 100 entities with positions below 1000000 reserve 4500
    // places.
    const std::size_t dense = std::min(positions, DenseSpread * (entities + 1) + DenseStart);
    if (dense > dense_.size()) growDense(dense);
}

void VxPositionIndex::growDense(std::size_t size) {
    const std::size_t old = dense_.size();
    dense_.resize(size, nullptr);
    if (sparseCount_ == 0) return;
    // Positions now inside the plain table move there.
    std::vector<std::pair<int32_t, VxEntity*>> moving;
    // Collected first, because erasing shifts keys and would upset this walk.
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] != Free && static_cast<std::size_t>(keys_[i]) >= old && static_cast<std::size_t>(keys_[i]) < size)
            moving.emplace_back(keys_[i], values_[i]);
    for (const auto& [p, e] : moving) {
        const std::size_t before = count_;
        eraseSparse(p);
        // The entity only changes tables, so the count that eraseSparse lowered is put back.
        count_ = before;
        dense_[static_cast<std::size_t>(p)] = e;
    }
}

void VxPositionIndex::growSparse(std::size_t capacity) {
    std::vector<int32_t> keys(capacity, Free);
    std::vector<VxEntity*> values(capacity, nullptr);
    keys.swap(keys_);
    values.swap(values_);
    shift_ = 64;
    // The capacity must be a power of two. For 16 slots the shift ends at 60, which leaves the top
    // 4 bits of the hash as slot number.
    for (std::size_t c = capacity; c > 1; c >>= 1) --shift_;
    const std::size_t mask = capacity - 1;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (keys[k] == Free) continue;
        std::size_t i = home(keys[k]);
        while (keys_[i] != Free) i = (i + 1) & mask;
        keys_[i] = keys[k];
        values_[i] = values[k];
    }
}

}  // namespace vxeditor
