/*
 * Reads a project file into the open project, one start tag at a time. startElement looks up the
 * branch for the element's name and calls it; the branch converts its attributes in separate
 * steps, and the checks here throw when a value is out of range. The step around them catches that
 * and hands it to fail, which records it under the current element and line, so one bad value
 * costs only its own field. The clear functions drop a parent's key and object together, which is
 * what keeps later children from attaching to an old parent.
 */
#include "projectfile/clsXMLProject.h"

#include <cmath>

#include "app/clsPlexora.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/mdlFormatDataUnits.h"
#include "projectfile/ProjectFileBounds.h"
#include "projectfile/mdlXMLValues.h"
#include "saxxml/Locator.h"

namespace {
using namespace mdlXMLValues;

// Quotes a value for a message and limits it to 60 bytes: 60 bytes are shown whole, while of 61
// the first 60 are shown, followed by "..." inside the quotes.
std::string shownValue(std::string_view text) {
    constexpr size_t kShown = 60;
    return "\"" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...\"" : "\"");
}

// The decimal of `text`, in degrees, within -largest to largest; else an
// Overflow naming the text and `what` holds.
double boundedDegrees(std::string_view text, double largest, const char* what) {
    // A text that is no decimal raises the reader's own error here, before the range is looked at.
    // The limit itself is allowed: with a largest of 360, "-360" passes and "360.5" raises.
    const double v = mdlXMLValues::readDecimal(text);
    if (std::fabs(v) > largest)
        throw compat::Error(compat::err::Overflow, "clsXMLProject",
                            "Overflow: " + shownValue(text) + " is out of " + what + ", " +
                                compat::generalNumberText(-largest) + " to " + compat::generalNumberText(largest) +
                                " degrees");
    return v;
}
}  // namespace

// gProject is taken once, here, so a project opened later is not noticed by this handler. It may
// be null as well; startElement checks for that rather than the constructor.
clsXMLProject::clsXMLProject(std::shared_ptr<clsProject> project)
    : project_(project ? std::move(project) : gProject) {}

void clsXMLProject::documentLocator(const saxxml::Locator& locator) { locator_ = &locator; }

void clsXMLProject::endDocument() { locator_ = nullptr; }

void clsXMLProject::startElement(const std::string&, const std::string& localName, const std::string&,
                                 const Attributes& attributes) {
    // Runs of one element (pads, components) skip the table.
    if (localName != lastName_) {
        const auto& table = dispatchTable();
        // The name must match exactly, letter case included. An element without an entry is passed
        // over silently and is no failure, but its children arrive as calls of their own and are
        // still dispatched.
        const auto found = table.find(localName);
        if (found == table.end()) return;
        // The view must come from the table's key, a string literal that lives as long as the
        // program. A view of localName would dangle after this call, and the comparison above
        // would then read freed memory.
        lastName_ = found->first;
        lastBranch_ = found->second;
    }
    // Set before anything can fail, because fail files its record under this name.
    element_ = localName;
    if (!project_) {
        // Without a project this is recorded for each known element, and the branches, which use
        // project_ unchecked, are not entered.
        fail("project", "No project is open.");
        return;
    }
    (this->*lastBranch_)(attributes);
}

std::string clsXMLProject::readErrorMessage() const {
    if (firstFailedElement_.empty()) return {};
    return "Error reading XML. The XML tag: " + firstFailedElement_ + " does not contain all attibutes.";
}

// Only the first failing element is kept for the one message, while the list takes each failure.
// It does not throw, so the caller has to leave or go on by itself.
void clsXMLProject::fail(std::string_view item, std::string_view description) {
    if (firstFailedElement_.empty()) firstFailedElement_ = element_;
    blnReadErrorShown = true;
    failures_.push_back({element_, std::string(item), locator_ ? locator_->line() : 0, std::string(description)});
}

// Meant as a guard at the head of a child's branch: on false the failure is already recorded, and
// the caller only has to return.
bool clsXMLProject::needParent(const void* parent, std::string_view parentName) {
    if (parent) return true;
    fail(parentName, "The element was dropped: there is no " + std::string(parentName) + " for it.");
    return false;
}

