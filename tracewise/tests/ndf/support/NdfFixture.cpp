/*
 * Sets up a project, a viewer and a folder tree for tests of the NDF export, and drives the export
 * over them. The constructor replaces process-wide state (project, viewer instance, clock, export
 * state) and the destructor restores or clears it, so fixtures may be nested but their lifetimes
 * must not cross. The add helpers put model objects into the current project; buildDemo() composes
 * a whole project from them, and buildExportDemo() extends it with data for the side files.
 * prepareExport() fills the export state and has to succeed before writePanelLevelFiles() runs.
 */
#include "NdfFixture.h"

#include "app/mdlMainHashName.h"
#include "app/mdlTestStatusVocabulary.h"
#include "compat/DateTime.h"
#include "compat/Variant.h"
#include "fixtures/FovGroup.h"
#include "model/clsProject.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/colAlgSliceAlgNames.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colAttributes.h"
#include "model/colBoardInstances.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colExclusionPins.h"
#include "model/colExclusionZones.h"
#include "model/colFiducials.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "model/colXRayPoints.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshInitial.h"
#include "model/colThreshInitialAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "model/mdlBoardProcessesSubtypes.h"
#include "model/mdlMainNewProject.h"
#include "ndf/mdlNDFWriteFootprints.h"
#include "ndf/mdlNDFWriteSideRules.h"
#include "ndf/mdlNDFWriteSplit.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndf/mdlTokenCheck.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;

// The names in buildDemo() are tied to these rules: land pattern SO-8 contains the "-" of the .x:g
// line, package RES0805 and pin A1 are quoted in .s lines, and the dot of CONN.4 is outside the
// alphabet of the .v:i line. Change names and rules together.
const char* const NdfFixture::kDemoRules =
    "; identifier rules of the demo\r\n"
    ".x:c:c \"+\" \"_\"\r\n"
    ".s:i:i \"RES0805\" \"R0805\"\r\n"
    ".x:g:g \"-\" \"_\"\r\n"
    ".s:e:e \"A1\" \"A01\"\r\n"
    ".v:c 8 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_\" REF\r\n"
    ".v:g 16 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_\" LP\r\n"
    ".v:i 16 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_\" PKG\r\n"
    ".v:e 4 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\" PIN\r\n";

namespace {

// One template per file kind but fov_data.ndf and exclzone.ndf, whose templates are missing.
void writeHeaderTemplates(const fs::path& folder) {
    // The text mixes plain and indented comment lines, trailing blanks, an empty line and a line
    // that is no comment, so whatever reads a template meets each of these forms.
    fs::create_directories(folder);
    for (const char* kind : {"panel", "landpat", "padgeom", "package", "algslice", "project", "subtypes", "board",
                             "componen", "pins", "camera", "surfmap"})
        twtest::writeFileBytes(folder / (std::string(kind) + "Ndf.header"),
                               "#==========\r\n   # " + std::string(kind) +
                                   " file of the K7R panel program  \r\n\r\nnot a comment\r\n#==========\r\n");
}

// The name also decides the export folder, since panelFolder() derives it from there. The
// constructor creates only the folder belonging to "Demo".
std::shared_ptr<clsProject> emptyProject() {
    mdlMain::ProjectValues v;
    v.strName = "Demo";
    return mdlMain::newProjectFromValues(v);
}

std::shared_ptr<colAlgSliceAlgNames> algorithms(std::initializer_list<const char*> names) {
    auto c = std::make_shared<colAlgSliceAlgNames>();
    for (const char* n : names) c->Add(n, n, "1", n);
    return c;
}

// Slices SLICE1, SLICE2, ... of (height, algorithms).
std::shared_ptr<colAlgSliceSlices> slices(
    std::initializer_list<std::pair<const char*, std::initializer_list<const char*>>> list) {
    // Numbering restarts with each call, so a keyword tells slices apart only within one subtype,
    // and reordering the list renumbers them.
    auto c = std::make_shared<colAlgSliceSlices>();
    int n = 0;
    for (const auto& [height, algs] : list) {
        const std::string keyword = "SLICE" + std::to_string(++n);
        c->Add(height, keyword, algorithms(algs), keyword);
    }
    return c;
}

}  // namespace

// The order of steps matters: the settings folder must exist before writeRules() puts a file
// there, the viewer before setPageUnit() reaches its document, and the project before
// panelFolder() asks for its name.
NdfFixture::NdfFixture() {
    const std::string r = dir_.str();
    ScopedDirectories::useRoot(r);
    mdlMain::g_strHomeDir = "/opt/K7R/r9.2";
    mdlMain::g_blnDebug = false;
    for (const std::string& folder : {mdlMain::g_strNdfRoot, mdlMain::g_strRtfRoot, mdlMain::g_strPanelsRoot,
                                      mdlMain::g_strSettingsDir, mdlMain::g_strRelRoot + "/log"})
        fs::create_directories(folder);
    writeHeaderTemplates(fs::path(mdlMain::g_strRelRoot) / "config" / "ndfHeaders");
    writeRules(kDemoRules);
    // A fixed moment keeps dates in the output the same from run to run; buildDemo() uses the same
    // one as the time of last access.
    compat::DateTime::setClock([] { return compat::DateTime{2024, 3, 5, 14, 7, 9}; });
    viewer_ = std::make_shared<vxeditor::VxControl>();
    previousViewer_ = vxeditor::setInstance(viewer_);
    setPageUnit(0);
    previousProject_ = gProject;
    gProject = emptyProject();
    fs::create_directories(panelFolder());
    // The export state is global and now points at a member of this fixture, which is why the
    // destructor has to reset it.
    mdlNDFWrite::exportState().feedback = &feedback;
}

