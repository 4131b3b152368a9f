#pragma once
// The project the project-file tests write and read, the CAD document it was
// built from, and the model the CAD import builds from that document, which a
// project file is read into. Scoped helpers make a project and a viewer control
// the program's own for a test.
//
// Board "B1" (geometry 3) holds a BGA U1, a QFP U2 and chips C1 and C2 with
// subtype pins (C2's pin 1 untested in the "NO TEST" form), analysed pads, an
// exclusion zone, two thickness groups, two alignment groups, a surface map
// with points and an X-ray point and the family "bga" with package IZP1 and
// zones IZ1 and IZ2. Panel 5 is split and holds B1 and B2, an alignment group
// and a slice tree. Processes with colours, packages with pins, subtypes, both
// threshold trees, two solder tables and three field-of-view groups complete it.
// Texts carry & < > " ', a character outside Windows-1252, a tab and a line break.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vxeditor/VxControl.h"

class clsProject;
class clsXMLProject;

namespace pftest {

struct FixtureDocument {
    std::shared_ptr<vxeditor::VxControl> control = std::make_shared<vxeditor::VxControl>();
    int16_t packageGeometry = 0;  // IZP1's own geometry
    int16_t boardGeometry = 0;    // 3
    int16_t panelGeometry = 0;    // 5
    int32_t packInsert = 0;       // "Pack_IZP1"
    int32_t zoneInsert = 0;       // "IZ1"
};

// The document in mils, with the component inserts the test status goes to.
FixtureDocument makeFixtureDocument();

// What the CAD import builds: boards, components with their attributes, land
// patterns with pads whose analysis fields are empty, pad stacks, a fiducial,
// the panel with its instances, and the application's colours (other values).
std::shared_ptr<clsProject> makeCadModel(const FixtureDocument& doc);
// The CAD model with every field the project file carries set.
std::shared_ptr<clsProject> makeFullProject(const FixtureDocument& doc);
// A project whose every collection is empty.
std::shared_ptr<clsProject> makeEmptyProject();

// The file's bytes (CR LF lines).
std::string writeToBytes(const std::shared_ptr<clsProject>& project, const std::string& path);

// Parses project-file bytes into `into` with a new clsXMLProject, which it gives
// back; a parse error leaves the call.
std::shared_ptr<clsXMLProject> readBytes(std::string_view bytes, const std::shared_ptr<clsProject>& into,
                                         const std::string& name = "test.k7r");

// The lines of a file's bytes without their CR LF.
std::vector<std::string> linesOf(std::string_view bytes);

class ScopedProject {
public:
    explicit ScopedProject(std::shared_ptr<clsProject> project);
    ~ScopedProject();
    ScopedProject(const ScopedProject&) = delete;
    ScopedProject& operator=(const ScopedProject&) = delete;

private:
    std::shared_ptr<clsProject> previous_;
};

class ScopedViewer {
public:
    explicit ScopedViewer(std::shared_ptr<vxeditor::VxControl> control);
    ~ScopedViewer();
    ScopedViewer(const ScopedViewer&) = delete;
    ScopedViewer& operator=(const ScopedViewer&) = delete;

private:
    std::shared_ptr<vxeditor::VxControl> previous_;
};

}  // namespace pftest
