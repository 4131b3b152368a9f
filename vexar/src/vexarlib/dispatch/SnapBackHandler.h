#pragma once
// Moves the regions of one joint by one common shift so that each keeps the
// room it needs inside the image. Regions are added with their edge distances
// (the caller keeps both; the handler owns neither); snapBack computes the four
// shifts from the extreme centres before any region moves. A local of one view
// processor's joint, not shared.

#include <cstdint>
#include <map>

#include "vexarlib/dispatch/EdgeDistances.h"
#include "vexarlib/records/t_CenterRegion.h"
#include "vexarlib/records/t_FBRec.h"

class SnapBackHandler {
public:
    using Map = std::map<t_CenterRegion*, EdgeDistances*>;

    // The first pair of a region stays; a null argument is reported and nothing added.
    void addRegion(t_CenterRegion* pCenterRegion, EdgeDistances* pEdgeDistances);
    void clear() { regions_.clear(); }
    std::size_t size() const { return regions_.size(); }

    Map::const_iterator minXEntry() const;
    Map::const_iterator minYEntry() const;
    Map::const_iterator maxXEntry() const;
    Map::const_iterator maxYEntry() const;
    Map::const_iterator end() const { return regions_.end(); }

    void snapBack(const t_FBRec& image);
    void snapBack(int32_t width, int32_t height);

private:
    template <class Better>
    Map::const_iterator extreme(Better better) const;

    Map regions_;
};