std::string_view clsXMLProject::getAttributeOrEmpty(const Attributes& a, std::string_view name) const {
    return tolerantAttribute(a, name);
}

// The value is fetched before the assignment, here and in the typed steps below. When fetching or
// converting throws, the field therefore keeps what it held before, such as the value from the CAD
// import.
void clsXMLProject::stepText(const Attributes& a, std::string_view name, std::string& field) {
    step(name, [&] { field = strictView(a, name); });
}

void clsXMLProject::stepInteger16(const Attributes& a, std::string_view name, int32_t& field) {
    step(name, [&] { field = mdlXMLValues::readInteger16(strictView(a, name)); });
}

void clsXMLProject::stepInteger32(const Attributes& a, std::string_view name, int32_t& field) {
    step(name, [&] { field = mdlXMLValues::readInteger32(strictView(a, name)); });
}

void clsXMLProject::stepDecimal(const Attributes& a, std::string_view name, double& field) {
    step(name, [&] { field = mdlXMLValues::readDecimal(strictView(a, name)); });
}

void clsXMLProject::stepFlag(const Attributes& a, std::string_view name, bool& field) {
    step(name, [&] { field = mdlXMLValues::readFlag(strictView(a, name)); });
}

// Differs from stepDecimal in its range check: a negative length is refused here, while stepOffset
// accepts one down to the negative limit.
void clsXMLProject::stepLength(const Attributes& a, std::string_view name, double& field) {
    step(name, [&] { field = readLength(strictView(a, name)); });
}

void clsXMLProject::stepOffset(const Attributes& a, std::string_view name, double& field) {
    step(name, [&] { field = readLength(strictView(a, name), true); });
}

// This and the two functions below throw instead of recording. Call them inside a step; otherwise
// the exception leaves startElement and goes up into the parser.
double clsXMLProject::strictLength(const Attributes& a, std::string_view name) { return readLength(strictView(a, name)); }

double clsXMLProject::strictOffset(const Attributes& a, std::string_view name) {
    return readLength(strictView(a, name), true);
}

double clsXMLProject::strictAngle(const Attributes& a, std::string_view name) {
    return boundedDegrees(strictView(a, name), projectFileBounds::largestAngle(), "the angles the CAD data holds");
}

double clsXMLProject::readNdfOrientation(std::string_view text) {
    return boundedDegrees(text, projectFileBounds::kLargestNdfOrientation, "the orientations the panel program takes");
}

// Two checks in a row: the text must first be a 16-bit integer, then lie between the two bounds,
// both of which are allowed. Either failure leaves as an exception for the surrounding step.
int32_t clsXMLProject::readFov(std::string_view text) {
    const int32_t v = mdlXMLValues::readInteger16(text);
    if (v < projectFileBounds::kSmallestFov || v > projectFileBounds::kLargestFov)
        throw compat::Error(compat::err::Overflow, "clsXMLProject",
                            "Overflow: " + shownValue(text) + " is out of the fields of view the panel program takes, " +
                                std::to_string(projectFileBounds::kSmallestFov) + " to " +
                                std::to_string(projectFileBounds::kLargestFov));
    return v;
}

// The view found is thrown away. Only the answer counts, which lets a caller tell an absent
// attribute from an empty one.
bool clsXMLProject::hasAttribute(const Attributes& a, std::string_view name) {
    std::string_view v;
    return a.findView(name, v);
}

// Both limits are inclusive. With a limit of 100 page units, "-5" passes as an offset and fails as
// a length, and "100.5" fails as both.
double clsXMLProject::readLength(std::string_view text, bool signedLength) {
    const double v = mdlXMLValues::readDecimal(text);
    // A negative value means not asked yet. The limit is converted once and then kept, so the page
    // unit must not change while this handler reads. Should the conversion throw, the value stays
    // negative, that one step fails, and the next length asks again.
    if (largestLength_ < 0) largestLength_ = mdlFormatData::milsToPageUnits(projectFileBounds::kLargestLengthMils);
    if (v < (signedLength ? -largestLength_ : 0) || v > largestLength_)
        throw compat::Error(compat::err::Overflow, "clsXMLProject",
                            "Overflow: " + shownValue(text) + " is out of the lengths the panel program takes, " +
                                (signedLength ? compat::generalNumberText(-largestLength_) : std::string("0")) +
                                " to " + compat::generalNumberText(largestLength_) + " in the CAD data's unit");
    return v;
}