// Closes a log that prepareExport() may have left open, then replaces the export state, dropping
// its pointer to `feedback` and its hold on the exported panel. Project and viewer go back to the
// ones found by the constructor, while the clock is given an empty function in place of the fixed
// time.
NdfFixture::~NdfFixture() {
    mdlTokenCheck::closeIdentifierLog();
    mdlNDFWrite::exportState() = NdfExportState();
    gProject = previousProject_;
    vxeditor::setInstance(previousViewer_);
    compat::DateTime::setClock({});
}

// The names stand in the order in which writePanelLevelFiles() calls its writers. Their mixed case
// (THRSHLDS.NDF beside panel.ndf) counts on file systems that tell case apart.
const std::vector<std::string>& NdfFixture::panelFileNames() {
    static const std::vector<std::string> names = {"DIR_ID.DAT",  "panel.ndf",         "landpat.ndf",  "padgeom.ndf",
                                                   "package.ndf", "algslice.ndf",      "fov_data.ndf", "THRSHLDS.NDF",
                                                   "project.ndf", "project.tracewise", "subtypes.ndf", "xout.ndf"};
    return names;
}

// Worked out anew on each call, so renaming the project changes the result from then on.
fs::path NdfFixture::panelFolder() const {
    return fs::path(mdlMain::g_strNdfRoot) / mdlMain::getHashName(project().strName, 8);
}

// Reads the global and keeps no copy, so after a test replaces gProject the helpers work on the
// new project.
clsProject& NdfFixture::project() const { return *gProject; }

void NdfFixture::setPageUnit(int16_t unit) { viewer_->document().unit = unit; }

// Replaces the whole rule file, the demo rules included. prepareExport() loads it, so a test with
// rules of its own must write them before that call.
void NdfFixture::writeRules(std::string_view text) {
    twtest::writeFileBytes(fs::path(mdlMain::g_strSettingsDir) / "k7r.chk", text);
}

// The first panel added becomes the current one, which prepareExport() exports; for a later panel
// the number has to be set by hand. The geometry number as text is the key under which that lookup
// finds the panel.
clsPanel& NdfFixture::addPanel(int32_t geometry, const std::string& name, double width, double height) {
    auto panel = project().colPanels()->Add(geometry, 0, name, 1, 8, width, height, std::to_string(geometry));
    if (project().colPanels()->Count() == 1) project().intCurrentPanelGeometryNumber = geometry;
    return *panel;
}

// Keyed by the geometry number as text as well: buildExportDemo() fetches board CPU as "1".
clsBoard& NdfFixture::addBoard(int32_t geometry, const std::string& name, double width, double height) {
    return *project().colBoards()->Add(geometry, 0, name, 1, 1, width, height, std::to_string(geometry));
}

// The board is referred to by its geometry number alone, and the instance is numbered one past
// those already on the panel.
clsBoardInstance& NdfFixture::addInstance(clsPanel& panel, const std::string& name, int32_t boardGeometry, float x,
                                          float y, float rotation, int32_t mirror) {
    return *panel.colBoardInstances()->Add(name, panel.colBoardInstances()->Count() + 1, boardGeometry, x, y, rotation,
                                           mirror, name);
}

// A minimal project to start from: the panel comes first and, in a project without panels, becomes
// current; its one instance names board 1 by number. The board is returned because parts and land
// patterns are added to it.
clsBoard& NdfFixture::addOneBoardPanel() {
    clsPanel& panel = addPanel(100, "P", 10, 8);
    clsBoard& board = addBoard(1, "B1", 2, 2);
    addInstance(panel, "B1-1", 1, 0, 0);
    return board;
}

// Keyed by number, not by name, so addPart() can find a land pattern again through its geometry.
clsLandPattern& NdfFixture::addLandPattern(clsBoard& board, int32_t geometry, const std::string& name) {
    return *board.colLandPatterns()->Add(geometry, name, true, std::to_string(geometry));
}

clsPad& NdfFixture::addPad(clsLandPattern& lp, const std::string& name, float x, float y, const std::string& shape,
                           float dx, float dy, float rotation, float drill) {
    // Add takes the rotation before the place, unlike this helper's own parameters; as all of them
    // are numbers, a swap would compile unnoticed.
    return *lp.colPads()->Add(name, 0, rotation, x, y, shape, dx, dy, drill, name);
}

clsPackage& NdfFixture::addPackage(const std::string& name) {
    return *project().colPackages()->Add(name, 0, true, "", 0, 0, 0, "Project", "New Package", 0, 0, name);
}

// Place, shape and sizes are handed to Add twice, so both sets of values start out equal. The NDF
// orientation is not among its arguments and is set afterwards.
clsPin& NdfFixture::addPin(clsPackage& package, const std::string& name, int32_t number, double x, double y,
                           const std::string& shape, double length, double width, double pitch, double ndfOrientation) {
    auto pin = package.colPins()->Add(name, number, shape, length, width, 0, x, y, 0, 0, pitch, "", "", true, x, y,
                                      shape, length, width, 0, 0, name);
    pin->dblNDFOrientation(ndfOrientation);
    return *pin;
}

// Land pattern and package are given by name, and neither is looked up here, so a misspelt name
// goes unnoticed. The geometry number stays 0 until buildExportDemo() resolves the land pattern's
// name.
clsComponent& NdfFixture::addComponent(clsBoard& board, const std::string& reference, const std::string& landPattern,
                                       const std::string& package, float x, float y, float rotation,
                                       const std::string& surface) {
    auto c = board.colComponents()->Add(reference, 0, 0, landPattern, x, y, rotation, surface, true, reference);
    c->strPackageName = package;
    return *c;
}

