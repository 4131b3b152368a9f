/*
 * Flattens the nested board model into tables whose records point at one another by running index,
 * and derives the parts a board was given empty. One walk over views, subviews, joints and slices
 * writes all six tables, so the indexes hold only while records are appended in that same order.
 * The derived configuration, cross reference and report names come from the same views, are worked
 * out afresh on each call and give way to explicitly supplied data. Slice lists are shared between
 * copies until a mutable access asks for a list of its own.
 */
#include "runtimefiles/RuntimeBoard.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

#include "runtimefiles/AlgoListEntry.h"
#include "runtimefiles/RuntimeFiles.h"
#include "runtimefiles/SliceAlgRecord.h"
#include "runtimefiles/SubviewRecord.h"
#include "runtimefiles/ViewListRecord.h"

RuntimeBoard::SliceList::SliceList(std::initializer_list<SliceAlgorithms> slices)
    : list_(std::make_shared<std::vector<SliceAlgorithms>>(slices)) {}

// Copy on write: a missing list is created and a shared one is cloned before the reference is
// handed out, so a change through one subview does not show in the others. The non-const
// operator[] comes through here too, so even a read through it can clone; reading through a const
// reference does not.
std::vector<RuntimeBoard::SliceAlgorithms>& RuntimeBoard::SliceList::own() {
    if (!list_) list_ = std::make_shared<std::vector<SliceAlgorithms>>();
    else if (list_.use_count() > 1) list_ = std::make_shared<std::vector<SliceAlgorithms>>(*list_);
    return *list_;
}