// Returns its own argument, not a copy, so the check can stand inside an assignment. The text
// passed in must outlive the use of the result; do not keep a reference made from a temporary.
const std::string& clsXMLProject::checkedFamily(const std::string& text) {
    if (projectFileBounds::isProgramFamily(text)) return text;
    throw compat::Error(compat::err::InvalidArgument, "clsXMLProject",
                        "The family " + shownValue(text) + " is none of the program's inspection families");
}

// The width is checked first, by the reader chosen here, and the sign after it: "-1" is a valid
// integer for both readers and is refused only by the test below.
int32_t clsXMLProject::readCount(std::string_view text, bool sixteenBits) {
    const int32_t v = sixteenBits ? mdlXMLValues::readInteger16(text) : mdlXMLValues::readInteger32(text);
    if (v < 0)
        throw compat::Error(compat::err::Overflow, "clsXMLProject",
                            "Overflow: " + shownValue(text) + " is no count: a count is 0 or more");
    return v;
}

// Hands the text back in the letter case it came in, so code that compares the stored shape later
// must not rely on one spelling.
const std::string& clsXMLProject::checkedPinShape(const std::string& text) {
    if (projectFileBounds::isPinShape(text)) return text;
    throw compat::Error(compat::err::InvalidArgument, "clsXMLProject",
                        "The pin shape " + shownValue(text) +
                            " is none of Rectangle, Round, Square, Circle and Oblong");
}

// The key and the object go together. If only the key were cleared, a child element could still
// reach the component before this one through the pointer.
void clsXMLProject::clearComponentState() {
    strCurrentComponentKey.clear();
    component_.reset();
}

// The zone has a name but no object here, so its name is all there is to clear.
void clsXMLProject::clearInspectionState() {
    strCurrentInspFamilyName.clear();
    strCurrentInspPackageName.clear();
    strCurrentInspZoneName.clear();
    inspFamily_.reset();
    inspPackage_.reset();
}

// Everything a Board element is the parent of.
void clsXMLProject::clearBoardState() {
    // A new parent below Board needs its key and object added to this list, or its children could
    // attach to an object of the board before.
    strCurrentBoardKey.clear();
    board_.reset();
    // The two positions count within one board. Carried over to the next, they would point into
    // the middle of a different list.
    nextComponent_ = 0;
    nextLandPattern_ = 0;
    clearComponentState();
    strCurrentLandPatternKey.clear();
    landPattern_.reset();
    exclusionZone_.reset();
    intCurrentThicknessGroup = 0;
    thicknessGroup_.reset();
    // Board and Panel share this one pointer, so both clear functions reset it. Otherwise
    // alignment points of a panel could land in the last group of a board.
    alignmentGroup_.reset();
    strCurrentSurfaceMapName.clear();
    surfaceMap_.reset();
    clearInspectionState();
}

// Everything a Panel element is the parent of.
void clsXMLProject::clearPanelState() {
    strCurrentPanelKey.clear();
    panel_.reset();
    alignmentGroup_.reset();
    // The slice parents are cleared with the panel, but clearSliceState stands alone so that they
    // can be dropped without losing the panel.
    clearSliceState();
}

void clsXMLProject::clearSliceState() {
    strCurrentSliceFamilyKey.clear();
    strCurrentSliceSubtypeKey.clear();
    strCurrentSliceKey.clear();
    sliceFamily_.reset();
    sliceSubtype_.reset();
    slice_.reset();
}

