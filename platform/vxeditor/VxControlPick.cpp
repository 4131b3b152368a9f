// VxControl: picking, the selection path and the marked set.
#include <cmath>

#include "vxeditor/VxControl.h"

namespace vxeditor {

// Picking works on doc_.display: a pick point, the list of candidate paths found there, an index
// into that list and the selected path. nextCandidate builds the list when it is empty and
// otherwise steps through it, copying the current candidate to the selection, which the
// getSelection members then resolve into nested frames. Changing the filter, ending the pick or
// clearing the selection empties the list, so the next step searches again at the stored point.
// Status -9 means that nothing was found, selected or marked.
int16_t VxControl::beginPickSearch() {
    return run(VxMember::BeginPickSearch, [] { return 0; });
}

int16_t VxControl::nextCandidate() {
    return run(VxMember::NextCandidate, [&]() -> int16_t {
        auto& d = doc_.display;
        if (d.pickList.empty()) {
            if (!d.pickPoint) return -9;
            // Filter and limit take effect only here, when the list is built. A new limit
            // therefore leaves an existing list as it is, until something empties it.
            d.pickList = doc_.pick(d.pickPoint->first, d.pickPoint->second, d.pickFilter, d.pickLimit);
            d.pickIndex = 0;
            if (d.pickList.empty()) return -9;
        } else {
            // Steps in a circle: with three candidates the index runs 0, 1, 2 and then 0 again.
            // The list isn't empty in this branch, so the modulus is never zero.
            d.pickIndex = (d.pickIndex + 1) % d.pickList.size();
        }
        d.selection = d.pickList[d.pickIndex];
        requestRepaint();
        return 0;
    });
}

int16_t VxControl::setPointPicking(bool on) {
    return run(
        VxMember::SetPointPicking,
        [&] {
            doc_.display.pointPicking = on;
            return 0;
        },
        on);
}

int16_t VxControl::endPick() {
    return run(VxMember::EndPick, [&] {
        // The pick point and the selection survive, so the chosen path stays selected and a later
        // nextCandidate searches afresh at the same point.
        doc_.display.pickList.clear();
        doc_.display.pickIndex = 0;
        return 0;
    });
}

int16_t VxControl::getSelectionDepth(int16_t& level) {
    level = 0;
    return run(VxMember::GetSelectionDepth, [&]() -> int16_t {
        std::vector<VxFrame> frames;
        if (!doc_.pathFrames(doc_.display.selection, frames)) return -9;
        // Levels count from 0: a path that resolves to three frames gives 2, which is also the
        // highest level getSelectionLevel accepts.
        level = static_cast<int16_t>(frames.size() - 1);
        return 0;
    });
}

int16_t VxControl::getSelectionLevel(int16_t level, int16_t& holder, int32_t& pos, double& x, double& y, double& scale,
                                     double& rotation, int16_t& mirror, int16_t& insertType) {
    holder = 0;
    pos = 0;
    x = y = scale = rotation = 0;
    mirror = 0;
    insertType = 0;
    return run(
        VxMember::GetSelectionLevel,
        [&]() -> int16_t {
            std::vector<VxFrame> frames;
            if (!doc_.pathFrames(doc_.display.selection, frames)) return -8;
            if (level < 0 || static_cast<std::size_t>(level) >= frames.size()) return -8;
            // One index serves both positions and frames, so the path must yield one frame per
            // position. Holder, position and insert type come from the entity, while the placement
            // comes from the frame.
            const VxEntity* e = doc_.entity(doc_.display.selection.positions[static_cast<std::size_t>(level)]);
            const VxFrame& f = frames[static_cast<std::size_t>(level)];
            holder = e->holder;
            pos = e->position;
            x = f.x;
            y = f.y;
            scale = f.scale;
            rotation = f.rotation;
            mirror = f.mirrored ? 1 : 0;
            insertType = e->insertType;
            return 0;
        },
        level);
}

int16_t VxControl::setItemSelection(bool on) {
    return run(
        VxMember::SetItemSelection,
        [&] {
            doc_.display.itemSelection = on;
            return 0;
        },
        on);
}

int16_t VxControl::setPickFilter(int16_t filter) {
    return run(
        VxMember::SetPickFilter,
        [&]() -> int16_t {
            // 0 or an insert type of code list 3.
            if (filter < 0 || filter >= vxCodeLists::InsertTypeCount) return -8;
            doc_.display.pickFilter = filter;
            // The listed candidates were collected under the old filter. Emptying the list makes
            // nextCandidate search again with the new one; the current selection stays even if it
            // no longer fits the filter.
            doc_.display.pickList.clear();
            doc_.display.pickIndex = 0;
            return 0;
        },
        filter);
}

int16_t VxControl::listMarked(IntList& numbers) {
    numbers.clear();
    return run(VxMember::ListMarked, [&]() -> int16_t {
        // Marks whose entity can no longer be found are skipped but not removed from the marked
        // set. If none resolve, the result is -9, just as for an empty set.
        for (int32_t p : doc_.display.marked)
            if (doc_.entity(p)) numbers.push_back(p);
        return numbers.empty() ? -9 : 0;
    });
}

int16_t VxControl::clearSelection() {
    return run(VxMember::ClearSelection, [&] {
        doc_.display.selection = {};
        doc_.display.hover = {};
        doc_.display.pickList.clear();
        doc_.display.pickIndex = 0;
        requestRepaint();
        return 0;
    });
}

int16_t VxControl::setClassMaskOption(int16_t insertType, int32_t mask) {
    return run(
        VxMember::SetClassMaskOption,
        [&] {
            doc_.display.classMaskType = insertType;
            doc_.display.classMask = mask;
            return 0;
        },
        insertType, mask);
}

int16_t VxControl::pickAt(double x, double y) {
    return run(
        VxMember::PickAt,
        [&]() -> int16_t {
            // NaN and infinite coordinates are refused before pickAtPoint runs, so such a call
            // leaves the selection and the pick state untouched.
            if (!std::isfinite(x) || !std::isfinite(y)) return -2;
            pickAtPoint(x, y);
            requestRepaint();
            return doc_.display.selection.empty() ? -9 : 0;
        },
        x, y);
}

int16_t VxControl::getPickLimit(int32_t& limit) {
    limit = doc_.display.pickLimit;
    return run(VxMember::GetPickLimit, [] { return 0; });
}

int16_t VxControl::setPickLimit(int32_t limit) {
    return run(
        VxMember::SetPickLimit,
        [&] {
            // Limits below 1 become 1, so 0 and -5 both store 1 and still return 0; getPickLimit
            // reports the stored value, not the requested one.
            doc_.display.pickLimit = limit < 1 ? 1 : limit;
            return 0;
        },
        limit);
}

int16_t VxControl::setAlignmentSearch(bool on) {
    return run(
        VxMember::SetAlignmentSearch,
        [&] {
            doc_.display.alignmentSearch = on;
            return 0;
        },
        on);
}

int16_t VxControl::getSelectedItem(std::string& keyword, std::string& value) {
    keyword = doc_.pathKeyword(doc_.display.selection, value);
    // The status hangs on this exact text from pathKeyword, so the wording must stay the same in
    // both places. Even with -9 the caller receives the text in keyword.
    return run(VxMember::GetSelectedItem, [&]() -> int16_t { return keyword == "Nothing Selected" ? -9 : 0; });
}

}  // namespace vxeditor