// Two passes: the first counts records to reserve space, the second appends them while one running
// index per table notes where each parent's children start. An index must be stored in the parent
// record before the children move it on.
std::map<std::string, std::vector<uint8_t>> RuntimeBoard::tables() const {
    std::vector<uint8_t> viewList, subviews, joints, sliceZs, sliceAlg, algoList;
    // Sized first, so that no table grows by copying.
    std::size_t subviewCount = 0, recordCount = 0, sliceHeightCount = 0, sliceAlgCount = 0, algCount = 0;
    for (const View& v : views) {
        sliceHeightCount += v.sliceHeights.size();
        subviewCount += v.subviews.size();
        for (const Subview& s : v.subviews) {
            for (const Joint& j : s.joints) recordCount += j.records.size();
            sliceAlgCount += v.sliceHeights.size();
            // Slices beyond the view's slice heights are not written, so the count stops at the
            // shorter of the two, as the second pass does.
            for (std::size_t slice = 0; slice < std::min(s.slices.size(), v.sliceHeights.size()); ++slice)
                algCount += s.slices[slice].algorithms.size();
        }
    }
    viewList.reserve(views.size() * sizeof(ViewListRecord));
    subviews.reserve(subviewCount * sizeof(SubviewRecord));
    joints.reserve(recordCount * sizeof(JointListRecord));
    sliceZs.reserve(sliceHeightCount * sizeof(int32_t));
    sliceAlg.reserve(sliceAlgCount * sizeof(SliceAlgRecord));
    algoList.reserve(algCount * sizeof(AlgoListEntry));
    int32_t subviewIndex = 0, jointRecordIndex = 0, sliceHeightIndex = 0, sliceAlgIndex = 0, algIndex = 0,
            boardJoint = 0;
    for (const View& v : views) {
        ViewListRecord vr{};
        vr.centreX = v.centreX;
        vr.centreY = v.centreY;
        vr.firstSliceHeight = sliceHeightIndex;
        vr.sliceCount = static_cast<int32_t>(v.sliceHeights.size());
        vr.firstSubview = subviewIndex;
        vr.subviewCount = static_cast<int32_t>(v.subviews.size());
        // Joints are counted through the whole board here, but from 0 again within each view for
        // viewRelFirstJoint. If the first view has 3 joints, the second has firstJoint 3 while its
        // first subview has viewRelFirstJoint 0.
        vr.firstJoint = boardJoint;
        vr.solderIndex = v.solderIndex;
        vr.fovIndex = v.fovIndex;
        vr.viewHeight = v.viewHeight;
        vr.flags = v.flags;
        for (int32_t z : v.sliceHeights) runtimefiles::appendBytes(sliceZs, z);
        sliceHeightIndex += vr.sliceCount;
        int32_t viewJoints = 0;
        for (const Subview& s : v.subviews) {
            SubviewRecord sr{};
            sr.angle = s.angle;
            sr.firstSliceAlg = sliceAlgIndex;
            sr.firstJointRecord = jointRecordIndex;
            sr.jointCount = static_cast<int32_t>(s.joints.size());
            sr.sliceCount = vr.sliceCount;
            sr.viewRelFirstJoint = viewJoints;
            sr.jointType = s.jointType;
            sr.subtype = s.subtype;
            for (const Joint& j : s.joints) {
                for (const JointRecord& r : j.records) {
                    JointListRecord jr{};
                    jr.lookahead = r.lookahead;
                    // A joint with several records repeats its number and pin data in each; only
                    // the record count grows, not jointCount. One joint with 2 records gives
                    // jointCount 1 and jointRecordCount 2.
                    jr.sortedJointNumber = j.sortedJointNumber;
                    jr.pitchMils = r.pitchMils;
                    jr.componentNumber = j.componentNumber;
                    jr.pinNumber = j.pinNumber;
                    jr.componentPinCount = j.componentPinCount;
                    jr.interPadDistance = r.interPadDistance;
                    jr.exclusionMask = r.exclusionMask;
                    jr.flags = r.flags;
                    std::memcpy(jr.firstRegion, r.first.data(), sizeof jr.firstRegion);
                    std::memcpy(jr.secondRegion, r.second.data(), sizeof jr.secondRegion);
                    runtimefiles::appendBytes(joints, jr);
                    ++sr.jointRecordCount;
                }
            }
            jointRecordIndex += sr.jointRecordCount;
            viewJoints += sr.jointCount;
            // Every subview gets exactly one record per slice of its view, which keeps
            // firstSliceAlg plus the slice number a valid index. A subview with fewer slice lists
            // gets records with algorithmCount 0 for the rest, whose firstAlgorithm is simply the
            // next free index.
            for (int32_t slice = 0; slice < vr.sliceCount; ++slice) {
                SliceAlgRecord ar{};
                ar.firstAlgorithm = algIndex;
                if (slice < static_cast<int32_t>(s.slices.size())) {
                    const SliceAlgorithms& sa = s.slices[static_cast<std::size_t>(slice)];
                    ar.algorithmCount = static_cast<int32_t>(sa.algorithms.size());
                    ar.sliceZone = sa.sliceZone;
                    ar.sliceNumber = sa.sliceNumber;
                    for (const auto& [f, a] : sa.algorithms) runtimefiles::appendBytes(algoList, AlgoListEntry{f, a});
                    algIndex += ar.algorithmCount;
                }
                runtimefiles::appendBytes(sliceAlg, ar);
                ++sliceAlgIndex;
            }
            runtimefiles::appendBytes(subviews, sr);
            ++subviewIndex;
        }
        vr.jointCount = viewJoints;
        boardJoint += viewJoints;
        runtimefiles::appendBytes(viewList, vr);
    }
    return {{"VIEWLIST.RTF", std::move(viewList)}, {"SUBVIEWS.RTF", std::move(subviews)},
            {"JOINTLST.RTF", std::move(joints)},   {"SLICE_ZS.RTF", std::move(sliceZs)},
            {"SLICEALG.RTF", std::move(sliceAlg)}, {"ALGOLIST.RTF", std::move(algoList)}};
}

int32_t RuntimeBoard::jointRecordCount() const {
    int32_t n = 0;
    for (const View& v : views)
        for (const Subview& s : v.subviews)
            for (const Joint& j : s.joints) n += static_cast<int32_t>(j.records.size());
    return n;
}

// Counts joints, not their records, so it can be smaller than jointRecordCount; a joint entered in
// two subviews counts twice.
int32_t RuntimeBoard::sortedJointCount() const {
    int32_t n = 0;
    for (const View& v : views)
        for (const Subview& s : v.subviews) n += static_cast<int32_t>(s.joints.size());
    return n;
}

