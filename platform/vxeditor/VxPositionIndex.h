#pragma once
// The index from data position to entity. Positions are handed out one after
// the other, so most of them sit in a plain table indexed by position; one
// far beyond the others (a file may bring any position) goes to an
// open-addressing table instead, so that the plain table never grows beyond a
// few words per entity. Placing and finding cost no allocation and no walk:
// the open-addressing table places by a keyed hash, so no set of positions a
// file may choose lands in one run of slots.
// The entities themselves are owned by their geometries.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "compat/KeyedHash.h"

namespace vxeditor {

struct VxEntity;

class VxPositionIndex {
public:
    VxEntity* find(int32_t position) const {
        if (position >= 0 && static_cast<std::size_t>(position) < dense_.size())
            return dense_[static_cast<std::size_t>(position)];
        return findSparse(position);
    }
    bool contains(int32_t position) const { return find(position) != nullptr; }
    // False (and nothing changed) when the position is taken.
    bool insert(int32_t position, VxEntity* e) {
        if (position >= 0 && static_cast<std::size_t>(position) < dense_.size()) {
            VxEntity*& v = dense_[static_cast<std::size_t>(position)];
            if (v) return false;
            v = e;
            ++count_;
            return true;
        }
        return insertElsewhere(position, e);
    }
    // Places or replaces.
    void assign(int32_t position, VxEntity* e);
    void erase(int32_t position);
    // Room for `entities` entities with positions below `positions`.
    void reserve(std::size_t entities, std::size_t positions);
    std::size_t size() const { return count_; }

private:
    static constexpr int32_t Free = -1;  // positions are never negative
    bool insertElsewhere(int32_t position, VxEntity* e);
    VxEntity** slotOf(int32_t position);
    VxEntity* findSparse(int32_t position) const;
    bool fitsDense(int32_t position) const;
    void growDense(std::size_t size);
    void growSparse(std::size_t capacity);
    std::size_t home(int32_t position) const {
        return static_cast<std::size_t>(compat::keyedHash(static_cast<uint64_t>(static_cast<uint32_t>(position))) >> shift_);
    }
    void eraseSparse(int32_t position);

    std::vector<VxEntity*> dense_;  // index = position
    std::vector<int32_t> keys_;     // sparse table; positions at or above dense_.size() only
    std::vector<VxEntity*> values_;
    std::size_t sparseCount_ = 0;
    std::size_t count_ = 0;
    unsigned shift_ = 63;  // 64 less the bits of a slot number
};

}  // namespace vxeditor