// Built at the first call and shared by all handlers. A new element needs a method and a line
// here; without the line it is skipped and nothing reports it. The keys are views, so they must
// stay string literals.
const std::unordered_map<std::string_view, clsXMLProject::Branch>& clsXMLProject::dispatchTable() {
    static const std::unordered_map<std::string_view, Branch> table = {
        {"Project", &clsXMLProject::readProjectElement},
        {"Board", &clsXMLProject::readBoard},
        {"Component", &clsXMLProject::readComponent},
        {"SubtypePin", &clsXMLProject::readSubtypePin},
        {"LandPattern", &clsXMLProject::readLandPattern},
        {"Pad", &clsXMLProject::readPad},
        {"ExclusionZone", &clsXMLProject::readExclusionZone},
        {"ExclusionPin", &clsXMLProject::readExclusionPin},
        {"BoardThicknessPoint", &clsXMLProject::readBoardThicknessPoint},
        {"BoardThicknessPointGroup", &clsXMLProject::readBoardThicknessPointGroup},
        {"BoardThicknessPin", &clsXMLProject::readBoardThicknessPin},
        {"AlignmentGroup", &clsXMLProject::readAlignmentGroup},
        {"AlignmentPoint", &clsXMLProject::readAlignmentPoint},
        {"SurfaceMap", &clsXMLProject::readSurfaceMap},
        {"SurfaceMapPoint", &clsXMLProject::readSurfaceMapPoint},
        {"InspectionFamily", &clsXMLProject::readInspectionFamily},
        {"InspectionPackage", &clsXMLProject::readInspectionPackage},
        {"InspectionZone", &clsXMLProject::readInspectionZone},
        {"Panel", &clsXMLProject::readPanel},
        {"BoardInstance", &clsXMLProject::readBoardInstance},
        {"AlgSliceFamily", &clsXMLProject::readAlgSliceFamily},
        {"AlgSliceSubtype", &clsXMLProject::readAlgSliceSubtype},
        {"AlgSliceSlice", &clsXMLProject::readAlgSliceSlice},
        {"AlgSliceAlgName", &clsXMLProject::readAlgSliceAlgName},
        {"Process", &clsXMLProject::readProcess},
        {"Color", &clsXMLProject::readColor},
        {"Package", &clsXMLProject::readPackage},
        {"Pin", &clsXMLProject::readPin},
        {"SolderThicknessTable", &clsXMLProject::readSolderThicknessTable},
        {"FOV_Rules", &clsXMLProject::readFOVRules},
        {"FOV_Attrib", &clsXMLProject::readFOVAttrib},
        {"FOV_Groups", &clsXMLProject::readFOVGroups},
        {"FOV_LineItem", &clsXMLProject::readFOVLineItem},
        {"SubtypesDefined", &clsXMLProject::readSubtypesDefined},
        {"SubtypeFamily", &clsXMLProject::readSubtypeFamily},
        {"Subtype", &clsXMLProject::readSubtype},
        {"ThresholdInitial", &clsXMLProject::readThresholdInitial},
        {"InitialFamily", &clsXMLProject::readInitialFamily},
        {"InitialAlgorithm", &clsXMLProject::readInitialAlgorithm},
        {"ThreshAttribs", &clsXMLProject::readThreshAttribs},
        {"ThresholdTuned", &clsXMLProject::readThresholdTuned},
        {"TunedFamily", &clsXMLProject::readTunedFamily},
        {"TunedSubtypeMap", &clsXMLProject::readTunedSubtypeMap},
        {"TunedAlgorithm", &clsXMLProject::readTunedAlgorithm},
        {"TunedSubtype", &clsXMLProject::readTunedSubtype},
        {"TunedThreshAttribs", &clsXMLProject::readTunedThreshAttribs},
    };
    return table;
}