clsSubtypePin& NdfFixture::addSubtypePin(clsComponent& component, const std::string& name, int32_t number,
                                         const std::string& family, const std::string& subtype, bool top, bool bottom) {
    // The text argument can name only one side, so a pin tested on both gets "T"; the two flags
    // set below tell the whole story.
    auto p = component.colSubtypePins()->Add(name, number, family, subtype, -1, 0, 0, 0, top ? "T" : "B", name);
    p->blnTop = top;
    p->blnBottom = bottom;
    // The first pin with a family decides the component's, and later pins leave it alone. R9 in
    // buildDemo() therefore stays in RES although its second pin is entered under "No Test".
    if (component.strFamily.empty()) component.strFamily = family;
    return *p;
}

// Adds a component at the origin together with whatever it needs that is not there yet. Land
// patterns are shared by geometry number and packages by name, so several parts can be built on
// one footprint; an existing land pattern keeps its own name, whatever `landPattern` says.
clsComponent& NdfFixture::addPart(clsBoard& board, const std::string& reference, int32_t landPatternGeometry,
                                  const std::string& landPattern, const std::string& package,
                                  const std::string& surface, const std::vector<PartPin>& pins) {
    const std::string lpKey = std::to_string(landPatternGeometry);
    clsLandPattern& lp = board.colLandPatterns()->Exists(lpKey)
                             ? *board.colLandPatterns()->Item(lpKey)
                             : addLandPattern(board, landPatternGeometry, landPattern);
    clsPackage* pkg = nullptr;
    // An empty package name leaves `pkg` null: the component then has no package, and only pads
    // and subtype pins are made.
    if (!package.empty())
        pkg = project().colPackages()->Exists(package) ? project().colPackages()->Item(package).get()
                                                       : &addPackage(package);
    clsComponent& c = addComponent(board, reference, landPattern, package, 0, 0, 0, surface);
    for (const PartPin& p : pins) {
        // Pins stand in one row at 0.05 inches times their number, so pin 3 lies at 0.15. Two pins
        // of equal number would share a place.
        const float x = 0.05f * static_cast<float>(p.number);
        // A pad already there is left as it is, so the rotation of the first part to use a land
        // pattern holds, and a different `padRotation` in a later part has no effect.
        if (!lp.colPads()->Exists(p.name)) addPad(lp, p.name, x, 0, "Rectangle", 0.02f, 0.04f, p.padRotation);
        if (pkg && !pkg->colPins()->Exists(p.name)) addPin(*pkg, p.name, p.number, x, 0, "Rectangle", 0.02, 0.04, 0.05);
        // '2' sets both flags, and a character other than 'T', 'B' or '2' sets neither.
        addSubtypePin(c, p.name, p.number, p.family, p.subtype, p.side == 'T' || p.side == '2',
                      p.side == 'B' || p.side == '2');
    }
    return c;
}

// Walks down from family to package to zone, creating each missing collection or entry on the way.
// Repeated calls thus gather zones under one family and package, while the zone itself is added
// each time.
void NdfFixture::addInspectionZone(clsBoard& board, const std::string& family, const std::string& package,
                                   const std::string& zone, const std::string& subtype) {
    if (!board.colInspectionFamilies()) board.colInspectionFamilies(std::make_shared<colInspectionFamilies>());
    auto& families = *board.colInspectionFamilies();
    auto f = families.Exists(family) ? families.Item(family) : families.Add(family, family);
    if (!f->colInspectionPackages()) f->colInspectionPackages(std::make_shared<colInspectionPackages>());
    auto& packages = *f->colInspectionPackages();
    auto p = packages.Exists(package) ? packages.Item(package) : packages.Add(package, 0, 0, "Rectangle", 0.02, 0.02, 0, 0, package);
    if (!p->colInspectionZones()) p->colInspectionZones(std::make_shared<colInspectionZones>());
    p->colInspectionZones()->Add(zone, 0, "T", 0, 0, 0, subtype, 0, 0, zone);
}

// Builds the rules as nested variants: a dictionary whose "FOV_Groups" entry is a collection of
// three groups. The first and last meet at 0.02, and the middle one has "--" for both limits.
// buildDemo() calls this itself, so only a project made by hand needs the call.
void NdfFixture::addFovRules() {
    auto rules = std::make_shared<compat::Dictionary>();
    auto fovGroups = std::make_shared<compat::Collection>();
    fovGroups->Add(compat::Variant(fovGroup("Min", 0.02, 200, 2, 5)));
    fovGroups->Add(compat::Variant(fovGroup("--", "--", 300, 3, 8)));
    fovGroups->Add(compat::Variant(fovGroup(0.02, "Max", 400, 4, 10)));
    rules->Add("FOV_Groups", compat::Variant(fovGroups));
    // The value types are part of the data: UseAdd is a 16-bit number, NewFOV the text "False" and
    // not a boolean.
    rules->Add("UseAdd", int16_t(1));
    rules->Add("NewFOV", "False");
    project().colFOVRules()->Add(compat::Variant(rules), "FOVRULES");
}

