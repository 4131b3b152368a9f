#pragma once
// The panel program as the compiler reads it: the records of every NDF file
// it compiles, with the file and line each came from for messages. Lengths
// are mils as the files hold them.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "compat/KeyedHash.h"
#include "ndfcheck/NdfRecordFile.h"

namespace boardcomp {

// Runtime positions and heights are int32 nanometres.
constexpr double nmPerMil = 25400.0;
constexpr double maxNmMils = 2147483647.0 / nmPerMil;  // about 84,545 mils
// How far a slice may lie above the pad or below the panel's bottom face.
constexpr double sliceReachMils = 1000.0;

// Where a record came from; the records of one file share its name, which
// the program keeps (NdfProgram::files).
using ndfcheck::Origin;

struct PadRecord {
    std::string name;
    double x = 0, y = 0;
    std::string shape;
    double dx = 0, dy = 0;
    bool hasHole = false;  // padgeom.ndf
    double holeX = 0, holeY = 0, holeSize = 0;
};

struct Footprint {
    Origin origin;
    std::vector<PadRecord> pads;
    std::unordered_map<std::string, size_t, compat::KeyedHash, std::equal_to<>> byName;
    const PadRecord* pad(const std::string& name) const;
    // The same, the pad at `guess` compared first (names are unique).
    const PadRecord* pad(const std::string& name, size_t guess) const {
        return guess < pads.size() && pads[guess].name == name ? &pads[guess] : pad(name);
    }
};

struct PackagePin {
    std::string name;
    double pitch = 0;
    double x = 0, y = 0;
    std::string shape;
    double dx = 0, dy = 0;
    double orientation = 0;
};

struct Package {
    Origin origin;
    std::string family;
    double pitch = 0;  // the largest pin pitch
    std::vector<PackagePin> pins;
    std::unordered_map<std::string, size_t, compat::KeyedHash, std::equal_to<>> byName;
    const PackagePin* pin(const std::string& name) const;
    // The same, the pin at `guess` compared first (names are unique).
    const PackagePin* pin(const std::string& name, size_t guess) const {
        return guess < pins.size() && pins[guess].name == name ? &pins[guess] : pin(name);
    }
};

struct Slice {
    std::string text;
    double zMils = 0;
    bool padSlice = false;
};

struct SliceOrder {
    Origin origin;
    std::string family;
    int32_t subtype = 0;
    std::vector<Slice> slices;
    // Per slice (from 0) the algorithm names of the records that mark its column, in record order.
    std::vector<std::vector<std::pair<std::string, Origin>>> algorithms;
};

struct AlgSlice {
    std::set<std::string> pin1AsWholeDevice;  // upper-case family names
    std::set<std::pair<std::string, int32_t>> doNotMerge;  // (family, subtype), subtype -1: every subtype
    std::set<std::pair<std::string, int32_t>> allPadsInOneView;
    std::map<std::pair<std::string, int32_t>, SliceOrder> orders;  // (upper-case family, subtype)
    bool flagged(const std::set<std::pair<std::string, int32_t>>& set, const std::string& family,
                 int32_t subtype) const;
};

struct FovRule {
    double pitch = 0;
    int32_t fov = 0;
};

struct FovData {
    std::vector<FovRule> rules;
    std::map<std::string, int32_t> packageFov;  // package ID -> FOV
};

struct ComponentRecord {
    Origin origin;   // board.ndf
    Origin listing;  // componen.ndf
    std::string name;
    double x = 0, y = 0, rotation = 0;
    std::string footprint;
    std::string test;  // TRUE, PARTIAL, FALSE
    std::string package;
    std::string mount;
    int32_t subtype = 0;
    struct Pin {
        Origin origin;
        int32_t number = 0;
        std::string name;
    };
    std::vector<Pin> pins;
};

struct CameraSetting {
    Origin origin;
    int32_t contrast = 0, integrations = 0;
    int32_t number() const { return 8 * integrations + contrast; }
};

struct BoardSide {
    std::string name;
    std::string folder;
    Origin dimensions;  // board.ndf's ".DIMENSIONS:" line (none: the board's size is not known)
    double width = 0, height = 0;
    std::vector<ComponentRecord> components;  // board.ndf order, with componen.ndf and pins.ndf joined
    CameraSetting defaultCamera;
    std::map<std::string, CameraSetting> componentCamera;
    std::map<std::pair<std::string, std::string>, CameraSetting> pinCamera;  // (component, pin name)
    std::map<std::pair<std::string, std::string>, uint16_t> exclusion;       // (component, pin name) -> mask
};

struct PanelInstance {
    Origin origin;
    std::string sideA, sideB;
    std::string sideWord;
    bool tested = true;  // the record's test flag: FALSE marks none of the instance's components for test
    double x1 = 0, y1 = 0, r1 = 0, x2 = 0, y2 = 0, r2 = 0;
    std::string key;     // the runtime board name
    std::string folder;  // its hash name
};

struct NdfProgram {
    std::string name;
    std::string folder;
    double panelWidth = 0, panelHeight = 0, thickness = 0;
    std::vector<PanelInstance> instances;
    std::map<std::string, Footprint> footprints;
    std::map<std::string, Package> packages;
    AlgSlice algSlice;
    FovData fovData;
    std::vector<std::string> thresholds;
    std::map<std::string, BoardSide> sides;  // by side name
    uint32_t identity = 0;                    // CRC-32 of the panel files' checksum texts
    std::vector<std::shared_ptr<const std::string>> files;  // the names the records' origins point to
};

class FamilyThresholds;
// Reads the program `name` from its folder below the NDF root; CompileFailure (exit 3) on any fault.
// With `families`, every threshold value is checked against its plug-in's bounds as well.
NdfProgram readNdfProgram(const std::string& ndfRoot, const std::string& name, FamilyThresholds* families = nullptr);

}  // namespace boardcomp