// Runs only through startElement, which has made sure that project_ is set. The order matters for
// the threshold file, whose fallbacks build on each other, and for the current board, which is
// checked against boards the project already holds.
void clsXMLProject::readProjectElement(const Attributes& a) {
    clsProject& p = *project_;
    // 1. The one message of a file counts from here.
    blnReadErrorShown = false;
    // 2. Rows 1 and 3 to 55; the page unit of the file is not read.
    stepText(a, "name", p.strName);
    stepText(a, "machine_series", p.strMachineSeries);
    stepText(a, "model", p.strModel);
    stepText(a, "solder_thickness_table", p.strSolderThicknessTable);
    // The one length among these attributes: it is in page units, and a negative thickness is
    // refused, leaving the present one.
    stepLength(a, "panel_thickness", p.dblPanelThickness);
    stepInteger16(a, "trailing_edge_detection", p.intTrailingEdgeDetection);
    stepInteger16(a, "middle_rail_option", p.intMiddleRailOption);
    stepInteger16(a, "defect_analyzer", p.intDefectAnalyzer);
    stepInteger16(a, "heed_scan_on", p.intHeedscanOn);
    stepInteger16(a, "stage_speed", p.intStageSpeed);
    stepText(a, "description", p.strDescription);
    stepText(a, "programmer_name", p.strProgrammerName);
    stepText(a, "customer", p.strCustomer);
    stepText(a, "customer_contact", p.strCustomerContact);
    stepText(a, "customer_phone", p.strCustomerPhone);
    stepText(a, "original_cad_format", p.strOriginalCADFormat);
    // Fetching and converting share one step, so a missing date and an unreadable one both end as
    // a failure of "last_accessed" and leave the old date.
    step("last_accessed", [&] { p.dtmLastAccessed = readDate(strictAttribute(a, "last_accessed")); });
    stepText(a, "accessed_by", p.strAccessedBy);
    stepText(a, "vx_file", p.strVXFile);
    stepFlag(a, "origin_on", p.blnOriginOn);
    stepInteger16(a, "current_panel_geometry_number", p.intCurrentPanelGeometryNumber);
    stepInteger16(a, "units_of_measurement", p.intUnitsOfMeasurement);
    stepInteger16(a, "decimal_places", p.intDecimalPlaces);
    stepText(a, "default_project_save_directory", p.strDefaultProjectSaveDirectory);
    // The board shown first is one of the project's; after another the first board is.
    step("current_board", [&] {
        const std::string_view v = strictView(a, "current_board");
        const colBoards* boards = p.colBoards().get();
        // With no boards there is nothing to check against, so the file's value is taken as it is.
        if (!boards || boards->Count() == 0 || boards->Exists(v)) {
            p.strCurrentBoard = v;
            return;
        }
        // The fallback is set before the throw below, so the step is recorded as failed and still
        // leaves a usable board. A current board that exists is kept. With boards 10 and 12, a
        // file value of 15 and an empty current board, the result is 10. Keys count from 1.
        if (!boards->Exists(p.strCurrentBoard)) p.strCurrentBoard = boards->KeyAt(1);
        std::string known;
        // Lists the valid keys for the message, for example "10, 12".
        for (int32_t i = 1; i <= boards->Count(); ++i) known += (i > 1 ? ", " : "") + boards->KeyAt(i);
        throw compat::Error(compat::err::InvalidArgument, "clsXMLProject",
                            "The board " + shownValue(v) + " is none of the project's boards, geometry numbers " + known);
    });
    stepInteger16(a, "empty_geometry_number", p.intEmptyGeometryNumber);
    stepInteger16(a, "width_index", p.intWidthIndex);
    stepInteger16(a, "pin_orientation_marker_geometry_number", p.intPinOrientationMarkerGeometryNumber);
    stepInteger16(a, "package_pin_top_layer_number", p.intPackagePinTopLayerNumber);
    stepInteger16(a, "package_pin_bottom_layer_number", p.intPackagePinBottomLayerNumber);
    stepInteger16(a, "package_pin_outline_top_layer_number", p.intPackagePinOutlineTopLayerNumber);
    stepInteger16(a, "package_pin_outline_bottom_layer_number", p.intPackagePinOutlineBottomLayerNumber);
    stepInteger16(a, "pad_pitch_top_layer_number", p.intPadPitchTopLayerNumber);
    stepInteger16(a, "pad_pitch_bottom_layer_number", p.intPadPitchBottomLayerNumber);
    stepInteger16(a, "inspection_zone_top_layer_number", p.intInspectionZoneTopLayerNumber);
    stepInteger16(a, "inspection_zone_bottom_layer_number", p.intInspectionZoneBottomLayerNumber);
    stepInteger16(a, "surface_map_grid_top_layer_number", p.intSurfaceMapGridTopLayerNumber);
    stepInteger16(a, "surface_map_grid_bottom_layer_number", p.intSurfaceMapGridBottomLayerNumber);
    stepInteger16(a, "surface_map_point_top_layer_number", p.intSurfaceMapPointTopLayerNumber);
    stepInteger16(a, "surface_map_point_bottom_layer_number", p.intSurfaceMapPointBottomLayerNumber);
    stepInteger16(a, "surface_map_mesh_top_layer_number", p.intSurfaceMapMeshTopLayerNumber);
    stepInteger16(a, "surface_map_mesh_bottom_layer_number", p.intSurfaceMapMeshBottomLayerNumber);
    stepInteger16(a, "fov_groups_layer_number", p.intFOVGroupsLayerNumber);
    stepInteger16(a, "board_thickness_fov_layer_number", p.intBoardThicknessFOVLayerNumber);
    stepInteger16(a, "surface_map_point_geometry_number", p.intSurfaceMapPointGeometryNumber);
    stepFlag(a, "work_by_pin_name", p.blnWorkByPinName);
    stepText(a, "last_panel_export", p.strLastPanelExport);
    stepText(a, "current_state", p.strCurrentState);
    stepFlag(a, "sampling", p.blnSampling);
    stepInteger16(a, "sampling_percentage", p.intSamplingPercentage);
    stepInteger16(a, "state_start_new_project", p.intStateStartNewProject);
    stepInteger16(a, "state_set_project_options", p.intStateSetProjectOptions);
    stepInteger16(a, "state_panelization", p.intStatePanelization);
    stepInteger16(a, "state_export_compile_Data", p.intStateExportCompileData);
    // 3. The threshold file, else the installation's standard set.
    step("default_threshold_file", [&] {
        // An empty result is no failure here. It overwrites the old file name first, so the
        // fallback depends on this file alone and not on what the project held. If the fallback
        // also gives nothing, or throws, the name stays empty and the settings' default after the
        // next rows gets its turn.
        p.strDefaultThresholdFile = std::string(getAttributeOrEmpty(a, "default_threshold_file"));
        if (p.strDefaultThresholdFile.empty() && g_clsPlexora)
            p.strDefaultThresholdFile = g_clsPlexora->getDefaultThresholdFile();
    });
    // 4. Rows 57 to 63, then the three pending originals.
    stepText(a, "ndf_panel_name", p.strNDFPanelName);
    stepText(a, "ndf_split_panel_name", p.strNDFSplitPanelName);
    stepInteger16(a, "state_opt_set_fov", p.intStateOptSetFOV);
    stepInteger16(a, "state_opt_algorithms", p.intStateOptAlgsliceEditor);
    stepInteger16(a, "state_opt_explode_panel", p.intStateOptExplodePanel);
    stepInteger16(a, "state_panel_opt_precesses", p.intStatePanelOptionalProcesses);
    stepFlag(a, "boards_treated_as_one", p.blnBoardsTreatedAsOne);
    // These three are optional: they go through the tolerant lookup without a step, and an empty
    // result replaces the old value, unlike the strict steps above, which keep it.
    p.IPD_DirtyOrigModel = std::string(getAttributeOrEmpty(a, "IPD_DirtyOrigModel"));
    p.IPD_DirtyOrigSeries = std::string(getAttributeOrEmpty(a, "IPD_DirtyOrigSeries"));
    p.IPD_DirtyOrigThreshFile = std::string(getAttributeOrEmpty(a, "IPD_DirtyOrigThreshFile"));
    // 5. Still none: the settings' default threshold file.
    if (p.strDefaultThresholdFile.empty() && g_clsPlexora) p.strDefaultThresholdFile = g_clsPlexora->strDefaultThresholdFile;
    // 6.
    p.blnContainsDividedBoard = mdlXMLValues::readFlag(getAttributeOrEmpty(a, "containsdividedboard"));
}
