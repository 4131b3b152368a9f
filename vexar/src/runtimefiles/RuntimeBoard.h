#pragma once
// An in-memory board model from which the runtime files of a board are made
// byte for byte (RuntimeFiles.h): views with their slice heights and
// subviews, subviews with their joints (one or more records per joint) and
// their algorithm list per slice, the board's names, its algorithm
// configuration, view Z offsets, FOV cross reference, report-CAD names and
// learned data. `tables` lays the model out as the files VIEWLIST.RTF,
// SUBVIEWS.RTF, JOINTLST.RTF, SLICE_ZS.RTF, SLICEALG.RTF and ALGOLIST.RTF
// link them. Parts left empty are made from the views where a board needs
// them (algoConfiguration, crossReference, reportCadNames). A subview's
// joints, a joint's records and a slice's algorithms are held in place up to
// the usual counts (no heap block), and copies of a subview's slice list
// share it: a large board has about one subview per joint.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// GCC 12 reports overreads in the inline-storage copies that cannot happen.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overread"
#include <boost/container/small_vector.hpp>
#pragma GCC diagnostic pop

#include "runtimefiles/AlgoCfgEntry.h"
#include "runtimefiles/JointListRecord.h"

class RuntimeBoard {
public:
    using Region = std::array<int16_t, 5>;  // shape, cx, cy, w, h
    using AlgorithmList = boost::container::small_vector<std::pair<uint8_t, uint8_t>, 12>;  // (family, algorithm)

    struct JointRecord {
        int32_t lookahead = 0;
        float pitchMils = 0.0f;
        uint16_t interPadDistance = 0;
        uint16_t exclusionMask = 0;
        uint16_t flags = 0;
        Region first{};
        Region second{};
    };
    // Joint and Subview have constructors of their own, so that one built in place
    // (emplace_back()) is not zero-filled, inline room and all, before its members are set.
    struct Joint {
        Joint() {}
        int32_t sortedJointNumber = 0;
        int16_t componentNumber = 0;
        int16_t pinNumber = 0;
        uint16_t componentPinCount = 1;
        boost::container::small_vector<JointRecord, 2> records{JointRecord{}};  // every joint of a subview has as many
    };
    struct SliceAlgorithms {
        int32_t sliceZone = 0;
        int32_t sliceNumber = 0;
        AlgorithmList algorithms;
    };
    // A subview's slices, read as a sequence. Copies share the list; a change
    // to a shared list is made to a copy of its own.
    class SliceList {
    public:
        SliceList() = default;
        SliceList(std::initializer_list<SliceAlgorithms> slices);
        std::size_t size() const { return list_ ? list_->size() : 0; }
        bool empty() const { return size() == 0; }
        const SliceAlgorithms& operator[](std::size_t i) const { return (*list_)[i]; }
        SliceAlgorithms& operator[](std::size_t i) { return own()[i]; }
        const SliceAlgorithms* begin() const { return list_ ? list_->data() : nullptr; }
        const SliceAlgorithms* end() const { return list_ ? list_->data() + list_->size() : nullptr; }
        void push_back(SliceAlgorithms slice) { own().push_back(std::move(slice)); }
        void clear() { list_.reset(); }

    private:
        std::vector<SliceAlgorithms>& own();
        std::shared_ptr<std::vector<SliceAlgorithms>> list_;
    };
    struct Subview {
        Subview() {}
        int32_t angle = 0;
        int16_t jointType = 0;
        int16_t subtype = 0;
        boost::container::small_vector<Joint, 1> joints;
        SliceList slices;  // one per slice of the view
    };
    struct View {
        int32_t centreX = 0;
        int32_t centreY = 0;
        int16_t solderIndex = 0;
        int16_t fovIndex = 1;
        int32_t viewHeight = 0;
        uint8_t flags = 0;
        std::vector<int32_t> sliceHeights{0};  // nm, one per slice
        std::vector<Subview> subviews;
    };
    // One line of FOV_XREF.RTF; the table name is written in calibration-object mode only.
    struct CrossReferenceLine {
        int32_t solderIndex = 0;
        int32_t cameraSetting = 0;
        int32_t fovIndex = 1;
        float fovMils = 0.0f;
        std::string tableName;
    };
    // The names of RPTCAD.RTF as the file holds them: name indexes count from 1.
    struct ReportCad {
        struct Component {
            int32_t packageNameIndex = 0;
            int32_t componentNameIndex = 0;
        };
        bool longItems = true;
        bool pinNamesPresent = true;
        std::array<int32_t, 3> identity{};
        std::vector<Component> components;  // item i: component number i
        std::vector<int32_t> pins;          // item j: pin name index of sorted joint j
        std::vector<std::string> packageNames;
        std::vector<std::string> componentNames;
        std::vector<std::string> pinNames;

        // Tables from names: (component name, package name) per component
        // number, a pin name per sorted joint; packages are shared by name.
        // The names are taken over (pass them moved where they are not needed again).
        static ReportCad fromNames(std::vector<std::pair<std::string, std::string>> components,
                                   std::vector<std::string> pins, bool longItems = true,
                                   bool pinNamesPresent = true);
    };
    struct LearnedJoint {
        uint32_t recordSize = 0;
        std::vector<uint8_t> records;  // what follows the size word
    };
    struct LearnedSubtypeRecord {
        int16_t family = 0;
        int16_t index = 0;
        std::vector<uint8_t> data;
    };

    std::string name = "BOARD1";  // first board name, the folder of the board's files
    std::string secondName;       // folder of ALGO_CFG.RTF; empty: the same as name
    std::vector<View> views;
    std::vector<float> fovMils;  // FOV size table, index 1 is fovMils[0]
    std::vector<AlgoCfgEntry> algoCfg;
    std::optional<std::vector<int32_t>> viewDz;  // VIEW_DZ.RTF when given
    std::vector<CrossReferenceLine> fovXref;
    int32_t crossReferenceCapacity = -1;  // -1: the number of lines
    std::optional<ReportCad> reportCad;
    std::optional<LearnedJoint> learnedJoint;
    std::optional<std::vector<LearnedSubtypeRecord>> learnedSubtype;

    // File name -> bytes of the six linked tables.
    std::map<std::string, std::vector<uint8_t>> tables() const;
    int32_t jointRecordCount() const;
    int32_t sortedJointCount() const;

    std::string secondBoardName() const { return secondName.empty() ? name : secondName; }
    // algoCfg, or one entry per family and algorithm the slices run, at the highest subtype.
    std::vector<AlgoCfgEntry> algoConfiguration() const;
    // fovXref, or one line per solder index the views use (camera setting 0).
    std::vector<CrossReferenceLine> crossReference() const;
    int32_t capacity() const;
    // reportCad, or names made from the joints: "C<n>" in package "P<n>", pins by pin number.
    ReportCad reportCadNames() const;
};
