/*
 * Finds the outermost region centres of a joint, works out how far their needed room sticks out of
 * the image, and moves all regions by the same amount. Because the shift is common, the spacing
 * between the regions stays as it was. addRegion fills the map, and snapBack reads it and writes
 * the new centres through the stored pointers.
 */
#include "vexarlib/dispatch/SnapBackHandler.h"

#include "vexarlib/alginterface/EngineAssert.h"

void SnapBackHandler::addRegion(t_CenterRegion* pCenterRegion, EdgeDistances* pEdgeDistances) {
    if (!pCenterRegion) {
        engineAssertReport("pCenterRegion", "src\\vexarlib\\SnapBackHandler", __LINE__);
        return;
    }
    if (!pEdgeDistances) {
        engineAssertReport("pEdgeDistances", "src\\vexarlib\\SnapBackHandler", __LINE__);
        return;
    }
    // The key is the region's address, so two regions with equal centres are both kept.
    regions_.emplace(pCenterRegion, pEdgeDistances);
}

// Comparisons are strict, so among equal centres the first in map order wins. An empty map gives
// end(), and the loop never dereferences it.
template <class Better>
SnapBackHandler::Map::const_iterator SnapBackHandler::extreme(Better better) const {
    auto best = regions_.begin();
    for (auto it = regions_.begin(); it != regions_.end(); ++it)
        if (better(*it->first, *best->first)) best = it;
    return best;
}

SnapBackHandler::Map::const_iterator SnapBackHandler::minXEntry() const {
    return extreme([](const t_CenterRegion& a, const t_CenterRegion& b) { return a.cx < b.cx; });
}
SnapBackHandler::Map::const_iterator SnapBackHandler::minYEntry() const {
    return extreme([](const t_CenterRegion& a, const t_CenterRegion& b) { return a.cy < b.cy; });
}
SnapBackHandler::Map::const_iterator SnapBackHandler::maxXEntry() const {
    return extreme([](const t_CenterRegion& a, const t_CenterRegion& b) { return a.cx > b.cx; });
}
SnapBackHandler::Map::const_iterator SnapBackHandler::maxYEntry() const {
    return extreme([](const t_CenterRegion& a, const t_CenterRegion& b) { return a.cy > b.cy; });
}

void SnapBackHandler::snapBack(const t_FBRec& image) { snapBack(image.width, image.height); }

void SnapBackHandler::snapBack(int32_t width, int32_t height) {
    // Without regions the four entries would be end() and must not be dereferenced.
    if (regions_.empty()) return;
    const auto minX = minXEntry(), maxX = maxXEntry(), minY = minYEntry(), maxY = maxYEntry();
    const int32_t left = minX->first->cx - minX->second->getLeft();
    const int32_t right = maxX->first->cx + maxX->second->getRight();
    const int32_t top = minY->first->cy - minY->second->getTop();
    const int32_t bottom = maxY->first->cy + maxY->second->getBottom();
    const int32_t shiftRight = left < 0 ? -left : 0;
    // The last valid column is width - 1: with width 100 and right 105 the shift is 6, which puts
    // the edge on 99. On the other side, left -15 gives a shift of 15.
    const int32_t shiftLeft = right >= width ? right - width + 1 : 0;
    const int32_t shiftDown = top < 0 ? -top : 0;
    const int32_t shiftUp = bottom >= height ? bottom - height + 1 : 0;
    for (auto& [region, distances] : regions_) {
        region->cx = static_cast<int16_t>(region->cx + shiftRight - shiftLeft);
        region->cy = static_cast<int16_t>(region->cy + shiftDown - shiftUp);
    }
}