// Fills the constructor's empty project with two boards, a panel and their settings. Packages come
// first because the BGA9 and SO8 land patterns copy the places of the package pins. Names and
// numbers repeated between the sections (board 1, panel 100, family ORB2) are the links between
// them and must change together.
void NdfFixture::buildDemo() {
    clsProject& p = project();
    p.strMachineSeries = "Tarn";
    p.strModel = "M830";
    p.strSolderThicknessTable = "Lead Free";
    p.dblPanelThickness = 0.062;
    p.intTrailingEdgeDetection = 1;
    p.intDefectAnalyzer = 1;
    p.intStageSpeed = 2;
    // A line break inside a value: written out unaltered, its second half would stand as a line of
    // its own that looks like a field. The double quotes in the customer's name test quoting in
    // the same way.
    p.strDescription = "Demo board\r\n.Name: injected";
    p.strProgrammerName = "A. Tester";
    p.strCustomer = "Acme \"Boards\" Ltd";
    p.strCustomerContact = "J. Doe";
    p.strCustomerPhone = "555-0100";
    p.strOriginalCADFormat = "VX";
    p.dtmLastAccessed = compat::DateTime{2024, 3, 5, 14, 7, 9};
    p.strAccessedBy = "tester";
    p.strVXFile = "Demo.vx";
    // Must equal the geometry number given to addPanel() further down, as the export looks the
    // panel up by it.
    p.intCurrentPanelGeometryNumber = 100;
    p.intUnitsOfMeasurement = 1;
    p.intDecimalPlaces = 3;
    p.strCurrentBoard = "1";
    p.strDefaultThresholdFile = "/opt/K7R/thresholds/default.ndf";
    p.strLastPanelExport = "Main_Panel";
    p.intSamplingPercentage = 100;
    p.intStateStartNewProject = 3;
    p.intStateSetProjectOptions = 3;
    p.intStatePanelization = 3;
    p.intStateExportCompileData = 1;

    // Packages.
    clsPackage& bga = addPackage("BGA9");
    // Rows run downwards from A and columns to the right from 1: r = 0, c = 0 gives A1, number 1,
    // at (-0.05, 0.05), and r = 2, c = 2 gives C3, number 9, at (0.05, -0.05).
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            addPin(bga, std::string(1, char('A' + r)) + std::to_string(c + 1), r * 3 + c + 1, (c - 1) * 0.05,
                   (1 - r) * 0.05, "Circle", 0.025, 0.025, 0.05);
    bga.colPins()->Item(1)->blnFOVException = true;
    bga.colPins()->Item(9)->intFOV = 300;
    bga.colPins()->Item(9)->intResolution = 8;
    clsPackage& so8 = addPackage("SO8");
    for (int i = 1; i <= 8; ++i) {
        // Pins run down the left side and up the right: pin 1 at y 0.075, pin 4 at -0.075, pin 5
        // opposite it at -0.075, pin 8 at 0.075. Pin 3 alone has a pitch of 0.06, so the package
        // is not uniform.
        const double y = i <= 4 ? 0.075 - (i - 1) * 0.05 : -0.075 + (i - 5) * 0.05;
        addPin(so8, std::to_string(i), i, i <= 4 ? -0.1 : 0.1, y, "Rectangle", 0.06, 0.02, i == 3 ? 0.06 : 0.05,
               i <= 4 ? 0 : 180);
    }
    clsPackage& cap = addPackage("CAP0603");
    addPin(cap, "1", 1, -0.03, 0, "Rectangle", 0.03, 0.035, 0.06, 90);
    addPin(cap, "2", 2, 0.03, 0, "Rectangle", 0.03, 0.035, 0.06, 270);
    clsPackage& conn = addPackage("CONN.4");
    for (int i = 1; i <= 4; ++i) addPin(conn, std::to_string(i), i, (i - 1) * 0.1, 0, "Round", 0.06, 0.06, 0.1);
    clsPackage& tp = addPackage("TP");
    addPin(tp, "1", 1, 0, 0, "Square", 0.04, 0.04, 0.05);
    // With a single pin there is no neighbour to measure a pitch from; the package carries its
    // pitch pad sizes itself.
    tp.blnSinglePin = true;
    tp.dblPitchPadLength = 0.04;
    tp.dblPitchPadWidth = 0.03;
    clsPackage& res = addPackage("RES0805");
    addPin(res, "1", 1, -0.04, 0, "Rectangle", 0.04, 0.05, 0.08);
    // The width is 0 here, against 0.05 for pin 1 and for pad 2 of land pattern 16, so code
    // working with pin widths meets a zero.
    addPin(res, "2", 2, 0.04, 0, "Rectangle", 0.04, 0, 0.08, 180);

    // Board CPU: both sides inspected.
    clsBoard& cpu = addBoard(1, "CPU", 4, 3);
    clsLandPattern& lpBga = addLandPattern(cpu, 11, "BGA9");
    // Taking names and places from the package keeps pad and pin in step; a change to the grid
    // above reaches this land pattern and the one on board IO.
    for (const auto& pin : *bga.colPins())
        addPad(lpBga, pin->strName, pin->dblXLocation, pin->dblYLocation, "Circle", 0.025f, 0.025f);
    // The land pattern is called SO-8 and its package SO8. addComponent() takes the two names side
    // by side, so mixing them up compiles but breaks the link.
    clsLandPattern& lpSo8 = addLandPattern(cpu, 12, "SO-8");
    for (const auto& pin : *so8.colPins())
        addPad(lpSo8, pin->strName, pin->dblXLocation, pin->dblYLocation, "Rectangle", 0.06f, 0.02f);
    clsLandPattern& lpCap = addLandPattern(cpu, 13, "CAP0603");
    addPad(lpCap, "1", -0.03f, 0, "Rectangle", 0.03f, 0.035f);
    addPad(lpCap, "2", 0.03f, 0, "Rectangle", 0.03f, 0.035f);
    clsLandPattern& lpConn = addLandPattern(cpu, 14, "CONN4-THROUGH-HOLE");
    // These pads differ from the package, whose four pins are all Round and 0.06 wide: pad 2 is an
    // oblong turned by 90 degrees, and pad 4 a square without a drill.
    addPad(lpConn, "1", 0, 0, "Round", 0.06f, 0.06f, 0, 0.04f);
    addPad(lpConn, "2", 0.1f, 0, "Oblong", 0.08f, 0.04f, 90, 0.04f);
    addPad(lpConn, "3", 0.2f, 0, "Round", 0.06f, 0.06f, 0, 0.04f);
    addPad(lpConn, "4", 0.3f, 0, "Square", 0.06f, 0.06f, 180, 0);
    clsLandPattern& lpTp = addLandPattern(cpu, 15, "TP45");
    addPad(lpTp, "1", 0, 0, "Square", 0.04f, 0.04f, 45);
    clsLandPattern& lpRes = addLandPattern(cpu, 16, "RES0805");
    addPad(lpRes, "1", -0.04f, 0, "Rectangle", 0.04f, 0.05f);
    addPad(lpRes, "2", 0.04f, 0, "Rectangle", 0.04f, 0.05f);

    clsComponent& u1 = addComponent(cpu, "U1", "BGA9", "BGA9", 1.0f, 1.0f);
    for (const auto& pin : *bga.colPins()) addSubtypePin(u1, pin->strName, pin->lngNumber, "ORB2", "FINE", true, false);
    clsComponent& u2 = addComponent(cpu, "U2", "SO-8", "SO8", 2.0f, 1.0f, 90);
    for (int i = 1; i <= 8; ++i) addSubtypePin(u2, std::to_string(i), i, "GULLWING", i <= 4 ? "S1" : "S2", true, false);
    clsComponent& c1 = addComponent(cpu, "C1", "CAP0603", "CAP0603", 0.5f, 2.0f);
    // C2 shares land pattern and package with C1 but sits on the bottom, and its pins carry only
    // the bottom flag. That gives the board a surface-mount part on its lower side.
    clsComponent& c2 = addComponent(cpu, "C2", "CAP0603", "CAP0603", 0.5f, 2.5f, 0, "B");
    for (int i = 1; i <= 2; ++i) {
        addSubtypePin(c1, std::to_string(i), i, "CHIP", "SMALL", true, false);
        addSubtypePin(c2, std::to_string(i), i, "CHIP", "SMALL", false, true);
    }
    clsComponent& j1 = addComponent(cpu, "J1", "CONN4-THROUGH-HOLE", "CONN.4", 3.0f, 2.0f);
    for (int i = 1; i <= 4; ++i) addSubtypePin(j1, std::to_string(i), i, "PTH", "DEFAULT", true, true);
    clsComponent& tp1 = addComponent(cpu, "TP1", "TP45", "TP", 3.5f, 0.5f);
    addSubtypePin(tp1, "1", 1, "PAD", "ROUND", true, false);
    clsComponent& r9 = addComponent(cpu, "R9", "RES0805", "RES0805", 1.5f, 2.5f, 180);
    addSubtypePin(r9, "1", 1, "RES", "STD", true, false);
    // A pin left out of the test has "No Test" as its family; the subtype text is built from its
    // real family and subtype, the reference and the pin, so it differs from pin to pin.
    addSubtypePin(r9, "2", 2, "No Test",
                  mdlTestStatus::notInspectedSubtype(mdlTestStatus::TestStatus::NoTest, "RES", "STD", "R9", "2"), true,
                  false);
    cpu.colFiducials()->Add("FID1", 0, 0.2f, 0.2f, 0, 0, 0.04, "FID1");

    // The zones hang under the family names used by the pins of U1 and J1 and name their subtypes,
    // FINE and DEFAULT. ZBALL and ZHOLE exist only here and are not among the project's packages.
    auto& zoneFamilies = *cpu.colInspectionFamilies();
    auto ball =
        zoneFamilies.Add("ORB2", "ORB2")->colInspectionPackages()->Add("ZBALL", 0, 0, "Circle", 0, 0, 0.02, 0, "ZBALL");
    ball->colInspectionZones()->Add("Z1", 0, "Top", 1.5, 1.5, 0, "FINE", 1, 1, "Z1");
    auto hole = zoneFamilies.Add("PTH", "PTH")
                    ->colInspectionPackages()
                    ->Add("ZHOLE", 0, 0, "Rectangle", 0.06, 0.04, 0, 0.03, "ZHOLE");
    hole->colInspectionZones()->Add("Z2", 0, "Bottom", 2.5, 1.5, 90, "DEFAULT", 1, 1, "Z2");

    // Board IO: top content only.
    clsBoard& io = addBoard(2, "IO", 3, 2);
    // BGA9 and SO-8 appear on board CPU too, but as numbers 11 and 12. A land pattern's name is
    // therefore unique only within its board, and a lookup by name has to stay there.
    clsLandPattern& ioBga = addLandPattern(io, 21, "BGA9");
    for (const auto& pin : *bga.colPins())
        addPad(ioBga, pin->strName, pin->dblXLocation, pin->dblYLocation, "Circle", 0.025f, 0.025f);
    clsLandPattern& ioSo8 = addLandPattern(io, 22, "SO-8");
    for (const auto& pin : *so8.colPins())
        addPad(ioSo8, pin->strName, pin->dblXLocation, pin->dblYLocation, "Rectangle", 0.06f, 0.02f);
    clsComponent& u5 = addComponent(io, "U5", "BGA9", "BGA9", 1.0f, 1.0f);
    for (const auto& pin : *bga.colPins()) addSubtypePin(u5, pin->strName, pin->lngNumber, "ORB2", "FINE", true, false);
    clsComponent& u6 = addComponent(io, "U6", "SO-8", "SO8", 2.0f, 1.0f);
    for (int i = 1; i <= 8; ++i) addSubtypePin(u6, std::to_string(i), i, "GULLWING", "S1", true, false);

    // The panel.
    clsPanel& panel = addPanel(100, "Main Panel", 10, 8);
    panel.blnSurfaceMapBeforeAligning = true;
    panel.colFiducials()->Add("PFID1", 0, 0.25f, 0.25f, 0, 0, 0.04, "PFID1");
    panel.colFiducials()->Add("PFID2", -1, 9.75f, 7.75f, 0, 0, 0.04, "PFID2");
    addInstance(panel, "CPU-1", 1, 0.5f, 0.5f).strPipSensor = "LEFT";
    addInstance(panel, "CPU-2", 1, 5.5f, 0.5f, 90);
    addInstance(panel, "IO-1", 2, 1.0f, 5.0f, 0, 1).strPipSensor = "RIGHT";

    auto& groups = *panel.colAlignmentGroups();
    auto onPin = std::make_shared<colAlignmentPoints>();
    // Y comes before X in this call. U1 stands at (1, 1) and A1 at (-0.05, 0.05) from it; with
    // CPU-1 placed at (0.5, 0.5) the point falls on X 1.45, Y 1.55, the centre given to its group.
    onPin->Add("1", 1, 0, 1.55, 1.45, "A1", "U1", 0.05, 0.4375, 0.4625, 1.5625, 1.5375, 0, false, 1, "CPU-1", 0, "");
    groups.Add(onPin, 1.45, 1.55, 200, 0, 100, "");
    // A group without a single point, so loops over the points must cope with an empty collection.
    groups.Add(std::make_shared<colAlignmentPoints>(), 3, 3, 200, 0, 100, "");
    auto onFiducial = std::make_shared<colAlignmentPoints>();
    // FID1 lies at (0.2, 0.2) on the board. CPU-2 is turned by 90 degrees, which makes that (-0.2,
    // 0.2), and placed at (5.5, 0.5), so the panel position is X 5.3, Y 0.7.
    onFiducial->Add("2", 1, 0, 0.7, 5.3, "", "FID1", 0.05, 5.28, 5.32, 0.73, 0.67, 0, true, 0, "CPU-2", 0, "");
    groups.Add(onFiducial, 5.3, 0.7, 200, 0, 100, "");
    auto onPanel = std::make_shared<colAlignmentPoints>();
    // A fiducial of the panel itself: the number is the panel's 100 instead of a board's, the
    // instance name is empty, and the place is that of PFID2 without any transformation.
    onPanel->Add("", 100, 0, 7.75, 9.75, "", "PFID2", 0.05, 9.73, 9.77, 7.77, 7.73, 1, true, 0, "", 0, "");
    groups.Add(onPanel, 9.75, 7.75, 200, 0, 100, "");

    // Algorithm slices.
    auto& families = *panel.colAlgSliceFamilies();
    auto orb2 = std::make_shared<colAlgSliceSubtypes>();
    orb2->Add("ALL", "ALL", 0, true, false,
              slices({{"Top+0", {"LOCATOR", "SPC", "SHORT"}}, {"Top+10", {"SPC", "OPEN", "VOIDING"}},
                      {"Bottom-5", {"SPC", "MISSING"}}}),
              "ALL");
    // FINE, the subtype of the pins of U1 and U5, has an empty slice list, while ALL beside it has
    // three slices. S2 in GULLWING is likewise empty.
    orb2->Add("FINE", "FINE", 0, false, true, std::make_shared<colAlgSliceSlices>(), "FINE");
    families.Add("ORB2", "ORB2", 5, orb2, "ORB2");
    auto pth = std::make_shared<colAlgSliceSubtypes>();
    pth->Add("ALL", "ALL", 0, false, false, slices({{"Barrel+50", {"OPEN", "INSUFFICIENT"}}, {"Top+0", {"LOCATOR"}}}),
             "ALL");
    pth->Add("DEFAULT", "DEFAULT", 0, false, true, slices({{"Barrel+50", {"OPEN"}}}), "DEFAULT");
    families.Add("PTH", "PTH", 3, pth, "PTH");
    auto gull = std::make_shared<colAlgSliceSubtypes>();
    gull->Add("ALL", "ALL", 0, false, false, slices({{"Top+0", {"LOCATOR"}}}), "ALL");
    gull->Add("S1", "S1", 0, true, false, slices({{"Top+0", {"LOCATOR", "SHORT"}}, {"Top+10", {"OPEN", "EXCESS"}}}),
              "S1");
    gull->Add("S2", "S2", 0, false, false, std::make_shared<colAlgSliceSlices>(), "S2");
    // No pin in the demo uses this subtype. Conversely, CHIP, PAD and RES have pins but no slice
    // family here, so a lookup from pin to family can come back without a match.
    gull->Add("UNUSED", "UNUSED", 0, true, false, slices({{"Top+0", {"LOCATOR"}}}), "UNUSED");
    families.Add("GULLWING", "GULLWING", 3, gull, "GULLWING");
    auto fid = std::make_shared<colAlgSliceSubtypes>();
    fid->Add("ALL", "ALL", 0, true, true, slices({{"Top+0", {"LOCATOR"}}}), "ALL");
    families.Add("FIDUCIAL", "FIDUCIAL", 1, fid, "FIDUCIAL");

    addFovRules();

    // Thresholds.
    auto& initial = *p.colThresholdsInitial();
    auto orb2Algs = initial.Add("ORB2", "ORB2")->colThreshInitialAlgs();
    auto open = orb2Algs->Add("OPEN", "OPEN")->colThresholds();
    open->Add("MinArea", "12.5", "area \"min\"", "initial", "MinArea");
    open->Add("MaxVoid", "30", "percent", "initial", "MaxVoid");
    orb2Algs->Add("SHORT", "SHORT")->colThresholds()->Add("Gap", "4", "", "initial", "Gap");
    initial.Add("GULLWING", "GULLWING")
        ->colThreshInitialAlgs()
        ->Add("OPEN", "OPEN")
        ->colThresholds()
        ->Add("Heel", "7", "heel fillet", "initial", "Heel");
    auto& tuned = *p.colThresholdsTuned();
    auto orb2Tuned = tuned.Add("ORB2", "ORB2");
    // The maps hold three kinds of entry: FINE leads to FINE_T, which gets thresholds below
    // (MinArea 14 against the initial 12.5); COARSE and S1 lead to an empty name; S2 leads to
    // OLD_T, for which no thresholds are added.
    orb2Tuned->dictSubtypeMap()->Add("FINE", "FINE_T");
    orb2Tuned->dictSubtypeMap()->Add("COARSE", "");
    orb2Tuned->dictSubtypeList()->Add("FINE_T", 1);
    orb2Tuned->colThreshAlgs()
        ->Add("OPEN", "OPEN")
        ->colThreshSubtypes()
        ->Add("FINE_T", 4, "FINE_T")
        ->colThresholds()
        ->Add("MinArea", "14", "tuned on the line", "TUNED", "MinArea");
    auto gullTuned = tuned.Add("GULLWING", "GULLWING");
    gullTuned->dictSubtypeMap()->Add("S1", "");
    gullTuned->dictSubtypeMap()->Add("S2", "OLD_T");

    // The x-out list of an earlier program.
    p.dictXout()->Add("1", "@CPU-2");
    p.dictXout()->Add("2", ".REASON: damaged");
}

