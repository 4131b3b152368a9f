// The Board element and what stands inside it up to the exclusion zones.

#include <string>
#include <vector>

#include "app/mdlFormatDataNames.h"
#include "compat/Error.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsExclusionZone.h"
#include "model/clsLandPattern.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colExclusionPins.h"
#include "model/colExclusionZones.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPads.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "projectfile/clsXMLProject.h"
#include "projectfile/mdlXMLValues.h"

namespace {

using namespace mdlXMLValues;
using mdlModel::objectRef;

// Leading and trailing blanks removed.
std::string trimBlanks(std::string_view s) {
    // Only the blank character counts, so tabs and line ends stay. For "  NO TEST " the first kept
    // position is 2 and the last 8, so 8 - 2 + 1 = 7 characters are returned.
    const size_t first = s.find_first_not_of(' ');
    // Text that is empty or all blanks ends here; the length computed below needs at least one
    // kept character.
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// The comparison ignores case but otherwise wants the exact text, so blanks around the family must
// already be gone. readSubtypePin trims the family before it asks.
bool untestedFamily(std::string_view family) {
    const std::string upper = compat::upperCase(family);
    return upper == "NO TEST" || upper == "NO LOAD";
}

// The second "|" field of an untested pin's subtype replaced by the package name.
std::string withPackageField(std::string_view subtype, std::string_view packageName) {
    // The list starts with one empty field, so text without a "|" gives one field and n marks give
    // n + 1. Empty fields are kept: "A||C" splits into "A", "" and "C".
    std::vector<std::string> fields(1);
    for (const char c : subtype) {
        if (c == '|')
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    // Without this check the assignment below would write past the end for a subtype that has no
    // "|". An empty subtype ends here too.
    if (fields.size() < 2)
        throw compat::Error(compat::err::SubscriptOutOfRange, "clsXMLProject:startElement",
                            "The subtype \"" + std::string(subtype) + "\" has no package field.");
    // Only the second field changes; the others go back in their order. "A|B|C" with package "P"
    // becomes "A|P|C", and "A|" becomes "A|P".
    fields[1] = std::string(packageName);
    std::string joined = fields[0];
    for (size_t i = 1; i < fields.size(); ++i) joined += "|" + fields[i];
    return joined;
}

}  // namespace

// Fills in a board that the project already holds; none is created. The components, land patterns
// and exclusion zones that follow attach to board_, so this must run before their methods.
// readPanel is the counterpart and clears the same two states.
void clsXMLProject::readBoard(const Attributes& a) {
    // Must come before the key and the board are set below, as it clears the state of the previous
    // board.
    clearBoardState();
    clearPanelState();
    // 1.-3.
    blnInBoard = true;
    step("geometry_number", [&] { strCurrentBoardKey = strictAttribute(a, "geometry_number"); });
    // An empty key skips the lookup, so the check below stops the method for a missing key as well
    // as for an unknown one.
    if (!strCurrentBoardKey.empty())
        step("board", [&] { board_ = objectRef(project_->colBoards(), "colBoards").Item(strCurrentBoardKey); });
    if (!needParent(board_.get(), "board")) return;
    clsBoard& b = *board_;
    // 4.-18.
    stepInteger16(a, "state_assign_packages", b.intStateAssignPackages);
    stepInteger16(a, "state_subtype_components", b.intStateSubtypeComponents);
    stepInteger16(a, "state_select_alignment_points", b.intStateSelectAlignmentPoints);
    stepInteger16(a, "state_select_surface_map_points", b.intStateSelectSurfaceMapPoints);
    stepInteger16(a, "top_camera_contrast", b.intTopContrast);
    // Spelled with a capital I, unlike bottom_camera_integrations. XML attribute names are
    // case-sensitive, so the two spellings are not interchangeable.
    stepInteger16(a, "top_camera_Integrations", b.intTopIntegrations);
    stepInteger16(a, "bottom_camera_contrast", b.intBottomContrast);
    stepInteger16(a, "bottom_camera_integrations", b.intBottomIntegrations);
    stepFlag(a, "surfacemap_before_aligning", b.blnSurfaceMapBeforeAligning);
    stepFlag(a, "view_subcomponents_bysurface", b.blnSubtypeBySurface);
    stepInteger16(a, "state_opt_edit_camera", b.intStateOptEditCameraFile);
    stepInteger16(a, "state_opt_comptest_status", b.intStateOptCompTestStat);
    stepInteger16(a, "state_opt_board_thickness", b.intStateBoardThickness);
    // The attribute says exclusion and the field says inspection; this line is what ties the two
    // names together.
    stepInteger16(a, "state_opt_set_exclusion", b.intStateOptSetInspection);
    stepInteger16(a, "state_opt_board_processes", b.intStateBoardOptProcs);
    // 19. Older files lack it.
    step("state_opt_edit_components", [&] {
        // Read without the strict accessor, because a missing attribute is normal here. Text that
        // isNumeric turns down sets the field to 0 instead of leaving the value it had.
        const std::string_view t = getAttributeOrEmpty(a, "state_opt_edit_components");
        b.intStateOptEditComps = isNumeric(t) ? mdlXMLValues::readInteger16(t) : 0;
    });
    // 20.
    stepFlag(a, "completed_subtyping_side", b.blnCompletedSubtypeBySide);
}

// Updates a component that the board already holds. The attributes are first gathered in locals,
// because the component is looked up only after them, and are written to it near the end.
// readSubtypePin then adds its pins to component_.
void clsXMLProject::readComponent(const Attributes& a) {
    clearComponentState();
    // 1.-4.
    step("reference_name", [&] { strCurrentComponentKey = strictAttribute(a, "reference_name"); });
    std::string family, packageName;
    bool locked = false;
    // An impossible family leaves the one the component has; an absent one clears it.
    const bool keepFamily =
        !step("family", [&] { family = checkedFamily(strictAttribute(a, "family")); }) && hasAttribute(a, "family");
    step("locked", [&] { locked = mdlXMLValues::readFlag(strictAttribute(a, "locked")); });
    step("package_name", [&] { packageName = strictAttribute(a, "package_name"); });
    // 5.
    if (!needParent(board_.get(), "board")) return;
    if (!strCurrentComponentKey.empty())
        step("component", [&] {
            // The save writes the components in the collection's order.
            const colComponents& components = objectRef(board_->colComponents(), "colComponents");
            // The search starts from the position kept in nextComponent_, which suits a file in
            // collection order. A component not found that way is looked up by its key, so a file
            // in another order can still be read.
            component_ = components.findAfter(strCurrentComponentKey, nextComponent_);
            if (!component_) component_ = components.Item(strCurrentComponentKey);  // its error
        });
    if (!needParent(component_.get(), "component")) return;
    clsComponent& c = *component_;
    // 6. The land pattern learns the packages its components use.
    if (!packageName.empty()) {
        step("package library", [&] {
            // Land patterns are keyed by their geometry number as text: number 12 is looked up as
            // "12".
            const auto lp = objectRef(board_->colLandPatterns(), "colLandPatterns").Item(std::to_string(c.intGeometrynumber));
            auto& libraries = objectRef(lp->colPackageLibraries(), "colPackageLibraries");
            // Several components can share a package, so it is added only the first time, with the
            // family of the component that brought it. c.strFamily still holds the old value here,
            // hence the local family unless the old one is to be kept.
            if (!libraries.Exists(packageName))
                libraries.Add(packageName, c.strLandPatternName, keepFamily ? c.strFamily : family, packageName);
        });
    }
    // 7.-9. An absent attribute clears its field.
    if (!keepFamily) c.strFamily = family;
    c.blnLocked = locked;
    c.strPackageName = packageName;
    // 10.-13.
    stepFlag(a, "use_board_camera", c.blnUseBoardCamera);
    stepFlag(a, "this_camera_for_all_pins", c.blnThisCameraForAllPins);
    stepInteger16(a, "camera_contrast", c.intContrast);
    stepInteger16(a, "camera_integrations", c.intIntegrations);
}

// Adds a pin to the current component, unlike readComponent and readPad, which look up what is
// already there. The pin is built from checked values in one Add call, and the two side flags are
// set on it afterwards.
void clsXMLProject::readSubtypePin(const Attributes& a) {
    if (!needParent(component_.get(), "component")) return;
    // 1.-4.
    std::string name, subtype, family;
    // Stays 0 when the number cannot be read.
    int32_t number = 0;
    step("name", [&] { name = strictAttribute(a, "name"); });
    step("number", [&] { number = mdlXMLValues::readInteger32(strictAttribute(a, "number")); });
    step("subtype", [&] { subtype = trimBlanks(strictAttribute(a, "subtype")); });
    // A pin of an impossible family is left out.
    if (!step("family", [&] { family = checkedFamily(trimBlanks(strictAttribute(a, "family"))); }) &&
        hasAttribute(a, "family"))
        return;
    // 5. The subtype's own part. Only an untested pin's text can fail to split (a "|" mark
    // missing): its family and subtype are lost and the subtype numbering would end the program,
    // so the file is refused.
    std::string part;
    // Kept outside step on purpose: the error thrown below has to leave this method, while a
    // failure inside a step lets the reading go on.
    try {
        std::string base;
        mdlFormatData::splitSubtypeName(family, subtype, base, part);
    } catch (const compat::Error& e) {
        // The original error number is passed on and only the text gains the place. Without a
        // locator the file name is empty and the line is 0.
        throw compat::Error(e.number, "clsXMLProject:readSubtypePin",
                            "The project file " + (locator_ ? locator_->file() : std::string()) + ", line " +
                                std::to_string(locator_ ? locator_->line() : 0) + ", element " + element_ +
                                ", pin " + name + ": " + e.description);
    }
    // 6. A pin left without subtype on a subtyped board takes its package and invalidates the step.
    if (part.empty() && board_->intStateSubtypeComponents >= 3) {
        step("subtype repair", [&] {
            // Set before the text is repaired, so the state is 4 even if the repair throws.
            board_->intStateSubtypeComponents = 4;
            // An untested pin keeps the "|" structure and gets only its package field replaced;
            // for the others the package name becomes the whole subtype.
            subtype = untestedFamily(family) ? withPackageField(subtype, component_->strPackageName)
                                             : component_->strPackageName;
        });
    }
    // 7. A pin whose number is no count is left out.
    std::shared_ptr<clsSubtypePin> pin;
    step("add subtype pin", [&] {
        // Called only for its error: a number such as -3 makes readCount throw, which ends the
        // step before Add and leaves pin null.
        if (number < 0) readCount(strictView(a, "number"));
        // The strict reads are arguments of Add, so a failure in one of them means that no pin is
        // added, rather than a half-filled one.
        pin = objectRef(component_->colSubtypePins(), "colSubtypePins")
                  .Add(name, number, family, subtype, mdlXMLValues::readInteger16(strictAttribute(a, "camera_contrast")),
                       mdlXMLValues::readInteger16(strictAttribute(a, "camera_integrations")),
                       strictOffset(a, "abs_x_loc"), strictOffset(a, "abs_y_loc"), strictAttribute(a, "surface"), name);
    });
    // 8.-9. Only on the pin this element added.
    if (!pin) return;
    stepFlag(a, "top", pin->blnTop);
    stepFlag(a, "bottom", pin->blnBottom);
}

// Selects a land pattern of the current board for the readPad calls that follow. Key and pointer
// are cleared first, so after a failed lookup no pad can reach the previous land pattern.
void clsXMLProject::readLandPattern(const Attributes& a) {
    strCurrentLandPatternKey.clear();
    landPattern_.reset();
    // 1.-3.
    step("geometry_number", [&] { strCurrentLandPatternKey = strictAttribute(a, "geometry_number"); });
    std::string family;
    // Unlike in readComponent, an absent family does not clear the field: the land pattern keeps
    // its default family unless a valid one was read.
    const bool familyRead =
        step("default_family", [&] { family = checkedFamily(strictAttribute(a, "default_family")); });
    if (!needParent(board_.get(), "board")) return;
    if (!strCurrentLandPatternKey.empty())
        step("land pattern", [&] {
            const colLandPatterns& landPatterns = objectRef(board_->colLandPatterns(), "colLandPatterns");
            landPattern_ = landPatterns.findAfter(strCurrentLandPatternKey, nextLandPattern_);
            if (!landPattern_) landPattern_ = landPatterns.Item(strCurrentLandPatternKey);  // its error
        });
    if (!needParent(landPattern_.get(), "land pattern")) return;
    // The pad position belongs to one land pattern, so the search in readPad has to start again
    // from the beginning for this one.
    nextPad_ = 0;
    if (familyRead) landPattern_->strDefaultFamily = family;
}

// Updates a pad that the current land pattern already holds. The attributes have their own steps,
// so one bad value does not keep the others from being stored.
void clsXMLProject::readPad(const Attributes& a) {
    if (!needParent(landPattern_.get(), "land pattern")) return;
    // 1.-2.
    std::shared_ptr<clsPad> pad;
    step("name", [&] {
        const colPads& pads = objectRef(landPattern_->colPads(), "colPads");
        const std::string& name = strictAttribute(a, "name");
        // The save writes the pads in the collection's order.
        pad = pads.findAfter(name, nextPad_);
        if (!pad) pad = pads.Item(name);  // its error
    });
    if (!pad) return;
    clsPad& p = *pad;
    // 3.-17.
    stepInteger16(a, "default_pin_orientation", p.intDefaultPinOrientation);
    step("default_pin_shape", [&] { p.strDefaultPinShape = checkedPinShape(strictAttribute(a, "default_pin_shape")); });
    stepLength(a, "default_pin_pitch", p.dblDefaultPinPitch);
    // Coordinates go through stepOffset and sizes and pitches through stepLength. Offsets may be
    // negative, as the -1 of splitYpos in readPanel shows.
    stepOffset(a, "x_relative_to_land_pattern_centroid", p.dblXRelativeToLandPatternCentroid);
    stepOffset(a, "y_relative_to_land_pattern_centroid", p.dblYRelativeToLandPatternCentroid);
    stepText(a, "x_group", p.strXGroup);
    stepText(a, "y_group", p.strYGroup);
    stepLength(a, "home_pad_size_x", p.dblHomePadSizeX);
    stepLength(a, "closest_pad_size_x", p.dblClosestPadSizeX);
    stepLength(a, "home_pad_size_y", p.dblHomePadSizeY);
    stepLength(a, "closest_pad_size_y", p.dblClosestPadSizeY);
    // None for a land pattern of one pad.
    step("closest_pad_shape", [&] {
        const std::string& shape = strictAttribute(a, "closest_pad_shape");
        // Empty text is stored directly, because checkedPinShape is meant for real shapes; other
        // text has to pass it.
        p.strClosestPadShape = shape.empty() ? shape : checkedPinShape(shape);
    });
    stepLength(a, "closest_pad_pitch_x", p.dblClosestPadPitchX);
    stepLength(a, "closest_pad_pitch_y", p.dblClosestPadPitchY);
    step("default_family", [&] { p.strDefaultFamily = checkedFamily(strictAttribute(a, "default_family")); });
}

// Adds a zone and keeps it in exclusionZone_ for the pins that follow. The reset comes first, so
// when the zone cannot be added its pins are turned away instead of joining the zone before it.
void clsXMLProject::readExclusionZone(const Attributes& a) {
    exclusionZone_.reset();
    if (!needParent(board_.get(), "board")) return;
    step("add exclusion zone", [&] {
        exclusionZone_ = objectRef(board_->colExclusionZones(), "colExclusionZones")
                             .Add(strictAttribute(a, "reference_name"), strictAttribute(a, "zone"),
                                  strictAttribute(a, "surface"), "");
    });
}

// Needs the zone that readExclusionZone has just added; a pin whose zone failed is skipped.
void clsXMLProject::readExclusionPin(const Attributes& a) {
    if (!needParent(exclusionZone_.get(), "exclusion zone")) return;
    step("pin", [&] {
        objectRef(exclusionZone_->colExclusionPins(), "colExclusionPins").Add(strictAttribute(a, "pin"), "");
    });
}
