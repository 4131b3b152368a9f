#pragma once
// Fills the joint context of view processor 0 or 1 the way the engine's joint
// loop does, for tests and benchmarks of the algorithm interface and its
// plug-ins: the view of a small RuntimeBoard (its runtime tables are kept
// here), an image of a chosen size with its frame record, mils per pixel, Z,
// the view's flag byte, a solder source (a legacy table or a calibration), a
// subview and slice with their CAD records and the location records made by
// the engine's own subview geometry build, and the entry message.
//
//   algtest::JointContextBuilder b(algtest::JointContextBuilder::board(4, 2));
//   JointContext& c = b.image(640, 480).milsPerPixel(0.5f).message(16).build();
//   SetJointNum(&c, 3);
//
// build() may be called again after a change; subview() moves to another
// subview or slice of the view. The context stays the engine's own (the one
// FBXSize and TopSideComponent read) until the builder is destroyed, which
// clears it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtimefiles/RuntimeBoard.h"
#include "vexarlib/alginterface/JointContext.h"
#include "vexarlib/calibration/SolderCalInfo.h"
#include "vexarlib/calibration/SolderGainRecord.h"
#include "vexarlib/records/t_FBRec.h"
#include "vexarlib/records/t_LocationRecord.h"

namespace algtest {

class JointContextBuilder {
public:
    // A board of one view with one subview of `joints` joints and
    // `recordsPerJoint` CAD records each (component 0, pins 1.., sorted joints
    // 0..), pads 6 x 6 pixels 10 pixels apart on row 20, one slice running
    // algorithm 1 of family 1.
    static RuntimeBoard board(int32_t joints, int32_t recordsPerJoint = 1);

    explicit JointContextBuilder(RuntimeBoard board = JointContextBuilder::board(4));
    ~JointContextBuilder();
    JointContextBuilder(const JointContextBuilder&) = delete;
    JointContextBuilder& operator=(const JointContextBuilder&) = delete;

    JointContextBuilder& processor(int32_t p);
    JointContextBuilder& view(int32_t v);
    // The image size; the frame's pixels are all `gray`.
    JointContextBuilder& image(int32_t width, int32_t height, float gray = 0.0f);
    // The field of view becomes mils x image width.
    JointContextBuilder& milsPerPixel(float mils);
    // Z of the slice in nm (default: the board's slice height).
    JointContextBuilder& z(int32_t nm);
    // The view record's flag byte (0x10: top-side components).
    JointContextBuilder& viewFlags(uint8_t flags);
    // A legacy solder table of 769 floats (shorter tables are padded with 0).
    JointContextBuilder& legacyTable(std::vector<float> table);
    // A calibration: scale, offset and the calibration object.
    JointContextBuilder& calibration(float scale, float offset, ThickCal* object);
    JointContextBuilder& noSolderSource();
    JointContextBuilder& message(int32_t m);
    JointContextBuilder& algorithm(uint8_t family, uint8_t algorithm);
    JointContextBuilder& diagFlags(uint32_t flags);

    // Fills the processor's context at subview 0, slice 0, with no current joint.
    JointContext& build();
    // Moves the context to subview k and slice s of the view (location records
    // built anew), with no current joint.
    JointContext& subview(int32_t k, int32_t slice = 0);

    JointContext& context() const { return *context_; }
    t_FBRec& frame() { return frame_; }
    std::vector<float>& pixels() { return pixels_; }
    // The location records of the current subview.
    std::vector<t_LocationRecord>& locations() { return locations_; }
    const RuntimeBoard& runtimeBoard() const { return board_; }
    // The CAD records of the current subview, in order.
    const JointListRecord* cadRecords() const;

private:
    template <class T>
    T* record(const char* file, int32_t index);

    RuntimeBoard board_;
    std::map<std::string, std::vector<uint8_t>> tables_;
    int32_t processor_ = 0;
    int32_t view_ = 0;
    int32_t width_ = 64;
    int32_t height_ = 48;
    float gray_ = 0.0f;
    float milsPerPixel_ = 1.0f;
    bool zSet_ = false;
    int32_t z_ = 0;
    bool flagsSet_ = false;
    uint8_t flags_ = 0;
    std::vector<float> table_;
    SolderGainRecord gain_{};
    SolderCalInfo solder_{};
    bool solderSet_ = false;
    int32_t message_ = 17;
    uint8_t family_ = 1;
    uint8_t algorithm_ = 1;
    uint32_t diagFlags_ = 0;
    std::vector<float> pixels_;
    t_FBRec frame_{};
    std::vector<t_LocationRecord> locations_;
    JointContext* context_ = nullptr;
};

}  // namespace algtest