// Packages are numbered from 1 in order of first appearance and shared by equal name, while each
// component gets its own name entry. Packages A, B, A give packageNames A, B and the items (1,1),
// (2,2), (1,3).
RuntimeBoard::ReportCad RuntimeBoard::ReportCad::fromNames(std::vector<std::pair<std::string, std::string>> components,
                                                           std::vector<std::string> pins, bool longItems,
                                                           bool pinNamesPresent) {
    ReportCad r;
    r.longItems = longItems;
    r.pinNamesPresent = pinNamesPresent;
    std::map<std::string, int32_t> packages;
    r.components.reserve(components.size());
    r.componentNames.reserve(components.size());
    for (auto& [component, package] : components) {
        // The map keeps its own copy of the key, so the package name can be moved out afterwards.
        auto [it, added] = packages.try_emplace(package, static_cast<int32_t>(r.packageNames.size()) + 1);
        if (added) r.packageNames.push_back(std::move(package));
        r.componentNames.push_back(std::move(component));
        r.components.push_back({it->second, static_cast<int32_t>(r.componentNames.size())});
    }
    r.pins.reserve(pins.size());
    // With a name table, pin j refers to name j + 1 and equal names are not merged. Without one,
    // the item holds the number read from the text, 0 if it does not start with one.
    for (const std::string& pin : pins)
        r.pins.push_back(pinNamesPresent ? static_cast<int32_t>(r.pins.size()) + 1 : std::atoi(pin.c_str()));
    if (pinNamesPresent) r.pinNames = std::move(pins);
    return r;
}

// Entries keep the order in which the pairs are first met, and each level is the highest subtype
// seen, held within 0 to 255. Subtypes 2, 5 and 3 give level 5; a negative one counts as 0.
std::vector<AlgoCfgEntry> RuntimeBoard::algoConfiguration() const {
    if (!algoCfg.empty()) return algoCfg;
    std::map<std::pair<uint8_t, uint8_t>, uint8_t> levels;
    std::vector<std::pair<uint8_t, uint8_t>> order;
    for (const View& v : views)
        for (const Subview& s : v.subviews)
            for (const SliceAlgorithms& sa : s.slices)
                for (const auto& fa : sa.algorithms) {
                    const auto level = static_cast<uint8_t>(std::clamp<int>(s.subtype, 0, 255));
                    auto [it, added] = levels.emplace(fa, level);
                    if (added) order.push_back(fa);
                    it->second = std::max(it->second, level);
                }
    std::vector<AlgoCfgEntry> out;
    for (const auto& fa : order) out.push_back(AlgoCfgEntry{fa.first, fa.second, levels[fa], 0});
    return out;
}

std::vector<RuntimeBoard::CrossReferenceLine> RuntimeBoard::crossReference() const {
    if (!fovXref.empty()) return fovXref;
    std::vector<CrossReferenceLine> out;
    std::set<int32_t> seen;
    for (const View& v : views) {
        // The first view with a solder index decides its line; later views with that index are
        // skipped even if their FOV differs.
        if (!seen.insert(v.solderIndex).second) continue;
        CrossReferenceLine l;
        l.solderIndex = v.solderIndex;
        l.fovIndex = v.fovIndex;
        // FOV indexes count from 1; one outside the size table leaves the size at 0.
        if (v.fovIndex >= 1 && static_cast<std::size_t>(v.fovIndex) <= fovMils.size())
            l.fovMils = fovMils[static_cast<std::size_t>(v.fovIndex - 1)];
        out.push_back(l);
    }
    return out;
}

// A capacity of 0 is taken as given; only a negative one falls back to the number of lines.
int32_t RuntimeBoard::capacity() const {
    return crossReferenceCapacity >= 0 ? crossReferenceCapacity : static_cast<int32_t>(crossReference().size());
}

RuntimeBoard::ReportCad RuntimeBoard::reportCadNames() const {
    if (reportCad) return *reportCad;
    int32_t components = 0;
    std::vector<std::string> pins(static_cast<std::size_t>(std::max(sortedJointCount(), 0)));
    for (const View& v : views)
        for (const Subview& s : v.subviews)
            for (const Joint& j : s.joints) {
                // The highest component number sets the count, so gaps get names too: numbers 0
                // and 3 give C0 to C3.
                components = std::max(components, j.componentNumber + 1);
                // A number outside the joint count is left out, a number nobody uses keeps an
                // empty pin name, and the last of several joints with one number wins.
                if (j.sortedJointNumber >= 0 && static_cast<std::size_t>(j.sortedJointNumber) < pins.size())
                    pins[static_cast<std::size_t>(j.sortedJointNumber)] = std::to_string(j.pinNumber);
            }
    std::vector<std::pair<std::string, std::string>> names;
    for (int32_t c = 0; c < components; ++c) names.emplace_back("C" + std::to_string(c), "P" + std::to_string(c));
    return ReportCad::fromNames(std::move(names), std::move(pins));
}