// What each side folder should hold after exporting buildExportDemo(). The differences follow from
// its data: the only surface map is for the top, so surfmap.ndf stands under CPU_A1 alone;
// exclusion zones exist on both sides of CPU but not on IO. A new map or zone in the demo calls
// for a change here.
const std::vector<std::pair<std::string, std::vector<std::string>>>& NdfFixture::demoSideFiles() {
    static const std::vector<std::pair<std::string, std::vector<std::string>>> sides = {
        {"CPU_A1",
         {"DIR_ID.DAT", "board.ndf", "componen.ndf", "pins.ndf", "camera.ndf", "surfmap.ndf", "exclzone.ndf",
          "splitComponentMappings.xml"}},
        {"CPU_B1",
         {"DIR_ID.DAT", "board.ndf", "componen.ndf", "pins.ndf", "camera.ndf", "exclzone.ndf",
          "splitComponentMappings.xml"}},
        {"IO_A2", {"DIR_ID.DAT", "board.ndf", "componen.ndf", "pins.ndf", "camera.ndf", "splitComponentMappings.xml"}},
        {"IO_B2", {"DIR_ID.DAT", "board.ndf", "componen.ndf", "pins.ndf", "camera.ndf", "splitComponentMappings.xml"}},
    };
    return sides;
}

