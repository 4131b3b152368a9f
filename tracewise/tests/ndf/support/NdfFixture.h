#pragma once
// The project and surroundings the NDF tests share (export and, later, import).
// A fixture sets up, for its lifetime: the directory globals below a temporary
// root (release root with the NDF header templates and k7r.chk, NDF, runtime
// and projects roots, home "/opt/K7R/r9.2"), a CAD viewer reporting page unit
// inches, a fixed clock (2024-03-05 14:07:09) and an open project "Demo";
// everything is put back afterwards.
//
// buildDemo() fills the project with the demo panel "Main Panel" (10 x 8 in,
// thickness 0.062) and its instances CPU-1, CPU-2 (rotated 90) and IO-1
// (mirrored): board CPU with the BGA U1 (ORB2, FINE), the SO8 U2 (pins 1-4 S1,
// 5-8 S2), chips C1 (top) and C2 (bottom), the drilled connector J1 (PTH), the
// one-pad part TP1 on a pad at 45 degrees and R9 with a No Test pin, inspection
// zones in ORB2 and PTH; board IO with top content only; four panel alignment
// groups, slice families, field-of-view groups with "Min", initial and tuned
// thresholds and two x-out lines. The builder members make small projects of
// their own.
//
// buildExportDemo() adds what the board-side files carry: test-status
// attributes (C1 sampled), component geometry numbers, board camera defaults
// with an all-pins exception on U2 (split over two portions), a one-pin
// exception on J1 and a zone off the default, board alignment groups on both
// sides, a thickness group on U2, a top surface map (laser, top side reference,
// an X-ray point with its record, an Empty point, two points rounding to one
// mil) and exclusion zones on "T", "B" and "Top".
//
// prepareExport() then runs what the export driver runs before the files (the
// subtype numbering, the export state, the extent tables, the identifier rules
// and the split passes), and writePanelLevelFiles() each panel-level writer in
// the driver's order.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TestSupport.h"
#include "app/ScopedDirectories.h"
#include "ndf/RecordingNdfFeedback.h"
#include "ndf/mdlNDFWritePanelFiles.h"

class clsBoard;
class clsBoardInstance;
class clsComponent;
class clsLandPattern;
class clsPackage;
class clsPad;
class clsPanel;
class clsPin;
class clsProject;
class clsSubtypePin;

namespace vxeditor {
class VxControl;
}

class NdfFixture {
public:
    NdfFixture();
    ~NdfFixture();
    NdfFixture(const NdfFixture&) = delete;
    NdfFixture& operator=(const NdfFixture&) = delete;

    // The demo rules: .s, .x and .v rules for c, g, i and e.
    static const char* const kDemoRules;
    // The panel-level files in the order the driver writes them, DIR_ID.DAT first.
    static const std::vector<std::string>& panelFileNames();

    std::filesystem::path root() const { return dir_.path(); }
    // NDF root / the hashed project name; created.
    std::filesystem::path panelFolder() const;
    clsProject& project() const;

    void buildDemo();
    void buildExportDemo();
    // The side folders of the demo export and the files each holds, in writing order.
    static const std::vector<std::pair<std::string, std::vector<std::string>>>& demoSideFiles();
    // panelFolder() / the hashed side name.
    std::filesystem::path sideFolder(const std::string& sideName) const;

    // Builders of small projects; lengths in the page unit. Each keys its record
    // as the model does; the first panel becomes the current one.
    clsPanel& addPanel(int32_t geometry, const std::string& name, double width, double height);
    clsBoard& addBoard(int32_t geometry, const std::string& name, double width, double height);
    clsBoardInstance& addInstance(clsPanel& panel, const std::string& name, int32_t boardGeometry, float x, float y,
                                  float rotation = 0, int32_t mirror = 0);
    // Panel P (geometry 100, 10 by 8) with one instance B1-1 of board B1 (geometry 1, 2 by 2).
    clsBoard& addOneBoardPanel();
    clsLandPattern& addLandPattern(clsBoard& board, int32_t geometry, const std::string& name);
    clsPad& addPad(clsLandPattern& lp, const std::string& name, float x, float y, const std::string& shape, float dx,
                   float dy, float rotation = 0, float drill = 0);
    clsPackage& addPackage(const std::string& name);
    clsPin& addPin(clsPackage& package, const std::string& name, int32_t number, double x, double y,
                   const std::string& shape, double length, double width, double pitch, double ndfOrientation = 0);
    clsComponent& addComponent(clsBoard& board, const std::string& reference, const std::string& landPattern,
                               const std::string& package, float x, float y, float rotation = 0,
                               const std::string& surface = "T");
    clsSubtypePin& addSubtypePin(clsComponent& component, const std::string& name, int32_t number,
                                 const std::string& family, const std::string& subtype, bool top, bool bottom);

    // One pin of a part: name, number, family, subtype, sides ('T' top, 'B'
    // bottom, '2' both, '0' none) and the rotation of its pad.
    struct PartPin {
        std::string name;
        int32_t number;
        std::string family;
        std::string subtype;
        char side = 'T';
        float padRotation = 0;
    };
    // A component with its subtype pins; its land pattern (by geometry), pads,
    // package and package pins are made as far as they are missing (pads and
    // pins 0.05 apart along X, rectangles 0.02 by 0.04, pitch 0.05).
    clsComponent& addPart(clsBoard& board, const std::string& reference, int32_t landPatternGeometry,
                          const std::string& landPattern, const std::string& package, const std::string& surface,
                          const std::vector<PartPin>& pins);

    // A zone of `subtype` in the board's inspection family and package, made as far as missing.
    void addInspectionZone(clsBoard& board, const std::string& family, const std::string& package,
                           const std::string& zone, const std::string& subtype);

    // The demo's field-of-view rules (groups "Min" to 0.02, "--", 0.02 to "Max").
    void addFovRules();
    void setPageUnit(int16_t unit);
    void writeRules(std::string_view text);

    // Subtype numbering, export state (the current panel as export panel), extent
    // tables, identifier rules unless the project accepts illegal identifiers,
    // and the three split passes. False when the split table refused a pin.
    bool prepareExport();
    // DIR_ID.DAT and the eleven panel-level writers into panelFolder(); stops at
    // the first False (the splitting dump is written too). Then closes the identifier log.
    bool writePanelLevelFiles();

    std::shared_ptr<mdlNDFWrite::BoardNameMapping> mapping;
    RecordingNdfFeedback feedback;

private:
    twtest::TempDir dir_;
    ScopedDirectories directories_;
    std::shared_ptr<clsProject> previousProject_;
    std::shared_ptr<vxeditor::VxControl> previousViewer_;
    std::shared_ptr<vxeditor::VxControl> viewer_;
};
