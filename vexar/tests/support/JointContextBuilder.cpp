/*
 * Turns a board into byte tables once, at construction, and points one of the engine's joint
 * contexts at records inside them. Most setters just store a value that build() applies later,
 * while message, algorithm and diagFlags also write to a context already built. build() resets the
 * context, fills the view, image and solder parts and ends in subview(), which selects the slice
 * and has the engine compute the joint locations. The context borrows the builder's tables,
 * pixels, solder records and locations, so it must not be used after the builder is gone.
 */
#include "support/JointContextBuilder.h"

#include <algorithm>
#include <stdexcept>

#include "vexarlib/dispatch/AlgDispatcher.h"

namespace algtest {

RuntimeBoard JointContextBuilder::board(int32_t joints, int32_t recordsPerJoint) {
    RuntimeBoard b;
    b.fovMils = {64.0f};
    RuntimeBoard::View v;
    RuntimeBoard::Subview sv;
    sv.jointType = 1;
    sv.subtype = 0;
    for (int32_t j = 0; j < joints; ++j) {
        RuntimeBoard::Joint joint;
        joint.sortedJointNumber = j;
        joint.componentNumber = 0;
        joint.pinNumber = static_cast<int16_t>(j + 1);
        joint.componentPinCount = static_cast<uint16_t>(joints);
        // Removes any record a new Joint starts with, so the loop alone decides how many there
        // are.
        joint.records.clear();
        // A count of zero or less still yields one record per joint.
        for (int32_t r = 0; r < std::max(recordsPerJoint, 1); ++r) {
            RuntimeBoard::JointRecord rec;
            rec.pitchMils = 10.0f;
            rec.interPadDistance = 4;
            // Joints step along x and records along y: joints 0 to 3 get x = 8, 18, 28, 38, and
            // records 0 and 1 get y = 20 and 28.
            const int16_t x = static_cast<int16_t>(8 + 10 * j), y = static_cast<int16_t>(20 + 8 * r);
            rec.first = {0, x, y, 6, 6};
            rec.second = {1, x, static_cast<int16_t>(y + 2), 4, 4};
            joint.records.push_back(rec);
        }
        sv.joints.push_back(joint);
    }
    sv.slices = {RuntimeBoard::SliceAlgorithms{0, 1, {{1, 1}}}};
    v.subviews.push_back(sv);
    b.views.push_back(v);
    return b;
}

// tables_ is built from the member board_, because the parameter has been moved from by then. This
// relies on board_ being declared before tables_.
JointContextBuilder::JointContextBuilder(RuntimeBoard board) : board_(std::move(board)), tables_(board_.tables()) {}

// The context outlives the builder and points into its members, so it is emptied before they are
// destroyed. context_ is null when build() has not run since construction or since the last change
// of processor.
JointContextBuilder::~JointContextBuilder() {
    if (context_) *context_ = JointContext{};
}

JointContextBuilder& JointContextBuilder::processor(int32_t p) {
    if (p != 0 && p != 1) throw std::invalid_argument("view processor must be 0 or 1");
    // The context being left would keep pointers into this builder that nobody clears later. After
    // the switch context() has nothing to return until build() or subview() runs.
    if (context_ && p != processor_) {
        *context_ = JointContext{};
        context_ = nullptr;
    }
    processor_ = p;
    return *this;
}

// Takes effect at the next build(); subview() keeps using the view already in the context.
JointContextBuilder& JointContextBuilder::view(int32_t v) {
    if (v < 0 || static_cast<std::size_t>(v) >= board_.views.size()) throw std::out_of_range("no such view");
    view_ = v;
    return *this;
}

JointContextBuilder& JointContextBuilder::image(int32_t width, int32_t height, float gray) {
    width_ = width;
    height_ = height;
    gray_ = gray;
    return *this;
}

JointContextBuilder& JointContextBuilder::milsPerPixel(float mils) {
    milsPerPixel_ = mils;
    return *this;
}

JointContextBuilder& JointContextBuilder::z(int32_t nm) {
    // A separate flag is needed because 0 is a valid height. Once a context points at z_, a
    // further call changes its Z at once.
    zSet_ = true;
    z_ = nm;
    return *this;
}

JointContextBuilder& JointContextBuilder::viewFlags(uint8_t flags) {
    flagsSet_ = true;
    flags_ = flags;
    return *this;
}

JointContextBuilder& JointContextBuilder::legacyTable(std::vector<float> table) {
    table_ = std::move(table);
    // Padding comes before data() is taken, since resize may move the storage. A longer table
    // keeps its length.
    if (table_.size() < 769) table_.resize(769, 0.0f);
    solder_ = SolderCalInfo{table_.data(), nullptr};
    solderSet_ = true;
    return *this;
}

JointContextBuilder& JointContextBuilder::calibration(float scale, float offset, ThickCal* object) {
    gain_ = SolderGainRecord{scale, offset, object};
    solder_ = SolderCalInfo{nullptr, &gain_};
    solderSet_ = true;
    return *this;
}

JointContextBuilder& JointContextBuilder::noSolderSource() {
    solder_ = SolderCalInfo{};
    // The next build() then gives a null solderSource; a context already built with a source keeps
    // pointing at the now empty solder_.
    solderSet_ = false;
    return *this;
}

JointContextBuilder& JointContextBuilder::message(int32_t m) {
    message_ = m;
    if (context_) context_->message = m;
    return *this;
}

JointContextBuilder& JointContextBuilder::algorithm(uint8_t family, uint8_t algorithm) {
    family_ = family;
    algorithm_ = algorithm;
    if (context_) {
        context_->family = family;
        context_->algorithm = algorithm;
    }
    return *this;
}

JointContextBuilder& JointContextBuilder::diagFlags(uint32_t flags) {
    diagFlags_ = flags;
    if (context_) context_->diagFlags = flags;
    return *this;
}

template <class T>
T* JointContextBuilder::record(const char* file, int32_t index) {
    // An unknown file name creates an empty table here, so the bounds check below returns null for
    // it.
    std::vector<uint8_t>& bytes = tables_[file];
    // The whole record must fit: index 2 of a 4-byte type needs 12 bytes. The pointer returned
    // refers to the table itself, so writes through it persist.
    if (index < 0 || (static_cast<std::size_t>(index) + 1) * sizeof(T) > bytes.size()) return nullptr;
    return reinterpret_cast<T*>(bytes.data() + static_cast<std::size_t>(index) * sizeof(T));
}

const JointListRecord* JointContextBuilder::cadRecords() const { return context_ ? context_->firstCadRecord : nullptr; }

JointContext& JointContextBuilder::build() {
    context_ = algdisp::jointContext(processor_);
    JointContext& c = *context_;
    c = JointContext{};
    c.cadRecord = nullptr;
    c.location = nullptr;
    c.jointNumber = -1;
    c.cadIndex = -1;

    ViewListRecord* v = record<ViewListRecord>("VIEWLIST.RTF", view_);
    if (!v) throw std::logic_error("the board has no view record");
    // Changes the record in tables_, not board_, so the flags stay for later builds but do not
    // show in runtimeBoard().
    if (flagsSet_) v->flags = flags_;

    // Negative sizes count as 0, and widening before the multiplication avoids int overflow. The
    // frame takes its pointer afterwards, because assign may move the pixels.
    pixels_.assign(static_cast<std::size_t>(std::max(width_, 0)) * static_cast<std::size_t>(std::max(height_, 0)),
                   gray_);
    frame_ = t_FBRec{};
    frame_.pixels = pixels_.data();
    frame_.width = width_;
    frame_.height = height_;

    c.processor = processor_;
    c.view = v;
    c.viewNumber = view_;
    c.solderSource = solderSet_ ? &solder_ : nullptr;
    c.imageWidth = width_;
    c.imageHeight = height_;
    // For example, 0.5 mils per pixel and a width of 640 give 320 mils.
    c.fovWidthMils = milsPerPixel_ * static_cast<float>(width_);
    c.milsPerPixel = milsPerPixel_;
    c.diagFlags = diagFlags_;
    c.image = &frame_;
    c.subviewTable = record<SubviewRecord>("SUBVIEWS.RTF", v->firstSubview);
    c.sliceHeights = record<int32_t>("SLICE_ZS.RTF", v->firstSliceHeight);
    return subview(0, 0);
}

JointContext& JointContextBuilder::subview(int32_t k, int32_t slice) {
    // build() sets context_ before it calls subview(0, 0), so this does not recurse further.
    if (!context_) build();
    JointContext& c = *context_;
    const ViewListRecord* v = c.view;
    if (k < 0 || k >= v->subviewCount) throw std::out_of_range("no such subview");
    const SubviewRecord* sv = record<SubviewRecord>("SUBVIEWS.RTF", v->firstSubview + k);
    // Slice 0 is accepted even for a view without slices. Both range checks come before any change
    // to the context.
    if (slice < 0 || slice >= std::max(v->sliceCount, 1)) throw std::out_of_range("no such slice");

    c.viewRelSlice = slice;
    if (zSet_)
        c.z = &z_;
    else
        c.z = c.sliceHeights ? c.sliceHeights + slice : nullptr;
    c.subview = sv;
    c.viewRelSubview = k;
    c.firstAbsoluteJoint = sv->firstJointRecord;
    c.firstCadRecord = record<JointListRecord>("JOINTLST.RTF", sv->firstJointRecord);
    c.slice = record<SliceAlgRecord>("SLICEALG.RTF", sv->firstSliceAlg + slice);
    c.algorithms = c.slice ? record<AlgoListEntry>("ALGOLIST.RTF", c.slice->firstAlgorithm) : nullptr;
    // The count is 0 whenever the list is null, so a loop over it does not run.
    c.algorithmCount = c.algorithms ? c.slice->algorithmCount : 0;
    // Multiples of 90 are kept and any other angle becomes 0, so 270 stays and 45 turns into 0.
    c.angle = sv->angle % 90 == 0 ? sv->angle : 0;
    c.family = family_;
    c.algorithm = algorithm_;
    c.message = message_;

    // May move the storage, so location pointers taken from an earlier subview must not be kept.
    locations_.assign(static_cast<std::size_t>(std::max(sv->jointCount, 0)), t_LocationRecord{});
    c.firstLocation = locations_.empty() ? nullptr : locations_.data();
    algdisp::BuildSubviewGeometry(c, *sv, c.firstLocation, width_, height_, 0, 0, 0.0);

    // Cleared after the geometry build, so no joint is current whatever that call leaves in these
    // fields.
    c.cadRecord = nullptr;
    c.location = nullptr;
    c.jointNumber = -1;
    c.cadIndex = -1;
    c.absoluteJoint = 0;
    return c;
}

}  // namespace algtest