// Side folders lie inside the panel's folder, named by a hash of the side name, for instance
// "CPU_A1".
fs::path NdfFixture::sideFolder(const std::string& sideName) const {
    return panelFolder() / mdlMain::getHashName(sideName, 8);
}

// Calls buildDemo() first, so a test uses one or the other and not both. It then adds camera
// settings, alignment and thickness groups, a surface map and exclusion zones, nearly all on board
// CPU.
void NdfFixture::buildExportDemo() {
    buildDemo();
    clsProject& p = project();
    for (const auto& board : *p.colBoards())
        for (const auto& c : *board->colComponents()) {
            // Only land patterns of the component's own board are searched, and the first of that
            // name wins: U1 gets 11 and U5 gets 21, though both name BGA9.
            for (const auto& lp : *board->colLandPatterns())
                if (lp->strName == c->strLandPatternName) {
                    c->intGeometrynumber = lp->intGeometrynumber;
                    break;
                }
            c->colAttributes()->Add("k7r_test_status", c->strReferenceName == "C1" ? "Sampled" : "Tested",
                                    "k7r_test_status");
        }
    clsBoard& cpu = *p.colBoards()->Item("1");
    // These are the board's defaults, contrast and integrations of 3 and 2 on top, 5 and 1 on the
    // bottom; the settings of components, pins and zones below are chosen against them.
    cpu.intTopContrast = 3;
    cpu.intTopIntegrations = 2;
    cpu.intBottomContrast = 5;
    cpu.intBottomIntegrations = 1;
    auto& comps = *cpu.colComponents();
    clsComponent& u2 = *comps.Item("U2");
    // Three cases of camera data arise here: U2 has one setting, 4 and 3, for all its pins; J1
    // leaves the board's camera but sets only pin 3, to 6 and 2; other components keep what
    // addComponent() gave them.
    u2.blnUseBoardCamera = false;
    u2.blnThisCameraForAllPins = true;
    u2.intContrast = 4;
    u2.intIntegrations = 3;
    clsComponent& j1 = *comps.Item("J1");
    j1.blnUseBoardCamera = false;
    j1.colSubtypePins()->Item("3")->intContrast = 6;
    j1.colSubtypePins()->Item("3")->intIntegrations = 2;
    auto zones = [&](const char* family, const char* package) {
        return cpu.colInspectionFamilies()->Item(family)->colInspectionPackages()->Item(package)->colInspectionZones();
    };
    zones("PTH", "ZHOLE")->Item("Z2")->intContrast = 5;  // the bottom default: not written
    // Z1 is a top zone, and both its values, 2 and 4, differ from the top defaults of 3 and 2.
    zones("ORB2", "ZBALL")->Item("Z1")->intContrast = 2;
    zones("ORB2", "ZBALL")->Item("Z1")->intIntegrations = 4;

    // Board alignment groups: 1 and 3 on the top side, 2 on the bottom.
    auto point = [](colAlignmentPoints& to, const char* component, const char* pin, double x, double y) {
        // The helper takes X before Y, but Add wants Y first. The box follows as left, right, top,
        // bottom, 0.02 inches out from the point: for X 0.95 and Y 1.05 that is 0.93, 0.97, 1.07,
        // 1.03.
        to.Add("", 1, 0, y, x, pin, component, 0.05, x - 0.02, x + 0.02, y + 0.02, y - 0.02, 0, false, 1, "", 0, "");
    };
    auto g1 = std::make_shared<colAlignmentPoints>();
    point(*g1, "U1", "A1", 0.95, 1.05);
    auto g2 = std::make_shared<colAlignmentPoints>();
    // Pin 1 is 0.03 left of the centre of C2 at (0.5, 2.5), hence X 0.47.
    point(*g2, "C2", "1", 0.47, 2.5);
    auto g3 = std::make_shared<colAlignmentPoints>();
    point(*g3, "U2", "5", 2.1, 1.0);
    point(*g3, "J1", "1", 3.0, 2.0);
    cpu.colAlignmentGroups()->Add(g1, 0.95, 1.05, 200, 0, 1, "Group1");
    cpu.colAlignmentGroups()->Add(g2, 0.47, 2.5, 200, 0, 1, "Group2");
    cpu.colAlignmentGroups()->Add(g3, 2.5, 1.5, 200, 0, 1, "Group3");

    // A thickness group on the pins 1 and 2 of U2.
    clsBoardThicknessPoints& thickness = *cpu.clsBoardThicknessPoints();
    thickness.intFOV = 300;
    thickness.strTechnique = "Low Angle";
    // The pin list "1,2" and the two pins added below describe the same thing and have to agree.
    auto group = thickness.colBoardThicknessGroups()->Add("U2", "1,2", 0.05, 1.25, 3, "");
    // The box order differs from that of the alignment points: here it is left, bottom, right,
    // top, so 1.88, 1.08, 1.92, 1.12 around (1.9, 1.1).
    group->colBoardThicknessPins()->Add("U2", "1", 1.9, 1.1, 1.88, 1.08, 1.92, 1.12, 1, "");
    group->colBoardThicknessPins()->Add("U2", "2", 1.95, 1.1, 1.93, 1.08, 1.97, 1.12, 2, "");

    // The top surface map.
    auto map = cpu.colSurfaceMaps()->Add("Top", 0.5, 20, "Center of Grid", "Top");
    auto& points = *map->colSurfaceMapPoints();
    points.Add("01", 1, 0.5, 0.5, "A1", "Laser", 0.0125, 1, "01");
    points.Add("02", 1, 1.5, 0.5, "A3", "Top Side Reference", 0, 2, "02");
    points.Add("03", 1, 2.5, 0.5, "A5", "X-ray", -0.0375, 3, "03");
    points.Add("04", 1, 0, 0, "B2", "Empty", 0, 0, "04");
    // Points 05 and 06 share cell C1 and nearly share a place: at three decimals both 0.0006 and
    // 0.0014 read 0.001, so they coincide for anything that rounds that far. The lower-case
    // "laser" also shows whether techniques are compared by case.
    points.Add("05", 1, 0.0006, 1.0, "C1", "laser", 0.002, 4, "05");
    points.Add("06", 1, 0.0014, 1.0, "C1", "Laser", 0.004, 5, "06");
    // The key is made from the position of point 03, the one measured by X-ray; moving that point
    // without this line would cut the tie between them.
    const std::string key = clsXRayPoint::positionKey(2.5, 0.5);
    map->colXRayPoints()->Add(key, 1, 2, 300, 40, 1, 10, 20, 30, 40, key);

    // Exclusion zones: one per side, and one whose surface names no side.
    auto exclude = [&](const char* reference, const char* zone, const char* surface,
                       std::initializer_list<const char*> pins) {
        auto z = cpu.colExclusionZones()->Add(reference, zone, surface, "");
        for (const char* pin : pins) z->colExclusionPins()->Add(pin, "");
    };
    exclude("U1", "X1", "T", {"A1", "A2"});
    exclude("U2", "X2", "B", {"5"});
    exclude("J1", "X3", "Top", {"1"});
}

// Brings the export state to the point where files can be written; call it after the project is
// complete, as later changes to panel or boards are not carried over. False means that the split
// table could not be built, and then no names or ids are assigned. An identifier log opened by
// then stays open until the destructor closes it.
bool NdfFixture::prepareExport() {
    mdlBoardProcesses::updateSubtypeStructure();
    mdlNDFWrite::buildUnitTable();
    auto& state = mdlNDFWrite::exportState();
    // The board extents on the next line are filled for this panel, so it has to be found first.
    state.g_clsExportPanel = project().colPanels()->Item(std::to_string(project().intCurrentPanelGeometryNumber));
    mdlNDFWrite::fillBoardExtentTables(*state.g_clsExportPanel);
    // A project that accepts illegal identifiers gets neither a log nor rules, so the text given
    // to writeRules() has no effect on it.
    if (!project().blnAcceptIllegalIdentifiers) {
        mdlTokenCheck::openIdentifierLog(panelFolder());
        mdlTokenCheck::loadIdentifierRules(fs::path(mdlMain::g_strSettingsDir) / "k7r.chk");
    }
    if (!mdlNDFWrite::buildSplitTable()) return false;
    // Indexes, names and ids are assigned to the entries of the split table, so these steps come
    // after it is built; the dump comes last, when they are in place.
    mdlNDFWrite::assignSplitLandPatternIndexes();
    mdlNDFWrite::assignSplitValidNames();
    mdlNDFWrite::assignPortionNames();
    mdlNDFWrite::assignPortionIds();
    mdlNDFWrite::writeSplitDump(panelFolder());
    return true;
}

// Needs a prepareExport() that returned true. The panel goes out as "Main_Panel", the name
// buildDemo() records as the last export, although the model calls it "Main Panel".
bool NdfFixture::writePanelLevelFiles() {
    using namespace mdlNDFWrite;
    const fs::path folder = panelFolder();
    // The chain stops at the first writer that fails, so the files after it are not written and
    // false is returned.
    const bool ok = writeDirIdFile(folder, project().strName) && writePanelNdf(folder, "Main_Panel", mapping) &&
                    writeLandPatNdf(folder) && writePadGeomNdf(folder) && writePackageNdf(folder) &&
                    writeAlgSliceNdf(folder) && writeFovDataNdf(folder) && writeThresholdsNdf(folder) &&
                    writeProjectNdf(folder) && writeProjectSettingsFile(folder, mapping) && writeSubtypesNdf(folder) &&
                    writeXoutNdf(folder);
    // Runs whether or not a writer failed, so a test can read the finished log; the destructor
    // calls it once more.
    mdlTokenCheck::closeIdentifierLog();
    return ok;
}
